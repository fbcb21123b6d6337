// The workshop's windows that other windows open through the registry, and the hooks by which
// they reach the program: set once the item list exists.
#include "rirare/voterun/forms/WorkshopWindows.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/dataio/forms/DataForms.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/designer/forms/DesignerWiring.h"
#include "rirare/filter/forms/FilterForms.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/DistributionGraphOpener.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/notesForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QListWidget>

#include <algorithm>
#include <utility>

namespace tallix::rirare {

WorkshopWindows::WorkshopWindows(Rirare &program)
    : m_program(program)
    , m_process(program.process())
    , m_workshop(program.workshop())
    , m_run(program.voteRun())
{ }

WorkshopWindows::~WorkshopWindows() = default;

xyVote *WorkshopWindows::list() const
{
    return m_program.listWindow();
}

blankForm *WorkshopWindows::cover() const
{
    return m_program.background();
}

infoForm *WorkshopWindows::info() const
{
    return m_program.info();
}

xyVoteRuntime *WorkshopWindows::runtime() const
{
    return std::as_const(m_program).runWindow();
}

std::function<ReferenceSize()> WorkshopWindows::sizeOfShow()
{
    return [this] { return m_program.showReferenceSize(); };
}

std::function<void(bool)> WorkshopWindows::coverShower()
{
    return [this](bool on) {
        if (cover())
            cover()->setVisible(on);
    };
}

void WorkshopWindows::install()
{
    FormRegistry &registry = formRegistry();
    installPreferences(registry);
    installDataWindows(registry);
    installSetup(registry);
    installGraphs(registry);
    installFilters(registry);
    installDesignerAndSpecialVotes(registry);
}

void WorkshopWindows::installPreferences(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    // Preferences, with what it redraws and loads.
    m_preferences = std::make_unique<PreferencesInstall>(registry, m_process);
    PreferencesHost &host = m_preferences->host();
    host.showBackground = [this] {
        if (cover())
            cover()->show();
    };
    host.hideBackground = [this] {
        if (cover() && cover()->isVisible())
            cover()->hide();
    };
    host.hideInfo = [this] {
        if (info() && info()->isVisible())
            info()->hide();
    };
    host.referenceSize = size;
    host.loadVote = [this](const QString &name) {
        const bool found = loadVoteResult(m_workshop, name);
        loadPostalVotes(m_workshop, name);
        return found ? int(m_process.optionCount) : -1;
    };
    host.openNextWorkshop = [](QWidget *over, const QStringList &assessments) {
        formRegistry().open(Form::SetWorkshop, over, {{QStringLiteral("assessments"), assessments}});
    };
    host.openBackground = [](QWidget *over) { formRegistry().open(Form::GraphBackground, over); };
    // "Set" on a one-point assessment: the screen designer on it, as the list's menu opens it.
    host.activateAssessment = [this](int assessment) {
        formRegistry().open(Form::ScreenDesigner, list(), {{QStringLiteral("assessment"), assessment}});
    };
    host.installFolder = m_program.installFolder();
    host.repaintBackground = [this] {
        if (cover())
            cover()->DoBackground(false, false);
    };
    host.clearBackgroundPicture = [this] {
        if (cover())
            cover()->clearPicture();
    };
}

void WorkshopWindows::installDataWindows(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    // The data windows, the print manager, the notes and the process password.
    DataFormHooks data;
    data.size = size;
    data.clearAssessmentLegend = [this] {
        if (list())
            list()->showRiskList();
    };
    installDataForms(registry, m_workshop, std::move(data));
    registry.add(Form::PrintManager, [this](QWidget *over, const QVariantMap &) { showPrintManager(m_workshop, over); });
    registry.add(Form::Notes, [this](QWidget *over, const QVariantMap &) {
        notesForm notes(m_process, over);
        runModal(notes);
    });
    registry.add(Form::Password, [this](QWidget *over, const QVariantMap &) {
        if (askProcessPassword(m_process.processPassword, over) && list())
            list()->session().passwordAccepted = true;
    });
}

void WorkshopWindows::installSetup(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    // The set-up dialogs.
    SetupServices setup;
    setup.process = &m_process;
    setup.size = size();
    setup.installFolder = m_program.installFolder();
    setup.spellCheck = [this] { m_program.spellCheck(); };
    setup.complete.startMode = m_program.commandLine().cmdMode;
    setup.complete.reorderAlphabetical = [this] {
        if (list())
            list()->listReorderAlpha_Click();
    };
    setup.complete.bankData = [this] { return bankData(m_workshop); };
    setup.complete.showGraph = [this](const QString &which) {
        if (which == QLatin1String("Rirare")) {
            if (m_graphs)
                m_graphs->openRirareGraph(m_run.runPlotPairs);
            return;
        }
        // The last graphed assessment: a balance one shows its results window.
        const int assessment = std::clamp(int(m_process.graphAssessment), 1, 9);
        if (m_process.screens[size_t(assessment - 1)].voteKind == VoteKind::Balance)
            formRegistry().open(Form::Balance, list(), {{QStringLiteral("assessmentIndex"), assessment - 1}});
        else if (m_averageGraphs)
            m_averageGraphs->open(assessment, list(), {{QStringLiteral("keepBackground"), true}});
    };
    registerSetupForms([&registry](Form form, SetupOpener opener) { registry.add(form, std::move(opener)); },
        setup);
    m_workshop.hooks.showProcessComplete = [this, setup] { openProcessComplete(setup, list()); };
}

void WorkshopWindows::installGraphs(FormRegistry &registry)
{
    PreferencesHost &host = m_preferences->host();
    // The matrix graph.
    const std::function<void(bool)> showCover = coverShower();
    GraphHooks graph;
    // A balance assessment's scores, for the matrix graph and the item list alike.
    graph.LoadPCADATA = [this](int assessmentIndex) { return LoadPCADATA(m_workshop, assessmentIndex); };
    graph.showRiskList = [this] {
        if (list())
            list()->showRiskList();
    };
    graph.showCover = showCover;
    graph.hideInfo = [this] {
        if (info())
            info()->hide();
    };
    GraphWindowHooks window;
    window.commands.showCover = showCover;
    window.commands.hideInfo = graph.hideInfo;
    window.commands.saveProcess = [this] { m_program.SaveProcess(); };
    window.commands.saveProcessAs = [this] { m_program.SaveProcessAs(); };
    window.commands.installFolder = m_program.installFolder();
    window.runtimeLoaded = [this] { return runtime() && runtime()->isVisible(); };
    window.showRuntime = [this] {
        if (runtime())
            runtime()->show();
    };
    window.showItemList = [this](bool fullScreen) {
        if (!list())
            return;
        // Closing the list brings back the graph window it was opened from.
        list()->session().openedFromGraph = std::exchange(m_program.graphSession().listOpenedFrom, -1);
        list()->ShowFullScreen(fullScreen);
        list()->show();
    };
    window.showNewItems = [this]() -> QWidget * {
        m_program.voteNewItems(false, m_graphs ? m_graphs->window() : nullptr, 0, true);
        return nullptr;
    };
    window.voteNewItemsFrom = [this](int assessment) -> QWidget * {
        m_program.voteNewItems(false, m_graphs ? m_graphs->window() : nullptr, assessment, true);
        return nullptr;
    };
    window.revoteAssessment = [this](const QString &line, int assessment) {
        return m_program.revoteListItem(line, assessment, assessment);
    };
    window.spellCheck = [this] { m_program.spellCheck(); };
    m_program.graphSession().runMode = m_program.commandLine().cmdMode.trimmed().toUpper();
    installAverageGraph(registry, graph, window);
    installDistributionGraph(registry, window.commands);
    m_graphs = std::make_unique<RirareGraphOpener>(m_workshop, std::move(graph), std::move(window), &m_program.graphSession());
    m_graphs->placeOverShow = [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    host.rebuildMatrixGraph = [this] { m_graphs->openRirareGraph(m_run.runPlotPairs); };
}

void WorkshopWindows::installAverageGraph(FormRegistry &registry, const GraphHooks &graph, const GraphWindowHooks &window)
{
    PreferencesHost &host = m_preferences->host();
    // The average graph shares the matrix graph's hooks.
    AverageGraphHooks average = averageGraphHooks(graph, window, &m_program.graphSession());
    // Its "Vote New" keeps the progress log, as every road but the matrix graph's does.
    average.showNewItems = [this]() -> QWidget * {
        m_program.voteNewItems(false, m_averageGraphs ? m_averageGraphs->window() : nullptr);
        return nullptr;
    };
    average.showInfo = [this](const QString &text) {
        if (info())
            info()->showInfoMessage(text);
    };
    average.returnToMatrixGraph = [this] {
        if (!m_graphs)
            return;
        m_graphs->window()->ReturnFromDistribution();
        m_graphs->window()->show();
    };
    m_averageGraphs = installAverageGraphForms(registry, m_workshop, std::move(average));
    host.averageGraphState = [this] {
        AverageGraphState state;
        if (const xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr) {
            state.showingCumulative = w->cumulativeShown();
            state.showingWeightedCumulative = w->weightedCumulativeShown();
        }
        state.listStart = m_process.averageGraphStart;
        return state;
    };
    host.applyAverageDisplayOrder = [this] {
        applyAverageDisplayOrder(m_workshop, m_process.averageOrder, m_program.graphSession().currentAssessment);
    };
    host.redrawAverageCumulative = [this](qint16 start, bool weighted) {
        xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr;
        if (!w)
            return;
        if (weighted)
            w->drawGraphCategoriesWeightedCumulative(start);
        else
            w->drawGraphCategoriesCumulative(start);
    };
    host.redrawAverageChart = [this] {
        if (xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr)
            w->drawGraphCategories(w->currentAssessment(), m_process.averageGraphStart);
    };
}

void WorkshopWindows::installDistributionGraph(FormRegistry &registry, const GraphCommandHooks &commands)
{
    PreferencesHost &host = m_preferences->host();
    // The scatter graph of one item, stepping through the item list's rows.
    DistributionGraphHooks distribution;
    distribution.commands = commands;
    distribution.returnToMatrixGraph = [this] {
        if (!m_graphs)
            return;
        m_graphs->window()->ReturnFromDistribution();
        m_graphs->window()->show();
    };
    distribution.gridRows = [this] { return list() ? list()->Grid_Items()->rows() : 0; };
    distribution.gridRow = [this] { return list() ? list()->Grid_Items()->row() : 0; };
    distribution.setGridRow = [this](int row) {
        if (list())
            list()->Grid_Items()->setRow(row);
    };
    distribution.gridText = [this](int row) { return list() ? list()->Grid_Items()->textMatrix(row, 2) : QString(); };
    distribution.areaTwips = [this] { return m_program.areaTwips(); };
    distribution.placeOverShow = [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    distribution.windowsBehind = [] { return Rirare::graphWindows(); };
    distribution.votingOrderPairs = [this] {
        PlotPairs pairs{};
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i] = m_run.runPlotPairs[i];
        return pairs;
    };
    distribution.voteRunInProgress = [this] { return runtime() && runtime()->isVisible(); };
    m_distributionGraphs = installDistributionGraphForms(registry, m_workshop, m_program.graphSession(), std::move(distribution));
    // Preferences draw an open scatter graph again with the pairs they leave.
    host.redrawDistributionGraph = [this](const std::array<qint16, 9> &pairs, bool) {
        xyVoteDistributionGraph *w = m_distributionGraphs ? m_distributionGraphs->window() : nullptr;
        if (!w || !w->isVisible())
            return;
        PlotPairs shown{};
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i] = pairs[i];
        w->drawGraphDistribution(shown);
    };
}

void WorkshopWindows::installFilters(FormRegistry &registry)
{
    PreferencesHost &host = m_preferences->host();
    const std::function<void(bool)> showCover = coverShower();
    // The graph filter's dialogs, on the pairs the matrix graph shows.
    FilterHooks filter;
    filter.shownPairs = [this] { return &m_run.runPlotPairs; };
    filter.reopenMatrixGraph = [this] {
        if (m_graphs)
            m_graphs->openRirareGraph(m_run.runPlotPairs);
    };
    filter.showCover = showCover;
    filter.installFolder = m_program.installFolder();
    filter.averageAreaHidden = [this]() -> std::array<qint16, 5> * {
        xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr;
        return w ? &w->hiddenColourBands() : nullptr;
    };
    filter.averageGraphList = [this]() -> QListWidget * {
        xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr;
        return w ? w->sideList()->List1() : nullptr;
    };
    filter.showVotingItems = [this](QWidget *over) {
        xyVoteListCheck dialog(m_process, over);
        // Centred over the window it is opened from, keeping its own size.
        dialog.adjustSize();
        if (over)
            forms::PowerPointWindows::PlaceOnRect(&dialog, over->window()->frameGeometry(), -2, -2, 0, 0, true);
        runModal(dialog);
    };
    // The same dialog from the matrix and average graphs' "Select voting items".
    registry.add(Form::ListCheck,
        [show = filter.showVotingItems](QWidget *over, const QVariantMap &) { show(over); });
    installFilterForms(registry, m_workshop, std::move(filter));
    connectPreferencesFilterDialogs(host, registry);
}

void WorkshopWindows::installDesignerAndSpecialVotes(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    const std::function<void(bool)> showCover = coverShower();
    // The voting-screen designer.
    installDesignerForms(registry, m_workshop,
        designerHostFor(
            cover(), list(), [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); },
            m_program.installFolder(), [this] { m_program.SaveProcess(); }, [this] { m_program.SaveProcessAs(); }));

    m_workshop.hooks.showInfoMessage = [this](const QString &text) {
        if (info())
            info()->showInfoMessage(text);
    };

    // The special votes: the sifter, and the new items when a finished process has some.
    registry.add(Form::Sifter, [this](QWidget *, const QVariantMap &options) {
        m_program.openSifter(options.value(QStringLiteral("currentSelected")).toInt());
    });
    m_workshop.hooks.showNewItems = [this] { m_program.voteNewItems(true, list()); };
    installBalanceForms(registry, m_workshop, m_program.balanceHooks());
}

}  // namespace tallix::rirare
