// Every shipped report definition, filled by its own generator with the
// widest texts the program can put into it, and every text measured at the
// font and in the twips the report is drawn in: a text wider or taller than
// its field would print cut off.
#include "ReportTestSupport.h"
#include "RowName.h"

#include "alarms/AlarmReports.h"
#include "calibration/AnalogCalibrationReports.h"
#include "calibration/StrokeCalibrationReports.h"
#include "controls/Plot.h"
#include "controls/XYPlot.h"
#include "core/PlotConfiguration.h"
#include "data_logger/DataLoggerPlot.h"
#include "data_logger/DataLoggerReport.h"
#include "hdrl/HDRLCompareReport.h"
#include "hdrl/HDRLTestReport.h"
#include "multi_test/MultiTestReport.h"
#include "partial_stroke/PstReport.h"
#include "ramp/RampCompareReport.h"
#include "ramp/RampTestReport.h"
#include "report/GridControl.h"
#include "report/RecordingPrintBackend.h"
#include "report/ReportPainter.h"
#include "step/StepCompareReport.h"
#include "step/StepTestReport.h"
#include "trends/TrendsPlots.h"
#include "trends/TrendsReport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>

using namespace ReportTestSupport;

namespace
{

// The texts the program writes into report fields, at their widest, each
// taken from the code that makes it. Where several texts can stand in one
// place, all of them are listed and the widest is used.
namespace Widest
{
// A HART tag has eight characters.
const QString Tag = QStringLiteral("WWWWWWWW");
// The calibration pages' date (%.2d/%.2d/%d), a result file's date and the
// date of printing (month/day/year).
const QString Date = QStringLiteral("12/28/2026");
// The calibration pages take three initials.
const QString Initials = QStringLiteral("WWW");
// The stroke and actuator calibration pages' state edit: every state text,
// the completion, the abort and the other ends a run may have, with what a
// report of a run not completed prints of the calibration kept.
const QStringList CalibrationStates = { QStringLiteral("Calibration In progress..."),
    QStringLiteral("Calibrating pressure"), QStringLiteral("Waiting for valve to start closing..."),
    QStringLiteral("Valve is closing now"), QStringLiteral("Setting feedback offset"),
    QStringLiteral("Waiting for valve to begin opening"), QStringLiteral("Waiting for valve to stop opening..."),
    QStringLiteral("Detecting FB direction"), QStringLiteral("Waiting for Upper JOG setpoint"),
    QStringLiteral("Waiting to release JOG buttons"), QStringLiteral("Pressure calibration in progress..."),
    QStringLiteral("Valve beginning to close"), QStringLiteral("Wait for valve to stop closing"),
    QStringLiteral("Stroke calibration in progress"), QStringLiteral("Detecting IL Offset"),
    QStringLiteral("Pressure calibration timed out"), QStringLiteral("Calibration zero/span error"),
    QStringLiteral("Friction calibration in progress..."), QStringLiteral("Pressure problem in stroke calibration"),
    QStringLiteral("Timeout error in pressure calibration"), QStringLiteral("Feedback out of range (pressure cal.)"),
    QStringLiteral("Calibration completed successfully"), QStringLiteral("Calibration Aborted"),
    QStringLiteral("Not completed: last calibration kept"), QStringLiteral("Outcome not read: calibration unknown"),
    QStringLiteral("Last calibration kept: the attempt was not completed") };
// The analog input wizard's pass: completed, or not and why.
const QStringList AnalogInputStates
    = { QStringLiteral("Calibration completed"), QStringLiteral("Calibration not completed: range too small"),
          QStringLiteral("Calibration not completed: not finished"),
          QStringLiteral("Calibration not completed: not confirmed by device"),
          QStringLiteral("Outcome not read: calibration unknown") };
// A count of a pass not completed is the one the device holds, and says so.
const QString HeldCount = QStringLiteral("65535 (held by device)");
// A pass's range is the difference of two held counts, so at its widest it carries the minus sign
// and the note. That makes it one character wider than HeldCount.
const QString HeldCountDifference = QStringLiteral("-65535 (held by device)");
// Pressure units as the pages show them, and as the reports print them.
const QStringList PressureLabels = { QStringLiteral("psi"), QStringLiteral("bar"), QStringLiteral(u"Kg/cm\u00B2"),
    QStringLiteral("kPa"), QStringLiteral("Percent") };
// Same units as PressureLabels except the third, which the reports print as plain text instead of
// with a superscript. Report unit fields use this list; calibration and ramp pressure labels use
// PressureLabels.
const QStringList PressureTexts = { QStringLiteral("psi"), QStringLiteral("bar"), QStringLiteral("Kg/sq.cm"),
    QStringLiteral("kPa"), QStringLiteral("Percent") };
// Travel units for stroke length. The widest of these is also appended to "lbs/" or "kg/" to build
// the spring rate unit.
const QStringList TravelUnits
    = { QStringLiteral("in."), QStringLiteral("mm"), QStringLiteral("%"), QStringLiteral("deg") };
// Board temperature units, for the trends report and the annunciator's temperature unit field.
const QStringList TemperatureUnits = { QStringLiteral("degC"), QStringLiteral("degF") };
// Leak flow units, used only by the annunciator's leak unit field.
const QStringList FlowUnits = { QStringLiteral("scfm"), QStringLiteral("slm") };
// QString::number of a 16-bit count and of the difference of two.
const QString Count = QStringLiteral("65535");
// A difference of two 16-bit counts is widest at zero minus 65535, which gives this six-character
// text.
const QString CountDifference = QStringLiteral("-65535");
// QString::number of a 32-bit count.
const QString LongCount = QStringLiteral("4294967295");
// A float setting shown with its 7 significant digits (positions from -5 %).
const QString FloatSetting = QStringLiteral("-4.999999");
// Seconds in hundredths of a 16-bit word, and their difference (%.2f).
const QString Seconds = QStringLiteral("655.35");
// 0.00 minus 655.35 at %.2f gives the widest time difference.
const QString SecondsDifference = QStringLiteral("-655.35");
// A float setting in seconds up to 655 (7 significant digits).
const QString FloatSeconds = QStringLiteral("654.9999");
// Break-away pressure (%6.2f) of a 150 psi sensor shown in kPa.
const QString Pressure = QStringLiteral("1034.21");
// A break-away pressure difference is widest when one file reads zero and the other the full
// 1034.21.
const QString PressureDifference = QStringLiteral("-1034.21");
// HDRL errors (%1.2f, linearity %1.4f) in percent, and their differences.
const QString Error = QStringLiteral("100.00");
// 0.00 minus 100.00 at %1.2f; the width in the format is a minimum only, so three integer digits
// print.
const QString ErrorDifference = QStringLiteral("-100.00");
// Linearity is printed with four decimals, so it is wider than Error by two characters.
const QString Linearity = QStringLiteral("100.0000");
// The widest linearity difference, zero minus full scale.
const QString LinearityDifference = QStringLiteral("-100.0000");
// The ramp page's spring values (%3.2f), stroke (%3.2f) and area (%3.1f).
const QString Spring = QStringLiteral("-9999.99");
// Stroke length has no sign, so it is one character narrower than the spring value.
const QString Stroke = QStringLiteral("999.99");
// Area is printed with one decimal, at %3.1f.
const QString Area = QStringLiteral("9999.9");
// A 16-bit area in tenths (the actuator calibration record's size).
const QString TenthsArea = QStringLiteral("6553.5");
// The result field holds one of these; widest() picks whichever is wider at the report font.
const QStringList PassFail = { QStringLiteral("Pass"), QStringLiteral("Fail") };
// A result file's path as chosen: a path has no longest text, so this is a
// plain one in the results folder.
const QString ResultFile = QStringLiteral("/home/operator/WWWWWWWW.pst");
// The data logger's interval combo (seconds), duration spin (1 to 60) and units.
const QStringList Intervals = { QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
    QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60") };
// The duration spin tops out at 60, so two digits is the most the field ever holds.
const QString Duration = QStringLiteral("60");
// The unit combo beside the duration; the widest of the three is measured.
const QStringList DurationUnits = { QStringLiteral("Minute(s)"), QStringLiteral("Hour(s)"), QStringLiteral("Day(s)") };
// The report header's catalogue texts.
const QStringList ActuatorSizes
    = { QStringLiteral("P42"), QStringLiteral("250D"), QStringLiteral("RA-250"), QStringLiteral("345-20"),
          QStringLiteral("L100A"), QStringLiteral("DP800"), QStringLiteral("P-400"), QStringLiteral("Other") };
// Maker names for the header's actuator manufacturer field; the longest entries carry a
// parenthesised kind.
const QStringList Makers = { QStringLiteral("Drelvik (Piston)"), QStringLiteral("Drelvik (Diaphragm Rotary)"),
    QStringLiteral("Drelvik (Diaphragm Linear)"), QStringLiteral("Plenmark"), QStringLiteral("Quirrel") };
// Actuator kinds for the header's actuator type field.
const QStringList ActuatorKinds = { QStringLiteral("Linear (piston)"), QStringLiteral("Linear (diaphragm)"),
    QStringLiteral("Rotary (piston)"), QStringLiteral("Rotary (diaphragm)") };
// Spring kinds for the header's spring type field.
const QStringList Springs = { QStringLiteral("Single"), QStringLiteral("Heavy duty"), QStringLiteral("Dual") };
// Valve body models for the header's body model field.
const QStringList ValveTypes = { QStringLiteral("Corla 10S"), QStringLiteral("Veltrane"), QStringLiteral("Ombrel"),
    QStringLiteral("Pendra 40") };
// Valve body sizes; ".75 INCH" is shorter than the two-digit sizes, but widest() still measures
// all three.
const QStringList ValveSizes = { QStringLiteral("10.0 INCH"), QStringLiteral("18.0 INCH"), QStringLiteral(".75 INCH") };
// Flow directions for the header; only one of the two prints.
const QStringList FlowDirections = { QStringLiteral("Flow Over"), QStringLiteral("Flow Under") };
// Fail positions for the header's fail position field.
const QStringList FailPositions = { QStringLiteral("Open"), QStringLiteral("Closed") };
} // namespace Widest

// The widest of texts at the reports' own font.
QString widest(const QStringList& texts)
{
    // Metrics are built without a paint device, so widths come at screen resolution. They are used
    // only to rank texts against each other, so only their order matters, not the scale.
    const QFontMetricsF metrics(ReportPainter::textFont(ReportFont()));
    // out starts empty with an advance of 0, so any non-empty text replaces it. An empty list
    // returns an empty string. Because the comparison is strict, ties keep the earlier text.
    QString out;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(out))
            out = text;
    return out;
}

// The widest of `texts` but `than`: the unit of a file 2 beside file 1's, so
// that each figure prints with its own unit and the report says the files'
// settings do not match.
QString widestOther(const QStringList& texts, const QString& than)
{
    // Every copy of `than` is removed, not just the first. If `than` is the only entry, the result
    // is an empty string. For example, PressureTexts without its widest entry gives the second
    // widest unit.
    QStringList others = texts;
    others.removeAll(than);
    return widest(others);
}

// Wraps a QString in the AutoString type that the report structures and generators take.
AutoString as(const QString& text)
{
    return AutoString(text);
}

// The widest status name of an error-definition file (second column).
QString widestStatusName(const QString& file)
{
    // Error-definition files sit in the folder above the definitions folder, so the path climbs
    // one level from dependenciesDir().
    QFile in(QDir(dependenciesDir()).absoluteFilePath(QStringLiteral("../") + file));
    // EXPECT, not ASSERT, so a file that will not open records a failure and continues. readAll
    // then yields nothing, and an empty name is returned.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    QStringList names;
    // Lines starting with "//" are skipped. Each other line is split on tabs and its second field
    // taken, so lines with fewer than two fields, such as the empty one after a final newline, add
    // nothing.
    for (const QByteArray& line : in.readAll().split('\n')) {
        if (line.startsWith("//"))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 1)
            names << QString::fromLatin1(fields[1]);
    }
    // A file that opened but held no names also fails, instead of quietly measuring an empty
    // description.
    EXPECT_FALSE(names.isEmpty()) << file.toStdString();
    return widest(names);
}

