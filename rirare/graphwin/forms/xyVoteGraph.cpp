/*
 * Shows the voted items as a scatter graph in a frameless window and turns its menus, buttons,
 * keys, mouse and side list into commands. Commands meet in run, either at once or through
 * whenIdle, which drops them while a revote is open. Opening goes from Form_Load through a short
 * timer to Timer1_Timer, InitGraph and drawGraph, which fill m_scene; paintEvent then paints that
 * scene over a cached background image. closeWindow sets m_state.ShuttingDown, and this opening
 * chain tests the flag after drawing and stops. Settings live in m_workshop.process, while
 * m_session is shared with the window opener, the side list and the command helpers.
 */
#include "rirare/graphwin/forms/xyVoteGraph.h"

#include "rirare/graphwin/forms/DeferredRequests.h"
#include "platform/chart/ChartTextLog.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/graphwin/forms/GraphButtonRow.h"
#include "rirare/graphwin/forms/GraphKeyMap.h"
#include "rirare/graphwin/forms/GraphLabels.h"
#include "rirare/graphwin/forms/GraphLayerSwitches.h"
#include "rirare/graphwin/forms/GraphMenuBar.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/GraphWindowOpener.h"
#include "rirare/graphwin/forms/OverlapLegend.h"
#include "rirare/graphwin/forms/PanelDragger.h"
#include "rirare/graphwin/forms/SideListController.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

