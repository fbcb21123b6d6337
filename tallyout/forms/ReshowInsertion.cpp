/*
 * Draws the votes listed in a reshow definition and exports them as pictures onto one slide.
 * ReshowRun::run reads the definition, then for each entry loads the vote and chooses its keypads
 * and stored run. With separate charts each window is exported as soon as it is drawn; with one
 * chart the first usable entry makes the window, later ones add a series, and the export follows
 * the loop. Both ways end in exportWindow, which clears the slide's earlier pictures once.
 */
#include "tallyout/forms/ReshowInsertion.h"

#include "charts/PresentationColours.h"
#include "charts/RankChart.h"
#include "charts/ReshowSeries.h"
#include "common/Files.h"
#include "formats/ZazudeFile.h"
#include "platform/chart/ChartSeries.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/Removal.h"
#include "tallyout/ReshowEntries.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/Tallyout.h"

#include <QDir>

#include <memory>
#include <vector>

namespace tallix::tallyout {

namespace {

// Votes whose series can stand beside another vote's on one chart.
bool drawnAsSeries(const formats::VoteDefinition &def)
{
    // Used for two decisions: a vote that fails this is left off a shared chart, and on a chart of
    // its own it gets no earlier runs beside it.
    return def.VoteType != charts::kTextVote && def.VoteType != charts::kRankVote && !def.isSequence()
        && !charts::isPieType(def.VoteType);
}

// Passed when a later vote joins the shared chart, which is still being built at that point and is
// exported only after the loop.
charts::HistoricFlags unseen()
{
    charts::HistoricFlags flags;
    flags.noAnimation = true;
    flags.stayHidden = true;
    return flags;
}

// Serves a single insertion: m_cleared is never reset, and the context is held by reference, so
// the object must not outlive it.
class ReshowRun
{
public:
    ReshowRun(const ReshowContext &context, int slideIndex)
        : m_ctx(context)
        , m_st(context.state)
        , m_slide(slideIndex)
    { }

    TallyoutEnd run(const QString &name);

private:
    // The picture(s) of the window, placed by entry `entry`'s slot and number.
    TallyoutEnd exportWindow(FormTChartDisplay &window, SlideWork &work, int entry);
    void message(const QString &text) const
    {
        if (m_ctx.message)
            m_ctx.message(text);
    }

