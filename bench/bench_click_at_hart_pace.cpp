// A click while a page's reads are on the line, at the pace of a real HART
// link: the whole program on the real timer service against the simulated
// K90 paced at 1200 bit/s (STROKEWISE_SIM_PACE=hart). A helper thread makes
// the user's click at a chosen moment, delivered as the window delivers
// input; reported, for each kind of sequence, is the time from the click to
// the first exchange of its handler (max and median over the clicks, each
// made at another moment of the sequence):
//   Dashboard: the dashboard's showing, Actuator Health chosen in the tree;
//   HealthPage: Actuator Health's showing, the dashboard chosen in the tree;
//   PositionerHealth, ValveHealth, ControlHealth: those pages' showings, the
//   dashboard chosen in the tree;
//   CalibrationPoll: an actuator calibration's polls, Abort clicked;
//   StepReadOut: a step test's signature read-out, Stop clicked.
// The goal: at most one exchange (under 0.6 s at this pace) for every click.
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "CSerratK90ClipwellApp.h"

#include "BuiltInServer.h"
#include "SimTestHooks.h"
#include "SimulatedPositioner.h"

#include "calibration/CCalib_Actuator.h"
#include "diagnostics/CStepTest.h"
#include "ui/FormPage.h"
#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include "BenchApplication.h"

#include <QAbstractButton>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace
{
constexpr int DashboardCode = 1;
constexpr int ActuatorHealthCode = 33;
constexpr int PositionerHealthCode = 32;
constexpr int ValveHealthCode = 31;
constexpr int ControlHealthCode = 34;
constexpr int StepTestCode = 42;
const QString DevicePath = QStringLiteral("Sim/K90/PV-101");

// Every box answered as the user who goes on would: Yes, or OK.
class GoingOnPrompts : public Prompts
{
public:
    int message(const Message& message) override
    {
        return message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel ? IdYes : IdOk;
    }
    std::optional<QString> file(const FileDialog&) override { return std::nullopt; }
    void openHelp(const QUrl&) override { }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }
};

qint64 now()
{
    return TimerService::instance().elapsedMs();
}

// Lets the event loop run for `ms`.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The user's click at `at` (the timer service's time), from another thread
// as input comes from the window system: delivered when the program's event
// loop, or a transaction's service of the window, turns.
class Click
{
public:
    Click(qint64 at, QObject* target, std::function<void()> click)
        : m_thread([this, at, target, click = std::move(click)] {
            while (now() < at)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_clickedAt = now();
            QMetaObject::invokeMethod(target, click, Qt::QueuedConnection);
        })
    {
    }
    ~Click() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    qint64 clickedAt()
    {
        join();
        return m_clickedAt;
    }

private:
    std::atomic<qint64> m_clickedAt { -1 };
    std::thread m_thread;
};

// When a page was last hidden: the moment another page's showing begins.
class HideRecorder : public QObject
{
public:
    explicit HideRecorder(QObject* page)
        : m_page(page)
    {
        qApp->installEventFilter(this);
    }
    ~HideRecorder() override { qApp->removeEventFilter(this); }
    qint64 hiddenAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && event->type() == QEvent::Hide && hiddenAt < 0)
            hiddenAt = now();
        return false;
    }

private:
    QObject* m_page;
};

SimulatedPositioner& device()
{
    return *SimTestHooks::device(DevicePath);
}

// The time of the first request at or after `from` that `matches`, or -1.
qint64 firstRequestAfter(qint64 from, const std::function<bool(const SimRequest&)>& matches)
{
    for (const SimRequest& request : device().requests()) {
        if (request.timeMs >= from && matches(request))
            return request.timeMs;
    }
    return -1;
}

