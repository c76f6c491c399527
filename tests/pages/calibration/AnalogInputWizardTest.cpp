// The analog input calibration wizard driven through its buttons against the
// simulated positioner: what each page sends and when, what its indicators
// show, and what the positioner's loop calibration ends up holding.
#include "AnalogInputWizardTest.h"
#include "PageTexts.h"
#include "RowName.h"

#include "CCalibrationStorage.h"
#include "ReportRecords.h"
#include "ReportTestSupport.h"
#include "SimFaults.h"
#include "StripPage.h"
#include "health/CAdvDashboard.h"

#include "core/ReportFrame.h"
#include "ui/Pictures.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace
{
using Start = CCalibrationAnalogIn;
using Step1 = CCalibrationAnalogIn1;
using Step2 = CCalibrationAnalogIn2;
using Step3 = CCalibrationAnalogIn3;
using Step4 = CCalibrationAnalogIn4;
using Step5 = CCalibrationAnalogIn5;

constexpr int CountsPerMilliamp = 1600; // the simulated converter

class AnalogInputWizard : public AnalogInputWizardTest
{
protected:
    // From the tree item through the steps, the loop current set before each
    // Accept, up to the final step.
    void walkToFinalStep(double at4mAStep, double at0Step, double at100Step, const char* path = K90Path)
    {
        select(AnalogInputCode);
        click(step(0), Start::NextButton);
        click(step(1), Step1::NextButton);
        device(path).setLoopCurrent(at4mAStep);
        click(step(2), Step2::AcceptButton);
        click(step(2), Step2::NextButton);
        device(path).setLoopCurrent(at0Step);
        click(step(3), Step3::AcceptButton);
        click(step(3), Step3::NextButton);
        device(path).setLoopCurrent(at100Step);
        click(step(4), Step4::AcceptButton);
        click(step(4), Step4::NextButton);
    }
    // Into the device's loop calibration up to step `number` (2 to 5), the
    // step's readings taken.
    void walkIntoThePassUpTo(int number)
    {
        if (number == 5) {
            walkToFinalStep(4, 4, 20);
            clock().advance(20000);
            return;
        }
        select(AnalogInputCode);
        click(step(0), Start::NextButton);
        click(step(1), Step1::NextButton);
        const int accept[] = { Step2::AcceptButton, Step3::AcceptButton };
        const int next[] = { Step2::NextButton, Step3::NextButton };
        for (int shown = 2; shown < number; ++shown) {
            click(step(shown), accept[shown - 2]);
            click(step(shown), next[shown - 2]);
        }
        clock().advance(1000);
    }
    void finishWith(const char* initials)
    {
        step(5).setWindowText(Step5::InitialsEdit, QString::fromLatin1(initials));
        click(step(5), Step5::FinishButton);
    }
    // Print with the save dialog cancelled and the print question answered No.
    void printWithoutSaving()
    {
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo);
        click(step(5), Step5::PrintButton);
    }
    // Print Report on the final step into a PDF, the print question answered
    // No; the PDF's text, or an empty text with a failure when none was written.
    QString printedText()
    {
        const QString pdf = tempPath(QStringLiteral("AIReport.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf, QStringLiteral("Save AI Calibration ReportAs"));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(step(5), Step5::PrintButton);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        return QFileInfo::exists(pdf) ? ReportTestSupport::pdfText(pdf).simplified() : QString();
    }
    QString reportField(const QString& key)
    {
        const auto document = static_cast<Step5&>(step(5)).reportControl()->layoutDocument();
        const ReportPageItem* item = document.find(key);
        return item ? item->text : QStringLiteral("<no such field>");
    }
    // A loop calibrated on the device before, by someone else's tool: the
    // codes of a whole pass straight to the device, its loop calibrator
    // following them, and the Finish with `record` as its date and initials.
    void calibratedBefore(const QByteArray& record, const char* path = K90Path)
    {
        for (const uint8_t code : { 3, 8, 3, 12, 13 })
            device(path).respond(227, QByteArray(1, char(code)) + QByteArray(14, ' '));
        device(path).respond(227, QByteArray(1, char(14)) + record);
        ASSERT_EQ(heldRecord(path), record);
        device(path).clearRequests();
    }
    // The date and initials of the last loop calibration the device holds, as 226 gives them.
    QByteArray heldRecord(const char* path = K90Path)
    {
        const QByteArray reply = device(path).respond(226, QByteArray());
        return reply.mid(5, 14);
    }
    QString stateText(int number) { return step(number).stateIndicator()->value(); }
    uint32_t stateColour(int number) { return step(number).stateIndicator()->color(); }
};

} // namespace

TEST_F(AnalogInputWizard, StartPageReadsTheReferenceLiveValuesFlagsAndStateOnShowingAndThenOnlyTheLiveValues)
{
    startOn();
    device().clearRequests();
    // The 4 mA reference the device keeps: 1234 (the reply echoes the slots).
    scriptData(200, QByteArray::fromHex("ee0057 04d2 fe00000000"));
    select(AnalogInputCode);

    EXPECT_EQ(joined(sent()), "200 word 0x57, 200 word 0x58, 200 word 0x01, 228, 226");
    // [200][3][byte slot unused][word 0x57][long slot unused], after the count byte 05.
    EXPECT_EQ(device().requestsFor(200).front().bytes.toHex(' ').toStdString(), "c8 03 ee 57 fe");
    EXPECT_TRUE(enabled(step(0), Start::NextButton));
    EXPECT_EQ(step(0).windowText(Start::CommandEdit), QStringLiteral("19200")); // 12 mA
    EXPECT_EQ(step(0).windowText(Start::CurrentEdit), QStringLiteral("12"));
    EXPECT_EQ(app().calibrationStorage().m_wVariable57, 1234);
    device().setLoopCurrent(4.01);

    device().clearRequests();
    clock().advance(999);
    EXPECT_TRUE(sent().isEmpty()) << joined(sent());
    clock().advance(1);
    EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 202");
    EXPECT_EQ(step(0).windowText(Start::CurrentEdit), QStringLiteral("4.01"));
    for (int period = 0; period < 2; ++period) {
        device().clearRequests();
        clock().advance(19999);
        EXPECT_TRUE(sent().isEmpty()) << joined(sent());
        clock().advance(1);
        EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 202");
    }
}

TEST_F(AnalogInputWizard, IndicatorsShowTheDevicesStateAndFlagsInTheirColoursOnEveryPage)
{
    startOn();
    select(AnalogInputCode);
    const struct {
        int step;
        uint8_t state;
        bool fourMilliampSet;
        const char* text;
        uint32_t colour;
    } cases[] = {
        { 1, 8, false, "Loop calibration error...", Red },
        { 0, 13, false, "Waiting to set previous command...", Yellow },
        { 0, 3, false, "Loop calibration error...", Red },
        { 0, 11, false, "Waiting to set 4mA...", Yellow },
        { 0, 11, true, "Waiting to set 0%...", Yellow },
        { 1, 3, false, "Initializing calibration...", Green },
        { 2, 3, false, "Reference point set...", Green },
        { 2, 8, false, "Setting reference point...", Green },
        { 2, 11, false, "Waiting to set 4mA...", Yellow },
        { 4, 11, false, "Waiting to set 0%...", Yellow },
        { 5, 12, false, "Waiting to set 100%...", Yellow },
        { 5, 14, false, "Saving final values...", Yellow },
        { 0, 0, false, "Ready", Green },
        { 0, 200, false, "Loop calibration error...", Red },
        { 1, 200, false, "Loop calibration error...", Red },
        { 2, 200, false, "Loop calibration error...", Red },
        { 3, 200, false, "Loop calibration error...", Red },
        { 4, 200, false, "Loop calibration error...", Red },
        { 5, 200, false, "Loop calibration error...", Red },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " state " + std::to_string(c.state));
        // Steps 1 and 5 read the state twice: for the last calibration's text and for the indicator.
        scriptLoopState(c.state, c.step == 1 || c.step == 5 ? 2 : 1);
        scriptLoopFlags(0x06);
        AnalogInputWizardPage& shown = show(c.step);
        // Step 3 clears the 4 mA mark on showing; the start page and steps 1 and 2 read it.
        app().calibrationStorage().m_bFourMilliampSet = c.fourMilliampSet;
        if (c.fourMilliampSet) {
            scriptLoopState(c.state);
            shown.ShowLoopCalState();
        }
        EXPECT_EQ(shown.stateIndicator()->value().toStdString(), c.text);
        EXPECT_EQ(shown.stateIndicator()->color(), c.colour);
        EXPECT_TRUE(near(drawnColour(shown, FormPage::idOf(shown.stateIndicator().get())), windowsColour(c.colour)));
        // Byte 8 = 0x06: both out-of-range flags red, the range flag green.
        const uint32_t flagColours[3] = { Red, Red, Green };
        for (int flag = 0; flag < 3; ++flag) {
            const int id = FormPage::idOf(shown.flagIndicator(flag).get());
            EXPECT_EQ(shown.flagIndicator(flag)->color(), flagColours[flag]) << flag;
            EXPECT_TRUE(near(drawnColour(shown, id), windowsColour(flagColours[flag])))
                << flag << " drawn " << drawnColour(shown, id).name().toStdString();
        }
        shown.StopTimers();
    }
}

TEST_F(AnalogInputWizard, ARunWithDetoursSendsEachButtonsCodesAndTheDeviceKeepsTheLastPoints)
{
    startOn();
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    click(step(1), Step1::PreviousButton); // nothing sent
    EXPECT_EQ(shownPage(), &step(0));
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    device().setLoopCurrent(4);
    click(step(2), Step2::AcceptButton);
    click(step(2), Step2::NextButton);
    device().setLoopCurrent(20);
    click(step(3), Step3::AcceptButton);
    click(step(3), Step3::NextButton);
    click(step(4), Step4::PreviousButton);
    EXPECT_EQ(shownPage(), &step(3));
    click(step(3), Step3::AcceptButton);
    click(step(3), Step3::NextButton);
    device().setLoopCurrent(4);
    click(step(4), Step4::AcceptButton);
    click(step(4), Step4::NextButton);
    device().setLoopCurrent(12);
    click(step(5), Step5::PreviousButton);
    EXPECT_EQ(shownPage(), &step(4));
    device().setLoopCurrent(8);
    click(step(4), Step4::AcceptButton);
    click(step(4), Step4::NextButton);
    finishWith("KLM");
    click(step(5), Step5::BackButton); // nothing sent
    EXPECT_EQ(shownPage(), &step(0));

    EXPECT_EQ(loopCodes(), (std::vector<int> { 3, 8, 3, 12, 11, 12, 13, 12, 13, 14 }));
    EXPECT_EQ(device().miscWord(0x55), 20 * CountsPerMilliamp);
    EXPECT_EQ(device().miscWord(0x56), 8 * CountsPerMilliamp);
}

TEST_F(AnalogInputWizard, AFinishedRunCalibratesTheLoopAndTheValveFollowsTheLoopCurrentThroughIt)
{
    startOn();
    walkToFinalStep(4, 20, 4);
    finishWith("KLM");

    EXPECT_EQ(device().miscWord(0x55), 20 * CountsPerMilliamp);
    EXPECT_EQ(device().miscWord(0x56), 4 * CountsPerMilliamp);
    device().setLoopCurrent(8);
    select(1);
    clock().advance(30000);
    // The analog command's pointer on the dashboard's command gauge, and the command the valve follows.
    const ILinearGaugePtr& gauge = page<CAdvDashboard>().commandGauge();
    ASSERT_TRUE(gauge);
    EXPECT_NEAR(gauge->pointerPosition(1), 75.0, 0.2);
    ASSERT_TRUE(data().Status);
    EXPECT_NEAR(int16_t(data().Status->Command) * 0.01, 75.0, 0.2);
}

TEST_F(AnalogInputWizard, AcceptOnStepTwoSendsBothCodesThenOnlyTheStateIsReadEveryThreeSeconds)
{
    startOn();
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    clock().advance(1000);
    device().clearRequests();
    clock().advance(3000);
    EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 228, 202");

    device().clearRequests();
    click(step(2), Step2::AcceptButton);
    // The state first: the codes go only to a device still in its loop calibration.
    EXPECT_EQ(joined(sent()), "226, 227, 227");
    EXPECT_EQ(stateText(2), QStringLiteral("Reference point set..."));
    EXPECT_TRUE(enabled(step(2), Step2::NextButton));
    EXPECT_FALSE(enabled(step(2), Step2::AcceptButton));
    EXPECT_TRUE(app().calibrationStorage().m_bFourMilliampSet);
    // The live timer, armed before Accept, runs out once more; from then on
    // each state read re-arms it at 5000 ms, so the live values rest while
    // the page waits for Next.
    device().clearRequests();
    clock().advance(3000);
    EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 228, 202, 226");
    for (int period = 0; period < 3; ++period) {
        device().clearRequests();
        clock().advance(3000);
        EXPECT_EQ(joined(sent()), "226") << period;
    }
    // Leaving the wizard through the tree stops its timers and takes the
    // device out of its loop calibration.
    device().clearRequests();
    select(1);
    const std::vector<int> codesOnLeaving = loopCodes();
    // One state read, which finds the device calibrating, before the abort.
    const QStringList onLeaving = sent();
    EXPECT_EQ(onLeaving.count(QStringLiteral("226")), 1) << joined(onLeaving);
    EXPECT_LT(onLeaving.indexOf(QStringLiteral("226")), onLeaving.indexOf(QStringLiteral("227"))) << joined(onLeaving);
    device().clearRequests();
    clock().advance(6000);
    EXPECT_FALSE(sent().contains(QStringLiteral("226")));
    EXPECT_EQ(codesOnLeaving, std::vector<int>({ 51 }));
}

