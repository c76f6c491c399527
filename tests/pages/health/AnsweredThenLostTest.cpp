// What the device said before is never shown as now: a page shown with the
// device's answer, then shown (or refreshed) while the replies of one read are
// lost, shows none in every control that read drives (a gauge's bar, pointer
// and limits, a switch's lever, a dial's face and caption, a figure and its
// unit), and the next whole reply brings the whole group back. The strip, its
// lamp and the pane say what the last exchange left.
#include "HealthPageTest.h"

#include "CForm2.h"
#include "CMainFrame.h"
#include "SimStartupFaults.h"

#include "automation/NumberText.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

constexpr int ValveHealthCode = 31;
constexpr int ToleranceCode = 311;
constexpr int DashboardPageCode = 1;
constexpr int AnalogInputCode = 53;

struct FrictionCase {
    SimModel model;
    int code;
    const char* name;
    // The friction the simulated valve gives, and the limits it holds
    // (low alarm, low warning, high warning, high alarm).
    const char* friction;
    std::array<double, 4> limits;
};

std::string frictionName(const FrictionCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
}

void PrintTo(const FrictionCase& c, std::ostream* os)
{
    *os << frictionName(c);
}

class AnsweredThenLost : public HealthPageTest
{
protected:
    void TearDown() override
    {
        qunsetenv(SimStartupFaults::Variable);
        HealthPageTest::TearDown();
    }
    void startOn(SimModel model)
    {
        start({ QString::fromLatin1(model == SimModel::K90 ? "/dSim/K90/PV-101" : "/dSim/K40/PV-102") });
        clock().advance(2000);
    }
    const char* pathOf(SimModel model) const { return model == SimModel::K90 ? K90Path : K40Path; }
    QString paneText() { return frame().connectionPane()->windowText(CForm2::StateTextId); }
    StripPage& shownStrip() { return *qobject_cast<StripPage*>(app().shownPage()); }
};

class FrictionAnsweredThenLost : public AnsweredThenLost, public ::testing::WithParamInterface<FrictionCase>
{
protected:
    const ILinearGaugePtr& gauge()
    {
        return GetParam().code == ValveHealthCode ? page<CValveHealth>().frictionGauge()
                                                  : page<CValveHealthToleranceSettings>().gauge();
    }
    QString value()
    {
        return GetParam().code == ValveHealthCode
            ? page<CValveHealth>().windowText(CValveHealth::FrictionEdit)
            : page<CValveHealthToleranceSettings>().windowText(CValveHealthToleranceSettings::CurrentValueEdit);
    }
    QStringList limitTexts()
    {
        QStringList out;
        for (int k = 0; k < 4; ++k) {
            out << (GetParam().code == ValveHealthCode
                    ? page<CValveHealth>().windowText(CValveHealth::FrictionLimits[k].edit)
                    : page<CValveHealthToleranceSettings>().windowText(CValveHealthToleranceSettings::Limits[k].edit));
        }
        return out;
    }
    // The whole group as the device gave it: figure, bar, pointer, limits.
    void expectTheDevicesGroup(const char* when)
    {
        SCOPED_TRACE(when);
        const FrictionCase& c = GetParam();
        EXPECT_EQ(value(), QString::fromLatin1(c.friction));
        EXPECT_FALSE(gauge()->showsNoValue());
        EXPECT_EQ(gauge()->value(), QString::fromLatin1(c.friction).toDouble());
        EXPECT_EQ(gauge()->indicatorColor(), IndicatorColour::Green) << "in the green zone";
        QStringList limits;
        for (int k = 0; k < 4; ++k) {
            limits << QString::number(c.limits[size_t(k)]);
            EXPECT_TRUE(gauge()->pointerVisible(k + 1)) << k;
            EXPECT_EQ(gauge()->pointerPosition(k + 1), c.limits[size_t(k)]) << k;
        }
        EXPECT_EQ(limitTexts(), limits);
    }
    void expectNone(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(value(), QString());
        EXPECT_TRUE(gauge()->showsNoValue()) << "neither the bar nor the pointer of the earlier answer";
        EXPECT_TRUE(std::isnan(gauge()->value())) << "nor its value held behind them";
        EXPECT_EQ(gauge()->indicatorColor(), IndicatorColour::Grey) << "in no zone";
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(gauge()->pointerVisible(k)) << k;
        EXPECT_EQ(limitTexts(), QStringList({ "", "", "", "" }));
    }
};

