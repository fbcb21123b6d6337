#pragma once

#include "rirare/graph/forms/GraphDrawing.h"
#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/DeferredRequests.h"
#include "rirare/graphwin/forms/GraphButtonRow.h"
#include "rirare/graphwin/forms/GraphCommands.h"
#include "rirare/graphwin/forms/GraphLayerSwitches.h"
#include "rirare/graphwin/forms/GraphMenuBar.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/graphwin/forms/GraphWindowOpener.h"
#include "rirare/graphwin/forms/ItemZoom.h"
#include "rirare/graphwin/forms/MatrixCommand.h"
#include "rirare/graphwin/forms/OverlapLegend.h"
#include "rirare/graphwin/forms/PanelDragger.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/graphwin/forms/SideListController.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QListWidget;
class QMenu;
class QPushButton;

namespace tallix::rirare {

// What the matrix graph window asks of the program around it; an unset hook does nothing.
struct GraphWindowHooks
{
    // Store, Print, Save and the cover behind the graphs.
    GraphCommandHooks commands;
    // The run window is loaded; it is shown again when the graph closes.
    std::function<bool()> runtimeLoaded;
    std::function<void()> showRuntime;
    // The item list shown full screen (the graph's "List Editor") or in its own layout.
    std::function<void(bool fullScreen)> showItemList;
    // The item editor for a new item, modal; true when an item was added.
    std::function<bool()> insertItem;
    // The window of new items shown; the graph waits until it has closed itself.
    std::function<QWidget *()> showNewItems;
    // The vote of new items started on one assessment (1..9) as if chosen in that window; the
    // graph waits as for showNewItems.
    std::function<QWidget *(int assessment)> voteNewItemsFrom;
    // The distribution graph closed when it is open.
    std::function<void()> closeDistributionGraph;
    // The revote of the item of the selected side-list line on one assessment (1..9): the revote
    // window shown and waited on until it closes; true when the presenter asked to stop.
    RevoteHook revoteAssessment;
    // The spelling check of the item texts over this window.
    std::function<void()> spellCheck;
};

// The matrix graph window: every item voted on two assessments stands as a label placed by its
// results, for up to four pairs at once, over the slide show; its buttons, keys, menus, legends
// and side list.
class xyVoteGraph : public QWidget, private GraphSurface
{
    Q_OBJECT
public:
    xyVoteGraph(Workshop &workshop, GraphHooks hooks, GraphWindowHooks windowHooks = {},
        GraphSession *session = nullptr, QWidget *parent = nullptr);
    ~xyVoteGraph() override;

    // Prepares the window for its first drawing, which the draw timer makes 10 ms later.
    void Form_Load();
    // The full drawing (also after another window that stood in front has closed).
    void Timer1_Timer();
    // Draws the pairs the process plots now: its chosen pairs, or the run's.
    void InitGraph();
    // Draws the graph of four pairs (vertical, horizontal; -1 none).
    void drawGraph(const PlotPairs &pairs);
    // The window's background painted from the process's settings.
    void CreateBackground();
    // Draws again after a window opened from the graph has closed.
    void ReturnFromDistribution();
    // The pairs of the voting order the graph plots unless the process plots its chosen pairs.
    void setVotingOrderPairs(const PlotPairs &pairs) { m_votingOrderPairs = pairs; }
    const PlotPairs &votingOrderPairs() const { return m_votingOrderPairs; }

    // Opens the distribution graph of the side list's item for these pairs.
    void gotoDistributionGraph(const PlotPairs &pairs);
    // Shows or hides pair round (1..4) with its labels, circles and lines.
    void toggleRoundVisibility(int round);

    // Buttons lined up from the right edge, or moved off screen (unless always on).
    void showButtons() { m_buttons->show(); }
    void hideButtons() { m_buttons->hide(); }
    bool buttonsHidden() const { return m_buttons->hidden(); }
    void showInfoButton() { m_buttons->showInfo(); }

    // The circle legend filled and placed at the axis corner, or hidden.
    void showCofILegend();
    void hideCofILegend() { m_legend->hide(); }
    // The side list filled with the plotted items; shown under (or over) the graph; hidden.
    void showRiskList() { m_list->fill(); }
    void showList() { m_overlap->keepBelow(m_list->show()); }
    void hideList() { m_list->hide(); }
    // The overlap legend shown when it has lines and shows by itself; sized to its lines.
    void CheckOverlapLegend()
    {
        m_overlap->check(m_workshop.process.overlapLegendAuto == 1, overlapCorner(), height() / 2);
    }

