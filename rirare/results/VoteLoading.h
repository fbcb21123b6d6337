#pragma once

#include "rirare/results/Workshop.h"

#include <QList>
#include <QString>

// Loading one vote's answers from votes.rec, the run's copy of its lines and the postal file.
namespace tallix::rirare {

// The lines of a results text, split at CR LF (a line ending in LF alone loses it).
QStringList crLfLines(const QString &text);

// The process file's name (".mtx" included) and its stem (without the last four characters).
QString processFileName(const RirareProcess &process);
QString processStem(const RirareProcess &process);

// The key of item index on assessment (1..9, 10 the sifter): process file name, item number,
// "C", assessment.
QString voteName(const RirareProcess &process, qsizetype index, int assessment);

// A per-vote copy's name (risks12C3.mtx) in the form of the vote name (risks.mtx12C3): the
// final ".mtx" cut and ".mtx" put behind the process stem where the name starts with it. Any
// other name is returned as it is.
QString normaliseVoteName(const RirareProcess &process, const QString &name);

// votes.rec in the presentation folder of the start. The first call of a run first appends an
// older per-process results file (<stem>.rec) to it, the names of its lines brought into the
// vote-name form, and deletes that file once the append worked.
QString getVotesRecPath(Workshop &workshop);

// One pass over many votes (an order, a graph, an export): inside it votes.rec's path is looked
// up once, so that a folder without the file is not listed again for every vote, and the file
// found unchanged or missing once (the postal file too) is not asked again. Passes nest; a change of the file while one runs
// shows in the next.
class VotesPass
{
public:
    explicit VotesPass(VoteData &vote);
    ~VotesPass();
    VotesPass(const VotesPass &) = delete;
    VotesPass &operator=(const VotesPass &) = delete;

private:
    void forget();

    VoteData &m_vote;
};
QString getPostalPath(const RirareProcess &process);

// The answers of a vote: the last line naming it (the file part of its first field is the name),
// from the run's copy of the lines when there is one, else from votes.rec; live answers through
// the subgroup filter, postal answers from a seventh field. True when a line with answers was loaded, and after a broken count.
bool loadVoteResult(Workshop &workshop, const QString &name);
// Every line of the vote in votes.rec, one meeting after the other (merged meetings).
bool loadLiveVotes(Workshop &workshop, const QString &name);
// The postal answers of the vote: the last line of the postal file naming it.
bool loadPostalVotes(Workshop &workshop, const QString &name);

// Counts the answers per option into distribution (sized by the caller to 0..options, the last
// entry spare) from the live and postal answers as voteSource says; counts abstentions when
// "Use 0 for Abstain" is on. An empty distribution counts nothing.
void countVotesPerOption(const RirareProcess &process, VoteData &vote, QList<qint16> &distribution);
// The count-weighted mean option of a distribution; its one entry for a one-option vote; 0 when
// empty.
float distributionMean(const QList<qint16> &distribution);

// The list sized as the live answers, every entry but the spare -1.
void initVoteArray(const VoteData &vote, QList<qint16> &array);
// Both lists so, after telling the presenter.
void initKeypadArrays(const Workshop &workshop, QList<qint16> &first, QList<qint16> &second);

}  // namespace tallix::rirare
