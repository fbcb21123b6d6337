/*
 * Owns the result chart window and turns the state of the running vote into what the chart
 * builders read. form makes the window on first need, fillRunState copies the answers into m_run,
 * and drawResult picks the chart by vote type, adding earlier runs and correct-answer marks where
 * the definition asks for them. The window holds m_def and m_run by reference, so its key and
 * mouse handlers see changes made here. textRatingOps gives out such steps as callbacks that
 * capture this object and must not outlive it.
 */
#include "vote/forms/ResultChart.h"

#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/HistoricSeries.h"
#include "charts/PresentationColours.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "common/Trace.h"
#include "formats/VotesRec.h"
#include "platform/desk/Desk.h"
#include "vote/VoteRunState.h"

#include <QCoreApplication>
#include <QDir>

namespace tallix::vote {

namespace {
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
constexpr int kKindSequence = 2;
constexpr int kKindDynamic = 4;
constexpr int kShowAutomatically = 2;
constexpr int kStacked = 1;
}  // namespace

ResultChart::ResultChart(
    formats::VoteDefinition &def, VoteRunState &state, ResultChartHooks hooks, QObject *parent)
    : QObject(parent)
    , m_def(def)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("ResultChart"));
    m_run.DefaultPalette = formats::DefaultPalette();
}

ResultChart::~ResultChart()
{
    // A window that deleted itself on closing has left the pointer null, and deleting null does
    // nothing.
    delete m_form.data();
}

// Gives an empty rectangle when no slide show is found, which Form_Load tests for.
QRect ResultChart::slideShowRect()
{
    const auto show = desk::findWindowLike(kShowPattern);
    return show ? show->rect : QRect();
}

QImage ResultChart::slideShowPicture()
{
    const auto show = desk::findWindowLike(kShowPattern);
    return show ? desk::grabWindow(show->handle) : QImage();
}

// Makes the window when there is none, also after an earlier one was closed. It deletes itself on
// close, so a returned reference must not be kept beyond that.
FrmTChart &ResultChart::form()
{
    if (!m_form) {
        // The picture first: taking it keeps the events running, and the window must not be
        // half made meanwhile; one made meanwhile stands.
        QImage picture = prefetchedPicture();
        if (picture.isNull())
            picture = slideShowPicture();
        if (m_form)
            return *m_form;
        m_form = new FrmTChart(m_def, m_run, m_hooks);
        m_form->setAttribute(Qt::WA_DeleteOnClose);
        m_form->startMode = m_state.cmdMode;
        m_form->chartFade = m_state.chartFade;
        // m_run outlives the window, so marks and averages belonging to an earlier one are cleared
        // for the new one.
        m_run.CorrectAnswersShown = false;
        m_run.RankAverages.clear();
        m_form->Form_Load(slideShowRect(), picture);
    }
    return *m_form;
}

// Takes the slide's picture ahead of time so that form need not wait for it. m_prefetching keeps
// out a second call arriving through the events that run meanwhile, and the old picture is dropped
// first so that a failed attempt leaves none.
void ResultChart::prefetchSlidePicture()
{
    if (m_prefetching || !showSlide)
        return;
    m_prefetching = true;
    m_prefetched = QImage();
    m_prefetchedSlide = showSlide();
    const QImage picture = m_prefetchedSlide ? slideShowPicture() : QImage();
    m_prefetching = false;
    // A slide changed while the picture was taken leaves none.
    if (m_prefetchedSlide && showSlide() == m_prefetchedSlide)
        m_prefetched = picture;
}

QImage ResultChart::prefetchedPicture()
{
    // One taking still under way (the window is asked for inside its wait) is not waited for.
    if (m_prefetching || m_prefetched.isNull() || !showSlide || showSlide() != m_prefetchedSlide)
        return {};
    // Valid only for the slide it was taken on: a picture of slide 4 asked for on slide 5 is
    // refused above, and form takes a new one.
    return m_prefetched;
}

void ResultChart::fillRunState()
{
    m_run.Responses = m_state.keypadValues;
    // Keypads count from 1, and the range is cut to the values held: a keypadsHi of 50 with 40
    // values gives 40. Without a keypad number the upper bound serves as the count.
    m_run.FirstKeypad = qMax<qint32>(1, m_state.keypadsLo);
    m_run.LastKeypad = qMin<qint32>(m_state.keypadsHi, qint32(m_state.keypadValues.size()));
    m_run.KeypadCount = m_state.numKeypads > 0 ? m_state.numKeypads : m_state.keypadsHi;
    m_run.KeypadIncluded = QList<qint16>(m_run.Responses.size(), 1);
    // Sequence answers are kept per keypad; the builder reads them per iteration.
    const int iterations = qMax<int>(0, m_def.SequenceIterations);
    m_run.IterationResponses
        = QList<QList<float>>(iterations, QList<float>(m_run.Responses.size(), charts::kNoAnswer));
    for (qsizetype k = 0; k < m_state.sequenceValues.size() && k < m_run.Responses.size(); ++k) {
        const auto &row = m_state.sequenceValues[k];
        // Rows and columns change places: the answer of row 2 in iteration 1 lands in [1][2].
        // Iterations or keypads without a value keep kNoAnswer from the fill above.
        for (int s = 0; s < iterations && s < row.size(); ++s)
            m_run.IterationResponses[s][k] = row[s];
    }
}

