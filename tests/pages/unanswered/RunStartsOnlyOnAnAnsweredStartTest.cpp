// A step, ramp or partial stroke test starts only when the device answered
// its start (233). A start lost on its way leaves the device idle; one whose
// reply was garbled was taken, and the test it started is stopped at once.
// Either way the page judges nothing, reads no signature, and keeps the
// result it showed before: Save, Load and Print give that one, never a run
// the device did not answer.
#include "TestPageRuns.h"

#include "ReplyWriter.h"
#include "ReportRecords.h"

#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include <QAbstractButton>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

struct RunCase {
    SimModel model;
    Kind kind;
    // How long a test another master starts during the run's read-out runs;
    // none where no other master comes in.
    int intrusionSeconds = 0;
};

std::string runName(const RunCase& c)
{
    const char* kind = kindName(c.kind);
    const std::string name = std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kind;
    return c.intrusionSeconds == 0 ? name : name + "_another_test_of_" + std::to_string(c.intrusionSeconds) + "_s";
}

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << runName(c);
}

// The status edit says which write went unanswered; the box and the log say
// the whole of it.
const QString NotStarted = QStringLiteral("Start not answered");
const QString NotStartedTold = QStringLiteral("Test not started: the device did not answer the start.");
const QString NotStartedTakenStopped = QStringLiteral("Start not answered; stopped");
const QString NotStartedTakenStoppedTold
    = QStringLiteral("Test not started: the device did not answer the start. The test it may have begun was stopped.");

class StartUnanswered : public TestPageRuns, public ::testing::WithParamInterface<RunCase>
{
protected:
    Kind kind() const override { return GetParam().kind; }
    QString status() { return shown().windowText(statusEdit()); }

    // The run's settings: the first set for the clean run, the second for
    // the starts the device does not answer.
    void type(bool first)
    {
        FormPage& p = shown();
        switch (kind()) {
        case Kind::Step:
            p.setWindowText(CStepTest::StartEdit, first ? QStringLiteral("30") : QStringLiteral("20"));
            p.setWindowText(CStepTest::StopEdit, first ? QStringLiteral("70") : QStringLiteral("60"));
            p.setWindowText(CStepTest::HoldEdit, first ? QStringLiteral("6") : QStringLiteral("5"));
            break;
        case Kind::Ramp:
            p.setWindowText(CRampTest::StartEdit, first ? QStringLiteral("15") : QStringLiteral("25"));
            p.setWindowText(CRampTest::StopEdit, first ? QStringLiteral("85") : QStringLiteral("75"));
            p.setWindowText(CRampTest::HoldEdit, first ? QStringLiteral("3") : QStringLiteral("2"));
            p.setWindowText(CRampTest::DurationEdit, first ? QStringLiteral("20") : QStringLiteral("10"));
            p.controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(false);
            break;
        case Kind::PartialStroke:
            p.setWindowText(CPartialStrokeTest::StartEdit, first ? QStringLiteral("85") : QStringLiteral("80"));
            p.setWindowText(CPartialStrokeTest::StopEdit, first ? QStringLiteral("70") : QStringLiteral("60"));
            p.setWindowText(CPartialStrokeTest::TimeToTargetEdit, first ? QStringLiteral("3") : QStringLiteral("2"));
            p.setWindowText(CPartialStrokeTest::DurationEdit, first ? QStringLiteral("7") : QStringLiteral("5"));
            break;
        }
    }
    // The settings the result shown prints, in the page's order.
    QStringList printedSettings()
    {
        ReportRecords& r = app().records();
        switch (kind()) {
        case Kind::Step:
            return { r.m_StepTestReport.m_strStartPosition.toQString(),
                r.m_StepTestReport.m_strStopPosition.toQString(), r.m_StepTestReport.m_strHoldTime.toQString() };
        case Kind::Ramp:
            return { r.m_RampReport.m_strStartPosition.toQString(), r.m_RampReport.m_strStopPosition.toQString(),
                r.m_RampReport.m_strHoldTime.toQString(), r.m_RampReport.m_strTestDuration.toQString() };
        case Kind::PartialStroke:
            return { r.m_PSTReport.m_strStartPosition.toQString(), r.m_PSTReport.m_strStopPosition.toQString(),
                r.m_PSTReport.m_strTimeToTarget.toQString(), r.m_PSTReport.m_strTestDuration.toQString() };
        }
        return {};
    }
    QStringList firstSettings() const
    {
        switch (kind()) {
        case Kind::Step:
            return { "30", "70", "6" };
        case Kind::Ramp:
            return { "15", "85", "3", "20" };
        case Kind::PartialStroke:
            return { "85", "70", "3", "7" };
        }
        return {};
    }
    QStringList shownSettings()
    {
        std::vector<int> edits;
        switch (kind()) {
        case Kind::Step:
            edits = { CStepTest::StartEdit, CStepTest::StopEdit, CStepTest::HoldEdit };
            break;
        case Kind::Ramp:
            edits = { CRampTest::StartEdit, CRampTest::StopEdit, CRampTest::HoldEdit, CRampTest::DurationEdit };
            break;
        case Kind::PartialStroke:
            edits = { CPartialStrokeTest::StartEdit, CPartialStrokeTest::StopEdit, CPartialStrokeTest::TimeToTargetEdit,
                CPartialStrokeTest::DurationEdit };
            break;
        }
        QStringList out;
        for (int edit : edits)
            out << shown().windowText(edit);
        return out;
    }

