/*
 * Turns mouse events on registered panels into a drag with a rubber band, and moves the real panel
 * only at the release. The press stores which widget will move and how far the pointer is from its
 * corner; the moves shift the outline by that offset, and the release asks whether the place takes
 * a drop before the panel goes there. Panels and drop frames must be registered first, since
 * events of other widgets are passed on. Offsets are kept in twips while widgets are placed in
 * pixels.
 */
#include "rirare/graphwin/forms/PanelDragger.h"

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>

namespace tallix::rirare {

PanelDragger::PanelDragger(QWidget *window, const GraphScene &scene)
    : m_window(window)
    , m_scene(scene)
{ }

PanelDragger::~PanelDragger() = default;

void PanelDragger::addPanel(QWidget *panel, QWidget *moves)
{
    m_panels.append(Panel{panel, moves ? moves : panel});
}

void PanelDragger::addDropFrame(QWidget *frame)
{
    m_dropFrames.append(frame);
}

const PanelDragger::Panel *PanelDragger::find(const QObject *watched) const
{
    for (const Panel &p : m_panels)
        if (p.panel == watched)
            return &p;
    return nullptr;
}

bool PanelDragger::filter(QObject *watched, QEvent *event)
{
    const Panel *found = find(watched);
    if (!found)
        return false;
    QWidget *panel = found->panel;
    QWidget *moving = found->moves;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A locked press is reported as handled, so the panel itself does not get it, and
        // m_pressed is left alone.
        if (m_locked)
            return true;
        const QPointF at = static_cast<QMouseEvent *>(event)->position() * kTwipsPerPixel;
        // The press is measured from the pressed widget's corner. An inner part adds its own
        // position, so that the offset can be taken for the outer panel that moves.
        const QPointF inner = moving != panel ? QPointF(panel->pos()) * kTwipsPerPixel : QPointF();
        m_offset = panelGrabOffset(at, inner);
        m_source = moving;
        m_pressed = panel;
        if (!m_outline)
            m_outline = new QRubberBand(QRubberBand::Rectangle, m_window);
        m_outline->setGeometry(moving->geometry());
        m_outline->show();
        m_outline->raise();
        return true;
    }
    case QEvent::MouseMove: {
        if (m_pressed != panel || !m_outline || !m_outline->isVisible())
            return false;
        // The event's own position is relative to the pressed panel, so the global one is mapped
        // to the window, where the outline lives.
        const QPoint at
            = m_window->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        m_outline->move(at - QPoint(pixelsOf(m_offset.x()), pixelsOf(m_offset.y())));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_pressed != panel)
            return false;
        // Only the pressed state ends here; m_source and m_offset stay, as drop() needs them and
        // source() and offset() report them afterwards.
        m_pressed = nullptr;
        if (m_outline)
            m_outline->hide();
        drop(m_window->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

bool PanelDragger::takesDrop(const QPoint &at) const
{
    // childAt() can return the outline itself when it is still up; it then counts as the bare
    // window and the graph elements decide.
    QWidget *under = m_window->childAt(at);
    if (m_outline && under == m_outline)
        under = nullptr;
    if (!under || under == m_window) {
        static const QStringList kDropFamilies = {QStringLiteral("graphTitle"),
            QStringLiteral("criteria1Label"),
            QStringLiteral("criteria2Label"),
            kXAxisLabel,
            kYAxisLabel,
            QStringLiteral("overLayText"),
            QStringLiteral("labelRisk"),
            QStringLiteral("labelRiskRound2"),
            QStringLiteral("labelRiskRound3")};
        const QPointF twips = QPointF(at) * kTwipsPerPixel;
        const GraphElement *top = nullptr;
        // The loop does not stop at the first hit: the last label or picture that contains the
        // point wins. Elements of other kinds are looked through, and a point with no hit takes
        // the drop.
        for (const GraphElement *e : m_scene.paintingOrder())
            if ((e->kind == ElementKind::Label || e->kind == ElementKind::Picture)
                && e->rect().contains(twips))
                top = e;
        return !top || kDropFamilies.contains(top->family);
    }
    if (m_dropFrames.contains(under))
        return true;
    // A frame's caption is the frame.
    return m_dropFrames.contains(under->parentWidget()) && qobject_cast<QLabel *>(under);
}

bool PanelDragger::drop(const QPoint &at)
{
    // Anything else leaves the panel where it was.
    if (!m_source || !takesDrop(at))
        return false;
    const QPointF place = panelDropPlace(QPointF(at) * kTwipsPerPixel, m_offset);
    m_source->move(pixelsOf(place.x()), pixelsOf(place.y()));
    return true;
}

}  // namespace tallix::rirare
