#pragma once

#include "rirare/graphwin/forms/GraphCommands.h"

#include <QString>

class QWidget;

namespace tallix::rirare {

// What the matrix graph window asks of the program around it, beside its commands' side. The
// program implements it once; tests fake it. A window with none has nothing around it.
class MatrixGraphHost : public GraphWindowHost
{
public:
    // The run window is loaded; it is shown again when the graph closes.
    virtual bool runtimeLoaded() = 0;
    virtual void showRuntime() = 0;
    // The item list shown full screen (the graph's "List Editor") or in its own layout.
    virtual void showItemList(bool fullScreen) = 0;
    // The item editor for a new item, modal over the graph; true when an item was added.
    virtual bool insertItem(QWidget *graph) = 0;
    // The window of new items shown; the graph waits until it has closed itself.
    virtual QWidget *showNewItems() = 0;
    // The vote of new items started on one assessment (1..9) as if chosen in that window; the
    // graph waits as for showNewItems.
    virtual QWidget *voteNewItemsFrom(int assessment) = 0;
    // The distribution graph closed when it is open.
    virtual void closeDistributionGraph() = 0;
    // The revote of the item of the selected side-list line on one assessment (1..9): the revote
    // window shown and waited on until it closes; true when the presenter asked to stop.
    virtual bool revoteAssessment(const QString &line, int assessment) = 0;
    // The spelling check of the item texts over the window (none: the one asking).
    virtual void spellCheck(QWidget *over) = 0;
};

}  // namespace tallix::rirare
