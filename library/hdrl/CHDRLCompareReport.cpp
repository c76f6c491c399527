/*
 * Construction, copy and destruction of the HDRL compare record, and its one settings check.
 */
#include "hdrl/CHDRLCompareReport.h"

#include "core/ModuleStateGuard.h"

CHDRLCompareReport::CHDRLCompareReport()
{
    ModuleStateGuard moduleState;
}

CHDRLCompareReport::CHDRLCompareReport(const CHDRLCompareReport& other) = default;
CHDRLCompareReport& CHDRLCompareReport::operator=(const CHDRLCompareReport& other) = default;
CHDRLCompareReport::~CHDRLCompareReport() = default;

bool CHDRLCompareReport::SameSettings() const
{
    // The times are compared as text, so "1.0" and "1" count as different settings.
    return m_strPosSettlingTime1.toQString() == m_strPosSettlingTime2.toQString();
}
