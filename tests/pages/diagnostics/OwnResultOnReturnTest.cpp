// Coming back to a test page after another test ran, on its page or in a
// multi-test run: the page shows result fields only of the result it shows,
// and offers the settings of its own test, never those another test left on
// the device.
#include "DiagnosticsHubPageTest.h"

#include "ReplyWriter.h"
#include "RowName.h"

#include <QAbstractButton>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using P = CPartialStrokeTest;

class OwnResultOnReturnTest : public DiagnosticsHubPageTest
{
protected:
    // Start-up on a model, past the first reads.
    void startOn(const char* path)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
    }
    void show(int pageCode)
    {
        select(pageCode);
        clock().advance(1000);
        processEvents();
    }
    void yesToMovement() { prompts().answerMessage(Prompts::IdYes, Movement); }
    void setTexts(FormPage& page, const std::vector<std::pair<int, const char*>>& texts)
    {
        for (const auto& [edit, text] : texts)
            page.setWindowText(edit, QString::fromLatin1(text));
    }
    QStringList textsOf(FormPage& page, const std::vector<int>& ids)
    {
        QStringList texts;
        for (int id : ids)
            texts << page.windowText(id);
        return texts;
    }
    template <class Plot> static int positions(const Plot& plot)
    {
        return plot->ChannelByName(QStringLiteral("Position"))->Count();
    }

    // A partial stroke test from 85 to 70 run to its end on its page; its
    // signature read back when `retrieve`.
    void runPst(bool retrieve)
    {
        show(PstCode);
        setTexts(pst(),
            { { P::StartEdit, "85" }, { P::StopEdit, "70" }, { P::TimeToTargetEdit, "0.29" },
                { P::DurationEdit, "7" } });
        yesToMovement();
        pst().StartPartialStrokeTest();
        runUntil([this] { return !pst().testRunning(); });
        ASSERT_TRUE(pst().control(P::RetrieveButton)->isEnabled());
        if (retrieve) {
            pst().StartSignatureRetrieval();
            runUntil([this] { return !pst().retrieving(); });
        }
    }
    // A step test from 30 to 70 on its page, run to its end or stopped by
    // its Stop three seconds in.
    void runStep(bool stopped)
    {
        show(StepTestCode);
        typeSettings("30", "70", "6");
        startTest();
        if (stopped) {
            clock().advance(3000);
            ASSERT_TRUE(step().testRunning());
            step().controlAs<QAbstractButton>(CStepTest::StopButton)->click();
        }
        runToCompletion();
    }
    // A ramp one way from 20 to 40 on its page, to its end.
    void runRamp()
    {
        show(RampTestCode);
        setTexts(ramp(),
            { { CRampTest::StartEdit, "20" }, { CRampTest::StopEdit, "40" }, { CRampTest::HoldEdit, "2" },
                { CRampTest::DurationEdit, "10" } });
        ramp().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
        yesToMovement();
        ramp().StartRampTest();
        runUntil([this] { return !ramp().testRunning(); });
    }
    // An HDRL test at a settling time of 6 s on its page, to its end or left
    // for the dashboard (which stops it) ten seconds in.
    void runHdrl(bool left)
    {
        show(HDRLCode);
        hdrl().setWindowText(CHDRLTest::SettlingEdit, QStringLiteral("6"));
        yesToMovement();
        hdrl().OnStart();
        if (left) {
            clock().advance(10000);
            ASSERT_TRUE(hdrl().running());
            prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
            show(DashboardCode);
        }
        runUntil([this] { return !hdrl().running(); });
    }
};

const std::vector<int> PstFields { P::BreakAwayTimeEdit, P::BreakAwayPressureEdit, P::TimeToTargetResultEdit,
    P::ResultEdit };
const std::vector<int> PstSettings { P::StartEdit, P::StopEdit, P::TimeToTargetEdit, P::DurationEdit };
const std::vector<int> RampFields { CRampTest::SpringRateEdit, CRampTest::SpringInitialEdit,
    CRampTest::SpringFinalEdit };
const std::vector<int> HdrlFields { CHDRLTest::HysDeadAverageEdit, CHDRLTest::HysDeadMaximumEdit,
    CHDRLTest::RepeatAverageEdit, CHDRLTest::RepeatMaximumEdit, CHDRLTest::LinearityEdit };
const QStringList NoPstFields { QString(), QString(), QString(), QString() };

