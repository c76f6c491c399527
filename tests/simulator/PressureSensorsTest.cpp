/*
 * Checks that pressure replies are built from sensor counts through each sensor's low count, range
 * and calibration pressure. The conversion is tested on its own first. Then, on simulated devices,
 * a zero shift moves a sensor's count, and the reply drifts by that shift over counts per psi.
 * Words written through 201 recalibrate the sensor so it reads true again. The fixture turns 204's
 * replies back into psi from hundredths of a percent of the full scale.
 */
#include "SimFixture.h"

#include "PressureSensors.h"

#include <cmath>

namespace
{
class PressureSensorsTest : public SimFixture
{
protected:
    // 204's supply in psi (hundredths of a percent of the full scale).
    double reportedSupplyPsi(double fullScalePsi)
    {
        // The supply is a 32-bit word at byte 8, and 10000 hundredths make 100 %: a reply of 5000
        // at a 60 psi full scale reads 30 psi.
        return replyU32(link.ask(SimLink::read(204)), 8) / 10000.0 * fullScalePsi;
    }
    double reportedPortPsi(int port, double fullScalePsi)
    {
        // Port 1's word sits at byte 4; any other port's word sits at byte 6.
        return replyU16(link.ask(SimLink::read(204)), port == 1 ? 4 : 6) / 10000.0 * fullScalePsi;
    }
    static QByteArray wordWrite(uint8_t address, uint16_t value)
    {
        // The address and a big-endian value go in bytes 2 to 4; every other byte is fixed as
        // written.
        const char record[10]
            = { char(238), 0, char(address), char(value >> 8), char(value & 0xFF), char(254), 0, 0, 0, 0 };
        return SimLink::write(201, QByteArray(record, 10));
    }
};

TEST(PressureSensorCalibration, CountBecomesPressureThroughLowRangeAndCalibrationPressure)
{
    struct Case {
        double count;
        uint16_t low;
        uint16_t range;
        uint32_t calibrationHundredths;
        double psi;
    };
    // Worked: (29000 - 3000) / 26000 × 30.00 psi gives 30. With a calibration of 60 psi, 16000
    // gives 13000 / 26000 × 60, also 30.
    const Case cases[] = {
        { 3000, 3000, 26000, 3000, 0.0 }, { 29000, 3000, 26000, 3000, 30.0 }, { 16000, 3000, 26000, 6000, 30.0 },
        { 2500, 3000, 26000, 3000, -30.0 / 52.0 }, // below the zero reads negative
        { 16000, 3000, 0, 3000, 0.0 }, // no range: no pressure
        { 16000, 3000, 0x8000, 3000, 0.0 }, // a negative range neither
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PressureSensors::calibratedPsi(c.count, c.low, c.range, c.calibrationHundredths), c.psi, 1e-9)
            << c.count << " " << c.low << " " << c.range;
    }
    // The sensor's A/D stops where a signed word ends: no count reads negative.
    EXPECT_EQ(PressureSensors::countWord(70000.0), 32767);
    // Counts go to the nearest whole count and are held within 0..32767, so 32766.6 reaches the
    // top while 32766.4 does not, and NaN reads 0.
    EXPECT_EQ(PressureSensors::countWord(32768.0), 32767);
    EXPECT_EQ(PressureSensors::countWord(32766.6), 32767);
    EXPECT_EQ(PressureSensors::countWord(32766.4), 32766);
    EXPECT_EQ(PressureSensors::countWord(-3.0), 0);
    EXPECT_EQ(PressureSensors::countWord(NAN), 0);
}

TEST_F(PressureSensorsTest, SupplySensorOfTheSmallerModelReadsTrueUntilItsZeroDriftsAndAgainOnceRecalibrated)
{
    SimulatedPositioner& device = open(QStringLiteral("Sim/K40/PV-102"));
    const double supply = device.physics().supplyPsi;
    const double fullScale = device.miscLong(0x69) / 100.0;
    EXPECT_NEAR(reportedSupplyPsi(fullScale), supply, 0.01);
    EXPECT_NEAR(reportedPortPsi(2, fullScale), supply, 0.01) << "port 2 is the supply sensor";

    const int countBefore = device.miscWord(0x67);
    device.setSensorZeroShift(2, 500);
    EXPECT_EQ(device.miscWord(0x67), countBefore + 500);
    // The drift in psi is the count shift divided by the counts per psi of this full scale.
    const double drift = 500.0 / PressureSensors(fullScale).countsPerPsi();
    EXPECT_NEAR(reportedSupplyPsi(fullScale), supply + drift, 0.01);
    EXPECT_GT(drift, 0.2);

    // Written as a zero capture writes them: span, full, zero.
    const int full = device.miscWord(0x67);
    // With no supply the sensor's count is its zero; the span written next is the full count minus
    // that zero.
    device.setSupplyPsi(0.0);
    const int zero = device.miscWord(0x67);
    EXPECT_EQ(zero, 3500);
    link.ask(wordWrite(0x66, uint16_t(full - zero)));
    link.ask(wordWrite(0x65, uint16_t(full)));
    link.ask(wordWrite(0x64, uint16_t(zero)));
    EXPECT_NEAR(reportedSupplyPsi(fullScale), 0.0, 0.01);
    device.setSupplyPsi(supply);
    EXPECT_NEAR(reportedSupplyPsi(fullScale), supply, 0.01);
    // 195 reports the same supply sensor.
    EXPECT_NEAR(replyU32(link.ask(SimLink::read(195)), 4) / 10000.0 * fullScale, supply, 0.01);
}

TEST_F(PressureSensorsTest, PortOneCountAndPressureFollowItsOwnSensorAndCalibration)
{
    SimulatedPositioner& device = open();
    const double fullScale = device.miscLong(0x69) / 100.0;
    const double port1 = device.valve().port1Psi();
    EXPECT_NEAR(reportedPortPsi(1, fullScale), port1, 0.01);
    EXPECT_NEAR(reportedSupplyPsi(fullScale), device.physics().supplyPsi, 0.01) << "the K90 has no supply sensor";

    const int count = device.miscWord(0x62);
    // Counts per psi here are 26000 over the full scale, so a shift of -1300 counts lowers port 1
    // by 1300 × full scale / 26000 psi.
    device.setSensorZeroShift(1, -1300);
    EXPECT_EQ(device.miscWord(0x62), count - 1300);
    EXPECT_NEAR(reportedPortPsi(1, fullScale), port1 - 1300.0 / (26000.0 / fullScale), 0.01);
    EXPECT_NEAR(reportedSupplyPsi(fullScale), device.physics().supplyPsi, 0.01) << "the supply has no sensor to drift";
    // A calibration that takes the drifted zero reads true again.
    link.ask(wordWrite(0x5F, uint16_t(3000 - 1300)));
    EXPECT_NEAR(reportedPortPsi(1, fullScale), port1, 0.01);
}
} // namespace
