#pragma once

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/forms/FormRegistry.h"

#include <functional>

class QWidget;

// The windows the matrix graph leads to: its dialogs, modal over it; the average or balance
// graph of an assessment; the distribution graph of the selected item; the item list, the run
// window, the revote and the vote of new items, through the program.
namespace tallix::rirare {

struct GraphWindowHooks;

class GraphWindowOpener
{
public:
    GraphWindowOpener(QWidget *window, Workshop &workshop, GraphSession &session, const GraphHooks &hooks,
        const GraphWindowHooks &windowHooks);

    // A dialog of the registry, modal over the window.
    void modal(Form form);
    // The same; false when it is missing or left with Cancel.
    bool accepted(Form form);
    // The average graph of assessment 1..9 (or the computed one); the balance results of a balance
    // assessment; a sifter is only said.
    void averageGraph(int assessment);
    void closeDistributionGraph();
    void distributionGraph(const PlotPairs &pairs);
    // The matrix filter is loaded and applies its sets; applied again, or unloaded.
    bool filterApplied() const;
    void reapplyFilter();
    void unloadFilter();
    // Back where the graph was opened from: the run window while it is loaded, else the item list
    // in its own layout.
    void backToRunOrList();
    void showItemList(bool fullScreen);
    // The editor of a new item, modal; true when one was added.
    bool insertItem();
    void spellCheck();
    // The side-list line's item revoted on each assessment in use from first to last; true when
    // the presenter asked to stop.
    bool revote(const QString &line, int first, int last);
    // The vote of new items (all, or from assessment 1..9), waited on until its window closes;
    // a second one while it runs is refused.
    void voteNewItems();
    void voteNewItemsFrom(int assessment);

private:
    void waitForNewItems(const std::function<QWidget *()> &show);

    QWidget *m_window;
    Workshop &m_workshop;
    GraphSession &m_session;
    const GraphHooks &m_hooks;
    const GraphWindowHooks &m_windowHooks;
    bool m_newItemsRunning = false;
};

}  // namespace tallix::rirare
