// The actuator calibration page and the stroke calibration page driven
// through their buttons against the simulated positioner: the entry checks,
// the bytes of the start and abort, the poll's traffic, the states shown,
// whole runs, the gauges, the faults the valve raises, and the reports.
#include "ActuatorCalibrationPageTest.h"
#include "HartCommandTable.h"
#include "PageTexts.h"
#include "RefusedNumberTip.h"
#include "SimTestHooks.h"

#include "PageLayoutCheck.h"
#include "ReportRecords.h"
#include "ReportTestSupport.h"
#include "RequestTimes.h"
#include "RowName.h"
#include "UserLocale.h"
#include "automation/NumberText.h"
#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "core/ReportFrame.h"
#include "health/CAdvDashboard.h"
#include "ui/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>

#include <clocale>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

// The tips of the six position flags of a calibration, from the first flag's
// id on: the actuator and the stroke calibration give them word for word.
ExpectedToolTips withPositionFlagToolTips(ExpectedToolTips own, int first)
{
    const ExpectedToolTips flags = {
        { first + 0,
            "0% POSITION OUT OF RANGE ALARM indicates that during calibration, the feedback sensor moved beyond "
            "it's range of operation at the 0% (closed) position." },
        { first + 1,
            "100% POSITION OUT OF RANGE ALARM  indicates that during calibration, the feedback sensor moved beyond "
            "it's range of operation at the 100% (open) position." },
        { first + 2,
            "FEEDBACK RANGE TOO SMALL ALARM indicates that during calibration, the range of motion of the position "
            "feedback arm was too small for optimum performance." },
        { first + 3,
            "INNER LOOP OFFSET TIME OUT ALARM During calibration, the Inner Loop Offset value did not settle.  "
            "This could result in less accurate positioning." },
        { first + 4,
            "NO MOTION TIME OUT ALARM indicates that during calibration, there was no motion of the actuator based "
            "on the current stroke time configuration." },
        { first + 5,
            "NON-SETTLE TIME OUT ALARM indicates that during calibration, the position feedback sensor did not "
            "settle." },
    };
    own.insert(own.end(), flags.begin(), flags.end());
    return own;
}

class StrokeCalibrationPages : public ActuatorCalibrationPageTest
{
protected:
    static constexpr int StrokeCode = 52;

    void startOn(const char* path = K90Path)
    {
        clock().setLocalStart(QDateTime(QDate(2031, 2, 3), QTime(9, 41)));
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
    }
    // The device works in kPa, its supply full scale converted as the actuator page's unit Apply does.
    void useKilopascal(const char* path = K90Path)
    {
        device(path).respond(221, QByteArray("\x39\x20\x0C", 3));
        device(path).setMiscLong(0x69, uint32_t(device(path).physics().supplyPsi / 0.145037738 * 100));
    }
    Act& actuator() { return page<Act>(); }
    Stroke& stroke() { return page<Stroke>(); }
    Act& showActuator()
    {
        FormPage* shown = app().ReplaceView("CCalib_Actuator");
        EXPECT_NE(shown, nullptr);
        shown->ActivatePage();
        return actuator();
    }
    Stroke& showStroke()
    {
        select(StrokeCode);
        return stroke();
    }
    // Start answered with `answer`.
    void startRun(FormPage& on, int button, int answer = Prompts::IdYes)
    {
        prompts().answerMessage(answer, Act::MovementQuestion);
        click(on, button);
    }
    // The page's own tick: what was sent from its state read on (the frame's
    // panes refresh their status on timers of their own).
    static std::string tickOf(const QStringList& requests)
    {
        return joined(requests.mid(requests.indexOf(QStringLiteral("224"))));
    }
    static bool enabled(FormPage& on, int id) { return on.control(id)->isEnabled(); }
    static int progress(FormPage& on, int id) { return on.controlAs<QProgressBar>(id)->value(); }
    static bool markShows(FormPage& on, int id, int icon)
    {
        return on.controlAs<QLabel>(id)->pixmap().toImage() == Pictures::load(icon).toImage();
    }
    static std::string calText(uint8_t code, const QByteArray& text)
    {
        QByteArray request("\x11\xE1\x0F", 3);
        request.append(char(code)).append(text);
        return request.toHex(' ').toUpper().toStdString();
    }
    QStringList wordReads(const char* path = K90Path)
    {
        QStringList out;
        for (const QString& request : sent(path))
            out << request;
        return out;
    }
    QString reportField(FormPage& on, const IReportPtr& report, const QString& key)
    {
        (void)on;
        const auto document = report->layoutDocument();
        const ReportPageItem* item = document.find(key);
        return item ? item->text : QStringLiteral("<no such field>");
    }
    // Polls in steps of 100 ms until the page's state reads `text` or `limitMs` passes.
    bool waitForState(FormPage& on, int stateEdit, const QString& text, qint64 limitMs = 300000)
    {
        for (qint64 t = 0; t < limitMs; t += 100) {
            if (on.windowText(stateEdit) == text)
                return true;
            clock().advance(100);
        }
        return on.windowText(stateEdit) == text;
    }
};

} // namespace

TEST_F(StrokeCalibrationPages, EntryChecksMarkInitialsAndPressureAndGateStart)
{
    startOn();
    useKilopascal();
    showActuator(); // the unit read here sets the scale of the next activation
    Act& page = showActuator();
    ASSERT_EQ(data().Units.value().PressureUnit, 12);
    // What activation filled is not checked: the device's blank initials pass.
    EXPECT_TRUE(markShows(page, Act::InitialsMark, 139));
    EXPECT_TRUE(enabled(page, Act::StartButton));

    const struct {
        int edit;
        const char* text;
        int mark;
        bool valid;
        const char* tip;
    } cases[] = {
        { Act::InitialsEdit, "AB", Act::InitialsMark, false,
            "Please Enter 3 Initials in the New Calibration By field." },
        { Act::InitialsEdit, "XYZ", Act::InitialsMark, true, nullptr },
        { Act::PressureEdit, "1050.01", Act::PressureMark, false,
            "Please enter values between 0 and 1050 in steps of 0.01" },
        { Act::PressureEdit, "1050", Act::PressureMark, true, nullptr },
        { Act::PressureEdit, "-0.01", Act::PressureMark, false,
            "Please enter values between 0 and 1050 in steps of 0.01" },
        { Act::PressureEdit, "", Act::PressureMark, false, "Please enter values between 0 and 1050 in steps of 0.01" },
        { Act::PressureEdit, "1049.995", Act::PressureMark, false,
            "Please enter values between 0 and 1050 in steps of 0.01" },
        { Act::PressureEdit, "0", Act::PressureMark, true, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        page.setWindowText(c.edit, QString::fromLatin1(c.text));
        EXPECT_TRUE(markShows(page, c.mark, c.valid ? 139 : 138));
        EXPECT_EQ(enabled(page, Act::StartButton), c.valid);
        if (c.tip) {
            // The initials are no number: their own tip.
            EXPECT_EQ(page.control(c.mark)->toolTip(),
                c.mark == Act::PressureMark ? refusedTip(c.text, c.tip) : QString::fromLatin1(c.tip));
        }
    }

    // The stroke page's check: exactly three characters, blanks counted.
    Stroke& strokePage = showStroke();
    EXPECT_TRUE(enabled(strokePage, Stroke::StartButton)) << "the device's initials are taken as they are";
    for (const auto& [text, valid] :
        { std::pair { "AB", false }, { " AB", true }, { "ABCD", false }, { "XYZ", true } }) {
        strokePage.setWindowText(Stroke::InitialsEdit, QString::fromLatin1(text));
        EXPECT_EQ(enabled(strokePage, Stroke::StartButton), valid) << text;
        EXPECT_TRUE(markShows(strokePage, Stroke::InitialsMark, valid ? 139 : 138)) << text;
    }
    EXPECT_EQ(strokePage.control(Stroke::InitialsMark)->toolTip(), QString()) << "the tip goes with the mark";

    // An activation that fills the text the edit already holds is absorbed
    // all the same: the next text typed is checked.
    select(1);
    showStroke();
    ASSERT_EQ(strokePage.windowText(Stroke::InitialsEdit), QString()) << "a device never calibrated has none";
    select(1);
    showStroke();
    EXPECT_TRUE(enabled(strokePage, Stroke::StartButton));
    strokePage.setWindowText(Stroke::InitialsEdit, QStringLiteral("AB"));
    EXPECT_FALSE(enabled(strokePage, Stroke::StartButton));
    EXPECT_TRUE(markShows(strokePage, Stroke::InitialsMark, 138));
}

TEST_F(StrokeCalibrationPages, SupplyPressureIsWrittenOnlyAsTheHundredthsTypedWithinTheFullScale)
{
    const struct {
        const char* typed;
        const char* written; // the hundredths of both supply variables; nullptr: refused
    } cases[] = {
        { "abc", nullptr },
        { "45abc", nullptr },
        { "0x20", nullptr },
        { "1,5", nullptr },
        { "nan", nullptr },
        { "-0.01", nullptr },
        { "150.01", nullptr },
        { "-1", nullptr },
        // The device keeps hundredths: what would be rounded into the full
        // scale, or to another hundredth, is refused as typed.
        { "-0.001", nullptr },
        { "150.004", nullptr },
        { "45.555", nullptr },
        { "0", "00 00 00 00" },
        { "150", "00 00 3A 98" },
        { " 45.5 ", "00 00 11 C6" },
        { "45.55", "00 00 11 CB" },
        { "2.5", "00 00 00 FA" },
        { "5.5", "00 00 02 26" },
    };
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        Act& page = showActuator();
        ASSERT_EQ(data().Units.value().PressureUnit, 6) << "psi, full scale 150";
        page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const bool valid = c.written != nullptr;
            // Key by key, as the user types.
            auto* edit = page.controlAs<QLineEdit>(Act::PressureEdit);
            edit->clear();
            for (const char* key = c.typed; *key; ++key)
                edit->insert(QString(QLatin1Char(*key)));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "shown as typed";
            EXPECT_TRUE(markShows(page, Act::PressureMark, valid ? 139 : 138));
            EXPECT_EQ(enabled(page, Act::StartButton), valid);
            if (!valid) {
                EXPECT_EQ(page.control(Act::PressureMark)->toolTip(),
                    refusedTip(c.typed, "Please enter values between 0 and 150 in steps of 0.01"));
            }
            device(path).clearRequests();
            // The handler refuses whatever the button's state, before it asks anything.
            if (valid)
                prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
            page.OnStartCalibration();
            if (!valid) {
                EXPECT_EQ(joined(sent(path)), "");
                EXPECT_FALSE(page.calibrating());
                EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Calibration_cmd not sent: the supply pressure ")
                    + refusedBecause(c.typed, "values between 0 and 150 in steps of 0.01")));
                continue;
            }
            const std::string words = c.written;
            EXPECT_EQ(hexOf(201, path),
                std::vector<std::string>(
                    { "0C C9 0A EE 00 F6 00 00 69 " + words, "0C C9 0A EE 00 F6 00 00 63 " + words }));
            EXPECT_EQ(hexOf(225, path), std::vector<std::string>({ calText(2, "02/03/2031 XYZ") }));
            click(page, Act::AbortButton);
        }
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, BlankInitialsStartNoCalibration)
{
    startOn();
    // A device never calibrated holds blanks where the initials stand: the
    // page shows no initials, and Start refuses at once, before it asks
    // anything (no answer is queued: a question would fail the test).
    Act& page = showActuator();
    ASSERT_EQ(page.windowText(Act::InitialsEdit), QString());
    ASSERT_EQ(page.windowText(Act::LastByEdit), QString());
    device().clearRequests();
    click(page, Act::StartButton);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(hexOf(225).empty());
    EXPECT_TRUE(hexOf(201).empty()) << "nor is the supply written";
    EXPECT_FALSE(page.calibrating());
    EXPECT_TRUE(markShows(page, Act::InitialsMark, 138));
    EXPECT_EQ(page.control(Act::InitialsMark)->toolTip(), Act::InitialsTip);

    const std::pair<const char*, bool> typed[]
        = { { " AB", true }, { "   ", false }, { "AB ", true }, { "  A", true }, { "\t  ", false } };
    for (const auto& [text, valid] : typed) {
        page.setWindowText(Act::InitialsEdit, QString::fromLatin1(text));
        EXPECT_EQ(enabled(page, Act::StartButton), valid) << '"' << text << '"';
        EXPECT_TRUE(markShows(page, Act::InitialsMark, valid ? 139 : 138)) << '"' << text << '"';
    }

    Stroke& strokePage = showStroke();
    ASSERT_EQ(strokePage.windowText(Stroke::InitialsEdit), QString());
    for (const auto& [text, valid] : typed) {
        strokePage.setWindowText(Stroke::InitialsEdit, QString::fromLatin1(text));
        EXPECT_EQ(enabled(strokePage, Stroke::StartButton), valid) << '"' << text << '"';
        EXPECT_TRUE(markShows(strokePage, Stroke::InitialsMark, valid ? 139 : 138)) << '"' << text << '"';
    }
    strokePage.setWindowText(Stroke::InitialsEdit, QStringLiteral("   "));
    device().clearRequests();
    strokePage.OnStartCalibration(); // the handler refuses whatever the button's state
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(hexOf(225).empty());
}