    // `thenTold`: the box the page shows when the device does not answer.
    void pressStart(const std::optional<QString>& thenTold = std::nullopt)
    {
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        if (thenTold)
            prompts().answerMessage(Prompts::IdOk, *thenTold);
        startOnThePage();
    }
    void runToItsEnd()
    {
        for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
            clock().advance(1000);
        if (kind() == Kind::PartialStroke) {
            page<CPartialStrokeTest>().StartSignatureRetrieval();
            for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
                clock().advance(1000);
        }
        ASSERT_FALSE(running());
    }
    void save(const std::optional<QString>& file)
    {
        if (file)
            prompts().answerFile(*file);
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnSaveResults();
            break;
        case Kind::Ramp:
            page<CRampTest>().SaveRampResults();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().SavePstFile();
            break;
        }
    }
    void load(const QString& file)
    {
        prompts().answerFile(file);
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnLoadResults();
            break;
        case Kind::Ramp:
            page<CRampTest>().LoadRampResults();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().OnLoad();
            break;
        }
    }
    // Print, the report's file refused: the record is filled, no PDF drawn.
    void print()
    {
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnPrintReport();
            break;
        case Kind::Ramp:
            page<CRampTest>().PrintRampReport();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().OnPrintReport();
            break;
        }
    }
    // The stop the page sends to a test the device took without answering.
    QStringList stopWrites() const
    {
        if (kind() == Kind::Step)
            return { "201 word 0x8e", "201 word 0x8f", "201 byte 0x92" };
        return { "233 stop" };
    }
    // What was sent after the first start from `from` on.
    QStringList afterTheStart(size_t from)
    {
        QStringList all = sentFrom(from);
        const qsizetype at = all.indexOf(QStringLiteral("233 start"));
        return at < 0 ? QStringList { QStringLiteral("no start sent") } : all.mid(at + 1);
    }
    void expectTheValveAtItsCommand(const std::string& when)
    {
        clock().advance(20000);
        EXPECT_FALSE(positioner().signatureRunning()) << when;
        EXPECT_NEAR(positioner().valve().positionPercent(), positioner().valve().commandPercent(), 1.5) << when;
    }
};

