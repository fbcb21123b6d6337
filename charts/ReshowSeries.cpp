/*
 * Adds further series to chart 0, from stored runs or from the answers in memory, and stacks them
 * on request. Both ways set the colours first and then call AddHistoricSeries, and tell by the
 * series count whether one was added.
 */
#include "charts/ReshowSeries.h"

#include "charts/ChartHelpers.h"
#include "platform/chart/ChartSeries.h"

namespace tallix::charts {

void StackSeries(const formats::VoteDefinition &def, ChartWindow &window, int series)
{
    auto &c = window.TChart(0);
    if (series < 0 || series >= c.SeriesCount())
        return;
    if (isColumnType(def.VoteType))
        c.Series(series).asBar().setMultiBar(int(chart::MultiBar::Stacked));
    else if (isBarType(def.VoteType))
        c.Series(series).asHorizBar().setMultiBar(int(chart::MultiBar::Stacked));
}

void FinishStackedChart(ChartData data, ChartWindow &window)
{
    StackSeries(data.def, window, 0);
    ApplyCustomMarkPositions(data, window, data.def.AnswerCount);
}

void AddSourceSeries(ChartData data, ChartWindow &window, const QList<formats::HistoricSource> &sources,
    int count, int stacking, const HistoricFlags &flags, const RunLoader &loader)
{
    const int n = qMin<int>(count, sources.size());
    const ChartRunState shown = data.run;
    for (int k = 0; k < n; ++k) {
        const formats::HistoricSource &source = sources.at(k);
        if (source.VoteName.isEmpty())
            continue;
        // Numbers follow the list, skipped sources included: the third source, without a colour of
        // its own, takes palette entry 3.
        SetSeriesColours(data, k + 1, source.Colour);
        QString voteFile = source.VoteName;
        const int before = window.TChart(0).SeriesCount();
        // Each source starts from the live run, so keypad filter and range do not carry over from
        // the source before.
        data.run = shown;
        if (!AddHistoricSeries(data, window, 0, flags, source.SourceFile, voteFile, source.Date, source.Time, loader)
            || window.TChart(0).SeriesCount() <= before)
            continue;
        window.TChart(0).Series(before).setTitle(source.Label);
        if (stacking == 1)
            StackSeries(data.def, window, before);
    }
    data.run = shown;
    if (n > 0 && stacking == 1)
        FinishStackedChart(data, window);
}

int AddOneChartSeries(ChartData data, ChartWindow &window, int entry, const HistoricFlags &flags, bool stacked,
    QList<qint32> &usedColours)
{
    const auto &def = data.def;
    const qint32 own = def.ChartColours[size_t(qBound(0, entry, 10))];
    // SetSeriesColours fills all answer colours: after entry 0, entry 1 finds that same colour
    // unless the caller has refilled them, sees it as used and takes palette entry 1.
    SetSeriesColours(data, entry, usedColours.contains(own) ? -1 : own);
    QString none;
    const int before = window.TChart(0).SeriesCount();
    AddHistoricSeries(data, window, 0, flags, QString(), none, QString(), QString(), {});
    const int added = window.TChart(0).SeriesCount() > before ? before : -1;
    if (added >= 0)
        window.TChart(0).Series(added).setColor(def.ChartColours[0]);
    usedColours.append(def.ChartColours[0]);
    // added is -1 when nothing was added, which StackSeries ignores.
    if (stacked)
        StackSeries(def, window, added);
    return added;
}

}  // namespace tallix::charts