TEST_F(AnalogInputWizard, FinalStepShowsTheCommandTakenWhenStepOneWasShownAsTheStartingPercentage)
{
    startOn();
    select(AnalogInputCode);
    const struct {
        int16_t command;
        const char* shown;
    } cases[] = { { 3725, "37.25 %" }, { -150, "-1.5 %" }, { 4550, "45.5 %" }, { 0, "0 %" } };
    for (const auto& c : cases) {
        scriptCommand(c.command);
        show(1);
        show(5);
        EXPECT_EQ(step(5).windowText(Step5::StartPercentEdit).toStdString(), c.shown);
        step(5).StopTimers();
    }
    // The actual percentage is the command read when the final step is shown.
    scriptCommand(-150);
    show(5);
    EXPECT_EQ(step(5).windowText(Step5::ActualPercentEdit), QStringLiteral("-1.5 %"));
}

TEST_F(AnalogInputWizard, FinishSendsTheDateOfItsDayWithThreeInitialsAndRefusesOthers)
{
    startOn();
    walkToFinalStep(4, 4, 20);
    Step5& last = static_cast<Step5&>(step(5));
    const QImage invalid = Pictures::load(138).toImage();
    const QImage valid = Pictures::load(139).toImage();
    auto markShows
        = [&](const QImage& icon) { return last.controlAs<QLabel>(Step5::InitialsMark)->pixmap().toImage() == icon; };

    const size_t before = device().requestsFor(227).size();
    for (const char* refused : { "KL", "", "KLMN" }) {
        last.setWindowText(Step5::InitialsEdit, QString::fromLatin1(refused));
        EXPECT_FALSE(enabled(last, Step5::FinishButton)) << refused;
        EXPECT_TRUE(markShows(invalid)) << refused;
        last.OnFinish(); // the handler itself refuses, whatever the button's state
        EXPECT_EQ(device().requestsFor(227).size(), before) << refused;
        EXPECT_EQ(last.control(Step5::InitialsMark)->toolTip(), Step5::InitialsTip);
    }

    finishWith("KLM");
    EXPECT_TRUE(markShows(valid));
    ASSERT_EQ(device().requestsFor(227).size(), before + 1);
    // [227][15][code 14] and the 14 characters, after the count byte 17 (0x11).
    EXPECT_EQ(device().requestsFor(227).back().bytes, QByteArray("\xE3\x0F\x0E", 3) + "11/30/2029 KLM");
    EXPECT_EQ(stateText(5), QStringLiteral("Calibration completed"));
    EXPECT_EQ(stateColour(5), Green);
    EXPECT_TRUE(enabled(last, Step5::PrintButton));
    EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString(), QStringLiteral("Calibration completed"));
}

TEST_F(AnalogInputWizard, InitialsTheDeviceCannotHoldAreMarkedWithTheCharactersItTakesAndFinishSendsNothing)
{
    startOn();
    walkToFinalStep(4, 4, 20);
    Step5& last = static_cast<Step5&>(step(5));
    const QString takes = QStringLiteral(
        "Please enter 3 initials of the characters it takes: letters A to Z and a to z, digits 0 to 9, blanks, signs "
        "and the accented letters of Latin-1 such as \u00C9 or \u00DF.");
    const struct {
        QString typed;
        QString tip;
    } cases[] = {
        { QStringLiteral("\u03A9\u03A9\u03A9"), QStringLiteral("The device cannot hold \u201C\u03A9\u201D. ") + takes },
        { QStringLiteral("K\u20ACM"), QStringLiteral("The device cannot hold \u201C\u20AC\u201D. ") + takes },
    };
    const QImage invalid = Pictures::load(138).toImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        last.setWindowText(Step5::InitialsEdit, c.typed);
        EXPECT_EQ(last.controlAs<QLabel>(Step5::InitialsMark)->pixmap().toImage(), invalid);
        EXPECT_EQ(last.control(Step5::InitialsMark)->toolTip(), c.tip);
        EXPECT_FALSE(enabled(last, Step5::FinishButton));
        device().clearRequests();
        const qsizetype logged = logTexts().size();
        last.OnFinish(); // the handler itself refuses, whatever the button's state
        EXPECT_TRUE(device().requestsFor(227).empty());
        EXPECT_EQ(logTexts().mid(logged),
            QStringList { QStringLiteral("Write_Cal_Loop_cmd not sent: initials refused. ") + c.tip });
        EXPECT_EQ(last.control(Step5::InitialsMark)->toolTip(), c.tip);
    }
    // One byte each, the accented letters reach the device as typed, and the
    // pass's report names them as the device holds them.
    finishWith("\xC9\xC0\xDF");
    ASSERT_FALSE(device().requestsFor(227).empty());
    EXPECT_EQ(device().requestsFor(227).back().bytes, QByteArray("\xE3\x0F\x0E", 3) + "11/30/2029 \xC9\xC0\xDF");
    EXPECT_EQ(stateText(5), QStringLiteral("Calibration completed"));
    EXPECT_EQ(app().calibrationStorage().m_strPassInitials, QStringLiteral("\u00C9\u00C0\u00DF"));
}

TEST_F(AnalogInputWizard, InitialsOfTheLastCalibrationAllowFinishAtOnce)
{
    startOn();
    walkToFinalStep(4, 4, 20);
    finishWith("ABC");
    // The next pass's final step offers the initials the device keeps.
    click(step(5), Step5::BackButton);
    walkToFinalStep(4, 4, 20);
    EXPECT_EQ(step(5).windowText(Step5::InitialsEdit), QStringLiteral("ABC"));
    EXPECT_TRUE(enabled(step(5), Step5::FinishButton));
    device().clearRequests();
    click(step(5), Step5::FinishButton);
    ASSERT_EQ(loopCodes(), std::vector<int>({ 14 }));
    EXPECT_EQ(device().requestsFor(227).back().bytes.mid(3), QByteArray("11/30/2029 ABC"));
}

TEST_F(AnalogInputWizard, ALoopNeverCalibratedShowsNoInitialsAndIsFinishedWithTheThreeLettersTyped)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        walkToFinalStep(4, 4, 20, path);
        ASSERT_EQ(data().LoopCalText.value().mid(10), QStringLiteral("    ")) << "never calibrated";
        EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QString());
        Step5& last = static_cast<Step5&>(step(5));
        auto* edit = last.controlAs<QLineEdit>(Step5::InitialsEdit);
        // The device's blanks are no initials: the edit is empty, Finish is
        // not offered and the mark says why.
        EXPECT_EQ(edit->text(), QString());
        EXPECT_FALSE(enabled(last, Step5::FinishButton));
        EXPECT_EQ(last.controlAs<QLabel>(Step5::InitialsMark)->pixmap().toImage(), Pictures::load(138).toImage());
        EXPECT_EQ(last.control(Step5::InitialsMark)->toolTip(),
            QStringLiteral("Please Enter 3 Initials in the New Calibration By field."));

        // Refused, the step changes nothing and leaves the ways back on.
        device(path).clearRequests();
        last.OnFinish(); // the handler refuses whatever the button's state
        EXPECT_EQ(joined(sent(path)), "");
        EXPECT_EQ(data().CalState, std::optional<uint8_t>(13)) << "the state the device gave, not the final code";
        EXPECT_TRUE(enabled(last, Step5::PreviousButton));
        EXPECT_TRUE(enabled(last, Step5::BackButton));

        // Three letters typed key by key into the empty edit are the initials.
        edit->setFocus();
        for (const char* key : { "H", "E", "X" })
            edit->insert(QString::fromLatin1(key));
        EXPECT_EQ(edit->text(), QStringLiteral("HEX"));
        EXPECT_EQ(last.controlAs<QLabel>(Step5::InitialsMark)->pixmap().toImage(), Pictures::load(139).toImage());
        ASSERT_TRUE(enabled(last, Step5::FinishButton));
        click(last, Step5::FinishButton);
        ASSERT_EQ(device(path).requestsFor(227).size(), 1u);
        EXPECT_EQ(device(path).requestsFor(227).back().bytes, QByteArray("\xE3\x0F\x0E", 3) + "11/30/2029 HEX");
        show(0);
        show(1);
        EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("HEX"));
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, TheLastInitialsAreShownWithoutTheDevicesBlanksAndCheckedAsShown)
{
    startOn();
    // Blanks the user types count as typed: a blank and two letters are
    // three initials, sent as they are.
    walkToFinalStep(4, 4, 20);
    finishWith(" AB");
    EXPECT_EQ(device().requestsFor(227).back().bytes.mid(3), QByteArray("11/30/2029  AB"));

    // What the device holds after its date, what steps 1 and 5 show of it,
    // and whether Finish is offered with it at once.
    const struct {
        const char* held;
        const char* shown;
        bool finish;
    } cases[] = {
        { "XYZ", "XYZ", true },
        { "   ", "", false },
        { " AB", "AB", false },
        { "AB ", "AB", false },
        { "A B", "A B", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const QByteArray text = QByteArray("05/17/2027 ") + c.held;
        scriptLoopState(0, 2, text);
        show(1);
        EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QString::fromLatin1(c.shown));
        scriptLoopState(12, 2, text);
        show(5);
        EXPECT_EQ(step(5).windowText(Step5::InitialsEdit), QString::fromLatin1(c.shown));
        EXPECT_EQ(enabled(step(5), Step5::FinishButton), c.finish);
    }
}

TEST_F(AnalogInputWizard, PointsTheDeviceRefusesTurnTheirFlagsRedAndPrintAnX)
{
    startOn();
    const uint16_t oldZero = device().miscWord(0x55);
    const uint16_t oldSpan = device().miscWord(0x56);

    walkToFinalStep(4, 2, 20); // the 0 % point at 2 mA
    EXPECT_EQ(step(5).flagIndicator(0)->color(), Red);
    EXPECT_EQ(step(5).flagIndicator(1)->color(), Green);
    EXPECT_EQ(step(5).flagIndicator(2)->color(), Green);
    printWithoutSaving();
    EXPECT_EQ(reportField(QStringLiteral("StrkCal0PosOutChk")), QStringLiteral("X"));
    EXPECT_EQ(reportField(QStringLiteral("StrkCal100PosOutChk")), QString());
    EXPECT_EQ(reportField(QStringLiteral("StrkCalFdbkSmall")), QString());
    click(step(5), Step5::BackButton);

    walkToFinalStep(4, 10, 11.5); // points 1.5 mA apart
    const uint16_t zeroBefore = device().miscWord(0x55);
    const uint16_t spanBefore = device().miscWord(0x56);
    finishWith("KLM");
    show(5);
    EXPECT_EQ(step(5).flagIndicator(0)->color(), Green);
    EXPECT_EQ(step(5).flagIndicator(2)->color(), Red);
    EXPECT_TRUE(near(drawnColour(step(5), Step5::RangeFlag), windowsColour(Red)));
    EXPECT_EQ(device().miscWord(0x55), zeroBefore);
    EXPECT_EQ(device().miscWord(0x56), spanBefore);
    EXPECT_EQ(zeroBefore, oldZero); // the first run went back before Finish
    EXPECT_EQ(spanBefore, oldSpan);
}

TEST_F(AnalogInputWizard, PrintOnTheSmallerModelReadsTheCountsInOrderAndPrintsItsOwnDefinition)
{
    startOn(K40Path);
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    device(K40Path).setLoopCurrent(4);
    click(step(2), Step2::AcceptButton);
    click(step(2), Step2::NextButton);
    device(K40Path).setLoopCurrent(20);
    click(step(3), Step3::AcceptButton);
    click(step(3), Step3::NextButton);
    device(K40Path).setLoopCurrent(4);
    click(step(4), Step4::AcceptButton);
    click(step(4), Step4::NextButton);
    finishWith("KLM");
    device(K40Path).setLoopCurrent(4.5);

    const QString pdf = tempPath(QStringLiteral("AIReport.pdf"));
    prompts().answerFile(pdf, QStringLiteral("Save AI Calibration ReportAs"));
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    device(K40Path).clearRequests();
    click(step(5), Step5::PrintButton);

    QStringList wordReads;
    for (const QString& request : sent(K40Path))
        if (request.startsWith(QStringLiteral("200 word")))
            wordReads << request;
    EXPECT_EQ(joined(wordReads), "200 word 0x57, 200 word 0x55, 200 word 0x55, 200 word 0x56, 200 word 0x56");

    ScriptedPrompts::Record dialog;
    for (const auto& record : prompts().records())
        if (record.kind == ScriptedPrompts::Kind::File)
            dialog = record;
    EXPECT_EQ(dialog.dialog.title, QStringLiteral("Save AI Calibration ReportAs"));
    // The device tag without the blanks it is padded with, then the name piece and the time.
    EXPECT_EQ(data().Identity.value().Tag, QStringLiteral("PV-102  "));
    EXPECT_EQ(dialog.dialog.initialName, QStringLiteral("PV-102_AICalibrationReport_2029_11_30_16h_5m"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(reportField(QStringLiteral("NewCalByLbl")), QStringLiteral(" Calibration By:"));
    EXPECT_EQ(reportField(QStringLiteral("AICalADRangeLbl")), QStringLiteral(" A/D Range:"));
    // The 4 mA point the device took on the 4 mA step, not the 4.5 mA at the input now.
    EXPECT_EQ(reportField(QStringLiteral("AICal4mAValue")), QStringLiteral("6400"));
    EXPECT_EQ(reportField(QStringLiteral("AICal0Value")), QString::number(20 * CountsPerMilliamp));
    EXPECT_EQ(reportField(QStringLiteral("AICal100Value")), QString::number(4 * CountsPerMilliamp));
    EXPECT_EQ(reportField(QStringLiteral("AICalADRangeValue")), QStringLiteral("25600"));
    EXPECT_EQ(reportField(QStringLiteral("LastCalDate")), QStringLiteral("11/30/2029"));
    EXPECT_EQ(reportField(QStringLiteral("NewCalBy")), QStringLiteral("KLM"));

    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    for (const char* expected : { "Analog Input Calibration Report", "Calibration completed",
             "A/D Value at 4mA:", "K40", "DEVICE TAG ID: PV-102", "32000", "6400", "25600" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-25600"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("7200"))) << text.toStdString();
}

TEST_F(AnalogInputWizard, TheReportPrintsTheFourMilliampPointTheDeviceKeepsAndTheSpanOfItsTwoCounts)
{
    const struct {
        double referenceMa, zeroMa, fullMa, atPrintMa;
        const char* fourMilliamp;
        const char* range;
    } cases[] = {
        { 4.05, 4, 20, 12.5, "6480", "25600" }, // 6400 to 32000; 20000 at the input when printed
        { 3.9, 20, 4, 4.5, "6240", "25600" }, // reversed: 32000 to 6400; 7200 at the input
        { 4, 5, 19, 19, "6400", "22400" }, // 8000 to 30400; 30400 at the input
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.fourMilliamp);
            startOn(path);
            walkToFinalStep(c.referenceMa, c.zeroMa, c.fullMa, path);
            finishWith("KLM");
            device(path).setLoopCurrent(c.atPrintMa);
            device(path).clearRequests();
            const QString text = printedText();
            EXPECT_EQ(sent(path).indexOf(QStringLiteral("200 word 0x58")), -1) << joined(sent(path));
            EXPECT_EQ(reportField(QStringLiteral("AICal4mAValue")).toStdString(), c.fourMilliamp);
            EXPECT_EQ(reportField(QStringLiteral("AICalADRangeValue")).toStdString(), c.range);
            EXPECT_TRUE(text.contains(QStringLiteral("A/D Value at 4mA:"))) << text.toStdString();
            for (const char* expected : { c.fourMilliamp, c.range })
                EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("-") + QString::fromLatin1(c.range))) << text.toStdString();
            m_app.reset();
        }
    }
}

