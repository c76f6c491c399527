/*
 * Exercises KitPage through a test page that makes its protected mechanics public. The tests cover
 * timers on the test clock and handlers that run guarded, with failures logged. They also cover
 * controls created over placeholders, reads and writes by command, validity marks, refusing clicks
 * right after a timer has shown a page, and telling the user about writes the device didn't take.
 * KitContext gives each page a real DeviceLink to a simulated K90, with the frame's calls stubbed
 * out. The fixture hooks HandlerGuard's log to collect guarded failures, builds the context before
 * the page and destroys them in reverse order. Parameterised suites cover each path an untold
 * write or an unanswered reset can take.
 */
#include "KitPage.h"
#include "AppLog.h"
#include "BuiltInServer.h"
#include "CCalibrationStorage.h"
#include "CSigDataStorage.h"
#include "DeviceData.h"
#include "DeviceLink.h"
#include "MultiTestRun.h"
#include "PageHelpers.h"
#include "ReportRecords.h"
#include "ScreenPointer.h"
#include "SimFaults.h"
#include "SimTestHooks.h"
#include "SimulatedPositioner.h"
#include "StatusStrip.h"
#include "SwTest.h"
#include "TellboxImports.h"
#include "ValidityMark.h"
#include "ZoneIndicator.h"

#include "automation/ComError.h"
#include "controls/LinearGauge.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerGuard.h"
#include "ui/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

#include <stdexcept>

namespace
{
// The program as a page sees it, against a simulated K90, without the frame.
class KitContext : public PageContext
{
public:
    // The server is registered before the simulated K90 is opened. Open's result isn't checked
    // here; the tests fail later if the link is down.
    KitContext()
    {
        registerBuiltInOpcServer();
        m_link.Open(QStringLiteral("Sim/K90/PV-101"), QString());
    }
    DeviceData& deviceData() override { return m_data; }
    CommandDispatch& dispatch() override { return m_link.dispatch(); }
    MiscAccessors& misc() override { return m_link.misc(); }
    const AppLog& log() const override { return m_log; }
    StatusStrip& strip() override { return m_strip; }
    PageHelpers& helpers() override { return m_helpers; }
    const TellboxImports& imports() const override { return m_imports; }
    ReportRecords& records() override { return m_records; }
    CSigDataStorage& sigData() override { return m_sig; }
    CCalibrationStorage& calibrationStorage() override { return m_calibration; }
    MultiTestRun& multiTest() override { return m_multiTest; }
    // Records each page code asked for; the other frame calls do nothing, and ReplaceView gives no
    // page.
    void SelectPageCode(int pageCode) override { selected << pageCode; }
    FormPage* ReplaceView(const char*) override { return nullptr; }
    void RefreshAllStatusStrips() override { }
    void LoadErrorDefinitions() override { }
    void followStatusReplies(QObject*, std::function<void()>) override { }

