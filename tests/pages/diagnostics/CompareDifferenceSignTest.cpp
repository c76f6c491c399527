// Every compare page states its differences in one sign, file 2 less file 1:
// the plotted difference traces, their legends on the screen and in the
// printed pictures, the difference fields beside the plot and the printed
// difference columns. Two saved files whose signals lie a known distance
// apart give a known difference in each. Two files that share no span of a
// view's x draw no difference there, and the view says so, on the page and
// on paper, over a picture of the view without the plot's own note. Files
// recorded on two models name each file's model beside its tag.
#include "AppFrameTest.h"

#include "CNavigationView.h"
#include "DrawnPlotTexts.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"

#include "controls/Plot.h"
#include "core/PlotConfiguration.h"
#include "diagnostics/CHDRLCompareView.h"
#include "diagnostics/CHDRLTest.h"
#include "diagnostics/CPSTCompare.h"
#include "diagnostics/CRampTestCompare.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepCompareView.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/ShownResult.h"
#include "hdrl/CHDRLReport.h"
#include "hdrl/HDRLTestChannels.h"
#include "partial_stroke/CPSTReport.h"
#include "ramp/CRampReport.h"
#include "ramp/RampTestChannels.h"
#include "report/PrintBackend.h"
#include "report/RecordingPrintBackend.h"
#include "step/CStepTestReport.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace
{

enum class Family { Step, Ramp, PartialStroke, Hdrl };

// A difference trace: every point of it, and its legend.
struct Plotted {
    const char* channel;
    double value;
    const char* legend;
};
// A difference field beside the plot.
struct Field {
    int id;
    const char* text;
};

struct Case {
    const char* what;
    const char* path;
    Family family;
    double offset1; // added to every signal of file 1 (HDRL: its second cycle)
    double offset2; // the same of file 2
    const char* breakAway2; // file 2's break-away time (partial stroke)
    std::vector<Plotted> plotted;
    std::vector<Field> fields;
    std::vector<const char*> printed; // runs of the printed report's text
    double later2 = 0.0; // how much later on its x axis file 2 was recorded
    bool timeOnly = false; // a step file 2 later only over time, its pressures against position in place
    uint8_t model1 = 0; // the model each file says it was recorded on (0: it does not say)
    uint8_t model2 = 0;
    // Each file's pressure unit code and file 2's length unit code (ramp);
    // 0: the file builder's own (bar for the step and ramp, psi for the
    // partial stroke, in. for the ramp's length).
    uint8_t pressureUnit1 = 0;
    uint8_t pressureUnit2 = 0;
    uint8_t lengthUnit2 = 0;
    // File 2 was recorded with other settings: the page asks before it takes it.
    bool otherSettings = false;
    const char* settlingTime2 = "6.5"; // file 2's position settling time (HDRL)
    // Readings each file lost, kept in it as points with no value.
    int lost1 = 0;
    int lost2 = 0;
};

// What one comparison showed and printed.
struct Outcome {
    std::vector<std::pair<std::string, std::vector<double>>> traces; // of the cases' difference channels
    std::vector<std::string> legends;
    std::vector<std::string> fields;
    QString printed;
    std::set<std::string> printedLegends; // legend entries of the report's pictures
    int signCaptions = 0; // the page's shown captions that name the sign of its difference columns
    QString note; // the plot's note once file 2 is open
    std::vector<bool> differenceBoxes; // each difference box ticked, once file 2 is open
    // The tags the page shows while the report's save dialog is open.
    std::vector<std::string> tagsWhileSaving;
};

const QString NoSpan = QStringLiteral("The two files share no span: no difference is drawn.");

// A file's reading at index `k`: none (as a run keeps a reading it lost)
// for the `lost` readings from `from` on.
double lostAt(int k, int from, int lost, double value)
{
    return k >= from && k < from + lost ? std::nan("") : value;
}

class CompareDifferenceSignTest : public AppFrameTest
{
protected:
    void SetUp() override
    {
        AppFrameTest::SetUp();
        PrintBackend::install(&m_printed);
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        AppFrameTest::TearDown();
    }

    // `later` moves every channel along its x; with `timeOnly`, only the
    // signals over time, so the pressures against position stay in place.
    QString stepFile(const QString& name, double offset, double later = 0.0, bool timeOnly = false, uint8_t model = 0,
        uint8_t pressureUnit = 0, int lost = 0)
    {
        Plot source;
        CStepTestReport record;
        ConfigureStepTestPlotControl(IPlotPtr(&source));
        record.SetupStepTestPlotChannels(IPlotPtr(&source));
        for (const char* channel :
            { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS", "PvPPort1", "PvPPort2" })
            for (int k = 0; k < 30; ++k) {
                const bool moved = !timeOnly || !QByteArray(channel).startsWith("PvP");
                source.ChannelByName(QString::fromLatin1(channel))
                    ->AddXY(k * 0.5 + (moved ? later : 0.0), lostAt(k, 10, lost, 30.0 + k + offset));
            }
        ResultModelChannel::write(IPlotPtr(&source), model);
        record.m_strTag = AutoString("FV-7");
        record.m_strStartPosition = AutoString("25");
        record.m_strStopPosition = AutoString("60");
        record.m_strHoldTime = AutoString("5");
        record.m_nPressureUnit = pressureUnit != 0 ? pressureUnit : 7;
        record.m_bPressureSensor = 1;
        record.m_bSingleActing = 0;
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Step Test Results As"));
        record.SaveStepTest(IPlotPtr(&source));
        return path;
    }

    QString rampFile(const QString& name, double offset, double later = 0.0, uint8_t model = 0,
        uint8_t pressureUnit = 0, uint8_t lengthUnit = 0, int lost = 0)
    {
        XYPlot source;
        CRampReport record;
        ConfigureRampPlotControl(IXYPlotPtr(&source));
        record.SetupRampPlotChannels(IXYPlotPtr(&source));
        for (const char* channel : RampTestChannels::SignalsInHidingOrder)
            for (int k = 0; k < 100; ++k)
                source.ChannelByName(QString::fromLatin1(channel))
                    ->AddXY(k * 0.5 + later, lostAt(k, 40, lost, k * 1.0 + offset));
        ResultModelChannel::write(IPlotPtr(&source), model);
        record.m_strTag = AutoString("FV-9");
        record.m_strStartPosition = AutoString("10");
        record.m_strStopPosition = AutoString("90");
        record.m_strHoldTime = AutoString("3");
        record.m_strTestDuration = AutoString("45");
        record.m_bBiDirectional = 1;
        record.m_bSingleActing = 0;
        record.m_bPressureSensor = 1;
        record.m_nPressureUnit = pressureUnit != 0 ? pressureUnit : 7;
        record.m_nLengthUnit = lengthUnit != 0 ? lengthUnit : 47;
        record.m_strActuatorSize = AutoString("50");
        record.m_strStrokeLength = AutoString("1.5");
        record.m_strSpringInitial = AutoString("3.25");
        record.m_strSpringFinal = AutoString("12.5");
        record.m_strSpringRate = AutoString("40");
        const QString path = tempPath(name);
        prompts().answerFile(path, QStringLiteral("Save Ramp Test Results As"));
        record.SaveRamp(IXYPlotPtr(&source));
        return path;
    }

    QString pstFile(const QString& name, double offset, const char* breakAway, double later = 0.0, uint8_t model = 0,
        uint8_t pressureUnit = 0, int lost = 0)
    {
        CPSTReport record;
        Plot source;
        ConfigurePSTPlotControl(IPlotPtr(&source));
        record.SetupPSTPlotChannels(IPlotPtr(&source));
        for (const char* channel : { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" })
            for (int k = 0; k < 60; ++k)
                source.ChannelByName(QString::fromLatin1(channel))
                    ->AddXY(k * 40.0 + later, lostAt(k, 20, lost, 85.0 - k * 0.2 + offset));
        ResultModelChannel::write(IPlotPtr(&source), model);
        record.m_strTag = AutoString("PV-101");
        record.m_strStartPosition = AutoString("85");
        record.m_strStopPosition = AutoString("70");
        record.m_strTimeToTarget = AutoString("5");
        record.m_strTestDuration = AutoString("7");
        record.m_strBreakAwayTime = AutoString(breakAway);
        record.m_strBreakAwayPressure = AutoString("30");
        record.m_strTimeToTargetResult = AutoString("3");
        record.m_bPressureSensor = 1;
        record.m_bSingleActing = 0;
        if (pressureUnit != 0)
            record.m_nPressureUnit = pressureUnit;
        const QString path = tempPath(name);
        prompts().answerFile(path);
        record.SavePST(IPlotPtr(&source));
        return path;
    }

    // An HDRL run whose second cycle lies `offset` above its first: its
    // repeatability maximum and linearity error are that offset.
    QString hdrlFile(
        const QString& name, double offset, uint8_t model = 0, const char* settlingTime = "6.5", int lost = 0)
    {
        CHDRLReport run;
        run.m_strPosSettlingTime = AutoString(settlingTime);
        run.m_strTag = AutoString("PV-7");
        Plot source;
        ConfigureHDRLPlotControl(IPlotPtr(&source));
        run.SetupHDRLPlotChannels(IPlotPtr(&source));
        for (int i = 0; i < 49; ++i) {
            const int k = (i + 1) / 2;
            const int step = i / 2;
            const double c = HDRLTestChannels::CommandPoints[size_t(step)];
            source.ChannelByName(QStringLiteral("Command"))->AddXY(6.5 * k, c);
            source.ChannelByName(QStringLiteral("Position"))
                ->AddXY(6.5 * k, lostAt(i, 20, lost, c + (step >= 13 ? offset : 0.0)));
        }
        for (int c : { 10, 30, 50, 70, 90 }) {
            source.ChannelByName(QStringLiteral("AverageError"))->AddXY(c, 0.1);
            source.ChannelByName(QStringLiteral("LeastSquareLine"))->AddXY(c, 0.1 + offset);
        }
        ResultModelChannel::write(IPlotPtr(&source), model);
        const QString path = tempPath(name);
        prompts().answerFile(path);
        run.SaveHDRL(IPlotPtr(&source));
        return path;
    }

    // Both files opened on the compare page `V`, what it shows read, then the
    // comparison printed.
    template <class V>
    Outcome compare(const Case& c, int pageCode, const QString& first, const QString& second, const char* openTitle,
        const char* saveTitle, std::initializer_list<const char*> definitions)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
        clock().advance(2000);
        tree().SelectItem(tree().itemForCode(pageCode));
        clock().advance(1000);
        V& view = page<V>();
        prompts().answerFile(first, QString::fromLatin1(openTitle));
        view.OnOpenFile1();
        EXPECT_TRUE(view.file1Loaded());
        prompts().answerFile(second, QString::fromLatin1(openTitle));
        if (c.otherSettings)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("Settings do not Match. Comparision may be Invalid. Do you wish to continue"));
        view.OnOpenFile2();
        EXPECT_TRUE(view.file2Loaded());

        Outcome seen;
        for (const Plotted& p : c.plotted) {
            const auto channel = view.plot()->ChannelByName(QString::fromLatin1(p.channel));
            seen.traces.emplace_back(p.channel, channel->data().ys);
            seen.legends.push_back(channel->GetTitle().toStdString());
        }
        for (const Field& f : c.fields)
            seen.fields.push_back(view.windowText(f.id).toStdString());
        seen.note = view.plot()->GetNote();
        if (c.family != Family::Hdrl)
            for (int box : { CompareBoxGrid::PositionDiff, CompareBoxGrid::CommandDiff,
                     CompareBoxGrid::RelayCommandDiff, CompareBoxGrid::RelayPositionDiff })
                seen.differenceBoxes.push_back(ComparePageKit::isChecked(view, box));
        if (m_beforePrint)
            m_beforePrint(view);
        for (const QLabel* label : view.template findChildren<QLabel*>())
            if (label->text() == QStringLiteral("(2 - 1)") && label->isVisibleTo(&view))
                ++seen.signCaptions;

        ownProgramFolder(definitions);
        const QString pdf = tempPath(QStringLiteral("compare.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf, QString::fromLatin1(saveTitle));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        prompts().whileFileDialogOpen([&view, &seen](const Prompts::FileDialog&) {
            for (int tag : { ComparePageKit::Tag1Edit, ComparePageKit::Tag2Edit })
                seen.tagsWhileSaving.push_back(view.windowText(tag).toStdString());
        });
        view.OnPrintReport();
        prompts().whileFileDialogOpen(nullptr);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        seen.printed = QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings())
            if (painting.texts.picture)
                for (const PlotPainter::DrawnText& entry : painting.texts.legendEntries)
                    seen.printedLegends.insert(entry.text.toStdString());
        return seen;
    }

    Outcome compare(const Case& c)
    {
        switch (c.family) {
        case Family::Step:
            return compare<CStepCompareView>(c, CStepCompareView::StepTestCode * 10 + 1,
                stepFile(QStringLiteral("one.stp"), c.offset1, 0.0, false, c.model1, c.pressureUnit1, c.lost1),
                stepFile(
                    QStringLiteral("two.stp"), c.offset2, c.later2, c.timeOnly, c.model2, c.pressureUnit2, c.lost2),
                "Open Step Test Results", "Save Step Test Compare Report As",
                { "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml" });
        case Family::Ramp:
            return compare<CRampTestCompare>(c, CRampTestCompare::RampTestCode * 10 + 1,
                rampFile(QStringLiteral("one.rmp"), c.offset1, 0.0, c.model1, c.pressureUnit1, 0, c.lost1),
                rampFile(QStringLiteral("two.rmp"), c.offset2, c.later2, c.model2, c.pressureUnit2, c.lengthUnit2,
                    c.lost2),
                "Open Ramp Test Results",
                "Save Ramp Compare Report As", { "RampTestCmpRept.xml", "RampTestCmpRept_K40.xml" });
        case Family::PartialStroke:
            return compare<CPSTCompare>(c, 461,
                pstFile(QStringLiteral("one.pst"), c.offset1, "1.25", 0.0, c.model1, c.pressureUnit1, c.lost1),
                pstFile(QStringLiteral("two.pst"), c.offset2, c.breakAway2, c.later2, c.model2, c.pressureUnit2,
                    c.lost2),
                "Open PST Results",
                "Save PST Compare ReportAs", { "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" });
        case Family::Hdrl:
            return compare<CHDRLCompareView>(c, CHDRLTest::CompareCode,
                hdrlFile(QStringLiteral("one.hdrl"), c.offset1, c.model1, "6.5", c.lost1),
                hdrlFile(QStringLiteral("two.hdrl"), c.offset2, c.model2, c.settlingTime2, c.lost2),
                "Open HDRL Test Results",
                "Save HDRL Compare ReportAs", { "HDRLTestCmpRept.xml", "HDRLTestCmpRept_K40.xml" });
        }
        return {};
    }

    RecordingPrintBackend m_printed;
    // Runs on the page once both files are open, before it prints.
    std::function<void(StripPage&)> m_beforePrint;
};

using PST = CPSTCompare;
using HDRL = CHDRLCompareView;

const Case CompareCases[] = {
    { "step, K90, file 2 above", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr,
        { { "PositionDiff", 2.5, "Position Delta (2 - 1)" }, { "ILPOSDiff", 2.5, "Pilot Relay Position Delta (2 - 1)" },
            { "PvPPort1Diff", 2.5, "Port1 Delta Pressure (2 - 1)" },
            { "PvPPort2Diff", 2.5, "Port2 Delta Pressure (2 - 1)" } },
        {}, {} },
    { "step, K40, file 2 below", "Sim/K40/PV-102", Family::Step, 0.0, -1.5, nullptr,
        { { "PositionDiff", -1.5, "Position Delta (2 - 1)" }, { "Port1Diff", -1.5, "Port1 Delta Pressure (2 - 1)" },
            { "PvPPort1Diff", -1.5, "Port1 Delta Pressure (2 - 1)" } },
        {}, {} },
    { "ramp, K90, file 2 below", "Sim/K90/PV-101", Family::Ramp, 0.0, -1.5, nullptr,
        { { "PositionDiff", -1.5, "Position Delta (2 - 1)" },
            { "PvPPort1_2Diff", -1.5, "Port 1 Delta Pressure(closing) (2 - 1)" },
            { "PosnvCmdOpenDiff", -1.5, "Position(opening) Delta (2 - 1)" },
            { "FrictionDiff", -1.5, "Friction Delta (2 - 1)" } },
        {}, {} },
    { "ramp, K40, file 2 above", "Sim/K40/PV-102", Family::Ramp, 0.0, 4.0, nullptr,
        { { "CommandDiff", 4.0, "Command Delta (2 - 1)" },
            { "Port1vCmdCloseDiff", 4.0, "Port 1 Delta Pressure(closing) (2 - 1)" },
            { "ThrustOpenDiff", 4.0, "Thrust (opening) Delta (2 - 1)" } },
        {}, {} },
    { "partial stroke, K90, file 2 earlier and below", "Sim/K90/PV-101", Family::PartialStroke, 0.0, -2.0, "0.75",
        { { "PositionDiff", -2.0, "Position Delta (2 - 1)" },
            { "ILCmdDiff", -2.0, "Pilot Relay Command Delta (2 - 1)" } },
        { { PST::TimeDiffEdit, "-0.50" } }, { "Difference (2 - 1)", "Time: 1.25 0.75 -0.50" } },
    { "partial stroke, K40, file 2 later and above", "Sim/K40/PV-102", Family::PartialStroke, 0.0, 3.0, "3.5",
        { { "PositionDiff", 3.0, "Position Delta (2 - 1)" } }, { { PST::TimeDiffEdit, " 2.25" } },
        { "Difference (2 - 1)", "Time: 1.25 3.50 2.25" } },
    { "HDRL, K90, file 2 with the smaller errors", "Sim/K90/PV-101", Family::Hdrl, 0.5, 0.3, nullptr, {},
        { { HDRL::RepeatMaximumDiffEdit, "-0.20" }, { HDRL::LinearityDiffEdit, "-0.2000" } },
        { "Difference (2 - 1)", "Maximum: 0.50 0.30 -0.20", "Linearity Error 0.5000 0.3000 -0.2000" } },
    { "HDRL, K40, file 2 with the larger errors", "Sim/K40/PV-102", Family::Hdrl, 0.3, 0.5, nullptr, {},
        { { HDRL::RepeatMaximumDiffEdit, "0.20" }, { HDRL::LinearityDiffEdit, "0.2000" } },
        { "Difference (2 - 1)", "Maximum: 0.30 0.50 0.20", "Linearity Error 0.3000 0.5000 0.2000" } },
    // File 2 recorded later along x: each file-1 point is compared with
    // file 2 at the same x, where file 2 has not come as far: 0.5 lower
    // for the step and the ramp (rising 2 per unit of x), 0.1 higher for
    // the partial stroke (falling 0.005 per unit). Point by point it
    // would be the offset alone.
    { "step, K90, file 2 a quarter second later", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr,
        { { "PositionDiff", 2.0, "Position Delta (2 - 1)" }, { "PvPPort1Diff", 2.0, "Port1 Delta Pressure (2 - 1)" } },
        {}, {}, 0.25 },
    { "ramp, K40, file 2 a quarter later", "Sim/K40/PV-102", Family::Ramp, 0.0, 4.0, nullptr,
        { { "CommandDiff", 3.5, "Command Delta (2 - 1)" },
            { "PosnvCmdOpenDiff", 3.5, "Position(opening) Delta (2 - 1)" } },
        {}, {}, 0.25 },
    { "partial stroke, K90, file 2 twenty later", "Sim/K90/PV-101", Family::PartialStroke, 0.0, -2.0, "1.25",
        { { "PositionDiff", -1.9, "Position Delta (2 - 1)" } }, {}, {}, 20.0 },
    // Less than a hundredth apart: no difference in two decimals, not a
    // negative zero, while four decimals still show the sign.
    { "HDRL, K90, files a fifth of a hundredth apart", "Sim/K90/PV-101", Family::Hdrl, 0.302, 0.3, nullptr, {},
        { { HDRL::RepeatMaximumDiffEdit, "0.00" }, { HDRL::LinearityDiffEdit, "-0.0020" } },
        { "Maximum: 0.30 0.30 0.00", "Linearity Error 0.3020 0.3000 -0.0020" } },
};

class CompareDifferenceOfEachCase : public CompareDifferenceSignTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(CompareDifferenceOfEachCase, EveryCompareShowsAndPrintsFileTwoLessFileOneAndSaysSo)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    const Outcome seen = compare(c);
    for (size_t k = 0; k < c.plotted.size(); ++k) {
        const Plotted& p = c.plotted[k];
        const std::vector<double>& ys = seen.traces[k].second;
        EXPECT_FALSE(ys.empty()) << p.channel;
        size_t off = 0;
        double firstOff = 0.0;
        for (double y : ys) {
            if (std::abs(y - p.value) > 1e-9 && off++ == 0)
                firstOff = y;
        }
        EXPECT_EQ(off, 0u) << p.channel << ": the first off is " << firstOff;
        EXPECT_EQ(seen.legends[k], p.legend) << p.channel;
    }
    for (size_t k = 0; k < c.fields.size(); ++k)
        EXPECT_EQ(seen.fields[k], c.fields[k].text) << c.fields[k].id;
    // A column of differences says which way they are taken, on screen too.
    if (c.family == Family::PartialStroke || c.family == Family::Hdrl) {
        EXPECT_GT(seen.signCaptions, 0);
    }
    // The printed pictures carry the legends the screen shows: no
    // picture keeps a difference legend that does not say its sign.
    for (const Plotted& p : c.plotted)
        EXPECT_TRUE(seen.printedLegends.count(p.legend)) << p.legend;
    for (const std::string& legend : seen.printedLegends) {
        if (legend.find("Delta") != std::string::npos) {
            EXPECT_NE(legend.find("(2 - 1)"), std::string::npos) << legend;
        }
    }
    for (const char* run : c.printed)
        EXPECT_TRUE(seen.printed.contains(QString::fromLatin1(run))) << run << "\n" << seen.printed.toStdString();
    // Files that share their span, or part of it, say nothing of it.
    EXPECT_EQ(seen.note, QString());
    EXPECT_FALSE(seen.printed.contains(QStringLiteral("share no span")));
}

INSTANTIATE_TEST_SUITE_P(EachFamilyAndModel, CompareDifferenceOfEachCase, ::testing::ValuesIn(CompareCases),
    [](const ::testing::TestParamInfo<Case>& info) { return rowName(info.param.what); });

struct SpanCase {
    const char* what;
    Case compared;
    std::vector<const char*> empty; // difference channels left without a point
    std::vector<const char*> drawn; // difference channels drawn over what both cover
    int printedNotes; // how many of the report's pictures carry the note
};
const SpanCase SpanCases[] = {
    // Over time file 2 starts 30 s after file 1 ended (0 to 14.5 s); its
    // pressures against position lie where file 1's do.
    { "step, K90, file 2 thirty seconds later",
        { "", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 30.0, true },
        { "PositionDiff", "CommandDiff", "Port1Diff", "Port2Diff", "ILCmdDiff", "ILPOSDiff" },
        { "PvPPort1Diff", "PvPPort2Diff" }, 1 },
    { "step, K40, every signal thirty later",
        { "", "Sim/K40/PV-102", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 30.0 },
        { "PositionDiff", "CommandDiff", "Port1Diff", "ILCmdDiff", "ILPOSDiff", "PvPPort1Diff" }, {}, 2 },
    // Every ramp signal lies later along its own x (0 to 49.5), so every
    // view, and each of the four pictures, has no difference.
    { "ramp, K90, file 2 sixty later", { "", "Sim/K90/PV-101", Family::Ramp, 0.0, -1.5, nullptr, {}, {}, {}, 60.0 },
        { "PositionDiff", "PvPPort1Diff", "PvPPort2_2Diff", "PosnvCmdOpenDiff", "ILPosnvCmdCloseDiff", "FrictionDiff",
            "ThrustCloseDiff" },
        {}, 4 },
    // File 1 runs to 2360 ms.
    { "partial stroke, K40, file 2 three seconds later",
        { "", "Sim/K40/PV-102", Family::PartialStroke, 0.0, 3.0, "1.25", {}, {}, {}, 3000.0 },
        { "PositionDiff", "CommandDiff", "Port1Diff", "ILCmdDiff", "ILPOSDiff" }, {}, 1 },
};

class CompareFilesSharingNoSpan : public CompareDifferenceSignTest, public ::testing::WithParamInterface<SpanCase>
{
};

TEST_P(CompareFilesSharingNoSpan, FilesThatShareNoSpanDrawNoDifferenceAndSaySo)
{
    const SpanCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // Another view of the page: the step page's pressures against
    // position share their span in the first case and say nothing; the
    // ramp's signals against command are as far apart as its time. The
    // page's first view is put back to print.
    std::optional<QString> otherView;
    m_beforePrint = [&otherView](StripPage& page) {
        if (auto* step = dynamic_cast<CStepCompareView*>(&page)) {
            step->ShowPressureView();
            otherView = step->plot()->GetNote();
            step->ShowStepView();
        } else if (auto* ramp = dynamic_cast<CRampTestCompare*>(&page)) {
            ramp->ApplySignalsVsCommandView();
            otherView = ramp->plot()->GetNote();
            ramp->ApplyRampTestView();
        }
    };
    Case compared = c.compared;
    compared.what = c.what;
    for (const char* channel : c.empty)
        compared.plotted.push_back({ channel, 0.0, "" });
    for (const char* channel : c.drawn)
        compared.plotted.push_back({ channel, 0.0, "" });
    const Outcome seen = compare(compared);
    for (size_t k = 0; k < c.empty.size(); ++k)
        EXPECT_TRUE(seen.traces[k].second.empty()) << c.empty[k];
    for (size_t k = c.empty.size(); k < seen.traces.size(); ++k)
        EXPECT_FALSE(seen.traces[k].second.empty()) << seen.traces[k].first;
    EXPECT_EQ(seen.note, NoSpan);
    if (c.compared.family != Family::PartialStroke) {
        EXPECT_EQ(otherView, c.drawn.empty() ? NoSpan : QString());
    }
    // The boxes stay as they were ticked: the note says why nothing is drawn.
    EXPECT_EQ(seen.differenceBoxes, std::vector<bool>(4, true));
    EXPECT_EQ(seen.printed.count(NoSpan), c.printedNotes) << seen.printed.toStdString();
    m_beforePrint = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EachFamily, CompareFilesSharingNoSpan, ::testing::ValuesIn(SpanCases),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return rowName(info.param.what); });

