#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace tallix::joinset {

// One listed vote of the manual votes editor.
struct VoteListEntry
{
    QString FileName;  // as the vote shape's click action names it
    qint16 Answers = 0;
    qint16 RowCount = 1;  // rating items, series rounds, else 1
    QString Kind;  // "RANK", "SERIES", "TEXT" or empty
    qint16 FirstValue = 0;  // the lowest answer value, 0 or 1
};

// The grid's columns: labels, then the answer values 0 to 10.
inline constexpr int kManualColumns = 12;
// A count above this in one cell is refused (every count becomes that many lines' worth of
// responses).
inline constexpr int kMaxManualCount = 100000;

// The vote definition named by a click action's program text: from the second character after
// the first ".exe" (any case) up to the first comma; without ".exe", from the fifth character.
QString VoteFileOfAction(const QString &action);

// True when the name ends in ".tlx" in any case.
bool IsVoteFileName(const QString &name);

// Reads a vote's answers, kind, rows and lowest value from its definition: the name itself when
// it holds a folder separator, else the file of that name in the presentation folder. False when
// the definition is missing or not one.
bool ReadVoteLayout(const QString &presentationFolder, const QString &name, VoteListEntry &entry);

// The label of row r (from 0) of a vote.
QString RowLabel(const VoteListEntry &entry, int r);

// Whether the count cell of an answer value takes typing.
bool CellEditable(const VoteListEntry &entry, int value);

// The time of the lines of vote v (from 0): the clock's hour and minute and v as seconds, carried
// into the minutes and hours past 59 so that every vote's time is valid and distinct.
QString ManualTimeText(const QTime &clock, int v);

// The manual results file: one line per row holding a count. count(row, value) gives the text
// of the row's cell of that value (rows from 0 in grid order).
QString ManualVotesText(const QList<VoteListEntry> &votes, const std::function<QString(int, int)> &count,
    const QString &presentationFolder, const QDateTime &now);

}  // namespace tallix::joinset
