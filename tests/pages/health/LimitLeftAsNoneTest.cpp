// A limit the page shows as none (the device did not answer its group) that
// the user only tabs through is no bad entry and no change: it stays plain,
// without the red "!", and Apply neither writes nor asks anything of its
// group. A limit the user empties is still marked, and nothing of its group
// is written: also one shown as none that its spin filled in first.
#include "HealthPageTest.h"

#include "SimTestHooks.h"

#include "health/CPositionerHealth.h"

#include "ui/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace
{

// Each value picks one of the four health pages; shown(), code() and applyButton() map it, and in
// the first two Tolerance falls out of the switch to the closing return.
enum class Page { Positioner, Actuator, Valve, Tolerance };

// One case: the page and model, the command left unanswered, the limit's edit and mark controls,
// the command Apply must not send, and what the user does to the limit.
struct NoneLeftRow {
    const char* name;
    Page page;
    // True runs the case on the K40 device at K40Path, false on the K90 at K90Path.
    bool k40;
    // Injected only when the row keeps the none (see lost in the test), so a row that just empties
    // a value first sees the device's value.
    uint8_t read; // the group's read, lost for the untouched none
    int edit;
    // Id of the QLabel that marked() compares with picture 138.
    int mark;
    uint8_t write; // what Apply would send of the group
    // Also the expected state of the mark, before and after Apply, and whether the box texts are
    // checked.
    bool cleared; // the user empties the device's value, else leaves the none
    // Zero means no spin is stepped; a nonzero id is used through a CPositionerHealth cast, so
    // only Positioner rows set it.
    int spin = 0; // moved first, from the none, before the user empties what it put there
};

// Lets gtest name a failing row by its name rather than by its raw bytes.
void PrintTo(const NoneLeftRow& row, std::ostream* os)
{
    *os << row.name;
}

// Each limit that shares the marks, on each page, both ways.
const NoneLeftRow Rows[] = {
    { "positioner_response_warning_none_k90", Page::Positioner, false, 187, CPositionerHealth::ResponseWarningEdit,
        CPositionerHealth::ResponseWarningMark, 188, false },
    { "positioner_response_alarm_none_k40", Page::Positioner, true, 187, CPositionerHealth::ResponseAlarmEdit,
        CPositionerHealth::ResponseAlarmMark, 188, false },
    { "positioner_response_alarm_none_k90", Page::Positioner, false, 187, CPositionerHealth::ResponseAlarmEdit,
        CPositionerHealth::ResponseAlarmMark, 188, false },
    { "positioner_cycles_full_warning_none_k40", Page::Positioner, true, 179,
        CPositionerHealth::CyclesFullWarningEdit, CPositionerHealth::CyclesFullWarningMark, 180, false },
    { "positioner_travel_full_warning_none_k90", Page::Positioner, false, 179,
        CPositionerHealth::TravelFullWarningEdit, CPositionerHealth::TravelFullWarningMark, 180, false },
    { "positioner_response_alarm_cleared_k90", Page::Positioner, false, 187, CPositionerHealth::ResponseAlarmEdit,
        CPositionerHealth::ResponseAlarmMark, 188, true },
    { "positioner_cycles_full_warning_cleared_k40", Page::Positioner, true, 179,
        CPositionerHealth::CyclesFullWarningEdit, CPositionerHealth::CyclesFullWarningMark, 180, true },
    { "actuator_leak_alarm_none_k90", Page::Actuator, false, 189, CActuatorHealth::LeakAlarmEdit,
        CActuatorHealth::LeakAlarmMark, 190, false },
    { "actuator_supply_low_alarm_none_k40", Page::Actuator, true, 195, CActuatorHealth::LowAlarmEdit,
        CActuatorHealth::LowAlarmMark, 196, false },
    { "actuator_supply_high_warning_none_k90", Page::Actuator, false, 195, CActuatorHealth::HighWarningEdit,
        CActuatorHealth::HighWarningMark, 196, false },
    { "actuator_ratio_full_warning_none_k90", Page::Actuator, false, 177, CActuatorHealth::FullWarningEdit,
        CActuatorHealth::FullWarningMark, 178, false },
    { "actuator_ratio_initial_warning_none_k40", Page::Actuator, true, 177, CActuatorHealth::InitialWarningEdit,
        CActuatorHealth::InitialWarningMark, 178, false },
    { "actuator_supply_low_alarm_cleared_k40", Page::Actuator, true, 195, CActuatorHealth::LowAlarmEdit,
        CActuatorHealth::LowAlarmMark, 196, true },
    { "valve_friction_low_alarm_none_k90", Page::Valve, false, 197, CValveHealth::LowAlarmEdit,
        CValveHealth::LowAlarmMark, 198, false },
    { "valve_friction_high_alarm_none_k40", Page::Valve, true, 197, CValveHealth::HighAlarmEdit,
        CValveHealth::HighAlarmMark, 198, false },
    { "valve_cycles_full_warning_none_k90", Page::Valve, false, 173, CValveHealth::CyclesFullWarningEdit,
        CValveHealth::CyclesFullWarningMark, 174, false },
    { "valve_travel_deadband_none_k40", Page::Valve, true, 173, CValveHealth::TravelDeadbandEdit,
        CValveHealth::TravelDeadbandMark, 174, false },
    { "valve_cycle_deadband_cleared_k90", Page::Valve, false, 173, CValveHealth::CycleDeadbandEdit,
        CValveHealth::CycleDeadbandMark, 174, true },
    { "valve_friction_low_alarm_cleared_k40", Page::Valve, true, 197, CValveHealth::LowAlarmEdit,
        CValveHealth::LowAlarmMark, 198, true },
    { "tolerance_friction_high_alarm_none_k90", Page::Tolerance, false, 197,
        CValveHealthToleranceSettings::HighAlarmEdit, CValveHealthToleranceSettings::HighAlarmMark, 198, false },
    { "tolerance_friction_low_warning_none_k40", Page::Tolerance, true, 197,
        CValveHealthToleranceSettings::LowWarningEdit, CValveHealthToleranceSettings::LowWarningMark, 198, false },
    { "tolerance_friction_low_warning_cleared_k90", Page::Tolerance, false, 197,
        CValveHealthToleranceSettings::LowWarningEdit, CValveHealthToleranceSettings::LowWarningMark, 198, true },
    { "positioner_response_warning_spun_from_none_then_cleared_k90", Page::Positioner, false, 187,
        CPositionerHealth::ResponseWarningEdit, CPositionerHealth::ResponseWarningMark, 188, true,
        CPositionerHealth::ResponseWarningSpin },
    { "positioner_travel_full_warning_spun_from_none_then_cleared_k40", Page::Positioner, true, 179,
        CPositionerHealth::TravelFullWarningEdit, CPositionerHealth::TravelFullWarningMark, 180, true,
        CPositionerHealth::TravelFullWarningSpin },
};

} // namespace

