/*
 * Draws each vote of a reshow as a chart window over the running slide show. DisplayRun::run
 * measures the show, works out the list of votes, then takes them one by one: load the definition,
 * choose and load a run, filter the keypads, place the window, build the chart for the vote's
 * type. Every vote is loaded into the same Vote and Run of ZazudeState, so a vote must be built
 * and kept before the next is read. Windows are made on demand by window() and brought to the
 * front at the end; once the reshow has ended, drawing goes to a spare window.
 */
#include "zazude/forms/ZazudeDisplay.h"

#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/RankChart.h"
#include "charts/ReshowSeries.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeModes.h"
#include "common/VoteStatus.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tallix::zazude {

namespace {

const QString &kVoteFinished = result_word::VoteFinished;
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
// The colour index runs from 0 to 10: one chart holds at most 11 votes.
constexpr int kMaxOneChartVotes = 11;
constexpr int kMaxAnswers = 11;
// The frame a chart window gives up at the top and left of its slot.
constexpr double kFrameTop = 22;
constexpr double kFrameLeft = 4;

// Only trailing white space goes, so "talk.rsh  " is still recognised as a reshow definition by
// its ending.
QString trimRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// One reshow's run: the windows, the colours used on one chart, the vote being drawn.
class DisplayRun
{
public:
    DisplayRun(Zazude &zazude, const DisplaySources &sources)
        : m_z(zazude)
        , m_st(zazude.state())
        , m_src(sources)
    { }

    void run();

private:
    charts::ChartData data() { return charts::ChartData{m_st.Vote, m_st.Run}; }
    void fail(const QString &message);
    FormTChartDisplay &window(int i);
    void placeWindow(FormTChartDisplay &w, const formats::ZazudeChartSlot &slot);
    void messageWindow(int i, const QString &text);
    bool chooseRunAndLoad(int i, const QString &file, QString *refusal);
    void buildText(int i, const QString &file);
    void buildMultiSeries(int i);
    void buildRank(int i, const QString &file);
    void buildOrdinary(int i);
    void addHistoricSeries(int i);
    void showWindows();
    std::unique_ptr<charts::PresentationSource> presentation();
    // The reshow was ended (by a failure here, a chooser or a window).
    bool ended() const { return m_failed || m_z.ending(); }

