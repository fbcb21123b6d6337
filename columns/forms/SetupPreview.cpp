/*
 * Keeps a chart of the vote being edited inside a set-up window. The section first builds the
 * frame, the loader for earlier runs and the chart window; each refresh then gathers the vote, the
 * run and the loader into one input, clears the chart and builds it anew by vote type and kind.
 * Painting uses a copy of the definition, and the one change meant to last is made to the edited
 * vote itself. Results files for historic series are kept parsed between refreshes. A refresh
 * before the section is built does nothing.
 */
#include "columns/forms/SetupPreview.h"

#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "columns/ColumnsState.h"
#include "columns/forms/VoteSetup.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QResizeEvent>

#include <cmath>

namespace tallix::columns {

using namespace tallix::chart;

namespace {

constexpr int kSequenceTopPixels = 16;  // 240 twips
constexpr int kSequenceLeftPixels = 8;  // 120 twips
// The two stacking numbers belong to different scales: this one is the vote's own option, the next
// is the value handed to the chart's setMultiBar.
constexpr int kStacked = 1;
constexpr int kMultiBarStacked = 2;
constexpr int kMaxPreviewFontSize = 16;
constexpr int kMaxRateBars = 11;
// 65535 is 255 + 255 * 256: full red in the lowest byte and full green in the next.
constexpr qint32 kYellow = 65535;

// Accepts both kinds of separator: "votes\day/q1" gives "q1". A path that ends in a separator
// gives an empty name.
QString namePart(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.section(QLatin1Char('/'), -1);
}

}  // namespace

// ---- the chart window

PreviewChartWindow::PreviewChartWindow(QWidget *parent)
    : charts::ChartWindow(parent)
{
    setObjectName(QStringLiteral("PreviewChartWindow"));
    // The base class loaded element 0 before this class existed.
    TChart(0).setObjectName(controlName(QStringLiteral("TChart"), 0));
    setAnimationInterval(0);
    setMinimumSize(160, 100);
}

// Nothing is faded and a request to hide is ignored. The window is shown at once, but just when
// its parent is already on screen, so a chart built early does not appear ahead of the window
// around it.
void PreviewChartWindow::FadeWindow(int, int, bool show)
{
    if (show && !isVisible() && parentWidget() && parentWidget()->isVisible())
        this->show();
}

// Gives each chart loaded later the same treatment as the constructor gives chart 0, then
// announces it so that listeners can connect to it.
void PreviewChartWindow::chartLoaded(int index, chart::TChart &chart)
{
    chart.setObjectName(controlName(QStringLiteral("TChart"), index));
    chart.setAnimationInterval(0);
    emit chartReady(index, chart);
}

void PreviewChartWindow::resizeEvent(QResizeEvent *event)
{
    charts::ChartWindow::resizeEvent(event);
    // A second chart is placed by the sequence branch; otherwise the chart fills the window.
    if (chartCount() != 1)
        return;
    TChart(0).setGeometry(rect());
    // Texts placed in pixels of the chart (a text vote's samples) keep their places across it.
    const QSize was = m_textsPlacedAt;
    // An empty size means no texts have been placed yet; it would also be the divisor below.
    if (was.width() <= 0 || was.height() <= 0 || was == size())
        return;
    m_textsPlacedAt = size();
    auto &tools = TChart(0).Tools();
    for (int k = 0; k < tools.Count(); ++k) {
        auto &tool = tools.Items(k);
        // Other tools are not moved; the scaling is for texts alone.
        if (tool.ToolType() != int(chart::ToolType::Annotation))
            continue;
        auto &shape = tool.asAnnotation().Shape();
        // A text at 40 in a window 200 wide moves to 60 when the width becomes 300. Each resize
        // scales from the size before it, which is why the new size is stored first.
        shape.setLeft(int(std::lround(shape.Left() * double(width()) / was.width())));
        shape.setTop(int(std::lround(shape.Top() * double(height()) / was.height())));
    }
    // Placed while the window was smaller, texts may have come to cover one another.
    charts::keepSampleTextsApart(TChart(0), m_textsPlaced);
}

// ---- results files

const ResultsFileCache::Parsed *ResultsFileCache::parsed(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    const QString key = info.absoluteFilePath();
    for (const Parsed &p : std::as_const(m_files)) {
        // Path, size and time of change must all agree; a file rewritten since the last read is
        // parsed again.
        if (p.path == key && p.size == info.size() && p.modified == info.lastModified())
            return &p;
    }
    // The outdated entry goes before the file is opened, so a failed read leaves nothing behind
    // and the next call tries again.
    m_files.removeIf([&](const Parsed &p) { return p.path == key; });
    QFile file(key);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    Parsed p;
    p.path = key;
    // Size and time are taken before the content is read. If the file changes in between, the next
    // lookup finds a difference and reads it again.
    p.size = info.size();
    p.modified = info.lastModified();
    p.bytes = file.readAll();
    p.runs = formats::ListRuns(p.bytes);
    ++m_reads;
    m_files.append(std::move(p));
    // The pointer leads into the cache's own list, so use it before the next call that may add or
    // remove an entry.
    return &m_files.last();
}

bool ResultsFileCache::load(const QString &voteFile, const QString &resultsFile, const QString &date,
    const QString &time, charts::ChartRunState &run)
{
    const Parsed *file = parsed(resultsFile);
    if (!file)
        return false;
    const formats::RunEntry *found = nullptr;
    for (const formats::RunEntry &entry : file->runs) {
        // Just the stored name is cut down to its last part, so voteFile has to come without a
        // folder.
        if (namePart(entry.VoteName).compare(voteFile, Qt::CaseInsensitive) != 0)
            continue;
        // Each run of the vote replaces the one before until date and time both match. With runs
        // at 10:00, 11:00 and 12:00 of one day, asking for 11:00 gives that run, and asking for
        // 13:00 gives the last one, 12:00.
        found = &entry;
        if (entry.Date == date && entry.Time == time)
            break;
    }
    if (!found)
        return false;
    return charts::TakeStoredRun(formats::ReadRun(file->bytes, *found), run);
}

// ---- the rebuild

namespace {

// The chart is used again for each refresh, so whatever an earlier vote type may have set, such as
// an inverted or fixed axis, has to be put back before the next build.
void clearChart(TChart &c)
{
    c.Tools().Clear();
    c.RemoveAllSeries();
    c.Axis().Left().Labels().Clear();
    c.Axis().Left().setVisible(false);
    c.Axis().Left().setInverted(false);
    c.Axis().Bottom().Labels().Clear();
    c.Axis().Bottom().setVisible(false);
    c.Aspect().setView3D(true);
    c.Axis().Left().setAutomatic(true);
    c.Axis().Bottom().setAutomatic(true);
}

// The flags shared by all previews are fixed here; callers vary the series count, the second chart
// and the two keep options.
charts::VoteChartFlags previewFlags(int seriesCount, bool secondChart, bool keepFilter, bool keepCounts)
{
    charts::VoteChartFlags f;
    f.seriesCount = seriesCount;
    f.withSecondChart = secondChart;
    f.preview = true;
    f.keepKeypadSelection = keepFilter;
    f.layoutView = true;  // embedded: the editor is neither hidden, faded, sized nor raised
    f.keepCounts = keepCounts;
    f.forPicture = false;
    f.fixedValueScale = false;
    f.fadeIn = true;
    return f;
}

// A rate vote is drawn as vote type 5 with its items standing in for answers, at most 11 of them:
// 15 items show 11 bars.
void buildRate(charts::ChartData paint, formats::VoteDefinition &def, PreviewChartWindow &window)
{
    auto &p = paint.def;
    p.VoteType = 5;
    p.AnswerCount = qint16(qMin<int>(p.RateItemCount, kMaxRateBars));
    p.MarksStyle = 1;
    charts::BuildVoteChart(paint, window, previewFlags(1, false, false, false));
    auto &c = window.TChart(0);
    c.Axis().Left().setVisible(false);
    c.Axis().Bottom().setVisible(false);
    // Written to the edited vote rather than to the painted data, and done before the series
    // check, so it holds even if no series was built.
    if (def.RateBarColour == 0)
        def.RateBarColour = kYellow;  // lasting: a bar colour of black becomes yellow
    p.RateBarColour = def.RateBarColour;
    if (c.SeriesCount() == 0)
        return;
    auto &s = c.Series(0);
    // With another fill style the brush keeps its colour, and the bar colour reaches the points
    // alone.
    if (p.Options.FillStyle == 0)
        s.asHorizBar().BarBrush().setColor(p.RateBarColour);
    for (int j = 0; j < s.Count(); ++j)
        s.setPointColor(j, p.RateBarColour);
    s.setColorEachPoint(false);
}

// Display 1 draws one series per iteration, at least one, and asks for a second chart; other
// displays draw a single series in one chart.
void buildSequence(charts::ChartData paint, PreviewChartWindow &window, QWidget *frame, bool keepFilter)
{
    const auto &p = paint.def;
    if (p.SequenceDisplay == 1)
        charts::BuildVoteChart(
            paint, window, previewFlags(qMax<int>(1, p.SequenceIterations), true, keepFilter, false));
    else
        charts::BuildVoteChart(paint, window, previewFlags(1, false, keepFilter, false));
    const QSize area = frame ? frame->size() : window.size();
    QPoint at(kSequenceLeftPixels, kSequenceTopPixels);
    // The place is measured from the frame's corner, but charts are positioned within the window.
    // With the window at (4, 20) in the frame, (8, 16) becomes (4, -4). The frame must be an
    // ancestor of the window for this mapping.
    if (frame && frame != &window)
        at = window.mapFrom(frame, at);
    // A frame of 400 by 300 gives charts of 380 by 270. Both charts get the same rectangle and lie
    // one over the other.
    const QRect place(at, QSize(int(0.95 * area.width()), int(0.9 * area.height())));
    for (int i = 0; i <= 1 && window.hasChart(i); ++i)
        window.TChart(i).setGeometry(place);
}

void buildWithHistory(charts::ChartData paint, PreviewChartWindow &window, const PreviewInput &input,
    bool keepCounts, bool keepFilter)
{
    auto &p = paint.def;
    auto &run = paint.run;
    // The live series gets its own colour just when earlier runs are to stand beside it, and
    // before the build that uses it.
    if (p.HistoricCount > 0)
        charts::SetSeriesColours(paint, 0, p.Historic.LiveVotesColour);
    charts::BuildVoteChart(paint, window, previewFlags(1, false, keepFilter, keepCounts));
    // The stored count may be larger than the list of sources, so the smaller of the two limits
    // the loop.
    const int sources = qMin<int>(p.HistoricCount, p.Historic.Sources.size());
    if (sources <= 0)
        return;
    // Each earlier run is read over the live run; the live run (and its counts) comes back.
    const charts::ChartRunState live = run;
    const int t = p.VoteType;
    charts::HistoricFlags flags;
    flags.preview = true;
    flags.noAnimation = true;  // the live series does not grow in the preview either
    for (int i = 0; i < sources; ++i) {
        const formats::HistoricSource &source = p.Historic.Sources[i];
        // Each source starts from the live run again, so nothing of the previous source's run is
        // left in the next.
        run = live;
        // Colour slot 0 belongs to the live votes, so source 0 takes slot 1, source 1 slot 2 and
        // so on.
        charts::SetSeriesColours(paint, i + 1, source.Colour);
        QString voteFile = source.VoteName;
        charts::AddHistoricSeries(paint,
            window,
            0,
            flags,
            source.SourceFile,
            voteFile,
            source.Date,
            source.Time,
            input.historicLoader);
        if (p.Historic.StackingOption == kStacked) {
            auto &c = window.TChart(0);
            if (i < c.SeriesCount()) {
                if (charts::isColumnType(t))
                    c.Series(i).asBar().setMultiBar(kMultiBarStacked);
                else if (charts::isBarType(t))
                    c.Series(i).asHorizBar().setMultiBar(kMultiBarStacked);
            }
        }
    }
    run = live;
}

void finishByType(charts::ChartData paint, PreviewChartWindow &window, int voteType, int marksStyle)
{
    auto &c = window.TChart(0);
    // Stands apart from the chain below, so a column vote goes on to get its margin there as well.
    if (charts::isColumnType(voteType)) {
        for (int s = 0; s < c.SeriesCount(); ++s)
            c.Series(s).asBar().setAutoMarkPosition(false);
    }
    if (charts::isPieType(voteType)) {
        c.Panel().setMarginRight(voteType == 0 || voteType == 13 ? 3 : 10);
        if (c.SeriesCount() > 0) {
            c.Series(0).Marks().setArrowLength(marksStyle == 0 ? -60 : -30);
            c.Series(0).Marks().Arrow().setVisible(false);
        }
    } else if (voteType == 2 || voteType == 4) {
        c.Panel().setMarginRight(3);
        c.Walls().Back().setVisible(false);
    } else if (voteType == charts::kRankVote) {
        charts::ApplyPointColours(paint, window);
    } else {
        c.Panel().setMarginRight(10);
    }
}

}  // namespace

void RefreshPreviewChart(
    PreviewChartWindow &window, const PreviewInput &input, bool keepCounts, bool keepFilter)
{
    formats::VoteDefinition &def = input.def;
    auto &chart0 = window.TChart(0);
    // Set before the loading check, so the page size follows the vote even while the editor is
    // still filling its controls.
    chart0.Page().setMaxPointsPerPage(def.AnswerCount + def.StartFrom - 1);
    if (input.editorLoading)
        return;

    // The chart is painted from a copy: the font size cap, the rate stand-ins and the series
    // colours of historic sources never reach the vote being edited.
    formats::VoteDefinition paintDef = def;
    if (paintDef.GraphFontSize > kMaxPreviewFontSize)
        paintDef.GraphFontSize = kMaxPreviewFontSize;
    // A text vote without any text set would have no samples to place, so the copy gets one set.
    if (paintDef.VoteType == charts::kTextVote && paintDef.TextSetCount < 1)
        paintDef.TextSetCount = 1;
    input.run.DefaultPalette = formats::DefaultPalette();
    charts::ChartData paint{paintDef, input.run};

    // Taken from the edited vote, so the tests further down still see a rate vote and not the type
    // 5 that buildRate puts into its data.
    const int t = def.VoteType;
    // A pie stays hidden while it is taken apart and rebuilt; it is shown again just before the
    // repaint at the end.
    if (charts::isPieType(t))
        chart0.setVisible(false);
    clearChart(chart0);
    if (window.chartCount() == 1)
        chart0.setGeometry(window.rect());

    // Type is tested before kind: a text or rate vote run as a sequence still gets its own chart,
    // not the sequence one.
    if (t == charts::kTextVote) {
        charts::TextChartFlags f;
        f.preview = true;
        f.sampleLayout = true;
        charts::BuildTextChart(paint, window, f);
        // The window needs the number of sample texts for later resizes: 4 answers in 2 sets make
        // 8, and a negative answer count makes 0.
        window.textsPlacedAtThisSize(std::max(0, int(paintDef.AnswerCount)) * paintDef.TextSetCount);
    } else if (t == charts::kRankVote) {
        buildRate(paint, def, window);
    } else if (def.VoteKind == formats::vote_kind::Sequence) {
        buildSequence(paint, window, input.frame, keepFilter);
    } else {
        buildWithHistory(paint, window, input, keepCounts, keepFilter);
    }

    // The correct answers as the result chart will mark them: by a tick or by colour.
    if (def.TickDisplay > 0 && t != charts::kRankVote
        && (t == charts::kTextVote || window.TChart(0).SeriesCount() > 0))
        charts::AddCorrectAnswerMarks(paint, window);

    // The marks style is the edited vote's own, not the 1 that buildRate puts in for painting.
    finishByType(paint, window, t, def.MarksStyle);
    chart0.setVisible(true);
    chart0.Repaint();
}

// ---- the section

SetupPreview::~SetupPreview() = default;

void SetupPreview::build()
{
    // The editor may already hold the frame; its inside is then the preview area.
    m_frame = qobject_cast<QGroupBox *>(form().control(QStringLiteral("Frame5")));
    QBoxLayout *area = nullptr;
    // In the editor the chart goes into the preview area, inside a new frame if there is none yet.
    // Elsewhere an existing frame is filled directly.
    if (editor()) {
        area = editor()->previewArea();
    } else if (m_frame) {
        // Another set-up window holds the frame alone: the chart fills it.
        area = qobject_cast<QBoxLayout *>(m_frame->layout());
        // The frame may have no layout, or one that is not a box layout; both cases arrive here as
        // null.
        if (!area) {
            area = new QVBoxLayout(m_frame.data());
            area->setContentsMargins(2, 2, 2, 2);
        }
    }
    if (!m_frame) {
        m_frame = new QGroupBox(QStringLiteral("Presentation preview"), &window());
        m_frame->setObjectName(QStringLiteral("Frame5"));
        auto *inside = new QVBoxLayout(m_frame);
        inside->setContentsMargins(4, 4, 4, 4);
        if (area)
            area->addWidget(m_frame, 1);
        area = inside;
    }
    // The chart's parent is the widget that owns the layout, so that the layout can take the chart
    // in; the frame is the fallback.
    m_chartParent = area && area->parentWidget() ? area->parentWidget() : m_frame.data();
    m_loader = [this](const QString &voteFile,
                   const QString &resultsFile,
                   const QString &date,
                   const QString &time,
                   charts::ChartRunState &run) {
        QString path = resultsFile;
        // A relative results path is looked up in the presentation folder: "day1" with the folder
        // "show" becomes "show/day1". With no folder set it stays relative to the working
        // directory.
        if (QFileInfo(path).isRelative() && !state().PresentationFolder.isEmpty())
            path = QDir(state().PresentationFolder).filePath(path);
        return m_files.load(voteFile, path, date, time, run);
    };
    makeChartWindow();
    if (area)
        area->addWidget(m_window, 1);
}

void SetupPreview::makeChartWindow()
{
    auto *window = new PreviewChartWindow(m_chartParent);
    connect(window, &PreviewChartWindow::chartReady, this, &SetupPreview::chartReady);
    if (m_window) {
        // A window that loaded a second chart is replaced whole: the builder adds series to
        // every chart a window holds.
        PreviewChartWindow *old = m_window;
        // The new window takes the old one's place in the layout, so the widgets around it do not
        // move.
        if (QLayout *layout = m_chartParent ? m_chartParent->layout() : nullptr)
            layout->replaceWidget(old, window);
        window->setGeometry(old->geometry());
        window->setVisible(old->isVisible() || !old->isHidden());
        old->hide();
        // Out of the editor at once, so that controls found by name are the new window's.
        old->setParent(nullptr);
        // Deletion waits for the event loop, so a call still running in the old window can finish.
        old->deleteLater();
        // Changed before the signals go out, so a listener that refreshes the preview already
        // reaches the new window.
        m_window = window;
        emit chartWindowReplaced(*window);
        // Chart 0 is loaded while the window is constructed, before the signal is connected, so it
        // is announced by hand here.
        emit chartReady(0, window->TChart(0));
        return;
    }
    m_window = window;
}

void SetupPreview::RefreshSetupPreviewChart(bool keepCounts, bool keepFilter)
{
    if (!m_window)
        return;
    // Done before painting, so a vote that no longer needs the second chart starts again with one.
    if (m_window->chartCount() > 1)
        makeChartWindow();
    // The run belongs to this section and is handed to each refresh, so counts can be kept from
    // one to the next when keepCounts asks for it.
    PreviewInput input{state().VoteDefinition, m_run, m_frame, state().EditorLoading, m_loader};
    RefreshPreviewChart(*m_window, input, keepCounts, keepFilter);
}

}  // namespace tallix::columns
