#pragma once

#include "rirare/store/RirareProcess.h"

#include <QObject>
#include <QPoint>

class QFrame;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QWidget;

namespace tallix::rirare {

// The list pop-up over the balance results (Frame1): the items plotted (List1), Vote New, List
// Editor and its close box. It is moved by its title and sized by its right and bottom edges.
class BalanceListPopup : public QObject
{
    Q_OBJECT
public:
    BalanceListPopup(RirareProcess &process, QWidget *window);

    QFrame *frame() const { return m_frame; }
    QListWidget *list() const { return m_list; }
    QPushButton *voteNew() const { return m_voteNew; }
    QPushButton *listEditor() const { return m_listEditor; }
    QPushButton *closeButton() const { return m_close; }

    // Shown; the first time laid out, in the side list's font and placed where the process
    // keeps the pop-up.
    void open();
    // The list's horizontal range for its widest entry.
    void fitScrollBar();

Q_SIGNALS:
    // A move or a resize by the mouse ended.
    void dragged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Drag { None, Move, Width, Height };
    void layOut();
    bool frameMouse(QMouseEvent *event);

    RirareProcess &m_process;
    QWidget *m_window;
    QFrame *m_frame;
    QListWidget *m_list;
    QPushButton *m_voteNew;
    QPushButton *m_listEditor;
    QPushButton *m_close;
    bool m_laidOut = false;
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
};

}  // namespace tallix::rirare
