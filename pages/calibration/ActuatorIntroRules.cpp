/*
 * Maps the actuator page's pressure-unit choices to HART unit codes and computes the full-scale
 * words a unit change writes, converting through psi. fullScalePsi recovers the psi the device
 * word stands for: a held earlier conversion comes first, then the supply pressure, then the word
 * itself. fullScaleWord writes that psi back as hundredths of the new unit. The table walks treat
 * consecutive rows with equal manufacturer text as one run.
 */
#include "ActuatorIntroRules.h"

#include "automation/DeviceWords.h"

#include <cmath>

namespace ActuatorIntroRules
{
const PressureUnitItem PressureUnits[4] = {
    { "lbs/in\u00b2 (psi)", 6 },
    { "100 kPa (bar)", 7 },
    { "kg/cm\u00b2", 10 },
    { "kiloPascals (kPa)", 12 },
};

namespace
{
// Linear search of the four items; -1 when no item carries the code.
int itemOfCode(int unitCode)
{
    for (int k = 0; k < 4; ++k) {
        if (PressureUnits[k].code == unitCode)
            return k;
    }
    return -1;
}

// An area in tenths of a square inch, rounded to the nearest tenth and not
// yet held to a word. The area is taken in single precision; one beyond its
// range is beyond the word's as well.
double tenthsOf(double area)
{
    const double single = std::abs(area) < 1.0e30 ? static_cast<double>(static_cast<float>(area)) : area;
    // Adding 0.05 before truncating rounds to the nearest tenth, e.g. 12.36 gives 124.1, truncated
    // to 124 (12.4); truncation goes toward zero for negatives.
    return std::trunc((single + 0.05) * 10.0);
}
}

int unitItemOfCode(int unitCode)
{
    if (unitCode == 57)
        return -1;
    const int item = itemOfCode(unitCode);
    // An unknown code falls back to the psi item rather than to no item.
    return item < 0 ? 0 : item;
}

std::optional<uint8_t> targetUnit(int currentUnit, int index)
{
    // A current unit outside the four, such as percent (57), has no factor, so no target is given.
    if (itemOfCode(currentUnit) < 0 || index < 0 || index > 3)
        return std::nullopt;
    return PressureUnits[index].code;
}

uint32_t convertedFullScale(double factor, double value)
{
    // Cut, each unit change would lower the full scale, and with it every
    // pressure the device reports, a little more.
    return DeviceWords::nearestU32(factor * value, 100.0);
}

double unitsPerPsi(int unitCode)
{
    switch (unitCode) {
    case 6:
        return 1.0;
    case 7:
        return 0.06895;
    case 10:
        return 0.07031;
    case 12:
        return 6.895;
    default:
        return 0.0;
    }
}

double psiPerUnit(int unitCode)
{
    const double units = unitsPerPsi(unitCode);
    // The zero guard keeps unknown units from dividing by zero.
    return units > 0.0 ? 1.0 / units : 0.0;
}

double fullScalePsi(
    uint32_t word, uint8_t unit, std::optional<double> supplyPsi, const std::optional<HeldFullScale>& held)
{
    // The held psi counts only while word and unit both match exactly; any other value on the
    // device drops it.
    if (held && held->word == word && held->unit == unit)
        return held->psi;
    const double fullScale = word * 0.01;
    if (supplyPsi && *supplyPsi > 0.0) {
        const double inUnit = *supplyPsi * unitsPerPsi(unit);
        const double apart = std::abs(inUnit - fullScale);
        // Example: a 100 psi supply in bar is 6.895, and word 690 (6.90) is 0.005 apart, so 100 is
        // returned; the 1e-9 absorbs rounding at exactly half a hundredth.
        if (inUnit > 0.0 && (apart <= 0.005 + 1e-9 || apart <= 0.0005 * inUnit))
            return *supplyPsi;
    }
    // Word 690 in bar without a supply match: 6.90 / 0.06895 gives about 100.07 psi.
    return fullScale * psiPerUnit(unit);
}

uint32_t fullScaleWord(double psi, uint8_t unit)
{
    return convertedFullScale(unitsPerPsi(unit), psi);
}

std::optional<uint16_t> areaTenths(double area)
{
    return DeviceWords::fitU16(tenthsOf(area));
}

bool areaAcceptable(double area)
{
    return AreaRange.contains(area);
}

QStringList manufacturerRuns(const CActuatorStorage& table)
{
    QStringList runs;
    const ActuatorTableEntry* previous = nullptr;
    for (const ActuatorTableEntry& entry : table.entries()) {
        // A manufacturer whose rows are split into two runs appears twice.
        if (!previous || previous->Manufacturer != entry.Manufacturer)
            runs << entry.Manufacturer;
        previous = &entry;
    }
    return runs;
}

QStringList modelsOf(const CActuatorStorage& table, const QString& manufacturer)
{
    QStringList models;
    bool inRun = false;
    for (const ActuatorTableEntry& entry : table.entries()) {
        if (entry.Manufacturer == manufacturer) {
            models << entry.Model;
            inRun = true;
        } else if (inRun) {
            // Only the first run counts; later rows of the same manufacturer are ignored.
            break;
        }
    }
    return models;
}

uint16_t findModelCode(const CActuatorStorage& table, const QString& model)
{
    for (const ActuatorTableEntry& entry : table.entries()) {
        if (entry.Model == model)
            return entry.ModelCode;
    }
    return UnknownModel;
}

double findModelArea(const CActuatorStorage& table, const QString& model)
{
    for (const ActuatorTableEntry& entry : table.entries()) {
        if (entry.Model == model)
            return entry.Area;
    }
    return OtherArea;
}

int modelItemOfCode(const CActuatorStorage& table, uint8_t modelCode)
{
    for (const ActuatorTableEntry& entry : table.entries()) {
        if (entry.ModelCode == modelCode)
            return entry.ModelIndex & 0xFF;
    }
    return UnknownModel;
}
} // namespace ActuatorIntroRules
