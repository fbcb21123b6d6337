#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tallix::vote {

struct VoteDefinition;
struct VoteRunState;

// Entry encodings of the answers field of a votes.rec line.
enum class EntryEncoding {
    Standard,  // ordinary votes: every value as its number
    Compact,  // sequence, text and rating votes: 10 as "A"
};

// One keypad's entry, ending in ";".
QString EncodeEntry(float value, EntryEncoding encoding);
// The entries of keypads 1 to count (values[0] .. values[count - 1]); a keypad beyond the table
// has no answer. Always exactly count entries.
QString EncodeEntries(const QList<float> &values, qint32 count, EntryEncoding encoding);
// The response-time entries of processed.rec: seconds rounded to two decimals, -1 without an
// answer, the system's decimal separator.
QString EncodeResponseTimes(const QList<float> &times, qint32 count);

// Time and date as written into results lines: the system's regional formats, with seconds,
// and a four-digit year.
QString RegionalTimeText(const QTime &time);
QString RegionalDateText(const QDate &date);

// One results line (six fields, ending in CR LF).
QString ResultsLine(const QString &voteName, qint16 answerCount, qint32 keypadCount, const QString &entries,
    const QDateTime &when);

// What became of a results write; the caller shows the message to the presenter.
struct RecordWriteResult
{
    enum class Status { Saved, ReadOnly, WriteFailed, LinkRefused };
    Status status = Status::Saved;
    QString message;
    bool saved() const { return status == Status::Saved; }
};

// Clock of the writers, replaceable in tests.
using Clock = QDateTime (*)();

// Appends the vote's line to votes.rec and its response times to processed.rec.
RecordWriteResult AppendVoteRecord(
    const VoteRunState &state, const VoteDefinition &def, Clock clock = nullptr);
// One line per selection of a sequence vote, name suffixed ";<s>of<n>".
RecordWriteResult AppendSequenceRecords(
    const VoteRunState &state, const VoteDefinition &def, Clock clock = nullptr);
// One line for a text vote.
RecordWriteResult AppendTextVoteRecord(
    const VoteRunState &state, const VoteDefinition &def, Clock clock = nullptr);
// One line for the rating item of that 0-based index.
RecordWriteResult AppendRatingRecord(
    const VoteRunState &state, const VoteDefinition &def, int item, Clock clock = nullptr);

// Rewrites PreviousWinners.txt in the vote's folder: the lines of other votes in their order,
// then this vote's line ("<file name>,<winners>"). Returns false when it cannot be written.
bool WritePreviousWinners(const QString &voteFile, const QString &winners);

}  // namespace tallix::vote
