#pragma once

#include "rirare/graphwin/forms/AverageGraphHost.h"

namespace tallix::rirare {

struct Workshop;

// Around an average graph with no program: the insert editor through the registry, the groups of
// the question the demographics dialog had clicked last, and nothing else. The workshop lives as
// long as the host.
class StandaloneAverageGraphHost : public AverageGraphHost
{
public:
    explicit StandaloneAverageGraphHost(Workshop &workshop);

    void showCover(bool) override { }
    void hideInfo() override { }
    void saveProcess() override { }
    void saveProcessAs() override { }
    QString installFolder() const override { return {}; }

    void showInfo(const QString &) override { }
    bool runtimeLoaded() override { return false; }
    void showRuntime() override { }
    void showItemList(bool) override { }
    void returnToMatrixGraph() override { }
    QWidget *showNewItems() override { return nullptr; }
    void spellCheck() override { }
    bool insertItem(QWidget *graph) override;
    bool revoteAssessment(const QString &, int) override { return false; }
    QString demographicGroup(int group) override;
    QSize showSize() override { return {}; }

protected:
    Workshop &m_workshop;
};

}  // namespace tallix::rirare
