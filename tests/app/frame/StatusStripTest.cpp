/*
 * Tests the status strip that each StripPage carries: a lamp, an active-indicator edit and a
 * command-source edit. The fixture's paint() marks the link connected, sets the given status and
 * control mode, and re-evaluates the shown page's strip, while statusReads() counts the strip's
 * command-202 reads on the simulated device. The tests cover priority colours loaded from the
 * error definitions file, the strip, lamp and connection pane turning together when the link is
 * lost or regained, the strip's read timer, its layout on every page, pages missing controls, and
 * error definitions files that are damaged or absent.
 */
#include "AppFrameTest.h"

#include <QLabel>

#include "CForm2.h"
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "StatusText.h"
#include "StripPage.h"

#include "SimulatedPositioner.h"
#include "StatusPriorities.h"

#include "GivenStatus.h"
#include "automation/ComError.h"
#include "ui/ControlRegistry.h"
#include "ui/DialogUnits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class StatusStripTest : public AppFrameTest
{
protected:
    // Used only while the shown page is a StripPage.
    StripPage& shown() { return *qobject_cast<StripPage*>(app().shownPage()); }
    QString indicator() { return shown().activeIndicator()->value(); }
    // The lamp as it shows: grey while it shows none.
    uint32_t ledColour() { return shown().led()->showsNoValue() ? 0x808080u : shown().led()->litColor(); }
    QString paneText() { return frame().connectionPane()->windowText(CForm2::StateTextId); }
    // Paints the shown page's strip for an active status, connected.
    void paint(int status, int controlMode = 0)
    {
        // The link is forced up so that EvaluateStrip shows the status and not "Loss of
        // Communication".
        app().deviceData().Connected = 1;
        givenStatus(app().deviceData()).ActiveStatus = uint8_t(status);
        givenStatus(app().deviceData()).ControlMode = uint8_t(controlMode);
        shown().EvaluateStrip();
    }
    // Command 202 is the status read that the strip and the dashboard both send.
    size_t statusReads() { return device().requestsFor(202).size(); }
};

TEST_F(StatusStripTest, StripShowsTheActiveStatusInThePriorityColourOfTheShippedFile)
{
    startK90();
    // All 80 statuses must have the priority from the shipped file already when start-up ends.
    for (int n = 0; n < 80; ++n)
        ASSERT_EQ(app().deviceData().StatusPriority[n], StatusPriorities::of(n)) << "loaded at start-up, status " << n;

    struct Case {
        int status;
        const char* text;
        uint32_t colour;
    };
    // The colours follow the bands tested below: status 1 at priority 26 is green, 15 at 28
    // yellow, and 8 at 70 red. A number with no text still shows "n - " in green.
    const Case cases[] = {
        { 255, "System Nominal", StatusStrip::Green },
        { 1, "1 - Factory Reset State - Calibrate.", StatusStrip::Green }, // priority 26
        { 15, "15 - Error History Reset Alert", StatusStrip::Yellow }, // 28
        { 17, "17 - Pneumatic Inability to Fail Safe Warning", StatusStrip::Yellow }, // 50
        { 8, "8 - Position Deviation Alarm", StatusStrip::Red }, // 70
        { 6, "6 - ", StatusStrip::Green }, // unused number
        { 200, "200 - ", StatusStrip::Green }, // beyond the priorities
    };
    for (const Case& c : cases) {
        paint(c.status);
        EXPECT_EQ(indicator(), QLatin1String(c.text)) << c.status;
        EXPECT_EQ(ledColour(), c.colour) << c.status;
        // StatusLedFlag is 1 for a green lamp and 0 for yellow or red.
        EXPECT_EQ(app().strip().StatusLedFlag, c.colour == StatusStrip::Green ? 1 : 0) << c.status;
    }
    // StatusNumberText keeps the last painted number, 200 here, and reads "None" for the nominal
    // status 255.
    EXPECT_EQ(app().strip().StatusNumberText, QStringLiteral("200"));
    paint(255);
    EXPECT_EQ(app().strip().StatusNumberText, QStringLiteral("None"));
}