TEST_F(StrokeCalibrationPages, ANeverCalibratedDeviceIsCalibratedWithTheThreeLettersTyped)
{
    // The letters typed key by key into the field the device's blank
    // initials left; Start then asks and sends today's date and them.
    const struct {
        const char* name;
        bool actuatorRun;
        int initialsEdit;
        int lastByEdit;
        int mark;
        int startButton;
        int abortButton;
        const char* request;
    } pages[] = {
        { "actuator", true, Act::InitialsEdit, Act::LastByEdit, Act::InitialsMark, Act::StartButton, Act::AbortButton,
            "11 E1 0F 02 30 32 2F 30 33 2F 32 30 33 31 20 48 45 58" },
        { "stroke", false, Stroke::InitialsEdit, Stroke::LastByEdit, Stroke::InitialsMark, Stroke::StartButton,
            Stroke::AbortButton, "11 E1 0F 01 30 32 2F 30 33 2F 32 30 33 31 20 48 45 58" },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& p : pages) {
            SCOPED_TRACE(std::string(path) + " " + p.name);
            startOn(path);
            FormPage& page = p.actuatorRun ? static_cast<FormPage&>(showActuator()) : showStroke();
            ASSERT_EQ(data().CalText.value().mid(10), QStringLiteral("    ")) << "never calibrated";
            EXPECT_EQ(page.windowText(p.lastByEdit), QString());
            auto* edit = page.controlAs<QLineEdit>(p.initialsEdit);
            edit->setFocus();
            edit->end(false);
            for (const char* key : { "H", "E", "X" })
                edit->insert(QString::fromLatin1(key));
            EXPECT_EQ(edit->text(), QStringLiteral("HEX"));
            EXPECT_TRUE(markShows(page, p.mark, 139));
            EXPECT_TRUE(enabled(page, p.startButton));

            device(path).clearRequests();
            startRun(page, p.startButton);
            EXPECT_EQ(hexOf(225, path), std::vector<std::string>({ p.request }));
            EXPECT_TRUE(static_cast<CalibrationRunPage&>(page).calibrating());
            click(page, p.abortButton);
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, AStartRefusedForItsInitialsLeavesTheStripStateAndPrintAsTheyWere)
{
    const struct {
        const char* name;
        std::function<CalibrationRunPage&()> show;
        int startButton;
        int initialsEdit;
        int printButton;
    } pages[] = {
        { "actuator",
            [this]() -> CalibrationRunPage& {
                // Reached from the calibration hub, whose timer stops as its buttons leave it.
                select(CalibrationCode);
                page("CCalibrationMain").StopTimers();
                return showActuator();
            },
            Act::StartButton, Act::InitialsEdit, Act::PrintButton },
        { "stroke", [this]() -> CalibrationRunPage& { return showStroke(); }, Stroke::StartButton, Stroke::InitialsEdit,
            Stroke::PrintButton },
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        // Refused before the movement question: nothing is sent, and the
        // strip goes on reading the status at its 20000 ms period.
        const auto expectRefused = [&](CalibrationRunPage& page, const std::function<void()>& pressStart) {
            const std::optional<uint8_t> state = data().CalState;
            const bool printable = enabled(page, p.printButton);
            device().clearRequests();
            const qint64 refusedAt = clock().elapsedMs();
            const size_t asked = prompts().messages().size();
            pressStart();
            EXPECT_EQ(prompts().messages().size(), asked) << "refused before the movement question";
            EXPECT_TRUE(hexOf(225).empty());
            EXPECT_FALSE(page.calibrating());
            EXPECT_EQ(data().CalState, state);
            EXPECT_EQ(enabled(page, p.printButton), printable);
            clock().advance(20000);
            EXPECT_EQ(requestTimes(device(), QStringLiteral("202"), refusedAt, 20000).size(), 1u);
        };

        startOn(); // never calibrated: blanks stand where the initials go
        CalibrationRunPage& page = p.show();
        clock().advance(2000);
        expectRefused(page, [&] { click(page, p.startButton); });

        // After a whole run Print is offered; initials cleared by hand refuse
        // the next start (the handler checks whatever the button's state).
        page.setWindowText(p.initialsEdit, QStringLiteral("XYZ"));
        startRun(page, p.startButton);
        for (qint64 t = 0; t < 300000 && page.calibrating(); t += 100)
            clock().advance(100);
        ASSERT_FALSE(page.calibrating());
        ASSERT_TRUE(enabled(page, p.printButton));
        page.setWindowText(p.initialsEdit, QStringLiteral("AB"));
        expectRefused(page, [&] { page.OnStartCalibration(); });
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, EndOfAStrokeRunShowsTheDateAndInitialsFromTheirPlacesInTheDevicesText)
{
    struct Case {
        const char* stored; // the device's 14 characters at the end of the run
        const char* lastBy;
        bool startAgain; // the initials shown pass the check
    };
    // The initials are shown without the blanks the device pads them with:
    // what the edit holds is what the user sees, and what the check counts.
    const Case cases[] = {
        { "02/03/2031 XYZ", "XYZ", true },
        { "02/03/2031    ", "", false }, // a text kept without initials
        { "02/03/2031 AB ", "AB", false },
        { "02/03/2031  AB", "AB", false },
    };
    startOn();
    Stroke& page = showStroke();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        page.setWindowText(Stroke::InitialsEdit, QStringLiteral("XYZ"));
        startRun(page, Stroke::StartButton);
        ASSERT_TRUE(page.calibrating());
        scriptData(224, QByteArray(1, '\0') + QByteArray(c.stored));
        clock().advance(Stroke::PollMs);
        ASSERT_FALSE(page.calibrating());
        EXPECT_EQ(page.windowText(Stroke::LastDateEdit), QStringLiteral("02/03/2031"));
        EXPECT_EQ(page.windowText(Stroke::LastByEdit), QString::fromLatin1(c.lastBy));
        EXPECT_EQ(page.windowText(Stroke::InitialsEdit), QString::fromLatin1(c.lastBy));
        EXPECT_EQ(data().CalText.value(), QString::fromLatin1(c.stored)) << "the device's text stays as read";
        EXPECT_EQ(enabled(page, Stroke::StartButton), c.startAgain);
        EXPECT_TRUE(markShows(page, Stroke::InitialsMark, c.startAgain ? 139 : 138));
    }
}

TEST_F(StrokeCalibrationPages, ActuatorStartWritesTheSupplyAndTheStartAndEachTickReadsWhatTheModelHas)
{
    startOn();
    useKilopascal();
    Act& page = showActuator();
    page.setWindowText(Act::PressureEdit, QStringLiteral("310"));
    page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));

    device().clearRequests();
    startRun(page, Act::StartButton, Prompts::IdNo);
    EXPECT_EQ(joined(sent()), "") << "No: nothing sent";
    EXPECT_TRUE(page.timerArmed(StripPage::StripTimerId));
    const Prompts::Message question = prompts().messages().back();
    EXPECT_EQ(Prompts::captionOf(question), QStringLiteral("Serrat XD HART CLIPWELL"));
    EXPECT_EQ(question.buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(question.icon, Prompts::Icon::Question);

    startRun(page, Act::StartButton);
    EXPECT_EQ(hexOf(201),
        std::vector<std::string>(
            { "0C C9 0A EE 00 F6 00 00 69 00 00 79 18", "0C C9 0A EE 00 F6 00 00 63 00 00 11 8F" }));
    EXPECT_EQ(hexOf(225), std::vector<std::string>({ calText(2, "02/03/2031 XYZ") }));
    EXPECT_FALSE(page.timerArmed(StripPage::StripTimerId));
    EXPECT_TRUE(page.calibrating());
    EXPECT_FALSE(enabled(page, Act::StartButton));
    EXPECT_TRUE(enabled(page, Act::AbortButton));
    EXPECT_FALSE(enabled(page, Act::BackButton));
    EXPECT_FALSE(enabled(page, Act::FrictionButton));

    // The K90 drives a spring-return actuator: bit 0x20 of 0x28 says port 2 is not in use.
    ASSERT_TRUE(page.port2Unavailable());
    device().clearRequests();
    clock().advance(Act::PollMs);
    EXPECT_EQ(tickOf(sent()), "224, 228, 200 word 0x62, 200 word 0x5f, 200 word 0x61, 202");

    // Leaving for the dashboard aborts the run and puts the device's supply
    // words back: the dashboard shows the supply with the full scale it holds.
    select(1);
    clock().advance(5000);
    EXPECT_NEAR(
        AppFrameTest::page<CAdvDashboard>().supplyDial()->value(), device().physics().supplyPsi / 0.145037738, 0.5);
}

