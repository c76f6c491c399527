/*
 * Builds the compare page's layout and tooltip tables once, at static initialization. The controls
 * function lays out the specs in list order: the kit's file information controls, the settings and
 * spring groups with their two column captions, the view buttons and host placeholders, the value
 * rows, and last the shared box grid. Template wraps that list in a 556 by 396 page. Setup points
 * at Template and ToolTips and names the caption ids of each two-column section. ToolTips is
 * filled by a lambda that runs once.
 */
#include "CRampTestCompare.h"

#include "ComparePageKit.h"

namespace
{
using C = ControlSpec;

std::vector<ControlSpec> controls()
{
    using P = CRampTestCompare;
    using ComparePageKit::columnCaptions;
    // Every later spec is appended after these, so the order built here is the order of the page's
    // list.
    std::vector<ControlSpec> specs = ComparePageKit::fileInformationControls(200, 106);
    // Copies each spec of another list to the end, keeping that list's order.
    const auto append
        = [&specs](const std::vector<ControlSpec>& more) { specs.insert(specs.end(), more.begin(), more.end()); };
    // The group spans 136 to 276 (136 + 140). Its nine value rows start at 158, 13 apart, so the
    // last one sits at 262, inside the group and clear of the spring group at 280.
    specs.push_back(C::group(P::SettingsGroup, QStringLiteral("Ramp Test Settings"), 3, 136, 200, 140));
    // The captions at 146 sit between the group's top at 136 and the first row at 158.
    append(columnCaptions(P::SettingsCaption1, P::SettingsCaption2, 92, 136, 146, 10));
    // The group spans 280 to 342 (280 + 62). It holds three rows at 302, 315 and 328, and ends
    // before the views group at 346.
    specs.push_back(C::group(P::SpringGroup, QStringLiteral("Spring Set"), 3, 280, 200, 62));
    append(columnCaptions(P::SpringCaption1, P::SpringCaption2, 92, 136, 290, 10));
    // clang-format off
    append({
        C::group(P::ViewsGroup, QStringLiteral("Comarison Views"), 3, 346, 200, 46),
        C::button(P::RampTestButton, QStringLiteral("Ramp Test"), 9, 357, 92, 14),
        C::button(P::PressureVsPositionButton, QStringLiteral("Pressure vs Position"), 105, 357, 92, 14),
        C::button(P::SignalsVsCommandButton, QStringLiteral("Signal vs Command"), 9, 374, 92, 14),
        C::button(P::FrictionButton, QStringLiteral("Friction/Thrust"), 105, 374, 92, 14),

        C::placeholder(P::PlotHost, 208, 26, 345, 250),
        C::group(P::GraphGroup, QStringLiteral("Graph Settings"), 208, 280, 200, 112),
        C::button(P::BackButton, QStringLiteral("Back"), 420, 378, 56, 14),
        C::button(P::PrintButton, QStringLiteral("Print Report"), 497, 378, 56, 14),
        C::placeholder(P::ScratchHost, 420, 360, 10, 10),
        C::placeholder(P::ReportHost, 434, 360, 10, 10),
        C::placeholder(P::PrinterHost, 448, 360, 10, 10),
    });
    // clang-format on
    const ComparePageKit::ValueColumns columns { 66, 76, 42, 166, 32 };
    // The first six rows carry a fixed unit text and its unit control. The last three give only a
    // label and the two files' edits, so they leave the unit column empty.
    ComparePageKit::appendValueRows(specs, columns, 158, 13,
        {
            { "Start Position:", P::Start1Edit, P::Start2Edit, -1, "%", P::StartUnit },
            { "Stop Position:", P::Stop1Edit, P::Stop2Edit, -1, "%", P::StopUnit },
            { "Hold Time:", P::Hold1Edit, P::Hold2Edit, -1, "sec", P::HoldUnit },
            { "Test Duration:", P::Duration1Edit, P::Duration2Edit, -1, "sec", P::DurationUnit },
            { "Stroke Length:", P::StrokeLength1Edit, P::StrokeLength2Edit, -1, "in", P::StrokeLengthUnit },
            { "Actuator Size:", P::ActuatorSize1Edit, P::ActuatorSize2Edit, -1, "sq.in", P::ActuatorSizeUnit },
            { "Single acting:", P::SingleActing1Edit, P::SingleActing2Edit },
            { "Sensors available:", P::Sensors1Edit, P::Sensors2Edit },
            { "Bi-directional:", P::BiDirectional1Edit, P::BiDirectional2Edit },
        });
    // The spring set's units are each file's own (a rate in lbs or kg per
    // its length unit, a pressure in its pressure unit): none before a file.
    ComparePageKit::appendValueRows(specs, columns, 302, 13,
        {
            { "Spring Rate:", P::SpringRate1Edit, P::SpringRate2Edit, -1, nullptr, P::SpringRateUnit },
            { "Spring Initial:", P::SpringInitial1Edit, P::SpringInitial2Edit, -1, nullptr, P::SpringInitialUnit },
            { "Spring Final:", P::SpringFinal1Edit, P::SpringFinal2Edit, -1, nullptr, P::SpringFinalUnit },
        });
    // The shared grid of 18 channel boxes and their captions goes last, after every control of the
    // page's own.
    append(CompareBoxGrid::controls(216, 292, 13, 150));
    return specs;
}

} // namespace

