// A run is saved and printed with the actuator it ran with: single or double
// acting and whether the device has pressure sensors, as the device said when
// the run started, whatever it is set to before the Save or the Print. The
// flags decide what the file keeps and which pressure traces and pictures
// the page's report and the hub's report print. A loaded file saved again
// keeps its own flags.
#include "TestPageResultTest.h"

#include "DrawnPlotTexts.h"
#include "ReportPictures.h"

#include "controls/Plot.h"

#include <QFile>

#include <vector>

namespace
{

// The actuator as the device is set: port 2 in use (double acting) and
// pressure sensors fitted.
struct Actuator {
    bool doubleActing;
    bool sensors;
};

// One page, on one model, run with the device set as `ran` and saved and
// printed after the device was set as `since`. What the file keeps: its
// single-acting and pressure sensor flags at their points of the settings
// channel. What the reports print: a port 2 trace in any picture, the port 1
// pressure against time, and the pictures that need pressure data.
struct FlagsCase {
    const char* what;
    const char* path;
    int pageCode;
    Actuator ran, since;
    int singleActingPoint, sensorPoint;
    double savedSingleActing, savedSensor;
    bool port2Printed;
    bool port1AgainstTimePrinted;
    std::vector<const char*> conditionalPictures; // of the page's report, in order
    std::vector<const char*> hubConditionalPictures;
};

constexpr Actuator DoubleWithSensors { true, true };
constexpr Actuator SingleWithout { false, false };
constexpr Actuator SingleWithSensors { false, true };
constexpr Actuator DoubleWithout { true, false };

const char* const K90 = "Sim/K90/PV-101";
const char* const K40 = "Sim/K40/PV-102";

const FlagsCase Cases[] = {
    { "ramp, K90, ran double acting with sensors", K90, 41, DoubleWithSensors, SingleWithout, 5, 6, 0, 1, true, true,
        { "RampGrph4" }, { "RampGrph2", "RampGrph4" } },
    { "ramp, K90, ran single acting without sensors", K90, 41, SingleWithout, DoubleWithSensors, 5, 6, 1, 0, false,
        true, {}, {} },
    // The smaller model has no port 2 and pictures friction only when single acting.
    { "ramp, K40, ran single acting with sensors", K40, 41, SingleWithSensors, DoubleWithout, 5, 6, 1, 1, false, true,
        { "RampGrph4" }, { "RampGrph2", "RampGrph4" } },
    { "ramp, K40, ran double acting without sensors", K40, 41, DoubleWithout, SingleWithSensors, 5, 6, 0, 0, false,
        true, {}, {} },
    { "step, K90, ran double acting with sensors", K90, 42, DoubleWithSensors, SingleWithout, 6, 7, 0, 1, true, true,
        {}, {} },
    { "step, K90, ran single acting without sensors", K90, 42, SingleWithout, DoubleWithSensors, 6, 7, 1, 0, false,
        false, {}, {} },
    { "step, K40, ran without sensors", K40, 42, SingleWithout, DoubleWithSensors, 6, 7, 1, 0, false, false, {}, {} },
    { "partial stroke, K90, ran double acting with sensors", K90, 46, DoubleWithSensors, SingleWithout, 8, 9, 0, 1,
        true, true, {}, {} },
    { "partial stroke, K90, ran single acting without sensors", K90, 46, SingleWithout, DoubleWithSensors, 8, 9, 1, 0,
        false, true, {}, {} },
};

class RunActuatorFlagsTest : public TestPageResultTest
{
protected:
    // The device set as `a`, read back as the program reads it.
    void setActuator(const char* path, const Actuator& a)
    {
        ValveModelParams physics = device(path).physics();
        physics.doubleActing = a.doubleActing;
        device(path).setPhysics(physics);
        // The smaller model's valve says nothing of it: its configuration byte does.
        if (QByteArray(path) == K40)
            device(path).setMiscByte(0x28, a.doubleActing ? 0x00 : 0x20);
        app().misc().ReadMiscByte28Bit5();
        device(path).setMiscByte(0x82, a.sensors ? 0x01 : 0x00);
        app().misc().ReadMiscByte82Bit0();
    }
    void show(int pageCode)
    {
        select(pageCode);
        clock().advance(1000);
    }

    static double savedPoint(const QString& file, int index)
    {
        Plot saved;
        saved.LoadDataFile(file);
        const IPlotChannelPtr settings = saved.ChannelByName(QStringLiteral("TestSettings"));
        return settings && index < settings->Count() ? settings->GetY(index) : -1.0;
    }

    // What a print drew into its pictures: every legend entry.
    static QStringList pictureLegends(const DrawnPlotTexts& drawn)
    {
        QStringList legends;
        for (const DrawnPlotTexts::Painting& painting : drawn.paintings()) {
            if (!painting.texts.picture)
                continue;
            for (const DrawnPlotTexts::Sample& sample : painting.samples)
                legends << sample.text;
        }
        legends.removeDuplicates();
        return legends;
    }
    static bool port2In(const QStringList& legends)
    {
        for (const QString& text : legends)
            if (text.contains(QStringLiteral("Port2")) || text.contains(QStringLiteral("Port 2")))
                return true;
        return false;
    }

