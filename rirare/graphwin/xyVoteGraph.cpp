/*
 * Runs the matrix graph window: it builds the menus, buttons, legends and side list, draws the
 * chosen pairs through the scene functions, and turns keys, mouse and menu choices into commands.
 * Nearly all state sits in the process, the session, the scene and m_state, which context()
 * bundles for the drawing functions. A DrawScope marks a drawing under way; commands that come
 * through whenIdle meanwhile are queued and run when the outermost scope ends, and a running
 * revote drops them. Form_Load must come before the first drawing, because it resets the session
 * state and starts the timer whose tick draws. A drawing can close the window through closeWindow,
 * so callers test ShuttingDown after each one.
 */
#include "rirare/graphwin/xyVoteGraph.h"

#include "platform/chart/ChartTextLog.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/graphwin/GraphLayerSwitches.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/GraphPanels.h"
#include "rirare/graphwin/GraphWinLogic.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace tallix::rirare {

// Marks a drawing under way; the requests made meanwhile run once the outermost one ends.
class DrawScope
{
public:
    // Remembers whether a drawing was already under way before raising the flag. Timer1_Timer
    // calls InitGraph, which calls drawGraph, and each opens a scope; only the first finds
    // m_drawing false and becomes the outer one.
    explicit DrawScope(xyVoteGraph &window)
        : m_window(window)
        , m_outer(!window.m_drawing)
    {
        m_window.m_drawing = true;
    }
    // Inner scopes leave the flag alone, so nothing queued runs between the steps of a nested
    // drawing. The outer scope clears m_drawing before runDeferred, since that loop stops at once
    // while the flag is set. Because this happens in the destructor, an early return from a
    // drawing method releases the queue too.
    ~DrawScope()
    {
        if (!m_outer)
            return;
        m_window.m_drawing = false;
        m_window.runDeferred();
    }
    DrawScope(const DrawScope &) = delete;
    DrawScope &operator=(const DrawScope &) = delete;

private:
    xyVoteGraph &m_window;
    // Fixed at construction: true only for the scope that raised m_drawing and so must lower it.
    bool m_outer;
};

namespace {

QAction *checkable(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    return action;
}

QAction *entry(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void info(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

// Matches captions to actions by position, not by name, and stops at the shorter of the two lists.
// A separator in the menu would count as an action and shift every entry after it, so the menus
// given here hold plain entries only.
void applyEntries(QMenu *menu, const QList<MenuEntry> &entries)
{
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size() && i < entries.size(); ++i) {
        actions[i]->setText(entries[i].caption);
        actions[i]->setEnabled(entries[i].enabled);
    }
}

// The order is that of the pairs, first to fourth. The first family also serves labelItem and
// RightClickItem, which look up an item's identifier there whichever pair's label was hit, so a
// label index must mean the same item in all four.
const QStringList kLabelFamilies = {QStringLiteral("labelRisk"), QStringLiteral("labelRiskRound2"),
    QStringLiteral("labelRiskRound3"), QStringLiteral("labelRiskRound4")};

}  // namespace

// Builds the window in dependency order: session, scene templates, menus and buttons first, then
// legends and side list, then the commands object, and the event filters last. eventFilter and
// panelDragEvent use the side list, the legend and the overlap frame without testing for null, so
// no filter may be installed before all three exist.
xyVoteGraph::xyVoteGraph(
    Workshop &workshop, GraphHooks hooks, GraphWindowHooks windowHooks, GraphSession *session, QWidget *parent)
    : QWidget(parent)
    , m_workshop(workshop)
    , m_hooks(std::move(hooks))
    , m_windowHooks(std::move(windowHooks))
{
    // Without a session from the caller the window owns one for its lifetime. Everything else goes
    // through m_session, so the two cases look alike afterwards; a session passed in must outlive
    // the window.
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
    // menuDiversity_Click takes this element with at() and no check, so the family has to exist
    // before any command can run.
    if (!m_scene.hasFamily(QStringLiteral("itemTitle")))
        m_scene.addFamily(QStringLiteral("itemTitle"), ElementKind::Label);
    createMenus();
    createButtons();

    m_overlapFrame = new QFrame(this);
    m_overlapFrame->setObjectName(QStringLiteral("FrameOverlapLegend"));
    m_overlapFrame->setFrameShape(QFrame::Box);
    m_overlapFrame->setAutoFillBackground(true);
    m_overlapFrame->setToolTip(QStringLiteral("Overlap Legend"));
    auto *layout = new QVBoxLayout(m_overlapFrame);
    layout->setContentsMargins(2, 2, 2, 2);
    // The title with the close cross at its right.
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Overlap Legend"), m_overlapFrame));
    header->addStretch();
    m_overlapClose = closePicture(m_overlapFrame, QStringLiteral("Image1"));
    header->addWidget(m_overlapClose);
    layout->addLayout(header);
    m_overlapList = new QListWidget(m_overlapFrame);
    m_overlapList->setObjectName(QStringLiteral("listOverlapLegend"));
    layout->addWidget(m_overlapList);
    // The close cross also clears the menu check, so that the Overlap legend entry does not stay
    // ticked for a frame that is gone.
    connect(m_overlapClose, &QToolButton::clicked, this, [this] {
        m_overlapFrame->hide();
        if (m_state.menus.overlapLegend)
            m_state.menus.overlapLegend->setChecked(false);
    });
    m_overlapFrame->hide();

    m_legend = new CofILegend(this);
    // Zeroing cofILegendShown records the choice in the process as well as hiding the panel, the
    // same three steps the menu entry takes when it switches the legend off.
    connect(m_legend->Image2(), &QToolButton::clicked, this, [this] {
        m_workshop.process.cofILegendShown = {0, 0};
        hideCofILegend();
        m_cofILegendMenu->setChecked(false);
    });
    m_sideList = new SideList(this);
    connect(m_sideList->Image3(), &QToolButton::clicked, this, &xyVoteGraph::hideList);
    connect(m_sideList->cmd_showfulllist(), &QPushButton::clicked, this,
        [this] { whenIdle([this] { cmd_ShowFullList_Click(); }); });
    connect(m_sideList->Command6(), &QPushButton::clicked, this, [this] { whenIdle([this] { voteNewItemsAndWait(); }); });

    // Hooks the caller has set win; only empty ones are filled, with this window's own hideButtons
    // and with the cover and info hooks of the graph. This works on a copy, so
    // m_windowHooks.commands stays as it was passed in.
    GraphCommandHooks commandHooks = m_windowHooks.commands;
    if (!commandHooks.hideButtons)
        commandHooks.hideButtons = [this] { hideButtons(); };
    if (!commandHooks.showCover)
        commandHooks.showCover = m_hooks.showCover;
    if (!commandHooks.hideInfo)
        commandHooks.hideInfo = m_hooks.hideInfo;
    m_commands = std::make_unique<GraphCommands>(this, GraphKind::Matrix, workshop.process, *m_session, commandHooks);

    // Both lists can hold the keyboard focus and would then use up the keys themselves. The filter
    // sends their key presses to keyPressEvent, so the graph's keys work wherever the focus is.
    for (QWidget *control : {static_cast<QWidget *>(m_sideList->List1()), static_cast<QWidget *>(m_overlapList)})
        control->installEventFilter(this);
    QListWidget *list = m_sideList->List1();
    // In a Qt item view the mouse events arrive at the viewport and the key events at the list
    // itself, hence a filter on each. Mouse tracking makes moves arrive with no button held, which
    // List1_MouseMove needs to show and hide the button row.
    list->viewport()->installEventFilter(this);
    list->viewport()->setMouseTracking(true);
    // Connected directly rather than through whenIdle, because row changes also come from this
    // window's own code in the middle of a drawing. List1_Click does nothing unless m_listReselect
    // is set.
    connect(list, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { whenIdle([this] { List1_DblClick(); }); });
    // The panels move where they are dropped.
    for (QWidget *panel : {static_cast<QWidget *>(m_legend), static_cast<QWidget *>(m_legend->part(0)),
             static_cast<QWidget *>(m_legend->part(1)), static_cast<QWidget *>(m_overlapFrame),
             static_cast<QWidget *>(m_sideList)})
        panel->installEventFilter(this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // A single shot, so one start() gives one drawing, and starting it again before it fires only
    // restarts the 10 ms. The tick goes through whenIdle: if it lands during a drawing it is
    // queued, and during a revote it is dropped.
    m_timer->setSingleShot(true);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] { whenIdle([this] { Timer1_Timer(); }); });
}

xyVoteGraph::~xyVoteGraph() = default;

void xyVoteGraph::createButtons()
{
    // Wraps a member function in whenIdle, so Close, Print and Store wait for a drawing in
    // progress. The buttons made by hand below open a form or a menu at once instead.
    const auto make = [this](const QString &name, const QString &caption, void (xyVoteGraph::*handler)()) {
        return graphRowButton(this, name, caption, [this, handler] { whenIdle([this, handler] { (this->*handler)(); }); });
    };
    m_close = make(QStringLiteral("cmd_Close"), QStringLiteral("&Close"), &xyVoteGraph::cmd_close_Click);
    QPushButton *print = make(QStringLiteral("Command7"), QStringLiteral("&Print"), &xyVoteGraph::Command7_Click);
    QPushButton *store = make(QStringLiteral("Command1"), QStringLiteral("&Store"), &xyVoteGraph::Command1_Click);
    auto *plot = new QPushButton(QStringLiteral("Plot &Assessments"), this);
    plot->setObjectName(QStringLiteral("Command2"));
    connect(plot, &QPushButton::clicked, this, [this] {
        formRegistry().open(Form::ShownPairs, this, {{QStringLiteral("modal"), true}});
    });
    auto *average = new QPushButton(QStringLiteral("Average &Graph"), this);
    average->setObjectName(QStringLiteral("Command4"));
    connect(average, &QPushButton::clicked, this, [this] {
        // Captions and enabled states are refreshed just before each popup, as the assessments can
        // have changed since the menu was built.
        prepareAssessmentMenu();
        m_assess->popup(QCursor::pos());
    });
    auto *filter = new QPushButton(QStringLiteral("&Rirare filter"), this);
    filter->setObjectName(QStringLiteral("Command5"));
    connect(filter, &QPushButton::clicked, this,
        [this] { formRegistry().open(Form::GraphFilter, this, {{QStringLiteral("modal"), true}}); });
    m_voteRound = new QPushButton(QStringLiteral("&Hide/show"), this);
    m_voteRound->setObjectName(QStringLiteral("commandVoteRound"));
    connect(m_voteRound, &QPushButton::clicked, this, [this] {
        prepareHideShowMenu();
        m_hideShow->popup(m_voteRound->mapToGlobal(QPoint(0, 0)));
    });
    // The order runs from Close leftwards and is shared with the width table in Form_Resize, which
    // is indexed by position: a button added or moved here needs its width at the same place
    // there.
    m_row = {m_close, print, store, plot, average, filter, m_voteRound};
    // Without focus of their own, the buttons leave the keyboard to the window after a click, so
    // the next identifier key still reaches keyPressEvent.
    for (QPushButton *button : m_row)
        button->setFocusPolicy(Qt::NoFocus);

    m_info = new QPushButton(QStringLiteral("i"), this);
    m_info->setObjectName(QStringLiteral("infoButton"));
    m_info->setToolTip(QStringLiteral("Items not voted on"));
    m_info->setFocusPolicy(Qt::NoFocus);
    // Starts hidden; drawGraph shows it when m_state.infoButtonShown says so, and the Insert key
    // shows it when new items wait for a vote.
    m_info->hide();
    connect(m_info, &QPushButton::clicked, this,
        [this] { formRegistry().open(Form::Notes, this, {{QStringLiteral("modal"), true}}); });
    m_listButton = new QPushButton(QStringLiteral("List"), this);
    m_listButton->setObjectName(QStringLiteral("listButton"));
    m_listButton->setToolTip(QStringLiteral("Show/hide item list"));
    m_listButton->setFocusPolicy(Qt::NoFocus);
    connect(m_listButton, &QPushButton::clicked, this, [this] { whenIdle([this] { listButton_Click(); }); });
}

