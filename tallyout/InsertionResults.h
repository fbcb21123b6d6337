#pragma once

#include "charts/HistoricSeries.h"
#include "formats/VotesRec.h"
#include "tallyout/TallyoutState.h"

#include <QString>
#include <QStringList>

namespace tallix::tallyout {

// history.txt of the install folder: whether the user is asked which stored run to insert
// (missing or unreadable: true).
bool ReadHistoryFlag(const QString &installFolder);

// The stored runs of one vote in the presentation's votes.rec, oldest first. A line belongs to
// the vote by the file-name part of its first field before any ";", compared without regard to
// case. A sequence run is a block of one line per iteration from iteration 1; a rating run one
// line per rated item; a text run one line per sub-vote.
struct StoredRuns
{
    bool opened = false;
    QString path;
    formats::ResultsFileBytes file;
    QList<formats::RunEntry> entries;
    QList<formats::VoteRunLines> runs;

    int count() const { return int(runs.size()); }
    // The chooser's lines, newest first: "<date> at <time>".
    QStringList texts() const;
};
StoredRuns ListStoredRuns(const QString &presentationFolder, const formats::VoteDefinition &def,
    const QString &voteName);

// Each reader takes part of run `run` (from 1) into work.Run, all keypads included; false when
// the run or its line is missing or refused (work.Run is then as it was).
// A plain vote's run, or sub-vote `part` (from 0) of a text vote.
bool LoadRunLine(const StoredRuns &runs, int run, int part, SlideWork &work);
// Rated item `item` (from 1): an item the run does not hold reads as no keypads.
bool LoadRatingItemResults(const StoredRuns &runs, int run, int item, SlideWork &work);
// Every iteration of a sequence run into the iteration table (rounds of the definition); a cell
// no line fills reads as no answer. A line of an iteration past the rounds is refused. A block
// of the older form (lines without iteration numbers) takes the lines that follow its first
// whatever they name; each one of another vote is reported in `messages`.
bool LoadSequenceResults(const StoredRuns &runs, int run, SlideWork &work, QStringList *messages = nullptr);

// A historic source's results file: empty for the presentation's votes.rec, otherwise a file in
// the presentation folder (a name or a path that leads there). Empty with error set when it
// lies elsewhere.
QString HistoricResultsFile(const QString &presentationFolder, const QString &resultsFile, QString *error);

// The chart builder's loader of historic series: the run recorded at exactly that date and
// time; any other is not taken. Refused or missing sources are added to `missing`.
charts::RunLoader InsertionRunLoader(const QString &presentationFolder, QStringList *missing);

}  // namespace tallix::tallyout
