#include "core/CompareFigures.h"

#include "automation/NumberText.h"

CompareUnitRow CompareFiguresInUnits(
    const QString& value1, const QString& unit1, const QString& value2, const QString& unit2)
{
    // Without file 2 its unit is empty, and file 1's heads the column.
    if (unit2.isEmpty() || unit1 == unit2)
        return { value1, value2, unit1 };
    const auto withUnit = [](const QString& value, const QString& unit) {
        return !NumberText::toNumber(value) || unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
    };
    return { withUnit(value1, unit1), withUnit(value2, unit2), QString() };
}