TEST_F(AnalogInputWizard, TheReportStatesWhatThisPassCameToWithTheCountsTheDeviceHolds)
{
    // The device starts at 0 % = 6400 (4 mA) and 100 % = 32000 (20 mA).
    const struct {
        const char* name;
        std::function<void()> pass;
        const char* state;
        const char* zero;
        const char* full;
        const char* range;
        const char* rangeSmallMark;
    } cases[] = {
        { "a Finish the device takes",
            [this] {
                walkToFinalStep(4, 5, 19);
                finishWith("KLM");
            },
            "Calibration completed", "8000", "30400", "22400", "" },
        { "finished once, then through the steps again to the last one without Finish",
            [this] {
                walkToFinalStep(4, 5, 19);
                finishWith("KLM");
                click(step(5), Step5::BackButton);
                walkToFinalStep(4, 6, 18);
                EXPECT_EQ(stateText(5), QStringLiteral("Waiting to set previous command..."));
            },
            "Calibration not completed: not finished", "8000 (held by device)", "30400 (held by device)",
            "22400 (held by device)", "" },
        { "finished once, then Previous and Finish clicked on the last step",
            [this] {
                walkToFinalStep(4, 5, 19);
                finishWith("KLM");
                // The device has ended the pass: neither opens its loop calibration again.
                click(step(5), Step5::PreviousButton);
                finishWith("KLM");
                EXPECT_EQ(shownPage(), &step(5));
                EXPECT_EQ(loopCodes(), (std::vector<int> { 3, 8, 3, 12, 13, 14 }));
            },
            "Calibration completed", "8000", "30400", "22400", "" },
        { "0 % and 100 % accepted at the same current",
            [this] {
                walkToFinalStep(4, 10, 10);
                finishWith("KLM");
            },
            "Calibration not completed: range too small", "6400 (held by device)", "32000 (held by device)",
            "25600 (held by device)", "X" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        c.pass();
        const QString text = printedText();

        EXPECT_EQ(reportField(QStringLiteral("CalState")).toStdString(), c.state);
        EXPECT_EQ(reportField(QStringLiteral("AICal0Value")).toStdString(), c.zero);
        EXPECT_EQ(reportField(QStringLiteral("AICal100Value")).toStdString(), c.full);
        EXPECT_EQ(reportField(QStringLiteral("AICalADRangeValue")).toStdString(), c.range);
        EXPECT_EQ(reportField(QStringLiteral("StrkCalFdbkSmall")).toStdString(), c.rangeSmallMark);
        for (const char* expected : { c.state, c.zero, c.full, c.range })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        if (std::string(c.state) != "Calibration completed") {
            EXPECT_FALSE(text.contains(QStringLiteral("Calibration completed"))) << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("not completed"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("held by device"))) << text.toStdString();
        }
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, AFinishTheDeviceRefusesForItsRangeSaysSoAndKeepsTheOldZeroAndSpan)
{
    startOn();
    walkToFinalStep(4, 10, 11); // 1 mA apart
    device().clearRequests();
    finishWith("KLM");
    EXPECT_EQ(loopCodes(), std::vector<int>({ 14 }));
    EXPECT_EQ(device().miscWord(0x55), 4 * CountsPerMilliamp);
    EXPECT_EQ(device().miscWord(0x56), 20 * CountsPerMilliamp);
    // What the device said, not the final code's "Saving final values...".
    EXPECT_EQ(stateText(5), QStringLiteral("Command Loop Range Too Small"));
    EXPECT_EQ(stateColour(5), Red);
    EXPECT_TRUE(near(drawnColour(step(5), Step5::StateIndicator), windowsColour(Red)));
    EXPECT_EQ(step(5).flagIndicator(2)->color(), Red);
    EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString(),
        QStringLiteral("Calibration not completed: range too small"));
    EXPECT_EQ(app().records().m_AICalibReport.m_bCommSmall, 1);
    EXPECT_TRUE(enabled(step(5), Step5::PrintButton));

    // Through the steps again with a range the device takes: completed.
    click(step(5), Step5::BackButton);
    walkToFinalStep(4, 4, 16);
    finishWith("KLM");
    EXPECT_EQ(stateText(5), QStringLiteral("Calibration completed"));
    EXPECT_EQ(stateColour(5), Green);
    EXPECT_EQ(step(5).flagIndicator(2)->color(), Green);
    EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString(), QStringLiteral("Calibration completed"));
    EXPECT_EQ(device().miscWord(0x56), 16 * CountsPerMilliamp);
}

TEST_F(AnalogInputWizard, OnlyAFinishTheDeviceTakesBecomesItsRecordWhileTheReportNamesThePassWithWhatItsFinishSent)
{
    // The loop was calibrated on 05/17/2027 by XYZ; this pass finishes on
    // 11/30/2029 with KLM. After the Finish the initials field is changed to
    // ZZZ and step 1's date field to 12/01/2029: the report names the pass as
    // it ran, whatever it came to.
    const struct {
        const char* name;
        double zeroMa, fullMa;
        int unansweredCommand; // 0: every reply comes
        const char* state;
        const char* heldDate; // the device's record after the Finish
        const char* heldBy;
    } cases[] = {
        { "a Finish the device takes", 4, 20, 0, "Calibration completed", "11/30/2029", "KLM" },
        { "a range the device finds too small", 10, 11, 0, "Calibration not completed: range too small", "05/17/2027",
            "XYZ" },
        { "a Finish taken, its flags not read back", 4, 20, 228, "Calibration not completed: not confirmed by device",
            "11/30/2029", "KLM" },
        { "a Finish the device does not answer", 4, 20, 227, "Calibration not completed: not finished", "05/17/2027",
            "XYZ" },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.name);
            startOn(path);
            calibratedBefore("05/17/2027 XYZ", path);
            walkToFinalStep(4, c.zeroMa, c.fullMa, path);
            EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("05/17/2027"));
            EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("XYZ"));
            if (c.unansweredCommand != 0)
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, c.unansweredCommand);
            finishWith("KLM");
            // The Finish went out as it always does: [227][15][code 14], the date and the initials.
            ASSERT_FALSE(device(path).requestsFor(227).empty());
            EXPECT_EQ(device(path).requestsFor(227).back().bytes.toHex(' ').toStdString(),
                "e3 0f 0e 31 31 2f 33 30 2f 32 30 32 39 20 4b 4c 4d");

            const std::string record = std::string(c.heldDate) + " " + c.heldBy;
            EXPECT_EQ(heldRecord(path).toStdString(), record) << "the device's record";
            // What the program takes the device to hold: its record, or none
            // when the Finish went unanswered.
            EXPECT_TRUE(!data().LoopCalText || data().LoopCalText->toStdString() == record)
                << data().LoopCalText.value_or(QString()).toStdString();

            step(5).setWindowText(Step5::InitialsEdit, QStringLiteral("ZZZ"));
            step(1).setWindowText(Step1::TodayEdit, QStringLiteral("12/01/2029"));
            const QString text = printedText();
            EXPECT_EQ(reportField(QStringLiteral("CalState")).toStdString(), c.state);
            EXPECT_EQ(reportField(QStringLiteral("LastCalDate")), QStringLiteral("11/30/2029"));
            EXPECT_EQ(reportField(QStringLiteral("NewCalBy")), QStringLiteral("KLM"));
            for (const char* expected : { c.state, "11/30/2029", "KLM" })
                EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
            for (const char* absent : { "ZZZ", "12/01/2029", "XYZ", "05/17/2027" })
                EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent << "\n" << text.toStdString();

            // Shown again, step 1 gives the device's last calibration.
            show(1);
            EXPECT_EQ(step(1).windowText(Step1::LastDateEdit).toStdString(), c.heldDate);
            EXPECT_EQ(step(1).windowText(Step1::LastByEdit).toStdString(), c.heldBy);
            step(1).StopTimers();
            m_app.reset();
        }
    }
}

TEST_F(AnalogInputWizard, APassDrivenOnlyThroughTheWizardCompletesWithTheLoopCalibratorFollowingTheSteps)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        SimulatedPositioner& positioner = device(path);
        // The loop calibrated at 5 mA and 19 mA before; the input at 12 mA.
        positioner.setMiscWord(0x55, 8000);
        positioner.setMiscWord(0x56, 30400);
        ASSERT_TRUE(positioner.loopCalibratorFollows()) << "as the device starts";
        ASSERT_EQ(positioner.loopCurrent(), 12.0);

        select(AnalogInputCode);
        click(step(0), Start::NextButton);
        click(step(1), Step1::NextButton);
        // The calibrator at 4 mA for the 4 mA point, as the step shows.
        EXPECT_EQ(step(2).windowText(Step2::CommandEdit), QStringLiteral("6400"));
        click(step(2), Step2::AcceptButton);
        click(step(2), Step2::NextButton);
        clock().advance(1000);
        EXPECT_EQ(step(3).windowText(Step3::CountEdit), QStringLiteral("6400"));
        click(step(3), Step3::AcceptButton);
        click(step(3), Step3::NextButton);
        // At 20 mA for the 100 % point.
        EXPECT_EQ(step(4).windowText(Step4::CountEdit), QStringLiteral("32000"));
        click(step(4), Step4::AcceptButton);
        clock().advance(3000);
        click(step(4), Step4::NextButton);
        // Back at the current of the start for the final step: no movement.
        EXPECT_EQ(step(5).windowText(Step5::StartPercentEdit), step(5).windowText(Step5::ActualPercentEdit));
        EXPECT_EQ(step(5).windowText(Step5::CommandEdit), QStringLiteral("19200"));
        for (int flag = 0; flag < 3; ++flag)
            EXPECT_EQ(step(5).flagIndicator(flag)->color(), Green) << flag;
        finishWith("KLM");

        EXPECT_EQ(loopCodes(path), (std::vector<int> { 3, 8, 3, 12, 13, 14 }));
        EXPECT_EQ(positioner.requestsFor(227).back().bytes, QByteArray("\xE3\x0F\x0E", 3) + "11/30/2029 KLM");
        EXPECT_EQ(stateText(5), QStringLiteral("Calibration completed"));
        EXPECT_EQ(step(5).flagIndicator(2)->color(), Green);
        EXPECT_EQ(positioner.miscWord(0x57), 6400);
        EXPECT_EQ(positioner.miscWord(0x55), 6400);
        EXPECT_EQ(positioner.miscWord(0x56), 32000);
        EXPECT_EQ(heldRecord(path), QByteArray("11/30/2029 KLM"));

        const QString text = printedText();
        EXPECT_EQ(reportField(QStringLiteral("CalState")), QStringLiteral("Calibration completed"));
        EXPECT_EQ(reportField(QStringLiteral("AICal4mAValue")), QStringLiteral("6400"));
        EXPECT_EQ(reportField(QStringLiteral("AICal0Value")), QStringLiteral("6400"));
        EXPECT_EQ(reportField(QStringLiteral("AICal100Value")), QStringLiteral("32000"));
        EXPECT_EQ(reportField(QStringLiteral("AICalADRangeValue")), QStringLiteral("25600"));
        for (const char* expected : { "Calibration completed", "6400", "32000", "25600", "KLM" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("not completed"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("held by device"))) << text.toStdString();
        m_app.reset();
    }
}

