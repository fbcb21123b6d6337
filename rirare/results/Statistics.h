#pragma once

#include "rirare/results/Workshop.h"

#include <QList>

// Per-item figures from the audience's answers: average, deviation, diversity, distributions,
// the computed tenth assessment.
namespace tallix::rirare {

// The figures of one set of answers. Every answer above 0 counts with its own value; no answer,
// abstain, excluded and 0 never do.
struct AnswerStatistics
{
    bool counted = false;  // some answer counted (the average is not 0)
    float average = 0;
    float deviation = 0;  // population deviation
    float diversity = 0;  // deviation over half the scale span; 0 for a one-point scale
    float abstainCount = 0;  // live abstentions, when they count
};

// liveVotes and postalVotes hold a spare last entry, which is not read. voteSource: 0 live, 1
// postal, 2 both. pointCount: the scale's points.
AnswerStatistics answerStatistics(const QList<qint16> &liveVotes, const QList<qint16> &postalVotes,
    qint16 voteSource, bool useZeroForAbstain, int pointCount);

// The figures of item index on assessment k (0..9) from the answers held now.
void computeVoteStatistics(Workshop &workshop, qsizetype index, int k);

// Recomputes assessment a (1..9) for every item and sorts the list by it.
void reorderByAssessment(Workshop &workshop, int assessment, bool descending);

// While one stands, the answers, the filters and the process's vote settings are taken as
// unchanged: a view that goes over the same assessments more than once reads and evaluates each
// vote once. Scopes nest; the outermost one forgets.
class SameAnswersScope
{
public:
    explicit SameAnswersScope(VoteData &vote);
    ~SameAnswersScope();
    SameAnswersScope(const SameAnswersScope &) = delete;
    SameAnswersScope &operator=(const SameAnswersScope &) = delete;

private:
    VoteData &m_vote;
    bool m_outer = false;
};

// The computed tenth value and its text for every item.
void assignComputedValues(Workshop &workshop);

// The distribution counted from answers (entries 0..upper bound-1 cleared first); a keypad
// whose mask entry is -1 is passed over; answers outside 1..upper bound are not counted.
void buildDistribution(QList<qint16> &distribution, const QList<qint16> &answers, const QList<qint16> &mask);
// A new distribution sized as the live answers, all 0.
void initDistribution(const VoteData &vote, QList<qint16> &distribution);
// The answers voteSource counts, live first then postal, with a spare entry at the end.
void getVoteArray(const RirareProcess &process, const VoteData &vote, QList<qint16> &target);

}  // namespace tallix::rirare