TEST_F(StatusStripTest, PriorityBandsChangeColourAt27And54)
{
    startK90();
    // Checks both sides of each band edge, plus zero and a negative priority, which stay green.
    for (auto [priority, colour] : { std::pair { 26, StatusStrip::Green }, std::pair { 27, StatusStrip::Yellow },
             std::pair { 53, StatusStrip::Yellow }, std::pair { 54, StatusStrip::Red },
             std::pair { 0, StatusStrip::Green }, std::pair { -5, StatusStrip::Green } }) {
        // Status 40's priority is overwritten in memory, so this test does not depend on the
        // file's value for it.
        app().deviceData().StatusPriority[40] = priority;
        paint(40);
        EXPECT_EQ(ledColour(), colour) << priority;
    }
}

TEST_F(StatusStripTest, CommandSourceAndStatus44FollowTheDevice)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    // Control mode 64 shows "Digital" and 0 shows "Analog".
    paint(44, 64);
    EXPECT_EQ(indicator(), QStringLiteral("44 - Supply Port Out Of Range Warning"));
    EXPECT_EQ(shown().commandSource()->value(), QStringLiteral("Digital"));
    paint(44, 0);
    EXPECT_EQ(shown().commandSource()->value(), QStringLiteral("Analog"));
    // GetStatusText returns empty text for unused numbers and for numbers outside 0 to 79.
    EXPECT_EQ(GetStatusText(44, 5), QStringLiteral("Pressure Port 2 Out Of Range Warning"));
    EXPECT_EQ(GetStatusText(44, 0), QStringLiteral("Pressure Port 2 Out Of Range Warning"));
    for (int unused : { 7, 29, 38, 55, 63, 71, 79, 80, -1 })
        EXPECT_EQ(GetStatusText(unused, 5), QString()) << unused;
    EXPECT_EQ(GetStatusText(75, 6), QStringLiteral("Feedback Pot Rotation Reversed/Normal"));
}

TEST_F(StatusStripTest, SilentDeviceShowsDisconnectedAndLossOfCommunicationThenRecovers)
{
    startK90();
    // Stopping the dashboard's timers leaves the pane and the explicit reads as the only sources
    // of status reads.
    page("CAdvDashboard").StopTimers(); // the dashboard's own refresh reads the status too
    clock().advance(2000);
    EXPECT_EQ(paneText(), QStringLiteral("Connected"));
    paint(255);
    EXPECT_EQ(indicator(), QStringLiteral("System Nominal"));

    SimTestHooks::faults(device()).goSilent();
    app().dispatch().DispatchRead(202);
    // Connected changes on the exchange itself; the pane's text changes only on its next
    // two-second tick.
    EXPECT_EQ(app().deviceData().Connected, 0) << "the flag follows the exchange just done";
    app().dispatch().DispatchRead(202);
    ASSERT_EQ(app().deviceData().Connected, 0);

    device().clearRequests();
    clock().advance(2000);
    EXPECT_EQ(paneText(), QStringLiteral("Disconnected"));
    EXPECT_EQ(ledColour(), StatusStrip::Red);
    EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication"));
    // The pane's shown state becomes 1 while the link is down.
    EXPECT_EQ(frame().connectionPane()->shownState(), 1);

    SimTestHooks::faults(device()).comeBack();
    app().dispatch().DispatchRead(202);
    app().dispatch().DispatchRead(202);
    ASSERT_EQ(app().deviceData().Connected, 1);
    device().clearRequests();
    clock().advance(2000);
    EXPECT_EQ(paneText(), QStringLiteral("Connected"));
    EXPECT_EQ(indicator(), QStringLiteral("System Nominal"));
    EXPECT_EQ(ledColour(), StatusStrip::Green);
    // After recovery each of the two panes reads once, and on the next tick nothing reads because
    // the state did not change.
    EXPECT_EQ(statusReads(), 2u) << "each of the two connection panes refreshes the shown strip once";
    device().clearRequests();
    clock().advance(2000);
    EXPECT_EQ(statusReads(), 0u) << "no flip, no refresh";
}