// Shown answered; left; every friction reply garbled from then on; shown
// again: none of the first answer. The 15 s read while garbled keeps none,
// and the first one answered brings back the figure, bar, pointer, limits
// and zone at once, without the page being shown again.
TEST_P(FrictionAnsweredThenLost, TheGaugeShowsNoneAndTheNextAnsweredReadBringsTheWholeGroupBack)
{
    const FrictionCase& c = GetParam();
    startOn(c.model);
    select(c.code);
    clock().advance(2000);
    expectTheDevicesGroup("answered");

    select(DashboardCode);
    clock().advance(1000);
    SimTestHooks::faults(device(pathOf(c.model))).inject(SimFault::CorruptChecksum, SimFaults::UntilCleared, 197);
    select(c.code);
    clock().advance(1000);
    expectNone("shown again, every reply garbled");
    clock().advance(15000);
    expectNone("the 15 s read garbled too");

    SimTestHooks::faults(device(pathOf(c.model))).clear();
    const size_t from = device(pathOf(c.model)).requestsFor(197).size();
    clock().advance(15000);
    ASSERT_GT(device(pathOf(c.model)).requestsFor(197).size(), from) << "the 15 s read came";
    expectTheDevicesGroup("the 15 s read answered");
}

INSTANTIATE_TEST_SUITE_P(BothFrictionPagesOnBothModels, FrictionAnsweredThenLost,
    ::testing::Values(FrictionCase { SimModel::K90, ValveHealthCode, "valve_health", "200", { 50, 100, 400, 500 } },
        FrictionCase { SimModel::K90, ToleranceCode, "friction_tolerance", "200", { 50, 100, 400, 500 } },
        FrictionCase { SimModel::K40, ValveHealthCode, "valve_health", "60", { 15, 30, 120, 150 } },
        FrictionCase { SimModel::K40, ToleranceCode, "friction_tolerance", "60", { 15, 30, 120, 150 } }),
    [](const ::testing::TestParamInfo<FrictionCase>& info) { return frictionName(info.param); });

// "Answered, then lost" as the real window is tried: the first friction reply
// answered, every later one garbled, from the simulator's variable.
TEST_F(AnsweredThenLost, TheVariableAimedAfterTheFirstAnswerEmptiesTheFrictionGaugeAtTheNextRead)
{
    qputenv(SimStartupFaults::Variable, "garble:197@1");
    startOn(SimModel::K90);
    qunsetenv(SimStartupFaults::Variable);
    select(ValveHealthCode);
    EXPECT_EQ(page<CValveHealth>().windowText(CValveHealth::FrictionEdit), QStringLiteral("200")) << "answered";
    EXPECT_EQ(page<CValveHealth>().frictionGauge()->value(), 200.0);
    clock().advance(1500); // the first live read, garbled
    EXPECT_EQ(page<CValveHealth>().windowText(CValveHealth::FrictionEdit), QString());
    EXPECT_TRUE(page<CValveHealth>().frictionGauge()->showsNoValue());
    EXPECT_EQ(page<CValveHealth>().frictionGauge()->indicatorColor(), IndicatorColour::Grey);
}

struct ModelCase {
    SimModel model;
    const char* name;
};