TEST_F(OwnResultOnReturnTest, APartialStrokeRunWhoseSignatureAnotherTestTookShowsNoResultFields)
{
    // The run completed and the page was left before Retrieve. Another test
    // on the device since takes the run's signature: back on the page the
    // plot stays empty, so the run's figures go too and Retrieve is not
    // offered; its settings stay the page's. A step test started and
    // stopped leaves the device's recorder neither running nor read out, yet
    // what it holds is the step's.
    enum class Meanwhile { Nothing, StepCompleted, StepStopped, Ramp };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        bool kept;
    } cases[] = {
        { "nothing else ran", Meanwhile::Nothing, true },
        { "a step test ran to its end", Meanwhile::StepCompleted, false },
        { "a step test was started and stopped", Meanwhile::StepStopped, false },
        { "a ramp test ran", Meanwhile::Ramp, false },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.what);
            startOn(path);
            runPst(false);
            const QStringList figures = textsOf(pst(), PstFields);
            ASSERT_FALSE(figures.contains(QString())) << figures.join(QLatin1Char('|')).toStdString();
            switch (c.meanwhile) {
            case Meanwhile::Nothing:
                show(DashboardCode);
                break;
            case Meanwhile::StepCompleted:
                runStep(false);
                break;
            case Meanwhile::StepStopped:
                runStep(true);
                break;
            case Meanwhile::Ramp:
                runRamp();
                break;
            }
            clock().advance(5000);
            device(path).clearRequests();

            show(PstCode);
            EXPECT_EQ(positions(pst().plot()), 0);
            EXPECT_EQ(pst().control(P::RetrieveButton)->isEnabled(), c.kept);
            EXPECT_EQ(textsOf(pst(), PstFields), c.kept ? figures : NoPstFields);
            // The status line says no more than the page shows: a completed
            // run only while its signature can still be retrieved.
            EXPECT_EQ(pst().windowText(P::StatusEdit), c.kept ? QStringLiteral("Test completed") : QString());
            EXPECT_EQ(textsOf(pst(), PstSettings),
                (QStringList {
                    QStringLiteral("85"), QStringLiteral("70"), QStringLiteral("0.29"), QStringLiteral("7") }));
            EXPECT_TRUE(device(path).requestsFor(252).empty());
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            // A run left with neither its figures nor its signature is no
            // result: Save and Print say so, as before any run, and make
            // neither a file nor a report.
            if (!c.kept) {
                prompts().clearRecords();
                prompts().answerMessage(
                    Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
                pst().SavePstFile();
                prompts().answerMessage(
                    Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
                pst().OnPrintReport();
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                EXPECT_EQ(prompts().records().size(), 2u) << "no file dialog";
            }
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

enum class Family { PartialStroke, PartialStrokeUnread, Step, Ramp, Hdrl, HdrlLeft };
struct FieldsCase {
    const char* what;
    Family family;
    bool shown; // the run's result is on show when the page is back
};
const FieldsCase FieldsCases[] = {
    { "partial stroke retrieved, then a step test", Family::PartialStroke, true },
    { "partial stroke left unread, then a step test", Family::PartialStrokeUnread, false },
    { "step, then a partial stroke test", Family::Step, true },
    { "ramp, then a step test", Family::Ramp, true },
    { "HDRL, then a step test", Family::Hdrl, true },
    { "HDRL left under way, then a step test", Family::HdrlLeft, false },
};

class OwnResultFieldsAfterAnotherTest : public OwnResultOnReturnTest,
                                        public ::testing::WithParamInterface<std::tuple<const char*, FieldsCase>>
{
};

TEST_P(OwnResultFieldsAfterAnotherTest, EachFamilysResultFieldsAgreeWithItsPlotAfterAnotherTest)
{
    // A run on each test page, another test on another page, and the page
    // shown again: fields of a result show beside a plot that holds it, and
    // fields of no result beside one that holds none.
    const char* path = std::get<0>(GetParam());
    const FieldsCase& c = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + c.what);
    startOn(path);
    int pageCode = 0;
    std::vector<int> fields;
    std::function<int()> plotted;
    // What a field of no result shows: the HDRL figures show "-".
    QString noValue;
    switch (c.family) {
    case Family::PartialStroke:
    case Family::PartialStrokeUnread:
        runPst(c.family == Family::PartialStroke);
        pageCode = PstCode;
        fields = PstFields;
        plotted = [this] { return positions(pst().plot()); };
        break;
    case Family::Step:
        runStep(false);
        pageCode = StepTestCode;
        plotted = [this] { return positions(step().plot()); };
        break;
    case Family::Ramp:
        runRamp();
        pageCode = RampTestCode;
        fields = RampFields;
        plotted = [this] { return positions(ramp().plot()); };
        break;
    case Family::Hdrl:
    case Family::HdrlLeft:
        runHdrl(c.family == Family::HdrlLeft);
        pageCode = HDRLCode;
        fields = HdrlFields;
        noValue = QStringLiteral("-");
        plotted = [this] { return positions(hdrl().plot()); };
        break;
    }
    const QStringList afterRun = textsOf(testPage(pageCode), fields);
    const int points = plotted();
    if (c.family == Family::Step)
        runPst(true);
    else
        runStep(false);
    show(pageCode);

    const QStringList none(int(fields.size()), noValue);
    if (c.shown) {
        EXPECT_GT(points, 1);
        EXPECT_EQ(plotted(), points);
        EXPECT_FALSE(afterRun.contains(noValue)) << afterRun.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(textsOf(testPage(pageCode), fields), afterRun);
    } else {
        EXPECT_EQ(plotted(), 0);
        EXPECT_EQ(textsOf(testPage(pageCode), fields), none);
    }
    if (pageCode == PstCode) {
        EXPECT_FALSE(pst().control(P::RetrieveButton)->isEnabled());
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, OwnResultFieldsAfterAnotherTest,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(FieldsCases)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, FieldsCase>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).what);
    });