    QList<int> selected;

private:
    // Declaration order matters: m_link takes m_data and m_log, and m_strip takes those and the
    // link's dispatcher, so each is declared after what it uses.
    DeviceData m_data;
    AppLog m_log;
    DeviceLink m_link { m_data, m_log };
    StatusStrip m_strip { m_data, m_link.dispatch(), m_log };
    PageHelpers m_helpers;
    TellboxImports m_imports;
    ReportRecords m_records;
    CSigDataStorage m_sig;
    CCalibrationStorage m_calibration;
    MultiTestRun m_multiTest;
};

// HostId is the placeholder a created control replaces, GaugeId the id the gauge is created under,
// and MarkId a picture that serves as a validity mark.
constexpr int HostId = 1100;
constexpr int GaugeId = 5100;
constexpr int MarkId = 1101;

// A page written on the kit, with its mechanics open to the test.
class KitTestPage : public KitPage
{
public:
    // Class name CKitTestPage and page id 900. Guarded log lines begin with the class name, which
    // the tests check. The using lines make the protected members callable from tests.
    explicit KitTestPage(PageContext& context)
        : KitPage(context, QStringLiteral("CKitTestPage"), 900)
    {
        // A 200 by 100 page holding the gauge's placeholder and the mark's picture.
        buildPage({ 200, 100,
            { ControlSpec::placeholder(HostId, 10, 10, 100, 20), ControlSpec::picture(MarkId, 139, 120, 10, 8, 8) } });
    }
    using KitPage::ClearOutcome;
    using KitPage::create;
    using KitPage::data;
    using KitPage::every;
    using KitPage::killTimer;
    using KitPage::on;
    using KitPage::once;
    using KitPage::OnStop;
    using KitPage::read;
    using KitPage::repeat;
    using KitPage::tellAndLog;
    using KitPage::tellOnStatus;
    using KitPage::tellResetNotTaken;
    using KitPage::write;
    using KitPage::writeClearOrReset;
    using KitPage::writeNotSent;
};

class KitPageTest : public SwTest
{
protected:
    // The hook is set before the context and page are built. It collects each guarded failure's
    // log line into guarded.
    void SetUp() override
    {
        SwTest::SetUp();
        SimTestHooks::reset();
        HandlerGuard::setLogHook([this](const QString& line) { guarded << line; });
        context = std::make_unique<KitContext>();
        page = std::make_unique<KitTestPage>(*context);
    }
    // The page goes before the context it was built with. restoreAll puts back control types a
    // test removed from the registry, and clearing the hook stops it writing into a fixture that
    // is being destroyed.
    void TearDown() override
    {
        page.reset();
        context.reset();
        HandlerGuard::setLogHook(nullptr);
        ControlRegistry::instance().restoreAll();
        SimTestHooks::reset();
        SwTest::TearDown();
    }
    // Looks up the K90 that KitContext opened, with no null check.
    SimulatedPositioner& device() { return *SimTestHooks::device(QStringLiteral("Sim/K90/PV-101")); }