// Fills every text field of the report header with the widest catalogue text of its kind. The
// model byte is the only field that differs between the two twins of a definition.
CReportHeader widestHeader(uint8_t model)
{
    CReportHeader header;
    header.m_byModel = model;
    header.m_strTag = as(Widest::Tag);
    header.m_strActSize = as(widest(Widest::ActuatorSizes));
    header.m_strActManufacturer = as(widest(Widest::Makers));
    header.m_strActType = as(widest(Widest::ActuatorKinds));
    header.m_strSpringType = as(widest(Widest::Springs));
    header.m_strBodyModel = as(widest(Widest::ValveTypes));
    header.m_strBodySize = as(widest(Widest::ValveSizes));
    header.m_strFlowDirection = as(widest(Widest::FlowDirections));
    header.m_strFailPosition = as(widest(Widest::FailPositions));
    return header;
}

// Partial stroke results at their widest. Time to target and break-away time are hundredths of a
// 16-bit word; the duration is a float setting. AllTestReport reuses this too.
CPSTReport widestPst()
{
    CPSTReport r;
    r.m_strStartPosition = as(Widest::FloatSetting);
    r.m_strStopPosition = as(Widest::FloatSetting);
    r.m_strTimeToTarget = as(Widest::Seconds);
    r.m_strTestDuration = as(Widest::FloatSeconds);
    r.m_strBreakAwayTime = as(Widest::Seconds);
    r.m_strBreakAwayPressure = as(Widest::Pressure);
    r.m_strBreakAwayUnit = as(widest(Widest::PressureTexts));
    r.m_strTimeToTargetResult = as(Widest::Seconds);
    r.m_strResult = as(widest(Widest::PassFail));
    r.m_strTag = as(Widest::Tag);
    return r;
}

// Both pressure flags are set, so the report is generated as for a run that had a pressure sensor
// and recorded pressure data. Every pressure field is then filled and measured.
CStepTestReport widestStep()
{
    CStepTestReport r;
    r.m_strStartPosition = as(Widest::FloatSetting);
    r.m_strStopPosition = as(Widest::FloatSetting);
    r.m_strHoldTime = as(Widest::FloatSeconds);
    r.m_strTag = as(Widest::Tag);
    r.m_bPressureSensor = 1;
    r.m_bPressureData = 1;
    return r;
}

