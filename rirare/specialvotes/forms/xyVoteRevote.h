#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::rirare {

class xyVoteRevote;

// What the revote needs of the program around it; an unset hook does nothing.
struct RevoteHooks
{
    QString installFolder;  // ending in "/": the templates under rirare/ and the status file
    QString mode;  // the command line's mode ("TEST" shows the debug label)
    // The selected entry of the graph window's item list the revote was chosen from.
    std::function<QString()> selectedListEntry;
    // The voting area in twips (the show's window, else the screen).
    std::function<QSize()> areaTwips;
    // Places the window over the show (false without one).
    std::function<bool(QWidget *)> placeOverShow;
    // The graph windows the revote may stand in front of: those reaching beyond it are covered
    // while it runs.
    std::function<QList<QWidget *>()> windowsBehind;
    std::function<QImage()> coverPicture;
    // Makes the per-vote settings file at path from the template for optionCount options, a
    // file already there used as it is; the error ("" when made), e.g. a missing template.
    std::function<QString(int optionCount, const QString &path)> makeSettingsFile;
    // Reads the per-vote settings file into the vote's settings.
    std::function<void(const QString &)> loadVoteSettings;
    // One vote of the item on the assessment: the counter window, the answers, the line in
    // votes.rec, then either the chart shown on this window (chartWanted) or the status word.
    std::function<void(xyVoteRevote &, bool chartWanted)> collectVotes;
    std::function<void(const QString &)> writeVoteStatus;
    // The item editor on the item (Alt+L while the chart shows).
    std::function<void(qsizetype)> openItemEditor;
    // A problem that ends the revote (the settings file not made).
    std::function<void(const QString &)> message;
};

// The revote of one list item on one assessment: the voting screen of the item over the show,
// the vote taken again under the item's vote name (its line follows the earlier ones), the
// chart when the preferences ask for it, "r" on the chart to vote once more. Closes at the end.
class xyVoteRevote : public QWidget
{
    Q_OBJECT
public:
    // shownAssessment: 1-based; running: the opener's revote flag (nothing happens without it).
    xyVoteRevote(Workshop &workshop, RevoteHooks hooks, int shownAssessment, bool running, QWidget *parent = nullptr);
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
    RevoteHooks m_hooks;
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
int RevoteAndWait(Workshop &workshop, const RevoteHooks &hooks, int shownAssessment);

// The matrix graph's "Revote this list item on..." (first = last) and "... from..." (to 9):
// each enabled assessment from first to last (1-based) in turn, stopping after one during which
// "Quit all votes" was chosen. quitAll reads and clearQuitAll clears that choice. Returns the
// assessments revoted.
QList<int> RevoteAssessments(Workshop &workshop, const RevoteHooks &hooks, int first, int last,
    const std::function<bool()> &quitAll, const std::function<void()> &clearQuitAll);

}  // namespace tallix::rirare
