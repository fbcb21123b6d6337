#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/BalanceRun.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/forms/BalanceListPopup.h"
#include "rirare/specialvotes/forms/BalancePairScreen.h"
#include "rirare/specialvotes/forms/BalanceResultMenus.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;

namespace tallix::chart {
class TChart;
}

namespace tallix::rirare {

class xyVoteBalance;

// The steps of one pair's vote through the controller link and the counter window, for a pair
// vote taken by the window itself.
class BalanceVoteLink
{
public:
    virtual ~BalanceVoteLink() = default;
    // The counter window placed over the window at a fraction of its size, shown top-most with
    // its count at "0" ("K'Board" when keyboard), and taken away again.
    virtual void showCounter(QWidget *over, QPointF fractionTopLeft, bool keyboard) = 0;
    virtual void hideCounter() = 0;
    virtual void clearKeypadVotes() = 0;
    // The controller's vote: false when it could not start.
    virtual bool startVote() = 0;
    virtual void endVote() = 0;
    // The keypad base answers by keyboard ("KBOARD" or none).
    virtual bool keyboardVoting() = 0;
    // The not-voted notice kept up to date while the vote runs.
    virtual void checkNotVoted() = 0;
    // All voted, the presenter ended the vote, or the options dialog stopped it.
    virtual bool voteEnded() = 0;
    // What the options dialog left for this vote; the choice is cleared.
    virtual PairVoteOutcome takeOutcome() = 0;
};

// What the balance window needs of the program around it.
class BalanceHost : public SpecialVoteHost
{
public:
    // A command to the controller, sent without waiting for an answer ("PCAOptions=...").
    virtual void sendCommand(const QString &command) = 0;
    // One pair's vote: the counter window over the window, the controller's vote (or the
    // keyboard's, keys checked against keysText()), its answers in the workshop's live votes
    // (the program's: window.votePairThrough(link)). "Quit all votes" writes "Quit ALL" into the
    // status file.
    virtual PairVoteOutcome takePairVote(xyVoteBalance &window) = 0;
    // The item list window's place, which the window takes (invalid: 1280 x 800).
    virtual QRect listWindowGeometry() = 0;
    // The slide background window hidden.
    virtual void hideCover() = 0;
    // The run's plotted pairs for the progress log.
    virtual std::array<qint16, 9> runPlotPairs() = 0;
    // The new-item vote from the results (modal); the run-time window's item list ("List
    // Editor"), which shows the window again on Return.
    virtual void voteNewItems(xyVoteBalance &window) = 0;
    virtual void showListEditor(xyVoteBalance &window) = 0;
    // The balance kind of vote runs (4) or not (0): the counter window and the options dialog
    // read it.
    virtual void setSpecialVoteKind(int kind) = 0;
};

// The balance window: the pair vote of one balance assessment and its results (bars of the
// items' scores, the item list pop-up, the cutter, one item's distribution, Store, Print, the
// other assessments' graphs, filters and the revote).
class xyVoteBalance : public QWidget, private BalanceRunWindow
{
    Q_OBJECT
public:
    xyVoteBalance(Workshop &workshop, BalanceHost &host, QWidget *parent = nullptr);
    ~xyVoteBalance() override;

    // Prepares the window for the 0-based assessment index given as text (empty or not a digit:
    // nothing happens): the pair list, the labels and the background.
    void setWhichCriteria(const QString &text);
    QString whichCriteria() const { return m_whichCriteria; }
    int balanceAssessment() const { return m_balanceAssessment; }
    void setAssessmentCount(const QString &text) { m_assessmentCount = text; }

    // The allowed keys sent to the controller; keysText() keeps them ("1,3,4,6,7,9,").
    void SetPCAString() override;
    const QString &keysText() const { return m_keys; }

    // The whole balance run over the pair list (cmd_startBalance); returns at its end.
    void startBalance();
    int currentPairIndex() const override { return m_currentPair; }
    bool quitAllRequested() const { return m_quitAll; }
    bool runFailed() const { return m_failed; }
    bool stayOpenAfterRun() const { return m_stayOpen; }
    // One pair's vote through the controller link and the counter window over this window, the
    // keyboard's when the keypad base answers by keyboard.
    PairVoteOutcome votePairThrough(BalanceVoteLink &link);
    // A Vote New from this window's results is under way.
    bool votingNew() const { return m_votingNew; }

    // Scores of an assessment index into the items and the window's score table.
    bool LoadPCADATA(int whichCriteria);
    const BalanceScores &scores() const { return m_scores; }
    // The results chart of the assessment in whichCriteria.
    void DisplayResultsGraph();
    // Reloads, sorts (0 high to low, 1 low to high, 2 identifier order) and draws.
    void menuDisplayOrder_Click(int order);
    // The results of the assessment index in the process's display order, shown until the
    // presenter leaves them (Close, Space or Esc) or the window goes.
    void showResultsAndWait(int assessmentIndex);
    // Results only: the window unloads on Close, Space and Esc.
    void setDisplayGraphOnly(bool on) { m_graphOnly = on; }
    bool displayGraphOnly() const { return m_graphOnly; }
    bool voteFinished() const { return m_voteFinished; }