struct ModelsCase {
    Case compared;
    const char* tag1; // as the page shows it and the report prints it
    const char* tag2;
};
const ModelsCase ModelsCases[] = {
    { { "step, a K90 file beside a K40 file", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 0.0, false,
          5, 6 },
        "FV-7 (K90)", "FV-7 (K40)" },
    { { "ramp, a K40 file beside a K90 file", "Sim/K40/PV-102", Family::Ramp, 0.0, 4.0, nullptr, {}, {}, {}, 0.0, false,
          6, 5 },
        "FV-9 (K40)", "FV-9 (K90)" },
    { { "partial stroke, a K90 file beside a K40 file", "Sim/K90/PV-101", Family::PartialStroke, 0.0, -2.0, "0.75", {},
          {}, {}, 0.0, false, 5, 6 },
        "PV-101 (K90)", "PV-101 (K40)" },
    { { "HDRL, a K40 file beside a K90 file", "Sim/K40/PV-102", Family::Hdrl, 0.3, 0.5, nullptr, {}, {}, {}, 0.0, false,
          6, 5 },
        "PV-7 (K40)", "PV-7 (K90)" },
    // Files of one model show and print their tags as they are; beside a
    // file that does not say its model, a file names its own (the report's
    // head names none).
    { { "step, two K90 files", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 0.0, false, 5, 5 },
        "FV-7", "FV-7" },
    { { "partial stroke, a K40 file beside one that does not say", "Sim/K40/PV-102", Family::PartialStroke, 0.0, 3.0,
          "3.5", {}, {}, {}, 0.0, false, 6, 0 },
        "PV-101 (K40)", "PV-101" },
};

