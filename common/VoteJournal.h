#pragma once

#include <QList>
#include <QString>

#include <functional>

// The journal of one collection of answers: every answer the program has acknowledged to the
// controller, so that a program killed mid-vote can take them back when the same vote starts
// again. One file format for the vote runner and the risk workshop.
namespace tallix {

// What ties a journal to one collection of one vote in one running slide show.
struct JournalHeader
{
    qint64 startedMs = 0;  // wall clock (ms since the epoch) when the collection began
    qint16 selection = 0;  // the selection being collected (0 outside sequence votes)
    qint16 slide = 0;  // the vote's slide
    QString show;  // the running slide show (ShowSessionId); empty: no show known
    qint64 votesRecSize = -1;  // size of votes.rec when the collection began; -1 none
    QString voteFile;  // full path of the vote definition
};

// One answer as the controller sent it: the keypad, the value text ("X" or a number) and the
// response time in ms from the collection's start.
struct JournalAnswer
{
    qint64 ms = 0;
    qint32 keypad = 0;
    QString value;
};

struct JournalContents
{
    bool found = false;  // a regular file was there and could be read
    bool headerOk = false;
    JournalHeader header;
    QList<JournalAnswer> answers;  // in the order they were written
    int linesPassedOver = 0;  // broken, torn or unknown lines
};

namespace journal_limits {
// A journal larger than this is compacted to the last answer of each keypad.
inline constexpr qint64 kCompactAboveBytes = 2 * 1024 * 1024;
// A file larger than this is no journal of ours: it is not read.
inline constexpr qint64 kReadLimitBytes = 8 * 1024 * 1024;
// An older collection is not taken back.
inline constexpr qint64 kMaxAgeMs = 12LL * 60 * 60 * 1000;
inline constexpr qint32 kMaxKeypad = 32767;
}  // namespace journal_limits

// The journal of a vote: "<vote file>.journal" beside the vote file (the presentation folder).
QString JournalPathFor(const QString &voteFile);

// The identity of a running slide show: the machine's boot, the presentation program's process
// (its id and start tick) and the show window. Empty when the process cannot be read.
QString ShowSessionId(qint64 pid, qint64 showWindow);

// Size of the file in bytes; -1 when there is none.
qint64 FileSizeOrNone(const QString &path);

// Reads a journal. A symbolic link, a file too large or one that cannot be read gives found
// false. Each line stands alone: a broken, torn or unknown line is passed over and counted.
JournalContents ReadJournal(const QString &path);

// Whether a journal found on disk is the interrupted collection that is starting again now:
// same show, slide, vote file and selection, votes.rec unchanged since it began (so its
// answers were never saved), begun at most 12 hours ago and not in the future.
bool JournalTakesBack(const JournalHeader &found, const JournalHeader &now, qint64 nowMs);
// The same without the show and the slide: a collection that is known by its vote alone (the
// workshop's vote name holds its process, item and assessment).
bool JournalTakesBackVote(const JournalHeader &found, const JournalHeader &now, qint64 nowMs);

// The answers of a vote-data batch as they were stored: items "keypad;value" with a keypad from
// 1 to the highest and a value that is "X" or a plain number; each with its response time in
// seconds (0 when unknown) from responseSeconds(keypad - 1).
QList<JournalAnswer> JournalAnswersOf(
    const QString &batch, qint32 highestKeypad, const std::function<float(qsizetype)> &responseSeconds = {});

// A vote-data text that gives the answers again through the data handler.
QString ReplayText(const QList<JournalAnswer> &answers);

// The last answer of each keypad, in the order of those last answers.
QList<JournalAnswer> LastAnswerPerKeypad(const QList<JournalAnswer> &answers);

// Writes one collection's journal: Begin replaces the file (never through a link), Append adds
// answers (only to the file this object began), Remove deletes it.
class VoteJournal
{
public:
    explicit VoteJournal(QString path);

    QString path() const { return m_path; }
    bool active() const { return m_active; }
    const JournalHeader &header() const { return m_header; }

    // Replaces the journal with the header and the answers carried over. False (and inactive)
    // when the place is a symbolic link or cannot be written.
    bool Begin(const JournalHeader &header, const QList<JournalAnswer> &carried = {});
    // Appends the answers; compacts the file once it grows past its bound.
    bool Append(const QList<JournalAnswer> &answers);
    // Deletes the journal (not a symbolic link in its place) and stops writing.
    void Remove();

private:
    bool rewrite(const QList<JournalAnswer> &answers);

    QString m_path;
    JournalHeader m_header;
    bool m_active = false;
    qint64 m_size = 0;
};

// Deletes the journal at path when it is a regular file.
void RemoveJournalFile(const QString &path);

}  // namespace tallix
