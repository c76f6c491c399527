/*
 * Builds the step test comparison report by filling a report frame descriptor and handing it to
 * ReportFrame::Generate. The descriptor names the report from the two tags and places two plot
 * pictures before the fields. Before each picture, its lambda switches the plot to the step view
 * or to the pressure-against-position view. A fields callback writes both files' identity,
 * settings and flags, and drops every file-2 field when the second file name is empty.
 */
#include "StepCompareReport.h"

#include "core/ModuleStateGuard.h"

namespace
{

// A flag prints "YES" only when its byte is exactly 1.
QString yesNo(uint8_t flag)
{
    // Any other byte, 2 or 255 included, prints "NO".
    return flag == 1 ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

void GenerateStepTestCompareReport(CStepTestCompareReport record, IPlotPtr plot, IReportPtr report, IPrinterPtr printer,
    AutoString definitionPath, QWidget* page, CReportHeader header, const CompareNames& names)
{
    ModuleStateGuard moduleState;
    ReportFrameDescriptor descriptor(StepCompareReportText::Row);
    descriptor.headerBlock = false;
    NameCompareReport(descriptor, record.m_strTag1, record.m_strTag2, names);
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    // The pictures are taken in this order, so the plot ends in the pressure view. Both lambdas
    // capture record and header by reference.
    descriptor.pictures = {
        { plot, [&] { record.SetStepView(plot, header); }, StepCompareReportText::StepPicture,
            QStringLiteral("StepGrph") },
        { plot, [&] { record.OnPvPView(plot, header); }, StepCompareReportText::PressurePicture,
            QStringLiteral("StepGrph2") },
    };
    // Each file gets a label and a value under its own keys. Labels are written even for file 2,
    // because the removal below takes care of a one-file report.
    descriptor.fields = [&record](const ReportFrameFields& fields) {
        const auto set
            = [&fields](const char* key, const QString& text) { fields.setText(QString::fromLatin1(key), text); };
        SetCompareFileInformation(fields, record.m_strTag1, record.m_strTag2, record.m_strTestDate1,
            record.m_strTestDate2, record.m_strFile1, record.m_strFile2);
        set("StartPos1Lbl", QStringLiteral("Start Position:"));
        set("StartPosn", record.m_strStartPosition1.toQString());
        set("StopPos1Lbl", QStringLiteral("Stop Position:"));
        set("StopPosn", record.m_strStopPosition1.toQString());
        set("StartPos2Lbl", QStringLiteral("Start Position:"));
        set("StartPosn2", record.m_strStartPosition2.toQString());
        set("StopPos2Lbl", QStringLiteral("Stop Position:"));
        set("StopPosn2", record.m_strStopPosition2.toQString());
        set("HoldTime1Lbl", QStringLiteral("Hold Time:"));
        set("HoldTime", record.m_strHoldTime1.toQString());
        set("HoldTime2Lbl", QStringLiteral("Hold Time:"));
        set("HoldTime2", record.m_strHoldTime2.toQString());
        set("SingleActing1Lbl", QStringLiteral("Single Acting:"));
        set("SingleAct1Value", yesNo(record.m_bSingleActing1));
        set("SingleActing2Lbl", QStringLiteral("Single Acting:"));
        set("SingleAct2Value", yesNo(record.m_bSingleActing2));
        set("SensorsAvail1Lbl", QStringLiteral("Sensors Available:"));
        set("SensorsAvail1Value", yesNo(record.m_bPressureSensor1));
        set("SensorsAvail2Lbl", QStringLiteral("Sensors Available:"));
        set("SensorsAvail2Value", yesNo(record.m_bPressureSensor2));
        // Each file's pressure unit, and what the page asked where the
        // files' settings differ: a reader sees why file 2's pressures are
        // not drawn beside file 1's.
        set("PressUnitLbl", QStringLiteral("Pressure Unit:"));
        set("PressUnit1Value", record.m_strPressureUnit1.toQString());
        set("PressUnit2Lbl", QStringLiteral("Pressure Unit:"));
        set("PressUnit2Value", record.m_strPressureUnit2.toQString());
        // An empty second file name marks a one-file report. This one test decides both the
        // settings note and whether the file-2 fields are dropped.
        const bool secondFile = !record.m_strFile2.toQString().isEmpty();
        SetCompareSettingsNote(fields, secondFile, record.SameSettings());
        // Every file-2 key set above is listed, together with the tag, date and file name fields,
        // so none of them prints.
        if (!secondFile)
            LeaveOutSecondFile(fields,
                { "Tag2Value", "TestDate2Value", "FileName2Value", "StartPos2Lbl", "StartPosn2", "StopPos2Lbl",
                    "StopPosn2", "HoldTime2Lbl", "HoldTime2", "SingleActing2Lbl", "SingleAct2Value", "SensorsAvail2Lbl",
                    "SensorsAvail2Value", "PressUnit2Lbl", "PressUnit2Value" });
    };
    // The descriptor's lambdas point at this call's record and header, so the descriptor must not
    // outlive this call.
    ReportFrame::Generate(descriptor, header, report, printer, definitionPath, page);
}
