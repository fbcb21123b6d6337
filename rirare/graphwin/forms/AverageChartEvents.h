#pragma once

#include <QPoint>

// The average chart's mouse: a press readies the pop-up menu's entries (a right press opens
// it), a click on a bar puts the list-reduction arrow over it, and the pointer near the foot of
// the window shows the buttons.
namespace tallix::rirare {

class AverageGraphHost;
class xyVoteAverageGraph;
struct Workshop;

class AverageChartEvents
{
public:
    AverageChartEvents(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host);

    // Coordinates in pixels of the chart; button 2 is the right one.
    void chartMouseDown(int button, int x, int y);
    void chartClickSeries(int valueIndex);
    void chartMouseMove(int x, int y);

private:
    xyVoteAverageGraph &m_window;
    Workshop &m_workshop;
    AverageGraphHost &m_host;
    QPoint m_lastPointer{0, 0};
    bool m_listReductionDisabled = false;
};

}  // namespace tallix::rirare
