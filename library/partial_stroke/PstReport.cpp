/*
 * Prints a page for one partial stroke record, or for a comparison of two. Each function describes
 * its page in a ReportFrameDescriptor and hands it to ReportFrame::Generate. The descriptor holds
 * the title row, the plot picture placed before the fields, and a fields callback that writes
 * label and value texts into the page's keyed fields. Each callback captures the record parameter,
 * a local copy, by reference. It is therefore only good while its function runs.
 */
#include "PstReport.h"

#include "core/CompareFigures.h"
#include "core/ModuleStateGuard.h"

void GeneratePSTReport(CReportHeader header, CPSTReport record, IPlotPtr plot, IReportPtr report, IPrinterPtr printer,
    AutoString definitionPath, QWidget* page)
{
    ModuleStateGuard moduleState;
    ReportFrameDescriptor descriptor(PstReportText::Row);
    descriptor.dateLabelKey = QStringLiteral("lblTestDate");
    descriptor.resultDates = { { QStringLiteral("lblTestDateResult"), record.m_strTestDate.toQString() } };
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    descriptor.pictures = { { plot, nullptr, PstReportText::Picture, QStringLiteral("RampGrph") } };
    // Every value prints as the record's text stands, with no formatting here. A figure that
    // completeRecord left empty prints blank. The break-away time goes into the field keyed
    // "StartPosn1".
    descriptor.fields = [&record](const ReportFrameFields& fields) {
        const auto set
            = [&fields](const char* key, const QString& text) { fields.setText(QString::fromLatin1(key), text); };
        set("TestSettingsLbl", QStringLiteral("Partial Stroke Test Settings"));
        set("StartPosLbl", QStringLiteral("Start Position:"));
        set("StartPosn", record.m_strStartPosition.toQString());
        set("StopPosLbl", QStringLiteral("Stop Position:"));
        set("StopPosn", record.m_strStopPosition.toQString());
        set("lblTimeTargetSettings", QStringLiteral("Time to Target:"));
        set("TimeTargetValue", record.m_strTimeToTarget.toQString());
        set("TestDurLbl", QStringLiteral("Test Duration:"));
        set("TestDuration", record.m_strTestDuration.toQString());
        set("BreakAwayInfo", QStringLiteral("Break Away Information"));
        set("lblTime", QStringLiteral("Time:"));
        set("StartPosn1", record.m_strBreakAwayTime.toQString());
        set("lblPressure", QStringLiteral("Pressure:"));
        set("PressureValue", record.m_strBreakAwayPressure.toQString());
        set("BwUnits", record.m_strBreakAwayUnit.toQString());
        set("lblTimeTargetInfo", QStringLiteral("Time to Target:"));
        set("TimeTargetValueInfo", record.m_strTimeToTargetResult.toQString());
        set("lblResult", QStringLiteral("Result:"));
        set("ResultValue", record.m_strResult.toQString());
    };
    ReportFrame::Generate(descriptor, header, report, printer, definitionPath, page);
}

