#pragma once

#include "rirare/results/Workshop.h"

#include <QDateTime>
#include <QString>

// The matrix vote's line in votes.rec, its record in the run's copy of the lines and the
// per-vote copy of the vote settings template.
namespace tallix::rirare {

// The process file's name with its extension (no folder), the item number, "C" and the
// assessment number: "risks.mtx12C3"; an untitled process gives "NULL12C3".
QString matrixVoteName(const RirareProcess &process, qsizetype itemIndex, int assessment);
// The per-vote copy's file name: the process file's name less its last four characters, the
// item number, "C", the assessment number and ".mtx" ("risks12C3.mtx"; "12C3.mtx" untitled).
QString perVoteCopyName(const RirareProcess &process, qsizetype itemIndex, int assessment);

// The answers of keypads 1..keypadCount: "X;" abstain, "-;" none, "A;" the key "0", else the
// number.
QString matrixResponses(const VoteData &vote);

// The line as written (eight fields, ending in CR LF) and the unquoted record for the copy of
// the lines (no line end).
QString matrixVoteLine(const QString &voteName, qint16 optionCount, qint32 keypadCount, const QString &responses,
    const QDateTime &when);
QString matrixVoteCopyRecord(const QString &voteName, qint16 optionCount, qint32 keypadCount,
    const QString &responses, const QDateTime &when);

// Copies the template to the work file and moves that to the per-vote copy's place when no copy
// is there (replace: an earlier copy is deleted first). The error text, empty when it worked.
QString makePerVoteCopy(const QString &templatePath, const QString &workFile, const QString &copyPath, bool replace);

struct VoteRecordRequest
{
    qsizetype itemIndex = 0;
    int assessment = 1;  // 1-based
    qint16 optionCount = 0;
    int templateOptionCount = 0;
    QString installFolder;  // ending in "/"
};

// What storing a vote asks of the presenter, and the clock it reads.
class VoteRecordHost
{
public:
    virtual ~VoteRecordHost() = default;
    // A message to the presenter (text, error icon).
    virtual void message(const QString &text, bool error) = 0;
    // A failed write: true to try again.
    virtual bool askRetry(const QString &why) = 0;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

enum class VoteRecordResult { Saved, ReadOnly, NoTemplate, NotSaved };

// Stores the vote just taken: the line appended to votes.rec, the record to the run's copy of
// the lines, the per-vote copy made when missing. Every failure is reported; a failed write is
// offered again until it works or the presenter gives up.
VoteRecordResult AppendVoteRecord(Workshop &workshop, const VoteRecordRequest &request, VoteRecordHost &host);

}  // namespace tallix::rirare
