#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

// The system's double-click interval set for one test, and set back after it.
class ScopedDoubleClickInterval
{
public:
    explicit ScopedDoubleClickInterval(int ms)
        : m_before(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
    }
    ~ScopedDoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_before); }
    ScopedDoubleClickInterval(const ScopedDoubleClickInterval&) = delete;
    ScopedDoubleClickInterval& operator=(const ScopedDoubleClickInterval&) = delete;

private:
    int m_before;
};

// The user's mouse resting on one spot of a window: each press goes to the
// widget under that spot at the moment it comes, and its release to the
// widget that took the press, as the window system routes them. A page
// swapped in between two clicks gets the second one wherever it has a
// control at that spot.
class ScreenPointer
{
public:
    // Resting over the middle of `widget`.
    explicit ScreenPointer(QWidget& widget)
        : m_window(widget.window())
        , m_at(widget.mapTo(widget.window(), widget.rect().center()))
    {
    }

    // What lies under the spot now.
    QWidget* under() const { return m_window->childAt(m_at); }

    void press() { m_pressed = send(under(), QEvent::MouseButtonPress, Qt::LeftButton); }
    void release()
    {
        send(m_pressed, QEvent::MouseButtonRelease, Qt::NoButton);
        m_pressed = nullptr;
    }
    void click()
    {
        press();
        release();
    }
    // The second click of a double-click as the window system gives it: the
    // press, then the double-click event to the same widget, then the release.
    void secondClickOfDoubleClick()
    {
        press();
        send(m_pressed, QEvent::MouseButtonDblClick, Qt::LeftButton);
        release();
    }
    void doubleClick()
    {
        click();
        secondClickOfDoubleClick();
    }

private:
    QWidget* send(QWidget* target, QEvent::Type type, Qt::MouseButtons held)
    {
        if (!target)
            return nullptr;
        const QPointF local = target->mapFrom(m_window, m_at);
        QMouseEvent event(type, local, m_window->mapToGlobal(QPointF(m_at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return target;
    }

    QPointer<QWidget> m_window;
    QPoint m_at;
    QPointer<QWidget> m_pressed;
};