void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitchAnsweredThenLost : public AnsweredThenLost, public ::testing::WithParamInterface<ModelCase>
{
protected:
    const char* path() const { return pathOf(GetParam().model); }
    void nextTick() { clock().advance(clock().dueIn(&dashboard(), CAdvDashboard::RefreshTimerId)); }
    // A user's switch of the command source.
    void toggleSwitch(bool digital)
    {
        dashboard().modeSwitch()->setValue(digital);
        emit dashboard().modeSwitch()->changed();
    }
};

// Switched to Digital; every status reply lost: the switch stands at neither
// mode (not Digital, not filled), and switching back writes nothing (a
// command kept behind the blank readout would be the last answer's), telling
// the user why. Answered again, the switch shows the device's mode, and the
// switch writes the digital command the device holds now.
TEST_P(SwitchAnsweredThenLost, TheSwitchShowsNeitherModeAndWritesNoCommandKeptBehindABlankReadout)
{
    startOn(GetParam().model);
    SimulatedPositioner& positioner = device(path());
    positioner.setAnalogCommand(37.0);
    clock().advance(20000);
    positioner.clearRequests();
    toggleSwitch(true);
    EXPECT_EQ(joined(sent(path())), "202, 203, 202");
    EXPECT_EQ(lastRequest(203, path()), QByteArray::fromHex("cb03400e74")) << "the loop's 37 % taken over";
    EXPECT_TRUE(dashboard().modeSwitch()->value());

    SimTestHooks::faults(positioner).inject(SimFault::NoResponse, SimFaults::UntilCleared, 202);
    nextTick();
    EXPECT_TRUE(dashboard().modeSwitch()->showsNoValue()) << "neither Analog nor Digital";
    EXPECT_FALSE(dashboard().modeSwitch()->value());
    EXPECT_TRUE(dashboard().commandReadout()->showsNoValue());
    EXPECT_TRUE(std::isnan(dashboard().commandReadout()->value())) << "no command held behind the blank readout";
    EXPECT_TRUE(dashboard().commandGauge()->showsNoValue());
    EXPECT_EQ(shownStrip().activeIndicator()->value(), QStringLiteral("Loss of Communication"));
    EXPECT_EQ(paneText(), QStringLiteral("Disconnected"));

    // A click on the command gauge showing none shows and sends no command.
    positioner.clearRequests();
    emit dashboard().commandGauge()->mouseReleased(1, 0, 10, 10);
    EXPECT_TRUE(dashboard().commandReadout()->showsNoValue()) << "not \"nan\"";
    EXPECT_TRUE(std::isnan(dashboard().commandReadout()->value()));
    EXPECT_EQ(joined(sent(path())), "");

    // Switched to Analog: the status is asked for first, goes unanswered,
    // and nothing is written.
    positioner.clearRequests();
    prompts().answerMessage(Prompts::IdOk, CAdvDashboard::NoStatusForSwitch);
    toggleSwitch(false);
    EXPECT_EQ(joined(sent(path())), "202");
    EXPECT_TRUE(dashboard().modeSwitch()->showsNoValue());
    clock().advance(10000);
    EXPECT_NEAR(positioner.valve().positionPercent(), 37.0, 1.5) << "the valve held at the digital 37 %";

    // Answered again: the switch shows the device's mode, still Digital.
    SimTestHooks::faults(positioner).clear();
    nextTick();
    EXPECT_FALSE(dashboard().modeSwitch()->showsNoValue());
    EXPECT_TRUE(dashboard().modeSwitch()->value());
    positioner.clearRequests();
    toggleSwitch(false);
    EXPECT_EQ(joined(sent(path())), "202, 203, 202");
    EXPECT_EQ(lastRequest(203, path()), QByteArray::fromHex("cb03000e74")) << "the digital command the device holds";
    EXPECT_FALSE(dashboard().modeSwitch()->value());
}