QPushButton *xyVoteGraph::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

// Builds the display menu, the category menu, the average graph menu and, through createListPopup,
// the item menu. Entries connected with idle wait for a drawing under way and are dropped during a
// revote, while those connected directly, such as Save or Preferences, run at once.
void xyVoteGraph::createMenus()
{
    // The actions the drawing code has to tick or test are kept in m_state.menus, as that state
    // travels in the PlotContext and those functions never see this window's members. Actions only
    // the window uses stay in members.
    GraphMenus &menus = m_state.menus;
    const auto idle = [this](QAction *action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this, [this, handler] { whenIdle(handler); });
    };

    m_hideShow = new QMenu(this);
    m_hideShow->setObjectName(QStringLiteral("menuHideShowRound"));
    m_showAll = entry(m_hideShow, QStringLiteral("menuHideShowAllPlots"), QStringLiteral("Show all plots\tCtrl+A"));
    idle(m_showAll, [this] { menuHideShowAllPlots_Click(); });
    m_hideShow->addSeparator();
    const QString captions[4] = {QStringLiteral("1st Pair"), QStringLiteral("2nd Pair") + pairMark(2),
        QStringLiteral("3rd Pair") + pairMark(3), QStringLiteral("4th Pair") + pairMark(4)};
    // Object names and the round passed on count from 1, the array from 0: the second entry is
    // menuHideShowRound2, calls toggleRoundVisibility(2) and is stored at index 1.
    for (int p = 0; p < 4; ++p) {
        QAction *action = checkable(m_hideShow, QStringLiteral("menuHideShowRound%1").arg(p + 1), captions[p]);
        action->setEnabled(false);
        idle(action, [this, p] { toggleRoundVisibility(p + 1); });
        menus.hideShowRound[size_t(p)] = action;
    }
    menus.pairLines = checkable(m_hideShow, QStringLiteral("menuPairLines"), QStringLiteral("Pair lines"));
    idle(menus.pairLines, [this] { menuPairLines_Click(); });
    menus.overlapLegend = checkable(m_hideShow, QStringLiteral("menuOverlapLegend"), QStringLiteral("Overlap legend"));
    idle(menus.overlapLegend, [this] { menuOverlapLegend_Click(); });
    m_hideShow->addSeparator();
    QMenu *circles = m_hideShow->addMenu(QStringLiteral("Circle of influence"));
    circles->setObjectName(QStringLiteral("menuCircleofInfluence"));
    idle(entry(circles, QStringLiteral("menuCircleofInfluenceAll"), QStringLiteral("All")),
        [this] { menuCircleofInfluenceAll_Click(); });
    menus.circleSet[0] = checkable(circles, QStringLiteral("menuCircleofInfluenceSet1"), QStringLiteral("1st set"));
    idle(menus.circleSet[0], [this] { menuCircleofInfluenceSet_Click(1); });
    menus.circleSet[1] = checkable(circles, QStringLiteral("menuCircleofInfluenceSet2"), QStringLiteral("2nd set"));
    idle(menus.circleSet[1], [this] { menuCircleofInfluenceSet_Click(2); });
    circles->addSeparator();
    m_cofILegendMenu = checkable(circles, QStringLiteral("menuCircleOfInfluenceLegend"), QStringLiteral("Legend\tCtrl+L"));
    idle(m_cofILegendMenu, [this] { menuCircleOfInfluenceLegend_Click(); });
    m_hideShow->addSeparator();
    menus.backgroundPicture =
        checkable(m_hideShow, QStringLiteral("menuBackgroundPicture"), QStringLiteral("Background picture"));
    idle(menus.backgroundPicture, [this] { menuBackgroundPicture_Click(); });
    menus.overlays = checkable(m_hideShow, QStringLiteral("menuOverlays"), QStringLiteral("Overlays"));
    idle(menus.overlays, [this] { menuOverlays_Click(); });
    menus.boundaries = checkable(m_hideShow, QStringLiteral("menuBoundaries"), QStringLiteral("Boundaries"));
    idle(menus.boundaries, [this] { menuBoundaries_Click(); });
    m_shortNames = checkable(m_hideShow, QStringLiteral("menuShortDesc"), QStringLiteral("Short &Names\tCtrl+N"));
    idle(m_shortNames, [this] { menuShortDesc_Click(); });
    menus.benchmarks = checkable(m_hideShow, QStringLiteral("menuBenchmarks"), QStringLiteral("Benchmarks"));
    idle(menus.benchmarks, [this] { menuBenchmarks_Click(); });
    // The checks follow the state the handlers keep, not Qt's own flip.
    for (QAction *action : m_hideShow->findChildren<QAction *>())
        if (action->isCheckable())
            connect(action, &QAction::triggered, action, [action](bool now) { action->setChecked(!now); });

    m_category = new QMenu(this);
    m_category->setObjectName(QStringLiteral("popupMenuCategory"));
    QMenu *categoryMenu = m_category->addMenu(QStringLiteral("Categories"));
    categoryMenu->setObjectName(QStringLiteral("popupMenuCategory1"));
    idle(entry(categoryMenu, QStringLiteral("menuSelectCategories"), QStringLiteral("On")), [this] { categories(true); });
    idle(entry(categoryMenu, QStringLiteral("menuDeSelectCategories"), QStringLiteral("Off")),
        [this] { categories(false); });
    connect(entry(categoryMenu, QStringLiteral("menuModifyCategories"), QStringLiteral("Modify")), &QAction::triggered,
        this, [this] { formRegistry().open(Form::Categories, this, {{QStringLiteral("modal"), true}}); });
    QMenu *demographics = m_category->addMenu(QStringLiteral("Demographics"));
    demographics->setObjectName(QStringLiteral("menuDemographics"));
    idle(entry(demographics, QStringLiteral("menuDemographicsOn"), QStringLiteral("On")),
        [this] { demographicFilter(true); });
    idle(entry(demographics, QStringLiteral("menuDemographicsOff"), QStringLiteral("Off")),
        [this] { demographicFilter(false); });
    // Shown always, enabled on a merged meeting (popupCategoryMenu).
    m_mergedData = entry(m_category, QStringLiteral("menuMergedData"), QStringLiteral("Merged Data"));
    connect(m_mergedData, &QAction::triggered, this,
        [this] { formRegistry().open(Form::MergedData, this, {{QStringLiteral("modal"), true}}); });
    m_diversity = checkable(m_category, QStringLiteral("menuDiversity"), QStringLiteral("Diversity\tF3"));
    // Qt flips a checkable action before it emits triggered, and it calls slots in the order they
    // were connected. Connected ahead of the handler, this undoes the flip first, and
    // menuDiversity_Click then sets the check from diversityMode, which stays the one source of
    // truth even when the handler is deferred.
    connect(m_diversity, &QAction::triggered, m_diversity, [this](bool now) { m_diversity->setChecked(!now); });
    idle(m_diversity, [this] { menuDiversity_Click(); });

    QMenu *menu = m_category->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("menuMenu"));
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("xyVoteGraphFileMenu"));
    connect(entry(file, QStringLiteral("saveMenu"), QStringLiteral("&Save")), &QAction::triggered, this,
        [this] { m_commands->Save(); });
    connect(entry(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as")), &QAction::triggered, this,
        [this] { m_commands->SaveAs(); });
    file->addSeparator();
    // Hides and unloads the window without bringing another one forward, unlike cmd_close_Click,
    // which goes on to show the run window or the item list.
    idle(entry(file, QStringLiteral("xyVoteGraphFileMenuClose"), QStringLiteral("&Close")), [this] {
        hide();
        Form_Unload();
    });
    // The menu prints in the order DialogFirst, whereas the Print button uses ButtonsFirst.
    idle(entry(file, QStringLiteral("xyVoteGraphPrintMenu"), QStringLiteral("&Print")),
        [this] { m_commands->Print(PrintOrder::DialogFirst); });
    QMenu *edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("xyVoteGraphEditMenu"));
    QAction *copy = entry(edit, QStringLiteral("xyVoteGraphCopyToClipboard"), QStringLiteral("Copy to clipboard"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    // The menu holding this action is only ever popped up, so the action is added to the window as
    // well; that is what makes Ctrl+C work while the menu is closed. F1 for Contents below is
    // treated the same way.
    addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { m_commands->CopyToClipboard(); });
    connect(entry(edit, QStringLiteral("menuSelectVotingItems"), QStringLiteral("Select voting items")),
        &QAction::triggered, this, [this] { m_commands->SelectVotingItems(); });
    QMenu *notepad = menu->addMenu(QStringLiteral("Notepad"));
    notepad->setObjectName(QStringLiteral("menuNotepad"));
    connect(entry(notepad, QStringLiteral("openNotepad"), QStringLiteral("Open &Notepad")), &QAction::triggered, this,
        [this] { m_commands->OpenNotepad(); });
    connect(entry(menu, QStringLiteral("menuPreferences"), QStringLiteral("Preferences")), &QAction::triggered, this,
        [this] { m_commands->Preferences(); });
    QMenu *help = menu->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("goHelp"));
    QAction *contents = entry(help, QStringLiteral("menuContents"), QStringLiteral("Contents"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    contents->setShortcutContext(Qt::WindowShortcut);
    addAction(contents);
    connect(contents, &QAction::triggered, this, [this] { m_commands->Help(); });
    connect(entry(help, QStringLiteral("menuAbout"), QStringLiteral("About tallix matrix")), &QAction::triggered, this,
        [this] { m_commands->About(); });

    // prepareAssessmentMenu addresses these entries by position: 0 to 8 are the nine assessments
    // and 9 is the multiplot. Nothing, not even a separator, may be put between them.
    m_assess = new QMenu(this);
    m_assess->setObjectName(QStringLiteral("xyVoteGraphPopupAssessMenu"));
    for (int i = 0; i < 9; ++i)
        idle(entry(m_assess, QStringLiteral("xyVoteGraphPopupAssess%1").arg(i), QStringLiteral("Assessment %1").arg(i + 1)),
            [this, i] { averageGraphOf(i + 1); });
    idle(entry(m_assess, QStringLiteral("xyVoteGraphPopupmultiplot"), QStringLiteral("multiplot")),
        [this] { averageGraphOf(kComputedAssessment); });

    createListPopup();
}

// Builds the item menu of the side list and the labels. Its commands act on the line selected at
// the moment they run, not on one remembered when the menu opened, so the selection must be in
// place before the popup.
void xyVoteGraph::createListPopup()
{
    const auto idle = [this](QAction *action, std::function<void()> handler) {
        connect(action, &QAction::triggered, this, [this, handler] { whenIdle(handler); });
    };
    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("listPopupMenu"));
    idle(entry(m_listPopup, QStringLiteral("listPopupMenuScatterGraph"), QStringLiteral("Show scatter graph")),
        [this] { listPopupMenuScatterGraph_Click(); });
    m_listPopup->addSeparator();
    idle(entry(m_listPopup, QStringLiteral("listPopupMenuInsert"), QStringLiteral("Insert item")),
        [this] { listPopupMenuInsert_Click(); });
    idle(entry(m_listPopup, QStringLiteral("listPopupMenuEdit"), QStringLiteral("Edit this list item")),
        [this] { listPopupMenuEdit_Click(); });
    m_listPopup->addSeparator();
    const QString submenus[3][3] = {
        {QStringLiteral("listPopupMenuRevote"), QStringLiteral("Revote this list item on..."),
            QStringLiteral("listPopupMenuRevoteAssessment%1")},
        {QStringLiteral("listPopupMenuRevoteFrom"), QStringLiteral("Revote this list item from..."),
            QStringLiteral("listPopupMenuRevoteFromAssessment%1")},
        {QStringLiteral("listPopupMenuVoteNewFrom"), QStringLiteral("Vote new items from..."),
            QStringLiteral("listPopupMenuVoteNewFromAssessment%1")},
    };
    for (int m = 0; m < 3; ++m) {
        QMenu *submenu = m_listPopup->addMenu(submenus[m][1]);
        submenu->setObjectName(submenus[m][0]);
        for (int i = 0; i < 9; ++i) {
            // The revote entries count from 0, the new-item entries from 1.
            QAction *action = submenu->addAction(QStringLiteral("Assessment %1").arg(i + 1));
            action->setObjectName(submenus[m][2].arg(m == 2 ? i + 1 : i));
            // An end of 0 asks for one assessment alone and 9 for all in use from the start
            // onwards. With i = 2 the first submenu calls RevoteAssessment(3, 0) and the second
            // RevoteAssessment(3, 9); the third submenu starts a vote of the new items on
            // assessment 3.
            if (m == 0)
                idle(action, [this, i] { RevoteAssessment(i + 1, 0); });
            else if (m == 1)
                idle(action, [this, i] { RevoteAssessment(i + 1, 9); });
            else
                idle(action, [this, i] { voteNewItemsFromAndWait(i + 1); });
        }
        // Kept in the order revote, revote from, vote new from; the three setters fill them by
        // these positions.
        m_itemSubmenus[size_t(m)] = submenu;
    }
    m_listPopup->addSeparator();
    const ListFormatEntries format = addListFormatEntries(m_listPopup);
    idle(format.spellCheck, [this] { listPopupMenuSpellCheck_Click(); });
    idle(format.foreColour, [this] { listPopupMenuForeColour_Click(); });
    idle(format.bgndColour, [this] { listPopupMenuBgndColour_Click(); });
    idle(format.font, [this] { listPopupMenuFont_Click(); });
}

