// A group a test page or the hub read as it was shown and the device did not
// answer is read again on the strip's refresh while it shows none, and drawn
// as a showing draws it. A run's own exchanges are not broken into: nothing
// is read again while a run goes on. What the user typed, and a choice the
// user is asked to confirm, are left as they stand.
#include "TestPageResultTest.h"

#include "HartCommandTable.h"
#include "SimTestHooks.h"

#include <QLineEdit>

#include <string>
#include <vector>

namespace
{

using P = CPartialStrokeTest;

class GroupsShownAgainWhileIdleTest : public TestPageResultTest
{
protected:
    int countSent(const QString& what) { return int(sent().count(what)); }
    // Keys typed into an edit of the shown page, as the user types them.
    void typeInto(int edit, const char* keys)
    {
        auto* line = app().shownPage()->controlAs<QLineEdit>(edit);
        for (const char* key = keys; *key; ++key)
            line->insert(QString(QLatin1Char(*key)));
    }
    QString shownText(int id) { return app().shownPage()->windowText(id); }
};

struct RunPage {
    const char* name;
    int code;
    const char* broughtBackLine;
};
const RunPage RunPages[] = {
    { "step", 42, "CStepTest: the pressure full scale and unit shown again from the device's answer" },
    { "ramp", 41,
        "CRampTest: the actuator size, stroke length, pressure full scale and units shown again from the device's "
        "answer" },
    { "partial stroke", 46,
        "CPartialStrokeTest: the pressure unit and full scale shown again from the device's answer" },
};

class UnitsShowingNoneDuringARun : public GroupsShownAgainWhileIdleTest, public ::testing::WithParamInterface<RunPage>
{
};

} // namespace

TEST_P(UnitsShowingNoneDuringARun, AreNotReadWhileTheRunGoesOnAndComeBackOnceItHasEnded)
{
    const RunPage& page = GetParam();
    SCOPED_TRACE(page.name);
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 220);
    select(page.code);
    clock().advance(1000);
    FormPage& shown = testPage(page.code);
    for (const auto& [edit, text] : runSettings(page.code))
        shown.setWindowText(edit, QString::fromLatin1(text));
    // A partial stroke long enough for the strip to come round during it.
    if (page.code == PstCode)
        shown.setWindowText(P::DurationEdit, QStringLiteral("30"));
    prompts().answerMessage(Prompts::IdYes, Movement);
    shown.controlAs<QAbstractButton>(PageStartButton)->click();
    ASSERT_TRUE(testRunning(page.code));
    // The start asked for the unit itself; from here on only the run talks
    // to the device, for longer than a strip period.
    device().clearRequests();
    const qint64 started = clock().elapsedMs();
    runResultToEnd(page.code);
    ASSERT_GT(clock().elapsedMs() - started, 20000);
    EXPECT_EQ(countSent(QStringLiteral("220")), 0) << joined(sent());

    // Answered again: within a strip period after the run, asked once, and
    // no more once answered.
    SimTestHooks::faults(device()).clear();
    device().clearRequests();
    const qsizetype logged = logTexts().count(QString::fromLatin1(page.broughtBackLine));
    clock().advance(41000);
    EXPECT_EQ(countSent(QStringLiteral("220")), 1) << joined(sent());
    EXPECT_EQ(logTexts().count(QString::fromLatin1(page.broughtBackLine)) - logged, 1);
}

INSTANTIATE_TEST_SUITE_P(TestPages, UnitsShowingNoneDuringARun, ::testing::ValuesIn(RunPages),
    [](const ::testing::TestParamInfo<RunPage>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += *c == ' ' ? '_' : *c;
        return name;
    });

TEST_F(GroupsShownAgainWhileIdleTest, SettingsTypedWhileTheyShowNoneAreLeftAsTypedAndNotReadAgain)
{
    const struct {
        const char* name;
        int code;
        int box; // the hub's test box that lets the user type; 0 on a test page
        std::vector<int> edits; // the first is typed into
    } pages[] = {
        { "hub", DiagnosticCode, D::RampBox,
            { D::RampStartEdit, D::RampStopEdit, D::RampHoldEdit, D::RampDurationEdit } },
        { "step", StepTestCode, 0, { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit } },
        { "ramp", RampTestCode, 0,
            { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit, CRampTest::DurationEdit } },
        { "partial stroke", PstCode, 0, { P::StartEdit, P::StopEdit, P::TimeToTargetEdit, P::DurationEdit } },
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 253);
        select(page.code);
        clock().advance(1500);
        if (page.box)
            tick(page.box);
        typeInto(page.edits.front(), "35");
        SimTestHooks::faults(device()).clear();
        device().clearRequests();
        clock().advance(41000);
        EXPECT_EQ(countSent(QStringLiteral("253")), 0) << joined(sent());
        EXPECT_EQ(shownText(page.edits.front()), QStringLiteral("35"));
        for (size_t k = 1; k < page.edits.size(); ++k)
            EXPECT_EQ(shownText(page.edits[k]), QString()) << page.edits[k];
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(GroupsShownAgainWhileIdleTest, AContinuousStrokeChoiceAwaitingItsAnswerIsLeftAloneUntilAnswered)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    device().setMiscByte(0x28, 0x02);
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, SimFaults::UntilCleared, 0x28);
    select(PstCode);
    clock().advance(1500);
    auto radio = [this](int id) { return pst().controlAs<QAbstractButton>(id)->isChecked(); };
    ASSERT_FALSE(radio(P::EnableRadio));
    ASSERT_FALSE(radio(P::DisableRadio));
    pst().controlAs<QAbstractButton>(P::DisableRadio)->click();
    ASSERT_TRUE(pst().control(P::QuestionText)->isVisible());
    SimTestHooks::faults(device()).clear();
    device().clearRequests();
    clock().advance(41000);
    EXPECT_EQ(countSent(QStringLiteral("200 byte 0x28")), 0) << joined(sent());
    EXPECT_TRUE(pst().control(P::QuestionText)->isVisible());
    EXPECT_TRUE(radio(P::DisableRadio));
    EXPECT_FALSE(radio(P::EnableRadio));

    // No: back to no choice, as the device's was not read, and at the next
    // refresh to the device's own.
    pst().controlAs<QAbstractButton>(P::NoButton)->click();
    EXPECT_FALSE(radio(P::DisableRadio));
    EXPECT_FALSE(radio(P::EnableRadio));
    clock().advance(21000);
    EXPECT_EQ(countSent(QStringLiteral("200 byte 0x28")), 1) << joined(sent());
    EXPECT_TRUE(radio(P::EnableRadio));
    EXPECT_FALSE(radio(P::DisableRadio));
    for (const SimRequest& request : device().requests())
        EXPECT_TRUE(HartCommandTable::IsReadCommand(request.command)) << "nothing is written: " << request.command;
}
