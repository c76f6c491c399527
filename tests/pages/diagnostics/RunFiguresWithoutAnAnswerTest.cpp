// What a test page reads as it is shown to describe a run: the device's units
// (220), and on the ramp page the actuator area (230) and the stroke length
// (173) its spring set is worked out from. A read the device did not answer
// gives no value: the page shows none and works out nothing from it, never
// from what an earlier read left.
#include "TestPageResultTest.h"

#include "RowName.h"
#include "SimTestHooks.h"

#include <string>
#include <tuple>

namespace
{

using R = CRampTest;

enum class Way { Lost, NoData, OtherCommand };
struct LostWay {
    const char* name;
    Way way;
};
const LostWay Ways[] = {
    { "lost", Way::Lost },
    { "a reply of no data", Way::NoData },
    { "a reply for another command", Way::OtherCommand },
};

void lose(SimulatedPositioner& device, Way way, int command, int times = 1)
{
    SimFaults& faults = SimTestHooks::faults(device);
    switch (way) {
    case Way::Lost:
        faults.inject(SimFault::NoResponse, times, command);
        break;
    case Way::NoData:
        faults.inject(SimFault::ShortReply, times, command, 4);
        break;
    case Way::OtherCommand:
        faults.inject(SimFault::WrongEcho, times, command);
        break;
    }
}

class RunFiguresWithoutAnAnswerTest : public TestPageResultTest
{
protected:
    // Start-up on `path`, and the page shown with `faults` on its reads.
    void showWith(const char* path, int pageCode, const std::function<void()>& faults)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        faults();
        select(pageCode);
        clock().advance(1000);
    }
    int points(const char* name) { return ramp().plot()->ChannelByName(QString::fromLatin1(name))->Count(); }
    QString text(int id) { return ramp().windowText(id); }
};

} // namespace

struct FigureLost {
    const char* name;
    int command;
    bool area; // the area is lost, else the stroke length
};
const FigureLost FiguresLost[] = {
    { "the actuator area", 230, true },
    { "the stroke length", 173, false },
};

class RunFiguresNotAnswered : public RunFiguresWithoutAnAnswerTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, FigureLost, LostWay>>
{
};

std::string figureLostName(const ::testing::TestParamInfo<std::tuple<const char*, FigureLost, LostWay>>& info)
{
    const auto& [path, row, way] = info.param;
    return rowName(modelOf(path) + " " + row.name + " " + way.name);
}

TEST_P(RunFiguresNotAnswered, TheRampsActuatorFiguresNotAnsweredAreNoValueAndMakeNoSpringSet)
{
    const char* path = std::get<0>(GetParam());
    const FigureLost& row = std::get<1>(GetParam());
    const LostWay& way = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + " " + row.name + ", " + way.name);
    // Lost as the page is shown and at the strip's first refresh, which
    // asks again while the figure shows none: the run starts without it.
    showWith(path, RampTestCode, [&] { lose(device(path), way.way, row.command, 2); });
    EXPECT_EQ(text(R::ActuatorSizeEdit) == QStringLiteral(" - "), row.area) << text(R::ActuatorSizeEdit).toStdString();
    EXPECT_EQ(text(R::StrokeLengthEdit) == QStringLiteral(" - "), !row.area) << text(R::StrokeLengthEdit).toStdString();
    runResult(RampTestCode);
    if (HasFatalFailure())
        return;
    // The pressures were read: only the figures lost are missing.
    EXPECT_GT(points("PvPPort1"), 0);
    for (int edit : { R::SpringRateEdit, R::SpringInitialEdit, R::SpringFinalEdit })
        EXPECT_EQ(text(edit), QStringLiteral(" - ")) << edit;
    // The thrust needs the area, and the friction the thrust.
    for (const char* thrust : { "ThrustOpen", "ThrustClose", "Friction" })
        EXPECT_EQ(points(thrust) == 0, row.area) << thrust << " " << points(thrust);
    EXPECT_EQ(text(R::ActuatorSizeEdit) == QStringLiteral(" - "), row.area);
    EXPECT_EQ(text(R::StrokeLengthEdit) == QStringLiteral(" - "), !row.area);

    // Shown again with answers, the run shown keeps the figures
    // it ran with; the run that follows has them and a spring set.
    select(DiagnosticCode);
    clock().advance(1000);
    select(RampTestCode);
    clock().advance(1000);
    EXPECT_EQ(text(R::ActuatorSizeEdit) == QStringLiteral(" - "), row.area);
    EXPECT_EQ(text(R::StrokeLengthEdit) == QStringLiteral(" - "), !row.area);
    runResult(RampTestCode);
    if (HasFatalFailure())
        return;
    EXPECT_NE(text(R::ActuatorSizeEdit), QStringLiteral(" - "));
    EXPECT_NE(text(R::StrokeLengthEdit), QStringLiteral(" - "));
    EXPECT_NE(text(R::SpringRateEdit), QStringLiteral(" - "));
    EXPECT_GT(points("ThrustOpen"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, RunFiguresNotAnswered,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(FiguresLost),
        ::testing::ValuesIn(Ways)),
    figureLostName);