// Ramp results at their widest, shared by the single ramp report and AllTestReport.
CRampReport widestRamp()
{
    CRampReport r;
    r.m_strTag = as(Widest::Tag);
    r.m_strStartPosition = as(Widest::FloatSetting);
    r.m_strStopPosition = as(Widest::FloatSetting);
    r.m_strHoldTime = as(Widest::FloatSeconds);
    r.m_strTestDuration = as(Widest::FloatSeconds);
    r.m_strSpringRate = as(Widest::Spring);
    r.m_strSpringInitial = as(Widest::Spring);
    r.m_strSpringFinal = as(Widest::Spring);
    r.m_strStrokeLength = as(Widest::Stroke);
    r.m_strActuatorSize = as(Widest::Area);
    r.m_strActuatorSizeUnit = as(widest({ QStringLiteral("sq.in"), QStringLiteral("sq.cm") }));
    r.m_strStrokeLengthUnit = as(widest(Widest::TravelUnits));
    // lbs or kg per travel unit
    r.m_strSpringRateUnit = as(widest(
        { QStringLiteral("lbs/") + widest(Widest::TravelUnits), QStringLiteral("kg/") + widest(Widest::TravelUnits) }));
    // The ramp prints its spring pressure unit as the page labels it, so this uses PressureLabels
    // rather than PressureTexts.
    r.m_strSpringPressureUnit = as(widest(Widest::PressureLabels));
    r.m_bPressureData = 1;
    return r;
}

// HDRL results at their widest: settling time as a float setting, errors at two decimals,
// linearity at four.
CHDRLReport widestHdrl()
{
    CHDRLReport r;
    r.m_strTag = as(Widest::Tag);
    r.m_strPosSettlingTime = as(Widest::FloatSeconds);
    r.m_strRepeatAverage = as(Widest::Error);
    r.m_strRepeatMaximum = as(Widest::Error);
    r.m_strHysDeadAverage = as(Widest::Error);
    r.m_strHysDeadMaximum = as(Widest::Error);
    r.m_strLinearError = as(Widest::Linearity);
    return r;
}

// Both files of a compare report: the widest tag, test date and result file.
template <class Report> void widestFiles(Report& r, AutoString Report::*file1, AutoString Report::*file2)
{
    r.m_strTag1 = r.m_strTag2 = as(Widest::Tag);
    r.m_strTestDate1 = r.m_strTestDate2 = as(Widest::Date);
    r.*file1 = r.*file2 = as(Widest::ResultFile);
}

// What a generator fills: the definition at its path, the report and the
// printer controls, and the page the pictures are taken of.
struct Target {
    // Path of the test's own copy of the definition, not of the shipped one.
    QString definition;
    // Wraps the test's report control; after generation, its layoutDocument() gives the pages that
    // get measured.
    IReportPtr report;
    // Wraps the test's printer control, which the generator receives alongside the report.
    IPrinterPtr printer;
    // Parent widget passed to the generator as its page.
    QWidget* page;
};

// One definition file and how to fill it. The list of these is both the parameter set of the fit
// test and the lookup table of laidOut.
struct Generated {
    // Name of the shipped definition. It also names the parameterised test through rowName and is
    // matched against the folder listing.
    const char* file;
    // 5 for the first file of a twin pair and 6 for the second, as calibration() and twins()
    // assign them.
    uint8_t model;
    // Runs the report's generator on the target given.
    std::function<void(const Target&)> generate;
};

// Registers both twins of a calibration definition. Each run builds a fresh widest header for its
// own model and passes it by value to the generator. The model is copied through an init-capture
// because before C++20 a lambda cannot capture a structured binding.
void calibration(std::vector<Generated>& out, const char* k90, const char* k40,
    std::function<void(CReportHeader, const Target&)> generate)
{
    for (auto [file, model] : { std::pair { k90, uint8_t(5) }, std::pair { k40, uint8_t(6) } })
        out.push_back({ file, model,
            [generate, model = model](const Target& target) { generate(widestHeader(model), target); } });
}

// Like calibration(), but hands the generator only the model, so it can build its header itself or
// leave it out, as the compare reports that ignore the model do.
void twins(std::vector<Generated>& out, const char* k90, const char* k40,
    std::function<void(uint8_t model, const Target&)> generate)
{
    for (auto [file, model] : { std::pair { k90, uint8_t(5) }, std::pair { k40, uint8_t(6) } })
        out.push_back({ file, model, [generate, model = model](const Target& target) { generate(model, target); } });
}