    // The commands of the window.
    void cmd_close_Click();
    void Command1_Click() { m_commands->Store(); }
    void Command7_Click() { m_commands->Print(PrintOrder::ButtonsFirst); }
    void menuHideShowAllPlots_Click();
    void menuShortDesc_Click();
    void menuPairLines_Click() { switchLayer(&switchPairLines); }
    void menuCircleofInfluenceSet_Click(int set);  // 1, 2
    void menuCircleofInfluenceAll_Click() { switchLayer(&switchBothCircleSets); }
    void menuCircleOfInfluenceLegend_Click();
    void menuOverlays_Click() { switchLayer(&switchOverlays); }
    void menuBoundaries_Click() { switchLayer(&switchBoundaries); }
    void menuBackgroundPicture_Click() { switchLayer(&switchBackgroundPicture); }
    void menuBenchmarks_Click();
    void menuOverlapLegend_Click() { m_overlap->toggle(overlapCorner()); }
    void menuDiversity_Click();

    // The item of a label (its index in the label families): the editor opens on it; or it
    // becomes current, its side-list line selected and the item menu shown.
    void DblClickItem(int ThisRisk);
    void RightClickItem(int ThisRisk);
    // The selected side-list line's item voted again on each assessment in use from start to end
    // (0: start alone), then the graph recomputed and drawn again. Refused while one runs.
    void RevoteAssessment(int startAssessment, int endAssessment);
    bool revoting() const { return m_revoting; }
    // The side list's selected line ("" none).
    QString selectedListLine() const { return m_list->selectedLine(); }
    // The item menu's commands on the selected side-list line.
    void listPopupMenuScatterGraph_Click();
    void listPopupMenuInsert_Click() { m_list->insertItem(); }
    void listPopupMenuEdit_Click() { m_list->editSelectedItem(false); }
    void listPopupMenuSpellCheck_Click() { m_opener->spellCheck(); }
    void listPopupMenuForeColour_Click() { m_list->chooseColour(true); }
    void listPopupMenuBgndColour_Click() { m_list->chooseColour(false); }
    void listPopupMenuFont_Click() { m_list->chooseFont(); }
    // The side list's double click: the editor on the selected line's item, the list refilled in
    // the stored order, the same line selected again.
    void List1_DblClick() { m_list->editSelectedItem(true); }
    // The item menu shown at the pointer when a line is selected (prepared: its revote entries
    // captioned first); false when none is.
    bool showListPopup(bool prepare, const QPoint &at);
    // The panel last dragged and its grab offset (twips); a drag's drop at a point of the
    // window (pixels); false when that place takes no drop.
    QWidget *dragSource() const { return m_dragger->source(); }
    QPoint dragOffset() const { return m_dragger->offset(); }
    bool dropPanel(const QPoint &at) { return m_dragger->drop(at); }

    // The item menu's submenus captioned and enabled for the assessments as they are now.
    void setListPopupMenuRevote() { m_menuBar->prepareRevote(m_workshop.process); }
    void setListPopupMenuRevoteFrom() { m_menuBar->prepareRevoteFrom(m_workshop.process); }
    void setlistPopupMenuVoteNewFrom() { m_menuBar->prepareVoteNewFrom(m_workshop.process); }
    // The items inserted on the graph since it opened are marked new for a vote of new items.
    void setNewRiskList();
    // The records of the items inserted on the graph since it opened.
    QList<RiskItem> newItems;

    bool ShuttingDown() const { return m_state.ShuttingDown; }
    void setShuttingDown(bool value) { m_state.ShuttingDown = value; }
    bool diversityMode() const { return m_state.diversityMode; }
    void setDiversityMode(bool value) { m_state.diversityMode = value; }
    // While set, a drawing leaves the cover behind the graphs up.
    void setKeepBackground(bool value) { m_state.keepBackground = value; }
    // True while a drawing runs; requests made meanwhile run after it.
    bool drawing() const { return m_requests.drawing(); }
    const QString &zoomedIdentifier() const { return m_zoom.zoomed(); }

