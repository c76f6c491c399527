// A setting that two pages show and write, or that a run changes, is shown,
// scaled and written back as the device holds it when a page is shown,
// whichever page or run changed it last: a page shown again never writes
// the value it showed on its last visit over the device's.
#include "HealthPageTest.h"

#include "calibration/CCalib_Actuator.h"
#include "health/CPositionerHealth.h"

#include <QAbstractButton>

#include <functional>

namespace
{

using A = CActuatorHealth;
using F = CValveHealthToleranceSettings;
using P = CPositionerHealth;
using V = CValveHealth;

constexpr int ValveHealthCode = 31;
constexpr int FrictionToleranceCode = 311;
constexpr int PositionerHealthCode = 32;

class SettingsChangedElsewhereTest : public HealthPageTest
{
protected:
    static void click(FormPage& page, int button) { page.controlAs<QAbstractButton>(button)->click(); }

    // The user types a friction limit (1 low alarm ... 4 high alarm) on one
    // of the two friction pages, leaves the edit and presses Apply.
    void applyOnValveHealth(int pointer, const char* text)
    {
        V& valve = page<V>();
        valve.setWindowText(V::FrictionLimits[pointer - 1].edit, QString::fromLatin1(text));
        valve.OnFrictionKillFocus(pointer);
        click(valve, V::ApplyButton);
    }
    void applyOnFrictionTolerance(int pointer, const char* text)
    {
        F& friction = page<F>();
        friction.setWindowText(F::Limits[pointer - 1].edit, QString::fromLatin1(text));
        friction.OnLimitKillFocus(pointer);
        click(friction, F::ApplyButton);
    }
    // The four friction limits a page shows: low alarm, low warning, high warning, high alarm.
    QStringList valveHealthLimits()
    {
        QStringList out;
        for (const V::FrictionLimit& limit : V::FrictionLimits)
            out << page<V>().windowText(limit.edit);
        return out;
    }
    QStringList frictionToleranceLimits()
    {
        QStringList out;
        for (const F::Limit& limit : F::Limits)
            out << page<F>().windowText(limit.edit);
        return out;
    }
    QStringList responseLimits()
    {
        return { page<P>().windowText(P::ResponseWarningEdit), page<P>().windowText(P::ResponseAlarmEdit) };
    }
    // The user enters each of `leftAsTheyCame` and leaves it untouched, then
    // types the response warning, leaves it and presses Apply.
    void applyResponseWarning(const char* text, std::initializer_list<int> leftAsTheyCame = {})
    {
        P& positioner = page<P>();
        for (int edit : leftAsTheyCame)
            positioner.OnKillFocusResponseLimit(edit);
        positioner.setWindowText(P::ResponseWarningEdit, QString::fromLatin1(text));
        positioner.OnKillFocusResponseLimit(P::ResponseWarningEdit);
        click(positioner, P::ApplyButton);
    }
    // The actuator calibration run at `typedSupply` to its end: the device
    // takes the supply it sees for the one typed.
    void calibrateActuatorAt(const char* typedSupply)
    {
        FormPage* run = app().ReplaceView("CCalib_Actuator");
        ASSERT_NE(run, nullptr);
        run->ActivatePage();
        run->setWindowText(CCalib_Actuator::PressureEdit, QString::fromLatin1(typedSupply));
        run->setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("XYZ"));
        prompts().answerMessage(Prompts::IdYes, CCalib_Actuator::MovementQuestion);
        click(*run, CCalib_Actuator::StartButton);
        for (int t = 0; t < 3000 && page<CCalib_Actuator>().calibrating(); ++t)
            clock().advance(100);
        ASSERT_EQ(run->windowText(CCalib_Actuator::StateEdit), QStringLiteral("Calibration completed successfully"));
    }
    std::string written(uint8_t command, const char* path)
    {
        const auto requests = device(path).requestsFor(command);
        return requests.size() == 1 ? requests.back().bytes.toHex(' ').toStdString() : "not written once";
    }
};

} // namespace

