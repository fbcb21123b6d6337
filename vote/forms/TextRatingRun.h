#pragma once

#include "formats/VoteDefinition.h"
#include "vote/ResultsLines.h"
#include "vote/VoteKinds.h"

#include <QList>

#include <functional>

namespace tallix::vote {

class VoteRun;

// The runs of text votes (one line of answers shown as a table of texts) and rating votes
// (each item of the slide voted in turn, one line and one small chart per item, then a summary
// with the best item highlighted), on the program's vote run.
class TextRatingRun
{
public:
    explicit TextRatingRun(VoteRun &run);

    // What the result chart window does for these votes. Without buildTextChart (text votes) or
    // buildRatingChart (rating votes) the vote is saved and ends with "Vote finished", as when
    // no results are to be shown.
    struct ChartOps
    {
        std::function<void()> buildTextChart;  // the table of texts on chart 0, shown
        // Chart `number` (from 1) of a rating item; shown now or kept for the summary.
        std::function<void(int number, bool showNow)> buildRatingChart;
        std::function<void()> hideMainChart;
        // The first item: the chart window goes up transparent, then fades in.
        std::function<void()> prepareRatingWindow;
        std::function<void()> fadeInRatingWindow;
        std::function<void(int item)> markRatingItem;  // the marker beside item (from 0) on chart 0
        std::function<QList<double>()> ratingItemScores;
        // Summary: chart 0 hidden, the item charts shown; then the winners' first points coloured.
        std::function<void()> showItemCharts;
        std::function<void(const QList<int> &items)> highlightItems;
        // After the summary or a text sequence: background, cursor held on the chart window.
        std::function<void()> showChartWindow;
    };
    ChartOps charts;

    // Starts the routine the dispatcher chose for a text or rating vote; item is the rating
    // item (from 0). False for any other routine.
    bool Run(VoteRoutine routine, int item);

    void StartTextVote(int question);
    void RunTextCountdownVote();
    void RunTextSequenceVote();
    void StartTextPoll();
    void StartRatingItem(int item);
    // The presenter's restart of a rating vote: the current item again, or from the first item
    // with the item charts built so far dropped.
    void RestartRating(bool fromFirstItem);
    // The rating vote's chart window hidden or shown again around a window that needs the screen.
    void ShowRatingChartWindow(bool show);
    void RunRatingItemCountdown(int item);

    // The part of CloseVoting that belongs to text (type 6) and rating (type 7) votes. False
    // for other types: the caller finishes the vote itself.
    bool CloseVoting();
    void FinishTextVote();
    void FinishRatingItem();
    void HighlightRatingWinner();

private:
    bool hasTextChart() const { return bool(charts.buildTextChart); }
    bool hasRatingChart() const { return bool(charts.buildRatingChart); }
    // The definition as these routines read it: without a chart there are no results to show.
    formats::VoteDefinition viewOfDefinition(bool chartAvailable) const;
    void beginCollecting(bool keyboardTimer);
    // Keeps the windows alive until done() holds, the vote ended or was quit, the run was
    // replaced or the program ends. False when the run was replaced or the program ends.
    bool waitWhileVoting(const std::function<bool()> &done, int timeoutMs);
    bool countdownOver() const;
    // How long a count-down vote may wait before it is closed anyway.
    int countdownWaitMs() const;
    void ensureVotesCast();
    void reportRecord(const RecordWriteResult &record);
    void finishProgram();

    VoteRun &m_run;
    int m_pollQuestion = -1;  // the question of a text poll, -1 when none runs
};

}  // namespace tallix::vote
