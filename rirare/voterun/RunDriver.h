#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/VoteRun.h"

#include <QString>

#include <array>

// The loops of a matrix run: every item selected for voting on every active assessment, by
// item list or by assessment, one vote at a time, with the progress log written after every
// step, jumps, restarts and stops as the quit options ask, and the end of the run.
namespace tallix::rirare {

// What the loops ask of the program around the run window: implemented once by the program,
// faked in tests.
class RunProgramHost
{
public:
    virtual ~RunProgramHost() = default;

    // Graph windows, each shown and waited for: the average graph of an assessment number (10
    // the multiplot), the matrix graph, the scatter graph of eight assessment numbers.
    virtual void showAverageGraphAndWait(int assessment) = 0;
    virtual void showMatrixGraphAndWait() = 0;
    virtual void showScatterGraphAndWait(const std::array<qint16, 8> &pairs) = 0;
    virtual void applyAverageDisplayOrder() = 0;
    // A stopped run in a show or series ends the program.
    virtual void closeProgram() = 0;
    // The balance vote of an assessment index at a run position, returning when it has ended;
    // true when "Quit all votes" ended it.
    virtual bool runBalance(int assessmentIndex, qint16 position) = 0;
    // The balance results of an assessment index at the end of a run, in the preferences'
    // display order, waited for until the presenter leaves them.
    virtual void showBalanceResultsAndWait(int assessmentIndex) = 0;
};

// What the loops ask of the run window: implemented once by it, faked in tests.
class RunHost
{
public:
    virtual ~RunHost() = default;

    // Lays out the voting screen of item index and assessment index (0-based).
    virtual void layoutVotingScreen(qsizetype item, int assessmentIndex) = 0;
    // Takes the vote of (currentItem, currentAssessment) and returns when it has ended.
    virtual void doVote() = 0;
    virtual void hideListTitle() = 0;
    // A message box (text, title).
    virtual void message(const QString &text, const QString &title) = 0;
    // The results table, shown and waited for until it is closed.
    virtual void showResultsTableAndWait() = 0;
    // The voting screen's labels hidden at the end of a run.
    virtual void clearVotingScreen() = 0;
    virtual void hideCover() = 0;
    // Whether a stop ends the program (DISPLAY and SERIES VOTE modes).
    virtual bool stopEndsProgram() = 0;
};

class RunDriver
{
public:
    RunDriver(Workshop &workshop, VoteRun &run, RunHost &host, RunProgramHost &program, QString logPath);

    // Run by item list: every item on the first assessment, then on the next, ...
    void byItem();
    // Run by assessment: the first item on every assessment, then the next item, ...
    void byAssessment();
    // One vote on (currentItem, currentAssessment), taken again while a restart is asked for.
    void RunVote();
    // The end of a run loop: the end-of-run graphs and the finished log (a nested run only logs).
    void FinishOfVoteLoop(qint16 &item, qint16 &assessment);
    // The results table after the last enabled assessment of an item (run by assessment only).
    void Check4ResultsTable();

    // Whether the pair is voted: selected and not yet voted on an assessment at or above the
    // start index, or a jump asked for it; new items only in a run over new items.
    bool pairVoted(qsizetype item, int assessmentIndex) const;
    bool pairSelected(qsizetype item, int assessmentIndex) const;
    bool newItemCondition(qsizetype item) const;
    // The index of the first item with that identifierIndex; fallback when none has.
    qsizetype indexOfIdentifier(qint16 identifier, qsizetype fallback) const;

    const QString &logPath() const { return m_logPath; }
    // The log beside the process file (which a run's start may have named).
    void setLogPath(const QString &path) { m_logPath = path; }

private:
    bool enabled(int assessmentIndex) const;
    // The run by assessment's balance assessments, each voted once after the items' turns;
    // false when "Quit all votes" stopped the run.
    bool balanceAfterItems();
    bool circleOfInfluence(int assessmentIndex) const;
    void log(qint16 assessment, qint16 item, qint16 pairs, qint16 cumulative, const std::array<qint16, 9> &plot,
        qint16 index, bool finished = false);
    // After a vote of a stopped run: true when the loop is to return.
    bool stopped(bool byAssessmentRun);
    qint16 itemCount() const { return qint16(m_workshop.process.items.size()); }

    Workshop &m_workshop;
    VoteRun &m_run;
    RunHost &m_host;
    RunProgramHost &m_program;
    QString m_logPath;
};

}  // namespace tallix::rirare