class LimitLeftAsNone : public HealthPageTest, public ::testing::WithParamInterface<NoneLeftRow>
{
protected:
    // The page of the row's type, as the fixture's page<T>() gives it; any Tolerance row ends at
    // the final return.
    FormPage& shown(const NoneLeftRow& row)
    {
        switch (row.page) {
        case Page::Positioner:
            return page<CPositionerHealth>();
        case Page::Actuator:
            return page<CActuatorHealth>();
        case Page::Valve:
            return page<CValveHealth>();
        case Page::Tolerance:
            break;
        }
        return page<CValveHealthToleranceSettings>();
    }
    // The code select() takes to bring up the row's page, with Tolerance again reached after the
    // switch.
    static int code(Page which)
    {
        switch (which) {
        case Page::Positioner:
            return 32;
        case Page::Actuator:
            return 33;
        case Page::Valve:
            return 31;
        case Page::Tolerance:
            break;
        }
        return 311;
    }
    // Control id of the page's Apply button: 424 on the Valve page, 432 on the other three.
    static int applyButton(Page which) { return which == Page::Valve ? 424 : 432; }
    // True when the mark shows the same pixels as picture 138; both sides become QImage, so the
    // image content decides, not which pixmap object is held.
    static bool marked(const FormPage& page, int mark)
    {
        return page.controlAs<QLabel>(mark)->pixmap().toImage() == Pictures::load(138).toImage();
    }
};