    QStringList guarded;
    std::unique_ptr<KitContext> context;
    std::unique_ptr<KitTestPage> page;
};

// every fires first after its own delay, then once per period. A throwing body is logged once
// through the guard, and the timer still comes back.
TEST_F(KitPageTest, EveryTickRunsGuardedAndComesBackUntilThePageStops)
{
    QList<qint64> ticks;
    int throwsLeft = 1;
    page->every(
        7, 1000, "OnRefresh",
        [&] {
            ticks << clock().elapsedMs();
            // Only the first call throws, so exactly one guarded line is expected.
            if (throwsLeft-- > 0)
                throw ComError(ComError::Failure, QStringLiteral("gone"));
        },
        300);
    clock().advance(300);
    EXPECT_EQ(ticks, QList<qint64>({ 300 })) << "the first tick after its own delay";
    ASSERT_EQ(guarded.size(), 1);
    EXPECT_TRUE(guarded[0].startsWith(QStringLiteral("CKitTestPage OnRefresh"))) << guarded[0].toStdString();
    EXPECT_EQ(clock().dueIn(page.get(), 7), 1000) << "a failing tick still comes back";
    // After the first tick at 300, ticks fall every 1000 ms, so the next 2000 ms bring 1300 and
    // 2300.
    clock().advance(2000);
    EXPECT_EQ(ticks, QList<qint64>({ 300, 1300, 2300 }));

    // StopTimers disarms the timer, so 5000 more ms add no tick.
    page->StopTimers();
    EXPECT_FALSE(page->timerArmed(7));
    clock().advance(5000);
    EXPECT_EQ(ticks.size(), 3);
}

// every disarms its timer while the body runs and re-arms it afterwards only if the body left it
// alone. Stopping all timers, re-arming with once, or killing it by id each win over the automatic
// re-arm.
TEST_F(KitPageTest, TimerIsStoppedWhileItsBodyRunsAndWhatTheBodyDoesToItStands)
{
    // A body that hands over to another page stops this page's timers: the
    // timer must not come back after the body returns.
    int handedOver = 0;
    page->every(7, 1000, "OnRefresh", [&] {
        EXPECT_FALSE(page->timerArmed(7)) << "the timer runs while its body does";
        ++handedOver;
        page->StopTimers();
    });
    clock().advance(5000);
    EXPECT_EQ(handedOver, 1);
    EXPECT_FALSE(page->timerArmed(7));

    // A body that arms its own timer anew keeps the new delay.
    QList<qint64> fired;
    // The first tick at start+1000 re-arms 8 as a once of 5000 ms. The second tick therefore comes
    // at start+6000, and none follow within the 10000.
    page->every(8, 1000, "OnPoll", [&] {
        fired << clock().elapsedMs();
        if (fired.size() == 1)
            page->once(8, 5000, "OnPoll", [&] { fired << clock().elapsedMs(); });
    });
    const qint64 start = clock().elapsedMs();
    clock().advance(10000);
    EXPECT_EQ(fired, QList<qint64>({ start + 1000, start + 6000 }));

    // One stopped by name inside its body stays stopped too.
    int ticks = 0;
    // Every 500 ms the body runs, and on the second tick it kills 9 itself, so 5000 ms yield 2
    // ticks instead of 10.
    page->every(9, 500, "OnBlink", [&] {
        if (++ticks == 2)
            page->killTimer(9);
    });
    clock().advance(5000);
    EXPECT_EQ(ticks, 2);
}

// Unlike every, repeat leaves the timer armed while its body runs, so the beat stays at a steady
// 500 ms.
TEST_F(KitPageTest, RepeatingTimerKeepsItsBeatAndStopsWithThePage)
{
    QList<qint64> beats;
    const qint64 start = clock().elapsedMs();
    page->repeat(10, 500, "OnTimer", [&] {
        beats << clock().elapsedMs() - start;
        EXPECT_TRUE(page->timerArmed(10)) << "a blink is not stopped around its body";
    });
    // 1600 ms give beats at 500, 1000 and 1500.
    clock().advance(1600);
    EXPECT_EQ(beats, QList<qint64>({ 500, 1000, 1500 }));
    page->StopTimers();
    clock().advance(2000);
    EXPECT_EQ(beats.size(), 3);
}

// A once with OnStop::KeepRunning survives StopTimers, fires one time and then disarms. A plain
// once is stopped along with the page.
TEST_F(KitPageTest, OnceFiresOnceAndMayOutliveAStop)
{
    int killed = 0;
    int kept = 0;
    page->once(8, 500, "OnSettle", [&] { ++killed; });
    page->once(
        9, 500, "OnSettle", [&] { ++kept; }, KitTestPage::OnStop::KeepRunning);
    page->StopTimers();
    clock().advance(2000);
    EXPECT_EQ(killed, 0) << "stopped with the page";
    EXPECT_EQ(kept, 1) << "armed to outlive a stop, and only once";
    EXPECT_FALSE(page->timerArmed(9));
}

TEST_F(KitPageTest, AZonePointerBlinksEvery500msAndSettlesGreen500msAfterItsValueReturns)
{
    // ZoneIndicator blinks the pointer on timer 11 and settles it on timer 12.
    const ILinearGaugePtr gauge = page->create<LinearGauge>(HostId, GaugeId);
    ASSERT_TRUE(gauge);
    ZoneIndicator zone(*page, gauge, 11, 12);
    const uint32_t red = 0x0000FF;
    const uint32_t green = 0x00FF00;
    QList<std::pair<qint64, uint32_t>> colours;
    const qint64 start = clock().elapsedMs();
    zone.show(red);
    // Sampling 250 ms into each 500 ms half-period keeps clear of the moments the colour changes.
    for (int k = 0; k < 3; ++k) {
        clock().advance(250);
        colours << std::pair { clock().elapsedMs() - start, gauge->pointerColor(0) };
        clock().advance(250);
    }
    // Changes fall due at 500 and 1000 ms: red at 250, black at 750, red again at 1250.
    EXPECT_EQ(colours, (QList<std::pair<qint64, uint32_t>> { { 250, red }, { 750, 0 }, { 1250, red } }));
    EXPECT_EQ(clock().period(page.get(), 11), 500);
    // Showing green stops the blink at once and arms the one-shot settle timer, due in 500 ms.
    zone.show(green);
    EXPECT_FALSE(page->timerArmed(11));
    EXPECT_EQ(clock().dueIn(page.get(), 12), 500);
    clock().advance(500);
    EXPECT_EQ(gauge->pointerColor(0), green);
    EXPECT_FALSE(page->timerArmed(12));
}

// create places the gauge on its placeholder's rect and registers it under GaugeId. on connects a
// signal to a guarded handler that receives the signal's arguments, so the throw at index 2 is
// logged and later events still run.
TEST_F(KitPageTest, ControlIsCreatedOverItsPlaceholderAndEventsRunGuardedWithTheirArguments)
{
    ILinearGaugePtr gauge = page->create<LinearGauge>(HostId, GaugeId);
    ASSERT_TRUE(gauge);
    EXPECT_EQ(page->control(GaugeId), gauge.get());
    EXPECT_EQ(gauge.get()->geometry(), page->controlRect(HostId));

    QList<int> moved;
    page->on(gauge, &LinearGauge::pointerMoved, "OnPointerMoved", [&](int index) {
        moved << index;
        if (index == 2)
            throw std::runtime_error("bad pointer");
    });
    int released = 0;
    page->on(gauge, &LinearGauge::mouseReleased, "OnMouseUp", [&] { ++released; });
    emit gauge->pointerMoved(1);
    emit gauge->pointerMoved(2);
    // Sent after the throw, to show the guard didn't stop later handlers from running.
    emit gauge->mouseReleased(1, 0, 5, 5);
    EXPECT_EQ(moved, QList<int>({ 1, 2 }));
    EXPECT_EQ(released, 1);
    ASSERT_EQ(guarded.size(), 1);
    EXPECT_TRUE(guarded[0].startsWith(QStringLiteral("CKitTestPage OnPointerMoved"))) << guarded[0].toStdString();
}

// With the gauge type removed from the registry, create returns an empty pointer and registers
// nothing. The failure line is logged once, and on with that empty pointer connects nothing and
// adds no second line.
TEST_F(KitPageTest, ControlThatCannotBeCreatedIsLoggedOnceAndLeftEmpty)
{
    ControlRegistry::instance().remove(QString::fromLatin1(LinearGauge::ProgId));
    const ILinearGaugePtr gauge = page->create<LinearGauge>(HostId, GaugeId);
    EXPECT_FALSE(gauge);
    EXPECT_EQ(page->control(GaugeId), nullptr);
    page->on(gauge, &LinearGauge::pointerMoved, "OnPointerMoved", [](int) {}); // nothing to connect

    QFile file(AppLog::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("Failed to instantiate the ActiveX control. Contact your system administrator"), 1);
}

TEST_F(KitPageTest, ReadAndWriteSendTheCommandsByName)
{
    // Start-up traffic is cleared so only the three requests below are counted.
    device().clearRequests();
    // Each call sends its named command. The recorded requests show 220, 194 and 203 in call
    // order.
    EXPECT_TRUE(page->read(HartCommand::ReadUnits));
    EXPECT_TRUE(page->read(HartCommand::ReadWorstCase));
    page->data().StatusRequest.ControlMode = 64;
    EXPECT_TRUE(page->write(HartCommand::WriteStatus));
    QList<int> sent;
    for (const SimRequest& request : device().requests())
        sent << request.command;
    EXPECT_EQ(sent, QList<int>({ 220, 194, 203 }));
}

// show returns its valid flag and sets the matching icon. An invalid value gets the given tip; a
// valid one removes it, or puts back a tip the page set itself.
TEST_F(KitPageTest, ValidityMarkShowsTheInvalidIconWithItsTipAndTheTipGoesWithTheMark)
{
    auto* mark = page->controlAs<QLabel>(MarkId);
    ASSERT_NE(mark, nullptr);
    const QString tip = QStringLiteral("Please enter values between -5 and 105");
    EXPECT_FALSE(ValidityMark::show(page.get(), MarkId, false, tip));
    EXPECT_EQ(mark->pixmap().toImage(), Pictures::load(ValidityMark::InvalidIcon).toImage());
    EXPECT_EQ(mark->toolTip(), tip);
    EXPECT_TRUE(ValidityMark::show(page.get(), MarkId, true, tip));
    EXPECT_EQ(mark->pixmap().toImage(), Pictures::load(ValidityMark::ValidIcon).toImage());
    EXPECT_EQ(mark->toolTip(), QString()) << "no refusal's tip over a blank mark";
    // 4242 names no control, so show only returns the flag it was given.
    EXPECT_TRUE(ValidityMark::show(page.get(), 4242, true, tip)) << "a missing mark only passes the flag through";

    // A mark the page gave a help tip of its own shows it again once the text is taken.
    page->setToolTips({ { MarkId, QStringLiteral("Start Position") } });
    EXPECT_FALSE(ValidityMark::show(page.get(), MarkId, false, tip));
    EXPECT_EQ(mark->toolTip(), tip);
    EXPECT_TRUE(ValidityMark::show(page.get(), MarkId, true, tip));
    EXPECT_EQ(mark->toolTip(), QStringLiteral("Start Position"));
}

namespace
{
// Id of the Next button on KitStepPage.
constexpr int StepButton = 1200;

// A page with one button, as a wizard's step has its Next.
class KitStepPage : public KitPage
{
public:
    // Takes a parent so two pages can share one pane. Each click on Next counts in clicks.
    KitStepPage(PageContext& context, QWidget* parent)
        : KitPage(context, QStringLiteral("CKitStepPage"), 901, parent)
    {
        buildPage({ 200, 100, { ControlSpec::button(StepButton, QStringLiteral("Next"), 100, 70, 50, 14) } });
        onClicked(StepButton, "OnNext", [this] { ++clicks; });
    }
    using KitPage::once;
    int clicks = 0;
};
} // namespace

// After a timer's body hands over to another page, presses on that page are refused for one
// double-click interval, measured from the body's end. Because the body passes 700 ms, counting
// from its start would wrongly let the presses at 399 ms through.
TEST_F(KitPageTest, APageATimerBringsUpTakesNoPressWithinTheDoubleClickIntervalOfTheTimersEnd)
{
    const ScopedDoubleClickInterval interval(400);
    // Two pages in one pane, as a test page hands back to its hub when its
    // run ends while the user is about to click on it.
    QWidget pane;
    KitStepPage running(*context, &pane);
    KitStepPage hub(*context, &pane);
    hub.hide();
    pane.show();
    clock().advance(1000);
    // The pointer aims at the hub's button while the hub is still hidden.
    ScreenPointer pointer(*hub.control(StepButton));
    running.once(3, 100, "OnTimer", [&] {
        running.hide();
        hub.show();
        // The hub's activation reads the device meanwhile.
        clock().pass(700);
    });
    clock().advance(100);
    ASSERT_TRUE(hub.isVisible());

    clock().advance(399);
    pointer.click();
    // The second press of a double click is refused too, so the hub counts nothing yet.
    pointer.secondClickOfDoubleClick();
    EXPECT_EQ(hub.clicks, 0) << "within 400 ms of the timer's end";
    // One more millisecond reaches exactly 400 ms, and the press at that point is taken.
    clock().advance(1);
    pointer.click();
    EXPECT_EQ(hub.clicks, 1) << "at 400 ms";
}

// Restoring a minimised window doesn't count as a page change, so the first click afterwards is
// taken.
TEST_F(KitPageTest, AWindowRestoredFromTheTaskBarTakesItsFirstClick)
{
    // The page the user already saw comes back with its window: no step
    // changed under the pointer.
    const ScopedDoubleClickInterval interval(400);
    QWidget pane;
    KitStepPage page(*context, &pane);
    pane.show();
    clock().advance(1000);
    ScreenPointer pointer(*page.control(StepButton));
    pane.setWindowState(Qt::WindowMinimized);
    // Events are processed after each state change so the window handles both changes before the
    // click.
    QCoreApplication::processEvents();
    pane.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.isVisible());

