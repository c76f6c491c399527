// The port pressures a test run records are counts of the device's pressure
// full scale, which an actuator calibration changes. A run plots them only by
// the full scale the device answered with as the page was shown or the run
// started: without an answer it plots none, never pressures by a full scale
// an earlier read left, and the partial stroke's break-away pressure is no value.
#include "TestPageResultTest.h"

#include "RowName.h"
#include "SimTestHooks.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace
{

using P = CPartialStrokeTest;

class PressuresWithoutTheFullScaleTest : public TestPageResultTest
{
protected:
    // A channel's number of points and its highest value; -1 points when
    // the page has no such channel.
    std::pair<int, double> channel(int pageCode, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        const auto seen = [](const auto& c) {
            std::pair<int, double> out { -1, -1.0 };
            if (!c)
                return out;
            out.first = c->Count();
            for (int k = 0; k < c->Count(); ++k)
                out.second = std::max(out.second, c->GetY(k));
            return out;
        };
        switch (pageCode) {
        case RampTestCode:
            return seen(ramp().plot()->ChannelByName(n));
        case StepTestCode:
            return seen(step().plot()->ChannelByName(n));
        default:
            return seen(pst().plot()->ChannelByName(n));
        }
    }
    int points(int pageCode, const char* name) { return channel(pageCode, name).first; }
    double highest(int pageCode, const char* name) { return channel(pageCode, name).second; }
};

struct PageCase {
    const char* name;
    int code;
    std::vector<const char*> pressureChannels; // every channel of a port pressure
    const char* logWhere;
    const char* file;
};
const PageCase PageCases[] = {
    { "step", 42, { "Port1", "Port2", "PvPPort1", "PvPPort2" }, "CStepTest OnStartTest", "run.stp" },
    { "ramp", 41,
        { "Port1", "Port2", "PvPPort1", "PvPPort1_2", "PvPPort2", "PvPPort2_2", "Port1vCmdOpen", "Port1vCmdClose",
            "Port2vCmdOpen", "Port2vCmdClose" },
        "CRampTest StartRampTest", "run.rmp" },
    { "partial stroke", 46, { "Port1", "Port2" }, "CPartialStrokeTest StartPartialStrokeTest", "run.pst" },
};
enum class Answer { OnShowing, AtStart, Never };
struct Row {
    const char* name;
    Answer answer;
};
const Row Rows[] = { { "answered as the page is shown", Answer::OnShowing },
    { "answered only as the run starts", Answer::AtStart }, { "never answered", Answer::Never } };

} // namespace

class PressuresOfEachRun : public PressuresWithoutTheFullScaleTest,
                           public ::testing::WithParamInterface<std::tuple<const char*, PageCase, Row>>
{
};