// Any exchange that turns the link, not only the strip's own read, turns the
// strip, its lamp and the pane together, before any timer ticks: not one
// exchange later, and not when a timer repaints them.
TEST_F(StatusStripTest, TheLinkTurningLostTurnsTheShownStripItsLampAndThePaneAtOnce)
{
    const struct {
        const char* name;
        int code;
    } pages[] = { { "the dashboard", 1 }, { "the alarms hub", 2 } };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        // Each page starts from a fresh app and fresh hooks, so a lost link from the previous row
        // cannot carry over.
        m_app.reset();
        SimTestHooks::reset();
        startK90();
        clock().advance(2000);
        tree().SelectItem(tree().itemForCode(p.code));
        device().setStatus(8, true);
        // Past the strip's first read (the dashboard's on its 5 s tick).
        clock().advance(6000);
        ASSERT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm"));
        ASSERT_EQ(paneText(), QStringLiteral("Connected"));
        device().clearRequests();

        // One read of the units, lost: nothing else is sent and no time passes.
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 220);
        EXPECT_FALSE(app().dispatch().DispatchRead(HartCommand::ReadUnits));
        EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication"));
        EXPECT_EQ(ledColour(), StatusStrip::Red);
        // The lamp must be lit red, not merely set to red while showing no value.
        EXPECT_TRUE(shown().led()->lit());
        EXPECT_EQ(shown().commandSource()->value(), QString());
        EXPECT_EQ(paneText(), QStringLiteral("Disconnected"));

        // Answered again: the link is back at once, and with it the status
        // the device last gave whole.
        EXPECT_TRUE(app().dispatch().DispatchRead(HartCommand::ReadUnits));
        EXPECT_EQ(paneText(), QStringLiteral("Connected"));
        EXPECT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm"));
        EXPECT_EQ(ledColour(), StatusStrip::Red);
        // The command source comes back from the last whole status, without a new read.
        EXPECT_EQ(shown().commandSource()->value(), QStringLiteral("Analog"));
        EXPECT_EQ(statusReads(), 0u) << "no status read, no timer: the link's own turn";
    }
}

// A lamp that shows no status (the link answered, the status not) still
// lights red, not the green of its last lit status, once the link is lost.
TEST_F(StatusStripTest, ALampShowingNoStatusLightsRedWhenTheLinkIsLost)
{
    startK90();
    page("CAdvDashboard").StopTimers();
    clock().advance(2000);
    paint(255);
    ASSERT_EQ(ledColour(), StatusStrip::Green);
    // Clearing the stored status with the link still up makes the lamp show no value.
    app().deviceData().Status.reset();
    shown().EvaluateStrip();
    ASSERT_TRUE(shown().led()->showsNoValue());

    // Losing the link must override the no-value state and light the lamp red.
    app().deviceData().Connected = 0;
    shown().EvaluateStrip();
    EXPECT_FALSE(shown().led()->showsNoValue());
    EXPECT_TRUE(shown().led()->lit());
    EXPECT_EQ(shown().led()->litColor(), StatusStrip::Red);
    EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication"));
}

