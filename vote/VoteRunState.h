#pragma once

#include "formats/VotesRec.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::vote {

// Keypad response values with a meaning of their own.
namespace keypad_value = formats::keypad_value;

// The vote kinds of a definition.
enum class VoteKind : qint16 { CountUp = 0, CountDown = 1, Sequence = 2, Poll = 3, Dynamic = 4, Matrix = 5 };

// The run state of one vote process.
struct VoteRunState
{
    // Command line.
    QString cmdVoteFile;
    QString cmdMode;
    QString cmdStartedBy;
    QString cmdNoCheck;
    qint16 slideNumber = 0;

    QString installFolder;  // ends in "/"
    QString presentationFolder;  // ends in "/"
    QString voteFile;
    QString voteFolder;
    bool restarted = false;
    bool ratingResultShown = false;
    bool ratingInProgress = false;
    qint16 seriesRound = 0;

    // Receiver set-up from the controller's base-info reply.
    qint32 keypadsLo = 1;
    qint32 keypadsHi = 650;
    qint16 notVotedPopupOn = 0;
    qint16 notVotedHowManyToShow = 20;
    qint16 notVotedClose = 0;
    float notVotedClosePercent = 0;
    bool scrollingDisplay = false;
    bool useOffsets = false;
    qint32 numKeypads = 0;
    QString baseType;
    QList<qint16> portOffsets;
    QString allKeypadsList;  // each keypad number followed by ","
    QStringList keypadLabels;

    QStringList activeKeypads{QString()};  // one empty entry: no list
    QStringList votedKeypads{QString()};

    // Per keypad (index = keypad number - 1), indexes 0 to keypadsHi.
    QList<float> keypadValues;
    QList<float> keypadResponseTimes;
    // Sequence votes: sequenceValues[keypad index][selection].
    QList<QList<float>> sequenceValues;
    qint16 currentSelection = 0;

    qint32 votesCast = 0;
    qint32 notVotedCount = 0;
    bool notVotedShown = false;
    bool randomVotesPending = false;
    bool voteEnded = false;
    bool voteCancelled = false;
    bool votesReceived = false;
    bool resultsChanged = false;
    bool awaitingReply = false;
    QElapsedTimer linkWaitStart;
    bool chartFade = false;

    // Zero of every response time; a monotonic clock, so nothing breaks across midnight.
    QElapsedTimer voteStartTime;
    // Added to the times taken from voteStartTime: a collection taken back from its journal
    // keeps the zero of the run that began it.
    qint64 voteStartShiftMs = 0;

    // 0 while a count-down counts; 2 once its time is up.
    qint16 countdownPhase = 0;
    // Last refresh of the live chart of a dynamic vote (monotonic).
    QElapsedTimer liveChartRefreshedAt;

    bool keyboardVoting() const;  // base type "KBOARD" (any case) or empty
    // Seconds since the vote started (starting the clock when it has not been started).
    float secondsSinceVoteStart();
};

// Resizes the per-keypad tables to indexes 0..keypadsHi keeping their contents; new entries
// are -1. Sequence votes also get sequenceValues 0..keypadsHi by 0..selectionCount.
void SizeKeypadArrays(VoteRunState &state, bool sequenceVote, int selectionCount);

// Sets keypadValues and keypadResponseTimes to -1 for indexes 0..keypadsHi - 1 and starts the
// count-down phase again.
void ResetKeypadValues(VoteRunState &state);

}  // namespace tallix::vote
