#pragma once

#include "rirare/store/RirareProcess.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QPoint;

namespace tallix::rirare {

class xyVoteBalance;

// The pop-up menus of the balance results: the chart's (display order, the cutter's list
// reduction, categories, demographics), the list's (frequency graph, revote) and Graphs (each
// assessment's graph, the matrix graph).
class BalanceResultMenus : public QObject
{
    Q_OBJECT
public:
    BalanceResultMenus(xyVoteBalance &window, RirareProcess &process);

    QMenu *average() const { return m_average; }
    QMenu *list() const { return m_list; }
    QMenu *graphs() const { return m_graphs; }
    // The list reduction's two entries on the bar the cutter stands at, each enabled or not.
    void prepareCutter(const QString &label, bool leftEnabled, bool rightEnabled);
    // Graphs at a point of the screen, each entry named after its assessment.
    void popupGraphs(const QPoint &at);

private:
    RirareProcess &m_process;
    QMenu *m_average;
    QMenu *m_list;
    QMenu *m_graphs;
    std::array<QAction *, 2> m_cutterItems{};
};

}  // namespace tallix::rirare