TEST_F(SettingsChangedElsewhereTest, APageShownAgainShowsAndWritesBackTheLimitsAnotherPageApplied)
{
    // Friction limit words in request order: high warning, high alarm, low
    // warning, low alarm. The device starts with 400, 500, 100, 50 (K90)
    // and 120, 150, 30, 15 (K40). The pilot relay's response warning and
    // alarm start at 600 and 1000 ms; no other page writes them, another
    // master may.
    struct Row {
        const char* name;
        const char* path;
        int shownFirst; // the page visited before the other page writes
        std::function<void()> writeElsewhere;
        int shownAgain;
        std::function<QStringList()> shown;
        QStringList expected; // low alarm, low warning, high warning, high alarm
        std::function<void()> applyAnother; // on the page shown again
        uint8_t command;
        const char* request; // as Apply sends it
    };
    const Row rows[] = {
        { "Valve Health's high warning, then Friction Tolerance Settings' low alarm", K90Path, FrictionToleranceCode,
            [this] { applyOnValveHealth(3, "350"); }, FrictionToleranceCode,
            [this] { return frictionToleranceLimits(); }, { "50", "100", "350", "500" },
            [this] { applyOnFrictionTolerance(1, "60"); }, 198, "c6 08 01 5e 01 f4 00 64 00 3c" },
        { "the same on the K40", K40Path, FrictionToleranceCode, [this] { applyOnValveHealth(3, "100"); },
            FrictionToleranceCode, [this] { return frictionToleranceLimits(); }, { "15", "30", "100", "150" },
            [this] { applyOnFrictionTolerance(1, "20"); }, 198, "c6 08 00 64 00 96 00 1e 00 14" },
        { "Friction Tolerance Settings' high warning, then Valve Health's low alarm", K90Path, ValveHealthCode,
            [this] { applyOnFrictionTolerance(3, "450"); }, ValveHealthCode, [this] { return valveHealthLimits(); },
            { "50", "100", "450", "500" }, [this] { applyOnValveHealth(1, "60"); }, 198,
            "c6 08 01 c2 01 f4 00 64 00 3c" },
        { "Friction Tolerance Settings' high alarm twice, Valve Health's low warning", K40Path, ValveHealthCode,
            [this] {
                applyOnFrictionTolerance(4, "170");
                applyOnFrictionTolerance(4, "160");
            },
            ValveHealthCode, [this] { return valveHealthLimits(); }, { "15", "30", "120", "160" },
            [this] { applyOnValveHealth(2, "40"); }, 198, "c6 08 00 78 00 a0 00 28 00 0f" },
        { "another master's response limits, then Positioner Health's warning", K90Path, PositionerHealthCode,
            [this] {
                device().respond(188, words({ 700, 900 }));
            },
            PositionerHealthCode,
            [this] {
                return QStringList { page<P>().windowText(P::ResponseWarningEdit),
                    page<P>().windowText(P::ResponseAlarmEdit) };
            },
            { "700", "900" },
            [this] {
                page<P>().setWindowText(P::ResponseWarningEdit, QStringLiteral("650"));
                page<P>().OnKillFocusResponseLimit(P::ResponseWarningEdit);
                click(page<P>(), P::ApplyButton);
            },
            188, "bc 04 02 8a 03 84" },
        // The response gauge ends at 1000 ms; a limit the device holds past
        // it is shown and goes back as the device's word, the gauge's
        // pointer pinned at its end.
        { "another master's response alarm past the gauge's end", K90Path, PositionerHealthCode,
            [this] {
                device().respond(188, words({ 700, 1100 }));
            },
            PositionerHealthCode, [this] { return responseLimits(); }, { "700", "1100" },
            [this] { applyResponseWarning("650"); }, 188, "bc 04 02 8a 04 4c" },
        { "another master's response alarm at the gauge's end", K90Path, PositionerHealthCode,
            [this] {
                device().respond(188, words({ 700, 1000 }));
            },
            PositionerHealthCode, [this] { return responseLimits(); }, { "700", "1000" },
            [this] { applyResponseWarning("650"); }, 188, "bc 04 02 8a 03 e8" },
        { "the alarm past the gauge's end entered and left as it came", K40Path, PositionerHealthCode,
            [this] {
                device(K40Path).respond(188, words({ 700, 1100 }));
            },
            PositionerHealthCode, [this] { return responseLimits(); }, { "700", "1100" },
            [this] { applyResponseWarning("650", { P::ResponseAlarmEdit }); }, 188, "bc 04 02 8a 04 4c" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == K40Path)
            start({ QStringLiteral("/dSim/K40/PV-102") });
        else
            startK90();
        clock().advance(2000);
        select(row.shownFirst);
        clock().advance(1000);
        select(row.shownFirst == ValveHealthCode ? FrictionToleranceCode : ValveHealthCode);
        clock().advance(1000);
        row.writeElsewhere();
        clock().advance(1000);
        device(row.path).clearRequests();
        select(row.shownAgain);
        if (row.command == 198)
            EXPECT_EQ(joined(sent(row.path)).substr(0, 3), "197") << "the limits are read as the page is shown";
        EXPECT_EQ(row.shown(), row.expected);
        device(row.path).clearRequests();
        row.applyAnother();
        EXPECT_EQ(written(row.command, row.path), row.request);
        m_app.reset();
    }
}

