// Rows run through the launcher and their program's row server: each in a
// child of one server start, in the folder, with the arguments and streams
// asked; the launcher ends as its row ended; a stopped launcher stops its
// row; and whatever cannot be served runs as a program of its own.
//
// The rows named RowAsked.DISABLED_* are what the launcher is asked to run
// here; CTest never runs them as rows of their own.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// --- what the launcher is asked to run -------------------------------------

void sayWhereThisRuns()
{
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder))
        folder[0] = '?';
    std::printf("row pid=%d parent=%d folder=%s\n", int(getpid()), int(getppid()), folder);
    std::fflush(stdout);
}

TEST(RowAsked, DISABLED_SaysWhereItRuns)
{
    sayWhereThisRuns();
    std::fprintf(stderr, "row said on its error stream\n");
}

TEST(RowAsked, DISABLED_EndsWithCodeThree)
{
    sayWhereThisRuns();
    std::_Exit(3);
}

TEST(RowAsked, DISABLED_Aborts)
{
    sayWhereThisRuns();
    std::abort();
}

TEST(RowAsked, DISABLED_WaitsLong)
{
    sayWhereThisRuns();
    std::this_thread::sleep_for(std::chrono::seconds(30));
}

// The kernel's ids of the event descriptors a process holds, as "id id ...".
std::string eventDescriptorIds(const std::string& process)
{
    std::string ids;
    for (const QFileInfo& entry : QDir(QString::fromStdString("/proc/" + process + "/fdinfo")).entryInfoList(QDir::Files)) {
        QFile info(entry.filePath());
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("eventfd-id:"))
                ids += line.mid(11).trimmed().toStdString() + " ";
    }
    return ids;
}

// What the process holds open beyond its streams and its event
// descriptors, as "target target ...".
std::string otherDescriptors()
{
    std::string others;
    for (const QFileInfo& entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString target = entry.symLinkTarget();
        if (entry.fileName().toInt() > 2 && !target.contains(QLatin1String("eventfd")) && !target.endsWith(QLatin1String("/fd")))
            others += target.toStdString() + " ";
    }
    return others;
}

TEST(RowAsked, DISABLED_SaysItsEventDescriptors)
{
    std::printf("row pid=%d parent=%d events=%s\n", int(getpid()), int(getppid()), eventDescriptorIds("self").c_str());
    std::printf("others=%s.\n", otherDescriptors().c_str());
    std::fflush(stdout);
}

// Many turns of the event loop, each waiting with nothing to do until
// another thread posts it its end: only the loop's own wake-up descriptor
// wakes it then. A row whose wake-up another row took sleeps on; its alarm
// ends it.
TEST(RowAsked, DISABLED_WakesItsEventLoopFromAnotherThread)
{
    alarm(20);
    for (int turn = 0; turn < 300; ++turn) {
        QEventLoop loop;
        std::thread poster([&loop] {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        poster.join();
    }
    alarm(0);
}

// --- the launcher, started as CTest starts it --------------------------------

struct Launched {
    pid_t pid = -1;
    int out = -1; // the row's output and error streams, together
};

struct Ended {
    int status = -1;
    std::string said;
    bool streamsClosed = false; // every holder of the row's streams ended
};

std::string programOf(int process)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(process)).symLinkTarget().toStdString();
}

QString binFile(const char* name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name; }

