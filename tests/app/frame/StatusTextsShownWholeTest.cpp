// Every text the test and calibration pages can put into their status or
// state field is read whole there, set in that field on the page as the
// program shows it in its smallest window, 1024 x 768. A line edit shows the
// end of a text too long for it, so the user would never see how it starts;
// a label or an indicator cuts it at its edge. Each text is written out
// here, as the user reads it, so that a text made longer fails its row.
// Counts stand at the most a run can reach: 208 samples of a signature, 416
// of a ramp's two ways, 91 trend rows, and the 1728001 samples of a data
// logger run of 60 days at 3 s.
#include "AppFrameTest.h"
#include "CNavigationView.h"
#include "PageLayoutCheck.h"
#include "PageRegistry.h"
#include "RowName.h"
#include "controls/NumEdit.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationAnalogInSteps.h"
#include "calibration/CCalibrationStroke.h"
#include "diagnostics/CDataLogger.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string>
#include <vector>

namespace
{

struct FieldText {
    const char* path;
    const char* pageClass;
    int field;
    QString text;
};

void PrintTo(const FieldText& row, std::ostream* os)
{
    *os << modelOf(row.path) << " " << row.pageClass << " \"" << row.text.toStdString() << "\"";
}

class StatusTextShownWhole : public AppFrameTest, public ::testing::WithParamInterface<FieldText>
{
protected:
    FormPage* showPage(const char* path, const char* pageClass)
    {
        start({ QStringLiteral("/d") + QLatin1String(path) });
        // The smaller model offers its optional pages with this flag.
        device(path).setMiscByte(0x28, 0x20);
        tree().OnInitialUpdate();
        frame().showNormal();
        frame().resize(1024, 768);
        clock().advance(2000);
        const PageRow* row = PageRegistry::rowForClass(pageClass);
        if (!row)
            return nullptr;
        if (row->treeCode != 0) {
            tree().SelectItem(tree().itemForCode(row->treeCode));
        } else if (FormPage* step = app().ReplaceView(row->pageClass)) {
            // Shown as the page before it in its wizard shows it.
            step->ActivatePage();
        }
        processEvents();
        clock().advance(3000);
        return app().shownPage();
    }
};

// The width a line edit gives its text before it scrolls: its contents less
// its margins, and a pixel for the cursor.
int lineEditRoom(QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

TEST_P(StatusTextShownWhole, InItsFieldOnThePageAtTheSmallestWindow)
{
    const FieldText& row = GetParam();
    FormPage* page = showPage(row.path, row.pageClass);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->className(), QLatin1String(row.pageClass));
    QWidget* field = page->control(row.field);
    ASSERT_NE(field, nullptr);
    if (auto* indicator = qobject_cast<NumEdit*>(field))
        indicator->setValue(row.text);
    else
        page->setWindowText(row.field, row.text);
    processEvents();

    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        ASSERT_EQ(edit->text(), row.text);
        const int wide = QFontMetrics(edit->font()).horizontalAdvance(row.text);
        EXPECT_LE(wide, lineEditRoom(*edit)) << "the edit shows the text's end alone";
        return;
    }
    // A label or an indicator: the texts it draws, and where.
    QStringList cut;
    for (const QString& fault : PageLayoutCheck::faults(*page, PageLayoutCheck::Cut)) {
        if (fault.contains(QLatin1Char('"') + row.text + QLatin1Char('"')))
            cut << fault;
    }
    EXPECT_EQ(cut, QStringList());
    bool drawn = false;
    for (const PageLayoutCheck::DrawnText& text : PageLayoutCheck::drawnTexts(*field))
        drawn = drawn || text.text == row.text;
    EXPECT_TRUE(drawn) << "the field draws the text in one piece";
}