// A status reply with a command source the switch has no position for
// (neither the loop nor digital): the switch stands at neither, not at the
// Digital an earlier reply gave, and the command pointer goes.
TEST_P(SwitchAnsweredThenLost, AModeOfNeitherCommandSourceShowsTheSwitchAtNeither)
{
    startOn(GetParam().model);
    toggleSwitch(true);
    ASSERT_TRUE(dashboard().modeSwitch()->value());
    ASSERT_TRUE(dashboard().commandGauge()->pointerVisible(0));

    // Mode 0x20; digital command 0; command, input and position 50 %;
    // deviation 0; 25 degrees; no status raised.
    scriptData(202, QByteArray::fromHex("2000001388138813880000000041c80000ff"), path());
    nextTick();
    ASSERT_EQ(int(data().Status.value().ControlMode), 0x20);
    EXPECT_TRUE(dashboard().modeSwitch()->showsNoValue());
    EXPECT_FALSE(dashboard().modeSwitch()->value());
    EXPECT_FALSE(dashboard().commandGauge()->pointerVisible(0));

    // The device's own mode again: Digital.
    nextTick();
    EXPECT_FALSE(dashboard().modeSwitch()->showsNoValue());
    EXPECT_TRUE(dashboard().modeSwitch()->value());
}

// A device whose status never answers whole (every status reply names
// another command): the switch never stood at a mode.
TEST_P(SwitchAnsweredThenLost, WithNoStatusEverAnsweredTheSwitchStandsAtNeitherMode)
{
    qputenv(SimStartupFaults::Variable, "echo:202");
    startOn(GetParam().model);
    qunsetenv(SimStartupFaults::Variable);
    clock().advance(20000);
    EXPECT_TRUE(dashboard().modeSwitch()->showsNoValue());
    EXPECT_FALSE(dashboard().modeSwitch()->value());
}

