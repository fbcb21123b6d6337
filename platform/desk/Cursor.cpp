/*
 * Hides, confines and moves the mouse cursor for the whole application. Hiding is counted, so
 * nested hide and show calls must balance before the cursor returns. Confinement is an event
 * filter on the application that puts a straying cursor back, and its existence is what marks the
 * cursor as confined. Both share one static state.
 */
#include "platform/desk/Cursor.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

namespace tallix::desk {

namespace {

// Keeps the cursor inside the confinement rectangle while it moves over our windows.
class CursorClip : public QObject
{
public:
    using QObject::QObject;
    QRect rect;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove && rect.isValid()) {
            const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // The right and bottom edges of a QRect are its last pixels: a width of 100 from 0
            // clamps x to 0..99.
            const QPoint kept(
                std::clamp(at.x(), rect.left(), rect.right()), std::clamp(at.y(), rect.top(), rect.bottom()));
            if (kept != at)
                QCursor::setPos(kept);
        }
        return false;
    }
};

struct CursorState
{
    int count = 0;  // shown while 0 or more
    bool overridden = false;
    QPointer<CursorClip> clip;
};

CursorState &state()
{
    static CursorState s;
    return s;
}

// Qt stacks override cursors, so one is pushed only when the count drops from 0 to -1 and popped
// on the way back.
void apply()
{
    CursorState &s = state();
    const bool hide = s.count < 0;
    if (hide && !s.overridden) {
        QApplication::setOverrideCursor(Qt::BlankCursor);
        s.overridden = true;
    } else if (!hide && s.overridden) {
        QApplication::restoreOverrideCursor();
        s.overridden = false;
    }
}

}  // namespace

int hideCursor()
{
    --state().count;
    apply();
    return state().count;
}

int showCursor()
{
    ++state().count;
    apply();
    return state().count;
}

int cursorDisplayCount()
{
    return state().count;
}

void confineCursor(const QRect &rect)
{
    CursorState &s = state();
    if (!s.clip) {
        s.clip = new CursorClip(qApp);
        qApp->installEventFilter(s.clip);
    }
    s.clip->rect = rect.normalized();
    const QPoint at = QCursor::pos();
    if (!s.clip->rect.contains(at))
        QCursor::setPos(std::clamp(at.x(), s.clip->rect.left(), s.clip->rect.right()),
            std::clamp(at.y(), s.clip->rect.top(), s.clip->rect.bottom()));
}

void releaseCursor()
{
    // Deleting the filter also removes it from the application and clears the guarded pointer.
    if (state().clip)
        delete state().clip.data();
}

bool cursorConfined()
{
    return !state().clip.isNull();
}

void setCursorPos(const QPoint &pos)
{
    QCursor::setPos(pos);
}

}  // namespace tallix::desk
