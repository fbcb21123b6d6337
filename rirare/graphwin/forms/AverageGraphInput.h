#pragma once

#include <Qt>

class QEvent;
class QKeyEvent;
class QObject;

// The average graph's keys and the events of its parts: a key looked up in the key table and
// its command run, the side list's keys and mouse (item menu, Enter, clicks), the frame's edge
// drag and a click on the reshow's texts, which closes the reshow.
namespace tallix::rirare {

class AverageGraphHost;
class xyVoteAverageGraph;
struct AverageKeyStep;
struct Workshop;

class AverageGraphInput
{
public:
    AverageGraphInput(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host);

    // The key's code; a digit typed with Shift is the digit, also where the layout gives its sign.
    static int keyCodeOf(const QKeyEvent *event);
    // True when the key ran a command of the window (or waits for a revote).
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    // An event the window watches; true when it was used up.
    bool filter(QObject *watched, QEvent *event);

private:
    void runKeyStep(const AverageKeyStep &step);

    xyVoteAverageGraph &m_window;
    Workshop &m_workshop;
    AverageGraphHost &m_host;
};

}  // namespace tallix::rirare
