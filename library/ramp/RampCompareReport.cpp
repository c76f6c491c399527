/*
 * Builds the printed ramp compare report from a descriptor that holds up to four plot pictures and
 * a fields callback. Each picture carries a callback that switches the shared plot to one view
 * before it is captured. The fields callback fills the page's named text fields from the Fields
 * table, then writes the unit-aware figures, the pressure units and the settings note. It leaves
 * out the file-2 fields when no second file name is set. ReportFrame::Generate runs these
 * callbacks, and they capture the record, plot and header by reference, so these must outlive that
 * call, which they do as parameters of this function.
 */
#include "RampCompareReport.h"

#include "core/ModuleStateGuard.h"
#include "ramp/RampCompare.h"

#include <array>
#include <utility>

namespace
{

// The flags print "Yes" only when their byte is exactly 1.
QString yesNo(uint8_t flag)
{
    // A byte of 0 prints No, and so does any other value such as 2.
    return flag == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

// One field of the report: a fixed label, a text of the record, or a flag.
struct Field {
    // Name of the field on the report page that receives the text.
    const char* key;
    // Each entry sets exactly one of label, value or flag; the fill loop tests label first, then
    // value, and otherwise reads flag.
    const char* label = nullptr;
    // A member pointer, read from the record as record.*value.
    AutoString CRampCompareReport::*value = nullptr;
    // A flag byte member, turned into Yes or No by yesNo.
    uint8_t CRampCompareReport::*flag = nullptr;
};

using R = CRampCompareReport;

// In the order they are filled.
const Field Fields[] = {
    { "FIleSettingsLbl", "File Information" },
    { "File1Lbl", "File#1" },
    { "File1TagLbl", "Tag:" },
    { "Tag1Value", nullptr, &R::m_strTag1 },
    { "File1DateLbl", "File Date:" },
    { "TestDate1Value", nullptr, &R::m_strTestDate1 },
    { "File1NameLbl", "Filename:" },
    { "FileName1Value", nullptr, &R::m_strFileName1 },
    { "File2Lbl", "File#2" },
    { "File2TagLbl", "Tag:" },
    { "Tag2Value", nullptr, &R::m_strTag2 },
    { "File2DateLbl", "File Date:" },
    { "TestDate2Value", nullptr, &R::m_strTestDate2 },
    { "File2NameLbl", "Filename:" },
    { "FileName2Value", nullptr, &R::m_strFileName2 },
    { "StartPos1Lbl", "Start Position:" },
    { "StartPosn", nullptr, &R::m_strStartPosition1 },
    { "StopPos1Lbl", "Stop Position:" },
    { "StopPosn", nullptr, &R::m_strStopPosition1 },
    { "HoldTime1Lbl", "Hold Time:" },
    { "HoldTime", nullptr, &R::m_strHoldTime1 },
    { "TestDur1Lbl", "Test Duration:" },
    { "TestDuration", nullptr, &R::m_strTestDuration1 },
    { "StartPosn2", nullptr, &R::m_strStartPosition2 },
    { "StopPosn2", nullptr, &R::m_strStopPosition2 },
    { "HoldTime2", nullptr, &R::m_strHoldTime2 },
    { "TestDuration2", nullptr, &R::m_strTestDuration2 },
    { "SingleActing1Lbl", "Single Acting:" },
    { "SingleAct1Value", nullptr, nullptr, &R::m_bSingleActing1 },
    { "SingleAct2Value", nullptr, nullptr, &R::m_bSingleActing2 },
    { "BiDir1Lbl", "Bi-directional:" },
    { "BiDir1Value", nullptr, nullptr, &R::m_bBiDirectional1 },
    { "BiDir2Value", nullptr, nullptr, &R::m_bBiDirectional2 },
    { "SensorsAvail1Lbl", "Sensors Available:" },
    { "SensorsAvail1Value", nullptr, nullptr, &R::m_bPressureSensor1 },
    { "SensorsAvail2Value", nullptr, nullptr, &R::m_bPressureSensor2 },
    { "SLenLabel1", "Stroke Length:" },
    { "SLenValue1", nullptr, &R::m_strStrokeLength1 },
    { "SLenValue2", nullptr, &R::m_strStrokeLength2 },
    { "SLenUnit", nullptr, &R::m_strStrokeLengthUnit },
    { "ActSizeLbl1", "Actuator Size:" },
    { "ActSizeValue1", nullptr, &R::m_strActuatorSize1 },
    { "ActSizeValue2", nullptr, &R::m_strActuatorSize2 },
    { "ActSizeUnit2", nullptr, &R::m_strActuatorSizeUnit },
    { "SpringSetLbl", "Spring Set" },
    { "SprRateLbl", "Spring Rate:" },
    { "SprRateValue1", nullptr, &R::m_strSpringRate1 },
    { "SprRateValue2", nullptr, &R::m_strSpringRate2 },
    { "SprRateUnit", nullptr, &R::m_strSpringRateUnit },
    { "SprInitLbl", "Spring Initial:" },
    { "SprInitValue1", nullptr, &R::m_strSpringInitial1 },
    { "SprInitValue2", nullptr, &R::m_strSpringInitial2 },
    { "SprInitUnit", nullptr, &R::m_strSpringPressureUnit },
    { "SprFinLbl", "Spring Final:" },
    { "SprFinValue1", nullptr, &R::m_strSpringFinal1 },
    { "SprFinValue2", nullptr, &R::m_strSpringFinal2 },
    { "SprFinUnit", nullptr, &R::m_strSpringPressureUnit },
};

} // namespace

// The record is taken by value, so the view callbacks switch the plot through this copy.
void GenerateRampCompareReport(CRampCompareReport record, IXYPlotPtr plot, IReportPtr report, IPrinterPtr printer,
    AutoString definitionPath, QWidget* page, CReportHeader header, const CompareNames& names)
{
    ModuleStateGuard moduleState;
    using namespace RampCompareReportText;
    ReportFrameDescriptor descriptor(Row);
    descriptor.headerBlock = false;
    // The report is named from both files' tags and the given names.
    NameCompareReport(descriptor, record.m_strTag1, record.m_strTag2, names);
    descriptor.innerCatch = true;
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    // With no plot, every picture gets an empty plot pointer; otherwise the plot is queried for
    // its Plot interface.
    const IPlotPtr picturePlot = plot ? plot.query<Plot>() : IPlotPtr();
    // Pressures count when either show byte is nonzero, but bi-directional needs a byte of exactly
    // 1, as in yesNo. For example, bytes 0 and 2 make pressures true but leave biDirectional
    // false.
    const bool pressures = record.m_bShowPressure1 != 0 || record.m_bShowPressure2 != 0;
    const bool biDirectional = record.m_bBiDirectional1 == 1 || record.m_bBiDirectional2 == 1;
    // The time view picture is added in every case and is pushed first.
    descriptor.pictures.push_back(
        { picturePlot, [&] { record.SetRampView(plot, header); }, RampPicture, QStringLiteral("RampGrph") });
    // Added only when either file shows pressures.
    if (pressures)
        descriptor.pictures.push_back({ picturePlot, [&] { record.SetPressureVPosView(plot, header); }, PressurePicture,
            QStringLiteral("RampGrph2") });
    // Both files' signals against command with their differences make up to
    // thirty legend entries: that picture spans the page, laid out as wide,
    // so the traces keep their room and the legend the plot's own font.
    descriptor.pictures.push_back({ picturePlot, [&] { record.SetSigVCommandView(plot, header); }, SignalsPicture,
        QStringLiteral("RampGrph3"), true });
    // Needs both conditions: a bi-directional file without pressures yields three pictures, with
    // no friction picture.
    if (biDirectional && pressures)
        descriptor.pictures.push_back(
            { picturePlot, [&] { record.SetFrictionView(plot); }, FrictionPicture, QStringLiteral("RampGrph4") });
    // The callback captures the record by reference, so it reads this function's copy.
    descriptor.fields = [&record](const ReportFrameFields& fields) {
        for (const Field& field : Fields) {
            QString text;
            // The label wins, then the text member; an entry with neither is read as a flag.
            if (field.label)
                text = QString::fromUtf8(field.label);
            else if (field.value)
                text = (record.*field.value).toQString();
            else
                text = yesNo(record.*field.flag);
            fields.setText(QString::fromLatin1(field.key), text);
        }
        // Each figure in its own file's unit.
        const RampCompare::UnitRows units = RampCompare::unitRows(record);
        // These keys are written again here with the values and units that unitRows works out for
        // each file.
        const std::pair<const RampCompare::UnitRow*, std::array<const char*, 3>> unitFields[] = {
            { &units.strokeLength, { "SLenValue1", "SLenValue2", "SLenUnit" } },
            { &units.actuatorSize, { "ActSizeValue1", "ActSizeValue2", "ActSizeUnit2" } },
            { &units.springRate, { "SprRateValue1", "SprRateValue2", "SprRateUnit" } },
            { &units.springInitial, { "SprInitValue1", "SprInitValue2", "SprInitUnit" } },
            { &units.springFinal, { "SprFinValue1", "SprFinValue2", "SprFinUnit" } },
        };
        for (const auto& [row, keys] : unitFields) {
            fields.setText(QString::fromLatin1(keys[0]), row->value1);
            fields.setText(QString::fromLatin1(keys[1]), row->value2);
            fields.setText(QString::fromLatin1(keys[2]), row->unit);
        }
        // Each file's pressure unit, and what the page asked where the
        // files' settings differ.
        fields.setText(QStringLiteral("PressUnitLbl"), QStringLiteral("Pressure Unit:"));
        // Each file's own pressure unit is printed, so differing units show side by side.
        fields.setText(QStringLiteral("PressUnit1Value"), record.m_strSpringPressureUnit.toQString());
        fields.setText(QStringLiteral("PressUnit2Value"), record.m_strSpringPressureUnit2.toQString());
        // Uses the same empty-name test as the plot views for deciding whether a second file is
        // present.
        const bool secondFile = !record.m_strFileName2.toQString().isEmpty();
        SetCompareSettingsNote(fields, secondFile, record.SameSettings());
        // Runs only without a second file; the File#2 heading itself is not in the list passed
        // here.
        if (!secondFile)
            LeaveOutSecondFile(fields,
                { "File2TagLbl", "Tag2Value", "File2DateLbl", "TestDate2Value", "File2NameLbl", "FileName2Value",
                    "StartPosn2", "StopPosn2", "HoldTime2", "TestDuration2", "SingleAct2Value", "BiDir2Value",
                    "SensorsAvail2Value", "SLenValue2", "ActSizeValue2", "SprRateValue2", "SprInitValue2",
                    "SprFinValue2", "PressUnit2Value" });
    };
    // Runs only after the descriptor has all its pictures and its fields callback.
    ReportFrame::Generate(descriptor, header, report, printer, definitionPath, page);
}