    pointer.click();
    EXPECT_EQ(page.clicks, 1);
}

// A handler whose writes the device does not take, and what the page says
// of them: the kit tells in a plain box each one the page left untold.
struct UntoldCase {
    const char* name;
    std::function<void(KitTestPage&, SimFaults&)> handler;
    // The box the user sees (none: nothing to tell).
    const char* told;
    // The kit told it, not the page.
    bool byTheKit;
};

// gtest prints a case by its name in failure messages instead of dumping the struct.
void PrintTo(const UntoldCase& c, std::ostream* os)
{
    *os << c.name;
}

// The kit's text for an unanswered WriteStatus. Cut-short and wrong-echo replies get the same
// text.
constexpr const char* StatusNotAnswered = "The device did not answer Write_Status_cmd, so it may not have taken it. "
                                          "What the page shows may not be what the device holds: show the page again "
                                          "to read what it holds.";

// Each case runs its handler inside page->guard. The checks are which box the user sees, if any,
// and whether the kit or the page told it.
const UntoldCase UntoldCases[] = {
    { "told_by_the_page_in_a_box",
        [](KitTestPage& page, SimFaults& faults) {
            faults.inject(SimFault::NoResponse, 1, 203);
            (void)page.write(HartCommand::WriteStatus);
            // tellAndLog counts as telling, so the kit adds no box of its own.
            page.tellAndLog("OnApply", QStringLiteral("The mode was not changed."));
        },
        "The mode was not changed.", false },
    { "told_by_the_page_on_its_status_line",
        [](KitTestPage& page, SimFaults& faults) {
            faults.inject(SimFault::NoResponse, 1, 203);
            (void)page.write(HartCommand::WriteStatus);
            // Telling on the status line counts too, so no box appears at all.
            page.tellOnStatus(MarkId, QStringLiteral("Mode not answered"));
        },
        nullptr, false },
    { "not_answered_and_left_untold",
        [](KitTestPage& page, SimFaults& faults) {
            faults.inject(SimFault::NoResponse, 1, 203);
            (void)page.write(HartCommand::WriteStatus);
        },
        StatusNotAnswered, true },
    { "cut_short_and_left_untold",
        [](KitTestPage& page, SimFaults& faults) {
            faults.inject(SimFault::ShortReply, 1, 203);
            (void)page.write(HartCommand::WriteStatus);
        },
        StatusNotAnswered, true },
    { "another_commands_reply_and_left_untold",
        [](KitTestPage& page, SimFaults& faults) {
            faults.inject(SimFault::WrongEcho, 1, 203);
            (void)page.write(HartCommand::WriteStatus);
        },
        StatusNotAnswered, true },
    { "told_before_a_second_write_left_untold",
        [](KitTestPage& page, SimFaults& faults) {
            // Two faults. Telling after the first write covers that write only; the second write
            // is still untold, so the kit tells it.
            faults.inject(SimFault::NoResponse, 2, 203);
            (void)page.write(HartCommand::WriteStatus);
            page.tellOnStatus(MarkId, QStringLiteral("Mode not answered"));
            (void)page.write(HartCommand::WriteStatus);
        },
        StatusNotAnswered, true },
    { "sent_again_and_answered",
        [](KitTestPage& page, SimFaults& faults) {
            // The retry is answered, so the failed first write needs no telling.
            faults.inject(SimFault::NoResponse, 1, 203);
            if (!page.write(HartCommand::WriteStatus))
                (void)page.write(HartCommand::WriteStatus);
        },
        nullptr, false },
    { "a_misc_word_not_answered_and_left_untold",
        [](KitTestPage& page, SimFaults& faults) {
            // Misc word writes are tracked as well, and the kit's text includes the word's
            // address.
            faults.injectOnMiscWordWrite(SimFault::NoResponse, 1, 0x8e);
            (void)page.context().misc().WriteMiscWord(0x8e, 4000);
        },
        "The device did not answer Write_Misc_cmd of word 0x8e, so it may not have taken it. What the page shows may "
        "not be what the device holds: show the page again to read what it holds.",
        true },
    { "not_sent_for_want_of_a_read_and_left_untold",
        [](KitTestPage& page, SimFaults&) {
            // writeNotSent records a write the page skipped. The kit's text names the write and
            // the reason it wasn't sent.
            page.writeNotSent(QStringLiteral("Write_Stick_Values"), QStringLiteral("no Read_Stick_Values reply"));
        },
        "Write_Stick_Values was not sent: no Read_Stick_Values reply. What the page shows may not be what the device "
        "holds: show the page again to read what it holds.",
        true },
    { "an_answered_write",
        [](KitTestPage& page, SimFaults&) { (void)page.write(HartCommand::WriteStatus); }, nullptr, false },
};