void GeneratePSTCompareReport(CPSTCompareReport record, IPlotPtr plot, IReportPtr report, IPrinterPtr printer,
    AutoString definitionPath, QWidget* page, const CompareNames& names)
{
    ModuleStateGuard moduleState;
    ReportFrameDescriptor descriptor(PstReportText::CompareRow);
    descriptor.headerBlock = false;
    // Sets the tags, the running head and the PDF name from the two tags and `names`, in place of
    // the header block.
    NameCompareReport(descriptor, record.m_strTag1, record.m_strTag2, names);
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    descriptor.pictures = { { plot, nullptr, PstReportText::ComparePicture, QStringLiteral("CntrolGrph") } };
    descriptor.fields = [&record](const ReportFrameFields& fields) {
        const auto set
            = [&fields](const char* key, const QString& text) { fields.setText(QString::fromLatin1(key), text); };
        // Writes both files' tag, date and file name fields. The time differences below are
        // printed as the record holds them; nothing is worked out here.
        SetCompareFileInformation(fields, record.m_strTag1, record.m_strTag2, record.m_strTestDate1,
            record.m_strTestDate2, record.m_strFileName1, record.m_strFileName2);
        set("PSTSetTitle", QStringLiteral("Partial Stroke Test Settings"));
        set("StartTitle", QStringLiteral("Start Position:"));
        set("StopTitle", QStringLiteral("Stop Position:"));
        set("TgtTimeTitle", QStringLiteral("Time to Target:"));
        set("TestDurTitle", QStringLiteral("Test Duration:"));
        set("StartPosValue1", record.m_strStartPosition1.toQString());
        set("StartPosValue2", record.m_strStartPosition2.toQString());
        set("StopPosValue1", record.m_strStopPosition1.toQString());
        set("StopPosValue2", record.m_strStopPosition2.toQString());
        set("TimeTgtValue1", record.m_strTimeToTarget1.toQString());
        set("TimeTgtValue2", record.m_strTimeToTarget2.toQString());
        set("TestDurValue1", record.m_strTestDuration1.toQString());
        set("TestDurValue2", record.m_strTestDuration2.toQString());
        set("BrkAwayTitle", QStringLiteral("Break Away Information"));
        set("ResTimeTitle", QStringLiteral("Time:"));
        set("ResTgtTimeTitle", QStringLiteral("Time to Target:"));
        set("ResPressTitle", QStringLiteral("Pressure:"));
        set("TestResultTitle", QStringLiteral("Result:"));
        set("ResTimeValue1", record.m_strBreakAwayTime1.toQString());
        set("ResTimeValue2", record.m_strBreakAwayTime2.toQString());
        set("ResTimeValueDiff", record.m_strBreakAwayTimeDiff.toQString());
        set("ResTgtTimeValue1", record.m_strTimeToTargetResult1.toQString());
        set("ResTgtTimeValue2", record.m_strTimeToTargetResult2.toQString());
        set("ResTgtTimeValueDiff", record.m_strTimeToTargetResultDiff.toQString());
        set("ResPressValueDiff", record.m_strBreakAwayPressureDiff.toQString());
        set("ResTestResult1", record.m_strResult1.toQString());
        set("ResTestResult2", record.m_strResult2.toQString());
        // The unit stands once, in the unit column, for files of one unit;
        // files of two give each pressure in its own file's unit.
        const bool file2 = !record.m_strFileName2.toQString().isEmpty();
        // Whether there is a file 2 rests on the second file name alone. When that name is empty,
        // unit 2 goes in empty even if the record still holds a unit from an earlier file.
        const CompareUnitRow pressures = CompareFiguresInUnits(record.m_strBreakAwayPressure1.toQString(),
            record.m_strBreakAwayUnit1.toQString(), record.m_strBreakAwayPressure2.toQString(),
            file2 ? record.m_strBreakAwayUnit2.toQString() : QString());
        set("ResPressValue1", pressures.value1);
        set("ResPressValue2", pressures.value2);
        set("ResUnitsLbl", pressures.unit);
        SetCompareSettingsNote(fields, file2, record.SameSettings());
        // The list names every second-file and difference field that this callback or
        // SetCompareFileInformation sets. A field added above for file 2 belongs in it as well.
        if (!file2)
            LeaveOutSecondFile(fields,
                { "Tag2Value", "TestDate2Value", "FileName2Value", "StartPosValue2", "StopPosValue2", "TimeTgtValue2",
                    "TestDurValue2", "ResTimeValue2", "ResTimeValueDiff", "ResTgtTimeValue2", "ResTgtTimeValueDiff",
                    "ResPressValue2", "ResPressValueDiff", "ResTestResult2" });
    };
    // An empty CReportHeader is passed, since this page has no header block.
    ReportFrame::Generate(descriptor, CReportHeader(), report, printer, definitionPath, page);
}
