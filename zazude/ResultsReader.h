#pragma once

#include "charts/HistoricSeries.h"
#include "formats/VotesRec.h"
#include "zazude/ZazudeState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::zazude {

// What a reader did: whether it found its run, the messages for the presenter (shown by the
// caller, one box each, in order), and whether the reshow is to end.
struct ReaderResult
{
    bool found = false;
    QStringList messages;
    bool endReshow = false;
    explicit operator bool() const { return found; }
};

// The results file of the presentation: votes.rec in its folder, any case.
QString PresentationResultsFile(const ZazudeState &state);

// ---- keypads ----

// Sizes the per-keypad arrays for keypadCount keypads (index = keypad - 1, one spare slot at the
// end): the responses and the iteration responses anew, all without an answer; the inclusion
// flags keep what they hold, new keypads included. The first keypad is at least 1.
void SizeKeypadArrays(ZazudeState &state, qint32 keypadCount);
// Every keypad counts.
void IncludeAllKeypads(ZazudeState &state);

// ---- the runs of a vote ----

// The runs of a vote in the presentation's votes.rec, oldest first, as the list of earlier runs
// shows them. Nothing when the file is missing or cannot be read (exists is then false).
struct ListedRuns
{
    bool exists = false;
    QStringList texts;
};
ListedRuns ListRunsOfVote(
    const ZazudeState &state, const QString &voteFile, formats::RunKind kind, int partCount);

// ---- the loaders: the run chosen (ZazudeRunNumber, from 1 in file order) ----
// A run number below 1 (none chosen) takes the vote's last run. Each clears the arrays before it
// stores, and finds nothing rather than store part of a run.

// An ordinary vote: its chosen run in display mode or for a rate vote, else its last run; a
// chosen run past the last takes the last. An empty resultsPath becomes the presentation's
// votes.rec (the caller's variable too).
ReaderResult LoadDisplayResults(ZazudeState &state, const QString &name, QString &resultsPath);
// Item (from 1) of run (from 1) of a rate vote. Not found: a message, the reshow ends.
ReaderResult LoadVoteResults(ZazudeState &state, const QString &name, int item, int run);
// Every iteration of the chosen run of a sequence vote (a chosen run past the last takes the
// last). An iteration line of a suffix-free run naming another vote: a message, not found.
ReaderResult LoadAllVoteResults(ZazudeState &state, const QString &name);
// Sub-vote (from 1) of the chosen run of a text vote. Not found: a message, the reshow ends.
ReaderResult LoadSubvoteResults(ZazudeState &state, const QString &name, int subvote);

// The run of voteFile recorded at exactly that date and time in a results file (empty: the
// presentation's votes.rec; the caller's variable too), into run. Only a regular ".rec" file
// under the size cap is read; another date or time finds nothing.
bool LoadVoteResultsByTime(const QString &presentationFolder, const QString &voteFile, QString &resultsPath,
    const QString &date, const QString &time, charts::ChartRunState &run);
// That reader as the chart builder's loader of historic series.
charts::RunLoader ZazudeRunLoader(const QString &presentationFolder);

// ---- keypad groups ----

// The answer values a group's answer text names: its numbers (and "A" for 10) apart from any
// other characters.
QList<float> GroupAnswerValues(const QString &answers);

// Applies one group to the inclusion flags: the keypads whose response in the latest run of the
// group's vote (voteFile: a path) is one of the group's answers. AND (GroupFilterType 0) keeps a
// keypad only while every group holds it; OR (1) takes the first group's keypads and adds each
// further group's. No answer, an abstain or an empty entry is in no group. firstOfPass starts a
// pass. A missing vote file or no run of it: a message, the reshow ends.
ReaderResult FindVoteRun(
    ZazudeState &state, const QString &voteFile, const QString &answers, bool firstOfPass);

// A reshow entry's filter text (":" then "<group>.grp:" per group): every keypad, then each
// group in turn. A group whose name is no bare file name or whose file is missing or damaged is
// skipped with one message.
ReaderResult ApplyGroupFilter(ZazudeState &state, const QString &filter);

// The legend text of item `item` of a reshow chart: with ShowOnOneChart the vote's groups ("A and
// B", "A or B", "All"); otherwise "Live Votes" for item 0 and the legend text of the window's
// historic source item - 1. Nothing when the item has no text of its own (the chart's stands).
std::optional<QString> ReshowLegendText(const ZazudeState &state, int windowIndex, int item);

}  // namespace tallix::zazude