TEST_F(StatusStripTest, ShownPageReadsItsStatusOneSecondAfterActivationThenEveryTwentySeconds)
{
    startK90();
    clock().advance(2000); // the connection panes' first flip
    tree().SelectItem(tree().itemForCode(2));
    device().clearRequests();
    // The first read comes exactly 1000 ms after activation, and the next one 20000 ms later.
    clock().advance(999);
    EXPECT_EQ(statusReads(), 0u);
    clock().advance(1);
    EXPECT_EQ(statusReads(), 1u);
    clock().advance(19999);
    EXPECT_EQ(statusReads(), 1u);
    clock().advance(1);
    EXPECT_EQ(statusReads(), 2u);

    // Activating again while the timer is pending leaves one timer, due 1000 ms later.
    clock().advance(500);
    // Selecting the same page again 500 ms into the period re-arms its single timer to 1000 ms,
    // not to the 500 ms left.
    tree().SelectItem(tree().itemForCode(2));
    EXPECT_EQ(clock().dueIn(&page("CAlarmsView"), StripPage::StripTimerId), 1000);

    // Leaving a page before its first tick reads nothing for it.
    tree().SelectItem(tree().itemForCode(21));
    // Passing through page 21 and then the dashboard leaves no strip timer pending, so over 60 s
    // at the dashboard's 5 s tick only its 9 status reads of 12 ticks are counted.
    tree().SelectItem(tree().itemForCode(1)); // the dashboard keeps no timer 100
    device().clearRequests();
    clock().advance(60000);
    EXPECT_EQ(statusReads(), 9u) << "only the dashboard's own cycle: 9 status ticks of 12";
}

TEST_F(StatusStripTest, EveryPageCarriesTheStripInTheSamePlace)
{
    startK90();
    // The placeholder rectangles are given in dialog units and converted to pixels, so every page
    // is compared in the same unit.
    const QRect led = DialogUnits::toPx(3, 7, 26, 13);
    const QRect active = DialogUnits::toPx(101, 6, 221, 13);
    const QRect source = DialogUnits::toPx(458, 6, 63, 13);
    int pages = 0;
    for (FormPage* candidate : app().pageTable()) {
        auto* page = qobject_cast<StripPage*>(candidate);
        if (!page)
            continue;
        ++pages;
        const std::string name = page->className().toStdString();
        EXPECT_EQ(page->controlRect(StripPage::LedPlaceholder), led) << name;
        EXPECT_EQ(page->controlRect(StripPage::ActivePlaceholder), active) << name;
        EXPECT_EQ(page->controlRect(StripPage::SourcePlaceholder), source) << name;
        QStringList captions;
        // Only direct child labels count, so captions nested in other widgets do not pass the
        // check.
        for (const QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            captions << label->text();
        EXPECT_TRUE(captions.contains(QStringLiteral("Active Indicator:"))) << name;
        EXPECT_TRUE(captions.contains(QStringLiteral("Command Source:"))) << name;
    }
    // 37 of the page table's entries are strip pages; the other entries are skipped.
    EXPECT_EQ(pages, 37) << "every page but the two panes";
}

TEST_F(StatusStripTest, StripControlsSitOnTheirPlaceholders)
{
    startK90();
    for (const char* index :
        { "CAlarmsView", "CPressureDisablePage", "CStepCompareView", "CActuatorHealth", "CCalibrationZeroSupply" }) {
        auto* page = qobject_cast<StripPage*>(&this->page(index));
        ASSERT_NE(page, nullptr) << index;
        ASSERT_TRUE(page->led()) << index;
        EXPECT_EQ(page->control(StripPage::LedId), page->led().get());
        EXPECT_EQ(page->led()->geometry(), page->controlRect(StripPage::LedPlaceholder)) << index;
        EXPECT_TRUE(page->led()->lit());
        EXPECT_EQ(page->activeIndicator()->geometry(), page->controlRect(StripPage::ActivePlaceholder)) << index;
        EXPECT_EQ(page->commandSource()->geometry(), page->controlRect(StripPage::SourcePlaceholder)) << index;
        // Each control's geometry must equal its placeholder's rectangle, and the indicator's
        // background is the grey 0xC0C0C0.
        EXPECT_EQ(page->activeIndicator()->backgroundColor(), 0xC0C0C0u);
    }
}

TEST_F(StatusStripTest, MissingStripControlsAreLoggedAndTheProgramGoesOn)
{
    // Removing the registered lamp and edit classes makes their creation fail during start-up.
    ControlRegistry::instance().remove(QStringLiteral("DigitalLib.LedRound"));
    ControlRegistry::instance().remove(QStringLiteral("AnalogLib.NumEdit"));
    startK90();
    EXPECT_TRUE(prompts().records().empty()) << "no message box";
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Failed to instantiate the ActiveX control. Contact your system administrator")));
    tree().SelectItem(tree().itemForCode(2));
    // After 25 s the alarms page must still be the one shown, with its lamp absent.
    clock().advance(25000);
    EXPECT_EQ(app().shownPage(), &page("CAlarmsView"));
    EXPECT_FALSE(shown().led());
}

TEST_F(StatusStripTest, MissingErrorDefinitionFileMakesEveryStatusGreen)
{
    QTemporaryDir emptyHome;
    // An empty temporary folder as STROKEWISE_HOME means neither the errors file nor the actuator
    // list is found.
    qputenv("STROKEWISE_HOME", emptyHome.path().toLocal8Bit());
    // The actuator table is missing from that folder too.
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("Error reading Actuator list file."));
    startK90();
    qunsetenv("STROKEWISE_HOME");
    paint(8);
    // Status 8, red with the shipped file, is green here, and the missing path is logged in full.
    EXPECT_EQ(ledColour(), StatusStrip::Green);
    EXPECT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm"));
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("error definitions not found: ") + emptyHome.path() + QStringLiteral("/SerratK90Errors.dlm")));
}

