// The analysis of a bi-directional ramp on the simulated valve: the thrust,
// friction and spring set the page works out must give back the valve's own
// spring rate, friction and bench set, for each model and either direction.
#include "RampTestPageTest.h"

#include <numeric>

namespace
{

using Ramp = CRampTest;

// Each test starts its own device through start_ or start, runs a ramp to its end and then reads
// the page's edits; a test that runs more than one case resets m_app between them so that each
// case starts on a fresh program.
class RampTestAnalysisTest : public RampTestPageTest
{
protected:
    // The spring values are read back from the page's edit texts, so they carry only the displayed
    // precision, and a " - " text converts to 0.
    struct Result {
        double rate = 0.0;
        double initial = 0.0;
        double final = 0.0;
        double meanFriction = 0.0;
    };

    // A frictionScale other than 1.0 scales the static and the dynamic friction of the device's
    // physics alike before the run, so the bounds a test reads afterwards from physics() are the
    // scaled ones.
    Result runBidirectional(const char* path, const char* start, const char* stop, double frictionScale = 1.0)
    {
        start_(path);
        if (frictionScale != 1.0) {
            ValveModelParams p = device(path).physics();
            p.staticFrictionLbf *= frictionScale;
            p.dynamicFrictionLbf *= frictionScale;
            device(path).setPhysics(p);
        }
        typeRamp(start, stop, "4", "50", true);
        startRamp();
        runRampToCompletion();
        Result r;
        r.rate = rampText(Ramp::SpringRateEdit).toDouble();
        r.initial = rampText(Ramp::SpringInitialEdit).toDouble();
        r.final = rampText(Ramp::SpringFinalEdit).toDouble();
        // The mean friction is the average Y of every point on the "Friction" channel; an empty
        // channel gives 0 instead of a division by zero.
        const IXYPlotChannelPtr friction = xy("Friction");
        double sum = 0.0;
        for (int k = 0; k < friction->Count(); ++k)
            sum += friction->GetY(k);
        r.meanFriction = friction->Count() ? sum / friction->Count() : 0.0;
        return r;
    }

    void start_(const char* path)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        // Units 6 are the units under which the page shows the spring rate in lbs/in.
        useUnits(6, path);
        clock().advance(2000);
        select(RampTestCode);
        clock().advance(1000);
    }
};

TEST_F(RampTestAnalysisTest, ABidirectionalRampRecoversTheValvesSpringFrictionAndBenchSet)
{
    const struct {
        const char* path;
        const char* start;
        const char* stop;
    } cases[] = {
        { K90Path, "5", "95" },
        { K90Path, "95", "5" },
        { K40Path, "5", "95" },
        { K40Path, "95", "5" },
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.path) + " " + c.start + " -> " + c.stop;
        const Result r = runBidirectional(c.path, c.start, c.stop);
        const ValveModelParams p = device(c.path).physics();
        ASSERT_EQ(rampText(Ramp::StatusEdit), QStringLiteral("Test completed")) << label;
        EXPECT_EQ(rampText(Ramp::SpringRateUnit), QStringLiteral("lbs/in.")) << label;
        // The expected spring rate is the bench span in psi times the area over the stroke; for
        // example, 6 to 30 psi on 100 in² over 2 in gives 24 × 100 / 2 = 1200 lbs/in, and the
        // page's value must lie within 8 % of it.
        const double springRate = (p.benchHighPsi - p.benchLowPsi) * p.areaIn2 / p.strokeIn;
        EXPECT_NEAR(r.rate, springRate, 0.08 * springRate) << label;
        EXPECT_GE(r.meanFriction, p.dynamicFrictionLbf) << label;
        EXPECT_LE(r.meanFriction, p.staticFrictionLbf) << label;
        const double span = p.benchHighPsi - p.benchLowPsi;
        // The initial and final spring pressures include friction, so the mean friction is turned
        // into psi over the area and taken off before the values are compared with the bench set,
        // within 5 % of the span.
        const double frictionPsi = r.meanFriction / p.areaIn2;
        EXPECT_NEAR(r.initial - frictionPsi, p.benchLowPsi, 0.05 * span) << label;
        EXPECT_NEAR(r.final - frictionPsi, p.benchHighPsi, 0.05 * span) << label;
        m_app.reset();
    }
}

TEST_F(RampTestAnalysisTest, TwiceTheFrictionDoublesTheMeanFriction)
{
    const Result r = runBidirectional(K90Path, "5", "95", 2.0);
    const ValveModelParams p = device(K90Path).physics();
    EXPECT_GE(r.meanFriction, p.dynamicFrictionLbf);
    EXPECT_LE(r.meanFriction, p.staticFrictionLbf);
    EXPECT_GE(r.meanFriction, 400.0);
    EXPECT_LE(r.meanFriction, 600.0);
}

TEST_F(RampTestAnalysisTest, AnAirToCloseSwitchShowsTheSpringValuesCrosswise)
{
    const Result r = runBidirectional(K90Path, "5", "95");
    ASSERT_LT(r.initial, r.final);
    // Switch byte 0 makes a new analysis of the same data swap initial and final, which is why the
    // first result must have initial below final.
    device().setMiscByte(0x38, 0x00);
    ramp().RunRampAnalysis();
    EXPECT_DOUBLE_EQ(rampText(Ramp::SpringInitialEdit).toDouble(), r.final);
    EXPECT_DOUBLE_EQ(rampText(Ramp::SpringFinalEdit).toDouble(), r.initial);
    // A switch byte whose read goes unanswered says neither way: the rate
    // stands, initial and final show no value rather than the order of an
    // earlier read (or of none at all).
    SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, 1, 0x38);
    device().setMiscByte(0x38, 0x01);
    ramp().RunRampAnalysis();
    EXPECT_DOUBLE_EQ(rampText(Ramp::SpringRateEdit).toDouble(), r.rate);
    EXPECT_EQ(rampText(Ramp::SpringInitialEdit), QStringLiteral(" - "));
    EXPECT_EQ(rampText(Ramp::SpringFinalEdit), QStringLiteral(" - "));
    ramp().RunRampAnalysis();
    EXPECT_DOUBLE_EQ(rampText(Ramp::SpringInitialEdit).toDouble(), r.initial) << "answered, air to open";
}

TEST_F(RampTestAnalysisTest, WithoutAnActuatorAreaTheSpringValuesShowADash)
{
    start({ QStringLiteral("/dSim/K90/PV-101") });
    clock().advance(2000);
    // Read_Actuator_cmd: four codes and an area of 0.
    QByteArray reply = QByteArray::fromHex("E6080000") + QByteArray::fromHex("010101010000");
    SimTestHooks::scriptReply(device(), 230, reply, -1);
    select(RampTestCode);
    clock().advance(1000);
    typeRamp("10", "90", "2", "3", true);
    startRamp();
    runRampToCompletion();
    // The run still recorded thrust points, so the dashes come from the area of 0, not from an
    // empty run.
    ASSERT_GT(xy("ThrustOpen")->Count(), 0);
    for (int id : { Ramp::SpringRateEdit, Ramp::SpringInitialEdit, Ramp::SpringFinalEdit })
        EXPECT_EQ(rampText(id), QStringLiteral(" - ")) << id;
}

} // namespace
