/*
 * Builds the printed actuator and stroke calibration reports as frame descriptors, whose deferred
 * callback writes each report's labelled rows into the frame's fields. Both descriptor builders
 * capture the calibration record by value, so the callback can run after the caller's record is
 * gone. Rows go out in the listed order through CalibrationReportBlock::write, with a few
 * unlabelled values and check marks set directly on the fields. The two generators build a
 * descriptor first and then pass it to ReportFrame::Generate along with the moved header, report,
 * printer and definition path.
 */
#include "StrokeCalibrationReports.h"

#include "CalibrationReportBlock.h"

#include <utility>
#include <vector>

using CalibrationReportBlock::flagText;
using CalibrationReportBlock::heading;
using Row = CalibrationReportBlock::Row;

namespace
{
// The six stroke flags as both reports print them. The first label starts
// with the letter O, and the texts keep their own spelling.
template <class Record> std::vector<Row> strokeFlagRows(const Record& calibration)
{
    // The template takes any record with these six bool members, so both reports print identical
    // flag names and texts. Each row holds a label field, its text, a value field and the value.
    return {
        { "StrkCal0PosOutLbl", "O% Pos Out Of Range", "StrkCal0PosOutChk", flagText(calibration.m_b0PosOut) },
        { "StrkCal100PosOutLbl", "100% Pos O O Range", "StrkCal100PosOutChk", flagText(calibration.m_b100PosOut) },
        { "StrkCalFdbkSmallLbl", "Fdbk Range Small", "StrkCalFdbkSmall", flagText(calibration.m_bFdbkSmall) },
        { "StrkCalILOTOLbl", "ILO Time Out", "StrkCalILOTO", flagText(calibration.m_bILOTO) },
        { "StrkCalNoMoTOLbl", "No Motion time Out", "StrkCalNoMoTO", flagText(calibration.m_bNoMoTO) },
        { "StrkCalNoSetTimeOutLbl", "Non-Settle Time Out", "StrkCalNoSetTimeOut",
            flagText(calibration.m_bNoSetTimeOut) },
    };
}

// A run that did not complete, on a line of its own below the calibration
// the device kept; a definition needs its two fields only to print one.
void writeAttempt(const ReportFrameFields& fields, const AutoString& attempt)
{
    // An empty attempt writes neither the label nor the value, so a definition without these two
    // fields is never asked for them.
    if (attempt.toQString().isEmpty())
        return;
    const Row row { "CalAttemptLbl", "Attempt Not Completed:", "CalAttempt", attempt.toQString() };
    // A one-element span lets the block writer take the single row without building a vector.
    CalibrationReportBlock::write(fields, std::span(&row, 1));
}

// These codes are compared with the header's m_byModel. A code that is neither, such as 7, gets no
// SuppP2 fields and keeps the heading "Port2".
constexpr uint8_t LargerModel = 5;
constexpr uint8_t SmallerModel = 6;
} // namespace

ReportFrameDescriptor ActCalibReportDescriptor(const CActuatorCalibReport& calibration, uint8_t model)
{
    ReportFrameDescriptor descriptor { ReportFrameRows::ActuatorCalibration };
    // The lambda holds its own copies of the record and the model, so the descriptor stays usable
    // after this function returns and the reference argument is gone.
    descriptor.fields = [calibration, model](const ReportFrameFields& fields) {
        std::vector<Row> rows = {
            heading("StrokeCalInfoLbl", "Calibration Information"),
            { "DateLastLbl", "Calibrated Date:", "LastCalDate", calibration.m_strLastCalDate.toQString() },
            { "NewCalByLbl", "Calibrated by:", "NewCalBy", calibration.m_strNewCalBy.toQString() },
            { "SupPressLbl", "Supply Pressure:", "StrkCalPressure", calibration.m_strPressure.toQString() },
        };
        // The unit is a value of its own, without a label.
        const auto writeRows
            = [&fields](const std::vector<Row>& block) { CalibrationReportBlock::write(fields, block); };
        // The three information rows must come before the unit, which is set directly because it
        // has no label row.
        writeRows(rows);
        fields.setText(QStringLiteral("StrkCalPressureUnit"), calibration.m_strPressureUnit.toQString());
        writeRows({
            { "ActSizeLbl", "Actuator Size:", "StrkCalActSize", calibration.m_strCalActSize.toQString() },
            { "StrkCalStateLbl", "Calibration State:", "StrkCalState", calibration.m_strState.toQString() },
        });
        // The attempt line falls between the state and the flags heading, and only when an attempt
        // is present.
        writeAttempt(fields, calibration.m_strAttempt);
        writeRows({ heading("StrkCalFlagsLbl", "Calibration Flags") });
        // The supply and port rows: their labels are the record's own texts,
        // and the first port writes its mark before its label.
        fields.setText(QStringLiteral("SuppLoLbl"), calibration.m_strSuppLoLbl.toQString());
        fields.setText(QStringLiteral("SuppLoChk"), flagText(calibration.m_bSuppLo));
        fields.setText(QStringLiteral("SuppP1Chk"), flagText(calibration.m_bSuppP1));
        fields.setText(QStringLiteral("SuppP1Lbl"), calibration.m_strSuppP1Lbl.toQString());
        // Only the larger model has a second port row; other definitions need not hold it.
        if (model == LargerModel) {
            fields.setText(QStringLiteral("SuppP2Lbl"), calibration.m_strSuppP2Lbl.toQString());
            fields.setText(QStringLiteral("SuppP2Chk"), flagText(calibration.m_bSuppP2));
        }
        // The six stroke flags follow the supply and port marks, all under the flags heading
        // written above.
        writeRows(strokeFlagRows(calibration));
        // The position, both port blocks and friction go out in one write call. The second port's
        // heading reads "Supply" only for model 6, and "Port2" for every other code.
        writeRows({
            heading("StrkCalPosnLbl", "Position"),
            { "StrkCalILOLbl", "Inner Loop Offset:", "StrkCalILO", calibration.m_strILO.toQString() },
            { "StrkLowADLbl", "A/D Value at 0% Position:", "StrkCalLoADVal", calibration.m_strLoADVal.toQString() },
            { "StrkHiADLbl", "A/D Value at 100% Position:", "StrkCalHiADVal", calibration.m_strHiADVal.toQString() },
            { "StrkCalADRangeLbl", "A/D Range:", "StrkCalADRange", calibration.m_strADRange.toQString() },
            heading("StrkCalPort1Lbl", "Port1"),
            { "StrkCalP1LoLbl", "A/D Value at low pressure:", "StrkCalPort1Lo", calibration.m_strPort1Lo.toQString() },
            { "StrkCalP1HiLbl", "A/D Value at high pressure:", "StrkCalPort1Hi", calibration.m_strPort1Hi.toQString() },
            { "StrkCalP1RangeLbl", "A/D Range:", "StrkCalPort1Range", calibration.m_strPort1Range.toQString() },
            heading("StrkCalPort2Lbl", model == SmallerModel ? "Supply" : "Port2"),
            { "StrkCalP2LoLbl", "A/D Value at low pressure:", "StrkCalPort2Lo", calibration.m_strPort2Lo.toQString() },
            { "StrkCalP2HiLbl", "A/D Value at high pressure:", "StrkCalPort2Hi", calibration.m_strPort2Hi.toQString() },
            { "StrkCalP2RangeLbl", "A/D Range:", "StrkCalPort2Range", calibration.m_strPort2Range.toQString() },
            heading("blbFriction", "Friction"),
            { "StrkCalDerFricLbl", "Derived Friction:", "StrkCalFricValue", calibration.m_strFricValue.toQString() },
        });
    };
    return descriptor;
}

