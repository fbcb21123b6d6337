#pragma once

#include "rirare/graphwin/forms/GraphCommands.h"

#include <QSize>
#include <QString>

class QWidget;

namespace tallix::rirare {

// What the average graph asks of the program around it, beside its commands' side. The program
// implements it once; tests fake it.
class AverageGraphHost : public GraphWindowHost
{
public:
    // The information strip showing a text.
    virtual void showInfo(const QString &text) = 0;
    // The run window is loaded; shown again when the graph closes.
    virtual bool runtimeLoaded() = 0;
    virtual void showRuntime() = 0;
    // The item list refilled and shown, full screen or in its own layout.
    virtual void showItemList(bool fullScreen) = 0;
    // The matrix graph drawn again and shown (it is loaded).
    virtual void returnToMatrixGraph() = 0;
    // The window of new items shown; the graph waits until it has closed itself.
    virtual QWidget *showNewItems() = 0;
    // The spelling of the item texts checked.
    virtual void spellCheck() = 0;
    // The editor of a new item, modal over the graph; true when an item was added.
    virtual bool insertItem(QWidget *graph) = 0;
    // The item of the selected side-list line revoted on the assessment shown; true when the
    // presenter asked to stop.
    virtual bool revoteAssessment(const QString &line, int assessment) = 0;
    // The name of demographic group 0..8 (keys 1 to 9), empty when there is none.
    virtual QString demographicGroup(int group) = 0;
    // The show's window in pixels (empty: the screen).
    virtual QSize showSize() = 0;
};

}  // namespace tallix::rirare