    const ReshowContext &m_ctx;
    TallyoutState &m_st;
    const int m_slide;
    formats::ZazudeDefinition m_def;
    bool m_cleared = false;
};

TallyoutEnd ReshowRun::exportWindow(FormTChartDisplay &window, SlideWork &work, int entry)
{
    // The reshow definition's slots replace the vote's own, so that `entry` picks the right place
    // in them.
    work.Slots = m_def.ZazudeChartSlots;
    // Clearing waits until a chart is ready, so a run that fails earlier leaves the old pictures
    // alone. The flag then keeps later entries from deleting the pictures this run has just
    // inserted.
    if (!m_cleared) {
        // An earlier insertion's pictures give way to this one's.
        RemoveInsertedPictures(m_ctx.presentation.Slides().Item(m_slide));
        m_cleared = true;
    }
    return ExportPictures(window, m_ctx.presentation, m_slide, entry, work, InsertOptions{}, m_ctx.cancelled,
        m_ctx.message);
}

TallyoutEnd ReshowRun::run(const QString &name)
{
    const QString folder = m_st.PresentationFolder;
    const QString path = tallix::findFileNoCase(folder, name);
    if (!tallix::fileExists(path)) {
        message(QStringLiteral("Could not find ") + QDir::toNativeSeparators(folder + QLatin1Char('/') + name));
        return TallyoutEnd::DefinitionNotFound;
    }
    // A message does not by itself end the run; only a count of 0 or less does.
    const formats::ZazudeReadResult read = formats::ReadZazudeFile(path, m_def, ReshowReadOptions());
    if (read.message)
        message(read.message->text);
    if (read.count <= 0)
        return TallyoutEnd::Failed;
    // Keeps ZazudeChartSlots[i] within range: 5 entries with 4 slots give 4 passes.
    const int count = qMin<int>(read.count, m_def.ZazudeChartSlots.size());
    const bool oneChart = m_def.ShowOnOneChart;

    // The one chart and the entries drawn on it (their definitions and responses stay while it
    // is drawn).
    std::unique_ptr<FormTChartDisplay> one;
    // Held by pointer, so the SlideWork objects keep their addresses while the vector grows.
    std::vector<std::unique_ptr<SlideWork>> onOne;
    int lastOnOne = -1;
    QList<qint32> usedColours;

    for (int i = 0; i < count; ++i) {
        // Pictures of earlier entries stay on the slide when the run is cancelled here.
        if (m_ctx.cancelled && m_ctx.cancelled())
            return TallyoutEnd::Cancelled;
        auto work = std::make_unique<SlideWork>();
        charts::ChartData data{work->Vote, work->Run};
        charts::PptPresentationSource source;
        charts::InitChartColours(data, true, &source);

        const QString file = m_def.ZazudeChartSlots[i].VoteFile.trimmed();
        bool damaged = false;
        // The bare name test comes first, so a name with a folder in it never reaches
        // LoadVoteInfo.
        const bool found = tallix::isBareFileName(file)
            && formats::LoadVoteInfo(file, i, true, folder, work->Vote, m_def, m_ctx.message, &damaged);
        if (!found || damaged) {
            message(QStringLiteral("Vote info for ") + file + QStringLiteral(" not found"));
            return TallyoutEnd::DefinitionNotFound;
        }
        // Whether the vote wants PowerPoint's colours is known only once it is loaded, so the
        // colours are set again here, together with the slide's text font.
        if (work->Vote.Options.UsePowerPointColours) {
            charts::InitChartColours(data, true, &source);
            charts::ReadSlideTextFont(data, &source);
        }
        // value(i) gives an empty filter when the list is shorter than the entries, where [i]
        // would be out of range.
        const QString filter = m_def.ZazudeGroupFilters.value(i);
        EntryKeypads keypads = SelectEntryKeypads(folder, filter, m_def.GroupFilterType);
        // This outcome ends the insertion, and InsertAllSlides ends its whole run on it too.
        // Outcome::Missing below costs only the one entry.
        if (keypads.selection.outcome == GroupSelection::Outcome::NoResults) {
            message(keypads.selection.message);
            return TallyoutEnd::GroupResultsMissing;
        }
        if (keypads.selection.outcome == GroupSelection::Outcome::Missing) {
            // Never counted over another group's keypads: this chart is left out.
            message(keypads.selection.message);
            continue;
        }
        work->KeypadGroups = std::move(keypads.included);
        if (oneChart && !drawnAsSeries(work->Vote)) {
            message(file + QStringLiteral(" cannot be shown\r\non the same chart area"));
            continue;
        }

        const StoredRuns runs = ListStoredRuns(folder, work->Vote, file);
        if (!runs.opened) {
            message(QStringLiteral("Could not find ") + QDir::toNativeSeparators(runs.path));
            return TallyoutEnd::ResultsNotFound;
        }
        // Each entry chooses its own run.
        const int run = ChooseRun(m_st, runs, work->Vote.isSequence());
        QStringList missing;
        // Tells the collected lines in one message and empties the list, so the second call does
        // not repeat those of the first.
        const auto tellMissing = [&] {
            if (!missing.isEmpty())
                message(missing.join(QLatin1Char('\n')));
            missing.clear();
        };

        // Tests the window and not the index: if entry 0 was left out, entry 1 makes the chart.
        if (oneChart && one) {
            if (!LoadRunLine(runs, run, 0, *work))
                return ResultsMissing(m_st, file, m_ctx.message);
            const int series
                = charts::AddOneChartSeries(data, *one, i, unseen(), m_def.OneChartStacking == 1, usedColours);
            // A negative index means there is no series to give a legend text to.
            if (series >= 0)
                one->TChart(0).Series(series).setTitle(OneChartLegendText(filter));
            lastOnOne = i;
            onOne.push_back(std::move(work));
            continue;
        }

        auto window = std::make_unique<FormTChartDisplay>();
        PlaceChartWindow(*window, m_def.ZazudeChartSlots[i]);
        window->setAnimationInterval(0);
        // The entry's own earlier runs (the reshow definition's, else its vote definition's) are
        // added here, each with its legend text.
        const formats::ZazudeVoteEntry entry = m_def.ZazudeVoteEntries.value(i);
        // The condition covers both tests, so a shared chart and a vote not drawn as series have 0
        // sources and skip both steps below.
        const int sources = oneChart || !drawnAsSeries(work->Vote) ? 0 : m_def.HistoricSourceCounts.value(i);
        if (sources > 0)
            charts::SetSeriesColours(data, 0, entry.LiveVotesColour);
        if (oneChart)
            charts::SetSeriesColours(data, 0, work->Vote.ChartColours[0]);
        // Earlier runs are added by AddEarlierResults below, so the count loaded with the vote is
        // cleared before drawing.
        work->Vote.HistoricCount = 0;
        const bool drawn = window->DrawResults(*work, runs, run, folder, &missing);
        tellMissing();
        if (!drawn)
            return ResultsMissing(m_st, file, m_ctx.message);
        if (sources > 0) {
            window->AddEarlierResults(data, entry.HistoricSources, sources, entry.HistoricStacking, entry.Legend,
                folder, &missing);
            tellMissing();
        }
        if (oneChart) {
            window->ShowLegend(data, m_def.OneChartLegend);
            window->TChart(0).Series(0).setTitle(OneChartLegendText(filter));
            // The first vote's colour opens the list that AddOneChartSeries gets for each later
            // vote.
            usedColours.append(work->Vote.ChartColours[0]);
            one = std::move(window);
            lastOnOne = i;
            onOne.push_back(std::move(work));
            continue;
        }
        // Any result but Finished ends the run here, and the remaining entries are not drawn.
        const TallyoutEnd exported = exportWindow(*window, *work, i);
        if (exported != TallyoutEnd::Finished)
            return exported;
    }

    // Null when every entry was left out. Nothing is exported then, the slide's earlier pictures
    // stay, and the result is still Finished.
    if (one) {
        SlideWork &last = *onOne.back();
        // Done after the loop, because only now are all the series on the chart.
        if (m_def.OneChartStacking == 1)
            charts::FinishStackedChart({last.Vote, last.Run}, *one);
        one->HideOverfullLegend(count);
        // The one picture takes the last vote's place and number.
        PlaceChartWindow(*one, m_def.ZazudeChartSlots[lastOnOne]);
        // The window was first placed for the entry that made it. If entries 0 and 1 are drawn and
        // entry 2 is left out, lastOnOne is 1 and the picture goes to slot 1.
        return exportWindow(*one, last, lastOnOne);
    }
    return TallyoutEnd::Finished;
}

}  // namespace

TallyoutEnd InsertReshowResults(const ReshowContext &context, int slideIndex, const QString &name)
{
    return ReshowRun(context, slideIndex).run(name);
}

}  // namespace tallix::tallyout