// Brings the entries in line with the process just before the popup. Only what can change between
// two popups is touched; the checks of the layers are left to the handlers and the drawing.
void xyVoteGraph::prepareHideShowMenu()
{
    const RirareProcess &process = m_workshop.process;
    const std::array<qint16, 3> &lines = process.drawPairLines;
    m_state.menus.pairLines->setEnabled(lines[0] != 0 || lines[1] != 0 || lines[2] != 0);
    // The picture is read afresh each time, so a missing or unreadable file disables the entry.
    // The check is cleared too, otherwise a disabled entry could stay ticked with no way to untick
    // it.
    if (readPicture(process.rirareBackgroundPicture).isNull()) {
        m_state.menus.backgroundPicture->setEnabled(false);
        m_state.menus.backgroundPicture->setChecked(false);
    } else {
        m_state.menus.backgroundPicture->setEnabled(true);
    }
    m_state.menus.overlapLegend->setEnabled(m_overlapList->count() > 0);
    m_shortNames->setEnabled(true);
    // An empty text leaves the caption as it is, be it the built-in one or one set by an earlier
    // popup.
    if (!process.benchmarkText.isEmpty())
        m_state.menus.benchmarks->setText(process.benchmarkText);
}

// Relies on the order createMenus gave the menu: action i stands for assessment i + 1, and action
// 9 for the multiplot.
void xyVoteGraph::prepareAssessmentMenu()
{
    const RirareProcess &process = m_workshop.process;
    const QList<QAction *> actions = m_assess->actions();
    for (int i = 0; i < 9; ++i) {
        actions[i]->setText(assessmentMenuCaption(process, i + 1));
        actions[i]->setEnabled(process.assessments[size_t(i)].active);
    }
    QString multiplot = QStringLiteral("MP: ") + expandLookUps(process, process.assessmentNames[9]);
    // Compares after the look-ups are expanded, so a name that expands to nothing gets the
    // fallback caption as well.
    if (multiplot == QLatin1String("MP: "))
        multiplot = QStringLiteral("MP: MulitPlot");
    actions[9]->setText(multiplot);
    actions[9]->setEnabled(process.multiplotSettings.enabled);
}

// The one way to open the category menu, since the merged data entry has to be enabled or disabled
// first.
void xyVoteGraph::popupCategoryMenu(const QPoint &at)
{
    m_mergedData->setEnabled(m_workshop.process.mergedMeeting);
    m_category->popup(at);
}

// Gate for commands from the user. It has three outcomes: dropped during a revote, queued during a
// drawing, otherwise run before the call returns. A queued request runs later, so its lambda must
// capture values, never references to locals or to an event.
void xyVoteGraph::whenIdle(std::function<void()> request)
{
    // A revote waits for its window: the graph takes no command until it is over.
    if (m_revoting)
        return;
    if (m_drawing) {
        m_deferred.append(std::move(request));
        return;
    }
    request();
}

// Empties the queue in the order the requests came. The flag is tested again on every round, so
// the loop never starts a request while a drawing is marked.
void xyVoteGraph::runDeferred()
{
    while (!m_drawing && !m_deferred.isEmpty()) {
        // Taken off the queue before it runs. If the request draws, its own scope calls
        // runDeferred again at its end and goes on with the rest, and this request must no longer
        // be in the list by then.
        const std::function<void()> next = m_deferred.takeFirst();
        next();
    }
}

// --- Opening, drawing, closing -------------------------------------------------------------

void xyVoteGraph::Form_Load()
{
    // A window that has been shut down is not loaded again unless the caller clears the flag
    // first, as categories(false) does.
    if (m_state.ShuttingDown)
        return;
    RirareProcess &process = m_workshop.process;
    process.rirareGraphClosed = false;
    if (m_hooks.showCover)
        m_hooks.showCover(true);
    m_state.keepBackground = true;
    m_workshop.info(QStringLiteral("Loading Rirare Graph"));
    // A typed suffix or a zoom left over from an earlier showing would otherwise steer the first
    // identifier key pressed on the new graph.
    m_suffix.clear();
    m_zoomed.clear();
    m_workshop.info(QStringLiteral("Setting titles"));
    setTitleFromList();
    m_workshop.info(QStringLiteral("Setting Graph Labels"));
    m_session->autoStoreArmed = true;
    // What is shown starts from the automatic settings each time the graph is loaded, so switches
    // made by hand last only until the next load.
    process.cofIShown = process.cofIAuto;
    process.cofILegendShown = process.cofILegendAuto;
    process.categoryFilterActive = false;
    newItems.clear();
    // Nothing is drawn here. The tick that follows runs Timer1_Timer, by which time the caller has
    // had the chance to show the window and let it take its size.
    m_timer->start();
}

// Puts the list's own title back on the graph after a zoom. backOrClose compares the caption with
// this same expanded text to tell whether an item is zoomed, so both must be built alike.
void xyVoteGraph::setTitleFromList()
{
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    const RirareProcess &process = m_workshop.process;
    title.caption = expandLookUps(process, process.listTitle);
    // Font settings count only when the font has a name, and a size of 0 or less keeps the present
    // one. The colour is set in either case.
    if (!process.listTitleFont.name.isEmpty()) {
        title.fontName = process.listTitleFont.name;
        title.fontSize = process.listTitleFont.size > 0 ? process.listTitleFont.size : title.fontSize;
        title.bold = process.listTitleFont.bold;
        title.italic = process.listTitleFont.italic;
    }
    title.foreColour = process.listTitleColour;
    title.visible = true;
}

void xyVoteGraph::Timer1_Timer()
{
    const DrawScope scope(*this);
    // The method is also called directly, by ReturnFromDistribution and categories, possibly with
    // a tick still pending; stopping the timer keeps that tick from drawing the graph a second
    // time.
    m_timer->stop();
    RirareProcess &process = m_workshop.process;
    m_state.keepBackground = true;
    if (m_hooks.showCover)
        m_hooks.showCover(true);
    // InitGraph sets this choice to 0 when the chosen pairs hold no complete pair. That is meant
    // for this drawing only, so the old value is put back once the graph stands.
    const qint16 remembered = process.useSelectedPlotPairs;
    CreateBackground();
    InitGraph();
    // The drawing calls closeWindow on this object when it cannot go on, which sets ShuttingDown,
    // hides the window and unloads it. Nothing after this point may touch the graph in that case.
    if (m_state.ShuttingDown) {
        // Too few assessments in both lists: the drawing closed the window; say why.
        PlotPairs chosen{};
        for (size_t i = 0; i < chosen.size(); ++i)
            chosen[i] = process.plotPairs[i];
        if (countSetValues(chosen) <= 1 && countSetValues(m_votingOrderPairs) <= 1) {
            info(QStringLiteral("Unable to display, as two assessments are not available"));
            if (m_hooks.showCover)
                m_hooks.showCover(false);
        }
        return;
    }
    PlotContext ctx = context();
    setZorder(ctx);
    // Overlays and the background picture exclude each other here: with overlays on, the picture
    // is hidden and its entry unticked.
    if (m_state.menus.overlays->isChecked()) {
        m_state.menus.backgroundPicture->setChecked(false);
        m_scene.at(QStringLiteral("bgndImage")).visible = false;
    }
    // drawGraph unticks the short names on every drawing, so the automatic setting has to switch
    // them on again each time.
    if (process.autoShortNames && !m_shortNames->isChecked())
        menuShortDesc_Click();
    // With a filter active neither the automatic store nor the lowering of the cover happens here;
    // the graph stays covered until another step lowers it, as the end of ReturnFromDistribution
    // does.
    if (!m_session->filterActive) {
        // Lets the pending paint events through, so that the window shows the new graph before it
        // is stored. Events can also hide or close the window, which is why isVisible and
        // ShuttingDown are tested afterwards. Commands arriving now are queued, because the
        // DrawScope is still open.
        QCoreApplication::processEvents();
        if (process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce && m_session->autoStoreArmed
            && isVisible() && !m_state.ShuttingDown)
            Command1_Click();
        // The skip holds for one drawing. It is used up here whether or not a store would have
        // taken place, and the next drawing stores again.
        m_session->skipAutoCaptureOnce = false;
        m_session->autoStoreArmed = true;
        m_state.keepBackground = false;
        if (m_hooks.showCover)
            m_hooks.showCover(false);
    }
    process.useSelectedPlotPairs = remembered;
    update();
}

// Chooses between the pairs set in the process and those of the voting order, draws them and
// refills the side list. It raises the cover and does not lower it: that is left to the caller, as
// Timer1_Timer and menuDiversity_Click do.
void xyVoteGraph::InitGraph()
{
    const DrawScope scope(*this);
    RirareProcess &process = m_workshop.process;
    m_state.keepBackground = true;
    if (m_hooks.showCover)
        m_hooks.showCover(true);
    const qint16 remembered = process.useSelectedPlotPairs;
    PlotPairs chosen{};
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = process.plotPairs[i];
    // Chosen pairs without one complete pair cannot be plotted, so the switch is set to 0 and the
    // voting order pairs are drawn instead.
    if (firstCompletePair(chosen) < 0)
        process.useSelectedPlotPairs = 0;
    m_workshop.info(QStringLiteral("Replotting Graph ."));
    drawGraph(process.useSelectedPlotPairs == 0 ? m_votingOrderPairs : chosen);
    if (m_state.ShuttingDown)
        return;
    m_workshop.info(QStringLiteral("Replotting Graph .."));
    // Only with a filter active is the earlier choice put back here; otherwise a choice reset
    // above stays 0 until the caller restores it.
    if (m_session->filterActive)
        process.useSelectedPlotPairs = remembered;
    if (m_shortNames->isChecked()) {
        menuShortDesc_Click();
        menuShortDesc_Click();
    }
    // Has to follow the drawing, because the list is filled from the labels and overlap groups
    // that now stand in the scene.
    showRiskList();
}

