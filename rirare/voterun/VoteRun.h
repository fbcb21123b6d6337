#pragma once

#include <QString>

#include <array>

namespace tallix::rirare {

// The run state beyond the run position the progress log keeps: the requests the quit options
// and the keys leave for the vote capture and the run driver, and the vote being taken.
struct VoteRun
{
    bool revoteRequested = false;  // the same vote is taken again
    bool runStopped = false;  // "Quit all votes"
    bool goToRequested = false;  // go to jumpItem / jumpAssessment
    // The target of a jump: the identifierIndex of the item (so that a reordered list still
    // finds it) and the 0-based assessment index.
    qint16 jumpItem = 0;
    // The last vote that ended normally: item index and assessment number (0 none).
    qint16 lastVotedItem = 0;
    qint16 lastVotedAssessment = 0;
    qint16 voteItem = 0;  // index of the item being voted on
    qint16 voteContext = 0;  // 0 none yet, 1 a vote of a run, 3 a revote or sifter vote
    qint16 voteMode = 0;  // 0 ordinary, 2 from the revote window, 4 balance
    int runDepth = 0;
    std::array<qint16, 9> runPlotPairs{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    qint16 firstNewItem = 0;
    qint16 templateOptionCount = 0;
    qint16 resultChartMode = 0;  // 0 a chart after the vote, 3 none
    qint16 resultLabelMode = 0;
    qint16 startFrom = 1;  // first valid answer, 0 or 1
    int notVotedCount = 0;
    bool graphShowing = false;
    bool sifterRunning = false;
    int voteWindowUsed = 0;
    QString savedBaseType;
    QString voteBoxPicture;  // the counter window's picture from the vote's settings; empty the plain one
    qint16 editItemIndex = 0;
};

}  // namespace tallix::rirare