TEST_F(StrokeCalibrationPages, ActuatorStartWritesTheSupplyInPsiAsTheWordNearestTheValueTyped)
{
    // Long 0x69 takes the supply in hundredths of the unit shown, long 0x63 in
    // hundredths of a psi: 4.5 bar is 6526.8 (14.504 psi to the bar), 3.37
    // kg/cm2 4792.1 (14.22), 310 kPa 4495 (0.145); the word above or below,
    // whichever is nearer, not the one a rounded-up display value gives.
    struct Case {
        const char* what;
        uint8_t unit;
        const char* typed;
        uint32_t display;
        uint32_t psi;
        const char* requests[2];
        bool psiFullScaleChangedSinceTheShowing = false;
        // How the read of long 0x63 fails on the last showing before the Start.
        SimFault psiReadAtTheShowing = SimFault::NoResponse;
    };
    const Case cases[] = {
        { "4.5 bar", 7, "4.5", 450, 6527,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 01 C2", "0C C9 0A EE 00 F6 00 00 63 00 00 19 7F" } },
        { "3.37 kg/cm2", 10, "3.37", 337, 4792,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 01 51", "0C C9 0A EE 00 F6 00 00 63 00 00 12 B8" } },
        { "310 kPa", 12, "310", 31000, 4495,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 79 18", "0C C9 0A EE 00 F6 00 00 63 00 00 11 8F" } },
        // A percent of the psi full scale the device holds at the Start:
        // 40 psi, not the 60 it held when the page was first shown.
        { "50 % of 40 psi", 57, "50", 5000, 2000,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 13 88", "0C C9 0A EE 00 F6 00 00 63 00 00 07 D0" }, true },
        { "50 % of 40 psi, the showing's read cut short", 57, "50", 5000, 2000,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 13 88", "0C C9 0A EE 00 F6 00 00 63 00 00 07 D0" }, true,
            SimFault::ShortReply },
        { "50 % of 40 psi, the showing's read answered for another variable", 57, "50", 5000, 2000,
            { "0C C9 0A EE 00 F6 00 00 69 00 00 13 88", "0C C9 0A EE 00 F6 00 00 63 00 00 07 D0" }, true,
            SimFault::MiscOtherAddress },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + " " + c.what);
            startOn(path);
            device(path).respond(221, QByteArray("\x39\x20", 2).append(char(c.unit)));
            Act& page = showActuator();
            if (c.psiFullScaleChangedSinceTheShowing) {
                device(path).setMiscLong(0x63, 6000);
                showActuator();
                ASSERT_TRUE(page.unitToPsi());
                ASSERT_DOUBLE_EQ(*page.unitToPsi(), 0.6);
                device(path).setMiscLong(0x63, 4000);
                SimTestHooks::faults(device(path)).injectOnMiscLong(c.psiReadAtTheShowing, 1, 0x63);
                showActuator();
                EXPECT_EQ(page.unitToPsi(), std::nullopt) << "no factor of the 60 psi the showing before read";
            }
            page.setWindowText(Act::PressureEdit, QString::fromLatin1(c.typed));
            page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
            device(path).clearRequests();
            startRun(page, Act::StartButton);
            EXPECT_EQ(hexOf(201, path), std::vector<std::string>({ c.requests[0], c.requests[1] }));
            EXPECT_EQ(device(path).miscLong(0x69), c.display);
            EXPECT_EQ(device(path).miscLong(0x63), c.psi);
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, EachRunReadsTheStateEveryPeriodOfItsOwnPollTimer)
{
    // The actuator calibration polls every 4000 ms, the stroke calibration every 2000 ms.
    const std::pair<bool, std::vector<qint64>> runs[]
        = { { true, { 4000, 8000, 12000 } }, { false, { 2000, 4000, 6000, 8000 } } };
    for (const auto& [actuatorRun, at] : runs) {
        SCOPED_TRACE(actuatorRun ? "actuator" : "stroke");
        startOn();
        FormPage& page = actuatorRun ? static_cast<FormPage&>(showActuator()) : showStroke();
        page.setWindowText(actuatorRun ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("XYZ"));
        device().clearRequests();
        startRun(page, actuatorRun ? int(Act::StartButton) : int(Stroke::StartButton));
        const qint64 started = clock().elapsedMs();
        clock().advance(at.back());
        EXPECT_EQ(requestTimes(device(), QStringLiteral("224"), started, at.back()), at);
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, OnTheSmallerModelTheSupplySensorTakesThePortTwoPlace)
{
    startOn(K40Path);
    Act& page = showActuator();
    EXPECT_EQ(page.windowText(Act::Port2Label), QStringLiteral("Supply"));
    EXPECT_FALSE(page.control(Act::FirstFlagLabel + 8)->isVisibleTo(&page));
    EXPECT_EQ(page.windowText(Act::FirstFlagLabel + 2), QStringLiteral("0% Pos Out of Range"));
    EXPECT_EQ(page.flagLed(2), nullptr);
    ASSERT_NE(page.flagLed(3), nullptr);
    EXPECT_EQ(FormPage::idOf(page.flagLed(3).get()), Act::FirstPositionLedK40);
    EXPECT_TRUE(page.control(Act::ZeroSupplyButton)->isVisibleTo(&page));
    EXPECT_TRUE(enabled(page, Act::ZeroSupplyButton));

    page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
    startRun(page, Act::StartButton);
    EXPECT_FALSE(enabled(page, Act::ZeroSupplyButton));
    device(K40Path).clearRequests();
    clock().advance(Act::PollMs);
    EXPECT_EQ(tickOf(sent(K40Path)),
        "224, 228, 200 word 0x62, 200 word 0x5f, 200 word 0x61, 200 word 0x67, "
        "200 word 0x64, 200 word 0x66, 202");
    // Leaving through the tree aborts on the device before the timers stop.
    device(K40Path).clearRequests();
    select(CalibrationCode);
    ASSERT_EQ(hexOf(225, K40Path).size(), 1u);
    EXPECT_EQ(hexOf(225, K40Path).front().substr(0, 11), "11 E1 0F 33");
    EXPECT_FALSE(page.timerArmed(Act::PollTimerId));

    // Zero Supply asks first; OK leads to the zero capture.
    showActuator();
    prompts().answerMessage(Prompts::IdCancel, Act::ZeroSupplyQuestion);
    click(page, Act::ZeroSupplyButton);
    EXPECT_EQ(app().shownPage(), &page);
    prompts().answerMessage(Prompts::IdOk, Act::ZeroSupplyQuestion);
    click(page, Act::ZeroSupplyButton);
    EXPECT_EQ(Prompts::captionOf(prompts().messages().back()), QStringLiteral("ZERO SUPPLY"));
    EXPECT_EQ(prompts().messages().back().buttons, Prompts::Buttons::OkCancel);
    EXPECT_EQ(app().shownPage(), &this->page("CCalibrationZeroSupply"));
}

TEST_F(StrokeCalibrationPages, StrokeStartTrimsTheInitialsAndPadsTheTextAndEachTickReadsStateFlagsAndPosition)
{
    startOn();
    Stroke& page = showStroke();
    page.setWindowText(Stroke::InitialsEdit, QStringLiteral(" AB"));
    device().clearRequests();
    startRun(page, Stroke::StartButton);
    EXPECT_EQ(hexOf(225), std::vector<std::string>({ calText(1, "02/03/2031 AB ") }));
    device().clearRequests();
    clock().advance(Stroke::PollMs);
    EXPECT_EQ(tickOf(sent()), "224, 228, 202, 202");

    // Leaving through the tree aborts on the device before the timers stop,
    // with the text the tick's state read brought (the device's last one).
    device().clearRequests();
    select(1);
    EXPECT_EQ(hexOf(225), std::vector<std::string>({ calText(0x33, QByteArray(14, ' ')) }));
    EXPECT_FALSE(page.calibrating());
    EXPECT_FALSE(page.timerArmed(Stroke::PollTimerId));
    EXPECT_FALSE(page.timerArmed(StripPage::StripTimerId));
    EXPECT_EQ(page.windowText(Stroke::StateEdit), Stroke::AbortedText);
}

TEST_F(StrokeCalibrationPages, ForcedStatesShowTheirTextsAndProgressOnBothPages)
{
    startOn();
    // Without supply the valve cannot stroke: no run completes under the
    // forced states, and Abort ends each.
    device().setSupplyPsi(0);
    struct Case {
        int state;
        const char* actuatorText;
        const char* strokeText;
        int progress; // -1: unchanged
    };
    const Case cases[] = {
        { 28, "Waiting for valve to stop opening...", "Waiting for valve to stop opening", 8 },
        { 32, "Pressure calibration in progress...", "Pressure calibration in progress", 12 },
        { 39, "Waiting for valve to stop opening", "Waiting for valve to stop opening", 19 },
        { 60, "Friction calibration in progress...", "Friction calibration in progress...", -1 },
        { 44, "Calibration In progress...", "Calibration In progress...", 24 },
        { 48, "Pressure calibration timed out", "Pressure calibration timed out", -1 },
    };
    for (int which = 0; which < 2; ++which) {
        FormPage& page = which == 0 ? static_cast<FormPage&>(showActuator()) : showStroke();
        const int initials = which == 0 ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit);
        const int state = which == 0 ? int(Act::StateEdit) : int(Stroke::StateEdit);
        const int bar = which == 0 ? int(Act::ProgressBar) : int(Stroke::ProgressBar);
        const int poll = which == 0 ? Act::PollTimerId : Stroke::PollTimerId;
        const int ms = which == 0 ? Act::PollMs : Stroke::PollMs;
        page.setWindowText(initials, QStringLiteral("XYZ"));
        startRun(page, which == 0 ? int(Act::StartButton) : int(Stroke::StartButton));
        int last = progress(page, bar);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.state);
            device().forceCalibrationState(c.state);
            clock().advance(ms);
            EXPECT_EQ(page.windowText(state).toStdString(), which == 0 ? c.actuatorText : c.strokeText);
            EXPECT_EQ(progress(page, bar), c.progress < 0 ? last : c.progress);
            EXPECT_TRUE(page.timerArmed(poll)) << "the run goes on";
            last = progress(page, bar);
        }
        click(page, which == 0 ? int(Act::AbortButton) : int(Stroke::AbortButton));
        EXPECT_EQ(page.windowText(state), Act::AbortedText);
    }
}

TEST_F(StrokeCalibrationPages, WholeRunsCalibrateTheValveAndEndWithTheNewDateAndInitials)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        Act& page = showActuator();
        page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        startRun(page, Act::StartButton);
        QStringList texts;
        double lowest = 100.0, highest = 0.0;
        for (qint64 t = 0; t < 300000 && page.calibrating(); t += 100) {
            clock().advance(100);
            const double position = device(path).valve().positionPercent();
            lowest = std::min(lowest, position);
            highest = std::max(highest, position);
            const QString text = page.windowText(Act::StateEdit);
            if (!text.isEmpty() && (texts.isEmpty() || texts.back() != text))
                texts << text;
        }
        ASSERT_FALSE(page.calibrating());
        // The poll sees some states of each phase; the phases come in their order.
        const QSet<QString> pressureTexts { "Calibrating pressure", "Pressure calibration in progress...",
            "Pressure calibration in progress" };
        const QSet<QString> actuatorStrokeTexts { "Waiting for valve to start closing...", "Valve is closing now",
            "Setting feedback offset", "Waiting for valve to begin opening", "Waiting for valve to stop opening...",
            "Detecting FB direction", "Stroke calibration in progress", "Detecting IL Offset" };
        QString phases;
        for (const QString& text : texts) {
            const QChar phase = pressureTexts.contains(text)                    ? QLatin1Char('P')
                : actuatorStrokeTexts.contains(text)                            ? QLatin1Char('S')
                : text == QStringLiteral("Friction calibration in progress...") ? QLatin1Char('F')
                                                                                : QLatin1Char('?');
            if (phases.isEmpty() || phases.back() != phase)
                phases += phase;
        }
        EXPECT_EQ(phases, QStringLiteral("PSF?")) << joined(texts);
        EXPECT_LT(lowest, 1.0);
        EXPECT_GT(highest, 99.0);
        EXPECT_EQ(texts.back(), Act::CompletedText);
        EXPECT_EQ(progress(page, Act::ProgressBar), 27);
        EXPECT_EQ(page.windowText(Act::LastDateEdit), QStringLiteral("02/03/2031"));
        EXPECT_EQ(page.windowText(Act::LastByEdit), QStringLiteral("XYZ"));
        EXPECT_TRUE(enabled(page, Act::PrintButton));
        EXPECT_TRUE(enabled(page, Act::BackButton));
        EXPECT_TRUE(page.timerArmed(StripPage::StripTimerId));
        clock().advance(Act::PollMs);
        EXPECT_FALSE(page.timerArmed(Act::PollTimerId)) << "one last tick stops the poll";
        // The stroke run: stroke states only, the position edit following the valve.
        Stroke& strokePage = showStroke();
        strokePage.setWindowText(Stroke::InitialsEdit, QStringLiteral("KLM"));
        startRun(strokePage, Stroke::StartButton);
        const QSet<QString> strokeTexts { "Waiting for valve to start closing", "Valve is closing now",
            "Setting feedback offset", "Waiting for valve to begin opening", "Waiting for valve to stop opening",
            "Detecting FB direction", "Stroke calibration in progress", "Detecting IL Offset" };
        int positionsChecked = 0;
        for (qint64 t = 0; t < 300000 && strokePage.calibrating(); t += Stroke::PollMs) {
            clock().advance(Stroke::PollMs);
            if (!strokePage.calibrating())
                break;
            EXPECT_TRUE(strokeTexts.contains(strokePage.windowText(Stroke::StateEdit)))
                << strokePage.windowText(Stroke::StateEdit).toStdString();
            EXPECT_NEAR(
                strokePage.windowText(Stroke::PositionEdit).toDouble(), int16_t(data().Status->Position) * 0.01, 1e-9);
            EXPECT_NEAR(
                strokePage.windowText(Stroke::PositionEdit).toDouble(), device(path).valve().positionPercent(), 0.01);
            ++positionsChecked;
        }
        EXPECT_GT(positionsChecked, 2);
        EXPECT_EQ(strokePage.windowText(Stroke::StateEdit), Stroke::CompletedText);
        EXPECT_EQ(strokePage.windowText(Stroke::LastByEdit), QStringLiteral("KLM"));
        EXPECT_TRUE(enabled(strokePage, Stroke::PrintButton));
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, GaugesComputeFromTheSignedWordsAndShowAnUnusedPortTwoAsUnavailable)
{
    startOn();
    device().setMiscLong(0x69, 6000);
    device().setMiscWord(0x5F, 3000);
    device().setMiscWord(0x61, 26000);
    Act& page = showActuator();
    // The live count 16000 comes once, for the monitor pass.
    scriptData(200, QByteArray::fromHex("EE0062") + QByteArray::fromHex("3E80") + QByteArray::fromHex("FE00000000"));
    page.UpdateMonitor();
    EXPECT_NEAR(page.gauge(1)->value(), 30.0, 1e-4);
    EXPECT_EQ(page.gauge(1)->valueText(), QStringLiteral("30.00"));
    EXPECT_EQ(page.windowText(Act::Port1CountEdit), QStringLiteral("16000"));

    device().setMiscWord(0x61, 0);
    page.UpdateMonitor();
    EXPECT_EQ(page.gauge(1)->value(), 0.0);
    EXPECT_EQ(page.gauge(1)->valueText(), QStringLiteral("0.00"));

    ASSERT_TRUE(page.port2Unavailable());
    EXPECT_EQ(page.gauge(2)->unitText(), QString());
    EXPECT_EQ(page.gauge(2)->valueText(), QStringLiteral("Disabled"));
    EXPECT_FALSE(page.gauge(2)->active()) << "no needle at a pressure";
    EXPECT_EQ(page.windowText(Act::Port2CountEdit), QString());
    EXPECT_EQ(page.flagLed(2)->litColor(), 0x006400u);
    EXPECT_EQ(app().records().m_ActuatorCalibReport.m_strSuppP2Lbl.toQString(), QStringLiteral("Port2 Not Available"));
}

TEST_F(StrokeCalibrationPages, PortTwoDialSaysDisabledOnTheK90ThroughEveryMonitorPassAndShowsTheSupplyOnTheK40)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        const bool k40 = path == K40Path;
        startOn(path);
        Act& page = showActuator();
        const auto expectPort2 = [&](const char* when) {
            SCOPED_TRACE(when);
            const IAngularGaugePtr& dial = page.gauge(2);
            if (!k40) {
                EXPECT_EQ(dial->valueText(), QStringLiteral("Disabled"));
                EXPECT_EQ(dial->unitText(), QString());
                EXPECT_FALSE(dial->active()) << "the needle stands at no pressure";
                EXPECT_EQ(dial->value(), dial->scaleMin());
                return;
            }
            // The smaller model's second dial is its supply: a pressure with its needle there.
            EXPECT_TRUE(dial->active());
            EXPECT_EQ(dial->unitText(), QStringLiteral("psi"));
            EXPECT_NEAR(dial->value(), device(path).miscLong(0x69) * 0.01, 0.5);
            EXPECT_EQ(dial->valueText().trimmed(), NumberText::format("%.2f", dial->value()));
        };
        expectPort2("as the page opens");
        page.UpdateMonitor();
        expectPort2("after a monitor pass");
        page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        startRun(page, Act::StartButton);
        clock().advance(Act::PollMs * 3);
        expectPort2("while a run polls");
        click(page, Act::AbortButton);
        expectPort2("after the abort");
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, APortTwoFlagOrCountTheDeviceDidNotAnswerShowsNoPortTwoPressureOrCount)
{
    // A K90 with port 2 in use: with the flag's reply lost the page cannot
    // tell, and shows no port 2 pressure or count rather than treating the
    // unanswered flag as "in use".
    const struct {
        const char* name;
        uint8_t lost;
        bool port2Shown;
        bool port1CountShown;
        bool port2CountShown;
    } rows[] = {
        { "all answered", 0, true, true, true },
        { "the port 2 flag (byte 0x28)", 0x28, false, true, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startOn(K90Path);
        device().setMiscByte(0x28, uint8_t(device().miscByte(0x28) & ~0x20));
        if (row.lost)
            SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, row.lost);
        Act& page = showActuator();
        // Not "Disabled" either: the device did not say it has no port 2.
        EXPECT_NE(page.gauge(2)->valueText(), QStringLiteral("Disabled"));
        EXPECT_TRUE(page.gauge(2)->active()) << "nor the face of a dial that is off";
        EXPECT_EQ(page.gauge(2)->showsNoValue(), !row.port2Shown);
        if (!row.port2Shown) {
            EXPECT_EQ(page.gauge(2)->valueText(), QString());
            EXPECT_EQ(page.gauge(2)->unitText(), QString());
            EXPECT_EQ(app().records().m_ActuatorCalibReport.m_strSuppP2Lbl.toQString(), QString());
        }
        EXPECT_EQ(page.windowText(Act::Port1CountEdit).isEmpty(), !row.port1CountShown);
        EXPECT_EQ(page.windowText(Act::Port2CountEdit).isEmpty(), !row.port2CountShown);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(StrokeCalibrationPages, TooLittleSupplyHoldsTheProblemStateUntilAbortWhichKeepsTheOldCalibration)
{
    startOn();
    Act& page = showActuator();
    const QString oldDate = page.windowText(Act::LastDateEdit);
    device().setSupplyPsi(5.0);
    page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
    startRun(page, Act::StartButton);
    ASSERT_TRUE(waitForState(page, Act::StateEdit, QStringLiteral("Pressure problem in stroke calibration")));
    clock().advance(60000);
    EXPECT_EQ(page.windowText(Act::StateEdit), QStringLiteral("Pressure problem in stroke calibration"));
    EXPECT_TRUE(page.flagLed(0)->lit()) << "supply";
    EXPECT_TRUE(page.flagLed(3 + 4)->lit()) << "no motion";
    EXPECT_FALSE(page.flagLed(3 + 2)->lit());
    EXPECT_EQ(app().records().m_ActuatorCalibReport.m_bNoMoTO, 1);

    device().clearRequests();
    click(page, Act::AbortButton);
    ASSERT_EQ(hexOf(225).size(), 1u);
    EXPECT_EQ(hexOf(225).front(), calText(0x33, data().CalText.value().toLatin1()));
    EXPECT_EQ(page.windowText(Act::StateEdit), QStringLiteral("Calibration Aborted"));
    EXPECT_TRUE(enabled(page, Act::StartButton));
    EXPECT_FALSE(enabled(page, Act::AbortButton));

    device().setSupplyPsi(60.0);
    device().setAnalogCommand(70.0);
    clock().advance(20000);
    EXPECT_NEAR(device().valve().positionPercent(), 70.0, 2.0) << "the valve follows its command again";
    showActuator();
    EXPECT_EQ(page.windowText(Act::LastDateEdit), oldDate);
}

TEST_F(StrokeCalibrationPages, StrokeTooShortLightsItsFlagAndMarksTheReportUntilACleanRun)
{
    startOn();
    ValveModelParams params = device().physics();
    params.strokeIn = 0.2;
    device().setPhysics(params);
    Stroke& page = showStroke();
    page.setWindowText(Stroke::InitialsEdit, QStringLiteral("SHT"));
    startRun(page, Stroke::StartButton);
    ASSERT_TRUE(waitForState(page, Stroke::StateEdit, Stroke::CompletedText));
    EXPECT_TRUE(page.flagLed(2)->lit()) << "Fdbk Range Small";
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    click(page, Stroke::PrintButton);
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalFdbkSmall")), QStringLiteral("X"));

    params.strokeIn = 1.5;
    device().setPhysics(params);
    startRun(page, Stroke::StartButton);
    EXPECT_FALSE(page.flagLed(2)->lit()) << "a new start clears the flags";
    clock().advance(Stroke::PollMs);
    ASSERT_TRUE(waitForState(page, Stroke::StateEdit, Stroke::CompletedText));
    EXPECT_FALSE(page.flagLed(2)->lit());
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    click(page, Stroke::PrintButton);
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalFdbkSmall")), QString());
}

TEST_F(StrokeCalibrationPages, PrintedReportsCarryThePagesTextsAndTheDevicesWords)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        useKilopascal(path);
        Act& page = showActuator();
        page.setWindowText(Act::PressureEdit, QStringLiteral("310"));
        page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        startRun(page, Act::StartButton);
        ASSERT_TRUE(waitForState(page, Act::StateEdit, Act::CompletedText));
        device(path).setMiscWord(0x50, 4100);
        device(path).setMiscWord(0x51, 61000);
        device(path).setMiscWord(0x11, 4951);

        const QString pdf = tempPath(QStringLiteral("Actuator.pdf"));
        prompts().answerFile(pdf, QStringLiteral("Save Actuator Calibration ReportAs"));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(page, Act::PrintButton);
        const bool k40 = path == K40Path;
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        const QString friction = QString::number(std::lround(device(path).physics().dynamicFrictionLbf));
        for (const QString& expected : { QStringLiteral("Actuator / Stroke / Friction Calibration Report"),
                 QStringLiteral("Calibrated by:"), QStringLiteral("XYZ"), QStringLiteral("310"), QStringLiteral("kPa"),
                 QStringLiteral("56900"), k40 ? QStringLiteral("Supply") : QStringLiteral("Port2"),
                 // the device's own revisions, as its identity reply gives them
                 k40 ? QStringLiteral("DEVICE VERSION: Rev 2, Software 12, Hardware 4")
                     : QStringLiteral("DEVICE VERSION: Rev 1, Software 3, Hardware 1"),
                 // each model's own definition file, by the text only that file holds
                 k40 ? QStringLiteral("K40 positioner") : QStringLiteral("K90 positioner") })
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalILO")), QStringLiteral("50"));
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalFricValue")), friction);
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPort2Lbl")),
            k40 ? QStringLiteral("Supply") : QStringLiteral("Port2"));
        QFile::remove(
            ReportTestSupport::artifactPath(QStringLiteral("ActuatorCalibrationReport_%1.pdf").arg(k40 ? 40 : 90)));
        QFile::copy(pdf,
            ReportTestSupport::artifactPath(QStringLiteral("ActuatorCalibrationReport_%1.pdf").arg(k40 ? 40 : 90)));

        {
            // The stroke report from the stroke page, with the same device words.
            Stroke& strokePage = showStroke();
            const QString strokePdf = tempPath(QStringLiteral("Stroke.pdf"));
            prompts().answerFile(strokePdf, QStringLiteral("Save Stroke Calibration ReportAs"));
            prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
            strokePage.OnPrintReport();
            ScriptedPrompts::Record dialog;
            for (const auto& record : prompts().records())
                if (record.kind == ScriptedPrompts::Kind::File)
                    dialog = record;
            EXPECT_EQ(dialog.dialog.initialName,
                k40 ? QStringLiteral("PV-102_StrokeCalibrationReport_2031_2_3_9h_41m")
                    : QStringLiteral("PV-101_StrokeCalibrationReport_2031_2_3_9h_41m"));
            const QString strokeText = ReportTestSupport::pdfText(strokePdf).simplified();
            for (const char* expected : { "Stroke Calibration Report", "O% Pos Out Of Range", "No Motion time Out",
                     "56900", k40 ? "K40 positioner" : "K90 positioner",
                     k40 ? "DEVICE VERSION: Rev 2, Software 12, Hardware 4"
                         : "DEVICE VERSION: Rev 1, Software 3, Hardware 1" })
                EXPECT_TRUE(strokeText.contains(QString::fromLatin1(expected))) << expected;
            const QString artifact = ReportTestSupport::artifactPath(
                k40 ? QStringLiteral("StrokeCalibrationReport_40.pdf") : QStringLiteral("StrokeCalibrationReport.pdf"));
            QFile::remove(artifact);
            QFile::copy(strokePdf, artifact);
        }
        m_app.reset();
    }
}

class StrokeCalibrationReportOfEachPage : public StrokeCalibrationPages,
                                          public ::testing::WithParamInterface<std::tuple<const char*, bool>>
{
};

TEST_P(StrokeCalibrationReportOfEachPage, BothReportsPrintTheADRangeAsTheSpanOfThePositionCountsEitherWayRound)
{
    // The position sensor's counts the device holds at 0 % (word 0x50) and
    // at 100 % (word 0x51); a sensor worked the other way round has its
    // 100 % count below its 0 % count and spans as many counts.
    const struct {
        uint16_t zero, full;
        const char* range;
    } cases[] = {
        { 2000, 30000, "28000" },
        { 30000, 2000, "28000" },
        { 4100, 61000, "56900" },
        { 61000, 4100, "56900" },
        { 0, 65535, "65535" },
        { 17000, 17000, "0" },
    };
    const char* path = std::get<0>(GetParam());
    startOn(path);
    const bool strokePage = std::get<1>(GetParam());
    CalibrationRunPage& page = strokePage ? static_cast<CalibrationRunPage&>(showStroke()) : showActuator();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(path) + (strokePage ? ", stroke report, " : ", actuator report, ")
            + std::to_string(c.zero) + " to " + std::to_string(c.full));
        device(path).setMiscWord(0x50, c.zero);
        device(path).setMiscWord(0x51, c.full);
        const QString pdf = tempPath(QStringLiteral("Range.pdf"));
        QFile::remove(pdf);
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        page.OnPrintReport();
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalLoADVal")).toStdString(),
            std::to_string(c.zero));
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalHiADVal")).toStdString(),
            std::to_string(c.full));
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalADRange")).toStdString(), c.range);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString text = ReportTestSupport::pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("A/D Range:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.range))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("-") + QString::fromLatin1(c.range))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, StrokeCalibrationReportOfEachPage,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<const char*, bool>>& info) {
        return modelOf(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_stroke" : "_actuator");
    });

