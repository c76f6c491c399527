// The actuator / stroke / friction and the stroke calibration reports: their
// fields filled into the shipped definitions, rendered to PDF and read back.
#include "calibration/StrokeCalibrationReports.h"

#include "ReportTestSupport.h"
#include "report/RecordingPrintBackend.h"

#include <QFile>

using namespace ReportTestSupport;

namespace
{

// The box of a report that ended before anything was offered: the file it
// looked for and why.
QString failureText(const QString& definition, const QString& reason)
{
    // The missing-key test compares the whole box text against this string, so it has to match
    // exactly: a fixed heading and a blank line, then the definition path on its own line, then
    // the reason.
    return QStringLiteral("Report Definition file could not be found/matched.\n\n") + definition + QLatin1Char('\n')
        + reason;
}

// Fixture shared by every test here. It routes printing into a recorder and wraps the member
// controls in the report and printer pointers that the generators take. It also fixes the device
// tag and the clock, so every suggested file name can be predicted.
class StrokeCalibrationReports : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        // Installed before any generator runs, so a confirmed print lands in m_printed. TearDown
        // installs null again, so nothing keeps pointing at this member once the fixture is gone.
        PrintBackend::install(&m_printed);
        // These wrappers are the only expected holders of the controls. The missing-key test
        // checks that each use count is back to 1 after a run.
        m_report = IReportPtr(&m_reportControl);
        m_printer = IPrinterPtr(&m_printerControl);
        // The tag is the first part of every suggested report name, e.g.
        // PV-101_ActCalibrationReport_…
        m_header.m_strTag = AutoString(QString::fromLatin1("PV-101"));
        // A fixed local start makes the timestamp part of suggested names reproducible. The
        // expectations show it as year_month_day followed by 9h_41m, with no zero padding.
        clock().setLocalStart(QDateTime(QDate(2031, 2, 3), QTime(9, 41)));
    }
    void TearDown() override
    {
        // Uninstalled before SwTest::TearDown, while m_printed still exists.
        PrintBackend::install(nullptr);
        SwTest::TearDown();
    }

    // Every text field gets a value distinct from the others, so a field written under the wrong
    // key shows up. For example, port 2's range is 26001, not 26000. The two flag bytes are 1 and
    // 3, and both are expected to print as "X", so any nonzero flag checks its box. Flags left at
    // zero print empty.
    static CActuatorCalibReport filledActuator()
    {
        CActuatorCalibReport r;
        r.m_strLastCalDate = AutoString(QStringLiteral("02/03/2031"));
        r.m_strNewCalBy = AutoString(QStringLiteral("XYZ"));
        r.m_strPressure = AutoString(QStringLiteral("310.00"));
        r.m_strPressureUnit = AutoString(QStringLiteral("kPa"));
        r.m_strCalActSize = AutoString(QStringLiteral("23.8"));
        r.m_strState = AutoString(QStringLiteral("Calibration completed successfully"));
        r.m_strFricValue = AutoString(QStringLiteral("12.5"));
        r.m_strILO = AutoString(QStringLiteral("50"));
        r.m_strLoADVal = AutoString(QStringLiteral("4100"));
        r.m_strHiADVal = AutoString(QStringLiteral("61000"));
        r.m_strADRange = AutoString(QStringLiteral("56900"));
        r.m_strPort1Lo = AutoString(QStringLiteral("3000"));
        r.m_strPort1Hi = AutoString(QStringLiteral("29000"));
        r.m_strPort1Range = AutoString(QStringLiteral("26000"));
        r.m_strPort2Lo = AutoString(QStringLiteral("3100"));
        r.m_strPort2Hi = AutoString(QStringLiteral("29100"));
        r.m_strPort2Range = AutoString(QStringLiteral("26001"));
        // The flag-row labels come from the record, not from the definition, and are expected back
        // verbatim.
        r.m_strSuppLoLbl = AutoString(QStringLiteral("Supply Pressure"));
        r.m_strSuppP1Lbl = AutoString(QStringLiteral("Port1"));
        r.m_strSuppP2Lbl = AutoString(QStringLiteral("Port B Range too Small"));
        r.m_bSuppP2 = 1;
        r.m_bFdbkSmall = 3;
        return r;
    }

    // Reads the layout of the most recent generator call only. A key that is absent from the
    // layout gives a marker that no expectation uses, so "absent" is never confused with "present
    // but empty".
    QString field(const QString& key) const
    {
        const auto document = m_report->layoutDocument();
        const ReportPageItem* item = document.find(key);
        return item ? item->text : QStringLiteral("<no such field>");
    }
    // Keeps the recorded prompts in the order they were shown: a file dialog becomes its title and
    // suggested name, a message box becomes its text. Tests can then check both what was asked and
    // in which order. Records of any other kind are skipped.
    QStringList promptSequence()
    {
        QStringList sequence;
        for (const auto& record : prompts().records()) {
            if (record.kind == ScriptedPrompts::Kind::File)
                sequence << QStringLiteral("file:") + record.dialog.title + QStringLiteral(" / ")
                        + record.dialog.initialName;
            else if (record.kind == ScriptedPrompts::Kind::Message)
                sequence << QStringLiteral("box:") + record.message.text;
        }
        return sequence;
    }
    // Copies a definition, dropping every line that carries key="…" for one of the given keys, to
    // stand for a definition that lacks those fields. It works line by line, so it only removes
    // fields whose keyed element sits on a single line.
    QString withoutKeys(const QString& source, const QStringList& keys)
    {
        QFile in(source);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray kept;
        for (const QByteArray& line : in.readAll().split('\n')) {
            bool drop = false;
            for (const QString& key : keys)
                drop = drop || line.contains(QStringLiteral("key=\"%1\"").arg(key).toUtf8());
            if (!drop)
                kept += line + '\n';
        }
        // The copy is named after the joined keys, so different key sets never share a file. A
        // repeat of the same set overwrites the earlier copy.
        const QString copy = tempPath(QStringLiteral("Without") + keys.join(QString()) + QStringLiteral(".xml"));
        QFile out(copy);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kept);
        return copy;
    }

    RecordingPrintBackend m_printed;
    ReportControl m_reportControl;
    PrinterControl m_printerControl;
    QWidget m_page;
    // Declared after the controls they wrap, so these pointers are destroyed before the controls.
    IReportPtr m_report;
    IPrinterPtr m_printer;
    // One header serves every run in a test. Tests set m_byModel on it before generating, and it
    // keeps the tag set in SetUp.
    CReportHeader m_header;
};

} // namespace

