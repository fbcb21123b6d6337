#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The run and vote state of a workshop (not in the process file): the controller link fills it,
// the results services read and load it. One instance per program.
namespace tallix::rirare {

struct ResultsLineCache;
struct PostalLineCache;
struct AnswerMemo;

struct ParticipantName
{
    QString Name;
    qint32 Keypad = 0;
    qint32 Weighting = 0;

    bool operator==(const ParticipantName &) const = default;
};

// One pair of items of a balance vote, named by their identifierIndex.
struct BalancePair
{
    float itemA = 0;
    float itemB = 0;
    bool done = false;

    bool operator==(const BalancePair &) const = default;
};

// Per-keypad lists hold keypad k at k-1 and a spare entry behind the last keypad.
struct VoteData
{
    // Answers: 1..n an option, 10 the key "0", -1 none, -2 abstain, -5 excluded.
    QList<qint16> liveVotes{0};
    QList<qint16> postalVotes{0};
    QList<qint16> keypadFilter{0};  // 1 the keypad counts
    qint16 keypadCount = 0;  // the highest keypad number; per-keypad lists run 0..keypadCount
    float abstainCount = 0;
    bool voteLoaded = false;  // liveVotes hold the answers of a vote read from the results

    // The results lines of this run: votes.rec as read at start, then every line the run added;
    // fields unquoted, lines ended by CR LF.
    QString voteLinesCopy;
    QString votesFileFolder;  // the presentation folder at start, ending in "/"
    QString installFolder;  // ending in "/"
    bool votesFileMigrated = false;
    // The lines last read for vote loading, kept while their source is unchanged.
    std::shared_ptr<ResultsLineCache> lineCache;
    // The postal file's lines last read, kept while the file is unchanged.
    std::shared_ptr<PostalLineCache> postalCache;
    // Inside a pass over many votes (VotesPass): how deep, and votes.rec's path once looked up.
    int votesPassDepth = 0;
    quint64 votesPassNumber = 0;  // counts the outermost passes
    QString votesPassFolder;
    QString votesPassPath;
    QString votesPassAbsent;  // votes.rec and the postal file found missing in the pass
    QString postalPassAbsent;
    // Inside SameAnswersScope: each vote's evaluation, kept for the next pass over its assessment.
    std::shared_ptr<AnswerMemo> answerMemo;

    // Subgroup filter: 0 a keypad must be in every group, 1 in any.
    qint16 subgroupFilterOperator = 0;
    bool demographicFilterOr = false;
    QString demographicFilterText;
    // The groups of the question clicked last in the demographics dialog; digits 1 to 9 on the
    // average graph filter by group 1 to 9.
    QStringList demographicGroups;

    QString missingDataText;
    bool recalculating = false;
    bool noWeightings = false;

    // Per item, the answer distribution of each assessment at the last evaluation.
    QList<std::array<QList<qint16>, 10>> itemPairData;

    QList<BalancePair> balancePairs{BalancePair{}};
    float balancePairCount = 1;

    // The run's wishes kept between the start-up check and the run.
    QString commandMode;
    QString commandOption;
    bool resumeRequested = false;
    qint16 resumeItem = 0;

    // The controller link: the vote it collects and what it reported.
    bool awaitingReply = false;
    qint16 optionsCount = 0;
    qint16 startFromValue = 0;
    qint16 voteFinished = 0;
    int votedKeypadCount = 0;
    bool useZeroForAbstain = false;

    // The keypads-not-voted settings (keypadCount is the highest keypad).
    qint16 notVotedPopupThreshold = 0;
    qint16 notVotedShowCount = 20;
    qint16 lowestKeypad = 1;
    qint16 closeWhenAllVoted = 0;
    qint16 closeAtPercent = 0;
    qint16 numKeypads = 0;
    QString baseType;
    bool useOffsets = false;

    QList<qint16> portOffsets;
    QStringList portKeypadRecords;
    QString allKeypadsList;
    QStringList votedKeypads{QString()};
    std::array<qint16, 3> keypadBlockCounts{};
    // Keypad k's name at k; entry 0 a placeholder.
    QList<ParticipantName> keypadNames;
    bool gotNames = false;  // chk_GotData

    QStringList activeKeypads{QString()};
    QStringList votedActiveKeypads;

    // The keypads-not-voted settings as a start sets them before the controller reports: 650
    // keypads, none voted yet.
    void setNotVotedDefaults();
    // liveVotes and keypadFilter to 0..keypadCount, keeping what they hold: new keypads have not
    // voted and are outside the filter, the spare is cleared. Without keepPostal the postal
    // answers are cut to their spare entry.
    void SizeKeypadArrays(bool keepPostal = true);
    // The same, the postal answers left as they are: after keypadCount was raised.
    void GrowKeypadArrays() { SizeKeypadArrays(true); }
};

}  // namespace tallix::rirare
