/*
 * Puts the answers of an earlier run, or those in memory, on a chart as one more series. The run
 * is loaded into a copy and takes the place of the live run state only when found; it is then
 * tallied, drawn, styled and, if wanted, animated. The series takes its colour from the first
 * answer colour, so SetSeriesColours has to run before AddHistoricSeries. A loaded run stays in
 * the shared run state afterwards, and a caller that still needs the live answers has to save and
 * restore them.
 */
#include "charts/HistoricSeries.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/VoteChartBuilder.h"

namespace tallix::charts {

using namespace tallix::chart;

bool TakeStoredRun(const std::optional<formats::StoredRun> &stored, ChartRunState &run)
{
    if (!stored)
        return false;
    // Only the lower end is kept from the state passed in: a first keypad of 0 becomes 1, while 5
    // stays 5.
    run.FirstKeypad = qMax<qint32>(1, run.FirstKeypad);
    run.LastKeypad = stored->keypadCount;
    run.Responses = stored->responses;
    return true;
}

RunLoader StoredRunLoader(const QString &folder)
{
    return [folder](const QString &voteFile,
               const QString &resultsFile,
               const QString &date,
               const QString &time,
               ChartRunState &run) {
        QString file = resultsFile;
        return TakeStoredRun(formats::LoadVoteResultsByTime(voteFile, file, date, time, folder), run);
    };
}

qint32 SetSeriesColours(ChartData data, int seriesNumber, qint32 colour)
{
    const auto &palette = data.run.DefaultPalette;
    // Only a negative colour means the palette, so 0 is taken as a colour of its own. The clamp
    // keeps the index within the 11 entries: series 14 gets entry 10.
    const qint32 c = colour < 0 ? palette[size_t(qBound(0, seriesNumber, int(palette.size()) - 1))] : colour;
    data.def.ChartColours.fill(c);
    return c;
}

qint32 distinctSeriesColour(
    const QList<qint32> &used, int seriesNumber, qint32 colour, const std::array<qint32, 11> &palette)
{
    const int n = int(palette.size());
    const qint32 wanted = colour < 0 ? palette[size_t(qBound(0, seriesNumber, n - 1))] : colour;
    if (!used.contains(wanted))
        return wanted;
    // The search wraps round the palette: series 9 tries entries 9, 10, 0, 1 and so on, each once.
    for (int i = 0; i < n; ++i) {
        const qint32 c = palette[size_t((qMax(0, seriesNumber) + i) % n)];
        if (!used.contains(c))
            return c;
    }
    // Every palette colour is taken: a shade no series has.
    qint32 c = wanted;
    // The mask keeps the sum within 24 bits: 0xF0F0F0 steps to 0x010100.
    while (used.contains(c))
        c = (c + 0x101010) & 0xFFFFFF;
    return c;
}

QString historicVoteFile(const QString &voteFile)
{
    if (voteFile.endsWith(QStringLiteral(".tlx"), Qt::CaseInsensitive))
        return voteFile;
    return voteFile + QStringLiteral(".tlx");
}

bool AddHistoricSeries(ChartData data, ChartWindow &window, int chartIndex, const HistoricFlags &flags,
    const QString &resultsFile, QString &voteFile, const QString &date, const QString &time,
    const RunLoader &loader)
{
    const auto &def = data.def;
    const int t = def.VoteType;
    // The completed name goes back to the caller, even when nothing is added.
    voteFile = historicVoteFile(voteFile);
    auto &chart = window.loadChart(chartIndex);

    bool loaded = true;
    if (!resultsFile.isEmpty()) {
        // Load into a copy, so that a run that is not found leaves the live answers alone.
        ChartRunState found = data.run;
        loaded = loader && loader(voteFile, resultsFile, date, time, found);
        if (loaded) {
            // Saved first, because taking over the found run overwrites the filter.
            const auto filter = data.run.KeypadIncluded;
            data.run = found;
            // Keypads the earlier run adds beyond the filter in force are not counted.
            data.run.KeypadIncluded = QList<qint16>(found.Responses.size(), 0);
            for (int k = 0; k < filter.size() && k < data.run.KeypadIncluded.size(); ++k)
                data.run.KeypadIncluded[k] = filter[k];
        } else {
            chart.Legend().setVisible(false);
        }
    }
    if (!loaded && !flags.preview)
        return false;
    // Declared outside the branch because target refers to it until the end of the function.
    ChartRunState previewRun;
    ChartData target = loaded ? data : ChartData{data.def, previewRun};
    if (!loaded) {
        // A preview of a run not found shows a cleared run.
        previewRun.Responses = QList<float>(qMax(0, data.run.LastKeypad), 0.0f);
        previewRun.FirstKeypad = data.run.FirstKeypad;
        previewRun.LastKeypad = data.run.LastKeypad;
    }
    TallyVoteResults(target, loaded, flags.preview && loaded, false);
    if (!isPieType(t) && !isColumnType(t) && !isBarType(t))
        return false;

    // The count before adding is the index the new series gets; everything below reaches it by n.
    const int n = chart.SeriesCount();
    chart.Aspect().setOrthogonal(true);
    addVoteSeries(target, chart, chartIndex, true, true);
    if (isPieType(t))
        chart.Series(n).asPie().setCircled(true);
    else
        chart.Aspect().setChart3DPercent(t == 9 || t == 10 ? 25 : 40);
    ApplyBarGradient(target, window, chartIndex, n);
    fillPoints(target, chart, chart.Series(n));
    auto &series = chart.Series(n);
    series.setColor(def.ChartColours[0]);
    if (isFlatType(t))
        chart.Aspect().setView3D(false);
    styleSeriesMarks(target, series, def.ChartColours[0]);
    // The marks take the series' colour, chosen for its bars: a light one gets a plate to read on.
    plateLightMarks(series.Marks());
    applyTypeMargins(def, chart, false);
    if (isColumnType(t) || isBarType(t))
        (isBarType(t) ? series.asHorizBar() : series.asBar()).setAutoMarkPosition(false);

    int xr = 0;
    int yr = 0;
    // A pie's radii are read after it has been shown and repainted; they are kept to be set again
    // before the animation.
    if (isPieType(t)) {
        window.show();
        chart.show();
        chart.Repaint();
        xr = series.asPie().xRadius();
        yr = series.asPie().yRadius();
        chart.hide();
    }
    if (!flags.stayHidden) {
        if (window.objectName() != QStringLiteral("Wizard"))
            window.show();
        chart.show();
        if (!flags.noAnimation && def.GraphPlotting != 0) {
            if (isPieType(t)) {
                series.Marks().setVisible(false);
                series.asPie().setxRadius(xr);
                series.asPie().setyRadius(yr);
            }
            AddSeriesAnimation(target, window, chartIndex, n, false);
            // Bars with marks style 3 are left as they were styled; a pie's marks, hidden for the
            // animation, come back in every style.
            if (isPieType(t) || def.MarksStyle != 3)
                series.Marks().setVisible(true);
            if (isPieType(t)) {
                series.asPie().setCircled(true);
                series.asPie().setAutoMarkPosition(true);
            }
        }
    }
    if (!flags.preview && !flags.noAnimation && !flags.stayHidden)
        window.GrabCursor();
    return true;
}

}  // namespace tallix::charts
