// A step, ramp or partial stroke run started while the device does not give
// its pressure unit has no pressures of a unit anybody could read: the page
// says so under its plot, its port boxes are unticked, and the run plots no
// port pressure, however long the device stays silent on the unit. With
// the unit given at Start, the same run plots its pressures and says nothing;
// a unit given once the run goes on is not taken up by it, which still says so.
#include "TestPageRuns.h"

#include "SimTestHooks.h"

#include "controls/Plot.h"
#include "controls/PlotChannel.h"

#include <string>

namespace
{

struct UnitsRow {
    Kind kind;
    SimModel model;
    bool unitGiven;
    // The unit answered again once the run goes on: the run keeps to what
    // it started with, and still says so.
    bool answeredMidRun = false;
};

std::string unitsRowName(const ::testing::TestParamInfo<UnitsRow>& info)
{
    return std::string(kindName(info.param.kind)) + (info.param.model == SimModel::K90 ? "_K90" : "_K40")
        + (info.param.unitGiven ? "_unit_given" : "_unit_not_given")
        + (info.param.answeredMidRun ? "_answered_mid_run" : "");
}

} // namespace

class RunWithoutItsUnits : public TestPageRuns, public ::testing::WithParamInterface<UnitsRow>
{
protected:
    Kind kind() const override { return GetParam().kind; }

    IPlotPtr plot()
    {
        switch (kind()) {
        case Kind::Step:
            return page<CStepTest>().plot();
        case Kind::Ramp:
            return page<CRampTest>().plot().query<Plot>();
        case Kind::PartialStroke:
            return page<CPartialStrokeTest>().plot();
        }
        return {};
    }
    int port1Box() const
    {
        return kind() == Kind::Step ? int(CStepTest::Port1Box)
            : kind() == Kind::Ramp  ? int(CRampTest::Port1Box)
                                    : int(CPartialStrokeTest::Port1Box);
    }
};

TEST_P(RunWithoutItsUnits, SaysSoUnticksItsPortsAndPlotsNoPressure)
{
    const UnitsRow& row = GetParam();
    const char* path = pathOf(row.model);
    start({ QStringLiteral("/d") + QString::fromLatin1(path) });
    clock().advance(2000);
    SimFaults& faults = SimTestHooks::faults(device(path));
    if (!row.unitGiven)
        faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 220);
    select(code());
    clock().advance(1000);
    typeAShortRun(/*bothWays=*/false);
    prompts().answerMessage(Prompts::IdYes, QString::fromLatin1(Movement));
    startOnThePage();
    EXPECT_EQ(shown().windowText(CStepTest::NotPlottedText),
        row.unitGiven ? QString() : QStringLiteral("Pressures are not logged: the device did not give their unit."));
    EXPECT_EQ(shown().controlAs<QAbstractButton>(port1Box())->isChecked(), row.unitGiven);
    if (row.answeredMidRun) {
        clock().advance(2000);
        ASSERT_TRUE(running());
        faults.clear();
    }
    for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
        clock().advance(1000);
    ASSERT_FALSE(running());
    if (kind() == Kind::PartialStroke) {
        page<CPartialStrokeTest>().StartSignatureRetrieval();
        for (qint64 passed = 0; passed < 900000 && running(); passed += 1000)
            clock().advance(1000);
    }
    // The note stands with the run's result.
    EXPECT_EQ(shown().windowText(CStepTest::NotPlottedText),
        row.unitGiven ? QString() : QStringLiteral("Pressures are not logged: the device did not give their unit."));
    const IPlotChannelPtr port1 = plot()->ChannelByName(QStringLiteral("Port1"));
    ASSERT_TRUE(port1);
    EXPECT_EQ(port1->Count() > 0, row.unitGiven);
    faults.clear();
}

INSTANTIATE_TEST_SUITE_P(EveryTestPage, RunWithoutItsUnits,
    ::testing::Values(UnitsRow { Kind::Step, SimModel::K90, false }, UnitsRow { Kind::Step, SimModel::K40, false },
        UnitsRow { Kind::Step, SimModel::K40, true }, UnitsRow { Kind::Ramp, SimModel::K90, false },
        UnitsRow { Kind::Ramp, SimModel::K40, true }, UnitsRow { Kind::PartialStroke, SimModel::K90, false },
        UnitsRow { Kind::PartialStroke, SimModel::K40, true }, UnitsRow { Kind::Step, SimModel::K40, false, true },
        UnitsRow { Kind::Ramp, SimModel::K90, false, true },
        UnitsRow { Kind::PartialStroke, SimModel::K40, false, true }),
    unitsRowName);
