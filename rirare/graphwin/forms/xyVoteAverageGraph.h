#pragma once

#include "rirare/graphwin/forms/GraphCommands.h"
#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tallix::chart {
class TChart;
}

namespace tallix::rirare {

class AverageButtonRow;
class AverageGraphMenus;
class SideList;
class SideListFrameSizer;
struct AverageKeyStep;
struct VotingScreen;

// What the average graph asks of the program around it; an unset hook does nothing.
struct AverageGraphHooks
{
    // The session the graph windows share; the window keeps its own when none is given.
    GraphSession *session = nullptr;
    // Save, Save as and the install folder of the shared commands.
    GraphCommandHooks commands;
    // The cover behind the graphs shown or hidden; the information strip hidden or showing a text.
    std::function<void(bool)> showCover;
    std::function<void()> hideInfo;
    std::function<void(const QString &)> showInfo;
    // The run window is loaded; shown again when the graph closes.
    std::function<bool()> runtimeLoaded;
    std::function<void()> showRuntime;
    // The item list refilled and shown, full screen or in its own layout.
    std::function<void(bool fullScreen)> showItemList;
    // The matrix graph drawn again and shown (it is loaded).
    std::function<void()> returnToMatrixGraph;
    // The window of new items shown; the graph waits until it has closed itself.
    std::function<QWidget *()> showNewItems;
    // The spelling of the item texts checked.
    std::function<void()> spellCheck;
    // The editor of a new item, modal; true when an item was added (unset: the insert editor
    // through the registry).
    std::function<bool()> insertItem;
    // The item of the selected side-list line revoted on the assessment shown.
    RevoteHook revoteAssessment;
    // The name of demographic group 0..8 (keys 1 to 9), empty when there is none (unset: the
    // groups of the question the demographics dialog had clicked last).
    std::function<QString(int)> demographicGroup;
    // The show's window in pixels (empty: the screen).
    std::function<QSize()> showSize;
};

// The average graph: every plotted item's average on one assessment as a bar coloured by its
// band, or the cumulative, weighted cumulative, computed or diversity values; benchmarks, pages,
// the list-reduction arrow, the side list and the reshow of one item's vote.
class xyVoteAverageGraph : public QWidget
{
    Q_OBJECT
public:
    xyVoteAverageGraph(Workshop &workshop, AverageGraphHooks hooks, QWidget *parent = nullptr);
    ~xyVoteAverageGraph() override;

    // Prepares the window; the first timer tick finishes the load.
    void Form_Load();
    void Timer1_Timer();

    // The drawings.
    void drawGraphCategories(int whichCriteria, int listStartPoint = 0);
    void drawGraphmultiplot();
    void drawGraphCategoriesCumulative(int listStartPoint = 0);
    bool drawGraphCategoriesWeightedCumulative(int listStartPoint = 0);
    void DoCategoryLabel();
    // Draws again in the mode shown; the reshow variant reshows the item while one is shown.
    void redrawCurrentMode(bool reshowVariant = false);

    // Arrow, benchmarks, buttons, margins, background.
    void positionCutter(int index, int valueIndex);
    void hideCutter();
    void showBenchMarks();
    void hideBenchMarks();
    void PositionButtons();
    void showButtons();
    void hideButtons();
    void GrowShrinkGraph();
    void DoAVBackground();

    // The side list.
    void showList();
    void hideList();
    void DoList1ScrollBar();
    void listButton_Click();
    // The side list's click: the line of the identifier selected again, its page shown and the
    // list-reduction arrow over its bar.
    void List1_Click();
    // The editor on the item of the last click, then the graph drawn again with the same line.
    void List1_DblClick();
    // Enter on the list: the selected line's item reshown.
    void List1_KeyPress(int key);
    // The item menu at a point when a line is selected (prepared: its reshow and revote entries
    // enabled for the assessment shown); false when none is.
    bool showListPopup(bool prepare, const QPoint &at);
    // The item menu's commands.
    void listPopupMenuZazude_Click();
    void listPopupMenuInsert_Click();
    void listPopupMenuEdit_Click();
    void listPopupMenuSpellCheck_Click();
    void listPopupMenuForeColour_Click();
    void listPopupMenuBgndColour_Click();
    void listPopupMenuFont_Click();
    // The selected line's item voted again on the assessment shown, the items put in the display
    // order and the graph drawn again with the same line selected. While the revote window is
    // up the graph refuses another revote, a drawing and a close.
    void listPopupMenuRevote_Click();
    bool revoting() const { return m_revoting; }
    // The modal dialog of that name shown (centred over the window); false when it is missing or
    // left with Cancel.
    bool dialogAccepted(Form form, bool centred = true);