class CompareFilesOfTwoModels : public CompareDifferenceSignTest, public ::testing::WithParamInterface<ModelsCase>
{
};

TEST_P(CompareFilesOfTwoModels, FilesOfTwoModelsNameEachFilesModelBesideItsTagOnThePageAndInPrint)
{
    const ModelsCase& c = GetParam();
    SCOPED_TRACE(c.compared.what);
    Case compared = c.compared;
    compared.fields = { { ComparePageKit::Tag1Edit, c.tag1 }, { ComparePageKit::Tag2Edit, c.tag2 } };
    const Outcome seen = compare(compared);
    EXPECT_EQ(seen.fields, (std::vector<std::string> { c.tag1, c.tag2 })) << "on the page";
    EXPECT_EQ(seen.tagsWhileSaving, (std::vector<std::string> { c.tag1, c.tag2 })) << "while the report is saved";
    const bool named = QString::fromLatin1(c.tag1).contains(QLatin1Char('('));
    for (const char* tag : { c.tag1, c.tag2 })
        EXPECT_TRUE(seen.printed.contains(QString::fromLatin1(tag))) << tag << "\n" << seen.printed.toStdString();
    EXPECT_EQ(seen.printed.contains(QStringLiteral("(K")), named) << seen.printed.toStdString();
    // After Print the page still names both files' models, and a second
    // Print names each once.
    auto* page = dynamic_cast<FormPage*>(app().shownPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowText(ComparePageKit::Tag1Edit), QString::fromLatin1(c.tag1));
    EXPECT_EQ(page->windowText(ComparePageKit::Tag2Edit), QString::fromLatin1(c.tag2));
    const QString again = tempPath(QStringLiteral("again.pdf"));
    prompts().answerFile(again);
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    page->controlAs<QAbstractButton>(ComparePageKit::PrintButton)->click();
    const QString printedAgain = ReportTestSupport::pdfText(again).simplified();
    for (const char* tag : { c.tag1, c.tag2 })
        EXPECT_TRUE(printedAgain.contains(QString::fromLatin1(tag))) << tag << "\n" << printedAgain.toStdString();
    EXPECT_FALSE(printedAgain.contains(QStringLiteral(") (K"))) << printedAgain.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachFamily, CompareFilesOfTwoModels, ::testing::ValuesIn(ModelsCases),
    [](const ::testing::TestParamInfo<ModelsCase>& info) { return rowName(info.param.compared.what); });

