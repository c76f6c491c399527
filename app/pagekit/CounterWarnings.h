#pragma once

// The initial warning that goes with a counter's full warning, for every
// health page that shows a counter against the two warnings the device holds.
namespace CounterWarnings
{
// The share of a full warning the user sets that its initial warning takes.
constexpr double InitialShare = 0.9;

// The initial warning a full warning the user changes brings: 90 % of it.
double initialWarning(double fullWarning);

// The initial warning shown beside a full warning: the one the device holds
// (`heldInitial`) while the full warning is the device's own (`heldFull`),
// set back to it included; 90 % of any other.
double shownInitialWarning(double fullWarning, double heldFull, double heldInitial);

// A counter's two warnings as the device last gave them.
struct Held {
    double full = 0.0;
    double initial = 0.0;

    double initialFor(double fullWarning) const { return shownInitialWarning(fullWarning, full, initial); }
};
} // namespace CounterWarnings