// Returns false for a vote type it has no chart for, before a window is made for it.
bool ResultChart::drawResult()
{
    fillRunState();
    const int t = m_def.VoteType;
    if (t == charts::kTextVote) {
        buildTextChart();
        return true;
    }
    if (t == charts::kRankVote) {
        // The final chart takes the number after the last one: with charts 0 to 3 the count is 4,
        // so it becomes chart 4. Without a window it is chart 1.
        buildRatingChart(qMax(1, m_form ? m_form->chartCount() : 1), true);
        // From here on the window's keys may switch from chart 0 to the item charts.
        form().rankFinalChartPending = false;
        return true;
    }
    if (!charts::isPieType(t) && !charts::isColumnType(t) && !charts::isBarType(t))
        return false;
    auto &window = form();
    trace::stamp("chart_window_loaded");
    charts::VoteChartFlags flags;
    bool sequenceAnswers = false;
    // One value of 0 or more is enough to count as an answer; without any, a sequence vote is
    // drawn as a plain chart.
    for (const auto &iteration : std::as_const(m_run.IterationResponses))
        for (float v : iteration)
            sequenceAnswers = sequenceAnswers || v >= 0;
    if (m_def.VoteKind == kKindSequence && sequenceAnswers && !charts::isPieType(t)) {
        flags.seriesCount = qMax<int>(1, m_def.SequenceIterations);
        flags.withSecondChart = true;
    }
    const bool historic = drawsHistoricSeries(flags.withSecondChart);
    // The chart takes one colour per series; the answer colours come back afterwards.
    const auto answerColours = m_def.ChartColours;
    QList<qint32> usedColours;
    // The legend and the live colour must be set before the build, while the earlier runs need the
    // finished chart to be added to.
    if (historic)
        prepareHistoricLegend(window, usedColours);
    charts::BuildVoteChart(data(), window, flags);
    if (historic)
        addHistoricSeries(window, usedColours);
    m_def.ChartColours = answerColours;
    if (m_def.TickDisplay == kShowAutomatically)
        charts::AddCorrectAnswerMarks(data(), window);
    trace::stamp("chart_built");
    // A fade from 255 to 255 brings the window up at full strength at once.
    if (!window.isVisible())
        window.FadeWindow(255, 255, true);
    window.MakeTopMost();
    trace::stamp("chart_shown");
    return true;
}

bool ResultChart::drawsHistoricSeries(bool multiSeries) const
{
    // Earlier runs join only a chart with a single live series, and never a dynamic vote.
    return !multiSeries && m_def.VoteKind != kKindDynamic && m_def.HistoricCount > 0;
}

void ResultChart::prepareHistoricLegend(FrmTChart &window, QList<qint32> &usedColours)
{
    auto &legend = window.TChart(0).Legend();
    legend.setVisible(true);
    // One legend line per series: the live votes and each earlier meeting.
    legend.setLegendStyle(int(chart::LegendStyle::Series));
    // The live colour opens the list, so the colours picked for the earlier runs are chosen with
    // it in view.
    usedColours = {charts::SetSeriesColours(data(), 0, m_def.Historic.LiveVotesColour)};
    charts::ApplyLegendSettings(data(), window, 0, 0, true);
    // Emptied here and refilled as series are added, because the window's legend finds its names
    // through it.
    window.historicSeriesSources.clear();
}

void ResultChart::addHistoricSeries(FrmTChart &window, QList<qint32> &usedColours)
{
    const formats::HistoricSettings &entry = m_def.Historic;
    const int count = qMin<int>(m_def.HistoricCount, entry.Sources.size());
    const charts::RunLoader loader = charts::StoredRunLoader(m_state.presentationFolder);
    // Each earlier run is loaded over the live answers; the live run comes back at the end.
    const charts::ChartRunState live = m_run;
    const int t = m_def.VoteType;
    bool stacked = false;
    for (int i = 0; i < count; ++i) {
        const formats::HistoricSource &source = entry.Sources[i];
        if (source.VoteName.isEmpty())
            continue;
        auto &chart = window.TChart(0);
        // The count before adding is the index the new series will get.
        const int seriesNumber = chart.SeriesCount();
        const qint32 colour
            = charts::distinctSeriesColour(usedColours, seriesNumber, source.Colour, m_run.DefaultPalette);
        charts::SetSeriesColours(data(), seriesNumber, colour);
        // A source without a results file reads the presentation's own votes.rec.
        const QString resultsFile = source.SourceFile.isEmpty()
            ? QDir(m_state.presentationFolder).filePath(QStringLiteral("votes.rec"))
            : source.SourceFile;
        QString voteFile = source.VoteName;
        // Every earlier run is counted over the live vote's keypads, whatever came before it.
        m_run = live;
        // A run that could not be added uses up no colour and no legend entry. If source 0 fails
        // and source 1 succeeds, series 1 is recorded as source 1.
        if (!charts::AddHistoricSeries(
                data(), window, 0, {}, resultsFile, voteFile, source.Date, source.Time, loader))
            continue;
        usedColours.append(colour);
        window.historicSeriesSources.append(i);
        // The count is checked again, so that Series(seriesNumber) is reached only if the series
        // exists.
        if (entry.StackingOption == kStacked && seriesNumber < chart.SeriesCount()
            && (charts::isColumnType(t) || charts::isBarType(t))) {
            // Stacking is one arrangement for the whole chart: every bar series takes it.
            for (int k = 0; k <= seriesNumber; ++k) {
                auto &series = chart.Series(k);
                (charts::isBarType(t) ? series.asHorizBar() : series.asBar())
                    .setMultiBar(int(chart::MultiBar::Stacked));
            }
            stacked = true;
        }
    }
    m_run = live;
    // Stacking moves the bars, so the marks are placed after the last series is in and the live
    // run is back.
    if (stacked)
        charts::ApplyCustomMarkPositions(data(), window, m_def.AnswerCount);
}

