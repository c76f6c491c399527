#include "CCustCharacterization.h"

#include "AppLog.h"
#include "CharacterizationRules.h"
#include "DeviceData.h"
#include "LinkageGeometry.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "ReportRecords.h"
#include "TellboxImports.h"
#include "ValidityMark.h"

#include "automation/NumberText.h"
#include "characterization/CharacterizationCurves.h"
#include "controls/CaptionLabel.h"
#include "core/ControlFactories.h"
#include "core/DeviceTag.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace CharacterizationRules;

namespace
{
constexpr uint8_t StrokeLengthWord = 0x74;

// The default custom curve, its middle points held in single precision.
constexpr float DefaultCurve[21] = { 0.0f, 8.66f, 16.24f, 23.17f, 30.11f, 35.31f, 40.51f, 45.42f, 50.34f, 54.40f,
    58.47f, 62.39f, 66.31f, 70.27f, 74.23f, 78.17f, 82.11f, 85.50f, 88.89f, 94.45f, 100.0f };
} // namespace

CCustCharacterization::CCustCharacterization(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CCustCharacterization"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
    if (auto* warning = controlAs<CaptionLabel>(WarningLabel))
        warning->applyWarningLook();
    for (int field : { ZeroPointField, FullPointField })
        enableControl(field, false);
}

ISpinEditBoxPtr CCustCharacterization::pointSpin(int row) const
{
    return ISpinEditBoxPtr(controlAs<SpinEditBox>(PointSpins[static_cast<size_t>(row - 1)]));
}

ISpinEditBoxPtr CCustCharacterization::rangeabilitySpin() const
{
    return ISpinEditBoxPtr(controlAs<SpinEditBox>(RangeabilitySpin));
}

QProgressBar* CCustCharacterization::progress() const
{
    return controlAs<QProgressBar>(ProgressBar);
}

bool CCustCharacterization::checked(int box) const
{
    auto* button = controlAs<QAbstractButton>(box);
    return button && button->isChecked();
}

void CCustCharacterization::setChecked(int box, bool check)
{
    if (auto* button = controlAs<QAbstractButton>(box))
        button->setChecked(check);
}

// ---------------------------------------------------------------------------
// Initial update

void CCustCharacterization::OnInitialUpdate()
{
    const AppLog& log = context().log();
    log.WriteLog(QStringLiteral("CCustCharacterization enter"));
    StripPage::OnInitialUpdate();
    m_pRangeabilityImage = CreateImageDisplayControl(
        this, controlScreenRect(RangeabilityImageHost), RangeabilityImageId, RangeabilityPicture, log);
    m_pFormulaImage
        = CreateImageDisplayControl(this, controlScreenRect(FormulaImageHost), FormulaImageId, FormulaPicture, log);
    const TellboxImports& imports = context().imports();
    QPointer<QWidget> window;
    if (imports.CreatePlotControl)
        m_pPlot = imports.CreatePlotControl(this, window, controlScreenRect(PlotHost), PlotId);
    guard("OnInitialUpdate", [this] { ConfigureCharInfoPlotControl(m_pPlot); });
    setWindowText(ArmLengthEdit, QStringLiteral("0"));
    connectHandlers();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    log.WriteLog(QStringLiteral("CCustCharacterization exit"));
}

