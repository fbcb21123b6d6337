// The workshop's windows that other windows open through the registry, and the hooks by which
// they reach the program: set once the item list exists.
#include "rirare/voterun/forms/Rirare.h"

#include "common/Prompt.h"
#include "rirare/dataio/forms/DataForms.h"
#include "rirare/designer/forms/DesignerWiring.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/filter/forms/FilterForms.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/AverageGraphForms.h"
#include "rirare/graphwin/GraphPanels.h"
#include "rirare/graphwin/RirareGraphOpener.h"
#include "rirare/graphwin/xyVoteDistributionGraph.h"
#include "rirare/graphwin/xyVoteGraph.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/newItemsForm.h"
#include "rirare/specialvotes/forms/notesForm.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/store/forms/InstalledFonts.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>

#include <utility>

namespace tallix::rirare {

// Fills one hook structure after another with callbacks and hands each to the windows that use it.
// Most callbacks capture this and look at the member pointers when they are called, so a window
// may be made, replaced or missing later; hence their null tests. The order matters where
// structures are shared: the average and distribution graphs take their copies of the matrix
// graph's hooks before those are moved into its opener, and the preferences host is filled bit by
// bit as the graph openers come into being.
void Rirare::installWorkshopWindows()
{
    FormRegistry &registry = formRegistry();
    // Kept as a function so that the preferences and the data windows can ask for the size when
    // they need it.
    const std::function<ReferenceSize()> size = [this] { return showReferenceSize(); };

    // Preferences, with what it redraws and loads.
    m_preferences = std::make_unique<PreferencesInstall>(registry, m_process);
    // A reference into m_preferences, not a copy: the assignments to host further down, after the
    // graphs are installed, still reach the preferences.
    PreferencesHost &host = m_preferences->host();
    host.showBackground = [this] {
        if (m_blank)
            m_blank->show();
    };
    host.hideBackground = [this] {
        if (m_blank && m_blank->isVisible())
            m_blank->hide();
    };
    host.hideInfo = [this] {
        if (m_info && m_info->isVisible())
            m_info->hide();
    };
    host.referenceSize = size;
    // The postal votes are loaded whether or not the vote result was found. The answer is the
    // option count of the process after loading, or -1 when there was no result, so a caller can
    // tell a missing vote from a count.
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
        formRegistry().open(Form::ScreenDesigner, m_list.get(), {{QStringLiteral("assessment"), assessment}});
    };
    host.installFolder = m_installFolder;
    host.repaintBackground = [this] {
        if (m_blank)
            m_blank->DoBackground(false, false);
    };
    host.clearBackgroundPicture = [this] {
        if (m_blank)
            m_blank->clearPicture();
    };

    // The data windows, the print manager, the notes and the process password.
    DataFormHooks data;
    data.size = size;
    data.clearAssessmentLegend = [this] {
        if (m_list)
            m_list->showRiskList();
    };
    installDataForms(registry, m_workshop, std::move(data));
    registry.add(Form::PrintManager, [this](QWidget *over, const QVariantMap &) { showPrintManager(m_workshop, over); });
    registry.add(Form::Notes, [this](QWidget *over, const QVariantMap &) {
        notesForm notes(m_process, over);
        runModal(notes);
    });
    registry.add(Form::Password, [this](QWidget *over, const QVariantMap &) {
        // The acceptance is noted in the list's session, so it is recorded only when the password
        // was accepted and the list exists.
        if (askProcessPassword(m_process.processPassword, over) && m_list)
            m_list->session().passwordAccepted = true;
    });