TEST_P(StartUnanswered, IsNoRunAndSaveLoadAndPrintGiveTheResultShownBefore)
{
    startOn(GetParam().model, code());

    // A start lost on its way, nothing shown yet: the device runs nothing,
    // the page reads nothing, and there is no result to save or print.
    type(false);
    inject(Target::of(233), SimFault::NoResponse);
    size_t from = mark();
    pressStart(NotStartedTold);
    EXPECT_EQ(status(), NotStarted);
    EXPECT_FALSE(running());
    // The test status read back, no stop; the strip shows the device now.
    EXPECT_EQ(afterTheStart(from), (QStringList { "200 byte 0x92", "202" }));
    EXPECT_TRUE(logged(QStringLiteral("%1 %2 not started: SendSigStart not answered")
                           .arg(shown().className(),
                               kind() == Kind::Step       ? QStringLiteral("step test")
                                   : kind() == Kind::Ramp ? QStringLiteral("ramp test")
                                                          : QStringLiteral("partial stroke test"))));
    EXPECT_TRUE(logged(shown().className() + QStringLiteral(": ") + NotStartedTold));
    from = mark();
    clock().advance(60000);
    EXPECT_EQ(writesFrom(from), QStringList()) << "nothing follows from the start";
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 0);
    EXPECT_EQ(countFrom(from, QStringLiteral("175")), 0);
    EXPECT_EQ(status(), NotStarted) << "nothing is judged";
    expectTheValveAtItsCommand("after the lost start");
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
    save(std::nullopt);
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToPrint));
    print();

    // A clean run, saved: the result the page shows from here on.
    type(true);
    pressStart();
    runToItsEnd();
    const QString first = tempPath(QStringLiteral("first.dat"));
    save(first);
    ASSERT_TRUE(QFile::exists(first));
    const QString firstStatus = status();

    // A start the device took, its reply garbled, with other settings typed:
    // the test it started is stopped, and the first run stays the result.
    type(false);
    inject(Target::of(233), SimFault::CorruptChecksum);
    from = mark();
    pressStart(NotStartedTakenStoppedTold);
    EXPECT_EQ(status(), NotStartedTakenStopped);
    EXPECT_TRUE(logged(shown().className() + QStringLiteral(": ") + NotStartedTakenStoppedTold));
    EXPECT_FALSE(running());
    EXPECT_EQ(afterTheStart(from), QStringList { "200 byte 0x92" } + stopWrites() + QStringList { "202" });
    from = mark();
    clock().advance(60000);
    EXPECT_EQ(writesFrom(from), QStringList());
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 0);
    expectTheValveAtItsCommand("after the start taken and stopped");

    // Print and Save take the first run, whatever is typed now. (The report's
    // file refused: nothing is drawn.)
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    print();
    EXPECT_EQ(printedSettings(), firstSettings());
    const QString second = tempPath(QStringLiteral("second.dat"));
    save(second);
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll()) << "the result saved is the first run's";
    // Loaded back, the file is the first run's.
    load(second);
    EXPECT_EQ(shownSettings(), firstSettings());
    EXPECT_EQ(status(), QStringLiteral("Off line data"));
    EXPECT_NE(firstStatus, NotStarted);
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, StartUnanswered,
    ::testing::Values(RunCase { SimModel::K90, Kind::Step }, RunCase { SimModel::K90, Kind::Ramp },
        RunCase { SimModel::K90, Kind::PartialStroke }, RunCase { SimModel::K40, Kind::Step },
        RunCase { SimModel::K40, Kind::Ramp }, RunCase { SimModel::K40, Kind::PartialStroke }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

// A partial stroke run completed, its signature not yet read back: a start
// the device took without answering began a test, which took that signature
// from it, so the page offers none to retrieve, not even on its next
// showing; a start it never heard leaves the signature, and Retrieve reads
// the run that recorded it.
class StartUnansweredBesideAnUnreadSignature : public UnansweredWritePages,
                                               public ::testing::WithParamInterface<std::tuple<SimModel, int>>
{
protected:
    const Way& way() const { return Ways[std::get<1>(GetParam())]; }
    CPartialStrokeTest& pst() { return page<CPartialStrokeTest>(); }
    bool retrieveOffered() { return pst().control(CPartialStrokeTest::RetrieveButton)->isEnabled(); }
    void type(const char* start, const char* stop, const char* time, const char* duration)
    {
        pst().setWindowText(CPartialStrokeTest::StartEdit, QString::fromLatin1(start));
        pst().setWindowText(CPartialStrokeTest::StopEdit, QString::fromLatin1(stop));
        pst().setWindowText(CPartialStrokeTest::TimeToTargetEdit, QString::fromLatin1(time));
        pst().setWindowText(CPartialStrokeTest::DurationEdit, QString::fromLatin1(duration));
    }
    void pressStart(const std::optional<QString>& thenTold = std::nullopt)
    {
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        if (thenTold)
            prompts().answerMessage(Prompts::IdOk, *thenTold);
        pst().StartPartialStrokeTest();
        processEvents();
    }
};

TEST_P(StartUnansweredBesideAnUnreadSignature, RetrieveIsOfferedOnlyWhileTheDeviceHoldsTheSignature)
{
    startOn(std::get<0>(GetParam()), 46);
    type("85", "70", "3", "7");
    pressStart();
    for (qint64 passed = 0; passed < 60000 && pst().testRunning(); passed += 1000)
        clock().advance(1000);
    ASSERT_EQ(pst().windowText(CPartialStrokeTest::StatusEdit), QStringLiteral("Test completed"));
    ASSERT_TRUE(retrieveOffered());

    type("80", "60", "2", "5");
    inject(Target::of(233), way().fault);
    pressStart(way().taken ? NotStartedTakenStoppedTold : NotStartedTold);
    EXPECT_FALSE(pst().testRunning());
    EXPECT_EQ(retrieveOffered(), !way().taken);
    if (way().taken) {
        // The signature went with the test the device began: its figures
        // go too, and nothing is left to save.
        EXPECT_EQ(pst().windowText(CPartialStrokeTest::ResultEdit), QString());
        EXPECT_EQ(pst().windowText(CPartialStrokeTest::BreakAwayTimeEdit), QString());
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
        pst().SavePstFile();
        // Shown again, the page offers nothing either, and reads no block.
        const size_t from = mark();
        select(1);
        clock().advance(2000);
        select(46);
        clock().advance(60000);
        EXPECT_FALSE(retrieveOffered());
        EXPECT_EQ(countFrom(from, QStringLiteral("252")), 0);
        return;
    }
    // The first run's signature, read whole: the valve from 85 % down to
    // 70 %, never the 60 % of the start the device did not hear.
    const size_t from = mark();
    pst().StartSignatureRetrieval();
    for (qint64 passed = 0; passed < 900000 && pst().retrieving(); passed += 1000)
        clock().advance(1000);
    EXPECT_EQ(pst().windowText(CPartialStrokeTest::StatusEdit), QStringLiteral("Signature retrieved"));
    EXPECT_GT(countFrom(from, QStringLiteral("252")), 0);
    const IPlotChannelPtr position = pst().plot()->ChannelByName(QStringLiteral("Position"));
    ASSERT_GT(position->Count(), 100);
    double lowest = 100.0;
    double highest = 0.0;
    for (int k = 0; k < position->Count(); ++k) {
        lowest = std::min(lowest, position->GetY(k));
        highest = std::max(highest, position->GetY(k));
    }
    EXPECT_GT(highest, 83.0);
    EXPECT_GT(lowest, 65.0);
    EXPECT_LT(lowest, 75.0);
}

// The ways a start goes unanswered that the device tells apart: never heard,
// and taken with its reply garbled or for another command (a reply cut short
// keeps the first byte a start's reply must say, and is answered).
INSTANTIATE_TEST_SUITE_P(BothModels, StartUnansweredBesideAnUnreadSignature,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Values(0, 1, 3)),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, int>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90_" : "K40_")
            + UnansweredWritePages::Ways[std::get<1>(info.param)].name;
    });