// Builds one entry per shipped definition. The parameterised test checks this list against the
// folder's *.xml files, so a definition added without an entry here fails there.
std::vector<Generated> everyReport()
{
    std::vector<Generated> out;

    calibration(
        out, "ActStrokeFricCalRept.xml", "ActStrokeFricCalRept_K40.xml", [](CReportHeader header, const Target& t) {
            // Actuator stroke and friction calibration. Counts are 16-bit, and the range is a
            // difference of two counts.
            CActuatorCalibReport r;
            r.m_strLastCalDate = as(Widest::Date);
            r.m_strNewCalBy = as(Widest::Initials);
            r.m_strPressure = as(Widest::Count);
            r.m_strPressureUnit = as(widest(Widest::PressureLabels));
            r.m_strCalActSize = as(Widest::TenthsArea);
            r.m_strState = as(widest(Widest::CalibrationStates));
            r.m_strFricValue = as(Widest::Count);
            // Every raw count field, for both ports, gets the widest 16-bit count.
            for (AutoString* count : { &r.m_strILO, &r.m_strLoADVal, &r.m_strHiADVal, &r.m_strPort1Lo, &r.m_strPort1Hi,
                     &r.m_strPort1Range, &r.m_strPort2Lo, &r.m_strPort2Hi, &r.m_strPort2Range })
                *count = as(Widest::Count);
            r.m_strADRange = as(Widest::CountDifference);
            // Each flag label field holds either its alarm text or its plain text, and the wider
            // of the two is measured.
            r.m_strSuppLoLbl
                = as(widest({ QStringLiteral("Supply Pressure Low Alarm"), QStringLiteral("Supply Pressure") }));
            r.m_strSuppP1Lbl = as(widest({ QStringLiteral("Port A Range too Small"), QStringLiteral("Port1") }));
            r.m_strSuppP2Lbl = as(widest({ QStringLiteral("Port B Range too Small"), QStringLiteral("Port2"),
                QStringLiteral("Port2 Not Available") }));
            // Every flag is set, so every flag label is generated and measured at once.
            for (uint8_t* flag : { &r.m_bSuppLo, &r.m_bSuppP1, &r.m_bSuppP2, &r.m_b0PosOut, &r.m_b100PosOut,
                     &r.m_bFdbkSmall, &r.m_bILOTO, &r.m_bNoMoTO, &r.m_bNoSetTimeOut })
                *flag = 1;
            // The definition path goes in as an AutoString, like every other text the generator
            // receives.
            GenerateActCalibTestReport(header, r, t.report, t.printer, as(t.definition), t.page);
        });
    // Stroke calibration uses the same state texts as the actuator page, but without the pressure
    // and port fields.
    calibration(out, "StrokeCalRept.xml", "StrokeCalRept_K40.xml", [](CReportHeader header, const Target& t) {
        CStrokeCalibReport r;
        r.m_strLastCalDate = as(Widest::Date);
        r.m_strNewCalBy = as(Widest::Initials);
        r.m_strState = as(widest(Widest::CalibrationStates));
        r.m_strILO = as(Widest::Count);
        r.m_strLoADVal = as(Widest::Count);
        r.m_strHiADVal = as(Widest::Count);
        r.m_strADRange = as(Widest::CountDifference);
        for (uint8_t* flag :
            { &r.m_b0PosOut, &r.m_b100PosOut, &r.m_bFdbkSmall, &r.m_bILOTO, &r.m_bNoMoTO, &r.m_bNoSetTimeOut })
            *flag = 1;
        GenerateStrokeCalibTestReport(header, r, t.report, t.printer, as(t.definition), t.page);
    });
    // Analog input calibration: its own pass texts, and counts that say when the device holds
    // them.
    calibration(out, "AnaInputCalRept.xml", "AnaInputCalRept_K40.xml", [](CReportHeader header, const Target& t) {
        CAICalibReport r;
        r.m_strLastCalDate = as(Widest::Date);
        r.m_strNewCalBy = as(Widest::Initials);
        r.m_strState = as(widest(Widest::AnalogInputStates));
        // The 4 mA point the device keeps, or none.
        r.m_strAD4mA = as(widest({ QStringLiteral("65535"), QStringLiteral("No reply from device") }));
        // A pass not completed prints the count the device holds, with the note, at both ends.
        r.m_strAD0 = as(Widest::HeldCount);
        r.m_strAD100 = as(Widest::HeldCount);
        r.m_strADRange = as(Widest::HeldCountDifference);
        // All three flags are set, so each of their labels is printed and measured.
        r.m_b0SignalOut = r.m_b100SignalOut = r.m_bCommSmall = 1;
        GenerateAICalibTestReport(header, r, t.report, t.printer, as(t.definition), t.page);
    });

    // Each plot lives on the lambda's stack and is wrapped by address, so it must outlive the
    // generate call. The control is configured before its channels are set up, and both happen
    // before the report is generated.
    twins(out, "PSTestRept.xml", "PSTestRept_K40.xml", [](uint8_t model, const Target& t) {
        Plot plot;
        CPSTReport r = widestPst();
        ConfigurePSTPlotControl(IPlotPtr(&plot));
        r.SetupPSTPlotChannels(IPlotPtr(&plot));
        GeneratePSTReport(widestHeader(model), r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page);
    });
    // Model is unused here; both compared files are passed to NameCompare with model 5.
    twins(out, "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml", [](uint8_t, const Target& t) {
        Plot plot;
        CPSTCompareReport r;
        ConfigurePSTPlotControl(IPlotPtr(&plot));
        r.SetupDestPlotChannels(IPlotPtr(&plot));
        widestFiles(r, &CPSTCompareReport::m_strFileName1, &CPSTCompareReport::m_strFileName2);
        // All four start and stop positions get the widest float setting.
        for (AutoString* s :
            { &r.m_strStartPosition1, &r.m_strStartPosition2, &r.m_strStopPosition1, &r.m_strStopPosition2 })
            *s = as(Widest::FloatSetting);
        // Every time field of both files is in hundredths of a second, so all of them get the
        // widest seconds.
        for (AutoString* s : { &r.m_strTimeToTarget1, &r.m_strTimeToTarget2, &r.m_strBreakAwayTime1,
                 &r.m_strBreakAwayTime2, &r.m_strTimeToTargetResult1, &r.m_strTimeToTargetResult2 })
            *s = as(Widest::Seconds);
        r.m_strTestDuration1 = r.m_strTestDuration2 = as(Widest::FloatSeconds);
        r.m_strBreakAwayTimeDiff = r.m_strTimeToTargetResultDiff = as(Widest::SecondsDifference);
        r.m_strBreakAwayPressure1 = r.m_strBreakAwayPressure2 = as(Widest::Pressure);
        r.m_strBreakAwayPressureDiff = as(Widest::PressureDifference);
        r.m_strBreakAwayUnit1 = as(widest(Widest::PressureTexts));
        // File 2's unit is the widest one other than file 1's, so the two differ, as widestOther
        // explains.
        r.m_strBreakAwayUnit2 = as(widestOther(Widest::PressureTexts, widest(Widest::PressureTexts)));
        r.m_strResult1 = r.m_strResult2 = as(widest(Widest::PassFail));
        // The names of the compared files are built from the two tags already set by widestFiles.
        GeneratePSTCompareReport(r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page,
            NameCompare({ r.m_strTag1.toQString(), 5 }, ComparedFile { r.m_strTag2.toQString(), 5 }));
    });
    // Single step test, filled by widestStep, with the header of the twin's model.
    twins(out, "StepTestRept.xml", "StepTestRept_K40.xml", [](uint8_t model, const Target& t) {
        Plot plot;
        CStepTestReport r = widestStep();
        ConfigureStepTestPlotControl(IPlotPtr(&plot));
        r.SetupStepTestPlotChannels(IPlotPtr(&plot));
        GenerateStepTestReport(widestHeader(model), r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page);
    });
    // Step compare takes both the header and a NameCompare built with the twin's own model.
    twins(out, "StepTestCmpRept.xml", "StepTestCmpRept_K40.xml", [](uint8_t model, const Target& t) {
        Plot plot;
        CStepTestCompareReport r;
        ConfigureStepTestPlotControl(IPlotPtr(&plot));
        r.SetupDestPlotChannels(IPlotPtr(&plot));
        widestFiles(r, &CStepTestCompareReport::m_strFile1, &CStepTestCompareReport::m_strFile2);
        for (AutoString* s :
            { &r.m_strStartPosition1, &r.m_strStartPosition2, &r.m_strStopPosition1, &r.m_strStopPosition2 })
            *s = as(Widest::FloatSetting);
        r.m_strHoldTime1 = r.m_strHoldTime2 = as(Widest::FloatSeconds);
        // As in the partial stroke compare, the two files get different pressure units.
        r.m_strPressureUnit1 = as(widest(Widest::PressureTexts));
        r.m_strPressureUnit2 = as(widestOther(Widest::PressureTexts, widest(Widest::PressureTexts)));
        r.m_bPressureSensor1 = r.m_bPressureSensor2 = 1;
        GenerateStepTestCompareReport(r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page,
            widestHeader(model),
            NameCompare({ r.m_strTag1.toQString(), model }, ComparedFile { r.m_strTag2.toQString(), model }));
    });
    // The ramp plots pressure against position, so it uses an XYPlot and the XY interface, unlike
    // the time plots.
    twins(out, "RampTestRept.xml", "RampTestRept_K40.xml", [](uint8_t model, const Target& t) {
        XYPlot plot;
        CRampReport r = widestRamp();
        ConfigureRampPlotControl(IXYPlotPtr(&plot));
        r.SetupRampPlotChannels(IXYPlotPtr(&plot));
        GenerateRampReport(widestHeader(model), r, IXYPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page);
    });
    // Ramp compare; m_strSpare receives a tag-wide text so that field is measured too.
    twins(out, "RampTestCmpRept.xml", "RampTestCmpRept_K40.xml", [](uint8_t model, const Target& t) {
        XYPlot plot;
        CRampCompareReport r;
        ConfigureRampPlotControl(IXYPlotPtr(&plot));
        r.SetupDestPlotChannels(IXYPlotPtr(&plot));
        r.m_strSpare = as(Widest::Tag);
        widestFiles(r, &CRampCompareReport::m_strFileName1, &CRampCompareReport::m_strFileName2);
        for (AutoString* s :
            { &r.m_strStartPosition1, &r.m_strStartPosition2, &r.m_strStopPosition1, &r.m_strStopPosition2 })
            *s = as(Widest::FloatSetting);
        for (AutoString* s : { &r.m_strHoldTime1, &r.m_strHoldTime2, &r.m_strTestDuration1, &r.m_strTestDuration2 })
            *s = as(Widest::FloatSeconds);
        // Both actuator areas at the ramp page's widest, with the single shared unit field below.
        r.m_strActuatorSize1 = r.m_strActuatorSize2 = as(Widest::Area);
        r.m_strActuatorSizeUnit = as(widest({ QStringLiteral("sq.in"), QStringLiteral("sq.cm") }));
        r.m_strStrokeLength1 = r.m_strStrokeLength2 = as(Widest::Stroke);
        r.m_strStrokeLengthUnit = as(widest(Widest::TravelUnits));
        for (AutoString* s : { &r.m_strSpringRate1, &r.m_strSpringRate2, &r.m_strSpringInitial1, &r.m_strSpringInitial2,
                 &r.m_strSpringFinal1, &r.m_strSpringFinal2 })
            *s = as(Widest::Spring);
        r.m_strSpringRateUnit = as(widest({ QStringLiteral("lbs/") + widest(Widest::TravelUnits),
            QStringLiteral("kg/") + widest(Widest::TravelUnits) }));
        r.m_strSpringPressureUnit = as(widest(Widest::PressureLabels));
        // The second file's spring pressure unit is the widest label other than the first's, so
        // the two units differ.
        r.m_strSpringPressureUnit2 = as(widestOther(Widest::PressureLabels, widest(Widest::PressureLabels)));
        r.m_nPressureUnit = 57;
        r.m_nPressureUnit2 = 10;
        GenerateRampCompareReport(r, IXYPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page,
            widestHeader(model),
            NameCompare({ r.m_strTag1.toQString(), model }, ComparedFile { r.m_strTag2.toQString(), model }));
    });
    // Single HDRL report, filled by widestHdrl.
    twins(out, "HDRLTestRept.xml", "HDRLTestRept_K40.xml", [](uint8_t model, const Target& t) {
        Plot plot;
        CHDRLReport r = widestHdrl();
        ConfigureHDRLPlotControl(IPlotPtr(&plot));
        r.SetupHDRLPlotChannels(IPlotPtr(&plot));
        GenerateHDRLTestReport(widestHeader(model), r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page);
    });
    // HDRL compare ignores the model and names both files with model 5.
    twins(out, "HDRLTestCmpRept.xml", "HDRLTestCmpRept_K40.xml", [](uint8_t, const Target& t) {
        Plot plot;
        CHDRLCompareReport r;
        ConfigureHDRLPlotControl(IPlotPtr(&plot));
        r.SetupHDRLDestPlotChannels(IPlotPtr(&plot));
        widestFiles(r, &CHDRLCompareReport::m_strFileName1, &CHDRLCompareReport::m_strFileName2);
        // Settling time as a float setting for both files.
        r.m_strPosSettlingTime1 = r.m_strPosSettlingTime2 = as(Widest::FloatSeconds);
        for (AutoString* s :
            { &r.m_strRepeatAverage1, &r.m_strRepeatAverage2, &r.m_strRepeatMaximum1, &r.m_strRepeatMaximum2,
                &r.m_strHysDeadAverage1, &r.m_strHysDeadAverage2, &r.m_strHysDeadMaximum1, &r.m_strHysDeadMaximum2 })
            *s = as(Widest::Error);
        // Each difference is the widest error difference, zero minus full scale.
        for (AutoString* s : { &r.m_strRepeatAverageDiff, &r.m_strRepeatMaximumDiff, &r.m_strHysDeadAverageDiff,
                 &r.m_strHysDeadMaximumDiff })
            *s = as(Widest::ErrorDifference);
        // Linearity and its difference use the four-decimal forms.
        r.m_strLinearError1 = r.m_strLinearError2 = as(Widest::Linearity);
        r.m_strLinearErrorDiff = as(Widest::LinearityDifference);
        GenerateHDRLTestCompareReport(r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page,
            NameCompare({ r.m_strTag1.toQString(), 5 }, ComparedFile { r.m_strTag2.toQString(), 5 }));
    });
    // Trends draws four plots. `at` wraps each by address, and all three calls take them in the
    // same order, 0 to 3.
    twins(out, "TrendRept.xml", "TrendRept_K40.xml", [](uint8_t model, const Target& t) {
        std::array<Plot, 4> plots;
        CTrendsReport r;
        const auto at = [&plots](size_t k) { return IPlotPtr(&plots[k]); };
        ConfigureTrendsPlotControl(at(0), at(1), at(2), at(3));
        r.SetUpTrendsPlotChannels(at(0), at(1), at(2), at(3));
        r.Tag = as(Widest::Tag);
        // Trends prints its pressure unit as report text, so it uses PressureTexts.
        r.PressureUnitText = as(widest(Widest::PressureTexts));
        r.TemperatureUnitText = as(widest(Widest::TemperatureUnits));
        GenerateTrendsReport(
            widestHeader(model), r, at(0), at(1), at(2), at(3), t.report, t.printer, as(t.definition), t.page);
    });
    // Here the channel setup is a free function and runs before the report structure exists; the
    // order is control, channels, then report.
    twins(out, "DataLogRept.xml", "DataLogRept_K40.xml", [](uint8_t model, const Target& t) {
        Plot plot;
        ConfigureDataLoggerPlotControl(IPlotPtr(&plot));
        SetupDataLoggerPlotChannels(IPlotPtr(&plot));
        CDataLoggerReport r;
        r.m_strTag = as(Widest::Tag);
        // Date of the first sample rather than the printing date, at the same widest form.
        r.m_strTestDate = as(Widest::Date); // the day the run started
        r.m_strInterval = as(widest(Widest::Intervals));
        r.m_strDuration = as(Widest::Duration);
        r.m_strDurationUnit = as(widest(Widest::DurationUnits));
        GenerateDataLoggerReport(
            widestHeader(model), r, IPlotPtr(&plot), t.report, t.printer, as(t.definition), t.page);
    });
    // One plot per section, each configured and given its channels before the combined report is
    // generated. The four section reports are the same widest fillings the single reports use.
    twins(out, "AllTestReport.xml", "AllTestReport_K40.xml", [](uint8_t model, const Target& t) {
        XYPlot rampPlot;
        Plot stepPlot;
        Plot pstPlot;
        Plot hdrlPlot;
        CRampReport ramp = widestRamp();
        CStepTestReport step = widestStep();
        CPSTReport pst = widestPst();
        CHDRLReport hdrl = widestHdrl();
        ConfigureRampPlotControl(IXYPlotPtr(&rampPlot));
        ramp.SetupRampPlotChannels(IXYPlotPtr(&rampPlot));
        ConfigureStepTestPlotControl(IPlotPtr(&stepPlot));
        step.SetupStepTestPlotChannels(IPlotPtr(&stepPlot));
        ConfigurePSTPlotControl(IPlotPtr(&pstPlot));
        pst.SetupPSTPlotChannels(IPlotPtr(&pstPlot));
        ConfigureHDRLPlotControl(IPlotPtr(&hdrlPlot));
        hdrl.SetupHDRLPlotChannels(IPlotPtr(&hdrlPlot));
        // Each section's note of a file left out, of the widest tag and model,
        // as the hub writes it: the note of a file whose device is not known
        // is the longer one (sections that print a result carry none; every
        // field is measured here at once).
        const QString note
            = QStringLiteral("Left out: a file whose device is not known: ") + Widest::Tag + QStringLiteral(" (K90).");
        MultiTestSections sections;
        // All four sections carry the same note, so each section's note field is measured with it.
        sections.rampNote = sections.stepNote = sections.partialStrokeNote = sections.hdrlNote = note;
        GenerateMultiTestReport(widestHeader(model), ramp, step, pst, hdrl, IPlotPtr(&stepPlot), IPlotPtr(&pstPlot),
            IPlotPtr(&hdrlPlot), IXYPlotPtr(&rampPlot), t.report, t.printer, as(t.definition), t.page, sections);
    });
    // Model 5 reads the K90 error definitions and any other model the K40 ones, so each twin
    // prints its own widest status name.
    twins(out, "AlarmStatReport-K90.xml", "AlarmStatReport_K40.xml", [](uint8_t model, const Target& t) {
        const QString name = widestStatusName(
            model == 5 ? QStringLiteral("SerratK90Errors.dlm") : QStringLiteral("SerratK40Errors.dlm"));
        CAlarmStatusReport r;
        // Every slot gets a three-digit byte and the widest status name; the loop bound is the
        // size of the code array.
        for (size_t k = 0; k < std::size(r.m_strErrorCode); ++k) {
            r.m_strErrorCode[k] = as(QStringLiteral("255")); // a status byte
            r.m_strDescription[k] = as(name);
        }
        // The event log: a time stamp, the status name and " Start" or " End".
        GridControl log;
        log.SetCols(1);
        log.SetRows(0);
        // The time stamp is the printing clock's start set in SetUp, in the same month/day/year
        // form, followed by the widest name.
        log.AddItem(QStringLiteral("12/28/2026 23:59:59 ") + name + QStringLiteral(" Start"));
        GenerateAlarmStausReport(widestHeader(model), r, IGridPtr(&log), t.report, t.printer, as(t.definition),
            as(model == 5 ? QStringLiteral("SerratK90") : QStringLiteral("SerratK40")), t.page);
    });
    // Alarm annunciator: every flag set, so every row is generated and its texts measured.
    twins(out, "AlarmReport-K90.xml", "AlarmReport_K40.xml", [](uint8_t model, const Target& t) {
        using namespace AlarmAnnunciatorIndex;
        CAlarmAnnunciatorReport r;
        std::fill(std::begin(r.m_bFlags), std::end(r.m_bFlags), uint8_t(1));
        // Each text as the annunciator page makes it.
        const std::vector<std::pair<int, QString>> texts = {
            { SupplyPressureLowUnit, widest(Widest::PressureTexts) },
            { BoardTempLowUnit, widest(Widest::TemperatureUnits) },
            { PneumaticLeakUnit, widest(Widest::FlowUnits) },
            { SupplyPressureLowSet, QStringLiteral("1034.2") }, // %5.1f
            { SupplyPressureLowSetW, QStringLiteral("1034.2") },
            { SupplyPressureHighSet, QStringLiteral("1034.2") },
            { SupplyPressureLowValue, QStringLiteral("1034.21") }, // %5.2f
            { PilotRelayResponseSet, Widest::Count },
            { PilotRelayResponseSetW, Widest::Count },
            { PilotRelayResponseValue, Widest::Count },
            { FrictionLowSet, Widest::Count },
            { FrictionHighSet, Widest::Count },
            { FrictionLowSetW, Widest::Count },
            { FrictionHighSetW, Widest::Count },
            { FrictionLowValue, Widest::Count },
            { PositionDeviationSet, QStringLiteral("-327.68") }, // a signed word in hundredths
            { PositionDeviationValue, QStringLiteral("-327.68") },
            { ValveCyclesSet, Widest::LongCount },
            { ValveTravelSet, Widest::LongCount },
            { ValveCyclesValue, Widest::LongCount },
            { ValveTravelValue, QStringLiteral("42949672.95") }, // a 32-bit count in hundredths
            { PilotCyclesLimitSet, Widest::LongCount },
            { PilotTravelLimitSet, Widest::LongCount },
            { PilotCyclesLimitValue, Widest::LongCount },
            { PilotTravelLimitValue, Widest::LongCount },
            { SoftStopUpperLimitSet, Widest::FloatSetting },
            { SoftStopLowerLimitSet, Widest::FloatSetting },
            { PositionUpperLimitSet, QStringLiteral("-327.68") },
            { PositionLowerLimitSet, QStringLiteral("-327.68") },
            { PositionValue, QStringLiteral("-327.68") },
            { BoardTempHighSet, QStringLiteral("185") },
            { BoardTempLowSet, QStringLiteral("-40") },
            { BoardTempLowValue, QStringLiteral("-40.12346") }, // a float, 7 significant digits
            { PneumaticLeakSet, QStringLiteral("1854.6405") }, // a word in thousandths times 28.3
            { PneumaticLeakValue, QStringLiteral("1854.6405") },
            { ActuationRatioSet, Widest::Seconds }, // a word in hundredths
            { ActuationRatioValue, Widest::Seconds },
            { MPCLowSetPointSet, Widest::FloatSetting },
            { MPCHighSetpointSet, Widest::FloatSetting },
            { PressControlLbl,
                widest({ QStringLiteral("Press Control Active"), QStringLiteral("Press Control Inctive") }) },
            { LocalInterfaceLbl, widest({ QStringLiteral("Local Disabled"), QStringLiteral("Local Enabled") }) },
            { PotRotationLbl,
                widest({ QStringLiteral("Pot Rotation Reversed"), QStringLiteral("Pot Rotation Normal") }) },
            { PressBoardLbl, widest({ QStringLiteral("Press Board Present"), QStringLiteral("Press Board Absent") }) },
            { SquawkModeLbl, widest({ QStringLiteral("Squawk Mode On"), QStringLiteral("Squawk Mode Off") }) },
            { AOBoardLbl, widest({ QStringLiteral("AO Board Present"), QStringLiteral("AO Board Absent") }) },
        };
        // Only the listed indices are written; any other text slot keeps its default.
        for (const auto& [index, text] : texts)
            r.m_strTexts[index] = as(text);
        // As with the status report, the device name text follows the twin's model.
        GenerateAlarmAnnuncReport(widestHeader(model), r, t.report, t.printer, as(t.definition),
            as(model == 5 ? QStringLiteral("SerratK90") : QStringLiteral("SerratK40")), t.page);
    });
    // The order of entries is the order of test instances; file names are unique, so generatorOf
    // finds exactly one.
    return out;
}

