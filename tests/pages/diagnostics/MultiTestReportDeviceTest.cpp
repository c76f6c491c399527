// The hub's report is of the connected device: its head names that device,
// each section prints that device's result, and a page that shows a file of
// another device has its section left out, saying why, after the user is
// told; a page that holds nothing prints its section as a test without a
// result. Read back from the laid-out report and its PDF.
#include "DiagnosticsHubPageTest.h"

#include "ReportTestSupport.h"
#include "SimTestHooks.h"

#include "controls/Plot.h"
#include "core/PlotConfiguration.h"
#include "diagnostics/ShownResult.h"
#include "partial_stroke/CPSTReport.h"
#include "report/ReportDocument.h"
#include "step/CStepTestReport.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <tuple>

namespace
{

const QString NotThisDevice
    = QStringLiteral("The report is of %1. It leaves out what these pages show, a file of another device:\n\n%2"
                     "\n\nOK: the report is made without them. Cancel: no report is made.");
// With every ticked test left out: the device's name, then a line a test.
const QString NothingOfThisDevice = QStringLiteral("There is no result of %1 to print. The report leaves out what "
                                                   "these pages show, a file of another device:\n\n%2");
// The same with every ticked test showing a file whose device cannot be told.
const QString NothingKnownOfThisDevice = QStringLiteral("There is no result of %1 to print. The report leaves out "
                                                        "what these pages show, a file whose device is not "
                                                        "known:\n\n%2");
const QString UnknownPrefix = QStringLiteral("a file whose device is not known: ");
// A file without a tag is named first: "a file without a tag (K90), whose device is not known".
const QString UnknownSuffix = QStringLiteral(", whose device is not known");
const QString PrintQuestion = QStringLiteral("Do you want to print the Report?");

// The one box of a Print that leaves out the only ticked test, from how the
// log names the file it shows ("a file of PV-101 (K90)", "a file without a
// tag (K90)", "a file whose device is not known: PV-101") and the device.
QString nothingPrintedBox(const QString& test, const QString& shown, const QString& device)
{
    if (shown.startsWith(UnknownPrefix))
        return NothingKnownOfThisDevice.arg(device, test + QStringLiteral(": ") + shown.mid(UnknownPrefix.size()));
    if (shown.endsWith(UnknownSuffix))
        return NothingKnownOfThisDevice.arg(device, test + QStringLiteral(": ") + shown.chopped(UnknownSuffix.size()));
    const QString file = shown.startsWith(QStringLiteral("a file of ")) ? shown.mid(10) : shown;
    return NothingOfThisDevice.arg(device, test + QStringLiteral(": ") + file);
}

class MultiTestReportDeviceTest : public DiagnosticsHubPrintTest
{
protected:
    void showHubWithOwnFolder(const char* path)
    {
        showHub(path);
        ownProgramFolder({ "AllTestReport.xml", "AllTestReport_K40.xml" });
    }
    // The hub and its device gone, for the next case to show its own.
    void closeHub()
    {
        m_app.reset();
        SimTestHooks::reset();
        qunsetenv("STROKEWISE_HOME");
    }

    // A partial stroke file saved under `tag`, saying it was recorded on
    // `model` (0: saying nothing of it), dated 3/14/2025, that passed.
    QString pstFile(const char* tag, uint8_t model)
    {
        Plot source;
        const IPlotPtr plot(&source);
        CPSTReport record;
        ConfigurePSTPlotControl(plot);
        record.SetupPSTPlotChannels(plot);
        for (const char* channel : { "Position", "Command", "Port1", "ILCmd", "ILPOS" })
            for (int k = 0; k < 40; ++k)
                source.ChannelByName(QString::fromLatin1(channel))->AddXY(k * 50.0, 85.0 - k * 0.4);
        ResultModelChannel::write(plot, model);
        record.m_strTag = AutoString(tag);
        record.m_strStartPosition = AutoString("85");
        record.m_strStopPosition = AutoString("70");
        record.m_strTimeToTarget = AutoString("5");
        record.m_strTestDuration = AutoString("7");
        record.m_strBreakAwayTime = AutoString("1.25");
        record.m_strBreakAwayPressure = AutoString("30");
        record.m_strTimeToTargetResult = AutoString("3");
        record.m_strResult = AutoString("Pass");
        record.m_strTestDate = AutoString("3/14/2025");
        const QString path = tempPath(QStringLiteral("%1-%2.pst").arg(QString::fromLatin1(tag)).arg(model));
        prompts().answerFile(path);
        record.SavePST(plot);
        return path;
    }

    // A step file saved under `tag`, saying it was recorded on `model`;
    // `lost` readings missing from its middle.
    QString stepFile(const char* tag, uint8_t model, int lost = 0)
    {
        Plot source;
        const IPlotPtr plot(&source);
        CStepTestReport record;
        ConfigureStepTestPlotControl(plot);
        record.SetupStepTestPlotChannels(plot);
        for (const char* channel : { "Position", "Command", "Port1", "ILCmd", "ILPOS" })
            for (int k = 0; k < 30; ++k)
                source.ChannelByName(QString::fromLatin1(channel))
                    ->AddXY(k * 0.5, k >= 14 && k < 14 + lost ? std::nan("") : k < 10 ? 25.0 : 60.0);
        ResultModelChannel::write(plot, model);
        record.m_strTag = AutoString(tag);
        record.m_strStartPosition = AutoString("25");
        record.m_strStopPosition = AutoString("60");
        record.m_strHoldTime = AutoString("5");
        record.m_strTestDate = AutoString("2/7/2025");
        const QString path = tempPath(QStringLiteral("%1-%2.stp").arg(QString::fromLatin1(tag)).arg(model));
        prompts().answerFile(path);
        record.SaveStepTest(plot);
        return path;
    }