namespace tallix::rirare {

namespace {

// Shows a message box with just an OK button. The calls to m_workshop.info elsewhere are a
// different function, used for progress texts.
void info(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

}  // namespace

xyVoteGraph::xyVoteGraph(
    Workshop &workshop, GraphHooks hooks, GraphWindowHooks windowHooks, GraphSession *session, QWidget *parent)
    : QWidget(parent)
    , m_workshop(workshop)
    , m_hooks(std::move(hooks))
    , m_windowHooks(std::move(windowHooks))
    , m_zoom(m_scene, m_state, workshop.process)
{
    // A caller without a session gets a private one, owned by m_ownSession. A session passed in
    // stays the caller's and must outlive this window, because m_session is a plain pointer to it.
    if (!session) {
        m_ownSession = std::make_unique<GraphSession>();
        session = m_ownSession.get();
    }
    m_session = session;
    setObjectName(QStringLiteral("xyVoteGraph"));
    setWindowTitle(QStringLiteral("rirare"));
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    createGraphTemplates(m_scene, workshop.process);
    if (!m_scene.hasFamily(QStringLiteral("itemTitle")))
        m_scene.addFamily(QStringLiteral("itemTitle"), ElementKind::Label);
    // The menu bar is given m_state.menus before the overlap legend below takes its own entry out
    // of that structure, so the two must be created in this order.
    m_menuBar = new GraphMenuBar(this, m_state.menus);
    connect(m_menuBar, &GraphMenuBar::chosen, this, &xyVoteGraph::choose);
    m_buttons = new GraphButtonRow(this, *m_session, workshop.process);
    // The row's signal is taken with the command alone, so the lambda lets choose fill in its
    // default number. The menu bar's signal carries both values and connects directly.
    connect(m_buttons, &GraphButtonRow::chosen, this, [this](MatrixCommand command) { choose(command); });

    m_overlap = new OverlapLegend(this, m_state.menus.overlapLegend);
    m_legend = new CofILegend(this);
    connect(m_legend->Image2(), &QToolButton::clicked, this, [this] {
        // Closing the legend by its own button must leave the same state as switching it off in
        // the menu: flags cleared, panel hidden, menu entry unchecked. Otherwise the next menu
        // click would act on a stale tick.
        m_workshop.process.cofILegendShown = {0, 0};
        hideCofILegend();
        m_menuBar->circleLegend()->setChecked(false);
    });
    // The opener comes before the list controller, which keeps working with it and receives it by
    // reference here.
    m_opener = std::make_unique<GraphWindowOpener>(this, workshop, *m_session, m_hooks, m_windowHooks);
    m_list = new SideListController(this, workshop, m_scene, m_state, *m_session, m_hooks, *m_opener);
    SideList *sideList = m_list->panel();
    connect(sideList->Image3(), &QToolButton::clicked, this, &xyVoteGraph::hideList);
    connect(sideList->cmd_showfulllist(), &QPushButton::clicked, this,
        [this] { whenIdle([this] { cmd_ShowFullList_Click(); }); });
    connect(sideList->Command6(), &QPushButton::clicked, this,
        [this] { whenIdle([this] { m_opener->voteNewItems(); }); });
    connect(m_list, &SideListController::popupRequested, this,
        [this](const QPoint &at, bool prepare) { whenIdle([this, at, prepare] { showListPopup(prepare, at); }); });
    connect(m_list, &SideListController::pressed, this,
        [this](Qt::MouseButton button) { whenIdle([this, button] { List1_MouseDown(button); }); });
    // Pointer moves skip whenIdle, because they do no more than show or hide the button row.
    connect(m_list, &SideListController::pointerAt, this, &xyVoteGraph::List1_MouseMove);

    // Taken from the member, since the constructor's parameter has already been moved from. Hooks
    // that the caller left empty are then filled with this window's own behaviour, and those it
    // set are kept.
    GraphCommandHooks commandHooks = m_windowHooks.commands;
    if (!commandHooks.hideButtons)
        commandHooks.hideButtons = [this] { hideButtons(); };
    if (!commandHooks.showCover)
        commandHooks.showCover = m_hooks.showCover;
    if (!commandHooks.hideInfo)
        commandHooks.hideInfo = m_hooks.hideInfo;
    m_commands = std::make_unique<GraphCommands>(this, GraphKind::Matrix, workshop.process, *m_session, commandHooks);

    // The panels move where they are dropped; a legend's part moves the legend.
    m_dragger = std::make_unique<PanelDragger>(this, m_scene);
    m_dragger->addPanel(m_legend);
    m_dragger->addPanel(m_legend->part(0), m_legend);
    m_dragger->addPanel(m_legend->part(1), m_legend);
    m_dragger->addPanel(m_overlap);
    m_dragger->addPanel(sideList);
    m_dragger->addDropFrame(m_legend);
    m_dragger->addDropFrame(m_overlap);
    QListWidget *list = sideList->List1();
    for (QWidget *control : {static_cast<QWidget *>(list), static_cast<QWidget *>(m_overlap->list())})
        control->installEventFilter(this);
    // An item view receives its mouse events on its viewport, so filtering the list alone would
    // miss them. Tracking makes moves arrive without a pressed button.
    list->viewport()->installEventFilter(this);
    list->viewport()->setMouseTracking(true);
    // Called directly, not through whenIdle, so that the row can be put back during the very
    // change that List1_Click answers.
    connect(list, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { whenIdle([this] { List1_DblClick(); }); });
    // The panels take their drags.
    for (QWidget *panel : {static_cast<QWidget *>(m_legend), static_cast<QWidget *>(m_legend->part(0)),
             static_cast<QWidget *>(m_legend->part(1)), static_cast<QWidget *>(m_overlap),
             static_cast<QWidget *>(sideList)})
        panel->installEventFilter(this);

    // Form_Load and demographicFilter start this timer instead of drawing themselves. Starting it
    // again within its 10 ms restarts it, so several quick requests end in one drawing.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] { whenIdle([this] { Timer1_Timer(); }); });
}

// Defined here, where the headers of the window opener and the dragger are included: destroying
// what a std::unique_ptr holds needs the complete type.
xyVoteGraph::~xyVoteGraph() = default;

// runsAtOnce decides the route. A command that does not run at once is captured by value, so it
// does not depend on the caller's variables when it finally runs.
void xyVoteGraph::choose(MatrixCommand command, int number)
{
    if (runsAtOnce(command))
        run(command, number);
    else
        whenIdle([this, command, number] { run(command, number); });
}

// What number means depends on the command: a pair for TogglePair, a circle set for CircleSet, an
// assessment for the revotes. Other commands ignore it. The switch has no default, so a command
// without a case does nothing.
void xyVoteGraph::run(MatrixCommand command, int number)
{
    using C = MatrixCommand;
    const auto modal = [this](Form form) { m_opener->modal(form); };
    switch (command) {
    case C::ShowAllPlots: return menuHideShowAllPlots_Click();
    case C::TogglePair: return toggleRoundVisibility(number);
    case C::PairLines: return menuPairLines_Click();
    case C::OverlapLegend: return menuOverlapLegend_Click();
    case C::CirclesAll: return menuCircleofInfluenceAll_Click();
    case C::CircleSet: return menuCircleofInfluenceSet_Click(number);
    case C::CircleLegend: return menuCircleOfInfluenceLegend_Click();
    case C::BackgroundPicture: return menuBackgroundPicture_Click();
    case C::Overlays: return menuOverlays_Click();
    case C::Boundaries: return menuBoundaries_Click();
    case C::ShortNames: return menuShortDesc_Click();
    case C::Benchmarks: return menuBenchmarks_Click();
    case C::CategoriesOn: return categories(true);
    case C::CategoriesOff: return categories(false);
    case C::ModifyCategories: return modal(Form::Categories);
    case C::DemographicsOn: return demographicFilter(true);
    case C::DemographicsOff: return demographicFilter(false);
    case C::MergedData: return modal(Form::MergedData);
    case C::Diversity: return menuDiversity_Click();
    case C::Save: return m_commands->Save();
    case C::SaveAs: return m_commands->SaveAs();
    // Hides the window first, as cmd_close_Click does, but leaves the demographic filter as it is
    // and does not call backToRunOrList.
    case C::CloseFromMenu:
        hide();
        return Form_Unload();
    case C::PrintFromMenu:
        m_commands->Print(PrintOrder::DialogFirst);
        return;
    case C::CopyToClipboard: return m_commands->CopyToClipboard();
    case C::SelectVotingItems: return m_commands->SelectVotingItems();
    case C::OpenNotepad: return m_commands->OpenNotepad();
    case C::Preferences: return m_commands->Preferences();
    case C::Help: return m_commands->Help();
    case C::About: return m_commands->About();
    case C::AverageGraph: return m_opener->averageGraph(number);
    case C::ScatterGraph: return listPopupMenuScatterGraph_Click();
    case C::InsertItem: return listPopupMenuInsert_Click();
    case C::EditItem: return listPopupMenuEdit_Click();
    // The second argument is the last assessment to revote, and 0 stands for the first one alone.
    // With number 3, RevoteOn calls (3, 0), which becomes 3 to 3, while RevoteFrom calls (3, 9).
    case C::RevoteOn: return RevoteAssessment(number, 0);
    case C::RevoteFrom: return RevoteAssessment(number, 9);
    case C::VoteNewFrom: return m_opener->voteNewItemsFrom(number);
    case C::SpellCheck: return listPopupMenuSpellCheck_Click();
    case C::TextColour: return listPopupMenuForeColour_Click();
    case C::BackColour: return listPopupMenuBgndColour_Click();
    case C::ListFont: return listPopupMenuFont_Click();
    case C::Close: return cmd_close_Click();
    case C::Print: return Command7_Click();
    case C::Store: return Command1_Click();
    case C::PlotAssessments: return modal(Form::ShownPairs);
    case C::AverageMenu:
        // The entries are prepared right before the menu opens, so they match the state at this
        // moment.
        prepareAssessmentMenu();
        m_menuBar->assessment()->popup(QCursor::pos());
        return;
    case C::GraphFilter: return modal(Form::GraphFilter);
    case C::HideShowMenu:
        prepareHideShowMenu();
        m_menuBar->hideShow()->popup(m_buttons->voteRound()->mapToGlobal(QPoint(0, 0)));
        return;
    case C::ItemsNotVoted: return modal(Form::Notes);
    case C::ListButton: return listButton_Click();
    case C::ShowAllFromKey:
        setTitleFromList();
        menuHideShowAllPlots_Click();
        m_zoom.setZoomed({});
        return;
    case C::VoteNewItemsLater:
        // The vote of new items waits: it runs once this key has been handled.
        if (hasNewVotingItems(m_workshop.process))
            QTimer::singleShot(0, this, [this] { whenIdle([this] { m_opener->voteNewItems(); }); });
        return;
    case C::InsertFromKey: return insertFromKey();
    case C::BackOrClose: return backOrClose();
    case C::CategoryMenu:
        m_menuBar->popupCategory(m_workshop.process, mapToGlobal(QPoint(width() / 2, height() / 2)));
        return;
    case C::InfoButton:
        // The key acts like a click on the button, so it has no effect while the button is hidden.
        if (m_buttons->info()->isVisible())
            m_buttons->info()->click();
        return;
    case C::ShowButtons: return showButtons();
    case C::HideButtons: return hideButtons();
    case C::SubgroupFilter: return subgroupFilter();
    case C::IdentifierSuffix: return m_zoom.setSuffixDigit(number);
    case C::KeyHandled:
        // Form_KeyPress reads this flag and then keeps back its message about an identifier it
        // could not find.
        m_session->keyHandled = true;
        return;
    }
}

void xyVoteGraph::cover(bool on)
{
    if (m_hooks.showCover)
        m_hooks.showCover(on);
}

// A request made during a revote is dropped, not kept for later, so nothing that must happen in
// any case may be passed through here. Otherwise m_requests decides when it runs.
void xyVoteGraph::whenIdle(std::function<void()> request)
{
    // A revote waits for its window: the graph takes no command until it is over.
    if (!m_revoting)
        m_requests.whenIdle(std::move(request));
}

// --- Opening, drawing, closing -------------------------------------------------------------

void xyVoteGraph::Form_Load()
{
    // Resets the state of a graph about to open and leaves the drawing to the timer. With
    // ShuttingDown still set nothing happens, so a caller that wants to reopen the graph has to
    // clear that flag first, as categories does.
    if (m_state.ShuttingDown)
        return;
    RirareProcess &process = m_workshop.process;
    process.rirareGraphClosed = false;
    cover(true);
    m_state.keepBackground = true;
    m_workshop.info(QStringLiteral("Loading Rirare Graph"));
    m_zoom.clear();
    m_workshop.info(QStringLiteral("Setting titles"));
    setTitleFromList();
    m_workshop.info(QStringLiteral("Setting Graph Labels"));
    m_session->autoStoreArmed = true;
    // The automatic settings become the starting state of the circles and their legend; later
    // switching changes the shown values and leaves the settings alone.
    process.cofIShown = process.cofIAuto;
    process.cofILegendShown = process.cofILegendAuto;
    process.categoryFilterActive = false;
    newItems.clear();
    m_timer->start();
}

// Runs one complete drawing: background, plots, stacking order, layers, short names and, where
// set, the automatic capture. ReturnFromDistribution and categories also call it directly when the
// graph must be redrawn before they go on.
void xyVoteGraph::Timer1_Timer()
{
    const DeferredRequests::Scope scope(m_requests);
    m_timer->stop();
    RirareProcess &process = m_workshop.process;
    m_state.keepBackground = true;
    cover(true);
    // InitGraph may set this to 0 when no chosen pair is complete. The user's choice is kept here
    // and put back once the drawing has gone through.
    const qint16 remembered = process.useSelectedPlotPairs;
    CreateBackground();
    InitGraph();
    if (m_state.ShuttingDown) {
        // Too few assessments in both lists: the drawing closed the window; say why.
        if (countSetValues(chosenPlotPairs(process)) <= 1 && countSetValues(m_votingOrderPairs) <= 1) {
            info(QStringLiteral("Unable to display, as two assessments are not available"));
            cover(false);
        }
        return;
    }
    PlotContext ctx = context();
    setZorder(ctx);
    // Checked overlays and the background picture exclude each other, and the overlays win: the
    // picture loses both its menu tick and its visibility.
    if (m_state.menus.overlays->isChecked()) {
        m_state.menus.backgroundPicture->setChecked(false);
        m_scene.at(QStringLiteral("bgndImage")).visible = false;
    }
    // drawGraph unchecks the short names on each redraw, so with autoShortNames set they have to
    // be switched on again here, after the plots exist.
    if (process.autoShortNames && !m_menuBar->shortNames()->isChecked())
        menuShortDesc_Click();
    // With a filter active this whole block is left out, so the cover, keepBackground and the two
    // capture flags stay as they are.
    if (!m_session->filterActive) {
        // Lets pending events run before a capture. One of them may hide or close the window,
        // which is why isVisible and ShuttingDown are tested afterwards and not before.
        QCoreApplication::processEvents();
        if (process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce && m_session->autoStoreArmed
            && isVisible() && !m_state.ShuttingDown)
            Command1_Click();
        // Both flags last for one drawing: a skipped capture is skipped once, and the next drawing
        // may capture again.
        m_session->skipAutoCaptureOnce = false;
        m_session->autoStoreArmed = true;
        m_state.keepBackground = false;
        cover(false);
    }
    process.useSelectedPlotPairs = remembered;
    update();
}

// Draws the chosen pairs if at least one of them is complete, and otherwise the pairs in voting
// order. It puts up the cover but does not take it away; that is left to the caller.
void xyVoteGraph::InitGraph()
{
    const DeferredRequests::Scope scope(m_requests);
    RirareProcess &process = m_workshop.process;
    m_state.keepBackground = true;
    cover(true);
    const qint16 remembered = process.useSelectedPlotPairs;
    const PlotPairs chosen = chosenPlotPairs(process);
    // A negative result means that no chosen pair is complete. The 0 set here also makes the call
    // below take m_votingOrderPairs.
    if (firstCompletePair(chosen) < 0)
        process.useSelectedPlotPairs = 0;
    m_workshop.info(QStringLiteral("Replotting Graph ."));
    drawGraph(process.useSelectedPlotPairs == 0 ? m_votingOrderPairs : chosen);
    if (m_state.ShuttingDown)
        return;
    m_workshop.info(QStringLiteral("Replotting Graph .."));
    // Put back here just for a filtered graph. In an unfiltered opening Timer1_Timer restores its
    // own copy later.
    if (m_session->filterActive)
        process.useSelectedPlotPairs = remembered;
    if (m_menuBar->shortNames()->isChecked()) {
        menuShortDesc_Click();
        menuShortDesc_Click();
    }
    showRiskList();
}

// Measures the window, lets the free function of the same name fill the scene, then updates the
// info button, the circle legend and the side list to match. The free function receives this
// window as well and may close it, hence the ShuttingDown test right after it.
void xyVoteGraph::drawGraph(const PlotPairs &pairs)
{
    const DeferredRequests::Scope scope(m_requests);
    // The scene is measured in twips, the widget in pixels, so the size is converted before the
    // context is made for the drawing.
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    // Every redraw removes the short names.
    m_menuBar->shortNames()->setChecked(false);
    PlotContext ctx = context();
    // The rirare:: prefix is needed: inside the class the plain name finds the member, not the
    // free function.
    rirare::drawGraph(ctx, *this, pairs);
    if (m_state.ShuttingDown)
        return;
    m_buttons->info()->setVisible(m_state.infoButtonShown);
    if (m_state.infoButtonShown)
        showInfoButton();
    const RirareProcess &process = m_workshop.process;
    // The legend is passed over just when both entries are 9; a pair such as {9, 2} still reaches
    // showCofILegend.
    if (process.cofIAssessment[0] != 9 || process.cofIAssessment[1] != 9)
        showCofILegend();
    if (process.listPopupMode == 1)
        showList();
    update();
}

// Keeps the image so that paintEvent need not build it at each repaint. It has to be made anew
// when the background settings change, while a change of size is noticed by paintEvent itself.
void xyVoteGraph::CreateBackground()
{
    m_background = processBackground(m_workshop.process, size());
    update();
}

// Brings back the whole graph, after the distribution graph as well as after a zoom. Setting
// skipAutoCaptureOnce keeps this redraw from being captured as if it were a new graph.
void xyVoteGraph::ReturnFromDistribution()
{
    if (m_revoting)
        return;
    const DeferredRequests::Scope scope(m_requests);
    m_session->skipAutoCaptureOnce = true;
    m_state.keepBackground = true;
    cover(true);
    m_workshop.info(QStringLiteral("Refreshing Graph"));
    m_zoom.setZoomed({});
    setTitleFromList();
    // An applied filter does its own redraw; otherwise the drawing runs at once, without the
    // timer, so that the cover is not lifted below before the plots are ready.
    if (m_opener->filterApplied()) {
        m_workshop.info(QStringLiteral("Re-applying Filter"));
        m_opener->reapplyFilter();
    } else {
        m_workshop.info(QStringLiteral("Replotting graph"));
        Timer1_Timer();
    }
    m_list->updateVoteNew();
    m_state.keepBackground = false;
    cover(false);
}

// Clears the demographic filter, so a graph opened later starts without it, then leaves for the
// window behind.
void xyVoteGraph::cmd_close_Click()
{
    RirareProcess &process = m_workshop.process;
    process.demographicFilterNames.clear();
    process.demographicFilterOn = false;
    process.run.progressLogPending = true;
    // The graph is gone before the window behind it shows: the list, given the focus while a
    // reorder lets events run, would otherwise show a graph still open again.
    hide();
    Form_Unload();
    m_opener->backToRunOrList();
}

void xyVoteGraph::Form_Unload()
{
    RirareProcess &process = m_workshop.process;
    // Closed from here on: the reorder below lets events run, and a window activated meanwhile
    // must not take the graph for open and show it again.
    process.rirareGraphClosed = true;
    // The reorder depends on every vote having been taken; a run broken off early keeps its order
    // and stays unfinished.
    process.run.processFinished = everyVoteTaken(process);
    if (process.run.processFinished)
        doReorder(m_workshop);
    m_session->editItemIndex = 0;
    m_workshop.hideDialogs();
    // A redraw still waiting on the timer must not run for a closed graph.
    m_timer->stop();
}

// Closes the graph for good from within a drawing. The flag is set before anything else, so the
// drawing code still on the call stack finds it on return. It stays set until someone clears it.
void xyVoteGraph::closeWindow()
{
    m_state.ShuttingDown = true;
    hide();
    Form_Unload();
}

// --- Layout and buttons ----------------------------------------------------------------------

void xyVoteGraph::Form_Resize()
{
    // Places the parts in proportion to an 800 by 600 layout. With w at 12000 twips the title gets
    // 625 / 800 * 12000 = 9375, and with h at 9000 the lower axis label sits at 520 / 600 * 9000 =
    // 7800.
    const double w = m_state.width;
    const double h = m_state.height;
    m_buttons->layOut();
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    title.width = 625.0 / 800.0 * w;
    GraphScene::autoSize(title);
    // Centred with the width as it stands after autoSize, so the two lines must keep their order.
    title.left = (w - title.width) / 2;
    GraphElement &across = m_scene.at(QStringLiteral("criteria2Label"));
    const AxisBox box = axisBox(w, h, kTwipsPerPixel);
    across.left = box.x1;
    across.top = 520.0 / 600.0 * h;
    across.width = box.width();
    GraphScene::autoSize(across);
    if (m_workshop.process.buttonsDisplay == 0)
        hideButtons();
}

// --- Legends and the side list ---------------------------------------------------------------

void xyVoteGraph::showCofILegend()
{
    // The position comes from the end of the horizontal axis, so the scene needs its axis before
    // this is called. The menu entry is ticked here when the layout shows the legend, but it is
    // not unticked otherwise.
    const GraphElement &axis = m_scene.at(kHorizontalLine);
    const CofILegendLayout layout =
        cofILegendLayout(m_workshop.process, axis.x2, axis.y1, 3855, kTwipsPerPixel);
    m_legend->apply(layout);
    if (layout.show)
        m_menuBar->circleLegend()->setChecked(true);
}

void xyVoteGraph::listButton_Click()
{
    if (m_list->isVisible())
        hideList();
    else
        showList();
}

// Gives the start of the vertical axis line in window pixels, converted from the twips of the
// scene.
QPoint xyVoteGraph::overlapCorner() const
{
    const GraphElement &axis = m_scene.at(kVerticalLine);
    return {pixelsOf(axis.x1), pixelsOf(axis.y1)};
}

void xyVoteGraph::setOverlapLegend(const QStringList &lines)
{
    m_overlap->setLines(lines, m_workshop.process.overlapLegendAuto == 1, overlapCorner(), height() / 2);
}

// --- Menus of the layers ---------------------------------------------------------------------

void xyVoteGraph::menuHideShowAllPlots_Click()
{
    // Returns from a zoom to all plots. While the graph counts as closed the redraw is left out,
    // and just the title and labels are put right.
    m_zoom.setZoomed({});
    m_session->skipAutoCaptureOnce = true;
    if (!m_workshop.process.rirareGraphClosed)
        ReturnFromDistribution();
    CheckOverlapLegend();
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    // Sets the title 100 twips above the last horizontal line: with that line at 1500 and a title
    // 400 high, top becomes 1500 - 400 - 100 = 1000.
    title.top = m_scene.at(kHorizontalLine, m_scene.count(kHorizontalLine) - 1).y1 - title.height - 100;
    // zoomTo hides this label, so it has to come back when a category filter is still active.
    if (m_workshop.process.categoryFilterActive)
        m_scene.at(QStringLiteral("LabelCategory")).visible = true;
    update();
}

void xyVoteGraph::toggleRoundVisibility(int round)
{
    PlotContext ctx = context();
    rirare::toggleRoundVisibility(ctx, round);
    // Rounds count from 1 and the arrays from 0, so round 3 uses index 2. The range test keeps any
    // other number away from the four entries.
    if (round >= 1 && round <= 4)
        m_state.menus.hideShowRound[size_t(round - 1)]->setChecked(m_state.pairShown[size_t(round - 1)]);
    update();
}

// Runs one layer change on a context made for this call, then asks for a repaint. The change must
// be a plain function, because a function pointer cannot hold a lambda with captures.
void xyVoteGraph::switchLayer(void (*change)(PlotContext &))
{
    PlotContext ctx = context();
    change(ctx);
    update();
}

void xyVoteGraph::menuCircleofInfluenceSet_Click(int set)
{
    PlotContext ctx = context();
    switchCircleSet(ctx, set);
    update();
}

void xyVoteGraph::menuCircleOfInfluenceLegend_Click()
{
    if (!m_menuBar->circleLegend()->isChecked()) {
        // The flags are set before showCofILegend, which works out its layout from the process.
        m_workshop.process.cofILegendShown = {1, 1};
        m_menuBar->circleLegend()->setChecked(true);
        showCofILegend();
    } else {
        m_workshop.process.cofILegendShown = {0, 0};
        m_menuBar->circleLegend()->setChecked(false);
        hideCofILegend();
    }
}

void xyVoteGraph::menuBenchmarks_Click()
{
    PlotContext ctx = context();
    const bool shown = switchBenchmarks(ctx);
    update();
    if (!shown)
        return;
    // Lets the repaint asked for above take place before the graph is captured with its
    // benchmarks. Switching them off returns earlier and leaves skipAutoCaptureOnce untouched.
    QCoreApplication::processEvents();
    if (m_workshop.process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce)
        Command1_Click();
    m_session->skipAutoCaptureOnce = false;
}

void xyVoteGraph::menuShortDesc_Click()
{
    PlotContext ctx = context();
    switchShortNames(ctx, m_menuBar->shortNames());
    update();
}

void xyVoteGraph::menuDiversity_Click()
{
    // The mode is changed before InitGraph so that the plots are drawn under the new one; the
    // title is set afterwards, on the finished scene.
    m_state.diversityMode = !m_state.diversityMode;
    m_menuBar->diversity()->setChecked(m_state.diversityMode);
    InitGraph();
    PlotContext ctx = context();
    showDiversityTitle(ctx, m_state.diversityMode);
    if (!isVisible())
        show();
    raise();
    // InitGraph leaves the cover on, so it has to be lifted here.
    cover(false);
    if (m_hooks.hideInfo)
        m_hooks.hideInfo();
    update();
}

void xyVoteGraph::categories(bool on)
{
    RirareProcess &process = m_workshop.process;
    if (on) {
        // A cancelled selection leaves the filter and the graph as they were.
        if (!m_opener->accepted(Form::SelectCategories))
            return;
        hideList();
        process.categoryFilterActive = true;
        Timer1_Timer();
        showRiskList();
        return;
    }
    showAllCategories(process);
    hideList();
    // A fresh window: loaded and drawn anew.
    m_state.ShuttingDown = false;
    Form_Load();
}

void xyVoteGraph::demographicFilter(bool on)
{
    RirareProcess &process = m_workshop.process;
    if (on) {
        if (!m_opener->accepted(Form::Demographics))
            return;
    } else {
        process.demographicFilterOn = false;
        process.demographicFilterNames.clear();
    }
    // Both directions end in the same redraw through the timer. A cancelled form has already
    // returned without one.
    m_timer->start();
}

void xyVoteGraph::subgroupFilter()
{
    if (!m_opener->accepted(Form::Subgroup))
        return;
    // Remembered because the list is hidden for the redraw; it comes back just for a user who had
    // it open.
    const bool listShown = m_list->isVisible();
    hideList();
    drawGraph(chosenPlotPairs(m_workshop.process));
    if (m_workshop.process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce)
        Command1_Click();
    m_session->skipAutoCaptureOnce = false;
    if (listShown)
        showList();
}

// Hides the graph without Form_Unload, so it still counts as open while the full list is shown.
void xyVoteGraph::cmd_ShowFullList_Click()
{
    m_session->listOpenedFrom = 1;
    hide();
    m_opener->showItemList(true);
}

// --- Keys ------------------------------------------------------------------------------------

void xyVoteGraph::keyPressEvent(QKeyEvent *event)
{
    // Until the scene holds at least two horizontal lines there is no drawn graph to act on, so
    // keys are swallowed.
    if (m_scene.count(kHorizontalLine) < 2) {
        event->accept();
        return;
    }
    // The values are copied out because the event no longer exists if the lambda runs later.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QString text = event->text();
    event->accept();
    whenIdle([this, key, modifiers, text] {
        const bool further = Form_KeyDown(key, modifiers);
        // With Ctrl or Alt a key types no identifier (a control character, or nothing).
        if (further && !text.isEmpty() && !(modifiers & (Qt::AltModifier | Qt::ControlModifier)))
            Form_KeyPress(text.at(0));
        else
            m_session->keyHandled = false;
    });
}

// Carries out the steps of a key in their listed order. They go straight to run, as the caller is
// already inside a whenIdle request. The result tells whether the typed character may still name
// an item.
bool xyVoteGraph::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const MatrixKeyResult result = GraphKeyMap::lookUp(key, modifiers);
    for (const MatrixKeyStep &step : result.steps)
        run(step.command, step.number);
    return result.further;
}

void xyVoteGraph::insertFromKey()
{
    m_opener->insertItem();
    const bool waiting = hasNewVotingItems(m_workshop.process);
    // The button for voting new items is visible just while such items are waiting.
    m_list->panel()->Command6()->setVisible(waiting);
    if (waiting)
        showInfoButton();
}

// Goes back one level at a time. From a zoomed item under a filter, the first call returns to the
// filtered graph and the next one removes the filter. With neither a filter nor a changed title
// left, it closes the window, or shows a hint in display mode.
void xyVoteGraph::backOrClose()
{
    // Read before unloadFilter, so that removing the filter still leads to the redraw below and
    // not on to closing.
    const bool filterOpen = m_opener->filterApplied();
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    const QString listTitle = expandLookUps(m_workshop.process, m_workshop.process.listTitle);
    // Leaving the whole graph takes the filter away with it.
    if (filterOpen && m_zoom.zoomed().isEmpty())
        m_opener->unloadFilter();
    if (filterOpen || title.caption != listTitle) {
        setTitleFromList();
        menuHideShowAllPlots_Click();
        m_zoom.setZoomed({});
        return;
    }
    if (!isDisplayMode(m_session->runMode))
        m_buttons->close()->click();
    else
        showWayOn(this, kMatrixWayOn);
}

// The first press of an identifier zooms to its item, and a second press of the same letter opens
// its distribution graph. A typed b with a suffix of 2 is looked up as B2.
void xyVoteGraph::Form_KeyPress(QChar typed)
{
    const QString upper = QString(typed).toUpper();
    const QString key = upper + m_zoom.suffix();
    // Identifiers begin with a letter: a digit, sign or control character names none.
    if (typed < QLatin1Char('A')) {
        m_session->keyHandled = false;
        return;
    }
    bool done = false;
    // With item navigation set the zoom is left out, and the first press already opens the
    // distribution graph.
    if (m_workshop.process.rirareItemNavigation != 0) {
        if (m_state.multiplotMode) {
            info(QStringLiteral("You can not zoom in whilst showing a multiplot"));
            m_session->keyHandled = false;
            return;
        }
        doDistribution(key);
        m_zoom.setZoomed({});
        done = true;
    } else if (upper != m_zoom.zoomed()) {
        done = zoomTo(key, upper);
    } else {
        const auto lastCaption = [this](const QString &family) {
            return m_scene.at(family, m_scene.count(family) - 1).caption;
        };
        // A last label of 100 on either axis is taken as the sign of a plot that has no single
        // items to open, as is multiplotMode.
        if (lastCaption(kXAxisLabel) == QLatin1String("100") || lastCaption(kYAxisLabel) == QLatin1String("100")
            || m_state.multiplotMode) {
            m_workshop.info(QStringLiteral("Zoom unavailable whilst on multiplot or PCA"));
            m_session->keyHandled = false;
            return;
        }
        doDistribution(key);
        m_zoom.setZoomed({});
        done = true;
    }
    if (done || m_session->keyHandled) {
        m_session->keyHandled = false;
    } else {
        info(m_zoom.missingText(key, m_session->filterActive));
    }
    // Makes the next row change in the side list jump back to the zoomed identifier; see
    // List1_Click.
    m_listReselect = true;
}

// Returns false just when the side list has no such identifier, which lets the caller show its
// message. An item found in the list but not among the process's items still counts as handled.
bool xyVoteGraph::zoomTo(const QString &key, const QString &typed)
{
    m_zoom.setZoomed(typed);
    if (!m_list->selectIdentifier(key))
        return false;
    const RirareProcess &process = m_workshop.process;
    const auto item = std::find_if(process.items.cbegin(), process.items.cend(),
        [&](const RiskItem &r) { return r.identifierLetter == key; });
    if (item == process.items.cend())
        return true;
    m_zoom.setTitle(key, *item);
    m_scene.at(QStringLiteral("LabelCategory")).visible = false;
    m_overlap->dismiss();
    const int labelIndex = m_zoom.shownLabel(key);
    m_zoom.showSingleItem(labelIndex, key, m_state.menus.benchmarks->isChecked());
    // An index of -1 means that no label is drawn for the item. The other items have been dealt
    // with by then, so the message explains the graph the user now sees.
    if (labelIndex == -1)
        info(QStringLiteral("Item ") + key + QStringLiteral("\r\n does not have enough data to graph"));
    if (m_menuBar->shortNames()->isChecked()) {
        menuShortDesc_Click();
        menuShortDesc_Click();
    }
    update();
    return true;
}

void xyVoteGraph::doDistribution(const QString &identifier)
{
    // The row has to be selected first, because gotoDistributionGraph takes the item from the side
    // list.
    m_list->selectIdentifier(identifier);
    gotoDistributionGraph(m_state.drawnPairs);
}

void xyVoteGraph::gotoDistributionGraph(const PlotPairs &pairs)
{
    // -1 marks that no item has been taken yet. If it is still negative after
    // takeSelectedIdentifier, the list had nothing to offer, and the index goes back to 0 so that
    // -1 is not left for later users.
    m_session->selectedItem = -1;
    m_opener->closeDistributionGraph();
    m_session->selectedListIndex = -1;
    m_list->takeSelectedIdentifier();
    if (m_session->selectedItem < 0) {
        info(QStringLiteral("Nothing defined for this item"));
        m_session->selectedItem = 0;
        return;
    }
    m_state.keepBackground = true;
    cover(true);
    m_opener->distributionGraph(pairs);
    m_state.keepBackground = false;
    cover(false);
}

// --- Mouse and painting ----------------------------------------------------------------------

void xyVoteGraph::mouseMoveEvent(QMouseEvent *event)
{
    // Shows the buttons while the pointer is level with their row or below it. Testing
    // buttonsHidden first keeps each small move from laying the row out again. Moves without a
    // pressed button arrive because the constructor turned on mouse tracking.
    const QPoint at = event->position().toPoint();
    const int rowTop = m_buttons->top();
    if (at.y() >= rowTop && buttonsHidden())
        showButtons();
    else if (at.y() < rowTop && !buttonsHidden())
        hideButtons();
    m_lastMouse = at;
    QWidget::mouseMoveEvent(event);
}

void xyVoteGraph::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // A label under the pointer gets the item menu, and any other place the category menu. A
        // negative index means no label.
        const int label = labelAt(m_scene, event->position().toPoint());
        if (label >= 0) {
            event->accept();
            whenIdle([this, label] { RightClickItem(label); });
            return;
        }
        m_menuBar->popupCategory(m_workshop.process, event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Hands over the item numbers alone, in the order of newItems; an empty newItems gives an empty
// list.
void xyVoteGraph::setNewRiskList()
{
    QList<qint16> numbers;
    for (const RiskItem &item : newItems)
        numbers.append(item.itemNumber);
    rirare::setNewRiskList(m_workshop.process, numbers);
}

void xyVoteGraph::paintEvent(QPaintEvent *)
{
    // The graph always stands on the process's background, so that its own colours read as set.
    if (m_background.size() != size())
        m_background = processBackground(m_workshop.process, size());
    QPainter painter(this);
    painter.drawImage(rect(), m_background);
    // Kept as a named object so that it lives until the scene has been painted; a temporary would
    // be gone before the next line.
    const chart::PaintedTextSource source(static_cast<const QWidget *>(this), painter.transform());
    m_scene.paint(painter, m_background);
}

void xyVoteGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Form_Resize reads the size from m_state, so it has to be updated first.
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    // Before the first drawing there is no image to replace; paintEvent makes one when needed.
    if (!m_background.isNull())
        CreateBackground();
    Form_Resize();
}

// Any showing of the window marks the graph as open again, which is why the closing methods hide
// it first and set the closed flag afterwards.
void xyVoteGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_workshop.process.rirareGraphClosed = false;
}