    // One item's vote shown again, and removed.
    void zazudeVote();
    void closeZazudeVote();

    // Commands.
    void Command3_Click();  // Close
    void Command4_Click(int index);  // pages
    void Command5_Click();  // average filtering
    void Command6_Click();  // Store
    void Command7_Click();  // Print
    void Command1_Click();  // the assessment pop-up
    void popUpMenuAssess_Click(int index);
    void matrixGraphSelection(bool fromMenu);
    void menuDisplayOrder_Click(int index);
    void menuDisplayDiversity_Click();
    void cumulativeOn();
    void cumulativeOff();
    void weightedOn();
    void weightedOff();
    void categoriesOn();
    void categoriesOff();
    void demographicsOn();
    void demographicsOff();
    // The chart's events.
    void chartMouseDown(int button, int x, int y);
    void chartClickSeries(int valueIndex);
    void chartMouseMove(int x, int y);

    // Parts a caller or a test looks at.
    chart::TChart &chart17() const { return *m_chart; }
    SideList *sideList() const { return m_frame; }
    QLabel *labelAverageScore() const { return m_averageLabel; }
    QLabel *labelFilter() const { return m_filterLabel; }
    QLabel *img_chart() const { return m_picture; }
    QPushButton *button(const QString &name) const;
    QMenu *menuAverage() const { return m_menu; }
    QMenu *assessmentPopup() const { return m_assessMenu; }
    QMenu *listPopupMenu() const { return m_listPopup; }
    QAction *action(const QString &name) const;
    GraphCommands &commands() { return *m_commands; }
    GraphSession &session() { return *m_session; }
    bool zazudeActive() const { return m_zazudeActive; }
    // A reshow was closed since the side list last asked; asking clears it.
    bool takeZazudeJustClosed() { return std::exchange(m_zazudeJustClosed, false); }
    bool cumulativeShown() const { return m_cumulativeShown; }
    bool weightedCumulativeShown() const { return m_weightedShown; }
    // The colour bands the average filter hides: -1 hidden, 0 shown.
    std::array<qint16, 5> &hiddenColourBands() { return m_hiddenBands; }
    int currentAssessment() const;
    void setCurrentAssessment(int assessment);
    bool buttonsHidden() const;
    // While set, a drawing leaves the cover behind the graphs up.
    void setKeepBackground(bool value) { m_keepBackground = value; }
    void setModes(bool cumulative, bool weighted)
    {
        m_cumulativeShown = cumulative;
        m_weightedShown = weighted;
    }

public slots:
    // The background window's prepared picture, taken as this window's background.
    void setBackgroundPicture(const QImage &picture);

signals:
    // The window was unloaded (closed by any of its ways).
    void unloaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();
    void buildChart();
    void showFilteredView(bool reshow);
    void placeIndicator(QLabel *label);
    // The On and Off entries of a sub-menu checked as on says.
    void checkOnOff(const QString &menu, bool on);
    void setBenchmarks(bool shown);
    void autoCapture(bool listCondition);
    void unload();
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void runKeyStep(const AverageKeyStep &step);
    void identifierSearch(QChar letter);
    void selectLine(int row);
    bool reshowShown() const;

    Workshop &m_workshop;
    AverageGraphHooks m_hooks;
    std::unique_ptr<GraphSession> m_ownSession;
    GraphSession *m_session = nullptr;
    std::unique_ptr<GraphCommands> m_commands;
    std::unique_ptr<VotingScreen> m_screen;
    std::unique_ptr<AverageGraphMenus> m_menus;

    chart::TChart *m_chart = nullptr;
    SideList *m_frame = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_averageLabel = nullptr;
    QLabel *m_filterLabel = nullptr;
    QPushButton *m_keyTarget = nullptr;
    AverageButtonRow *m_buttons = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_assessMenu = nullptr;
    QMenu *m_listPopup = nullptr;
    QTimer *m_timer = nullptr;
    QImage m_background;

    bool m_cumulativeShown = false;
    bool m_weightedShown = false;
    int m_cutterHalfWidth = 0;
    bool m_zazudeActive = false;
    bool m_listVisibleBeforeZazude = false;
    bool m_zazudeJustClosed = false;
    bool m_listReductionDisabled = false;
    QString m_identifierSuffix;
    SideListFrameSizer *m_frameSizer = nullptr;
    QPoint m_lastPointer{0, 0};
    std::array<qint16, 5> m_hiddenBands{};
    bool m_unloaded = false;
    bool m_keepBackground = false;
    bool m_revoting = false;
    bool m_building = false;  // the chart and its list are being filled
    bool m_listClicking = false;
};

}  // namespace tallix::rirare