TEST_F(SettingsChangedElsewhereTest, ActuatorHealthShownAfterACalibrationAtANewSupplyScalesAndWritesByIt)
{
    // The simulated supply limits stand at 110 %, 5/6 and 2/3 of the model's
    // nominal supply (K40: 33, 25 and 20 psi; K90: 66, 50 and 40 psi). The
    // device reports them as shares of its full scale, which an actuator
    // calibration sets to the supply it was run at (long 0x63 in psi, 0x69
    // in the unit shown): at 45 psi the K40's read 7333, 5556 and 4444; the
    // K90 set to bar and run at 6 bar (87.02 psi) reads 7584, 5746 and 4597.
    // The valve's supply stays where it was: the K40 measures it with the
    // sensor the run calibrated, so it reads the 45 psi typed; the K90
    // reports its 60 psi (4.14 bar) as a share of the new scale.
    struct Model {
        const char* name;
        const char* path;
        uint8_t barUnit; // 0: the device's own psi
        const char* typedSupply;
        QStringList before; // nominal, current, low alarm, low warning, high warning at the first visit
        QStringList after; // the same shown again after the run
        const char* lowAlarm; // typed, then Apply
        const char* request; // 196: high warning, low warning, low alarm
        const char* frictionNominal; // Friction Tolerance Settings' nominal supply after the run
        double valveSupplyPsi = 0.0; // the valve's supply moved to it for the run (0: left where it was)
    };
    const Model models[] = {
        { "K40 at 45 psi", K40Path, 0, "45.00", { "30", "30.00", " 20.0", " 25.0", " 33.0" },
            { "45", "45.00", " 20.0", " 25.0", " 33.0" }, "18", "c4 06 1c a5 15 b4 0f a0", "45" },
        { "K90 in bar at 6 bar", K90Path, 7, "6", { "4.14", " 4.14", "  2.8", "  3.4", "  4.6" },
            { "6", " 4.14", "  2.8", "  3.4", "  4.6" }, "3", "c4 06 1d a0 16 72 13 88", "6" },
        // The supply sensor then sees 45 psi at the run, half as much again
        // as the simulated K40's nominal supply.
        { "K40 with the valve's supply really at 45 psi", K40Path, 0, "45.00",
            { "30", "30.00", " 20.0", " 25.0", " 33.0" }, { "45", "45.00", " 20.0", " 25.0", " 33.0" }, "18",
            "c4 06 1c a5 15 b4 0f a0", "45", 45.0 },
    };
    auto shown = [this] {
        A& health = page<A>();
        QStringList out;
        for (int id : { A::NominalSupplyEdit, A::SupplyEdit, A::LowAlarmEdit, A::LowWarningEdit, A::HighWarningEdit })
            out << health.windowText(id);
        return out;
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.name);
        clock().setLocalStart(QDateTime(QDate(2031, 2, 3), QTime(9, 41)));
        start({ QStringLiteral("/d") + QString::fromLatin1(m.path) });
        if (m.barUnit) {
            device(m.path).respond(221, QByteArray("\x39\x20", 2).append(char(m.barUnit)));
            device(m.path).setMiscLong(0x69, 414);
        }
        clock().advance(2000);
        select(ActuatorHealthCode);
        clock().advance(1000);
        EXPECT_EQ(shown(), m.before);

        // The actuator calibration run at the new supply, to its end.
        if (m.valveSupplyPsi > 0.0)
            device(m.path).setSupplyPsi(m.valveSupplyPsi);
        calibrateActuatorAt(m.typedSupply);
        if (HasFatalFailure())
            return;

        // Shown again: the device's full scale at once, and at every later refresh.
        select(DashboardCode);
        clock().advance(1000);
        select(ActuatorHealthCode);
        EXPECT_EQ(shown(), m.after);
        clock().advance(A::LiveMs);
        EXPECT_EQ(shown(), m.after) << "the live refresh";

        // The low alarm typed goes out on the device's scale; the warnings
        // the user left go back as the device holds them.
        device(m.path).clearRequests();
        page<A>().setWindowText(A::LowAlarmEdit, QString::fromLatin1(m.lowAlarm));
        page<A>().OnLimitEditKillFocus(A::LowAlarmEdit);
        click(page<A>(), A::ApplyButton);
        EXPECT_EQ(written(196, m.path), m.request);

        select(FrictionToleranceCode);
        EXPECT_EQ(page<F>().windowText(F::NominalValueEdit), QString::fromLatin1(m.frictionNominal));
        if (m.valveSupplyPsi > 0.0) {
            select(DashboardCode);
            clock().advance(1000);
            EXPECT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("45.00"));
        }
        m_app.reset();
    }
}