// Files that share no span, as each page pictures them.
const Case NoSpanCases[] = {
    { "ramp, K90, file 2 sixty later", "Sim/K90/PV-101", Family::Ramp, 0.0, -1.5, nullptr, {}, {}, {}, 60.0 },
    { "step, K40, every signal thirty later", "Sim/K40/PV-102", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 30.0 },
    { "partial stroke, K40, file 2 three seconds later", "Sim/K40/PV-102", Family::PartialStroke, 0.0, 3.0, "1.25", {},
        {}, {}, 3000.0 },
};

class CompareNoteInPictures : public CompareDifferenceSignTest, public ::testing::WithParamInterface<Case>
{
protected:
    using Field = ReportPictures::Field;
    // The page's plot and each picture field with the page's button for its view.
    struct Pictured {
        StripPage* page;
        Plot* plot;
        std::vector<Field> fields;
    };
    Pictured pictured(Family family)
    {
        switch (family) {
        case Family::Ramp: {
            auto& ramp = page<CRampTestCompare>();
            return Pictured { &ramp, ramp.plot().get(),
                { { "RampGrph", [&ramp] { ramp.ApplyRampTestView(); } },
                    { "RampGrph2", [&ramp] { ramp.ApplyPressureVsPositionView(); } },
                    { "RampGrph3", [&ramp] { ramp.ApplySignalsVsCommandView(); }, nullptr, 11226.0 / 5473.0 },
                    { "RampGrph4", [&ramp] { ramp.ApplyFrictionView(); } } } };
        }
        case Family::Step: {
            auto& step = page<CStepCompareView>();
            return Pictured { &step, step.plot().get(),
                { { "StepGrph", [&step] { step.ShowStepView(); } },
                    { "StepGrph2", [&step] { step.ShowPressureView(); } } } };
        }
        default: {
            auto& pst = page<CPSTCompare>();
            return Pictured { &pst, pst.plot().get(), { { "CntrolGrph", [] {} } } };
        }
        }
    }
};