class UntoldWriteTest : public KitPageTest, public ::testing::WithParamInterface<UntoldCase>
{
};

TEST_P(UntoldWriteTest, AWriteNotTakenIsToldOnTheScreenWhateverPathTheHandlerTakes)
{
    // The OK for the expected box is queued beforehand, and a pending count of 0 afterwards shows
    // the box was shown and answered. Only the kit's own telling writes the "told by the page kit"
    // log line.
    const UntoldCase& c = GetParam();
    page->data().StatusRequest.ControlMode = 64;
    if (c.told)
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.told));
    page->guard("OnApply", [&] { c.handler(*page, SimTestHooks::faults(device())); });
    EXPECT_EQ(prompts().messageTexts(), c.told ? QStringList { QString::fromLatin1(c.told) } : QStringList());
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    QFile log(AppLog::filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_EQ(lines.contains(QStringLiteral("CKitTestPage OnApply: told by the page kit: ") + c.told), c.byTheKit);
    // Told once: the next handler has nothing left to tell.
    page->guard("OnRetrieve", [] {});
    // A second guarded handler adds no box, so a write is told at most once.
    EXPECT_EQ(prompts().messageTexts().size(), c.told ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, UntoldWriteTest, ::testing::ValuesIn(UntoldCases),
    [](const ::testing::TestParamInfo<UntoldCase>& info) { return std::string(info.param.name); });

// A write outside any guard is not told at once, which leaves the caller a chance to tell it. The
// kit tells it once posted events are processed.
TEST_F(KitPageTest, AWriteNotTakenOutsideAnyHandlerIsToldOnceTheEventLoopTurns)
{
    page->show();
    page->data().StatusRequest.ControlMode = 64;
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 203);
    (void)page->write(HartCommand::WriteStatus);
    EXPECT_TRUE(prompts().messageTexts().isEmpty()) << "the caller may still tell it";
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(StatusNotAnswered));
    // Posted events are delivered first, then the loop turns, so the kit's deferred telling runs.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts().messageTexts(), QStringList { QString::fromLatin1(StatusNotAnswered) });
}

