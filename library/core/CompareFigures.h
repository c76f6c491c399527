#pragma once

#include <QString>

// A row of both files' figures beside one unit column, on a compare page and
// on paper: files of one unit show the unit once in the column; files of two
// show each figure with its own unit ("12.50 psi", "0.86 bar") and the column
// empty, so that no figure reads in the other file's unit. A figure that is
// not there (" - ", "-" or empty) takes no unit.
struct CompareUnitRow {
    QString value1;
    QString value2;
    QString unit;
};
CompareUnitRow CompareFiguresInUnits(
    const QString& value1, const QString& unit1, const QString& value2, const QString& unit2);