// Each text of the laid-out report that its field cannot hold, with the room
// it needs and the room it has (twips).
QStringList textsThatDoNotFit(const ReportDocument& document)
{
    // Measured on the device the report is rendered to, in the painter's twips.
    QBuffer sink;
    // The buffer only gives the PDF writer an open output device. The writer itself provides the
    // resolution the metrics are taken at.
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    QStringList cut;
    // Pages are indexed by int for pageCount() and converted to size_t to index the page vector.
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const ReportPageItem& item : document.pages[static_cast<size_t>(page)].items) {
            // Only text and field items are measured; an empty text needs no room and is skipped.
            if ((item.kind != ReportItemKind::Text && item.kind != ReportItemKind::Field) || item.text.isEmpty())
                continue;
            // Metrics use each item's own font on the PDF device, so widths come out in the units
            // of item.rect.
            const QFontMetricsF metrics(ReportPainter::textFont(item.font), &device);
            // Measuring within the item's rectangle with the painter's own flags means wrapping
            // and alignment are counted exactly as drawn.
            const QRectF needed = metrics.boundingRect(QRectF(item.rect), ReportPainter::textFlags(item), item.text);
            // Overflow in either direction counts. For example, a text needing 1840 x 260 in a
            // 1800 x 240 field is listed as "needs 1840 x 260, has 1800 x 240". Sizes are rounded
            // up, and unnamed texts are shown as "(text)".
            if (needed.width() > item.rect.width() || needed.height() > item.rect.height())
                cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
                           .arg(item.key.isEmpty() ? QStringLiteral("(text)") : item.key, item.text)
                           .arg(std::ceil(needed.width()))
                           .arg(std::ceil(needed.height()))
                           .arg(item.rect.width())
                           .arg(item.rect.height());
        }
    }
    return cut;
}