TEST_F(StrokeCalibrationPages, GrabbedPageShowsTheFlagColoursAndTheNeedleAtThePortPressure)
{
    startOn();
    device().setSupplyPsi(30.0); // below the low supply alarm
    Act& page = showActuator();
    page.resize(page.sizeHint().expandedTo(QSize(760, 620)));
    const QImage image = page.grab().toImage();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/pages_calibration");
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/actuator_calibration.png"));
    auto colourAt = [&](QWidget* widget) { return image.pixelColor(widget->mapTo(&page, widget->rect().center())); };
    const QColor supply = colourAt(page.flagLed(0).get());
    const QColor port1 = colourAt(page.flagLed(1).get());
    EXPECT_TRUE(supply.red() > 200 && supply.green() < 80) << "lit red";
    EXPECT_TRUE(port1.green() > 180 && port1.red() < 100) << "unlit green";
    // The needle stands at port 1's pressure as the device reports it.
    const double expected = device().valve().port1Psi();
    EXPECT_NEAR(page.gauge(1)->value(), expected, 0.2);
    EXPECT_NE(page.gauge(1)->needleAngle(), 225.0);
}

TEST_F(StrokeCalibrationPages, BackAndFrictionTolerancesLeadOnAndEveryControlHasItsTip)
{
    startOn();
    Act& page = showActuator();
    // The markers beside the initials and the pressure carry a tip only while their entry is refused.
    expectToolTips(page,
        withPositionFlagToolTips(
            {
                { StripPage::LedId, "LED status" },
                { StripPage::ActiveId,
                    "Active Indicator displays the highest priority active status indicator and its respective "
                    "number." },
                { StripPage::SourceId,
                    "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
                { Act::LastDateEdit, "Date of the last calibration." },
                { Act::LastByEdit, "Initials of the person performing the last actuator calibration." },
                { Act::TodayEdit, "System date" },
                { Act::InitialsEdit, "Initials of the person performing the calibration." },
                { Act::PressureEdit, "Supply Pressure - Value of the current supply pressure." },
                { Act::Port1Gauge, "Port1 Pressure" },
                { Act::Port2Gauge, "Port2 Pressure" },
                { Act::Port1CountEdit, "A/D Count value for Port 1." },
                { Act::Port2CountEdit, "A/D Count value for Port 2." },
                { Act::SupplyLed, "Calibration Flag - Loss of Supply" },
                { Act::Port1Led, "Calibration Flag - Port 1" },
                { Act::Port2Led, "Calibration Flag - Port 2" },
                { Act::StateEdit, "Reports the status of the calibration." },
                { Act::ProgressBar, "Indicates progress of the Calibration process." },
                { Act::BackButton, "Back to the Actuator Selection page." },
                { Act::StartButton, "Start new actuator calibration." },
                { Act::AbortButton, "Abort the actuator calibration." },
                { Act::FrictionButton, "Go to the Friction tolerance settings page" },
                { Act::PrintButton, "Print a calibration results to the default printer." },
            },
            Act::FirstPositionLedK90),
        { Act::InitialsMark, Act::PressureMark });
    expectToolTips(stroke(),
        withPositionFlagToolTips(
            {
                { StripPage::LedId, "LED status" },
                { StripPage::ActiveId,
                    "Active Indicator displays the highest priority active status indicator and its respective "
                    "number." },
                { StripPage::SourceId,
                    "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
                { Stroke::LastDateEdit, "Date of the last stroke calibration." },
                { Stroke::LastByEdit, "Initials of the last person to perform a stroke calibration." },
                { Stroke::TodayEdit, "System date" },
                { Stroke::InitialsEdit, "Initials of the person performing the calibration." },
                { Stroke::PositionEdit, "Estimated valve position." },
                { Stroke::StateEdit, "Status of current calibration stage." },
                { Stroke::ProgressBar, "Stroke calibration progress." },
                { Stroke::StartButton, "Start the stroke calibration." },
                { Stroke::AbortButton, "Abort the stroke calibration." },
                { Stroke::PrintButton, "Print a calibration results to the default printer." },
            },
            Stroke::FirstFlagLed),
        { Stroke::InitialsMark });

    click(page, Act::BackButton);
    EXPECT_EQ(app().shownPage(), &this->page("CCalibrationActuatorIntro"));
    EXPECT_FALSE(page.timerArmed(StripPage::StripTimerId));

    showActuator();
    click(page, Act::FrictionButton);
    EXPECT_EQ(app().shownPage(), &this->page("CValveHealthToleranceSettings"));
    EXPECT_FALSE(page.timerArmed(StripPage::StripTimerId));
}

TEST_F(StrokeCalibrationPages, UnderADecimalCommaLocaleTheSupplyShownIsTheSupplyWritten)
{
    startOn();
    device().setMiscLong(0x69, 1250);
    device().setMiscWord(0x5F, 3000);
    device().setMiscWord(0x61, 26000);
    UserLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.ok()) << "the de_DE.UTF-8 locale is missing";
    Act& page = showActuator();
    EXPECT_EQ(page.windowText(Act::PressureEdit), QStringLiteral("12.50"));
    scriptData(200, QByteArray::fromHex("EE0062") + QByteArray::fromHex("3E80") + QByteArray::fromHex("FE00000000"));
    page.UpdateMonitor();
    EXPECT_EQ(page.gauge(1)->valueText(), QStringLiteral(" 6.25"));

    page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
    device().clearRequests();
    startRun(page, Act::StartButton);
    // 12.50 psi: 1250 hundredths into both supply variables, not the 1200 of a text read back as 12.
    EXPECT_EQ(hexOf(201),
        std::vector<std::string>(
            { "0C C9 0A EE 00 F6 00 00 69 00 00 04 E2", "0C C9 0A EE 00 F6 00 00 63 00 00 04 E2" }));
}

TEST_F(StrokeCalibrationPages, PortOneCountShowsUnsignedAndTheSecondSensorsCountSigned)
{
    startOn(K40Path);
    Act& page = showActuator();
    scriptData(200, QByteArray::fromHex("EE00628000FE00000000"), K40Path);
    page.UpdateMonitor();
    EXPECT_EQ(page.windowText(Act::Port1CountEdit), QStringLiteral("32768"));

    // Every word read answers for 0x67: the others are not answered, and
    // port 1's count shows none rather than the one read before.
    QByteArray reply = QByteArray::fromHex("C80C0000");
    reply.append(QByteArray::fromHex("EE00678000FE00000000"));
    SimTestHooks::scriptReply(device(K40Path), 200, reply, -1);
    page.UpdateMonitor();
    SimTestHooks::clearScriptedReplies(device(K40Path));
    EXPECT_EQ(page.windowText(Act::Port2CountEdit), QStringLiteral("-32768"));
    EXPECT_EQ(page.windowText(Act::Port1CountEdit), QString());
}

TEST_F(StrokeCalibrationPages, EveryStateOfWholeRunsShowsItsTextsWholeAndApart)
{
    QStringList faults;
    // The page checked each time its state changes, and once the run is over.
    const auto follow = [&](const char* path, FormPage& page, int stateEdit, auto running) {
        QString last;
        for (qint64 t = 0; t < 300000 && running(); t += 100) {
            clock().advance(100);
            const QString state = page.windowText(stateEdit);
            if (state == last)
                continue;
            last = state;
            for (const QString& fault : PageLayoutCheck::faults(page))
                faults << QStringLiteral("%1 %2 \"%3\": %4").arg(QLatin1String(path), page.className(), state, fault);
        }
        for (const QString& fault : PageLayoutCheck::faults(page))
            faults << QStringLiteral("%1 %2 after the run: %3").arg(QLatin1String(path), page.className(), fault);
    };
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        Act& actuatorPage = showActuator();
        actuatorPage.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        startRun(actuatorPage, Act::StartButton);
        follow(path, actuatorPage, Act::StateEdit, [&] { return actuatorPage.calibrating(); });
        EXPECT_EQ(actuatorPage.windowText(Act::StateEdit), Act::CompletedText) << path;
        Stroke& strokePage = showStroke();
        strokePage.setWindowText(Stroke::InitialsEdit, QStringLiteral("KLM"));
        startRun(strokePage, Stroke::StartButton);
        follow(path, strokePage, Stroke::StateEdit, [&] { return strokePage.calibrating(); });
        EXPECT_EQ(strokePage.windowText(Stroke::StateEdit), Stroke::CompletedText) << path;
        m_app.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StrokeCalibrationPages, InitialsRefusedBeforeTheActuatorPageWasLeftDoNotHoldStartOffWhenItIsShownAgain)
{
    startOn();
    Act& page = showActuator();
    page.setWindowText(Act::InitialsEdit, QStringLiteral("AB"));
    ASSERT_FALSE(enabled(page, Act::StartButton));
    ASSERT_TRUE(markShows(page, Act::InitialsMark, 138));

    // Shown again, the page takes the device's initials as they are: Start
    // is offered, with no mark left to explain it otherwise, and a start the
    // device's blank initials refuse says why on the mark.
    select(1);
    showActuator();
    EXPECT_EQ(page.windowText(Act::InitialsEdit), QString());
    EXPECT_TRUE(markShows(page, Act::InitialsMark, 139));
    EXPECT_TRUE(enabled(page, Act::StartButton));
    device().clearRequests();
    click(page, Act::StartButton);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(hexOf(225).empty());
    EXPECT_TRUE(markShows(page, Act::InitialsMark, 138));
    EXPECT_EQ(page.control(Act::InitialsMark)->toolTip(), Act::InitialsTip);

    // Typed again as three letters, the start goes ahead.
    page.setWindowText(Act::InitialsEdit, QStringLiteral("KLM"));
    EXPECT_TRUE(enabled(page, Act::StartButton));
    startRun(page, Act::StartButton);
    EXPECT_EQ(hexOf(225), std::vector<std::string>({ "11 E1 0F 02 30 32 2F 30 33 2F 32 30 33 31 20 4B 4C 4D" }));
    click(page, Act::AbortButton);
}

namespace
{
// How a run on a calibration page ends.
enum class RunEnd { Completed, StartNotAnswered, Aborted };

const char* endName(RunEnd end)
{
    switch (end) {
    case RunEnd::Completed:
        return "completed";
    case RunEnd::StartNotAnswered:
        return "start not answered";
    case RunEnd::Aborted:
        break;
    }
    return "aborted";
}

// One of the two calibration run pages, by its controls.
struct RunPageIds {
    const char* name;
    bool actuator;
    int initials, state, start, abort, print, pollTimer, pollMs;
    int calibrationModeStatus; // the status the device raises while it runs
};
const RunPageIds RunPages[] = {
    { "actuator", true, Act::InitialsEdit, Act::StateEdit, Act::StartButton, Act::AbortButton, Act::PrintButton,
        Act::PollTimerId, Act::PollMs, 26 },
    { "stroke", false, Stroke::InitialsEdit, Stroke::StateEdit, Stroke::StartButton, Stroke::AbortButton,
        Stroke::PrintButton, Stroke::PollTimerId, Stroke::PollMs, 24 },
};
} // namespace

TEST_F(StrokeCalibrationPages, ReportsPrintTheRunsDateOperatorAndSupplyWhateverTheFieldsHoldAtPrint)
{
    // The device holds a calibration of 11/29/2030 by QRS at 60.00 psi. The
    // run goes with the supply typed and the initials ACT on 02/03/2031;
    // then the fields are changed without a run, and Print. A completed run
    // prints as the calibration, its supply as the word written gives it
    // back, not as it was typed; a run that did not complete prints as an
    // attempt on its own line, beside the calibration the device kept.
    const struct {
        RunEnd end;
        const char* state;
        const char* typedSupply;
        const char* written; // long 0x69 as the Start wrote it
        const char* calibrated; // date and initials printed as the calibration
        const char* printedState;
        const char* printedSupply;
        const char* attemptEnd; // nullptr: no attempt line
    } ends[] = {
        { RunEnd::Completed, "Calibration completed successfully", " 60 ", "00 00 17 70", "02/03/2031 ACT",
            "Calibration completed successfully", "60.00", nullptr },
        { RunEnd::StartNotAnswered, "Start not answered: calibration kept", "45.5", "00 00 11 C6", "11/29/2030 QRS",
            "Last calibration kept: the attempt was not completed", "60.00", "ended without the device taking it" },
        { RunEnd::Aborted, "Calibration Aborted", "45.5", "00 00 11 C6", "11/29/2030 QRS",
            "Last calibration kept: the attempt was not completed", "60.00", "Calibration Aborted" },
    };
    for (const RunPageIds& p : RunPages) {
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(p.name) + ", " + endName(e.end));
            startOn();
            device().setCalibrationText("11/29/2030 QRS");
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            if (p.actuator)
                page.setWindowText(Act::PressureEdit, QString::fromLatin1(e.typedSupply));
            page.setWindowText(p.initials, QStringLiteral("ACT"));
            if (e.end == RunEnd::StartNotAnswered)
                SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 225);
            device().clearRequests();
            startRun(page, p.start);
            if (p.actuator) {
                ASSERT_FALSE(hexOf(201).empty());
                EXPECT_EQ(hexOf(201).front(), "0C C9 0A EE 00 F6 00 00 69 " + std::string(e.written));
            }
            if (e.end == RunEnd::Completed) {
                ASSERT_TRUE(waitForState(page, p.state, QString::fromLatin1(e.state)));
            }
            if (e.end == RunEnd::Aborted) {
                clock().advance(p.pollMs);
                click(page, p.abort);
            }
            ASSERT_FALSE(page.calibrating());
            ASSERT_EQ(page.windowText(p.state), QString::fromLatin1(e.state));
            ASSERT_TRUE(enabled(page, p.print)) << "every end offers Print";

            page.setWindowText(p.initials, QStringLiteral("ZZZ"));
            if (p.actuator)
                page.setWindowText(Act::PressureEdit, QStringLiteral("45.00"));
            page.setWindowText(p.actuator ? int(Act::TodayEdit) : int(Stroke::TodayEdit), QStringLiteral("12/31/2031"));
            page.setWindowText(p.state, QStringLiteral("typed over"));
            const QString pdf = tempPath(QStringLiteral("Run.pdf"));
            QFile::remove(pdf);
            prompts().answerFile(pdf);
            prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
            click(page, p.print);
            const QString calibrated = QString::fromLatin1(e.calibrated);
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("LastCalDate")), calibrated.left(10));
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("NewCalBy")), calibrated.mid(11));
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalState")), e.printedState);
            const QString attempt = !e.attemptEnd
                ? QString()
                : QStringLiteral("02/03/2031 by ACT") + (p.actuator ? QStringLiteral(", supply 45.50 psi") : QString())
                    + QStringLiteral(": ") + QString::fromLatin1(e.attemptEnd);
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("CalAttempt")), attempt);
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("CalAttemptLbl")),
                e.attemptEnd ? QStringLiteral("Attempt Not Completed:") : QString());
            if (p.actuator) {
                EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPressure")),
                    QString::fromLatin1(e.printedSupply));
                EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPressureUnit")), "psi");
            }
            const QString text = ReportTestSupport::pdfText(pdf).simplified();
            for (const QString& expected :
                { calibrated.left(10), calibrated.mid(11), QString::fromLatin1(e.printedState),
                    attempt.isEmpty() ? calibrated.left(10) : QStringLiteral("Attempt Not Completed: ") + attempt })
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
            if (p.actuator) {
                EXPECT_TRUE(text.contains(QStringLiteral("Supply Pressure: ") + QString::fromLatin1(e.printedSupply)
                    + QStringLiteral(" psi")))
                    << text.toStdString();
            }
            // The run's operator is printed once: as the calibration, or on the attempt's line.
            EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bACT\\b"))), 1) << text.toStdString();
            for (const char* typed : { "ZZZ", "45.00", "12/31/2031", "typed over" })
                EXPECT_FALSE(text.contains(QString::fromLatin1(typed))) << typed << "\n" << text.toStdString();
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, BeforeAnyRunTheReportsPrintTheCalibrationAndSupplyTheDeviceHolds)
{
    startOn();
    device().setMiscLong(0x69, 5525);
    for (const RunPageIds& p : RunPages) {
        SCOPED_TRACE(p.name);
        // The device's record, as an earlier run left it.
        scriptData(224, QByteArray(1, '\0') + QByteArray("11/29/2030 QRS"));
        CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
        page.setWindowText(p.initials, QStringLiteral("ZZZ"));
        if (p.actuator)
            page.setWindowText(Act::PressureEdit, QStringLiteral("45.00"));
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        page.OnPrintReport();
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("LastCalDate")), "11/29/2030");
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("NewCalBy")), "QRS");
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalState")), QString());
        if (p.actuator) {
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPressure")), "55.25");
        }
    }
}