namespace
{
// The tips every page of the wizard gives its strip, live values, flags and state.
template <class Page> ExpectedToolTips sharedWizardTips(ExpectedToolTips own)
{
    ExpectedToolTips tips = {
        { StripPage::LedId, "LED status" },
        { StripPage::ActiveId,
            "Active Indicator displays the highest priority active status indicator and its respective number." },
        { StripPage::SourceId,
            "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
        { Page::CommandEdit, "Raw internal value representing analog input level." },
        { Page::CurrentEdit, "Derived value representing ~4-20 mA value." },
        { Page::ZeroFlag,
            "COMMAND LOOP 0% SIGNAL OUT OF RANGE WARNING indicates that during Command Loop Calibration, the 0% "
            "signal was out of range." },
        { Page::SpanFlag,
            "COMMAND LOOP 100% SIGNAL OUT OF RANGE WARNING indicates that during Command Loop Calibration, the 100% "
            "signal was out of range." },
        { Page::RangeFlag,
            "COMMAND LOOP RANGE TOO SMALL WARNING indicates that during a Command Loop Calibration, the difference "
            "between the signal at 0% and the signal at 100% was too small.  The system is designed to accept a "
            "difference greater than 2 mA." },
        { Page::StateIndicator, "Status of current calibration stage." },
    };
    tips.insert(tips.end(), own.begin(), own.end());
    return tips;
}
} // namespace

TEST_F(AnalogInputWizard, ControlsCarryTheirToolTipsOnEveryPage)
{
    startOn();
    const char* previous = "Return to previous stage of Analog Input Calibration.";
    const char* next = "Proceed to next stage of Analog Input Calibration.";
    const char* accept = "Accept the current value and enable the Next button.";
    const char* count = "Raw internal value representing analog input level.";
    expectToolTips(step(0),
        sharedWizardTips<Start>({ { Start::NextButton, next },
            { Start::AbortButton, "End the loop calibration the device is still in." } }));
    expectToolTips(step(1),
        sharedWizardTips<Step1>({
            { Step1::LastDateEdit, "Date of the last Analog Input Calibration." },
            { Step1::LastByEdit, "Initials of the last person to perform an Analog Input Calibration." },
            { Step1::TodayEdit, "System date" },
            { Step1::PreviousButton, previous },
            { Step1::NextButton, next },
        }));
    expectToolTips(step(2),
        sharedWizardTips<Step2>({
            { Step2::AcceptButton, accept },
            { Step2::PreviousButton, previous },
            { Step2::NextButton, next },
        }));
    expectToolTips(step(3),
        sharedWizardTips<Step3>({
            { Step3::CountEdit, count },
            { Step3::AcceptButton, accept },
            { Step3::PreviousButton, previous },
            { Step3::NextButton, next },
        }));
    expectToolTips(step(4),
        sharedWizardTips<Step4>({
            { Step4::CountEdit, count },
            { Step4::AcceptButton, accept },
            { Step4::PreviousButton, previous },
            { Step4::NextButton, next },
        }));
    // The initials marker carries a tip only while the initials are refused.
    expectToolTips(step(5),
        sharedWizardTips<Step5>({
            { Step5::StartPercentEdit, "Percent analog input at the beginning of this calibration." },
            { Step5::ActualPercentEdit, "Current analog input setting to be matched with beginning value." },
            { Step5::InitialsEdit, "Initials of the person performing the Analog Input Calibration." },
            { Step5::PreviousButton, previous },
            { Step5::FinishButton, "Finish Analog Input Calibration." },
        }),
        { Step5::InitialsMark });
}

TEST_F(AnalogInputWizard, EachStepReadsInItsOwnOrderWhenShownAndThenOnItsOwnTimer)
{
    startOn();
    select(AnalogInputCode);
    step(0).StopTimers();
    const struct {
        int step;
        const char* onShowing;
        int timerId;
        int firstMs;
        const char* onTimer;
        int periodMs;
    } cases[] = {
        { 1, "200 word 0x58, 200 word 0x01, 226, 202, 228, 226", 5003, 1000, "200 word 0x58, 200 word 0x01, 202",
            5000 },
        { 2, "200 word 0x58, 200 word 0x01, 228, 226", 5004, 1000, "200 word 0x58, 200 word 0x01, 228, 202", 3000 },
        { 3, "200 word 0x58, 200 word 0x01, 226, 228", 5005, 1000, "200 word 0x58, 200 word 0x01, 228, 202", 3000 },
        { 4, "200 word 0x58, 200 word 0x01, 226, 228", 5006, 1000, "200 word 0x58, 200 word 0x01, 228, 202", 5000 },
        { 5, "200 word 0x58, 200 word 0x01, 226, 226, 228, 202", 100, 20000, "202", 20000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        device().clearRequests();
        AnalogInputWizardPage& shown = show(c.step);
        EXPECT_EQ(joined(sent()), c.onShowing);
        EXPECT_TRUE(shown.timerArmed(c.timerId));
        for (int ms : { c.firstMs, c.periodMs, c.periodMs }) {
            device().clearRequests();
            clock().advance(ms - 1);
            EXPECT_TRUE(sent().isEmpty()) << joined(sent());
            clock().advance(1);
            EXPECT_EQ(joined(sent()), c.onTimer);
        }
        shown.StopTimers();
        EXPECT_FALSE(shown.timerArmed(c.timerId));
        EXPECT_TRUE(loopCodes().empty()); // showing a step writes nothing
    }
}

TEST_F(AnalogInputWizard, EachPageShownAgainShowsTheLoopsCommandAndCurrentOfNowAtOnce)
{
    // Every page of the wizard shows the live command count and current;
    // shown again after the loop current changed while it was hidden, it
    // shows them as they are then, before its timer first falls due.
    const struct {
        int step;
        int commandEdit;
        int currentEdit;
    } cases[] = {
        { 0, Start::CommandEdit, Start::CurrentEdit },
        { 1, Step1::CommandEdit, Step1::CurrentEdit },
        { 2, Step2::CommandEdit, Step2::CurrentEdit },
        { 3, Step3::CommandEdit, Step3::CurrentEdit },
        { 4, Step4::CommandEdit, Step4::CurrentEdit },
        { 5, Step5::CommandEdit, Step5::CurrentEdit },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        startOn();
        device().setLoopCurrent(8);
        select(AnalogInputCode);
        show(c.step);
        clock().advance(1000);
        EXPECT_EQ(step(c.step).windowText(c.commandEdit), QStringLiteral("12800"));
        EXPECT_EQ(step(c.step).windowText(c.currentEdit), QStringLiteral("8"));
        select(1); // the Dashboard
        device().setLoopCurrent(16);
        clock().advance(5000);
        show(c.step);
        EXPECT_EQ(step(c.step).windowText(c.commandEdit), QStringLiteral("25600"));
        EXPECT_EQ(step(c.step).windowText(c.currentEdit), QStringLiteral("16"));
        EXPECT_TRUE(loopCodes().empty()); // showing a step writes nothing
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, ALiveValueWhoseReadGoesUnansweredShowsNothingNotTheLastOne)
{
    // The count (word 0x58) fills the command edit and, where a step has
    // one, the count edit; the current is word 0x01. A reply lost after
    // the loop moved leaves that value's edits empty, the other one shown.
    const struct {
        int step;
        int commandEdit;
        int countEdit;
        int currentEdit;
        uint8_t lost;
    } cases[] = {
        { 0, Start::CommandEdit, -1, Start::CurrentEdit, 0x58 },
        { 3, Step3::CommandEdit, Step3::CountEdit, Step3::CurrentEdit, 0x58 },
        { 3, Step3::CommandEdit, Step3::CountEdit, Step3::CurrentEdit, 0x01 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " word " << int(c.lost));
        startOn();
        device().setLoopCurrent(8);
        select(AnalogInputCode);
        show(c.step);
        clock().advance(1000);
        ASSERT_EQ(step(c.step).windowText(c.commandEdit), QStringLiteral("12800"));
        device().setLoopCurrent(16);
        SimTestHooks::faults(device()).injectOnMiscWord(SimFault::NoResponse, 1, c.lost);
        step(c.step).ShowLiveValues();
        const bool countLost = c.lost == 0x58;
        EXPECT_EQ(step(c.step).windowText(c.commandEdit), countLost ? QString() : QStringLiteral("25600"));
        if (c.countEdit >= 0) {
            EXPECT_EQ(step(c.step).windowText(c.countEdit), countLost ? QString() : QStringLiteral("25600"));
        }
        EXPECT_EQ(step(c.step).windowText(c.currentEdit), countLost ? QStringLiteral("16") : QString());

        // Answered on the next look.
        step(c.step).ShowLiveValues();
        EXPECT_EQ(step(c.step).windowText(c.commandEdit), QStringLiteral("25600"));
        EXPECT_EQ(step(c.step).windowText(c.currentEdit), QStringLiteral("16"));
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(AnalogInputWizard, StepOneShowsTheLastCalibrationAndTodaysDate)
{
    startOn();
    select(AnalogInputCode);
    scriptLoopState(0, 1, QByteArray("05/17/2027 XYZ"));
    show(1);
    EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("05/17/2027"));
    EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("XYZ"));
    EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QStringLiteral("11/30/2029"));
    EXPECT_TRUE(enabled(step(1), Step1::NextButton));
}

TEST_F(AnalogInputWizard, AfterAcceptOnStepThreeTheLiveValuesReturnTwoSecondsAfterEachStateRead)
{
    startOn();
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    click(step(2), Step2::AcceptButton);
    click(step(2), Step2::NextButton);
    // Shown at t; the live timer runs at t + 1000 and then every 3000 ms.
    clock().advance(1500);
    device().clearRequests();
    click(step(3), Step3::AcceptButton);
    EXPECT_EQ(joined(sent()), "226, 227");
    EXPECT_EQ(stateText(3), QStringLiteral("Waiting to set 100%..."));
    EXPECT_TRUE(enabled(step(3), Step3::NextButton));
    EXPECT_FALSE(enabled(step(3), Step3::AcceptButton));
    device().clearRequests();
    clock().advance(2500); // the live timer armed before Accept, once more
    EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 228, 202");
    device().clearRequests();
    clock().advance(500); // 3000 ms after Accept
    EXPECT_EQ(joined(sent()), "226");
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        device().clearRequests();
        clock().advance(1999);
        EXPECT_TRUE(sent().isEmpty()) << joined(sent());
        clock().advance(1);
        EXPECT_EQ(joined(sent()), "200 word 0x58, 200 word 0x01, 228, 202");
        device().clearRequests();
        clock().advance(1000);
        EXPECT_EQ(joined(sent()), "226");
    }
    EXPECT_TRUE(step(3).timerArmed(5005));
    EXPECT_TRUE(step(3).timerArmed(5009));
}

TEST_F(AnalogInputWizard, AfterAcceptOnStepFourOnlyTheStateIsReadAndTheTreeStopsBothTimers)
{
    startOn();
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    click(step(2), Step2::AcceptButton);
    click(step(2), Step2::NextButton);
    click(step(3), Step3::AcceptButton);
    click(step(3), Step3::NextButton);
    clock().advance(1500); // the live timer ran at 1000 ms, next at 6000 ms
    device().clearRequests();
    click(step(4), Step4::AcceptButton);
    EXPECT_EQ(joined(sent()), "226, 227");
    EXPECT_EQ(stateText(4), QStringLiteral("Waiting to set previous command..."));
    EXPECT_TRUE(enabled(step(4), Step4::NextButton));
    EXPECT_FALSE(enabled(step(4), Step4::AcceptButton));
    device().clearRequests();
    clock().advance(3000); // the first state read, before the live timer was due
    EXPECT_EQ(joined(sent()), "226");
    // From the first state read on: 15 s of nothing but the state, every 3000 ms.
    for (int period = 0; period < 5; ++period) {
        SCOPED_TRACE(period);
        device().clearRequests();
        clock().advance(2999);
        EXPECT_TRUE(sent().isEmpty()) << joined(sent());
        clock().advance(1);
        EXPECT_EQ(joined(sent()), "226");
    }
    EXPECT_TRUE(step(4).timerArmed(5006));
    EXPECT_TRUE(step(4).timerArmed(5010));

    // Leaving through the tree: both timers stopped, the loop calibration
    // aborted, no more state reads.
    device().clearRequests();
    select(1);
    EXPECT_FALSE(step(4).timerArmed(5006));
    EXPECT_FALSE(step(4).timerArmed(5010));
    // One state read, which finds the device calibrating, before the abort.
    EXPECT_EQ(sent().count(QStringLiteral("226")), 1) << joined(sent());
    EXPECT_EQ(loopCodes(), std::vector<int>({ 51 }));
    device().clearRequests();
    clock().advance(10000);
    EXPECT_FALSE(sent().contains(QStringLiteral("226"))) << joined(sent());
}

TEST_F(AnalogInputWizard, LeavingAfterACodeAndBeforeFinishEndsTheLoopCalibrationOnceAndOtherwiseSendsNothing)
{
    const struct {
        const char* where;
        std::function<void(const char* path)> walk;
        std::vector<int> codesOnLeaving;
    } cases[] = {
        { "after step 1's Next",
            [this](const char*) {
                select(AnalogInputCode);
                click(step(0), Start::NextButton);
                click(step(1), Step1::NextButton);
            },
            { 51 } },
        { "on step 5 before Finish", [this](const char* path) { walkToFinalStep(4, 20, 4, path); }, { 51 } },
        { "after Finish",
            [this](const char* path) {
                walkToFinalStep(4, 20, 4, path);
                finishWith("KLM");
            },
            {} },
        { "on step 1 before its Next",
            [this](const char*) {
                select(AnalogInputCode);
                click(step(0), Start::NextButton);
            },
            {} },
        { "back on step 1 after step 2's Previous",
            [this](const char*) {
                select(AnalogInputCode);
                click(step(0), Start::NextButton);
                click(step(1), Step1::NextButton);
                click(step(2), Step2::PreviousButton);
            },
            {} },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            for (const bool closing : { false, true }) {
                SCOPED_TRACE(std::string(path) + ", " + c.where + (closing ? ", closing" : ", through the tree"));
                startOn(path);
                c.walk(path);
                clock().advance(2000);
                EXPECT_EQ(device(path).statusActive(25), !c.codesOnLeaving.empty()) << "Command Loop Calibration Mode";
                device(path).clearRequests();
                if (closing)
                    frame().close();
                else
                    select(1);
                EXPECT_EQ(loopCodes(path), c.codesOnLeaving);
                EXPECT_FALSE(device(path).statusActive(25));
                clock().advance(10000);
                EXPECT_EQ(loopCodes(path), c.codesOnLeaving) << "once";
                if (!closing) {
                    auto* strip = qobject_cast<StripPage*>(app().shownPage());
                    ASSERT_NE(strip, nullptr);
                    EXPECT_FALSE(strip->activeIndicator()->value().startsWith(QStringLiteral("25 - ")))
                        << strip->activeIndicator()->value().toStdString();
                }
                m_app.reset();
            }
        }
    }
}

