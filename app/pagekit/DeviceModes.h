#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The modes a page puts the device in that outlast the page: while one may
// stand, the valve may not do what the user expects of it (it moves on its
// own in a calibration or a test, it stops following the loop signal). The
// program keeps each from the page's write that may have begun it until an
// answered exchange says it ended: a write that ends it, or a read that
// shows the device out of it. Leaving the page, closing a box or a write
// the device did not answer ends nothing.
class DeviceModes : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        ActuatorCalibration,
        StrokeCalibration,
        LoopCalibration,
        StepTest,
        RampTest,
        PartialStrokeTest,
        HdrlDigital,
        TrendsRead,
    };
    static constexpr int ModeCount = 8;

    // A write that may have put the device in `mode` went out (answered or
    // not: one taken with its reply lost begins it all the same). `end`
    // sends the mode's end and reads back as little as it must, without a
    // box; true when the device answered it ended. Closing the program
    // calls it for a mode still standing.
    void begun(Mode mode, std::function<bool()> end);
    // The device answered that `mode` ended (its end taken, or a read of
    // its state out of it).
    void ended(Mode mode);
    bool mayStand(Mode mode) const { return m_standing[size_t(mode)]; }
    // Its end went out and was not answered: the page that began it sends
    // it again when it is shown, until the device answers.
    void endNotAnswered(Mode mode)
    {
        if (m_standing[size_t(mode)])
            m_endOwed[size_t(mode)] = true;
    }
    bool endOwed(Mode mode) const { return m_standing[size_t(mode)] && m_endOwed[size_t(mode)]; }
    bool anyMayStand() const;

    // What the status strip says while `mode` may stand: what the device
    // may still be doing, what it means for the valve, and where to end it.
    static QString notice(Mode mode);
    // The strip's notice of every mode that may stand but `except`, one
    // after another; empty when none.
    QString notice(std::optional<Mode> except = std::nullopt) const;

    // Closing the program: the end of each mode still standing is sent;
    // what the device may still be doing afterwards, as the box asking
    // whether to close says it, or empty when every end was answered.
    QString endForClosing();
    static const QString CloseAnywayQuestion;

    // While one lives the program is closing: the pages left send their
    // ends as ever, but tell of none in a box (the log keeps each). The
    // question whether to close, naming what the device may still be
    // doing, is the one box the user sees.
    class Closing
    {
    public:
        explicit Closing(DeviceModes& modes) : m_modes(modes) { m_modes.m_closing = true; }
        ~Closing() { m_modes.m_closing = false; }
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;

    private:
        DeviceModes& m_modes;
    };
    bool closing() const { return m_closing; }

signals:
    // A mode began or ended: every strip says it again.
    void changed();

private:
    std::array<bool, ModeCount> m_standing {};
    std::array<bool, ModeCount> m_endOwed {};
    std::array<std::function<bool()>, ModeCount> m_end {};
    bool m_closing = false;
};
