#pragma once

#include "rirare/graph/forms/GraphDrawing.h"
#include "rirare/graph/forms/GraphState.h"

#include <QWidget>

class QFrame;
class QListWidget;
class QMenu;
class QPushButton;

namespace tallix::rirare {

// The matrix graph window: every item voted on two assessments stands as a label placed by its
// results, for up to four pairs at once, over the slide show.
class xyVoteGraph : public QWidget, private GraphSurface
{
    Q_OBJECT
public:
    xyVoteGraph(Workshop &workshop, GraphHooks hooks, QWidget *parent = nullptr);
    ~xyVoteGraph() override;

    // Draws the graph of four pairs (vertical, horizontal; -1 none).
    void drawGraph(const PlotPairs &pairs);
    // Draws the run's pairs, or the chosen pairs when the process uses those or the run's hold
    // no complete pair.
    void InitGraph(const PlotPairs &runPairs);
    // Opens the distribution graph of the side list's item for these pairs.
    void gotoDistributionGraph(const PlotPairs &pairs);

    // Shows or hides pair round (1..4) with its labels, circles and lines.
    void toggleRoundVisibility(int round);

    bool ShuttingDown() const { return m_state.ShuttingDown; }
    void setShuttingDown(bool value) { m_state.ShuttingDown = value; }
    bool diversityMode() const { return m_state.diversityMode; }
    void setDiversityMode(bool value) { m_state.diversityMode = value; }
    // While set, a drawing leaves the cover behind the graphs up.
    void setKeepBackground(bool value) { m_state.keepBackground = value; }

    const GraphScene &scene() const { return m_scene; }
    const GraphState &state() const { return m_state; }
    const GraphMenus &menus() const { return m_state.menus; }
    QMenu *hideShowMenu() const { return m_hideShow; }
    QPushButton *infoButton() const { return m_info; }
    QPushButton *cmd_Close() const { return m_close; }
    QPushButton *commandVoteRound() const { return m_voteRound; }
    QFrame *FrameOverlapLegend() const { return m_overlapFrame; }
    QListWidget *listOverlapLegend() const { return m_overlapList; }

    // The picture of the window as it stands.
    QImage picture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void closeWindow() override;
    void Form_Resize() override;
    void setOverlapLegend(const QStringList &lines) override;
    void cmd_Close_Click();
    void commandVoteRound_Click();
    void createMenus();
    PlotContext context() { return {m_workshop, m_scene, m_state, m_hooks}; }

    Workshop &m_workshop;
    GraphHooks m_hooks;
    GraphScene m_scene;
    GraphState m_state;
    QMenu *m_hideShow = nullptr;
    QPushButton *m_info = nullptr;
    QPushButton *m_voteRound = nullptr;
    QPushButton *m_close = nullptr;
    QFrame *m_overlapFrame = nullptr;
    QListWidget *m_overlapList = nullptr;
};

}  // namespace tallix::rirare