// The four test pages of a multi-test run, and the settings each offers as
// its own after the run.
struct OwnSettingsPage {
    const char* name;
    int pageCode;
    std::vector<int> edits;
    QStringList own;
};
const OwnSettingsPage OwnSettingsPages[] = {
    { "ramp", 41, { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit, CRampTest::DurationEdit },
        { QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("2"), QStringLiteral("10") } },
    { "step", 42, { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit },
        { QStringLiteral("25"), QStringLiteral("45"), QStringLiteral("5") } },
    { "partial stroke", 46, PstSettings,
        { QStringLiteral("80"), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("5") } },
    { "HDRL", 43, { CHDRLTest::SettlingEdit }, { QStringLiteral("7") } },
};

class OwnSettingsAfterAStoppedMultiTest : public OwnResultOnReturnTest,
                                          public ::testing::WithParamInterface<std::tuple<const char*, OwnSettingsPage>>
{
};

TEST_P(OwnSettingsAfterAStoppedMultiTest, AMultiTestStoppedDuringOneTestLeavesEveryOtherPageWithItsOwnSettings)
{
    // The hub runs all four tests with settings of their own and the user
    // stops one of them on its page. The device then keeps the settings of
    // the last test it ran: a test that ran shows its run's, one that had not
    // started offers what the hub held for it.
    const std::vector<std::pair<int, const char*>> hubTexts { { D::RampStartEdit, "20" }, { D::RampStopEdit, "40" },
        { D::RampHoldEdit, "2" }, { D::RampDurationEdit, "10" }, { D::StepStartEdit, "25" }, { D::StepStopEdit, "45" },
        { D::StepHoldEdit, "5" }, { D::PSTStartEdit, "80" }, { D::PSTStopEdit, "60" }, { D::PSTTimeToTargetEdit, "1" },
        { D::PSTDurationEdit, "5" }, { D::SettlingEdit, "7" } };
    const char* path = std::get<0>(GetParam());
    const OwnSettingsPage& stopped = std::get<1>(GetParam());
    SCOPED_TRACE(testing::Message() << path << ", stopped during page " << stopped.pageCode);
    showHub(path);
    for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
        tick(box);
    for (const auto& [edit, text] : hubTexts)
        setText(edit, text);
    startRun();
    runUntil([&] { return tree().selectedPageCode() == stopped.pageCode && testRunning(stopped.pageCode); });
    ASSERT_EQ(tree().selectedPageCode(), stopped.pageCode);
    clock().advance(3000);
    processEvents();
    testPage(stopped.pageCode).controlAs<QAbstractButton>(501)->click();
    runUntil([&] { return !testRunning(stopped.pageCode); }, 60000);
    ASSERT_TRUE(runEnded());

    for (const auto& p : OwnSettingsPages) {
        show(p.pageCode);
        EXPECT_EQ(textsOf(testPage(p.pageCode), p.edits), p.own) << "page " << p.pageCode;
    }
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, OwnSettingsAfterAStoppedMultiTest,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(OwnSettingsPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, OwnSettingsPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " stopped on the " + std::get<1>(info.param).name + " page");
    });

