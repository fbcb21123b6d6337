#pragma once

#include "common/Files.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::joinset {

// One vote of a results file taking part in a merge.
struct MergeVote
{
    QString Name;  // the vote file's name (behind the last "/" or "\" of the line's first field)
    // Lines of one vote in the one-character layout written at the same time (one per round)
    // are told apart by their place in that run, from 1; 0 for a line of no run. The name
    // itself is never changed.
    int Run = 0;
    qint16 Answers = 0;
    qint32 Keypads = 0;
    QStringList Entries;  // one per keypad, without the ";"
    QString Time;
    QString Date;
};

// A vote as the merge tells votes apart: its name and its place in a run of rounds.
struct VoteKey
{
    QString Name;
    int Run = 0;
    bool operator==(const VoteKey &) const = default;
};

// One chosen results file: its votes (each by its last line, from the file's end to its start)
// and its keypad count, every vote padded with no-answer entries to that count.
struct MergeFile
{
    QList<MergeVote> Votes;
    qint32 Keypads = 0;
};

// The answers field split into its entries: at ";" (the empty text behind the last one left
// out), or one character per keypad when it holds no ";".
QStringList SplitEntries(const QString &field);

// Reads a results file's bytes for the merge.
MergeFile ReadMergeFile(QByteArrayView bytes);

// Adds the votes of the files to the names met so far: first the first vote of file 0, then
// every vote of every file in order, each once.
void CollectVoteNames(QList<VoteKey> &names, const QList<MergeFile> &files);

// The merged results file: one record per name that some file holds (the keypads of every file
// one after the other, a file without the vote giving no-answer entries), then the record
// "MergeInfo.tlx" whose entry for each keypad is the index of its file, or "-" for a keypad
// that took part in no vote of its file.
QString MergedResultsText(const QList<MergeFile> &files, const QList<VoteKey> &names, const QDateTime &when);

// A merged results file: its first line begins with a double quote and a backslash.
bool IsMergedResults(QByteArrayView firstLine);

}  // namespace tallix::joinset
