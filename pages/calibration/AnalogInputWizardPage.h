#pragma once

#include "AnalogInputWizardRules.h"
#include "StripPage.h"

#include "controls/NumEdit.h"

#include <array>
#include <cstdint>
#include <optional>

class CCalibrationStorage;

// What the six pages of the analog input calibration wizard share: the
// "Monitor" values (command A/D count, design current), the three loop
// calibration flags, the state indicator with its texts, the codes sent to
// the device and the swap to another page of the wizard. Each page names the
// ids of its own controls; the indicators are placed by its template.
class AnalogInputWizardPage : public StripPage
{
    Q_OBJECT

public:
    using WizardPage = AnalogInputWizardRules::WizardPage;

    // The ids of one page's monitor and indicators.
    struct Monitor {
        int commandEdit; // "Command A/D:"
        int currentEdit; // "*Design Current:"
        int countEdit; // "A/D Count:", the same count; -1 where the page has none
        std::array<int, 3> flags; // 0 %, 100 %, range
        int state; // beside "Status:"
    };

    // Builds the page from `pageTemplate`; `toolTips` are the page's own, set
    // after the strip's and the monitor's.
    AnalogInputWizardPage(PageContext& context, const QString& className, int dialogId, WizardPage which,
        const Monitor& monitor, const PageTemplate& pageTemplate, const ToolTipTable& toolTips, StripTimer stripTimer,
        QWidget* parent = nullptr);

    // The code that ends a loop calibration on the device, the old one kept.
    static constexpr uint8_t AbortCode = 51;

    // The strip, and the flag and state indicators taken from the template.
    void OnInitialUpdate() override;
    // The page's timers; leaving the wizard while the device is in its loop
    // calibration also ends that calibration.
    void StopTimers() override;

    // The command A/D count and the design current (one Misc read each).
    void ShowLiveValues();
    // One Read_Error_Hist_cmd, then the flags' colours; returns byte 8.
    // A read that got no whole reply returns nothing and the flags show
    // none (grey): neither their first green nor what an earlier read left.
    std::optional<uint8_t> ShowLoopCalFlags();
    // One Read_Cal_Loop_cmd unless the page skips it, then the state's text
    // and colour; none (an empty grey status) when the read went unanswered.
    // A step that reads the device out of its loop calibration while the
    // wizard's pass is open on it takes the pass as ended there.
    void ShowLoopCalState();
    // The state the wizard holds now (just read, or set by a code the device
    // answered) shown as ShowLoopCalState shows it, without another read.
    void showStateAsHeld();
    // The flags' and the status's colour when the device did not answer.
    static constexpr uint32_t UnansweredColour = 0x808080;

    WizardPage wizardPage() const { return m_page; }
    const INumEditPtr& flagIndicator(int flag) const { return m_pFlags[size_t(flag)]; }
    const INumEditPtr& stateIndicator() const { return m_pState; }
    bool skipStateRead() const { return m_bSkipStateRead; }

    // The wizard's pages by class, in their order.
    static constexpr const char* StartPageClass = "CCalibrationAnalogIn";
    static constexpr const char* StepClasses[6] = { "CCalibrationAnalogIn", "CCalibrationAnalogIn1",
        "CCalibrationAnalogIn2", "CCalibrationAnalogIn3", "CCalibrationAnalogIn4", "CCalibrationAnalogIn5" };

