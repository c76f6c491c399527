/*
 * Turns calibration state codes into status texts and progress steps, and checks the three
 * initials against what the device can keep. It converts supply pressures into device words and
 * port counts into gauge values. It also builds and splits the calibration record text, a
 * 10-character date, a blank and 3 initials, so that lastDate, lastInitials and holdsRunText read
 * it by position. The StrokeFlags table pairs alarm bits with their short and long texts.
 */
#include "StrokeCalibrationRules.h"

#include "DeviceText.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace StrokeCalibrationRules
{

// This text is the tail of every refusal initialsTip builds, after the characters it names.
const QString TakenCharacters = QStringLiteral(
    "Please enter 3 initials of the characters it takes: letters A to Z and a to z, digits 0 to 9, blanks, signs "
    "and the accented letters of Latin-1 such as \u00C9 or \u00DF.");

QString stateText(Page page, uint8_t state)
{
    const bool actuator = page == Page::Actuator;
    // Any state without a case keeps this text. A few states get a trailing ellipsis only on the
    // Actuator page.
    const char* text = "Calibration In progress...";
    switch (state) {
    case 20:
    case 21:
    case 26:
        text = "Calibrating pressure";
        break;
    case 22:
        text = actuator ? "Waiting for valve to start closing..." : "Waiting for valve to start closing";
        break;
    case 23:
        text = "Valve is closing now";
        break;
    case 24:
        text = "Setting feedback offset";
        break;
    case 25:
    case 27:
    case 38:
        text = "Waiting for valve to begin opening";
        break;
    case 28:
        text = actuator ? "Waiting for valve to stop opening..." : "Waiting for valve to stop opening";
        break;
    case 39:
        text = "Waiting for valve to stop opening";
        break;
    case 29:
        text = "Detecting FB direction";
        break;
    case 30:
    case 42:
        text = "Waiting for Upper JOG setpoint";
        break;
    case 31:
        text = "Waiting to release JOG buttons";
        break;
    case 32:
        text = actuator ? "Pressure calibration in progress..." : "Pressure calibration in progress";
        break;
    case 33:
        text = "Valve beginning to close";
        break;
    case 34:
        text = "Wait for valve to stop closing";
        break;
    case 35:
    case 36:
    case 37:
    case 40:
    case 41:
        text = "Pressure calibration in progress";
        break;
    case 43:
        text = "Stroke calibration in progress";
        break;
    case 45:
        text = "Detecting IL Offset";
        break;
    case 48:
        text = "Pressure calibration timed out";
        break;
    case 49:
        text = "Calibration zero/span error";
        break;
    case 60:
        text = "Friction calibration in progress...";
        break;
    case 97:
        text = "Pressure problem in stroke calibration";
        break;
    case 98:
        text = "Timeout error in pressure calibration";
        break;
    case 99:
        text = "Feedback out of range (pressure cal.)";
        break;
    default:
        break;
    }
    // Every literal here is ASCII, so reading it as Latin-1 gives the same characters.
    return QString::fromLatin1(text);
}

std::optional<int> progressFor(uint8_t state)
{
    // State 0 fills the bar. States 20 to 46 count up from 0 to 26. Other states, including the
    // error states 48, 49 and 97 to 99 that have texts, have no progress.
    if (state == 0)
        return ProgressMaximum;
    if (state >= 20 && state <= 46)
        return state - 20;
    return std::nullopt;
}

bool initialsAcceptable(const QString& initials)
{
    // Three blanks are what a device never calibrated reports: no initials.
    // A character the device cannot keep would go out as another one, and
    // the device would hold initials nobody typed.
    return initials.size() == 3 && !initials.trimmed().isEmpty() && DeviceText::notKept(initials).isEmpty();
}

QString initialsTip(const QString& initials, const QString& tip)
{
    const QString notKept = DeviceText::notKept(initials);
    if (notKept.isEmpty())
        return tip;
    QStringList named;
    for (qsizetype i = 0; i < notKept.size(); ++i) {
        QString character(notKept.at(i));
        // A surrogate pair is joined back into one character, so a character outside the Basic
        // Multilingual Plane is named once and not as two halves.
        if (notKept.at(i).isHighSurrogate() && i + 1 < notKept.size())
            character += notKept.at(++i);
        named << QStringLiteral("\u201C%1\u201D").arg(character);
    }
    // Two characters x and y give "The device cannot hold “x” or “y”. " followed by
    // TakenCharacters. With nothing refused, the caller's tip comes back unchanged.
    return QStringLiteral("The device cannot hold %1. ").arg(named.join(QStringLiteral(" or "))) + TakenCharacters;
}

QString initialsRefusal(const QString& command, const QString& initials, const QString& tip)
{
    return command + QStringLiteral(" not sent: initials refused. ") + initialsTip(initials, tip);
}

bool pressureAcceptable(double value, int fullScale)
{
    // Both bounds are inclusive. A NaN fails both comparisons and is refused.
    return value >= 0.0 && value <= double(fullScale);
}

std::optional<double> unitToPsi(uint8_t unit, std::optional<double> supplyPsi)
{
    switch (unit) {
    case 6:
        return 1.0;
    case 7:
        return 14.504;
    case 10:
        return 14.22;
    case 12:
        return 0.145;
    default:
        // Any unit without a case gives one hundredth of the supply pressure in psi, and none when
        // the supply pressure is unknown.
        return supplyPsi ? std::optional<double>(*supplyPsi * 0.01) : std::nullopt;
    }
}

SupplyWords supplyWords(float shown, double unitToPsi)
{
    // In the display unit rounded to the nearest hundredth, in single precision.
    const float v = shown + 0.005f;
    const auto word = [](double value) {
        const double truncated = std::trunc(value);
        // Values at or below 0 give 0, and values at or beyond the largest 32-bit value give that
        // value; anything between is truncated.
        return truncated <= 0.0 ? 0u : truncated >= 4294967295.0 ? 4294967295u : uint32_t(truncated);
    };
    // In psi the value is converted from the display unit: the nearest word
    // to it, not to the display value already rounded up (4.5 bar is 6527,
    // not 6534).
    return { word(double(v) * 100.0), DeviceWords::nearestU32(double(shown), unitToPsi * 100.0) };
}

PortPressure portPressure(uint16_t count, uint16_t zero, uint16_t range, double supplyPressure)
{
    // The words are read as signed 16-bit numbers, so 0xFFFF counts as -1.
    const int16_t r = int16_t(range);
    // A range of 0 has no pressure to show.
    if (r == 0)
        return { 0.0, QStringLiteral("0.00") };
    // Count 3000, zero 1000 and range 4000 give a share of 0.5; with a supply of 60 that is 30.0,
    // shown as "30.00". A value of 3.5 shows as " 3.50", padded to five characters.
    const float share = float((double(int16_t(count)) - double(int16_t(zero))) / double(r));
    const double value = double(share) * supplyPressure;
    // The gauge's text reads the same under any locale the user runs.
    return { value, NumberText::format("%5.2f", value) };
}

int countSpan(uint16_t first, uint16_t second)
{
    // The difference is taken in int, so it never wraps: 100 and 65000 give 64900.
    return std::abs(int(first) - int(second));
}

QString dateText(const QDate& date)
{
    // Month and day are padded to two digits, so a four-digit year makes the 10 characters that
    // lastDate takes.
    return NumberText::format("%.2d/%.2d/%d", date.month(), date.day(), date.year());
}

int msToNextDay(const QDateTime& now)
{
    QDateTime midnight = now;
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    // The result is the time until the next local midnight. It is held between 1 ms and one day
    // plus 1 ms, so a timer set with it is never given 0 or a negative delay.
    return static_cast<int>(std::clamp<qint64>(now.msecsTo(midnight), 1, 24LL * 3600 * 1000 + 1));
}

QString calibrationText(Page page, const QString& date, const QString& initials)
{
    // The stroke page trims blanks from the date and the initials. Other pages keep them, so the
    // initials start at position 11.
    if (page == Page::Stroke)
        return date.trimmed() + QLatin1Char(' ') + initials.left(3).trimmed();
    return date + QLatin1Char(' ') + initials.left(3);
}

QString lastDate(const QString& calText)
{
    // The date is the first 10 characters, as dateText makes it.
    return calText.left(10);
}

QString lastInitials(const QString& calText)
{
    // By place, not from the end: a text stored without its initials must
    // not give the end of its date.
    return calText.mid(11, 3);
}

QString shownInitials(const QString& calText)
{
    return lastInitials(calText).trimmed();
}

bool holdsRunText(const QString& deviceText, const QString& runText)
{
    const auto kept = [](const QString& text) {
        QString head = text.left(14);
        while (!head.isEmpty() && (head.back() == QLatin1Char(' ') || head.back() == QChar(0)))
            head.chop(1);
        return head;
    };
    // 14 characters is the date, the blank and the initials. Trailing blanks and NUL characters
    // are dropped on both sides, so a device text padded either way still matches the run's text.
    return kept(deviceText) == kept(runText);
}

// Each entry pairs one bit of the stroke alarm mask with a short label and a long text. The
// entries are listed out of bit order: 0x02 and 0x04 come before 0x01.
const StrokeFlag StrokeFlags[6] = {
    { 0x02, "0% Pos Out of Range",
        "0% POSITION OUT OF RANGE ALARM indicates that during calibration, the feedback sensor moved beyond it's "
        "range of operation at the 0% (closed) position." },
    { 0x04, "100% Pos Out of Range",
        "100% POSITION OUT OF RANGE ALARM  indicates that during calibration, the feedback sensor moved beyond it's "
        "range of operation at the 100% (open) position." },
    { 0x01, "Fdbk Range Small",
        "FEEDBACK RANGE TOO SMALL ALARM indicates that during calibration, the range of motion of the position "
        "feedback arm was too small for optimum performance." },
    { 0x20, "ILO Unstable",
        "INNER LOOP OFFSET TIME OUT ALARM During calibration, the Inner Loop Offset value did not settle.  This "
        "could result in less accurate positioning." },
    { 0x08, "No Motion Timeout",
        "NO MOTION TIME OUT ALARM indicates that during calibration, there was no motion of the actuator based on "
        "the current stroke time configuration." },
    { 0x10, "Non-settle Timeout",
        "NON-SETTLE TIME OUT ALARM indicates that during calibration, the position feedback sensor did not settle." },
};

} // namespace StrokeCalibrationRules