    void showButtons();
    void hideButtons();
    void showList();
    void hideList();
    void GrowShrinkGraph();
    void DoList1ScrollBar();
    // A click on bar p (the cutter follows it).
    void barClicked(int p);
    void positionCutter(int p);
    int cutterPosition() const { return m_cutterPosition; }
    // The LEFT (0) or RIGHT (1) entry of "List Reduction".
    void menuCutterItem_Click(int index);
    // The cutter menu's two entries as the chart's right click sets them.
    void prepareCutterMenu();
    // The distribution view of the item selected in the list; returns when it closes.
    void showPCADistribution();
    // Its picture put up, without the wait; false without a selected item.
    bool openDistribution();
    bool distributionShowing() const;
    QString identifierSuffix() const { return m_identifierSuffix; }
    // The revote window over this window ("Revote This Item").
    void menuListRevote_Click();
    // The revote of the whole exercise, or of the item revoteItemId against others (identifiers).
    void RevotePCAItems(bool revoteAll, const QList<int> &others = {});
    void cmd_VoteNew_Click();
    void Store();
    void Print();
    void Close();
    // The Graphs pop-up's entry i (0..9).
    void popUpMenuAssess_Click(int i);
    void menuDisplayCategoriesItem_Click(int index);
    void menuDisplayDemographicsItem_Click(int index);

    int revoteItem() const { return m_revoteItem; }
    const QString &lastStored() const { return m_lastStored; }

    QLabel *lbl_pca(int i) const { return m_pairScreen.label(i); }
    QLabel *lbl_votecount() const { return m_pairScreen.count(); }
    QLabel *bgndImage() const { return m_pairScreen.image(); }
    QLabel *img_chart() const { return m_chartPicture; }
    QListWidget *List1() const { return m_list; }
    QFrame *Frame1() const { return m_frame; }
    QPushButton *Command3() const { return m_close; }
    QPushButton *Command6() const { return m_store; }
    QPushButton *Command7() const { return m_print; }
    QPushButton *cmd_Graphs() const { return m_graphs; }
    QPushButton *Command4(int i) const { return m_page[size_t(i)]; }
    QPushButton *listButton() const { return m_listButton; }
    QPushButton *cmd_VoteNew() const { return m_voteNew; }
    QPushButton *cmd_ShowFullList() const { return m_listEditor; }
    QMenu *menuAverage() const { return m_menus->average(); }
    QMenu *menuListPopUp() const { return m_menus->list(); }
    QMenu *GraphPopupMenu() const { return m_menus->graphs(); }
    chart::TChart &chart() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chart takes the window less the button row and the list pop-up where they show.
    void fitChart();
    void showVotingScreen(bool on);
    void showPair(int b) override;
    PairVoteOutcome takePairVote() override;
    bool runClosed() const override { return m_closed; }
    void finishRun(bool quitAll);
    // Waits, processing events, until the flag is set or the window or program closes.
    bool waitFor(const std::function<bool()> &done);
    // Every wait looks at its condition again.
    void wake();
    void List1_Click();
    void selectEntryOf(const QString &id, bool openDistribution);
    void letterKey(int key);
    void writeStatus(const QString &word) override;
    int assessmentOf(const QString &text) const;

    Workshop &m_workshop;
    RirareProcess &m_process;
    BalanceHost &m_host;
    StatusFileWait m_status;
    BalancePairScreen m_pairScreen;
    QLabel *m_chartPicture;
    QPushButton *m_close;
    QPushButton *m_print;
    QPushButton *m_store;
    QPushButton *m_graphs;
    std::array<QPushButton *, 2> m_page{};
    QPushButton *m_listButton;
    QFrame *m_frame;
    QListWidget *m_list;
    QPushButton *m_voteNew;
    QPushButton *m_listEditor;
    BalanceListPopup *m_popup;  // holds the four above
    BalanceResultMenus *m_menus;
    QImage m_background;
    QList<NestedWait *> m_waits;  // the waits running, innermost last

    QString m_whichCriteria;
    QString m_assessmentCount;
    int m_balanceAssessment = 0;
    QString m_keys;
    int m_currentPair = 0;
    BalanceScores m_scores;
    bool m_graphOnly = false;
    bool m_voteFinished = false;
    bool m_stayOpen = false;
    bool m_votingNew = false;  // Vote New from this window is under way
    bool m_quitAll = false;
    bool m_failed = false;
    bool m_closed = false;
    bool m_buttonsShown = false;
    bool m_listClickBusy = false;
    bool m_afterDistribution = false;
    int m_cutterPosition = 0;
    int m_revoteItem = -1;
    QString m_identifierSuffix;
    QString m_lastStored;
};

}  // namespace tallix::rirare