    // The page's Print Report: the legends of its pictures and its fields.
    QStringList printPage(int pageCode, ReportDocument& document)
    {
        const char* title = pageCode == RampTestCode ? "Save Ramp ReportAs"
            : pageCode == StepTestCode               ? "Save Step Test Report As"
                                                     : "Save PST ReportAs";
        prompts().answerFile(tempPath(QStringLiteral("page.pdf")), QString::fromLatin1(title));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        printTestReport(pageCode);
        document = ReportPictures::reportOf(testPage(pageCode));
        return pictureLegends(drawn);
    }
    // The hub's Print Report with the page's box alone ticked.
    QStringList printHub(int hubBox, ReportDocument& document)
    {
        show(DiagnosticCode);
        for (int box : { D::RampBox, D::StepBox, D::PSTBox, D::HDRLBox }) {
            if (hubChecked(box) != (box == hubBox))
                click(box);
        }
        prompts().answerFile(tempPath(QStringLiteral("hub.pdf")), QStringLiteral("Save MultiTest Report As"));
        prompts().answerMessage(Prompts::IdNo, QStringLiteral("Do you want to print the Report?"));
        DrawnPlotTexts drawn;
        hub().PrintMultiTestReport();
        document = hub().report()->layoutDocument();
        return pictureLegends(drawn);
    }
};

QStringList texts(const std::vector<const char*>& keys)
{
    QStringList out;
    for (const char* key : keys)
        out << QString::fromLatin1(key);
    return out;
}

TEST_F(RunActuatorFlagsTest, ARunIsSavedAndPrintedWithTheActuatorItRanWithAndAFileWithItsOwn)
{
    for (const FlagsCase& c : Cases) {
        SCOPED_TRACE(c.what);
        start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
        clock().advance(2000);
        ownProgramFolder({ "RampTestRept.xml", "RampTestRept_K40.xml", "StepTestRept.xml", "StepTestRept_K40.xml",
            "PSTestRept.xml", "PSTestRept_K40.xml", "AllTestReport.xml", "AllTestReport_K40.xml" });
        setActuator(c.path, c.ran);
        show(c.pageCode);
        runResult(c.pageCode);

        // The device set otherwise, the page shown again.
        setActuator(c.path, c.since);
        show(DiagnosticCode);
        show(c.pageCode);

        const QString extension = c.pageCode == RampTestCode ? QStringLiteral("rmp")
            : c.pageCode == StepTestCode                     ? QStringLiteral("stp")
                                                             : QStringLiteral("pst");
        const QString file = tempPath(QStringLiteral("run.") + extension);
        saveResult(c.pageCode, file);
        EXPECT_EQ(savedPoint(file, c.singleActingPoint), c.savedSingleActing);
        EXPECT_EQ(savedPoint(file, c.sensorPoint), c.savedSensor);

        const auto expectPrinted = [&c](const QStringList& legends, const char* which) {
            EXPECT_EQ(port2In(legends), c.port2Printed) << which << ": " << legends.join(", ").toStdString();
            EXPECT_EQ(legends.contains(QStringLiteral("Port1 Pressure")), c.port1AgainstTimePrinted)
                << which << ": " << legends.join(", ").toStdString();
        };
        ReportDocument document;
        expectPrinted(printPage(c.pageCode, document), "the page's report");
        if (c.pageCode == RampTestCode)
            EXPECT_EQ(ReportPictures::picturedFields(document, { "RampGrph4" }), texts(c.conditionalPictures));

        const int hubBox = c.pageCode == RampTestCode ? D::RampBox
            : c.pageCode == StepTestCode              ? D::StepBox
                                                      : D::PSTBox;
        const QStringList hubLegends = printHub(hubBox, document);
        EXPECT_EQ(port2In(hubLegends), c.port2Printed) << "the hub's report: " << hubLegends.join(", ").toStdString();
        if (c.pageCode == RampTestCode)
            EXPECT_EQ(ReportPictures::picturedFields(document, { "RampGrph2", "RampGrph4" }),
                texts(c.hubConditionalPictures));

        // The file loaded while the device is set otherwise, and saved again,
        // keeps its own flags.
        show(c.pageCode);
        loadResult(c.pageCode, file);
        const QString again = tempPath(QStringLiteral("again.") + extension);
        saveResult(c.pageCode, again);
        EXPECT_EQ(savedPoint(again, c.singleActingPoint), c.savedSingleActing);
        EXPECT_EQ(savedPoint(again, c.sensorPoint), c.savedSensor);
        expectPrinted(printPage(c.pageCode, document), "the loaded file's report");

        EXPECT_EQ(prompts().pendingAnswers(), 0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

} // namespace
