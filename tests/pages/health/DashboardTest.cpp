#include "HealthPageTest.h"

#include "GivenStatus.h"
#include "SimTestHooks.h"
#include "ui/ControlRegistry.h"

#include "controls/AngularGauge.h"

#include <QLineEdit>

#include <cmath>
#include <limits>
#include <map>

class DashboardTest : public HealthPageTest
{
protected:
    // Start-up, past the connection panes' first poll, with an empty record.
    void startQuietK90()
    {
        startK90();
        clock().advance(2000);
        device().clearRequests();
    }
    void nextTick() { clock().advance(clock().dueIn(&dashboard(), CAdvDashboard::RefreshTimerId)); }
    QString text(int id) { return dashboard().windowText(id); }
    // What a user's toggle of the command source switch does.
    void toggleSwitch(bool digital)
    {
        dashboard().modeSwitch()->setValue(digital);
        emit dashboard().modeSwitch()->changed();
    }
    void dragCommandTo(double percent)
    {
        dashboard().commandGauge()->setValue(percent);
        emit dashboard().commandGauge()->mouseReleased(1, 0, 10, 10);
    }
};

TEST_F(DashboardTest, TwelveTickCycleReadsEachGroupOnceAndTheStatusOnTheOtherNine)
{
    startQuietK90();
    const std::map<int, QStringList> groups = {
        { 3, { "204", "228", "194" } },
        { 6, { "240", "218" } },
        { 12, { "200 byte 0x82", "200 byte 0x28", "200 byte 0x37", "200 byte 0x38", "166", "220", "200 long 0x69" } },
    };
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int tick = 1; tick <= CAdvDashboard::TicksPerCycle; ++tick) {
            device().clearRequests();
            nextTick();
            const auto group = groups.find(tick);
            const QStringList expected = group == groups.end() ? QStringList { "202" } : group->second;
            EXPECT_EQ(joined(sent()), joined(expected)) << "cycle " << cycle << " tick " << tick;
        }
        EXPECT_EQ(dashboard().tickCount(), 0);
    }
    EXPECT_EQ(clock().period(&dashboard(), CAdvDashboard::RefreshTimerId), CAdvDashboard::RefreshMs);
}

TEST_F(DashboardTest, ActivationReadsEverythingInOrderAndLeavingStopsTheRefresh)
{
    startQuietK90();
    select(ActuatorHealthCode);
    EXPECT_FALSE(dashboard().timerArmed(CAdvDashboard::RefreshTimerId));
    device().clearRequests();
    select(DashboardCode);
    EXPECT_EQ(joined(sent()),
        "202, 240, 218, 200 byte 0x82, 200 byte 0x28, 220, 200 long 0x69, 204, 166, 228, 200 byte 0x37, "
        "200 byte 0x38, 194");
    EXPECT_TRUE(dashboard().timerArmed(CAdvDashboard::RefreshTimerId));
    EXPECT_FALSE(dashboard().timerArmed(StripPage::StripTimerId)) << "the dashboard refreshes its strip itself";
}

TEST_F(DashboardTest, StatusReplyAskedByAnotherPageMovesTheDashboardGauges)
{
    startQuietK90();
    // The valve settled at 40 % under the loop, at the simulator's 24 degC
    // (its electronics drift 1.5 degC over the hours).
    device().setAnalogCommand(40.0);
    clock().advance(10000);
    select(ActuatorHealthCode);
    data().StatusRequest.ControlMode = 64;
    data().StatusRequest.DigitalCommand = 3000;
    ASSERT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteStatus));

    CAdvDashboard& page = dashboard();
    EXPECT_DOUBLE_EQ(page.commandGauge()->value(), 30.0);
    EXPECT_DOUBLE_EQ(page.commandReadout()->value(), 30.0);
    EXPECT_TRUE(page.modeSwitch()->value());
    EXPECT_TRUE(page.commandGauge()->pointerVisible(0));
    // The reply comes before the valve has moved towards the new command:
    // it stands where the loop's 40 % left it, 0.9 % short under the
    // simulated friction.
    EXPECT_NEAR(page.positionGauge()->value(), 39.1, 0.05);
    EXPECT_NEAR(page.positionReadout()->value(), 39.1, 0.05);
    EXPECT_DOUBLE_EQ(page.commandGauge()->pointerPosition(1), 40.0);
    EXPECT_NEAR(page.deviationReadout()->value(), -0.9, 0.05);
    EXPECT_NEAR(page.thermometer()->value(), 24.0, 1.5);

    // Back in analog mode the digital command pointer hides; another mode value leaves both.
    data().StatusRequest.ControlMode = 0;
    EXPECT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteStatus));
    EXPECT_FALSE(page.modeSwitch()->value());
    EXPECT_FALSE(page.commandGauge()->pointerVisible(0));
    givenStatus(data()).ControlMode = 7;
    page.UpdateFromStatus();
    EXPECT_FALSE(page.modeSwitch()->value());
    EXPECT_FALSE(page.commandGauge()->pointerVisible(0));
}

TEST_F(DashboardTest, MovingTheSimulatedValveShowsOnTheGauges)
{
    startQuietK90();
    device().setAnalogCommand(20.0);
    device().setSupplyPsi(45.0);
    for (int tick = 0; tick < 12; ++tick)
        nextTick();
    EXPECT_NEAR(dashboard().positionGauge()->value(), 20.0, 1.5);
    EXPECT_NEAR(dashboard().commandGauge()->pointerPosition(1), 20.0, 0.01);
    EXPECT_NEAR(dashboard().supplyDial()->value(), 45.0, 0.01);
    EXPECT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("45.00"));
    dashboard().RefreshPressures();
    EXPECT_NEAR(dashboard().port1Dial()->value(), device().valve().port1Psi(), 0.01);
    EXPECT_GT(dashboard().port1Dial()->value(), 5.0) << "a spring-return actuator holds pressure at 20 %";
}

