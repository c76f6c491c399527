/*
 * Maps curve type codes to list items and setting texts and back, and turns the texts the user
 * types into stroke, arm, point and rangeability values and into device words. The code helpers
 * work as a chain: itemOfCode reads a code into an item, codeOfItem gives the code for an item,
 * and codeToWrite uses both to decide what Apply writes. inputsText supplies the input list that
 * applyNote puts into its note after Apply.
 */
#include "CharacterizationRules.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace CharacterizationRules
{

std::optional<int> itemOfCode(uint8_t code)
{
    switch (code) {
    case 0:
        return 2;
    case 4:
    case 12:
        return 0;
    case 8:
        return 1;
    default:
        return std::nullopt;
    }
}

std::optional<uint8_t> codeOfItem(int item)
{
    switch (item) {
    case 0:
        return uint8_t(12);
    case 1:
        return uint8_t(8);
    case 2:
        return uint8_t(0);
    default:
        return std::nullopt;
    }
}

uint8_t codeToWrite(bool chosen, int item, uint8_t held)
{
    // A code whose item is the chosen one is written back as it is: held 4 with item 0 stays 4. A
    // code with another item takes that item's code: held 8 with item 0 writes 12. An unknown held
    // code never equals any item, so a chosen item 1 over held 99 writes 8.
    if (!chosen || itemOfCode(held) == item)
        return held;
    return codeOfItem(item).value_or(held);
}

std::optional<QString> settingText(uint8_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Custom");
    case 4:
    case 12:
        return QStringLiteral("Linear");
    case 8:
        return QStringLiteral("Equal %");
    default:
        return std::nullopt;
    }
}

std::optional<double> strokeValue(const QString& text)
{
    return StrokeRange.take(NumberText::toNumber(text));
}

std::optional<uint16_t> strokeWord(double stroke)
{
    return DeviceWords::toU16(stroke, 100.0);
}

int wholeStroke(double stroke)
{
    const double whole = std::trunc(stroke);
    // The finiteness check comes before clamp, because a NaN would pass through clamp and its cast
    // to int is undefined. So 12.9 gives 12, -3 gives 0, and NaN gives 0.
    if (!std::isfinite(whole))
        return 0;
    return static_cast<int>(std::clamp(whole, 0.0, 65535.0));
}

std::optional<double> armValue(const QString& text)
{
    return ArmRange.take(NumberText::toNumber(text));
}

std::optional<double> pointValue(const QString& text)
{
    return PointRange.take(NumberText::toNumber(text));
}

double pointOnRows(double point)
{
    // Adding 0 turns a rounded -0 into 0, which the rows would show as "-0.00".
    return std::round(point * 100.0) / 100.0 + 0.0;
}

std::optional<double> pointPercent(const QString& text)
{
    const std::optional<double> value = NumberText::toNumber(text);
    if (!value)
        return std::nullopt;
    // The value is clamped before rounding: "120" gives 100, "-3" gives 0, and "7.891" gives
    // 789.1, rounded to 789, which is 7.89.
    return pointOnRows(std::clamp(*value, 0.0, 100.0));
}

uint16_t pointWord(double point)
{
    // Held to 0-100 %, any point is a word; no number at all is 0.
    return DeviceWords::toU16(std::clamp(point, 0.0, 100.0), 100.0).value_or(0);
}

std::optional<int> rangeability(const QString& text)
{
    const std::optional<double> value = NumberText::toNumber(text);
    if (!value)
        return std::nullopt;
    // The value is clamped first, then its fraction is dropped: "12" gives 30, "45.9" gives 45,
    // and "1000" gives 300.
    return static_cast<int>(std::trunc(std::clamp(*value, 30.0, 300.0)));
}

QString inputsText(const std::vector<int>& inputs)
{
    const auto input = [](int percent) { return QStringLiteral("%1 %").arg(percent); };
    switch (inputs.size()) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("input ") + input(inputs.front());
    case 2:
        return QStringLiteral("inputs %1 and %2").arg(input(inputs[0]), input(inputs[1]));
    case 3:
        return QStringLiteral("inputs %1, %2 and %3").arg(input(inputs[0]), input(inputs[1]), input(inputs[2]));
    default:
        // The first and last elements are named as they are given, so the caller's order decides
        // which inputs appear: {10, 35, 60, 95} gives "4 inputs between 10 % and 95 %".
        return QStringLiteral("%1 inputs between %2 and %3")
            .arg(inputs.size())
            .arg(input(inputs.front()), input(inputs.back()));
    }
}

QString applyNote(bool strokeNotAnswered, const AppliedCurve& curve)
{
    // There is a curve note only for a half that went unanswered or was refused and whose read
    // back did not show the typed curve. Otherwise only the stroke sentence can appear.
    const bool curveNote = !curve.halfNotAnswered.isEmpty() && curve.held != AppliedCurve::Held::Typed;
    if (!curveNote) {
        return strokeNotAnswered ? QStringLiteral("The device did not answer the stroke length: Apply sends it again.")
                                 : QString();
    }
    // With the stroke too, the note says the two writes once: the long
    // sentences of each would not fit under the buttons together.
    QString note = curve.refusedCode
        ? QStringLiteral("The device refused %1 (response code %2)").arg(curve.halfNotAnswered).arg(*curve.refusedCode)
            + (strokeNotAnswered ? QStringLiteral(" and did not answer the stroke length. ") : QStringLiteral(". "))
        : QStringLiteral("The device did not answer ") + curve.halfNotAnswered
            + (strokeNotAnswered ? QStringLiteral(" and the stroke length. ") : QStringLiteral(". "));
    // Only Other has a list of differing inputs to name. NotRead gets the could-not-be-read
    // sentence, so with no stroke problem the note ends "Apply sends the curve shown again."
    const bool read = curve.held == AppliedCurve::Held::Other;
    note += read
        ? QStringLiteral("The curve it holds is not the one shown: it differs at %1. ").arg(inputsText(curve.differing))
        : QStringLiteral("Its curve could not be read back, so it may not be the one shown. ");
    note += strokeNotAnswered ? QStringLiteral("Apply sends both again")
                              : QStringLiteral("Apply sends the curve shown again");
    return note + (read ? QStringLiteral("; Reset shows the device's.") : QStringLiteral("."));
}

} // namespace CharacterizationRules