    // The set-up dialogs.
    SetupServices setup;
    setup.process = &m_process;
    // The function is called here, so the set-up dialogs get the size as it stands at
    // installation, unlike the preferences, which hold the function itself.
    setup.size = size();
    setup.installFolder = m_installFolder;
    setup.spellCheck = [this] { spellCheck(); };
    setup.complete.startMode = m_cmd.cmdMode;
    setup.complete.reorderAlphabetical = [this] {
        if (m_list)
            m_list->listReorderAlpha_Click();
    };
    setup.complete.bankData = [this] { return bankData(m_workshop); };
    setup.complete.showGraph = [this](const QString &which) {
        // The name "Rirare" asks for the matrix graph. Any other name leads to the graph of the
        // last graphed assessment, and when the opener is missing nothing is shown.
        if (which == QLatin1String("Rirare")) {
            if (m_graphs)
                m_graphs->openRirareGraph(m_run.runPlotPairs);
            return;
        }
        // The last graphed assessment: a balance one shows its results window.
        const int assessment = std::clamp(int(m_process.graphAssessment), 1, 9);
        // Assessments count from 1 while screens counts from 0. The clamp keeps the index within 0
        // to 8: a stored 0 becomes 1 and reads screens[0], a stored 12 becomes 9 and reads
        // screens[8]. The balance form is given the index from 0, the average graph the number
        // from 1.
        if (m_process.screens[size_t(assessment - 1)].voteKind == VoteKind::Balance)
            formRegistry().open(Form::Balance, m_list.get(), {{QStringLiteral("assessmentIndex"), assessment - 1}});
        else if (m_averageGraphs)
            m_averageGraphs->open(assessment, m_list.get(), {{QStringLiteral("keepBackground"), true}});
    };
    registerSetupForms([&registry](Form form, SetupOpener opener) { registry.add(form, std::move(opener)); },
        setup);
    // The lambda holds its own copy of setup, because the local one is gone when a process
    // completes. Fields of setup filled in after this line would not reach that copy.
    m_workshop.hooks.showProcessComplete = [this, setup] { openProcessComplete(setup, m_list.get()); };

