#include "partial_stroke/CPSTCompareReport.h"

#include "core/ModuleStateGuard.h"
#include "core/SettingsComparison.h"

CPSTCompareReport::CPSTCompareReport()
{
    ModuleStateGuard moduleState;
}

CPSTCompareReport::CPSTCompareReport(const CPSTCompareReport& other) = default;
CPSTCompareReport& CPSTCompareReport::operator=(const CPSTCompareReport& other) = default;
CPSTCompareReport::~CPSTCompareReport() = default;

bool CPSTCompareReport::SameSettings() const
{
    // The time to target setting may differ: the device judges each test by its own.
    return ::SameSettings(m_strStartPosition1, m_strStartPosition2, m_strStopPosition1, m_strStopPosition2,
        m_strTestDuration1, m_strTestDuration2, m_strBreakAwayUnit1, m_strBreakAwayUnit2);
}
