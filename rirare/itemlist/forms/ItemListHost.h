#pragma once

#include "rirare/itemlist/ProcessFileCommands.h"

#include <QString>

class QWidget;

namespace tallix::rirare {

// What the program does for the item list window: its commands that reach beyond the list,
// the program's mode and windows, and the file services. A list without a host leaves the
// program's commands out.
class ItemListHost : public ProcessFileHost
{
public:
    // The AutoStart (full screen: Start) button.
    virtual void autoStart() = 0;
    virtual void spellCheck() = 0;
    // Puts the process file on the presenter's slide as the window goes.
    virtual void insertVoteIntoSlide(const QString &processPath) = 0;
    // The program's mode: DISPLAY closes without saving here, SETUP leaves the full-screen list.
    virtual QString commandMode() const = 0;
    // The window was closed by the presenter.
    virtual void unload() = 0;
    // The run-time window is shown (the full-screen list then has no start buttons).
    virtual bool runtimeLoaded() const = 0;
    // The information strip, hidden by clicks on the list.
    virtual void hideInfoStrip() = 0;
    // Centres a window over the slide show keeping its size (the editors open there).
    virtual void centreOverShow(QWidget *window) = 0;
    // Shows the graph window that opened the list (0 average, 1 matrix graph).
    virtual void showGraphWindow(int graph) = 0;
};

}  // namespace tallix::rirare
