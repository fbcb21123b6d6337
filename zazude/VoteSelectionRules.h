#pragma once

// The rules of choosing votes to reshow: which votes can share one chart or show historic data,
// the subgroup filter texts, and the earlier runs of a vote in a results file.

#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::zazude {

// Whether a vote of this question type and kind can show historic data, and (kind aside) be
// drawn with others on one chart: not pie, donut, text or rate; for historic data also not a
// sequence.
bool VoteTypeAllowsOneChart(int voteType);
bool VoteAllowsHistoric(int voteType, int voteKind);

// The question type and kind of a vote definition (the file's first record); nothing when the
// file is missing or unreadable.
struct VoteTypeKind
{
    int type = 0;
    int kind = 0;
};
bool ReadVoteTypeKind(const QString &path, VoteTypeKind &out);

// A subgroup filter text from group names, in the given order: ":A.grp:B.grp:"; ":" for none.
QString GroupFilterText(const QStringList &groups);
// The group names a filter text names (each part cut before its last "."; empty parts skipped).
QStringList GroupsOfFilter(const QString &filter);

// One run of a vote in a results file, its date and time as the file wrote them.
struct HistoricRun
{
    QString Date;
    QString Time;
};
// The runs of a vote (its file name; matched without regard to case against the name part of
// each line's first field) with a date and a time, in file order. Only a ".rec" file under the
// results reader's size cap is read; nothing for another.
QList<HistoricRun> HistoricRuns(const QString &resultsFile, const QString &voteFile);

}  // namespace tallix::zazude
