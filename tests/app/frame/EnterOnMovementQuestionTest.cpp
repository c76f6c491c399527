// Every question that asks whether the valve may move has No (or Cancel) as
// its default: Enter alone, or one pressed by mistake after Start, sends
// nothing and leaves the valve where the loop holds it. Yes still starts.
#include "AppFrameTest.h"

#include "CNavigationView.h"
#include "HartCommandTable.h"
#include "SimulatedPositioner.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "calibration/CCalibrationZeroSupply.h"
#include "diagnostics/CDiagnosticsMain.h"
#include "diagnostics/CHDRLTest.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"

#include "ui/Prompts.h"

#include <QAbstractButton>

#include <functional>
#include <string>

namespace
{

// The text is matched exactly: pressEnter and answerMessage are keyed on it.
const QString Movement
    = QStringLiteral("The following procedure will cause closure member movement. Do you wish to continue?");
// The zero-supply question's own text, matched exactly like Movement; the two literals are joined
// just as written.
const QString ZeroSupplyQuestion
    = QStringLiteral("The following procedure will ask you to disconnect the air supply from the positioner."
                     "Removing air supply will cause closure member movement to the fail position. Do you want "
                     "to continue?");

class EnterOnMovementQuestion : public AppFrameTest
{
protected:
    void select(int pageCode) { tree().SelectItem(tree().itemForCode(pageCode)); }
    static void click(FormPage& on, int button) { on.controlAs<QAbstractButton>(button)->click(); }
    // Unlike ClosingEndsRuns, 1000 of clock time passes after the selection, before the page is
    // returned.
    template <class Page> Page& shown(int pageCode)
    {
        select(pageCode);
        clock().advance(1000);
        return page<Page>();
    }
    // Reached as the actuator information page's Next reaches it.
    CCalib_Actuator& actuatorPage()
    {
        // EXPECT_NE is used rather than ASSERT_NE, because the function returns a reference; on a
        // null page the activation is skipped and page<> is still called.
        FormPage* replaced = app().ReplaceView("CCalib_Actuator");
        EXPECT_NE(replaced, nullptr);
        if (replaced)
            replaced->ActivatePage();
        clock().advance(1000);
        return page<CCalib_Actuator>();
    }

    // The write commands the device received since its record was cleared.
    QStringList writesSent(const char* path)
    {
        // Commands are kept in the order received, with repeats; a command named "Unknown" by the
        // table is left out unless it is 182.
        QStringList out;
        for (const SimRequest& request : device(path).requests()) {
            const int command = request.command;
            // 182 writes the device's configuration though the table files it with the reads.
            if (command == 182
                || (!HartCommandTable::IsReadCommand(command)
                    && HartCommandTable::GetCommandName(command) != QStringLiteral("Unknown")))
                out << QString::number(command);
        }
        return out;
    }
};

// A page that asks before it moves the valve: how the user gets to the
// question, the box it shows, and how the page goes on once it is answered Yes.
struct AskingPage {
    const char* name;
    std::function<void()> ask;
    const char* caption; // "%1": the device's tag
    // How the row sees that the page went on after Yes; it must be false after Enter alone.
    std::function<bool()> wentOn;
    QString text = Movement;
    Prompts::Answer yes = Prompts::IdYes;
    // The default answer the question must have: the one that sends nothing.
    Prompts::Answer safe = Prompts::IdNo;
    Prompts::Buttons buttons = Prompts::Buttons::YesNo;
    // When true, the row runs only on K40Path.
    bool smallerModelOnly = false;
};

class EnterOnMovementQuestionTable : public EnterOnMovementQuestion
{
protected:
    // Read by the wrote lambda when it is called, so the test sets it before running each device's
    // rows.
    const char* m_path = K90Path;