// Linear search by file name. A name with no entry throws, which fails the test that asked rather
// than returning a dangling reference.
const Generated& generatorOf(const std::vector<Generated>& reports, const char* file)
{
    for (const Generated& report : reports)
        if (QString::fromLatin1(report.file) == QString::fromLatin1(file))
            return report;
    throw std::runtime_error(file);
}

// The item that prints next to the right of `item` on its row, or nullptr.
const ReportPageItem* rightNeighbour(const ReportDocument& document, const ReportPageItem& item)
{
    // Candidates come from every page. They must start at exactly the same top and strictly to the
    // right, and be text or field items. The one with the smallest left edge wins, and nullptr is
    // returned if none qualifies.
    const ReportPageItem* nearest = nullptr;
    for (const ReportPage& page : document.pages)
        for (const ReportPageItem& other : page.items) {
            if (&other == &item || other.rect.top() != item.rect.top() || other.rect.left() <= item.rect.left()
                || (other.kind != ReportItemKind::Text && other.kind != ReportItemKind::Field))
                continue;
            if (!nearest || other.rect.left() < nearest->rect.left())
                nearest = &other;
        }
    return nearest;
}

// Fixture shared by every test below. It routes printing to a recorder and fixes the clock, so
// generated dates and printed output do not depend on the machine.
class ReportTextsFit : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // Installed before any generator runs; TearDown removes it before the base teardown, so no
        // later test prints into a destroyed recorder.
        PrintBackend::install(&m_printed);
        // The latest date of printing, month and day in two digits.
        clock().setLocalStart(QDateTime(QDate(2026, 12, 28), QTime(23, 59)));
    }
    void TearDown() override
    {
        PrintBackend::install(nullptr);
        SwTest::TearDown();
    }

    // The report as the generator fills and lays out the definition.
    ReportDocument laidOut(const char* file)
    {
        // Built once, on first call. generatorOf returns a reference into it, which a static list
        // keeps valid.
        static const std::vector<Generated> reports = everyReport();
        const Generated& generated = generatorOf(reports, file);
        // A fresh copy in the test's folder each time. QFile::copy does not overwrite an existing
        // file, so the old copy is removed first.
        QDir().mkpath(tempPath(QStringLiteral("Dependencies")));
        const QString definition = tempPath(QStringLiteral("Dependencies/") + QString::fromLatin1(file));
        QFile::remove(definition);
        EXPECT_TRUE(QFile::copy(shippedDefinition(QString::fromLatin1(file)), definition));
        ReportControl reportControl;
        PrinterControl printerControl;
        QWidget page;
        // No file is chosen at any file prompt and every message is answered No, so generation
        // runs without a user.
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo);
        generated.generate({ definition, IReportPtr(&reportControl), IPrinterPtr(&printerControl), &page });
        // The document as laid out, the same form textsThatDoNotFit and rightNeighbour work on.
        return reportControl.layoutDocument();
    }

    // Receives whatever the generators print while the fixture is installed.
    RecordingPrintBackend m_printed;
};

} // namespace

