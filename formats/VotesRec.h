#pragma once

#include "formats/VoteDefinition.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace tallix::formats {

// Keypad response values with a meaning of their own.
namespace keypad_value {
inline constexpr float NoAnswer = -1;
inline constexpr float Abstain = -2;
inline constexpr float Excluded = -5;
inline constexpr float Detect = 20;
inline constexpr float KeyZero = 10;
}  // namespace keypad_value

// ---- writing votes.rec and processed.rec lines ----------------------------------------------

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

// A results file that exists and cannot be written (a link out of the folder is refused as such
// when it is written).
bool ResultsFileReadOnly(const QString &path);

// Appends records (whole lines) to a results file in one write. A last line left without its
// line end (an interrupted write, an editor) is ended first, so that the new records never join
// it; a file that is a link leading out of its folder (or nowhere) is not written through.
RecordWriteResult AppendResultsRecords(const QString &path, const QString &records);

// ---- reading votes.rec ----------------------------------------------------------------------

// A keypad count above this is taken for a broken line.
inline constexpr qint32 kMaxStoredKeypads = 100000;

// One line of a results file, as listed: its fields without the answers decoded.
struct RunEntry
{
    QString VoteName;  // field 1 without quotes
    QString AnswerCount;
    QString KeypadCount;
    QString Time;
    QString Date;
    qsizetype Line = 0;  // from 0
    qsizetype EntriesFrom = 0;  // where field 4 (without quotes) lies in the file's bytes
    qsizetype EntriesLength = 0;
    int FieldCount = 0;  // fields the line holds, counted up to 6
};

// The lines of a results file (its bytes), oldest first; empty lines are passed over. Fields are
// cut at the commas outside double quotes (a quoted field ends at a quote followed by a comma or
// the line's end; a line whose quotes do not close is cut at every comma) and lose enclosing
// double quotes; texts are UTF-8, or the Windows Western code page when the file is not valid
// UTF-8. The answers stay undecoded until a run is read.
QList<RunEntry> ListRuns(QByteArrayView bytes);

// One run read back from a votes.rec line.
struct StoredRun
{
    qint32 keypadCount = 0;
    // Index = keypad number - 1: -1 no answer, -2 abstain, otherwise the answer value.
    QList<float> responses;
};

// How the keypads an answers field holds no entry for read.
enum class Unreached {
    AsWritten,  // the empty piece behind the last ";" reads 0, keypads past it no answer
    NoAnswer,  // an empty entry, and every keypad the field does not reach, is no answer
};

// How one entry reads.
enum class EntryReading {
    Number,  // the entry as a number ("10" is 10); "-", "X" and "A" alone as below
    // The entry's first character alone, as the risk workshop reads its lines: "X" abstain, "-"
    // no answer, "A" 10, a digit its value, anything else (also "x", "a" and an empty entry) 0;
    // so "10" reads 1 and "-2" reads no answer. Packed fields read "X" as an abstain too.
    FirstCharacter,
};

// The value of one entry character by the first-character reading.
float EntryCharacterValue(QChar c);

// The answers field of a results line for keypads 1 to count: "v;v;..." (one entry per keypad)
// or packed, one character per keypad. "-" is no answer, "X" an abstain, "A" 10.
QList<float> DecodeEntries(QStringView field, qint32 count, Unreached unreached = Unreached::AsWritten,
    EntryReading reading = EntryReading::Number);
QList<float> DecodeEntries(QByteArrayView field, qint32 count, Unreached unreached = Unreached::AsWritten,
    EntryReading reading = EntryReading::Number);

// The answer character of keypads 1 to count by the first-character rule, for matching against
// answer texts: a packed field gives one character per keypad and a blank past its end; a field
// of ";" entries gives the first character of each entry (a blank for an empty one) and stops
// at the first keypad it holds no entry for.
QString EntryCharacters(QStringView field, qint32 count);

// The run a listed line holds; nothing for a line without answers or with a keypad count out of
// range.
std::optional<StoredRun> ReadRun(
    QByteArrayView bytes, const RunEntry &entry, Unreached unreached = Unreached::AsWritten);

