#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/voterun/VoteRun.h"

#include <QObject>

class QFrame;
class QPushButton;
class QWidget;

namespace tallix::forms {
class CellGrid;
}

namespace tallix::rirare {

class RuntimeHost;

// The results table of the current item over the run window (fra_results): the table, the
// revote menus, the item editor and its Close button.
class ResultsPanel : public QObject
{
    Q_OBJECT
public:
    ResultsPanel(Workshop &workshop, VoteRun &run, RuntimeHost &host, QWidget *window);

    QFrame *frame() const { return m_frame; }
    forms::CellGrid *grid() const { return m_grid; }
    QPushButton *revote(int index) const { return m_revote[index == 0 ? 0 : 1]; }
    QPushButton *itemEditor() const { return m_itemEditor; }
    QPushButton *closeButton() const { return m_close; }

    // Filled for the current item and shown below top (pixels), not waited for.
    void show(int top);
    // Then waited for until it is closed; at the bound it closes as its Close button closes it.
    void waitUntilClosed();
    // The revote menu's choice k (0-8) in mode 0 (on) or 1 (from): the item's voted marks cleared
    // and the table closed.
    void revoteChosen(int mode, int assessmentIndex);

private:
    void showRevoteMenu(int mode);

    Workshop &m_workshop;
    RirareProcess &m_process;
    VoteRun &m_run;
    RuntimeHost &m_host;
    QWidget *m_window;
    QFrame *m_frame;
    forms::CellGrid *m_grid;
    QPushButton *m_revote[2];
    QPushButton *m_itemEditor;
    QPushButton *m_close;
};

}  // namespace tallix::rirare