void xyVoteGraph::drawGraph(const PlotPairs &pairs)
{
    const DrawScope scope(*this);
    // The scene is measured in twips while the widget is measured in pixels. Both sizes are set
    // before the drawing, which works from m_state and not from the widget.
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    // Every redraw removes the short names.
    m_shortNames->setChecked(false);
    PlotContext ctx = context();
    // The qualified name is needed, as inside the class the plain one would find this member. The
    // window passes itself as the GraphSurface, through which the drawing can resize the layout,
    // hand over the overlap lines or close the window.
    rirare::drawGraph(ctx, *this, pairs);
    if (m_state.ShuttingDown)
        return;
    m_info->setVisible(m_state.infoButtonShown);
    if (m_state.infoButtonShown)
        showInfoButton();
    const RirareProcess &process = m_workshop.process;
    // The legend is left out only when both entries are 9; one entry other than 9 is enough to
    // have it laid out and shown.
    if (process.cofIAssessment[0] != 9 || process.cofIAssessment[1] != 9)
        showCofILegend();
    if (process.listPopupMode == 1)
        showList();
    update();
}

void xyVoteGraph::CreateBackground()
{
    m_background = processBackground(m_workshop.process, size());
    update();
}

void xyVoteGraph::ReturnFromDistribution()
{
    // A window closing in the middle of a revote must not redraw the graph; RevoteAssessment draws
    // it itself when it is done.
    if (m_revoting)
        return;
    // Held over the whole refresh, so that commands arriving while events are processed wait until
    // the cover is down again.
    const DrawScope scope(*this);
    // The graph has only come back into view, so the drawing below must not store it again.
    // Timer1_Timer clears the flag once it has honoured it.
    m_session->skipAutoCaptureOnce = true;
    m_state.keepBackground = true;
    if (m_hooks.showCover)
        m_hooks.showCover(true);
    m_workshop.info(QStringLiteral("Refreshing Graph"));
    m_zoomed.clear();
    setTitleFromList();
    // An active filter is applied again by its own form instead of drawing all items, so returning
    // from another window does not lose it.
    if (formRegistry().has(Form::GraphFilter) && m_session->filterActive) {
        m_workshop.info(QStringLiteral("Re-applying Filter"));
        formRegistry().open(Form::GraphFilter, this, {{QStringLiteral("apply"), true}});
    } else {
        m_workshop.info(QStringLiteral("Replotting graph"));
        Timer1_Timer();
    }
    m_sideList->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
    m_state.keepBackground = false;
    if (m_hooks.showCover)
        m_hooks.showCover(false);
}

void xyVoteGraph::cmd_close_Click()
{
    RirareProcess &process = m_workshop.process;
    // Closing drops the demographic filter, names and switch together, so the next graph opens on
    // all votes.
    process.demographicFilterNames.clear();
    process.demographicFilterOn = false;
    process.run.progressLogPending = true;
    // The graph is gone before the window behind it shows: the list, given the focus while a
    // reorder lets events run, would otherwise show a graph still open again.
    hide();
    Form_Unload();
    if (m_windowHooks.runtimeLoaded && m_windowHooks.runtimeLoaded()) {
        if (m_windowHooks.showRuntime)
            m_windowHooks.showRuntime();
    } else if (m_windowHooks.showItemList) {
        m_windowHooks.showItemList(false);
    }
}

// Marks the graph closed, works out whether the voting is finished, and puts the list in its new
// order if so. It can be reached from Close, from the menu, from the drawing and from closeEvent;
// rirareGraphClosed tells closeEvent that it has already been done.
void xyVoteGraph::Form_Unload()
{
    RirareProcess &process = m_workshop.process;
    // Closed from here on: the reorder below lets events run, and a window activated meanwhile
    // must not take the graph for open and show it again.
    process.rirareGraphClosed = true;
    // Index of the last active assessment. With assessments 1, 2 and 4 active it is 3, so the loop
    // below tests indices 0 to 3, the inactive one between them included. With none active it
    // stays 0 and the first is still tested.
    int last = 0;
    for (int a = 0; a < 9; ++a)
        if (process.assessments[size_t(a)].active)
            last = a;
    bool finished = true;
    // The voting counts as finished unless some item from the current one onwards is to be voted
    // on an assessment and has not been. Earlier items are not looked at, a negative current item
    // counts as 0, and with no items left the result is finished.
    for (qsizetype i = qMax<qsizetype>(0, process.run.currentItem); i < process.items.size() && finished; ++i)
        for (int j = 0; j <= last; ++j)
            if (process.items[i].voteOnAssessment[size_t(j)] && !process.items[i].votedOnAssessment[size_t(j)]) {
                finished = false;
                break;
            }
    process.run.processFinished = finished;
    // The reorder is done only on a complete vote. It lets events run, so it must stay below the
    // line that sets rirareGraphClosed.
    if (finished)
        doReorder(m_workshop);
    m_session->editItemIndex = 0;
    m_workshop.hideDialogs();
    // A drawing still pending must not come to life on a window that has just been unloaded.
    m_timer->stop();
}

void xyVoteGraph::closeWindow()
{
    // Set before anything else, as the drawing that called this tests the flag on its way out and
    // must find it whatever the steps below set off.
    m_state.ShuttingDown = true;
    hide();
    Form_Unload();
}

// --- Layout and buttons ----------------------------------------------------------------------

void xyVoteGraph::Form_Resize()
{
    // Lays out the button row in pixels and the titles in twips. m_state must already hold the new
    // size, which resizeEvent and drawGraph see to before this runs.
    const double w = m_state.width;
    const double h = m_state.height;
    // mouseMoveEvent uses the same formula for the strip that brings the buttons back; the two
    // must stay equal, or the buttons would appear away from where the pointer calls them.
    const int rowTop = height() - m_close->sizeHint().height() - 3;
    // The design widths from "&Close" leftwards, or the caption's when it needs more.
    static constexpr double kWidths[7] = {1095, 1095, 1095, 1575, 1455, 1695, 1575};
    for (qsizetype i = 0; i < m_row.size(); ++i) {
        QPushButton *button = m_row[i];
        button->resize(qMax(button->sizeHint().width(), pixelsOf(kWidths[i])), button->sizeHint().height());
        // Only the height changes here. The x position is kept because a negative one is what
        // marks the row as hidden, and a resize alone must not bring it back.
        button->move(button->x(), rowTop);
    }
    m_info->resize(qMax(pixelsOf(375), m_info->sizeHint().height()), m_close->sizeHint().height());
    m_info->move(m_info->x(), rowTop);
    m_listButton->resize(qMax(pixelsOf(735), m_listButton->sizeHint().width()), m_close->sizeHint().height());
    m_listButton->move(m_listButton->x(), rowTop);
    // Lines the row up again for the new width, but only when it is on screen already.
    if (!buttonsHidden() || m_close->x() == 0)
        showButtons();
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    // The title may take 625/800 of the width, so 9375 twips of a window 12000 wide. It is centred
    // only after autoSize, which can change its size.
    title.width = 625.0 / 800.0 * w;
    GraphScene::autoSize(title);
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

// Lines the buttons up from the right edge and puts the info and list buttons at the left. With an
// info button 25 pixels wide they stand at 8 and 33. During a capture nothing moves, so a row
// hidden for the picture stays out of it.
void xyVoteGraph::showButtons()
{
    if (m_session->captureInProgress)
        return;
    QList<double> widths;
    for (QPushButton *button : m_row)
        widths.append(button->width());
    const QList<double> lefts = buttonRowLefts(width(), widths, 1);
    for (qsizetype i = 0; i < m_row.size(); ++i)
        m_row[i]->move(int(lefts[i]), m_row[i]->y());
    m_info->move(8, m_info->y());
    m_listButton->move(8 + m_info->width(), m_listButton->y());
}

// Moves the buttons far to the left instead of hiding them. To Qt they are still visible, so their
// access keys go on working, and isVisible() on the info button still tells whether it is on
// offer. With buttonsDisplay other than 0 the row always stays.
void xyVoteGraph::hideButtons()
{
    if (m_workshop.process.buttonsDisplay != 0)
        return;
    for (QPushButton *button : m_row)
        button->move(-10000, button->y());
    m_info->move(-10000, m_info->y());
    m_listButton->move(-10000, m_listButton->y());
}

// Close stands for the whole row, as showButtons and hideButtons always move all of it together.
bool xyVoteGraph::buttonsHidden() const
{
    return m_close->x() < 0;
}

void xyVoteGraph::showInfoButton()
{
    // Brought to the left edge even while the rest of the row is off screen, so that the notice of
    // unvoted items can be seen.
    m_info->move(8, m_close->y());
    m_info->show();
}

// --- Legends and the side list ---------------------------------------------------------------

void xyVoteGraph::showCofILegend()
{
    // The legend hangs on the right end of the horizontal axis, so the axis must have been placed
    // by a drawing first. The menu entry is ticked only if the layout says there is something to
    // show.
    const GraphElement &axis = m_scene.at(kHorizontalLine);
    const CofILegendLayout layout =
        cofILegendLayout(m_workshop.process, axis.x2, axis.y1, 3855, kTwipsPerPixel);
    m_legend->apply(layout);
    if (layout.show)
        m_cofILegendMenu->setChecked(true);
}

void xyVoteGraph::hideCofILegend()
{
    m_legend->hide();
}

// Lists exactly the items that can be found on the graph, in the order sideListOrder gives.
// Clearing the list loses the current row, so callers that want a line kept select it again
// afterwards.
void xyVoteGraph::showRiskList()
{
    const RirareProcess &process = m_workshop.process;
    QListWidget *list = m_sideList->List1();
    list->clear();
    m_workshop.info(QStringLiteral("Making Item Listing"));
    QList<qsizetype> onGraph;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        const QString &identifier = process.items[i].identifierLetter;
        bool found = false;
        // A label counts when it is visible in any of the four pairs. The pair marks are taken off
        // the caption first, so the label of one item is recognised in whichever pair it stands.
        for (int p = 0; p < 4 && !found; ++p)
            for (const GraphElement &e : m_scene.elements(pairFamilies(p).label))
                if (e.visible && withoutPairMarks(e.caption) == identifier) {
                    found = true;
                    break;
                }
        // Items gathered in an overlap group count as plotted as well, even when no visible label
        // carries their identifier.
        for (const QStringList &group : m_state.overlaps.lists())
            for (const QString &caption : group)
                found = found || withoutPairMarks(caption) == identifier;
        if (found)
            onGraph.append(i);
    }
    for (qsizetype i : sideListOrder(process, onGraph)) {
        auto *line = new QListWidgetItem(sideListLine(process, i), list);
        line->setData(Qt::UserRole, int(process.items[i].itemNumber));
    }
    m_sideList->DoList1ScrollBar();
}

