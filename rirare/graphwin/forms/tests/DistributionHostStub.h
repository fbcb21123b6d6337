#pragma once

#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"

namespace tallix::rirare::testing {

// A program around the scatter graph with no cover, no show and no run; its item list shows the
// process's items in their order.
class DistributionHostStub : public DistributionGraphHost
{
public:
    explicit DistributionHostStub(const RirareProcess &process)
        : m_process(process)
    { }

    void showCover(bool) override { }
    void hideInfo() override { }
    void saveProcess() override { }
    void saveProcessAs() override { }
    QString installFolder() const override { return {}; }

    void returnToMatrixGraph() override { }
    int gridRows() override { return int(m_process.items.size()) + 1; }
    int gridRow() override { return m_row; }
    void setGridRow(int row) override { m_row = row; }
    QString gridText(int row) override
    {
        return row >= 1 && row <= m_process.items.size() ? m_process.items[row - 1].text : QString();
    }
    QSize areaTwips() override { return {}; }
    bool placeOverShow(QWidget *) override { return false; }
    QList<QWidget *> windowsBehind() override { return {}; }
    std::optional<PlotPairs> votingOrderPairs() override { return std::nullopt; }
    bool voteRunInProgress() override { return false; }

private:
    const RirareProcess &m_process;
    int m_row = 1;
};

}  // namespace tallix::rirare::testing