TEST_P(CompareNoteInPictures, APrintedPictureOfAViewWithItsNoteIsTheViewDrawnWithoutTheNote)
{
    // The note prints as text over each picture; the picture beneath it is
    // the view without the plot's own note box, which would otherwise lie
    // over the traces a second time.
    const Case& compared = GetParam();
    SCOPED_TRACE(compared.what);
    const Outcome seen = compare(compared);
    ASSERT_EQ(seen.note, NoSpan);
    const Pictured pictured = this->pictured(compared.family);
    const std::vector<ReportPictures::NoteInPicture> pictures
        = ReportPictures::notesInPictures(ReportPictures::reportOf(*pictured.page), *pictured.plot, pictured.fields);
    ASSERT_EQ(pictures.size(), pictured.fields.size());
    for (const ReportPictures::NoteInPicture& picture : pictures) {
        EXPECT_EQ(picture.note, NoSpan) << picture.key.toStdString();
        EXPECT_LT(picture.withoutNote * 20.0, picture.withNote)
            << picture.key.toStdString() << ": " << picture.withoutNote << " from the view without its note, "
            << picture.withNote << " from the view with it";
    }
}

INSTANTIATE_TEST_SUITE_P(EachFamily, CompareNoteInPictures, ::testing::ValuesIn(NoSpanCases),
    [](const ::testing::TestParamInfo<Case>& info) { return rowName(info.param.what); });

} // namespace

