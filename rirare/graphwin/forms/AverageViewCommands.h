#pragma once

// What the average graph shows: its display order and diversity order, the cumulative and
// weighted cumulative views, the category and demographic filters, the assessment shown (a
// balance assessment opens its own results window) and the matrix graph's pair selection.
namespace tallix::rirare {

class AverageGraphHost;
class xyVoteAverageGraph;
struct Workshop;

class AverageViewCommands
{
public:
    AverageViewCommands(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host);

    void menuDisplayOrder_Click(int index);
    void menuDisplayDiversity_Click();
    void cumulativeOn();
    void cumulativeOff();
    void weightedOn();
    void weightedOff();
    void categoriesOn();
    void categoriesOff();
    void demographicsOn();
    void demographicsOff();
    // The assessment pop-up at the pointer, and its choice.
    void Command1_Click();
    void popUpMenuAssess_Click(int index);
    // The pairs of the matrix graph chosen; from the menu, confirming them closes the window.
    void matrixGraphSelection(bool fromMenu);

private:
    xyVoteAverageGraph &m_window;
    Workshop &m_workshop;
    AverageGraphHost &m_host;
};

}  // namespace tallix::rirare