// Places the panel as wide as the horizontal axis, at the top of the window when listPopupPosition
// is set and at the lower end of the vertical axis otherwise. It does not fill the list;
// showRiskList has to have done that.
void xyVoteGraph::showList()
{
    const RirareProcess &process = m_workshop.process;
    const GraphElement &x = m_scene.at(kHorizontalLine);
    const GraphElement &y = m_scene.at(kVerticalLine);
    const double panelWidth = x.x2 - x.x1;
    const double panelHeight = 1600;
    const double panelTop = process.listPopupPosition != 0 ? 0 : y.y2;
    QListWidget *list = m_sideList->List1();
    QPalette palette = list->palette();
    // A background value with its top bit set is not applied, and the list keeps its present base
    // colour. The text colour is set in any case.
    if ((process.sideListBackColour & 0x80000000) == 0)
        palette.setColor(QPalette::Base, processColour(process.sideListBackColour));
    palette.setColor(QPalette::Text, processColour(process.sideListForeColour));
    list->setPalette(palette);
    list->setFont(sideListFont(process));
    // A panel too low for the window's bottom edge is lifted to end on it.
    QRect panel(pixelsOf(x.x1), pixelsOf(panelTop), pixelsOf(panelWidth), pixelsOf(panelHeight));
    // In a window 600 high, a panel of 107 pixels at 520 would end at 626; it is moved up to end
    // at 599 and then starts at 493.
    if (panel.bottom() > height())
        panel.moveBottom(height() - 1);
    m_sideList->place(panel);
    m_sideList->show();
    m_sideList->raise();
    list->show();
    // The first line is selected so that the item commands have one to act on. A graph already
    // marked closed must not take the focus, as that could bring it forward again.
    if (list->count() > 0 && !process.rirareGraphClosed) {
        list->setCurrentRow(0);
        list->setFocus();
    }
    m_sideList->Command6()->setVisible(hasNewVotingItems(process));
    // An overlap legend whose top edge lies below the panel's top and within it, or right at its
    // lower edge, would be covered. It is moved to start 7 pixels below the panel's bottom: with a
    // panel ending at 106, a legend at 50 goes to 113.
    const int legendTop = m_overlapFrame->y();
    if (panel.top() < legendTop && legendTop <= panel.bottom() + 1)
        m_overlapFrame->move(m_overlapFrame->x(), panel.bottom() + 1 + 6);
}

void xyVoteGraph::hideList()
{
    m_sideList->hide();
}

void xyVoteGraph::listButton_Click()
{
    if (m_sideList->isVisible())
        hideList();
    else
        showList();
}

void xyVoteGraph::setOverlapLegend(const QStringList &lines)
{
    // Called by the drawing with the lines of its overlap groups. The old lines are replaced, not
    // added to, and an empty list makes the check below hide the legend.
    m_overlapList->clear();
    m_overlapList->addItems(lines);
    CheckOverlapLegend();
}

void xyVoteGraph::CheckOverlapLegend()
{
    // Decides only whether the legend shows by itself. The measuring below goes on even when it
    // does not, because menuOverlapLegend_Click just moves and shows the frame and relies on the
    // size set here.
    const bool shown = m_workshop.process.overlapLegendAuto == 1 && m_overlapList->count() > 0;
    if (!shown) {
        m_overlapFrame->hide();
        m_state.menus.overlapLegend->setChecked(false);
    }
    const GraphElement &axis = m_scene.at(kVerticalLine);
    const QFontMetrics metrics(m_overlapList->font());
    int textWidth = 0;
    for (int i = 0; i < m_overlapList->count(); ++i)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(m_overlapList->item(i)->text()));
    const int rows = qMax(1, m_overlapList->count());
    const int listWidth = qMax(pixelsOf(2000), textWidth + 10 + 2 * m_overlapList->frameWidth());
    // High enough for all lines but never more than half the window: 40 lines of 16 pixels in a
    // window 600 high would need over 650 and get 300, and the list then scrolls. An empty list is
    // measured as one line.
    const int listHeight = qMin(rows * qMax(metrics.height(), m_overlapList->sizeHintForRow(0)) + 10
            + 2 * m_overlapList->frameWidth(),
        height() / 2);
    m_overlapList->setFixedSize(listWidth, listHeight);
    m_overlapFrame->adjustSize();
    m_overlapFrame->move(pixelsOf(axis.x1) + 2, pixelsOf(axis.y1) + 2);
    if (shown && !m_overlapFrame->isVisible()) {
        m_overlapFrame->show();
        m_overlapFrame->raise();
        m_state.menus.overlapLegend->setChecked(true);
    }
}

void xyVoteGraph::menuOverlapLegend_Click()
{
    // Goes by the frame itself and not by the check of the entry, so the result is right whatever
    // the check showed; the check is then set to match.
    const bool shown = !m_overlapFrame->isVisible();
    const GraphElement &axis = m_scene.at(kVerticalLine);
    m_overlapFrame->move(pixelsOf(axis.x1) + 2, pixelsOf(axis.y1) + 2);
    m_overlapFrame->setVisible(shown);
    if (shown)
        m_overlapFrame->raise();
    m_state.menus.overlapLegend->setChecked(shown);
}

// --- Menus of the layers ---------------------------------------------------------------------

void xyVoteGraph::menuHideShowAllPlots_Click()
{
    // Undoes a zoom by drawing the whole graph again. The zoom moved and hid elements all over the
    // scene, so a new drawing is used rather than undoing each change.
    m_zoomed.clear();
    m_session->skipAutoCaptureOnce = true;
    if (!m_workshop.process.rirareGraphClosed)
        ReturnFromDistribution();
    CheckOverlapLegend();
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    // Sets the title 100 twips above the last horizontal line: with that line at 900 and a title
    // 300 high, its top is 500. zoomTo had moved it to a top of 100.
    title.top = m_scene.at(kHorizontalLine, m_scene.count(kHorizontalLine) - 1).y1 - title.height - 100;
    // zoomTo hides the category label to make room for the item's title, so it is shown again here
    // while its filter is on.
    if (m_workshop.process.categoryFilterActive)
        m_scene.at(QStringLiteral("LabelCategory")).visible = true;
    update();
}

void xyVoteGraph::toggleRoundVisibility(int round)
{
    PlotContext ctx = context();
    rirare::toggleRoundVisibility(ctx, round);
    // Rounds count from 1 and the arrays from 0; a round outside 1 to 4 touches no menu entry. The
    // check is copied from pairShown after the switch, so it shows what was really done.
    if (round >= 1 && round <= 4)
        m_state.menus.hideShowRound[size_t(round - 1)]->setChecked(m_state.pairShown[size_t(round - 1)]);
    update();
}

void xyVoteGraph::menuPairLines_Click()
{
    PlotContext ctx = context();
    switchPairLines(ctx);
    update();
}

void xyVoteGraph::menuCircleofInfluenceSet_Click(int set)
{
    PlotContext ctx = context();
    switchCircleSet(ctx, set);
    update();
}

void xyVoteGraph::menuCircleofInfluenceAll_Click()
{
    PlotContext ctx = context();
    switchBothCircleSets(ctx);
    update();
}

void xyVoteGraph::menuCircleOfInfluenceLegend_Click()
{
    if (!m_cofILegendMenu->isChecked()) {
        // showCofILegend works its layout out from the process, so the setting has to be changed
        // before it is called.
        m_workshop.process.cofILegendShown = {1, 1};
        m_cofILegendMenu->setChecked(true);
        showCofILegend();
    } else {
        m_workshop.process.cofILegendShown = {0, 0};
        m_cofILegendMenu->setChecked(false);
        hideCofILegend();
    }
}

void xyVoteGraph::menuBackgroundPicture_Click()
{
    PlotContext ctx = context();
    switchBackgroundPicture(ctx);
    update();
}

void xyVoteGraph::menuOverlays_Click()
{
    PlotContext ctx = context();
    switchOverlays(ctx);
    update();
}

void xyVoteGraph::menuBoundaries_Click()
{
    PlotContext ctx = context();
    switchBoundaries(ctx);
    update();
}

void xyVoteGraph::menuBenchmarks_Click()
{
    PlotContext ctx = context();
    // The result says whether the benchmarks are now showing. Switching them off ends here:
    // nothing is stored, and a pending skip is kept for the next drawing.
    const bool shown = switchBenchmarks(ctx);
    update();
    if (!shown)
        return;
    // The benchmarks have to be painted before the graph is stored, so the pending events run
    // first.
    QCoreApplication::processEvents();
    if (m_workshop.process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce)
        Command1_Click();
    m_session->skipAutoCaptureOnce = false;
}

void xyVoteGraph::menuShortDesc_Click()
{
    PlotContext ctx = context();
    switchShortNames(ctx, m_shortNames);
    update();
}

void xyVoteGraph::menuDiversity_Click()
{
    m_state.diversityMode = !m_state.diversityMode;
    m_diversity->setChecked(m_state.diversityMode);
    // The mode must be flipped before this call, as the drawing reads it from m_state. The title
    // follows afterwards, so the new drawing cannot cover it or clear it away.
    InitGraph();
    GraphElement &title = m_scene.at(QStringLiteral("itemTitle"));
    if (m_state.diversityMode) {
        title.caption = QStringLiteral("Diversity Graph");
        title.left = title.top = 25;
        title.fontName = QStringLiteral("Tahoma");
        title.fontSize = 12;
        title.bold = true;
        title.autoSize = true;
        title.foreColour = m_workshop.process.graphMessageColour;
        GraphScene::autoSize(title);
        title.visible = true;
        m_scene.bringToFront(title);
    } else {
        title.visible = false;
    }
    if (!isVisible())
        show();
    raise();
    // InitGraph has raised the cover and leaves it up, so this method takes it down itself.
    if (m_hooks.showCover)
        m_hooks.showCover(false);
    if (m_hooks.hideInfo)
        m_hooks.hideInfo();
    update();
}

bool xyVoteGraph::dialogAccepted(Form form)
{
    // A cancel left over from an earlier dialog would make this one look refused, so the flag is
    // cleared first. Acceptance needs both: the form opened and returned true, and nothing set the
    // flag meanwhile.
    m_session->dialogCancelled = false;
    return formRegistry().open(form, this, {{QStringLiteral("modal"), true}}) && !m_session->dialogCancelled;
}

// Switching on asks for the categories and draws again at once; a cancelled dialog changes
// nothing. Switching off selects all categories and goes through Form_Load, which also clears
// categoryFilterActive and resets the shown circles.
void xyVoteGraph::categories(bool on)
{
    RirareProcess &process = m_workshop.process;
    if (on) {
        if (!dialogAccepted(Form::SelectCategories))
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
        if (!dialogAccepted(Form::Demographics))
            return;
    } else {
        process.demographicFilterOn = false;
        process.demographicFilterNames.clear();
    }
    // Both directions end in a drawing on the next tick rather than here. A refused dialog returns
    // above, so the graph then stays as it is.
    m_timer->start();
}

void xyVoteGraph::subgroupFilter()
{
    if (!dialogAccepted(Form::Subgroup))
        return;
    // Noted before the list is hidden, so that a list the presenter had open comes back after the
    // drawing.
    const bool listShown = m_sideList->isVisible();
    hideList();
    PlotPairs chosen{};
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = m_workshop.process.plotPairs[i];
    // Draws the chosen pairs directly, without InitGraph and its fall back on the voting order, so
    // the side list is not refilled by this path.
    drawGraph(chosen);
    if (m_workshop.process.captureChartKinds[4] == 1 && !m_session->skipAutoCaptureOnce)
        Command1_Click();
    m_session->skipAutoCaptureOnce = false;
    if (listShown)
        showList();
}

void xyVoteGraph::averageGraphOf(int assessment)
{
    const RirareProcess &process = m_workshop.process;
    m_session->currentAssessment = assessment;
    // The computed assessment has no screen of its own and is treated as a scale. The test must
    // come before the array is read, as its number is not one of the nine screens.
    const VoteKind kind = assessment == kComputedAssessment ? VoteKind::Scale : process.screens[size_t(assessment - 1)].voteKind;
    if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly, QString());
        return;
    }
    if (kind == VoteKind::Balance) {
        // The balance form takes an index from 0 and the average graph below a number from 1:
        // assessment 3 is passed as 2 here and as 3 there.
        formRegistry().open(Form::Balance, this, {{QStringLiteral("assessmentIndex"), assessment - 1}});
        return;
    }
    m_session->averageFromRirareGraph = 1;
    formRegistry().open(Form::AverageGraph, this, {{QStringLiteral("assessment"), assessment}});
}

void xyVoteGraph::voteNewItemsAndWait()
{
    waitForNewItems(m_windowHooks.showNewItems);
}

