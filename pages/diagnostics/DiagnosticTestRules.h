#pragma once

#include "FieldRange.h"

#include <QString>

#include <cstdint>

// What the step, ramp and partial stroke test pages decide alike without
// their widgets: the positions they accept and how the device's signature
// words scale. Each page's own rules name these as theirs.
namespace DiagnosticTestRules
{

inline const QString PositionTip = QStringLiteral("Please enter values between -5 and 105");

// Start and stop positions: -5 to 105 %, both included; fractions are accepted.
inline constexpr FieldRange PositionRange { -5.0, 105.0 };
bool positionValid(double percent);

// A signal word (hundredths of a percent) as percent; a port pressure word
// (hundredths of a percent of the full scale) in the pressure unit.
double percentOf(int16_t word);
double pressureOf(int16_t word, double fullScale);
// An unsigned pressure word of Read_Pressure.
double pressureOf(uint16_t word, double fullScale);

// The status of a run that lost `lost` samples at `stage` (the status it
// shows without a loss): what was lost, and that the plot shows them as
// gaps. The status edit holds about 32 characters, so the stage is said in
// its shortest words and the count in three figures (a ramp's two ways hold
// 416 samples). A stop the device did not answer leaves no room for the
// gaps: the stop matters more, and a box has said it whole.
QString lostSamplesStatus(const QString& stage, int lost);
// "1 sample lost", "208 samples lost".
QString samplesLost(int lost);

// What a run started without the pressure unit or full scale says on its
// page: its pressures are none of a unit anybody could read them in.
inline const QString PressuresNotLoggedUnit
    = QStringLiteral("Pressures are not logged: the device did not give their unit.");
inline const QString PressuresNotLoggedFullScale
    = QStringLiteral("Pressures are not logged: the device did not give their full scale.");

} // namespace DiagnosticTestRules
