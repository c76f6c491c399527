// The hub's report of the connected device beside what another page shows:
// each test's own run prints in its section while another page's file of
// another device is left out with its note; a run stopped after exactly one
// reading prints what it kept.
#include "TestPageResultTest.h"

#include "RowName.h"
#include "SimTestHooks.h"

#include "report/ReportDocument.h"

#include <QFile>

#include <string>
#include <tuple>

namespace
{

const QString PrintQuestion = QStringLiteral("Do you want to print the Report?");

struct Section {
    const char* name;
    int code;
    int box;
    const char* extension;
    const char* value; // a field that holds "NA" when the section prints no result
    const char* note;
    const char* picture;
    const char* testName; // as the hub's box names it
};

const Section Ramp { "ramp", 41, CDiagnosticsMain::RampBox, "rmp", "StartPosn", "RampDeviceNote", "RampGrph",
    "Ramp Test" };
const Section Step { "step", 42, CDiagnosticsMain::StepBox, "stp", "StepStartPosn", "StepDeviceNote", "StepRampGrph",
    "Step Test" };
const Section HDRL { "HDRL", 43, CDiagnosticsMain::HDRLBox, "hdr", "lblAverageValue", "HDRLDeviceNote", "HDRLRampGrph",
    "HDRL Test" };
const Section Pst { "partial stroke", 46, CDiagnosticsMain::PSTBox, "pst", "PSTStartPosn", "PSTDeviceNote",
    "PSTRampGrph", "Partial Stroke Test" };

class MultiTestReportMixesTest : public TestPageResultTest
{
protected:
    QString fieldText(const char* key)
    {
        const ReportDocument document = hub().report()->layoutDocument();
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        return item ? item->text : QStringLiteral("<no such field>");
    }
    bool pictured(const char* key)
    {
        const ReportDocument document = hub().report()->layoutDocument();
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        return item && !item->picture.isNull();
    }
    int fileDialogs()
    {
        int count = 0;
        for (const ScriptedPrompts::Record& record : prompts().records())
            count += record.kind == ScriptedPrompts::Kind::File ? 1 : 0;
        return count;
    }
    void showHubAgain()
    {
        select(DiagnosticCode);
        clock().advance(1000);
    }
};

// The run's test and the page that shows another device's file (FV-7,
// of the other model), both ticked.
struct SectionPair {
    const Section* run;
    const Section* file;
};
const SectionPair SectionPairs[] = { { &Ramp, &Step }, { &Step, &Ramp }, { &Pst, &HDRL }, { &HDRL, &Pst } };
struct MixDevice {
    const char* path;
    const char* device;
    uint8_t otherModel;
    const char* fileDevice;
};
const MixDevice MixDevices[] = {
    { "Sim/K90/PV-101", "PV-101 (K90)", 6, "FV-7 (K40)" },
    { "Sim/K40/PV-102", "PV-102 (K40)", 5, "FV-7 (K90)" },
};

class MultiTestReportMixOfEachPair : public MultiTestReportMixesTest,
                                     public ::testing::WithParamInterface<std::tuple<MixDevice, SectionPair>>
{
};

TEST_P(MultiTestReportMixOfEachPair, EachTestsOwnRunPrintsBesideAnotherDevicesFile)
{
    const MixDevice& device = std::get<0>(GetParam());
    const SectionPair& pair = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(device.path) + ", " + pair.run->name + " run beside a " + pair.file->name + " file");
    // The other device's file: a run of this one, saved, given the
    // other device's tag and model, and loaded back.
    showOn(device.path, pair.file->code);
    runResult(pair.file->code);
    if (HasFatalFailure())
        return;
    const QString recorded = tempPath(QStringLiteral("mine.") + QString::fromLatin1(pair.file->extension));
    QFile::remove(recorded);
    saveResult(pair.file->code, recorded);
    loadResult(pair.file->code,
        resultFileAs(recorded, QStringLiteral("other.") + QString::fromLatin1(pair.file->extension),
            QStringLiteral("FV-7"), device.otherModel));
    // The device's own run on the other page.
    select(pair.run->code);
    clock().advance(1000);
    runResult(pair.run->code);
    if (HasFatalFailure())
        return;
    showHubAgain();
    tick(pair.run->box);
    tick(pair.file->box);

    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The report is of %1. It leaves out what these pages show, a file of another device:"
                       "\n\n%2: %3\n\nOK: the report is made without them. Cancel: no report is made.")
            .arg(QString::fromLatin1(device.device), QString::fromLatin1(pair.file->testName),
                QString::fromLatin1(device.fileDevice)));
    prompts().answerFile(tempPath(QStringLiteral("mix.pdf")), QStringLiteral("Save MultiTest Report As"));
    prompts().answerMessage(Prompts::IdNo, PrintQuestion);
    click(D::PrintButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(fileDialogs(), 1);

    // The run's section is the device's result.
    EXPECT_NE(fieldText(pair.run->value), QStringLiteral("NA"));
    EXPECT_NE(fieldText(pair.run->value), QString());
    EXPECT_EQ(fieldText(pair.run->note), QString());
    EXPECT_TRUE(pictured(pair.run->picture));
    // The file's section says why it holds nothing.
    EXPECT_EQ(fieldText(pair.file->value), QStringLiteral("NA"));
    EXPECT_EQ(fieldText(pair.file->note),
        QStringLiteral("Left out: a file of ") + QString::fromLatin1(device.fileDevice)
            + QStringLiteral(", not this device's."));
    EXPECT_FALSE(pictured(pair.file->picture));
}

