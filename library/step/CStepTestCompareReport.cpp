/*
 * Builds, copies and destroys the step compare record and tells whether its two files share
 * settings.
 */
#include "step/CStepTestCompareReport.h"

#include "core/ModuleStateGuard.h"
#include "core/SettingsComparison.h"

CStepTestCompareReport::CStepTestCompareReport()
{
    ModuleStateGuard moduleState;
}

CStepTestCompareReport::CStepTestCompareReport(const CStepTestCompareReport& other) = default;
CStepTestCompareReport& CStepTestCompareReport::operator=(const CStepTestCompareReport& other) = default;
CStepTestCompareReport::~CStepTestCompareReport() = default;

bool CStepTestCompareReport::SameSettings() const
{
    // The global qualifier reaches the free comparison rather than this member; the pairs go
    // start, stop, hold, sensor, single-acting, unit.
    return ::SameSettings(m_strStartPosition1, m_strStartPosition2, m_strStopPosition1, m_strStopPosition2,
        m_strHoldTime1, m_strHoldTime2, m_bPressureSensor1, m_bPressureSensor2, m_bSingleActing1, m_bSingleActing2,
        m_strPressureUnit1, m_strPressureUnit2);
}
