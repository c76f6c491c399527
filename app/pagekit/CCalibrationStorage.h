#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the analog input calibration wizard's pages share while the user goes
// through its steps. One instance lives for the whole run.
class CCalibrationStorage
{
public:
    virtual ~CCalibrationStorage() = default;

    // What the wizard's latest pass came to, as its report states it: a pass
    // is completed only by a Finish the device took with the new range; any
    // other code sent since leaves it open on the device. A Finish the device
    // answered but whose flags it did not report back is not known to have
    // taken the range. A Finish whose reply did not come whole, with the
    // state read after it unanswered as well, came to what cannot be told:
    // neither completed nor refused.
    enum class LoopPass { NotFinished, NotConfirmed, RangeTooSmall, Completed, OutcomeUnread };

    // Clears both flags (the Previous buttons of the middle steps).
    void ResetFlags()
    {
        m_bFourMilliampSet = false;
        m_bKeepState12Text = false;
    }

    bool m_bFourMilliampSet = false; // the 4 mA point was accepted
    // The wizard has written a code since its last abort or Finish: the
    // device is in its loop calibration until the wizard ends it.
    bool m_bLoopCalibrationOpen = false;
    bool m_bKeepState12Text = false;
    LoopPass m_loopPass = LoopPass::NotFinished;
    // Word variable 0x57 as the start page last read it; none when that read
    // went unanswered.
    std::optional<uint16_t> m_wVariable57;
    double m_dStartPercent = 0.0; // the command in percent when the first step was shown
    // The device has ended the wizard's pass (a Finish it answered, or it
    // left its loop calibration on its own): the steps offer only Print and
    // starting again from the first step until step 1's Next starts a new pass.
    bool m_bPassEnded = false;
    // The date and initials the pass's Finish sent, as its report prints
    // them; both empty until a Finish of this pass went out.
    QString m_strPassDate;
    QString m_strPassInitials;
};