// Runs model 5 with the shipped definition and declines printing. It checks the only two prompts
// and their order, every field in the layout, and a sample of the text read back from the saved
// PDF.
TEST_F(StrokeCalibrationReports, ActuatorReportPrintsEveryFieldVerbatimOnTheLargerModel)
{
    const QString pdf = tempPath(QStringLiteral("Actuator.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save Actuator Calibration ReportAs"));
    // A No here means nothing reaches the print recorder. The PDF is still written, since its text
    // is read back below.
    prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
    m_header.m_byModel = 5;

    GenerateActCalibTestReport(m_header, filledActuator(), m_report, m_printer,
        AutoString(shippedDefinition("ActStrokeFricCalRept.xml")), &m_page);

    // The suggested name is the tag, the report kind, then the date and time from the fixed clock.
    EXPECT_EQ(promptSequence(),
        QStringList(
            { QStringLiteral("file:Save Actuator Calibration ReportAs / PV-101_ActCalibrationReport_2031_2_3_9h_41m"),
                QStringLiteral("box:Do you want to print the Report?") }));
    // Labels are the definition's own text and are matched as they stand. Values come from the
    // record unchanged, e.g. "310.00" keeps both decimals. Flags that are zero in the record print
    // as empty checks.
    const struct {
        const char* key;
        const char* text;
    } fields[] = {
        { "ActStrkFricCalTitleLbl", "Actuator / Stroke / Friction Calibration Report" },
        { "StrokeCalInfoLbl", "Calibration Information" },
        { "DateLastLbl", "Calibrated Date:" },
        { "LastCalDate", "02/03/2031" },
        { "NewCalByLbl", "Calibrated by:" },
        { "NewCalBy", "XYZ" },
        { "SupPressLbl", "Supply Pressure:" },
        { "StrkCalPressure", "310.00" },
        { "StrkCalPressureUnit", "kPa" },
        { "ActSizeLbl", "Actuator Size:" },
        { "StrkCalActSize", "23.8" },
        { "StrkCalStateLbl", "Calibration State:" },
        { "StrkCalState", "Calibration completed successfully" },
        { "StrkCalFlagsLbl", "Calibration Flags" },
        { "SuppLoLbl", "Supply Pressure" },
        { "SuppLoChk", "" },
        { "SuppP1Chk", "" },
        { "SuppP1Lbl", "Port1" },
        { "SuppP2Lbl", "Port B Range too Small" },
        { "SuppP2Chk", "X" },
        { "StrkCal0PosOutLbl", "O% Pos Out Of Range" },
        { "StrkCal0PosOutChk", "" },
        { "StrkCal100PosOutLbl", "100% Pos O O Range" },
        { "StrkCalFdbkSmallLbl", "Fdbk Range Small" },
        { "StrkCalFdbkSmall", "X" },
        { "StrkCalILOTOLbl", "ILO Time Out" },
        { "StrkCalNoMoTOLbl", "No Motion time Out" },
        { "StrkCalNoSetTimeOutLbl", "Non-Settle Time Out" },
        { "StrkCalPosnLbl", "Position" },
        { "StrkCalILOLbl", "Inner Loop Offset:" },
        { "StrkCalILO", "50" },
        { "StrkLowADLbl", "A/D Value at 0% Position:" },
        { "StrkCalLoADVal", "4100" },
        { "StrkHiADLbl", "A/D Value at 100% Position:" },
        { "StrkCalHiADVal", "61000" },
        { "StrkCalADRangeLbl", "A/D Range:" },
        { "StrkCalADRange", "56900" },
        { "StrkCalPort1Lbl", "Port1" },
        { "StrkCalP1LoLbl", "A/D Value at low pressure:" },
        { "StrkCalPort1Lo", "3000" },
        { "StrkCalPort1Range", "26000" },
        { "StrkCalPort2Lbl", "Port2" },
        { "StrkCalP2HiLbl", "A/D Value at high pressure:" },
        { "StrkCalPort2Hi", "29100" },
        { "StrkCalPort2Range", "26001" },
        { "blbFriction", "Friction" },
        { "StrkCalDerFricLbl", "Derived Friction:" },
        { "StrkCalFricValue", "12.5" },
    };
    for (const auto& f : fields)
        EXPECT_EQ(field(QString::fromLatin1(f.key)).toStdString(), f.text) << f.key;
    // simplified() collapses line breaks and runs of spaces in the extracted text, so a phrase
    // split across lines still matches. The tag line comes from the header, not the record.
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : { "Actuator / Stroke / Friction Calibration Report", "Calibrated by:", "XYZ", "310",
             "kPa", "Port2", "56900", "DEVICE TAG ID: PV-101" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
}

// Three model and definition pairs. With SuppP2Lbl and SuppP2Chk removed, models 6 and 7 still
// finish with no failure box, so the third flag row is written only for model 5. The second port's
// label reads "Supply" only for model 6.
TEST_F(StrokeCalibrationReports, TheModelPicksTheThirdFlagRowAndTheSecondPortsName)
{
    const struct {
        uint8_t model;
        const char* definition;
        bool withoutPort2Row; // a definition that lacks the third flag row
        bool port2RowWritten;
        const char* port2Name;
    } cases[] = {
        { 5, "ActStrokeFricCalRept.xml", false, true, "Port2" },
        { 6, "ActStrokeFricCalRept_K40.xml", true, false, "Supply" },
        { 7, "ActStrokeFricCalRept.xml", true, false, "Port2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        prompts().clearRecords();
        // Cancelling the save dialog still fills the layout and still asks the print question, as
        // the message count of one shows.
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo);
        m_header.m_byModel = c.model;
        QString definition = shippedDefinition(QString::fromLatin1(c.definition));
        if (c.withoutPort2Row)
            definition = withoutKeys(definition, { QStringLiteral("SuppP2Lbl"), QStringLiteral("SuppP2Chk") });

        // A fresh filled record each pass, so nothing carries over from the previous model.
        GenerateActCalibTestReport(m_header, filledActuator(), m_report, m_printer, AutoString(definition), &m_page);

        EXPECT_EQ(prompts().messages().size(), 1u) << "only the print question, no failure";
        EXPECT_EQ(field(QStringLiteral("StrkCalPort2Lbl")).toStdString(), c.port2Name);
        if (c.port2RowWritten) {
            EXPECT_EQ(field(QStringLiteral("SuppP2Chk")), QStringLiteral("X"));
        }
        // If the run had stopped at a missing key, this field would not hold the record's value.
        EXPECT_EQ(field(QStringLiteral("StrkCalFricValue")), QStringLiteral("12.5")) << "the last field written";
    }

    // The smaller model's own definition: its third flag row is never
    // evaluated, so it prints no flag name that a reader could take as checked.
    prompts().clearRecords();
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);
    m_header.m_byModel = 6;
    GenerateActCalibTestReport(m_header, filledActuator(), m_report, m_printer,
        AutoString(shippedDefinition(QStringLiteral("ActStrokeFricCalRept_K40.xml"))), &m_page);
    EXPECT_EQ(prompts().messages().size(), 1u) << "only the print question, no failure";
    // Both keys exist in that definition but stay empty. A missing key would give field's absence
    // marker instead.
    EXPECT_EQ(field(QStringLiteral("SuppP2Lbl")), QString());
    EXPECT_EQ(field(QStringLiteral("SuppP2Chk")), QString());
    EXPECT_EQ(field(QStringLiteral("StrkCalPort2Lbl")), QStringLiteral("Supply"));
}