TEST_F(StrokeCalibrationPages, AnEndedRunShowsTheDeviceAtOnceAndOffersOnlyPrintAndStart)
{
    for (const RunPageIds& p : RunPages) {
        for (const RunEnd end : { RunEnd::Completed, RunEnd::StartNotAnswered, RunEnd::Aborted }) {
            SCOPED_TRACE(std::string(p.name) + ", " + endName(end));
            startOn();
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            page.setWindowText(p.initials, QStringLiteral("XYZ"));
            if (end == RunEnd::StartNotAnswered)
                SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 225);
            startRun(page, p.start);
            if (end == RunEnd::Completed) {
                // Up to the tick that reads the end; what that tick sent.
                for (qint64 t = 0; t < 300000 && page.calibrating(); t += 100) {
                    device().clearRequests();
                    clock().advance(100);
                }
            } else if (end == RunEnd::Aborted) {
                // Well into the run, a second after a poll: the valve has moved since.
                clock().advance(3 * p.pollMs + 1000);
                ASSERT_TRUE(page.calibrating());
                ASSERT_TRUE(device().statusActive(p.calibrationModeStatus));
                device().clearRequests();
                click(page, p.abort);
            }
            ASSERT_FALSE(page.calibrating());
            EXPECT_FALSE(device().statusActive(p.calibrationModeStatus));

            // At once, before any timer fires: the status read and shown,
            // the valve where it is, the device's calibration.
            const QStringList sentAtEnd = sent();
            EXPECT_TRUE(sentAtEnd.contains(QStringLiteral("202"))) << joined(sentAtEnd);
            EXPECT_GE(sentAtEnd.indexOf(QStringLiteral("224")), 0) << joined(sentAtEnd);
            EXPECT_GT(sentAtEnd.lastIndexOf(QStringLiteral("202")), sentAtEnd.indexOf(QStringLiteral("224")))
                << "the status read after the state: " << joined(sentAtEnd);
            EXPECT_FALSE(page.activeIndicator()->value().startsWith(QString::number(p.calibrationModeStatus) + " - "))
                << page.activeIndicator()->value().toStdString();
            EXPECT_EQ(page.activeIndicator()->value(), QStringLiteral("System Nominal"));
            if (!p.actuator) {
                EXPECT_NEAR(page.windowText(Stroke::PositionEdit).toDouble(), device().valve().positionPercent(), 0.05);
            }
            EXPECT_EQ(data().CalState, std::optional<uint8_t>(0)) << "the device's state, read";

            // Only Print and Start: no button sends a calibration code. A
            // device that kept no calibration gives back no initials, and
            // Start waits for the user's.
            EXPECT_FALSE(enabled(page, p.abort));
            EXPECT_EQ(enabled(page, p.start), end != RunEnd::StartNotAnswered);
            page.setWindowText(p.initials, QStringLiteral("XYZ"));
            EXPECT_TRUE(enabled(page, p.start));
            EXPECT_TRUE(enabled(page, p.print));
            device().clearRequests();
            page.OnAbortCalibration();
            prompts().answerFile(std::nullopt);
            prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
            click(page, p.print);
            EXPECT_TRUE(hexOf(225).empty()) << joined(sent());
            // Print reads the calibration it prints; the poll reads nothing more.
            device().clearRequests();
            clock().advance(2 * p.pollMs);
            EXPECT_TRUE(hexOf(225).empty()) << joined(sent());
            EXPECT_FALSE(sent().contains(QStringLiteral("224"))) << "the poll stopped: " << joined(sent());
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, AbortOrLeavingAfterTheDeviceEndedItsRunSendsNoCodeAndShowsTheEnd)
{
    // The device finishes its run between two polls; Abort (or leaving the
    // page) comes before the next poll has read the end.
    for (const RunPageIds& p : RunPages) {
        for (const bool leave : { false, true }) {
            SCOPED_TRACE(std::string(p.name) + (leave ? ", leaving" : ", Abort"));
            startOn();
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            page.setWindowText(p.initials, QStringLiteral("XYZ"));
            startRun(page, p.start);
            clock().advance(p.pollMs);
            ASSERT_TRUE(device().statusActive(p.calibrationModeStatus));
            for (qint64 t = 0; t < 300000 && device().statusActive(p.calibrationModeStatus); t += 10)
                clock().advance(10);
            ASSERT_FALSE(device().statusActive(p.calibrationModeStatus));
            ASSERT_TRUE(page.calibrating()) << "the page has not polled since the device ended";

            device().clearRequests();
            const QString told = QStringLiteral(
                "The device completed the calibration before the abort reached it: it keeps this calibration.");
            if (leave) {
                select(1);
            } else {
                prompts().answerMessage(Prompts::IdOk, told);
                click(page, p.abort);
            }
            // Abort goes out at once, the last poll having said the run goes
            // on; leaving reads the state first and sends nothing to a device
            // that ended its run.
            if (leave)
                EXPECT_TRUE(hexOf(225).empty()) << joined(sent());
            else
                EXPECT_EQ(sent().value(0), QStringLiteral("225")) << joined(sent());
            EXPECT_FALSE(page.calibrating());
            if (!leave) {
                // The run's end as the device has it, shown at once, and
                // told as a completion that came before the abort.
                EXPECT_EQ(page.windowText(p.state), told);
                EXPECT_EQ(page.shownCalibration().state, told);
                EXPECT_EQ(page.activeIndicator()->value(), QStringLiteral("System Nominal"));
                EXPECT_FALSE(enabled(page, p.abort));
                EXPECT_TRUE(enabled(page, p.start));
                EXPECT_TRUE(enabled(page, p.print));
                device().clearRequests();
                clock().advance(2 * p.pollMs);
                EXPECT_FALSE(sent().contains(QStringLiteral("224"))) << "the poll stopped: " << joined(sent());
            }
            m_app.reset();
        }
    }
}

namespace
{
// The writes a device received, in order: "W201 0x69=2000" for a long
// variable, "W225 code 2" for a calibration code, and any other write
// command the program sends by its number, so a write the test does not
// expect shows.
QStringList writesIn(const std::vector<SimRequest>& requests)
{
    const auto isWrite = [](int command) {
        return command == 182
            || (!HartCommandTable::IsReadCommand(command)
                && HartCommandTable::GetCommandName(command) != QStringLiteral("Unknown"));
    };
    QStringList out;
    for (const SimRequest& request : requests) {
        const auto at = [&](int k) { return uint8_t(request.bytes[k]); };
        if (request.command == 201 && request.bytes.size() >= 12 && at(7) != 254) {
            const uint32_t value = uint32_t(at(8)) << 24 | uint32_t(at(9)) << 16 | uint32_t(at(10)) << 8 | at(11);
            out << QStringLiteral("W201 0x%1=%2").arg(at(7), 2, 16, QLatin1Char('0')).arg(value);
        } else if (request.command == 225 && request.bytes.size() >= 3) {
            out << QStringLiteral("W225 code %1").arg(at(2));
        } else if (isWrite(request.command)) {
            out << QStringLiteral("W%1").arg(request.command);
        }
    }
    return out;
}
} // namespace

namespace
{

struct AbortDevice {
    const char* path;
    const char* held; // the device's calibration text; nullptr: never calibrated
    const char* heldSupply; // long 0x69 as the device holds it, put back after the abort
    bool abortRepliesLost;
    bool flagsRaised = false;
};

const AbortDevice AbortDevices[] = {
    { "Sim/K40/PV-102", "11/29/2030 QRS", "30.00", false },
    { "Sim/K90/PV-101", "07/14/2029 JKL", "60.00", false },
    { "Sim/K40/PV-102", nullptr, "30.00", false },
    { "Sim/K40/PV-102", "11/29/2030 QRS", "30.00", true },
    { "Sim/K90/PV-101", "07/14/2029 JKL", "60.00", false, true },
    { "Sim/K40/PV-102", "11/29/2030 QRS", "30.00", false, true },
};

} // namespace

class StrokeCalibrationAbortOfEachDevice : public StrokeCalibrationPages,
                                           public ::testing::WithParamInterface<std::tuple<AbortDevice, RunPageIds>>
{
};

TEST_P(StrokeCalibrationAbortOfEachDevice, AnAbortedCalibrationPrintsTheCalibrationTheDeviceKeptAndTheRunAsAnAttempt)
{
    // ABC starts a calibration on 02/03/2031 and aborts it five seconds in.
    // The page then shows the calibration the device kept, and the report
    // prints that one as the calibration (its date, operator and supply, as
    // the device holds them) and ABC's run on a line of its own, named as not
    // completed. A device never calibrated prints no date and no operator.
    // Where the device's replies from the start to the abort are lost, the
    // page cannot tell how the run ended: it says so, writes nothing back
    // (the device keeps the supply the run gave it), and Print asks the
    // device what it holds. Where the device raised calibration flags during ABC's run
    // (a stroke too short, the supply low, the port ranges too small), those
    // are the attempt's: the report prints no flag under the kept
    // calibration, while a run that completes with them prints them.
    // The flag fields both reports print.
    const QStringList strokeFlagFields { QStringLiteral("StrkCal0PosOutChk"), QStringLiteral("StrkCal100PosOutChk"),
        QStringLiteral("StrkCalFdbkSmall"), QStringLiteral("StrkCalILOTO"), QStringLiteral("StrkCalNoMoTO"),
        QStringLiteral("StrkCalNoSetTimeOut") };
    const AbortDevice& d = std::get<0>(GetParam());
    const RunPageIds& p = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(d.path) + ", " + p.name + (d.held ? "" : ", never calibrated")
        + (d.abortRepliesLost ? ", the replies from the start to the abort lost" : "")
        + (d.flagsRaised ? ", flags raised during the run" : ""));
    const bool k90 = std::string_view(d.path) == K90Path;
    startOn(d.path);
    if (d.held)
        device(d.path).setCalibrationText(d.held);
    // Port 2 is in use on a double-acting actuator of the larger
    // model; otherwise the report names it not available.
    const bool port2InUse = k90 && d.flagsRaised;
    if (d.flagsRaised) {
        ValveModelParams params = device(d.path).physics();
        params.strokeIn = 0.2;
        params.doubleActing = port2InUse;
        device(d.path).setPhysics(params);
        for (const int status : { 40, 45, 46 }) // supply low, port 1 and port 2 ranges too small
            device(d.path).setStatus(status, true);
    }
    CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
    const int lastDate = p.actuator ? int(Act::LastDateEdit) : int(Stroke::LastDateEdit);
    const int lastBy = p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit);
    const QString held = d.held ? QString::fromLatin1(d.held) : QString();
    if (p.actuator)
        page.setWindowText(Act::PressureEdit, QStringLiteral("20.00"));
    page.setWindowText(p.initials, QStringLiteral("ABC"));
    SimFaults& faults = SimTestHooks::faults(device(d.path));
    if (d.abortRepliesLost) {
        // The device takes the start and the abort; the program hears
        // nothing of them, nor of any state it reads in between.
        faults.inject(SimFault::CorruptChecksum, 1, 225);
        faults.inject(SimFault::NoResponse, 1000, 224);
    }
    startRun(page, p.start);
    clock().advance(5000);
    if (d.flagsRaised) {
        // On until the device finds the stroke too short; the abort
        // reads the flag it raised.
        constexpr int FeedbackRangeSmall = 56;
        for (qint64 t = 0; t < 300000 && !device(d.path).statusActive(FeedbackRangeSmall); t += 10)
            clock().advance(10);
        ASSERT_TRUE(device(d.path).statusActive(FeedbackRangeSmall));
    }
    ASSERT_TRUE(page.calibrating());
    if (d.abortRepliesLost)
        faults.inject(SimFault::CorruptChecksum, 1, 225);
    click(page, p.abort);
    if (d.abortRepliesLost) {
        // An abort not answered stops nothing: the next poll, lost as well,
        // sends it again, and the device answers that one.
        EXPECT_EQ(page.windowText(p.state), QStringLiteral("Abort not answered: sending again"));
        EXPECT_TRUE(page.calibrating());
        clock().advance(p.pollMs);
        faults.clear();
    }
    const QString ended = d.abortRepliesLost ? QStringLiteral("Outcome not read: calibration unknown")
                                             : QStringLiteral("Calibration Aborted");
    ASSERT_EQ(page.windowText(p.state), ended);
    if (d.flagsRaised) {
        const ILedRoundPtr& led
            = p.actuator ? static_cast<Act&>(page).flagLed(5) : static_cast<Stroke&>(page).flagLed(2);
        ASSERT_TRUE(led->lit()) << "the page saw Fdbk Range Small";
    }
    // Unanswered, which calibration the device holds is not known.
    EXPECT_EQ(page.windowText(lastDate).trimmed(), d.abortRepliesLost ? QStringLiteral("Not read") : held.left(10));
    EXPECT_EQ(page.windowText(lastBy), d.abortRepliesLost ? QStringLiteral("Not read") : held.mid(11));
    EXPECT_NE(data().CalText.value_or(QString()).trimmed(), QStringLiteral("02/03/2031 ABC"))
        << "the run's text is never the device's";

    const QString pdf = tempPath(QStringLiteral("Aborted.pdf"));
    QFile::remove(pdf);
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    click(page, p.print);
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("LastCalDate")).trimmed(), held.left(10));
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("NewCalBy")), held.mid(11));
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalState")),
        d.abortRepliesLost ? ended : QStringLiteral("Last calibration kept: the attempt was not completed"));
    const QString attempt = QStringLiteral("02/03/2031 by ABC")
        + (p.actuator ? QStringLiteral(", supply 20.00 psi") : QString())
        + (d.abortRepliesLost ? QStringLiteral(": outcome not read from the device")
                              : QStringLiteral(": Calibration Aborted"));
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("CalAttempt")), attempt);
    // Nothing was put back after a run whose end was not read.
    const QString printedSupply = d.abortRepliesLost ? QStringLiteral("20.00") : QString::fromLatin1(d.heldSupply);
    if (p.actuator) {
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPressure")), printedSupply);
    }

    const QString text = ReportTestSupport::pdfText(pdf);
    const QString flat = text.simplified();
    EXPECT_TRUE(flat.contains(QStringLiteral("Attempt Not Completed: ") + attempt)) << flat.toStdString();
    if (d.held) {
        for (const QString& kept : { held.left(10), held.mid(11) })
            EXPECT_TRUE(flat.contains(kept)) << kept.toStdString() << "\n" << flat.toStdString();
    }
    if (p.actuator) {
        EXPECT_TRUE(flat.contains(QStringLiteral("Supply Pressure: ") + printedSupply)) << flat.toStdString();
    }
    // ABC and the run's date are printed on the attempt's line only:
    // nothing reads as a calibration ABC did.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("ABC")) || line.contains(QStringLiteral("02/03/2031"))) {
            EXPECT_TRUE((QStringLiteral("Attempt Not Completed: ") + attempt).contains(line.simplified()))
                << line.toStdString() << "\n"
                << text.toStdString();
        }
    EXPECT_EQ(flat.count(QStringLiteral("ABC")), 1) << flat.toStdString();
    EXPECT_FALSE(flat.contains(QStringLiteral("State: Calibration Aborted"))) << flat.toStdString();
    for (const QString& field : strokeFlagFields)
        EXPECT_EQ(reportField(page, page.reportControl(), field), QString()) << field.toStdString();
    if (p.actuator) {
        QStringList pressureFlags { QStringLiteral("SuppLoChk"), QStringLiteral("SuppP1Chk") };
        if (k90)
            pressureFlags << QStringLiteral("SuppP2Chk");
        for (const QString& field : pressureFlags)
            EXPECT_EQ(reportField(page, page.reportControl(), field), QString()) << field.toStdString();
        EXPECT_EQ(
            reportField(page, page.reportControl(), QStringLiteral("SuppLoLbl")), QStringLiteral("Supply Pressure"));
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppP1Lbl")), QStringLiteral("Port1"));
        if (k90) {
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppP2Lbl")),
                port2InUse ? QStringLiteral("Port2") : QStringLiteral("Port2 Not Available"));
        }
    }
    if (d.flagsRaised) {
        // The same flags raised on a run that completes are that
        // calibration's own: its report prints them.
        page.setWindowText(p.initials, QStringLiteral("DEF"));
        startRun(page, p.start);
        ASSERT_TRUE(waitForState(page, p.state, QStringLiteral("Calibration completed successfully")));
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(page, p.print);
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalState")),
            QStringLiteral("Calibration completed successfully"));
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalFdbkSmall")), QStringLiteral("X"));
        if (p.actuator) {
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppLoChk")), QStringLiteral("X"));
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppLoLbl")),
                QStringLiteral("Supply Pressure Low Alarm"));
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppP1Lbl")),
                QStringLiteral("Port A Range too Small"));
            if (k90) {
                EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("SuppP2Chk")), QStringLiteral("X"));
            }
        }
    }
    if (d.abortRepliesLost || d.flagsRaised)
        return;
    const QString artifact
        = ReportTestSupport::artifactPath(QStringLiteral("AbortedCalibrationReport_%1_%2%3.pdf")
                                              .arg(QString::fromLatin1(d.path).mid(4, 3), QString::fromLatin1(p.name),
                                                  d.held ? QString() : QStringLiteral("_never")));
    QFile::remove(artifact);
    QFile::copy(pdf, artifact);
}