TEST_F(StatusStripTest, PageWithoutItsLedStillShowsTheStatusAndKeepsItsRefreshCycle)
{
    ControlRegistry::instance().remove(QStringLiteral("DigitalLib.LedRound"));
    startK90();
    tree().SelectItem(tree().itemForCode(2));
    ASSERT_EQ(app().shownPage(), &page("CAlarmsView"));
    EXPECT_FALSE(shown().led());
    // The edits must exist even though the lamp before them failed.
    ASSERT_TRUE(shown().activeIndicator()) << "the edits are created after the missing LED";
    ASSERT_TRUE(shown().commandSource());

    paint(8, 64);
    EXPECT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm"));
    EXPECT_EQ(shown().commandSource()->value(), QStringLiteral("Digital"));

    device().clearRequests();
    clock().advance(1000);
    // Activation armed the strip's timer, so one status read arrives after a second.
    EXPECT_EQ(statusReads(), 1u) << "activation still armed the strip's timer";
    app().deviceData().Connected = 0;
    shown().EvaluateStrip();
    EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication"));
    // A missing lamp must not cause automation errors when the strip is painted.
    for (const QString& line : logTexts())
        EXPECT_FALSE(line.contains(QStringLiteral("automation error"))) << line.toStdString();
}

TEST_F(StatusStripTest, HandlerThatFailsIsWrittenToTheProgramsLog)
{
    startK90();
    // guard() returns false when the handler throws a ComError, and logs the page's class name and
    // the handler name ahead of "automation error".
    EXPECT_FALSE(
        page("CAlarmsView").guard("OnTimer", [] { throw ComError(ComError::Failure, QStringLiteral("test")); }));
    bool logged = false;
    for (const QString& line : logTexts())
        logged = logged || line.startsWith(QStringLiteral("CAlarmsView OnTimer: automation error"));
    EXPECT_TRUE(logged) << logTexts().join('\n').toStdString();
}

