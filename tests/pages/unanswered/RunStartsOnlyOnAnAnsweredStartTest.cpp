// A step, ramp or partial stroke test starts only when the device answered
// its start (233). A start lost on its way leaves the device idle; one whose
// reply was garbled was taken, and the test it started is stopped at once.
// Either way the page judges nothing, reads no signature, and keeps the
// result it showed before: Save, Load and Print give that one, never a run
// the device did not answer.
#include "UnansweredWritePages.h"

#include "ReplyWriter.h"
#include "ReportRecords.h"

#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include <QAbstractButton>
#include <QFile>

#include <functional>
#include <vector>

namespace
{

enum class Kind { Step, Ramp, PartialStroke };

struct RunCase {
    SimModel model;
    Kind kind;
};

std::string runName(const RunCase& c)
{
    const char* kind = c.kind == Kind::Step ? "step" : c.kind == Kind::Ramp ? "ramp" : "partial_stroke";
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + kind;
}

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << runName(c);
}

const QString NotStarted = QStringLiteral("Test not started: the device did not answer the start");
const QString NotStartedTakenStopped
    = QStringLiteral("Test not started: the device did not answer the start; the test it took was stopped");

class StartUnanswered : public UnansweredWritePages, public ::testing::WithParamInterface<RunCase>
{
protected:
    Kind kind() const { return GetParam().kind; }
    int code() const { return kind() == Kind::Step ? 42 : kind() == Kind::Ramp ? 41 : 46; }
    FormPage& shown() { return *app().shownPage(); }
    int statusEdit() const
    {
        return kind() == Kind::Step ? CStepTest::StatusEdit
            : kind() == Kind::Ramp  ? CRampTest::StatusEdit
                                    : CPartialStrokeTest::StatusEdit;
    }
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

    void pressStart()
    {
        prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
        switch (kind()) {
        case Kind::Step:
            page<CStepTest>().OnStartTest();
            break;
        case Kind::Ramp:
            page<CRampTest>().StartRampTest();
            break;
        case Kind::PartialStroke:
            page<CPartialStrokeTest>().StartPartialStrokeTest();
            break;
        }
        processEvents();
    }
    bool running()
    {
        switch (kind()) {
        case Kind::Step:
            return page<CStepTest>().testRunning();
        case Kind::Ramp:
            return page<CRampTest>().testRunning();
        case Kind::PartialStroke:
            return page<CPartialStrokeTest>().testRunning() || page<CPartialStrokeTest>().retrieving();
        }
        return false;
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
    pressStart();
    EXPECT_EQ(status(), NotStarted);
    EXPECT_FALSE(running());
    // The test status read back, no stop; the strip shows the device now.
    EXPECT_EQ(afterTheStart(from), (QStringList { "200 byte 0x92", "202" }));
    EXPECT_TRUE(logged(QStringLiteral("%1 %2 not started: SendSigStart not answered")
                           .arg(shown().className(),
                               kind() == Kind::Step       ? QStringLiteral("step test")
                                   : kind() == Kind::Ramp ? QStringLiteral("ramp test")
                                                          : QStringLiteral("partial stroke test"))));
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
    pressStart();
    EXPECT_EQ(status(), NotStartedTakenStopped);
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

// A read-out whose every block is lost: the step and the one-way ramp say
// so and have no result (their only point would be the one the page laid at
// Start, made of the settings); the partial stroke's read-out, waiting for a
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
        EXPECT_EQ(status(), QStringLiteral("Signature retrieved: 208 lost"));
        EXPECT_TRUE(logged(QStringLiteral(
            "CPartialStrokeTest: every block of the signature read, none said it was the last; retrieval ended")));
        return;
    }
    EXPECT_EQ(int(positioner().requestsFor(252).size()), 104);
    EXPECT_EQ(status(), QStringLiteral("Test completed: 208 lost"));
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToSave));
    save(std::nullopt);
    prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(NoResultToPrint));
    print();
}

INSTANTIATE_TEST_SUITE_P(EveryTestOnBothModels, EveryBlockLost,
    ::testing::Values(RunCase { SimModel::K90, Kind::Step }, RunCase { SimModel::K90, Kind::Ramp },
        RunCase { SimModel::K40, Kind::PartialStroke }, RunCase { SimModel::K40, Kind::Step }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

// Blocks the device gives while it runs a test hold no sample of the run
// read back. Another master starts a step test of 15 minutes once twenty
// blocks of the run were read: the other 84 blocks say a test is running,
// and their 168 samples are lost, never taken as readings of zero.
class AnotherTestDuringTheReadOut : public StartUnanswered
{
};

TEST_P(AnotherTestDuringTheReadOut, LeavesTheRestOfTheRunLostNotReadAsZero)
{
    startOn(GetParam().model, code());
    type(true);
    pressStart();
    if (kind() == Kind::PartialStroke) {
        for (qint64 passed = 0; passed < 900000 && page<CPartialStrokeTest>().testRunning(); passed += 1000)
            clock().advance(1000);
        page<CPartialStrokeTest>().StartSignatureRetrieval();
    }
    const size_t from = mark();
    for (qint64 passed = 0; passed < 900000 && running() && countFrom(from, QStringLiteral("252")) < 20; passed += 50)
        clock().advance(50);
    ASSERT_EQ(countFrom(from, QStringLiteral("252")), 20);
    ReplyWriter other;
    other.u8(99).u8(15).f32(50.0f).f32(60.0f).f32(0.0f).f32(900.0f).u16(0);
    positioner().respond(233, other.data());
    ASSERT_TRUE(positioner().signatureRunning());
    for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
        clock().advance(1000);
    ASSERT_FALSE(running()) << "the read-out ends at the device's count";
    EXPECT_EQ(countFrom(from, QStringLiteral("252")), 104);
    EXPECT_EQ(status(),
        kind() == Kind::PartialStroke ? QStringLiteral("Signature retrieved: 168 lost")
                                      : QStringLiteral("Test completed: 168 lost"));
}

INSTANTIATE_TEST_SUITE_P(EveryTest, AnotherTestDuringTheReadOut,
    ::testing::Values(RunCase { SimModel::K90, Kind::Step }, RunCase { SimModel::K40, Kind::Ramp },
        RunCase { SimModel::K90, Kind::PartialStroke }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return runName(info.param); });

} // namespace