// A reset not answered, told by what the read back shows.
struct ResetCase {
    const char* name;
    KitTestPage::ClearOutcome outcome;
    // true when the read-back shows the reset was taken, false when it wasn't, and nullopt when
    // the read-back failed.
    std::optional<bool> cleared;
    const char* told;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

// The read-back decides first. A cleared count says the reset was taken whatever the reply was;
// otherwise the text states the reply's outcome and then what the read-back allows.
const ResetCase ResetCases[] = {
    { "not_answered_read_back_cleared", KitTestPage::ClearOutcome::NotAnswered, true,
        "The device did not confirm the reset, but it now counts 0: the reset was taken." },
    { "not_answered_read_back_not_cleared", KitTestPage::ClearOutcome::NotAnswered, false,
        "The device did not answer the reset of the cycle counter, so it may not have taken it. The page now shows "
        "the count the device holds: press Reset again to clear it." },
    { "not_answered_read_back_not_read", KitTestPage::ClearOutcome::NotAnswered, std::nullopt,
        "The device did not answer the reset of the cycle counter, so it may not have taken it. What the device "
        "holds could not be read either: the page shows none until the device answers." },
    { "refused_read_back_not_cleared", KitTestPage::ClearOutcome::Refused, false,
        "The device refused the reset of the cycle counter (response code 7): it keeps what it held. The page now "
        "shows the count the device holds: press Reset again to clear it." },
    { "refused_read_back_not_read", KitTestPage::ClearOutcome::Refused, std::nullopt,
        "The device refused the reset of the cycle counter (response code 7): it keeps what it held. What the device "
        "holds could not be read either: the page shows none until the device answers." },
};

class ResetBoxTest : public KitPageTest, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P(ResetBoxTest, TheBoxSaysWhatTheReadBackShowsNotWhatTheReplySaid)
{
    const ResetCase& c = GetParam();
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.told));
    // The 7 shows up as the refusal's response code. "counts 0" ends the cleared text, and the
    // last argument ends the not-cleared text.
    page->tellResetNotTaken("OnResetCycleCounter", { c.outcome, 7 }, QStringLiteral("the reset of the cycle counter"),
        c.cleared, QStringLiteral("counts 0"),
        QStringLiteral("The page now shows the count the device holds: press Reset again to clear it."));
    EXPECT_EQ(prompts().messageTexts(), QStringList { QString::fromLatin1(c.told) });
}