// One instance per Generated entry, with the fixture's print backend and clock.
class ReportTextsFitOfEachReport : public ReportTextsFit, public ::testing::WithParamInterface<Generated>
{
};

TEST_P(ReportTextsFitOfEachReport, EveryShippedReportHoldsTheWidestTextsOfItsFields)
{
    // Every instance checks that the generator list and the shipped *.xml files match. Both lists
    // are sorted, so order is ignored, and ASSERT stops the instance on a mismatch.
    const std::vector<Generated> reports = everyReport();
    QStringList files;
    for (const Generated& report : reports)
        files << QString::fromLatin1(report.file);
    QStringList shipped = QDir(dependenciesDir()).entryList({ QStringLiteral("*.xml") }, QDir::Files);
    files.sort();
    shipped.sort();
    ASSERT_EQ(files, shipped) << "every shipped definition is filled here";

    // Same preparation as laidOut, but ASSERT stops the instance if the copy fails, and only the
    // print question is answered No.
    QDir().mkpath(tempPath(QStringLiteral("Dependencies")));
    const Generated& generated = GetParam();
    SCOPED_TRACE(generated.file);
    // A copy of the definition, so the pictures go to a folder of the test's own.
    const QString definition = tempPath(QStringLiteral("Dependencies/") + QString::fromLatin1(generated.file));
    QFile::remove(definition);
    ASSERT_TRUE(QFile::copy(shippedDefinition(QString::fromLatin1(generated.file)), definition));
    ReportControl reportControl;
    PrinterControl printerControl;
    QWidget page;
    prompts().answerFile(std::nullopt);
    // Only this prompt text is answered; any other message is left to the prompts' own handling.
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    generated.generate({ definition, IReportPtr(&reportControl), IPrinterPtr(&printerControl), &page });
    // An empty list means every text fits. On failure the list shows each cut text with its sizes.
    EXPECT_EQ(textsThatDoNotFit(reportControl.layoutDocument()), QStringList());
}

// One test per entry; rowName turns the file name into the instance name.
INSTANTIATE_TEST_SUITE_P(Shipped, ReportTextsFitOfEachReport, ::testing::ValuesIn(everyReport()),
    [](const ::testing::TestParamInfo<Generated>& info) { return rowName(info.param.file); });

// For both twins, the item to the right of each value on its row must be the unit text the page
// shows.
TEST_F(ReportTextsFit, PartialStrokeAndHdrlValuesPrintWithTheUnitsThePagesShow)
{
    struct Case {
        const char* file;
        const char* valueKey;
        const char* unit;
    };
    const Case cases[] = {
        { "PSTestRept.xml", "StartPosn", "%" },
        { "PSTestRept.xml", "StopPosn", "%" },
        { "PSTestRept.xml", "TimeTargetValue", "sec" },
        { "PSTestRept.xml", "TestDuration", "sec" },
        { "PSTestRept.xml", "StartPosn1", "sec" },
        { "PSTestRept.xml", "PressureValue", "Kg/sq.cm" },
        { "PSTestRept.xml", "TimeTargetValueInfo", "sec" },
        { "PSTTestCmpRept.xml", "ResTimeValueDiff", "sec." },
        { "PSTTestCmpRept.xml", "ResTgtTimeValueDiff", "sec." },
        { "HDRLTestRept.xml", "lblAverageValue", "%" },
        { "HDRLTestRept.xml", "lblMaximumValue", "%" },
        { "HDRLTestRept.xml", "lblAverageValueReapt", "%" },
        { "HDRLTestRept.xml", "lblMaximumValueReapt", "%" },
        { "HDRLTestRept.xml", "lblLinearErrorValue", "%" },
        { "HDRLTestRept.xml", "lblPosSettlingTimeValue", "sec" },
    };
    // The suffix turns each base name into its twin, for example "PSTestRept.xml" into
    // "PSTestRept_K40.xml".
    for (const char* twin : { "", "_K40" }) {
        // Documents are cached per file within one twin pass, so each definition is generated once
        // however many cases it has.
        std::map<QString, ReportDocument> documents;
        for (const Case& c : cases) {
            const QString file = QString::fromLatin1(c.file).replace(
                QStringLiteral(".xml"), QString::fromLatin1(twin) + QStringLiteral(".xml"));
            SCOPED_TRACE(file.toStdString() + " " + c.valueKey);
            // Laid out only on first use of a file in this pass.
            if (!documents.count(file))
                documents[file] = laidOut(file.toLatin1().constData());
            const ReportDocument& document = documents[file];
            // A missing key or neighbour stops this case with ASSERT, since the later dereference
            // needs both.
            const ReportPageItem* value = document.find(QString::fromLatin1(c.valueKey));
            ASSERT_NE(value, nullptr);
            const ReportPageItem* beside = rightNeighbour(document, *value);
            ASSERT_NE(beside, nullptr);
            EXPECT_EQ(beside->text, QString::fromLatin1(c.unit));
        }
    }
}