    const GraphScene &scene() const { return m_scene; }
    // The window's drawing, for the dialogs that change and draw it.
    PlotContext plotContext() { return context(); }
    const GraphState &state() const { return m_state; }
    const GraphMenus &menus() const { return m_state.menus; }
    GraphSession &session() { return *m_session; }
    GraphCommands &commands() { return *m_commands; }
    QMenu *hideShowMenu() const { return m_menuBar->hideShow(); }
    QMenu *categoryMenu() const { return m_menuBar->category(); }
    QMenu *assessmentMenu() const { return m_menuBar->assessment(); }
    QMenu *listPopupMenu() const { return m_menuBar->listPopup(); }
    QPushButton *button(const QString &name) const { return findChild<QPushButton *>(name); }
    QPushButton *infoButton() const { return m_buttons->info(); }
    QPushButton *cmd_Close() const { return m_buttons->close(); }
    QPushButton *commandVoteRound() const { return m_buttons->voteRound(); }
    QFrame *FrameOverlapLegend() const { return m_overlap; }
    QListWidget *listOverlapLegend() const { return m_overlap->list(); }
    CofILegend *cOfILegend() const { return m_legend; }
    SideList *sideList() const { return m_list->panel(); }
    QTimer *Timer1() const { return m_timer; }

    // The menus' entries enabled and captioned as the process stands, before they pop up.
    void prepareHideShowMenu()
    {
        m_menuBar->prepareHideShow(m_workshop.process, m_overlap->list()->count() > 0);
    }
    void prepareAssessmentMenu() { m_menuBar->prepareAssessment(m_workshop.process); }

    // The picture of the window as it stands.
    QImage picture() { return grab().toImage(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    // The window sees every key before the control that has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWindow() override;
    void Form_Resize() override;
    void setOverlapLegend(const QStringList &lines) override;
    void Form_Unload();

    // A command of the menus, buttons or keys: at once, or after the drawing under way.
    void choose(MatrixCommand command, int number = 0);
    void run(MatrixCommand command, int number);
    // The cover behind the graphs shown or hidden.
    void cover(bool on);
    // Runs now, or after the drawing under way.
    void whenIdle(std::function<void()> request);
    // A layer of the plot switched by its display-menu entry, then painted.
    void switchLayer(void (*change)(PlotContext &));

    // The key table; false when the key goes no further.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Form_KeyPress(QChar typed);
    void insertFromKey();
    void backOrClose();
    // Shows the item alone under its zoomed title; false when the side list has no line for it.
    bool zoomTo(const QString &key, const QString &typed);
    void doDistribution(const QString &identifier);
    void setTitleFromList() { m_zoom.setListTitle(); }
    void subgroupFilter();
    void demographicFilter(bool on);
    void categories(bool on);
    void cmd_ShowFullList_Click();
    void listButton_Click();
    PlotContext context() { return {m_workshop, m_scene, m_state, m_hooks}; }
    // The overlap legend's corner: the vertical axis's top (pixels).
    QPoint overlapCorner() const;
    void List1_Click();
    void List1_MouseDown(Qt::MouseButton button);
    void List1_MouseMove(int windowY);

    Workshop &m_workshop;
    GraphHooks m_hooks;
    GraphWindowHooks m_windowHooks;
    std::unique_ptr<GraphSession> m_ownSession;
    GraphSession *m_session = nullptr;
    std::unique_ptr<GraphCommands> m_commands;
    GraphScene m_scene;
    GraphState m_state;
    ItemZoom m_zoom;
    PlotPairs m_votingOrderPairs{-1, -1, -1, -1, -1, -1, -1, -1};
    QImage m_background;
    QTimer *m_timer = nullptr;

    DeferredRequests m_requests;

    bool m_listReselect = false;
    bool m_revoting = false;
    QPoint m_lastMouse;

    std::unique_ptr<GraphWindowOpener> m_opener;
    GraphMenuBar *m_menuBar = nullptr;
    GraphButtonRow *m_buttons = nullptr;
    OverlapLegend *m_overlap = nullptr;
    CofILegend *m_legend = nullptr;
    SideListController *m_list = nullptr;
    std::unique_ptr<PanelDragger> m_dragger;
};

}  // namespace tallix::rirare
