#pragma once

#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tallix::vote {
struct VoteRunState;

// The line layout and the appending of records belong to the results file.
using formats::EncodeEntries;
using formats::EncodeEntry;
using formats::EncodeResponseTimes;
using formats::EntryEncoding;
using formats::RecordWriteResult;
using formats::RegionalDateText;
using formats::RegionalTimeText;
using formats::ResultsLine;

// Clock of the writers, replaceable in tests.
using Clock = QDateTime (*)();

// Appends the vote's line to votes.rec and its response times to processed.rec.
RecordWriteResult AppendVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock = nullptr);
// One line per selection of a sequence vote, name suffixed ";<s>of<n>".
RecordWriteResult AppendSequenceRecords(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock = nullptr);
// One line for a text vote.
RecordWriteResult AppendTextVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock = nullptr);
// One line for the rating item of that 0-based index.
RecordWriteResult AppendRatingRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, int item, Clock clock = nullptr);

// Rewrites PreviousWinners.txt in the vote's folder: the lines of other votes in their order,
// then this vote's line ("<file name>,<winners>"). Returns false when it cannot be written.
bool WritePreviousWinners(const QString &voteFile, const QString &winners);

}  // namespace tallix::vote
