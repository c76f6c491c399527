// A calibration report is of the connected device and of the run its page
// shows: the device's tag as the user gave it ("TAG NOT READ" with the tag
// read lost, none on a device that holds no tag), its model's running head,
// a PDF named after that tag and never from a separator on, and the supply in the unit
// the run was made in, whatever the device is set to since.
#include "AnalogInputWizardTest.h"

#include "ReportTestSupport.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "core/ReportFrame.h"

#include <QFile>

#include <string>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;
using Step1 = CCalibrationAnalogIn1;
using Step2 = CCalibrationAnalogIn2;
using Step3 = CCalibrationAnalogIn3;
using Step4 = CCalibrationAnalogIn4;
using Step5 = CCalibrationAnalogIn5;

// The three report pages a run can be printed from; run() chooses each page's run by this value
// and print() chooses its Print button by it.
enum class Report { Actuator, Stroke, AnalogInput };
// How the device's tag stands when Print is clicked: set and read, its read left unanswered from
// the end of the run until the test clears the fault, or eight blanks.
enum class Source { OwnRun, TagLost, Untagged };

struct ReportRow {
    const char* name;
    Report report;
    // Checked after the tag part of the name, so it keeps its leading underscore; an untagged name
    // must begin with it minus that underscore.
    const char* piece; // of the proposed PDF name
    const char* title;
};

const ReportRow Reports[] = {
    { "actuator calibration", Report::Actuator, "_ActCalibrationReport_",
        "Actuator / Stroke / Friction Calibration Report" },
    { "stroke calibration", Report::Stroke, "_StrokeCalibrationReport_", "Stroke Calibration Report" },
    { "analog input calibration", Report::AnalogInput, "_AICalibrationReport_", "Analog Input Calibration Report" },
};

// `head` must appear in the printed text and `otherHead`, the other model's head, must not;
// `version` must end the device line.
struct DeviceRow {
    const char* path;
    const char* tag;
    const char* head;
    const char* otherHead;
    const char* version;
};

const DeviceRow Devices[] = {
    { "Sim/K90/PV-101", "PV-101", "K90 positioner", "K40 positioner", "Rev 1, Software 3, Hardware 1" },
    { "Sim/K40/PV-102", "PV-102", "K40 positioner", "K90 positioner", "Rev 2, Software 12, Hardware 4" },
};

struct SourceRow {
    const char* name;
    Source source;
    const char* tag; // the head's: "<device>" the device's tag
    // Example: the lost-tag row expects "TAG NOT READ" in the head but "TAG-NOT-READ" at the start
    // of the PDF name, which may hold no space.
    const char* nameTag; // what the PDF name begins with; "" the report's own piece
};

const SourceRow Sources[] = {
    { "own run", Source::OwnRun, "<device>", "<device>" },
    { "own run, the tag read lost at Print", Source::TagLost, "TAG NOT READ", "TAG-NOT-READ" },
    { "own run of a device that holds no tag", Source::Untagged, "", "" },
};

class CalibrationReportHead : public AnalogInputWizardTest
{
protected:
    // What one Print leaves: the name the file dialog proposed, the report's "DeviceLine" field,
    // and the PDF's whitespace-simplified text, empty if no PDF was written.
    struct Printed {
        QString pdfName;
        QString deviceLine;
        QString text;
    };