TEST_F(AnalogInputWizard, EveryButtonThatLeavesAStepSendsItsCodeStopsItsTimersAndForgetsWhatTheStepsBehindAccepted)
{
    startOn();
    select(AnalogInputCode);
    CCalibrationStorage& storage = app().calibrationStorage();
    click(step(0), Start::NextButton);
    click(step(1), Step1::NextButton);
    click(step(2), Step2::AcceptButton);
    ASSERT_TRUE(storage.m_bFourMilliampSet);
    const struct {
        int from;
        int button;
        int code; // -1: nothing written
        int shownAfter;
        int stoppedTimer;
    } cases[] = {
        { 2, Step2::PreviousButton, 51, 1, 5008 },
        { 3, Step3::PreviousButton, 11, 2, 5005 },
        { 4, Step4::PreviousButton, 11, 3, 5006 },
        { 5, Step5::PreviousButton, 12, 4, 100 },
        { 1, Step1::PreviousButton, -1, 0, 5003 },
        { 5, Step5::BackButton, -1, 0, 100 },
        { 0, Start::NextButton, -1, 1, 100 },
        { 1, Step1::NextButton, 3, 2, 5003 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.shownAfter));
        // The device in its loop calibration, as it is when these buttons are
        // offered; the start page offers Next only to a device at rest.
        if (c.from != 0)
            device().respond(227, QByteArray(1, char(3)) + QByteArray(14, ' '));
        else
            device().respond(227, QByteArray(1, char(AnalogInputWizardPage::AbortCode)) + QByteArray(14, ' '));
        AnalogInputWizardPage& from = show(c.from);
        // What the steps behind would have accepted.
        storage.m_bFourMilliampSet = true;
        storage.m_bKeepState12Text = true;
        device().clearRequests();
        click(from, c.button);
        EXPECT_EQ(loopCodes(), c.code < 0 ? std::vector<int>() : std::vector<int>({ c.code }));
        EXPECT_EQ(shownPage(), &step(c.shownAfter));
        EXPECT_FALSE(from.timerArmed(c.stoppedTimer));
        if (c.from == 2) {
            EXPECT_FALSE(storage.m_bFourMilliampSet);
        }
        if (c.from == 3 || c.from == 4) {
            EXPECT_FALSE(storage.m_bFourMilliampSet);
            EXPECT_FALSE(storage.m_bKeepState12Text);
        }
        if (c.from == 5 && c.code == 12) {
            EXPECT_FALSE(storage.m_bKeepState12Text);
        }
        step(c.shownAfter).StopTimers();
    }
    // The Next buttons of the middle steps write nothing either.
    const struct {
        int from;
        int next;
    } nexts[] = { { 2, Step2::NextButton }, { 3, Step3::NextButton }, { 4, Step4::NextButton } };
    for (const auto [from, next] : nexts) {
        SCOPED_TRACE(from);
        AnalogInputWizardPage& shown = show(from);
        shown.enableControl(next, true);
        device().clearRequests();
        click(shown, next);
        EXPECT_TRUE(loopCodes().empty());
        EXPECT_EQ(shownPage(), &step(from + 1));
        step(from + 1).StopTimers();
    }
}

TEST_F(AnalogInputWizard, BackFromTheFinalStepBeforeFinishEndsTheLoopCalibrationOnceAndTheStartPageShowsItReady)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        walkToFinalStep(4, 20, 4, path);
        clock().advance(2000);
        ASSERT_TRUE(device(path).statusActive(25)) << "Command Loop Calibration Mode";
        device(path).clearRequests();
        click(step(5), Step5::BackButton);
        EXPECT_EQ(shownPage(), &step(0));
        EXPECT_EQ(loopCodes(path), std::vector<int>({ 51 }));
        // The start page reads the state after the abort and shows the device out of its calibration.
        const QStringList requests = sent(path);
        EXPECT_LT(requests.indexOf(QStringLiteral("227")), requests.lastIndexOf(QStringLiteral("226")))
            << joined(requests);
        EXPECT_EQ(stateText(0), QStringLiteral("Ready"));
        EXPECT_EQ(stateColour(0), Green);

        // Nothing is left to end: through the first step and back, and out by the tree.
        click(step(0), Start::NextButton);
        click(step(1), Step1::PreviousButton);
        select(1);
        clock().advance(10000);
        EXPECT_EQ(loopCodes(path), std::vector<int>({ 51 })) << "once";
        EXPECT_FALSE(device(path).statusActive(25));
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, AFinishTheDeviceDidNotAnswerLeavesTheCalibrationOpenAndLeavingEndsItOnce)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        walkToFinalStep(4, 20, 4, path);
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 227);
        device(path).clearRequests();
        finishWith("KLM");
        ASSERT_EQ(loopCodes(path), std::vector<int>({ 14 }));
        // Not taken: the state the device still reports, and a report that says so.
        EXPECT_EQ(stateText(5), QStringLiteral("Waiting to set previous command..."));
        EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString(),
            QStringLiteral("Calibration not completed: not finished"));
        clock().advance(2000);
        ASSERT_TRUE(device(path).statusActive(25)) << "the device never took the Finish";
        select(1);
        EXPECT_EQ(loopCodes(path), std::vector<int>({ 14, 51 }));
        clock().advance(10000);
        EXPECT_EQ(loopCodes(path), std::vector<int>({ 14, 51 })) << "once";
        EXPECT_FALSE(device(path).statusActive(25));
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, AFinishWhoseFlagsTheDeviceDoesNotReportBackIsNotCompletedAndPrintsNoCountItDoesNotAnswer)
{
    // The device starts at 0 % = 6400 (4 mA) and 100 % = 32000 (20 mA).
    const struct {
        const char* name;
        std::function<void()> pass;
        const char* state;
        const char* fourMilliamp;
        const char* zero;
        const char* full;
        const char* range;
        const char* rangeSmallMark; // as the device reported its flags before the Finish
    } cases[] = {
        { "a range the device takes, its flags read back with no reply",
            [this] {
                walkToFinalStep(4, 5, 19);
                SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 228);
                finishWith("KLM");
            },
            "Calibration not completed: not confirmed by device", "6400", "8000 (held by device)",
            "30400 (held by device)", "22400 (held by device)", "" },
        { "a range the device refuses, its flags read back with no reply",
            [this] {
                walkToFinalStep(4, 10, 11); // 1 mA apart: the flag is up from the 100 % point on
                SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 228);
                finishWith("KLM");
            },
            "Calibration not completed: not confirmed by device", "6400", "6400 (held by device)",
            "32000 (held by device)", "25600 (held by device)", "X" },
        { "a range the device takes, its flags read back cut short before them",
            [this] {
                walkToFinalStep(4, 5, 19);
                SimTestHooks::faults(device()).inject(SimFault::ShortReply, 1, 228, 10);
                finishWith("KLM");
            },
            "Calibration not completed: not confirmed by device", "6400", "8000 (held by device)",
            "30400 (held by device)", "22400 (held by device)", "" },
        { "a range the device takes, its flags read back answered by another command",
            [this] {
                walkToFinalStep(4, 5, 19);
                SimTestHooks::faults(device()).inject(SimFault::WrongEcho, 1, 228);
                finishWith("KLM");
            },
            "Calibration not completed: not confirmed by device", "6400", "8000 (held by device)",
            "30400 (held by device)", "22400 (held by device)", "" },
        // The counts the print before Finish was given are not printed again
        // as the device's: they are from before the pass.
        { "printed once before Finish, then silent from the flags read back on",
            [this] {
                walkToFinalStep(4, 5, 19);
                printWithoutSaving();
                SimTestHooks::faults(device()).goSilent(3);
                finishWith("KLM");
            },
            "Calibration not completed: not confirmed by device", "No reply from device", "No reply from device",
            "No reply from device", "No reply from device", "" },
        { "silent from the flags read back on, the counts never read",
            [this] {
                walkToFinalStep(4, 5, 19);
                SimTestHooks::faults(device()).goSilent(3);
                finishWith("KLM");
            },
            // Nor the 4 mA point the start page read before the 4 mA step took a new one.
            "Calibration not completed: not confirmed by device", "No reply from device", "No reply from device",
            "No reply from device", "No reply from device", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        c.pass();
        ASSERT_EQ(loopCodes(), std::vector<int>({ 3, 8, 3, 12, 13, 14 }));
        EXPECT_EQ(stateText(5), QStringLiteral("Finish not confirmed by device"));
        EXPECT_EQ(stateColour(5), Yellow);

        const QString text = printedText();

        EXPECT_EQ(reportField(QStringLiteral("CalState")).toStdString(), c.state);
        EXPECT_EQ(reportField(QStringLiteral("AICal4mAValue")).toStdString(), c.fourMilliamp);
        EXPECT_EQ(reportField(QStringLiteral("AICal0Value")).toStdString(), c.zero);
        EXPECT_EQ(reportField(QStringLiteral("AICal100Value")).toStdString(), c.full);
        EXPECT_EQ(reportField(QStringLiteral("AICalADRangeValue")).toStdString(), c.range);
        EXPECT_EQ(reportField(QStringLiteral("StrkCalFdbkSmall")).toStdString(), c.rangeSmallMark);
        for (const char* expected : { c.state, c.zero, c.full, c.range })
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Calibration completed"))) << text.toStdString();
        SimTestHooks::faults(device()).comeBack();
        m_app.reset();
    }
}

namespace
{
QString stripText(FormPage& on)
{
    return static_cast<StripPage&>(on).activeIndicator()->value();
}
constexpr const char* LoopCalibrationMode = "25 - Command Loop Calibration Mode";
} // namespace

TEST_F(AnalogInputWizard, AFinishTheDeviceTookEndsThePassAtOnceWithOnlyPrintAndStartingAgainOffered)
{
    const struct {
        const char* name;
        double zeroMa, fullMa;
        bool flagsUnanswered;
        const char* shownState;
        uint32_t colour;
        const char* reportState;
        const char* strip; // right after the Finish
    } cases[] = {
        { "completed", 4, 20, false, "Calibration completed", Green, "Calibration completed", "System Nominal" },
        { "refused for its range", 10, 11, false, "Command Loop Range Too Small", Red,
            "Calibration not completed: range too small", "64 - Command Loop Range Too Small Warning" },
        { "taken, its flags not read back", 4, 20, true, "Finish not confirmed by device", Yellow,
            "Calibration not completed: not confirmed by device", "System Nominal" },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.name);
            startOn(path);
            walkToFinalStep(4, c.zeroMa, c.fullMa, path);
            clock().advance(20000); // the final step's strip read
            ASSERT_NE(stripText(step(5)), QStringLiteral("System Nominal"));
            ASSERT_TRUE(device(path).statusActive(25)) << "Command Loop Calibration Mode";
            if (c.flagsUnanswered)
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 228);
            device(path).clearRequests();
            finishWith("KLM");

            // The device's state and status read right after the Finish, not at the next poll.
            EXPECT_EQ(joined(sent(path)), "226, 227, 228, 226, 202");
            EXPECT_EQ(stateText(5).toStdString(), c.shownState);
            EXPECT_EQ(stateColour(5), c.colour);
            EXPECT_EQ(stripText(step(5)).toStdString(), c.strip);
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton));
            EXPECT_FALSE(enabled(step(5), Step5::PreviousButton));
            EXPECT_FALSE(enabled(step(5), Step5::InitialsEdit));
            EXPECT_TRUE(enabled(step(5), Step5::PrintButton));
            EXPECT_TRUE(enabled(step(5), Step5::BackButton));

            // Nothing sends a code to the idle device: neither the buttons,
            // nor their handlers called directly, nor initials typed again, nor time.
            click(step(5), Step5::PreviousButton);
            finishWith("ABC");
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton));
            auto& last = static_cast<Step5&>(step(5));
            last.OnPrevious();
            last.OnFinish();
            clock().advance(60000);
            EXPECT_EQ(loopCodes(path), std::vector<int>({ 14 }));
            EXPECT_EQ(shownPage(), &step(5));
            EXPECT_EQ(stateText(5).toStdString(), c.shownState);
            EXPECT_FALSE(device(path).statusActive(25));

            printedText();
            EXPECT_EQ(reportField(QStringLiteral("CalState")).toStdString(), c.reportState);

            // Starting again from the first step opens a new pass.
            click(step(5), Step5::BackButton);
            EXPECT_EQ(stateText(0), QStringLiteral("Ready"));
            click(step(0), Start::NextButton);
            click(step(1), Step1::NextButton);
            EXPECT_EQ(loopCodes(path), std::vector<int>({ 14, 3 }));
            EXPECT_TRUE(enabled(step(2), Step2::AcceptButton));
            m_app.reset();
        }
    }
}

namespace
{
struct FinishCase {
    const char* name;
    std::function<void(SimulatedPositioner&)> arrange;
    const char* log; // what the device received from the Finish on
    const char* shownState;
    uint32_t colour;
    const char* reportState;
    bool taken; // the device's record is the Finish's, its loop calibration ended
};
const FinishCase FinishCases[] = {
    { "answered and taken", [](SimulatedPositioner&) {}, "226, 227, 228, 226, 202", "Calibration completed",
        IndicatorColour::Green, "Calibration completed", true },
    { "answered and refused", [](SimulatedPositioner& device) { device.setLoopCodesRefused(true); },
        "226, 227, 228, 202", "Waiting to set previous command...", IndicatorColour::Yellow,
        "Calibration not completed: not finished", false },
    { "reply cut short",
        [](SimulatedPositioner& device) { SimTestHooks::faults(device).inject(SimFault::ShortReply, 1, 227); },
        "226, 227, 226, 228, 226, 202", "Calibration completed", IndicatorColour::Green, "Calibration completed",
        true },
    { "another command's echo",
        [](SimulatedPositioner& device) { SimTestHooks::faults(device).inject(SimFault::WrongEcho, 1, 227); },
        "226, 227, 226, 228, 226, 202", "Calibration completed", IndicatorColour::Green, "Calibration completed",
        true },
    { "garbled",
        [](SimulatedPositioner& device) { SimTestHooks::faults(device).inject(SimFault::CorruptChecksum, 1, 227); },
        "226, 227, 226, 228, 226, 202", "Calibration completed", IndicatorColour::Green, "Calibration completed",
        true },
    { "lost before the device",
        [](SimulatedPositioner& device) { SimTestHooks::faults(device).inject(SimFault::NoResponse, 1, 227); },
        "226, 227, 226, 228, 202", "Waiting to set previous command...", IndicatorColour::Yellow,
        "Calibration not completed: not finished", false },
    { "cut short, and the state read after it lost",
        [](SimulatedPositioner& device) {
            auto& faults = SimTestHooks::faults(device);
            // The read before the Finish goes unanswered too: it does not hold the Finish back.
            faults.inject(SimFault::NoResponse, 2, 226);
            faults.inject(SimFault::ShortReply, 1, 227);
        },
        "226, 227, 226, 228, 202", "Outcome not read: calibration unknown", IndicatorColour::Yellow,
        "Outcome not read: calibration unknown", true },
};
} // namespace