class RowServing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_servers.isValid());
        ASSERT_TRUE(m_folder.isValid() && m_otherFolder.isValid());
    }

    // The environment as CTest gives it, with this test's own server folder
    // (or none).
    std::vector<std::string> environment(bool servers) const
    {
        std::vector<std::string> kept;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (text.rfind("SW_ROW_SERVERS=", 0) != 0)
                kept.push_back(text);
        }
        if (servers)
            kept.push_back("SW_ROW_SERVERS=" + m_servers.path().toStdString());
        return kept;
    }

    Launched launch(const std::string& program, const std::vector<std::string>& arguments, bool servers = true,
                    const QTemporaryDir* from = nullptr)
    {
        std::vector<std::string> words{binFile("sw_row_launcher").toStdString(), program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment(servers);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        int streams[2];
        EXPECT_EQ(pipe2(streams, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, streams[1], 1);
        posix_spawn_file_actions_adddup2(&actions, streams[1], 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        const std::string folder = (from ? *from : m_folder).path().toStdString();
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        Launched launched;
        EXPECT_EQ(posix_spawn(&launched.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(streams[1]);
        launched.out = streams[0];
        return launched;
    }

    Launched launchRow(const char* row, bool servers = true, const QTemporaryDir* from = nullptr)
    {
        return launch(QCoreApplication::applicationFilePath().toStdString(),
                      {std::string("--gtest_filter=RowAsked.DISABLED_") + row, "--gtest_also_run_disabled_tests"},
                      servers, from);
    }

    // Reads until the stream ends (every holder of it has ended) or the text
    // holds `until`; gives up after `seconds`.
    static std::string read(int out, const char* until = nullptr, int seconds = 30, bool* closed = nullptr)
    {
        std::string said;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end && !(until && said.find(until) != std::string::npos)) {
            pollfd ready{out, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(out, buffer, sizeof buffer);
            if (got <= 0) {
                if (closed)
                    *closed = got == 0;
                break;
            }
            said.append(buffer, std::size_t(got));
        }
        return said;
    }

    static Ended wait(const Launched& launched)
    {
        Ended ended;
        ended.said = read(launched.out, nullptr, 30, &ended.streamsClosed);
        close(launched.out);
        waitpid(launched.pid, &ended.status, 0);
        EXPECT_TRUE(ended.streamsClosed) << "the row's streams stayed open after 30 s";
        return ended;
    }

    Ended run(const char* row, bool servers = true, const QTemporaryDir* from = nullptr)
    {
        return wait(launchRow(row, servers, from));
    }

    // What a row said of itself.
    static int said(const std::string& text, const char* key)
    {
        const std::size_t at = text.find(std::string(key) + "=");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::strlen(key) + 1);
    }

    // The rest of the line a row began with `key=`.
    static std::string lineSaid(const std::string& text, const char* key)
    {
        const std::string head = std::string(key) + "=";
        const std::size_t at = text.find(head);
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + head.size();
        return text.substr(from, text.find('\n', from) - from);
    }

    // Running, and not only waiting to be reaped: a server left to a first
    // process that never reaps is ended all the same.
    static bool runs(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype state = line.lastIndexOf(')') + 2;
        return state > 1 && state < line.size() && line.at(state) != 'Z';
    }

    static bool endsWithin(pid_t pid, int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (!runs(pid))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return !runs(pid);
    }

    // The socket the program's server listens on, found in its folder.
    std::string socketPath() const
    {
        for (const QFileInfo& entry : QDir(m_servers.path()).entryInfoList(QDir::System | QDir::Files))
            if (!entry.fileName().contains(QLatin1Char('.')))
                return entry.filePath().toStdString();
        return {};
    }

    QTemporaryDir m_servers;
    QTemporaryDir m_folder; // where the launcher is started
    QTemporaryDir m_otherFolder;
};

TEST_F(RowServing, EachRowRunsInAChildOfOneServerStartInTheLaunchersFolderWithItsStreams)
{
    // The server starts in the first row's folder; the second is asked from
    // another.
    const Ended first = run("SaysWhereItRuns");
    const Ended second = run("SaysWhereItRuns", true, &m_otherFolder);
    for (const auto& [ended, from] : {std::pair{&first, &m_folder}, std::pair{&second, &m_otherFolder}}) {
        ASSERT_TRUE(WIFEXITED(ended->status)) << ended->said;
        EXPECT_EQ(WEXITSTATUS(ended->status), 0) << ended->said;
        EXPECT_NE(ended->said.find("[  PASSED  ] 1 test."), std::string::npos) << ended->said;
        EXPECT_NE(ended->said.find("row said on its error stream"), std::string::npos) << ended->said;
        EXPECT_EQ(lineSaid(ended->said, "folder"), QDir(from->path()).canonicalPath().toStdString());
    }
    const int server = said(first.said, "parent");
    EXPECT_EQ(said(second.said, "parent"), server) << "the second row had a server of its own";
    EXPECT_NE(said(first.said, "pid"), said(second.said, "pid"));
    EXPECT_TRUE(runs(server)) << "the server ended with its row";
    EXPECT_NE(server, getpid());
}

struct EndCase {
    const char* row;
    bool exited;
    int codeOrSignal;
};

class RowServingEnds : public RowServing, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(RowServingEnds, TheLauncherEndsAsItsRowEndedServedOrNot)
{
    for (const bool servers : {true, false}) {
        SCOPED_TRACE(servers ? "served" : "a program of its own");
        const Launched launched = launchRow(GetParam().row, servers);
        const Ended ended = wait(launched);
        if (servers) {
            const int server = said(ended.said, "parent");
            EXPECT_NE(server, launched.pid) << ended.said;
            EXPECT_EQ(programOf(server), programOf(getpid())) << "not served: " << ended.said;
        } else {
            EXPECT_EQ(said(ended.said, "pid"), launched.pid) << ended.said;
        }
        ASSERT_EQ(WIFEXITED(ended.status), GetParam().exited) << ended.status << "\n" << ended.said;
        if (GetParam().exited)
            EXPECT_EQ(WEXITSTATUS(ended.status), GetParam().codeOrSignal);
        else
            EXPECT_EQ(WTERMSIG(ended.status), GetParam().codeOrSignal);
    }
}

INSTANTIATE_TEST_SUITE_P(EachEnd, RowServingEnds,
                         ::testing::Values(EndCase{"SaysWhereItRuns", true, 0}, EndCase{"EndsWithCodeThree", true, 3},
                                           EndCase{"Aborts", false, SIGABRT}),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(RowServing, WithoutAServerFolderTheLauncherBecomesTheProgram)
{
    const Launched launched = launchRow("SaysWhereItRuns", false);
    const Ended ended = wait(launched);
    EXPECT_EQ(said(ended.said, "pid"), launched.pid) << ended.said;
    EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0) << ended.said;
    EXPECT_TRUE(QDir(m_servers.path()).isEmpty()) << "a server was started";
}

TEST_F(RowServing, ARowWhoseLauncherIsStoppedIsStoppedToo)
{
    const Launched launched = launchRow("WaitsLong");
    const std::string started = read(launched.out, " folder=", 30);
    const int row = said(started, "pid");
    ASSERT_GT(row, 0) << started;
    ASSERT_NE(row, launched.pid);
    const int server = said(started, "parent");
    kill(launched.pid, SIGKILL);
    int status = 0;
    waitpid(launched.pid, &status, 0);
    EXPECT_TRUE(endsWithin(row, 5000)) << "the row outlived its launcher";
    EXPECT_TRUE(runs(server));
    close(launched.out);
    // The server goes on serving.
    const Ended next = run("SaysWhereItRuns");
    EXPECT_EQ(said(next.said, "parent"), server) << next.said;
}

// Qt's event loop wakes itself through an event descriptor made with the
// application: shared with the server and the other rows, one row could take
// another's wake-up.
TEST_F(RowServing, EachRowHasAnEventDescriptorOfItsOwn)
{
    const Ended first = run("SaysItsEventDescriptors");
    const Ended second = run("SaysItsEventDescriptors");
    const auto ids = [](const std::string& text) {
        return QString::fromStdString(lineSaid(text, "events")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QStringList server = ids("events=" + eventDescriptorIds(std::to_string(said(first.said, "parent"))) + "\n");
    ASSERT_FALSE(server.isEmpty()) << "the server holds no event descriptor";
    for (const Ended* row : {&first, &second}) {
        ASSERT_FALSE(ids(row->said).isEmpty()) << row->said;
        for (const QString& id : ids(row->said))
            EXPECT_FALSE(server.contains(id)) << "a row shares the server's event descriptor " << id.toStdString();
    }
    EXPECT_NE(first.said.find("others=."), std::string::npos) << "a row holds what the server had open: " << first.said;
}

TEST_F(RowServing, RowsServedAtOnceAreEachWokenFromAnotherThread)
{
    std::vector<Launched> launched;
    for (int i = 0; i < 3; ++i)
        launched.push_back(launchRow("WakesItsEventLoopFromAnotherThread"));
    for (const Launched& one : launched) {
        const Ended ended = wait(one);
        EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0)
            << "a row slept until its alarm: " << ended.status << "\n"
            << ended.said;
    }
}

TEST_F(RowServing, AServerWhoseFolderIsRemovedEnds)
{
    const Ended ended = run("SaysWhereItRuns");
    const int server = said(ended.said, "parent");
    ASSERT_GT(server, 0) << ended.said;
    ASSERT_TRUE(runs(server));
    ASSERT_TRUE(m_servers.remove());
    EXPECT_TRUE(endsWithin(server, 5000));
}

TEST_F(RowServing, AServerRefusesARequestNotWholeAndServesTheNextRow)
{
    const Ended first = run("SaysWhereItRuns");
    const std::string path = socketPath();
    ASSERT_FALSE(path.empty());
    for (const std::string& garbage : {std::string("no head"), std::string(8, '\0'), std::string(300, 'x')}) {
        const int connection = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(connection, garbage.data(), garbage.size(), MSG_NOSIGNAL), ssize_t(garbage.size()));
        char answer[8];
        EXPECT_EQ(recv(connection, answer, sizeof answer, 0), 0) << "the server answered a request not whole";
        close(connection);
    }
    const Ended next = run("SaysWhereItRuns");
    EXPECT_EQ(said(next.said, "parent"), said(first.said, "parent")) << next.said;
    EXPECT_TRUE(WIFEXITED(next.status) && WEXITSTATUS(next.status) == 0);
}

TEST_F(RowServing, AProgramThatEndsRatherThanServeRunsItsRowsByThemselves)
{
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        const Launched launched = launch("/bin/echo", {"row", "asked"});
        const Ended ended = wait(launched);
        EXPECT_EQ(ended.said, "row asked\n");
        EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 0);
    }
    const QStringList marks = QDir(m_servers.path()).entryList(QDir::Files);
    EXPECT_EQ(marks.filter(QStringLiteral(".none")).size(), 1) << marks.join(QLatin1Char(' ')).toStdString();
}

// This row itself, as CTest runs it: served when the test script asked for
// servers, a program of its own when not. A launcher that quietly stopped
// serving (its wiring into CTest lost) fails here.
TEST(RowServed, ThisRowIsServedWhenTheTestScriptAsksForServers)
{
    const char* servers = std::getenv("SW_ROW_SERVERS");
    const bool asked = servers && *servers;
    EXPECT_EQ(programOf(getppid()) == programOf(getpid()), asked) << (asked ? servers : "no servers asked for");
}

} // namespace