TEST_F(SettingsChangedElsewhereTest, ActuatorHealthShownWithoutAnAnswerForTheFullScaleShowsNoSupplyFiguresAndWritesNone)
{
    // The K90 in bar, calibrated at 6 bar (full scale 600): its supply limits
    // read 7584, 5746 and 4597, the valve's 60 psi 4.14 bar. Before the run
    // the full scale was 4.14 bar, the last one a page had read.
    startK90();
    device().respond(221, QByteArray("\x39\x20\x07", 3));
    device().setMiscLong(0x69, 414);
    clock().advance(2000);
    select(ActuatorHealthCode);
    clock().advance(1000);
    calibrateActuatorAt("6");
    if (HasFatalFailure())
        return;

    auto shown = [this] {
        QStringList out;
        for (int id : { A::SupplyEdit, A::LowAlarmEdit, A::LowWarningEdit, A::HighWarningEdit })
            out << page<A>().windowText(id);
        return out;
    };
    auto applyLowAlarm = [this](const char* text) {
        device().clearRequests();
        page<A>().setWindowText(A::LowAlarmEdit, QString::fromLatin1(text));
        page<A>().OnLimitEditKillFocus(A::LowAlarmEdit);
        click(page<A>(), A::ApplyButton);
    };
    const QStringList noFigures { "", "", "", "" };

    // The device's answer for its full scale is lost as the page is shown
    // next and at the live refresh that asks it again: the last one read,
    // before the run, is 4.14 bar.
    SimTestHooks::faults(device()).injectOnMiscLong(SimFault::NoResponse, 2, 0x69);
    select(ActuatorHealthCode);
    EXPECT_EQ(shown(), noFigures);
    EXPECT_EQ(page<A>().windowText(A::NominalSupplyEdit), QStringLiteral("6")) << "the nominal supply needs no scale";
    clock().advance(A::LiveMs);
    EXPECT_EQ(shown(), noFigures) << "the live refresh";
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_FALSE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;
    // Nor is the supply in a zone: its pointer is grey and still.
    for (int beat = 0; beat < 3; ++beat) {
        EXPECT_EQ(page<A>().gauge(A::Supply)->pointerColor(0), IndicatorColour::Grey) << beat;
        clock().advance(A::BlinkMs);
    }

    applyLowAlarm("3");
    EXPECT_EQ(written(196, K90Path), "not written once");
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Supply_Pressure not sent: no pressure scale")));

    // Shown again with the answer: the device's full scale, and the low
    // alarm typed goes out on it.
    select(DashboardCode);
    clock().advance(1000);
    select(ActuatorHealthCode);
    EXPECT_EQ(shown(), QStringList({ " 4.14", "  2.8", "  3.4", "  4.6" }));
    EXPECT_EQ(page<A>().gauge(A::Supply)->pointerColor(0), IndicatorColour::Green) << "between its warnings";
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_TRUE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;
    applyLowAlarm("3");
    EXPECT_EQ(written(196, K90Path), "c4 06 1d a0 16 72 13 88");

    // The dashboard's pressure dials likewise show no figure without the
    // answer, and the device's supply with it.
    SimTestHooks::faults(device()).injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
    select(DashboardCode);
    EXPECT_EQ(dashboard().supplyDial()->valueText(), QString());
    EXPECT_EQ(dashboard().port1Dial()->valueText(), QString());
    select(ActuatorHealthCode);
    select(DashboardCode);
    EXPECT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral(" 4.14"));
}

