#pragma once

#include "controls/PlotChannelData.h"

#include <QString>

#include <functional>

// The kind of result a data file holds, known from the file itself: each
// kind of file carries channels no other kind has (a ramp file its curves
// against command, an HDRL file its cycle channels, a trends file its span
// and the copies of its longer periods...). A file renamed to another
// extension still says what it is, so a page can refuse a result of
// another kind before reading anything from it.
enum class ResultFileKind {
    Unknown, // marks of no kind: judged by the page's own checks alone
    StepTest,
    RampTest,
    PartialStrokeTest,
    HDRLTest,
    DataLogger,
    Trends,
    StrokeCurve,
};

// What such a file holds, as a sentence names it: "a ramp test result".
QString ResultFileKindText(ResultFileKind kind);

// The kind a file of these channels holds (a lookup by name, case ignored,
// nullptr for a channel the file lacks). The marks are read from the most
// telling down: a ramp file also holds every channel of a step file, and
// both hold the signals of a partial stroke file; the partial stroke file
// alone keeps results without the step's pressure-against-position curves.
// A file of none of them (damaged, or some other plot's file) is Unknown.
ResultFileKind IdentifyResultFile(const std::function<const PlotChannelData*(const QString& name)>& lookup);

// Refuses, with ComError, a file that holds a result of another kind than
// `expected`: "This file holds a ramp test result, not a step test result."
// A file of no known kind passes, for the page's own checks to judge.
void RefuseOtherResultKind(
    ResultFileKind expected, const std::function<const PlotChannelData*(const QString& name)>& lookup);