void xyVoteGraph::voteNewItemsFromAndWait(int assessment)
{
    if (m_windowHooks.voteNewItemsFrom)
        waitForNewItems([this, assessment] { return m_windowHooks.voteNewItemsFrom(assessment); });
}

// Shows the window and returns only when it has closed, so the caller's command lasts as long as
// the vote.
void xyVoteGraph::waitForNewItems(const std::function<QWidget *()> &show)
{
    // One vote of new items at a time: a second press while it runs is refused.
    if (m_newItemsRunning || !show)
        return;
    m_newItemsRunning = true;
    // A QPointer, because the window may delete itself on closing; the pointer then turns null and
    // the loop ends. A hook that returns no window ends the wait at once.
    QPointer<QWidget> window = show();
    // Each wait is limited to 60000, so the loop starts another as long as the window is still
    // visible; a long vote is not cut short.
    while (window && window->isVisible())
        waitUntil([&] { return !window || !window->isVisible(); }, 60000);
    m_newItemsRunning = false;
}

void xyVoteGraph::cmd_ShowFullList_Click()
{
    m_session->listOpenedFrom = 1;
    // The window is only hidden, not unloaded: the graph stays marked open and its scene is kept
    // while the full list is in front.
    hide();
    if (m_windowHooks.showItemList)
        m_windowHooks.showItemList(true);
}

// --- Keys ------------------------------------------------------------------------------------

void xyVoteGraph::keyPressEvent(QKeyEvent *event)
{
    // Until the drawing has added to the first horizontal line there is no graph to act on. Keys
    // are then accepted and dropped, so they do not travel on to a parent.
    if (m_scene.count(kHorizontalLine) < 2) {
        event->accept();
        return;
    }
    // The request may run after the event has been destroyed, so all it needs is copied out first.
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

// Returns false when the key is finished and true when it may still be an identifier for
// Form_KeyPress. Several branches set handled and yet fall through; for keys with Ctrl or Alt the
// caller then drops the text and clears the flag.
bool xyVoteGraph::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrlOnly = held == Qt::ControlModifier;
    const bool altOnly = held == Qt::AltModifier;
    const bool alt = held & Qt::AltModifier;
    const bool shift = held & Qt::ShiftModifier;
    bool &handled = m_session->keyHandled;
    if (key == Qt::Key_F3) {
        menuDiversity_Click();
        return false;
    }
    if (key == Qt::Key_L && ctrlOnly)
        menuCircleOfInfluenceLegend_Click();
    if ((key == Qt::Key_A || key == Qt::Key_8 || key == Qt::Key_Asterisk) && ctrlOnly) {
        setTitleFromList();
        menuHideShowAllPlots_Click();
        m_zoomed.clear();
        handled = true;
    }
    if (key == Qt::Key_N && ctrlOnly) {
        menuShortDesc_Click();
        handled = true;
        return false;
    }
    if (key == Qt::Key_N && altOnly) {
        // The vote of new items waits: it runs once this key has been handled.
        if (hasNewVotingItems(m_workshop.process))
            QTimer::singleShot(0, this, [this] { whenIdle([this] { voteNewItemsAndWait(); }); });
        return false;
    }
    // Insert opens the item editor. If items now wait for a vote, both the vote button of the side
    // list and the info button appear.
    if (key == Qt::Key_Insert) {
        insertItemOver(this, m_workshop.process, m_windowHooks.insertItem);
        const bool waiting = hasNewVotingItems(m_workshop.process);
        m_sideList->Command6()->setVisible(waiting);
        if (waiting)
            showInfoButton();
        return false;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Escape) {
        handled = true;
        backOrClose();
        return false;
    }
    if ((key == Qt::Key_F10 && held == Qt::ShiftModifier) || key == Qt::Key_Meta || key == Qt::Key_Menu) {
        popupCategoryMenu(mapToGlobal(QPoint(width() / 2, height() / 2)));
        handled = true;
    }
    if (key == Qt::Key_F7) {
        listPopupMenuSpellCheck_Click();
        handled = true;
    }
    if (alt) {
        if (key == Qt::Key_L)
            listButton_Click();
        else if (key == Qt::Key_I && m_info->isVisible())
            m_info->click();
        else if (key == Qt::Key_Up)
            showButtons();
        else if (key == Qt::Key_Down)
            hideButtons();
        else if (key == Qt::Key_U)
            subgroupFilter();
        else if (key == Qt::Key_D)
            demographicFilter(true);
        else if (key == Qt::Key_C && altOnly)
            m_close->click();  // the access key of Close, when the window's shortcuts did not take it
        handled = true;
    }
    // Shift with a digit picks the suffix for the identifiers typed next: Shift+2 and then C names
    // item C2. Digits 0 and 1 clear it. The suffix holds until another digit is picked or the
    // window is loaded again. The flag set here also keeps Form_KeyPress from reporting an unknown
    // item.
    if (shift) {
        const int digit = shiftedDigit(key);
        if (digit >= 0)
            m_suffix = digit <= 1 ? QString() : QString::number(digit);
        handled = true;
    }
    return true;
}

// Steps back one level for each press. On a zoomed item under a filter, the first press returns to
// the filtered graph and the next unloads the filter. Without filter or zoom it closes the graph,
// or in display mode shows the way on.
void xyVoteGraph::backOrClose()
{
    const bool filterOpen = formRegistry().has(Form::GraphFilter) && m_session->filterActive;
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    const QString listTitle = expandLookUps(m_workshop.process, m_workshop.process.listTitle);
    // Leaving the whole graph takes the filter away with it.
    if (filterOpen && m_zoomed.isEmpty())
        formRegistry().open(Form::GraphFilter, this, {{QStringLiteral("unload"), true}});
    // Any title other than the list's means that an item stands alone on the graph, so the step
    // back is to the whole graph and not out of it.
    if (filterOpen || title.caption != listTitle) {
        setTitleFromList();
        menuHideShowAllPlots_Click();
        m_zoomed.clear();
        return;
    }
    if (!isDisplayMode(m_session->runMode))
        m_close->click();
    else
        showWayOn(this, kMatrixWayOn);
}

// Turns a typed letter into an identifier: "b" with suffix "2" looks for B2. With
// rirareItemNavigation set, the letter opens the distribution graph directly; otherwise the first
// press zooms and a second press of the same letter opens it.
void xyVoteGraph::Form_KeyPress(QChar typed)
{
    const QString upper = QString(typed).toUpper();
    const QString key = upper + m_suffix;
    // Identifiers begin with a letter: a digit, sign or control character names none.
    if (typed < QLatin1Char('A')) {
        m_session->keyHandled = false;
        return;
    }
    bool done = false;
    if (m_workshop.process.rirareItemNavigation != 0) {
        if (m_state.multiplotMode) {
            info(QStringLiteral("You can not zoom in whilst showing a multiplot"));
            m_session->keyHandled = false;
            return;
        }
        doDistribution(key);
        m_zoomed.clear();
        done = true;
    } else if (upper != m_zoomed) {
        done = zoomTo(key, upper);
    } else {
        const auto lastCaption = [this](const QString &family) {
            return m_scene.at(family, m_scene.count(family) - 1).caption;
        };
        // The last label of either axis reading 100 marks a plot whose items have no distribution
        // to open, as does multiplot mode; the letter is then refused with a log line only.
        if (lastCaption(kXAxisLabel) == QLatin1String("100") || lastCaption(kYAxisLabel) == QLatin1String("100")
            || m_state.multiplotMode) {
            m_workshop.info(QStringLiteral("Zoom unavailable whilst on multiplot or PCA"));
            m_session->keyHandled = false;
            return;
        }
        doDistribution(key);
        m_zoomed.clear();
        done = true;
    }
    // No message appears when the item was found or when Form_KeyDown had already dealt with the
    // key. The flag is cleared, as it holds for one key press.
    if (done || m_session->keyHandled) {
        m_session->keyHandled = false;
    } else {
        const RirareProcess &process = m_workshop.process;
        // The reasons go from the special to the general: under a filter the item may just be
        // filtered out, an item known to the process is merely not plotted, and anything else is
        // not in the list.
        QString reason = QStringLiteral(" does not exist in the list");
        if (m_session->filterActive)
            reason = QStringLiteral(" is not in the active filter");
        else if (std::any_of(process.items.cbegin(), process.items.cend(),
                     [&](const RiskItem &item) { return item.identifierLetter == key; }))
            reason = QStringLiteral(" is not currently displayed");
        info(QStringLiteral("Item ") + key + QStringLiteral("\r\n") + reason);
    }
    // Makes List1_Click put the selection back on the typed item at the next change of row, once.
    m_listReselect = true;
}

bool xyVoteGraph::zoomTo(const QString &key, const QString &typed)
{
    // Set before the row is changed below: that change reaches List1_Click, which looks for
    // m_zoomed plus the suffix and would otherwise go back to the item zoomed before. It holds the
    // letter alone, so that Form_KeyPress can recognise a second press.
    m_zoomed = typed;
    QListWidget *list = m_sideList->List1();
    int line = -1;
    for (int i = 0; i < list->count() && line < 0; ++i)
        if (lineIdentifier(list->item(i)->text()) == key)
            line = i;
    if (line < 0)
        return false;
    list->setCurrentRow(line);
    const RirareProcess &process = m_workshop.process;
    const auto item = std::find_if(process.items.cbegin(), process.items.cend(),
        [&](const RiskItem &r) { return r.identifierLetter == key; });
    // The line was found, so the key counts as handled even though there is no item to show alone.
    if (item == process.items.cend())
        return true;
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    QString caption = (key + QStringLiteral(": ") + expandLookUps(process, item->text)).trimmed();
    while (caption.endsWith(QLatin1Char('\r')) || caption.endsWith(QLatin1Char('\n')))
        caption.chop(1);
    title.caption = caption;
    const FontSpec &grid = process.listGridFont;
    if (!grid.name.isEmpty())
        title.fontName = grid.name;
    title.bold = grid.bold;
    title.italic = grid.italic;
    title.strikethrough = grid.strikethrough;
    title.underline = grid.underline;
    title.foreColour = process.listGridFixedColour;
    title.top = 100;
    const double limit = m_scene.at(kHorizontalLine, m_scene.count(kHorizontalLine) - 1).y1 - 100;
    // Looks for a font size at which the wrapped title still ends above the limit, 100 twips short
    // of the last horizontal line. The measuring is done on a copy, so the element itself keeps
    // its values until the size is settled.
    title.fontSize = zoomTitleSize(int(grid.size > 0 ? grid.size : 12), title.top, limit, [&](int size) {
        GraphElement probe = title;
        probe.fontSize = size;
        GraphScene::autoSize(probe);
        return probe.height;
    });
    GraphScene::autoSize(title);
    title.left = (m_state.width - title.width) / 2;
    title.visible = true;
    m_scene.at(QStringLiteral("LabelCategory")).visible = false;
    m_overlapFrame->hide();
    m_state.menus.overlapLegend->setChecked(false);
    int labelIndex = -1;
    for (const QString &family : kLabelFamilies) {
        for (const GraphElement &e : m_scene.elements(family))
            if (m_state.visibleSnapshot.contains({family, e.index}) && withoutPairMarks(e.caption) == key) {
                labelIndex = e.index;
                break;
            }
        if (labelIndex >= 0)
            break;
    }
    // With an index of -1 nothing matches and all plotted elements are hidden; the title stays,
    // and the message says that the item lacks the data.
    showSingleItem(labelIndex, key);
    if (labelIndex == -1)
        info(QStringLiteral("Item ") + key + QStringLiteral("\r\n does not have enough data to graph"));
    if (m_shortNames->isChecked()) {
        menuShortDesc_Click();
        menuShortDesc_Click();
    }
    update();
    return true;
}

