/*
 * Checks the partial stroke settings, sets out its sampling span and position axis, and turns the
 * device's result words and the saved or compared result texts into the text shown and stored. A
 * value of 655.35, which is the 0xFFFF word in hundredths, stands for a figure the device did not
 * measure.
 */
#include "PartialStrokeRules.h"

#include "automation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace PartialStrokeRules
{

bool timeToTargetValid(double seconds)
{
    return TimeToTargetRange.contains(seconds);
}

bool durationValid(double seconds)
{
    return DurationRange.contains(seconds);
}

double testSpan(double durationSeconds)
{
    return durationSeconds + 1.0;
}

double sampleIntervalMs(double spanSeconds)
{
    // A 10 s duration spans 11 s, so the 208 samples lie 11 / 208 * 1000, about 52.9 ms, apart.
    return spanSeconds / SamplesPerTest * 1000.0;
}

// The room below the lower position, in %.
constexpr int PositionAxisRoom = 10;

int positionAxisMinimum(float start, float stop)
{
    const float lower = std::min(start, stop);
    if (!std::isfinite(lower))
        return 0;
    // Clamping before truncation keeps the float-to-int cast defined. A start of 25.7 and a stop
    // of 80 give 25 - 10 = 15, and a start of -3.5 gives -13.
    return static_cast<int>(std::trunc(std::clamp(lower, -1.0e6f, 1.0e6f))) - PositionAxisRoom;
}

QString deviceTimeText(uint16_t hundredths)
{
    if (hundredths == NotMeasured)
        return QStringLiteral("-");
    return NumberText::format("%.2f", hundredths * 0.01);
}

QString devicePressureText(uint16_t breakAwayTime, uint16_t word, std::optional<float> fullScale)
{
    if (breakAwayTime == NotMeasured || word == NotMeasured || !fullScale)
        return QStringLiteral("-");
    // Both hundredths factors apply, so word 5000 with a full scale of 10 gives "5.00".
    return NumberText::format("%.2f", static_cast<double>(*fullScale) * word * 0.01 * 0.01);
}

QString resultText(uint8_t resultByte)
{
    // Only byte 1 passes, and every other value reads as Fail.
    return resultByte == 1 ? QStringLiteral("Pass") : QStringLiteral("Fail");
}

QString loadedTimeText(double seconds)
{
    if (seconds == 655.35)
        return QStringLiteral("-");
    return NumberText::format("%.2f", seconds);
}

bool showsNoValue(const QString& editText)
{
    return editText.trimmed() == QStringLiteral("-");
}

QString savedTimeText(const QString& editText)
{
    if (editText.trimmed().isEmpty())
        return QString();
    if (showsNoValue(editText))
        return QStringLiteral("655.35");
    return NumberText::format("%5.2f", NumberText::toDouble(editText));
}

QString savedPressureText(const QString& editText)
{
    if (editText.trimmed().isEmpty() || showsNoValue(editText))
        return QString();
    return NumberText::format("%5.2f", NumberText::toDouble(editText));
}

QString loadedPressureText(const QString& stored, const QString& storedBreakAwayTime, const QString& storedResult)
{
    // An empty stored break-away time counts as measured, so only a stored 655.35 turns the
    // pressure into "-".
    const bool breakAwayMeasured
        = storedBreakAwayTime.trimmed().isEmpty() || NumberText::toDouble(storedBreakAwayTime) != 655.35;
    if (!breakAwayMeasured)
        return QStringLiteral("-");
    if (stored.trimmed().isEmpty())
        return storedResult.trimmed().isEmpty() ? QString() : QStringLiteral("-");
    return NumberText::format("%.2f", NumberText::toDouble(stored));
}

bool compareHasValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    // A stored 655.35 fails this test, as does any figure of 655 or more.
    return NumberText::toDouble(text) < 655.0;
}

QString compareValueText(const QString& text)
{
    if (!compareHasValue(text))
        return QStringLiteral("-");
    return NumberText::format("%.2f", NumberText::toDouble(text));
}

bool comparePressureHasValue(const QString& text)
{
    // A printed page hands its dash back to the record: no number, no value.
    return NumberText::toNumber(text).has_value();
}

QString comparePressureText(const QString& text)
{
    if (!comparePressureHasValue(text))
        return QStringLiteral("-");
    return NumberText::format("%.2f", NumberText::toDouble(text));
}

} // namespace PartialStrokeRules