// The strict reading of a run that result insertion asks for: a line of under six fields, or a
// keypad count that is not a whole number from 0 to kMaxStrictKeypads, is refused; every keypad
// starts at no answer and a missing or empty entry stays so; "X" is an abstain in the packed form
// too.
inline constexpr qint32 kMaxStrictKeypads = 32767;
std::optional<StoredRun> ReadRunStrict(QByteArrayView bytes, const RunEntry &entry);

// ---- the runs of one vote --------------------------------------------------------------------

// The vote file named by a line's first field: the part behind its last "/" or "", cut at ";".
// Lines of sequence and rating votes carry ";<part>of<count>" behind the name.
struct RunName
{
    QString FileName;
    bool HasPart = false;
    bool PartValid = false;  // the suffix reads as whole numbers 1 <= part <= count
    int Part = 0;
    int PartCount = 0;
};
RunName ParseRunName(const QString &field1);

// True when a line names voteName (compared without regard to case, ".tlx" included): its file
// name equals it and the line carries no part suffix.
bool NamesVote(const RunEntry &entry, const QString &voteName);

// How the lines of one run of a vote are recognised.
enum class RunKind {
    Plain,  // one line per run
    Sequence,  // one line per iteration, ";k of n"; or, without the suffix, a line and the partCount - 1
               // after it
    Rating,  // one line per rated item, ";k of n"; or, without the suffix, partCount lines of the vote
    Text,  // partCount lines of the vote, one per sub-vote
};

// One run of a vote: its lines (indexes into the listed entries, part 1 first) and the line whose
// date and time name it in a list of runs.
struct VoteRunLines
{
    QList<qsizetype> Lines;
    qsizetype Listed = -1;
};

// The complete runs of voteName among the listed lines, oldest first. Only lines holding ".tlx"
// (any case) count; a part suffix that is not a number passes that line over; a suffixed run
// missing a part is not a run. partCount below 1 counts as 1.
QList<VoteRunLines> FindVoteRuns(
    const QList<RunEntry> &entries, const QString &voteName, RunKind kind, int partCount);

// The kind of run lines a vote leaves, and their number per run, from its definition: sequence
// votes one per iteration (the answer count when no iteration count is set), rate votes one per
// item, text votes one per sub-vote, others one.
RunKind RunKindOf(const VoteDefinition &def);
int RunPartCount(const VoteDefinition &def, RunKind kind);

// One listed run: its text in a list of runs ("<date> at <time>").
QString RunListText(const RunEntry &entry);

// ---- results files chosen as sources --------------------------------------------------------

// A results file larger than this is not read.
inline constexpr qint64 kMaxHistoricFileBytes = qint64(512) * 1024 * 1024;

// The bytes of a results file: opened read only, a regular file whose name ends in ".rec" (any
// case, a link by what it leads to as well), at most kMaxHistoricFileBytes. The reason in error
// when it cannot be used.
struct ResultsFileBytes
{
    bool ok = false;
    QByteArrayView bytes;  // valid while this lives
    QString error;
    std::unique_ptr<QFile> file;  // mapped
    QByteArray read;  // when the file cannot be mapped
};
ResultsFileBytes ReadResultsFile(const QString &path);

// What LoadVoteResultsByTime takes when no line of the vote has that date and time.
enum class ByTime {
    ElseLastRun,  // the vote's last line
    ExactOnly,  // nothing
};

// The run of voteFile (a file name, matched without regard to case against the name part of a
// line's first field) in a results file: the first line of that vote recorded at that date and
// time, else as fallback says. An empty resultsFile becomes votes.rec in the presentation
// folder. Only a file ReadResultsFile accepts is read. Nothing when the file is missing or
// refused or holds no usable line of that vote.
std::optional<StoredRun> LoadVoteResultsByTime(const QString &voteFile, QString &resultsFile,
    const QString &date, const QString &time, const QString &presentationFolder,
    ByTime fallback = ByTime::ElseLastRun, Unreached unreached = Unreached::AsWritten);

}  // namespace tallix::formats
