#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QTimer;

namespace tallix::rirare {

class xyVoteRevote;

// What the revote needs of the program around it.
class RevoteHost : public SpecialVoteHost
{
public:
    // The command line's mode ("TEST" shows the debug label).
    virtual QString mode() const = 0;
    // The selected entry of the graph window's item list the revote was chosen from.
    virtual QString selectedListEntry() = 0;
    // The voting area in twips (the show's window, else the screen); empty: the window's own.
    virtual QSize areaTwips() = 0;
    // Places the window over the show (false without one).
    virtual bool placeOverShow(QWidget *window) = 0;
    // The graph windows the revote may stand in front of: those reaching beyond it are covered
    // while it runs.
    virtual QList<QWidget *> windowsBehind() = 0;
    // Makes the per-vote settings file at path from the template for optionCount options, a
    // file already there used as it is; the error ("" when made), e.g. a missing template.
    virtual QString makeSettingsFile(int optionCount, const QString &path) = 0;
    // Reads the per-vote settings file into the vote's settings.
    virtual void loadVoteSettings(const QString &path) = 0;
    // One vote of the item on the assessment: the counter window, the answers, the line in
    // votes.rec, then either the chart shown on this window (chartWanted) or the status word.
    virtual void collectVotes(xyVoteRevote &window, bool chartWanted) = 0;
    // The item editor on the item (Alt+L while the chart shows).
    virtual void openItemEditor(qsizetype item) = 0;
    // A problem that ends the revote (the settings file not made).
    virtual void message(const QString &text) = 0;
    // "Quit all votes" was chosen during the last revote; cleared before each assessment's.
    virtual bool quitAllRequested() = 0;
    virtual void clearQuitAll() = 0;
};

// The revote of one list item on one assessment: the voting screen of the item over the show,
// the vote taken again under the item's vote name (its line follows the earlier ones), the
// chart when the preferences ask for it, "r" on the chart to vote once more. Closes at the end.
class xyVoteRevote : public QWidget
{
    Q_OBJECT
public:
    // shownAssessment: 1-based; running: the opener's revote flag (nothing happens without it).
    xyVoteRevote(Workshop &workshop, RevoteHost &host, int shownAssessment, bool running, QWidget *parent = nullptr);
    ~xyVoteRevote() override;

    // The whole revote (started by the window's timer).
    void redoVote();
    // True while the revote runs (the vote run draws its chart here then).
    bool revoting() const { return m_revoting; }
    // The item revoted (-1 none) and the number of votes taken.
    qsizetype itemIndex() const { return m_item; }
    int voteCount() const { return m_votes; }

    VotingScreen &screen() { return m_screen; }
    QLabel *xyVoteTitle() const { return m_title; }
    QLabel *labelAverageScore() const { return m_average; }
    QLabel *img_chart() const { return m_chart; }
    QLabel *Label_debug() const { return m_debug; }
    QTimer *Timer1() const { return m_timer; }

signals:
    // The window closed itself at the end of the revote.
    void unloaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Timer1_Timer();
    void setBackground();
    void answerChart(QChar key);

    Workshop &m_workshop;
    RirareProcess &m_process;
    RevoteHost &m_host;
    int m_assessment;
    bool m_running;
    VotingScreen m_screen;
    QLabel *m_title;
    QLabel *m_average;
    QLabel *m_chart;
    QLabel *m_debug;
    QTimer *m_timer;
    QImage m_background;
    StatusFileWait m_status;
    WindowsBeyond m_beyond;
    qsizetype m_item = -1;
    int m_votes = 0;
    bool m_revoting = false;
};

// Opens the revote window and waits, processing events, until it closes (the opener's wait).
// Returns the number of votes it took.
int RevoteAndWait(Workshop &workshop, RevoteHost &host, int shownAssessment);

// The matrix graph's "Revote this list item on..." (first = last) and "... from..." (to 9):
// each enabled assessment from first to last (1-based) in turn, stopping after one during which
// "Quit all votes" was chosen. Returns the assessments revoted.
QList<int> RevoteAssessments(Workshop &workshop, RevoteHost &host, int first, int last);

}  // namespace tallix::rirare