class AnalogInputWizardFinish : public AnalogInputWizard,
                                public ::testing::WithParamInterface<std::tuple<const char*, FinishCase>>
{
};

TEST_P(AnalogInputWizardFinish, AFinishWhoseReplyDidNotComeWholeIsJudgedFromTheStateReadAfterItOrSaysItCouldNotBeRead)
{
    // A spoiled reply (cut short, another command's echo, garbled) follows a
    // Finish the device took; a lost request never reached it. Either way
    // only the state read at once after it tells what the Finish came to.
    const char* path = std::get<0>(GetParam());
    const FinishCase& c = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + c.name);
    startOn(path);
    walkToFinalStep(4, 4, 20, path);
    clock().advance(20000);
    c.arrange(device(path));
    device(path).clearRequests();
    const qsizetype logBefore = logTexts().size();
    finishWith("KLM");

    EXPECT_EQ(joined(sent(path)), c.log);
    const bool unread = std::string(c.reportState).starts_with("Outcome not read");
    EXPECT_EQ(logTexts().mid(logBefore).contains(QStringLiteral("Write_Cal_Loop_cmd code 14 and "
                                                                "Read_Cal_Loop_cmd not answered, the "
                                                                "calibration's outcome could not be read")),
        unread);
    EXPECT_EQ(stateText(5).toStdString(), c.shownState);
    EXPECT_EQ(stateColour(5), c.colour);
    EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString().toStdString(), c.reportState);
    EXPECT_EQ(heldRecord(path).toStdString(), c.taken ? "11/30/2029 KLM" : std::string(14, ' '));
    // Only a Finish known to be taken ends the pass; otherwise it may be sent again.
    const bool ended = std::string(c.reportState) == "Calibration completed";
    EXPECT_EQ(enabled(step(5), Step5::FinishButton), !ended);
    EXPECT_EQ(enabled(step(5), Step5::PreviousButton), !ended);

    // Nothing else is written while the page stays shown.
    clock().advance(60000);
    EXPECT_EQ(loopCodes(path), std::vector<int>({ 14 }));
    // Only reads besides the one Finish: the state, the flags, the
    // status and the Misc words of the live values.
    for (const SimRequest& request : device(path).requests()) {
        const std::vector<int> reads { 200, 202, 226, 228 };
        EXPECT_TRUE(request.command == 227 || std::count(reads.begin(), reads.end(), request.command) == 1)
            << int(request.command);
    }
    EXPECT_EQ(device(path).statusActive(25), !c.taken);

    printedText();
    EXPECT_EQ(reportField(QStringLiteral("CalState")).toStdString(), c.reportState);
    EXPECT_EQ(loopCodes(path), std::vector<int>({ 14 })) << "printing writes nothing";
    step(5).StopTimers();
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnalogInputWizardFinish,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(FinishCases)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, FinishCase>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

TEST_F(AnalogInputWizard, AFinishTheDeviceIsStillSavingShowsItsStateUntilItReportsReadyThenEndsThePass)
{
    const struct {
        const char* name;
        double zeroMa, fullMa;
        bool firstReadUnanswered;
        const char* shownState;
        uint32_t colour;
        const char* stripSaving; // while the device saves
        const char* strip; // right after the end
    } cases[] = {
        { "completed", 4, 20, false, "Calibration completed", Green, LoopCalibrationMode, "System Nominal" },
        { "refused for its range", 10, 11, false, "Command Loop Range Too Small", Red,
            "64 - Command Loop Range Too Small Warning", "64 - Command Loop Range Too Small Warning" },
        { "completed, the first state read unanswered", 4, 20, true, "Calibration completed", Green,
            LoopCalibrationMode, "System Nominal" },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.name);
            startOn(path);
            walkToFinalStep(4, c.zeroMa, c.fullMa, path);
            clock().advance(20000); // the final step's strip read
            device(path).setLoopFinishSavingMs(5000);
            device(path).clearRequests();
            const qint64 finishedAt = clock().elapsedMs();
            finishWith("KLM");

            // The device took the Finish and is saving: its state, in yellow,
            // and nothing left that sends a code.
            EXPECT_EQ(joined(sent(path)), "226, 227, 228, 226, 202");
            EXPECT_EQ(stateText(5), QStringLiteral("Saving final values..."));
            EXPECT_EQ(stateColour(5), Yellow);
            EXPECT_EQ(stripText(step(5)).toStdString(), c.stripSaving);
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton));
            EXPECT_FALSE(enabled(step(5), Step5::PreviousButton));
            EXPECT_FALSE(enabled(step(5), Step5::InitialsEdit));
            EXPECT_TRUE(enabled(step(5), Step5::PrintButton));
            EXPECT_TRUE(enabled(step(5), Step5::BackButton));
            auto& last = static_cast<Step5&>(step(5));
            last.OnFinish();
            last.OnPrevious();

            if (c.firstReadUnanswered)
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 226);
            clock().advance(3000);
            // A state read the device did not answer shows no state, and,
            // the last exchange, the link lost with it.
            EXPECT_EQ(stateText(5), c.firstReadUnanswered ? QString() : QStringLiteral("Saving final values..."));
            EXPECT_EQ(stateColour(5), c.firstReadUnanswered ? 0x808080u : Yellow);
            EXPECT_EQ(stripText(step(5)).toStdString(),
                c.firstReadUnanswered ? std::string("Loss of Communication") : std::string(c.stripSaving));
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton));
            EXPECT_FALSE(enabled(step(5), Step5::PreviousButton));

            // Ready at 5 s: the next read ends the pass, the strip read with it.
            clock().advance(3000);
            EXPECT_EQ(stateText(5).toStdString(), c.shownState);
            EXPECT_EQ(stateColour(5), c.colour);
            EXPECT_EQ(stripText(step(5)).toStdString(), c.strip);
            // The connection panes refresh the strip as the link turns lost
            // and back (at their next poll each).
            EXPECT_EQ(requestTimes(device(path), QStringLiteral("202"), finishedAt, 6000),
                c.firstReadUnanswered ? std::vector<qint64>({ 4000, 6000, 6000 }) : std::vector<qint64>({ 6000 }));
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton));
            EXPECT_FALSE(enabled(step(5), Step5::PreviousButton));
            EXPECT_FALSE(enabled(step(5), Step5::InitialsEdit));
            EXPECT_TRUE(enabled(step(5), Step5::PrintButton));
            EXPECT_TRUE(enabled(step(5), Step5::BackButton));

            // Then no more state reads, and no code after the Finish.
            clock().advance(60000);
            EXPECT_EQ(requestTimes(device(path), QStringLiteral("226"), finishedAt, 66000),
                std::vector<qint64>({ 3000, 6000 }));
            EXPECT_EQ(loopCodes(path), std::vector<int>({ 14 }));
            EXPECT_EQ(stateText(5).toStdString(), c.shownState);
            EXPECT_FALSE(device(path).statusActive(25));
            m_app.reset();
        }
    }
}