// "K40_never_calibrated_replies_lost_stroke"
std::string abortName(const ::testing::TestParamInfo<std::tuple<AbortDevice, RunPageIds>>& info)
{
    const auto& [d, p] = info.param;
    return rowName(modelOf(d.path) + (d.held ? " " : " never calibrated ") + (d.abortRepliesLost ? "replies lost " : "")
        + (d.flagsRaised ? "flags raised " : "") + p.name);
}

INSTANTIATE_TEST_SUITE_P(EachDevice, StrokeCalibrationAbortOfEachDevice,
    ::testing::Combine(::testing::ValuesIn(AbortDevices), ::testing::ValuesIn(RunPages)), abortName);

TEST_F(StrokeCalibrationPages, AnActuatorCalibrationThatDoesNotCompleteLeavesTheSupplyTheDeviceHeldBeforeItsStart)
{
    // The device holds its supply in both supply words (longs 0x69 and
    // 0x63: 60.00 psi on the larger model, 30.00 on the smaller); the user
    // types another supply and starts. Only a run the device takes
    // keeps the supply it was given; every other end puts the device's own
    // back, and the page's gauges and the Dashboard show what it holds.
    enum class End {
        Completed,
        Aborted,
        Left,
        StartNotAnswered,
        EndedByAnotherMaster,
        WriteBackAnsweredTheSecondTime,
        WriteBackNeverAnswered,
        WriteBackAndItsReadNeverAnswered,
        WriteBackTakenItsReplyCorrupted,
        WriteBackTakenItsReplyForAnotherCommand,
    };
    const struct {
        const char* name;
        End end;
        const char* state; // nullptr: the page was left
        bool kept; // the device keeps the run's supply
    } ends[] = {
        { "completed", End::Completed, "Calibration completed successfully", true },
        { "aborted", End::Aborted, "Calibration Aborted", false },
        { "left", End::Left, nullptr, false },
        { "start not answered", End::StartNotAnswered, "Start not answered: calibration kept", false },
        { "ended by another master", End::EndedByAnotherMaster, "Not completed: last calibration kept", false },
        // The device does not answer the supply's first word put back: it
        // is sent once more.
        { "aborted, first word put back answered the second time", End::WriteBackAnsweredTheSecondTime,
            "Calibration Aborted", false },
        // Not answered twice: the device keeps the run's there, and the
        // gauges go by what it says it holds, or, unread, by what it was
        // last seen to take.
        { "aborted, first word put back never answered", End::WriteBackNeverAnswered, "Calibration Aborted", false },
        { "aborted, first word put back and its read never answered", End::WriteBackAndItsReadNeverAnswered,
            "Calibration Aborted", false },
        // The device takes the first word put back both times, but neither
        // reply reaches the page whole: the page cannot know it was taken,
        // and the gauges go by the word the device reads back.
        { "aborted, first word put back taken, its replies with a bad checksum", End::WriteBackTakenItsReplyCorrupted,
            "Calibration Aborted", false },
        { "aborted, first word put back taken, its replies for another command",
            End::WriteBackTakenItsReplyForAnotherCommand, "Calibration Aborted", false },
    };
    // Long 0x69 holds the supply in hundredths of the unit shown, long 0x63
    // in hundredths of a psi: on a device set to bar the two differ.
    const struct {
        const char* path;
        uint8_t barUnit; // 0: the device's own unit (psi)
        uint32_t before; // long 0x69 as the device holds it
        uint32_t beforePsi; // long 0x63
        const char* typed;
        uint32_t word;
        uint32_t wordPsi;
        double dashboard; // the Dashboard's supply when the device keeps its own
    } models[] = {
        { K90Path, 0, 6000, 6000, "55.5", 5550, 5550, 60.0 },
        { K40Path, 0, 3000, 3000, "20.00", 2000, 2000, 30.0 },
        { K90Path, 7, 414, 6000, "4.5", 450, 6527, 60.0 / 14.5037738 },
    };
    for (const auto& m : models) {
        for (const auto& e : ends) {
            SCOPED_TRACE(std::string(m.path) + (m.barUnit ? " in bar, " : ", ") + e.name);
            startOn(m.path);
            if (m.barUnit) {
                device(m.path).respond(221, QByteArray("\x39\x20", 2).append(char(m.barUnit)));
                device(m.path).setMiscLong(0x69, m.before);
            }
            ASSERT_EQ(device(m.path).miscLong(0x69), m.before);
            ASSERT_EQ(device(m.path).miscLong(0x63), m.beforePsi);
            Act& page = showActuator();
            page.setWindowText(Act::PressureEdit, QString::fromLatin1(m.typed));
            page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
            if (e.end == End::StartNotAnswered)
                SimTestHooks::faults(device(m.path)).inject(SimFault::NoResponse, 1, 225);
            device(m.path).clearRequests();
            startRun(page, Act::StartButton);
            if (e.end == End::WriteBackNeverAnswered || e.end == End::WriteBackAndItsReadNeverAnswered
                || e.end == End::WriteBackTakenItsReplyCorrupted
                || e.end == End::WriteBackTakenItsReplyForAnotherCommand)
                prompts().answerMessage(Prompts::IdOk); // the supply put back not answered
            switch (e.end) {
            case End::Completed:
                ASSERT_TRUE(waitForState(page, Act::StateEdit, Act::CompletedText));
                break;
            case End::Aborted:
                clock().advance(1500);
                click(page, Act::AbortButton);
                break;
            case End::WriteBackAnsweredTheSecondTime:
            case End::WriteBackNeverAnswered:
            case End::WriteBackAndItsReadNeverAnswered:
                clock().advance(1500);
                SimTestHooks::faults(device(m.path))
                    .inject(SimFault::NoResponse, e.end == End::WriteBackAnsweredTheSecondTime ? 1 : 2, 201);
                if (e.end == End::WriteBackAndItsReadNeverAnswered)
                    SimTestHooks::faults(device(m.path)).injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
                click(page, Act::AbortButton);
                break;
            case End::WriteBackTakenItsReplyCorrupted:
            case End::WriteBackTakenItsReplyForAnotherCommand:
                clock().advance(1500);
                SimTestHooks::faults(device(m.path))
                    .inject(
                        e.end == End::WriteBackTakenItsReplyCorrupted ? SimFault::CorruptChecksum : SimFault::WrongEcho,
                        2, 201);
                click(page, Act::AbortButton);
                break;
            case End::Left:
                clock().advance(1500);
                select(CalibrationCode);
                break;
            case End::StartNotAnswered:
                break;
            case End::EndedByAnotherMaster:
                clock().advance(Act::PollMs);
                ASSERT_TRUE(page.calibrating());
                ASSERT_FALSE(page.windowText(Act::StateEdit).isEmpty()) << "seen running";
                device(m.path).abortCalibrationFromAnotherMaster();
                clock().advance(Act::PollMs);
                break;
            }
            ASSERT_FALSE(page.calibrating());
            if (e.state) {
                EXPECT_EQ(page.windowText(Act::StateEdit), QString::fromLatin1(e.state));
            }

            const bool neverPutBack
                = e.end == End::WriteBackNeverAnswered || e.end == End::WriteBackAndItsReadNeverAnswered;
            const bool takenUnanswered = e.end == End::WriteBackTakenItsReplyCorrupted
                || e.end == End::WriteBackTakenItsReplyForAnotherCommand;
            const bool keptFirst = e.kept || neverPutBack;
            const uint32_t held = keptFirst ? m.word : m.before;
            EXPECT_EQ(device(m.path).miscLong(0x69), held);
            EXPECT_EQ(device(m.path).miscLong(0x63), e.kept ? m.wordPsi : m.beforePsi);
            QStringList expected { QStringLiteral("W201 0x69=") + QString::number(m.word),
                QStringLiteral("W201 0x63=") + QString::number(m.wordPsi), QStringLiteral("W225 code 2") };
            if (e.end != End::Completed && e.end != End::StartNotAnswered && e.end != End::EndedByAnotherMaster)
                expected << QStringLiteral("W225 code 51");
            if (!e.kept) {
                // Each try of the first word, then the second.
                const int tries
                    = e.end == End::WriteBackAnsweredTheSecondTime || neverPutBack || takenUnanswered ? 2 : 1;
                for (int k = 0; k < tries; ++k)
                    expected << QStringLiteral("W201 0x69=") + QString::number(m.before);
                expected << QStringLiteral("W201 0x63=") + QString::number(m.beforePsi);
            }
            EXPECT_EQ(joined(writesIn(device(m.path).requests())), joined(expected));

            if (e.end != End::Left) {
                // The gauges make the counts just read pressures with the
                // supply the device holds now.
                const auto withHeldSupply = [&](int countEdit, uint8_t low, uint8_t range) {
                    const int count = int16_t(uint16_t(page.windowText(countEdit).toInt()));
                    return double(count - int16_t(device(m.path).miscWord(low)))
                        / int16_t(device(m.path).miscWord(range)) * held * 0.01;
                };
                EXPECT_NEAR(page.gauge(1)->value(), withHeldSupply(Act::Port1CountEdit, 0x5F, 0x61), 0.01);
                if (neverPutBack) {
                    const QString read
                        = e.end == End::WriteBackNeverAnswered ? QString::number(m.word) : QStringLiteral("no reply");
                    EXPECT_TRUE(logTexts()
                                    .join(QLatin1Char('\n'))
                                    .contains(QStringLiteral("may not have been put back; long 0x69 reads ") + read));
                }
                if (takenUnanswered) {
                    EXPECT_TRUE(logTexts()
                                    .join(QLatin1Char('\n'))
                                    .contains(QStringLiteral("may not have been put back; long 0x69 reads ")
                                        + QString::number(m.before)));
                }
                if (m.path == K40Path) {
                    EXPECT_NEAR(page.gauge(2)->value(), withHeldSupply(Act::Port2CountEdit, 0x64, 0x66), 0.01);
                    EXPECT_NEAR(page.gauge(2)->value(), held * 0.01, 0.5) << "the supply gauge";
                }
            }
            // The Dashboard's supply: the larger model's is measured apart
            // from the sensors' calibration, the smaller model's by its
            // supply sensor with the supply the device holds.
            select(1);
            clock().advance(5000);
            EXPECT_NEAR(AppFrameTest::page<CAdvDashboard>().supplyDial()->value(),
                m.path == K40Path || neverPutBack ? held * 0.01 : m.dashboard, 0.5);
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, AnActuatorStartThatCannotReadTheSupplyTheDeviceHoldsWritesNothing)
{
    // Without the supply the device holds, a run that does not complete
    // could not leave the device as it was, and a unit without a fixed
    // factor has nothing to convert by: the Start writes nothing.
    const std::pair<const char*, SimFault> faults[] = { { "lost", SimFault::NoResponse },
        { "cut short", SimFault::ShortReply }, { "another variable's reply", SimFault::MiscOtherAddress },
        { "another command's reply", SimFault::WrongEcho } };
    for (const uint8_t address : { uint8_t(0x69), uint8_t(0x63) }) {
        for (const auto& [name, fault] : faults) {
            SCOPED_TRACE(testing::Message() << "long 0x" << std::hex << int(address) << " " << name);
            startOn();
            // A percent of the psi full scale: converted by long 0x63 alone.
            device().respond(221, QByteArray("\x39\x20\x39", 3));
            Act& page = showActuator();
            page.setWindowText(Act::PressureEdit, QStringLiteral("20.00"));
            page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
            SimTestHooks::faults(device()).injectOnMiscLong(fault, 1, address);
            // An earlier run's progress does not stand beside the refusal.
            page.controlAs<QProgressBar>(Act::ProgressBar)->setValue(100);
            device().clearRequests();
            startRun(page, Act::StartButton);
            EXPECT_FALSE(page.calibrating());
            EXPECT_EQ(progress(page, Act::ProgressBar), 0);
            EXPECT_EQ(joined(writesIn(device().requests())), "");
            EXPECT_EQ(device().miscLong(0x69), 6000u);
            EXPECT_EQ(device().miscLong(0x63), 6000u);
            EXPECT_EQ(page.windowText(Act::StateEdit), QStringLiteral("Not started: supply not read"));
            EXPECT_TRUE(logTexts().contains(QStringLiteral(
                "Write_Calibration_cmd not sent: the supply pressure the device holds (long variables 0x69 "
                "and 0x63) could not be read")));
            EXPECT_TRUE(page.timerArmed(StripPage::StripTimerId)) << "the strip goes on";
            EXPECT_TRUE(enabled(page, Act::StartButton));

            // Answered, the next Start goes: 20 % of the 60 psi held is 12 psi.
            startRun(page, Act::StartButton);
            EXPECT_TRUE(page.calibrating());
            EXPECT_EQ(joined(writesIn(device().requests())), "W201 0x69=2000, W201 0x63=1200, W225 code 2");
            click(page, Act::AbortButton);
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, AStartAfterACompletedRunShowsItsOwnRunFromItsFirstMoment)
{
    for (const RunPageIds& p : RunPages) {
        SCOPED_TRACE(p.name);
        const int bar = p.actuator ? int(Act::ProgressBar) : int(Stroke::ProgressBar);
        startOn();
        CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
        page.setWindowText(p.initials, QStringLiteral("XYZ"));
        startRun(page, p.start);
        ASSERT_TRUE(waitForState(page, p.state, QStringLiteral("Calibration completed successfully")));
        ASSERT_EQ(progress(page, bar), 27);

        // The new run, before its first poll (2 s on the stroke page, 4 s on
        // the actuator page): nothing of the last run's end.
        startRun(page, p.start);
        ASSERT_TRUE(page.calibrating());
        EXPECT_EQ(page.windowText(p.state), QString());
        EXPECT_EQ(progress(page, bar), 0);
        clock().advance(1500);
        EXPECT_EQ(page.windowText(p.state), QString());
        EXPECT_EQ(progress(page, bar), 0);
        click(page, p.abort);
        EXPECT_EQ(page.windowText(p.state), QStringLiteral("Calibration Aborted"));
        EXPECT_EQ(progress(page, bar), 0);
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, ARunTheDeviceEndsWithoutTakingItIsNotCompleted)
{
    // The page has seen the run going; then another master aborts it: the
    // device is back at state 0 and still holds its last calibration.
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPageIds& p : RunPages) {
            SCOPED_TRACE(std::string(path) + ", " + p.name);
            const int bar = p.actuator ? int(Act::ProgressBar) : int(Stroke::ProgressBar);
            const int lastDate = p.actuator ? int(Act::LastDateEdit) : int(Stroke::LastDateEdit);
            const int lastBy = p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit);
            startOn(path);
            // The device's last calibration: a stroke calibration of an earlier day.
            device(path).respond(225, QByteArray(1, '\x01') + QByteArray("11/29/2030 QRS"));
            for (qint64 t = 0; t < 300000 && device(path).statusActive(24); t += 100)
                clock().advance(100);
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            ASSERT_EQ(page.windowText(lastBy), QStringLiteral("QRS"));
            page.setWindowText(p.initials, QStringLiteral("XYZ"));
            startRun(page, p.start);
            clock().advance(p.pollMs);
            ASSERT_TRUE(page.calibrating());
            ASSERT_FALSE(page.windowText(p.state).isEmpty()) << "seen running";
            const int seen = progress(page, bar);

            device(path).abortCalibrationFromAnotherMaster();
            clock().advance(p.pollMs);
            EXPECT_FALSE(page.calibrating());
            EXPECT_EQ(page.windowText(p.state), QStringLiteral("Not completed: last calibration kept"));
            EXPECT_EQ(page.shownCalibration().state, QStringLiteral("Not completed: last calibration kept"));
            ASSERT_GT(seen, 0);
            EXPECT_EQ(progress(page, bar), 0) << "the bar ended with the run, not full";
            EXPECT_EQ(page.windowText(lastDate), QStringLiteral("11/29/2030"));
            EXPECT_EQ(page.windowText(lastBy), QStringLiteral("QRS"));
            EXPECT_TRUE(enabled(page, p.print));
            EXPECT_FALSE(enabled(page, p.abort));
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, AnAbortEmptiesTheProgressBarAndTheActuatorNoteSaysWhatPrintThenPrints)
{
    const QString beforeRun = QStringLiteral(" NOTE: Report printing is available after a calibration is completed.");
    const QString afterAttempt
        = QStringLiteral(" NOTE: The report shows the calibration the device kept and this attempt.");
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPageIds& p : RunPages) {
            SCOPED_TRACE(std::string(path) + ", " + p.name);
            const int bar = p.actuator ? int(Act::ProgressBar) : int(Stroke::ProgressBar);
            startOn(path);
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            const auto note = [&] { return p.actuator ? page.windowText(Act::PrintNoteLabel) : QString(); };
            EXPECT_EQ(note(), p.actuator ? beforeRun : QString());
            page.setWindowText(p.initials, QStringLiteral("XYZ"));
            startRun(page, p.start);
            device(path).forceCalibrationState(44); // well on: 24 of 27
            clock().advance(p.pollMs);
            ASSERT_EQ(progress(page, bar), 24);

            click(page, p.abort);
            EXPECT_EQ(page.windowText(p.state), QStringLiteral("Calibration Aborted"));
            EXPECT_EQ(progress(page, bar), 0) << "no run goes on";
            EXPECT_TRUE(enabled(page, p.print));
            EXPECT_EQ(note(), p.actuator ? afterAttempt : QString());
            EXPECT_EQ(PageLayoutCheck::faults(page), QStringList()) << "the note stands whole";
            // Polls and strip refreshes after the abort leave both as they are.
            clock().advance(10000);
            EXPECT_EQ(progress(page, bar), 0);
            EXPECT_EQ(note(), p.actuator ? afterAttempt : QString());

            // Shown again, the page shows no run: Print is off, and the note
            // is the one before a run.
            select(CalibrationCode);
            if (p.actuator)
                showActuator();
            else
                showStroke();
            EXPECT_FALSE(enabled(page, p.print));
            EXPECT_EQ(note(), p.actuator ? beforeRun : QString());
            page.setWindowText(p.initials, QStringLiteral("XYZ"));

            // A run that completes prints as the calibration again, its bar full.
            startRun(page, p.start);
            EXPECT_EQ(note(), p.actuator ? beforeRun : QString()) << "Print is off while the run goes";
            ASSERT_TRUE(waitForState(page, p.state, QStringLiteral("Calibration completed successfully")));
            EXPECT_EQ(progress(page, bar), 27);
            EXPECT_TRUE(enabled(page, p.print));
            EXPECT_EQ(note(), p.actuator ? beforeRun : QString());
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, InitialsTheDeviceCannotHoldAreMarkedWithTheCharactersItTakesAndStartNothing)
{
    const QString takes = QStringLiteral(
        "Please enter 3 initials of the characters it takes: letters A to Z and a to z, digits 0 to 9, blanks, signs "
        "and the accented letters of Latin-1 such as \u00C9 or \u00DF.");
    const struct {
        QString typed;
        QString tip;
    } cases[] = {
        { QStringLiteral("\u03A9\u03A9\u03A9"), QStringLiteral("The device cannot hold \u201C\u03A9\u201D. ") + takes },
        { QStringLiteral("A\u03A9B"), QStringLiteral("The device cannot hold \u201C\u03A9\u201D. ") + takes },
        { QStringLiteral("\u03A9\u0416\u03A9"),
            QStringLiteral("The device cannot hold \u201C\u03A9\u201D or \u201C\u0416\u201D. ") + takes },
        // Three 16-bit units, two characters: the one beyond them named whole.
        { QStringLiteral("A\U0001F600"), QStringLiteral("The device cannot hold \u201C\U0001F600\u201D. ") + takes },
        // A control character reaches no field as a letter.
        { QStringLiteral("A\u0085B"), QStringLiteral("The device cannot hold \u201C\u0085\u201D. ") + takes },
        // Too short and not held: what the device cannot hold is named first.
        { QStringLiteral("\u03A9"), QStringLiteral("The device cannot hold \u201C\u03A9\u201D. ") + takes },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPageIds& p : RunPages) {
            SCOPED_TRACE(std::string(path) + ", " + p.name);
            const int mark = p.actuator ? int(Act::InitialsMark) : int(Stroke::InitialsMark);
            startOn(path);
            CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            for (const auto& c : cases) {
                SCOPED_TRACE(c.typed.toStdString());
                page.setWindowText(p.initials, c.typed);
                EXPECT_TRUE(markShows(page, mark, 138));
                EXPECT_EQ(page.control(mark)->toolTip(), c.tip);
                EXPECT_FALSE(enabled(page, p.start));
                device(path).clearRequests();
                const size_t asked = prompts().messages().size();
                const qsizetype logged = logTexts().size();
                page.OnStartCalibration(); // the handler refuses whatever the button's state
                EXPECT_EQ(prompts().messages().size(), asked) << "refused before the valve may move";
                EXPECT_EQ(logTexts().mid(logged),
                    QStringList { QStringLiteral("Write_Calibration_cmd not sent: initials refused. ") + c.tip });
                EXPECT_TRUE(hexOf(225, path).empty());
                EXPECT_TRUE(hexOf(201, path).empty());
                EXPECT_FALSE(page.calibrating());
                EXPECT_TRUE(markShows(page, mark, 138));
                EXPECT_EQ(page.control(mark)->toolTip(), c.tip);
            }
            // Initials of accented letters of one byte each reach the device as
            // typed: the run completes with them, and the page and its report
            // show what the device holds.
            page.setWindowText(p.initials, QStringLiteral("\u00C9\u00C0\u00DF"));
            EXPECT_TRUE(markShows(page, mark, 139));
            EXPECT_EQ(page.control(mark)->toolTip(), QString());
            device(path).clearRequests();
            startRun(page, p.start);
            EXPECT_EQ(hexOf(225, path),
                std::vector<std::string>({ calText(p.actuator ? 2 : 1, QByteArray("02/03/2031 \xC9\xC0\xDF")) }));
            ASSERT_TRUE(waitForState(page, p.state, QStringLiteral("Calibration completed successfully")));
            const int lastBy = p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit);
            EXPECT_EQ(page.windowText(lastBy), QStringLiteral("\u00C9\u00C0\u00DF"));
            EXPECT_EQ(page.shownCalibration().initials, QStringLiteral("\u00C9\u00C0\u00DF"));
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, ARunWhoseStartIsNotAnsweredIsJudgedOnlyByATextThatTellsItApart)
{
    // The second Start never reaches the device. One that already holds
    // today's date and the run's own initials (a run earlier today by the
    // same operator) looks just as it would after a run it took while every
    // answer was lost: nothing is judged and nothing written back. One that
    // holds another text has not taken this run.
    const QString unread = QStringLiteral("Outcome not read: calibration unknown");
    const QString notTaken = QStringLiteral("Start not answered: calibration kept");
    const struct {
        const char* held;
        const char* typed;
        bool judged;
    } cases[] = { { "02/03/2031 XYZ", "XYZ", false }, { "02/03/2031 XYZ", "QRS", true } };
    for (const char* path : { K90Path, K40Path }) {
        for (const RunPageIds& p : RunPages) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(path) + ", " + p.name + ", typed " + c.typed);
                const int lastDate = p.actuator ? int(Act::LastDateEdit) : int(Stroke::LastDateEdit);
                const int lastBy = p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit);
                startOn(path);
                device(path).respond(225, QByteArray(1, '\x01') + QByteArray(c.held));
                for (qint64 t = 0; t < 300000 && device(path).statusActive(24); t += 100)
                    clock().advance(100);
                CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
                ASSERT_EQ(page.windowText(lastDate), QStringLiteral("02/03/2031"));
                ASSERT_EQ(page.windowText(lastBy), QStringLiteral("XYZ"));
                page.setWindowText(p.initials, QString::fromLatin1(c.typed));
                SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 225);
                device(path).clearRequests();
                const qsizetype logFrom = logTexts().size();
                startRun(page, p.start);
                ASSERT_EQ(hexOf(225, path).size(), 1u) << "the Start went out";
                clock().advance(p.pollMs);
                EXPECT_FALSE(page.calibrating());
                EXPECT_EQ(page.windowText(p.state), c.judged ? notTaken : unread);
                EXPECT_EQ(page.shownCalibration().state, c.judged ? notTaken : unread);
                EXPECT_NE(progress(page, p.actuator ? int(Act::ProgressBar) : int(Stroke::ProgressBar)), 27);
                EXPECT_FALSE(device(path).statusActive(p.calibrationModeStatus)) << "the device never ran";
                // The supply the start wrote goes back only after a run the
                // device showed it did not take.
                const QStringList log = logTexts().mid(logFrom);
                qsizetype at = -1;
                for (qsizetype k = 0; k < log.size() && at < 0; ++k)
                    if (log[k].contains(QStringLiteral("-> 17  225")))
                        at = k;
                ASSERT_GE(at, 0);
                const QStringList writesBack = log.mid(at + 1).filter(QStringLiteral("-> 12  201"));
                EXPECT_EQ(writesBack.size(), p.actuator && c.judged ? 2 : 0)
                    << writesBack.join(QLatin1Char('\n')).toStdString();
                m_app.reset();
            }
        }
    }
}

