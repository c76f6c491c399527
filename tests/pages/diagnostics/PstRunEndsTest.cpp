// What a partial stroke run keeps of its results however it ends: the
// figures it reached, as the device gave them at its end, and no value for
// those it did not reach (stopped, left, its results unanswered) or the
// device did not measure, never the figures of an earlier run nor 0.00. The page after the run, the saved
// file, the page after its Load and both reports (the page's and the hub's)
// say the same, in the same text.
#include "TestPageResultTest.h"

#include "ReportTestSupport.h"

#include "core/PlotConfiguration.h"
#include "report/ReportControl.h"

#include <QRegularExpression>

#include <cmath>

namespace
{

using P = CPartialStrokeTest;

// The four result fields of the page, in the order of the file's "Results".
constexpr int FigureEdits[]
    = { P::BreakAwayTimeEdit, P::BreakAwayPressureEdit, P::TimeToTargetResultEdit, P::ResultEdit };

class PstRunEndsTest : public TestPageResultTest
{
protected:
    void showPage(const char* path = K90Path)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(PstCode);
        clock().advance(1000);
        ownProgramFolder({ "PSTestRept.xml", "AllTestReport.xml", "PSTestRept_K40.xml", "AllTestReport_K40.xml" });
    }
    void typeSettings(const char* start, const char* stop, const char* target, const char* duration)
    {
        runSettingsTyped = { { P::StartEdit, start }, { P::StopEdit, stop }, { P::TimeToTargetEdit, target },
            { P::DurationEdit, duration } };
        for (const auto& [edit, text] : runSettingsTyped)
            pst().setWindowText(edit, QString::fromLatin1(text));
    }
    void startRun()
    {
        prompts().answerMessage(Prompts::IdYes, Movement);
        pst().StartPartialStrokeTest();
        ASSERT_TRUE(pst().testRunning());
    }
    void toEnd()
    {
        for (qint64 passed = 0; passed < 900000 && pst().testRunning(); passed += 500)
            clock().advance(500);
        ASSERT_FALSE(pst().testRunning());
    }
    void retrieve()
    {
        pst().StartSignatureRetrieval();
        for (qint64 passed = 0; passed < 900000 && pst().retrieving(); passed += 500)
            clock().advance(500);
        ASSERT_FALSE(pst().retrieving());
    }
    QStringList figuresShown()
    {
        QStringList out;
        for (int id : FigureEdits)
            out << pst().windowText(id);
        return out;
    }
    // The file's "Results" points, each as "%.2f" or "NaN".
    static QStringList resultsOf(const QString& path)
    {
        Plot file;
        file.LoadDataFile(path);
        QStringList out;
        const IPlotChannelPtr results = file.ChannelByName(QStringLiteral("Results"));
        for (int k = 0; results && k < results->Count(); ++k) {
            const double y = results->GetY(k);
            out << (std::isnan(y) ? QStringLiteral("NaN") : QString::asprintf("%.2f", y));
        }
        return out;
    }
    // The page's report: its four result fields as laid out, and its text
    // read back from the PDF.
    std::pair<QStringList, QString> printPage(const QString& pdf)
    {
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save PST ReportAs"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        pst().OnPrintReport();
        const ReportDocument document = pst().findChild<ReportControl*>()->layoutDocument();
        QStringList fields;
        for (const char* key : { "StartPosn1", "PressureValue", "TimeTargetValueInfo", "ResultValue" }) {
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            fields << (item ? item->text : QStringLiteral("<no such field>"));
        }
        return { fields, ReportTestSupport::pdfText(pdf).simplified() };
    }

    // The time and position axes: min and span of each.
    std::vector<double> axes()
    {
        const IPlotAxisPtr time = pst().plot()->XAxisByName(QStringLiteral("Time"));
        const IPlotAxisPtr position = pst().plot()->YAxisByName(QStringLiteral("Position"));
        return { time->GetMin(), time->GetSpan(), position->GetMin(), position->GetSpan() };
    }

