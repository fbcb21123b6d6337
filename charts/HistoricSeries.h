#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "formats/VotesRec.h"

#include <functional>
#include <optional>

namespace tallix::charts {

// Loads the responses of one earlier run (vote file name, results file, date, time) into the
// run state; false when the run is not found. Each program supplies its own results reader.
using RunLoader = std::function<bool(const QString &voteFile, const QString &resultsFile, const QString &date,
    const QString &time, ChartRunState &run)>;

// Takes the responses and the last keypad of a stored run into run, counting from keypad 1 at
// the least; false when there is no stored run.
bool TakeStoredRun(const std::optional<formats::StoredRun> &stored, ChartRunState &run);

// A loader that reads the runs from the results files in the folder.
RunLoader StoredRunLoader(const QString &folder);

struct HistoricFlags
{
    bool preview = false;
    bool noAnimation = false;
    bool stayHidden = false;
};

// Sets all answer colours to one series colour: the default palette entry of seriesNumber when
// colour is negative, otherwise colour itself. Returns that colour.
qint32 SetSeriesColours(ChartData data, int seriesNumber, qint32 colour);

// The colour series seriesNumber is drawn in, as SetSeriesColours picks it, except that a colour
// an earlier series already has (listed in used) gives way to the first palette entry, from the
// series number on, that no series has: two series never share a colour.
qint32 distinctSeriesColour(
    const QList<qint32> &used, int seriesNumber, qint32 colour, const std::array<qint32, 11> &palette);

// The vote file name a source is looked up by: ".tlx" is added unless it ends so (any case).
QString historicVoteFile(const QString &voteFile);

// Adds the series of one earlier run (or of the responses in memory when resultsFile is "")
// to a chart. A run that cannot be found adds nothing and leaves the responses in memory as
// they were. Returns true when a series was added.
bool AddHistoricSeries(ChartData data, ChartWindow &window, int chartIndex, const HistoricFlags &flags,
    const QString &resultsFile, QString &voteFile, const QString &date, const QString &time,
    const RunLoader &loader);

}  // namespace tallix::charts
