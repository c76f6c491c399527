#pragma once

#include "automation/AutoString.h"
#include "controls/Plot.h"

#include <cstdint>

// A custom characterization curve: the device tag that names its file.
class CStrokeCharacterizationReport
{
public:
    CStrokeCharacterizationReport();
    CStrokeCharacterizationReport(const CStrokeCharacterizationReport& other);
    CStrokeCharacterizationReport& operator=(const CStrokeCharacterizationReport& other);
    ~CStrokeCharacterizationReport();

    // Proposes "<tag>_Y_M_D_<h>h_<m>m.curve", asks where, and writes the
    // plot's data file there as it stands ("CharCurve" alone). Cancel writes
    // nothing; a failure shows "File save error." and leaves an old file as
    // it was.
    void SaveStrokeCustom(IPlotPtr plot) const;
    // Asks for a ".curve" file; on OK draws its curve in place of the
    // plot's. A file that cannot be read or holds no curve the editor can
    // hold (CharacterizationCurve::checkFile) shows "File open error." with
    // the file and the reason, logs them, and leaves the plot as it was.
    // Cancel leaves the plot alone. The record does not change.
    void LoadStrokeCustom(IPlotPtr plot) const;

    AutoString m_strTag { "" }; // device tag
};
