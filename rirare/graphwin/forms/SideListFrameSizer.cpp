/*
 * Lets the user move the side list's frame by its top and resize it by its lower and right edges.
 * While no button is held, the pointer's place sets the cursor shape, and that shape then serves
 * as the drag's mode. A held move reads the shape back and either resizes the frame and lines up
 * its buttons or shifts it. So hovering must come before dragging, and the cursor must not be
 * changed from elsewhere during a drag.
 */
#include "rirare/graphwin/forms/SideListFrameSizer.h"

#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace tallix::rirare {

SideListFrameSizer::SideListFrameSizer(QWidget *window, SideList *frame, const RirareProcess &process)
    : QObject(window)
    , m_window(window)
    , m_frame(frame)
    , m_process(process)
{ }

void SideListFrameSizer::placeButtons(double threshold)
{
    QPushButton *editor = m_frame->cmd_showfulllist();
    QPushButton *voteNew = m_frame->Command6();
    const int gap = 16;
    const int closeLeft = m_frame->Image3()->x();
    // The threshold is in twips and applies to the editor button's new left edge; below it both
    // buttons stay put. With the cross at 300 and an editor button 80 wide, the edge is 300 - 80 -
    // 16 = 204.
    if ((closeLeft - editor->width() - gap) * kTwipsPerPixel > threshold) {
        editor->move(closeLeft - editor->width() - gap, editor->y());
        // Placed from the editor button's new position, so that button must move first.
        voteNew->move(editor->x() - voteNew->width() - gap, voteNew->y());
    }
}

void SideListFrameSizer::mouse(QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint p = mouse->position().toPoint();
    const QRect list = m_frame->List1()->geometry();
    if (type == QEvent::MouseButtonPress) {
        m_grab = p;
        return;
    }
    if (type == QEvent::MouseButtonRelease) {
        emit released();
        return;
    }
    // processEvents() below can deliver another move while this one is still at work; the flag
    // makes that nested call return.
    if (m_resizing)
        return;
    const bool held = mouse->buttons() & Qt::LeftButton;
    if (!held) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (p.y() < list.top())
            shape = Qt::SizeAllCursor;
        else if (p.y() > list.bottom() - 200 / kTwipsPerPixel)
            shape = Qt::SizeVerCursor;
        else if (p.x() > list.right())
            shape = Qt::SizeHorCursor;
        // The bottom test above wins over the right one, so the corner is recognised here, where
        // both hold.
        if (p.x() > list.right() && shape == Qt::SizeVerCursor)
            shape = Qt::SizeFDiagCursor;
        if (p.x() < list.left())
            shape = Qt::ArrowCursor;
        m_frame->setCursor(shape);
        return;
    }
    // The shape is not worked out again while the button is held, so a drag keeps its mode when
    // the pointer leaves the edge.
    const Qt::CursorShape shape = m_frame->cursor().shape();
    const double x = p.x() * kTwipsPerPixel;
    const double y = p.y() * kTwipsPerPixel;
    const bool corner = shape == Qt::SizeFDiagCursor && (x > 2000 || y > 1600);
    const bool bottom = shape == Qt::SizeVerCursor && y > 1600;
    const bool right = shape == Qt::SizeHorCursor && x > 2000;
    if (corner || bottom || right) {
        m_resizing = true;
        const QPoint cursor = m_window->mapFromGlobal(mouse->globalPosition().toPoint());
        QRect frame = m_frame->geometry();
        // Height and width have their own limits in a corner drag: at x 3000 and y 1700 twips the
        // height follows the pointer, but the width waits until x passes 5355.
        if (bottom || (corner && y > 1600))
            frame.setHeight(cursor.y() - frame.top());
        if (right || (corner && x > 5355))
            frame.setWidth(cursor.x() - frame.left());
        m_frame->place(frame);
        placeButtons(right ? 3500 : 500);
        // A button is hidden once its right end comes within 200 twips of the frame's; Command6
        // must also have new items to vote on.
        if (right)
            for (QPushButton *b : {m_frame->cmd_showfulllist(), m_frame->Command6()})
                b->setVisible(frame.width() - 200 / kTwipsPerPixel > b->x() + b->width()
                    && (b != m_frame->Command6() || hasNewVotingItems(m_process)));
        emit resized();
        QCoreApplication::processEvents();
    } else if (shape == Qt::SizeAllCursor) {
        // The position is relative to the frame, so its distance from the grab point is the step
        // still to go: a frame at 100, grabbed at 30 with the pointer now at 45, moves to 115.
        const int left = m_frame->x() + p.x() - m_grab.x();
        const double top = movedFrameTop(
            m_frame->y() * kTwipsPerPixel, (p.y() - m_grab.y()) * kTwipsPerPixel, m_window->height() * kTwipsPerPixel);
        m_frame->move(left, int(std::lround(top / kTwipsPerPixel)));
    }
    m_resizing = false;
}

}  // namespace tallix::rirare
