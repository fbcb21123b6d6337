#pragma once

#include "rirare/results/Workshop.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>

// The balance vote: the audience compares the selected items two at a time. Each pair's vote is a
// line of votes.rec; the scores of every item come from the newest line of each pair.
namespace tallix::rirare {

// The keys a balance vote accepts: the first-item and second-item key of each row in use (at
// most three), each followed by ",".
QString balanceKeysText(const AssessmentScreen &screen);

// The pair's part of a vote name: "PCA", the first identifier as three digits, "P", the second,
// "C" and the 0-based assessment index.
QString balancePairName(int first, int second, int assessmentIndex);

// The answers text of a pair's line: keypads 1..keypadCount as "v;" with -2 written "X", 10 "A"
// and -1 "-"; when the first item shown has the higher or equal identifier the row keys of the
// scale are exchanged, so a stored first-item key always means the lower identifier.
QString balanceVotesText(const QList<qint16> &liveVotes, int keypadCount, const AssessmentScreen &scale,
    bool exchangeKeys);

// The whole line (CR LF ended) of the pair (first, second as shown) on assessment index.
QString balanceLine(const RirareProcess &process, const VoteData &vote, const BalancePair &pair, int assessmentIndex,
    const QDateTime &when);

// What became of storing a pair's line.
struct BalanceSaveResult
{
    enum class Status { Saved, ReadOnly, Failed };
    Status status = Status::Saved;
    QString message;  // what the presenter is shown; empty when saved
};

// Appends the pair's line to votes.rec in one write. A read-only file stores nothing and says
// "<path> is read only - not saving"; any other failure gives its reason.
BalanceSaveResult SavePCAVotes(Workshop &workshop, const BalancePair &pair, int assessmentIndex,
    const QDateTime &when = QDateTime::currentDateTime());

// The balance lines of a results file by vote name: the name part of field 1 (after the last
// folder separator), upper case, to the newest line holding it. Read again only when the file
// changed.
class BalanceLineIndex
{
public:
    struct Line
    {
        qint16 optionsCount = 0;
        qint32 keypadCount = 0;
        QByteArray entries;  // field 4 without quotes
    };

    // False when the file cannot be read; the index is then empty.
    bool refresh(const QString &path);
    // The newest line of the name (compared without regard to case), or null.
    const Line *find(const QString &name) const;
    qsizetype size() const { return m_lines.size(); }

private:
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    QHash<QString, Line> m_lines;
};

// The program's one index of votes.rec for the balance scores.
BalanceLineIndex &balanceLineIndex();

inline constexpr int kDistributionBins = 12;

// One item's balance result, by identifier index.
struct BalanceScore
{
    int identifierIndex = 0;
    float points = 0;
    float percent = 0;
    std::array<int, kDistributionBins> distribution{};
};

// The bin of a keypad's share x of an item's comparisons that it won.
int distributionBin(double x);

struct BalanceScores
{
    QList<BalanceScore> records;  // record i for identifier index i, until the results sort them
    int voters = 0;  // V: the most keypads that answered one pair
    int selected = 0;  // l: items selected for voting
    float largestStrength = 0;  // S
    QString filterCaption;  // "Filter: ..." when a filter is on, else empty

    // The record of an item's identifier index in any order of the records; none when missing.
    const BalanceScore *recordOf(int identifierIndex) const;
};

// The scores of every item on the assessment index (0..8) from the newest line of each pair of
// vote.balancePairs: points summed per preferred item through the keypad filter and the shown
// categories, the percentage of (l - 1) x S x V written into the items' savedAverage and marked
// voted, and the twelve-bin distribution of the keypads' wins. The list is put into item-number
// order first. A pair found only the other way round keeps that order in the pair list. The keys
// and strengths come from scaleIndex's screen (whichCriteria when -1). False when votes.rec is
// missing (nothing changed) or fewer than two items are selected.
bool LoadPCADATA(Workshop &workshop, int whichCriteria, BalanceScores &scores, int scaleIndex = -1);
bool LoadPCADATA(Workshop &workshop, int whichCriteria);

// The list order of the results window: 0 points high to low, 1 low to high, anything else
// identifier order; equal points keep identifier order. The items are put into the order of the
// records.
void orderBalanceScores(RirareProcess &process, QList<BalanceScore> &records, int order);

// The pairs of a revote of the item with identifier chosen against each of the others (in the
// order given): each drawn either way round (random: [0, 1)), then turned round when votes.rec's
// text does not hold that order on assessment index (exact case).
QList<BalancePair> revotePairs(int chosen, const QList<int> &others, int assessmentIndex, const QString &votesText,
    const std::function<double()> &random = {});

// The cutter: LEFT (keepLeft true) deselects the items of bars after cutterPosition, RIGHT those
// of bars before it; labels are the bars' identifiers in bar order.
void cutBalanceList(RirareProcess &process, const QStringList &labels, int cutterPosition, bool keepLeft);

}  // namespace tallix::rirare
