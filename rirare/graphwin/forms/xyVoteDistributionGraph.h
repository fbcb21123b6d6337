#pragma once

#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/GraphCommands.h"
#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tallix::chart {
class TChart;
}

namespace tallix {
class NestedWait;
}

namespace tallix::rirare {

struct VotingScreen;

// What the scatter graph asks of the program around it; an unset hook does nothing.
struct DistributionGraphHooks
{
    // Store, Print, Save and the cover behind the graphs.
    GraphCommandHooks commands;
    // The matrix graph is loaded: it draws again and shows when the scatter graph closes.
    std::function<void()> returnToMatrixGraph;
    // The item list's grid: its rows (row 0 the heading), the current row and the item text of
    // a row. Unset: the rows follow the items' order.
    std::function<int()> gridRows;
    std::function<int()> gridRow;
    std::function<void(int)> setGridRow;
    std::function<QString(int)> gridText;
    // The voting area in twips (the show's window, else the screen).
    std::function<QSize()> areaTwips;
    // Places the window over the show, as the item list stands (false without one).
    std::function<bool(QWidget *)> placeOverShow;
    // The graph windows it may stand in front of: those reaching beyond it are covered while it
    // stands.
    std::function<QList<QWidget *>()> windowsBehind;
    // The pairs of the run, taken for a typed item when the process has no chosen pair.
    std::function<PlotPairs()> votingOrderPairs;
    // A vote runs: typed identifiers are ignored.
    std::function<bool()> voteRunInProgress;
};

// The scatter graph of one item: every keypad's pair of votes for up to four pairs, a labelled
// mean per pair, the points on one scale position spread around it; on request one
// assessment's result chart with its statistics. Space or Escape closes it.
class xyVoteDistributionGraph : public QWidget
{
    Q_OBJECT
public:
    xyVoteDistributionGraph(Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks = {},
        QWidget *parent = nullptr);
    ~xyVoteDistributionGraph() override;

    // Prepares the window (the background follows 10 ms later).
    void Form_Load();
    // Draws the session's item for the pairs; true when a pair was complete.
    bool drawGraphDistribution(const PlotPairs &pairs);
    bool drawGraphDistributionSkew(const PlotPairs &pairs) { return drawGraphDistribution(pairs); }
    // Draws again with the pairs it was handed (those the matrix graph draws).
    bool redraw();
    PlotPairs pairsToDraw() const;
    // Puts the item list's current row on the session's item (the first row showing it), so that
    // the item keys step on from the item shown; the row stays when no row shows it.
    void followItemInList();
    // The result chart of assessment n (1..9) for the item, with the statistics box, until the
    // presenter dismisses it.
    void drawCriteriaGraph(int n);
    // Its two halves: the chart and the statistics box shown (false when nothing is drawn, a
    // reshow already up or no such assessment or item), and the scatter graph given back.
    bool showCriteriaGraph(int n);
    void closeCriteriaGraph();

    void ScatterZoomOut();
    bool blobsVisible() const;
    void showBlobs();
    void hideBlobs();
    void toggleRoundVisibility(int pair);  // 1..4
    void HideShadows() { }

    void setButtons();
    void showButtons();
    void hideButtons();
    void showInfoButton();
    // "&Close": back to the matrix graph when it is open.
    void Command3_Click();
    void Command2_Click();  // Store
    void Command7_Click();  // Print
    // The assessment menu prepared as the process stands.
    void prepareAssessmentMenu();
    void prepareRoundsMenu();

    chart::TChart &scatterChart();
    chart::TChart &resultChart();
    const ScatterArrays &voteArrays() const { return m_arrays; }
    const PlotPairs &drawnPairs() const { return m_pairs; }
    QPushButton *button(const QString &name) const;
    QPushButton *infoButton() const { return m_info; }
    QLabel *labelAverageScore() const { return m_stats; }
    QLabel *img_chart() const { return m_chart; }
    QMenu *menuMenu() const { return m_menu; }
    QMenu *assessmentMenu() const { return m_assess; }
    QMenu *menuRounds() const { return m_rounds; }
    QAction *menuRound(int pair) const { return m_round[size_t(pair - 1)]; }
    QAction *menuVotePlotPoints() const { return m_points; }
    GraphCommands &commands() { return *m_commands; }
    // True while the result chart waits to be dismissed.
    bool criteriaShown() const { return m_criteriaRunning; }
    QImage picture();

signals:
    // The window has unloaded itself.
    void unloaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Timer1_Timer();
    void Form_Unload();
    void AxisLabels(const PlotPairs &pairs);
    bool ScatterInsertData(const PlotPairs &pairs);
    void axisTitles(const PlotPairs &pairs);
    // Key table; false when the key goes no further.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Form_KeyPress(QChar typed);
    void changeItem();
    // The item a row of the item list shows (the first with its text), -1 for none.
    qsizetype itemOfRow(int row) const;
    void moveGridRow(int row);
    int gridRows() const;
    int gridRow() const;
    void dismissChart();
    void chartMouseMove(int x, int y);
    QSize areaTwips() const;

    Workshop &m_workshop;
    GraphSession &m_session;
    DistributionGraphHooks m_hooks;
    std::unique_ptr<GraphCommands> m_commands;
    std::unique_ptr<VotingScreen> m_screen;
    ScatterArrays m_arrays;
    PlotPairs m_pairs{-1, -1, -1, -1, -1, -1, -1, -1};
    OptionTally m_lastTally;
    QString m_suffix;
    QPoint m_lastMouse;
    int m_ownGridRow = 1;
    QImage m_background;
    NestedWait *m_criteriaWait = nullptr;
    bool m_criteriaRunning = false;

    QTimer *m_timer = nullptr;
    QList<QPushButton *> m_row;  // "&Close" first, leftwards
    QPushButton *m_info = nullptr;
    QLabel *m_stats = nullptr;
    QLabel *m_chart = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_assess = nullptr;
    QMenu *m_rounds = nullptr;
    std::array<QAction *, 4> m_round{};
    QAction *m_points = nullptr;
};

}  // namespace tallix::rirare