void report(benchmark::State& state, std::vector<qint64> latencies)
{
    if (latencies.empty()) {
        state.SkipWithError("no click was measured");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["Clicks"] = double(latencies.size());
    state.counters["MaxMs"] = double(latencies.back());
    state.counters["MedianMs"] = double(latencies[latencies.size() / 2]);
}

// The program started at HART pace against the K90, every box answered.
CSerratK90ClipwellApp* startProgram(benchmark::State& state)
{
    qputenv("STROKEWISE_SIM_PACE", "hart");
    BenchApplication::ensure("bench_click_at_hart_pace");
    registerBuiltInOpcServer();
    static GoingOnPrompts prompts;
    Prompts::install(&prompts);
    auto* app = new CSerratK90ClipwellApp;
    if (!app->InitInstance({ QStringLiteral("/d") + DevicePath }) || app->deviceData().DeviceType != 5) {
        state.SkipWithError("the simulated positioner cannot be reached");
        delete app;
        return nullptr;
    }
    runFor(2000);
    return app;
}

template <class T> T* pageOf(CSerratK90ClipwellApp& app)
{
    for (FormPage* page : app.pageTable()) {
        if (auto* found = qobject_cast<T*>(page))
            return found;
    }
    return nullptr;
}

// A tree click made `offsets` into one page's showing (`shown`), choosing
// the other (`chosen`): to the first exchange after the page shown is left.
void clicksDuringShowing(benchmark::State& state, int shown, int chosen)
{
    CSerratK90ClipwellApp* app = startProgram(state);
    if (!app)
        return;
    CNavigationView* tree = app->mainFrame()->navigationView();
    std::vector<qint64> latencies;
    for (auto _ : state) {
        for (int offset = 100; offset <= 3300; offset += 400) {
            tree->SelectItem(tree->itemForCode(chosen));
            runFor(4000);
            QTreeWidgetItem* item = tree->itemForCode(chosen);
            Click click(now() + offset, tree, [tree, item] { tree->setCurrentItem(item); });
            tree->SelectItem(tree->itemForCode(shown));
            HideRecorder left(app->pageTable()[app->mainFrame()->navigationView()->PageIndexForCode(shown)]);
            runFor(4500);
            const qint64 clickedAt = click.clickedAt();
            const qint64 from = std::max(clickedAt, left.hiddenAt);
            const qint64 first
                = left.hiddenAt < 0 ? -1 : firstRequestAfter(from, [](const SimRequest&) { return true; });
            if (first >= 0)
                latencies.push_back(first - clickedAt);
        }
    }
    report(state, latencies);
    delete app;
}

void BM_ClickDuringDashboardShowing(benchmark::State& state)
{
    clicksDuringShowing(state, DashboardCode, ActuatorHealthCode);
}

void BM_ClickDuringHealthPageShowing(benchmark::State& state)
{
    clicksDuringShowing(state, ActuatorHealthCode, DashboardCode);
}

void BM_ClickDuringPositionerHealthShowing(benchmark::State& state)
{
    clicksDuringShowing(state, PositionerHealthCode, DashboardCode);
}

void BM_ClickDuringValveHealthShowing(benchmark::State& state)
{
    clicksDuringShowing(state, ValveHealthCode, DashboardCode);
}

void BM_ClickDuringControlHealthShowing(benchmark::State& state)
{
    clicksDuringShowing(state, ControlHealthCode, DashboardCode);
}

void BM_AbortDuringCalibrationPoll(benchmark::State& state)
{
    CSerratK90ClipwellApp* app = startProgram(state);
    if (!app)
        return;
    device().setCalibrationStateMinimumMs(60000);
    std::vector<qint64> latencies;
    for (auto _ : state) {
        for (int offset = 300; offset <= 3500; offset += 400) {
            FormPage* page = app->ReplaceView("CCalib_Actuator");
            page->ActivatePage();
            runFor(1000);
            page->setWindowText(CCalib_Actuator::PressureEdit, QStringLiteral("20"));
            page->setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("ABC"));
            page->controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
            // Into the second poll, by `offset`.
            auto* abort = page->controlAs<QAbstractButton>(CCalib_Actuator::AbortButton);
            Click click(now() + 4000 + offset, abort, [abort] { abort->click(); });
            runFor(4000 + offset + 5000);
            const qint64 clickedAt = click.clickedAt();
            const qint64 first
                = firstRequestAfter(clickedAt, [](const SimRequest& request) { return request.command == 225; });
            if (first >= 0)
                latencies.push_back(first - clickedAt);
            runFor(2000);
        }
    }
    report(state, latencies);
    delete app;
}

void BM_StopDuringStepReadOut(benchmark::State& state)
{
    CSerratK90ClipwellApp* app = startProgram(state);
    if (!app)
        return;
    CNavigationView* tree = app->mainFrame()->navigationView();
    tree->SelectItem(tree->itemForCode(StepTestCode));
    runFor(2000);
    CStepTest* step = pageOf<CStepTest>(*app);
    std::vector<qint64> latencies;
    for (auto _ : state) {
        for (int offset = 100; offset <= 900; offset += 200) {
            step->setWindowText(CStepTest::StartEdit, QStringLiteral("40"));
            step->setWindowText(CStepTest::StopEdit, QStringLiteral("60"));
            step->setWindowText(CStepTest::HoldEdit, QStringLiteral("5"));
            step->OnStartTest();
            for (int waited = 0;
                 waited < 120000 && !step->windowText(CStepTest::StatusEdit).startsWith(QStringLiteral("Retrieving"));
                 waited += 100)
                runFor(100);
            runFor(2000);
            auto* stop = step->controlAs<QAbstractButton>(CStepTest::StopButton);
            Click click(now() + offset, stop, [stop] { stop->click(); });
            runFor(offset + 3000);
            const qint64 clickedAt = click.clickedAt();
            const qint64 first
                = firstRequestAfter(clickedAt, [](const SimRequest& request) { return request.command == 201; });
            if (first >= 0)
                latencies.push_back(first - clickedAt);
            runFor(3000);
        }
    }
    report(state, latencies);
    delete app;
}

BENCHMARK(BM_ClickDuringDashboardShowing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ClickDuringHealthPageShowing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ClickDuringPositionerHealthShowing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ClickDuringValveHealthShowing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ClickDuringControlHealthShowing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_AbortDuringCalibrationPoll)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_StopDuringStepReadOut)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace
