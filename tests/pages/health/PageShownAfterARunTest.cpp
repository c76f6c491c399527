// A page shown right after a calibration run was left mid-run shows the
// device as the abort left it at once, its status strip included, not the
// calibration mode the run's last poll saw.
#include "HealthPageTest.h"

#include "calibration/CCalib_Actuator.h"

#include <QAbstractButton>

namespace
{

class PageShownAfterARunTest : public HealthPageTest
{
protected:
    // The actuator calibration started and polled until the device is in it.
    void startActuatorCalibration()
    {
        FormPage* run = app().ReplaceView("CCalib_Actuator");
        ASSERT_NE(run, nullptr);
        run->ActivatePage();
        run->setWindowText(CCalib_Actuator::InitialsEdit, QStringLiteral("XYZ"));
        prompts().answerMessage(Prompts::IdYes, CCalib_Actuator::MovementQuestion);
        run->controlAs<QAbstractButton>(CCalib_Actuator::StartButton)->click();
        clock().advance(8000);
        ASSERT_TRUE(page<CCalib_Actuator>().calibrating());
    }
};

} // namespace

TEST_F(PageShownAfterARunTest, APageShownAsACalibrationIsLeftShowsTheDeviceOutOfItAtOnce)
{
    const struct {
        const char* name;
        const char* path;
        int code;
    } rows[] = {
        { "Dashboard", K90Path, DashboardCode },
        { "Dashboard, K40", K40Path, DashboardCode },
        { "Actuator Health", K90Path, ActuatorHealthCode },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == K40Path)
            start({ QStringLiteral("/dSim/K40/PV-102") });
        else
            startK90();
        clock().advance(2000);
        startActuatorCalibration();
        ASSERT_EQ(data().Status->ActiveStatus, 26) << "the run's last poll saw the device calibrating";

        select(row.code);
        StripPage& shown = row.code == DashboardCode ? static_cast<StripPage&>(dashboard()) : actuatorHealth();
        EXPECT_EQ(shown.activeIndicator()->value(), QStringLiteral("System Nominal"));
        if (row.code == DashboardCode)
            EXPECT_NEAR(dashboard().positionReadout()->value(), device(row.path).valve().positionPercent(), 0.01);
        m_app.reset();
    }
}

TEST_F(PageShownAfterARunTest, TheDashboardPaintsItsStripFromTheStatusItReadsAsItIsShown)
{
    // The device leaves a mode between the last status the program read and
    // the Dashboard being shown: the Dashboard's own first read shows it.
    startK90();
    clock().advance(2000);
    device().setStatus(26, true);
    select(ActuatorHealthCode);
    clock().advance(1000); // the strip's first read
    ASSERT_EQ(actuatorHealth().activeIndicator()->value(), QStringLiteral("26 - Pressure Calibration Mode"));
    device().setStatus(26, false);
    select(DashboardCode);
    EXPECT_EQ(dashboard().activeIndicator()->value(), QStringLiteral("System Nominal"));
}