// Leaves only the elements of one item visible. It works from the snapshot taken by the drawing
// and does not change it, so one zoom can follow another without a new drawing in between.
void xyVoteGraph::showSingleItem(int labelIndex, const QString &identifier)
{
    const bool benchmarks = m_state.menus.benchmarks->isChecked();
    for (const auto &[family, index] : m_state.visibleSnapshot) {
        // The snapshot holds names and indices, not pointers, and an entry may no longer have its
        // element in the scene; such entries are passed over.
        if (!m_scene.hasFamily(family) || index >= m_scene.count(family))
            continue;
        GraphElement &e = m_scene.at(family, index);
        // An item's label, shadow and other marks share one index across the families, so
        // comparing the index is enough to pick out all that belongs to it.
        e.visible = index == labelIndex;
        if (family.contains(QLatin1String("benchmark")) && !benchmarks)
            e.visible = false;
    }
    for (int p = 0; p < 4; ++p) {
        // An item drawn as part of an overlap group is looked up under its marked name, once for
        // each pair. Its own label then takes the place of the group's marker, which is hidden
        // further down because the others in the group are gone.
        const int group = m_state.overlaps.inOverLaplist(identifier + pairMark(p + 1));
        if (group < 0 || labelIndex < 0 || group >= m_scene.count(QStringLiteral("labelOverlap")))
            continue;
        const PairFamilies &f = pairFamilies(p);
        if (labelIndex >= m_scene.count(f.label))
            continue;
        const GraphElement &marker = m_scene.at(QStringLiteral("labelOverlap"), group);
        GraphElement &label = m_scene.at(f.label, labelIndex);
        label.left = marker.left;
        label.top = marker.top;
        label.visible = true;
        // The shadow is set after the label has moved, as it takes its place from it.
        if (labelIndex < m_scene.count(f.shadow))
            setShadow(m_scene.at(f.shadow, labelIndex), label);
    }
    for (const QString &family : {QStringLiteral("labelOverlap"), QStringLiteral("labelOverlapShadow")})
        for (GraphElement &e : m_scene.elements(family))
            e.visible = false;
    // Comes last, as the steps above can make shadows visible again even when the process wants
    // none.
    if (m_workshop.process.itemTextShadow == 0)
        HideShadows(m_scene);
}

// Selects the item's line, because gotoDistributionGraph takes its item from the side list. If no
// line matches, the current line stays selected and is the one used.
void xyVoteGraph::doDistribution(const QString &identifier)
{
    QListWidget *list = m_sideList->List1();
    for (int i = 0; i < list->count(); ++i)
        if (lineIdentifier(list->item(i)->text()) == identifier) {
            list->setCurrentRow(i);
            break;
        }
    gotoDistributionGraph(m_state.drawnPairs);
}

void xyVoteGraph::gotoDistributionGraph(const PlotPairs &pairs)
{
    // -1 stands for not found while the search runs; only a match sets the item and the row
    // together.
    m_session->selectedItem = -1;
    if (m_windowHooks.closeDistributionGraph)
        m_windowHooks.closeDistributionGraph();
    m_session->selectedListIndex = -1;
    const RirareProcess &process = m_workshop.process;
    QListWidget *list = m_sideList->List1();
    // The look-ups in the line are expanded before the identifier is read from it. With no current
    // line the identifier is empty, and the loop below then matches nothing.
    const QString line = list->currentItem() ? expandLookUps(process, list->currentItem()->text()) : QString();
    const QString identifier = lineIdentifier(line);
    for (qsizetype i = 0; i < process.items.size() && !identifier.isEmpty(); ++i)
        if (process.items[i].identifierLetter == identifier) {
            m_session->selectedItem = int(i);
            m_session->selectedListIndex = list->currentRow();
            break;
        }
    if (m_session->selectedItem < 0) {
        info(QStringLiteral("Nothing defined for this item"));
        // Put back to 0, so that -1 does not stay behind in the session for other users of the
        // index.
        m_session->selectedItem = 0;
        return;
    }
    m_state.keepBackground = true;
    if (m_hooks.showCover)
        m_hooks.showCover(true);
    // The caller's hook comes first and the registered form only stands in for it. The registry
    // takes its arguments as variants, so the pairs are copied into a list of numbers in the same
    // order.
    if (m_hooks.gotoDistributionGraph) {
        m_hooks.gotoDistributionGraph(pairs);
    } else {
        QVariantList numbers;
        for (int a : pairs)
            numbers.append(a);
        formRegistry().open(Form::DistributionGraph, this, {{QStringLiteral("pairs"), numbers}});
    }
    m_state.keepBackground = false;
    if (m_hooks.showCover)
        m_hooks.showCover(false);
}

// --- Mouse and painting ----------------------------------------------------------------------

void xyVoteGraph::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int rowTop = height() - m_close->sizeHint().height() - 3;
    // Shows the buttons while the pointer is in the bottom strip and hides them above it. In a
    // window 600 high with buttons 25 high, the strip starts at 572. The tests for the present
    // state keep the row from being laid out on every move.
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
        // The label is looked up at once, while the graph is as the presenter saw it; only the
        // menu waits for a drawing. A right click beside the labels opens the category menu
        // without waiting.
        const int label = labelAt(event->position().toPoint());
        if (label >= 0) {
            event->accept();
            whenIdle([this, label] { RightClickItem(label); });
            return;
        }
        popupCategoryMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void xyVoteGraph::setListPopupMenuRevote()
{
    applyEntries(m_itemSubmenus[0], revoteMenuEntries(m_workshop.process));
}

void xyVoteGraph::setListPopupMenuRevoteFrom()
{
    applyEntries(m_itemSubmenus[1], revoteMenuEntries(m_workshop.process));
}

void xyVoteGraph::setlistPopupMenuVoteNewFrom()
{
    applyEntries(m_itemSubmenus[2], voteNewFromMenuEntries(m_workshop.process));
}

// Passes on item numbers instead of the stored records, as those are copies made when the items
// were inserted.
void xyVoteGraph::setNewRiskList()
{
    QList<qint16> numbers;
    for (const RiskItem &item : newItems)
        numbers.append(item.itemNumber);
    rirare::setNewRiskList(m_workshop.process, numbers);
}

void xyVoteGraph::Command1_Click()
{
    m_commands->Store();
}

void xyVoteGraph::Command7_Click()
{
    m_commands->Print(PrintOrder::ButtonsFirst);
}

QImage xyVoteGraph::picture()
{
    return grab().toImage();
}

void xyVoteGraph::paintEvent(QPaintEvent *)
{
    // The graph always stands on the process's background, so that its own colours read as set.
    if (m_background.size() != size())
        m_background = processBackground(m_workshop.process, size());
    QPainter painter(this);
    painter.drawImage(rect(), m_background);
    const chart::PaintedTextSource source(static_cast<const QWidget *>(this), painter.transform());
    m_scene.paint(painter, m_background);
}

void xyVoteGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The sizes in m_state have to be right before Form_Resize, which lays the titles out from
    // them.
    m_state.width = width() * kTwipsPerPixel;
    m_state.height = height() * kTwipsPerPixel;
    // Before the first drawing there is no background to renew; paintEvent makes one when it is
    // needed.
    if (!m_background.isNull())
        CreateBackground();
    Form_Resize();
}

void xyVoteGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The counterpart of Form_Unload: whichever way the window comes up again, it counts as open
    // from then on.
    m_workshop.process.rirareGraphClosed = false;
}

void xyVoteGraph::closeEvent(QCloseEvent *event)
{
    // The revote still needs this window when its own window closes, so closing is refused until
    // it is over.
    if (m_revoting) {
        event->ignore();
        return;
    }
    // Close and closeWindow have unloaded the graph already; a second pass would repeat the
    // reorder of the list.
    if (!m_workshop.process.rirareGraphClosed)
        Form_Unload();
    QWidget::closeEvent(event);
}

// Gathers the events of the lists and panels. The order matters: dragging a panel comes first,
// then the special cases of the side list, and only then are the remaining key presses passed to
// the window.
bool xyVoteGraph::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = m_sideList->List1();
    if (auto *panel = qobject_cast<QWidget *>(watched); panel && panelDragEvent(panel, event))
        return true;
    // New items may have been added or voted on while another window was in front, so the vote
    // button is checked whenever the list gets the focus.
    if (watched == list && event->type() == QEvent::FocusIn)
        m_sideList->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_F10 && held == Qt::ShiftModifier) || key->key() == Qt::Key_Menu) {
            whenIdle([this] { showListPopup(false, m_sideList->List1()->mapToGlobal(QPoint(0, 0))); });
            return true;
        }
        // The arrow and page keys move through the lines, as in any list; the window takes the rest.
        static const QList<int> kLineKeys{
            Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        if (!(held & (Qt::AltModifier | Qt::ControlModifier)) && kLineKeys.contains(key->key()))
            return false;
    }
    if (watched == list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The line under the pointer is selected first, as the list does it.
            if (QListWidgetItem *line = list->itemAt(mouse->position().toPoint()))
                list->setCurrentItem(line);
            // The button is copied out, as the event may be gone when the request runs. The line
            // has been selected by then, and List1_MouseDown reads the selection and not the
            // position. A right press ends here; a left one goes on to the list.
            const Qt::MouseButton button = mouse->button();
            whenIdle([this, button] { List1_MouseDown(button); });
            return button == Qt::RightButton;
        }
        if (event->type() == QEvent::MouseMove)
            List1_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // Called directly, and true is returned, so the control with the focus never sees the key
        // and cannot use it for its own search.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Graph elements are not widgets, so their tooltips are found by hand, from the top of the