    // The matrix graph.
    const std::function<void(bool)> showCover = [this](bool on) {
        // One callback for both directions; it is copied into the graph hooks, the window commands
        // and the filter hooks, so the cover behaves alike for them.
        if (m_blank)
            m_blank->setVisible(on);
    };
    GraphHooks graph;
    // A balance assessment's scores, for the matrix graph and the item list alike.
    graph.LoadPCADATA = [this](int assessmentIndex) { return LoadPCADATA(m_workshop, assessmentIndex); };
    graph.showRiskList = [this] {
        if (m_list)
            m_list->showRiskList();
    };
    graph.showCover = showCover;
    graph.hideInfo = [this] {
        if (m_info)
            m_info->hide();
    };
    GraphWindowHooks window;
    window.commands.showCover = showCover;
    window.commands.hideInfo = graph.hideInfo;
    window.commands.saveProcess = [this] { SaveProcess(); };
    window.commands.saveProcessAs = [this] { SaveProcessAs(); };
    window.commands.installFolder = m_installFolder;
    // Loaded here means visible: a run window that exists but is hidden gives false, the same test
    // as the distribution graph's voteRunInProgress.
    window.runtimeLoaded = [this] { return m_runtime && m_runtime->isVisible(); };
    window.showRuntime = [this] {
        if (m_runtime)
            m_runtime->show();
    };
    window.showItemList = [this](bool fullScreen) {
        if (!m_list)
            return;
        // Closing the list brings back the graph window it was opened from.
        m_list->session().openedFromGraph = std::exchange(m_graphSession.listOpenedFrom, -1);
        m_list->ShowFullScreen(fullScreen);
        m_list->show();
    };
    window.showNewItems = [this]() -> QWidget * {
        // The last argument marks the matrix graph as the origin, which makes voteNewItems pass on
        // the path of the progress log to be deleted. Assessment 0 is what calls without a
        // particular assessment pass here.
        voteNewItems(false, m_graphs ? m_graphs->window() : nullptr, 0, true);
        return nullptr;
    };
    window.voteNewItemsFrom = [this](int assessment) -> QWidget * {
        voteNewItems(false, m_graphs ? m_graphs->window() : nullptr, assessment, true);
        return nullptr;
    };
    window.revoteAssessment = [this](const QString &line, int assessment) {
        // First and last are the same number, so the revote covers this one assessment. The result
        // tells whether the user quit all votes.
        return revoteListItem(line, assessment, assessment);
    };
    window.spellCheck = [this] { spellCheck(); };
    // Trimmed and in capitals, so that later comparisons need not care how the command line was
    // typed: " auto " becomes "AUTO".
    m_graphSession.runMode = m_cmd.cmdMode.trimmed().toUpper();
    // The average graph shares the matrix graph's hooks.
    AverageGraphHooks average = averageGraphHooks(graph, window, &m_graphSession);
    // Its "Vote New" keeps the progress log, as every road but the matrix graph's does.
    average.showNewItems = [this]() -> QWidget * {
        voteNewItems(false, m_averageGraphs ? m_averageGraphs->window() : nullptr);
        return nullptr;
    };
    average.showInfo = [this](const QString &text) {
        if (m_info)
            m_info->showInfoMessage(text);
    };
    average.returnToMatrixGraph = [this] {
        // The opener for the matrix graph is made further down, after this hook is handed over.
        // That works because the member is read when the hook is called.
        if (!m_graphs)
            return;
        m_graphs->window()->ReturnFromDistribution();
        m_graphs->window()->show();
    };
    m_averageGraphs = installAverageGraphForms(registry, m_workshop, std::move(average));
    host.averageGraphState = [this] {
        AverageGraphState state;
        // Without an average graph window the two flags keep the values a new AverageGraphState
        // has; the list start comes from the process either way.
        if (const xyVoteAverageGraph *w = m_averageGraphs ? m_averageGraphs->window() : nullptr) {
            state.showingCumulative = w->cumulativeShown();
            state.showingWeightedCumulative = w->weightedCumulativeShown();
        }
        state.listStart = m_process.averageGraphStart;
        return state;
    };
    host.applyAverageDisplayOrder = [this] {
        applyAverageDisplayOrder(m_workshop, m_process.averageOrder, m_graphSession.currentAssessment);
    };
    host.redrawAverageCumulative = [this](qint16 start, bool weighted) {
        // The opener may be missing or may have no window yet, and either case ends as a null
        // pointer here. The same two-step test is used wherever the average graph's window is
        // reached.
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
    // The scatter graph of one item, stepping through the item list's rows.
    DistributionGraphHooks distribution;
    // A copy, taken before window is moved into the matrix graph's opener.
    distribution.commands = window.commands;
    distribution.returnToMatrixGraph = [this] {
        if (!m_graphs)
            return;
        m_graphs->window()->ReturnFromDistribution();
        m_graphs->window()->show();
    };
    // Without a list the grid counts 0 rows and stands on row 0, so a caller stepping through the
    // rows must cope with an empty grid.
    distribution.gridRows = [this] { return m_list ? m_list->Grid_Items()->rows() : 0; };
    distribution.gridRow = [this] { return m_list ? m_list->Grid_Items()->row() : 0; };
    distribution.setGridRow = [this](int row) {
        if (m_list)
            m_list->Grid_Items()->setRow(row);
    };
    distribution.gridText = [this](int row) { return m_list ? m_list->Grid_Items()->textMatrix(row, 2) : QString(); };
    distribution.areaTwips = [this] { return areaTwips(); };
    distribution.placeOverShow = [this](QWidget *w) { return PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    distribution.windowsBehind = [] { return graphWindows(); };
    // The pairs are copied one by one into a PlotPairs of the graph's own, so what the scatter
    // graph does with them leaves the run's pairs untouched. The filter, in contrast, gets a
    // pointer to the run's pairs.
    distribution.votingOrderPairs = [this] {
        PlotPairs pairs{};
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i] = m_run.runPlotPairs[i];
        return pairs;
    };
    distribution.voteRunInProgress = [this] { return m_runtime && m_runtime->isVisible(); };
    m_distributionGraphs = installDistributionGraphForms(registry, m_workshop, m_graphSession, std::move(distribution));
    // Preferences draw an open scatter graph again with the pairs they leave.
    host.redrawDistributionGraph = [this](const std::array<qint16, 9> &pairs, bool) {
        xyVoteDistributionGraph *w = m_distributionGraphs ? m_distributionGraphs->window() : nullptr;
        // Only a visible scatter graph is drawn again. A hidden one is left alone, and the pairs
        // passed in are not stored here for it.
        if (!w || !w->isVisible())
            return;
        PlotPairs shown{};
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i] = pairs[i];
        w->drawGraphDistribution(shown);
    };
    // The hooks are moved, so graph and window must not be read below this line. Whatever else
    // needs them has to take its copy above it.
    m_graphs = std::make_unique<RirareGraphOpener>(m_workshop, std::move(graph), std::move(window), &m_graphSession);
    m_graphs->placeOverShow = [this](QWidget *w) { return PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    // There is no null test here: the callback relies on the opener made just above. It reads the
    // run's pairs at the time of the call, so it draws what the preferences or the filter left in
    // them.
    host.rebuildMatrixGraph = [this] { m_graphs->openRirareGraph(m_run.runPlotPairs); };

    // The graph filter's dialogs, on the pairs the matrix graph shows.
    FilterHooks filter;
    // A pointer to the run's own pairs. What the filter writes through it is what
    // reopenMatrixGraph then draws, with no step to copy the pairs back.
    filter.shownPairs = [this] { return &m_run.runPlotPairs; };
    filter.reopenMatrixGraph = [this] {
        if (m_graphs)
            m_graphs->openRirareGraph(m_run.runPlotPairs);
    };
    filter.showCover = showCover;
    filter.installFolder = m_installFolder;
    // Gives the window's own array, so a change takes effect in the window directly. The pointer
    // is null without a window and must not be kept longer than the window lives.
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
        // The size is settled first because centring depends on it. window() climbs from a child
        // widget to its top-level window, so the dialog is centred on the whole frame even when
        // over is only a button or a panel. With no widget given it is not placed here.
        if (over)
            forms::PowerPointWindows::PlaceOnRect(&dialog, over->window()->frameGeometry(), -2, -2, 0, 0, true);
        runModal(dialog);
    };
    // The same dialog from the matrix and average graphs' "Select voting items".
    registry.add(Form::ListCheck,
        [show = filter.showVotingItems](QWidget *over, const QVariantMap &) { show(over); });
    installFilterForms(registry, m_workshop, std::move(filter));
    connectPreferencesFilterDialogs(host, registry);