struct UnitsPage {
    const char* name;
    int code;
    const char* where;
};
const UnitsPage UnitsPages[] = {
    { "step", 42, "CStepTest OnStartTest" },
    { "ramp", 41, "CRampTest StartRampTest" },
    { "partial stroke", 46, "CPartialStrokeTest StartPartialStrokeTest" },
};

class RunUnitsNotAnswered : public RunFiguresWithoutAnAnswerTest,
                            public ::testing::WithParamInterface<std::tuple<const char*, UnitsPage, LostWay, bool>>
{
};

std::string unitsNotAnsweredName(
    const ::testing::TestParamInfo<std::tuple<const char*, UnitsPage, LostWay, bool>>& info)
{
    const auto& [path, page, way, answeredAtStart] = info.param;
    return rowName(modelOf(path) + " " + page.name + " " + way.name
        + (answeredAtStart ? " answered at Start" : " not at Start either"));
}

TEST_P(RunUnitsNotAnswered, UnitsNotAnsweredNameNoUnitAndARunPlotsNoPressuresOfThem)
{
    // Not answered as the page is shown; then answered at Start, or not.
    const char* path = std::get<0>(GetParam());
    const UnitsPage& page = std::get<1>(GetParam());
    const LostWay& way = std::get<2>(GetParam());
    const bool answeredAtStart = std::get<3>(GetParam());
    SCOPED_TRACE(std::string(path) + " " + page.name + ", " + way.name
        + (answeredAtStart ? ", answered at Start" : ", not at Start either"));
    // Lost as the page is shown and at the strip's first refresh, which
    // asks again while the unit shows none; the step page asks at its Start
    // besides the full scale's own.
    const int lost = answeredAtStart ? 2 : (page.code == StepTestCode ? 4 : 3);
    showWith(path, page.code, [&] { lose(device(path), way.way, 220, lost); });
    FormPage& shown = testPage(page.code);
    const auto plot = [&]() -> Plot* {
        if (page.code == StepTestCode)
            return step().plot().get();
        if (page.code == PstCode)
            return pst().plot().get();
        return ramp().plot().get();
    };
    EXPECT_EQ(plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle(), QStringLiteral("Pressure"));
    if (page.code == PstCode) {
        EXPECT_EQ(shown.windowText(CPartialStrokeTest::PressureUnitLabel), QString());
    }
    if (page.code == RampTestCode) {
        EXPECT_EQ(shown.windowText(R::SpringInitialUnit), QString());
    }
    const QString line
        = QString::fromLatin1(page.where) + QStringLiteral(": pressure unit not read, no port pressures plotted");
    const qsizetype logged = logTexts().count(line);
    runResult(page.code);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(logTexts().count(line) - logged, answeredAtStart ? 0 : 1);
    const int port1 = plot()->ChannelByName(QStringLiteral("Port1"))->Count();
    EXPECT_EQ(port1 > 0, answeredAtStart) << port1;
    EXPECT_GT(plot()->ChannelByName(QStringLiteral("Position"))->Count(), 1);
    const QString title = plot()->YAxisByName(QStringLiteral("Pressure"))->GetTitle();
    EXPECT_EQ(title == QStringLiteral("Pressure"), !answeredAtStart) << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothModels, RunUnitsNotAnswered,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(UnitsPages),
        ::testing::ValuesIn(Ways), ::testing::Values(true, false)),
    unitsNotAnsweredName);
