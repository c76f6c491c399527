/*
 * Builds the multi-test report's frame descriptor from copies of the four test records, the header
 * and their plots, and hands it to the common report frame. The copies sit in one shared block
 * that both deferred callbacks, the picture taker and the field filler, hold, so they stay alive
 * after the descriptor's maker returns. The picture list and the picture taker test the same
 * section flags and conditions, so every file the report places is one the taker writes. Absent
 * sections get "NA" values and blank units after every field has been filled.
 */
#include "multi_test/MultiTestReport.h"

#include "core/GuardedExport.h"
#include "core/ModuleStateGuard.h"
#include "ramp/RampTestReport.h"

#include <initializer_list>
#include <memory>

namespace
{

// The generator's own copies of what it prints; the views are called on them.
struct MultiTestCopies {
    // Copied rather than referenced, because the callbacks run after the caller's arguments may be
    // gone.
    CReportHeader header;
    CRampReport ramp;
    CStepTestReport step;
    CPSTReport pst;
    CHDRLReport hdrl;
    IPlotPtr stepPlot;
    IPlotPtr pstPlot;
    IPlotPtr hdrlPlot;
    IXYPlotPtr rampPlot;
};

// One plot's pictures: each view in turn, then the plot back in its first view.
struct PlotPictures {
    IPlotPtr plot;
    // Also used to put the plot back after its shots, whether they succeed or one throws.
    std::function<void()> firstView; // none: the plot is pictured as it is shown
    // Each pair is a view to switch to before the shot (null: no switch) and the picture's file
    // name.
    std::vector<std::pair<std::function<void()>, QString>> shots;
};

// Each plot is put back in its first view as soon as its pictures are taken;
// a plot whose picture fails is put back too before the report ends, so no
// page is left showing a view it did not choose. Plots after it are not
// touched.
void takePlotPictures(const std::vector<PlotPictures>& plots, const QString& folder, const ReportPictureSizes& sizeOf)
{
    // Groups are pictured in order; a throw leaves every later group untouched.
    for (const PlotPictures& group : plots) {
        try {
            for (const auto& [view, file] : group.shots) {
                if (view)
                    view();
                // The frame supplies each file's pixel size and its size in paper points.
                const ReportPictureTaken taken = sizeOf(file);
                // The path is the folder and the file name joined with no separator added.
                group.plot->SaveImage(folder + file, taken.pixels, 1.0, taken.paperPoints);
            }
        } catch (...) {
            // The plot is restored before the failure goes on, and a second failure while
            // restoring is swallowed.
            if (group.firstView) {
                try {
                    group.firstView();
                } catch (...) {
                    // The first failure is the one the report ends with.
                }
            }
            // Rethrown so the report ends with the failing picture's error.
            throw;
        }
        if (group.firstView)
            group.firstView();
    }
}

// Any nonzero byte counts as set, so a flag of 2 reads the same as 1.
bool set(uint8_t flag)
{
    return flag != 0;
}

// A section without a result: "NA" for each value, nothing for each unit.
void leaveOutResult(const ReportFrameFields& fields, std::initializer_list<const char*> values,
    std::initializer_list<const char*> units = {})
{
    // Values get "NA"; units get an empty text, so "NA" never carries a unit.
    for (const char* key : values)
        fields.setText(QString::fromLatin1(key), QStringLiteral("NA"));
    for (const char* key : units)
        fields.setText(QString::fromLatin1(key), QString());
}

} // namespace