    // The voting-screen designer.
    installDesignerForms(registry, m_workshop,
        designerHostFor(
            m_blank.get(), m_list.get(), [this](QWidget *w) { return PlaceRelativeToSlideShow(w, 0, 0, 1, 1); },
            m_installFolder, [this] { SaveProcess(); }, [this] { SaveProcessAs(); }));

    m_workshop.hooks.showInfoMessage = [this](const QString &text) {
        if (m_info)
            m_info->showInfoMessage(text);
    };

    // The special votes: the sifter, and the new items when a finished process has some.
    registry.add(Form::Sifter, [this](QWidget *, const QVariantMap &options) {
        // When the option is missing, toInt gives 0 and the sifter starts with that.
        openSifter(options.value(QStringLiteral("currentSelected")).toInt());
    });
    m_workshop.hooks.showNewItems = [this] { voteNewItems(true, m_list.get()); };
    installBalanceForms(registry, m_workshop, balanceHooks());
}

// Builds the callbacks by which the balance window works with the run, the cover and the item
// list. They capture this and so must not be called once the program object is gone. The vote
// steps all go through the run window's balance link, fetched again for each step.
BalanceHooks Rirare::balanceHooks()
{
    BalanceHooks hooks;
    hooks.installFolder = m_installFolder;
    hooks.sendCommand = [this](const QString &command) {
        if (m_comms)
            m_comms->SendCommandtoController(command);
    };
    // Each step goes to the run window of the time (a later run makes a new one).
    const auto run = [this] { return runWindow().balanceLink(); };
    BalanceVoteLink &link = hooks.link;
    link.showCounter = [run](QWidget *over, QPointF at, bool keyboard) { run().showCounter(over, at, keyboard); };
    link.hideCounter = [run] { run().hideCounter(); };
    link.clearKeypadVotes = [run] { run().clearKeypadVotes(); };
    link.startVote = [run] { return run().startVote(); };
    link.endVote = [run] { run().endVote(); };
    link.keyboardVoting = [run] { return run().keyboardVoting(); };
    link.checkNotVoted = [run] { run().checkNotVoted(); };
    link.voteEnded = [run] { return run().voteEnded(); };
    link.takeOutcome = [run] { return run().takeOutcome(); };
    hooks.writeVoteStatus = [this](const QString &word) { writeVoteStatus(word); };
    // An empty rectangle stands for a missing list, as it does for the sifter.
    hooks.listWindowGeometry = [this] { return m_list ? m_list->geometry() : QRect(); };
    hooks.hideCover = [this] {
        if (m_blank)
            m_blank->hide();
    };
    hooks.coverPicture = [this] { return m_blank ? m_blank->Picture() : QImage(); };
    hooks.runPlotPairs = [this] { return m_run.runPlotPairs; };
    hooks.voteNewItems = [this](xyVoteBalance &window) { voteNewItems(true, &window); };
    // "List Editor": the run window's item list in place of the balance window; Return brings
    // the balance window back over the hidden slide background.
    hooks.showListEditor = [this](xyVoteBalance &window) {
        // The balance window may be destroyed while the list editor is open. The guarded pointer
        // is then null, and on return the cover is still hidden but no window is brought back.
        const QPointer<xyVoteBalance> back(&window);
        window.hide();
        runWindow().showListEditor([this, back] {
            if (m_blank)
                m_blank->hide();
            if (back) {
                back->show();
                back->raise();
                back->activateWindow();
                back->setFocus();
            }
        });
    };
    // The same field that revoteListItem sets to 2 for the length of its votes.
    hooks.setSpecialVoteKind = [this](int kind) { m_run.voteMode = qint16(kind); };
    return hooks;
}

