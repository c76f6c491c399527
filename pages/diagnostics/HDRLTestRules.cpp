/*
 * Converts HDRL settings and device words: settling seconds to milliseconds, progress bar steps at
 * 24 per second of settling, the start time as zero-padded HH:MM:SS, and position percents to and
 * from signed hundredths words.
 */
#include "HDRLTestRules.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"

#include <algorithm>
#include <cmath>

namespace HDRLTestRules
{

bool settlingValid(double seconds)
{
    return SettlingRange.contains(seconds);
}

uint32_t settlingMs(float seconds)
{
    return DeviceWords::saturateU32(std::trunc(double(seconds) * 1000.0));
}

namespace
{
// A progress bar's steps: whole, from 0 to 65535 (no device word).
int progressSteps(double steps)
{
    if (std::isnan(steps))
        return 0;
    // NaN gives 0. Otherwise truncation and the clamp keep the cast to int in range, so 10 s at 24
    // steps per second gives 240.
    return static_cast<int>(std::clamp(std::trunc(steps), 0.0, 65535.0));
}
}

int progressMaximum(float seconds)
{
    return progressSteps(double(seconds) * 24.0);
}

int progressAt(float seconds, int point)
{
    return progressSteps(double(seconds) * point);
}

QString startTimeText(const QTime& time)
{
    return NumberText::format("%.2d:%.2d:%.2d", time.hour(), time.minute(), time.second());
}

float percentOf(uint16_t word)
{
    // The word is read as signed, so 65436 is -100, which gives -1.00 %.
    return float(int16_t(word)) * 0.01f;
}

uint16_t commandWord(double percent)
{
    // The rounded hundredths go through saturateS16 and are then kept as unsigned bits, so -1.00 %
    // becomes -100 and is stored as 65436.
    return uint16_t(DeviceWords::saturateS16(std::round(percent * 100.0)));
}

} // namespace HDRLTestRules