// Both stroke definitions get a record with a leading-space name and a negative A/D range, and
// both must come back unchanged, so neither is trimmed nor sign-corrected. A default record then
// leaves every value and check empty while the labels still print.
TEST_F(StrokeCalibrationReports, StrokeReportPrintsItsBlockAndDefaultRecordsPrintLabelsOnly)
{
    for (const char* file : { "StrokeCalRept.xml", "StrokeCalRept_K40.xml" }) {
        SCOPED_TRACE(file);
        prompts().clearRecords();
        const QString pdf = tempPath(QString::fromLatin1(file) + QStringLiteral(".pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save Stroke Calibration ReportAs"));
        prompts().answerMessage(Prompts::IdNo);
        CStrokeCalibReport record;
        record.m_strLastCalDate = AutoString(QStringLiteral("02/03/2031"));
        // The leading space must survive into the field.
        record.m_strNewCalBy = AutoString(QStringLiteral(" AB"));
        record.m_strState = AutoString(QStringLiteral("Calibration Aborted"));
        record.m_strILO = AutoString(QStringLiteral("50"));
        record.m_strLoADVal = AutoString(QStringLiteral("4100"));
        record.m_strHiADVal = AutoString(QStringLiteral("61000"));
        record.m_strADRange = AutoString(QStringLiteral("-56900"));
        // Any nonzero flag prints "X", here 2.
        record.m_bNoMoTO = 2;

        GenerateStrokeCalibTestReport(
            m_header, record, m_report, m_printer, AutoString(shippedDefinition(QString::fromLatin1(file))), &m_page);

        // Only the first prompt is pinned. value(0) gives an empty string rather than failing when
        // nothing was recorded.
        EXPECT_EQ(promptSequence().value(0),
            QStringLiteral("file:Save Stroke Calibration ReportAs / PV-101_StrokeCalibrationReport_2031_2_3_9h_41m"));
        EXPECT_EQ(field(QStringLiteral("StrokeTitleLbl")), QStringLiteral("Stroke Calibration Report"));
        EXPECT_EQ(field(QStringLiteral("NewCalByLbl")), QStringLiteral("Calibration By:"));
        EXPECT_EQ(field(QStringLiteral("NewCalBy")), QStringLiteral(" AB"));
        EXPECT_EQ(field(QStringLiteral("StrokeCalResultsLbl")), QStringLiteral("Calibration Results"));
        EXPECT_EQ(field(QStringLiteral("StrkCalADRange")), QStringLiteral("-56900"));
        EXPECT_EQ(field(QStringLiteral("StrkCalNoMoTO")), QStringLiteral("X"));
        EXPECT_EQ(field(QStringLiteral("StrkCal0PosOutChk")), QString());
        const QString text = pdfText(pdf).simplified();
        for (const char* expected : { "Stroke Calibration Report", "O% Pos Out Of Range", "No Motion time Out",
                 "-56900", "Calibration Aborted" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    }

    prompts().clearRecords();
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);
    // A default-constructed record: every string empty and every flag zero.
    GenerateStrokeCalibTestReport(m_header, CStrokeCalibReport(), m_report, m_printer,
        AutoString(shippedDefinition("StrokeCalRept.xml")), &m_page);
    for (const char* key : { "LastCalDate", "NewCalBy", "StrkCalState", "StrkCalILO", "StrkCalLoADVal",
             "StrkCalHiADVal", "StrkCalADRange", "StrkCal0PosOutChk", "StrkCal100PosOutChk", "StrkCalFdbkSmall",
             "StrkCalILOTO", "StrkCalNoMoTO", "StrkCalNoSetTimeOut" })
        EXPECT_EQ(field(QString::fromLatin1(key)), QString()) << key;
    // Labels come from the definition, so they print even for an empty record.
    for (const char* key : { "StrkCalILOLbl", "StrkLowADLbl", "StrkCalNoSetTimeOutLbl", "DateLastLbl" })
        EXPECT_FALSE(field(QString::fromLatin1(key)).isEmpty()) << key;
}

// With StrkCalILOTO removed, the run stops at that key. The single box names the definition copy,
// the key and its section, and no save dialog comes before it. Fields written before the key stay,
// nothing is printed, and afterwards no extra reference to the report, printer or tag remains.
TEST_F(StrokeCalibrationReports, AMissingKeyEndsTheRunWithOneBoxAfterTheEarlierFieldsAndLetsTheArgumentsGo)
{
    const QString lacking = withoutKeys(shippedDefinition("StrokeCalRept.xml"), { QStringLiteral("StrkCalILOTO") });
    const QString box = failureText(lacking, QStringLiteral("No field \"StrkCalILOTO\" in section \"Detail\""));
    // The scripted answer carries the exact box text expected.
    prompts().answerMessage(Prompts::IdOk, box);
    CStrokeCalibReport record;
    record.m_strADRange = AutoString(QString::fromLatin1("-56900"));
    record.m_bFdbkSmall = 1;

    GenerateStrokeCalibTestReport(m_header, record, m_report, m_printer, AutoString(lacking), &m_page);

    EXPECT_EQ(promptSequence(), QStringList({ QStringLiteral("box:") + box }));
    // The caption must be present and empty. A box without a caption would read as "<default>" and
    // fail.
    EXPECT_EQ(prompts().messages().at(0).caption.value_or(QStringLiteral("<default>")), QString());
    EXPECT_EQ(field(QStringLiteral("StrkCalADRange")), QStringLiteral("-56900"));
    EXPECT_EQ(field(QStringLiteral("StrkCalFdbkSmall")), QStringLiteral("X"));
    // The label sits before its value in the definition, so it was written before the run stopped.
    EXPECT_EQ(field(QStringLiteral("StrkCalILOTOLbl")), QStringLiteral("ILO Time Out")) << "its label came first";
    EXPECT_TRUE(m_printed.printed().empty());
    EXPECT_EQ(m_report.useCount(), 1);
    EXPECT_EQ(m_printer.useCount(), 1);
    // isDetached is true only while one QString shares the data, so no copy of the tag outlived
    // the run.
    EXPECT_TRUE(m_header.m_strTag.toQString().isDetached());
}

// Six combinations of definition, report kind and attempt text. The attempt's label and text
// appear only when the record carries an attempt. Without one, both fields are empty and the word
// "Attempt" appears nowhere in the PDF.
TEST_F(StrokeCalibrationReports, ARunThatDidNotCompletePrintsOnItsOwnLineWhichACompletedRunLeavesEmpty)
{
    const QString attempt = QStringLiteral("12/12/2026 by ABC, supply 20.00 psi: Calibration Aborted");
    const struct {
        const char* definition;
        bool actuator;
        bool withAttempt;
    } cases[] = {
        { "ActStrokeFricCalRept.xml", true, true },
        { "ActStrokeFricCalRept_K40.xml", true, true },
        { "StrokeCalRept.xml", false, true },
        { "StrokeCalRept_K40.xml", false, true },
        { "ActStrokeFricCalRept.xml", true, false },
        { "StrokeCalRept_K40.xml", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.definition) + (c.withAttempt ? ", with an attempt" : ", completed"));
        prompts().clearRecords();
        const QString pdf = tempPath(QStringLiteral("Attempt.pdf"));
        // Every case reuses this path, so it is removed first. Otherwise a case that wrote no PDF
        // would be checked against the previous case's file.
        QFile::remove(pdf);
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo);
        const AutoString definition(shippedDefinition(QString::fromLatin1(c.definition)));
        // The _K40 definitions are paired with model 6 and the others with model 5, as in the
        // model test.
        m_header.m_byModel = QByteArray(c.definition).contains("K40") ? 6 : 5;
        if (c.actuator) {
            CActuatorCalibReport record = filledActuator();
            if (c.withAttempt)
                record.m_strAttempt = AutoString(attempt);
            GenerateActCalibTestReport(m_header, record, m_report, m_printer, definition, &m_page);
        } else {
            CStrokeCalibReport record;
            record.m_strLastCalDate = AutoString(QStringLiteral("11/29/2030"));
            record.m_strNewCalBy = AutoString(QStringLiteral("QRS"));
            if (c.withAttempt)
                record.m_strAttempt = AutoString(attempt);
            GenerateStrokeCalibTestReport(m_header, record, m_report, m_printer, definition, &m_page);
        }
        EXPECT_EQ(field(QStringLiteral("CalAttemptLbl")),
            c.withAttempt ? QStringLiteral("Attempt Not Completed:") : QString());
        EXPECT_EQ(field(QStringLiteral("CalAttempt")), c.withAttempt ? attempt : QString());
        const QString text = pdfText(pdf).simplified();
        // Label and text must print next to each other, with one space between them after
        // simplification.
        EXPECT_EQ(text.contains(QStringLiteral("Attempt Not Completed: ") + attempt), c.withAttempt)
            << text.toStdString();
        // This looser check also catches the label printed without its text.
        EXPECT_EQ(text.contains(QStringLiteral("Attempt")), c.withAttempt) << text.toStdString();
    }

    // A definition made before the attempt's line still prints a completed run.
    prompts().clearRecords();
    const QString pdf = tempPath(QStringLiteral("Older.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);
    // Both keys are removed together, so the definition has no trace of the attempt line.
    const QString older = withoutKeys(
        shippedDefinition("StrokeCalRept.xml"), { QStringLiteral("CalAttemptLbl"), QStringLiteral("CalAttempt") });
    CStrokeCalibReport record;
    record.m_strNewCalBy = AutoString(QStringLiteral("QRS"));
    GenerateStrokeCalibTestReport(m_header, record, m_report, m_printer, AutoString(older), &m_page);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("QRS")));
    // Exactly the save dialog and the print question. A failure box for the removed keys would
    // make it three.
    EXPECT_EQ(promptSequence().size(), 2) << promptSequence().join(QLatin1Char('\n')).toStdString();
}