INSTANTIATE_TEST_SUITE_P(BothModels, SwitchAnsweredThenLost,
    ::testing::Values(ModelCase { SimModel::K90, "K90" }, ModelCase { SimModel::K40, "K40" }),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

struct PresetCase {
    SimModel model;
    const char* name;
    QStringList tight; // the tight preset's limits from the device's friction
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetAnsweredThenLost : public AnsweredThenLost, public ::testing::WithParamInterface<PresetCase>
{
protected:
    using P = CValveHealthToleranceSettings;
    P& tolerance() { return page<P>(); }
    QStringList limitTexts()
    {
        QStringList out;
        for (const P::Limit& limit : P::Limits)
            out << tolerance().windowText(limit.edit);
        return out;
    }
    void clickTight() { tolerance().controlAs<QAbstractButton>(P::TightButton)->click(); }
};

// The friction found on an earlier showing is no base for a preset: shown
// again with the friction's read garbled, Tight leaves the limits none and
// Apply writes none of them; the read answered again on the timer gives the
// base back.
TEST_P(PresetAnsweredThenLost, APresetTakesNoFrictionFromAnEarlierShowing)
{
    const PresetCase& c = GetParam();
    startOn(c.model);
    SimulatedPositioner& positioner = device(pathOf(c.model));
    select(ToleranceCode);
    clock().advance(1000);
    ASSERT_FALSE(tolerance().windowText(P::CurrentValueEdit).isEmpty());
    select(DashboardCode);
    clock().advance(1000);
    SimTestHooks::faults(positioner).inject(SimFault::CorruptChecksum, SimFaults::UntilCleared, 197);
    select(ToleranceCode);
    ASSERT_EQ(tolerance().windowText(P::CurrentValueEdit), QString());

    clickTight();
    EXPECT_EQ(limitTexts(), QStringList({ "", "", "", "" }));
    EXPECT_FALSE(tolerance().controlAs<QAbstractButton>(P::TightButton)->isChecked());
    EXPECT_EQ(tolerance().windowText(P::ImplicationsEdit), QString());
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(tolerance().gauge()->pointerVisible(k)) << k;
    positioner.clearRequests();
    tolerance().controlAs<QAbstractButton>(P::ApplyButton)->click();
    EXPECT_TRUE(positioner.requestsFor(198).empty());

    SimTestHooks::faults(positioner).clear();
    clock().advance(16000);
    ASSERT_FALSE(tolerance().windowText(P::CurrentValueEdit).isEmpty()) << "the 15 s read answered";
    clickTight();
    EXPECT_EQ(limitTexts(), c.tight);
}

INSTANTIATE_TEST_SUITE_P(BothModels, PresetAnsweredThenLost,
    ::testing::Values(PresetCase { SimModel::K90, "K90", { "90", "160", "280", "420" } },
        PresetCase { SimModel::K40, "K40", { "27", "48", "84", "126" } }),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// The single-acting K90's dashboard says "Port2(Disabled)" on a grey face;
// the configuration byte lost on the next showing takes back the caption
// and the face with the dial's word, and the answer brings them back.
TEST_F(AnsweredThenLost, TheDashboardsPort2CaptionAndFaceGoWithAnUnansweredConfigurationByte)
{
    startOn(SimModel::K90);
    device().setMiscByte(0x28, 0x20);
    select(ActuatorHealthCode);
    select(DashboardCode);
    const IAngularGaugePtr& dial = dashboard().port2Dial();
    ASSERT_EQ(dashboard().windowText(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2(Disabled)"));
    ASSERT_EQ(dial->valueText(), QStringLiteral("Disabled"));
    ASSERT_FALSE(dial->active()) << "the grey face";

    select(ActuatorHealthCode);
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, SimFaults::UntilCleared, 0x28);
    select(DashboardCode);
    EXPECT_EQ(dashboard().windowText(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2"));
    EXPECT_TRUE(dashboard().control(CAdvDashboard::Port2CaptionId)->isEnabled());
    EXPECT_EQ(dial->valueText(), QString());
    EXPECT_TRUE(dial->active()) << "not the grey face of a dial that is off";
    EXPECT_TRUE(dial->showsNoValue());

    // Answered again at the cycle's settings tick, and shown at once.
    SimTestHooks::faults(device()).clear();
    const size_t from = device().requests().size();
    while (!std::any_of(device().requests().begin() + qsizetype(from), device().requests().end(),
        [](const SimRequest& r) { return requestKind(r) == QLatin1String("200 byte 0x28"); }))
        clock().advance(5000);
    EXPECT_EQ(dashboard().windowText(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2(Disabled)"));
    EXPECT_EQ(dial->valueText(), QStringLiteral("Disabled"));
    EXPECT_FALSE(dial->active());
}

struct DialFlagCase {
    SimModel model;
    const char* name;
    uint8_t address; // 0x82: the pressure sensors fitted; 0x28: bit 5, port 2 out of use
    uint8_t before; // what the device answered when the page was shown: the dials said "Disabled"
    bool lost; // then every read of it lost, or answered with `after`
    uint8_t after;
};

std::string dialFlagName(const DialFlagCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
}

void PrintTo(const DialFlagCase& c, std::ostream* os)
{
    *os << dialFlagName(c);
}

class DialFlagOnTheSettingsTick : public AnsweredThenLost, public ::testing::WithParamInterface<DialFlagCase>
{
protected:
    void nextTick() { clock().advance(clock().dueIn(&dashboard(), CAdvDashboard::RefreshTimerId)); }
    struct Dial {
        IAngularGaugePtr dial;
        int caption;
        const char* plain;
        // The pressure the device measures there.
        std::function<double()> pressure;
    };
    // The dials the flag decides.
    std::vector<Dial> dials()
    {
        const DialFlagCase& c = GetParam();
        SimulatedPositioner& positioner = device(pathOf(c.model));
        const double supply = c.model == SimModel::K90 ? 60.0 : 30.0;
        std::vector<Dial> out;
        if (c.address == 0x82) {
            out.push_back({ dashboard().supplyDial(), CAdvDashboard::SupplyCaptionId, "Supply Pressure",
                [supply] { return supply; } });
            out.push_back({ dashboard().port1Dial(), CAdvDashboard::Port1CaptionId, "Port1",
                [&positioner] { return positioner.valve().port1Psi(); } });
        }
        // The larger model's valve uses port 2 (with the sensors fitted).
        if (c.model == SimModel::K90)
            out.push_back({ dashboard().port2Dial(), CAdvDashboard::Port2CaptionId, "Port2",
                [&positioner] { return positioner.valve().port2Psi(); } });
        return out;
    }
};

// The dials said "Disabled" (no pressure sensors; a single-acting valve's
// port 2). At the settings tick the flag is lost, or answered as in use: at
// once, and until the pressures tick, no dial says "Disabled" on a face and
// under a caption that no longer say it, nor shows a needle at 0. A flag
// answered in use gets its pressure at the pressures tick; a lost one none.
TEST_P(DialFlagOnTheSettingsTick, TakesBackDisabledAtOnceAndThePressureReadBringsTheFigure)
{
    const DialFlagCase& c = GetParam();
    startOn(c.model);
    SimulatedPositioner& positioner = device(pathOf(c.model));
    if (c.model == SimModel::K90) {
        // A valve with air on both ports, so that port 2 has a pressure to
        // show once its byte says it is in use.
        ValveModelParams physics = positioner.physics();
        physics.doubleActing = true;
        positioner.setPhysics(physics);
        clock().advance(5000);
    }
    positioner.setMiscByte(c.address, c.before);
    select(ActuatorHealthCode);
    select(DashboardCode);
    for (const Dial& d : dials()) {
        ASSERT_EQ(d.dial->valueText(), QStringLiteral("Disabled")) << d.plain;
        ASSERT_FALSE(d.dial->active()) << d.plain;
    }

    if (c.lost)
        SimTestHooks::faults(positioner).injectOnMiscByte(SimFault::NoResponse, SimFaults::UntilCleared, c.address);
    else
        positioner.setMiscByte(c.address, c.after);
    // On to the settings tick, the cycle's twelfth.
    for (int tick = 1; tick <= CAdvDashboard::TicksPerCycle && dashboard().tickCount() != 11; ++tick)
        nextTick();
    ASSERT_EQ(dashboard().tickCount(), 11);
    nextTick();
    for (const char* when : { "the settings tick", "5 s later", "10 s later" }) {
        SCOPED_TRACE(when);
        for (const Dial& d : dials()) {
            SCOPED_TRACE(d.plain);
            EXPECT_EQ(dashboard().windowText(d.caption), QString::fromLatin1(d.plain));
            EXPECT_TRUE(dashboard().control(d.caption)->isEnabled());
            EXPECT_TRUE(d.dial->active()) << "not the face of a dial that is off";
            EXPECT_TRUE(d.dial->showsNoValue()) << "no needle, at 0 or anywhere";
            EXPECT_EQ(d.dial->valueText(), QString());
        }
        if (std::string(when) != "10 s later")
            nextTick();
    }

    nextTick(); // the pressures tick
    ASSERT_EQ(dashboard().tickCount(), 3);
    for (const Dial& d : dials()) {
        SCOPED_TRACE(d.plain);
        EXPECT_TRUE(d.dial->active());
        EXPECT_EQ(dashboard().windowText(d.caption), QString::fromLatin1(d.plain));
        if (c.lost) {
            EXPECT_TRUE(d.dial->showsNoValue());
            EXPECT_EQ(d.dial->valueText(), QString());
            continue;
        }
        EXPECT_FALSE(d.dial->showsNoValue());
        EXPECT_NEAR(d.dial->value(), d.pressure(), 0.3);
        EXPECT_EQ(d.dial->valueText(), NumberText::format("%5.2f", d.dial->value()));
    }
}

INSTANTIATE_TEST_SUITE_P(BothFlagBytes, DialFlagOnTheSettingsTick,
    ::testing::Values(DialFlagCase { SimModel::K90, "no_sensors_then_the_flag_lost", 0x82, 0x00, true, 0 },
        DialFlagCase { SimModel::K90, "no_sensors_then_sensors_fitted", 0x82, 0x00, false, 0x01 },
        DialFlagCase { SimModel::K40, "no_sensors_then_the_flag_lost", 0x82, 0x00, true, 0 },
        DialFlagCase { SimModel::K40, "no_sensors_then_sensors_fitted", 0x82, 0x00, false, 0x01 },
        DialFlagCase { SimModel::K90, "single_acting_then_the_byte_lost", 0x28, 0x20, true, 0 },
        DialFlagCase { SimModel::K90, "single_acting_then_double_acting", 0x28, 0x20, false, 0x00 }),
    [](const ::testing::TestParamInfo<DialFlagCase>& info) { return dialFlagName(info.param); });

// Valve Health with its counters lost, its friction garbled and its units cut
// short, every time: the strip's own status read, answered after them, shows
// the device's status, and the pane says Connected; the page's own lost
// reads, the last exchange before it, said Loss of Communication with the
// pane at once.
TEST_P(SwitchAnsweredThenLost, TheStripTellsTheStatusItsOwnReadAnsweredAfterAPagesReadWasCut)
{
    qputenv(SimStartupFaults::Variable, "lose:173,garble:197,short:220");
    startOn(GetParam().model);
    qunsetenv(SimStartupFaults::Variable);
    select(ValveHealthCode);
    // Shown: the page's reads end with the units cut short.
    ASSERT_EQ(device(path()).requests().back().command, 220);
    EXPECT_EQ(shownStrip().activeIndicator()->value(), QStringLiteral("Loss of Communication"));
    EXPECT_EQ(paneText(), QStringLiteral("Disconnected"));
    // Watched through the live reads (friction and counts, lost) and the
    // strip's reads (answered; the panes ask for one as the link turns): at
    // every moment the strip, its lamp and the pane say what the last
    // exchange left.
    int answeredSeen = 0;
    int lostSeen = 0;
    for (int step = 0; step < 500; ++step) {
        clock().advance(100);
        const int last = device(path()).requests().back().command;
        SCOPED_TRACE(std::to_string(step * 100 + 100) + " ms, last " + std::to_string(last));
        if (last == 202) {
            ++answeredSeen;
            ASSERT_EQ(shownStrip().activeIndicator()->value(), QStringLiteral("System Nominal"));
            ASSERT_EQ(shownStrip().led()->litColor(), IndicatorColour::Green);
            ASSERT_FALSE(shownStrip().led()->showsNoValue());
            ASSERT_EQ(shownStrip().commandSource()->value(), QStringLiteral("Analog"));
            ASSERT_EQ(paneText(), QStringLiteral("Connected"));
        } else {
            ++lostSeen;
            ASSERT_TRUE(last == 173 || last == 197 || last == 220);
            ASSERT_EQ(shownStrip().activeIndicator()->value(), QStringLiteral("Loss of Communication"));
            ASSERT_EQ(shownStrip().led()->litColor(), IndicatorColour::Red);
            ASSERT_EQ(paneText(), QStringLiteral("Disconnected"));
        }
    }
    EXPECT_GT(answeredSeen, 0);
    EXPECT_GT(lostSeen, 0);
}

struct EchoedStatusCase {
    SimModel model;
    int code;
    const char* name;
};

std::string echoedName(const EchoedStatusCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
}

void PrintTo(const EchoedStatusCase& c, std::ostream* os)
{
    *os << echoedName(c);
}

class NoStatusEverWhole : public AnsweredThenLost, public ::testing::WithParamInterface<EchoedStatusCase>
{
};

// Every status reply names another command, from the start; the page's own
// reads are answered. At every moment the strip, its lamp and the pane say
// what the last exchange left: after a status read, the link lost on all
// three; after an answered read, Connected beside a strip with no status
// (a grey lamp, no text), never the pane's word against the strip's.
TEST_P(NoStatusEverWhole, ThePaneTheStripAndItsLampSayWhatTheLastExchangeLeft)
{
    const EchoedStatusCase& c = GetParam();
    qputenv(SimStartupFaults::Variable, "echo:202");
    startOn(c.model);
    qunsetenv(SimStartupFaults::Variable);
    select(c.code);
    int lostSeen = 0;
    int answeredSeen = 0;
    for (int step = 0; step < 300; ++step) {
        clock().advance(100);
        const int last = device(pathOf(c.model)).requests().back().command;
        SCOPED_TRACE(std::to_string(step * 100 + 100) + " ms, last " + std::to_string(last));
        if (last == 202) {
            ++lostSeen;
            ASSERT_EQ(paneText(), QStringLiteral("Disconnected"));
            ASSERT_EQ(shownStrip().activeIndicator()->value(), QStringLiteral("Loss of Communication"));
            ASSERT_FALSE(shownStrip().led()->showsNoValue());
            ASSERT_EQ(shownStrip().led()->litColor(), IndicatorColour::Red);
        } else {
            ++answeredSeen;
            ASSERT_EQ(paneText(), QStringLiteral("Connected"));
            ASSERT_EQ(shownStrip().activeIndicator()->value(), QString());
            ASSERT_TRUE(shownStrip().led()->showsNoValue()) << "grey: no status, not a nominal one";
        }
    }
    EXPECT_GT(lostSeen, 0);
    EXPECT_GT(answeredSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(DashboardAndAnalogInput, NoStatusEverWhole,
    ::testing::Values(EchoedStatusCase { SimModel::K90, DashboardPageCode, "dashboard" },
        EchoedStatusCase { SimModel::K90, AnalogInputCode, "analog_input" },
        EchoedStatusCase { SimModel::K40, DashboardPageCode, "dashboard" },
        EchoedStatusCase { SimModel::K40, AnalogInputCode, "analog_input" }),
    [](const ::testing::TestParamInfo<EchoedStatusCase>& info) { return echoedName(info.param); });

struct NominalCase {
    SimModel model;
    const char* name;
    const char* faults; // the simulator's variable
    const char* figure;
    const char* unit;
};

std::string nominalName(const NominalCase& c)
{
    return std::string(c.model == SimModel::K90 ? "K90_" : "K40_") + c.name;
}

void PrintTo(const NominalCase& c, std::ostream* os)
{
    *os << nominalName(c);
}

class NominalSupplyShown : public AnsweredThenLost, public ::testing::WithParamInterface<NominalCase>
{
};

// A figure without its unit is no figure: Friction Tolerance Settings shows
// the nominal supply with its unit or neither.
TEST_P(NominalSupplyShown, WithItsUnitOrNotAtAll)
{
    const NominalCase& c = GetParam();
    qputenv(SimStartupFaults::Variable, c.faults);
    startOn(c.model);
    qunsetenv(SimStartupFaults::Variable);
    select(ToleranceCode);
    clock().advance(1000);
    using P = CValveHealthToleranceSettings;
    EXPECT_EQ(page<P>().windowText(P::NominalValueEdit), QString::fromLatin1(c.figure));
    EXPECT_EQ(page<P>().windowText(P::PressureUnitLabel), QString::fromLatin1(c.unit));
}

INSTANTIATE_TEST_SUITE_P(BothModels, NominalSupplyShown,
    ::testing::Values(NominalCase { SimModel::K90, "answered", "", "60", "psi" },
        NominalCase { SimModel::K90, "units_cut_short", "short:220", "", "" },
        NominalCase { SimModel::K90, "supply_lost", "lose:195", "", "" },
        NominalCase { SimModel::K40, "answered", "", "30", "psi" },
        NominalCase { SimModel::K40, "units_cut_short", "short:220", "", "" },
        NominalCase { SimModel::K40, "supply_lost", "lose:195", "", "" }),
    [](const ::testing::TestParamInfo<NominalCase>& info) { return nominalName(info.param); });

} // namespace