TEST_F(StrokeCalibrationPages, ShownWithoutAnAnswerForTheSupplyTheActuatorPageOffersNoneAndItsGaugesShowNoPressure)
{
    // The page was shown with a supply of 60 psi; a calibration elsewhere
    // since left 45 psi. The next showing's read of it goes unanswered.
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        device(path).setMiscLong(0x69, 6000);
        device(path).setMiscWord(0x5F, 3000);
        device(path).setMiscWord(0x61, 26000);
        Act& page = showActuator();
        ASSERT_EQ(page.windowText(Act::PressureEdit), QStringLiteral("60.00"));
        device(path).setMiscLong(0x69, 4500);
        SimTestHooks::faults(device(path)).injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
        showActuator();
        EXPECT_EQ(page.windowText(Act::PressureEdit), QString());
        EXPECT_FALSE(enabled(page, Act::StartButton)) << "the user types the supply first";
        page.UpdateMonitor();
        EXPECT_EQ(page.gauge(1)->valueText(), QString());
        EXPECT_TRUE(page.gauge(1)->showsNoValue());
        if (path == K40Path) {
            EXPECT_EQ(page.gauge(2)->valueText(), QString());
        }
        // Its report before any run prints no supply rather than 60.00.
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        page.OnPrintReport();
        EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("StrkCalPressure")), QString());

        // Shown again with the answer: the supply the device holds now.
        showActuator();
        EXPECT_EQ(page.windowText(Act::PressureEdit), QStringLiteral("45.00"));
        page.UpdateMonitor();
        EXPECT_FALSE(page.gauge(1)->valueText().isEmpty());
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(StrokeCalibrationPages, AGaugeWhoseCountZeroOrRangeGoesUnansweredShowsNoPressureUntilTheyAreAnswered)
{
    // One pass of the monitor loses the reply for one word of a port; the
    // value an earlier pass read is not used in its place.
    struct Row {
        const char* path;
        int port;
        uint8_t word;
        bool isCount;
    };
    const Row rows[] = {
        { K90Path, 1, 0x62, true },
        { K90Path, 1, 0x5F, false },
        { K90Path, 1, 0x61, false },
        { K40Path, 1, 0x62, true },
        { K40Path, 2, 0x67, true },
        { K40Path, 2, 0x64, false },
        { K40Path, 2, 0x66, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " port " + std::to_string(row.port) + " word " + std::to_string(row.word));
        startOn(row.path);
        Act& page = showActuator();
        const int countEdit = row.port == 1 ? Act::Port1CountEdit : Act::Port2CountEdit;
        const int other = row.port == 1 ? 2 : 1;
        page.UpdateMonitor();
        ASSERT_FALSE(page.gauge(row.port)->valueText().isEmpty());
        const QString otherBefore = page.gauge(other)->valueText();

        SimTestHooks::faults(device(row.path)).injectOnMiscWord(SimFault::NoResponse, 1, row.word);
        page.UpdateMonitor();
        EXPECT_EQ(page.gauge(row.port)->valueText(), QString());
        EXPECT_TRUE(page.gauge(row.port)->showsNoValue());
        EXPECT_EQ(page.windowText(countEdit).isEmpty(), row.isCount);
        EXPECT_EQ(page.gauge(other)->valueText(), otherBefore) << "the other port";

        page.UpdateMonitor();
        EXPECT_FALSE(page.gauge(row.port)->valueText().isEmpty()) << "answered again";
        EXPECT_FALSE(page.windowText(countEdit).isEmpty());
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(StrokeCalibrationPages, AFigureWhoseReadGoesUnansweredAtPrintPrintsAsNoValueNotAsTheLastOneRead)
{
    // Each report printed once with every answer, then again with one reply
    // lost: that figure (and a span worked out from it) prints "-", the
    // others print as the device gives them.
    using AR = CActuatorCalibReport;
    using SR = CStrokeCalibReport;
    const std::vector<AutoString AR::*> actuatorFigures { &AR::m_strILO, &AR::m_strLoADVal, &AR::m_strHiADVal,
        &AR::m_strADRange, &AR::m_strPort1Lo, &AR::m_strPort1Hi, &AR::m_strPort1Range, &AR::m_strPort2Lo,
        &AR::m_strPort2Hi, &AR::m_strPort2Range, &AR::m_strFricValue, &AR::m_strCalActSize };
    const std::vector<AutoString SR::*> strokeFigures { &SR::m_strILO, &SR::m_strLoADVal, &SR::m_strHiADVal,
        &SR::m_strADRange };
    struct Row {
        const char* name;
        bool actuator; // else the stroke page
        int command; // lost: a command, or
        uint8_t word; // a misc word,
        int times; // this many times
        std::vector<AutoString AR::*> actuatorLost;
        std::vector<AutoString SR::*> strokeLost;
    };
    const Row rows[] = {
        { "actuator ILO", true, 0, 0x11, 1, { &AR::m_strILO }, {} },
        { "actuator 0 % count", true, 0, 0x50, 1, { &AR::m_strLoADVal, &AR::m_strADRange }, {} },
        { "actuator 100 % count", true, 0, 0x51, 1, { &AR::m_strHiADVal, &AR::m_strADRange }, {} },
        { "port 1 zero", true, 0, 0x5F, 1, { &AR::m_strPort1Lo }, {} },
        { "port 1 high", true, 0, 0x60, 1, { &AR::m_strPort1Hi }, {} },
        { "port 1 range", true, 0, 0x61, 1, { &AR::m_strPort1Range }, {} },
        { "port 2 zero", true, 0, 0x64, 1, { &AR::m_strPort2Lo }, {} },
        { "port 2 high", true, 0, 0x65, 1, { &AR::m_strPort2Hi }, {} },
        { "port 2 range", true, 0, 0x66, 1, { &AR::m_strPort2Range }, {} },
        { "friction", true, 197, 0, 1, { &AR::m_strFricValue }, {} },
        // The report's header reads the actuator first.
        { "actuator size", true, 230, 0, 2, { &AR::m_strCalActSize }, {} },
        { "stroke ILO", false, 0, 0x11, 1, {}, { &SR::m_strILO } },
        { "stroke 0 % count shown", false, 0, 0x50, 1, {}, { &SR::m_strLoADVal } },
        { "stroke 0 % count both reads", false, 0, 0x50, 2, {}, { &SR::m_strLoADVal, &SR::m_strADRange } },
        { "stroke 100 % count both reads", false, 0, 0x51, 2, {}, { &SR::m_strHiADVal, &SR::m_strADRange } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOn(K40Path);
        CalibrationRunPage& page = row.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
        const auto print = [&] {
            prompts().answerFile(std::nullopt);
            prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
            page.OnPrintReport();
        };
        print();
        if (row.word)
            SimTestHooks::faults(device(K40Path)).injectOnMiscWord(SimFault::NoResponse, row.times, row.word);
        else
            SimTestHooks::faults(device(K40Path)).inject(SimFault::NoResponse, row.times, row.command);
        print();
        const auto check = [](const auto& record, const auto& figures, const auto& lost) {
            for (const auto figure : figures) {
                const QString text = (record.*figure).toQString();
                if (std::find(lost.begin(), lost.end(), figure) != lost.end())
                    EXPECT_EQ(text, QStringLiteral("-"));
                else
                    EXPECT_TRUE(!text.isEmpty() && text != QStringLiteral("-")) << text.toStdString();
            }
        };
        if (row.actuator)
            check(app().records().m_ActuatorCalibReport, actuatorFigures, row.actuatorLost);
        else
            check(app().records().m_StrokeCalibReport, strokeFigures, row.strokeLost);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(StrokeCalibrationPages, AnActuatorStartWhoseSupplyWriteIsNotAnsweredStartsNoRunAndPutsTheSupplyBack)
{
    // The device holds 60 psi in both words; Start writes 20 psi. The first
    // word's write goes unanswered: not taken at all, or taken with its
    // reply lost. Either way the run does not start with a supply the
    // device may not hold, and the device's own goes back.
    const std::string putBack = "W201 0x69=2000, W201 0x63=2000, W201 0x69=6000, W201 0x63=6000";
    const struct {
        const char* name;
        std::function<void(SimFaults&)> inject;
        std::string writes;
        bool gaugeShown;
    } cases[] = {
        { "not taken", [](SimFaults& f) { f.inject(SimFault::NoResponse, 1, 201); }, putBack, true },
        { "taken, its reply garbled", [](SimFaults& f) { f.inject(SimFault::CorruptChecksum, 1, 201); }, putBack,
            true },
        // Nothing the device holds is known: the gauges show no pressure.
        { "not taken, nor put back, nor read back",
            [](SimFaults& f) {
                f.injectOnMiscLongWrite(SimFault::NoResponse, 3, 0x69);
                // The eighth exchange of the Start reads back long 0x69: after
                // the two reads, the two writes and the three put-backs.
                f.goSilent(8);
            },
            "W201 0x69=2000, W201 0x63=2000, W201 0x69=6000, W201 0x69=6000, W201 0x63=6000", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn();
        Act& page = showActuator();
        page.setWindowText(Act::PressureEdit, QStringLiteral("20.00"));
        page.setWindowText(Act::InitialsEdit, QStringLiteral("XYZ"));
        device().clearRequests();
        c.inject(SimTestHooks::faults(device()));
        prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
        // Nor put back: the user is told the supply the device holds is not known.
        if (!c.gaugeShown)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not answer the supply pressure put back after the supply written for "
                               "the calibration went unanswered (the calibration did not run), so it may not have "
                               "taken it. Long 0x69, the supply pressure the gauges go by, could not be read; long "
                               "0x63, the supply pressure in psi, which also sets the pressure full scale, could not "
                               "be read. Type the supply and start a calibration to set both."));
        click(page, Act::StartButton);
        SimTestHooks::faults(device()).comeBack();
        EXPECT_FALSE(page.calibrating());
        EXPECT_EQ(joined(writesIn(device().requests())), c.writes);
        EXPECT_EQ(device().miscLong(0x69), 6000u);
        EXPECT_EQ(device().miscLong(0x63), 6000u);
        EXPECT_EQ(page.windowText(Act::StateEdit), QStringLiteral("Not started: supply write unanswered"));
        EXPECT_TRUE(logTexts().contains(QStringLiteral(
            "Write_Calibration_cmd not sent: the supply pressure written (long variables 0x69 and 0x63) was not "
            "answered")));
        EXPECT_TRUE(page.timerArmed(StripPage::StripTimerId)) << "the strip goes on";
        EXPECT_TRUE(enabled(page, Act::StartButton));
        page.UpdateMonitor();
        EXPECT_EQ(page.gauge(1)->valueText().isEmpty(), !c.gaugeShown);

        // Answered, the next Start goes.
        device().clearRequests();
        startRun(page, Act::StartButton);
        EXPECT_TRUE(page.calibrating());
        EXPECT_EQ(joined(writesIn(device().requests())), "W201 0x69=2000, W201 0x63=2000, W225 code 2");
        click(page, Act::AbortButton);
        m_app.reset();
        SimTestHooks::reset();
    }
}

class StrokeCalibrationRunOfEachPage : public StrokeCalibrationPages,
                                       public ::testing::WithParamInterface<std::tuple<const char*, RunPageIds>>
{
};

TEST_P(StrokeCalibrationRunOfEachPage, ARunStartedAfterMidnightIsDatedTheDayOfItsStartNotTheDayThePageWasShown)
{
    // The page is shown at 23:57 on 28 February 2027, the initials JQT are
    // typed, and Start is clicked 4 minutes later: the text written, the
    // page's Today's Date and Date Last Calibrated and the report's
    // Calibrated Date are all of 1 March.
    const char* path = std::get<0>(GetParam());
    const RunPageIds& p = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(path) + ", " + p.name);
    clock().setLocalStart(QDateTime(QDate(2027, 2, 28), QTime(23, 57)));
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
    const int today = p.actuator ? int(Act::TodayEdit) : int(Stroke::TodayEdit);
    const int lastDate = p.actuator ? int(Act::LastDateEdit) : int(Stroke::LastDateEdit);
    EXPECT_EQ(page.windowText(today), QStringLiteral("02/28/2027"));
    page.setWindowText(p.initials, QStringLiteral("JQT"));
    clock().advance(3 * 60 * 1000);
    EXPECT_EQ(page.windowText(today), QStringLiteral("03/01/2027")) << "the field follows the clock";
    device(path).clearRequests();
    startRun(page, p.start);
    // [17][225][15][start code] "03/01/2027 JQT"
    const uint8_t startCode = p.actuator ? Act::StartCode : Stroke::StartCode;
    EXPECT_EQ(hexOf(225, path).front(), calText(startCode, "03/01/2027 JQT"));
    ASSERT_TRUE(waitForState(page, p.state, p.actuator ? Act::CompletedText : Stroke::CompletedText));
    EXPECT_EQ(page.windowText(today), QStringLiteral("03/01/2027"));
    EXPECT_EQ(page.windowText(lastDate), QStringLiteral("03/01/2027"));

    const QString pdf = tempPath(QStringLiteral("Run.pdf"));
    QFile::remove(pdf);
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
    click(page, p.print);
    EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("LastCalDate")), "03/01/2027");
    const QString text = ReportTestSupport::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Calibrated Date: 03/01/2027"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("02/28/2027"))) << text.toStdString();

    // Left shown two days more, the field follows the clock past
    // each midnight. A day goes by unticked but for its last minute (nothing
    // polled in it is asserted): the midnight timer, due within the day,
    // fires as that minute begins and is armed again for the next midnight.
    const auto aDayGoesBy = [this] {
        clock().pass(24 * 60 * 60 * 1000 - 60 * 1000);
        clock().advance(60 * 1000);
    };
    aDayGoesBy();
    EXPECT_EQ(page.windowText(today), QStringLiteral("03/02/2027"));
    aDayGoesBy();
    EXPECT_EQ(page.windowText(today), QStringLiteral("03/03/2027"));
}

INSTANTIATE_TEST_SUITE_P(BothModels, StrokeCalibrationRunOfEachPage,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPageIds>>& info) {
        return modelOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

TEST_F(StrokeCalibrationPages, ShownWithItsCalibrationUnansweredAPageShowsNoLastCalibrationAndPrintsNone)
{
    // The device holds 11/29/2030 by QRS, which an earlier showing read; on
    // the next showing the read of it goes unanswered: no date, no initials,
    // none printed, and the next showing reads it again.
    const SimFault lost[] = { SimFault::NoResponse, SimFault::ShortReply };
    for (const RunPageIds& p : RunPages) {
        for (const SimFault fault : lost) {
            SCOPED_TRACE(std::string(p.name) + (fault == SimFault::NoResponse ? ", no reply" : ", a reply cut short"));
            startOn();
            device().setCalibrationText("11/29/2030 QRS");
            auto show = [&]() -> CalibrationRunPage& {
                return p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
            };
            const int lastDate = p.actuator ? int(Act::LastDateEdit) : int(Stroke::LastDateEdit);
            const int lastBy = p.actuator ? int(Act::LastByEdit) : int(Stroke::LastByEdit);
            CalibrationRunPage& page = show();
            ASSERT_EQ(page.windowText(lastDate), QStringLiteral("11/29/2030"));
            select(CalibrationCode);
            SimTestHooks::faults(device()).inject(fault, 1, 224);
            show();
            EXPECT_EQ(page.windowText(lastDate), QStringLiteral("Not read"));
            EXPECT_EQ(page.windowText(lastBy), QStringLiteral("Not read"));
            EXPECT_EQ(page.windowText(p.initials), QString());
            prompts().answerFile(std::nullopt);
            prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
            page.OnPrintReport();
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("LastCalDate")), QString());
            EXPECT_EQ(reportField(page, page.reportControl(), QStringLiteral("NewCalBy")), QString());
            select(CalibrationCode);
            show();
            EXPECT_EQ(page.windowText(lastDate), QStringLiteral("11/29/2030"));
            EXPECT_EQ(page.windowText(lastBy), QStringLiteral("QRS"));
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, ShownWithoutAnAnswerForTheUnitTheActuatorPageShowsNoneAndStartWritesNothing)
{
    // The supply typed goes to the device in the unit the device answers
    // with: without that answer, Start sends nothing and says so; the next
    // showing reads the unit again, and Start goes on.
    const QString notSent
        = QStringLiteral("Write_Calibration_cmd not sent: the pressure unit (Read_Units_cmd) was not answered");
    for (const char* path : { K90Path, K40Path }) {
        for (const SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
            SCOPED_TRACE(path);
            startOn(path);
            SimTestHooks::faults(device(path)).inject(fault, 1, 220);
            Act& page = showActuator();
            EXPECT_EQ(page.windowText(Act::UnitLabel), QString());
            // Nor do the dials name the unit an earlier read left.
            EXPECT_EQ(page.gauge(1)->unitText(), QString());
            if (path == K40Path) {
                EXPECT_EQ(page.gauge(2)->unitText(), QString());
            }
            page.setWindowText(Act::InitialsEdit, QStringLiteral("JQT"));
            page.setWindowText(Act::PressureEdit, QStringLiteral("45"));
            device(path).clearRequests();
            prompts().clearRecords();
            click(page, Act::StartButton);
            EXPECT_TRUE(prompts().records().empty()) << "no question asked";
            EXPECT_TRUE(device(path).requestsFor(201).empty());
            EXPECT_TRUE(device(path).requestsFor(225).empty());
            EXPECT_TRUE(logTexts().contains(notSent));
            EXPECT_FALSE(page.calibrating());

            showActuator();
            EXPECT_EQ(page.windowText(Act::UnitLabel), QStringLiteral("psi"));
            EXPECT_EQ(page.gauge(1)->unitText(), QStringLiteral("psi"));
            page.setWindowText(Act::InitialsEdit, QStringLiteral("JQT"));
            page.setWindowText(Act::PressureEdit, QStringLiteral("45"));
            startRun(page, Act::StartButton);
            EXPECT_EQ(device(path).requestsFor(225).size(), 1u);
            click(page, Act::AbortButton);
            m_app.reset();
        }
    }
}

TEST_F(StrokeCalibrationPages, ShownWithoutAnAnswerForTheStatusTheStrokePageShowsNoPosition)
{
    // The valve stands at some position an earlier read left in the device
    // data; the stroke page's own read of it goes unanswered: no position.
    for (const SimFault fault : { SimFault::NoResponse, SimFault::ShortReply, SimFault::WrongEcho }) {
        startOn();
        Stroke& page = showStroke();
        ASSERT_FALSE(page.windowText(Stroke::PositionEdit).isEmpty());
        select(CalibrationCode);
        device().clearRequests();
        SimTestHooks::faults(device()).inject(fault, 1, 202);
        showStroke();
        EXPECT_EQ(tickOf(sent()), "224, 202");
        EXPECT_EQ(page.windowText(Stroke::PositionEdit), QString());
        select(CalibrationCode);
        showStroke();
        EXPECT_FALSE(page.windowText(Stroke::PositionEdit).isEmpty());
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, ARunStartedAfterTheSystemDateWasSetForwardIsDatedTheDayOfItsStart)
{
    // The page is shown on 02/03/2031; the system date is then set to
    // 02/05/2031 without a midnight passing on the page: Start takes the
    // date of its own moment, and the field shows it.
    for (const RunPageIds& p : RunPages) {
        SCOPED_TRACE(p.name);
        startOn();
        CalibrationRunPage& page = p.actuator ? static_cast<CalibrationRunPage&>(showActuator()) : showStroke();
        const int today = p.actuator ? int(Act::TodayEdit) : int(Stroke::TodayEdit);
        ASSERT_EQ(page.windowText(today), QStringLiteral("02/03/2031"));
        page.setWindowText(p.initials, QStringLiteral("JQT"));
        clock().setLocalStart(clock().localNow().addDays(2).addMSecs(-clock().elapsedMs()));
        device().clearRequests();
        startRun(page, p.start);
        const uint8_t startCode = p.actuator ? Act::StartCode : Stroke::StartCode;
        EXPECT_EQ(hexOf(225).front(), calText(startCode, "02/05/2031 JQT"));
        EXPECT_EQ(page.windowText(today), QStringLiteral("02/05/2031"));
        click(page, p.abort);
        m_app.reset();
    }
}

TEST_F(StrokeCalibrationPages, TheLastCalibrationNotAnsweredOnShowingComesBackOnTheStripsTickUnlessInitialsWereTyped)
{
    // Shown while the device does not answer its calibration: date and
    // operator marked not read, no initials. Answered again, the strip's
    // next tick reads it and shows it as a showing does, the device's
    // initials taken as they are ("AB" would be refused typed) and Start
    // offered; initials the user typed meanwhile stay.
    for (const char* typed : { "", "XYZ" }) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        startOn();
        SimFaults& faults = SimTestHooks::faults(device());
        faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 224);
        Stroke& page = showStroke();
        clock().advance(Stroke::FirstReadMs);
        EXPECT_EQ(page.windowText(Stroke::LastDateEdit), QStringLiteral("Not read"));
        EXPECT_EQ(page.windowText(Stroke::LastByEdit), QStringLiteral("Not read"));
        EXPECT_EQ(page.windowText(Stroke::InitialsEdit), QString());
        if (*typed)
            page.setWindowText(Stroke::InitialsEdit, QString::fromLatin1(typed));
        const QString backLine
            = QStringLiteral("CCalibrationStroke: the last calibration shown again from the device's answer");
        const qsizetype logged = logTexts().count(backLine);
        faults.clear();
        scriptData(224, QByteArray(1, '\0') + QByteArray("11/29/2030 AB "));
        device().clearRequests();
        clock().advance(Stroke::RefreshMs);
        const bool back = !*typed;
        // The state is read whatever was typed: Start waits for it.
        EXPECT_EQ(sent().count(QStringLiteral("224")), 1) << joined(sent());
        EXPECT_EQ(page.windowText(Stroke::LastDateEdit), QStringLiteral("11/29/2030"));
        EXPECT_EQ(page.windowText(Stroke::LastByEdit), QStringLiteral("AB"));
        EXPECT_EQ(page.windowText(Stroke::InitialsEdit), back ? QStringLiteral("AB") : QStringLiteral("XYZ"));
        EXPECT_TRUE(enabled(page, Stroke::StartButton));
        EXPECT_TRUE(markShows(page, Stroke::InitialsMark, 139));
        EXPECT_EQ(logTexts().count(backLine) - logged, back ? 1 : 0);
        // Answered, it is not read again on the ticks after.
        device().clearRequests();
        clock().advance(Stroke::RefreshMs);
        EXPECT_EQ(sent().count(QStringLiteral("224")), 0) << joined(sent());
        m_app.reset();
        SimTestHooks::reset();
    }
}
