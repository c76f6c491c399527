#include "CCalibrationZeroSupply.h"

#include "AppLog.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"

#include "ui/Prompts.h"

#include <QLabel>

namespace
{
// The counts the edit shows: signed 16-bit words.
constexpr FieldRange CountRange { -32768.0, 32767.0, FieldStep::Whole };
} // namespace

CCalibrationZeroSupply::CCalibrationZeroSupply(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CCalibrationZeroSupply"), DialogId, StripTimer::None, parent)
{
    buildPage(Template);
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->text().size() > 60)
            label->setWordWrap(true);
    }
}

void CCalibrationZeroSupply::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    onClicked(CaptureButton, "OnCaptureZero", [this] { OnCaptureZero(); });
    onClicked(BackButton, "OnFinish", [this] { OnFinish(); });
    onClicked(FinishButton, "OnFinish", [this] { OnFinish(); });
    setToolTips(StripToolTips);
}

void CCalibrationZeroSupply::ActivatePage()
{
    enableControl(FinishButton, false);
    enableControl(BackButton, true);
    enableControl(CaptureButton, true);
    m_bCaptured = false;
    // A capture writes the counts of the visit that captures them: the
    // highest count of a visit before may be of another supply.
    m_RunningMaximum.reset();
    EvaluateStrip();
    every(
        CountTimerId, ReadMs, "OnTimer", [this] { OnCountTimer(); }, FirstReadMs);
    // Kept as the device holds them, none where it did not answer; the page
    // never shows them, and a capture writes only the counts it read itself.
    MiscAccessors& misc = context().misc();
    m_Span = misc.ReadMiscWord66();
    m_Zero = misc.ReadMiscWord64();
    m_Full = misc.ReadMiscWord65();
    // The count a visit before left in the edit is no longer the sensor's,
    // and Capture Zero takes what the edit shows: it is read again now, and
    // without a reply the edit shows none.
    setWindowText(CountEdit, QString());
    guard("ActivatePage", [this] { readCount(); });
}

void CCalibrationZeroSupply::OnCountTimer()
{
    RefreshStrip();
    // After a capture only the strip goes on: the zero is taken.
    if (m_bCaptured)
        return;
    readCount();
}

void CCalibrationZeroSupply::readCount()
{
    const std::optional<uint16_t> answered = context().misc().ReadMiscWord67();
    // A reply for another variable (or none) is no count.
    if (!answered)
        return;
    const int16_t count = static_cast<int16_t>(*answered);
    if (!m_RunningMaximum || count > *m_RunningMaximum)
        m_RunningMaximum = count;
    setWindowText(CountEdit, QString::number(count));
}

void CCalibrationZeroSupply::OnCaptureZero()
{
    // The zero is the count shown last, which may be up to 20 s old. Before
    // the first count is shown there is none to capture: an empty edit is
    // no zero count of 0.
    const std::optional<double> shown = WindowNumberIn(control(CountEdit), CountRange);
    if (!shown) {
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: no A/D count shown yet"));
        refuseCapture(NoCountYetText);
        return;
    }
    const uint16_t zero = static_cast<uint16_t>(static_cast<int16_t>(*shown));
    // A count shown is one read on this visit, so the maximum holds one.
    const uint16_t full = static_cast<uint16_t>(m_RunningMaximum.value_or(static_cast<int16_t>(*shown)));
    const uint16_t span = static_cast<uint16_t>(full - zero);
    // A refused capture keeps the words the page holds.
    if (static_cast<int16_t>(span) <= MinimumSpan) {
        refuseCapture(SpanTooSmallText.arg(static_cast<int16_t>(zero)).arg(static_cast<int16_t>(full)));
        return;
    }
    m_Zero = zero;
    m_Full = full;
    m_Span = span;
    // Captured: the way on is Finish, once the supply is back; another
    // capture starts from the page's first step, after Finish.
    enableControl(BackButton, false);
    enableControl(CaptureButton, false);
    m_bCaptured = true;
    MiscAccessors& misc = context().misc();
    misc.WriteMiscWord66(span);
    misc.WriteMiscWord65(full);
    misc.WriteMiscWord64(zero);
    enableControl(FinishButton, true);
    // The strip shows the device as the capture left it at once, and stays
    // current while the user restores the supply.
    RefreshStrip();
}

void CCalibrationZeroSupply::refuseCapture(const QString& why)
{
    // The count goes on being read, so the user may capture again once it
    // has fallen, or go back to the calibration.
    enableControl(BackButton, true);
    Prompts::show(why, RefusedCaption, Prompts::Buttons::Ok, Prompts::Icon::Warning, this);
}

void CCalibrationZeroSupply::OnFinish()
{
    killTimer(CountTimerId);
    if (FormPage* next = context().ReplaceView(CalibrationPage))
        next->ActivatePage();
}