    std::vector<AskingPage> askingPages()
    {
        // A page counts as having gone on once any write command reached the device.
        const auto wrote = [this] { return !writesSent(m_path).isEmpty(); };
        return {
            { "step test",
                [this] {
                    auto& step = shown<CStepTest>(42);
                    step.setWindowText(CStepTest::StartEdit, QStringLiteral("20"));
                    step.setWindowText(CStepTest::StopEdit, QStringLiteral("40"));
                    step.setWindowText(CStepTest::HoldEdit, QStringLiteral("6"));
                    click(step, CStepTest::StartButton);
                },
                "%1 CLIPWELL", wrote },
            { "ramp test",
                [this] {
                    auto& ramp = shown<CRampTest>(41);
                    ramp.setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
                    ramp.setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
                    ramp.setWindowText(CRampTest::HoldEdit, QStringLiteral("3"));
                    ramp.setWindowText(CRampTest::DurationEdit, QStringLiteral("40"));
                    click(ramp, CRampTest::StartButton);
                },
                "%1 CLIPWELL", wrote },
            { "partial stroke test",
                [this] {
                    auto& pst = shown<CPartialStrokeTest>(46);
                    pst.setWindowText(CPartialStrokeTest::StartEdit, QStringLiteral("85"));
                    pst.setWindowText(CPartialStrokeTest::StopEdit, QStringLiteral("70"));
                    pst.setWindowText(CPartialStrokeTest::TimeToTargetEdit, QStringLiteral("1"));
                    pst.setWindowText(CPartialStrokeTest::DurationEdit, QStringLiteral("7"));
                    click(pst, CPartialStrokeTest::StartButton);
                },
                "%1 CLIPWELL", wrote },
            { "HDRL test", [this] { click(shown<CHDRLTest>(43), CHDRLTest::StartButton); }, "%1 CLIPWELL", wrote },
            { "multi-test run",
                [this] {
                    using D = CDiagnosticsMain;
                    auto& hub = shown<D>(4);
                    const std::pair<int, const char*> texts[] = { { D::RampStartEdit, "20" }, { D::RampStopEdit, "40" },
                        { D::RampHoldEdit, "2" }, { D::RampDurationEdit, "10" }, { D::StepStartEdit, "20" },
                        { D::StepStopEdit, "60" }, { D::StepHoldEdit, "5" }, { D::PSTStartEdit, "80" },
                        { D::PSTStopEdit, "65" }, { D::PSTTimeToTargetEdit, "4.99" }, { D::PSTDurationEdit, "12" },
                        { D::SettlingEdit, "6" } };
                    for (const auto& [edit, text] : texts)
                        hub.setWindowText(edit, QString::fromLatin1(text));
                    // Clicked only when unchecked, so the step box ends up checked whatever state
                    // the hub showed.
                    if (!hub.controlAs<QAbstractButton>(D::StepBox)->isChecked())
                        click(hub, D::StepBox);
                    click(hub, D::StartButton);
                },
                "%1 CLIPWELL", wrote },
            { "stroke calibration",
                [this] {
                    auto& stroke = shown<CCalibrationStroke>(52);
                    stroke.setWindowText(CCalibrationStroke::InitialsEdit, QStringLiteral("XYZ"));
                    click(stroke, CCalibrationStroke::StartButton);
                },
                "Serrat XD HART CLIPWELL", wrote },
            { "actuator calibration",
                [this] {
                    auto& actuator = actuatorPage();
                    actuator.setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("XYZ"));
                    click(actuator, CCalib_Actuator::StartButton);
                },
                "Serrat XD HART CLIPWELL", wrote },
            // Its OK leads to the page on which the user removes the supply.
            { "zero supply", [this] { click(actuatorPage(), CCalib_Actuator::ZeroSupplyButton); }, "ZERO SUPPLY",
                [this] { return app().shownPage() == &page<CCalibrationZeroSupply>(); }, ZeroSupplyQuestion,
                Prompts::IdOk, Prompts::IdCancel, Prompts::Buttons::OkCancel, true },
        };
    }
};

TEST_F(EnterOnMovementQuestionTable, EnterAloneOnTheQuestionSendsNothingAndTheValveStaysYesStillGoesOn)
{
    for (const char* path : { K90Path, K40Path }) {
        m_path = path;
        // The tag is the last section of the path; for "a/b/c" it is "c". It replaces %1 in the
        // expected caption.
        const QString tag = QString::fromLatin1(path).section(QLatin1Char('/'), -1);
        for (const AskingPage& asking : askingPages()) {
            // The zero-supply row is skipped on the K90 path; every other row runs on both.
            if (asking.smallerModelOnly && path != K40Path)
                continue;
            SCOPED_TRACE(std::string(path) + ", " + asking.name);
            // Each row starts the program afresh; m_app.reset() at the end of the row ends it.
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            clock().advance(2000);
            device(path).setAnalogCommand(30.0);
            clock().advance(30000);
            const double before = device(path).valve().positionPercent();

            // Records are cleared and Enter is queued for this text before the question is asked,
            // so the one message checked below is this row's.
            prompts().clearRecords();
            prompts().pressEnter(asking.text);
            // Cleared after the settling, so writesSent sees only what followed the question.
            device(path).clearRequests();
            asking.ask();
            clock().advance(5000);
            // Exactly one question must be asked; a second box would show that Enter led on to
            // another step.
            ASSERT_EQ(prompts().messages().size(), 1u);
            const Prompts::Message asked = prompts().messages()[0];
            EXPECT_EQ(asked.caption, std::optional<QString>(QString::fromLatin1(asking.caption).arg(tag)));
            EXPECT_EQ(asked.buttons, asking.buttons);
            // Enter takes the default, so the default itself must be the answer that sends
            // nothing.
            EXPECT_EQ(asked.defaultAnswer, std::optional<Prompts::Answer>(asking.safe));
            EXPECT_EQ(writesSent(path), QStringList()) << "Enter sent nothing";
            // Within 1 % of travel of where the loop held the valve before the question.
            EXPECT_NEAR(device(path).valve().positionPercent(), before, 1.0) << "the valve stayed";
            EXPECT_FALSE(asking.wentOn());

            // The same question answered by the user goes on.
            prompts().answerMessage(asking.yes, asking.text);
            // The same steps as before, now with the row's yes queued for the question.
            asking.ask();
            clock().advance(5000);
            EXPECT_TRUE(asking.wentOn()) << "answered " << asking.yes;
            // The queued answer must have been used by this question.
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            m_app.reset();
        }
    }
}

} // namespace