TEST_F(StatusStripTest, DamagedErrorDefinitionFileIsReadAllTheSameAndItsFirstBadLineIsLoggedOncePerLoad)
{
    startK90();
    QFile shippedFile(QCoreApplication::applicationDirPath() + QStringLiteral("/SerratK90Errors.dlm"));
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    QList<QByteArray> lines = shipped.split('\n');
    // The file ends with a newline, so the split leaves one empty last element, which is removed
    // before the 85 lines are counted.
    ASSERT_EQ(lines.takeLast(), QByteArray()) << "the file ends with its 85th line";
    ASSERT_EQ(lines.size(), 85);
    ASSERT_TRUE(lines[5].startsWith("0\t")) << "status n is on line n + 6";
    // Joining with '\n' drops the final newline, and this helper adds it back.
    const auto joined = [](const QList<QByteArray>& kept) { return kept.join('\n') + '\n'; };

    QByteArray binary;
    // 512 bytes covering every byte value twice make a file that is not text.
    for (int k = 0; k < 512; ++k)
        binary.append(char(k % 256));
    QList<QByteArray> cutAt40 = lines.mid(0, 45);
    cutAt40 << lines[45].left(lines[45].indexOf('\t') + 7);
    QList<QByteArray> without5 = lines;
    without5.removeAt(10);
    QByteArray crlf = shipped;
    crlf.replace("\n", "\r\n");

    struct Case {
        const char* name;
        QByteArray text;
        const char* logged; // after "error definitions damaged: <path>"; nullptr: nothing logged
        // Where reading stops before status 8, its priority stays at the 0 that each load fills in
        // first.
        int priorityOf8; // as read: 70 in the shipped file
    };
    const Case cases[] = {
        { "shipped", shipped, nullptr, 70 },
        { "Windows line ends", crlf, nullptr, 70 },
        { "truncated in status 40", cutAt40.join('\n'),
            " line 46: 6 TAB-separated fields expected, 2 found; 41 status lines, the model has 80", 70 },
        { "binary", binary, " line 1: bytes that are not text; 3 status lines, the model has 80", 0 },
        { "commas for TABs", QByteArray(shipped).replace('\t', ','),
            " line 6: 6 TAB-separated fields expected, 1 found", 0 },
        { "empty", QByteArray(), ": no status lines, the model has 80", 0 },
        { "last status missing", joined(lines.mid(0, 84)), ": 79 status lines, the model has 80", 70 },
        { "one status too many", shipped + "80\tSpare\tUnused\tNone\t0\t0\n",
            " line 86: a status line beyond the model's; 81 status lines, the model has 80", 70 },
        // Every later status takes its neighbour's priority: the wrong colours a user sees.
        { "status 5 missing", joined(without5),
            " line 11: status 6 where status 5 belongs; 79 status lines, the model has 80", 30 },
        { "mask class out of range",
            QByteArray(shipped).replace("\n8\tPosition Deviation Alarm\tAlarm\tControl\t1\t70\n",
                "\n8\tPosition Deviation Alarm\tAlarm\tControl\t300\t70\n"),
            " line 14: mask class 300 outside 0 to 255", 70 },
        { "priority missing",
            QByteArray(shipped).replace(
                "\n3\tSquawk Mode On/Off\tMode\tDevice\t2\t8\n", "\n3\tSquawk Mode On/Off\tMode\tDevice\t2\thigh\n"),
            " line 9: no priority", 70 },
    };
    for (const Case& c : cases) {
        // Each case writes its own file in its own folder, so cases do not overwrite each other.
        const QString folder = tempPath(QString::fromLatin1(c.name)) + QLatin1Char('/');
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("SerratK90Errors.dlm");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.name;
        file.write(c.text);
        file.close();

        // Loading twice checks that each load logs its one line again, not zero or two.
        for (int load = 0; load < 2; ++load) {
            // Zeroing the priorities first makes the check see only what this load read.
            app().deviceData().StatusPriority.fill(0);
            const qsizetype before = logTexts().size();
            app().strip().LoadErrorDefinitions(folder);
            const QStringList added = logTexts().mid(before);
            if (c.logged)
                EXPECT_EQ(added,
                    QStringList {
                        QStringLiteral("error definitions damaged: ") + path + QString::fromLatin1(c.logged) })
                    << c.name;
            else
                EXPECT_TRUE(added.isEmpty()) << c.name << ": " << added.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(app().deviceData().StatusPriority[8], c.priorityOf8) << c.name;
        }
    }
}

