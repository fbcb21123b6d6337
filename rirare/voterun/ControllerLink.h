#pragma once

#include "rirare/store/VoteData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tallix::rirare {

enum class LinkTextKind { Empty, IncompleteNames, Names, BaseInfo, VoteBatch };
LinkTextKind ClassifyLinkText(const QString &text);

// The leading number of a text rounded half to even (0 when it starts with none); nothing when
// it lies outside the 16-bit range.
std::optional<qint16> LeadingInt16(const QString &text);

// A names reply: the participants between the markers; malformed lines are skipped.
void ParseNamesReply(const QString &text, VoteData &state);

struct BaseInfoResult
{
    bool hadPortLine = false;
    // A highest keypad outside 1..32767 was reported (and the previous one kept).
    QString rejectedKeypadCount;
};
// A base-information reply: the settings, the ports' offsets, keypad records and the list of all
// keypads (appended to allKeypadsList).
BaseInfoResult ParseBaseInfo(const QString &text, VoteData &state);

// What the handler does after a vote batch.
enum class BatchOutcome {
    NotComplete,  // no line feed at the end: left in the link text
    NoVotes,  // "Clear" and an emptied link text
    Applied,  // acknowledged with "Clear//" and the text
};
BatchOutcome ApplyVoteBatch(const QString &text, VoteData &state);

// After "BaseInfo": a keyboard base chosen earlier stays, an empty base type is "HW", and the
// bases that list every missing keypad show the list at once and whole.
void SettleBaseType(VoteData &state, bool keyboardChosen);

}  // namespace tallix::rirare
