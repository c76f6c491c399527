// A ramp run both ways leaves the device with its way back's start and stop
// as its test settings, and the stop the page sends at the end gives it the
// run's own again. A stop the device does not answer is sent again; one it
// never answers is read back, and the user is told when the device's
// settings, which the page shows on its next showing, are not the run's.
#include "UnansweredWritePages.h"

#include "diagnostics/CRampTest.h"

#include <QAbstractButton>

#include <bit>
#include <functional>

namespace
{

struct EndsCase {
    const char* name;
    std::function<void(SimFaults&)> inject; // on the stops after the two starts
    QString told; // the box, none when empty
    float start; // the start and stop of the device's test settings after
    float stop;
};

const QString NotPutBack
    = QStringLiteral("The device did not answer the stop that puts the ramp's start and stop back: ");

const EndsCase Cases[] = {
    { "the stop never heard once",
        [](SimFaults& f) { f.inject(SimFault::NoResponse, 1, 233, 0, SimFaults::Aim { 2 }); }, QString(), 15.0f,
        85.0f },
    { "the stop never heard", [](SimFaults& f) { f.inject(SimFault::NoResponse, 2, 233, 0, SimFaults::Aim { 2 }); },
        NotPutBack + QStringLiteral("its test settings hold start 85 % and stop 15 %."), 85.0f, 15.0f },
    // Taken both times, the replies lost: the device holds the run's ends.
    { "the stop taken unanswered",
        [](SimFaults& f) { f.inject(SimFault::CorruptChecksum, 2, 233, 0, SimFaults::Aim { 2 }); }, QString(), 15.0f,
        85.0f },
    { "the stop never heard and the settings not read back",
        [](SimFaults& f) {
            f.inject(SimFault::NoResponse, 2, 233, 0, SimFaults::Aim { 2 });
            f.inject(SimFault::NoResponse, 1, 253);
        },
        NotPutBack + QStringLiteral("its test settings may keep the way back's."), 85.0f, 15.0f },
};

class RampEndsPutBack : public UnansweredWritePages, public ::testing::WithParamInterface<EndsCase>
{
protected:
    CRampTest& ramp() { return page<CRampTest>(); }
};

TEST_P(RampEndsPutBack, TheUserIsToldWhenTheDeviceKeepsTheWayBacksEnds)
{
    const EndsCase& c = GetParam();
    startOn(SimModel::K90, 41);
    ramp().setWindowText(CRampTest::StartEdit, QStringLiteral("15"));
    ramp().setWindowText(CRampTest::StopEdit, QStringLiteral("85"));
    ramp().setWindowText(CRampTest::HoldEdit, QStringLiteral("2"));
    ramp().setWindowText(CRampTest::DurationEdit, QStringLiteral("10"));
    ramp().controlAs<QAbstractButton>(CRampTest::BidirectionalBox)->setChecked(true);
    c.inject(SimTestHooks::faults(positioner()));
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    if (!c.told.isEmpty())
        prompts().answerMessage(Prompts::IdOk, c.told);
    const size_t from = mark();
    ramp().StartRampTest();
    for (qint64 passed = 0; passed < 900000 && ramp().testRunning(); passed += 1000)
        clock().advance(1000);
    ASSERT_FALSE(ramp().testRunning());
    EXPECT_TRUE(SimTestHooks::faults(positioner()).empty()) << "every fault reached its exchange";
    EXPECT_EQ(ramp().windowText(CRampTest::StatusEdit), QStringLiteral("Test completed"));
    // The two starts, then the stop, sent once more as it went unanswered.
    EXPECT_EQ(countFrom(from, QStringLiteral("233 start")), 2);
    EXPECT_EQ(countFrom(from, QStringLiteral("233 stop")), 2);
    // The start and stop the device's settings hold: [command][count][code][status][type][mode][floats...].
    const QByteArray settings = positioner().respond(253, {});
    ASSERT_GE(settings.size(), 14);
    const auto floatAt = [&](int at) {
        uint32_t bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 8) | uint8_t(settings[at + k]);
        return std::bit_cast<float>(bits);
    };
    EXPECT_EQ(floatAt(6), c.start);
    EXPECT_EQ(floatAt(10), c.stop);
}

INSTANTIATE_TEST_SUITE_P(EachWay, RampEndsPutBack, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<EndsCase>& info) { return UnansweredWritePages::nameOf(info.param.name); });

} // namespace