void CCustCharacterization::connectHandlers()
{
    for (int row = 1; row <= PointRows; ++row) {
        onTextChanged(PointEdits[static_cast<size_t>(row - 1)], "OnPointChanged", [this, row] { OnPointChanged(row); });
        on(pointSpin(row), &SpinEditBox::valueChanged, "OnPointSpinChanged", [this, row] { OnPointSpinChanged(row); });
    }
    on(rangeabilitySpin(), &SpinEditBox::valueChanged, "OnRangeabilityChanged", [this] { OnRangeabilityChanged(); });
    onKillFocus(RangeabilityEdit, "OnRangeabilityKillFocus", [this] { OnRangeabilityKillFocus(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(BackButton, "OnBack", [this] { OnBack(); });
    onClicked(SaveButton, "OnSave", [this] { OnSave(); });
    onClicked(LoadButton, "OnLoad", [this] { OnLoad(); });
    onClicked(DefaultButton, "OnDefault", [this] { OnDefault(); });
    onClicked(EqualPercentButton, "OnEqualPercent", [this] { OnEqualPercent(); });
    onClicked(ResetButton, "OnResetCurve", [this] { OnResetCurve(); });
    onClicked(Step1Check, "OnStep1Clicked", [this] { OnStep1Clicked(); });
    onClicked(Step2Check, "OnStep2Clicked", [this] { OnStep2Clicked(); });
    onClicked(Step3Check, "OnStep3Clicked", [this] { OnStep3Clicked(); });
    onClicked(Step4Check, "OnStep4Clicked", [this] { OnStep4Clicked(); });
    onTextChanged(ArmLengthEdit, "CheckArmLength", [this] { CheckArmLength(); });
    onClicked(CalculateButton, "OnCalculate", [this] { OnCalculate(); });
    // A stroke length the page fills is the device's; any other change is the
    // user's. Either is checked as it comes.
    onTextChanged(StrokeLengthEdit, "OnStrokeLengthChanged", [this] {
        if (!m_FillingStroke)
            m_StrokeEdited = true;
        // A stroke the device did not answer is shown as none, and marked as none.
        if (m_StrokeRead || m_StrokeEdited)
            checkStroke();
        else
            ValidityMark::show(this, StrokeLengthMark, true, StrokeTip);
    });
}

// ---------------------------------------------------------------------------
// Page contract

void CCustCharacterization::ActivatePage()
{
    progress()->setValue(0);
    StripPage::ActivatePage();
    // The page shows the device's curve anew: an Apply's note is over.
    showApplyNote(false);
    m_StrokeRead = false;
    if (!m_Retrieved) {
        SetUpLinearizationSteps();
        setWindowText(RangeabilityEdit, QString::number(InitialRangeability));
        if (const ISpinEditBoxPtr spin = rangeabilitySpin())
            spin->setIntValue(InitialRangeability);
    }
    // The reads give way to the user as a showing's do: what they did not
    // get to keeps what the page shows, and a stroke not read is not taken
    // as the device's.
    if (!GiveWay::run([this] { showDeviceSettings(); }))
        context().log().WriteLog(QStringLiteral("CCustCharacterization: the showing gave way to the user"));
}

void CCustCharacterization::showDeviceSettings()
{
    // Each group the device does not answer shows no value: what an earlier
    // read left in the device data may be from before a change elsewhere.
    DeviceData& dd = data();
    const bool configRead = read(HartCommand::ReadConfig);
    const std::optional<QString> setting = configRead && dd.Config ? settingText((*dd.Config)[10]) : std::nullopt;
    if (setting || !configRead)
        setWindowText(SettingEdit, setting.value_or(QString()));

    const auto& cycle = readWords(HartCommand::ReadValveTravelCycleCount, &DeviceData::TravelCycle);
    m_StrokeRead = cycle.has_value();
    m_StrokeEdited = false;
    setStrokeText(cycle ? NumberText::format("%3.2f", static_cast<uint16_t>((*cycle)[5]) * 0.01) : QString());

    setWindowText(StrokeUnitLabel, read(HartCommand::ReadUnits) && dd.Units ? dd.Units->TravelUnitLabel : QString());
    setWindowText(PositionEdit,
        read(HartCommand::ReadStatus) && dd.Status
            ? NumberText::fromDouble(static_cast<int16_t>(dd.Status->Position) * 0.01)
            : QString());

    if (!showDeviceCurve("ActivatePage"))
        return;
    if (!m_Applied) {
        m_SavedCurve = m_WorkingCurve;
        m_SavedKnown = true;
    }
}

bool CCustCharacterization::showDeviceCurve(const char* handler)
{
    m_CurveShown = readCustomCurve();
    if (!m_CurveShown) {
        showNoCurve();
        return false;
    }
    guard(handler, [this] {
        OnLoadCustomGraph(m_pPlot, m_WorkingCurve.data(), *progress());
        ShowCurveInEdits();
    });
    return true;
}

void CCustCharacterization::showNoCurve()
{
    if (const IPlotChannelPtr curve = m_pPlot ? m_pPlot->ChannelByName(CharacterizationCurve::ChannelName) : nullptr)
        curve->Clear();
    // Empty rows of a curve not read are no user's mistake: no mark.
    for (int row = 1; row <= PointRows; ++row) {
        const size_t index = static_cast<size_t>(row - 1);
        {
            const QSignalBlocker quiet(control(PointEdits[index]));
            setWindowText(PointEdits[index], QString());
        }
        ValidityMark::show(this, PointMarks[index], true, PointTip);
    }
}

void CCustCharacterization::OnRetrieve()
{
    m_Retrieved = 1;
    ActivatePage();
}

void CCustCharacterization::setStrokeText(const QString& text)
{
    m_FillingStroke = true;
    setWindowText(StrokeLengthEdit, text);
    m_FillingStroke = false;
}

bool CCustCharacterization::readCustomCurve()
{
    const DeviceData& dd = data();
    std::array<double, 21> points = m_WorkingCurve;
    const bool firstHalf = read(HartCommand::ReadCharact);
    const bool secondHalf = firstHalf && read(HartCommand::ReadCharact2);
    // A half unanswered leaves no curve: there is nothing of the device's to show.
    if (!firstHalf || !secondHalf || !dd.CharactPoints)
        return false;
    for (size_t k = 0; k < points.size(); ++k)
        points[k] = pointOnRows(static_cast<int16_t>((*dd.CharactPoints)[k]) * 0.01);
    m_WorkingCurve = points;
    return true;
}

// ---------------------------------------------------------------------------
// The curve in the edits

void CCustCharacterization::ShowCurveInEdits()
{
    const IPlotChannelPtr curve = m_pPlot->ChannelByName(CharacterizationCurve::ChannelName);
    if (!curve)
        return;
    m_CurveShown = true;
    // Every whole curve enters the editor here, whatever drew it: each point
    // is held to the rows' hundredths in the plot too, so that what Save
    // writes and the plot draws is what the rows show and Apply writes.
    for (int i = 0; i < curve->Count(); ++i)
        curve->SetY(i, pointOnRows(curve->GetY(i)));
    // Only the points the channel holds, and only those on the 5 % grid.
    for (int i = 0; i < curve->Count(); ++i) {
        const double xValue = std::trunc(curve->GetX(i));
        if (!(xValue >= 5.0 && xValue <= 95.0))
            continue;
        const int x = static_cast<int>(xValue);
        if (x % 5 != 0)
            continue;
        const int row = x / 5;
        const double y = curve->GetY(i);
        setWindowText(PointEdits[static_cast<size_t>(row - 1)], NumberText::format("%5.2f", y));
        // The edit keeps the text just set: the spin follows without a word.
        if (const ISpinEditBoxPtr spin = pointSpin(row))
            spin->setValueSilently(std::round(y * 100.0));
    }
}

bool CCustCharacterization::checkPoint(int row)
{
    const size_t index = static_cast<size_t>(row - 1);
    return ValidityMark::showFor(
        this, PointEdits[index], PointMarks[index], pointValue(windowText(PointEdits[index])).has_value(), PointTip);
}

bool CCustCharacterization::checkPoints()
{
    bool valid = true;
    for (int row = 1; row <= PointRows; ++row)
        valid = checkPoint(row) && valid;
    return valid;
}

void CCustCharacterization::OnPointChanged(int row)
{
    checkPoint(row);
    // The typed text stays as typed; the spin and the plot take the value
    // held to 0..100. A text that is no number moves neither: they would
    // show a point the user never typed.
    const std::optional<double> value = pointPercent(windowText(PointEdits[static_cast<size_t>(row - 1)]));
    if (!value)
        return;
    if (const ISpinEditBoxPtr spin = pointSpin(row))
        spin->setValueSilently(std::round(*value * 100.0));
    const IPlotChannelPtr curve = m_pPlot->ChannelByName(CharacterizationCurve::ChannelName);
    if (curve && row < curve->Count())
        curve->SetY(row, *value);
}

void CCustCharacterization::OnPointSpinChanged(int row)
{
    const ISpinEditBoxPtr spin = pointSpin(row);
    setWindowText(PointEdits[static_cast<size_t>(row - 1)], NumberText::fromDouble(spin->value() * 0.01));
}

void CCustCharacterization::OnRangeabilityChanged()
{
    setWindowText(RangeabilityEdit, QString::number(rangeabilitySpin()->intValue()));
}

void CCustCharacterization::OnRangeabilityKillFocus()
{
    const ISpinEditBoxPtr spin = rangeabilitySpin();
    // A text that is no number leaves the spin's value, shown again at once.
    if (const std::optional<int> typed = rangeability(windowText(RangeabilityEdit)))
        spin->setIntValue(*typed);
    setWindowText(RangeabilityEdit, QString::number(spin->intValue()));
}

// ---------------------------------------------------------------------------
// Whole curves

void CCustCharacterization::OnDefault()
{
    const IPlotChannelPtr curve = m_pPlot->ChannelByName(CharacterizationCurve::ChannelName);
    curve->Clear();
    for (int k = 0; k < 21; ++k)
        curve->AddXY(5.0 * k, static_cast<double>(DefaultCurve[k]));
    ShowCurveInEdits();
}

void CCustCharacterization::OnEqualPercent()
{
    const ISpinEditBoxPtr spin = rangeabilitySpin();
    const double value = spin->value();
    if (spin->min() <= value && value <= spin->max())
        OnLoadEqualGraph(m_pPlot, static_cast<int>(value), *progress());
    ShowCurveInEdits();
}

void CCustCharacterization::drawCurve(const std::array<double, 21>& points)
{
    const IPlotChannelPtr curve = m_pPlot->ChannelByName(CharacterizationCurve::ChannelName);
    curve->Clear();
    // The ends are the fixed rows, which Apply writes as 0 and 100 %: the
    // plot draws them so, whatever the device's words there say.
    curve->AddXY(0.0, 0.0);
    for (int k = 1; k <= PointRows; ++k)
        curve->AddXY(5.0 * k, points[static_cast<size_t>(k)]);
    curve->AddXY(100.0, 100.0);
    ShowCurveInEdits();
}

void CCustCharacterization::OnResetCurve()
{
    // The rows now show what the device holds (or none): what the note said
    // of the device's curve against the one shown is over; an unanswered
    // stroke length is not.
    showApplyNote(m_NoteStrokeNotAnswered);
    // No curve was read nor applied: there is none to bring back.
    if (!m_SavedKnown) {
        showNoCurve();
        m_CurveShown = false;
        return;
    }
    drawCurve(m_SavedCurve);
}

void CCustCharacterization::OnSave()
{
    // A row the device cannot take shows a text the plot does not hold (it
    // draws "30.114" as 30.11, "120" as 100): a file of the plot would load
    // back as rows other than those the user left. As with Apply, nothing is
    // saved until every mark is clear.
    if (!checkPoints()) {
        context().log().WriteLog(
            QStringLiteral("Curve file not saved: a point is not one of the %1").arg(PointRange.describe()));
        return;
    }
    // A tag an earlier read left may be another device's: without an answer
    // the file is named as one whose tag was not read, never as a device's
    // without a tag.
    const auto& identity = readWords(HartCommand::ReadTagDescriptorDate, &DeviceData::Identity);
    CStrokeCharacterizationReport& record = context().records().m_StrokeCharacterizationReport;
    record.m_strTag = AutoString(identity ? identity->Tag : DeviceTagText::NotRead);
    record.SaveStrokeCustom(m_pPlot);
}

void CCustCharacterization::OnLoad()
{
    context().records().m_StrokeCharacterizationReport.LoadStrokeCustom(m_pPlot);
    ShowCurveInEdits();
}

// ---------------------------------------------------------------------------
// Apply and Back

std::optional<double> CCustCharacterization::checkStroke()
{
    const std::optional<double> stroke = strokeValue(windowText(StrokeLengthEdit));
    ValidityMark::showFor(this, StrokeLengthEdit, StrokeLengthMark, stroke.has_value(), StrokeTip);
    return stroke;
}

std::optional<double> CCustCharacterization::checkArm()
{
    const std::optional<double> arm = armValue(windowText(ArmLengthEdit));
    ValidityMark::showFor(this, ArmLengthEdit, ArmLengthMark, arm.has_value(), ArmTip);
    return arm;
}

CCustCharacterization::Written CCustCharacterization::writeStrokeLength(double stroke)
{
    // Without the device's stroke in the edit, the write would set another stroke.
    if (!m_StrokeRead && !m_StrokeEdited) {
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: no Read_Valve_Travel_Cycle_Count reply"));
        return Written::NotSent;
    }
    // The stroke's range keeps it inside the word; one past it is not cut to it.
    const std::optional<uint16_t> word = strokeWord(stroke);
    if (!word) {
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: the stroke ")
            + ValidityMark::refusal(windowText(StrokeLengthEdit), StrokeRange));
        return Written::NotSent;
    }
    if (context().misc().WriteMiscWord(StrokeLengthWord, *word))
        return Written::Answered;
    // The stroke stays as typed, for Apply to send again.
    context().log().WriteLog(QStringLiteral("Write_Misc_cmd not answered: the stroke length (word 0x74)"));
    return Written::NotAnswered;
}

void CCustCharacterization::showApplyNote(bool strokeNotAnswered, const AppliedCurve& curve)
{
    m_NoteStrokeNotAnswered = strokeNotAnswered;
    // The note under the buttons is the page's word for a write not answered.
    tellOnStatus(ApplyNoteText, applyNote(strokeNotAnswered, curve));
}

AppliedCurve CCustCharacterization::writeCurve(const std::array<uint16_t, 21>& typed)
{
    // Each half goes out from the curve as typed: a first half unanswered
    // leaves the device's curve none, not the second half's words.
    DeviceData& dd = data();
    dd.CharactPoints = typed;
    if (!write(HartCommand::WriteCharact)) {
        // A device that did not take the first half keeps its whole curve;
        // one that took it with its reply lost holds half of each. Either
        // way the second half would make a curve nobody chose: it is not sent.
        context().log().WriteLog(
            QStringLiteral("Write_Charact_cmd %1: Write_Charact_cmd2 not sent, the custom curve is read again")
                .arg(notTakenWord(HartCommand::WriteCharact, RefusalCode::Named)));
        return readBackAppliedCurve(
            typed, QStringLiteral("the first half of the curve"), refusalOf(HartCommand::WriteCharact));
    }
    dd.CharactPoints = typed;
    if (write(HartCommand::WriteCharact2))
        return {};
    context().log().WriteLog(QStringLiteral("Write_Charact_cmd2 %1: the custom curve is read again")
                                 .arg(notTakenWord(HartCommand::WriteCharact2, RefusalCode::Named)));
    return readBackAppliedCurve(
        typed, QStringLiteral("the second half of the curve"), refusalOf(HartCommand::WriteCharact2));
}

AppliedCurve CCustCharacterization::readBackAppliedCurve(
    const std::array<uint16_t, 21>& typed, const QString& half, std::optional<uint8_t> refusedCode)
{
    // The curve the device holds now, read into the existing curve Reset
    // brings back; the rows and the plot keep the curve as typed, which
    // Apply sends again.
    AppliedCurve applied;
    applied.halfNotAnswered = half;
    applied.refusedCode = refusedCode;
    const std::array<double, 21> shown = m_WorkingCurve;
    const bool read = readCustomCurve();
    const std::array<double, 21> held = m_WorkingCurve;
    m_WorkingCurve = shown;
    if (!read) {
        // The curve from before Apply may be gone from the device: Reset has
        // no curve of the device's to bring back.
        m_SavedKnown = false;
        applied.held = AppliedCurve::Held::NotRead;
        return applied;
    }
    m_SavedCurve = held;
    m_SavedKnown = true;
    // Inputs 0 and 100 % are the fixed rows, which Apply writes as 0 and 100 %.
    for (int k = 1; k <= PointRows; ++k) {
        if (held[size_t(k)] != pointOnRows(static_cast<int16_t>(typed[size_t(k)]) * 0.01))
            applied.differing.push_back(5 * k);
    }
    if (applied.differing.empty()) {
        // A half taken with its reply lost: the device holds the curve typed.
        context().log().WriteLog(QStringLiteral("Write_Charact_cmd: the device holds the curve written"));
        writeShownTaken(HartCommand::WriteCharact);
        writeShownTaken(HartCommand::WriteCharact2);
        return applied;
    }
    applied.held = AppliedCurve::Held::Other;
    return applied;
}

void CCustCharacterization::OnApply()
{
    // A point the device cannot take would go out as another one: nothing
    // is written until every mark is clear.
    if (m_CurveShown && !checkPoints()) {
        context().log().WriteLog(
            QStringLiteral("Write_Charact_cmd not sent: a point is not one of the %1").arg(PointRange.describe()));
        return;
    }
    // The stroke goes out with the curve: as the user sees it, or nothing
    // goes. A stroke the device did not answer and the user did not type is
    // none: the curve goes on without it.
    const bool strokeShown = m_StrokeRead || m_StrokeEdited;
    const std::optional<double> stroke = strokeShown ? checkStroke() : std::nullopt;
    if (strokeShown && !stroke) {
        context().log().WriteLog(QStringLiteral("Write_Charact_cmd not sent: the stroke length ")
            + ValidityMark::refusal(windowText(StrokeLengthEdit), StrokeRange));
        return;
    }
    const Written strokeWritten = stroke ? writeStrokeLength(*stroke) : Written::NotSent;
    if (!stroke)
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: no Read_Valve_Travel_Cycle_Count reply"));
    const bool strokeNotAnswered = strokeWritten == Written::NotAnswered;
    // The rows of a curve the device did not answer hold no points, and no
    // other curve was put in them since: there is no curve to write.
    if (!m_CurveShown) {
        context().log().WriteLog(QStringLiteral("Write_Charact_cmd not sent: no custom curve read "
                                                "(Read_Charact_cmd, Read_Charact_cmd2)"));
        showApplyNote(strokeNotAnswered);
        return;
    }
    m_Applied = 1;
    std::array<uint16_t, 21> typed {};
    typed[0] = 0;
    for (int k = 1; k <= PointRows; ++k) {
        // Every point was checked above: a number from 0 to 100.
        const std::optional<double> point = pointValue(windowText(PointEdits[static_cast<size_t>(k - 1)]));
        typed[static_cast<size_t>(k)] = pointWord(point.value_or(0.0));
    }
    typed[20] = FullScalePoint;
    // The curve the device took is now the existing one, the one Reset and
    // the next activation bring back. One it did not answer stays in the
    // rows as typed, and the note says what the device holds instead.
    const AppliedCurve curve = writeCurve(typed);
    showApplyNote(strokeNotAnswered, curve);
    if (curve.held != AppliedCurve::Held::Typed)
        return;
    for (size_t k = 0; k < m_SavedCurve.size(); ++k)
        m_SavedCurve[k] = pointOnRows(static_cast<int16_t>(typed[k]) * 0.01);
    m_WorkingCurve = m_SavedCurve;
    m_SavedKnown = true;
}

void CCustCharacterization::OnBack()
{
    killTimer(StripTimerId);
    if (FormPage* selection = context().ReplaceView(SelectionPage))
        selection->ActivatePage();
}

// ---------------------------------------------------------------------------
// The linkage linearization procedure

void CCustCharacterization::SetUpLinearizationSteps()
{
    // The steps offered follow the actuator's kind; without an answer they
    // stay as they are, not as a kind an earlier read left.
    const auto& actuator = readWords(HartCommand::ReadActuator, &DeviceData::Actuator);
    if (!actuator)
        return;
    switch (actuator->Codes[1]) {
    case 0:
    case 1:
        enableControl(Step1Check, true);
        setChecked(Step1Check, false);
        OnStep1Clicked();
        break;
    case 2:
    case 3:
        enableControl(Step1Check, false);
        setChecked(Step1Check, false);
        OnStep1Clicked();
        break;
    case 99:
        for (int box : { Step1Check, Step2Check, Step3Check, Step4Check }) {
            enableControl(box, false);
            setChecked(box, false);
        }
        for (int control : { CalculateButton, ArmLengthEdit, StrokeLengthEdit })
            enableControl(control, false);
        break;
    default:
        break;
    }
}

void CCustCharacterization::OnStep1Clicked()
{
    if (checked(Step1Check)) {
        enableControl(Step2Check, true);
        return;
    }
    enableControl(Step2Check, false);
    setChecked(Step2Check, false);
    OnStep2Clicked();
}

void CCustCharacterization::OnStep2Clicked()
{
    if (checked(Step2Check)) {
        enableControl(Step3Check, true);
        enableControl(ArmLengthEdit, true);
        return;
    }
    enableControl(Step3Check, false);
    setChecked(Step3Check, false);
    enableControl(ArmLengthEdit, false);
    CheckArmLength();
}

void CCustCharacterization::OnStep3Clicked()
{
    CheckArmLength();
}

void CCustCharacterization::CheckArmLength()
{
    // An arm that is no number in its range counts as none entered.
    const std::optional<double> arm = checkArm();
    const bool step3 = checked(Step3Check);
    if (!(arm && *arm > 0.0) || !step3) {
        enableControl(Step4Check, false);
        setChecked(Step4Check, false);
        OnStep4Clicked();
        return;
    }
    enableControl(Step4Check, true);
}

void CCustCharacterization::OnStep4Clicked()
{
    const bool on = checked(Step4Check);
    enableControl(StrokeLengthEdit, on);
    enableControl(CalculateButton, on);
}

void CCustCharacterization::OnCalculate()
{
    // A stroke the device did not answer and the user did not type is none:
    // there is no geometry to compute, nor a stroke to write.
    if (!m_StrokeRead && !m_StrokeEdited) {
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: no Read_Valve_Travel_Cycle_Count reply"));
        setWindowText(ErrorEdit, QString());
        return;
    }
    // A stroke or an arm that is no number in its range would be written,
    // and computed with, as another one: nothing is sent, and no message of
    // an earlier run stands for this one.
    const std::optional<double> stroke = checkStroke();
    const std::optional<double> arm = checkArm();
    if (!stroke || !arm) {
        const AppLog& log = context().log();
        const QString line = QStringLiteral("Write_Misc_cmd not sent: the %1 length ");
        if (!stroke)
            log.WriteLog(
                line.arg(QStringLiteral("stroke")) + ValidityMark::refusal(windowText(StrokeLengthEdit), StrokeRange));
        if (!arm)
            log.WriteLog(line.arg(QStringLiteral("arm")) + ValidityMark::refusal(windowText(ArmLengthEdit), ArmRange));
        setWindowText(ErrorEdit, QString());
        return;
    }
    // The stroke goes to the device before the geometry's checks; one it did
    // not answer is said as Apply says it, and Apply sends it again.
    if (writeStrokeLength(*stroke) == Written::NotAnswered)
        showApplyNote(true);
    // The position is the device's, as the page shows it; a text that is no
    // number gives the geometry no position.
    const std::optional<double> shown = WindowNumber(control(PositionEdit));
    const int wholePosition = shown ? static_cast<int>(std::clamp(std::trunc(*shown), -1.0, 1000.0)) : 0;

    const std::optional<LinkageGeometry::Result> result
        = LinkageGeometry::Linearize(*arm, wholeStroke(*stroke), wholePosition);
    // A geometry without an answer keeps the curve and the edits, and says
    // so: the message of an earlier run would pass for this one's.
    if (!result) {
        setWindowText(ErrorEdit, LinkageGeometry::text(LinkageGeometry::Message::InvalidGeometry));
        return;
    }
    if (result->curve) {
        std::transform(result->curve->begin(), result->curve->end(), m_WorkingCurve.begin(), pointOnRows);
        drawCurve(m_WorkingCurve);
    }
    setWindowText(ErrorEdit, LinkageGeometry::text(result->message));
}

#include "moc_CCustCharacterization.cpp"