    // The tooltips every page gives its monitor and indicators.
    static ToolTipTable monitorToolTips(const Monitor& monitor);

protected:
    CCalibrationStorage& storage() const;
    // Sends `code` with the loop calibration text the device last gave. The
    // pass is open on the device from then on, until a Finish it takes. The
    // state held is the code when the device answered it, none otherwise.
    bool writeLoopCode(uint8_t code);
    // Whether the device took the code writeLoopCode sent last, and the
    // response code it answered with (none when unanswered).
    bool codeTaken() const { return m_bCodeTaken; }
    std::optional<uint8_t> lastResponseCode() const { return m_lastResponseCode; }
    // After a code the device did not take (codeTaken false): the user is
    // told in a box what was not taken (`what`: "the Accept of step 2"),
    // where the device stands when it answered, and what the page does
    // next (`next`); the log keeps the same under `handler`.
    void tellCodeNotTaken(const char* handler, const QString& what, const QString& next);
    static const QString CodeRefusedText;
    static const QString StayText;
    // Previous's code to the device; true when it took it, else told.
    bool stepBack(uint8_t code);
    // The final code with `text` (the date and initials), and how the device
    // met it. A reply that did not come whole is no answer either way: the
    // device's state is read at once and judged as a reply would be. Taken
    // closes the pass; still open (the state held is the one the device
    // gave) and unread (no state held) leave its calibration open.
    AnalogInputWizardRules::FinishAnswer writeFinishCode(uint8_t code, const QString& text);
    // One Read_Cal_Loop_cmd: the state held is the device's answer, or none.
    // Ready ends the loop calibration the program keeps.
    bool readLoopState();
    // One abort of the loop calibration, without a box: true when the device
    // answered it, or a state read after it says Ready; the program's loop
    // calibration then ends.
    bool sendLoopAbort();
    std::optional<DeviceModes::Mode> modeFollowedHere() const override;
    // The device's loop calibration state as last answered, by a read or by
    // a code's reply; none after either went unanswered.
    const std::optional<uint8_t>& heldState() const { return m_heldState; }
    // What the pass came to, kept for the report and put into its record.
    void setLoopPass(AnalogInputWizardRules::LoopPass pass);
    // Only this page's timers, as the wizard's own buttons stop them when
    // they go to another step.
    void stopPageTimers() { StripPage::StopTimers(); }
    // The strip's tooltips, the monitor's, then the page's own.
    void setPageToolTips();
    // Arms the live timer: the command count and the current, the flags
    // where the page re-reads them on every tick, and the strip.
    enum class LiveFlags { OnActivation, EveryTick };
    void armLiveValues(int timerId, int ms, int firstMs, LiveFlags flags = LiveFlags::OnActivation);
    // The device has ended the pass on its own: the strip read at once, and
    // the page offers only what is left to do.
    void passEndedOnDevice();
    // What a step offers once the device has ended the pass: Print where the
    // page has it and the way back to the first step; no button that sends
    // a code. Nothing on the start page and step 1, which start a new pass.
    virtual void offerOnlyRestart() { }
    bool passEnded() const;
    // Whether the device is still in its loop calibration, read just before
    // a step sends a code. A device that reads Ready has ended the pass: the
    // page shows it and offers only what is left, and the code is not sent.
    // A read that gets no reply does not hold the code back.
    bool stillCalibrating();
    // Ends the device's loop calibration and reads its status at once, so
    // the page shown next paints the strip as the device is now. Unless the
    // step has just read the device calibrating, its state is read first: a
    // device already out of its loop calibration gets no code.
    // An abort the device does not answer is no abort: its state, read
    // back, says whether it took it; without that it goes once more, and
    // one still not taken is told in a box.
    enum class StateRead { Needed, JustCalibrating };
    void abortLoopCalibration(StateRead state = StateRead::Needed);
    // What the box says after an abort of the loop calibration the device
    // did not take.
    static const QString LoopAbortNotTakenText;
    // Stops this page's timers, ends the device's loop calibration when
    // `step` lies before the first code (the start page or step 1), swaps
    // the wizard page `step` (0 the start page) into the page pane and
    // activates it.
    void goToStep(int step);

    bool m_bSkipStateRead = false;

private:
    WizardPage m_page;
    Monitor m_monitor;
    const ToolTipTable& m_toolTips;
    std::array<INumEditPtr, 3> m_pFlags;
    INumEditPtr m_pState;
    std::optional<uint8_t> m_heldState;
    bool m_bCodeTaken = false;
    std::optional<uint8_t> m_lastResponseCode;
};