    void loadPst(const QString& file)
    {
        select(PstCode);
        clock().advance(1000);
        prompts().answerFile(file, QStringLiteral("Open Partial Stroke Test Results"));
        pst().OnLoad();
        ASSERT_EQ(pst().windowText(CPartialStrokeTest::StatusEdit), QStringLiteral("Off line data"));
        select(DiagnosticCode);
        clock().advance(1000);
    }
    void loadStep(const QString& file)
    {
        select(StepTestCode);
        clock().advance(1000);
        prompts().answerFile(file, QStringLiteral("Open Step Test Results"));
        step().OnLoadResults();
        select(DiagnosticCode);
        clock().advance(1000);
    }

    // The device's own HDRL run, through the hub, its result not saved.
    void runHDRL()
    {
        tick(D::HDRLBox);
        fillParameters();
        prompts().answerMessage(Prompts::IdYes, Movement);
        prompts().answerMessage(Prompts::IdCancel, SaveQuestion);
        click(D::StartButton);
        processEvents();
        runUntil([this] { return runEnded(); });
        ASSERT_EQ(listed().value(1), QStringLiteral("HDRL test completed"));
    }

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
    int points(const IPlotPtr& plot) { return plot->ChannelByName(QStringLiteral("Position"))->Count(); }
};

TEST_F(MultiTestReportDeviceTest, TheReportIsOfTheConnectedDeviceAndSaysWhyAFileOfAnotherIsLeftOut)
{
    // On each model: the device's own HDRL run, another model's file on one
    // page and nothing on a third, all three ticked.
    const struct {
        const char* path;
        const char* device; // as the report names it
        const char* model; // the running head of its definition
        const char* otherModel;
        int fileBox; // the page that shows the other device's file
        int emptyBox; // the page that holds nothing
        const char* noteField;
        const char* emptyField;
        std::vector<const char*> fileValues; // the left-out section's values
        const char* fileDevice; // the file's, as the box names it
        const char* note;
    } cases[] = {
        { K40Path, "PV-102 (K40)", "K40 positioner", "K90 positioner", D::PSTBox, D::StepBox, "PSTDeviceNote",
            "StepDeviceNote", { "PSTStartPosn", "PSTTimeTargetValue", "PSTStartPosn1", "PSTResultValue" },
            "Partial Stroke Test: PV-101 (K90)", "Left out: a file of PV-101 (K90), not this device's." },
        { K90Path, "PV-101 (K90)", "K90 positioner", "K40 positioner", D::StepBox, D::PSTBox, "StepDeviceNote",
            "PSTDeviceNote", { "StepStartPosn", "StepStopPosn", "StepHoldTime" }, "Step Test: PV-102 (K40)",
            "Left out: a file of PV-102 (K40), not this device's." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        showHubWithOwnFolder(c.path);
        runHDRL();
        const bool k40 = c.path == std::string(K40Path);
        if (k40)
            loadPst(pstFile("PV-101", 5));
        else
            loadStep(stepFile("PV-102", 6));
        const IPlotPtr filePlot = k40 ? pst().plot() : step().plot();
        const int filePoints = points(filePlot);
        tick(c.fileBox);
        tick(c.emptyBox);
        ASSERT_TRUE(hubChecked(D::HDRLBox));

        // Enter on the box makes the report of the device's own results.
        const qsizetype logged = logTexts().filter(QStringLiteral("multi-test report")).size();
        const QString pdf = tempPath(QStringLiteral("device.pdf"));
        prompts().clearRecords();
        prompts().pressEnter(NotThisDevice.arg(QString::fromLatin1(c.device), QString::fromLatin1(c.fileDevice)));
        prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(D::PrintButton);
        ASSERT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_GE(prompts().records().size(), 2u);
        EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message) << "the box comes before the report";
        ASSERT_TRUE(QFileInfo::exists(pdf));

        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        const QString tag = QString::fromLatin1(c.device).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: ") + tag)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.model))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.otherModel))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ACTUATOR INFO"))) << "the device's own head";
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.note))) << text.toStdString();
        EXPECT_TRUE(prompts().records()[1].dialog.initialName.startsWith(tag + QStringLiteral("_MultiTestReport_")));

        // The device's HDRL run, as its page shows it, dated and pictured.
        for (const auto& [field, edit] :
            std::initializer_list<std::pair<const char*, int>> { { "lblAverageValue", CHDRLTest::HysDeadAverageEdit },
                { "lblMaximumValueReapt", CHDRLTest::RepeatMaximumEdit },
                { "lblLinearErrorValue", CHDRLTest::LinearityEdit } }) {
            EXPECT_EQ(fieldText(field), hdrl().windowText(edit).trimmed()) << field;
            EXPECT_NE(fieldText(field), QStringLiteral("NA")) << field;
        }
        EXPECT_EQ(fieldText("lblPosSettlingTimeValue"), QStringLiteral("6"));
        EXPECT_FALSE(fieldText("HDRLlblTestDateResult").isEmpty());
        EXPECT_TRUE(pictured("HDRLRampGrph"));
        EXPECT_EQ(fieldText("HDRLDeviceNote"), QString());

        // The other device's file: no value, no date, no picture, and why.
        EXPECT_EQ(fieldText(c.noteField), QString::fromLatin1(c.note));
        for (const char* field : c.fileValues)
            EXPECT_EQ(fieldText(field), QStringLiteral("NA")) << field;
        EXPECT_FALSE(pictured(k40 ? "PSTRampGrph" : "StepRampGrph"));
        EXPECT_EQ(fieldText(k40 ? "PSTlblTestDateResult" : "SteplblTestDateResult"), QString());

        // The page that holds nothing prints as a test without a result, and says nothing of a device.
        EXPECT_EQ(fieldText(k40 ? "StepStartPosn" : "PSTStartPosn"), QStringLiteral("NA"));
        EXPECT_EQ(fieldText(c.emptyField), QString());
        // The ramp, not ticked, is left out as before.
        EXPECT_EQ(fieldText("StartPosn"), QStringLiteral("NA"));
        EXPECT_EQ(fieldText("RampDeviceNote"), QString());

        EXPECT_EQ(logTexts().filter(QStringLiteral("multi-test report")).mid(logged),
            QStringList(QStringLiteral("CDiagnosticsMain multi-test report: the %1 shows a file of %2, left out of "
                                       "the report of %3")
                            .arg(QString::fromLatin1(c.fileDevice).section(QLatin1Char(':'), 0, 0),
                                QString::fromLatin1(c.fileDevice).section(QStringLiteral(": "), 1),
                                QString::fromLatin1(c.device))));
        // Nothing a page shows is lost.
        EXPECT_EQ(points(filePlot), filePoints);
        if (k40) {
            EXPECT_EQ(pst().windowText(CPartialStrokeTest::StatusEdit), QStringLiteral("Off line data"));
        }
        m_app.reset();
        qunsetenv("STROKEWISE_HOME");
    }
}

