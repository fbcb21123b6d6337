/*
 * Passes wheel turns over one watched widget to a callback. A single static event filter holds the
 * hooked window, the watched widget and the callback; hooking replaces all three, and unhooking
 * clears them. The same filter watches the window itself, so that its closing or hiding releases
 * the hook.
 */
#include "rirare/dataio/forms/ScrollMouseControl.h"

#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace tallix::rirare {

namespace {

// Hands wheel turns to the hooked window and lets every event go on unchanged; unhooks when the
// window closes or goes away.
class WheelForwarder : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<QWidget> window;
    QPointer<QWidget> target;
    MouseWheelMethod mouseWheel;
};

WheelForwarder &forwarder()
{
    static WheelForwarder instance;
    return instance;
}

int keysOf(const QWheelEvent &event)
{
    // The original key-state bits: left 1, right 2, shift 4, control 8, middle 16.
    int keys = 0;
    // The bits add up: the left button held with Control gives 1 + 8 = 9.
    const Qt::MouseButtons buttons = event.buttons();
    keys |= buttons.testFlag(Qt::LeftButton) ? 1 : 0;
    keys |= buttons.testFlag(Qt::RightButton) ? 2 : 0;
    keys |= event.modifiers().testFlag(Qt::ShiftModifier) ? 4 : 0;
    keys |= event.modifiers().testFlag(Qt::ControlModifier) ? 8 : 0;
    keys |= buttons.testFlag(Qt::MiddleButton) ? 16 : 0;
    return keys;
}

bool WheelForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target && event->type() == QEvent::Wheel && mouseWheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = wheel->globalPosition().toPoint();
        // The call runs on a copy because the callback may unhook or hook another window, which
        // would replace the stored function while it is running.
        const MouseWheelMethod call = mouseWheel;
        call(keysOf(*wheel), wheel->angleDelta().y(), at.x(), at.y());
    } else if (watched == window && (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
        UnhookMouseWheel();
    }
    return false;
}

}  // namespace

void HookMouseWheel(QWidget *window, MouseWheelMethod mouseWheel, QWidget *watched)
{
    UnhookMouseWheel();
    if (!window)
        return;
    WheelForwarder &f = forwarder();
    f.window = window;
    f.target = watched ? watched : window;
    f.mouseWheel = std::move(mouseWheel);
    // One installation serves both purposes when the window is its own target.
    f.window->installEventFilter(&f);
    if (f.target != f.window)
        f.target->installEventFilter(&f);
}

void UnhookMouseWheel()
{
    WheelForwarder &f = forwarder();
    // The guarded pointers turn null when a widget is destroyed, so only living widgets are asked
    // to drop the filter.
    if (f.window)
        f.window->removeEventFilter(&f);
    if (f.target)
        f.target->removeEventFilter(&f);
    f.window = nullptr;
    f.target = nullptr;
    f.mouseWheel = {};
}

bool mouseWheelHooked()
{
    return forwarder().window != nullptr;
}

QWidget *hookedWindow()
{
    return forwarder().window;
}

}  // namespace tallix::rirare
