#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tallix::rirare {

struct ParticipantName
{
    QString Name;
    qint32 Keypad = 0;
    qint32 Weighting = 0;

    bool operator==(const ParticipantName &) const = default;
};

// What rirare knows of the controller and of the vote it collects.
struct LinkState
{
    bool awaitingReply = false;
    qint16 optionsCount = 0;
    qint16 startFromValue = 0;
    qint16 voteFinished = 0;

    // Keypad k at k-1; -1 no vote yet, -2 abstained.
    QList<qint16> liveVotes;
    int votedKeypadCount = 0;
    bool useZeroForAbstain = false;

    // The keypads-not-voted settings, with their start-up defaults.
    qint16 notVotedPopupThreshold = 0;
    qint16 notVotedShowCount = 20;
    qint16 lowestKeypad = 1;
    qint16 keypadCount = 650;  // the highest keypad number; per-keypad arrays run 0..keypadCount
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
    QList<ParticipantName> keypadNames;
    bool gotNames = false;  // chk_GotData

    QStringList activeKeypads{QString()};
    QStringList votedActiveKeypads;

    // The per-keypad arrays to 0..keypadCount, keeping what they hold.
    void SizeKeypadArrays();
};

enum class LinkTextKind { Empty, IncompleteNames, Names, BaseInfo, VoteBatch };
LinkTextKind ClassifyLinkText(const QString &text);

// The leading number of a text rounded half to even (0 when it starts with none); nothing when
// it lies outside the 16-bit range.
std::optional<qint16> LeadingInt16(const QString &text);

// A names reply: the participants between the markers; malformed lines are skipped.
void ParseNamesReply(const QString &text, LinkState &state);

struct BaseInfoResult
{
    bool hadPortLine = false;
    // A highest keypad outside 1..32767 was reported (and the previous one kept).
    QString rejectedKeypadCount;
};
// A base-information reply: the settings, the ports' offsets, keypad records and the list of all
// keypads (appended to allKeypadsList).
BaseInfoResult ParseBaseInfo(const QString &text, LinkState &state);

// What the handler does after a vote batch.
enum class BatchOutcome {
    NotComplete,  // no line feed at the end: left in the link text
    NoVotes,  // "Clear" and an emptied link text
    Applied,  // acknowledged with "Clear//" and the text
};
BatchOutcome ApplyVoteBatch(const QString &text, LinkState &state);

// After "BaseInfo": a keyboard base chosen earlier stays, an empty base type is "HW", and the
// bases that list every missing keypad show the list at once and whole.
void SettleBaseType(LinkState &state, bool keyboardChosen);

}  // namespace tallix::rirare
