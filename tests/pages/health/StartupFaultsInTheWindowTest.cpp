// The program started with the simulator's fault variable: the simulated
// positioner loses the reply named from the first exchange on, and a page
// shows what it shows without it, as the tests that lose it on purpose see.
#include "HealthPageTest.h"

#include "SimStartupFaults.h"

namespace
{

class StartupFaultsInTheWindowTest : public HealthPageTest
{
protected:
    void TearDown() override
    {
        qunsetenv(SimStartupFaults::Variable);
        HealthPageTest::TearDown();
    }
};

TEST_F(StartupFaultsInTheWindowTest, ThePositionerStartedWithTheVariableLosesTheFullScaleReply)
{
    using P = CActuatorHealth;
    qputenv(SimStartupFaults::Variable, "lose:long:0x69");
    start({ QStringLiteral("/dSim/K40/PV-102") });
    qunsetenv(SimStartupFaults::Variable);
    clock().advance(2000);
    select(ActuatorHealthCode);
    clock().advance(1000);

    // Every read of the full scale went unanswered, and only those.
    int fullScaleReads = 0;
    for (const SimRequest& request : device(K40Path).requests()) {
        if (describe(request) == QLatin1String("200 long 0x69")) {
            ++fullScaleReads;
            EXPECT_TRUE(request.reply.isEmpty());
        } else {
            EXPECT_FALSE(request.reply.isEmpty()) << describe(request).toStdString();
        }
    }
    EXPECT_GE(fullScaleReads, 1);
    // Without a full scale the page shows no supply limit at all.
    CActuatorHealth& health = actuatorHealth();
    for (int edit : { P::LowAlarmEdit, P::LowWarningEdit, P::HighWarningEdit })
        EXPECT_EQ(health.windowText(edit), QString()) << edit;
    EXPECT_FALSE(health.windowText(P::RatioEdit).isEmpty()) << "the other groups go on";
}

} // namespace