ReportFrameDescriptor StrokeCalibReportDescriptor(const CStrokeCalibReport& calibration)
{
    ReportFrameDescriptor descriptor { ReportFrameRows::StrokeCalibration };
    // Only the record is captured, because this report's layout does not depend on the model.
    descriptor.fields = [calibration](const ReportFrameFields& fields) {
        const std::vector<Row> information = {
            heading("StrokeCalInfoLbl", "Calibration Information"),
            { "DateLastLbl", "Calibrated Date:", "LastCalDate", calibration.m_strLastCalDate.toQString() },
            { "NewCalByLbl", "Calibration By:", "NewCalBy", calibration.m_strNewCalBy.toQString() },
        };
        // The information block is written first so that any attempt line lands directly under who
        // calibrated.
        CalibrationReportBlock::write(fields, information);
        writeAttempt(fields, calibration.m_strAttempt);
        std::vector<Row> rows = {
            heading("StrokeCalResultsLbl", "Calibration Results"),
            { "StrkCalStateLbl", "Calibration State:", "StrkCalState", calibration.m_strState.toQString() },
            { "StrkCalILOLbl", "Inner Loop Offset:", "StrkCalILO", calibration.m_strILO.toQString() },
            { "StrkLowADLbl", "A/D Value at 0% Position:", "StrkCalLoADVal", calibration.m_strLoADVal.toQString() },
            { "StrkHiADLbl", "A/D Value at 100% Position:", "StrkCalHiADVal", calibration.m_strHiADVal.toQString() },
            { "StrkCalADRangeLbl", "A/D Range:", "StrkCalADRange", calibration.m_strADRange.toQString() },
        };
        // The flags are appended to the results rows so the whole results block is written in a
        // single call, with the flags last.
        const std::vector<Row> flags = strokeFlagRows(calibration);
        rows.insert(rows.end(), flags.begin(), flags.end());
        CalibrationReportBlock::write(fields, rows);
    };
    return descriptor;
}

void GenerateActCalibTestReport(CReportHeader header, CActuatorCalibReport calibration, IReportPtr report,
    IPrinterPtr printer, AutoString definitionPath, QWidget* parent)
{
    // The model is read from the header before the header is moved into Generate. Reading it after
    // the move would read a moved-from object.
    const ReportFrameDescriptor descriptor = ActCalibReportDescriptor(calibration, header.m_byModel);
    // The frame takes the by-value arguments over and lets them go on every
    // way out; the record's copy goes with the descriptor.
    ReportFrame::Generate(
        descriptor, std::move(header), std::move(report), std::move(printer), std::move(definitionPath), parent);
}

void GenerateStrokeCalibTestReport(CReportHeader header, CStrokeCalibReport calibration, IReportPtr report,
    IPrinterPtr printer, AutoString definitionPath, QWidget* parent)
{
    // The descriptor copies the record into its callback, so the by-value calibration parameter
    // may end when this function returns.
    const ReportFrameDescriptor descriptor = StrokeCalibReportDescriptor(calibration);
    ReportFrame::Generate(
        descriptor, std::move(header), std::move(report), std::move(printer), std::move(definitionPath), parent);
}
