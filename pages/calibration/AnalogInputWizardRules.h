#pragma once

#include "CCalibrationStorage.h"
#include "StrokeCalibrationRules.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the analog input calibration wizard decides without its widgets: the
// state text and colour of each page, the flag colours, the initials check
// and the texts it shows and sends.
namespace AnalogInputWizardRules
{
// The six pages of the wizard, in their order.
enum class WizardPage { Start, Step1, Step2, Step3, Step4, Step5 };

struct StateDisplay {
    QString text;
    uint32_t colour;
};

// The state indicator for the device's loop calibration state on `page`.
// Nothing (the indicator keeps what it shows) for state 12 while
// `keepState12Text` is set.
std::optional<StateDisplay> loopStateDisplay(
    WizardPage page, uint8_t state, bool fourMilliampSet, bool keepState12Text = false);

// The three flag indicators ("0% Signal OORange", "100% Signal OORange",
// "Range Too Small") and their bits in byte 8 of the error history.
constexpr std::array<uint8_t, 3> FlagMasks { 0x04, 0x02, 0x01 };
// Red for a set bit, green for a clear one.
uint32_t flagColour(uint8_t historyByte8, int flag);

// How the device met a Finish: it took it (its reply, or the state read
// after a reply that did not come whole, says it is saving or Ready); it is
// still in the pass (a refusal, or the state read after a spoiled reply
// says so); or neither the Finish's reply nor the state read after it came
// whole.
enum class FinishAnswer { Taken, StillOpen, Unread };
// What a Finish came to: not taken; taken, but the flags read back after it
// (`historyByte8`, nothing when that read got no whole reply) do not say
// whether the device took the range; the device's range-too-small flag
// raised after it (the device keeps its old zero and span); completed; or,
// with no answer at all, an outcome that could not be read.
using LoopPass = CCalibrationStorage::LoopPass;
LoopPass finishOutcome(FinishAnswer answer, std::optional<uint8_t> historyByte8);
// The report's "Calibration State:" for a pass.
QString passStateText(LoopPass pass);
// The state indicator after a Finish the device took with its range.
StateDisplay completedFinishDisplay();
// The state indicator after a Finish the device refused for its range.
StateDisplay refusedRangeDisplay();
// The state indicator after a Finish the device answered without reporting
// its flags back.
StateDisplay unconfirmedFinishDisplay();
// The state indicator after a Finish whose outcome the device never gave.
StateDisplay unreadFinishDisplay();
// A count as the report prints it: as it is after a completed pass;
// otherwise it is not this pass's but the one the device still holds, and
// says so. A count the device did not answer now is none, and says that
// instead: an earlier answer may be from before the pass changed it.
QString reportCountText(std::optional<int> count, LoopPass pass);
// A count the device keeps whatever the pass came to (its 4 mA point) as the
// report prints it: as answered, or as none.
QString keptCountText(std::optional<int> count);
// The A/D range: the span between the 0 % count and the 100 % count, as
// for every calibration report; a reversed loop (100 % at the lower
// current) spans as many counts.
using StrokeCalibrationRules::countSpan;

// The initials and the date are checked and written as for a stroke
// calibration: exactly 3 characters, not all blanks; "11/30/2029".
using StrokeCalibrationRules::dateText;
using StrokeCalibrationRules::initialsAcceptable;
using StrokeCalibrationRules::initialsRefusal;
using StrokeCalibrationRules::initialsTip;
using StrokeCalibrationRules::msToNextDay;
// The initials as the pages show them: without the blanks the device pads
// them with, so a loop never calibrated leaves the field empty for the three
// letters the user types.
using StrokeCalibrationRules::shownInitials;

// A percentage as shown on the final page: the number's default text and " %".
QString percentText(double percent);
// The command of a status reply (hundredths of a percent, signed) in percent.
double commandPercent(uint16_t commandWord);
// The text sent with the final code: the date, a blank and the first 3
// characters of the initials.
QString loopCalText(const QString& date, const QString& initials);
// The date and the initials of the device's last loop calibration text, by
// their places in it as in a stroke calibration text.
QString lastCalibrationDate(const QString& loopCalText);
QString lastCalibrationInitials(const QString& loopCalText);
} // namespace AnalogInputWizardRules