// painting order down.
bool xyVoteGraph::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF at = QPointF(help->pos()) * kTwipsPerPixel;
        const QList<const GraphElement *> order = m_scene.paintingOrder();
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            const GraphElement *e = *it;
            if (e->kind != ElementKind::Line && e->rect().contains(at)) {
                // The topmost element decides even if it has no tooltip: one lying hidden beneath
                // it must not answer in its place.
                if (e->tooltip.isEmpty())
                    break;
                QToolTip::showText(help->globalPos(), e->tooltip, this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// --- Items from the labels and the side list ---------------------------------------------------

int xyVoteGraph::labelAt(const QPoint &at) const
{
    // Elements are compared in twips, so the pixel position is converted. The last match in
    // painting order is the topmost label. Index 0 never counts, which leaves -1 and numbers from
    // 1 as results; the family is not returned.
    const QPointF twips = QPointF(at) * kTwipsPerPixel;
    const GraphElement *top = nullptr;
    for (const GraphElement *e : m_scene.paintingOrder())
        if (e->index > 0 && kLabelFamilies.contains(e->family) && e->rect().contains(twips))
            top = e;
    return top ? top->index : -1;
}

// Finds the item behind a label index. The identifier is read from the first family whichever pair
// was clicked, with the pair marks taken off. The result is an index into process.items, or -1
// when the index or the identifier leads nowhere.
qsizetype xyVoteGraph::labelItem(int index) const
{
    const QString family = kLabelFamilies.first();
    if (index < 0 || index >= m_scene.count(family))
        return -1;
    const QString caption = withoutPairMarks(m_scene.at(family, index).caption);
    const RirareProcess &process = m_workshop.process;
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (process.items[i].identifierLetter == caption)
            return i;
    return -1;
}

// A label that leads to no item leaves the edit index as it was, and the editor opens on that one.
// The list is filled again afterwards, since the text or identifier may have been changed.
void xyVoteGraph::DblClickItem(int ThisRisk)
{
    const qsizetype item = labelItem(ThisRisk);
    if (item >= 0)
        m_session->editItemIndex = int(item);
    openItemEditor(this, m_session->editItemIndex);
    showRiskList();
}

// Makes the item current, selects its side-list line and opens the item menu. The menu's commands
// work on the selected line, so without a matching line no menu is shown.
void xyVoteGraph::RightClickItem(int ThisRisk)
{
    const qsizetype item = labelItem(ThisRisk);
    if (item >= 0) {
        m_session->selectedItem = int(item);
        m_session->editItemIndex = int(item);
    }
    const QString family = kLabelFamilies.first();
    if (ThisRisk < 0 || ThisRisk >= m_scene.count(family))
        return;
    const QString identifier = withoutPairMarks(m_scene.at(family, ThisRisk).caption);
    QListWidget *list = m_sideList->List1();
    for (int i = 0; i < list->count(); ++i)
        if (lineIdentifier(list->item(i)->text()) == identifier) {
            list->setCurrentRow(i);
            showListPopup(true, QCursor::pos());
            return;
        }
}

QString xyVoteGraph::selectedListLine() const
{
    const QListWidgetItem *line = m_sideList->List1()->currentItem();
    return line ? line->text() : QString();
}

bool xyVoteGraph::showListPopup(bool prepare, const QPoint &at)
{
    if (!m_sideList->List1()->currentItem())
        return false;
    if (prepare) {
        setListPopupMenuRevote();
        setListPopupMenuRevoteFrom();
    }
    m_listPopup->popup(at);
    return true;
}

void xyVoteGraph::List1_Click()
{
    // Acts only once after an identifier key, not on ordinary row changes. The flag is cleared
    // before the row is set, because setting it calls this method again.
    if (!m_listReselect)
        return;
    m_listReselect = false;
    QListWidget *list = m_sideList->List1();
    const QString wanted = m_zoomed + m_suffix;
    for (int i = 0; i < list->count(); ++i)
        if (lineIdentifier(list->item(i)->text()) == wanted) {
            list->setCurrentRow(i);
            break;
        }
}

// The right button opens the menu for the line the filter has just selected. The left button makes
// that item current for the session; a line that leads to no item leaves the session as it was.
void xyVoteGraph::List1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        showListPopup(true, QCursor::pos());
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const QString line = selectedListLine();
    if (line.isEmpty())
        return;
    const qsizetype item = lineItem(m_workshop.process, line);
    if (item < 0)
        return;
    m_session->selectedItem = int(item);
    m_session->editItemIndex = int(item);
}

void xyVoteGraph::List1_MouseMove(const QPoint &at)
{
    if (at.x() == m_lastListMouse.x() || at.y() == m_lastListMouse.y())
        return;
    const QListWidget *list = m_sideList->List1();
    // The position is relative to the list's viewport and is mapped to the window. Close is a
    // valid measure even while the row is hidden, as only its x position changes then.
    const int y = list->viewport()->mapTo(this, at).y();
    if (y >= m_close->y())
        showButtons();
    else
        hideButtons();
    m_lastListMouse = at;
}

// Edits the line's item and then puts the list back into its stored order before it is filled
// again. The order can differ from the one shown, so it is the row number that is kept, and the
// first row is taken when that number no longer exists.
void xyVoteGraph::List1_DblClick()
{
    QListWidget *list = m_sideList->List1();
    const int remembered = list->currentRow();
    const qsizetype item = lineItem(m_workshop.process, selectedListLine());
    if (item >= 0)
        m_session->editItemIndex = int(item);
    openItemEditor(this, m_session->editItemIndex);
    restoreListOrder(m_workshop);
    if (m_hooks.showRiskList)
        m_hooks.showRiskList();
    showRiskList();
    list->setCurrentRow(remembered >= 0 && remembered < list->count() ? remembered : 0);
}

// Takes the item from the selected line, so no identifier has to be passed.
void xyVoteGraph::listPopupMenuScatterGraph_Click()
{
    // The pairs this graph draws, as its identifier keys hand over.
    gotoDistributionGraph(m_state.drawnPairs);
}

void xyVoteGraph::listPopupMenuInsert_Click()
{
    insertItemOver(this, m_workshop.process, m_windowHooks.insertItem);
    m_sideList->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
    showRiskList();
    QListWidget *list = m_sideList->List1();
    // Selects the last line after an insertion. With an empty list this is row -1, which in Qt
    // means no current line.
    list->setCurrentRow(list->count() - 1);
}

// Unlike the double click on the side list, this keeps the order of the list as it is.
void xyVoteGraph::listPopupMenuEdit_Click()
{
    const qsizetype item = lineItem(m_workshop.process, selectedListLine());
    if (item >= 0)
        m_session->editItemIndex = int(item);
    openItemEditor(this, m_session->editItemIndex);
    showRiskList();
}

// The caller's hook takes precedence; the registered form opens only when none is set.
void xyVoteGraph::listPopupMenuSpellCheck_Click()
{
    if (m_windowHooks.spellCheck)
        m_windowHooks.spellCheck();
    else
        formRegistry().open(Form::SpellCheck, this, {{QStringLiteral("modal"), true}});
}

void xyVoteGraph::listPopupMenuForeColour_Click()
{
    chooseListColour(m_workshop.process, *m_sideList, true, this);
}

void xyVoteGraph::listPopupMenuBgndColour_Click()
{
    chooseListColour(m_workshop.process, *m_sideList, false, this);
}

void xyVoteGraph::listPopupMenuFont_Click()
{
    chooseListFont(m_workshop.process, *m_sideList, false);
}

// --- Revotes -----------------------------------------------------------------------------------

void xyVoteGraph::RevoteAssessment(int startAssessment, int endAssessment)
{
    // Runs one revote at a time and afterwards recomputes and redraws. While the flag is up,
    // whenIdle drops commands, closeEvent refuses to close and ReturnFromDistribution does
    // nothing.
    if (m_revoting)
        return;
    // An end of 0 means the start alone: (3, 0) becomes 3 to 3, while (3, 9) goes on to the last.
    if (endAssessment == 0)
        endAssessment = startAssessment;
    RirareProcess &process = m_workshop.process;
    const bool listShown = m_sideList->isVisible();
    m_revoting = true;
    revoteLine(*m_session, process, m_windowHooks.revoteAssessment, selectedListLine(), startAssessment, endAssessment,
        true);
    m_workshop.info(QStringLiteral("Redrawing Graph"));
    hideList();
    PlotPairs pairs = revotePairs(m_votingOrderPairs, countPlottableAssessments(process));
    // A graph opened on its chosen pairs has no run's pairs: it is drawn again on its own, not
    // closed for want of a pair.
    if (firstCompletePair(pairs) < 0)
        pairs = m_state.drawnPairs;
    // The items are placed by their results, so the averages must include the new votes before the
    // graph is drawn.
    updateAllAverages(m_workshop);
    if (m_hooks.showRiskList)
        m_hooks.showRiskList();
    // Lowered before the drawing, so that commands given from here on are queued by the drawing
    // and run after it instead of being dropped.
    m_revoting = false;
    drawGraph(pairs);
    if (listShown)
        showList();
    // The drawing has taken the short names away, so they are switched on again if the process
    // wants them by itself.
    if (process.autoShortNames) {
        m_shortNames->setChecked(false);
        menuShortDesc_Click();
    }
    m_state.keepBackground = false;
    if (m_hooks.showCover)
        m_hooks.showCover(false);
}

// --- Dragging the panels -----------------------------------------------------------------------

bool xyVoteGraph::panelDragEvent(QWidget *panel, QEvent *event)
{
    // Answers true for events it has used up and false for the rest, which eventFilter then treats
    // as usual. Watched objects that are not draggable panels are turned away here. The two parts
    // of the circle legend fill its surface, so a press on either drags the whole legend.
    const bool legendPart = panel == m_legend->part(0) || panel == m_legend->part(1);
    if (panel != m_legend && !legendPart && panel != m_overlapFrame && panel != m_sideList)
        return false;
    QWidget *moving = legendPart ? m_legend : panel;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Presses on a panel are used up during a revote, so no drag can start.
        if (m_revoting)
            return true;
        const QPointF at = static_cast<QMouseEvent *>(event)->position() * kTwipsPerPixel;
        // A press on a part of the legend is measured from that part. The part's own place within
        // the legend is passed along, so that the offset refers to the panel that will move.
        const QPointF inner = legendPart ? QPointF(panel->pos()) * kTwipsPerPixel : QPointF();
        m_dragOffset = panelGrabOffset(at, inner);
        m_dragSource = moving;
        m_dragPanel = panel;
        // Only this outline follows the pointer; the panel stays in place until the drop is
        // accepted. It is made on the first drag and kept for later ones.
        if (!m_dragOutline)
            m_dragOutline = new QRubberBand(QRubberBand::Rectangle, this);
        m_dragOutline->setGeometry(moving->geometry());
        m_dragOutline->show();
        m_dragOutline->raise();
        return true;
    }
    case QEvent::MouseMove: {
        // Moves count only for the panel that was pressed and while the outline shows, so merely
        // passing over another panel does nothing.
        if (m_dragPanel != panel || !m_dragOutline || !m_dragOutline->isVisible())
            return false;
        const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        m_dragOutline->move(at - QPoint(pixelsOf(m_dragOffset.x()), pixelsOf(m_dragOffset.y())));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (m_dragPanel != panel)
            return false;
        // Ends the drag before the drop is tried. m_dragSource is left set, as dropPanel needs it
        // and dragSource reports the panel last dragged.
        m_dragPanel = nullptr;
        if (m_dragOutline)
            m_dragOutline->hide();
        dropPanel(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

// Moves the panel last dragged to a point of the window, or returns false and leaves it when that
// place takes no drop. Over the side list or its children nothing is taken.
bool xyVoteGraph::dropPanel(const QPoint &at)
{
    if (!m_dragSource)
        return false;
    // The place under the release point decides: the window, a panel's own frame, or an
    // element with a drop rule takes the drop; anything else leaves the panel where it was.
    bool takes = false;
    QWidget *under = childAt(at);
    // The outline lies under the pointer and would hide what is beneath, so it is treated as the
    // bare window.
    if (m_dragOutline && under == m_dragOutline)
        under = nullptr;
    if (!under || under == this) {
        static const QStringList kDropFamilies = {QStringLiteral("graphTitle"), QStringLiteral("criteria1Label"),
            QStringLiteral("criteria2Label"), kXAxisLabel, kYAxisLabel, QStringLiteral("overLayText"),
            QStringLiteral("labelRisk"), QStringLiteral("labelRiskRound2"), QStringLiteral("labelRiskRound3")};
        const QPointF twips = QPointF(at) * kTwipsPerPixel;
        const GraphElement *top = nullptr;
        // Only the topmost label or picture at the point decides. Lines and other kinds are
        // ignored, and an empty spot takes the drop.
        for (const GraphElement *e : m_scene.paintingOrder())
            if ((e->kind == ElementKind::Label || e->kind == ElementKind::Picture) && e->rect().contains(twips))
                top = e;
        takes = !top || kDropFamilies.contains(top->family);
    } else if (under == m_legend || under == m_overlapFrame) {
        takes = true;
    } else if (under->parentWidget() == m_overlapFrame && qobject_cast<QLabel *>(under)) {
        takes = true;  // the legend's caption is its frame
    }
    if (!takes)
        return false;
    // The grab offset is taken into account, so the panel lands as its outline showed it and not
    // with its corner at the pointer.
    const QPointF place = panelDropPlace(QPointF(at) * kTwipsPerPixel, m_dragOffset);
    m_dragSource->move(pixelsOf(place.x()), pixelsOf(place.y()));
    return true;
}

void xyVoteGraph::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Looked up at once for the same reason as in mousePressEvent; only the editor waits for a
    // drawing to end. Other buttons, and clicks beside the labels, go to the base class.
    const int label = labelAt(event->position().toPoint());
    if (label >= 0 && event->button() == Qt::LeftButton) {
        event->accept();
        whenIdle([this, label] { DblClickItem(label); });
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace tallix::rirare