TEST_F(StatusStripTest, UnansweredStatusReadShowsNoStatusUntilTheNextAnsweredOne)
{
    startK90();
    // The dashboard's timers are stopped so that the strip's own read is the last exchange.
    page("CAdvDashboard").StopTimers(); // the dashboard's own refresh reads the status too
    clock().advance(2000);
    tree().SelectItem(tree().itemForCode(2));
    device().setStatus(8, true);
    clock().advance(1000);
    ASSERT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm"));
    ASSERT_EQ(ledColour(), StatusStrip::Red);
    ASSERT_EQ(shown().commandSource()->value(), QStringLiteral("Analog"));

    for (SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
        const int n = int(fault);
        SimTestHooks::faults(device()).inject(fault, 1, 202);
        device().clearRequests();
        // 20 s reaches the strip's next read, which gets the injected fault.
        clock().advance(20000);
        ASSERT_GE(statusReads(), 1u) << n;
        // The strip's own read was the last exchange: the link is lost with
        // it until an exchange is answered, and the strip says so, not the
        // status an earlier read left.
        EXPECT_EQ(app().deviceData().Connected, 0) << n;
        EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication")) << n;
        EXPECT_EQ(shown().commandSource()->value(), QString()) << n;
        // StatusNumberText is emptied too, not left at 8.
        EXPECT_EQ(app().strip().StatusNumberText, QString()) << n;

        // Another exchange answered: the link is back, and the strip has no
        // status to show until its own read answers.
        ASSERT_TRUE(app().dispatch().DispatchRead(HartCommand::ReadUnits));
        EXPECT_EQ(app().deviceData().Connected, 1) << n;
        EXPECT_EQ(paneText(), QStringLiteral("Connected")) << n;
        EXPECT_EQ(indicator(), QString()) << n << " not the status an earlier read left";
        EXPECT_EQ(shown().commandSource()->value(), QString()) << n;
        EXPECT_EQ(ledColour(), 0x808080u) << n << " grey: no status, not a nominal one";

        // The next answered status read shows the status again.
        clock().advance(20000);
        EXPECT_EQ(indicator(), QStringLiteral("8 - Position Deviation Alarm")) << n;
        EXPECT_EQ(ledColour(), StatusStrip::Red) << n;
        EXPECT_EQ(shown().commandSource()->value(), QStringLiteral("Analog")) << n;
    }
}

TEST_F(StatusStripTest, AStatusThatComesBackCutShortOrForAnotherCommandIsLossOfCommunicationOnEveryIndicator)
{
    // The pane, the lamp and the strip say one thing: a device that only
    // answers cut short is not shown Connected beside an empty strip.
    startK90();
    page("CAdvDashboard").StopTimers();
    clock().advance(2000);
    ASSERT_EQ(paneText(), QStringLiteral("Connected"));
    for (const SimFault fault : { SimFault::ShortReply, SimFault::WrongEcho }) {
        SCOPED_TRACE(int(fault));
        // The fault holds until cleared, so every 202 reply comes back short or for another
        // command.
        SimTestHooks::faults(device()).inject(fault, SimFaults::UntilCleared, 202);
        app().dispatch().DispatchRead(202);
        ASSERT_EQ(app().deviceData().Connected, 0);
        clock().advance(2000);
        EXPECT_EQ(paneText(), QStringLiteral("Disconnected"));
        EXPECT_EQ(ledColour(), StatusStrip::Red);
        EXPECT_EQ(indicator(), QStringLiteral("Loss of Communication"));

        SimTestHooks::faults(device()).clear();
        // With faults cleared, one answered read and a pane tick bring back "Connected" and the
        // nominal status.
        app().dispatch().DispatchRead(202);
        clock().advance(2000);
        EXPECT_EQ(paneText(), QStringLiteral("Connected"));
        EXPECT_EQ(indicator(), QStringLiteral("System Nominal"));
    }
}
