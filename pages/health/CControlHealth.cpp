#include "CControlHealth.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "LimitFieldMarks.h"
#include "PageHelpers.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "ui/TransactionScope.h"

#include <QAbstractButton>

CControlHealth::CControlHealth(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CControlHealth"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
}

void CControlHealth::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    m_pIllustration = CreateImageDisplayControl(
        this, controlScreenRect(IllustrationHost), IllustrationId, IllustrationPicture, context().log());
    onClicked(HelpButton, "ShowDeviationHelp", [this] { ShowDeviationHelp(); });
    onClicked(ApplyButton, "OnApply", [this] { OnApply(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    // A value the user types past the band's or the time frame's bounds is
    // not held to them: the box keeps it, marked with what it takes, and
    // Apply writes nothing, so a typo never becomes a bound that silences
    // the alert. A fraction the device would not keep is marked the same
    // way. The arrows stop at the bounds; the device's own values are shown
    // as they came.
    for (const int spinId : { int(ToleranceSpin), int(TimeFrameSpin) }) {
        // The spins are set silently from the device: a change is the user's.
        on(spin(spinId), &SpinEditBox::valueChanged, "OnLimitSpinChanged", [this, spinId] {
            m_bLimitsChanged = true;
            checkSpin(spinId);
        });
        // Text the spin refuses as it is typed or left marks the page's mark
        // too, with the same tip, and clears it once taken.
        on(spin(spinId), &SpinEditBox::markChanged, "OnLimitSpinMarked", [this, spinId] { checkSpin(spinId); });
        // As on the limit edits, a text typed after a refusal clears the mark
        // as soon as it is one the page takes; a text it does not take is
        // marked when the field is left or at Apply, not at each key.
        on(spin(spinId), &SpinEditBox::typedTextChanged, "OnLimitSpinTyped", [this, spinId] {
            if (spinTakes(spinId))
                checkSpin(spinId);
        });
    }
    // Shown as none, the alert settings are asked again with each deviation
    // read until the device answers, unless the user is at work in a spin
    // (typing, or a value stepped from none).
    addDeviceGroup({ "the position deviation alert", DeviationTimerId, [this] { ReadDeviationLimits(); },
        [this] { return !m_alertSettings; }, { ToleranceSpin, TimeFrameSpin }, [this] { return m_bLimitsChanged; } });
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    // The help texts stand from the first display on.
    if (auto* button = controlAs<QAbstractButton>(HelpButton))
        button->setChecked(true);
    ShowDeviationHelp();
}

ISpinEditBoxPtr CControlHealth::spin(int spinId) const
{
    return ISpinEditBoxPtr::fromObject(control(spinId));
}

void CControlHealth::ActivatePage()
{
    StripPage::ActivatePage();
    // A tick that brought the alert settings back gives way before its own
    // read, as the showing does between its two: what was not read keeps
    // what the page shows and is read on the next tick.
    every(DeviationTimerId, DeviationMs, "ReadActualDeviation", givingWay([this] { ReadActualDeviation(); }));
    m_alertSettings.reset();
    GiveWay::run([this] { ReadActualDeviation(); });
    showDeviceGroups();
}

void CControlHealth::OnRetrieve()
{
    showDeviceGroups();
    ReadActualDeviation();
}

void CControlHealth::ReadDeviationLimits()
{
    // Only the device's answer gives the alerts: without one the spins show
    // no value, nothing is marked, and Apply writes nothing until a showing,
    // a Retrieve or the deviation timer reads them again.
    const DeviceData& dd = data();
    // Whatever the answer, the spins show the device's word now, not the user's.
    m_bLimitsChanged = false;
    m_alertSettings = readWords(HartCommand::ReadPositionAlert, &DeviceData::PositionAlerts);
    if (!m_alertSettings) {
        spin(ToleranceSpin)->showNoValue();
        spin(TimeFrameSpin)->showNoValue();
        spin(ToleranceSpin)->setTypedValueAlsoTaken(std::nullopt);
        spin(TimeFrameSpin)->setTypedValueAlsoTaken(std::nullopt);
        ValidityMark::show(this, ToleranceMark, true, QString());
        ValidityMark::show(this, TimeFrameMark, true, QString());
        return;
    }
    const auto& words = *m_alertSettings;
    m_ToleranceWord = words[2];
    m_TimeFrameWord = words[3];
    m_TimeFrameInTenths = dd.PositionAlertFrameInTenths;
    m_ShownTolerance = static_cast<int16_t>(m_ToleranceWord) * 0.01;
    m_ShownTimeFrame = m_TimeFrameInTenths ? m_TimeFrameWord * 0.1 : double(m_TimeFrameWord);
    spin(ToleranceSpin)->setValueSilently(m_ShownTolerance);
    spin(TimeFrameSpin)->setValueSilently(m_ShownTimeFrame);
    spin(ToleranceSpin)->setTypedValueAlsoTaken(m_ShownTolerance);
    spin(TimeFrameSpin)->setTypedValueAlsoTaken(m_ShownTimeFrame);
    checkSpin(ToleranceSpin);
    checkSpin(TimeFrameSpin);
}

void CControlHealth::ReadActualDeviation()
{
    // A deviation an earlier read left is none of now.
    if (!read(HartCommand::ReadStatus) || !data().Status) {
        setWindowText(ActualValueEdit, QString());
        return;
    }
    setWindowText(ActualValueEdit, NumberText::fromDouble(data().Status->Deviation * 0.01));
}

bool CControlHealth::spinTakes(int spinId) const
{
    const bool tolerance = spinId == ToleranceSpin;
    const ISpinEditBoxPtr box = spin(spinId);
    // Text the spin did not take is no value of the user's: the value it
    // still holds is not what the field shows.
    if (box->typedTextMarked())
        return false;
    // Text still being typed is judged as it stands: the value held is the
    // one before it.
    const std::optional<double> value
        = box->typedTextPending() ? NumberText::toNumber(box->shownText()) : std::optional<double>(box->value());
    if (!value)
        return false;
    const FieldRange& range = tolerance ? ToleranceRange : TimeFrameRange;
    return *value == (tolerance ? m_ShownTolerance : m_ShownTimeFrame) || range.contains(*value);
}

bool CControlHealth::checkSpin(int spinId)
{
    const bool tolerance = spinId == ToleranceSpin;
    const ISpinEditBoxPtr box = spin(spinId);
    const FieldRange& range = tolerance ? ToleranceRange : TimeFrameRange;
    const int mark = tolerance ? ToleranceMark : TimeFrameMark;
    const bool taken = spinTakes(spinId);
    ValidityMark::show(this, mark, taken, ValidityMark::refusalTip(box->shownText(), range.tip()));
    return taken;
}

void CControlHealth::OnApply()
{
    // The two travel alert words go back as the device last gave them; before
    // a reply they would be zeros or another session's values.
    if (!m_alertSettings) {
        if (m_bLimitsChanged)
            tellApplyNotSent("OnApply", QStringLiteral("the tolerable error and time frame"), "Write_Position_Alrt_cmd",
                "Read_Position_Alrt_cmd");
        else
            context().log().WriteLog(
                QStringLiteral("Write_Position_Alrt_cmd not sent: no Read_Position_Alrt_cmd reply"));
        return;
    }
    // What stands typed counts, as if the user had left the field.
    spin(ToleranceSpin)->commitTypedText();
    spin(TimeFrameSpin)->commitTypedText();
    // A value the device would not keep as shown is not cut to one it would,
    // a value past a bound is not held to it, nor is text the spin refused
    // replaced by the value it still holds: the box stays as typed, marked,
    // and nothing is written.
    const bool toleranceTaken = checkSpin(ToleranceSpin);
    const bool timeFrameTaken = checkSpin(TimeFrameSpin);
    if (!toleranceTaken || !timeFrameTaken) {
        const int refused = toleranceTaken ? TimeFrameSpin : ToleranceSpin;
        context().log().WriteLog(ValidityMark::notSent(QStringLiteral("Write_Position_Alrt_cmd"),
            toleranceTaken ? QStringLiteral("the deviation time frame") : QStringLiteral("the tolerable error"),
            spin(refused)->shownText(), toleranceTaken ? TimeFrameRange : ToleranceRange));
        return;
    }
    DeviceData& dd = data();
    // The two words the page does not show go back as the device gave them.
    auto alerts = *m_alertSettings;
    const double tolerance = spin(ToleranceSpin)->value();
    const double timeFrame = spin(TimeFrameSpin)->value();
    // A value the user left as it was read goes back as the device gave it,
    // not cut to a whole number (15.75 % would become 15 %). The ranges keep
    // a typed one inside its word.
    const std::optional<uint16_t> toleranceWord
        = tolerance == m_ShownTolerance ? m_ToleranceWord : DeviceWords::toU16(tolerance, 100.0);
    const std::optional<uint16_t> timeFrameWord
        = timeFrame == m_ShownTimeFrame ? m_TimeFrameWord : DeviceWords::toU16(timeFrame, 1.0);
    if (!toleranceWord || !timeFrameWord) {
        context().log().WriteLog(QStringLiteral("Write_Position_Alrt_cmd not sent: a value past its word"));
        return;
    }
    alerts[2] = *toleranceWord;
    alerts[3] = *timeFrameWord;
    dd.PositionAlerts = alerts;
    dd.PositionAlertFrameInTenths = timeFrame == m_ShownTimeFrame ? m_TimeFrameInTenths : 0;
    if (write(HartCommand::WritePositionAlert))
        return;
    // Taken or not, the device says: the spins show the alerts it holds.
    context().log().WriteLog(QStringLiteral("Write_Position_Alrt_cmd %1: the alerts are read again")
                                 .arg(notTakenWord(HartCommand::WritePositionAlert, RefusalCode::Named)));
    ReadDeviationLimits();
    tellWriteNotTaken("OnApply", HartCommand::WritePositionAlert,
        QStringLiteral("the Apply of the tolerable error and time frame"),
        m_alertSettings ? DeviceHoldsShown : DeviceHoldsNotRead);
}

void CControlHealth::ShowDeviationHelp()
{
    auto* button = controlAs<QAbstractButton>(HelpButton);
    if (!button || !button->isChecked())
        return;
    setWindowText(SolutionsEdit, QString::fromLatin1(Solutions));
    setWindowText(ImplicationsEdit, QString::fromLatin1(Implications));
}

#include "moc_CControlHealth.cpp"