    Zazude &m_z;
    ZazudeState &m_st;
    const DisplaySources &m_src;
    QRect m_show;
    int m_count = 0;
    bool m_single = false;
    // The colours of the series on the one chart, as numbers.
    QList<qint32> m_usedColours;
    bool m_failed = false;
    std::unique_ptr<FormTChartDisplay> m_spare;
};

// Ends the whole reshow. The word is written before the end handler runs, and m_failed is set even
// when the handlers are missing or return, so ended() stops the loop in run() and window() stops
// making real windows.
void DisplayRun::fail(const QString &message)
{
    if (!message.isEmpty())
        prompt().msgBox(message, Msg::OkOnly);
    if (m_src.end.writeVoteStatus)
        m_src.end.writeVoteStatus(kVoteFinished);
    if (m_src.end.endZazude)
        m_src.end.endZazude();
    m_failed = true;
}

std::unique_ptr<charts::PresentationSource> DisplayRun::presentation()
{
    return m_src.presentation ? m_src.presentation() : nullptr;
}

// Gives a usable window even after the reshow has ended, so the chart builders need no test of
// their own.
FormTChartDisplay &DisplayRun::window(int i)
{
    if (ended()) {
        // The reshow ended while a chart was drawn: the rest is drawn on a window never shown.
        if (!m_spare) {
            m_spare = std::make_unique<FormTChartDisplay>(m_z);
            // Empty handlers: the spare window can neither end the reshow again nor watch the
            // show.
            m_spare->setReshowEnd({});
            m_spare->setShowProbe({});
        }
        return *m_spare;
    }
    while (m_z.ChartWindows.size() <= i)
        m_z.ChartWindows.append(nullptr);
    // The QPointer turns null when its window is destroyed; such a place gets a new window.
    if (!m_z.ChartWindows[i]) {
        auto *w = new FormTChartDisplay(m_z);
        if (m_src.animationInterval >= 0)
            w->setAnimationInterval(m_src.animationInterval);
        w->setSlideShowPicture(m_st.SlideShowPicture, m_show);
        w->setReshowEnd(m_src.end);
        if (m_src.showProbe)
            w->setShowProbe(m_src.showProbe);
        m_z.ChartWindows[i] = w;
        w->Form_Load();
    }
    return *m_z.ChartWindows[i];
}

// Slot values are fractions of the show's rectangle. The window is placed first because the chart
// takes its size from it.
void DisplayRun::placeWindow(FormTChartDisplay &w, const formats::ZazudeChartSlot &slot)
{
    forms::PowerPointWindows::PlaceOnRect(&w, m_show, slot.Top, slot.Left, slot.Height, slot.Width, false);
    w.TChart(0).setGeometry(0, 0, w.width(), w.height());
}

// Puts a text where the vote's chart would be. The window is hidden while it is set up; callers
// that go on leave it to showWindows, callers that return at once fade it in themselves.
void DisplayRun::messageWindow(int i, const QString &text)
{
    auto &w = window(i);
    w.MakeTopMost();
    w.hide();
    if (i < m_st.ZazudeChartSlots.size())
        placeWindow(w, m_st.ZazudeChartSlots[i]);
    w.RefreshChartBackground(false, false, 0, true);
    w.ShowErrorMessage(text, m_st.Vote.GraphFontColour);
}

// Has the vote's runs listed, which sets the run number, then loads the chosen run. False with a
// refusal text means the vote type cannot share one chart; false without one means no run was
// found.
bool DisplayRun::chooseRunAndLoad(int i, const QString &file, QString *refusal)
{
    auto &def = m_st.Vote;
    const bool flag = m_src.readHistoryFlag ? m_src.readHistoryFlag() : true;
    auto list = [&](RunKind kind) {
        if (m_src.listVoteRuns)
            m_src.listVoteRuns(kind, file, flag);
    };
    Q_UNUSED(i);
    if (def.VoteKind == formats::vote_kind::Sequence) {
        // Zero here overrides the definition just loaded: run() adds correct-answer marks only
        // above 0.
        def.TickDisplay = 0;
        list(RunKind::Sequence);
        return m_src.loadAllVoteResults && m_src.loadAllVoteResults(file);
    }
    if (def.VoteType == charts::kTextVote) {
        // Refused before the runs are listed, so nobody has to choose a run that will not be
        // drawn.
        if (m_st.ShowOnOneChart) {
            *refusal = QStringLiteral("Multiple Text charts");
            return false;
        }
        list(RunKind::Text);
        return m_src.loadDisplayResults && m_src.loadDisplayResults(file, QString());
    }
    if (def.VoteType == charts::kRankVote) {
        if (m_st.ShowOnOneChart) {
            *refusal = QStringLiteral("Multiple Rating charts");
            return false;
        }
        def.TickDisplay = 0;
        list(RunKind::Rating);
        // Item 1 only tells whether the run exists; buildRank loads each item again. A run number
        // of -1 or 0 counts as run 1.
        return m_src.loadVoteResults && m_src.loadVoteResults(file, 1, qMax(1, m_st.ZazudeRunNumber));
    }
    if (m_st.ShowOnOneChart && charts::isPieType(def.VoteType)) {
        *refusal = QStringLiteral("Multiple Pie and Donut charts");
        return false;
    }
    list(RunKind::Chart);
    return m_src.loadDisplayResults && m_src.loadDisplayResults(file, QString());
}

// The builder asks for its sets by an index from 0 while the sub-votes are numbered from 1: set 0
// loads sub-vote 1. Without a loader each set counts as loaded.
void DisplayRun::buildText(int i, const QString &file)
{
    auto &w = window(i);
    charts::TextChartFlags flags;
    flags.keepKeypadSelection = false;
    charts::BuildTextChartSets(data(), w, flags, qMax<int>(0, m_st.Vote.TextSetCount), [&](int s) {
        return !m_src.loadSubvoteResults || m_src.loadSubvoteResults(file, s + 1);
    });
    w.setVoteType(FormTChartDisplay::kText);
}

void DisplayRun::buildMultiSeries(int i)
{
    auto &w = window(i);
    const auto &def = m_st.Vote;
    charts::BuildMultiSeriesChart(data(), w, def.SequenceDisplay, def.SequenceIterations, false, true, false);
    w.setVoteType(FormTChartDisplay::kMultiSeries);
    w.RefreshChartBackground(false, false, 0, false);
}

// Loads and draws the rated items one after the other, each from the same run. An item whose
// results are not found is left out, and the rest are still drawn.
void DisplayRun::buildRank(int i, const QString &file)
{
    auto &w = window(i);
    auto &def = m_st.Vote;
    auto &run = m_st.Run;
    run.RankAverages.clear();
    for (int k = 1; k <= def.RateItemCount; ++k) {
        // Wiped before each item, so answers to the previous item cannot stay behind where the
        // load fills in nothing.
        std::fill(run.Responses.begin(), run.Responses.end(), charts::kNoAnswer);
        if (m_src.loadVoteResults && m_src.loadVoteResults(file, k, qMax(1, m_st.ZazudeRunNumber))) {
            charts::RankChartFlags flags;
            flags.show = true;
            flags.keepKeypadSelection = true;
            charts::BuildRankChart(data(), w, k, flags);
        }
    }
    w.RefreshChartBackground(false, false, 0, false);
    w.setVoteType(FormTChartDisplay::kRank);
    w.TChart(0).hide();
    for (int k = 1; k < w.chartCount(); ++k)
        w.TChart(k).show();
    w.FadeWindow(255, 255, true);
    charts::ApplyPointColours(data(), w);
}

void DisplayRun::addHistoricSeries(int i)
{
    auto &w = window(i);
    if (i >= m_st.ZazudeVoteEntries.size())
        return;
    const auto &entry = m_st.ZazudeVoteEntries[i];
    charts::AddSourceSeries(data(), w, entry.HistoricSources, m_st.HistoricSourceCounts.value(i),
        entry.HistoricStacking, {}, m_src.historicLoader);
}

// Draws a vote that is neither text, rating nor sequence, in its own window or as one more series
// on the chart in window 0. On one chart the first vote builds the chart, the later ones only add
// to it and the last finishes it.
void DisplayRun::buildOrdinary(int i)
{
    auto &def = m_st.Vote;
    const bool oneChart = m_st.ShowOnOneChart;
    const bool last = i == m_count - 1;
    const bool historic = m_st.HistoricSourceCounts.value(i) > 0;
    if (oneChart && i == 0) {
        charts::SetSeriesColours(data(), 0, def.ChartColours[0]);
        m_st.Run.CurrentLegend = m_st.OneChartLegend;
        charts::ApplyLegendSettings(data(), window(0), 0, 0, false);
    }
    if (historic && i < m_st.ZazudeVoteEntries.size()) {
        charts::SetSeriesColours(data(), 0, m_st.ZazudeVoteEntries[i].LiveVotesColour);
        auto &w = window(i);
        w.TChart(0).Legend().setVisible(true);
        w.TChart(0).Legend().setLegendStyle(int(chart::LegendStyle::Series));
        m_st.Run.CurrentLegend = m_st.ZazudeVoteEntries[i].Legend;
        charts::ApplyLegendSettings(data(), w, 0, i, false);
    }
    if (oneChart && i >= 1) {
        auto &w0 = window(0);
        charts::AddOneChartSeries(data(), w0, i, {}, m_st.OneChartStacking == 1, m_usedColours);
        if (m_st.OneChartStacking == 1 && last)
            charts::FinishStackedChart(data(), w0);
        if (last)
            w0.FadeWindow(0, 255, true);
        return;
    }
    auto &w = window(i);
    charts::VoteChartFlags flags;
    flags.seriesCount = 1;
    flags.keepKeypadSelection = true;
    // With three votes on one chart the first does not fade in and the third does it through
    // w0.FadeWindow; if the third is skipped, showWindows does. A lone vote fades in here.
    flags.fadeIn = !(oneChart && i == 0 && m_count > 1);
    charts::BuildVoteChart(data(), w, flags);
    if (oneChart && w.TChart(0).SeriesCount() > 0)
        w.TChart(0).Series(0).setColor(def.ChartColours[0]);
    w.setVoteType(FormTChartDisplay::kNormal);
    m_usedColours.append(def.ChartColours[0]);
    if (historic)
        addHistoricSeries(i);
}

// Brings the windows to the front. In a summed display nothing has been drawn yet, and window()
// creates the missing ones here.
void DisplayRun::showWindows()
{
    if (m_z.ChartWindows.isEmpty() || ended())
        return;
    window(0).GrabCursor();
    const int shown = m_st.ShowOnOneChart ? 1 : m_count;
    for (int i = 0; i < shown && !ended(); ++i) {
        auto &w = window(i);
        w.MakeTopMost();
        if (!w.isVisible())
            w.FadeWindow(255, 255, true);
        w.raise();
        w.activateWindow();
        w.setFocus();
        // Window 0 took the cursor above; with several windows it is shown and released again.
        if (!m_st.ShowOnOneChart && m_count > 1) {
            m_z.ParkMouseCursor();
            forms::ShowMouseCursor();
            desk::releaseCursor();
        }
    }
}

void DisplayRun::run()
{
    forms::HideMouseCursor();
    m_show = m_src.showRect ? m_src.showRect() : QRect();
    // An empty rectangle has to stop here: slot fractions are later worked out by dividing by its
    // height and width.
    if (m_show.width() <= 0 || m_show.height() <= 0) {
        fail(QStringLiteral(
            "The slide show window could not be measured: the charts cannot be placed over it."));
        return;
    }

    // 1. One vote, or the votes of a reshow definition.
    const QString name = trimRight(m_st.CommandFileName);
    m_single = !name.endsWith(QStringLiteral(".rsh"), Qt::CaseInsensitive);
    if (m_single) {
        m_count = 1;
        // A single vote goes through the same loop as a definition, with slot 0 and a default
        // entry in place of what a definition would give.
        m_st.ZazudeChartSlots = QList<formats::ZazudeChartSlot>(2);
        m_st.ZazudeGroupFilters = QStringList(2);
        m_st.ZazudeChartSlots[0].VoteFile = name;
        if (m_st.ZazudeVoteEntries.isEmpty())
            m_st.ZazudeVoteEntries.append(formats::ZazudeVoteEntry{});
    } else {
        const QString path = m_st.PresentationFolder + QLatin1Char('/') + name;
        const QString found = isBareFileName(name) ? findFileNoCase(m_st.PresentationFolder, name) : QString();
        if (found.isEmpty() || !QFileInfo(found).isFile()) {
            fail(QStringLiteral("Could not find ") + path);
            return;
        }
        m_count = m_src.readZazudeFile ? m_src.readZazudeFile(found) : 0;
        if (m_count <= 0) {
            fail(QStringLiteral("The reshow ") + name + QStringLiteral(" holds no votes to show."));
            return;
        }
        // The loop indexes the slots by vote: a count of 5 with 4 slots is cut to 4, and missing
        // group filters become empty ones.
        m_count = qMin<int>(m_count, m_st.ZazudeChartSlots.size());
        while (m_st.ZazudeGroupFilters.size() < m_count)
            m_st.ZazudeGroupFilters.append(QString());
    }

    // 2. Colours, and the windows.
    {
        auto source = presentation();
        charts::InitChartColours(data(), true, source.get());
    }
    m_usedColours.clear();
    while (m_z.ChartWindows.size() < m_count)
        m_z.ChartWindows.append(nullptr);

    if (m_st.ShowOnOneChart && m_count > kMaxOneChartVotes) {
        auto &w = window(0);
        messageWindow(0, OneChartRefusal(QStringLiteral("More than %1 votes").arg(kMaxOneChartVotes)));
        w.FadeWindow(0, 255, true);
        return;
    }

    // 3. A summed display loads no vote.
    if (m_st.ShowSummed == 1) {
        showWindows();
        return;
    }

    for (int i = 0; i < m_count; ++i) {
        if (ended())
            return;
        const QString file = m_st.ZazudeChartSlots[i].VoteFile;
        auto &def = m_st.Vote;
        // The vote in the state still holds the previous definition. These fields are cleared
        // before the load, so values the loader sets stand.
        def.GraphFontUnderline = false;
        def.GraphFontStrikethru = false;
        def.TickDisplay = 0;
        while (m_st.HistoricSourceCounts.size() <= m_count)
            m_st.HistoricSourceCounts.append(0);
        def.Options.BarSpacing = {0.0};
        def.Options.BarDepth = {0};

        // A single vote brings its own chart box into slot 0; the votes of a definition keep the
        // slots the definition gave them.
        const DisplaySources::VoteInfoRead read = isBareFileName(file) && m_src.loadVoteInfo
            ? m_src.loadVoteInfo(file, i, !m_single)
            : DisplaySources::VoteInfoRead{};
        // A missing definition ends the whole reshow; a damaged one below costs only that vote.
        if (!read.found) {
            fail(QStringLiteral("Vote info for ") + file + QStringLiteral(" not found"));
            return;
        }
        // Overwritten by each vote, so the last definition read decides.
        m_st.ZazudeOnFinish = def.OnFinish;
        const bool tooMany = def.AnswerCount < 0 || def.AnswerCount > kMaxAnswers;
        if (tooMany) {
            prompt().msgBox(QStringLiteral("The vote ") + file
                    + QStringLiteral(" holds %1 answers; at most %2 can be shown.")
                          .arg(def.AnswerCount)
                          .arg(kMaxAnswers),
                Msg::OkOnly);
        }
        // On one chart the votes after the first have no window of their own, so no text is put up
        // for them.
        if (tooMany || read.damaged) {
            // The reader has said why; the vote's place shows that it is not drawn.
            if (!(m_st.ShowOnOneChart && i >= 1))
                messageWindow(i, VotesNotFoundText(file));
            continue;
        }
        if (m_st.ShowOnOneChart) {
            def.Options.BarSpacing = {0.0};
            // A font size of 20 becomes 12, and 18 becomes 11 after rounding.
            def.GraphFontSize = qint16(qRound(def.GraphFontSize * 0.6));
        }
        if (def.Options.UsePowerPointColours) {
            auto source = presentation();
            charts::InitChartColours(data(), true, source.get());
            charts::ReadSlideTextFont(data(), source.get());
        }
        if (m_st.HistoricSourceCounts.value(i) > 0)
            def.GraphPlotting = 0;
        if (m_st.ShowOnOneChart && i == 0) {
            auto &legend = window(0).TChart(0).Legend();
            legend.setVisible(true);
            legend.setLegendStyle(int(chart::LegendStyle::Series));
            auto &font = legend.Font();
            font.setName(def.GraphFontName);
            font.setSize(def.GraphFontSize);
            font.setBold(def.GraphFontBold);
            font.setItalic(def.GraphFontItalic);
        }

        QString refusal;
        const bool found = chooseRunAndLoad(i, file, &refusal);
        if (ended())
            return;
        if (!refusal.isEmpty()) {
            auto &w = window(i);
            messageWindow(i, OneChartRefusal(refusal));
            w.FadeWindow(0, 255, true);
            return;
        }
        if (!found) {
            if (!(m_st.ShowOnOneChart && i >= 1))
                messageWindow(i, VotesNotFoundText(file));
            continue;
        }

        // The keypad choice works on the loaded run, so it comes after the load and before the
        // chart is built. A single vote counts every keypad; each vote of a definition has its own
        // group filter.
        if (m_single) {
            if (m_src.includeAllKeypads)
                m_src.includeAllKeypads();
        } else if (m_src.applyGroupFilter) {
            m_src.applyGroupFilter(m_st.ZazudeGroupFilters.value(i));
        }
        if (!(m_st.ShowOnOneChart && i >= 1)) {
            auto &slot = m_st.ZazudeChartSlots[i];
            const double H = m_show.height();
            const double W = m_show.width();
            // The top and left edges move in while the bottom and right ones stay. On a show 1100
            // pixels high 22 pixels are 0.02: Top 0.10 and Height 0.50 become 0.12 and 0.48, still
            // ending at 0.60.
            slot.Height -= float(kFrameTop / H);
            slot.Top += float(kFrameTop / H);
            slot.Width -= float(kFrameLeft / W);
            slot.Left += float(kFrameLeft / W);
            auto &w = window(i);
            w.MakeTopMost();
            w.hide();
            placeWindow(w, slot);
        }

        if (def.VoteType == charts::kTextVote)
            buildText(i, file);
        else if (def.VoteType == charts::kRankVote)
            buildRank(i, file);
        else if (def.VoteKind == formats::vote_kind::Sequence)
            buildMultiSeries(i);
        else
            buildOrdinary(i);

        // Votes on one chart share window 0, and the marks go on once, with the last vote.
        const int target = m_st.ShowOnOneChart ? 0 : i;
        if (def.TickDisplay > 0 && (!m_st.ShowOnOneChart || i == m_count - 1))
            charts::AddCorrectAnswerMarks(data(), window(target));
        // Hands the window its vote and run before the next round overwrites them in the state.
        // The one chart keeps those of the first vote.
        if (!(m_st.ShowOnOneChart && i >= 1))
            window(i).keepVote(def, m_st.Run);
    }
    showWindows();
}

}  // namespace

