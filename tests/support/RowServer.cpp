#include "RowServer.h"

#include "RowProtocol.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace RowServer {
namespace {

using Clock = std::chrono::steady_clock;

// A server no row has asked anything of for this long ends; the next row
// starts another.
constexpr auto IdleEnd = std::chrono::seconds(20);

struct Row {
    int connection;
    pid_t child;
    int childDescriptor; // readable once the child has ended
};

// A child of a process with more than one thread holds only the forking
// thread, and whatever the others held locked stays locked: such a process
// serves nothing.
bool hasOneThread()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return false;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count == 1;
}

// What the process has open beyond its standard streams must be a child's
// own once forked. Qt's event loop wakes itself through an event descriptor
// made with the application: shared, one row could read another's wake-up
// and leave that row asleep, so each child gets a descriptor of its own
// (ownEventDescriptors). Anything else open (a connection, a file being
// read) would be shared as it is, so such a process serves nothing.
bool onlyEventDescriptors(std::vector<int>& events)
{
    DIR* open = opendir("/proc/self/fd");
    if (!open)
        return false;
    std::vector<int> descriptors;
    while (const dirent* entry = readdir(open)) {
        const int descriptor = std::atoi(entry->d_name);
        if (entry->d_name[0] != '.' && descriptor > 2 && descriptor != dirfd(open))
            descriptors.push_back(descriptor);
    }
    closedir(open);
    for (int descriptor : descriptors) {
        char link[64] = {};
        const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
        if (length <= 0 || std::strcmp(link, "anon_inode:[eventfd]") != 0)
            return false;
        events.push_back(descriptor);
    }
    return true;
}

// Each event descriptor replaced by a fresh one under the same number, with
// the same flags, holding a wake-up if the server's held one.
void ownEventDescriptors(const std::vector<int>& events)
{
    for (int descriptor : events) {
        pollfd pending{descriptor, POLLIN, 0};
        const bool awake = poll(&pending, 1, 0) == 1 && (pending.revents & POLLIN);
        const int status = fcntl(descriptor, F_GETFL);
        const int closing = fcntl(descriptor, F_GETFD);
        const int fresh = eventfd(awake ? 1 : 0, (status & O_NONBLOCK) ? EFD_NONBLOCK : 0);
        if (status < 0 || closing < 0 || fresh < 0
            || dup3(fresh, descriptor, (closing & FD_CLOEXEC) ? O_CLOEXEC : 0) < 0)
            _exit(127);
        close(fresh);
    }
}

bool sameFile(const char* path, const struct stat& ours)
{
    struct stat now {};
    return stat(path, &now) == 0 && now.st_dev == ours.st_dev && now.st_ino == ours.st_ino;
}

void say(int connection, std::uint32_t kind, std::int32_t value)
{
    const RowProtocol::RowSaid said{kind, value};
    // A launcher that has gone hears nothing; its row is ended below.
    (void)send(connection, &said, sizeof said, MSG_NOSIGNAL);
}

// One request, whole, with its three descriptors; false for anything else,
// whose descriptors are then closed.
bool readRequest(int connection, std::string& folder, std::vector<std::string>& arguments, int (&streams)[3])
{
    std::vector<char> buffer(RowProtocol::MostAsked);
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))];
    iovec part{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = recvmsg(connection, &message, MSG_CMSG_CLOEXEC);
    int passed = 0;
    if (got > 0) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                continue;
            const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int descriptor = -1;
                std::memcpy(&descriptor, CMSG_DATA(c) + i * sizeof(int), sizeof descriptor);
                if (passed < 3)
                    streams[passed] = descriptor;
                else
                    close(descriptor);
                ++passed;
            }
        }
    }
    const auto refuse = [&] {
        for (int i = 0; i < passed && i < 3; ++i)
            close(streams[i]);
        return false;
    };
    if (got < static_cast<ssize_t>(sizeof(RowProtocol::RowAsked)) || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))
        || passed != 3)
        return refuse();
    RowProtocol::RowAsked head{};
    std::memcpy(&head, buffer.data(), sizeof head);
    if (head.magic != RowProtocol::Magic || head.argumentCount == 0)
        return refuse();
    // The folder, then exactly argumentCount arguments, each ended by a zero.
    std::vector<std::string> texts;
    const char* at = buffer.data() + sizeof head;
    const char* const end = buffer.data() + got;
    while (at < end) {
        const char* zero = static_cast<const char*>(std::memchr(at, 0, static_cast<std::size_t>(end - at)));
        if (!zero)
            return refuse();
        texts.emplace_back(at, zero);
        at = zero + 1;
    }
    if (texts.size() != std::size_t(head.argumentCount) + 1)
        return refuse();
    folder = texts.front();
    arguments.assign(texts.begin() + 1, texts.end());
    return true;
}