std::vector<FieldText> rows()
{
    std::vector<FieldText> out;
    const auto add
        = [&out](const char* path, const char* pageClass, int field, std::initializer_list<const char*> texts) {
              for (const char* text : texts)
                  out.push_back({ path, pageClass, field, QString::fromUtf8(text) });
          };
    constexpr const char* K90 = "Sim/K90/PV-101";
    constexpr const char* K40 = "Sim/K40/PV-102";

    // The status edits of the three test pages: one template on both models.
    const std::initializer_list<const char*> everyTestPage = { "Reading test settings", "Test started",
        "Test completed", "Stopped", "Stop not answered", "Start not answered", "Start not answered; stopped",
        "Test not started: no answer", "Off line data", "Retrieving signature", "No answer: test may still run" };
    add(K90, "CStepTest", CStepTest::StatusEdit, everyTestPage);
    add(K90, "CStepTest", CStepTest::StatusEdit,
        { "Test in progress", "Retrieving: 208 samples lost (gaps)", "Completed: 208 samples lost (gaps)",
            "Stopped: 208 samples lost (gaps)", "Stop unanswered: 208 samples lost" });
    add(K90, "CRampTest", CRampTest::StatusEdit, everyTestPage);
    add(K90, "CRampTest", CRampTest::StatusEdit,
        { "Signature in progress", "Reverse ramp started", "Bi-directional signature is completed",
            "Reverse not answered", "Retrieving: 416 samples lost (gaps)", "Completed: 416 samples lost (gaps)",
            "Stopped: 416 samples lost (gaps)", "Reverse unanswered: 208 lost", "Stop unanswered: 416 samples lost" });
    add(K90, "CPartialStrokeTest", CPartialStrokeTest::StatusEdit, everyTestPage);
    add(K90, "CPartialStrokeTest", CPartialStrokeTest::StatusEdit,
        { "Test in progress", "Retrieve started", "Signature retrieved", "Retrieving: 208 samples lost (gaps)",
            "Retrieved: 208 samples lost (gaps)", "Not retrieved: 208 samples lost", "Stopped: 208 samples lost (gaps)",
            "Stop unanswered: 208 samples lost" });

    // The data logger's and the trends page's labels of what a run lost.
    for (const char* path : { K90, K40 }) {
        add(path, "CDataLogger", CDataLogger::LostSamplesText,
            { "1 sample lost (gaps)", "1728001 samples lost (gaps)" });
    }
    add(K90, "CTrends", CTrends::LostRowsText,
        { "Retrieving: 1 row lost (gaps)", "Retrieving: 91 rows lost (gaps)", "Completed: 91 rows lost (gaps)",
            "Stopped: 91 rows lost (gaps)", "Not retrieved: no answer" });

    // The state edits of the two run calibrations: the device's states as
    // each page names them, and how a run ends.
    const std::initializer_list<const char*> bothCalibrations = { "Calibration In progress...", "Calibrating pressure",
        "Valve is closing now", "Setting feedback offset", "Waiting for valve to begin opening",
        "Waiting for valve to stop opening", "Detecting FB direction", "Waiting for Upper JOG setpoint",
        "Waiting to release JOG buttons", "Valve beginning to close", "Wait for valve to stop closing",
        "Pressure calibration in progress", "Stroke calibration in progress", "Detecting IL Offset",
        "Pressure calibration timed out", "Calibration zero/span error", "Friction calibration in progress...",
        "Pressure problem in stroke calibration", "Timeout error in pressure calibration",
        "Feedback out of range (pressure cal.)", "Calibration completed successfully", "Calibration Aborted",
        "Not completed: last calibration kept", "Outcome not read: calibration unknown",
        "Start not answered: calibration kept", "Abort not answered: sending again",
        "Still running: abort sent again" };
    for (const char* path : { K90, K40 }) {
        add(path, "CCalib_Actuator", CCalib_Actuator::StateEdit, bothCalibrations);
        add(path, "CCalib_Actuator", CCalib_Actuator::StateEdit,
            { "Waiting for valve to start closing...", "Waiting for valve to stop opening...",
                "Pressure calibration in progress...", "Not started: supply not read",
                "Not started: supply write unanswered" });
    }
    add(K90, "CCalibrationStroke", CCalibrationStroke::StateEdit, bothCalibrations);
    add(K90, "CCalibrationStroke", CCalibrationStroke::StateEdit, { "Waiting for valve to start closing" });

    // The analog input wizard's status indicator, one on every step: the
    // loop's states and how the Finish ended.
    add(K90, "CCalibrationAnalogIn5", CCalibrationAnalogIn5::StateIndicator,
        { "Ready", "Initializing calibration...", "Reference point set...", "Setting reference point...",
            "Waiting to set 4mA...", "Waiting to set 0%...", "Waiting to set 100%...",
            "Waiting to set previous command...", "Saving final values...", "Loop calibration error...",
            "Calibration completed", "Command Loop Range Too Small", "Finish not confirmed by device",
            "Outcome not read: calibration unknown" });
    return out;
}

std::string nameOf(const ::testing::TestParamInfo<FieldText>& info)
{
    const FieldText& row = info.param;
    // Two states differ only by their closing dots.
    const std::string dots = row.text.endsWith(QLatin1String("...")) ? "_dots" : "";
    return rowName(modelOf(row.path) + " " + row.pageClass + " " + row.text.toStdString()) + dots;
}

INSTANTIATE_TEST_SUITE_P(EveryStatusText, StatusTextShownWhole, ::testing::ValuesIn(rows()), nameOf);

} // namespace
