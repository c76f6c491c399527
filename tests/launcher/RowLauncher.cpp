// What CTest starts for each row of a test program:
//   sw_row_launcher <test program> <its arguments>...
// With SW_ROW_SERVERS naming a folder, the row is run by its program's row
// server (tests/support/RowServer.h), started here if none runs yet, and this
// launcher ends as the row's child ended: with its exit code, or by the same
// signal. Without it, or whenever a server cannot take the row before it has
// started, the launcher becomes the program itself, so the row runs as it
// always did. Only the C library: it starts for every row, and is linked
// statically so that its own start loads nothing.

#include "RowProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* ServersVariable = "SW_ROW_SERVERS";
constexpr const char* ServeVariable = "SW_ROW_SERVE";

[[noreturn]] void runItself(char** program)
{
    execv(program[0], program);
    std::fprintf(stderr, "sw_row_launcher: %s cannot be started: %s\n", program[0], std::strerror(errno));
    std::exit(127);
}

std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash;
}

// One server per build of a program and per environment: a rebuilt program,
// or rows asked with other settings, get a server of their own.
bool socketPath(const char* folder, const char* program, char (&path)[sizeof(sockaddr_un::sun_path)])
{
    struct stat built {};
    if (stat(program, &built) != 0)
        return false;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    hash = mix(hash, program, std::strlen(program));
    hash = mix(hash, &built.st_dev, sizeof built.st_dev);
    hash = mix(hash, &built.st_ino, sizeof built.st_ino);
    hash = mix(hash, &built.st_mtim, sizeof built.st_mtim);
    for (char** variable = environ; *variable; ++variable)
        hash = mix(hash, *variable, std::strlen(*variable) + 1);
    const char* name = std::strrchr(program, '/');
    name = name ? name + 1 : program;
    const int length = std::snprintf(path, sizeof path, "%s/%.40s-%016llx", folder, name,
                                     static_cast<unsigned long long>(hash));
    // Room left for the suffix the server binds under before renaming.
    return length > 0 && std::size_t(length) + 12 < sizeof path;
}

// CTest lists a program's rows in its own environment, not the rows': a
// server for that one listing would serve nothing else.
bool listsRows(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

int connectTo(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    const int connection = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return -1;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connection);
        return -1;
    }
    return connection;
}

// A server of its own session, on no terminal and no stream of CTest's (CTest
// waits for its streams to close), serving on path. It outlives this
// launcher.
pid_t startServer(const char* program, const char* path)
{
    const pid_t server = fork();
    if (server == 0) {
        setsid();
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing < 0)
            _exit(127);
        for (int i = 0; i < 3; ++i)
            dup2(nothing, i);
        close_range(3, ~0U, 0);
        setenv(ServeVariable, path, 1);
        char* const arguments[] = {const_cast<char*>(program), nullptr};
        execv(program, arguments);
        _exit(127);
    }
    return server;
}

void nap(long milliseconds)
{
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}

// The program's server, started if none is there yet: one launcher starts
// it while the others of the same program wait for it. A program that ends
// rather than serve (its start left it with something a child must not
// share) is marked, and its rows run by themselves from then on.
int reachServer(const char* program, const char* path)
{
    char lockPath[sizeof(sockaddr_un::sun_path) + 8];
    char nonePath[sizeof(sockaddr_un::sun_path) + 8];
    std::snprintf(lockPath, sizeof lockPath, "%s.lock", path);
    std::snprintf(nonePath, sizeof nonePath, "%s.none", path);
    int connection = connectTo(path);
    if (connection >= 0 || access(nonePath, F_OK) == 0)
        return connection;
    const int lock = open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            close(lock);
        return -1;
    }
    connection = connectTo(path);
    if (connection < 0 && access(nonePath, F_OK) != 0) {
        const pid_t server = startServer(program, path);
        // A server takes well under a second to start; one that has neither
        // listened nor ended after thirty is left, and the row runs by itself.
        for (long waited = 0; server > 0 && connection < 0 && waited < 30000; waited += 5) {
            if (waitpid(server, nullptr, WNOHANG) == server) {
                connection = connectTo(path);
                if (connection < 0)
                    close(open(nonePath, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                break;
            }
            nap(5);
            connection = connectTo(path);
        }
    }
    close(lock);
    return connection;
}

bool ask(int connection, int argc, char** argv)
{
    char folder[4096];
    if (!getcwd(folder, sizeof folder))
        return false;
    static char buffer[RowProtocol::MostAsked];
    const RowProtocol::RowAsked head{RowProtocol::Magic, static_cast<std::uint32_t>(argc)};
    std::size_t size = sizeof head;
    std::memcpy(buffer, &head, sizeof head);
    const auto add = [&](const char* text) {
        const std::size_t length = std::strlen(text) + 1;
        if (size + length > sizeof buffer)
            return false;
        std::memcpy(buffer + size, text, length);
        size += length;
        return true;
    };
    if (!add(folder))
        return false;
    for (int i = 0; i < argc; ++i)
        if (!add(argv[i]))
            return false;

    iovec part{buffer, size};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(3 * sizeof(int));
    const int streams[3] = {0, 1, 2};
    std::memcpy(CMSG_DATA(c), streams, sizeof streams);
    return sendmsg(connection, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

bool hear(int connection, RowProtocol::RowSaid& said, std::uint32_t kind)
{
    ssize_t got;
    do
        got = recv(connection, &said, sizeof said, 0);
    while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof said) && said.kind == kind;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sw_row_launcher <test program> [arguments...]\n");
        return 2;
    }
    char** program = argv + 1;
    const char* folder = std::getenv(ServersVariable);
    char path[sizeof(sockaddr_un::sun_path)];
    if (!folder || !*folder || listsRows(argc, argv) || !socketPath(folder, program[0], path))
        runItself(program);
    const int connection = reachServer(program[0], path);
    RowProtocol::RowSaid said{};
    if (connection < 0 || !ask(connection, argc - 1, program) || !hear(connection, said, RowProtocol::Started))
        runItself(program);
    if (!hear(connection, said, RowProtocol::Ended)) {
        std::fprintf(stderr, "sw_row_launcher: the row server of %s ended before the row did\n", program[0]);
        return 1;
    }
    const int status = said.value;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        // Ended as the row did, so CTest names the signal; the row has
        // already left whatever it leaves, and the launcher leaves nothing.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return 1;
}