TEST_P(LimitLeftAsNone, StaysPlainAndUnchangedWhileAnEmptiedValueIsMarked)
{
    const NoneLeftRow& row = GetParam();
    // Every later request and fault check goes to this device, so it must match the model that
    // start() or startK90() brought up.
    const char* const path = row.k40 ? K40Path : K90Path;
    if (row.k40)
        start({ QStringLiteral("/dSim/K40/PV-102") });
    else
        startK90();
    // The fault goes in only after this start-up time and before select, so the page's showing is
    // what meets it.
    clock().advance(2000);
    // The group's read goes unanswered for every row that leaves the none and for spin rows, which
    // empty only what the spin put into the none; e.g. positioner_response_alarm_cleared_k90 has
    // cleared true and spin 0, so lost is false and the device's value is shown.
    const bool lost = !row.cleared || row.spin;
    if (lost)
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, SimFaults::UntilCleared, row.read);
    select(code(row.page));
    // Gives the showing's reads time to complete before the page's text is checked.
    clock().advance(1000);
    FormPage& page = shown(row);
    const int apply = applyButton(row.page);
    if (lost)
        ASSERT_EQ(page.windowText(row.edit), QString()) << "shown as none";
    else
        ASSERT_NE(page.windowText(row.edit), QString()) << "the device's value shown";

    // The focus comes into the limit and leaves it for Apply.
    QApplication::setActiveWindow(page.window());
    // The focus has to enter the edit before it leaves for Apply, for the entry and leave this
    // test is about.
    page.control(row.edit)->setFocus();
    if (row.spin) {
        // One step up from the none, so that emptying below removes a value the spin put there;
        // the cast holds because all spin rows are on the Positioner page.
        static_cast<CPositionerHealth&>(page).spin(row.spin)->stepBy(1);
        ASSERT_NE(page.windowText(row.edit), QString()) << "the spin's value shown";
    }
    if (row.cleared)
        page.setWindowText(row.edit, QString());
    // The focus leaving the limit is what marks it, so the mark is checked here, before Apply is
    // clicked.
    page.control(apply)->setFocus();
    EXPECT_EQ(marked(page, row.mark), row.cleared);

    // Clears earlier requests and prompt records so that the checks below see only what Apply
    // sends and shows.
    device(path).clearRequests();
    prompts().clearRecords();
    // The spin's value was a change: Apply says why the group is not sent.
    if (row.spin)
        prompts().answerMessage(Prompts::IdOk);
    page.controlAs<QAbstractButton>(apply)->click();
    // requestsFor(row.write) covers the write command of the row's group only, so this holds
    // whether or not Apply sends other groups.
    EXPECT_TRUE(device(path).requestsFor(row.write).empty()) << "nothing of the group written";
    // For both kinds of row the limit ends empty: the none stays none and the emptied text is not
    // filled back in.
    EXPECT_EQ(page.windowText(row.edit), QString());
    EXPECT_EQ(marked(page, row.mark), row.cleared);
    // Only rows that keep the none must show no box; rows that empty a value may show one.
    if (!row.cleared) {
        EXPECT_EQ(prompts().messageTexts(), QStringList()) << "no change to say was not applied";
    }
}

// Each case takes its row's name as its test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachHealthPageLimit, LimitLeftAsNone, ::testing::ValuesIn(Rows),
    [](const ::testing::TestParamInfo<NoneLeftRow>& info) { return std::string(info.param.name); });
