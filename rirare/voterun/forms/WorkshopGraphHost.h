#pragma once

#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"

namespace tallix::rirare {

class WorkshopWindows;

// The program's side of the matrix and scatter graphs: the cover and the information strip, the
// process saves, the run window, the item list and its grid, new items, revotes and the show.
class WorkshopGraphHost : public MatrixGraphHost, public DistributionGraphHost
{
public:
    explicit WorkshopGraphHost(WorkshopWindows &windows);

    void showCover(bool shown) override;
    void hideInfo() override;
    void saveProcess() override;
    void saveProcessAs() override;
    QString installFolder() const override;

    bool runtimeLoaded() override;
    void showRuntime() override;
    void showItemList(bool fullScreen) override;
    bool insertItem(QWidget *graph) override;
    QWidget *showNewItems() override;
    QWidget *voteNewItemsFrom(int assessment) override;
    void closeDistributionGraph() override;
    bool revoteAssessment(const QString &line, int assessment) override;
    void spellCheck(QWidget *over) override;

    void returnToMatrixGraph() override;
    int gridRows() override;
    int gridRow() override;
    void setGridRow(int row) override;
    QString gridText(int row) override;
    QSize areaTwips() override;
    bool placeOverShow(QWidget *window) override;
    QList<QWidget *> windowsBehind() override;
    std::optional<PlotPairs> votingOrderPairs() override;
    bool voteRunInProgress() override;

private:
    WorkshopWindows &m_windows;
};

}  // namespace tallix::rirare
