#pragma once

#include "StripPage.h"

#include <cstdint>
#include <optional>

// The page "Zero Supply" (dialog 408, no tree item; the smaller model's
// actuator calibration swaps it in): it captures the zero of the supply
// pressure sensor. While the supply is on its timer reads the sensor's A/D
// count and keeps the largest one seen on this visit; the user removes the
// supply, waits for the count to settle and presses Capture Zero, which
// writes the span, the full-supply count and the zero count of this visit
// to the device.
class CCalibrationZeroSupply : public StripPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 408;
    static constexpr int CountTimerId = StripTimerId; // 100: the strip and the count
    static constexpr int FirstReadMs = 1000;
    static constexpr int ReadMs = 20000;
    // A capture is taken only when the count fell by more than this.
    static constexpr int MinimumSpan = 100;

    // Control ids of the page.
    enum : int {
        CountEdit = 1025,
        CaptureButton = 384,
        BackButton = 431,
        FinishButton = 1199,
        GroupId = 1016,
    };

    static const PageTemplate Template; // CCalibrationZeroSupplyTemplate.cpp
    // Why a capture was refused, and the caption of that message.
    static const QString RefusedCaption;
    static const QString NoCountYetText;
    static const QString SpanTooSmallText; // %1 the count shown, %2 the highest count read
    // A capture whose write the device did not answer; %1 the word's name.
    static const QString NotAnsweredText;
    static const QString RefusedText;
    // Where Back and Finish return: the actuator calibration.
    static const char* const CalibrationPage;

    explicit CCalibrationZeroSupply(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;

    // Timer 100: the strip, then the supply count until a capture.
    void OnCountTimer();
    // Writes the zero when the count fell by more than MinimumSpan, then
    // offers only Finish and reads the strip at once; a refused capture says
    // why and leaves Back on, so the user may try again or go back. A write
    // the device does not answer ends the capture there: the page reads the
    // three words back, says the zero was not captured and offers Capture
    // Zero and Back again.
    void OnCaptureZero();
    // Back and Finish alike.
    void OnFinish();

    // The highest count read on this visit; none before the first.
    std::optional<int16_t> runningMaximum() const { return m_RunningMaximum; }
    // The device's words as the page holds them: read when it was shown or
    // after a capture it did not answer (none where the device did not
    // answer the read), or written by a capture whose writes it answered.
    std::optional<uint16_t> full() const { return m_Full; }
    std::optional<uint16_t> zero() const { return m_Zero; }
    std::optional<uint16_t> span() const { return m_Span; }

private:
    void refuseCapture(const QString& why);
    void captureNotAnswered(uint8_t word, uint16_t value, const QString& name);
    // The supply sensor's count now: the running maximum and the edit.
    void readCount();

    // The largest count read since the page was shown (signed).
    std::optional<int16_t> m_RunningMaximum;
    std::optional<uint16_t> m_Full;
    std::optional<uint16_t> m_Zero;
    std::optional<uint16_t> m_Span;
    // A capture was written since the page was shown: the count is no longer read.
    bool m_bCaptured = false;
};
