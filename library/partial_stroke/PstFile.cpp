/*
 * Describes the partial stroke result file once, as a ResultFileFamily, and builds the saving,
 * loading and plot layout of CPSTReport on that description. family() fills in the dialog captions
 * and extension, the signal channels, ten settings slots and four result slots bound to record
 * members, and a completeRecord step that reformats a filled record. SavePST, LoadPST and
 * readRecord all go through that one family, so a change to its slots changes what every one of
 * them writes and reads. LoadPST reads through a scratch plot, then titles the shown plot's
 * pressure axis in the loaded unit.
 */
#include "PstFile.h"

#include "PstChannels.h"

#include "automation/NumberText.h"
#include "core/ModuleStateGuard.h"
#include "core/PlotChannelHelpers.h"
#include "core/PlotConfiguration.h"

namespace PstFile
{

const ResultFileFamily<CPSTReport>& family()
{
    // A function-local static, built on the first call; every later call returns the same object.
    static const ResultFileFamily<CPSTReport> pst = [] {
        using Slot = ResultSlot<CPSTReport>;
        using Kind = ResultValueKind;
        ResultFileFamily<CPSTReport> f;
        f.nameDialogs(QStringLiteral("Save Partial Stroke Test Results As"),
            QStringLiteral("Open Partial Stroke Test Results"), QStringLiteral("pst"));
        f.kind = ResultFileKind::PartialStrokeTest;
        f.signalChannels = ResultChannelNames(PstChannels::Signals);
        // The ten settings points in order: four numeric texts, the test date spread over three
        // points, the pressure unit code and two flags. The date slots name no record member.
        f.settings = {
            Slot { Kind::Number, &CPSTReport::m_strStartPosition },
            Slot { Kind::Number, &CPSTReport::m_strStopPosition },
            Slot { Kind::Number, &CPSTReport::m_strTimeToTarget },
            Slot { Kind::Number, &CPSTReport::m_strTestDuration },
            Slot { Kind::Month },
            Slot { Kind::Day },
            Slot { Kind::Year },
            Slot { Kind::UnitCode, nullptr, &CPSTReport::m_nPressureUnit },
            Slot { Kind::Flag, nullptr, &CPSTReport::m_bSingleActing },
            Slot { Kind::Flag, nullptr, &CPSTReport::m_bPressureSensor },
        };
        f.results = {
            // A figure the run did not reach is kept as no value, never as 0.
            Slot { Kind::Figure, &CPSTReport::m_strBreakAwayTime },
            Slot { Kind::Figure, &CPSTReport::m_strBreakAwayPressure },
            Slot { Kind::Figure, &CPSTReport::m_strTimeToTargetResult },
            Slot { Kind::FigureCode, &CPSTReport::m_strResult, &CPSTReport::m_nResult },
        };
        f.tag = &CPSTReport::m_strTag;
        // A loaded result keeps its own tag, unit and result code for a later
        // save or print.
        f.fileTag = &CPSTReport::m_strTag;
        f.testDate = &CPSTReport::m_strTestDate;
        // Rewrites the stored result figures in fixed form. For example, a break-away time "1.5"
        // becomes "1.50" under "%3.2f", and a pressure 12.3 becomes " 12.30" under "%6.2f", padded
        // to six characters. It also sets the break-away unit text from the pressure unit code.
        f.completeRecord = [](CPSTReport& record, const PlotChannelData&) {
            // No value stays empty.
            const auto formatted = [](const AutoString& text, const char* format) {
                const QString stored = text.toQString();
                return AutoString(stored.isEmpty() ? QString() : NumberText::format(format, NumberText::toDouble(stored)));
            };
            record.m_strBreakAwayTime = formatted(record.m_strBreakAwayTime, "%3.2f");
            record.m_strBreakAwayPressure = formatted(record.m_strBreakAwayPressure, "%6.2f");
            record.m_strTimeToTargetResult = formatted(record.m_strTimeToTargetResult, "%6.2f");
            record.m_strBreakAwayUnit = AutoString(pressureUnitText(record.m_nPressureUnit));
            // The read's own result text is replaced only when one was stored. Code 1 gives "Pass"
            // and any other code gives "Fail", while an empty result stays empty.
            if (!record.m_strResult.toQString().isEmpty())
                record.m_strResult
                    = AutoString(record.m_nResult == 1 ? QStringLiteral("Pass") : QStringLiteral("Fail"));
        };
        return f;
    }();
    return pst;
}

QString pressureUnitText(int unitCode)
{
    return ResultPressureUnitText(unitCode, PressureUnitSpelling::KgPerSqCm);
}

QString pressureAxisTitle(int unitCode)
{
    return ResultPressureAxisTitle(unitCode);
}

void readRecord(const ResultFileFrame::ChannelLookup& lookup, CPSTReport& record)
{
    // A file of another test (a step file renamed) lacks "Results"; one cut
    // short lacks settings points or signals.
    ReadResultRecord(family(), lookup, record);
}

} // namespace PstFile

void CPSTReport::SetupPSTPlotChannels(IPlotPtr plot)
{
    ModuleStateGuard moduleState;
    // Lays out the rows from PstChannels::Rows, plus the three named channels that hold the
    // settings, the results and the tag.
    LayOutChannels(plot, PstChannels::Rows.data(), PstChannels::Rows.size(), { "TestSettings", "Results", "TagName" });
}

void CPSTReport::SavePST(IPlotPtr plot)
{
    SaveResultFile(PstFile::family(), *this, plot);
}

bool CPSTReport::LoadPST(IPlotPtr plot)
{
    // The first callback fills the record from the scratch plot. The second runs with that record,
    // so the axis title uses the unit code the load just read.
    return LoadResultFileWith<Plot>(
        PstFile::family(), *this, plot,
        [](Plot& scratch, CPSTReport& loaded) { PstFile::readRecord(ResultFileFrame::lookupIn(scratch), loaded); },
        [](const IPlotPtr& shown, const CPSTReport& record) {
            shown->YAxisByName(PstChannels::PressureAxis)->SetTitle(PstFile::pressureAxisTitle(record.m_nPressureUnit));
        });
}
