#pragma once

#include "controls/Plot.h"

#include <QString>

// The readings a run lost, as its plot holds them: each a point at its own
// time with no value, where the trace breaks. A file keeps them as it keeps
// every point, so a loaded file counts them as its run did; a file of an
// earlier build that kept none counts none.
struct LostSamples {
    int file1 = 0;
    // A compare's second file, on the channels named with "2" or "_2" (a
    // ramp's closing pressures "PvPPort1_2" and "PvPPort2_2" are its own).
    int file2 = 0;
    bool compare = false;
    bool any() const { return file1 > 0 || file2 > 0; }
};

// The samples lost on the plot's channels: on each file's channel that lost
// the most (every channel a sample feeds loses it alike). Breaks drawn on
// purpose (a point with no time) and a compare's differences are no samples.
LostSamples LostSamplesIn(const IPlotPtr& plot);

// What a report or a page says of them: "12 samples lost: the gaps in the
// plot are missing readings, not valve movement."; for a compare, each
// file's; empty when none was lost.
QString LostSamplesNote(const LostSamples& lost);