QString OneChartRefusal(const QString &what)
{
    return what + QStringLiteral("\r\ncannot be shown\r\non the same chart area");
}

QString VotesNotFoundText(const QString &file)
{
    return QStringLiteral("Votes could not be found for ") + file;
}

bool ReadHistoryFlag(const QString &addinFolder)
{
    const QString path = joinPath(addinFolder, QStringLiteral("history.txt"));
    if (!fileExists(path))
        return true;
    RecordReader reader = RecordReader::fromFile(path);
    const QString field = reader.readString().trimmed();
    if (!reader.ok() || field.isEmpty())
        return true;
    return reader.ok() ? RecordReader(field).readBool() : true;
}

void GrabSlideShow(Zazude &zazude)
{
    zazude.ResetWindowLists();
    const auto show = desk::findWindowLike(kShowPattern);
    if (!show || show->handle <= 0)
        return;
    // A failed grab gives a null image, which must not replace a picture taken earlier.
    const QImage picture = desk::grabWindow(show->handle);
    if (!picture.isNull())
        zazude.state().SlideShowPicture = picture;
}

void RunZazudeDisplayFrom(Zazude &zazude, const DisplaySources &sources)
{
    DisplayRun(zazude, sources).run();
}

void RunZazudeDisplay(Zazude &zazude)
{
    const DisplaySources sources = DefaultDisplaySources(zazude);
    // Taken before the chart windows cover the show, and only when the state has no picture yet.
    if (zazude.state().SlideShowPicture.isNull())
        GrabSlideShow(zazude);
    RunZazudeDisplayFrom(zazude, sources);
}

}  // namespace tallix::zazude
