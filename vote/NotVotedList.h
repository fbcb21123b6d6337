#pragma once

#include <QList>
#include <QString>

namespace tallix::vote {

struct VoteRunState;

// Creates keypadLabels when the base-info reply left none: entry i reads "<i + 1>,0,0" for
// i from 0 to keypadsHi.
void EnsureKeypadLabels(VoteRunState &state);

// The keypad numbers the strip walks through, by position: the active keypads, or every keypad
// of the range when there is no active list (as the not-voted count takes them).
QList<qint32> NotVotedPositions(const VoteRunState &state);

// The strip's text of the keypad at that position, followed by one blank: the label with the
// port number in brackets when offsets are in use and the keypad is on a later port, else the
// keypad number.
QString NotVotedEntry(const VoteRunState &state, const QList<qint32> &positions, qsizetype position);

// True when the keypad at that position takes part and has not answered yet.
bool IsMissing(const VoteRunState &state, const QList<qint32> &positions, qsizetype position);

// True when the automatic close is on and enough keypads have answered.
bool NotVotedCloseReached(const VoteRunState &state);

// The list of one refresh of the strip.
struct NotVotedText
{
    QString text;
    bool autoSize = true;  // the label takes the width of its text
};

// Builds the list of missing keypads. With the scrolling display it starts at scrollPos (moved
// to the first missing keypad), wraps to the start and advances scrollPos by one.
NotVotedText BuildNotVotedText(const VoteRunState &state, qint16 &scrollPos);

}  // namespace tallix::vote
