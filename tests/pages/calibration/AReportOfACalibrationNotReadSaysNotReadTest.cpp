// After a run that did not complete, the printed report reads the
// calibration the device holds: where the device does not answer that read,
// it says "Not read", as the page does; a blank date or operator would read
// as a valve never calibrated.
#include "ActuatorCalibrationPageTest.h"
#include "ModeEndTest.h"
#include "RowName.h"
#include "SimTestHooks.h"

#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationStroke.h"
#include "core/ReportFrame.h"
#include "ui/Prompts.h"

#include <QDate>
#include <QDateTime>

#include <tuple>

namespace
{

using Act = CCalib_Actuator;
using Stroke = CCalibrationStroke;

using RunPage = CalibrationRunPageRow;
const auto& RunPages = CalibrationRunPageRows;

class ReportOfACalibrationNotRead : public CalibrationModeTest<ActuatorCalibrationPageTest>,
                                    public ::testing::WithParamInterface<std::tuple<const char*, RunPage>>
{
protected:
    const char* path() const { return std::get<0>(GetParam()); }
    const RunPage& p() const { return std::get<1>(GetParam()); }
    CalibrationRunPage& show() { return showRun(p().actuator); }
    void lose224(int times) { SimTestHooks::faults(device(path())).inject(SimFault::NoResponse, times, 224); }
    // Print, the report kept on the screen: the date and the operator it lays out.
    QStringList printed(CalibrationRunPage& on)
    {
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);
        click(on, p().print);
        const auto document = on.reportControl()->layoutDocument();
        QStringList fields;
        for (const char* key : { "LastCalDate", "NewCalBy" }) {
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            fields << (item ? item->text : QStringLiteral("<no such field>"));
        }
        return fields;
    }
};

TEST_P(ReportOfACalibrationNotRead, ARunAbortedPrintsTheKeptCalibrationOrNotReadWhenItsReadIsLost)
{
    startOn(path());
    CalibrationRunPage& on = show();
    if (p().actuator)
        on.setWindowText(Act::PressureEdit, QStringLiteral("20"));
    on.setWindowText(p().actuator ? int(Act::InitialsEdit) : int(Stroke::InitialsEdit), QStringLiteral("ABC"));
    prompts().answerMessage(Prompts::IdYes, Act::MovementQuestion);
    click(on, p().start);
    clock().advance(2 * p().pollMs);
    click(on, p().abort);
    ASSERT_FALSE(on.calibrating());
    EXPECT_EQ(printed(on), (QStringList { QStringLiteral("11/29/2026"), QStringLiteral("QRS") }));
    lose224(1);
    EXPECT_EQ(printed(on), (QStringList { QStringLiteral("Not read"), QStringLiteral("Not read") }));
    EXPECT_EQ(prompts().pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModels, ReportOfACalibrationNotRead,
    ::testing::Combine(::testing::Values("Sim/K90/PV-101", "Sim/K40/PV-102"), ::testing::ValuesIn(RunPages)),
    [](const ::testing::TestParamInfo<std::tuple<const char*, RunPage>>& info) {
        return rowName(modelOf(std::get<0>(info.param)) + " " + std::get<1>(info.param).name);
    });

} // namespace
