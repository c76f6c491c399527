/*
 * Shared rules of the step, ramp and partial stroke pages: one position check, the fixed-point
 * scaling of signal and pressure words, and the short status text a run shows when it lost
 * samples.
 */
#include "DiagnosticTestRules.h"

#include <utility>

namespace DiagnosticTestRules
{

bool positionValid(double percent)
{
    return PositionRange.contains(percent);
}

double percentOf(int16_t word)
{
    return word * 0.01;
}

double pressureOf(int16_t word, double fullScale)
{
    // The word is taken in hundredths twice: word 5000 is 50 % of the full scale, so a full scale
    // of 10 gives 5.0. The unsigned overload below does the same for words above 32767.
    return word * 0.01 * fullScale * 0.01;
}

double pressureOf(uint16_t word, double fullScale)
{
    return word * 0.01 * fullScale * 0.01;
}

QString samplesLost(int lost)
{
    return lost == 1 ? QStringLiteral("1 sample lost") : QStringLiteral("%1 samples lost").arg(lost);
}

QString lostSamplesStatus(const QString& stage, int lost)
{
    static const std::pair<QString, QString> shortStages[] = {
        { QStringLiteral("Test completed"), QStringLiteral("Completed") },
        { QStringLiteral("Retrieving signature"), QStringLiteral("Retrieving") },
        { QStringLiteral("Signature retrieved"), QStringLiteral("Retrieved") },
    };
    // A write not answered is said first: the field holds little more.
    if (stage == QLatin1String("Stop not answered"))
        return QStringLiteral("Stop unanswered: %1").arg(samplesLost(lost));
    // Every sample lost: nothing was retrieved, however the read-out ended.
    if (stage == QLatin1String("Signature not retrieved"))
        return QStringLiteral("Not retrieved: %1").arg(samplesLost(lost));
    if (stage == QLatin1String("Reverse not answered"))
        return QStringLiteral("Reverse unanswered: %1 lost").arg(lost);
    QString shown = stage;
    // Only the three listed stages are shortened, and any other stage is shown as given, so ("Test
    // completed", 3) gives "Completed: 3 samples lost (gaps)".
    for (const auto& [full, brief] : shortStages) {
        if (stage == full)
            shown = brief;
    }
    return QStringLiteral("%1: %2 (gaps)").arg(shown, samplesLost(lost));
}

} // namespace DiagnosticTestRules