ReportFrameDescriptor MultiTestReportDescriptor(const CReportHeader& header, const CRampReport& ramp,
    const CStepTestReport& step, const CPSTReport& pst, const CHDRLReport& hdrl, const IPlotPtr& stepPlot,
    const IPlotPtr& pstPlot, const IPlotPtr& hdrlPlot, const IXYPlotPtr& rampPlot, const MultiTestSections& sections)
{
    using namespace MultiTestReportText;
    // One shared copy for both callbacks; each callback holds a pointer to it, so its life lasts
    // as long as the descriptor's.
    const auto copies = std::make_shared<MultiTestCopies>(
        MultiTestCopies { header, ramp, step, pst, hdrl, stepPlot, pstPlot, hdrlPlot, rampPlot });
    // The ramp record's flag decides the pressure pictures of both the ramp and the step sections.
    const bool pressureData = set(ramp.m_bPressureData);
    const bool friction = sections.ramp && RampFrictionPictured(ramp, header.m_byModel);
    // A null ramp plot gives a null picture plot instead of being queried.
    const IPlotPtr rampPicturePlot = rampPlot ? rampPlot.query<Plot>() : IPlotPtr();

    ReportFrameDescriptor descriptor(ReportFrameRows::MultiTest);
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    descriptor.dateLabelKey = QStringLiteral("lblTestDate");
    descriptor.dateLabelText = QStringLiteral("Test Date:");
    // Each section is dated by its own result; a section without one prints no date.
    const auto dateOf = [](bool shown, const AutoString& date) { return shown ? date.toQString() : QString(); };
    // A section without a result gets an empty date, so its date label prints nothing.
    descriptor.resultDates = { { QStringLiteral("lblTestDateResult"), dateOf(sections.ramp, ramp.m_strTestDate) },
        { QStringLiteral("SteplblTestDateResult"), dateOf(sections.step, step.m_strTestDate) },
        { QStringLiteral("PSTlblTestDateResult"), dateOf(sections.partialStroke, pst.m_strTestDate) },
        { QStringLiteral("HDRLlblTestDateResult"), dateOf(sections.hdrl, hdrl.m_strTestDate) } };

    // The pictures as they are put into the report, each only when its
    // section shows a result and its condition holds.
    const auto picture = [&descriptor](const IPlotPtr& plot, const QString& file, const char* key) {
        // Each picture names the plot, the file the taker writes and the definition's field it
        // fills.
        descriptor.pictures.push_back(ReportFramePicture { plot, nullptr, file, QString::fromLatin1(key) });
    };
    // These conditions must match those in the taker below, or a placed file is never written.
    if (sections.ramp) {
        picture(rampPicturePlot, RampPicture, "RampGrph");
        if (pressureData)
            picture(rampPicturePlot, RampPressurePicture, "RampGrph2");
        picture(rampPicturePlot, RampSignalsPicture, "RampGrph3");
        if (friction)
            picture(rampPicturePlot, RampFrictionPicture, "RampGrph4");
    }
    if (sections.step) {
        picture(stepPlot, StepPicture, "StepRampGrph");
        if (pressureData)
            picture(stepPlot, StepPressurePicture, "StepRampGrph2");
    }
    if (sections.partialStroke)
        picture(pstPlot, PstPicture, "PSTRampGrph");
    if (sections.hdrl) {
        picture(hdrlPlot, HDRLControlPicture, "HDRLRampGrph");
        picture(hdrlPlot, HDRLHysteresisPicture, "HDRLRampGrph2");
        picture(hdrlPlot, HDRLLinearityPicture, "HDRLRampGrph3");
    }

    // Captured by value, since the frame calls this only once the definition is loaded.
    descriptor.takePictures = [copies, sections, pressureData, friction, rampPicturePlot](
                                  const QString& folder, const ReportPictureSizes& sizeOf) {
        // The view callbacks capture c by reference, which is safe only while this call runs,
        // because copies keeps the block alive.
        MultiTestCopies& c = *copies;
        const auto rampView = [&c] { c.ramp.SetRampView(c.rampPlot, c.header); };
        const auto stepView = [&c] { c.step.OnStepClick(c.stepPlot, c.header); };
        const auto hdrlView = [&c] { c.hdrl.ControlClick(c.hdrlPlot); };
        // The first shot switches to the same view the plot is restored to.
        PlotPictures rampPictures { rampPicturePlot, rampView, { { rampView, RampPicture } } };
        if (pressureData)
            rampPictures.shots.emplace_back(
                [&c] { c.ramp.SetPressureVPosView(c.rampPlot, c.header); }, RampPressurePicture);
        rampPictures.shots.emplace_back([&c] { c.ramp.SetSigVCommandView(c.rampPlot, c.header); }, RampSignalsPicture);
        if (friction)
            rampPictures.shots.emplace_back([&c] { c.ramp.SetFrictionView(c.rampPlot); }, RampFrictionPicture);
        // The step plot's first view is also its first shot.
        PlotPictures stepPictures { c.stepPlot, stepView, { { stepView, StepPicture } } };
        // The ramp record says whether pressure was measured; the step record's own flags are not asked.
        if (pressureData)
            stepPictures.shots.emplace_back([&c] { c.step.OnPvPClick(c.stepPlot, c.header); }, StepPressurePicture);
        // No views: the partial stroke plot is pictured as it stands and is not reset afterwards.
        const PlotPictures pstPictures { c.pstPlot, nullptr, { { nullptr, PstPicture } } };
        const PlotPictures hdrlPictures { c.hdrlPlot, hdrlView,
            { { hdrlView, HDRLControlPicture }, { [&c] { c.hdrl.HDRClicked(c.hdrlPlot); }, HDRLHysteresisPicture },
                { [&c] { c.hdrl.LinearityClicked(c.hdrlPlot); }, HDRLLinearityPicture } } };
        // Only shown sections are visited, so a missing plot of an absent section is never called.
        std::vector<PlotPictures> shown;
        if (sections.ramp)
            shown.push_back(rampPictures);
        if (sections.step)
            shown.push_back(stepPictures);
        if (sections.partialStroke)
            shown.push_back(pstPictures);
        if (sections.hdrl)
            shown.push_back(hdrlPictures);
        takePlotPictures(shown, folder, sizeOf);
    };

    descriptor.fields = [copies, sections](const ReportFrameFields& fields) {
        using namespace MultiTestReportText;
        const MultiTestCopies& c = *copies;
        const auto text
            = [&fields](const char* key, const QString& value) { fields.setText(QString::fromLatin1(key), value); };
        FillRampSectionFields(fields, c.ramp);

        // Every section is filled first; the blocks below then overwrite the sections without a
        // result, so they must come after.
        text("StepStartPosn", c.step.m_strStartPosition.toQString());
        text("StepStopPosn", c.step.m_strStopPosition.toQString());
        text("StepHoldTime", c.step.m_strHoldTime.toQString());

        text("PSTStartPosn", c.pst.m_strStartPosition.toQString());
        text("PSTStopPosn", c.pst.m_strStopPosition.toQString());
        text("PSTTimeTargetValue", c.pst.m_strTimeToTarget.toQString());
        text("PSTTestDuration", c.pst.m_strTestDuration.toQString());
        text("PSTStartPosn1", c.pst.m_strBreakAwayTime.toQString());
        text("PSTPressureValue", c.pst.m_strBreakAwayPressure.toQString());
        text("BwUnits", c.pst.m_strBreakAwayUnit.toQString());
        text("TimeTargetValueInfo", c.pst.m_strTimeToTargetResult.toQString());
        text("PSTResultValue", c.pst.m_strResult.toQString());

        text("lblAverageValue", c.hdrl.m_strHysDeadAverage.toQString());
        text("lblMaximumValue", c.hdrl.m_strHysDeadMaximum.toQString());
        text("lblAverageValueReapt", c.hdrl.m_strRepeatAverage.toQString());
        text("lblMaximumValueReapt", c.hdrl.m_strRepeatMaximum.toQString());
        text("lblLinearErrorValue", c.hdrl.m_strLinearError.toQString());
        text("lblPosSettlingTimeValue", c.hdrl.m_strPosSettlingTime.toQString());

        // For example, with no ramp result "StartPosn" reads "NA" and "SpRateUnit" is emptied.
        if (!sections.ramp)
            leaveOutResult(fields,
                { "StartPosn", "StopPosn", "HoldTime", "TestDuration", "BiDirValue", "SpRateValue", "SpInitValue",
                    "SpFinValue", "StLenValue", "ActSizeValue" },
                { "SpRateUnit", "SpInitUnit", "SpFinUnit", "StLenUnit", "ActSizeUnit" });
        if (!sections.step)
            leaveOutResult(fields, { "StepStartPosn", "StepStopPosn", "StepHoldTime" });
        if (!sections.partialStroke)
            leaveOutResult(fields,
                { "PSTStartPosn", "PSTStopPosn", "PSTTimeTargetValue", "PSTTestDuration", "PSTStartPosn1",
                    "PSTPressureValue", "TimeTargetValueInfo", "PSTResultValue" },
                { "BwUnits" });
        if (!sections.hdrl)
            leaveOutResult(fields,
                { "lblAverageValue", "lblMaximumValue", "lblAverageValueReapt", "lblMaximumValueReapt",
                    "lblLinearErrorValue", "lblPosSettlingTimeValue" });
        // Only a section that says why names the field, so a definition
        // without these fields still prints every other report.
        const std::pair<const QString&, const QString&> notes[] = { { RampNoteField, sections.rampNote },
            { StepNoteField, sections.stepNote }, { PstNoteField, sections.partialStrokeNote },
            { HDRLNoteField, sections.hdrlNote } };
        // An empty note writes nothing, so a definition lacking a note field still fills every
        // other field.
        for (const auto& [key, note] : notes)
            if (!note.isEmpty())
                fields.setText(key, note);
    };
    return descriptor;
}