TEST_F(AnalogInputWizard, LeavingTheFinalStepWhileTheDeviceIsSavingStopsItsStateReads)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        walkToFinalStep(4, 4, 20, path);
        device(path).setLoopFinishSavingMs(60000);
        finishWith("KLM");
        ASSERT_EQ(stateText(5), QStringLiteral("Saving final values..."));
        clock().advance(3000);
        device(path).clearRequests();
        const qint64 leftAt = clock().elapsedMs();
        select(1);
        clock().advance(30000);
        EXPECT_TRUE(requestTimes(device(path), QStringLiteral("226"), leftAt, 30000).empty());
        EXPECT_TRUE(loopCodes(path).empty());
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, ADeviceThatLeftItsLoopCalibrationEndsThePassOnTheStepShownAndGetsNoFurtherCode)
{
    // Someone at the device ends its loop calibration while the wizard is on a step.
    const auto leave = [this] { device().respond(227, QByteArray(1, char(51)) + QByteArray(14, ' ')); };
    const struct {
        const char* name;
        int to; // the step the wizard is brought to
        bool accepted; // that step's Accept clicked before the device leaves
        std::function<void()> notice; // what makes the wizard read the device's state
        int shown;
        const char* readThen;
        std::vector<int> off;
        std::vector<int> on;
    } cases[] = {
        { "step 2, by its Accept", 2, false, [this] { click(step(2), Step2::AcceptButton); }, 2, "226, 202",
            { Step2::AcceptButton, Step2::NextButton }, { Step2::PreviousButton } },
        { "step 3 after Accept, by the state timer", 3, true, [this] { clock().advance(3000); }, 3, "226, 202",
            { Step3::AcceptButton, Step3::NextButton }, { Step3::PreviousButton } },
        { "step 3 after Accept, by showing step 4", 3, true, [this] { click(step(3), Step3::NextButton); }, 4,
            "200 word 0x58, 200 word 0x01, 226, 202, 228", { Step4::AcceptButton, Step4::NextButton },
            { Step4::PreviousButton } },
        { "step 4, by its Previous", 4, false, [this] { click(step(4), Step4::PreviousButton); }, 1, "226, 202", {},
            { Step1::NextButton } },
        { "step 5, by Finish", 5, false, [this] { finishWith("KLM"); }, 5, "226, 202",
            { Step5::FinishButton, Step5::PreviousButton, Step5::InitialsEdit },
            { Step5::PrintButton, Step5::BackButton } },
        { "step 5, by its Previous", 5, false, [this] { click(step(5), Step5::PreviousButton); }, 5, "226, 202",
            { Step5::FinishButton, Step5::PreviousButton, Step5::InitialsEdit },
            { Step5::PrintButton, Step5::BackButton } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        select(AnalogInputCode);
        click(step(0), Start::NextButton);
        click(step(1), Step1::NextButton);
        const int accepts[] = { 0, 0, Step2::AcceptButton, Step3::AcceptButton, Step4::AcceptButton };
        const int nexts[] = { 0, 0, Step2::NextButton, Step3::NextButton, Step4::NextButton };
        for (int number = 2; number < c.to; ++number) {
            click(step(number), accepts[number]);
            click(step(number), nexts[number]);
        }
        if (c.accepted)
            click(step(c.to), accepts[c.to]);
        // The step's first strip read: the strip says the device calibrates.
        clock().advance(c.to == 5 ? 20000 : 1000);
        ASSERT_EQ(stripText(step(c.to)).toStdString(), LoopCalibrationMode);
        leave();
        device().clearRequests();
        c.notice();

        ASSERT_EQ(shownPage(), &step(c.shown));
        // Read once, and the strip with it at once.
        EXPECT_TRUE(joined(sent()).starts_with(c.readThen)) << joined(sent());
        EXPECT_EQ(stateText(c.shown), QStringLiteral("Ready"));
        EXPECT_EQ(stateColour(c.shown), Green);
        EXPECT_EQ(stripText(step(c.shown)), QStringLiteral("System Nominal")) << joined(sent());
        for (int id : c.off)
            EXPECT_FALSE(enabled(step(c.shown), id)) << id;
        for (int id : c.on)
            EXPECT_TRUE(enabled(step(c.shown), id)) << id;
        clock().advance(30000);
        EXPECT_TRUE(loopCodes().empty()) << "no code to a device that is not calibrating";
        EXPECT_FALSE(joined(sent()).find("226, 226") != std::string::npos) << "no state left to follow";

        // The way left: back to the first step, nothing sent.
        if (c.shown >= 2 && c.shown <= 4) {
            const int previous[] = { 0, 0, Step2::PreviousButton, Step3::PreviousButton, Step4::PreviousButton };
            click(step(c.shown), previous[c.shown]);
            EXPECT_EQ(shownPage(), &step(1));
        } else if (c.shown == 5) {
            click(step(5), Step5::BackButton);
            EXPECT_EQ(shownPage(), &step(0));
        }
        EXPECT_TRUE(loopCodes().empty());
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, EndingThePassFromTheWizardShowsTheDeviceOutOfItsCalibrationOnThePageShownNext)
{
    const struct {
        const char* name;
        int from;
        std::function<void()> end;
        std::function<FormPage*()> next;
    } cases[] = {
        { "step 2's Previous", 2, [this] { click(step(2), Step2::PreviousButton); }, [this] { return &step(1); } },
        { "step 5's Back", 5, [this] { click(step(5), Step5::BackButton); }, [this] { return &step(0); } },
        { "leaving step 3 through the tree", 3, [this] { select(1); }, [this] { return shownPage(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        walkIntoThePassUpTo(c.from);
        ASSERT_EQ(stripText(step(c.from)).toStdString(), LoopCalibrationMode);
        device().clearRequests();
        c.end();
        EXPECT_EQ(loopCodes(), std::vector<int>({ 51 }));
        const QStringList requests = sent();
        EXPECT_EQ(requests.indexOf(QStringLiteral("202")), requests.indexOf(QStringLiteral("227")) + 1)
            << joined(requests);
        FormPage* next = c.next();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, &step(c.from));
        EXPECT_EQ(stripText(*next), QStringLiteral("System Nominal"));
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, AFourMilliampPointNeverAnsweredPrintsNoReplyThoughTheLiveCountWasAnswered)
{
    const std::pair<const char*, SimFault> faults[] = { { "lost", SimFault::NoResponse },
        { "cut short", SimFault::ShortReply }, { "another variable's reply", SimFault::MiscOtherAddress },
        { "another command's reply", SimFault::WrongEcho } };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        startOn();
        // The start page's one read of the kept 4 mA point goes unanswered;
        // its live count right after it is answered.
        SimTestHooks::faults(device()).injectOnMiscWord(fault, 1, 0x57);
        device().clearRequests();
        walkToFinalStep(4, 4, 20);
        ASSERT_EQ(sent().mid(0, 2).join(QStringLiteral(", ")).toStdString(), "200 word 0x57, 200 word 0x58");
        EXPECT_EQ(step(0).windowText(Start::CommandEdit), QStringLiteral("19200"));
        EXPECT_EQ(step(0).windowText(Start::CurrentEdit), QStringLiteral("12"));
        EXPECT_EQ(app().calibrationStorage().m_wVariable57, std::nullopt) << "no 4 mA point of an earlier read";
        finishWith("KLM");
        ASSERT_EQ(device().miscWord(0x57), 4 * CountsPerMilliamp) << "the device holds a 4 mA point";

        // At Print the 4 mA point (the first count read) is not answered either.
        SimTestHooks::faults(device()).injectOnMiscWord(fault, 1, 0x57);
        const QString text = printedText();
        EXPECT_EQ(reportField(QStringLiteral("AICal4mAValue")), QStringLiteral("No reply from device"));
        EXPECT_EQ(reportField(QStringLiteral("AICal0Value")), QStringLiteral("6400"));
        EXPECT_EQ(reportField(QStringLiteral("AICal100Value")), QStringLiteral("32000"));
        EXPECT_TRUE(text.contains(QStringLiteral("A/D Value at 4mA: No reply from device"))) << text.toStdString();
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, BackOrLeavingAfterTheDeviceLeftItsLoopCalibrationSendsNoAbort)
{
    // Someone at the device ends its loop calibration; the wizard has not
    // read its state since, and the user goes back or leaves.
    const struct {
        const char* name;
        int from;
        std::function<void()> end;
        std::function<FormPage*()> next;
    } cases[] = {
        { "step 5's Back", 5, [this] { click(step(5), Step5::BackButton); }, [this] { return &step(0); } },
        { "leaving step 5 through the tree", 5, [this] { select(1); }, [this] { return shownPage(); } },
        { "leaving step 3 through the tree", 3, [this] { select(1); }, [this] { return shownPage(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        walkIntoThePassUpTo(c.from);
        ASSERT_EQ(stripText(step(c.from)).toStdString(), LoopCalibrationMode);
        device().respond(227, QByteArray(1, char(51)) + QByteArray(14, ' '));
        device().clearRequests();
        c.end();
        EXPECT_TRUE(loopCodes().empty()) << "no code to a device that is not calibrating: " << joined(sent());
        FormPage* next = c.next();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, &step(c.from));
        EXPECT_EQ(stripText(*next), QStringLiteral("System Nominal"));
        clock().advance(30000);
        EXPECT_TRUE(loopCodes().empty()) << joined(sent());
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, APassFinishedAfterMidnightIsDatedTheDayOfItsFinish)
{
    // The pass begins at 23:57 on 28 February 2027, and midnight passes
    // while step 1 or the final step stays shown: step 1's Today's Date
    // follows the clock, and the Finish sends, the device holds and the
    // report prints 03/01/2027.
    for (const bool onFinalStep : { false, true }) {
        for (const char* path : { K90Path, K40Path }) {
            SCOPED_TRACE(
                testing::Message() << path << (onFinalStep ? ", midnight on the final step" : ", midnight on step 1"));
            // The test clock runs on from one start to the next.
            clock().setLocalStart(QDateTime(QDate(2027, 2, 28), QTime(23, 57)).addMSecs(-clock().elapsedMs()));
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            clock().advance(2000);
            select(AnalogInputCode);
            click(step(0), Start::NextButton);
            EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QStringLiteral("02/28/2027"));
            if (!onFinalStep) {
                clock().advance(4 * 60 * 1000);
                EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QStringLiteral("03/01/2027"));
            }
            click(step(1), Step1::NextButton);
            device(path).setLoopCurrent(4);
            click(step(2), Step2::AcceptButton);
            click(step(2), Step2::NextButton);
            click(step(3), Step3::AcceptButton);
            click(step(3), Step3::NextButton);
            device(path).setLoopCurrent(20);
            click(step(4), Step4::AcceptButton);
            click(step(4), Step4::NextButton);
            // The final step shown before midnight is no date of the Finish.
            if (onFinalStep)
                clock().advance(4 * 60 * 1000);
            finishWith("KLM");
            ASSERT_FALSE(device(path).requestsFor(227).empty());
            // [227][15][code 14] "03/01/2027 KLM"
            EXPECT_EQ(device(path).requestsFor(227).back().bytes, QByteArray("\xE3\x0F\x0E", 3) + "03/01/2027 KLM");
            EXPECT_EQ(heldRecord(path), QByteArray("03/01/2027 KLM"));
            const QString text = printedText();
            EXPECT_EQ(reportField(QStringLiteral("LastCalDate")), QStringLiteral("03/01/2027"));
            EXPECT_TRUE(text.contains(QStringLiteral("Calibration Date: 03/01/2027"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("02/28/2027"))) << text.toStdString();
            show(1);
            EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("03/01/2027"));
            EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QStringLiteral("03/01/2027"));
            step(1).StopTimers();
            m_app.reset();
        }
    }
}

class AnalogInputWizardOnEachModel : public AnalogInputWizard, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(AnalogInputWizardOnEachModel, StepOneLeftShownFollowsEveryMidnight)
{
    // Step 1 shown at 23:57 on 28 February 2027 and left shown: Today's Date
    // turns at the first midnight and at each one after it, the timer that
    // fired at one midnight armed again for the next.
    const char* path = GetParam();
    SCOPED_TRACE(path);
    clock().setLocalStart(QDateTime(QDate(2027, 2, 28), QTime(23, 57)));
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    select(AnalogInputCode);
    click(step(0), Start::NextButton);
    EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QStringLiteral("02/28/2027"));
    const struct {
        qint64 ms;
        const char* today;
    } days[] = {
        { 4 * 60 * 1000, "03/01/2027" },
        { 23 * 60 * 60 * 1000, "03/01/2027" },
        { 60 * 60 * 1000, "03/02/2027" },
        { 24 * 60 * 60 * 1000, "03/03/2027" },
    };
    for (const auto& day : days) {
        // Each stretch goes by unticked but for its last minute (nothing
        // polled in it is asserted): a midnight timer due within it fires as
        // that minute begins.
        clock().pass(day.ms - 60 * 1000);
        clock().advance(60 * 1000);
        EXPECT_EQ(step(1).windowText(Step1::TodayEdit), QString::fromLatin1(day.today));
    }
    step(1).StopTimers();
}

TEST_P(AnalogInputWizardOnEachModel, StepOneMarksALastCalibrationNotReadAndShowsItOnceTheDeviceAnswers)
{
    // The start page read the loop's calibration of 05/17/2027 by XYZ; the
    // loop is then calibrated again at the device, 11/30/2029 by KLM. Step 1
    // is shown with its read of that record lost, and the live timer's first
    // read lost too: the date and the initials say so, never a blank that
    // would look like a loop never calibrated nor the record read before,
    // and the device's record comes back on the live timer once it answers,
    // the step left shown.
    const char* path = GetParam();
    SCOPED_TRACE(path);
    startOn(path);
    calibratedBefore("05/17/2027 XYZ", path);
    select(AnalogInputCode);
    calibratedBefore("11/30/2029 KLM", path);
    SimFaults& faults = SimTestHooks::faults(device(path));
    faults.inject(SimFault::NoResponse, 1, 226);
    click(step(0), Start::NextButton);
    EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("Not read"));
    EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("Not read"));
    EXPECT_TRUE(enabled(step(1), Step1::NextButton)) << "the record does not hold back the pass";
    faults.inject(SimFault::ShortReply, 1, 226);
    clock().advance(1000);
    EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("Not read"))
        << "a reply cut short is no record either";
    EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("Not read"));
    clock().advance(5000);
    EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("11/30/2029"));
    EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("KLM"));
    // Shown, the record is not read again on each tick.
    device(path).clearRequests();
    clock().advance(5000);
    EXPECT_EQ(int(sent(path).count(QStringLiteral("226"))), 0) << joined(sent(path));
    step(1).StopTimers();
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnalogInputWizardOnEachModel,
    ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"),
    [](const ::testing::TestParamInfo<const char*>& info) { return modelOf(info.param); });

TEST_F(AnalogInputWizard, ALastCalibrationOrCommandNotAnsweredIsShownAsNoneAndReadAgainOnTheNextShowing)
{
    // The loop was calibrated on 05/17/2027 by XYZ. Step 1 is shown with its
    // read of that record, or of the command, unanswered: it shows none of
    // it, the final step offers no initials and no starting command, and
    // the next showing of step 1 reads and shows them again.
    for (const int command : { 226, 202 }) {
        for (const SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
            SCOPED_TRACE(command);
            startOn();
            calibratedBefore("05/17/2027 XYZ");
            select(AnalogInputCode);
            SimTestHooks::faults(device()).inject(fault, 1, command);
            click(step(0), Start::NextButton);
            const bool record = command == 226;
            EXPECT_EQ(step(1).windowText(Step1::LastDateEdit),
                record ? QStringLiteral("Not read") : QStringLiteral("05/17/2027"));
            EXPECT_EQ(
                step(1).windowText(Step1::LastByEdit), record ? QStringLiteral("Not read") : QStringLiteral("XYZ"));
            click(step(1), Step1::NextButton);
            click(step(2), Step2::AcceptButton);
            click(step(2), Step2::NextButton);
            click(step(3), Step3::AcceptButton);
            click(step(3), Step3::NextButton);
            device().setLoopCurrent(20);
            click(step(4), Step4::AcceptButton);
            SimTestHooks::faults(device()).inject(fault, record ? 1 : 0, command);
            click(step(4), Step4::NextButton);
            EXPECT_EQ(step(5).windowText(Step5::InitialsEdit), record ? QString() : QStringLiteral("XYZ"));
            EXPECT_EQ(step(5).windowText(Step5::StartPercentEdit).isEmpty(), !record);
            EXPECT_FALSE(enabled(step(5), Step5::FinishButton) && record) << "no initials to finish with";
            click(step(5), Step5::BackButton);
            show(1);
            EXPECT_EQ(step(1).windowText(Step1::LastDateEdit), QStringLiteral("05/17/2027"));
            EXPECT_EQ(step(1).windowText(Step1::LastByEdit), QStringLiteral("XYZ"));
            step(1).StopTimers();
            m_app.reset();
        }
    }
}

namespace
{
constexpr uint32_t Grey = 0x808080;
// The four ways a read goes unanswered.
struct LostRead {
    const char* name;
    SimFault fault;
    int argument;
};
const LostRead LostReads[] = {
    { "no reply", SimFault::NoResponse, 0 },
    { "a garbled reply", SimFault::CorruptChecksum, 0 },
    { "a reply cut short", SimFault::ShortReply, 6 },
    { "another command's reply", SimFault::WrongEcho, 0 },
};
} // namespace

class AnalogInputWizardEachStepUnanswered : public AnalogInputWizard,
                                            public ::testing::WithParamInterface<std::tuple<const char*, int, LostRead>>
{
};

TEST_P(AnalogInputWizardEachStepUnanswered, EveryStepShownWithItsFlagsAndStateUnansweredShowsNoFlagAndNoStatus)
{
    // Each step is reached as the user reaches it, then shown again with
    // every read of the loop state (226) and of the flags (228) lost: the
    // three flags are grey and the status is empty, never their first green,
    // "Ready" or a code the wizard sent.
    const char* path = std::get<0>(GetParam());
    const int number = std::get<1>(GetParam());
    const LostRead& loss = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + ", step " + std::to_string(number) + ", " + loss.name);
    startOn(path);
    // Up to the step as the user goes, each step's Accept and Next.
    select(AnalogInputCode);
    const int next[]
        = { Start::NextButton, Step1::NextButton, Step2::NextButton, Step3::NextButton, Step4::NextButton };
    const int accept[] = { 0, 0, Step2::AcceptButton, Step3::AcceptButton, Step4::AcceptButton };
    for (int shown = 0; shown < number; ++shown) {
        device(path).setLoopCurrent(shown == 4 ? 20 : 4);
        if (accept[shown])
            click(step(shown), accept[shown]);
        click(step(shown), next[shown]);
    }
    ASSERT_EQ(step(number).flagIndicator(0)->color(), Green) << "answered";
    ASSERT_FALSE(stateText(number).isEmpty()) << "answered";
    SimTestHooks::faults(device(path)).inject(loss.fault, 2, 226, loss.argument);
    SimTestHooks::faults(device(path)).inject(loss.fault, 1, 228, loss.argument);
    show(number);
    for (int flag = 0; flag < 3; ++flag)
        EXPECT_EQ(step(number).flagIndicator(flag)->color(), Grey) << flag;
    EXPECT_EQ(stateText(number), QString());
    EXPECT_EQ(stateColour(number), Grey);
    SimTestHooks::faults(device(path)).clear();
    step(number).StopTimers();
}

std::string stepUnansweredName(const ::testing::TestParamInfo<std::tuple<const char*, int, LostRead>>& info)
{
    const auto& [path, number, loss] = info.param;
    return rowName(modelOf(path) + " step " + std::to_string(number) + " " + loss.name);
}

INSTANTIATE_TEST_SUITE_P(BothModels, AnalogInputWizardEachStepUnanswered,
    ::testing::Combine(
        ::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::Range(0, 6), ::testing::ValuesIn(LostReads)),
    stepUnansweredName);