namespace
{
// What a user reads of the note on one view of a compare page.
struct NoteSeen {
    QString view;
    QString text;
    double width = 0.0; // of the note's letters
    double traces = 0.0; // of the traces' area it stands in
    double points = 0.0;
    QStringList faults; // the note's, as the plot check names them
};

// Each plot of the page that shows a note, painted as the screen shows it.
std::vector<NoteSeen> notesOn(StripPage& page, const QString& view)
{
    std::vector<NoteSeen> seen;
    for (Plot* plot : page.findChildren<Plot*>()) {
        if (plot->GetNote().isEmpty() || !plot->isVisibleTo(&page))
            continue;
        DrawnPlotTexts drawn;
        plot->grab();
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings()) {
            if (painting.texts.picture || painting.texts.note.text.isEmpty())
                continue;
            seen.push_back(
                { view, painting.texts.note.text, painting.texts.note.box.width(), painting.texts.area.width(),
                    painting.texts.notePoints, drawn.faults().filter(QStringLiteral("note")) });
        }
    }
    return seen;
}

// File 2 lies wholly later along every view's x, so each view says so.
const Case WholeLaterCases[] = {
    { "step, K90, every signal thirty later", "Sim/K90/PV-101", Family::Step, 0.0, 2.5, nullptr, {}, {}, {}, 30.0 },
    { "ramp, K40, file 2 sixty later", "Sim/K40/PV-102", Family::Ramp, 0.0, -1.5, nullptr, {}, {}, {}, 60.0 },
    { "partial stroke, K90, file 2 three seconds later", "Sim/K90/PV-101", Family::PartialStroke, 0.0, 3.0, "1.25", {},
        {}, {}, 3000.0 },
    { "partial stroke, K40, file 2 three seconds later", "Sim/K40/PV-102", Family::PartialStroke, 0.0, 3.0, "1.25", {},
        {}, {}, 3000.0 },
};

} // namespace

