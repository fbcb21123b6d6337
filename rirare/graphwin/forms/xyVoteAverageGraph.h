#pragma once

#include "rirare/graphwin/forms/AverageGraphHost.h"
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
class AverageChartEvents;
class AverageGraphInput;
class AverageGraphMenus;
class AverageSideListCommands;
class AverageViewCommands;
class SideList;
class SideListFrameSizer;
struct VotingScreen;

// The average graph: every plotted item's average on one assessment as a bar coloured by its
// band, or the cumulative, weighted cumulative, computed or diversity values; benchmarks, pages,
// the list-reduction arrow, the side list and the reshow of one item's vote.
class xyVoteAverageGraph : public QWidget
{
    Q_OBJECT
public:
    // The host lives as long as the window; without a session the window keeps its own.
    xyVoteAverageGraph(Workshop &workshop, AverageGraphHost &host, GraphSession *session = nullptr,
        QWidget *parent = nullptr);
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
    // While the revote window is up the graph refuses another revote, a drawing and a close.
    bool revoting() const;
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

    // The collaborators: the side list's commands, what the graph shows, the chart's mouse and
    // the menus.
    AverageSideListCommands &listCommands() { return *m_listCommands; }
    AverageViewCommands &viewCommands() { return *m_viewCommands; }
    AverageChartEvents &chartEvents() { return *m_chartEvents; }
    AverageGraphMenus &menus() { return *m_menus; }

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
    bool keepBackground() const { return m_keepBackground; }
    // The chart and its list are being filled.
    bool building() const { return m_building; }
    // One item's vote is on screen.
    bool reshowShown() const;
    // A statistics label coloured, placed and shown as the settings say.
    void placeIndicator(QLabel *label);
    // The On and Off entries of a sub-menu checked as on says.
    void checkOnOff(const QString &menu, bool on);
    AverageButtonRow &buttonRow() const { return *m_buttons; }
    SideListFrameSizer &frameSizer() const { return *m_frameSizer; }
    // The out-of-sight button that keeps the keys coming after a click on the chart.
    QPushButton *keyTarget() const { return m_keyTarget; }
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
    void setBenchmarks(bool shown);
    void autoCapture(bool listCondition);
    void unload();

    Workshop &m_workshop;
    AverageGraphHost &m_host;
    std::unique_ptr<GraphSession> m_ownSession;
    GraphSession *m_session = nullptr;
    std::unique_ptr<GraphCommands> m_commands;
    std::unique_ptr<VotingScreen> m_screen;
    std::unique_ptr<AverageGraphMenus> m_menus;
    std::unique_ptr<AverageSideListCommands> m_listCommands;
    std::unique_ptr<AverageViewCommands> m_viewCommands;
    std::unique_ptr<AverageChartEvents> m_chartEvents;
    std::unique_ptr<AverageGraphInput> m_input;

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
    SideListFrameSizer *m_frameSizer = nullptr;
    std::array<qint16, 5> m_hiddenBands{};
    bool m_unloaded = false;
    bool m_keepBackground = false;
    bool m_building = false;  // the chart and its list are being filled
};

}  // namespace tallix::rirare