    // A whole run of `report`'s page on `path`, left on the page that prints it.
    FormPage& run(Report report, const char* path)
    {
        // Actuator and stroke runs are started, then stepped through simulated time until the page
        // stops calibrating; the analog input case breaks out to the wizard steps below.
        switch (report) {
        case Report::Actuator: {
            FormPage* shown = app().ReplaceView("CCalib_Actuator");
            EXPECT_NE(shown, nullptr);
            shown->ActivatePage();
            auto& actuator = page<Act>();
            // A supply of 60 in the pressure unit set at the time; the second test checks that it
            // prints as "60.00 psi".
            actuator.setWindowText(Act::PressureEdit, QStringLiteral("60"));
            actuator.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
            prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
            click(actuator, Act::StartButton);
            waitForEnd(actuator);
            EXPECT_EQ(actuator.windowText(Act::StateEdit), Act::CompletedText);
            return actuator;
        }
        case Report::Stroke: {
            select(52);
            auto& stroke = page<Stroke>();
            stroke.setWindowText(Stroke::InitialsEdit, QStringLiteral("KLM"));
            prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
            click(stroke, Stroke::StartButton);
            waitForEnd(stroke);
            EXPECT_EQ(stroke.windowText(Stroke::StateEdit), Stroke::CompletedText);
            return stroke;
        }
        case Report::AnalogInput:
            break;
        }
        // The wizard's steps: the simulated loop current is set to 4, 20, then 4 before each
        // Accept, so each Accept takes the current set just before it.
        select(AnalogInputCode);
        click(step(0), CCalibrationAnalogIn::NextButton);
        click(step(1), Step1::NextButton);
        device(path).setLoopCurrent(4);
        click(step(2), Step2::AcceptButton);
        click(step(2), Step2::NextButton);
        device(path).setLoopCurrent(20);
        click(step(3), Step3::AcceptButton);
        click(step(3), Step3::NextButton);
        device(path).setLoopCurrent(4);
        click(step(4), Step4::AcceptButton);
        click(step(4), Step4::NextButton);
        step(5).setWindowText(Step5::InitialsEdit, QStringLiteral("ABC"));
        click(step(5), Step5::FinishButton);
        // The last wizard step is the page that holds the analog input report's Print button.
        return step(5);
    }

    // Advances the simulated clock 100 ms at a time, at most 3000 steps (five minutes), then
    // reports a run still going as a non-fatal failure.
    void waitForEnd(CalibrationRunPage& page)
    {
        for (qint64 t = 0; t < 300000 && page.calibrating(); t += 100)
            clock().advance(100);
        EXPECT_FALSE(page.calibrating());
    }

    Printed print(Report report, FormPage& shown)
    {
        const QString pdf = tempPath(QStringLiteral("calibration.pdf"));
        // Removing the file first means an empty text can only come from this Print writing no
        // PDF, not from a file a former case left.
        QFile::remove(pdf);
        // Cleared so the scan below sees only this Print's dialogs; the file dialog gets the temp
        // path and the print question is answered No.
        prompts().clearRecords();
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        const int button = report == Report::Actuator ? int(Act::PrintButton)
            : report == Report::Stroke                ? int(Stroke::PrintButton)
                                                      : int(Step5::PrintButton);
        click(shown, button);
        // Zero pending answers shows the file dialog and the question were both shown and
        // answered.
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        Printed printed;
        // If several file dialogs were recorded, the last one's proposed name is kept.
        for (const ScriptedPrompts::Record& record : prompts().records())
            if (record.kind == ScriptedPrompts::Kind::File)
                printed.pdfName = record.dialog.initialName;
        printed.deviceLine = field(shown, QStringLiteral("DeviceLine"));
        printed.text = QFile::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
        return printed;
    }

    // Returns marker text instead of failing, so a missing report or key shows up in the comparing
    // EXPECT's message.
    static QString field(FormPage& shown, const QString& key)
    {
        const ReportControl* report = shown.findChild<ReportControl*>();
        if (!report)
            return QStringLiteral("<no report>");
        const auto document = report->layoutDocument();
        const ReportPageItem* item = document.find(key);
        return item ? item->text : QStringLiteral("<no such field>");
    }
};

} // namespace

// Parameters are one row of each table, so Devices × Reports × Sources gives 2 × 3 × 3 = 18 cases.
class CalibrationReportHeadOfEachRun : public CalibrationReportHead,
                                       public ::testing::WithParamInterface<std::tuple<DeviceRow, ReportRow, SourceRow>>
{
};