void GenerateMultiTestReport(CReportHeader header, CRampReport ramp, CStepTestReport step, CPSTReport pst,
    CHDRLReport hdrl, IPlotPtr stepPlot, IPlotPtr pstPlot, IPlotPtr hdrlPlot, IXYPlotPtr rampPlot, IReportPtr report,
    IPrinterPtr printer, AutoString definitionPath, QWidget* page, MultiTestSections sections)
{
    // The module-state guard is held for the whole generation, failures included.
    ModuleStateGuard moduleState;
    // The path is copied before definitionPath is moved into Generate, so the failure message can
    // still name it.
    const QString path = definitionPath.toQString();
    try {
        // Both building the descriptor and generating the report run inside the try, so a throw
        // from either one shows the same definition failure.
        const ReportFrameDescriptor descriptor
            = MultiTestReportDescriptor(header, ramp, step, pst, hdrl, stepPlot, pstPlot, hdrlPlot, rampPlot, sections);
        ReportFrame::Generate(
            descriptor, header, std::move(report), std::move(printer), std::move(definitionPath), page);
    } catch (...) {
        // Making the descriptor asks a missing ramp plot for its picture side.
        ShowFileFailure(ExportFailureText::ReportDefinition, path, CurrentFailureReason(),
            QString::fromLatin1(ReportFrameRows::MultiTest.failureCaption));
    }
}