void ResultChart::initChartColours(bool usePresentation)
{
    charts::PptPresentationSource presentation;
    charts::InitChartColours(data(), usePresentation, &presentation);
}

void ResultChart::readSlideTextFont()
{
    charts::PptPresentationSource presentation;
    charts::ReadSlideTextFont(data(), &presentation);
}

void ResultChart::buildTextChart()
{
    fillRunState();
    auto &window = form();
    charts::BuildTextChart(data(), window, {});
    window.MakeTopMost();
}

void ResultChart::buildRatingChart(int number, bool showNow)
{
    fillRunState();
    auto &window = form();
    // An item is built once; a later call for the same item finds its chart in place.
    if (window.hasChart(number) && window.TChart(number).SeriesCount() > 0) {
        // A chart built earlier without being shown is only brought into sight here.
        if (showNow)
            window.TChart(number).show();
        return;
    }
    charts::RankChartFlags flags;
    flags.show = showNow;
    charts::BuildRankChart(data(), window, number, flags);
    if (showNow)
        window.MakeTopMost();
}

// The callbacks that need the window ask form for it at each call instead of keeping a reference,
// so one closed in between is made anew.
TextRatingRun::ChartOps ResultChart::textRatingOps()
{
    TextRatingRun::ChartOps ops;
    ops.buildTextChart = [this] {
        buildTextChart();
    };
    ops.buildRatingChart = [this](int number, bool showNow) {
        buildRatingChart(number, showNow);
    };
    ops.hideMainChart = [this] {
        form().TChart(0).hide();
    };
    ops.prepareRatingWindow = [this] {
        auto &window = form();
        // While this is set, TChart_KeyDown does not open the item charts.
        window.rankFinalChartPending = true;
        // Shown but fully transparent; fadeInRatingWindow later raises it from 0 to 255.
        window.FadeWindow(0, 0, true);
        window.MakeTopMost();
    };
    ops.fadeInRatingWindow = [this] {
        form().FadeWindow(0, 255, true);
    };
    ops.markRatingItem = [this](int item) {
        // While items are rated chart 0 carries only the marker over the slide.
        auto &c0 = form().TChart(0);
        c0.Axis().setVisible(false);
        c0.Walls().setVisible(false);
        charts::MarkRankItem(data(), form(), 0, item);
    };
    ops.ratingItemScores = [this] {
        QList<double> scores;
        for (float a : std::as_const(m_run.RankAverages))
            scores.append(a);
        return scores;
    };
    ops.showItemCharts = [this] {
        auto &window = form();
        auto &c0 = window.TChart(0);
        c0.hide();
        // From now on chart 0 shows the distributions: with their axes.
        c0.Axis().setVisible(true);
        c0.Walls().setVisible(true);
        for (int k = 1; k < window.chartCount(); ++k)
            window.TChart(k).show();
        window.rankFinalChartPending = false;
    };
    ops.highlightItems = [this](const QList<int> &items) {
        auto &window = form();
        for (int item : items) {
            // Items count from 0, but chart 0 is the main chart, so item 0 is drawn in chart 1.
            // Items without a chart, series or point are passed over.
            const int k = item + 1;
            if (window.hasChart(k) && window.TChart(k).SeriesCount() > 0
                && window.TChart(k).Series(0).Count() > 0)
                window.TChart(k).Series(0).setPointColor(0, m_def.RateHighlightColour);
        }
    };
    ops.showChartWindow = [this] {
        auto &window = form();
        // The background is renewed before the window comes into sight.
        window.RefreshChartBackground(false, false, 0, false);
        window.FadeWindow(255, 255, true);
        window.MakeTopMost();
        window.GrabCursor();
    };
    return ops;
}

}  // namespace tallix::vote