TEST_P(PressuresOfEachRun, ARunPlotsPortPressuresOnlyByAFullScaleTheDeviceAnswered)
{
    // The page was shown once with the simulated valve's full scale of
    // 60 psi (long 0x69 = 6000); an actuator calibration since left 30 psi.
    // The device answers for it on the showing, only at the run's start, or
    // never.
    const char* path = std::get<0>(GetParam());
    const PageCase& page = std::get<1>(GetParam());
    const Row& row = std::get<2>(GetParam());
    SCOPED_TRACE(std::string(path) + " " + page.name + ", " + row.name);
    showOn(path, page.code);
    select(DiagnosticCode);
    device(path).setMiscLong(0x69, 3000);
    // Lost: the showing's read and the strip's first refresh, which asks
    // again while the full scale shows none, and then the run's own.
    const int lost = row.answer == Answer::OnShowing ? 0 : (row.answer == Answer::AtStart ? 2 : 3);
    if (lost)
        SimTestHooks::faults(device(path)).injectOnMiscLong(SimFault::NoResponse, lost, 0x69);
    select(page.code);
    clock().advance(1000);
    const QString line = QString::fromLatin1(page.logWhere)
        + QStringLiteral(": pressure full scale not read, no port pressures plotted");
    const qsizetype logged = logTexts().count(line);
    runResult(page.code);
    if (HasFatalFailure())
        return;
    const bool plotted = row.answer != Answer::Never;
    EXPECT_EQ(dynamic_cast<DiagnosticTestPage&>(testPage(page.code)).pressureFullScale(),
        plotted ? std::optional<double>(30.0) : std::optional<double>());
    EXPECT_GT(points(page.code, "Position"), 1);
    for (const char* name : page.pressureChannels) {
        const int n = points(page.code, name);
        EXPECT_TRUE(plotted ? n > 0 : n == 0) << name << ": " << n << " points";
    }
    // By the 30 psi the device holds, not the 60 read before:
    // the supply behind port 1 is short of 30.
    if (plotted) {
        EXPECT_LE(highest(page.code, "Port1"), 30.0);
    }
    EXPECT_EQ(logTexts().count(line) - logged, plotted ? 0 : 1);
    if (page.code == RampTestCode) {
        // The spring set is worked out from the port pressures.
        for (int edit : { CRampTest::SpringRateEdit, CRampTest::SpringInitialEdit, CRampTest::SpringFinalEdit })
            EXPECT_EQ(ramp().windowText(edit) == QStringLiteral(" - "), !plotted) << edit;
    }
    if (page.code == PstCode) {
        // The valve broke away: its time is a figure, its pressure
        // is one only by the answered full scale.
        EXPECT_NE(pst().windowText(P::BreakAwayTimeEdit), QStringLiteral("-"));
        const QString pressure = pst().windowText(P::BreakAwayPressureEdit);
        if (plotted) {
            EXPECT_NE(pressure, QStringLiteral("-"));
            EXPECT_LE(pressure.toDouble(), 30.0);
        } else {
            EXPECT_EQ(pressure, QStringLiteral("-"));
        }
    }
    // Saved and loaded, the run keeps what it plotted.
    const QString file = tempPath(QString::fromLatin1(page.file));
    QFile::remove(file);
    saveResult(page.code, file);
    loadResult(page.code, file);
    for (const char* name : page.pressureChannels) {
        if (!plotted) {
            EXPECT_EQ(points(page.code, name), 0) << "loaded " << name;
        }
    }
    if (page.code == PstCode) {
        EXPECT_EQ(pst().windowText(P::BreakAwayPressureEdit) == QStringLiteral("-"), !plotted);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, PressuresOfEachRun,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(PageCases),
        ::testing::ValuesIn(Rows)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, PageCase, Row>>& info) {
        return rowName(
            modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name + " " + std::get<2>(info.param).name);
    });

TEST_F(PressuresWithoutTheFullScaleTest, ASignatureReadBackAfterThePageWasShownAgainGoesByTheFullScaleItsRunStartedWith)
{
    // The run starts at the simulated valve's full scale (60 psi on the K90,
    // 30 on the K40); before its signature is read back the page is left,
    // and shown again after the full scale changed to 45 psi or with its
    // read lost.
    enum class Then { ReadAtOnce, ChangedTo45, ReadLost };
    const std::pair<const char*, double> models[] = { { K90Path, 60.0 }, { K40Path, 30.0 } };
    for (const auto& [path, fullScale] : models) {
        std::optional<double> highestAtOnce;
        for (Then then : { Then::ReadAtOnce, Then::ChangedTo45, Then::ReadLost }) {
            SCOPED_TRACE(std::string(path) + " case " + std::to_string(int(then)));
            showOn(path, PstCode);
            for (const auto& [edit, text] : runSettings(PstCode))
                pst().setWindowText(edit, QString::fromLatin1(text));
            prompts().answerMessage(Prompts::IdYes, Movement);
            pst().StartPartialStrokeTest();
            runResultToEnd(PstCode);
            if (HasFatalFailure())
                return;
            const QString breakAway = pst().windowText(P::BreakAwayPressureEdit);
            ASSERT_NE(breakAway, QStringLiteral("-"));
            if (then != Then::ReadAtOnce) {
                select(DiagnosticCode);
                clock().advance(1000);
                if (then == Then::ChangedTo45)
                    device(path).setMiscLong(0x69, 4500);
                else
                    SimTestHooks::faults(device(path)).injectOnMiscLong(SimFault::NoResponse, 1, 0x69);
                select(PstCode);
                clock().advance(1000);
            }
            pst().StartSignatureRetrieval();
            for (qint64 passed = 0; passed < 900000 && pst().retrieving(); passed += 500)
                clock().advance(500);
            EXPECT_EQ(pst().runFullScale(), std::optional<double>(fullScale));
            EXPECT_EQ(pst().windowText(P::BreakAwayPressureEdit), breakAway);
            EXPECT_GT(points(PstCode, "Port1"), 1);
            if (!highestAtOnce) {
                highestAtOnce = highest(PstCode, "Port1");
            } else {
                EXPECT_DOUBLE_EQ(highest(PstCode, "Port1"), *highestAtOnce);
            }
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}
