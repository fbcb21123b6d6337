#pragma once

#include "quiz/leaderboard/BoardLayout.h"
#include "quiz/leaderboard/BoardWindow.h"
#include "quiz/leaderboard/LeaderboardChart.h"

#include <QPointer>
#include <QRect>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTimer;

namespace tallix::chart {
class AnnotationTool;
}

namespace tallix::leaderboard {

// Where "Auto Distribute" puts the texts: per row the top and the lefts of its two texts.
struct DistributedRow
{
    int top = 0;
    int labelLeft = 0;
    int scoreLeft = 0;
};

// rows over columns (1 to 10), the widest text (pixels), the window's outer size (pixels), the
// text height (pixels) and the font size (points).
QList<DistributedRow> distributeRows(int rows, int columns, int widest, QSize window, double textHeight,
    int fontPoints);

// The leader board's layout editor over the running show: the board's texts (the builder's
// placeholders) are selected with the right button, dragged with the left, nudged with the keys,
// aligned, distributed and given a font; closing writes the layout back through the hooks.
// With team rows the bar charts 1 .. N join in: selected (panel border shown) with the right
// button, dragged with the left, sized with the arrow keys and spread with Page Up and Down.
class FrmTChartSetup : public BoardWindow
{
    Q_OBJECT
public:
    FrmTChartSetup(const BoardLayout &layout, BoardHooks hooks, QWidget *opener = nullptr,
        QWidget *parent = nullptr);
    ~FrmTChartSetup() override;

    static inline const QString kCaption
        = QStringLiteral("Close this window to return to the main screen - Right click for menu");

    // The layout as the editor holds it (written on close).
    const BoardLayout &layout() const { return m_layout; }
    // Which rows the board holds; set before the board is built into the editor.
    void setRows(RowKind rows);
    bool teamRows() const { return m_rows == RowKind::Teams; }

    // Cursor position, replaceable by tests.
    std::function<QPoint()> cursorPos;

    // Events.
    void TChart_MouseDown(int button, int shift, int x, int y);
    void TChart_MouseMove(int shift, int x, int y);
    void TChart_MouseUp();
    void timerAnnotationMove_Timer();
    void timerRefresh_Timer();
    // Team bar chart `chart` (1 .. N) pressed; a release goes to TChart_MouseUp.
    void TeamChart_MouseDown(int chart, int button);
    void timerChartMove_Timer();
    // Windows key code; shift state 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int keyCode, int shift);
    // Menu commands.
    void menuFont_Click();
    void menuDistribute_Click();
    void menuAlignVertically_Click();
    void menuAlignHorizontally_Click();
    void menuSelectTeams_Click();
    void menuSelectScores_Click();
    void menuDeSelect_Click();
    void menuHelp_Click();
    void menuGraphColour_Click();

    // Selection: a text is selected while its frame shows.
    bool isSelected(int tool);
    int textCount();
    chart::AnnotationTool &text(int tool);
    // Team bar charts 1 .. teamChartCount(); selected while the panel border shows.
    int teamChartCount();
    bool isChartSelected(int chart);

    int dragChart = -1;
    int dragIndex = -1;
    int lastCursorX = -1;
    int lastCursorY = -1;
    bool buttonDown = false;

    QMenu *menuQuiz() const { return m_menu; }
    QAction *menuAction(const QString &name) const;
    QTimer *timerAnnotationMove() const { return m_timerMove; }
    QTimer *timerRefresh() const { return m_timerRefresh; }
    QTimer *timerChartMove() const { return m_timerChartMove; }
    // The popup menu was last shown (it opens without blocking).
    bool menuShown() const { return m_menuShown; }
    bool closed() const { return m_closed; }

    void MakeTopMost() override { setTopMost(true); }
    void setTopMost(bool on);
    // Cuts the slide picture behind the window again.
    void refreshBackground();

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void setSelected(int tool, bool on);
    void setChartSelected(int chart, bool on);
    bool anythingSelected();
    // Team rows shown as bar charts.
    bool chartMode() const;
    void alignSelected(bool lefts);
    void teamKeyDown(int keyCode, int shift);
    void placeChartsByNames();
    void saveTeamCharts(QSize outer);
    // Team chart k's size in twips: as last set in twips while its pixels still show that
    // size, else its pixels'.
    QSizeF chartTwips(int chart);
    // Runs a dialog with the editor not top-most, then top-most again.
    template<class F> void bracketDialog(F &&dialog);
    void saveLayout();

    BoardLayout m_layout;
    BoardHooks m_hooks;
    QPointer<QWidget> m_opener;
    QRect m_lastWindowRect;
    bool m_menuShown = false;
    bool m_closed = false;
    bool m_scoresLocked = false;
    QPushButton *m_cmdFocus = nullptr;
    QTimer *m_timerMove = nullptr;
    QTimer *m_timerRefresh = nullptr;
    QTimer *m_timerChartMove = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_graphColour = nullptr;
    RowKind m_rows = RowKind::Keypads;
    QList<QSizeF> m_chartTwips;  // index chart - 1; empty entries: the layout's sizes
};

}  // namespace tallix::leaderboard
