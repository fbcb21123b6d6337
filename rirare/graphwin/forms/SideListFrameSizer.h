#pragma once

#include "rirare/store/RirareProcess.h"

#include <QObject>
#include <QPoint>

class QEvent;
class QWidget;

// The average graph's side-list frame under the mouse: moved by its title, sized by its bottom
// edge, its right edge or its corner, the cursor saying which.
namespace tallix::rirare {

class SideList;

class SideListFrameSizer : public QObject
{
    Q_OBJECT
public:
    SideListFrameSizer(QWidget *window, SideList *frame, const RirareProcess &process);

    // A mouse event of the frame.
    void mouse(QEvent *event);
    // A resize is under way (it lets events run).
    bool resizing() const { return m_resizing; }

signals:
    // The button let go: the graph fits itself beside the frame.
    void released();
    // The frame's size changed: its list's scroll range follows.
    void resized();

private:
    void placeButtons(double threshold);

    QWidget *m_window;
    SideList *m_frame;
    const RirareProcess &m_process;
    QPoint m_grab;
    bool m_resizing = false;
};

}  // namespace tallix::rirare
