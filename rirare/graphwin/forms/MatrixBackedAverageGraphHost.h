#pragma once

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/MatrixGraphHost.h"
#include "rirare/graphwin/forms/StandaloneAverageGraphHost.h"

namespace tallix::rirare {

// The average graph's host that the matrix graph's already gives: Store's and Save's, the cover,
// the information strip, the run window, the item list (refilled before it is shown in its own
// layout), the window of new items, the spelling check, the insert editor and the revote. The
// matrix graph's host lives as long as this one.
class MatrixBackedAverageGraphHost : public StandaloneAverageGraphHost
{
public:
    MatrixBackedAverageGraphHost(Workshop &workshop, const GraphHooks &graph, MatrixGraphHost &matrix);

    void showCover(bool shown) override { m_matrix.showCover(shown); }
    void hideInfo() override { m_matrix.hideInfo(); }
    void saveProcess() override { m_matrix.saveProcess(); }
    void saveProcessAs() override { m_matrix.saveProcessAs(); }
    QString installFolder() const override { return m_matrix.installFolder(); }

    bool runtimeLoaded() override { return m_matrix.runtimeLoaded(); }
    void showRuntime() override { m_matrix.showRuntime(); }
    void showItemList(bool fullScreen) override;
    QWidget *showNewItems() override { return m_matrix.showNewItems(); }
    void spellCheck() override { m_matrix.spellCheck(nullptr); }
    bool insertItem(QWidget *graph) override { return m_matrix.insertItem(graph); }
    bool revoteAssessment(const QString &line, int assessment) override
    {
        return m_matrix.revoteAssessment(line, assessment);
    }

private:
    const GraphHooks m_graph;
    MatrixGraphHost &m_matrix;
};

}  // namespace tallix::rirare