TEST_F(DashboardTest, WorstCaseWordsLightTheHealthMatrix)
{
    startQuietK90();
    // Valve word 0, actuator word 1, positioner word 2, control word 3.
    scriptData(194, words({ 10000, 9999, 1234, 0 }));
    dashboard().RefreshPressures();
    struct Case {
        CAdvDashboard::HealthRow row;
        double warning;
        double alarm;
    };
    const Case cases[] = {
        { CAdvDashboard::Valve, 10000, 100 },
        { CAdvDashboard::Actuator, 9999, 0 },
        { CAdvDashboard::Positioner, 1234, 0 },
        { CAdvDashboard::Control, 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dashboard().healthLamp(c.row, CAdvDashboard::Healthy)->value(), 100.0) << c.row;
        EXPECT_EQ(dashboard().healthLamp(c.row, CAdvDashboard::Warning)->value(), c.warning) << c.row;
        EXPECT_EQ(dashboard().healthLamp(c.row, CAdvDashboard::Alarm)->value(), c.alarm) << c.row;
    }
    EXPECT_EQ(text(CAdvDashboard::HealthGroupId), QStringLiteral("Health Status"));
    EXPECT_EQ(text(CAdvDashboard::RequestEditId), QString()) << "the pressure group clears the HART texts";
}

TEST_F(DashboardTest, SmallerModelServesTheHealthMatrixOnlyWithTheConfigurationBit)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    SimulatedPositioner& k40 = device(K40Path);
    k40.setMiscByte(0x28, 0x00);
    k40.clearRequests();
    dashboard().RefreshAll();
    EXPECT_FALSE(sent(K40Path).contains(QStringLiteral("194")));
    EXPECT_EQ(text(CAdvDashboard::HealthGroupId), QStringLiteral("Health Status(Disabled)"));
    for (int row = 0; row < CAdvDashboard::RowCount; ++row) {
        for (int column = 0; column < CAdvDashboard::ColumnCount; ++column) {
            const ILinearGaugePtr& lamp
                = dashboard().healthLamp(CAdvDashboard::HealthRow(row), CAdvDashboard::HealthColumn(column));
            EXPECT_EQ(lamp->value(), 0.0);
            EXPECT_FALSE(lamp->active());
        }
    }
    EXPECT_FALSE(dashboard().port2Dial()->isVisible());
    EXPECT_FALSE(dashboard().control(CAdvDashboard::Port2CaptionId)->isVisible());

    k40.setMiscByte(0x28, 0x20);
    k40.clearRequests();
    dashboard().RefreshAll();
    EXPECT_TRUE(sent(K40Path).contains(QStringLiteral("194")));
    EXPECT_EQ(text(CAdvDashboard::HealthGroupId), QStringLiteral("Health Status"));
    EXPECT_TRUE(dashboard().healthLamp(CAdvDashboard::Valve, CAdvDashboard::Healthy)->active());
    EXPECT_FALSE(dashboard().control(CAdvDashboard::Port2CaptionId)->isVisible());
    EXPECT_EQ(text(CAdvDashboard::Port2CaptionId), QStringLiteral("Port 2")) << "the smaller model leaves port 2 alone";
}

TEST_F(DashboardTest, SwitchingToAnalogWritesTheDigitalCommandTheDeviceAnswersJustBefore)
{
    startQuietK90();
    toggleSwitch(true);
    dragCommandTo(42.347);
    device().clearRequests();
    toggleSwitch(false);
    EXPECT_EQ(joined(sent()), "202, 203, 202");
    EXPECT_EQ(lastRequest(203),
        QByteArray::fromHex("cb03"
                            "00"
                            "108a"))
        << "4234: the digital command the device holds (the drag's 42.347, truncated)";
    EXPECT_FALSE(dashboard().commandGauge()->pointerVisible(0));
}