void xyVoteGraph::closeEvent(QCloseEvent *event)
{
    // The revote still needs this window when it ends, so closing is refused until then.
    if (m_revoting) {
        event->ignore();
        return;
    }
    // Form_Unload may already have run; the test keeps the votes from being reordered a second
    // time.
    if (!m_workshop.process.rirareGraphClosed)
        Form_Unload();
    QWidget::closeEvent(event);
}

bool xyVoteGraph::eventFilter(QObject *watched, QEvent *event)
{
    // The dragger is asked first, then the list. A key press that neither of them claims goes to
    // the graph, so its keys also work while a panel has the focus.
    if (m_dragger->filter(watched, event))
        return true;
    switch (m_list->filter(watched, event)) {
    case SideListController::Route::Consumed:
        return true;
    // Returning false lets the list handle the event itself, so it does not reach the key handling
    // below.
    case SideListController::Route::ToList:
        return false;
    case SideListController::Route::NotMine:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool xyVoteGraph::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The labels are painted and are not widgets, so the tip is looked up by position in the
        // scene. Without one, a tip still showing is removed.
        if (const QString tip = tooltipAt(m_scene, help->pos()); !tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// --- Items from the labels and the side list ---------------------------------------------------

void xyVoteGraph::DblClickItem(int ThisRisk)
{
    const qsizetype item = labelItem(m_scene, m_workshop.process, ThisRisk);
    // Without an item for the label, editItemIndex keeps its earlier value.
    if (item >= 0)
        m_session->editItemIndex = int(item);
    openItemEditor(this, m_session->editItemIndex);
    showRiskList();
}

void xyVoteGraph::RightClickItem(int ThisRisk)
{
    const qsizetype item = labelItem(m_scene, m_workshop.process, ThisRisk);
    if (item >= 0) {
        m_session->selectedItem = int(item);
        m_session->editItemIndex = int(item);
    }
    const QString identifier = labelIdentifier(m_scene, ThisRisk);
    // The commands of the popup work on the selected row, so the menu opens just when the label's
    // identifier could be selected in the list.
    if (!identifier.isEmpty() && m_list->selectIdentifier(identifier))
        showListPopup(true, QCursor::pos());
}

// Returns false when no row is selected. popup does not wait for a choice, so true means that the
// menu was opened, not that something was picked.
bool xyVoteGraph::showListPopup(bool prepare, const QPoint &at)
{
    if (!m_list->panel()->List1()->currentItem())
        return false;
    if (prepare) {
        // The revote entries depend on the selected row, so they are set up again before opening.
        setListPopupMenuRevote();
        setListPopupMenuRevoteFrom();
    }
    m_menuBar->listPopup()->popup(at);
    return true;
}

void xyVoteGraph::List1_Click()
{
    if (!m_listReselect)
        return;
    // Cleared before the selection, because selecting can change the row and call this method
    // again.
    m_listReselect = false;
    m_list->selectIdentifier(m_zoom.zoomed() + m_zoom.suffix());
}

void xyVoteGraph::List1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        showListPopup(true, QCursor::pos());
    else if (button == Qt::LeftButton)
        m_list->takeSelectedItem();
}

// Does for the side list what mouseMoveEvent does for the graph, which gets no moves while the
// pointer is over the list.
void xyVoteGraph::List1_MouseMove(int windowY)
{
    if (windowY >= m_buttons->close()->y())
        showButtons();
    else
        hideButtons();
}

void xyVoteGraph::listPopupMenuScatterGraph_Click()
{
    // The pairs this graph draws, as its identifier keys hand over.
    gotoDistributionGraph(m_state.drawnPairs);
}

// --- Revotes -----------------------------------------------------------------------------------

void xyVoteGraph::RevoteAssessment(int startAssessment, int endAssessment)
{
    // Revotes the selected item for a range of assessments, then redraws. An end of 0 means the
    // start alone, so (3, 0) revotes just assessment 3.
    if (m_revoting)
        return;
    if (endAssessment == 0)
        endAssessment = startAssessment;
    RirareProcess &process = m_workshop.process;
    const bool listShown = m_list->isVisible();
    // From here until the flag is cleared, whenIdle drops commands and closeEvent refuses to
    // close. A return added in between would leave the window locked.
    m_revoting = true;
    m_dragger->setLocked(true);
    m_opener->revote(selectedListLine(), startAssessment, endAssessment);
    m_workshop.info(QStringLiteral("Redrawing Graph"));
    hideList();
    PlotPairs pairs = revotePairs(m_votingOrderPairs, countPlottableAssessments(process));
    // A graph opened on its chosen pairs has no run's pairs: it is drawn again on its own, not
    // closed for want of a pair.
    if (firstCompletePair(pairs) < 0)
        pairs = m_state.drawnPairs;
    // The averages are brought up to date before the redraw, which should show the new votes.
    updateAllAverages(m_workshop);
    if (m_hooks.showRiskList)
        m_hooks.showRiskList();
    m_revoting = false;
    m_dragger->setLocked(false);
    drawGraph(pairs);
    if (listShown)
        showList();
    // The entry is unchecked first, so that the switch starts from a known state and puts the
    // names on the new plots.
    if (process.autoShortNames) {
        m_menuBar->shortNames()->setChecked(false);
        menuShortDesc_Click();
    }
    m_state.keepBackground = false;
    cover(false);
}

void xyVoteGraph::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int label = labelAt(m_scene, event->position().toPoint());
    // Just the left button on a label opens the editor; any other double click takes Qt's normal
    // way.
    if (label >= 0 && event->button() == Qt::LeftButton) {
        event->accept();
        whenIdle([this, label] { DblClickItem(label); });
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tallix::rirare
