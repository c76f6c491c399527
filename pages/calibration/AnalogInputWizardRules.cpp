/*
 * Maps the device's loop calibration state, its error-history flag byte and the answer to a Finish
 * onto the texts and indicator colours the analog input wizard shows, and formats the report's
 * counts, percentages and calibration text. None of these functions touch widgets or the device:
 * callers pass in the page, the state byte, the flags and the answers they already have.
 * finishOutcome turns a Finish answer, plus the flags read after it, into a LoopPass, and
 * passStateText and reportCountText word that pass for the report. Reading the date and initials
 * out of a calibration text is left to StrokeCalibrationRules.
 */
#include "AnalogInputWizardRules.h"

#include "IndicatorColours.h"

#include "automation/NumberText.h"

#include <algorithm>

namespace AnalogInputWizardRules
{

// Picks the text by state first and then by page. Any state not listed here, such as 1, gets the
// red error display. So does state 3 on the Start page and state 8 on the Start or Step 1 page.
std::optional<StateDisplay> loopStateDisplay(WizardPage page, uint8_t state, bool fourMilliampSet, bool keepState12Text)
{
    using namespace IndicatorColour;
    // Relies on the declared order of WizardPage, so Step2 through Step5 all compare as at or
    // after Step2.
    const bool stepTwoToFive = page >= WizardPage::Step2;
    // Built once, because three of the branches below fall back to it.
    const StateDisplay error { QStringLiteral("Loop calibration error..."), Red };
    switch (state) {
    case 0:
        return StateDisplay { QStringLiteral("Ready"), Green };
    case 3:
        if (page == WizardPage::Step1)
            return StateDisplay { QStringLiteral("Initializing calibration..."), Green };
        if (stepTwoToFive)
            return StateDisplay { QStringLiteral("Reference point set..."), Green };
        return error;
    case 8:
        if (stepTwoToFive)
            return StateDisplay { QStringLiteral("Setting reference point..."), Green };
        return error;
    // For example, state 11 on Step2 with fourMilliampSet false shows the 4 mA text. On Step2 with
    // it true, or on Step3 at any time, it shows the 0 % text.
    case 11:
        // Up to the 4 mA step the device waits for 4 mA until that point was
        // accepted; from the 0 % step on it waits for the 0 % level.
        if (page <= WizardPage::Step2 && !fourMilliampSet)
            return StateDisplay { QStringLiteral("Waiting to set 4mA..."), Yellow };
        return StateDisplay { QStringLiteral("Waiting to set 0%..."), Yellow };
    case 12:
        // Returning nullopt rather than a display lets the caller leave the indicator as it is.
        if (keepState12Text)
            return std::nullopt;
        return StateDisplay { QStringLiteral("Waiting to set 100%..."), Yellow };
    case 13:
        return StateDisplay { QStringLiteral("Waiting to set previous command..."), Yellow };
    case 14:
        return StateDisplay { QStringLiteral("Saving final values..."), Yellow };
    default:
        return error;
    }
}

// FlagMasks.at throws std::out_of_range for a flag outside 0 to 2. For example, with historyByte8
// 0x05, flag 0 (mask 0x04) is red and flag 1 (mask 0x02) is green.
uint32_t flagColour(uint8_t historyByte8, int flag)
{
    return (historyByte8 & FlagMasks.at(size_t(flag))) ? IndicatorColour::Red : IndicatorColour::Green;
}

// The checks run in this order, so an Unread or StillOpen answer wins over any flags passed in.
// Flags are looked at only once the Finish was Taken.
LoopPass finishOutcome(FinishAnswer answer, std::optional<uint8_t> historyByte8)
{
    // Nothing answered is no refusal: the device may well have taken it.
    if (answer == FinishAnswer::Unread)
        return LoopPass::OutcomeUnread;
    if (answer == FinishAnswer::StillOpen)
        return LoopPass::NotFinished;
    // Flags not read back are no sign of a range the device took: the ones
    // at hand are from before the Finish.
    if (!historyByte8)
        return LoopPass::NotConfirmed;
    // Mask 0x01, the "Range Too Small" flag, is the only flag that decides the pass. The
    // out-of-range flags for 0 % and 100 % do not.
    if (*historyByte8 & FlagMasks[2])
        return LoopPass::RangeTooSmall;
    return LoopPass::Completed;
}

// NotFinished breaks out of the switch so that it shares the final return. A value outside the
// enum gets that same "not finished" text.
QString passStateText(LoopPass pass)
{
    switch (pass) {
    case LoopPass::Completed:
        return QStringLiteral("Calibration completed");
    case LoopPass::RangeTooSmall:
        return QStringLiteral("Calibration not completed: range too small");
    case LoopPass::NotConfirmed:
        return QStringLiteral("Calibration not completed: not confirmed by device");
    case LoopPass::OutcomeUnread:
        // The status indicator's width: the device may hold the new range
        // or its last, and the log says why in full.
        return QStringLiteral("Outcome not read: calibration unknown");
    case LoopPass::NotFinished:
        break;
    }
    return QStringLiteral("Calibration not completed: not finished");
}

StateDisplay completedFinishDisplay()
{
    return { passStateText(LoopPass::Completed), IndicatorColour::Green };
}

StateDisplay refusedRangeDisplay()
{
    return { QStringLiteral("Command Loop Range Too Small"), IndicatorColour::Red };
}

StateDisplay unconfirmedFinishDisplay()
{
    return { QStringLiteral("Finish not confirmed by device"), IndicatorColour::Yellow };
}

StateDisplay unreadFinishDisplay()
{
    return { passStateText(LoopPass::OutcomeUnread), IndicatorColour::Yellow };
}

// For example, a count of 1234 shows as "1234" after a Completed pass and as "1234 (held by
// device)" after any other pass. A missing count shows as the no-reply text whatever the pass.
QString reportCountText(std::optional<int> count, LoopPass pass)
{
    if (!count)
        return QStringLiteral("No reply from device");
    const QString text = QString::number(*count);
    if (pass == LoopPass::Completed)
        return text;
    return text + QStringLiteral(" (held by device)");
}

// Passing Completed keeps the "(held by device)" suffix off. A kept count therefore reads only as
// the number or as the no-reply text.
QString keptCountText(std::optional<int> count)
{
    return reportCountText(count, LoopPass::Completed);
}

QString percentText(double percent)
{
    return NumberText::fromDouble(percent) + QStringLiteral(" %");
}

// The word is reinterpreted as signed before it is scaled. For example, 10000 gives 100.0 and
// 0xFFCE gives -50, which is -0.5.
double commandPercent(uint16_t commandWord)
{
    return int16_t(commandWord) * 0.01;
}

QString loopCalText(const QString& date, const QString& initials)
{
    // QString::left returns the whole string when the initials are shorter than 3. For example,
    // "AB" is kept as "AB", and "ABCD" is cut to "ABC".
    return date + QLatin1Char(' ') + initials.left(3);
}

// Reads the date back from the same places loopCalText writes it, through the stroke calibration
// rules.
QString lastCalibrationDate(const QString& loopCalText)
{
    return StrokeCalibrationRules::lastDate(loopCalText);
}

QString lastCalibrationInitials(const QString& loopCalText)
{
    return StrokeCalibrationRules::lastInitials(loopCalText);
}

} // namespace AnalogInputWizardRules