// The loop holds the valve; the user takes it over, strokes it, hands it back
// to the loop, the loop moves on while no refresh has read it, and the user
// takes it over again: each take-over writes the loop's command of that
// moment, and the valve stays where the loop left it.
TEST_F(DashboardTest, ATakeOverWhoseStatusReadGetsNoReplyWritesNothingAndLeavesTheLoopInCharge)
{
    for (const auto& [argument, path] :
        { std::pair { "/dSim/K90/PV-101", K90Path }, { "/dSim/K40/PV-102", K40Path } }) {
        SCOPED_TRACE(argument);
        start({ QString::fromLatin1(argument) });
        SimulatedPositioner& positioner = device(path);
        positioner.setAnalogCommand(40.0);
        clock().advance(30000);
        const double heldByLoop = positioner.valve().positionPercent();
        ASSERT_NEAR(heldByLoop, 40.0, 2.0);
        // The loop moves on while the page has not read it since.
        positioner.setAnalogCommand(70.0);
        clock().pass(30000);
        const double heldByLaterLoop = positioner.valve().positionPercent();
        positioner.clearRequests();
        SimTestHooks::faults(positioner).inject(SimFault::NoResponse, 1, 202);
        prompts().answerMessage(Prompts::IdOk, CAdvDashboard::NoStatusForSwitch);
        toggleSwitch(true);
        for (const QString& command : sent(path))
            EXPECT_NE(command, QStringLiteral("203")) << "no command goes out without the loop's of the moment";
        clock().advance(30000);
        EXPECT_NEAR(positioner.valve().positionPercent(), heldByLaterLoop, 0.2);
        EXPECT_FALSE(dashboard().modeSwitch()->value()) << "the refresh shows the loop still in charge";
        EXPECT_FALSE(dashboard().modeSwitch()->showsNoValue());
        EXPECT_FALSE(dashboard().commandGauge()->pointerVisible(0));
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The dashboard showed the valve at 50 % and its temperature; the valve has
// since moved and the next status read goes unanswered. Nothing of the
// earlier reading stays on show, and nothing of an empty block appears.
TEST_F(DashboardTest, AStatusReadWithoutAWholeAnswerLeavesEveryReadingEmpty)
{
    const struct {
        const char* name;
        SimFault fault;
    } rows[] = { { "no reply", SimFault::NoResponse }, { "a reply cut short", SimFault::ShortReply },
        { "a reply naming another command", SimFault::WrongEcho } };
    for (const auto& [argument, path] :
        { std::pair { "/dSim/K90/PV-101", K90Path }, { "/dSim/K40/PV-102", K40Path } }) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(argument) + " " + row.name);
            start({ QString::fromLatin1(argument) });
            SimulatedPositioner& positioner = device(path);
            clock().advance(2000);
            dashboard().RefreshAll();
            CAdvDashboard& page = dashboard();
            ASSERT_EQ(page.positionReadout()->text(), QStringLiteral("50.00 %"));
            ASSERT_FALSE(page.temperatureReadout()->showsNoValue());
            ASSERT_FALSE(page.positionGauge()->showsNoValue());
            ASSERT_TRUE(page.commandGauge()->pointerVisible(1));

            positioner.setAnalogCommand(20.0);
            clock().pass(30000);
            SimTestHooks::faults(positioner).inject(row.fault, 1, 202);
            // A refresh tick that reads the status alone.
            page.ReadStatus();
            for (const NumericReadout* readout : { static_cast<const NumericReadout*>(page.commandReadout().get()),
                     static_cast<const NumericReadout*>(page.positionReadout().get()),
                     static_cast<const NumericReadout*>(page.deviationReadout().get()),
                     static_cast<const NumericReadout*>(page.temperatureReadout().get()) }) {
                EXPECT_TRUE(readout->showsNoValue());
                EXPECT_EQ(readout->text(), QString());
            }
            EXPECT_TRUE(page.commandGauge()->showsNoValue());
            EXPECT_TRUE(page.positionGauge()->showsNoValue());
            EXPECT_TRUE(page.thermometer()->showsNoValue());
            // The loop's command marker stood at the last reply's 50 %.
            EXPECT_FALSE(page.commandGauge()->pointerVisible(1));
            EXPECT_FALSE(data().Status.has_value());
            // So does the switch: neither mode.
            EXPECT_TRUE(page.modeSwitch()->showsNoValue());
            // The strip on the same page says the same at once: with its
            // own status read the last exchange, the link is lost.
            EXPECT_EQ(page.activeIndicator()->value(), QStringLiteral("Loss of Communication"));
            EXPECT_EQ(page.commandSource()->value(), QString());
            EXPECT_EQ(page.led()->litColor(), 0x0A0AFFu);

            // The next answer shows where the valve is now.
            page.RefreshAll();
            EXPECT_NEAR(page.positionReadout()->value(), 20.0, 1.5);
            EXPECT_FALSE(page.positionGauge()->showsNoValue());
            EXPECT_FALSE(page.thermometer()->showsNoValue());
            EXPECT_TRUE(page.commandGauge()->pointerVisible(1));

            // A status read made elsewhere (the connection pane's, when the
            // link changes) that goes unanswered empties the readouts at once.
            SimTestHooks::faults(positioner).inject(row.fault, 1, 202);
            EXPECT_FALSE(app().dispatch().DispatchRead(HartCommand::ReadStatus));
            EXPECT_TRUE(page.positionReadout()->showsNoValue());
            EXPECT_TRUE(page.temperatureReadout()->showsNoValue());
            EXPECT_TRUE(page.positionGauge()->showsNoValue());
            EXPECT_FALSE(page.commandGauge()->pointerVisible(1));
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

TEST_F(DashboardTest, SwitchingToDigitalTakesOverTheLoopCommandAndTheValveStaysWhereItIs)
{
    struct Case {
        const char* argument;
        const char* path;
        double loop; // where the loop holds the valve at first
        const char* loopWord;
        double dragged; // where the user strokes it in digital mode
        const char* draggedWord;
        double laterLoop; // where the loop has gone by the second take-over
        const char* laterLoopWord;
    };
    const Case cases[] = {
        { "/dSim/K90/PV-101", K90Path, 40.0, "0fa0", 102.74, "2822", 30.0, "0bb8" },
        { "/dSim/K40/PV-102", K40Path, 60.0, "1770", -10.0, "fc18", 70.0, "1b58" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        start({ QString::fromLatin1(c.argument) });
        SimulatedPositioner& positioner = device(c.path);
        positioner.setAnalogCommand(c.loop);
        clock().advance(30000);
        ASSERT_EQ(data().Status->ControlMode, 0) << "the device starts under the loop";
        const double heldByLoop = positioner.valve().positionPercent();
        ASSERT_NEAR(heldByLoop, c.loop, 2.0);
        EXPECT_DOUBLE_EQ(dashboard().commandReadout()->value(), c.loop) << "the readout shows the loop's command";

        positioner.clearRequests();
        toggleSwitch(true);
        EXPECT_EQ(joined(sent(c.path)), "202, 203, 202");
        EXPECT_EQ(lastRequest(203, c.path), QByteArray::fromHex(QByteArray("cb0340") + c.loopWord));
        clock().advance(30000);
        EXPECT_NEAR(positioner.valve().positionPercent(), heldByLoop, 0.2) << "the take-over moves nothing";

        dragCommandTo(c.dragged);
        EXPECT_EQ(lastRequest(203, c.path), QByteArray::fromHex(QByteArray("cb0340") + c.draggedWord));
        clock().advance(30000);
        EXPECT_NEAR(positioner.valve().positionPercent(), c.dragged > 50.0 ? 100.0 : 0.0, 2.0);

        toggleSwitch(false);
        EXPECT_EQ(lastRequest(203, c.path), QByteArray::fromHex(QByteArray("cb0300") + c.draggedWord));
        clock().advance(30000);
        EXPECT_NEAR(positioner.valve().positionPercent(), c.loop, 2.0) << "the loop has the valve back";
        EXPECT_DOUBLE_EQ(dashboard().commandReadout()->value(), c.loop)
            << "under the loop the readout shows the loop's command, not the last digital one";
        EXPECT_FALSE(dashboard().commandGauge()->pointerVisible(0));

        // The loop moves while no refresh reads the device.
        positioner.setAnalogCommand(c.laterLoop);
        clock().pass(30000);
        const double heldByLaterLoop = positioner.valve().positionPercent();
        ASSERT_NEAR(heldByLaterLoop, c.laterLoop, 2.0);
        positioner.clearRequests();
        toggleSwitch(true);
        EXPECT_EQ(joined(sent(c.path)), "202, 203, 202");
        EXPECT_EQ(lastRequest(203, c.path), QByteArray::fromHex(QByteArray("cb0340") + c.laterLoopWord))
            << "the loop's command of the moment";
        clock().advance(30000);
        EXPECT_NEAR(positioner.valve().positionPercent(), heldByLaterLoop, 0.2) << "the valve stays where it is";
        EXPECT_TRUE(dashboard().modeSwitch()->value());
        EXPECT_TRUE(dashboard().commandGauge()->pointerVisible(0));
        EXPECT_DOUBLE_EQ(dashboard().commandGauge()->value(), c.laterLoop) << "the pointer starts at the valve";
        EXPECT_DOUBLE_EQ(dashboard().commandReadout()->value(), c.laterLoop);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DashboardTest, DraggingTheCommandWritesItOnlyInDigitalMode)
{
    startQuietK90();
    struct Case {
        bool digital;
        double percent;
        const char* sent;
        const char* request;
        double readout;
    };
    const Case cases[] = {
        { true, 37.459, "203, 202, 202",
            "cb0340"
            "0ea1",
            37.45 }, // 3745, truncated not rounded
        { true, -0.5, "203, 202, 202",
            "cb0340"
            "ffce",
            -0.5 }, // -50
        { false, 37.459, "", nullptr, 37.459 },
    };
    for (const Case& c : cases) {
        dashboard().modeSwitch()->setValue(c.digital);
        device().clearRequests();
        dragCommandTo(c.percent);
        EXPECT_EQ(joined(sent()), c.sent) << c.percent;
        EXPECT_DOUBLE_EQ(dashboard().commandReadout()->value(), c.readout) << c.percent;
        if (c.request)
            EXPECT_EQ(lastRequest(203), QByteArray::fromHex(c.request)) << c.percent;
        else {
            EXPECT_EQ(data().StatusRequest.ControlMode, 0) << "analog: the mode is noted, nothing is sent";
            ASSERT_TRUE(data().Status);
            EXPECT_EQ(data().Status->ControlMode, 64) << "the device's mode stays the one it answered";
        }
    }
}

TEST_F(DashboardTest, UnitsSetTheDialScalesAndTheThermometer)
{
    startQuietK90();
    struct Case {
        uint8_t temperatureUnit;
        uint8_t pressureUnit;
        const char* temperatureText;
        double low;
        double high;
        double fullScale;
        QString pressureText;
    };
    const Case cases[] = {
        { 33, 6, "degF", -55, 185, 150, QStringLiteral("psi") },
        { 32, 12, "degC", -45, 85, 1050, QStringLiteral("kPa") },
        { 32, 7, "degC", -45, 85, 12, QStringLiteral("bar") },
        { 35, 10, "degC", -45, 85, 12, QStringLiteral("Kg/cm\u00B2") },
        { 32, 99, "degC", -45, 85, 100, QStringLiteral("%") },
    };
    for (const Case& c : cases) {
        data().Units.value().TravelUnit = 57;
        data().Units.value().TemperatureUnit = c.temperatureUnit;
        data().Units.value().PressureUnit = c.pressureUnit;
        ASSERT_TRUE(app().dispatch().DispatchWrite(221));
        dashboard().ApplyUnits();
        EXPECT_EQ(dashboard().temperatureReadout()->unitText(), QLatin1String(c.temperatureText));
        EXPECT_EQ(dashboard().thermometer()->scaleMin(), c.low);
        EXPECT_EQ(dashboard().thermometer()->scaleMax(), c.high);
        for (const IAngularGaugePtr& dial :
            { dashboard().supplyDial(), dashboard().port1Dial(), dashboard().port2Dial() }) {
            EXPECT_EQ(dial->scaleMax(), c.fullScale) << int(c.pressureUnit);
            EXPECT_EQ(dial->unitText(), c.pressureText) << int(c.pressureUnit);
            EXPECT_EQ(dial->majorTicks(), 7);
        }
    }
}

TEST_F(DashboardTest, WithoutPressureSensorsNoPressureIsReadAndTheDialsSayDisabled)
{
    startQuietK90();
    device().setMiscByte(0x82, 0x00);
    dashboard().RefreshAll();
    EXPECT_FALSE(sent().contains(QStringLiteral("204")));
    struct Case {
        IAngularGaugePtr dial;
        int caption;
        const char* text;
    };
    const Case cases[] = {
        { dashboard().supplyDial(), CAdvDashboard::SupplyCaptionId, "Supply Pressure(Disabled)" },
        { dashboard().port1Dial(), CAdvDashboard::Port1CaptionId, "Port1(Disabled)" },
        { dashboard().port2Dial(), CAdvDashboard::Port2CaptionId, "Port2(Disabled)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.caption), QLatin1String(c.text));
        EXPECT_FALSE(dashboard().control(c.caption)->isEnabled()) << c.text;
        EXPECT_EQ(c.dial->valueText(), QStringLiteral("Disabled"));
        EXPECT_FALSE(c.dial->active());
        EXPECT_EQ(c.dial->value(), 0.0);
    }

    // Sensors back, single-acting K90 (configuration bit set): port 2 stays out of use.
    device().setMiscByte(0x82, 0x01);
    device().setMiscByte(0x28, 0x20);
    dashboard().RefreshAll();
    EXPECT_EQ(text(CAdvDashboard::SupplyCaptionId), QStringLiteral("Supply Pressure"));
    EXPECT_EQ(text(CAdvDashboard::Port1CaptionId), QStringLiteral("Port1"));
    EXPECT_TRUE(dashboard().supplyDial()->active());
    EXPECT_EQ(text(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2(Disabled)"));
    EXPECT_FALSE(dashboard().port2Dial()->active());

    device().setMiscByte(0x28, 0x00);
    dashboard().RefreshAll();
    EXPECT_EQ(text(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2"));
    EXPECT_TRUE(dashboard().port2Dial()->active());
    EXPECT_NEAR(dashboard().port2Dial()->value(), device().valve().port2Psi(), 0.2);

    // The configuration bit unanswered: port 2 is called neither out of use
    // nor given a pressure.
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
    dashboard().RefreshAll();
    EXPECT_NE(text(CAdvDashboard::Port2CaptionId), QStringLiteral("Port2(Disabled)"));
    EXPECT_NE(dashboard().port2Dial()->valueText(), QStringLiteral("Disabled"));
    EXPECT_EQ(dashboard().port2Dial()->valueText(), QString());
}

TEST_F(DashboardTest, APressureReadWithoutAWholeAnswerShowsNoFigureOnTheDials)
{
    // The dials showed 60 psi of supply; the supply has since fallen and the
    // next pressure read is lost, or answered with no data.
    const struct {
        const char* name;
        SimFault fault;
        int argument;
    } rows[] = { { "no reply", SimFault::NoResponse, 0 }, { "a reply of no data", SimFault::ShortReply, 4 },
        // The ports whole, the supply's last byte cut off.
        { "a reply one byte short", SimFault::ShortReply, 4 + 7 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startQuietK90();
        device().setMiscByte(0x28, 0x00); // both ports in use
        dashboard().RefreshAll();
        ASSERT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("60.00"));
        device().setSupplyPsi(52.5);
        SimTestHooks::faults(device()).inject(row.fault, 1, 204, row.argument);
        dashboard().RefreshPressures();
        for (const IAngularGaugePtr& dial :
            { dashboard().supplyDial(), dashboard().port1Dial(), dashboard().port2Dial() }) {
            EXPECT_EQ(dial->valueText(), QString());
            EXPECT_TRUE(dial->showsNoValue()) << "no needle, and no figure held behind it";
            EXPECT_TRUE(std::isnan(dial->value()));
        }

        dashboard().RefreshPressures();
        EXPECT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("52.50")) << "answered again";
        EXPECT_NEAR(dashboard().port1Dial()->value(), device().valve().port1Psi(), 0.2);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DashboardTest, SupplyAndPortDialsShowWhatTheActuatorHealthPageShows)
{
    startQuietK90();
    device().setSupplyPsi(52.5);
    dashboard().RefreshPressures();
    select(ActuatorHealthCode);
    EXPECT_NEAR(dashboard().supplyDial()->value(), 52.5, 0.01);
    EXPECT_NEAR(actuatorHealth().gauge(CActuatorHealth::Supply)->value(), dashboard().supplyDial()->value(), 0.01);
    EXPECT_EQ(actuatorHealth().windowText(CActuatorHealth::SupplyEdit), dashboard().supplyDial()->valueText());
    EXPECT_NEAR(dashboard().port1Dial()->value(), device().valve().port1Psi(), 0.2);
}

TEST_F(DashboardTest, DipSwitchesShowThePhysicalSettingsAndMarkWhereTheSoftwareDiffers)
{
    startQuietK90();
    device().setMiscByte(0x37, 0x5A);
    device().setMiscByte(0x38, 0x5B);
    dashboard().RefreshSettings();
    const char* texts[8] = { "ATC", "4mA", "OPTIONAL", "=%", "ON", "B", "Low Fric", "Jog" };
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(text(CAdvDashboard::DipSwitchEditIds[bit]), QLatin1String(texts[bit])) << bit;
        EXPECT_EQ(text(CAdvDashboard::DipSwitchMarkIds[bit]), bit == 0 ? QStringLiteral("X") : QString()) << bit;
    }
    EXPECT_EQ(text(CAdvDashboard::DifferSummaryId), QStringLiteral("X"));
    EXPECT_EQ(text(CAdvDashboard::HighFrictionEditId), QStringLiteral("Inactive"));

    device().setMiscByte(0x38, 0x5A);
    dashboard().RefreshSettings();
    EXPECT_EQ(text(CAdvDashboard::DifferSummaryId), QString());
}

TEST_F(DashboardTest, ASwitchByteWhoseReadGoesUnansweredShowsNoSettingAndNoDifference)
{
    // Each row loses one byte's reply on a refresh after one that showed
    // other settings: nothing of the earlier read may stand for it.
    const struct {
        const char* name;
        uint8_t lost;
        bool settingsShown;
    } rows[] = { { "the physical switches", 0x37, false }, { "the software switches", 0x38, true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startQuietK90();
        device().setMiscByte(0x37, 0x5A);
        device().setMiscByte(0x38, 0x5B);
        dashboard().RefreshSettings();
        ASSERT_EQ(text(CAdvDashboard::DifferSummaryId), QStringLiteral("X"));

        device().setMiscByte(0x37, 0x01);
        device().setMiscByte(0x38, 0x01);
        SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, row.lost);
        dashboard().RefreshSettings();
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(text(CAdvDashboard::DipSwitchEditIds[bit]) == QStringLiteral("-"), !row.settingsShown) << bit;
            EXPECT_EQ(text(CAdvDashboard::DipSwitchMarkIds[bit]), QStringLiteral("-")) << bit;
        }
        EXPECT_EQ(
            text(CAdvDashboard::DipSwitchEditIds[0]), row.settingsShown ? QStringLiteral("ATO") : QStringLiteral("-"));
        EXPECT_EQ(text(CAdvDashboard::HighFrictionEditId),
            row.settingsShown ? QStringLiteral("Active") : QStringLiteral("-"));
        EXPECT_EQ(text(CAdvDashboard::DifferSummaryId), QStringLiteral("-"));

        // Answered again, both stand as the device holds them.
        dashboard().RefreshSettings();
        EXPECT_EQ(text(CAdvDashboard::DipSwitchEditIds[0]), QStringLiteral("ATO"));
        EXPECT_EQ(text(CAdvDashboard::DipSwitchMarkIds[0]), QString());
        EXPECT_EQ(text(CAdvDashboard::DifferSummaryId), QString());
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DashboardTest, CommandColourFollowsTheSoftLimitBandWithOnePercentGrace)
{
    startQuietK90(); // the device's soft limits are 0 and 100
    struct Case {
        int16_t command;
        uint32_t colour;
    };
    const Case cases[] = { { -100, 0x00FF00 }, { -101, 0x00FFFF }, { 10100, 0x00FF00 }, { 10101, 0x00FFFF } };
    givenStatus(data()).ControlMode = 64; // the pointer the user drags
    for (const Case& c : cases) {
        givenStatus(data()).DigitalCommand = uint16_t(c.command);
        dashboard().UpdateFromStatus();
        EXPECT_EQ(dashboard().commandGauge()->indicatorColor(), c.colour) << c.command;
    }
}

TEST_F(DashboardTest, AlarmHistoryColoursDeviationSupplyAndCutOff)
{
    startQuietK90();
    struct Case {
        int status;
        uint32_t deviation;
        uint32_t position;
        uint32_t supply;
        const char* cutOff;
    };
    const Case cases[] = {
        { -1, 0x808080, 0x00FF00, 0x000000, "Dormant" },
        { 8, 0x0A0AFF, 0x0A0AFF, 0x000000, "Dormant" }, // position deviation alarm
        { 13, 0x808080, 0x00FF00, 0x000000, "Active" }, // cut-off mode
        { 40, 0x808080, 0x00FF00, 0x0A0AFF, "Dormant" }, // supply low alarm
        { 42, 0x808080, 0x00FF00, 0x00FFFF, "Dormant" }, // supply low warning
    };
    for (const Case& c : cases) {
        for (int status : { 8, 13, 40, 42 })
            device().setStatus(status, status == c.status);
        dashboard().RefreshPressures();
        EXPECT_EQ(dashboard().deviationReadout()->valueColor(), c.deviation) << c.status;
        EXPECT_EQ(dashboard().positionGauge()->indicatorColor(), c.position) << c.status;
        EXPECT_EQ(dashboard().supplyDial()->alarmColor(), c.supply) << c.status;
        EXPECT_EQ(text(CAdvDashboard::CutOffEditId), QLatin1String(c.cutOff)) << c.status;
    }
}

TEST_F(DashboardTest, AHistoryOrWorstCaseReadWithoutAnAnswerLightsNoAlarmAndNoHealth)
{
    // Each row loses one reply on a refresh after one that lit the deviation
    // alarm, the cut-off and the health lamps: nothing an earlier read left
    // may stand for it, and the next answer lights them again.
    const struct {
        const char* name;
        int command;
        SimFault fault;
        bool historyShown;
        bool healthShown;
    } rows[] = {
        { "the error history lost", 228, SimFault::NoResponse, false, true },
        { "the error history cut short", 228, SimFault::ShortReply, false, true },
        { "the error history answered by another command's reply", 228, SimFault::WrongEcho, false, true },
        { "the worst case lost", 194, SimFault::NoResponse, true, false },
        { "the worst case cut short", 194, SimFault::ShortReply, true, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startQuietK90();
        device().setStatus(8, true);
        device().setStatus(13, true);
        device().setStatus(40, true); // supply low alarm
        scriptData(194, words({ 10000, 9999, 1234, 0 }));
        dashboard().RefreshPressures();
        ASSERT_EQ(dashboard().deviationReadout()->valueColor(), 0x0A0AFFu);
        ASSERT_EQ(dashboard().positionGauge()->indicatorColor(), 0x0A0AFFu);
        ASSERT_EQ(dashboard().supplyDial()->alarmColor(), 0x0A0AFFu);
        ASSERT_EQ(text(CAdvDashboard::CutOffEditId), QStringLiteral("Active"));
        ASSERT_EQ(dashboard().healthLamp(CAdvDashboard::Valve, CAdvDashboard::Healthy)->value(), 100.0);

        if (row.command != 194)
            scriptData(194, words({ 10000, 9999, 1234, 0 }));
        SimTestHooks::faults(device()).inject(row.fault, 1, row.command);
        // The device clears its alarms; a history not answered shows neither
        // the earlier alarm nor the all-clear (grey figure, green bar, black
        // dial): the figure in plain black, the bar and the dial grey.
        if (!row.historyShown) {
            for (int status : { 8, 13, 40 })
                device().setStatus(status, false);
        }
        dashboard().RefreshPressures();
        EXPECT_EQ(dashboard().deviationReadout()->valueColor(), row.historyShown ? 0x0A0AFFu : 0x000000u);
        EXPECT_EQ(dashboard().positionGauge()->indicatorColor(), row.historyShown ? 0x0A0AFFu : 0x808080u);
        EXPECT_EQ(dashboard().supplyDial()->alarmColor(), row.historyShown ? 0x0A0AFFu : 0x808080u);
        EXPECT_EQ(text(CAdvDashboard::CutOffEditId), row.historyShown ? QStringLiteral("Active") : QStringLiteral("-"));
        // The valve row as the words answered light it (10000: warning full,
        // alarm 100), or showing none.
        const std::pair<CAdvDashboard::HealthColumn, double> lamps[] = { { CAdvDashboard::Healthy, 100.0 },
            { CAdvDashboard::Warning, 10000.0 }, { CAdvDashboard::Alarm, 100.0 } };
        for (const auto& [column, lit] : lamps) {
            const auto lamp = dashboard().healthLamp(CAdvDashboard::Valve, column);
            EXPECT_EQ(lamp->showsNoValue(), !row.healthShown) << column;
            if (row.healthShown)
                EXPECT_EQ(lamp->value(), lit) << column;
        }

        for (int status : { 8, 13, 40 })
            device().setStatus(status, true);
        scriptData(194, words({ 10000, 9999, 1234, 0 }));
        dashboard().RefreshPressures();
        EXPECT_EQ(dashboard().deviationReadout()->valueColor(), 0x0A0AFFu);
        EXPECT_EQ(dashboard().supplyDial()->alarmColor(), 0x0A0AFFu);
        EXPECT_EQ(text(CAdvDashboard::CutOffEditId), QStringLiteral("Active"));
        EXPECT_FALSE(dashboard().healthLamp(CAdvDashboard::Valve, CAdvDashboard::Healthy)->showsNoValue());
        EXPECT_EQ(dashboard().healthLamp(CAdvDashboard::Valve, CAdvDashboard::Healthy)->value(), 100.0);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(DashboardTest, DialsThatCannotBeCreatedAreLoggedAndTheDashboardGoesOn)
{
    ControlRegistry::instance().remove(QStringLiteral("AnalogLib.AngularGauge"));
    startK90();
    ControlRegistry::instance().restoreAll();
    EXPECT_FALSE(dashboard().supplyDial());
    EXPECT_TRUE(prompts().messageTexts().isEmpty()) << "the program's own factories show no message box";
    EXPECT_GE(logTexts().count(
                  QStringLiteral("Failed to instantiate the ActiveX control. Contact your system administrator")),
        3);
    clock().advance(2000);
    device().clearRequests();
    for (int tick = 0; tick < CAdvDashboard::TicksPerCycle; ++tick)
        nextTick();
    EXPECT_EQ(sent().count(QStringLiteral("202")), 9) << "the refresh cycle keeps running";
    device().setAnalogCommand(35.0);
    for (int tick = 0; tick < CAdvDashboard::TicksPerCycle; ++tick)
        nextTick();
    EXPECT_NEAR(dashboard().positionGauge()->value(), 35.0, 1.0) << "the bar follows the valve without its dials";
}

TEST_F(DashboardTest, StatusRepliesReachEveryLiveFollowerAndNoneThatIsGone)
{
    startQuietK90();
    int told = 0;
    {
        QObject follower;
        app().followStatusReplies(&follower, [&] { ++told; });
        // A second dashboard follows as well, and goes again.
        CAdvDashboard second(app());
        second.OnInitialUpdate();
        data().StatusRequest.ControlMode = 64;
        data().StatusRequest.DigitalCommand = 3000;
        ASSERT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteStatus));
        EXPECT_EQ(told, 1);
        EXPECT_DOUBLE_EQ(second.commandGauge()->value(), 30.0);
        EXPECT_DOUBLE_EQ(dashboard().commandGauge()->value(), 30.0) << "the program's dashboard still follows";
    }
    data().StatusRequest.DigitalCommand = 4000;
    ASSERT_TRUE(app().dispatch().DispatchWrite(HartCommand::WriteStatus));
    EXPECT_EQ(told, 1) << "a follower that is gone is not told";
    EXPECT_DOUBLE_EQ(dashboard().commandGauge()->value(), 40.0);
}

// The soft-limit bands and the travel-alert markers are the device's: a read
// of them that goes unanswered draws none, neither the first visit's nor a
// value the device never gave, and the next answer draws the device's values
// as they are now.
TEST_F(DashboardTest, SoftLimitBandsAndTravelAlertMarkersAreDrawnOnlyFromAnAnswer)
{
    const struct {
        const char* name;
        SimFault fault;
    } faults[] = { { "no reply", SimFault::NoResponse }, { "a reply cut short", SimFault::ShortReply },
        { "a reply naming another command", SimFault::WrongEcho } };
    struct Drawn {
        double bandLow, bandHigh, upperMarker, lowerMarker; // NaN: nothing drawn
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const auto expectDrawn = [&](const Drawn& d, const char* when) {
        SCOPED_TRACE(when);
        const auto same = [](double shown, double expected) {
            return std::isnan(expected) ? std::isnan(shown) : shown == expected;
        };
        for (const auto& gauge : { dashboard().commandGauge(), dashboard().positionGauge() }) {
            EXPECT_PRED2(same, gauge->bandLow(), d.bandLow);
            EXPECT_PRED2(same, gauge->bandHigh(), d.bandHigh);
        }
        EXPECT_PRED2(same, dashboard().commandGauge()->upperMarker(), d.upperMarker);
        EXPECT_PRED2(same, dashboard().commandGauge()->lowerMarker(), d.lowerMarker);
    };
    for (const int command : { 240, 218 }) {
        for (const auto& f : faults) {
            SCOPED_TRACE(std::to_string(command) + " " + f.name);
            startQuietK90();
            // Soft limits 2 % to 97 %, travel alerts at 99.00 % and 1.50 %.
            device().changeEverythingFromAnotherMaster();
            select(ActuatorHealthCode);
            select(DashboardCode);
            expectDrawn({ 2.0, 97.0, 99.0, 1.5 }, "first visit");

            // Away, the device's alerts move to 95.00 % and 4.00 %; back
            // with the one read unanswered.
            select(ActuatorHealthCode);
            device().respond(219, words({ 9500, 400, 500, 100 }));
            SimTestHooks::faults(device()).inject(f.fault, 1, command);
            select(DashboardCode);
            const bool limitsLost = command == 240;
            expectDrawn({ limitsLost ? none : 2.0, limitsLost ? none : 97.0, limitsLost ? 95.0 : none,
                            limitsLost ? 4.0 : none },
                "second visit");
            // A command the device gives is called neither out of nor within
            // limits no one knows, nor the earlier ones.
            if (limitsLost)
                EXPECT_EQ(dashboard().commandGauge()->indicatorColor(), 0x808080u);

            // The refresh cycle's own read answers again.
            for (int tick = 0; tick < CAdvDashboard::TicksPerCycle && dashboard().tickCount() != 6; ++tick)
                nextTick();
            expectDrawn({ 2.0, 97.0, 95.0, 4.0 }, "answered on the refresh");

            // And goes unanswered on the next cycle's.
            SimTestHooks::faults(device()).inject(f.fault, 1, command);
            for (int tick = 0; tick < CAdvDashboard::TicksPerCycle; ++tick)
                nextTick();
            expectDrawn({ limitsLost ? none : 2.0, limitsLost ? none : 97.0, limitsLost ? 95.0 : none,
                            limitsLost ? 4.0 : none },
                "unanswered on the refresh");
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

// The dials show pressures only by the full scale the device gave in its
// last read of it: once that read goes unanswered, the dials empty at once
// and stay empty through the next pressure read, rather than showing figures
// scaled by an earlier answer; the scale is asked again at each refresh
// tick, and the next answer shows them again at once. A second
// showing whose read goes unanswered shows none either.
TEST_F(DashboardTest, AFullScaleReadWithoutAnAnswerLeavesTheDialsEmptyUntilTheNextAnswer)
{
    const struct {
        const char* name;
        SimFault fault;
    } rows[] = { { "no reply", SimFault::NoResponse }, { "a reply cut short", SimFault::ShortReply },
        { "another variable's reply", SimFault::MiscOtherAddress },
        { "a reply naming another command", SimFault::WrongEcho } };
    const auto dials = [this] {
        return std::array<IAngularGaugePtr, 3> { dashboard().supplyDial(), dashboard().port1Dial(),
            dashboard().port2Dial() };
    };
    const auto expectEmpty = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const IAngularGaugePtr& dial : dials()) {
            EXPECT_EQ(dial->valueText(), QString());
            EXPECT_TRUE(dial->showsNoValue());
        }
    };
    const auto tickTo = [this](int tick) {
        do
            nextTick();
        while (dashboard().tickCount() != tick);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        startQuietK90();
        device().setMiscByte(0x28, 0x00); // both ports in use
        device().setSupplyPsi(55.0);
        tickTo(0);
        tickTo(3);
        ASSERT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("55.00"));
        for (const IAngularGaugePtr& dial : dials())
            ASSERT_NE(dial->valueText(), QString());

        // The settings tick's read of the full scale goes unanswered, and
        // stays so for a while.
        SimTestHooks::faults(device()).injectOnMiscLong(row.fault, SimFaults::UntilCleared, 0x69);
        device().clearRequests();
        tickTo(0);
        EXPECT_EQ(sent().count(QStringLiteral("200 long 0x69")), 1);
        EXPECT_EQ(dashboard().pressureScale(), std::nullopt);
        expectEmpty("the full scale lost");
        // The pressures themselves are answered; the scale, asked again at
        // each tick while the dials show none, is not.
        device().clearRequests();
        tickTo(3);
        EXPECT_TRUE(sent().contains(QStringLiteral("204"))) << joined(sent());
        EXPECT_EQ(sent().count(QStringLiteral("200 long 0x69")), 3) << joined(sent());
        expectEmpty("the pressures answered without a full scale");

        // Answered again: the next tick brings the dials back, not the next
        // settings tick a minute later.
        SimTestHooks::faults(device()).clear();
        nextTick();
        EXPECT_EQ(dashboard().tickCount(), 4);
        EXPECT_EQ(dashboard().pressureScale(), std::optional<float>(60.0f));
        EXPECT_EQ(dashboard().supplyDial()->valueText(), QStringLiteral("55.00")) << "answered again";

        // Shown again with the read unanswered.
        select(ActuatorHealthCode);
        SimTestHooks::faults(device()).injectOnMiscLong(row.fault, 1, 0x69);
        select(DashboardCode);
        expectEmpty("a second showing");
        m_app.reset();
        SimTestHooks::reset();
    }
}

// The reply box says the device acknowledged a request only after an
// exchange it answered: with the read lost, or answered for another
// command, it says nothing beside the request that went out. Each row: the
// reply text of one kind of read, and the reads that make it.
struct ReplyBoxCase {
    const char* name;
    const char* reply;
    std::vector<int> commands; // whole commands whose replies are lost
    std::vector<uint8_t> miscBytes; // Misc byte variables whose replies are lost
    SimFault fault;
};

class DashboardReplyBox : public DashboardTest, public ::testing::WithParamInterface<ReplyBoxCase>
{
protected:
    // Every text the reply box was given while the page read all it shows.
    QStringList repliesOfAFullRead()
    {
        QStringList replies;
        auto* box = dashboard().controlAs<QLineEdit>(CAdvDashboard::ReplyEditId);
        EXPECT_NE(box, nullptr);
        const QMetaObject::Connection watch
            = QObject::connect(box, &QLineEdit::textChanged, [&replies](const QString& t) { replies << t; });
        dashboard().RefreshAll();
        QObject::disconnect(watch);
        return replies;
    }
};

TEST_P(DashboardReplyBox, SaysTheDeviceAcknowledgedOnlyAfterAnAnsweredRead)
{
    const ReplyBoxCase& c = GetParam();
    startQuietK90();
    EXPECT_TRUE(repliesOfAFullRead().contains(QString::fromLatin1(c.reply))) << "answered";
    SimFaults& faults = SimTestHooks::faults(device());
    for (int command : c.commands)
        faults.inject(c.fault, SimFaults::UntilCleared, command);
    for (uint8_t variable : c.miscBytes)
        faults.injectOnMiscByte(c.fault, SimFaults::UntilCleared, variable);
    const QStringList unanswered = repliesOfAFullRead();
    EXPECT_FALSE(unanswered.contains(QString::fromLatin1(c.reply))) << unanswered.join(QStringLiteral(", ")).toStdString();
    faults.clear();
    EXPECT_TRUE(repliesOfAFullRead().contains(QString::fromLatin1(c.reply))) << "answered again";
}

INSTANTIATE_TEST_SUITE_P(Rows, DashboardReplyBox,
    ::testing::Values(ReplyBoxCase { "status_lost", "ACK STATUS", { 202 }, {}, SimFault::NoResponse },
        ReplyBoxCase { "status_for_another_command", "ACK STATUS", { 202 }, {}, SimFault::WrongEcho },
        ReplyBoxCase { "sensor_and_port_flags_lost", "ACK ACT", {}, { 0x82, 0x28 }, SimFault::NoResponse },
        ReplyBoxCase { "sensor_and_port_flags_garbled", "ACK ACT", {}, { 0x82, 0x28 }, SimFault::CorruptChecksum },
        ReplyBoxCase { "dip_switches_lost", "ACK DPSW", {}, { 0x37 }, SimFault::NoResponse },
        ReplyBoxCase { "dip_switches_cut_short", "ACK DPSW", {}, { 0x37 }, SimFault::ShortReply },
        ReplyBoxCase { "travel_alerts_lost", "ACK LIMITS", { 218 }, {}, SimFault::NoResponse },
        ReplyBoxCase { "travel_alerts_cut_short", "ACK LIMITS", { 218 }, {}, SimFault::ShortReply },
        ReplyBoxCase { "worst_case_lost", "ACK HEALTH", { 194 }, {}, SimFault::NoResponse },
        ReplyBoxCase { "worst_case_for_another_command", "ACK HEALTH", { 194 }, {}, SimFault::WrongEcho },
        ReplyBoxCase { "units_lost", "ACK UNITS", { 220 }, {}, SimFault::NoResponse },
        ReplyBoxCase { "units_garbled", "ACK UNITS", { 220 }, {}, SimFault::CorruptChecksum },
        ReplyBoxCase { "pressures_lost", "ACK PRESS", { 204 }, {}, SimFault::NoResponse },
        ReplyBoxCase { "pressures_cut_short", "ACK PRESS", { 204 }, {}, SimFault::ShortReply }),
    [](const ::testing::TestParamInfo<ReplyBoxCase>& info) { return std::string(info.param.name); });

// None looks alike on every dial: with the device silent, the supply dial
// (whose rim else carries the supply alarm's colour) and both port dials
// show none with the same pale rim.
TEST_F(DashboardTest, EveryPressureDialShowingNoneHasTheSamePaleRim)
{
    startQuietK90();
    SimTestHooks::faults(device()).goSilent();
    dashboard().RefreshAll();
    for (const IAngularGaugePtr& dial : { dashboard().supplyDial(), dashboard().port1Dial(), dashboard().port2Dial() }) {
        ASSERT_TRUE(dial);
        AngularGauge& widget = *dial.get();
        EXPECT_TRUE(widget.showsNoValue()) << widget.objectName().toStdString();
        const QRectF face = widget.dialRect();
        const double rim = std::max(1.5, face.width() / 40);
        const QImage picture = widget.grab().toImage();
        const double ratio = picture.devicePixelRatio();
        const QPoint top(qRound(face.center().x() * ratio), qRound((face.top() + rim / 2) * ratio));
        EXPECT_EQ(QColor(picture.pixel(top)), QColor(0x80, 0x80, 0x80)) << widget.objectName().toStdString();
    }
    SimTestHooks::faults(device()).comeBack();
}