class CompareNoteInWindows : public CompareDifferenceSignTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(CompareNoteInWindows, TheNoteThatTheFilesShareNoSpanIsReadWholeInTheSmallestWindow)
{
    // The smallest window the program is laid out for, and a large one.
    const QSize windows[] = { QSize(800, 600), QSize(1600, 1000) };
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    std::vector<NoteSeen> seen;
    m_beforePrint = [&](StripPage& page) {
        for (const QSize& window : windows) {
            frame().showNormal();
            frame().resize(window);
            processEvents();
            const QString size = QStringLiteral("%1x%2, ").arg(window.width()).arg(window.height());
            // The window as the user sees it, and the whole page, kept for people to look at.
            const QString name = QStringLiteral("NoSharedSpan_%1_%2x%3")
                                     .arg(QString::fromLatin1(c.what).section(QLatin1Char(','), 0, 1))
                                     .arg(window.width())
                                     .arg(window.height())
                                     .remove(QLatin1Char(' '))
                                     .replace(QLatin1Char(','), QLatin1Char('_'));
            frame().grab().save(ReportTestSupport::artifactPath(name + QStringLiteral("_window.png")));
            page.grab().save(ReportTestSupport::artifactPath(name + QStringLiteral("_page.png")));
            for (const NoteSeen& note : notesOn(page, size + QStringLiteral("first view")))
                seen.push_back(note);
            std::vector<NoteSeen> other;
            if (auto* step = dynamic_cast<CStepCompareView*>(&page)) {
                step->ShowPressureView();
                other = notesOn(page, size + QStringLiteral("pressures against position"));
                step->ShowStepView();
            } else if (auto* ramp = dynamic_cast<CRampTestCompare*>(&page)) {
                ramp->ApplySignalsVsCommandView();
                other = notesOn(page, size + QStringLiteral("signals against command"));
                ramp->ApplyRampTestView();
            }
            seen.insert(seen.end(), other.begin(), other.end());
        }
    };
    compare(c);
    m_beforePrint = nullptr;
    const size_t views = c.family == Family::PartialStroke ? 1 : 2;
    EXPECT_EQ(seen.size(), views * std::size(windows));
    for (const NoteSeen& note : seen) {
        SCOPED_TRACE(note.view.toStdString());
        EXPECT_EQ(note.text, NoSpan);
        EXPECT_GT(note.width, 0.0);
        EXPECT_LE(note.width, note.traces);
        EXPECT_GE(note.points, 6.0);
        EXPECT_EQ(note.faults, QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(EachFamilyAndModel, CompareNoteInWindows, ::testing::ValuesIn(WholeLaterCases),
    [](const ::testing::TestParamInfo<Case>& info) { return rowName(info.param.what); });

namespace
{

// Files of two units print each file's own unit beside its figures and say,
// as the page asked, that their settings do not match; files of one unit
// print the unit once and say nothing of their settings.
struct UnitsCase {
    const char* what;
    Case compared;
    std::vector<const char*> printed; // runs of the printed report's text
    std::vector<const char*> notPrinted;
};

Case unitsCompared(const char* path, Family family, uint8_t pressureUnit1, uint8_t pressureUnit2,
    uint8_t lengthUnit2 = 0, bool otherSettings = true)
{
    Case c { "", path, family, 0.0, 2.0, "0.75", {}, {}, {} };
    c.pressureUnit1 = pressureUnit1;
    c.pressureUnit2 = pressureUnit2;
    c.lengthUnit2 = lengthUnit2;
    c.otherSettings = otherSettings;
    return c;
}

const char* const K90 = "Sim/K90/PV-101";
const char* const K40 = "Sim/K40/PV-102";
const char* const NoMatch = "Settings do not Match. Comparision may be Invalid.";

const UnitsCase UnitsCases[] = {
    { "step, K90, a psi file beside a bar file", unitsCompared(K90, Family::Step, 6, 7),
        { "Pressure Unit: psi Pressure Unit: bar", NoMatch }, {} },
    { "step, K40, a bar file beside a psi file", unitsCompared(K40, Family::Step, 7, 6),
        { "Pressure Unit: bar Pressure Unit: psi", NoMatch }, {} },
    { "step, K90, two bar files", unitsCompared(K90, Family::Step, 7, 7, 0, false),
        { "Pressure Unit: bar Pressure Unit: bar" }, { "Settings do not Match", "psi" } },
    { "ramp, K90, a psi file beside a bar file", unitsCompared(K90, Family::Ramp, 6, 7),
        { "Pressure Unit: psi bar", "Spring Initial: 3.25 psi 3.25 bar", "Spring Final: 12.50 psi 12.50 bar",
            NoMatch },
        {} },
    { "ramp, K40, a psi file beside a bar file", unitsCompared(K40, Family::Ramp, 6, 7),
        { "Pressure Unit: psi bar", "Spring Initial: 3.25 psi 3.25 bar", "Spring Final: 12.50 psi 12.50 bar",
            NoMatch },
        {} },
    { "ramp, K40, an in. file beside a mm file", unitsCompared(K40, Family::Ramp, 7, 7, 49),
        { "Stroke Length: 1.50 in. 1.50 mm", "Pressure Unit: bar bar", NoMatch }, {} },
    { "ramp, K90, an in. file beside a mm file", unitsCompared(K90, Family::Ramp, 7, 7, 49),
        { "Stroke Length: 1.50 in. 1.50 mm", "Pressure Unit: bar bar", NoMatch }, {} },
    { "ramp, K40, two files of one unit", unitsCompared(K40, Family::Ramp, 7, 7, 0, false),
        { "Stroke Length: 1.50 1.50 in.", "Pressure Unit: bar bar", "Spring Initial: 3.25 3.25 bar" },
        { "Settings do not Match", "psi" } },
    { "partial stroke, K90, a psi file beside a bar file", unitsCompared(K90, Family::PartialStroke, 6, 7),
        { "Time: 1.25 0.75 -0.50 sec.", "Time to Target: 3.00 3.00 0.00 sec.", "Pressure: 30.00 psi 30.00 bar -",
            NoMatch },
        { "psi / bar" } },
    { "partial stroke, K40, a bar file beside a psi file", unitsCompared(K40, Family::PartialStroke, 7, 6),
        { "Time: 1.25 0.75 -0.50 sec.", "Pressure: 30.00 bar 30.00 psi -", NoMatch }, { "bar / psi" } },
    { "partial stroke, K40, two psi files", unitsCompared(K40, Family::PartialStroke, 6, 6, 0, false),
        { "Time: 1.25 0.75 -0.50 sec.", "Time to Target: 3.00 3.00 0.00 sec.", "Pressure: 30.00 30.00 0.00 psi" },
        { "Settings do not Match", "bar" } },
    { "HDRL, K90, file 2 of another settling time",
        [] {
            Case c = unitsCompared(K90, Family::Hdrl, 0, 0);
            c.settlingTime2 = "7.5";
            return c;
        }(),
        { "Position Settling Time: 6.5 7.5", NoMatch }, {} },
    { "HDRL, K40, files of one settling time", unitsCompared(K40, Family::Hdrl, 0, 0, 0, false),
        { "Position Settling Time: 6.5 6.5" }, { "Settings do not Match" } },
};

class CompareUnitsInPrint : public CompareDifferenceSignTest, public ::testing::WithParamInterface<UnitsCase>
{
};

TEST_P(CompareUnitsInPrint, EachFilesUnitsPrintBesideItsFiguresAndOtherSettingsAreSaidSo)
{
    const UnitsCase& c = GetParam();
    const Outcome seen = compare(c.compared);
    for (const char* run : c.printed)
        EXPECT_TRUE(seen.printed.contains(QString::fromUtf8(run))) << run << "\n" << seen.printed.toStdString();
    for (const char* run : c.notPrinted)
        EXPECT_FALSE(seen.printed.contains(QString::fromUtf8(run))) << run << "\n" << seen.printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachFamilyAndModel, CompareUnitsInPrint, ::testing::ValuesIn(UnitsCases),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return rowName(info.param.what); });

} // namespace

// A file saved with readings lost keeps them as points with no value: its
// test page, loaded, says so, and its printed report and every compare it
// is opened in say how many, from what the file holds, so that a reader of
// the paper does not take a gap for the valve. A file with none (as every
// earlier build wrote them) loads and prints as before, with no word of it.
namespace
{

struct LostCase {
    const char* what;
    Family family;
    bool compare; // opened in the compare page with file 2; else loaded on its test page
    int lost1;
    int lost2;
    const char* note; // nullptr: the report says nothing of lost readings
    const char* status = nullptr; // the test page's status once the file is loaded
};

void PrintTo(const LostCase& c, std::ostream* os)
{
    *os << c.what;
}

const char* const Two = "2 samples lost: the gaps in the plot are missing readings, not valve movement.";
const char* const One = "1 sample lost: the gap in the plot is a missing reading, not valve movement.";

const LostCase LostCases[] = {
    { "step file with gaps", Family::Step, false, 2, 0, Two, "File: 2 samples lost (gaps)" },
    { "partial stroke file with a gap", Family::PartialStroke, false, 1, 0, One, "File: 1 sample lost (gaps)" },
    { "partial stroke file with gaps", Family::PartialStroke, false, 2, 0, Two, "File: 2 samples lost (gaps)" },
    { "partial stroke file without", Family::PartialStroke, false, 0, 0, nullptr },
    { "HDRL file with gaps", Family::Hdrl, false, 2, 0, Two },
    { "ramp file with a gap", Family::Ramp, false, 1, 0, One, "File: 1 sample lost (gaps)" },
    { "ramp file with gaps", Family::Ramp, false, 2, 0, Two, "File: 2 samples lost (gaps)" },
    { "step file without", Family::Step, false, 0, 0, nullptr, "Off line data" },
    { "ramp file without", Family::Ramp, false, 0, 0, nullptr, "Off line data" },
    { "HDRL file without", Family::Hdrl, false, 0, 0, nullptr },
    { "step compare, file 2 with gaps", Family::Step, true, 0, 3,
        "File 2: 3 samples lost. The gaps in the plot are missing readings, not valve movement." },
    { "partial stroke compare, file 1 with gaps", Family::PartialStroke, true, 4, 0,
        "File 1: 4 samples lost. The gaps in the plot are missing readings, not valve movement." },
    { "HDRL compare, file 2 with gaps", Family::Hdrl, true, 0, 2,
        "File 2: 2 samples lost. The gaps in the plot are missing readings, not valve movement." },
    { "ramp compare without", Family::Ramp, true, 0, 0, nullptr },
    { "ramp compare, file 1 with gaps", Family::Ramp, true, 3, 0,
        "File 1: 3 samples lost. The gaps in the plot are missing readings, not valve movement." },
    { "ramp compare, file 2 with gaps", Family::Ramp, true, 0, 2,
        "File 2: 2 samples lost. The gaps in the plot are missing readings, not valve movement." },
    { "ramp compare, both files with gaps", Family::Ramp, true, 1, 4,
        "File 1: 1 sample lost. File 2: 4 samples lost. The gaps in the plot are missing readings, not valve "
        "movement." },
    { "partial stroke compare without", Family::PartialStroke, true, 0, 0, nullptr },
    { "HDRL compare without", Family::Hdrl, true, 0, 0, nullptr },
};

} // namespace

class LostSamplesInPrint : public CompareDifferenceSignTest, public ::testing::WithParamInterface<LostCase>
{
protected:
    // File 1 loaded on its test page, its status read, and printed.
    QString printedOnItsPage(const LostCase& c, QString& status)
    {
        start({ QStringLiteral("/dSim/K90/PV-101") });
        clock().advance(2000);
        struct TestPage {
            int code;
            const char* open;
            const char* save;
            const char* definition;
        };
        const TestPage f = c.family == Family::Step ? TestPage { 42, "Open Step Test Results", "Save Step Test Report As",
                                                        "StepTestRept.xml" }
            : c.family == Family::Ramp
            ? TestPage { 41, "Open Ramp Test Results", "Save Ramp ReportAs", "RampTestRept.xml" }
            : c.family == Family::PartialStroke
            ? TestPage { 46, "Open Partial Stroke Test Results", "Save PST ReportAs", "PSTestRept.xml" }
            : TestPage { 43, "Open HDRL Test Results", "Save HDRL Test Report As", "HDRLTestRept.xml" };
        QString file;
        switch (c.family) {
        case Family::Step:
            file = stepFile(QStringLiteral("one.stp"), 0.0, 0.0, false, 0, 0, c.lost1);
            break;
        case Family::Ramp:
            file = rampFile(QStringLiteral("one.rmp"), 0.0, 0.0, 0, 0, 0, c.lost1);
            break;
        case Family::PartialStroke:
            file = pstFile(QStringLiteral("one.pst"), 0.0, "1.25", 0.0, 0, 0, c.lost1);
            break;
        case Family::Hdrl:
            file = hdrlFile(QStringLiteral("one.hdrl"), 0.0, 0, "6.5", c.lost1);
            break;
        }
        tree().SelectItem(tree().itemForCode(f.code));
        clock().advance(1000);
        prompts().answerFile(file, QString::fromLatin1(f.open));
        switch (c.family) {
        case Family::Step:
            page<CStepTest>().OnLoadResults();
            status = page<CStepTest>().windowText(CStepTest::StatusEdit);
            break;
        case Family::Ramp:
            page<CRampTest>().LoadRampResults();
            status = page<CRampTest>().windowText(CRampTest::StatusEdit);
            break;
        case Family::PartialStroke:
            page<CPartialStrokeTest>().OnLoad();
            status = page<CPartialStrokeTest>().windowText(CPartialStrokeTest::StatusEdit);
            break;
        case Family::Hdrl:
            page<CHDRLTest>().OnLoad();
            break;
        }
        ownProgramFolder({ f.definition });
        const QString pdf = tempPath(QStringLiteral("page.pdf"));
        prompts().answerFile(pdf, QString::fromLatin1(f.save));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        switch (c.family) {
        case Family::Step:
            page<CStepTest>().OnPrintReport();
            break;
        case Family::Ramp:
            page<CRampTest>().PrintRampReport();
            break;
        case Family::PartialStroke:
            page<CPartialStrokeTest>().OnPrintReport();
            break;
        case Family::Hdrl:
            page<CHDRLTest>().OnPrintReport();
            break;
        }
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        return QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
    }
};

TEST_P(LostSamplesInPrint, EveryReportOfAFileSaysTheReadingsItLostAndOneWithoutSaysNothing)
{
    const LostCase& c = GetParam();
    QString printed;
    if (c.compare) {
        Case compared { c.what, "Sim/K90/PV-101", c.family, 0.0, 0.0, "1.25", {}, {}, {} };
        compared.lost1 = c.lost1;
        compared.lost2 = c.lost2;
        printed = compare(compared).printed;
    } else {
        QString status;
        printed = printedOnItsPage(c, status);
        if (c.status) {
            EXPECT_EQ(status, QString::fromLatin1(c.status));
        }
    }
    ASSERT_FALSE(printed.isEmpty());
    if (c.note) {
        // Over every picture of the plot.
        EXPECT_GE(printed.count(QString::fromLatin1(c.note)), 1) << printed.toStdString();
        if (c.compare) {
            // A file that lost none is not named: its traces are not counted as the other's.
            EXPECT_EQ(printed.contains(QStringLiteral("File 1: ")), c.lost1 > 0) << printed.toStdString();
            EXPECT_EQ(printed.contains(QStringLiteral("File 2: ")), c.lost2 > 0) << printed.toStdString();
        }
    } else {
        EXPECT_FALSE(printed.contains(QStringLiteral("lost"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("missing reading"))) << printed.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EachFamily, LostSamplesInPrint, ::testing::ValuesIn(LostCases),
    [](const ::testing::TestParamInfo<LostCase>& info) { return rowName(info.param.what); });
