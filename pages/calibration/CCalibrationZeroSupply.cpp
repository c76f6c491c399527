#include "CCalibrationZeroSupply.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"

#include "ui/Prompts.h"
#include "ui/TransactionScope.h"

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
    // The strip and the count give way to the user between their reads.
    every(
        CountTimerId, ReadMs, "OnTimer", givingWay([this] { OnCountTimer(); }), FirstReadMs);
    // Kept as the device holds them, none where it did not answer or the
    // showing gave way before; the page never shows them, and a capture
    // writes only the counts it read itself.
    m_Span.reset();
    m_Zero.reset();
    m_Full.reset();
    // The count a visit before left in the edit is no longer the sensor's,
    // and Capture Zero takes what the edit shows: it is read again now (or on
    // the first tick when the showing gave way), and without a reply the
    // edit shows none.
    setWindowText(CountEdit, QString());
    guard("ActivatePage", [this] {
        GiveWay::run([this] {
            MiscAccessors& misc = context().misc();
            m_Span = misc.ReadMiscWord66();
            m_Zero = misc.ReadMiscWord64();
            m_Full = misc.ReadMiscWord65();
            readCount();
        });
    });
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
    // Captured: the way on is Finish, once the supply is back; another
    // capture starts from the page's first step, after Finish.
    enableControl(BackButton, false);
    enableControl(CaptureButton, false);
    m_bCaptured = true;
    // The words are the device's once it has answered their writes. The
    // first write it does not answer ends the capture: the device may or may
    // not hold that word, and the words after it would make a zero of which
    // the device confirmed only part.
    const struct {
        uint8_t word;
        uint16_t value;
        std::optional<uint16_t>& held;
        const char* name;
    } writes[] = {
        { 0x66, span, m_Span, "span" },
        { 0x65, full, m_Full, "full-supply count" },
        { 0x64, zero, m_Zero, "zero count" },
    };
    for (const auto& write : writes) {
        if (!context().misc().WriteMiscWord(write.word, write.value)) {
            captureNotAnswered(write.word, write.value, QString::fromLatin1(write.name));
            return;
        }
        write.held = write.value;
    }
    enableControl(FinishButton, true);
    // The strip shows the device as the capture left it at once, and stays
    // current while the user restores the supply.
    RefreshStrip();
}

void CCalibrationZeroSupply::captureNotAnswered(uint8_t word, uint16_t value, const QString& name)
{
    // What the device holds now is only what it answers: the three words
    // are read again, and a word it does not answer is none. Nothing more
    // is written; the user captures again or goes back.
    MiscAccessors& misc = context().misc();
    m_Span = misc.ReadMiscWord66();
    m_Zero = misc.ReadMiscWord64();
    m_Full = misc.ReadMiscWord65();
    const auto held = [](const std::optional<uint16_t>& value) {
        return value ? QString::number(*value) : QStringLiteral("no reply");
    };
    const QString hex = QStringLiteral("%1").arg(int(word), 2, 16, QLatin1Char('0'));
    const std::optional<uint8_t> refused = refusalOf(QStringLiteral("Write_Misc_cmd of word 0x") + hex);
    context().log().WriteLog(QStringLiteral("Write_Misc_cmd %7: word 0x%1 (%2 = %3); the zero was not "
                                            "captured. Read back: word 0x66 = %4, word 0x64 = %5, word 0x65 = %6")
                                 .arg(hex)
                                 .arg(name)
                                 .arg(value)
                                 .arg(held(m_Span), held(m_Zero), held(m_Full))
                                 .arg(refused ? QStringLiteral("refused (response code %1)").arg(*refused)
                                              : QStringLiteral("not answered")));
    m_bCaptured = false;
    enableControl(FinishButton, false);
    enableControl(CaptureButton, true);
    RefreshStrip();
    refuseCapture(refused ? RefusedText.arg(name).arg(*refused) : NotAnsweredText.arg(name));
}

void CCalibrationZeroSupply::refuseCapture(const QString& why)
{
    // The count goes on being read, so the user may capture again once it
    // has fallen, or go back to the calibration.
    enableControl(BackButton, true);
    tellBox(why, RefusedCaption);
}

void CCalibrationZeroSupply::OnFinish()
{
    killTimer(CountTimerId);
    if (FormPage* next = context().ReplaceView(CalibrationPage))
        next->ActivatePage();
}

#include "moc_CCalibrationZeroSupply.cpp"