// Opens a new sifter and returns true, or returns false when the present one is still active or
// sifting and only brings that one to the front. The finished sifter is kept, hidden, until the
// next call replaces it.
bool Rirare::openSifter(int currentSelected)
{
    if (m_sifter && (m_sifter->active() || m_sifter->sifting())) {
        m_sifter->raise();
        return false;
    }
    SifterHooks hooks;
    hooks.installFolder = m_installFolder;
    hooks.collectVotes = [this](sifter &window, bool chartWanted) {
        // The pointer and the flag hold only while this vote is collected. They are set before the
        // call and cleared after it, so that nothing reaches for the sifter's chart once the vote
        // is over.
        m_chartSifter = &window;
        m_run.sifterRunning = true;
        collectSpecialVote(window.pointer(), 9, chartWanted);
        m_run.sifterRunning = false;
        m_chartSifter = nullptr;
    };
    hooks.writeVoteStatus = [this](const QString &word) { writeVoteStatus(word); };
    // "Quit all votes" of the vote options stops the run state's votes.
    hooks.quitAllRequested = [this] { return m_run.runStopped; };
    // The sifter shares the run state's stop flag, so clearing it here also clears a stop that was
    // set for the run.
    hooks.clearQuitAll = [this] { m_run.runStopped = false; };
    hooks.listWindowGeometry = [this] { return m_list ? m_list->geometry() : QRect(); };
    hooks.showCover = [this] {
        if (m_blank)
            m_blank->show();
    };
    hooks.hideCover = [this] {
        if (m_blank)
            m_blank->hide();
    };
    hooks.coverPicture = [this] { return m_blank ? m_blank->Picture() : QImage(); };
    hooks.showRiskList = [this] {
        if (m_list)
            m_list->showRiskList();
    };
    // The assignment destroys the former sifter. The test at the top of the method is what keeps
    // this from happening while that window's sift is still on the call stack.
    m_sifter = std::make_unique<sifter>(m_workshop, std::move(hooks));
    m_sifter->setCurrentSelected(currentSelected);
    // The window goes once the sift has ended; the list waits for that.
    m_sifter->activeChanged = [this](bool on) {
        if (!on && m_sifter)
            m_sifter->hide();
    };
    m_sifter->show();
    return true;
}

// Collects the matrix, average and distribution graph windows among the top-level widgets. Qt
// lists hidden windows there too, so being in the result does not mean being on screen.
QList<QWidget *> Rirare::graphWindows()
{
    QList<QWidget *> graphs;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<xyVoteGraph *>(w) || qobject_cast<xyVoteAverageGraph *>(w)
            || qobject_cast<xyVoteDistributionGraph *>(w))
            graphs.append(w);
    return graphs;
}

