#pragma once

#include <QString>
#include <QStringList>

namespace tallix::quiz {

// The list of voting slides the add-in writes into the presentation folder.
inline constexpr char kVoteSlideList[] = "quizslds.txt";

// The votes the set-up forms offer, read from quizslds.txt of the presentation folder.
struct OfferedVotes
{
    bool listFound = false;  // the file exists
    bool listEmpty = false;  // it holds 0 bytes
    // Names as the list gives them, in its order: bare file names whose vote file is in the
    // folder and whose question has a correct answer.
    QStringList names;
    // Every bare file name of the list, in its order, with or without a correct answer.
    QStringList entries;
    // Names that are not bare file names: never read, never offered.
    QStringList refused;
};

OfferedVotes ReadOfferedVotes(const QString &presentationFolder);

// The one note for the presenter on the refused names; empty when there are none.
QString RefusedVotesNote(const QStringList &refused);

// The places the range "Display keypads placed first to last" shows; an empty box counts as 0.
int PlacesShown(int first, int last);

// A 16-bit number as a set-up box reads its text: the nearest whole number, halves to even,
// 0 for text that is not a number.
qint16 BoxValue(const QString &text);

// The text a number box keeps as it is typed: not a number empties it; belowOne (the wizard's
// box) turns a number below 1 into its negation, otherwise a negative number into its absolute
// value. The text comes back unchanged when it is kept.
QString CleanNumberBoxText(const QString &text, bool belowOne);

}  // namespace tallix::quiz
