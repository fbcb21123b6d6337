#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>

class QEvent;
class QObject;
class QRubberBand;
class QWidget;

// Moves the matrix graph's floating panels: a press on a panel begins a drag, an outline follows
// the pointer while it is held, and the release drops the panel there when the place under it
// takes a drop: the window itself, a panel's frame, or a graph element with a drop rule.
namespace tallix::rirare {

class GraphScene;

class PanelDragger
{
public:
    PanelDragger(QWidget *window, const GraphScene &scene);
    ~PanelDragger();

    // A panel that moves itself, or an inner part (moves: the panel it moves).
    void addPanel(QWidget *panel, QWidget *moves = nullptr);
    // A frame a panel may be dropped on; a caption standing on it counts as the frame.
    void addDropFrame(QWidget *frame);
    // While locked a press on a panel is taken and starts nothing.
    void setLocked(bool locked) { m_locked = locked; }

    // A panel's mouse event: true when the drag took it.
    bool filter(QObject *watched, QEvent *event);
    // The drop at a point of the window (pixels); false when that place takes no drop.
    bool drop(const QPoint &at);

    // The panel last dragged and its grab offset (twips).
    QWidget *source() const { return m_source; }
    QPoint offset() const { return m_offset; }

private:
    struct Panel
    {
        QWidget *panel;
        QWidget *moves;
    };
    const Panel *find(const QObject *watched) const;
    bool takesDrop(const QPoint &at) const;

    QWidget *m_window;
    const GraphScene &m_scene;
    QList<Panel> m_panels;
    QList<QWidget *> m_dropFrames;
    bool m_locked = false;
    QWidget *m_source = nullptr;
    QWidget *m_pressed = nullptr;  // the panel pressed (an inner panel moves its outer one)
    QPoint m_offset;
    QPointer<QRubberBand> m_outline;
};

}  // namespace tallix::rirare