    // The file of a run stopped before it recorded anything, as an earlier
    // version saved one: the run's settings, no figure and no point.
    QString fileOfAStoppedRun(const char* name)
    {
        CPSTReport stopped;
        stopped.m_strStartPosition = AutoString("90");
        stopped.m_strStopPosition = AutoString("30");
        stopped.m_strTimeToTarget = AutoString("7");
        stopped.m_strTestDuration = AutoString("20");
        stopped.m_strTag = AutoString("PV-101");
        Plot source;
        ConfigurePSTPlotControl(IPlotPtr(&source));
        stopped.SetupPSTPlotChannels(IPlotPtr(&source));
        const QString file = tempPath(QString::fromLatin1(name));
        prompts().answerFile(file);
        stopped.SavePST(IPlotPtr(&source));
        return file;
    }

    Settings runSettingsTyped;
};

} // namespace

TEST_F(PstRunEndsTest, EachWayARunEndsKeepsOnlyWhatItReachedInTheFileTheLoadedPageAndTheReport)
{
    enum class End { Completed, Stopped, LeftThePage, ResultsUnanswered };
    struct Case {
        const char* name;
        // A run to its end on 80 -> 60 % (3 s, 5 s) shown and saved first.
        bool earlierRun;
        End end;
        // The page's result fields after the run, its Load and in its report.
        QStringList figures;
        // The file's "Results": break-away time, pressure, time to target, code.
        QStringList saved;
    };
    const QStringList none { QString(), QString(), QString(), QString() };
    const QStringList noFigure { "NaN", "NaN", "NaN", "NaN" };
    const Case cases[] = {
        { "completed", false, End::Completed, { "0.37", "22.28", "3.49", "Fail" },
            { "0.37", "22.28", "3.49", "0.00" } },
        { "stopped before any result", false, End::Stopped, none, noFigure },
        { "stopped after a completed run", true, End::Stopped, none, noFigure },
        { "left the page after a completed run", true, End::LeftThePage, none, noFigure },
        { "results unanswered after a completed run", true, End::ResultsUnanswered, none, noFigure },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPage();
        if (c.earlierRun) {
            typeSettings("80", "60", "3", "5");
            startRun();
            toEnd();
            ASSERT_EQ(figuresShown(), QStringList({ "0.37", "22.28", "3.49", "Fail" }));
            retrieve();
            saveResult(PstCode, tempPath(QStringLiteral("earlier.pst")));
        }
        switch (c.end) {
        case End::Completed:
            typeSettings("80", "60", "3", "5");
            startRun();
            toEnd();
            break;
        case End::Stopped:
            typeSettings("90", "30", "7", "20");
            startRun();
            clock().advance(4000);
            pst().StopPartialStrokeTest();
            break;
        case End::LeftThePage:
            typeSettings("90", "30", "7", "20");
            startRun();
            clock().advance(4000);
            prompts().answerMessage(Prompts::IdYes, DiagnosticTestPage::LeaveWhileRunning);
            select(DashboardCode);
            clock().advance(1000);
            select(PstCode);
            clock().advance(1000);
            break;
        case End::ResultsUnanswered:
            typeSettings("80", "60", "3", "5");
            startRun();
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 175);
            toEnd();
            break;
        }
        ASSERT_FALSE(pst().testRunning());
        EXPECT_EQ(figuresShown(), c.figures) << "after the run";
        // 80 -> 60 % over 5 s: 6 s from 0, positions from 50; 90 -> 30 % over
        // 20 s: 21 s, positions from 20.
        const std::vector<double> runAxes = c.end == End::Stopped || c.end == End::LeftThePage
            ? std::vector<double> { 0, 21000, 20, 90 }
            : std::vector<double> { 0, 6000, 50, 60 };
        EXPECT_EQ(axes(), runAxes) << "after the run";
        // A run stopped before it recorded anything is no result: Print and
        // Save say so, as before any run. Its file as an earlier version
        // saved it still loads.
        const bool recordedNothing = c.end == End::Stopped || c.end == End::LeftThePage;
        QString file = tempPath(QStringLiteral("run.pst"));
        QStringList texts;
        if (recordedNothing) {
            QFile::remove(file);
            prompts().answerMessage(
                Prompts::IdOk, QStringLiteral("There is no result to print. Run the test or load a file first."));
            pst().OnPrintReport();
            prompts().answerMessage(
                Prompts::IdOk, QStringLiteral("There is no result to save. Run the test or load a file first."));
            pst().SavePstFile();
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_FALSE(QFile::exists(file));
            file = fileOfAStoppedRun("stopped.pst");
        } else {
            const auto [ranFields, ranText] = printPage(tempPath(QStringLiteral("ran.pdf")));
            EXPECT_EQ(ranFields, c.figures) << "the run's report";
            texts << ranText;
            saveResult(PstCode, file);
        }
        EXPECT_EQ(resultsOf(file), c.saved);
        // Some other result shown between, so that the Load has to bring back
        // every field itself.
        if (c.earlierRun) {
            loadResult(PstCode, tempPath(QStringLiteral("earlier.pst")));
            // Its read-out's points fit the axes.
            EXPECT_EQ(axes(), std::vector<double>({ 0, 7000, 0, 100 })) << "the earlier run loaded";
        }
        loadResult(PstCode, file);
        EXPECT_EQ(figuresShown(), c.figures) << "after its Load";
        EXPECT_EQ(axes(), runAxes) << "after its Load";
        const auto [loadedFields, loadedText] = printPage(tempPath(QStringLiteral("loaded.pdf")));
        EXPECT_EQ(loadedFields, c.figures) << "the loaded file's report";
        texts << loadedText;
        for (const QString& text : texts) {
            // Each result line as the paper reads it: its figure or nothing.
            const bool reached = !c.figures.front().isEmpty();
            EXPECT_EQ(text.contains(QStringLiteral("Time: 0.37 sec Pressure: 22.28 psi")), reached)
                << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Time to Target: 3.49 sec")), reached) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Result: Fail")), reached) << text.toStdString();
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b0\\.00\\b")))) << text.toStdString();
        }
        if (c.end == End::Stopped || c.end == End::LeftThePage) {
            // A file without points, loaded after a run of other settings,
            // shows the axes its own run showed, not that run's.
            typeSettings("80", "60", "3", "5");
            startRun();
            toEnd();
            ASSERT_EQ(axes(), std::vector<double>({ 0, 6000, 50, 60 }));
            loadResult(PstCode, file);
            EXPECT_EQ(axes(), runAxes) << "loaded after another run";
        }
        // Saved again from the loaded page: still no value where it had none.
        const QString again = tempPath(QStringLiteral("again.pst"));
        saveResult(PstCode, again);
        EXPECT_EQ(resultsOf(again), c.saved);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(PstRunEndsTest, EveryFigureIsOneTextOnThePageAndInBothReportsRunAndLoaded)
{
    // Each row: the page's field, its key in the page's report and in the
    // hub's, and the one text all of them hold for the run and its file.
    struct Row {
        const char* name;
        int edit;
        const char* pageKey;
        const char* hubKey;
        const char* text;
    };
    const Row rows[] = {
        { "start position", P::StartEdit, "StartPosn", "PSTStartPosn", "90" },
        { "stop position", P::StopEdit, "StopPosn", "PSTStopPosn", "50" },
        { "time to target set", P::TimeToTargetEdit, "TimeTargetValue", "PSTTimeTargetValue", "5" },
        { "test duration", P::DurationEdit, "TestDuration", "PSTTestDuration", "8" },
        { "break-away time", P::BreakAwayTimeEdit, "StartPosn1", "PSTStartPosn1", "0.26" },
        // The same text from a run as from its file: no leading blank.
        { "break-away pressure", P::BreakAwayPressureEdit, "PressureValue", "PSTPressureValue", "24.60" },
        { "time to target reached", P::TimeToTargetResultEdit, "TimeTargetValueInfo", "TimeTargetValueInfo",
            "3.90" }, // two decimals from a run as from its file
        { "result", P::ResultEdit, "ResultValue", "PSTResultValue", "Pass" },
    };
    showPage();
    typeSettings("90", "50", "5", "8");
    startRun();
    toEnd();
    retrieve();
    const auto pageReport = [this] {
        printPage(tempPath(QStringLiteral("page.pdf")));
        return pst().findChild<ReportControl*>()->layoutDocument();
    };
    const auto hubReport = [this] {
        select(DiagnosticCode);
        clock().advance(1000);
        for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
            if (hubChecked(box) != (box == D::PSTBox))
                click(box);
        prompts().answerFile(tempPath(QStringLiteral("hub.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        click(D::PrintButton);
        ReportDocument document = hub().report()->layoutDocument();
        select(PstCode);
        clock().advance(1000);
        return document;
    };
    const auto field = [](const ReportDocument& document, const char* key) {
        const ReportPageItem* item = document.find(QString::fromLatin1(key));
        return item ? item->text : QStringLiteral("<no such field>");
    };
    for (const char* stage : { "run", "loaded" }) {
        SCOPED_TRACE(stage);
        if (QString::fromLatin1(stage) == QStringLiteral("loaded")) {
            const QString file = tempPath(QStringLiteral("figures.pst"));
            saveResult(PstCode, file);
            loadResult(PstCode, file);
        }
        QStringList shown;
        for (const Row& row : rows)
            shown << pst().windowText(row.edit);
        const ReportDocument page = pageReport();
        const ReportDocument hubDocument = hubReport();
        for (size_t k = 0; k < std::size(rows); ++k) {
            const Row& row = rows[k];
            SCOPED_TRACE(row.name);
            const QString text = QString::fromLatin1(row.text);
            EXPECT_EQ(shown[qsizetype(k)], text) << "on the page";
            EXPECT_EQ(field(page, row.pageKey), text) << "in the page's report";
            EXPECT_EQ(field(hubDocument, row.hubKey), text) << "in the hub's report";
        }
    }
}

TEST_F(PstRunEndsTest, AFileWrittenBeforeLoadsWithItsFiguresAndSavesThemAgain)
{
    // Its "Results" hold numbers only, as every file did before a figure
    // could be kept as no value.
    const QString before
        = QStringLiteral(SW_TEST_SOURCE_DIR "/../../../fuzz/corpus/fuzz_plot_data_file/partial_stroke.pst");
    ASSERT_EQ(resultsOf(before), QStringList({ "2.00", "32.00", "655.35", "0.00" }));
    showPage();
    loadResult(PstCode, before);
    EXPECT_EQ(figuresShown(), QStringList({ "2.00", "32.00", "-", "Fail" }));
    const QString again = tempPath(QStringLiteral("again.pst"));
    saveResult(PstCode, again);
    EXPECT_EQ(resultsOf(again), resultsOf(before));
}

TEST_F(PstRunEndsTest, ARunThatNeverBreaksAwayHasNoBreakAwayPressureOnThePageInItsFileAfterLoadAndInBothReports)
{
    // The valve asked to stay where it stands never breaks away: the device
    // says so in its break-away time and gives 0 for the pressure, which is
    // then no pressure at all. The device's own verdict stands: the valve was
    // at its target in time.
    for (const char* model : { K90Path, K40Path }) {
        SCOPED_TRACE(model);
        showPage(model);
        typeSettings("50", "50", "3", "2");
        startRun();
        toEnd();
        const QStringList figures { "-", "-", "0.00", "Pass" };
        EXPECT_EQ(figuresShown(), figures) << "after the run";
        EXPECT_EQ(pst().windowText(P::StatusEdit), QStringLiteral("Test completed"));
        retrieve();
        const auto printed = [this](const char* name) {
            const auto [fields, text] = printPage(tempPath(QString::fromLatin1(name)));
            EXPECT_TRUE(text.contains(QStringLiteral("Time: - sec Pressure: - psi"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Result: Pass"))) << text.toStdString();
            return fields;
        };
        EXPECT_EQ(printed("ran.pdf"), figures) << "the run's report";
        const auto hubPressure = [this] {
            select(DiagnosticCode);
            clock().advance(1000);
            for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox })
                if (hubChecked(box) != (box == D::PSTBox))
                    click(box);
            prompts().answerFile(tempPath(QStringLiteral("hub.pdf")), QStringLiteral("Save MultiTest Report As"));
            prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
            click(D::PrintButton);
            const ReportDocument document = hub().report()->layoutDocument();
            const ReportPageItem* item = document.find(QStringLiteral("PSTPressureValue"));
            const QString text = item ? item->text : QStringLiteral("<no such field>");
            select(PstCode);
            clock().advance(1000);
            return text;
        };
        EXPECT_EQ(hubPressure(), QStringLiteral("-")) << "the hub's report of the run";

        const QString file = tempPath(QStringLiteral("still.pst"));
        saveResult(PstCode, file);
        EXPECT_EQ(resultsOf(file), QStringList({ "655.35", "NaN", "0.00", "1.00" }));
        loadResult(PstCode, file);
        EXPECT_EQ(figuresShown(), figures) << "after its Load";
        EXPECT_EQ(printed("loaded.pdf"), figures) << "the loaded file's report";
        EXPECT_EQ(hubPressure(), QStringLiteral("-")) << "the hub's report of the file";
        const QString again = tempPath(QStringLiteral("again.pst"));
        saveResult(PstCode, again);
        EXPECT_EQ(resultsOf(again), resultsOf(file));
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(PstRunEndsTest, AFileWrittenBeforeOfARunThatNeverBrokeAwayLoadsWithoutItsPressure)
{
    // Such a file holds 0.00 for the pressure the device gave beside its
    // "not measured" break-away time.
    CPSTReport record;
    Plot source;
    ConfigurePSTPlotControl(IPlotPtr(&source));
    record.SetupPSTPlotChannels(IPlotPtr(&source));
    record.m_strStartPosition = AutoString("50");
    record.m_strStopPosition = AutoString("50");
    record.m_strTimeToTarget = AutoString("3");
    record.m_strTestDuration = AutoString("2");
    record.m_strBreakAwayTime = AutoString("655.35");
    record.m_strBreakAwayPressure = AutoString("0.0");
    record.m_strTimeToTargetResult = AutoString("0.0");
    record.m_strResult = AutoString("Pass");
    record.m_nResult = 1;
    const QString before = tempPath(QStringLiteral("before.pst"));
    prompts().answerFile(before);
    record.SavePST(IPlotPtr(&source));
    ASSERT_EQ(resultsOf(before), QStringList({ "655.35", "0.00", "0.00", "1.00" }));
    showPage();
    loadResult(PstCode, before);
    EXPECT_EQ(figuresShown(), QStringList({ "-", "-", "0.00", "Pass" }));
    const auto [fields, text] = printPage(tempPath(QStringLiteral("before.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Time: - sec Pressure: - psi"))) << text.toStdString();
    // Saved again, it keeps no pressure rather than a 0.00 no run measured.
    const QString again = tempPath(QStringLiteral("again.pst"));
    saveResult(PstCode, again);
    EXPECT_EQ(resultsOf(again), QStringList({ "655.35", "NaN", "0.00", "1.00" }));
}
