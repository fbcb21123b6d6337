#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/VoteRun.h"

#include <functional>
#include <memory>

namespace tallix::rirare {

class AverageGraphOpener;
class DistributionGraphOpener;
class FormRegistry;
class PreferencesInstall;
class WorkshopAverageGraphHost;
class WorkshopFilterHost;
class WorkshopGraphHost;
class WorkshopPreferencesHost;
class Rirare;
class RirareGraphOpener;
class blankForm;
class infoForm;
class xyVote;
class xyVoteRuntime;
struct SetupServices;
struct GraphHooks;

// The workshop's windows that other windows open through the registry (Preferences, the data,
// print, notes and password windows, the set-up dialogs, the matrix, average and scatter graphs,
// the graph filters, the screen designer and the special votes), each with the hooks by which it
// reaches the program; installed once the item list exists.
class WorkshopWindows
    : private CompleteHost
    , private WorkshopHost
{
public:
    explicit WorkshopWindows(Rirare &program);
    ~WorkshopWindows();
    WorkshopWindows(const WorkshopWindows &) = delete;
    WorkshopWindows &operator=(const WorkshopWindows &) = delete;

    void install();

    // None before install().
    RirareGraphOpener *graphs() const { return m_graphs.get(); }
    AverageGraphOpener *averageGraphs() const { return m_averageGraphs.get(); }

private:
    friend class WorkshopAverageGraphHost;
    friend class WorkshopFilterHost;
    friend class WorkshopGraphHost;
    friend class WorkshopPreferencesHost;

    void installPreferences(FormRegistry &registry);
    void installDataWindows(FormRegistry &registry);
    void installSetup(FormRegistry &registry);
    void installGraphs(FormRegistry &registry);
    void installAverageGraph(FormRegistry &registry, const GraphHooks &graph);
    void installDistributionGraph(FormRegistry &registry);
    void installFilters(FormRegistry &registry);
    void installDesignerAndSpecialVotes(FormRegistry &registry);

    // What the results services ask of the windows; the list's and the notice's own once the
    // windows are installed.
    void showInfoMessage(const QString &text) override;
    void showRiskList() override;
    void showInfoButton() override;
    void setListCaption(const QString &caption) override;
    QString presentationName() const override;
    void showProcessComplete() override;
    void showNewItems() override;

    // The completed-process dialog's commands.
    void reorderAlphabetical() override;
    void bankData() override;
    void showGraph(const QString &which) override;

    // The program's windows as they stand (none before they are made).
    xyVote *list() const;
    blankForm *cover() const;
    infoForm *info() const;
    xyVoteRuntime *runtime() const;
    std::function<ReferenceSize()> sizeOfShow();
    std::function<void(bool)> coverShower();

    Rirare &m_program;
    RirareProcess &m_process;
    Workshop &m_workshop;
    VoteRun &m_run;
    std::unique_ptr<WorkshopPreferencesHost> m_preferencesHost;
    std::unique_ptr<PreferencesInstall> m_preferences;
    std::unique_ptr<WorkshopGraphHost> m_graphHost;
    std::unique_ptr<WorkshopAverageGraphHost> m_averageHost;
    std::unique_ptr<RirareGraphOpener> m_graphs;
    std::shared_ptr<AverageGraphOpener> m_averageGraphs;
    std::unique_ptr<DistributionGraphOpener> m_distributionGraphs;
    std::unique_ptr<SetupServices> m_setup;  // the completed-process dialog's
    bool m_installed = false;
};

}  // namespace tallix::rirare
