/*
 * Keeps three arrays indexed by the Mode value: whether the device may still stand in each mode,
 * the callback that ends it, and whether an end is owed. begun and ended flip the standing flag
 * and emit changed only on a real transition, so strips redraw once per change. notice builds
 * status text from the standing flags. endForClosing calls each standing mode's stored end and,
 * through ended, clears those the device confirms, returning the notice of what is left.
 */
#include "DeviceModes.h"

#include <QStringList>

#include <exception>

void DeviceModes::begun(Mode mode, std::function<bool()> end)
{
    const size_t k = size_t(mode);
    // A repeated begin replaces the stored end and clears any owed end even when the mode already
    // stands; only the signal is skipped.
    m_end[k] = std::move(end);
    m_endOwed[k] = false;
    if (m_standing[k])
        return;
    m_standing[k] = true;
    emit changed();
}

void DeviceModes::ended(Mode mode)
{
    const size_t k = size_t(mode);
    // The owed flag is cleared before the check, so no owed end outlives an ended call.
    m_endOwed[k] = false;
    if (!m_standing[k])
        return;
    m_standing[k] = false;
    emit changed();
}

bool DeviceModes::anyMayStand() const
{
    for (bool standing : m_standing) {
        if (standing)
            return true;
    }
    return false;
}

QString DeviceModes::notice(Mode mode)
{
    switch (mode) {
    case Mode::ActuatorCalibration:
        return QStringLiteral("The device may still be in its actuator calibration: the valve may move on its own. "
                              "Open Actuator /Stroke /Friction to end it.");
    case Mode::StrokeCalibration:
        return QStringLiteral("The device may still be in its stroke calibration: the valve may move on its own. "
                              "Open Stroke to end it.");
    case Mode::LoopCalibration:
        return QStringLiteral("The device may still be in its loop calibration: the valve may not follow the loop "
                              "signal. Open Analog Input to end it.");
    case Mode::StepTest:
        return QStringLiteral("The device may still be running a step test: the valve may move on its own. Open "
                              "Step Test to stop it.");
    case Mode::RampTest:
        return QStringLiteral("The device may still be running a ramp test: the valve may move on its own. Open "
                              "Ramp Test to stop it.");
    case Mode::PartialStrokeTest:
        return QStringLiteral("The device may still be running a partial stroke test: the valve may move on its own. "
                              "Open Partial Stroke Test to stop it.");
    case Mode::HdrlDigital:
        return QStringLiteral("The device may still be in the digital mode HDRL set: the valve may not follow the "
                              "loop signal. Open HDRL to end it.");
    case Mode::TrendsRead:
        return QStringLiteral("The device may still be in its trend read mode: the valve follows its command, but "
                              "the device may not record trends. Open Trends to end it.");
    }
    return {};
}

QString DeviceModes::notice(std::optional<Mode> except) const
{
    QStringList notices;
    for (int k = 0; k < ModeCount; ++k) {
        // An empty optional never compares equal to a Mode, so with no exception every standing
        // mode is listed, in enum order.
        if (m_standing[size_t(k)] && Mode(k) != except)
            notices << notice(Mode(k));
    }
    return notices.join(QLatin1Char(' '));
}

const QString DeviceModes::CloseAnywayQuestion = QStringLiteral("%1\n\nClose the program all the same?");

QString DeviceModes::endForClosing()
{
    for (int k = 0; k < ModeCount; ++k) {
        // An end that answers the device ended the mode ends it here, as
        // anywhere; one without an answer leaves it standing.
        if (!m_standing[size_t(k)] || !m_end[size_t(k)])
            continue;
        // An end that fails on its way out has not ended anything.
        try {
            // True goes through ended, which emits changed; false, or a thrown std::exception,
            // keeps the mode standing and its notice in the result.
            if (m_end[size_t(k)]())
                ended(Mode(k));
        } catch (const std::exception&) {
        }
    }
    return notice();
}

#include "moc_DeviceModes.cpp"