enum class Target { Step, PartialStroke, Ramp };
enum class Other { Step, PartialStroke, Ramp };
struct SettingsCase {
    const char* what;
    Target target;
    Other other;
    QStringList others; // what the other test's run leaves on the device
};
const SettingsCase SettingsCases[] = {
    { "a step test, then the partial stroke page", Target::PartialStroke, Other::Step,
        { QStringLiteral("30"), QStringLiteral("70") } },
    { "a partial stroke test, then the step page", Target::Step, Other::PartialStroke,
        { QStringLiteral("85"), QStringLiteral("70") } },
    { "a ramp test, then the step page", Target::Step, Other::Ramp, { QStringLiteral("20"), QStringLiteral("40") } },
    { "a step test, then the ramp page", Target::Ramp, Other::Step, { QStringLiteral("30"), QStringLiteral("70") } },
};

class OwnSettingsAfterAnotherTest : public OwnResultOnReturnTest,
                                    public ::testing::WithParamInterface<std::tuple<const char*, SettingsCase, bool>>
{
};

std::string settingsCaseName(const ::testing::TestParamInfo<std::tuple<const char*, SettingsCase, bool>>& info)
{
    const auto& [path, c, shownBefore] = info.param;
    return rowName(modelOf(path) + " " + c.what + (shownBefore ? " shown before" : " first shown"));
}

TEST_P(OwnSettingsAfterAnotherTest, APageWithNoRunOfItsOwnShowsNoSettingsWhenAnotherKindOfTestWroteTheDevices)
{
    // The device keeps one block of settings for the step, ramp and partial
    // stroke tests. Once another kind of test has written it, a page shows
    // neither that test's start and stop as its own nor what it offered on
    // an earlier showing, which the device no longer holds: its edits are
    // empty, and the log says why.
    const auto targetCode = [](Target t) {
        return t == Target::Step ? StepTestCode : t == Target::PartialStroke ? PstCode : RampTestCode;
    };
    const char* path = std::get<0>(GetParam());
    const SettingsCase& c = std::get<1>(GetParam());
    const bool shownBefore = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + c.what + (shownBefore ? ", shown before" : ", first shown"));
    startOn(path);
    FormPage& target = c.target == Target::Step ? static_cast<FormPage&>(step())
        : c.target == Target::PartialStroke     ? static_cast<FormPage&>(pst())
                                                : static_cast<FormPage&>(ramp());
    const std::vector<int> edits = c.target == Target::Step
        ? std::vector<int> { CStepTest::StartEdit, CStepTest::StopEdit }
        : c.target == Target::PartialStroke ? std::vector<int> { P::StartEdit, P::StopEdit }
                                            : std::vector<int> { CRampTest::StartEdit, CRampTest::StopEdit };
    QStringList before;
    if (shownBefore) {
        show(targetCode(c.target));
        before = textsOf(target, edits);
        ASSERT_NE(before, c.others);
    }
    switch (c.other) {
    case Other::Step:
        runStep(false);
        break;
    case Other::PartialStroke:
        runPst(true);
        break;
    case Other::Ramp:
        runRamp();
        break;
    }
    show(DashboardCode);
    const QString notOwn = QLatin1String(c.target == Target::Step      ? "CStepTest"
                                   : c.target == Target::PartialStroke ? "CPartialStrokeTest"
                                                                       : "CRampTest")
        + QStringLiteral(" test settings are another test's: the settings are left empty");
    const qsizetype logged = logTexts().count(notOwn);
    show(targetCode(c.target));
    EXPECT_EQ(textsOf(target, edits), QStringList({ QString(), QString() }));
    EXPECT_EQ(logTexts().count(notOwn) - logged, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModels, OwnSettingsAfterAnotherTest,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(SettingsCases),
        ::testing::Values(true, false)),
    settingsCaseName);