// The spec list is built once, when this object is initialized.
const PageTemplate CRampTestCompare::Template { 556, 396, controls() };

// The six ids listed are the two column captions of the settings, spring and box grid sections.
// Template and ToolTips are taken by address, so they must outlive the page kind.
const CRampTestCompare::Kind CRampTestCompare::Setup { "CRampTestCompare", DialogId, RampTestCode, &Template, &ToolTips,
    { SettingsCaption1, SettingsCaption2, SpringCaption1, SpringCaption2, CompareBoxGrid::Caption1,
        CompareBoxGrid::Caption2 },
    true, ComparePageKit::NoFileBoxes::Untick, "CRampTestCompare::OnInitialUpdate", nullptr,
    "CRampTestCompare::OnInitialUpdate" };

// The tips go in three steps: the page's own buttons, then the box grid's shared tips, then one
// tip for each file's setting edit.
const ToolTipTable CRampTestCompare::ToolTips = [] {
    ToolTipTable tips {
        { OpenFile1Button, QStringLiteral("Click this button to open the first comparison file.") },
        { OpenFile2Button, QStringLiteral("Click this button to open the second comparison file.") },
        { BackButton, QStringLiteral("Return to the Ramp Test page.") },
        { PrintButton, QStringLiteral("Print a comparison report to the default printer.") },
        { PressureVsPositionButton, QStringLiteral("View a Pressure vs. Position comparison.") },
        { SignalsVsCommandButton, QStringLiteral("View a Signal vs. Command comparison.") },
        { FrictionButton, QStringLiteral("View a Friction comparison.") },
    };
    // The grid's tips come after the page buttons, so a lookup that stops at the first match finds
    // the page's own tip first for any shared id.
    tips.insert(tips.end(), CompareBoxGrid::toolTips().begin(), CompareBoxGrid::toolTips().end());
    tips.insert(tips.end(),
        {
            { Start1Edit, QStringLiteral("Start Position from file1.") },
            { Stop1Edit, QStringLiteral("Stop Position from file1.") },
            { Hold1Edit, QStringLiteral("Hold Time from file1.") },
            { Duration1Edit, QStringLiteral("Test Duration from file1.") },
            { StrokeLength1Edit, QStringLiteral("Stroke Lenth from file1.") },
            { ActuatorSize1Edit, QStringLiteral("Actuator size from file1.") },
            { SingleActing1Edit, QStringLiteral("Actuation Type from file1.") },
            { Sensors1Edit, QStringLiteral("Sensors from file1.") },
            { BiDirectional1Edit, QStringLiteral("Bi-directional from file1.") },
            { Start2Edit, QStringLiteral("Start Position from file2.") },
            { Stop2Edit, QStringLiteral("Stop Position from file2.") },
            { Hold2Edit, QStringLiteral("Hold Time from file2.") },
            { Duration2Edit, QStringLiteral("Test Duration from file2.") },
            { StrokeLength2Edit, QStringLiteral("Stroke Lenth from file2.") },
            { ActuatorSize2Edit, QStringLiteral("Actuator size from file2.") },
            { SingleActing2Edit, QStringLiteral("Actuation Type from file2.") },
            { Sensors2Edit, QStringLiteral("Sensors from file2.") },
            { BiDirectional2Edit, QStringLiteral("Bi-directional from file2.") },
        });
    // The finished table is copied into ToolTips once, at static initialization.
    return tips;
}();
