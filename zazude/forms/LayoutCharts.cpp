// The layout windows' charts: each vote drawn with sample counts as the reshow will show it.
#include "zazude/forms/LayoutCharts.h"

#include "charts/HistoricSeries.h"
#include "charts/PresentationColours.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "common/Prompt.h"
#include "formats/TlxFile.h"
#include "zazude/ResultsReader.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/ZazudeDisplay.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace tallix::zazude {

using namespace tallix::chart;

namespace {

// A vote file of the presentation folder; a name that would leave it gives "".
QString voteFilePath(const QString &folder, QString name)
{
    // The test is case-sensitive, so "a.tlx" stays as it is while "a.TLX" becomes "a.TLX.tlx". An
    // empty name becomes ".tlx", which the leading-dot test below then turns away.
    if (!name.endsWith(QLatin1String(".tlx")))
        name += QStringLiteral(".tlx");
    // The ".." test matches anywhere in the name, so "a..b" is refused too, even though it holds
    // no separator.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return QString();
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

}  // namespace

// Fills the shared st.Vote, so each read replaces the definition of the vote before it. A refused
// name returns before the loader is called and leaves st.Vote as it was.
bool readLayoutVote(ZazudeState &st, const QString &name, bool keepSlot)
{
    const QString path = voteFilePath(st.PresentationFolder, name);
    const auto message = [](const QString &text) {
        prompt().msgBox(text, Msg::OkOnly);
    };
    if (path.isEmpty()) {
        message(QStringLiteral("Could not find ") + name + QStringLiteral("."));
        return false;
    }
    return formats::LoadVoteInfo(path, st.Vote, message, keepSlot);
}

void stackLayoutSeries(chart::TChart &chart, int seriesIndex, int voteType)
{
    // Callers may pass SeriesCount() - 1, which is -1 on an empty chart; such an index is ignored
    // here.
    if (seriesIndex < 0 || seriesIndex >= chart.SeriesCount())
        return;
    auto &s = chart.Series(seriesIndex);
    // The vote type is tested before the series is used as a vertical or horizontal bar, so series
    // of other types are left alone.
    if (charts::isColumnType(voteType))
        s.asBar().setMultiBar(int(MultiBar::Stacked));
    else if (charts::isBarType(voteType))
        s.asHorizBar().setMultiBar(int(MultiBar::Stacked));
}

// On one chart, call this for vote 0 first and then in rising order with the same list: vote 0
// sets up the legend and base chart, and later votes add a series to it. Text, rank and sequence
// votes return early and never reach the historic runs.
void buildLayoutVoteCharts(ZazudeState &st, int i, FormTChartSetup &target, QStringList &usedColours)
{
    auto &def = st.Vote;
    const bool oneChart = st.ShowOnOneChart;
    // st.Vote still holds the previous vote here, so these settings are cleared before the read.
    def.GraphFontUnderline = false;
    def.GraphFontStrikethru = false;
    def.Options.BarSpacing = {0.0};
    def.Options.BarDepth = {0};
    // Only grows the list: with 2 slots and i = 3 it becomes 4 long, and existing slots keep their
    // contents.
    if (st.ZazudeChartSlots.size() <= i)
        st.ZazudeChartSlots.resize(i + 1);
    // If the read fails, the slot keeps its old rectangle and drawing goes on with whatever
    // st.Vote holds.
    if (readLayoutVote(st, st.zazudeVotList.value(i), false)) {
        auto &slot = st.ZazudeChartSlots[i];
        slot.Left = def.ChartLeft;
        slot.Top = def.ChartTop;
        slot.Width = def.ChartWidth;
        slot.Height = def.ChartHeight;
    }
    // Done after the read so that it overrides the vote file's values. The font shrinks to 0.6 and
    // is rounded: 20 gives 12, 13 gives 8.
    if (oneChart) {
        def.GraphPlotting = 0;
        def.Options.BarSpacing = {0.0};
        def.GraphFontSize = qint16(std::lround(def.GraphFontSize * 0.6));
    }
    auto &chart0 = target.TChart(0);
    if (oneChart && i == 0) {
        auto &legend = chart0.Legend();
        legend.setVisible(true);
        legend.setTransparent(true);
        legend.Font().setName(def.GraphFontName);
        legend.Font().setBold(def.GraphFontBold);
        legend.Font().setItalic(def.GraphFontItalic);
        if (def.GraphFontSize > 0)
            legend.Font().setSize(def.GraphFontSize);
    }
    // On one chart, vote 0 names the kind and later votes leave that label alone.
    const bool labelsHere = !oneChart || i == 0;
    auto setKind = [&](const QString &kind) {
        if (labelsHere)
            target.lblChartType()->setText(kind);
    };
    const int t = def.VoteType;
    const auto d = charts::ChartData{def, st.Run};
    if (t == charts::kTextVote) {
        charts::TextChartFlags f;
        f.preview = true;
        charts::BuildTextChart(d, target, f);
        setKind(QStringLiteral("TEXT"));
        return;
    }
    if (t == charts::kRankVote) {
        // Rate items count from 1, so a count of 3 builds charts 1, 2 and 3, and a count of 0
        // builds none.
        for (int h = 1; h <= def.RateItemCount; ++h) {
            charts::RankChartFlags f;
            f.show = true;
            f.preview = true;
            charts::BuildRankChart(d, target, h, f);
        }
        setKind(QStringLiteral("RANK"));
        return;
    }
    if (def.isSequence()) {
        // Without a positive iteration count, the number of answers decides how many series are
        // drawn.
        const int seriesCount = def.SequenceIterations > 0 ? def.SequenceIterations : def.AnswerCount;
        charts::VoteChartFlags f;
        f.preview = true;
        f.layoutView = true;
        f.fadeIn = false;
        switch (def.SequenceDisplay) {
        case 0:
            charts::BuildVoteChart(d, target, f);
            setKind(QStringLiteral("NORMAL"));
            break;
        case 1:
            f.seriesCount = qMax(1, seriesCount);
            f.withSecondChart = true;
            charts::BuildVoteChart(d, target, f);
            setKind(QStringLiteral("NORMAL"));
            break;
        case 2:
            charts::BuildMultiSeriesChart(d, target, 2, seriesCount, true, false, false);
            if (labelsHere)
                target.lblChartType2()->setText(QString::number(t));
            setKind(QStringLiteral("SERIES"));
            break;
        default:
            break;
        }
        return;
    }

    // A single vote, with its historic runs, or one series of the one chart.
    const ZazudeVoteEntry entry = st.ZazudeVoteEntries.value(i);
    const auto &sources = entry.HistoricSources;
    // The first source's label alone decides this: if it is empty, later sources are ignored even
    // when they have labels.
    const bool historic = !sources.isEmpty() && !sources[0].Label.isEmpty();
    if (historic) {
        charts::SetSeriesColours(d, 0, entry.LiveVotesColour);
        chart0.Legend().setVisible(true);
        st.Run.CurrentLegend = entry.Legend;
        charts::ApplyLegendSettings(d, target, 0, i, false);
    }
    // Runs after the historic block, so for vote 0 the one-chart legend replaces the entry's own
    // as the current legend.
    if (oneChart) {
        charts::SetSeriesColours(d, i, def.ChartColours[size_t(charts::colourIndex(i))]);
        if (i == 0) {
            st.Run.CurrentLegend = st.OneChartLegend;
            charts::ApplyLegendSettings(d, target, 0, 0, false);
        }
    }
    if (oneChart && i > 0) {
        const qint32 own = def.ChartColours[size_t(charts::colourIndex(i))];
        // Colours are compared as decimal text. One already in the list is swapped for the default
        // palette's colour at the same position.
        if (usedColours.contains(QString::number(own)))
            charts::SetSeriesColours(d, i, st.Run.DefaultPalette[size_t(charts::colourIndex(i))]);
        else
            charts::SetSeriesColours(d, i, own);
        charts::HistoricFlags hf;
        hf.preview = true;
        hf.noAnimation = true;
        QString none;
        charts::AddHistoricSeries(d, target, 0, hf, QString(), none, QString(), QString(), {});
        // The added series is taken to be the last: with two series in the chart, index 1 is
        // coloured.
        if (chart0.SeriesCount() > 0)
            chart0.Series(chart0.SeriesCount() - 1).setColor(def.ChartColours[0]);
        usedColours.append(QString::number(def.ChartColours[0]));
        if (st.OneChartStacking == 1)
            stackLayoutSeries(chart0, chart0.SeriesCount() - 1, t);
    } else {
        charts::VoteChartFlags f;
        f.preview = true;
        f.layoutView = true;
        f.fadeIn = false;
        charts::BuildVoteChart(d, target, f);
        target.lblChartType()->setText(QStringLiteral("NORMAL"));
        if (chart0.SeriesCount() > 0)
            chart0.Series(0).setColor(def.ChartColours[0]);
        usedColours.append(QString::number(def.ChartColours[0]));
    }
    if (!historic)
        return;
    const charts::RunLoader loader = ZazudeRunLoader(st.PresentationFolder);
    for (int h = 0; h < sources.size(); ++h) {
        const auto &source = sources[h];
        // h still advances past a source with no name, so if the first is blank the second still
        // uses colour position 2. Position 0 belongs to the live vote.
        if (source.VoteName.isEmpty())
            continue;
        charts::SetSeriesColours(d, h + 1, source.Colour);
        QString voteFile = source.VoteName;
        const QString results = source.SourceFile.isEmpty()
            ? st.PresentationFolder + QStringLiteral("/votes.rec")
            : source.SourceFile;
        charts::HistoricFlags hf;
        hf.preview = true;
        hf.noAnimation = true;
        charts::AddHistoricSeries(d, target, 0, hf, results, voteFile, source.Date, source.Time, loader);
        if (entry.HistoricStacking == 1)
            stackLayoutSeries(chart0, h + 1, t);
    }
    // Sample counts stand in for a run that is not found: the legend being laid out stays.
    chart0.Legend().setVisible(true);
}

}  // namespace tallix::zazude
