#include "ScreenPainting.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
int holders = 0;

// Swallows what makes a window paint itself onto the screen: the expose of a
// window shown and the update request that follows a change. A widget still
// counts as shown and mapped, its geometry and layouts as on screen.
class LeaveOutScreenPainting : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (holders > 0)
            return false;
        switch (event->type()) {
        case QEvent::UpdateRequest:
            return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        case QEvent::Expose:
            if (watched->isWindowType()) {
                // The window is mapped all the same: what waits for that
                // still goes on.
                auto* window = static_cast<QWindow*>(watched);
                if (window->isExposed())
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (widget->windowHandle() == window)
                            widget->setAttribute(Qt::WA_Mapped);
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};
}

void ScreenPainting::leaveOutByDefault()
{
    static LeaveOutScreenPainting filter;
    qApp->installEventFilter(&filter);
}

bool ScreenPainting::on()
{
    return holders > 0;
}

ScreenPainting::ScreenPainting()
{
    if (holders++ > 0)
        return;
    // What was left out so far is painted at the next turn of the event
    // loop, whole, as a real screen would have it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        window->setAttribute(Qt::WA_Mapped);
        window->update();
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
}

ScreenPainting::~ScreenPainting()
{
    --holders;
}