// Rows must be evenly spaced: the result title sits one pitch below the pressure row, and the
// result value shares its title's top. For example, with titles at 5000 and 5240, the pitch is 240
// and the result title must be at 5480.
TEST_F(ReportTextsFit, ThePartialStrokeCompareResultFollowsItsPressureRowWithNoEmptyRowBetween)
{
    for (const char* file : { "PSTTestCmpRept.xml", "PSTTestCmpRept_K40.xml" }) {
        SCOPED_TRACE(file);
        const ReportDocument document = laidOut(file);
        const auto top = [&document](const char* key) {
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            // A missing key yields -1, which makes the row checks fail rather than dereference
            // nullptr.
            return item ? item->rect.top() : -1;
        };
        const int pitch = top("ResPressTitle") - top("ResTgtTimeTitle");
        EXPECT_GT(pitch, 0);
        EXPECT_EQ(top("TestResultTitle") - top("ResPressTitle"), pitch);
        EXPECT_EQ(top("ResTestResult1"), top("TestResultTitle"));
    }
}

// Each label's right neighbour must be the value it names, so no label is left on a row of its
// own.
TEST_F(ReportTextsFit, HdrlAverageAndMaximumStandBesideTheirValues)
{
    // Each label on the row of the value it names, just before it: no row of
    // labels without values above a row that has only one value.
    struct Pair {
        const char* labelKey;
        const char* label;
        const char* valueKey;
    };
    // The repeatability labels are keyed with a 1 suffix but show the same text as the first pair.
    const Pair pairs[] = {
        { "lblAverage", "Average:", "lblAverageValue" },
        { "lblMaximum", "Maximum:", "lblMaximumValue" },
        { "lblAverage1", "Average:", "lblAverageValueReapt" },
        { "lblMaximum1", "Maximum:", "lblMaximumValueReapt" },
    };
    // Both twins are checked against the same key pairs.
    for (const char* file : { "HDRLTestRept.xml", "HDRLTestRept_K40.xml" }) {
        SCOPED_TRACE(file);
        const ReportDocument document = laidOut(file);
        for (const Pair& pair : pairs) {
            const ReportPageItem* label = document.find(QString::fromLatin1(pair.labelKey));
            ASSERT_NE(label, nullptr) << pair.labelKey;
            EXPECT_EQ(label->text, QString::fromLatin1(pair.label));
            // The next item is found by position alone, so a different field between label and
            // value fails the key check.
            const ReportPageItem* next = rightNeighbour(document, *label);
            ASSERT_NE(next, nullptr) << pair.labelKey;
            EXPECT_EQ(next->key, QString::fromLatin1(pair.valueKey)) << pair.labelKey;
        }
    }
}

// Every flag label must exist in both twins; only the order of empty and filled slots is checked.
TEST_F(ReportTextsFit, TheSmallerModelsActuatorCalibrationFlagsLeaveNoGap)
{
    // The second port's row is printed by the larger model only; the flags
    // the smaller model prints fill the grid from its first slot.
    const char* const flagLabels[] = { "SuppLoLbl", "SuppP1Lbl", "SuppP2Lbl", "StrkCal0PosOutLbl",
        "StrkCal100PosOutLbl", "StrkCalFdbkSmallLbl", "StrkCalILOTOLbl", "StrkCalNoMoTOLbl", "StrkCalNoSetTimeOutLbl" };
    for (const char* file : { "ActStrokeFricCalRept.xml", "ActStrokeFricCalRept_K40.xml" }) {
        SCOPED_TRACE(file);
        const ReportDocument document = laidOut(file);
        std::vector<const ReportPageItem*> grid;
        for (const char* key : flagLabels) {
            const ReportPageItem* label = document.find(QString::fromLatin1(key));
            ASSERT_NE(label, nullptr) << key;
            grid.push_back(label);
        }
        // Reading order: by row top first, then by left edge within a row.
        std::sort(grid.begin(), grid.end(), [](const ReportPageItem* a, const ReportPageItem* b) {
            return std::pair(a->rect.top(), a->rect.left()) < std::pair(b->rect.top(), b->rect.left());
        });
        // Once an empty slot has been seen, any later filled one fails, so empty slots may only
        // trail the filled ones.
        bool emptySeen = false;
        for (const ReportPageItem* flag : grid) {
            if (flag->text.isEmpty())
                emptySeen = true;
            else
                EXPECT_FALSE(emptySeen) << "an empty slot before " << flag->key.toStdString();
        }
    }
}

namespace
{

// A report and the size of the picture each of its picture fields gets.
using PicturedReport = std::pair<const char*, std::vector<std::pair<const char*, QSize>>>;
// Expected picture sizes per picture key. The first field of each report keeps 2000 x 1060, and
// the two squarer ones get 2000 x 1542.
const PicturedReport SquarerFieldReports[] = {
    { "HDRLTestCmpRept.xml",
        { { "CntrolGrph", QSize(2000, 1060) }, { "HDRGrph", QSize(2000, 1542) }, { "LinGrph", QSize(2000, 1542) } } },
    { "HDRLTestRept_K40.xml",
        { { "RampGrph", QSize(2000, 1060) }, { "RampGrph2", QSize(2000, 1542) }, { "RampGrph3", QSize(2000, 1542) } } },
    { "AllTestReport.xml",
        { { "HDRLRampGrph", QSize(2000, 1060) }, { "HDRLRampGrph2", QSize(2000, 1542) },
            { "HDRLRampGrph3", QSize(2000, 1542) } } },
};

} // namespace

// Same fixture as the text fit tests, with a report and its expected picture sizes as the
// parameter.
class ReportPicturesOfSquarerFields : public ReportTextsFit, public ::testing::WithParamInterface<PicturedReport>
{
};

// Each picture field's image must have exactly the size listed for it.
TEST_P(ReportPicturesOfSquarerFields, PicturesForSquarerFieldsAreTakenTaller)
{
    // A half-width field of 5473 x 4220 twips gets a picture of its shape, so
    // the error views' long axis title has the height it needs; full-width
    // fields keep the report's picture of 2000 x 1060.
    const auto& [file, pictures] = GetParam();
    SCOPED_TRACE(file);
    // The report is laid out with its widest fillings, as in the text fit tests.
    const ReportDocument document = laidOut(file);
    for (const auto& [key, size] : pictures) {
        const ReportPageItem* picture = document.find(QString::fromLatin1(key));
        ASSERT_NE(picture, nullptr) << key;
        // Width and height are compared as one pair, so a failure shows both sizes at once.
        EXPECT_EQ(std::pair(picture->picture.size().width(), picture->picture.size().height()),
            std::pair(size.width(), size.height()))
            << key;
    }
}

// One instance per listed report, named from its file through rowName.
INSTANTIATE_TEST_SUITE_P(HalfAndFullWidth, ReportPicturesOfSquarerFields, ::testing::ValuesIn(SquarerFieldReports),
    [](const ::testing::TestParamInfo<PicturedReport>& info) { return rowName(info.param.first); });