TEST_P(CalibrationReportHeadOfEachRun, EachCalibrationReportIsHeadedAndNamedByTheDeviceItCalibrated)
{
    const DeviceRow& device = std::get<0>(GetParam());
    const ReportRow& report = std::get<1>(GetParam());
    const SourceRow& source = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(device.path) + ", " + report.name + ", " + source.name);
    startOn(device.path);
    // The device pads its tag to its eight characters; one that
    // holds no tag answers eight blanks.
    this->device(device.path)
        .setTag(source.source == Source::Untagged ? QByteArray(8, ' ') : QByteArray(device.tag) + "  ");
    FormPage& shown = run(report.report, device.path);
    // Stops only on a fatal failure; the checks inside run() are non-fatal and let the case go on.
    if (HasFatalFailure())
        return;
    if (source.source == Source::TagLost)
        SimTestHooks::faults(this->device(device.path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
    const Printed printed = print(report.report, shown);
    SimTestHooks::faults(this->device(device.path)).clear();

    // Turns the "<device>" placeholder into this device's tag, e.g. "PV-101"; any other text
    // passes unchanged.
    const auto named = [&device](const char* text) {
        return QString::fromLatin1(text) == QStringLiteral("<device>") ? QString::fromLatin1(device.tag)
                                                                       : QString::fromLatin1(text);
    };
    const QString tag = named(source.tag);
    // The printed tag holds no padding blanks; with no tag the line reads "DEVICE TAG ID: "
    // straight into the spacing before the version.
    EXPECT_EQ(printed.deviceLine,
        QStringLiteral("DEVICE TAG ID: ") + tag + QStringLiteral("           DEVICE VERSION: ")
            + QString::fromLatin1(device.version));
    const QString piece = QString::fromLatin1(report.piece);
    const QString nameTag = named(source.nameTag);
    // Example: PV-101's actuator report must begin "PV-101_ActCalibrationReport_"; an untagged one
    // "ActCalibrationReport_".
    EXPECT_TRUE(printed.pdfName.startsWith(nameTag.isEmpty() ? piece.mid(1) : nameTag + piece))
        << printed.pdfName.toStdString();
    EXPECT_FALSE(printed.pdfName.contains(QLatin1Char(' '))) << printed.pdfName.toStdString();
    EXPECT_TRUE(printed.text.contains(QString::fromLatin1(report.title))) << printed.text.toStdString();
    EXPECT_TRUE(printed.text.contains(QString::fromLatin1(device.head))) << printed.text.toStdString();
    // The other model's head must be absent, so a report can't carry a head not its own device's.
    EXPECT_FALSE(printed.text.contains(QString::fromLatin1(device.otherHead))) << printed.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachDevice, CalibrationReportHeadOfEachRun,
    ::testing::Combine(::testing::ValuesIn(Devices), ::testing::ValuesIn(Reports), ::testing::ValuesIn(Sources)),
    [](const ::testing::TestParamInfo<std::tuple<DeviceRow, ReportRow, SourceRow>>& info) {
        // The case name joins the device's model with the report and source names, passed through
        // rowName.
        return rowName(modelOf(std::get<0>(info.param).path) + " " + std::get<1>(info.param).name + " "
            + std::get<2>(info.param).name);
    });

TEST_F(CalibrationReportHead, TheActuatorReportPrintsTheSupplyInTheUnitTheRunWasMadeIn)
{
    // The run is made in psi; the device is then set to kPa and the program
    // reads its units again before Print: the run's supply keeps its unit.
    for (const DeviceRow& device : Devices) {
        SCOPED_TRACE(device.path);
        startOn(device.path);
        FormPage& shown = run(Report::Actuator, device.path);
        if (HasFatalFailure())
            return;
        // Sends command 221 with three data bytes to the simulated device, then has the program
        // read 220 again; the next line checks it now labels pressure kPa.
        this->device(device.path).respond(221, QByteArray("\x39\x20\x0C", 3));
        ASSERT_TRUE(app().dispatch().DispatchRead(220));
        ASSERT_EQ(data().Units.value().PressureUnitLabel, QStringLiteral("kPa"));
        const Printed printed = print(Report::Actuator, shown);
        // The report's own fields keep the run's unit and value though the program now shows kPa.
        EXPECT_EQ(field(shown, QStringLiteral("StrkCalPressureUnit")), QStringLiteral("psi"));
        EXPECT_EQ(field(shown, QStringLiteral("StrkCalPressure")), QStringLiteral("60.00"));
        EXPECT_TRUE(printed.text.contains(QStringLiteral("Supply Pressure: 60.00 psi"))) << printed.text.toStdString();
        EXPECT_FALSE(printed.text.contains(QStringLiteral("kPa"))) << printed.text.toStdString();
        // Tears down the app and resets the simulator so the next device's startOn begins from
        // nothing.
        m_app.reset();
        SimTestHooks::reset();
    }
}
