/*
 * Holds the texts and layout of the zero-supply page. OnFinish uses CalibrationPage to find the
 * page to replace this one with. refuseCapture shows its messages under RefusedCaption, and the
 * constructor builds Template, wrapping any label longer than 60 characters.
 */
#include "CCalibrationZeroSupply.h"

namespace
{
using C = ControlSpec;
}

// OnFinish passes this name to ReplaceView. If no view is returned, no page is activated.
const char* const CCalibrationZeroSupply::CalibrationPage = "CCalib_Actuator";

// This caption is used for every message that refuseCapture shows.
const QString CCalibrationZeroSupply::RefusedCaption = QStringLiteral("ZERO SUPPLY");
// This text is shown when the count edit is empty, so there is no number to take as the zero.
const QString CCalibrationZeroSupply::NoCountYetText = QStringLiteral(
    "No A/D Count has been read from the supply sensor yet, so there is no zero to capture. Wait until the A/D Count "
    "is shown, then click Capture Zero again, or click Back to return to the calibration.");
// %1 is the zero shown and %2 is the running maximum, both signed. For example, 900 shown against
// a maximum of 950 gives a span of 50, which is not more than 100, so the capture is refused. The
// "100" in the text repeats MinimumSpan, so the two must change together.
const QString CCalibrationZeroSupply::SpanTooSmallText = QStringLiteral(
    "The A/D Count shown (%1) is not more than 100 counts below the highest count read while the air supply was on "
    "(%2), so the zero cannot be captured from it. Remove the air supply, wait until the A/D Count has settled and "
    "click Capture Zero again, or click Back to return to the calibration.");
// %1 is the word's name ("span", "full-supply count" or "zero count"), and %2 is the device's
// response code.
const QString CCalibrationZeroSupply::RefusedText = QStringLiteral(
    "Zero not captured: the device refused the %1 written (response code %2), and holds only the words written "
    "before it. Keep the air supply removed and click Capture Zero again, or click Back to return to the "
    "calibration.");
// This text is used when the write got no refusal code at all.
const QString CCalibrationZeroSupply::NotAnsweredText = QStringLiteral(
    "Zero not captured: the device did not answer the %1 written, so it may hold only part of the new zero. Keep the "
    "air supply removed and click Capture Zero again, or click Back to return to the calibration.");

// clang-format off
const PageTemplate CCalibrationZeroSupply::Template { 524, 190, {
    C::group(GroupId, QString(), 10, 26, 440, 150),
    C::label(-1, QStringLiteral("If it is possible to SAFELY remove the air supply from the positioner, do so at this "
        "time so that the system can capture the zero value for the supply sensor.  Otherwise click the Back button "
        "to proceed with this calibration."), 20, 38, 420, 28),
    C::label(-1, QStringLiteral("After removing the air supply and the  the A/D Count has settled, click Capture Zero."),
        20, 72, 420, 10),
    C::label(-1, QStringLiteral("A/D Count:"), 20, 92, 50, 8, C::AlignRight),
    C::edit(CountEdit, 74, 90, 60, 12, C::ReadOnly | C::AlignCenter),
    C::button(CaptureButton, QStringLiteral("Capture Zero"), 150, 89, 60, 14),
    C::label(-1, QStringLiteral("Restore the air supply; then, click Finish."), 20, 118, 420, 10),
    C::button(BackButton, QStringLiteral("Back"), 310, 150, 50, 14),
    C::button(FinishButton, QStringLiteral("Finish"), 370, 150, 50, 14, C::Disabled),
} };
// clang-format on
