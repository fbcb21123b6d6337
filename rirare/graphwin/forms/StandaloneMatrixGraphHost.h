#pragma once

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/MatrixGraphHost.h"

namespace tallix::rirare {

// Around a window with no program: the cover and the information strip of its plotting hooks, the
// insert editor and the spelling check through the registry, and nothing else. The hooks and the
// process live as long as the host.
class StandaloneMatrixGraphHost : public MatrixGraphHost
{
public:
    StandaloneMatrixGraphHost(const GraphHooks &hooks, const RirareProcess &process);

    void showCover(bool shown) override;
    void hideInfo() override;
    void saveProcess() override { }
    void saveProcessAs() override { }
    QString installFolder() const override { return {}; }
    bool runtimeLoaded() override { return false; }
    void showRuntime() override { }
    void showItemList(bool) override { }
    bool insertItem(QWidget *graph) override;
    QWidget *showNewItems() override { return nullptr; }
    QWidget *voteNewItemsFrom(int) override { return nullptr; }
    void closeDistributionGraph() override { }
    bool revoteAssessment(const QString &, int) override { return false; }
    void spellCheck(QWidget *over) override;

private:
    const GraphHooks &m_hooks;
    const RirareProcess &m_process;
};

}  // namespace tallix::rirare
