// The program itself, told to end twice in quick succession (a service
// manager's stop and an impatient user's): the first signal closes it as the
// window's close does, and the second, arriving while the window and the rest
// of the program are torn down, changes nothing: it exits normally with 0.
// The same when the user's close of the window came first, and when the
// signal comes only once the event loop has ended.
#include "RowName.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <tuple>

#ifdef SW_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace
{

// Whether SIGTERM is in the signal mask `field` of the process's status
// ("SigCgt:" the signals it catches, "SigIgn:" those it ignores; signal n
// at bit n - 1).
bool terminationIn(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            bool ok = false;
            const qulonglong mask = line.mid(field.size()).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ull << (SIGTERM - 1)));
        }
    }
    return false;
}

// Whether the process catches SIGTERM yet: its start-up is over once the
// program's own handler is in place.
bool catchesTermination(qint64 pid)
{
    return terminationIn(pid, "SigCgt:");
}

// Whether the process ignores SIGTERM: once its close has begun it absorbs
// every further signal.
bool ignoresTermination(qint64 pid)
{
    return terminationIn(pid, "SigIgn:");
}

QString programBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/strokewise");
}

// Names and values added to the program's environment.
using Settings = std::vector<std::pair<QString, QString>>;

// Starts the program on `path` and waits until its start-up is over.
void startProgram(QProcess& program, const QTemporaryDir& state, const QString& path, const Settings& settings = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
    for (const auto& [name, value] : settings)
        environment.insert(name, value);
    program.setProcessEnvironment(environment);
    // The program starts with the default actions for the termination
    // signals, whatever the test itself was started with: an ignored SIGTERM
    // is inherited across exec, and the program would then hand it back as
    // the previous action when its handler goes, absorbing a signal its own
    // close never asked it to absorb.
    program.setChildProcessModifier([] {
        struct sigaction defaults {
        };
        defaults.sa_handler = SIG_DFL;
        sigemptyset(&defaults.sa_mask);
        ::sigaction(SIGTERM, &defaults, nullptr);
        ::sigaction(SIGINT, &defaults, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    program.start(programBinary(), { QStringLiteral("/d") + path });
    ASSERT_TRUE(program.waitForStarted(30000));
    for (int waited = 0; waited < 60000 && !catchesTermination(program.processId()); waited += 20)
        ASSERT_FALSE(program.waitForFinished(20)) << "the program ended by itself";
    ASSERT_TRUE(catchesTermination(program.processId()));
}

// Asks the program to stop in its teardown, once the event loop has ended
// and the window with its pages is gone, until its input closes.
const std::pair<QString, QString> PauseInTeardown { QStringLiteral("STROKEWISE_TEARDOWN_PAUSE"), QStringLiteral("1") };

// Waits until the paused program says it is tearing down; false when it
// ended first or never got there.
bool reachesTeardown(QProcess& program)
{
    program.setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains("tearing down\n")) {
        if (!program.waitForReadyRead(30000))
            return false;
        said += program.readAllStandardError();
    }
    return true;
}

#ifdef SW_HAVE_X11
// A display of the test's own (a virtual X server), gone with the object.
class OwnDisplay
{
public:
    OwnDisplay()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        m_installed = true;
        // The server picks a free display and writes its number to its
        // output; on a loaded machine that can take a while.
        m_server.start(server,
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!m_server.waitForStarted(60000))
            return;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(60000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        m_display = XOpenDisplay(m_name.toLatin1().constData());
    }
    ~OwnDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000))
                m_server.kill();
        }
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool installed() const { return m_installed; }
    bool ready() const { return m_display != nullptr; }
    const QString& name() const { return m_name; }

    // The shown top-level window of process `pid` that takes a close, or 0.
    Window windowOf(qint64 pid)
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return 0;
        for (unsigned k = 0; k < count && !found; ++k) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[k], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(
                    m_display, children[k], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value)
                    == Success
                && value) {
                if (items == 1 && format == 32 && qint64(*reinterpret_cast<unsigned long*>(value)) == pid)
                    found = children[k];
                XFree(value);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // What a window manager sends when the user closes the window.
    void close(Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

private:
    QProcess m_server;
    bool m_installed = false;
    QString m_name;
    Display* m_display = nullptr;
};
#endif

} // namespace

namespace
{

// The second signal at once, and a few milliseconds up to 20 ms after the
// first (the close and the tearing down take about that long); then a
// signal every millisecond until the program has exited; last, the
// second signal only once the event loop has ended.
constexpr int Burst = -1;
constexpr int AfterTheLoop = -2;
struct SecondSignal {
    int gapMs;
    const char* name;
};
const SecondSignal SecondSignals[] = { { 0, "at once" }, { 5, "5 ms after" }, { 10, "10 ms after" },
    { 20, "20 ms after" }, { 20, "20 ms after once more" }, { Burst, "every millisecond" },
    { AfterTheLoop, "once the loop has ended" } };

} // namespace

class ProgramSignalledTwice : public ::testing::TestWithParam<SecondSignal>
{
};