// In the child: the row's streams, folder and arguments in place of the
// server's. The arguments live as long as the child does.
bool becomeTheRow(pid_t server, const std::vector<int>& events, const std::string& folder,
                  const std::vector<std::string>& arguments, const int (&streams)[3], int& argc, char**& argv)
{
    // A row outlives no server: its launcher has already said it failed, and
    // a row left running would hold CTest's streams open.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != server)
        _exit(127);
    ownEventDescriptors(events);
    for (int i = 0; i < 3; ++i) {
        if (dup2(streams[i], i) < 0)
            _exit(127);
        close(streams[i]);
    }
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "The row's folder %s cannot be entered: %s\n", folder.c_str(), std::strerror(errno));
        _exit(127);
    }
    auto* kept = new std::vector<std::string>(arguments);
    auto* pointers = new std::vector<char*>;
    for (std::string& argument : *kept)
        pointers->push_back(argument.data());
    pointers->push_back(nullptr);
    argc = static_cast<int>(kept->size());
    argv = pointers->data();
    return true;
}

// A child not reaped here (which should not happen) is told as a failed row,
// never as one that passed.
void endRow(Row& row)
{
    int status = 0;
    if (waitpid(row.child, &status, 0) != row.child)
        status = 127 << 8;
    say(row.connection, RowProtocol::Ended, status);
    close(row.connection);
    close(row.childDescriptor);
}

} // namespace

bool serve(const char* path, int& argc, char**& argv)
{
    std::vector<int> events;
    if (!hasOneThread() || !onlyEventDescriptors(events))
        return false;
    // Each child is watched through a descriptor of its own process and
    // reaped here, which neither works where the kernel offers no such
    // descriptors nor where children are reaped unasked.
    const pid_t server = getpid();
    const int itself = static_cast<int>(syscall(SYS_pidfd_open, server, 0));
    if (itself < 0)
        return false;
    close(itself);
    std::signal(SIGCHLD, SIG_DFL);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Bound under a name of its own and then renamed into place: a launcher
    // that finds the socket finds it listening.
    const std::string bound = std::string(path) + "." + std::to_string(getpid());
    if (bound.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bound.c_str(), bound.size() + 1);
    const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    struct stat ours {};
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener, 64) != 0
        || stat(bound.c_str(), &ours) != 0 || rename(bound.c_str(), path) != 0) {
        unlink(bound.c_str());
        close(listener);
        return false;
    }

    int listening = listener;
    std::vector<Row> rows;
    auto lastAsked = Clock::now();
    for (;;) {
        if (listening >= 0 && (!sameFile(path, ours) || (rows.empty() && Clock::now() - lastAsked > IdleEnd))) {
            // Gone (the test run is over) or idle: no new rows. A launcher
            // still waiting in the queue hears nothing and runs its row
            // itself.
            if (sameFile(path, ours))
                unlink(path);
            close(listening);
            listening = -1;
        }
        if (listening < 0 && rows.empty())
            return false;

        std::vector<pollfd> watched;
        if (listening >= 0)
            watched.push_back({listening, POLLIN, 0});
        for (const Row& row : rows) {
            watched.push_back({row.childDescriptor, POLLIN, 0});
            watched.push_back({row.connection, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), 1000) < 0) {
            if (errno == EINTR)
                continue;
            std::abort();
        }

        std::size_t at = 0;
        if (listening >= 0 && (watched[at++].revents & POLLIN)) {
            lastAsked = Clock::now();
            const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            // A launcher sends its request as soon as it has connected; one
            // stopped in between holds up the other rows a second at most.
            const timeval patience{1, 0};
            if (connection >= 0)
                setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            std::string folder;
            std::vector<std::string> arguments;
            int streams[3] = {-1, -1, -1};
            if (connection >= 0 && !readRequest(connection, folder, arguments, streams)) {
                close(connection);
            } else if (connection >= 0) {
                const pid_t child = fork();
                if (child == 0) {
                    close(listening);
                    close(connection);
                    for (const Row& row : rows) {
                        close(row.connection);
                        close(row.childDescriptor);
                    }
                    return becomeTheRow(server, events, folder, arguments, streams, argc, argv);
                }
                for (int descriptor : streams)
                    close(descriptor);
                const int childDescriptor
                    = child > 0 ? static_cast<int>(syscall(SYS_pidfd_open, child, 0)) : -1;
                if (childDescriptor < 0) {
                    if (child > 0) {
                        kill(child, SIGKILL);
                        waitpid(child, nullptr, 0);
                    }
                    close(connection); // not started: the launcher runs the row itself
                } else {
                    say(connection, RowProtocol::Started, child);
                    rows.push_back({connection, child, childDescriptor});
                }
            }
        }

        // The rows of this pass, matched to their slots by position; a row
        // added just now was not watched.
        std::vector<Row> still;
        const std::size_t watchedRows = (watched.size() - at) / 2;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Row& row = rows[i];
            if (i >= watchedRows) {
                still.push_back(row);
                continue;
            }
            const short childEnded = watched[at + 2 * i].revents;
            const short launcherSaid = watched[at + 2 * i + 1].revents;
            if (childEnded & POLLIN) {
                endRow(row);
            } else if (launcherSaid & (POLLIN | POLLHUP | POLLERR)) {
                // The launcher has nothing more to say: it was stopped (a
                // test's time ran out), so its row stops too.
                kill(row.child, SIGKILL);
                endRow(row);
            } else {
                still.push_back(row);
            }
        }
        rows.swap(still);
    }
}

} // namespace RowServer
