#pragma once

#include "AnalogInputWizardPage.h"

// The page "Analog Input" (dialog 261): the start of the analog input
// (command loop) calibration wizard. It shows the live command A/D count,
// the design current, the loop calibration flags and the device's loop
// calibration state, and leads to step 1 with Next.
class CCalibrationAnalogIn : public AnalogInputWizardPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 261;
    // Timer 100: the live values and the strip, first after 1000 ms, then every 20000 ms.
    static constexpr int LiveTimerId = StripTimerId;
    static constexpr int FirstLiveMs = 1000;
    static constexpr int LiveMs = 20000;

    enum : int {
        MonitorGroup = 916,
        CommandEdit = 1207,
        CurrentEdit = 1018,
        CurrentUnitLabel = 222,
        FootnoteLabel = 918,
        FlagsGroup = 912,
        ZeroFlag = 584,
        SpanFlag = 585,
        RangeFlag = 586,
        StateIndicator = 244,
        NextButton = 479,
        AbortButton = 480,
    };
    // While the device may still be in a loop calibration the program left
    // it in, or reads as calibrating, the abort goes again on this timer.
    static constexpr int EndTimerId = 2261;
    static constexpr int EndMs = 3000;

    static const PageTemplate Template;
    static const ToolTipTable ToolTips;
    static const Monitor Controls;

    explicit CCalibrationAnalogIn(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;
    void OnNext();
    // Ends the loop calibration the device may still be in, at once.
    void OnAbort();

private:
    // Whether the device may be in its loop calibration: the program keeps
    // one, or the state just read says it calibrates. Only the abort is
    // offered then, and Next once the device says it ended.
    bool deviceMayCalibrate() const;
    void offerEndOrNext();
    // One round of ending it: the abort, unless the device reads Ready.
    // The device's state after an abort, read where the abort's echo is all
    // the page holds.
    void showStateAfterAbort();
    void endLoopCalibration(StateRead state);
    // The timer of a group the kit reads on showing only: the live timer's
    // own body reads it again on every tick.
    static constexpr int NoRefreshTimer = -1;
    void declareDeviceGroups();
    // Byte 8 of the history as the last read of the flags answered it; none
    // without an answer.
    std::optional<uint8_t> m_flags;
};