TEST_P(ProgramSignalledTwice, ASecondTerminationSignalDuringTheCloseIsAbsorbedAndItExitsWithZero)
{
    if (!QFileInfo::exists(programBinary()))
        GTEST_SKIP() << "the program is not built beside the tests";
    const int gapMs = GetParam().gapMs;
    SCOPED_TRACE(gapMs);
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    QProcess program;
    Settings settings;
    if (gapMs == AfterTheLoop)
        settings.push_back(PauseInTeardown);
    ASSERT_NO_FATAL_FAILURE(startProgram(program, state, QStringLiteral("Sim/K90/PV-101"), settings));

    const pid_t pid = static_cast<pid_t>(program.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    if (gapMs == AfterTheLoop) {
        ASSERT_TRUE(reachesTeardown(program)) << "the first signal closes it";
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        program.closeWriteChannel();
    } else if (gapMs == Burst) {
        for (int sent = 0; sent < 30000 && !program.waitForFinished(1); ++sent)
            ::kill(pid, SIGTERM);
    } else if (gapMs == 0 || !program.waitForFinished(gapMs)) {
        ::kill(pid, SIGTERM);
    }
    ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachGap, ProgramSignalledTwice, ::testing::ValuesIn(SecondSignals),
    [](const ::testing::TestParamInfo<SecondSignal>& info) { return rowName(info.param.name); });

namespace
{

// When the signals come: every millisecond from the close on (three tries
// of that race), or once, after the event loop has ended.
enum class Signals { EveryMillisecondFromTheClose, OnceTheLoopHasEnded };
struct SignalsAfterTheClose {
    Signals when;
    const char* name;
};
const SignalsAfterTheClose AfterTheClose[] = {
    { Signals::EveryMillisecondFromTheClose, "from the close on" },
    { Signals::EveryMillisecondFromTheClose, "from the close on once more" },
    { Signals::EveryMillisecondFromTheClose, "from the close on a third time" },
    { Signals::OnceTheLoopHasEnded, "once the loop has ended" },
};

} // namespace

class ProgramClosedByTheUser : public ::testing::TestWithParam<std::tuple<const char*, SignalsAfterTheClose>>
{
};

TEST_P(ProgramClosedByTheUser, ATerminationSignalSoonAfterTheUsersCloseOfTheWindowIsAbsorbedAndItExitsWithZero)
{
#ifndef SW_HAVE_X11
    GTEST_SKIP() << "built without X11";
#else
    if (!QFileInfo::exists(programBinary()))
        GTEST_SKIP() << "the program is not built beside the tests";
    OwnDisplay display;
    if (!display.installed())
        GTEST_SKIP() << "no virtual X server";
    // One that is installed but does not come up fails: a skip would hide the
    // cases below whenever the machine is busy.
    ASSERT_TRUE(display.ready()) << "the virtual X server did not come up";
    // The close runs the pages' stops and tears the program down in a few
    // tens of milliseconds; a signal every millisecond from the close on
    // reaches every moment of it, the 20 to 50 ms after it among them. The
    // first of them is read while the event loop still runs, so the close
    // the window began is also made by a signal: one more case signals only
    // once the loop has ended, when only the window's close can have made
    // the program absorb it. That case sends nothing before the teardown,
    // and checks there that the program ignores SIGTERM before it sends one:
    // whether the signal lands, and when, no longer decides the outcome.
    const char* path = std::get<0>(GetParam());
    const Signals when = std::get<1>(GetParam()).when;
    const bool afterTheLoop = when == Signals::OnceTheLoopHasEnded;
    SCOPED_TRACE(std::string(path) + (afterTheLoop ? ", once the loop has ended" : ", from the close on"));
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    QProcess program;
    Settings settings { { QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb") },
        { QStringLiteral("DISPLAY"), display.name() } };
    if (afterTheLoop)
        settings.push_back(PauseInTeardown);
    ASSERT_NO_FATAL_FAILURE(startProgram(program, state, QString::fromLatin1(path), settings));
    Window window = 0;
    for (int waited = 0; waited < 30000 && !(window = display.windowOf(program.processId())); waited += 20)
        ASSERT_FALSE(program.waitForFinished(20)) << "the program ended by itself";
    ASSERT_NE(window, 0u) << "the program's window is not shown";

    const pid_t pid = static_cast<pid_t>(program.processId());
    ASSERT_FALSE(ignoresTermination(pid)) << "nothing has begun the close yet";
    display.close(window);
    if (afterTheLoop) {
        ASSERT_TRUE(reachesTeardown(program)) << "the window's close ends the event loop";
        EXPECT_TRUE(ignoresTermination(pid)) << "the window's close, and nothing else, made it absorb signals";
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        program.closeWriteChannel();
    } else {
        for (int sent = 0; sent < 30000 && !program.waitForFinished(1); ++sent)
            ::kill(pid, SIGTERM);
    }
    ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
#endif
}

INSTANTIATE_TEST_SUITE_P(BothModels, ProgramClosedByTheUser,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(AfterTheClose)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, SignalsAfterTheClose>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });
