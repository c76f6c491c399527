#pragma once

#include "DiagnosticTestRules.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the partial stroke test page decides without its widgets: which
// settings it accepts, how its axes and samples lie, and how the device's
// results and the saved results read as text.
namespace PartialStrokeRules
{

using DiagnosticTestRules::PositionRange;
using DiagnosticTestRules::PositionTip;
using DiagnosticTestRules::positionValid;
// Both ends included. The device keeps the time to target in hundredths of
// a second and the test duration in whole seconds: a finer value is refused
// as typed rather than cut when it is written.
inline constexpr FieldRange TimeToTargetRange { 0.0, 655.0, FieldStep::Hundredths };
inline constexpr FieldRange DurationRange { 2.0, 655.0, FieldStep::Whole };
// "Please enter values between 0 and 655 in steps of 0.01", "Please enter
// whole numbers between 2 and 655".
inline const QString TimeToTargetTip = TimeToTargetRange.tip();
inline const QString DurationTip = DurationRange.tip();
bool timeToTargetValid(double seconds);
bool durationValid(double seconds);

inline constexpr int SamplesPerTest = 208;
inline constexpr int LastProgress = 207;

// The test is recorded over its duration and one second more, in 208 samples.
double testSpan(double durationSeconds);
double sampleIntervalMs(double spanSeconds);
// A step of 10 % below the lower of the two positions, truncated toward zero,
// so that the command ending there stands clear of the border; the axis ends
// at 110 %.
int positionAxisMinimum(float start, float stop);

// The device's "not measured" word.
inline constexpr uint16_t NotMeasured = 0xFFFF;
// A break-away time or time to target of the device (hundredths of a
// second): "-" when not measured, else seconds "%.2f", the text a loaded
// file of the run shows and every report prints.
QString deviceTimeText(uint16_t hundredths);
// The break-away pressure (hundredths of a percent of the full scale) in the
// display unit, "%.2f" as a loaded file of the run shows it. The pressure is
// the one at the break-away: when the device measured no break-away (its time
// word says so, whatever the pressure word holds) or no pressure, it is "-";
// so it is without the full scale the device answered with.
QString devicePressureText(uint16_t breakAwayTime, uint16_t word, std::optional<float> fullScale);
QString resultText(uint8_t resultByte);

// A saved time result as a load shows it: "-" for the device's 655.35
// (nothing measured), else "%.2f".
QString loadedTimeText(double seconds);
// A time result edit as a save stores it: "655.35" for a dash, nothing for
// an empty edit (the run did not reach the figure), else "%5.2f".
bool showsNoValue(const QString& editText);
QString savedTimeText(const QString& editText);
// A break-away pressure edit as a save stores it: nothing for a dash or an
// empty edit (no value either way), else "%5.2f".
QString savedPressureText(const QString& editText);
// A saved break-away pressure as a load shows it, beside the file's
// break-away time and result code as stored (empty for none): "-" when the
// device measured no break-away (a file written before no value could be kept
// holds 0.00 there) or when the run reached its result without a pressure;
// empty when the run reached nothing; else "%.2f".
QString loadedPressureText(const QString& stored, const QString& storedBreakAwayTime, const QString& storedResult);

// The compare page's rule for a result text of a file: below 655 it shows
// "%.2f", else "-" (the device's mark for no value), and "-" too for a
// figure the run did not reach (an empty text).
bool compareHasValue(const QString& text);
QString compareValueText(const QString& text);
// The break-away pressure has no device mark of its own: "-" for a pressure
// the file does not hold (an empty text, or the dash the page showed), else
// "%.2f".
bool comparePressureHasValue(const QString& text);
QString comparePressureText(const QString& text);

} // namespace PartialStrokeRules