INSTANTIATE_TEST_SUITE_P(BothModels, MultiTestReportMixOfEachPair,
    ::testing::Combine(::testing::ValuesIn(MixDevices), ::testing::ValuesIn(SectionPairs)),
    [](const ::testing::TestParamInfo<std::tuple<MixDevice, SectionPair>>& info) {
        const SectionPair& pair = std::get<1>(info.param);
        return rowName(
            modelOf(std::get<0>(info.param).path) + " " + pair.run->name + " beside a " + pair.file->name + " file");
    });

struct StoppedSection {
    const Section* section;
    int stopButton;
};
const StoppedSection StoppedSections[] = { { &Ramp, CRampTest::StopButton }, { &Step, CStepTest::StopButton } };

class MultiTestReportOfAStoppedRun : public MultiTestReportMixesTest,
                                     public ::testing::WithParamInterface<std::tuple<const char*, StoppedSection>>
{
};

TEST_P(MultiTestReportOfAStoppedRun, ARunStoppedAfterExactlyOneReadingPrintsWhatItKept)
{
    // The ramp and step pages draw the run's start point themselves; one
    // reading more is what the run recorded before the user stopped it.
    const char* path = std::get<0>(GetParam());
    const StoppedSection& row = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + row.section->name);
    showOn(path, row.section->code);
    FormPage& page = testPage(row.section->code);
    for (const auto& [edit, text] : runSettings(row.section->code))
        page.setWindowText(edit, QString::fromLatin1(text));
    prompts().answerMessage(Prompts::IdYes, Movement);
    page.controlAs<QAbstractButton>(PageStartButton)->click();
    const auto points = [this, &row] {
        const QString name = QStringLiteral("Position");
        return row.section->code == 41 ? ramp().plot()->ChannelByName(name)->Count()
                                       : step().plot()->ChannelByName(name)->Count();
    };
    for (qint64 passed = 0; passed < 600000 && points() < 2; passed += 10)
        clock().advance(10);
    // The first reading the page took (the ramp's brings two points).
    ASSERT_GE(points(), 2);
    ASSERT_LE(points(), 3) << "one reading, no more";
    page.controlAs<QAbstractButton>(row.stopButton)->click();
    clock().advance(1000);
    const int kept = points();
    ASSERT_GE(kept, 2);

    showHubAgain();
    tick(row.section->box);
    prompts().clearRecords();
    prompts().answerFile(tempPath(QStringLiteral("one.pdf")), QStringLiteral("Save MultiTest Report As"));
    prompts().answerMessage(Prompts::IdNo, PrintQuestion);
    click(D::PrintButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(fileDialogs(), 1) << "the run's report";
    EXPECT_EQ(prompts().messages().size(), 1u) << "no box but the print question";
    EXPECT_EQ(fieldText(row.section->value), QString::fromLatin1(runSettings(row.section->code)[0].second));
    EXPECT_TRUE(pictured(row.section->picture));
    EXPECT_EQ(points(), kept) << "the page keeps what the run recorded";
}

INSTANTIATE_TEST_SUITE_P(BothModels, MultiTestReportOfAStoppedRun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(StoppedSections)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, StoppedSection>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).section->name);
    });

} // namespace