TEST_F(OwnResultOnReturnTest, TheTypeTheDeviceAnswersWithDecidesWhoseSettingsTheyAreAfterAStartFromHere)
{
    // A test ran from here; then a handheld started another kind of test,
    // which wrote the device's block under its own type. Each page without
    // a run of its own goes by the type the device answers with, not by the
    // last start from here: the handheld's test's page offers the block, the
    // others show none of it. The step and the partial stroke share a type,
    // and no start of either from here tells them apart.
    enum class Ran { Step, Ramp };
    struct Shown {
        int code;
        std::vector<int> edits;
        QStringList texts;
        const char* notOwn; // the page's log line when it shows nothing
    };
    const std::vector<int> stepEdits { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit };
    const std::vector<int> rampEdits { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit,
        CRampTest::DurationEdit };
    const struct {
        const char* what;
        Ran ran;
        uint8_t type; // the handheld's test
        std::array<float, 4> values;
        std::vector<Shown> pages;
    } cases[] = {
        { "a ramp from here, a handheld's step from 35 to 65 held 5 s", Ran::Ramp, 1, { 35, 65, 0, 5 },
            { { StepTestCode, stepEdits, { "35", "65", "5" }, nullptr },
                { PstCode, PstSettings, { "35", "65", "0", "5" }, nullptr } } },
        { "a step from here, a handheld's ramp from 22 to 44 over 12 s held 3 s", Ran::Step, 9, { 22, 44, 12, 3 },
            { { RampTestCode, rampEdits, { "22", "44", "3", "12" }, nullptr },
                { PstCode, PstSettings, { "", "", "", "" },
                    "CPartialStrokeTest test settings are another test's: the settings are left empty" } } },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.what);
            startOn(path);
            if (c.ran == Ran::Ramp)
                runRamp();
            else
                runStep(false);
            show(DashboardCode);
            device(path).setTestSettings(c.type, c.values, 0);
            for (const Shown& shown : c.pages) {
                SCOPED_TRACE(shown.code);
                const QString notOwn = shown.notOwn ? QString::fromLatin1(shown.notOwn) : QString();
                const qsizetype logged = logTexts().count(notOwn);
                show(shown.code);
                EXPECT_EQ(textsOf(testPage(shown.code), shown.edits), shown.texts);
                if (shown.notOwn) {
                    EXPECT_EQ(logTexts().count(notOwn) - logged, 1);
                }
                show(DashboardCode);
            }
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

TEST_F(OwnResultOnReturnTest, ABlockTheDeviceKeepsUnderNoTestAfterAStepFromHereIsNotTheRampsOrThePartialStrokes)
{
    // A step test ran from here; then the device's block came back under no
    // test (type 0, as a device that never ran one keeps it), from 25 to 55
    // held 4 s. The last start from here says whose it is: the step's, so
    // neither the ramp page nor the partial stroke page offers it, and the
    // step page keeps its run's own settings.
    const std::vector<int> stepEdits { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit };
    const std::vector<int> rampEdits { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit,
        CRampTest::DurationEdit };
    const struct {
        int code;
        std::vector<int> edits;
        const char* notOwn;
    } others[] = {
        { RampTestCode, rampEdits, "CRampTest test settings are another test's: the settings are left empty" },
        { PstCode, PstSettings, "CPartialStrokeTest test settings are another test's: the settings are left empty" },
    };
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        runStep(false);
        show(DashboardCode);
        device(path).setTestSettings(0, { 25, 55, 0, 4 }, 0);
        for (const auto& other : others) {
            SCOPED_TRACE(other.code);
            const QString notOwn = QString::fromLatin1(other.notOwn);
            const qsizetype logged = logTexts().count(notOwn);
            show(other.code);
            EXPECT_EQ(textsOf(testPage(other.code), other.edits), QStringList({ "", "", "", "" }));
            EXPECT_EQ(logTexts().count(notOwn) - logged, 1);
            show(DashboardCode);
        }
        show(StepTestCode);
        EXPECT_EQ(textsOf(step(), stepEdits), QStringList({ "30", "70", "6" }));
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(OwnResultOnReturnTest, BeforeAnyStartThePagesTellTheDevicesSettingsByTheTypeItKeepsWithThem)
{
    // Nothing started from the program since it came up (a ramp ran before,
    // from here or another tool): the type the device reads back with its
    // block says whose settings they are.
    const QStringList rampsEnds { QStringLiteral("20"), QStringLiteral("40") };
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        const QByteArray block = ReplyWriter().u8(9).u8(15).f32(20.0f).f32(40.0f).f32(10.0f).f32(2.0f).u16(0).data();
        QByteArray reply;
        reply.append(char(253)).append(char(block.size() + 2)).append('\0').append('\0').append(block);
        SimTestHooks::scriptReply(device(path), 253, reply, -1);
        show(StepTestCode);
        EXPECT_NE(textsOf(step(), { CStepTest::StartEdit, CStepTest::StopEdit }), rampsEnds);
        show(PstCode);
        EXPECT_NE(textsOf(pst(), { P::StartEdit, P::StopEdit }), rampsEnds);
        // The ramp page offers the block as its own.
        show(RampTestCode);
        EXPECT_EQ(textsOf(ramp(), { CRampTest::StartEdit, CRampTest::StopEdit }), rampsEnds);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(OwnResultOnReturnTest, BeforeAnyStartEachPageOffersTheBlockItsOwnKindOfTestWrote)
{
    // The device keeps the block of settings the last test started on it
    // wrote, with the type it keeps for that test: 1 for a step and for a
    // partial stroke test alike, 9 for a ramp. Nothing has been started from
    // the program yet, so each page goes by that type: the step and the
    // partial stroke pages offer a block of type 1, the ramp page one of
    // type 9; a page that does not offer the block shows no settings, not
    // what its edits held before.
    // A device that never ran a test keeps type 0 with its block (the ends a
    // stop left there): no test's own, so every page offers it.
    struct Block {
        const char* what;
        uint8_t type;
        std::array<float, 4> values; // start, stop, ramp duration, hold time or duration
        uint16_t timeToTarget; // hundredths of a second
    };
    const Block blocks[] = {
        { "a step test's block", 1, { 30, 70, 0, 6 }, 0 },
        { "a partial stroke test's block", 1, { 85, 70, 0, 7 }, 29 },
        { "a ramp test's block", 9, { 20, 40, 10, 2 }, 0 },
        { "the block of a device that never ran a test", 0, { 25, 55, 0, 0 }, 0 },
    };
    const QStringList heldStep { "11", "12", "13" };
    const QStringList heldPst { "21", "22", "2.3", "24" };
    const QStringList heldRamp { "31", "32", "33", "34" };
    const QStringList noStep { "", "", "" };
    const QStringList noPst { "", "", "", "" };
    const QStringList noRamp { "", "", "", "" };
    const QStringList offered[][3] = {
        // step page, partial stroke page, ramp page
        { { "30", "70", "6" }, { "30", "70", "0", "6" }, noRamp },
        { { "85", "70", "7" }, { "85", "70", "0.29", "7" }, noRamp },
        { noStep, noPst, { "20", "40", "2", "10" } },
        // The ramp page raises a hold time and a duration under 2 s to 2 s.
        { { "25", "55", "0" }, { "25", "55", "0", "0" }, { "25", "55", "2", "2" } },
    };
    const std::vector<int> stepSettings { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit };
    const std::vector<int> rampSettings { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit,
        CRampTest::DurationEdit };
    for (const char* path : { K90Path, K40Path }) {
        for (size_t k = 0; k < std::size(blocks); ++k) {
            const Block& b = blocks[k];
            SCOPED_TRACE(std::string(path) + ", " + b.what);
            startOn(path);
            // The block as the device keeps it from a test started and
            // stopped before: the device's own start and stop, not the program's.
            const auto frame = [&b](uint8_t type) {
                ReplyWriter out;
                out.u8(type).u8(15);
                for (float value : b.values)
                    out.f32(value);
                return out.u16(b.timeToTarget).data();
            };
            device(path).respond(233, frame(b.type));
            device(path).respond(233, frame(0));
            const auto hold = [this](FormPage& page, const std::vector<int>& ids, const QStringList& texts) {
                for (size_t i = 0; i < ids.size(); ++i)
                    page.setWindowText(ids[i], texts[qsizetype(i)]);
            };
            hold(step(), stepSettings, heldStep);
            hold(pst(), PstSettings, heldPst);
            hold(ramp(), rampSettings, heldRamp);

            show(StepTestCode);
            EXPECT_EQ(textsOf(step(), stepSettings), offered[k][0]) << "the step page";
            show(PstCode);
            EXPECT_EQ(textsOf(pst(), PstSettings), offered[k][1]) << "the partial stroke page";
            show(RampTestCode);
            EXPECT_EQ(textsOf(ramp(), rampSettings), offered[k][2]) << "the ramp page";
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

} // namespace