TEST_F(MultiTestReportDeviceTest, CancelAtTheBoxMakesNoReportAndChangesNothing)
{
    showHubWithOwnFolder(K40Path);
    runHDRL();
    loadPst(pstFile("PV-101", 5));
    tick(D::PSTBox);
    const int points = this->points(pst().plot());
    prompts().clearRecords();
    prompts().answerMessage(Prompts::IdCancel,
        NotThisDevice.arg(QStringLiteral("PV-102 (K40)"), QStringLiteral("Partial Stroke Test: PV-101 (K90)")));
    click(D::PrintButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    ASSERT_EQ(prompts().records().size(), 1u);
    EXPECT_EQ(prompts().records()[0].message.buttons, Prompts::Buttons::OkCancel);
    EXPECT_EQ(fileDialogs(), 0) << "no report is made";
    EXPECT_EQ(this->points(pst().plot()), points);
    EXPECT_TRUE(hubChecked(D::PSTBox));
    EXPECT_TRUE(hubChecked(D::HDRLBox));
    EXPECT_EQ(logTexts().filter(QStringLiteral("multi-test report")).value(1),
        QStringLiteral("CDiagnosticsMain multi-test report: cancelled"));
}

TEST_F(MultiTestReportDeviceTest, AFileIsTheDevicesWhenBothItsTagAndItsModelAreTheDevices)
{
    // On the K40, PV-102, a partial stroke file alone ticked: printed as the
    // device's result, or left out, which leaves nothing to print.
    const struct {
        const char* tag;
        uint8_t model; // 0: the file does not say
        const char* leftOut; // empty: printed as the device's result
    } cases[] = {
        { "PV-102", 6, "" },
        { "  PV-102  ", 6, "" },
        { "PV-102", 5, "a file of PV-102 (K90)" },
        { "PV-101", 6, "a file of PV-101 (K40)" },
        // An older file says nothing of its model: whose it is cannot be
        // told, whatever its tag, and it is never named by the connected model.
        { "PV-102", 0, "a file whose device is not known: PV-102" },
        { "PV-101", 0, "a file whose device is not known: PV-101" },
        // A run's file whose tag was not read is no device's that can be
        // told, unless it says another model.
        { "TAG NOT READ", 6, "a file whose tag was not read (K40), whose device is not known" },
        { "TAG NOT READ", 5, "a file whose tag was not read (K90)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.model));
        showHubWithOwnFolder(K40Path);
        loadPst(pstFile(c.tag, c.model));
        tick(D::PSTBox);
        const bool own = QString::fromLatin1(c.leftOut).isEmpty();
        const qsizetype logged = logTexts().size();
        prompts().clearRecords();
        const QString pdf = tempPath(QStringLiteral("one.pdf"));
        QFile::remove(pdf);
        if (own) {
            prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
            prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        } else {
            // The box names the file's device, as a section left out would.
            prompts().answerMessage(Prompts::IdOk,
                nothingPrintedBox(QStringLiteral("Partial Stroke Test"), QString::fromLatin1(c.leftOut),
                    QStringLiteral("PV-102 (K40)")));
        }
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        EXPECT_EQ(prompts().messages().size(), 1u) << "one box: the question to print, or why nothing is printed";
        if (!own) {
            EXPECT_EQ(fileDialogs(), 0);
            EXPECT_FALSE(QFileInfo::exists(pdf));
            EXPECT_EQ(logTexts().mid(logged).filter(QStringLiteral("CDiagnosticsMain")),
                QStringList({ QStringLiteral("CDiagnosticsMain multi-test report: the Partial Stroke Test shows ")
                        + QString::fromLatin1(c.leftOut) + QStringLiteral(", left out of the report of PV-102 (K40)"),
                    QStringLiteral("CDiagnosticsMain PrintMultiTestReport: no result to print") }));
            m_app.reset();
            qunsetenv("STROKEWISE_HOME");
            continue;
        }
        EXPECT_EQ(fieldText("PSTDeviceNote"), QString());
        EXPECT_EQ(fieldText("PSTResultValue"), QStringLiteral("Pass"));
        EXPECT_EQ(fieldText("PSTlblTestDateResult"), QStringLiteral("3/14/2025"));
        EXPECT_TRUE(pictured("PSTRampGrph"));
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: PV-102"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("K40 positioner")));
        EXPECT_FALSE(text.contains(QStringLiteral("K90 positioner")));
        m_app.reset();
        qunsetenv("STROKEWISE_HOME");
    }
}

TEST_F(MultiTestReportDeviceTest, EveryTickedTestLeftOutIsNoReportAndTheBoxNamesEachFilesDevice)
{
    // Each ticked page shows a file the report leaves out: there is nothing
    // of the device to print, so there is no report and no head read from
    // the device. The pages do show results: the one box says whose, as the
    // report's box for a file left out does, not to run a test first.
    const struct {
        const char* path;
        const char* stepTag;
        uint8_t stepModel;
        const char* pstTag; // none: the partial stroke is not ticked
        uint8_t pstModel;
        QStringList logged;
        const char* box;
    } cases[] = {
        { K90Path, "PV-102", 6, nullptr, 0,
            { "the Step Test shows a file of PV-102 (K40), left out of the report of PV-101 (K90)" },
            "There is no result of PV-101 (K90) to print. The report leaves out what these pages show, a file of "
            "another device:\n\nStep Test: PV-102 (K40)" },
        { K40Path, "PV-101", 5, nullptr, 0,
            { "the Step Test shows a file of PV-101 (K90), left out of the report of PV-102 (K40)" },
            "There is no result of PV-102 (K40) to print. The report leaves out what these pages show, a file of "
            "another device:\n\nStep Test: PV-101 (K90)" },
        // Another tag on the device's own model, and a file without a tag
        // while the device names its own.
        { K40Path, "PV-7", 6, "", 6,
            { "the Step Test shows a file of PV-7 (K40), left out of the report of PV-102 (K40)",
                "the Partial Stroke Test shows a file without a tag (K40), left out of the report of PV-102 (K40)" },
            "There is no result of PV-102 (K40) to print. The report leaves out what these pages show, a file of "
            "another device:\n\nStep Test: PV-7 (K40)\nPartial Stroke Test: a file without a tag (K40)" },
        { K90Path, "", 5, nullptr, 0,
            { "the Step Test shows a file without a tag (K90), left out of the report of PV-101 (K90)" },
            "There is no result of PV-101 (K90) to print. The report leaves out what these pages show, a file of "
            "another device:\n\nStep Test: a file without a tag (K90)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.stepTag);
        showHubWithOwnFolder(c.path);
        loadStep(stepFile(c.stepTag, c.stepModel));
        tick(D::StepBox);
        if (c.pstTag) {
            loadPst(pstFile(c.pstTag, c.pstModel));
            tick(D::PSTBox);
        }
        prompts().clearRecords();
        const qsizetype logged = logTexts().size();
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.box));
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_EQ(prompts().records().size(), 1u) << "one box, no file dialog";
        EXPECT_EQ(prompts().messages()[0].buttons, Prompts::Buttons::Ok);
        EXPECT_EQ(prompts().messages()[0].caption, std::optional<QString>(app().MessageCaption()));
        QStringList expected;
        for (const QString& line : c.logged)
            expected << QStringLiteral("CDiagnosticsMain multi-test report: ") + line;
        expected << QStringLiteral("CDiagnosticsMain PrintMultiTestReport: no result to print");
        EXPECT_EQ(logTexts().mid(logged).filter(QStringLiteral("CDiagnosticsMain")), expected);
        // Nothing a page shows is lost, and the boxes stay as the user ticked them.
        EXPECT_EQ(step().windowText(CStepTest::StatusEdit), QStringLiteral("Off line data"));
        EXPECT_TRUE(hubChecked(D::StepBox));
        closeHub();
    }
}

TEST_F(MultiTestReportDeviceTest, AFileWithoutATagIsTheDevicesOnlyWhileTheDeviceAnswersThatItHasNoTagEither)
{
    // A step file of the K90's own model beside nothing else, ticked; the
    // device's tag read answered or lost as the file is loaded and as the
    // report is made.
    enum class Lost { Never, AtTheLoad, AtThePrint, AtTheLoadAndThePrint };
    const struct {
        const char* fileTag;
        Lost lost;
        const char* leftOut; // the log line's end; empty: printed as the device's result
        const char* head; // the tag the report's head names
        const char* deviceTag = "PV-101";
    } cases[] = {
        // A lost tag read names no tag, and no file can be told the
        // device's: not even one without a tag, nor one of its own tag.
        { "", Lost::AtThePrint,
            "a file without a tag (K90), whose device is not known, left out of the report of the connected K90", "" },
        { "", Lost::Never, "a file without a tag (K90), left out of the report of PV-101 (K90)", "PV-101" },
        { "PV-101", Lost::Never, "", "PV-101" },
        // An older file keeps the blanks the device pads its tag with; an
        // edited one may have them in front too.
        { "PV-101  ", Lost::Never, "", "PV-101" },
        { "  PV-101  ", Lost::Never, "", "PV-101" },
        { "PV-101", Lost::AtThePrint,
            "a file whose device is not known: PV-101 (K90), left out of the report of the connected K90", "" },
        { "PV-101", Lost::AtTheLoadAndThePrint,
            "a file whose device is not known: PV-101 (K90), left out of the report of the connected K90", "" },
        // Only the tag read as the report is made counts.
        { "PV-101", Lost::AtTheLoad, "", "PV-101" },
        // The device answers that it has no tag: a file without one is its
        // own, and the report names the device as a Save names its file.
        { "", Lost::Never, "", "NO TAG", "" },
        { "PV-101", Lost::Never, "a file of PV-101 (K90), left out of the report of the connected K90", "", "" },
        // A run's file whose tag was not read cannot be told the device's.
        { "TAG NOT READ", Lost::Never,
            "a file whose tag was not read (K90), whose device is not known, left out of the report of PV-101 (K90)",
            "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.fileTag + "', the device's '" + c.deviceTag + "', the tag read lost "
            + std::to_string(int(c.lost)));
        showHubWithOwnFolder(K90Path);
        SimFaults& faults = SimTestHooks::faults(device(K90Path));
        if (c.lost == Lost::AtTheLoad || c.lost == Lost::AtTheLoadAndThePrint)
            faults.inject(SimFault::NoResponse, 1000, 13);
        loadStep(stepFile(c.fileTag, 5));
        faults.clear();
        tick(D::StepBox);
        device(K90Path).setTag(QByteArray(c.deviceTag));
        if (c.lost == Lost::AtThePrint || c.lost == Lost::AtTheLoadAndThePrint)
            faults.inject(SimFault::NoResponse, 1000, 13);
        const bool own = QString::fromLatin1(c.leftOut).isEmpty();
        const qsizetype logged = logTexts().size();
        prompts().clearRecords();
        if (!own) {
            // "<the file's device>, left out of the report of <the device>"
            const QStringList names
                = QString::fromLatin1(c.leftOut).split(QStringLiteral(", left out of the report of "));
            prompts().answerMessage(
                Prompts::IdOk, nothingPrintedBox(QStringLiteral("Step Test"), names.at(0), names.at(1)));
        } else {
            prompts().answerFile(tempPath(QStringLiteral("tag.pdf")), QStringLiteral("Save MultiTest Report As"));
            prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        }
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        if (!own) {
            EXPECT_EQ(fileDialogs(), 0) << "the only test ticked is left out: no report";
            EXPECT_EQ(logTexts().mid(logged).filter(QStringLiteral("CDiagnosticsMain")),
                QStringList({ QStringLiteral("CDiagnosticsMain multi-test report: the Step Test shows ")
                        + QString::fromLatin1(c.leftOut),
                    QStringLiteral("CDiagnosticsMain PrintMultiTestReport: no result to print") }));
        } else {
            ASSERT_EQ(fileDialogs(), 1);
            EXPECT_EQ(prompts().messages().size(), 1u) << "no box naming a file of another device";
            EXPECT_EQ(fieldText("StepDeviceNote"), QString());
            EXPECT_EQ(fieldText("StepStartPosn"), QStringLiteral("25"));
            EXPECT_EQ(fieldText("SteplblTestDateResult"), QStringLiteral("2/7/2025"));
            // The tag without the blanks the device or an older file pads it with.
            EXPECT_TRUE(fieldText("DeviceLine")
                            .startsWith(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(c.head)
                                + QStringLiteral("           DEVICE VERSION: ")))
                << fieldText("DeviceLine").toStdString();
        }
        closeHub();
    }
}

TEST_F(MultiTestReportDeviceTest, AFileOfTheDeviceItselfPrintsUnderTheDevicesWholeHead)
{
    // A file the connected device recorded (its tag and model) is the
    // device's result: the head is the device's as read, its version and
    // actuator and valve lines printed, not the bare head of a loaded file.
    const struct {
        const char* path;
        const char* tag;
        uint8_t model;
        const char* actuatorLine;
    } cases[] = {
        { K90Path, "PV-101", 5,
            "ACTUATOR INFO --> Size: P-100, Manufacturer: Tevo, Type: Linear (piston), Spring Type: Heavy duty" },
        { K40Path, "PV-102", 6,
            "ACTUATOR INFO --> Size: T-6, Manufacturer: Ostelm, Type: Linear (piston), Spring Type: Heavy duty" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        showHubWithOwnFolder(c.path);
        loadStep(stepFile(c.tag, c.model));
        tick(D::StepBox);
        prompts().clearRecords();
        prompts().answerFile(tempPath(QStringLiteral("own.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_EQ(fileDialogs(), 1);
        EXPECT_EQ(fieldText("StepStartPosn"), QStringLiteral("25"));
        const QString deviceLine = fieldText("DeviceLine");
        EXPECT_TRUE(deviceLine.startsWith(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(c.tag)))
            << deviceLine.toStdString();
        EXPECT_TRUE(deviceLine.contains(QStringLiteral("DEVICE VERSION: Rev "))) << deviceLine.toStdString();
        // The device's own actuator and valve, as the simulated positioners hold them.
        EXPECT_EQ(fieldText("ActInfoLine"), QString::fromLatin1(c.actuatorLine));
        EXPECT_EQ(fieldText("BodInfoLine"),
            QStringLiteral("VALVE BODY INFO --> Model: Corla 20, Body Size: 1.0 INCH, Flow Direction: Flow Under, "
                           "Fail Position: Closed"));
        m_app.reset();
        qunsetenv("STROKEWISE_HOME");
    }
}

TEST_F(MultiTestReportDeviceTest, ARunIsTheDevicesWhateverItsTagAndTheBoxListsTheFilesOfEachKindApart)
{
    // On each model: the device's own HDRL run, made while its tag read went
    // unanswered; a step file of the other model; a partial stroke file of
    // the device's model saved by a run whose tag was not read. All three
    // ticked, the tag read answered as the report is made.
    const struct {
        const char* path;
        const char* device;
        const char* box;
        const char* stepNote;
        const char* pstNote;
    } cases[] = {
        { K90Path, "PV-101 (K90)",
            "The report is of PV-101 (K90). It leaves out what these pages show, a file of another device:\n\nStep "
            "Test: PV-102 (K40)\n\nand a file whose device is not known:\n\nPartial Stroke Test: a file whose tag was "
            "not read (K90)\n\nOK: the report is made without them. Cancel: no report is made.",
            "Left out: a file of PV-102 (K40), not this device's.",
            "Left out: a file whose tag was not read (K90), whose device is not known." },
        { K40Path, "PV-102 (K40)",
            "The report is of PV-102 (K40). It leaves out what these pages show, a file of another device:\n\nStep "
            "Test: PV-101 (K90)\n\nand a file whose device is not known:\n\nPartial Stroke Test: a file whose tag was "
            "not read (K40)\n\nOK: the report is made without them. Cancel: no report is made.",
            "Left out: a file of PV-101 (K90), not this device's.",
            "Left out: a file whose tag was not read (K40), whose device is not known." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        showHubWithOwnFolder(c.path);
        const bool k40 = c.path == std::string(K40Path);
        SimFaults& faults = SimTestHooks::faults(device(c.path));
        faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        runHDRL();
        faults.clear();
        loadStep(stepFile(k40 ? "PV-101" : "PV-102", k40 ? 5 : 6));
        loadPst(pstFile("TAG NOT READ", k40 ? 6 : 5));
        tick(D::StepBox);
        tick(D::PSTBox);
        ASSERT_TRUE(hubChecked(D::HDRLBox));
        prompts().clearRecords();
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.box));
        // The run's tag was not read: its one question, answered Yes.
        const QString tag = QString::fromLatin1(c.device).section(QLatin1Char(' '), 0, 0);
        prompts().answerMessage(Prompts::IdYes,
            QStringLiteral("The device's tag could not be read when the test ran. The device now gives the tag \"%1\". "
                           "Print the result with this tag?\n\nYes: the result takes the tag \"%1\". No: it is "
                           "printed as \"TAG NOT READ\". Your answer holds for every later save and print of this "
                           "result.")
                .arg(tag));
        prompts().answerFile(tempPath(QStringLiteral("kinds.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_EQ(fileDialogs(), 1);
        // The run prints as the device's, with no note; each file says why it is left out.
        EXPECT_EQ(fieldText("lblPosSettlingTimeValue"), QStringLiteral("6"));
        EXPECT_EQ(fieldText("HDRLDeviceNote"), QString());
        EXPECT_EQ(fieldText("StepDeviceNote"), QString::fromLatin1(c.stepNote));
        EXPECT_EQ(fieldText("PSTDeviceNote"), QString::fromLatin1(c.pstNote));
        EXPECT_EQ(fieldText("StepStartPosn"), QStringLiteral("NA"));
        EXPECT_EQ(fieldText("PSTResultValue"), QStringLiteral("NA"));
        closeHub();
    }
}

TEST_F(MultiTestReportDeviceTest, WithTheDevicesTagNotReadItsOwnRunPrintsAndItsOwnFileCannotBeTold)
{
    // On each model, the tag read lost as the report is made: the device's
    // HDRL run prints, its own step file is left out as a file whose device
    // is not known, under the connected model's name. The report is named by
    // the tag the run ran with, or, where that was not read either, as a run
    // whose tag was not read: never by a blank.
    const struct {
        const char* path;
        const char* tag;
        uint8_t model;
        bool runTagLost; // the tag read lost as the run started too
        const char* head; // the tag the report's head names
        const char* pdfStart;
        const char* box;
    } cases[] = {
        { K90Path, "PV-101", 5, false, "PV-101", "PV-101_MultiTestReport_",
            "The report is of the connected K90. It leaves out what these pages show, a file whose device is not "
            "known:\n\nStep Test: PV-101 (K90)\n\nOK: the report is made without them. Cancel: no report is made." },
        { K40Path, "PV-102", 6, false, "PV-102", "PV-102_MultiTestReport_",
            "The report is of the connected K40. It leaves out what these pages show, a file whose device is not "
            "known:\n\nStep Test: PV-102 (K40)\n\nOK: the report is made without them. Cancel: no report is made." },
        { K90Path, "PV-101", 5, true, "TAG NOT READ", "TAG-NOT-READ_MultiTestReport_",
            "The report is of the connected K90. It leaves out what these pages show, a file whose device is not "
            "known:\n\nStep Test: PV-101 (K90)\n\nOK: the report is made without them. Cancel: no report is made." },
        { K40Path, "PV-102", 6, true, "TAG NOT READ", "TAG-NOT-READ_MultiTestReport_",
            "The report is of the connected K40. It leaves out what these pages show, a file whose device is not "
            "known:\n\nStep Test: PV-102 (K40)\n\nOK: the report is made without them. Cancel: no report is made." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.runTagLost ? ", the run's tag not read" : ""));
        showHubWithOwnFolder(c.path);
        SimFaults& faults = SimTestHooks::faults(device(c.path));
        if (c.runTagLost)
            faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        runHDRL();
        faults.clear();
        loadStep(stepFile(c.tag, c.model));
        tick(D::StepBox);
        faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        prompts().clearRecords();
        prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.box));
        prompts().answerFile(tempPath(QStringLiteral("lost.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_EQ(fileDialogs(), 1);
        EXPECT_EQ(fieldText("lblPosSettlingTimeValue"), QStringLiteral("6"));
        EXPECT_EQ(fieldText("StepDeviceNote"),
            QStringLiteral("Left out: a file whose device is not known: ") + QString::fromLatin1(c.tag)
                + (c.model == 5 ? QStringLiteral(" (K90).") : QStringLiteral(" (K40).")));
        EXPECT_TRUE(fieldText("DeviceLine")
                        .startsWith(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(c.head)
                            + QStringLiteral("           DEVICE VERSION: ")))
            << fieldText("DeviceLine").toStdString();
        for (const ScriptedPrompts::Record& record : prompts().records()) {
            if (record.kind == ScriptedPrompts::Kind::File) {
                EXPECT_TRUE(record.dialog.initialName.startsWith(QString::fromLatin1(c.pdfStart)))
                    << record.dialog.initialName.toStdString();
            }
        }
        closeHub();
    }
}

TEST_F(MultiTestReportDeviceTest, ASectionWhoseResultLostSamplesSaysHowManyOverItsPictures)
{
    // The step page shows the device's own file, with readings lost in its
    // middle or none; the hub's report says so over the step's picture as
    // the step page's own report does, and says nothing of a whole file.
    const QString note
        = QStringLiteral("3 samples lost: the gaps in the plot are missing readings, not valve movement.");
    for (const int lost : { 3, 0 }) {
        SCOPED_TRACE(lost);
        showHubWithOwnFolder(K40Path);
        loadStep(stepFile("PV-102", 6, lost));
        tick(D::StepBox);
        const QString pdf = tempPath(QStringLiteral("lost.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_EQ(text.count(note), lost ? 1 : 0) << text.toStdString();
        EXPECT_FALSE(!lost && text.contains(QStringLiteral("lost"))) << text.toStdString();
        closeHub();
    }
}

TEST_F(MultiTestReportDeviceTest, WithNoTestTickedPrintAsksForATestWhateverThePagesShow)
{
    // The step page shows a loaded file of the device: the user is not told
    // to run a test or load a file, but to tick a test.
    for (const auto& [path, tag, model] :
        { std::tuple(K90Path, "PV-101", uint8_t(5)), std::tuple(K40Path, "PV-102", uint8_t(6)) }) {
        SCOPED_TRACE(path);
        showHubWithOwnFolder(path);
        loadStep(stepFile(tag, model));
        for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
            ASSERT_FALSE(hubChecked(box)) << box;
        prompts().clearRecords();
        device(path).clearRequests();
        prompts().answerMessage(
            Prompts::IdOk, QStringLiteral("There is no result to print. Tick a test to print first."));
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        ASSERT_EQ(prompts().records().size(), 1u) << "one box, no file dialog";
        EXPECT_EQ(prompts().messages()[0].buttons, Prompts::Buttons::Ok);
        EXPECT_TRUE(device(path).requests().empty()) << "no header read for a report";
        EXPECT_EQ(step().windowText(CStepTest::StatusEdit), QStringLiteral("Off line data"));
        closeHub();
    }
}

} // namespace

// The hub prints a run whose tag was not read as it started under the
// run's one answer: it asks the run's own question where the device gives a
// tag now, and the answer is the run's from then on (asked once, wherever,
// in the hub or on the run's own page); while the device gives none, or
// after No, the run prints "TAG NOT READ".
// The run: the hub's own HDRL run, or a step run on the step page.
constexpr int HDRLRunPage = 43;
constexpr int StepRunPage = 42;

struct HubRunTagRow {
    const char* name;
    bool runTagLost; // as the run started
    // Each Print in turn: whether the tag read is lost then, the answer to
    // the run's question (0: not asked), the tag the head names, and
    // whether it is the run's own page that prints rather than the hub.
    struct Print {
        bool tagLost;
        int answer;
        const char* head;
        bool onRunPage = false;
    };
    std::vector<Print> prints;
    // The run's page: the hub's HDRL run, or a step run that the hub then prints.
    int runPage = HDRLRunPage;
};

void PrintTo(const HubRunTagRow& row, std::ostream* os)
{
    *os << row.name;
}

class HubRunTag : public MultiTestReportDeviceTest, public ::testing::WithParamInterface<HubRunTagRow>
{
protected:
    void runStepOnItsPage()
    {
        select(StepTestCode);
        clock().advance(1000);
        typeSettings("30", "70", "6");
        startTest();
        runToCompletion();
        ASSERT_EQ(text(CStepTest::StatusEdit), QStringLiteral("Test completed"));
        select(DiagnosticCode);
        clock().advance(1000);
        tick(D::StepBox);
    }
    // The run's own page prints its result: the head of the PDF.
    QString printedOnRunPage(int pageCode)
    {
        select(pageCode);
        clock().advance(1000);
        const QString pdf = tempPath(QStringLiteral("own.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf,
            pageCode == StepTestCode ? QStringLiteral("Save Step Test Report As")
                                     : QStringLiteral("Save HDRL Test Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        printTestReport(pageCode);
        select(DiagnosticCode);
        clock().advance(1000);
        return ReportTestSupport::pdfText(pdf).simplified();
    }
};

TEST_P(HubRunTag, TheRunsTagIsAskedOnceAndItsAnswerIsTheRunsWhereverPrinted)
{
    const HubRunTagRow& row = GetParam();
    showHubWithOwnFolder(K40Path);
    ownProgramFolder({ "StepTestRept_K40.xml", "HDRLTestRept_K40.xml" });
    SimFaults& faults = SimTestHooks::faults(device(K40Path));
    if (row.runTagLost)
        faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    if (row.runPage == StepTestCode)
        runStepOnItsPage();
    else
        runHDRL();
    faults.clear();
    int n = 0;
    for (const HubRunTagRow::Print& print : row.prints) {
        SCOPED_TRACE("print " + std::to_string(++n) + (print.onRunPage ? " on the run's page" : " in the hub"));
        if (print.tagLost)
            faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        prompts().clearRecords();
        if (print.answer != 0) {
            prompts().answerMessage(print.answer,
                QStringLiteral("The device's tag could not be read when the test ran. The device now gives the tag "
                               "\"PV-102\". Print the result with this tag?\n\nYes: the result takes the tag "
                               "\"PV-102\". No: it is printed as \"TAG NOT READ\". Your answer holds for every later "
                               "save and print of this result."));
        }
        const QString named = QString::fromLatin1(print.head).replace(QLatin1Char(' '), QLatin1Char('-'));
        if (print.onRunPage) {
            const QString text = printedOnRunPage(row.runPage);
            EXPECT_EQ(prompts().pendingAnswers(), 0) << "the question is asked only where the row answers it";
            EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(print.head)))
                << text.toStdString();
            for (const ScriptedPrompts::Record& record : prompts().records()) {
                if (record.kind == ScriptedPrompts::Kind::File)
                    EXPECT_TRUE(record.dialog.initialName.startsWith(named + QLatin1Char('_')))
                        << record.dialog.initialName.toStdString();
            }
            faults.clear();
            continue;
        }
        prompts().answerFile(tempPath(QStringLiteral("tag.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        click(D::PrintButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0) << "the question is asked only where the row answers it";
        EXPECT_TRUE(fieldText("DeviceLine")
                        .startsWith(QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(print.head)
                            + QStringLiteral("           DEVICE VERSION: ")))
            << fieldText("DeviceLine").toStdString();
        for (const ScriptedPrompts::Record& record : prompts().records()) {
            if (record.kind == ScriptedPrompts::Kind::File)
                EXPECT_TRUE(record.dialog.initialName.startsWith(named + QStringLiteral("_MultiTestReport_")))
                    << record.dialog.initialName.toStdString();
        }
        faults.clear();
    }
    closeHub();
}

INSTANTIATE_TEST_SUITE_P(HDRLRun, HubRunTag,
    ::testing::Values(HubRunTagRow { "tag_read", false, { { false, 0, "PV-102" }, { true, 0, "PV-102" } } },
        HubRunTagRow { "not_read_answered_yes", true, { { false, Prompts::IdYes, "PV-102" }, { true, 0, "PV-102" } } },
        HubRunTagRow { "not_read_answered_no", true,
            { { false, Prompts::IdNo, "TAG NOT READ" }, { false, 0, "TAG NOT READ" } } },
        HubRunTagRow { "not_read_not_yet_answered", true,
            { { true, 0, "TAG NOT READ" }, { false, Prompts::IdYes, "PV-102" }, { false, 0, "PV-102" } } },
        HubRunTagRow { "not_read_answered_no_in_the_hub_printed_on_its_page", true,
            { { false, Prompts::IdNo, "TAG NOT READ" }, { false, 0, "TAG NOT READ", true } } }),
    [](const ::testing::TestParamInfo<HubRunTagRow>& info) { return std::string(info.param.name); });

// A step run on its own page, printed by the hub: the page's question is
// the run's, whichever of the two asks it first.
INSTANTIATE_TEST_SUITE_P(StepRun, HubRunTag,
    ::testing::Values(
        HubRunTagRow { "tag_read", false, { { false, 0, "PV-102" }, { true, 0, "PV-102" } },
            StepRunPage },
        HubRunTagRow { "not_read_answered_no_in_the_hub", true,
            { { false, Prompts::IdNo, "TAG NOT READ" }, { false, 0, "TAG NOT READ", true },
                { false, 0, "TAG NOT READ" } },
            StepRunPage },
        HubRunTagRow { "not_read_answered_yes_on_its_page", true,
            { { false, Prompts::IdYes, "PV-102", true }, { true, 0, "PV-102" } }, StepRunPage },
        HubRunTagRow { "not_read_answered_no_on_its_page", true,
            { { false, Prompts::IdNo, "TAG NOT READ", true }, { false, 0, "TAG NOT READ" } },
            StepRunPage },
        HubRunTagRow { "not_read_not_yet_answered", true,
            { { true, 0, "TAG NOT READ" }, { true, 0, "TAG NOT READ", true }, { false, Prompts::IdYes, "PV-102" },
                { false, 0, "PV-102", true } },
            StepRunPage }),
    [](const ::testing::TestParamInfo<HubRunTagRow>& info) { return std::string(info.param.name); });
