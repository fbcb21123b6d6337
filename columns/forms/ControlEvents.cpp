/*
 * Turns Qt events into click, lost-focus and double-click callbacks for widgets, and builds the
 * small controls that go with them. The on... functions install a filter object that is a child of
 * the control, so a handler lives as long as its control and needs no removal. Whatever a handler
 * captures must therefore outlive the control. Null controls are ignored by these functions.
 */
#include "columns/forms/ControlEvents.h"

#include "platform/chart/Wingdings.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace tallix::columns {

namespace {

// Joins a left press and the release that follows into one click, remembering the press in
// m_pressed between the two events. A press with another button clears the flag, so a mixed pair
// does not count.
class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *control, std::function<void()> handler)
        : QObject(control)
        , m_handler(std::move(handler))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // An event filter sees mouse events even while its widget is disabled, so that has to be
        // tested here.
        if (!w || !w->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Qt sends the release to the widget that took the press even when the pointer has
            // left it, so the position decides. On a patch 24 wide and 18 high, a release at (30,
            // 5) is outside and cancels the click.
            const bool inside = w->rect().contains(mouse->position().toPoint());
            if (m_pressed && mouse->button() == Qt::LeftButton && inside) {
                // Cleared before the handler runs, because a handler may open a dialogue with its
                // own event loop.
                m_pressed = false;
                m_handler();
                return true;
            }
            m_pressed = false;
        }
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_pressed = false;
};

// Runs a handler on one kind of event of the control and lets the event go on.
class EventFilter : public QObject
{
public:
    EventFilter(QObject *control, QEvent::Type type, std::function<void()> handler)
        : QObject(control)
        , m_type(type)
        , m_handler(std::move(handler))
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

}  // namespace

void onLostFocus(QWidget *control, std::function<void()> handler)
{
    if (control)
        control->installEventFilter(new EventFilter(control, QEvent::FocusOut, std::move(handler)));
}

void onDoubleClick(QWidget *control, std::function<void()> handler)
{
    if (!control)
        return;
    // A list's clicks reach its viewport.
    QObject *target = control;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        target = area->viewport();
    // The filter belongs to the control though it watches the viewport; the viewport is the
    // control's child, so both go together.
    target->installEventFilter(new EventFilter(control, QEvent::MouseButtonDblClick, std::move(handler)));
}

void onMouseClick(QWidget *control, std::function<void()> handler)
{
    if (!control)
        return;
    control->installEventFilter(new ClickFilter(control, std::move(handler)));
}

QWidget *makeColourPatch(const QString &name, QWidget *parent)
{
    auto *patch = new QFrame(parent);
    patch->setObjectName(name);
    patch->setFrameShape(QFrame::Box);
    patch->setFixedSize(24, 18);
    // Without this the frame would show its parent's background instead of the colour set in its
    // palette.
    patch->setAutoFillBackground(true);
    patch->setCursor(Qt::PointingHandCursor);
    return patch;
}

QAction *menuEntry(QMenu *menu, const QString &name, const QString &caption, bool checkable)
{
    // Asking again for a name returns the first action as it stands; the caption and checkable
    // arguments are then ignored.
    if (auto *existing = menu->findChild<QAction *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    action->setCheckable(checkable);
    menu->addAction(action);
    return action;
}

QLabel *makeTickLabel(QWidget *parent)
{
    auto *tick = new QLabel(chart::wingdingsSymbol(chart::kWingdingsTick), parent);
    tick->setObjectName(QStringLiteral("theTick"));
    QFont tickFont = tick->font();
    tickFont.setPointSize(36);
    tickFont.setBold(true);
    tick->setFont(tickFont);
    tick->setCursor(Qt::PointingHandCursor);
    return tick;
}

}  // namespace tallix::columns
