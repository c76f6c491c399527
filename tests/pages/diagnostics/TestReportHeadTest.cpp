// The report of a test page is of the result it shows: a run of the
// connected device prints under the device's head as read (its tag, version,
// actuator and valve lines); a loaded file prints under the file's own tag
// and model, whichever device is connected, with none of the connected
// device's lines. The running head is the result's model's, the proposed PDF
// name begins with the tag the head names. Each source is a file of its own,
// made from one recorded run by giving it another tag or model, or none.
#include "TestPageResultTest.h"

#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "SimTestHooks.h"

#include "diagnostics/CDataLogger.h"
#include "diagnostics/CTrends.h"
#include "report/ReportDocument.h"

#include <QFile>

#include <algorithm>
#include <span>
#include <string>
#include <tuple>

namespace
{

const QString PrintQuestion = QStringLiteral("Do you want to print the Report?");

struct Family {
    const char* name;
    int code;
    const char* extension;
    const char* piece; // of the proposed PDF name
};

const Family Families[] = {
    { "ramp", 41, "rmp", "_RampReport_" },
    { "step", 42, "stp", "_StepTestReport_" },
    { "HDRL", 43, "hdr", "_HDRLTestReport_" },
    { "partial stroke", 46, "pst", "_PSTReport_" },
};

// Where a report's result comes from.
enum class Source {
    OwnRun,
    OwnRunTagLost,
    OwnRunRetagged,
    OwnFile,
    OtherModel,
    OtherTag,
    PaddedTag,
    BlanksAroundTag,
    NoTag,
    OwnFileTagLost,
    NoModel,
    TagNotReadFile,
};

// Which model the running head names.
enum class Head { Own, Other, None };

class TestReportHeadTest : public TestPageResultTest
{
protected:
    struct Printed {
        QString pdfName;
        QString deviceLine;
        QString actuatorLine;
        QString bodyLine;
        QString text;
    };
    Printed print(int pageCode)
    {
        return printWith(testPage(pageCode), [this, pageCode] { printTestReport(pageCode); });
    }
    // `answersBefore` queues the answers to the boxes that come before the
    // report's own.
    Printed printWith(
        FormPage& page, const std::function<void()>& printReport, const std::function<void()>& answersBefore = {})
    {
        const QString pdf = tempPath(QStringLiteral("head.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        if (answersBefore)
            answersBefore();
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        printReport();
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        Printed printed;
        for (const ScriptedPrompts::Record& record : prompts().records())
            if (record.kind == ScriptedPrompts::Kind::File)
                printed.pdfName = record.dialog.initialName;
        const ReportDocument document = ReportPictures::reportOf(page);
        const auto field = [&document](const char* key) {
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            return item ? item->text : QStringLiteral("<none>");
        };
        printed.deviceLine = field("DeviceLine");
        printed.actuatorLine = field("ActInfoLine");
        printed.bodyLine = field("BodInfoLine");
        printed.text = ReportTestSupport::pdfText(pdf).simplified();
        return printed;
    }
};

struct SourceRow {
    const char* name;
    Source source;
    const char* tag; // the head's; "" none
    const char* nameTag; // what the proposed PDF name begins with; "" the report's own piece
    Head head; // the model the running head names
    bool deviceLines; // the connected device's version, actuator and valve lines
};

struct DeviceRow {
    const char* path;
    const char* tag;
    uint8_t model;
    const char* head;
    const char* otherHead;
};

const DeviceRow Devices[] = {
    { "Sim/K90/PV-101", "PV-101", 5, "K90 positioner", "K40 positioner" },
    { "Sim/K40/PV-102", "PV-102", 6, "K40 positioner", "K90 positioner" },
};

// A run (a test page's, a logged run, retrieved trends) keeps the tag it
// ran with: a tag read lost at the print takes nothing from it, nor does a
// tag the device was given since.
const SourceRow TestRunSources[] = {
    { "own run", Source::OwnRun, "<device>", "<device>", Head::Own, true },
    { "own run, the tag read lost at the print", Source::OwnRunTagLost, "<device>", "<device>", Head::Own, true },
    { "own run, the device given another tag since", Source::OwnRunRetagged, "<device>", "<device>", Head::Own, true },
};
const SourceRow FileSources[] = {
    { "own file", Source::OwnFile, "<device>", "<device>", Head::Own, false },
    { "a file of the other model", Source::OtherModel, "<device>", "<device>", Head::Other, false },
    { "a file of another tag", Source::OtherTag, "FV-7", "FV-7", Head::Own, false },
    { "a file with its tag padded", Source::PaddedTag, "<device>", "<device>", Head::Own, false },
    { "a file with blanks at both ends of its tag", Source::BlanksAroundTag, "<device>", "<device>", Head::Own, false },
    { "a file without a tag", Source::NoTag, "NO TAG", "NO-TAG", Head::Own, false },
    { "own file, the tag read lost", Source::OwnFileTagLost, "<device>", "<device>", Head::Own, false },
    // A file that does not say its model names none, not the connected one.
    { "a file without its model", Source::NoModel, "<device>", "<device>", Head::None, false },
    { "a run's file whose tag was not read", Source::TagNotReadFile, "TAG NOT READ", "TAG-NOT-READ", Head::Own, false },
};

// The data logger keeps the model among its settings (point 10), the
// trends in a channel of their own.
struct LoggedFamily {
    const char* name;
    const char* pageClass;
    int code;
    const char* extension;
    const char* piece;
    int modelSetting;
};

const LoggedFamily LoggedFamilies[] = {
    { "data logger", "CDataLogger", 44, "dlg", "_DataLoggerReport_", 10 },
    { "trends", "CTrends", 45, "trd", "_TrendReport_", -1 },
};

// A row's name: the model, then the family ("K40_partial_stroke").
template <class Row> std::string rowName(const ::testing::TestParamInfo<std::tuple<DeviceRow, Row>>& info)
{
    std::string name = QString::fromLatin1(std::get<0>(info.param).path).section(QLatin1Char('/'), 1, 1).toStdString()
        + "_" + std::get<1>(info.param).name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

} // namespace

class TestReportHeadTable : public TestReportHeadTest
{
protected:
    // The file of `source` made from `recorded` and loaded by `load`; for the
    // sources that are no file, the tag read lost where the source says so.
    void showSource(const SourceRow& source, const DeviceRow& device, const QString& recorded, const QString& ext,
        const std::function<void(const QString&)>& load, int modelSetting = -1)
    {
        SimFaults& faults = SimTestHooks::faults(this->device(device.path));
        faults.clear();
        this->device(device.path).setTag(QByteArray(device.tag).leftJustified(8, ' '));
        const QString own = QString::fromLatin1(device.tag);
        const uint8_t otherModel = device.model == 5 ? 6 : 5;
        switch (source.source) {
        case Source::OwnRun:
            break;
        case Source::OwnRunTagLost:
            faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
            break;
        case Source::OwnRunRetagged:
            this->device(device.path).setTag("FV-9    ");
            break;
        case Source::OwnFile:
            load(resultFileAs(recorded, QStringLiteral("own.") + ext, own, device.model, modelSetting));
            break;
        case Source::OtherModel:
            load(resultFileAs(recorded, QStringLiteral("model.") + ext, own, otherModel, modelSetting));
            break;
        case Source::OtherTag:
            load(resultFileAs(
                recorded, QStringLiteral("tag.") + ext, QStringLiteral("FV-7"), device.model, modelSetting));
            break;
        case Source::PaddedTag:
            load(resultFileAs(
                recorded, QStringLiteral("padded.") + ext, own + QStringLiteral("  "), device.model, modelSetting));
            break;
        case Source::BlanksAroundTag:
            load(resultFileAs(recorded, QStringLiteral("blanks.") + ext,
                QStringLiteral("  ") + own + QStringLiteral("  "), device.model, modelSetting));
            break;
        case Source::NoModel:
            load(resultFileAs(recorded, QStringLiteral("nomodel.") + ext, own, 0, modelSetting));
            break;
        case Source::TagNotReadFile:
            load(resultFileAs(recorded, QStringLiteral("notread.") + ext, QStringLiteral("TAG NOT READ"), device.model,
                modelSetting));
            break;
        case Source::NoTag:
            load(resultFileAs(recorded, QStringLiteral("none.") + ext, QString(), device.model, modelSetting));
            break;
        case Source::OwnFileTagLost:
            load(resultFileAs(recorded, QStringLiteral("lost.") + ext, own, device.model, modelSetting));
            faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
            break;
        }
    }

    void expectHead(const Printed& printed, const SourceRow& source, const DeviceRow& device, const char* piece)
    {
        const auto named = [&device](const char* text) {
            return QString::fromLatin1(text) == QStringLiteral("<device>") ? QString::fromLatin1(device.tag)
                                                                           : QString::fromLatin1(text);
        };
        const QString tag = named(source.tag);
        // The head's tag as the user gave it, whatever the device pads it with.
        const QString line = printed.deviceLine;
        const QString prefix = QStringLiteral("DEVICE TAG ID: ");
        // A loaded file keeps no version: its head names the tag alone.
        ASSERT_TRUE(source.deviceLines ? line.startsWith(prefix + tag + QStringLiteral("           DEVICE VERSION: "))
                                       : line == prefix + tag)
            << line.toStdString();
        EXPECT_EQ(printed.deviceLine.contains(QStringLiteral("DEVICE VERSION: Rev ")), source.deviceLines)
            << printed.deviceLine.toStdString();
        EXPECT_EQ(printed.actuatorLine.startsWith(QStringLiteral("ACTUATOR INFO --> Size: ")), source.deviceLines)
            << printed.actuatorLine.toStdString();
        EXPECT_EQ(printed.bodyLine.startsWith(QStringLiteral("VALVE BODY INFO --> Model: ")), source.deviceLines)
            << printed.bodyLine.toStdString();
        EXPECT_TRUE(printed.text.contains(QStringLiteral("Strokewise"))) << printed.text.toStdString();
        EXPECT_EQ(printed.text.contains(QString::fromLatin1(device.head)), source.head == Head::Own)
            << printed.text.toStdString();
        EXPECT_EQ(printed.text.contains(QString::fromLatin1(device.otherHead)), source.head == Head::Other)
            << printed.text.toStdString();
        // No blank, and no separator to begin with: a report of no tag is
        // named from its own piece on.
        const QString nameTag = named(source.nameTag);
        const QString start
            = nameTag.isEmpty() ? QString::fromLatin1(piece).mid(1) : nameTag + QString::fromLatin1(piece);
        EXPECT_TRUE(printed.pdfName.startsWith(start)) << printed.pdfName.toStdString();
        EXPECT_FALSE(printed.pdfName.contains(QLatin1Char(' '))) << printed.pdfName.toStdString();
    }
};

class TestReportHeadOfEachFamily : public TestReportHeadTable,
                                   public ::testing::WithParamInterface<std::tuple<DeviceRow, Family>>
{
};

TEST_P(TestReportHeadOfEachFamily, EachTestReportIsHeadedAndNamedByTheResultItPrints)
{
    const DeviceRow& device = std::get<0>(GetParam());
    const Family& family = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(device.path) + ", " + family.name);
    showOn(device.path, family.code);
    runResult(family.code);
    if (HasFatalFailure())
        return;
    const QString recorded = tempPath(QStringLiteral("recorded.") + QString::fromLatin1(family.extension));
    QFile::remove(recorded);
    saveResult(family.code, recorded);
    ASSERT_TRUE(QFile::exists(recorded));
    for (const auto& sources : { std::span<const SourceRow>(TestRunSources), std::span<const SourceRow>(FileSources) })
        for (const SourceRow& source : sources) {
            SCOPED_TRACE(source.name);
            showSource(source, device, recorded, QString::fromLatin1(family.extension),
                [&](const QString& file) { loadResult(family.code, file); });
            const Printed printed = print(family.code);
            SimTestHooks::faults(this->device(device.path)).clear();
            expectHead(printed, source, device, family.piece);
        }
}

INSTANTIATE_TEST_SUITE_P(EachDevice, TestReportHeadOfEachFamily,
    ::testing::Combine(::testing::ValuesIn(Devices), ::testing::ValuesIn(Families)), rowName<Family>);

class TestReportHeadOfLoggerAndTrends : public TestReportHeadTable,
                                        public ::testing::WithParamInterface<std::tuple<DeviceRow, LoggedFamily>>
{
};

TEST_P(TestReportHeadOfLoggerAndTrends, LoggerAndTrendsReportsAreHeadedAndNamedByTheResultTheyPrint)
{
    const DeviceRow& device = std::get<0>(GetParam());
    const LoggedFamily& family = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(device.path) + ", " + family.name);
    showOn(device.path, family.code);
    FormPage& shown = page(family.pageClass);
    const auto press = [&shown](int id) { shown.controlAs<QAbstractButton>(id)->click(); };
    const bool logger = family.code == 44;
    if (logger) {
        press(CDataLogger::StartButton);
        clock().advance(20000);
        press(CDataLogger::StopButton);
        clock().advance(1000);
    } else {
        press(CTrends::RetrieveButton);
        clock().advance((TrendsRules::RowCount + 2) * CTrends::RowMs);
    }
    const QString recorded = tempPath(QStringLiteral("recorded.") + QString::fromLatin1(family.extension));
    QFile::remove(recorded);
    prompts().answerFile(recorded);
    press(logger ? int(CDataLogger::SaveButton) : int(CTrends::SaveButton));
    ASSERT_TRUE(QFile::exists(recorded));
    for (const auto& sources : { std::span<const SourceRow>(TestRunSources), std::span<const SourceRow>(FileSources) })
        for (const SourceRow& source : sources) {
            SCOPED_TRACE(source.name);
            showSource(
                source, device, recorded, QString::fromLatin1(family.extension),
                [&](const QString& file) {
                    prompts().answerFile(file);
                    press(logger ? int(CDataLogger::LoadButton) : int(CTrends::LoadButton));
                    EXPECT_EQ(prompts().pendingAnswers(), 0);
                },
                family.modelSetting);
            const Printed printed = printWith(
                shown, [&] { press(logger ? int(CDataLogger::PrintButton) : int(CTrends::PrintReportButton)); });
            SimTestHooks::faults(this->device(device.path)).clear();
            expectHead(printed, source, device, family.piece);
        }
}

INSTANTIATE_TEST_SUITE_P(EachDevice, TestReportHeadOfLoggerAndTrends,
    ::testing::Combine(::testing::ValuesIn(Devices), ::testing::ValuesIn(LoggedFamilies)), rowName<LoggedFamily>);

// Each page that saves and prints a run of the connected device: the four
// test pages, the data logger and the trends page.
struct RunFamily {
    const char* name;
    int code;
    const char* extension;
    const char* piece; // of the proposed PDF name
    const char* when; // when the run asked for its tag, as its boxes say
};

const RunFamily RunFamilies[] = {
    { "ramp", 41, "rmp", "_RampReport_", "the test ran" },
    { "step", 42, "stp", "_StepTestReport_", "the test ran" },
    { "HDRL", 43, "hdr", "_HDRLTestReport_", "the test ran" },
    { "partial stroke", 46, "pst", "_PSTReport_", "the test ran" },
    { "data logger", 44, "lgr", "_DataLoggerReport_", "the logging started" },
    { "trends", 45, "trd", "_TrendReport_", "the trends were retrieved" },
};

class TestReportHeadOfARunWhoseTagWasNotRead : public TestReportHeadTest,
                                               public ::testing::WithParamInterface<std::tuple<DeviceRow, RunFamily>>
{
protected:
    const RunFamily& family() const { return std::get<1>(GetParam()); }
    bool logged() const { return family().code == 44 || family().code == 45; }
    FormPage& resultPage()
    {
        switch (family().code) {
        case 44:
            return page("CDataLogger");
        case 45:
            return page("CTrends");
        default:
            return testPage(family().code);
        }
    }
    void press(int id) { resultPage().controlAs<QAbstractButton>(id)->click(); }
    // A whole run: a test to its end, a minute's logging stopped after 20 s,
    // every row of the trends retrieved.
    void runOnce()
    {
        switch (family().code) {
        case 44:
            press(CDataLogger::StartButton);
            clock().advance(20000);
            press(CDataLogger::StopButton);
            clock().advance(1000);
            break;
        case 45:
            press(CTrends::RetrieveButton);
            clock().advance((TrendsRules::RowCount + 2) * CTrends::RowMs);
            break;
        default:
            runResult(family().code);
        }
    }
    void pressSaveButton()
    {
        switch (family().code) {
        case 44:
            press(CDataLogger::SaveButton);
            break;
        case 45:
            press(CTrends::SaveButton);
            break;
        default:
            pressSave(family().code);
        }
    }
    void saveTo(const QString& file)
    {
        prompts().answerFile(file);
        pressSaveButton();
    }
    void pressPrint()
    {
        switch (family().code) {
        case 44:
            press(CDataLogger::PrintButton);
            break;
        case 45:
            press(CTrends::PrintReportButton);
            break;
        default:
            printTestReport(family().code);
        }
    }
    Printed printRun(const std::function<void()>& answersBefore = {})
    {
        return printWith(
            resultPage(), [this] { pressPrint(); }, answersBefore);
    }
    // The family's own words for when its tag was asked for.
    QString boxText(const QString& testPageText, const QString& tag = QString()) const
    {
        QString text = QString(testPageText)
                           .replace(QStringLiteral("when the test ran"),
                               QStringLiteral("when ") + QString::fromLatin1(family().when));
        return tag.isNull() ? text : text.arg(tag);
    }
};

TEST_P(TestReportHeadOfARunWhoseTagWasNotRead, ItIsSavedAndPrintedAsTagNotReadUntilTheUserAnswersTheOfferOnce)
{
    const DeviceRow& device = std::get<0>(GetParam());
    SCOPED_TRACE(std::string(device.path) + ", " + family().name);
    const QString tag = QString::fromLatin1(device.tag);
    const QString ext = QString::fromLatin1(family().extension);
    const QString piece = QString::fromLatin1(family().piece);
    showOn(device.path, family().code);
    SimFaults& faults = SimTestHooks::faults(this->device(device.path));
    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    runOnce();
    if (HasFatalFailure())
        return;
    const auto head = [](const QString& name) {
        return QStringLiteral("DEVICE TAG ID: ") + name + QStringLiteral("           DEVICE VERSION: ");
    };
    const QString notReadName = QStringLiteral("TAG-NOT-READ") + piece;

    // Printed with the tag still not read: the device's run, named so, no box.
    Printed printed = printRun();
    EXPECT_TRUE(printed.deviceLine.startsWith(head(QStringLiteral("TAG NOT READ"))))
        << printed.deviceLine.toStdString();
    EXPECT_TRUE(printed.pdfName.startsWith(notReadName)) << printed.pdfName.toStdString();
    EXPECT_EQ(prompts().messageTexts(), QStringList(PrintQuestion));

    // Saved so: the user is told first, and Cancel saves nothing.
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdCancel, boxText(TagNotReadSaved));
    pressSaveButton();
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 1u) << "no file dialog";
    EXPECT_EQ(prompts().records()[0].message.buttons, Prompts::Buttons::OkCancel);
    const QString notRead = tempPath(QStringLiteral("notread.") + ext);
    QFile::remove(notRead);
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdOk, boxText(TagNotReadSaved));
    saveTo(notRead);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 2u);
    EXPECT_TRUE(prompts().records()[1].dialog.initialName.startsWith(QStringLiteral("TAG-NOT-READ_20")))
        << prompts().records()[1].dialog.initialName.toStdString();
    EXPECT_EQ(savedTag(notRead), QStringLiteral("TAG NOT READ"));

    // The device answers again, under another tag than the run's start
    // could have had: it is offered once. No is the user's answer for the
    // run: it is saved as not read with no second box, and nothing more is
    // asked at the next Print or Save.
    faults.clear();
    this->device(device.path).setTag("FV-9    ");
    const QString refused = tempPath(QStringLiteral("refused.") + ext);
    QFile::remove(refused);
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdNo, boxText(TagOfferedToSave, QStringLiteral("FV-9")));
    saveTo(refused);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 2u) << "the offer, then the file dialog";
    EXPECT_EQ(prompts().records()[0].message.buttons, Prompts::Buttons::YesNo);
    EXPECT_TRUE(prompts().records()[1].dialog.initialName.startsWith(QStringLiteral("TAG-NOT-READ_20")))
        << prompts().records()[1].dialog.initialName.toStdString();
    EXPECT_EQ(savedTag(refused), QStringLiteral("TAG NOT READ"));
    printed = printRun();
    EXPECT_EQ(prompts().messageTexts(), QStringList(PrintQuestion));
    EXPECT_TRUE(printed.deviceLine.startsWith(head(QStringLiteral("TAG NOT READ"))))
        << printed.deviceLine.toStdString();
    EXPECT_TRUE(printed.pdfName.startsWith(notReadName)) << printed.pdfName.toStdString();
    prompts().clearRecords();
    saveTo(refused);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(prompts().records().size(), 1u) << "no box";
    EXPECT_EQ(savedTag(refused), QStringLiteral("TAG NOT READ"));

    // Another run whose tag was not read, the device given another tag
    // before the Print. Yes at a Print makes the tag it gives now the run's:
    // the report names it, and a Save then asks nothing and proposes it.
    this->device(device.path).setTag(QByteArray(device.tag).leftJustified(8, ' '));
    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    runOnce();
    if (HasFatalFailure())
        return;
    faults.clear();
    this->device(device.path).setTag("FV-9    ");
    const QString renamed = QStringLiteral("FV-9");
    printed = printRun([&] { prompts().answerMessage(Prompts::IdYes, boxText(TagOfferedToPrint, renamed)); });
    EXPECT_TRUE(printed.deviceLine.startsWith(head(renamed))) << printed.deviceLine.toStdString();
    EXPECT_TRUE(printed.pdfName.startsWith(renamed + piece)) << printed.pdfName.toStdString();
    const QString takenAtPrint = tempPath(QStringLiteral("taken-at-print.") + ext);
    QFile::remove(takenAtPrint);
    prompts().clearRecords();
    saveTo(takenAtPrint);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 1u) << "no box";
    EXPECT_TRUE(prompts().records()[0].dialog.initialName.startsWith(renamed + QStringLiteral("_20")))
        << prompts().records()[0].dialog.initialName.toStdString();
    EXPECT_EQ(savedTag(takenAtPrint), renamed);
    this->device(device.path).setTag(QByteArray(device.tag).leftJustified(8, ' '));

    // A third, No at a Print: printed and then saved as not read, asked once.
    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    runOnce();
    if (HasFatalFailure())
        return;
    faults.clear();
    printed = printRun([&] { prompts().answerMessage(Prompts::IdNo, boxText(TagOfferedToPrint, tag)); });
    EXPECT_TRUE(printed.deviceLine.startsWith(head(QStringLiteral("TAG NOT READ"))))
        << printed.deviceLine.toStdString();
    EXPECT_TRUE(printed.pdfName.startsWith(notReadName)) << printed.pdfName.toStdString();
    const QString refusedAtPrint = tempPath(QStringLiteral("refused-at-print.") + ext);
    QFile::remove(refusedAtPrint);
    prompts().clearRecords();
    saveTo(refusedAtPrint);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(prompts().records().size(), 1u) << "no box";
    EXPECT_EQ(savedTag(refusedAtPrint), QStringLiteral("TAG NOT READ"));

    // A fourth, Yes at a Save: saved and printed under the device's tag.
    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    runOnce();
    if (HasFatalFailure())
        return;
    faults.clear();
    const QString taken = tempPath(QStringLiteral("taken.") + ext);
    QFile::remove(taken);
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdYes, boxText(TagOfferedToSave, tag));
    saveTo(taken);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 2u);
    EXPECT_TRUE(prompts().records()[1].dialog.initialName.startsWith(tag + QStringLiteral("_20")))
        << prompts().records()[1].dialog.initialName.toStdString();
    EXPECT_EQ(savedTag(taken), tag);
    printed = printRun();
    EXPECT_EQ(prompts().messageTexts(), QStringList(PrintQuestion));
    EXPECT_TRUE(printed.deviceLine.startsWith(head(tag))) << printed.deviceLine.toStdString();
    EXPECT_TRUE(printed.pdfName.startsWith(tag + piece)) << printed.pdfName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachDevice, TestReportHeadOfARunWhoseTagWasNotRead,
    ::testing::Combine(::testing::ValuesIn(Devices), ::testing::ValuesIn(RunFamilies)), rowName<RunFamily>);