INSTANTIATE_TEST_SUITE_P(EveryReadBack, ResetBoxTest, ::testing::ValuesIn(ResetCases),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// page() gives nullptr for a test with no registered page, and done() returns a reference to that
// test's own flag. The status list calls its change callback on each add and on ResetContent: two
// adds plus one reset make 3.
TEST(MultiTestRun, PagesRegisterWhatTheHubCallsAndEachTestHasItsDoneFlag)
{
    MultiTestRun run;
    EXPECT_EQ(run.page(MultiTest::Step), nullptr);
    int saved = 0;
    // Only the first and fourth callbacks are given; the tests below reach them through Save and
    // reportTexts.
    run.registerPage(MultiTest::Step, { [&] { ++saved; }, {}, {}, [] { return QStringList { "Step" }; }, {} });
    ASSERT_NE(run.page(MultiTest::Step), nullptr);
    run.page(MultiTest::Step)->Save();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(run.page(MultiTest::Step)->reportTexts(), QStringList { "Step" });
    EXPECT_EQ(run.page(MultiTest::Ramp), nullptr);

    run.done(MultiTest::Ramp) = true;
    run.done(MultiTest::PartialStroke) = true;
    EXPECT_TRUE(run.m_bRampDone);
    EXPECT_FALSE(run.m_bStepDone);
    EXPECT_TRUE(run.m_bPSTDone);
    EXPECT_FALSE(run.m_bHDRLDone);

    int changes = 0;
    run.m_TestStatusList.setChanged([&] { ++changes; });
    run.m_TestStatusList.AddString(QStringLiteral("Ramp test completed"));
    run.m_TestStatusList.AddString(QStringLiteral("Step test stopped"));
    EXPECT_EQ(run.m_TestStatusList.lines(), QStringList({ "Ramp test completed", "Step test stopped" }));
    run.m_TestStatusList.ResetContent();
    EXPECT_TRUE(run.m_TestStatusList.lines().isEmpty());
    EXPECT_EQ(changes, 3);
}
} // namespace
