/*
 * Initial warning: the held one while the full warning equals the held full; otherwise
 * InitialShare times the full.
 */
#include "CounterWarnings.h"

namespace CounterWarnings
{

double initialWarning(double fullWarning)
{
    return InitialShare * fullWarning;
}

double shownInitialWarning(double fullWarning, double heldFull, double heldInitial)
{
    return fullWarning == heldFull ? heldInitial : initialWarning(fullWarning);
}

} // namespace CounterWarnings
