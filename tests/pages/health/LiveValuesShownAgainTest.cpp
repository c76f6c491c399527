// A page shown again shows the device as it is then: the values it reads
// live are read as it is shown, not left as the last visit saw them until
// the page's own timer next falls due. Every page here is left for another,
// the simulated device changes while it is hidden (its timers stopped), and
// the page is shown again with no time passing.
#include "HealthPageTest.h"

#include "health/CControlHealth.h"
#include "health/CHealthMain.h"
#include "health/CPositionerHealth.h"
#include "health/HealthHubRules.h"

#include <functional>

namespace
{

using A = CActuatorHealth;
using C = CControlHealth;
using F = CValveHealthToleranceSettings;
using H = CHealthMain;
using P = CPositionerHealth;
using V = CValveHealth;

// Codes select() takes to show each page; AlarmsHubCode is also the page moved to while a row's
// page is hidden.
constexpr int HealthHubCode = 3;
constexpr int ValveHealthCode = 31;
constexpr int FrictionToleranceCode = 311;
constexpr int PositionerHealthCode = 32;
constexpr int ControlHealthCode = 34;
constexpr int AlarmsHubCode = 2;

class LiveValuesShownAgainTest : public HealthPageTest
{
protected:
    // Strokes the valve through `percents`, settling at each.
    void stroke(const char* path, std::initializer_list<double> percents)
    {
        // Each percent is commanded and then given 10000 ms to settle; {96, 4, 96, 50} crosses the
        // range three times and ends at mid travel.
        for (double percent : percents) {
            device(path).setAnalogCommand(percent);
            clock().advance(10000);
        }
    }
    // Text of one control on the page found by class name, so rows can name their page by string.
    QString shownText(const char* className, int id) { return page(className).windowText(id); }
    // The hub bar's value as a decimal string, so it compares in the same QStringList as the text
    // fields.
    QString bar(int row, H::Column column) { return QString::number(page<CHealthMain>().bar(row, column)->value()); }
};

TEST_F(LiveValuesShownAgainTest, APageShownAgainShowsTheDevicesValuesOfNowAtOnce)
{
    struct Row {
        const char* name;
        const char* path;
        int code;
        const char* className;
        std::function<void()> change; // while the page is hidden, with its time
        std::function<QStringList()> shown;
        QStringList before; // at the first showing
        QStringList after; // shown again, at once
        // The requests the device receives when the page is shown again, joined for comparison
        // with joined(sent(path)).
        const char* sentShownAgain;
    };
    // Builds a reader that returns the given controls' texts in order; className and ids are
    // copied into the inner lambda so it outlives this call.
    auto texts = [this](const char* className, std::vector<int> ids) {
        return [this, className, ids] {
            QStringList out;
            for (int id : ids)
                out << shownText(className, id);
            return out;
        };
    };
    auto strokeBoth = [this](const char* path) { return [this, path] { stroke(path, { 96, 4, 96, 50 }); }; };
    const Row rows[] = {
        { "pilot relay cycles and travel", K90Path, PositionerHealthCode, "CPositionerHealth", strokeBoth(K90Path),
            texts("CPositionerHealth", { P::CyclesEdit, P::TravelEdit }), { "0", "0" }, { "22", "225" },
            "202, 220, 187, 179, 228" },
        { "pilot relay cycles and travel, K40", K40Path, PositionerHealthCode, "CPositionerHealth", strokeBoth(K40Path),
            texts("CPositionerHealth", { P::CyclesEdit, P::TravelEdit }), { "0", "0" }, { "40", "239" },
            "202, 220, 187, 179, 228" },
        { "pilot relay response time", K90Path, PositionerHealthCode, "CPositionerHealth",
            [this] {
                ValveModelParams physics = device().physics();
                // Sets the relay lag so that it and the I/P lag add up to 0.5 s, which the page
                // should then show as 500 in place of 350.
                physics.relayLagS = 0.5 - physics.ipLagS;
                device().setPhysics(physics);
            },
            texts("CPositionerHealth", { P::ResponseEdit }), { "350" }, { "500" }, "202, 220, 187, 179, 228" },
        { "actuator supply", K90Path, ActuatorHealthCode, "CActuatorHealth", [this] { device().setSupplyPsi(45); },
            texts("CActuatorHealth", { A::SupplyEdit, A::LeakEdit, A::RatioEdit }), { "60.00", "0.012", "55" },
            { "45.00", "0.012", "73.33" }, "220, 189, 200 long 0x69, 195, 177, 228" },
        { "valve friction, travel and cycles", K90Path, ValveHealthCode, "CValveHealth",
            [this] {
                setFriction(260);
                stroke(K90Path, { 96, 4, 96, 50 });
            },
            texts("CValveHealth", { V::FrictionEdit, V::TravelEdit, V::CycleCountEdit }), { "200", "0", "0" },
            { "260", "275.1", "1" }, "197, 173, 220" },
        { "friction tolerance's friction", K90Path, FrictionToleranceCode, "CValveHealthToleranceSettings",
            [this] { setFriction(260); }, texts("CValveHealthToleranceSettings", { F::CurrentValueEdit }), { "200" },
            { "260" }, "197, 195, 230, 220" },
        { "health hub's worst cases", K90Path, HealthHubCode, "CHealthMain", [this] { setFriction(350); },
            [this] {
                return QStringList { bar(HealthHubRules::Valve, H::Warning), bar(HealthHubRules::Valve, H::Alarm) };
            },
            { "4000", "0" }, { "7000", "0" }, "194" },
        { "control deviation", K90Path, ControlHealthCode, "CControlHealth",
            [this] {
                device().setAnalogCommand(80);
                // Only 300 ms, so the deviation is read while the valve is still moving toward 80.
                clock().advance(300); // the valve on its way
            },
            texts("CControlHealth", { C::ActualValueEdit }), { "0" }, { "-24.62" }, "202, 218" },
    };
    // Each row runs on a fresh start and ends with m_app.reset(), so no row sees the state left by
    // another.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == K40Path)
            start({ QStringLiteral("/dSim/K40/PV-102") });
        else
            startK90();
        clock().advance(2000);
        select(row.code);
        EXPECT_EQ(row.shown(), row.before);
        clock().advance(1000);
        // Moves away to hide the row's page; a row on the alarms hub itself would move to the
        // dashboard.
        select(row.code == AlarmsHubCode ? DashboardCode : AlarmsHubCode);
        row.change();
        // Cleared after the change so that sentShownAgain counts only the requests made by showing
        // the page again.
        device(row.path).clearRequests();
        // No time passes between this select and the checks, so the values shown have to come from
        // the reads made on showing.
        select(row.code);
        EXPECT_EQ(row.shown(), row.after);
        EXPECT_EQ(joined(sent(row.path)), row.sentShownAgain);
        m_app.reset();
    }
}

} // namespace