// A read-out whose every block is lost: the step and the one-way ramp say
// so and have no result (their only point would be the command the page laid
// at Start, made of the settings); the partial stroke's read-out, waiting for a
// last block that never comes, ends at the device's count of 104 reads.
class EveryBlockLost : public StartUnanswered
{
};

TEST_P(EveryBlockLost, TheReadOutEndsAtTheDevicesCountAndARunOfNoReadingIsNoResult)
{
    startOn(GetParam().model, code());
    type(true);
    pressStart();
    inject(Target::of(252), SimFault::NoResponse, SimFaults::UntilCleared);
    for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
        clock().advance(1000);
    ASSERT_FALSE(running());
    if (kind() == Kind::PartialStroke) {
        const size_t from = mark();
        page<CPartialStrokeTest>().StartSignatureRetrieval();
        for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
            clock().advance(1000);
        ASSERT_FALSE(running()) << "the read-out ends";
        EXPECT_EQ(countFrom(from, QStringLiteral("252")), 104);
        EXPECT_EQ(status(), QStringLiteral("Not retrieved: 208 samples lost")) << "nothing retrieved";
        EXPECT_TRUE(logged(QStringLiteral(
            "CPartialStrokeTest: every block of the signature read, none said it was the last; retrieval ended")));
        // The figures the device reported as its test ended are the run's
        // own readings: Save and Print give them, without a signature.
        const QString result = shown().windowText(CPartialStrokeTest::ResultEdit);
        const QString breakAway = shown().windowText(CPartialStrokeTest::BreakAwayTimeEdit);
        EXPECT_FALSE(result.isEmpty());
        EXPECT_FALSE(breakAway.isEmpty());
        const QString file = tempPath(QStringLiteral("every-block-lost.dat"));
        save(file);
        ASSERT_TRUE(QFile::exists(file));
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        print();
        EXPECT_EQ(app().records().m_PSTReport.m_strResult.toQString(), result);
        load(file);
        EXPECT_EQ(status(), QStringLiteral("Off line data"));
        EXPECT_EQ(shown().windowText(CPartialStrokeTest::ResultEdit), result);
        EXPECT_EQ(shown().windowText(CPartialStrokeTest::BreakAwayTimeEdit), breakAway);
        // The file Save wrote is one Load takes: the figures, no signature.
        EXPECT_EQ(page<CPartialStrokeTest>().plot()->ChannelByName(QStringLiteral("Position"))->Count(), 0)
            << "no sample was read, and none is saved as one";
        return;
    }
    EXPECT_EQ(int(positioner().requestsFor(252).size()), 104);
    EXPECT_EQ(status(), QStringLiteral("Completed: 208 samples lost (gaps)"));
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
    save(std::nullopt);
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToPrint));
    print();
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, EveryBlockLost,
    ::testing::Values(RunCase { SimModel::K90, Kind::Step }, RunCase { SimModel::K90, Kind::Ramp },
        RunCase { SimModel::K40, Kind::PartialStroke }, RunCase { SimModel::K40, Kind::Step }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

// Another master starts a step test of its own once twenty blocks of the
// run's signature were read back. The device answers the next block with
// no sample and the status of a test running: the run's signature is gone
// from it, and whatever it gives later (the other test's samples once that
// ends) is none of the run's. The read-out ends there, the 84 blocks left
// (168 samples) lost, counted and drawn as gaps, never as the other
// test's readings; nothing is sent that would stop the other master's test.
// The other test either ends before the read-out would have (the step and
// the partial stroke read a block each 3 s, the ramp each second), or does
// not (fifteen minutes).
class AnotherTestDuringTheReadOut : public StartUnanswered
{
};

TEST_P(AnotherTestDuringTheReadOut, EndsTheReadOutWithTheRestOfTheRunLost)
{
    startOn(GetParam().model, code());
    type(true);
    pressStart();
    if (kind() == Kind::PartialStroke) {
        for (qint64 passed = 0; passed < 900000 && page<CPartialStrokeTest>().testRunning(); passed += 1000)
            clock().advance(1000);
        page<CPartialStrokeTest>().StartSignatureRetrieval();
    }
    size_t from = mark();
    for (qint64 passed = 0; passed < 900000 && running() && countFrom(from, QStringLiteral("252")) < 20; passed += 50)
        clock().advance(50);
    ASSERT_EQ(countFrom(from, QStringLiteral("252")), 20);
    ReplyWriter other;
    other.u8(99).u8(15).f32(50.0f).f32(60.0f).f32(0.0f).f32(float(GetParam().intrusionSeconds)).u16(0);
    positioner().respond(233, other.data());
    ASSERT_TRUE(positioner().signatureRunning());
    from = mark();
    for (qint64 passed = 0; passed < 900000 && running(); passed += 50)
        clock().advance(50);
    ASSERT_FALSE(running()) << "the read-out ends at the first block of the other test";
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 1);
    EXPECT_EQ(status(),
        kind() == Kind::PartialStroke ? QStringLiteral("Retrieved: 168 samples lost (gaps)")
                                      : QStringLiteral("Completed: 168 samples lost (gaps)"));
    EXPECT_EQ(writesFrom(from), QStringList()) << "the other master's test is not stopped";
    EXPECT_TRUE(positioner().signatureRunning());
    // Once the other test has ended, its blocks are read by no one here.
    clock().advance(1000 * (GetParam().intrusionSeconds + 60));
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 1);

    // The position against time: a gap at each sample lost, and only the
    // forty samples read before the other test as readings.
    const auto positions = [](const auto& plot) {
        const auto position = plot->ChannelByName(QStringLiteral("Position"));
        std::vector<double> out;
        for (int k = 0; position && k < position->Count(); ++k)
            out.push_back(position->GetY(k));
        return out;
    };
    const std::vector<double> drawn = kind() == Kind::Step ? positions(page<CStepTest>().plot())
        : kind() == Kind::Ramp                             ? positions(page<CRampTest>().plot())
                                                           : positions(page<CPartialStrokeTest>().plot());
    // The device's 208 samples alone: the start point the step and the ramp
    // lay has no position.
    ASSERT_EQ(int(drawn.size()), 208);
    const auto gaps
        = [](auto from, auto to) { return std::count_if(from, to, [](double y) { return std::isnan(y); }); };
    EXPECT_EQ(gaps(drawn.begin(), drawn.begin() + 40), 0) << "the samples read before the other test";
    EXPECT_EQ(gaps(drawn.begin() + 40, drawn.end()), 168) << "every sample after it";

    // Saved and loaded back, the run keeps its gaps, and the page says so:
    // the other test's samples are in no file.
    const QString file = tempPath(QStringLiteral("another-test.dat"));
    save(file);
    ASSERT_TRUE(QFile::exists(file));
    load(file);
    EXPECT_EQ(status(), QStringLiteral("File: 168 samples lost (gaps)"));
    const std::vector<double> loaded = kind() == Kind::Step ? positions(page<CStepTest>().plot())
        : kind() == Kind::Ramp                              ? positions(page<CRampTest>().plot())
                                                            : positions(page<CPartialStrokeTest>().plot());
    EXPECT_EQ(gaps(loaded.begin(), loaded.end()), 168);
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, AnotherTestDuringTheReadOut,
    ::testing::Values(RunCase { SimModel::K90, Kind::Step, 120 }, RunCase { SimModel::K90, Kind::Step, 900 },
        RunCase { SimModel::K40, Kind::Step, 120 }, RunCase { SimModel::K40, Kind::Step, 900 },
        RunCase { SimModel::K90, Kind::Ramp, 40 }, RunCase { SimModel::K90, Kind::Ramp, 900 },
        RunCase { SimModel::K40, Kind::Ramp, 40 }, RunCase { SimModel::K40, Kind::Ramp, 900 },
        RunCase { SimModel::K90, Kind::PartialStroke, 120 }, RunCase { SimModel::K90, Kind::PartialStroke, 900 },
        RunCase { SimModel::K40, Kind::PartialStroke, 120 }, RunCase { SimModel::K40, Kind::PartialStroke, 900 }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

// A ramp both ways: another master's test that comes in while the first
// way is read back leaves no way back to start (its start would stop that
// test), and one that comes in while the way back is read leaves the stop
// that puts the ramp's ends back unsent (it too would stop that test, whose
// start replaced them). Either way the rest of that way's samples is lost.
class AnotherTestDuringARampBothWays : public UnansweredWritePages,
                                       public ::testing::WithParamInterface<std::tuple<SimModel, bool>>
{
protected:
    bool wayBack() const { return std::get<1>(GetParam()); }
    CRampTest& ramp() { return page<CRampTest>(); }
};

TEST_P(AnotherTestDuringARampBothWays, StartsAndStopsNothingOverTheOtherTest)
{
    startOn(std::get<0>(GetParam()), 41);
    ramp().setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
    ramp().setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
    ramp().setWindowText(CRampTest::HoldEdit, QStringLiteral("3"));
    ramp().setWindowText(CRampTest::DurationEdit, QStringLiteral("20"));
    ramp().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(true);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    size_t from = mark();
    ramp().StartRampTest();
    processEvents();
    ASSERT_TRUE(ramp().testRunning());
    if (wayBack()) {
        for (qint64 passed = 0; passed < 900000 && countFrom(from, QStringLiteral("233 start")) < 2; passed += 250)
            clock().advance(250);
        ASSERT_EQ(countFrom(from, QStringLiteral("233 start")), 2) << "the way back started";
        from = mark();
    }
    for (qint64 passed = 0; passed < 900000 && countFrom(from, QStringLiteral("252")) < 20; passed += 250)
        clock().advance(250);
    ASSERT_EQ(countFrom(from, QStringLiteral("252")), 20);
    ReplyWriter other;
    other.u8(99).u8(15).f32(50.0f).f32(60.0f).f32(0.0f).f32(900.0f).u16(0);
    positioner().respond(233, other.data());
    from = mark();
    for (qint64 passed = 0; passed < 900000 && ramp().testRunning(); passed += 250)
        clock().advance(250);
    ASSERT_FALSE(ramp().testRunning());
    EXPECT_EQ(ramp().windowText(CRampTest::StatusEdit), QStringLiteral("Completed: 168 samples lost (gaps)"));
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 1);
    EXPECT_EQ(writesFrom(from), QStringList()) << "no way back started, no stop sent";
    EXPECT_TRUE(positioner().signatureRunning()) << "the other master's test goes on";
    if (!wayBack()) {
        EXPECT_EQ(ramp().windowText(CRampTest::SpringRateEdit), QStringLiteral(" - ")) << "one way finds no spring";
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnotherTestDuringARampBothWays,
    ::testing::Combine(::testing::Values(SimModel::K90, SimModel::K40), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SimModel, bool>>& info) {
        return std::string(std::get<0>(info.param) == SimModel::K90 ? "K90_" : "K40_")
            + (std::get<1>(info.param) ? "while_the_way_back_is_read" : "while_the_first_way_is_read");
    });

} // namespace