// Revotes the assessments first to last for one entry of the list and returns true when the user
// quit all votes. The hooks are local and capture this object, so the method counts on
// RevoteAssessments being finished with them when it returns. The run's stop flag is borrowed as
// the quit signal for that time and put back at the end.
bool Rirare::revoteListItem(const QString &listEntry, int first, int last)
{
    RevoteHooks hooks;
    hooks.installFolder = m_installFolder;
    hooks.mode = m_cmd.cmdMode;
    hooks.selectedListEntry = [listEntry] { return listEntry; };
    hooks.areaTwips = [this] { return areaTwips(); };
    hooks.placeOverShow = [this](QWidget *w) { return PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
    hooks.windowsBehind = [] { return graphWindows(); };
    hooks.coverPicture = [this] { return m_blank ? m_blank->Picture() : QImage(); };
    hooks.makeSettingsFile = [this](int optionCount, const QString &path) {
        const QString templatePath = VoteSettingsTemplatePath(m_installFolder, optionCount);
        // A text returned here is the message for the user. With 5 options and no template, for
        // instance, it ends in "rirare5.mtx".
        if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
            return QStringLiteral("Could not find: ") + m_installFolder + kRirareFolder
                + QStringLiteral("rirare%1.mtx").arg(optionCount);
        // A settings file already there is used as it is.
        return makePerVoteCopy(templatePath, m_installFolder + kRirareFolder + QStringLiteral("tmp.mtx"), path, false);
    };
    hooks.loadVoteSettings = [this](const QString &path) { runWindow().loadVoteSettings(path, m_process.optionCount); };
    hooks.collectVotes = [this](xyVoteRevote &window, bool chartWanted) {
        m_chartRevote = &window;
        // The vote runs with mode 2 and the earlier mode is put back afterwards, so a run from
        // which the revote was opened goes on in its own mode. m_chartRevote is likewise set only
        // for this time.
        const qint16 voteMode = std::exchange(m_run.voteMode, qint16(2));
        collectSpecialVote(window.itemIndex(), window.screen().assessmentIndex(), chartWanted);
        m_run.voteMode = voteMode;
        m_chartRevote = nullptr;
    };
    hooks.writeVoteStatus = [this](const QString &word) { writeVoteStatus(word); };
    hooks.openItemEditor = [this](qsizetype item) { openZoomEditor(item); };
    hooks.message = [](const QString &text) { prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle); };
    // "Quit all votes" ends the revotes only: a run the revote was opened from keeps its state.
    const bool runStopped = m_run.runStopped;
    // Cleared first, or a run that had already been stopped would end the revotes at once.
    m_run.runStopped = false;
    RevoteAssessments(
        m_workshop, hooks, first, last, [this] { return m_run.runStopped; }, [this] { m_run.runStopped = false; });
    // Read before the old value is restored. If the run was stopped before and the user does not
    // quit, the method returns false and the flag is true again.
    const bool quitAll = m_run.runStopped;
    m_run.runStopped = runStopped;
    return quitAll;
}

// Offers the vote on new items, over the given window and modal if asked. The caller chooses the
// assessment, and the log path is filled in only for calls from the matrix graph; otherwise it
// stays as a new NewItemsHooks has it.
void Rirare::voteNewItems(bool modal, QWidget *over, int assessment, bool fromMatrixGraph)
{
    NewItemsHooks hooks;
    if (fromMatrixGraph)
        hooks.logToDelete = logPathOf(m_process.processPath);
    hooks.showBackground = [this] {
        if (m_blank)
            m_blank->show();
    };
    hooks.centreOverShow = [this](QWidget *w) { PlaceRelativeToSlideShow(w, -2, -2, 0, 0); };
    hooks.startProcess = [this](const NewItemsStart &start) {
        // The run starts at the chosen item and votes the items from its identifier on.
        m_run.firstNewItem = start.fromIdentifier;
        m_run.jumpItem = start.fromIdentifier;
        // The start item and this mark are set before startRun, so the run finds them when it
        // begins. Starting from identifier 14, both firstNewItem and jumpItem hold 14.
        m_process.run.jumpPending = true;
        startRun();
    };
    VoteNewItems(m_process, m_vote, hooks, modal, over, assessment);
}

// Connects the notice window to the program, and does nothing if there is none. The background is
// passed as a plain pointer, so this has to run after m_blank is made and again if it is replaced.
// The closing state is read through a callback because it changes later.
void Rirare::setUpInfo()
{
    if (!m_info)
        return;
    m_info->background = m_blank.get();
    m_info->process = &m_process;
    m_info->cmdLineFile = m_cmd.cmdFile;
    m_info->cmdLineMode = m_cmd.cmdMode;
    m_info->quitting = [this] { return m_closing; };
    m_info->showItemList = [this] {
        // Not over a special vote that still runs.
        if (!m_list || m_specialVotes > 0 || (m_sifter && m_sifter->active()))
            return;
        m_list->showRiskList();
        m_list->show();
    };
    m_info->centreOverShow = [this](QWidget *w) { PlaceRelativeToSlideShow(w, -2, -2, 0, 0); };
}

}  // namespace tallix::rirare