TEST_F(SettingsChangedElsewhereTest,
    ActuatorHealthShownWithoutAnAnswerForTheSupplyLimitsAfterACalibrationShowsAndWritesNone)
{
    // The K90 in bar at 4.14 bar: the page reads the supply limits 11000,
    // 8330 and 6660. Calibrated at 6 bar (full scale 600), the device holds
    // 7584, 5746 and 4597; the words an earlier read left would show as
    // 6.6 bar and go back as 11000 (95.7 psi) over 66 psi.
    startK90();
    device().respond(221, QByteArray("\x39\x20\x07", 3));
    device().setMiscLong(0x69, 414);
    clock().advance(2000);
    select(ActuatorHealthCode);
    clock().advance(1000);
    calibrateActuatorAt("6");
    if (HasFatalFailure())
        return;

    auto shown = [this] {
        QStringList out;
        for (int id : { A::SupplyEdit, A::NominalSupplyEdit, A::LowAlarmEdit, A::LowWarningEdit, A::HighWarningEdit })
            out << page<A>().windowText(id);
        return out;
    };
    auto type = [this](int edit, const char* text) {
        page<A>().setWindowText(edit, QString::fromLatin1(text));
        page<A>().OnLimitEditKillFocus(edit);
    };

    // The supply limits' reply is lost as the page is shown; the full scale
    // is answered.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 195);
    select(ActuatorHealthCode);
    EXPECT_EQ(shown(), QStringList({ "", "", "", "", "" }));
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_FALSE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;
    EXPECT_EQ(page<A>().gauge(A::Supply)->pointerColor(0), IndicatorColour::Grey) << "in no zone";
    // The live refresh's answer carries the limits: the whole group comes
    // back, at 6 bar.
    clock().advance(A::LiveMs);
    EXPECT_EQ(shown().mid(2), QStringList({ "  2.8", "  3.4", "  4.6" })) << "the live refresh brings the group back";
    for (int pointer = 1; pointer <= 3; ++pointer)
        EXPECT_TRUE(page<A>().gauge(A::Supply)->pointerVisible(pointer)) << pointer;

    // Lost once more as the page is shown; a low alarm and a ratio warning
    // typed and applied before the live refresh: the ratio goes out, nothing
    // of the supply limits.
    select(DashboardCode);
    clock().advance(1000);
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 195);
    select(ActuatorHealthCode);
    ASSERT_EQ(shown(), QStringList({ "", "", "", "", "" }));
    device().clearRequests();
    type(A::LowAlarmEdit, "3");
    type(A::InitialWarningEdit, "80");
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the read of the supply pressure limits that the Apply needs, so "
                       "they were not sent: the device keeps its own. What you typed stays on the page, not applied: "
                       "press Retrieve once the device answers, then make the change again and Apply."));
    click(page<A>(), A::ApplyButton);
    EXPECT_EQ(prompts().pendingAnswers(), 0) << "told in a box";
    EXPECT_EQ(written(196, K90Path), "not written once");
    EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Supply_Pressure not sent: no Read_Supply_Pressure reply")))
        << logTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(written(178, K90Path).substr(0, 11), "b2 04 1f 40") << "80 % goes out";
    EXPECT_EQ(page<A>().windowText(A::LowAlarmEdit), QStringLiteral("3")) << "what was typed stays";
    // The live refresh brings back no group the user is editing.
    clock().advance(A::LiveMs);
    EXPECT_EQ(page<A>().windowText(A::LowAlarmEdit), QStringLiteral("3")) << "what was typed still stays";

    // Shown again with the answer: the device's limits at 6 bar, and the
    // low alarm typed goes out beside them.
    select(DashboardCode);
    clock().advance(1000);
    select(ActuatorHealthCode);
    EXPECT_EQ(shown().mid(2), QStringList({ "  2.8", "  3.4", "  4.6" }));
    device().clearRequests();
    type(A::LowAlarmEdit, "3");
    click(page<A>(), A::ApplyButton);
    EXPECT_EQ(written(196, K90Path), "c4 06 1d a0 16 72 13 88");
}

