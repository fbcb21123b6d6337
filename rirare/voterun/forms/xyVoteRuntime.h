#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RunDriver.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/forms/ResultsPanel.h"
#include "rirare/voterun/forms/BalancePairCounter.h"
#include "rirare/voterun/forms/CounterKeys.h"
#include "rirare/voterun/forms/RunItemList.h"
#include "rirare/voterun/forms/RuntimeHost.h"
#include "rirare/voterun/forms/VoteCounter.h"
#include "rirare/voterun/forms/VoteQuitChoices.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/vcast.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QFileSystemWatcher;

namespace tallix::forms {
class CellGrid;
}

namespace tallix::rirare {


// The window of a matrix run: it lies over the show, carries each vote's voting screen and the
// results table, and drives the run: the loops, each vote with its counter window, the line in
// votes.rec and the progress log.
class xyVoteRuntime : public QWidget, private RunHost
{
    Q_OBJECT
public:
    // The host outlives the window.
    xyVoteRuntime(Workshop &workshop, VoteRun &run, RuntimeHost &host, QWidget *parent = nullptr);
    ~xyVoteRuntime() override;

    // Begins a run with the current start position and flags.
    void startProcess();
    // One vote of the run on (currentItem, thisCriteria).
    void doVote(int thisCriteria);
    // Takes one vote: the counter window, the answers, the line, the status word.
    void CollectVotes();
    // A vote of the keypads is collecting, with the controller or waiting for it.
    bool collectingFromController() const { return m_session.collectingFromController(); }
    // That vote is one of the run's own (its answers are journalled).
    bool collectingRunVote() const;
    // The program ends: the vote that collects is ended at the controller and the answers taken
    // so far are saved (its line written, the journal kept for the same vote taken again), the
    // counter window unloaded with its closing commands, and the window put away. The number of
    // answers saved (0 when there were none), -1 when they could not be saved.
    int closeForEnd();
    // Reads a vote's settings file (for points options) into the vote and places the vote area.
    void loadVoteSettings(const QString &path, int points);
    // Recounts the answers on the counter (maxValue: the highest valid answer).
    void ShowVotesReceived(int maxValue);
    void CheckKeypadsNotVoted(bool force);
    // Fills and shows the item list ("UP", "DOWN" or other).
    void showItemList(const QString &direction);
    // The results table of the current item over the window (shown, not waited for).
    void ShowResultsTable();
    // The item list as the list editor of a results window: "&Return" in Cancel's place saves
    // the process and calls back (which shows that window again).
    void showListEditor(std::function<void()> back);

    VotingScreen &screen() { return m_screen; }
    rirare::vcast *votesCast() const { return m_counter.window(); }
    QLabel *labelAverageScore() const { return m_average; }
    QLabel *xyVoteTitle() const { return m_title; }
    QLabel *img_chart() const { return m_chart; }
    QFrame *fra_results() const { return m_results.frame(); }
    forms::CellGrid *grd_ResultsTable() const { return m_results.grid(); }
    QPushButton *cmd_Revote(int index) const { return m_results.revote(index); }
    QPushButton *cmd_ResultsShowItemEditor() const { return m_results.itemEditor(); }
    // The revote menu's choice k (0-8) in mode 0 (on) or 1 (from): the item's voted marks cleared
    // and the table closed.
    void revoteChosen(int mode, int assessmentIndex);
    QPushButton *cmd_ResultsClose() const { return m_results.closeButton(); }
    QListWidget *List1() const { return m_list; }
    QPushButton *CommandCancel() const { return m_cancel; }
    QPushButton *Cmd_Return() const { return m_return; }
    keypadsNotVoted *notVoted() const { return m_counter.notVoted(); }
    chainpollPopup *seriesPopup() const { return m_quit.seriesPopup(); }

    // The steps of a balance pair's vote through this window's counter and the controller link:
    // the counter over the balance window takes its keys, the vote options offer its pairs.
    BalanceVoteLink &balanceLink();

    // The status word written and the vote's waits told.
    void writeVoteStatus(const QString &word);
    // What the last vote would have drawn when no chart was drawn: item and assessment index.
    struct ChartRequest
    {
        qsizetype item = -1;
        int assessmentIndex = -1;
        float average = 0;
        int participants = 0;
    };
    const ChartRequest &lastChart() const { return m_lastChart; }

    // The item list's menu and the window's own (none without the Preferences), new each time,
    // owned by the caller.
    QMenu *listMenu();
    QMenu *windowMenu();
    // The average score label with the text, in the message colour at the statistics' corner.
    void placeAverageLabel(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The run loops' host.
    void layoutVotingScreen(qsizetype item, int assessmentIndex) override;
    void doVote() override;
    void hideListTitle() override;
    void message(const QString &text, const QString &title) override;
    void showResultsTableAndWait() override;
    void clearVotingScreen() override;
    void hideCover() override;
    bool stopEndsProgram() override;

    void layOut();
    void Timer1_Timer();
    void Tmr_AppOpen_Timer();
    void PlaceVoteWindow();
    void unloadVoteWindow(bool aborted);
    void checkVoteEnd();
    void showStatistics(int assessmentIndex);
    int criteriaPoints(int assessmentIndex) const;
    void CommandCancel_Click();
    void Cmd_Return_Click();
    // The Preferences on their "Rirare Graph" tab, modal.
    void openPreferences();
    void finishVotingScreen();
    // The Cancel button in the bottom right corner, or away (unless the buttons always show).
    void showButtons();
    void hideButtons();

    Workshop &m_workshop;
    RirareProcess &m_process;
    VoteData &m_vote;
    VoteRun &m_run;
    RuntimeHost &m_host;
    VoteSession m_session;
    RunDriver m_driver;
    VotingScreen m_screen;
    QImage m_background;
    QLabel *m_title;
    QLabel *m_average;
    QLabel *m_chart;
    ResultsPanel m_results;
    RunItemList m_items;
    QListWidget *m_list = nullptr;  // the item list's
    QPushButton *m_cancel;
    QPushButton *m_return;
    std::function<void()> m_listReturn;  // where Return goes back to
    // The counter's keys, made first so that they outlast the counter window.
    CounterKeys m_keys;
    VoteCounter m_counter;
    VoteQuitChoices m_quit;
    BalancePairCounter m_balance;
    QTimer *m_showWatch;
    ChartRequest m_lastChart;
    QPoint m_lastPointer;
};

}  // namespace tallix::rirare