TEST_F(AnalogInputWizard, WithTheStateAndTheFlagsNeverAnsweredNoStepShowsAFlagOrReady)
{
    // Started with every loop state read (226) and every history read (228)
    // unanswered: on each step as the user walks through the wizard the
    // three flags are grey and the status is empty, never "Ready".
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        SimTestHooks::reset();
        qputenv("STROKEWISE_SIM_FAULTS", "lose:226,lose:228");
        startOn(path);
        qunsetenv("STROKEWISE_SIM_FAULTS");
        select(AnalogInputCode);
        const int next[]
            = { Start::NextButton, Step1::NextButton, Step2::NextButton, Step3::NextButton, Step4::NextButton };
        const int accept[] = { 0, 0, Step2::AcceptButton, Step3::AcceptButton, Step4::AcceptButton };
        for (int number = 0; number <= 5; ++number) {
            SCOPED_TRACE(number);
            for (int flag = 0; flag < 3; ++flag)
                EXPECT_EQ(step(number).flagIndicator(flag)->color(), Grey) << flag;
            EXPECT_EQ(stateText(number), QString());
            EXPECT_EQ(stateColour(number), Grey);
            if (number == 5)
                break;
            if (accept[number]) {
                click(step(number), accept[number]);
                // The state read after Accept goes unanswered too.
                clock().advance(AnalogInputAcceptStep::StateMs);
                EXPECT_EQ(stateText(number), QString());
                EXPECT_EQ(stateColour(number), Grey);
            }
            clock().advance(5000);
            EXPECT_NE(stateText(number), QStringLiteral("Ready"));
            for (int flag = 0; flag < 3; ++flag)
                EXPECT_EQ(step(number).flagIndicator(flag)->color(), Grey) << "on the live timer";
            click(step(number), next[number]);
        }
        step(5).StopTimers();
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, ACodeTheDeviceRefusesShowsTheStateItAnsweredNotTheCodes)
{
    // The device answers each code with the state it is in after it: one it
    // refuses leaves it where it was, and that is the state shown.
    startOn();
    walkIntoThePassUpTo(3);
    device().setLoopCodesRefused(true);
    device().clearRequests();
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not take the Accept of step 3 (response code 16): it stays at \"Waiting to set "
                       "0%...\". The step is not done: Accept sends it again, or Previous steps back."));
    click(step(3), Step3::AcceptButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    EXPECT_EQ(loopCodes(), std::vector<int>({ 12 }));
    EXPECT_EQ(stateText(3), QStringLiteral("Waiting to set 0%...")) << "not the code's \"Waiting to set 100%...\"";
    EXPECT_EQ(stateColour(3), Yellow);
    step(3).StopTimers();
    m_app.reset();

    // A Finish refused is no pass completed: the state is the one the device
    // answered it with, and the pass stays open there.
    startOn();
    walkIntoThePassUpTo(5);
    device().setLoopCodesRefused(true);
    device().clearRequests();
    finishWith("KLM");
    EXPECT_EQ(loopCodes(), std::vector<int>({ 14 }));
    EXPECT_EQ(stateText(5), QStringLiteral("Waiting to set previous command..."));
    EXPECT_EQ(app().records().m_AICalibReport.m_strState.toQString(),
        QStringLiteral("Calibration not completed: not finished"));
    EXPECT_EQ(heldRecord(), QByteArray(14, ' ')) << "the device kept the record it had";
    EXPECT_TRUE(enabled(step(5), Step5::FinishButton));
    step(5).StopTimers();
    m_app.reset();
}

TEST_F(AnalogInputWizard, AcceptEnablesNextOnlyWhenTheDeviceTookEveryCode)
{
    // Before Accept the device waits at state 11 on steps 2 and 3 and at 12
    // on step 4. It echoes a code it takes; it answers a code it refuses
    // with the state it stays at. A code refused or unanswered ends the
    // step there: no code after it, Next stays off, the status is the
    // device's answer (or none), and Accept is offered again.
    enum class Outcome { Taken, Refused, Unanswered };
    const struct {
        const char* name;
        int number;
        std::function<void(SimulatedPositioner&)> fault; // put on the device before Accept
        std::function<void(SimulatedPositioner&)> mended; // the device takes codes again
        std::vector<int> codes;
        Outcome outcome;
        const char* state;
        uint32_t colour;
        const char* logLine;
    } cases[] = {
        { "step 2 taken", 2, nullptr, nullptr, { 8, 3 }, Outcome::Taken, "Reference point set...", Green, nullptr },
        { "step 2, code 8 refused", 2, [](SimulatedPositioner& d) { d.setLoopCodesRefused(true); },
            [](SimulatedPositioner& d) { d.setLoopCodesRefused(false); }, { 8 }, Outcome::Refused,
            "Waiting to set 4mA...", Yellow,
            "Write_Cal_Loop_cmd code 8 not taken: the device answered at state 11, response code 16" },
        { "step 2, code 8 lost", 2,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::NoResponse, 1, 227); }, nullptr,
            { 8 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 8 not taken: no reply" },
        { "step 2, code 8 cut short", 2,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::ShortReply, 1, 227, 6); }, nullptr,
            { 8 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 8 not taken: no reply" },
        { "step 2, code 8 answered for another command", 2,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::WrongEcho, 1, 227); }, nullptr, { 8 },
            Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 8 not taken: no reply" },
        // The reference point taken, its "set" refused or lost: the device
        // stands at state 3, and the step is not done.
        { "step 2, code 3 refused", 2, [](SimulatedPositioner& d) { d.setLoopCodeRefused(3, true); },
            [](SimulatedPositioner& d) { d.setLoopCodeRefused(3, false); }, { 8, 3 }, Outcome::Refused,
            "Reference point set...", Green,
            "Write_Cal_Loop_cmd code 3 not taken: the device answered at state 3, response code 16" },
        { "step 2, code 3 lost", 2,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).goSilent(3); }, // after the state read and code 8
            nullptr, { 8, 3 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 3 not taken: no reply" },
        { "step 3 taken", 3, nullptr, nullptr, { 12 }, Outcome::Taken, "Waiting to set 100%...", Yellow, nullptr },
        { "step 3 refused", 3, [](SimulatedPositioner& d) { d.setLoopCodesRefused(true); },
            [](SimulatedPositioner& d) { d.setLoopCodesRefused(false); }, { 12 }, Outcome::Refused,
            "Waiting to set 0%...", Yellow,
            "Write_Cal_Loop_cmd code 12 not taken: the device answered at state 11, response code 16" },
        { "step 3 lost", 3,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::NoResponse, 1, 227); }, nullptr,
            { 12 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 12 not taken: no reply" },
        { "step 3 cut short", 3,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::ShortReply, 1, 227, 6); }, nullptr,
            { 12 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 12 not taken: no reply" },
        { "step 3 garbled", 3,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::CorruptChecksum, 1, 227); }, nullptr,
            { 12 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 12 not taken: no reply" },
        { "step 4 taken", 4, nullptr, nullptr, { 13 }, Outcome::Taken, "Waiting to set previous command...", Yellow,
            nullptr },
        { "step 4 refused", 4, [](SimulatedPositioner& d) { d.setLoopCodesRefused(true); },
            [](SimulatedPositioner& d) { d.setLoopCodesRefused(false); }, { 13 }, Outcome::Refused,
            "Waiting to set 100%...", Yellow,
            "Write_Cal_Loop_cmd code 13 not taken: the device answered at state 12, response code 16" },
        { "step 4 lost", 4,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::NoResponse, 1, 227); }, nullptr,
            { 13 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 13 not taken: no reply" },
        { "step 4 cut short", 4,
            [](SimulatedPositioner& d) { SimTestHooks::faults(d).inject(SimFault::ShortReply, 1, 227, 6); }, nullptr,
            { 13 }, Outcome::Unanswered, "", Grey, "Write_Cal_Loop_cmd code 13 not taken: no reply" },
    };
    const int accept[] = { 0, 0, Step2::AcceptButton, Step3::AcceptButton, Step4::AcceptButton };
    const int next[] = { 0, 0, Step2::NextButton, Step3::NextButton, Step4::NextButton };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        walkIntoThePassUpTo(c.number);
        AnalogInputWizardPage& page = step(c.number);
        ASSERT_TRUE(enabled(page, accept[c.number]));
        ASSERT_FALSE(enabled(page, next[c.number]));
        if (c.fault)
            c.fault(device());
        device().clearRequests();
        // The user is told of a code not taken, in the state the device answered.
        if (c.outcome == Outcome::Unanswered)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not answer the Accept of step %1, so it may not have taken it. The step "
                               "is not done: Accept sends it again, or Previous steps back.")
                    .arg(c.number));
        else if (c.outcome == Outcome::Refused)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not take the Accept of step %1 (response code 16): it stays at \"%2\". "
                               "The step is not done: Accept sends it again, or Previous steps back.")
                    .arg(c.number)
                    .arg(QString::fromLatin1(c.state)));
        const qsizetype logBefore = logTexts().size();
        click(page, accept[c.number]);
        SimTestHooks::faults(device()).comeBack();
        const QStringList logged = logTexts().mid(logBefore);
        EXPECT_EQ(prompts().pendingAnswers(), 0) << "told in a box";

        EXPECT_EQ(loopCodes(), c.codes);
        EXPECT_EQ(stateText(c.number).toStdString(), c.state);
        EXPECT_EQ(stateColour(c.number), c.colour);
        const bool taken = c.outcome == Outcome::Taken;
        EXPECT_EQ(enabled(page, next[c.number]), taken);
        EXPECT_EQ(enabled(page, accept[c.number]), !taken) << "a step not done may be accepted again";
        if (c.number == 2) {
            EXPECT_EQ(app().calibrationStorage().m_bFourMilliampSet, taken);
        }
        if (c.logLine) {
            EXPECT_TRUE(logged.contains(QString::fromLatin1(c.logLine)))
                << logged.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(logged.filter(QStringLiteral("not taken")).isEmpty());
        }

        // The state timer reads the device on: whatever it says, Next
        // waits for a code the device took.
        clock().advance(AnalogInputAcceptStep::StateMs);
        EXPECT_EQ(enabled(page, next[c.number]), taken);
        if (!taken) {
            EXPECT_FALSE(stateText(c.number).isEmpty()) << "the device's state, read after";
            // Accepted again once the device takes codes: the step is done.
            if (c.mended)
                c.mended(device());
            device().clearRequests();
            click(page, accept[c.number]);
            EXPECT_TRUE(enabled(page, next[c.number]));
            EXPECT_FALSE(enabled(page, accept[c.number]));
            const std::vector<int> again = c.number == 2 ? std::vector<int> { 8, 3 }
                : c.number == 3                          ? std::vector<int> { 12 }
                                                         : std::vector<int> { 13 };
            EXPECT_EQ(loopCodes(), again);
        }
        page.StopTimers();
        m_app.reset();
    }
}

TEST_F(AnalogInputWizard, AStepsCodeOrStateReadUnansweredShowsNoStatusUntilTheDeviceAnswers)
{
    // Step 3's Accept sends code 12; step 4's code 13. A code the device did
    // not answer is not shown as its state, nor is a state read it did not
    // answer; the next answered read shows the device's state again.
    const struct {
        const char* name;
        int number;
        int lostCommand; // 227: the Accept's code; 226: the state timer's read
        const char* answeredState;
    } cases[] = {
        { "step 3, its code unanswered", 3, 227, "Waiting to set 100%..." },
        { "step 3, the state read after Accept unanswered", 3, 226, "Waiting to set 100%..." },
        { "step 4, its code unanswered", 4, 227, "Waiting to set previous command..." },
        { "step 4, the state read after Accept unanswered", 4, 226, "Waiting to set previous command..." },
    };
    for (const auto& c : cases) {
        for (const LostRead& loss : LostReads) {
            SCOPED_TRACE(std::string(c.name) + ", " + loss.name);
            startOn();
            walkIntoThePassUpTo(c.number);
            if (c.lostCommand == 227) {
                SimTestHooks::faults(device()).inject(loss.fault, 1, c.lostCommand, loss.argument);
                prompts().answerMessage(Prompts::IdOk,
                    QStringLiteral("The device did not answer the Accept of step %1, so it may not have taken it. The "
                                   "step is not done: Accept sends it again, or Previous steps back.")
                        .arg(c.number));
            }
            click(step(c.number), c.number == 3 ? int(Step3::AcceptButton) : int(Step4::AcceptButton));
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            if (c.lostCommand == 226)
                SimTestHooks::faults(device()).inject(loss.fault, 1, c.lostCommand, loss.argument);
            if (c.lostCommand == 227) {
                EXPECT_EQ(stateText(c.number), QString()) << "the code sent is not the device's state";
                EXPECT_EQ(stateColour(c.number), Grey);
            } else {
                EXPECT_EQ(stateText(c.number).toStdString(), c.answeredState);
                clock().advance(AnalogInputAcceptStep::StateMs);
                EXPECT_EQ(stateText(c.number), QString()) << "the state read went unanswered";
                EXPECT_EQ(stateColour(c.number), Grey);
            }
            // A device that took the code when its reply was garbled, cut or
            // another's reports the state it is in at the next read; one that
            // never heard it reports the state before.
            clock().advance(AnalogInputAcceptStep::StateMs);
            EXPECT_FALSE(stateText(c.number).isEmpty());
            EXPECT_NE(stateColour(c.number), Grey);
            step(c.number).StopTimers();
            m_app.reset();
        }
    }
}

TEST_F(AnalogInputWizard, AStartOrAStepBackTheDeviceRefusesIsToldAndTheWizardStaysWhereTheDeviceIs)
{
    // Step 1's Next sends 3, which begins the pass; step 4's Previous sends
    // 11, back to waiting for 0 %. A code the device answers with an error
    // leaves it where it was: the box names the state it answered, the
    // wizard stays on the step, and the same button sends the code again.
    const struct {
        const char* name;
        int from;
        int button;
        uint8_t code;
        const char* what;
        const char* stays;
        int after; // the step shown once the device takes the code
    } cases[] = {
        { "the start refused", 1, Step1::NextButton, 3, "the start of the loop calibration", "Ready", 2 },
        { "the step back refused", 4, Step4::PreviousButton, 11, "the step back",
            "Waiting to set previous command...", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        if (c.from == 1) {
            select(AnalogInputCode);
            click(step(0), Start::NextButton);
        } else {
            walkIntoThePassUpTo(c.from);
            click(step(c.from), Step4::AcceptButton);
        }
        device().setLoopCodeRefused(c.code, true);
        device().clearRequests();
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not take %1 (response code 16): it stays at \"%2\". The wizard stays on this "
                           "step: press the button again to send it once more.")
                .arg(QString::fromLatin1(c.what), QString::fromLatin1(c.stays)));
        click(step(c.from), c.button);
        EXPECT_EQ(prompts().pendingAnswers(), 0) << "told in a box";
        EXPECT_EQ(loopCodes(), std::vector<int>({ c.code }));
        EXPECT_EQ(app().shownPage(), &step(c.from)) << "the wizard stays with the device";

        device().setLoopCodeRefused(c.code, false);
        device().clearRequests();
        click(step(c.from), c.button);
        EXPECT_EQ(loopCodes(), std::vector<int>({ c.code }));
        EXPECT_EQ(app().shownPage(), &step(c.after));
        step(c.after).StopTimers();
        m_app.reset();
    }
}