TEST_F(SettingsChangedElsewhereTest, AResponseIsJudgedByTheDevicesAlarmPastTheGaugeNotByTheGaugesEnd)
{
    // The device holds a warning of 700 ms and an alarm of 1100 ms, past the
    // gauge's end at 1000.
    startK90();
    clock().advance(2000);
    device().respond(188, words({ 700, 1100 }));
    auto setResponseMs = [this](double ms) {
        ValveModelParams physics = device().physics();
        physics.relayLagS = ms / 1000.0 - physics.ipLagS;
        device().setPhysics(physics);
    };
    auto colour = [this] { return page<P>().gauge(P::Response)->pointerColor(0); };
    setResponseMs(1050);
    select(PositionerHealthCode);
    EXPECT_EQ(page<P>().windowText(P::ResponseEdit), QStringLiteral("1050"));
    EXPECT_EQ(colour(), IndicatorColour::Yellow) << "past the gauge's end, short of the device's alarm";

    // Each live value in turn, a new zone each time.
    struct Row {
        double responseMs;
        uint32_t colour;
    };
    const Row rows[] = {
        { 1150, IndicatorColour::Red },
        { 1050, IndicatorColour::Yellow },
        { 650, IndicatorColour::Green },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.responseMs);
        setResponseMs(row.responseMs);
        clock().advance(clock().dueIn(&page<P>(), P::LiveTimerId));
        EXPECT_EQ(page<P>().windowText(P::ResponseEdit), QString::number(row.responseMs));
        EXPECT_EQ(colour(), row.colour);
    }
}

TEST_F(SettingsChangedElsewhereTest, AResponseAlarmPastTheGaugeIsShownAsTheDeviceHoldsItWhileATypedOneKeepsToTheGauge)
{
    startK90();
    clock().advance(2000);
    select(PositionerHealthCode);
    clock().advance(1000);
    select(ValveHealthCode);
    clock().advance(1000);
    device().respond(188, words({ 700, 1100 }));
    select(PositionerHealthCode);
    clock().advance(1000);
    P& positioner = page<P>();
    EXPECT_EQ(responseLimits(), QStringList({ "700", "1100" }));
    EXPECT_EQ(positioner.gauge(P::Response)->pointerPosition(2), 1000.0) << "the pointer stops at the gauge's end";
    EXPECT_EQ(positioner.gauge(P::Response)->pointerPosition(1), 700.0);

    // A number past the gauge that the user types is refused as on any
    // visit: nothing of the group goes out.
    for (const char* typed : { "1050", "1001" }) {
        SCOPED_TRACE(typed);
        positioner.setWindowText(P::ResponseAlarmEdit, QString::fromLatin1(typed));
        positioner.OnKillFocusResponseLimit(P::ResponseAlarmEdit);
        device().clearRequests();
        click(positioner, P::ApplyButton);
        EXPECT_EQ(written(188, K90Path), "not written once");
        EXPECT_EQ(positioner.windowText(P::ResponseAlarmEdit), QString::fromLatin1(typed));
    }
    EXPECT_TRUE(logTexts().contains(QStringLiteral(
        "Write_Stick_Values not sent: the response alarm is not one of the whole numbers between 0 and 1000")));

    // The gauge's end typed goes out as typed.
    positioner.setWindowText(P::ResponseAlarmEdit, QStringLiteral("1000"));
    positioner.OnKillFocusResponseLimit(P::ResponseAlarmEdit);
    device().clearRequests();
    click(positioner, P::ApplyButton);
    EXPECT_EQ(written(188, K90Path), "bc 04 02 bc 03 e8");
    EXPECT_EQ(responseLimits(), QStringList({ "700", "1000" }));
}
