/*
 * Builds and runs a small framed list inside another window, with its own mouse handling for
 * moving and resizing. The constructor creates the widgets hidden, and the first open() gives them
 * size, font and place. After that the frame's mouse events come through the event filter to
 * frameMouse, which moves or resizes the frame and then lays out its contents again. The end of a
 * drag is announced by dragged(); what the buttons do is left to whoever connects them.
 */
#include "rirare/specialvotes/forms/BalanceListPopup.h"

#include "rirare/specialvotes/forms/SpecialVoteSupport.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace tallix::rirare {

// The window is the Qt parent of this object and of the frame, and the frame is that of the list
// and buttons, so the raw pointers need no delete here.
BalanceListPopup::BalanceListPopup(RirareProcess &process, QWidget *window)
    : QObject(window)
    , m_process(process)
    , m_window(window)
    , m_frame(new QFrame(window))
{
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setAutoFillBackground(true);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // as the mouse passes over an edge.
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    auto *frameTitle = new QLabel(QStringLiteral("List items plotted"), m_frame);
    QFont bold = frameTitle->font();
    bold.setBold(true);
    frameTitle->setFont(bold);
    frameTitle->move(8, 4);
    frameTitle->adjustSize();
    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_voteNew = rowButton(m_frame, QStringLiteral("Vote &New"), QStringLiteral("cmd_VoteNew"));
    m_listEditor = rowButton(m_frame, QStringLiteral("List &Editor"), QStringLiteral("cmd_ShowFullList"));
    m_close = rowButton(m_frame, QStringLiteral("X"), QStringLiteral("Image3"));
    m_close->setToolTip(QStringLiteral("Close the list"));
    m_frame->hide();
}

void BalanceListPopup::open()
{
    // The measures are taken from the window as it is at the first opening. Later openings only
    // show the frame again, so a place or size given by the mouse is kept.
    if (!m_laidOut) {
        m_laidOut = true;
        m_frame->resize(
            int(0.85 * m_window->width()), std::max(110, 30 + m_listEditor->height() + m_voteNew->height() + 12));
        layOut();
        QFont font(m_process.sideListFontName);
        // setPointSizeF needs a size above zero, so an unset size falls back to 12.
        font.setPointSizeF(m_process.sideListFontSize > 0 ? m_process.sideListFontSize : 12);
        font.setBold(m_process.sideListFontBold);
        font.setItalic(m_process.sideListFontItalic);
        m_list->setFont(font);
        const int height = m_window->height();
        // In a window 800 high, position 1 puts the top at 80; another position puts a frame 110
        // high at 800 - 110 - 33 = 657, near the bottom.
        const int top = m_process.listPopupPosition == 1 ? int(0.1 * height) : height - m_frame->height() - 33;
        m_frame->move(m_window->width() / 2 - m_frame->width() / 2, top);
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
        fitScrollBar();
    }
    m_frame->show();
}

void BalanceListPopup::layOut()
{
    const int buttons = std::max(m_voteNew->width(), m_listEditor->width());
    // The 22 pixels left above the list are also the strip frameMouse takes as the handle for
    // moving, so changing this top changes the handle.
    m_list->setGeometry(4, 22, std::max(1, m_frame->width() - 16 - buttons), std::max(1, m_frame->height() - 26));
    m_close->move(m_frame->width() - m_close->width() - 4, 2);
    m_listEditor->move(m_frame->width() - m_listEditor->width() - 4, 30);
    m_voteNew->move(m_frame->width() - m_voteNew->width() - 4, 30 + m_listEditor->height() + 4);
}

void BalanceListPopup::fitScrollBar()
{
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_list->item(i)->text() + QStringLiteral("  ")));
    // The range is what does not fit: a widest entry of 500 in a viewport of 300 gives 0 to 200.
    // When everything fits the range is left as it is.
    if (widest > m_list->viewport()->width())
        m_list->horizontalScrollBar()->setRange(0, widest - m_list->viewport()->width());
}

bool BalanceListPopup::eventFilter(QObject *watched, QEvent *event)
{
    // The type check is what makes the cast valid: these three types arrive as QMouseEvent.
    if (watched == m_frame
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseMove))
        return frameMouse(static_cast<QMouseEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool BalanceListPopup::frameMouse(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int edge = 6;
    const auto modeAt = [&](QPoint p) {
        // The order settles the corners: the bottom edge comes first, so the bottom right corner
        // changes the height, and the right edge comes before the title, so the top right corner
        // changes the width.
        if (p.y() >= m_frame->height() - edge)
            return Drag::Height;
        if (p.x() >= m_frame->width() - edge)
            return Drag::Width;
        if (p.y() < m_list->y())
            return Drag::Move;
        return Drag::None;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() != Qt::LeftButton)
            return false;
        m_drag = modeAt(at);
        m_dragStart = at;
        // A press that starts no drag is passed on to the frame.
        return m_drag != Drag::None;
    case QEvent::MouseButtonRelease:
        if (m_drag == Drag::None)
            return false;
        m_drag = Drag::None;
        // Sent for each drag that ends, even when the mouse did not move between press and
        // release.
        Q_EMIT dragged();
        return true;
    case QEvent::MouseMove: {
        if (m_drag == Drag::None) {
            const Drag over = modeAt(at);
            m_frame->setCursor(over == Drag::Move ? Qt::SizeAllCursor
                    : over == Drag::Width        ? Qt::SizeHorCursor
                    : over == Drag::Height       ? Qt::SizeVerCursor
                                                 : Qt::ArrowCursor);
            return false;
        }
        if (m_drag == Drag::Move) {
            // The position is relative to the frame, which moves along, so the distance from the
            // press point is what has to be added. With the frame at x 100, pressed at 20 and now
            // at 30, it goes to 110.
            const QPoint to = m_frame->pos() + at - m_dragStart;
            // The inner max keeps the upper limit from falling below 0 when the frame is larger
            // than the window; std::clamp requires ordered limits.
            m_frame->move(std::clamp(to.x(), 0, std::max(0, m_window->width() - m_frame->width())),
                std::clamp(to.y(), 0, std::max(0, m_window->height() - m_frame->height())));
        } else if (m_drag == Drag::Height && at.y() > twipsToPixels(1600, m_window, true)) {
            // Below the minimum the size simply stays as it was, and the frame cannot grow past
            // the window's bottom. The 2 extra pixels keep the pointer inside the edge strip.
            m_frame->resize(m_frame->width(), std::min(at.y() + 2, m_window->height() - m_frame->y()));
        } else if (m_drag == Drag::Width && at.x() > twipsToPixels(3000, m_window)) {
            m_frame->resize(std::min(at.x() + 2, m_window->width() - m_frame->x()), m_frame->height());
        }
        // The list and buttons are placed from the frame's size, and the scroll range from the
        // list's width, so both follow in this order.
        layOut();
        fitScrollBar();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tallix::rirare
