/*
 * Shows the result chart and turns the presenter's keys, clicks and the window's timers into steps
 * of the vote. TChart_KeyDown changes views at once, but for an ending or a hand-over it stores
 * the key and starts a short timer, whose handler then calls the hooks. m_pendingKey and
 * m_pendingShift carry the key across that gap. Mouse moves bring back the cursor and mark the
 * items of a rank vote, and a window in animating mode fades in from its paint event. Each hook is
 * tested before its call, so one left unset is skipped.
 */
#include "vote/forms/FrmTChart.h"

#include "charts/CorrectAnswerMarks.h"
#include "charts/RankChart.h"
#include "common/Trace.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/WindowFade.h"
#include "vote/VoteFiles.h"
#include "vote/forms/WindowCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace tallix::vote {

using namespace tallix::chart;

namespace {

// Shift states are compared for equality, not tested as bits, so a value such as 6 matches neither
// constant.
constexpr int kShiftAlt = 2;
constexpr int kShiftCtrl = 4;
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kKindSequence = 2;
constexpr int kKindDynamic = 4;
constexpr int kShowOnClick = 1;
constexpr int kMoveThreshold = 800;  // squared distance before a move counts
constexpr chart::OleColor kWhite = 0x00FFFFFF;
const QString kSeriesVote = QStringLiteral("Series vote");
const QString kLiveVotes = QStringLiteral("Live Votes");

double secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

}  // namespace

// The definition and the run state are kept by reference, so both must outlive the window.
FrmTChart::FrmTChart(
    formats::VoteDefinition &def, charts::ChartRunState &run, ResultChartHooks hooks, QWidget *parent)
    : charts::ChartWindow(parent)
    , m_def(def)
    , m_run(run)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("FrmTChart"));
    setWindowTitle(QStringLiteral("Voting..."));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xFF));
    setPalette(pal);
    // With tracking on, moves arrive without a button held down, which the cursor and the item
    // outlines depend on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(7470 / charts::kTwipsPerPixel, 6750 / charts::kTwipsPerPixel);

    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // The button takes no focus, so it cannot draw key presses away from the chart.
    m_command1->setFocusPolicy(Qt::NoFocus);

    // The timers are children of the window and go with it. Those created with on set, for keeping
    // the focus and hiding the cursor, run from construction; the others wait for a start.
    auto timer = [this](const char *name, int ms, bool on, void (FrmTChart::*slot)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, slot);
        if (on)
            t->start();
        return t;
    };
    m_tmrGotoMainSub = timer("tmr_GotoMainSub", 20, false, &FrmTChart::tmr_GotoMainSub_Timer);
    m_tmrCloseEverything
        = timer("tmr_CloseEverythingHaHaHa", 20, false, &FrmTChart::tmr_CloseEverythingHaHaHa_Timer);
    m_tmrRestart = timer("tmr_restart", 500, false, &FrmTChart::tmr_restart_Timer);
    m_tmrKeepFocus = timer("tmrKeepFocus", 500, true, &FrmTChart::tmrKeepFocus_Timer);
    m_tmrHideCursor = timer("tmrHideCursor", 2000, true, &FrmTChart::tmrHideCursor_Timer);
    m_tmrDynamicChart = new QTimer(this);
    m_tmrDynamicChart->setObjectName(QStringLiteral("tmrDynamicChart"));
    m_tmrDynamicChart->setInterval(10);

    // Element 0 was loaded by the base before this class was ready for its events.
    chartLoaded(0, TChart(0));
}

FrmTChart::~FrmTChart() = default;

void FrmTChart::chartLoaded(int index, chart::TChart &c)
{
    // A chart is a widget of its own over the window, so it needs tracking set separately. The
    // index is captured by value, which tells the shared handlers which chart the event came from.
    c.setMouseTracking(true);
    connect(&c, &chart::TChart::OnKeyDown, this, [this, index](int key, int shift) {
        TChart_KeyDown(index, key, shift);
    });
    charts::ConnectChartHandlers(this, index, c);
}

bool FrmTChart::isRankVote() const
{
    return m_def.VoteType == charts::kRankVote;
}

// ---- load -----------------------------------------------------------------------------------

void FrmTChart::Form_Load(const QRect &showRect, const QImage &slidePicture)
{
    // Kept off the window and out of sight: it only stands where the design had it.
    m_command1->move(-5000 / charts::kTwipsPerPixel, 0);
    m_command1->hide();
    TChart(0).hide();
    setSlideShowPicture(slidePicture, showRect);

    // An empty rectangle means no slide show and would divide by zero. The shifts of 22 and 4
    // pixels become fractions of the slide show: at a height of 1100, 22 / 1100 adds 0.02 to
    // ChartTop.
    if (!showRect.isEmpty()) {
        m_def.ChartTop += 22.0f / float(showRect.height());
        m_def.ChartLeft += 4.0f / float(showRect.width());
    }
    if (m_hooks.placeWindow)
        m_hooks.placeWindow(this, m_def.ChartTop, m_def.ChartLeft, m_def.ChartHeight, m_def.ChartWidth);
    if (!showRect.isEmpty()) {
        // A window lying wholly outside the slide show keeps its place, as clipping would leave it
        // without a size.
        const QRect clipped = geometry().intersected(showRect);
        if (!clipped.isEmpty())
            setGeometry(clipped);
    }
    // Chart 0 is sized last because it fills the window, whose geometry is final only after
    // placing and clipping.
    TChart(0).setGeometry(0, 0, width(), height());
    if (isRankVote())
        TChart(0).Panel().setMarginLeft(10);
}

void FrmTChart::ExternalRestart()
{
    // The timer lets the caller return before the restart begins to take windows down.
    m_tmrRestart->start();
}

// ---- platform steps of the builder ----------------------------------------------------------

void FrmTChart::FadeWindow(int fromAlpha, int toAlpha, bool show)
{
    desk::FadeOptions options;
    options.showFirst = show;
    options.noRefresh = animating;
    options.chartFade = chartFade;
    desk::fadeWindow(this, fromAlpha, toAlpha, options);
}

void FrmTChart::MakeTopMost()
{
    stayOnTop(true);
}

void FrmTChart::GrabCursor()
{
    GrabCursorOn(this, false, false);
}

// ---- keys -----------------------------------------------------------------------------------

void FrmTChart::keyPressEvent(QKeyEvent *event)
{
    // Keys reach the window itself only when no chart holds the focus: as keys of chart 0.
    TChart_KeyDown(0, chart::chartKeyCode(event), chart::chartShift(event->modifiers()));
}

void FrmTChart::focusChart(int index)
{
    // An index without a chart is ignored, and a chart that is hidden or disabled is not given the
    // focus.
    if (!hasChart(index))
        return;
    auto &c = TChart(index);
    if (c.isVisible() && c.isEnabled() && isEnabled())
        c.setFocus();
}

// The order of the branches decides what a key means. Restart, S and quit keys are taken before
// the rank views, so in a rank vote with chart 0 in sight and no final chart pending, any other
// key, Space included, opens the item charts instead of moving onwards. Alt+Q is let past the quit
// test so that it can reach the hand-over.
void FrmTChart::TChart_KeyDown(int index, int k, int s)
{
    const bool rank = isRankVote();
    // 1. Restart.
    if (k == vk::R || k == vk::P || k == vk::Back || k == vk::PageUp || k == vk::Left || k == vk::Up) {
        Restart();
        return;
    }
    // 2. The view of a sequence vote.
    if (k == vk::S) {
        // Switching needs a second chart and one of the first three in sight; otherwise S leaves
        // the views as they are.
        if (m_def.VoteKind == kKindSequence && hasChart(1)
            && (TChart(0).Visible() || TChart(1).Visible() || (hasChart(2) && TChart(2).Visible()))) {
            SwitchSequenceView(true, index);
        } else {
            m_lastSKeyTime = secondsSinceMidnight();
            focusChart(index);
        }
        return;
    }
    // 3. Quit.
    if (k == vk::Escape || (k == vk::Q && s != kShiftAlt)) {
        // Ending can close this very window, so the key is stored and acted on 20 ms later, after
        // the key event has returned.
        m_pendingKey = k;
        m_tmrCloseEverything->start();
        return;
    }
    // 4. The views of a rank vote.
    if (rank) {
        auto &c0 = TChart(0);
        // While chart 0 is hidden, Ctrl with a letter toggles one item: A is 65 and gives 1, C is
        // 67 and gives 3.
        if (!c0.Visible() && s == kShiftCtrl && k >= vk::A && k <= vk::Z) {
            charts::ToggleChartSeries(data(), *this, k - 64, false, false);
            c0.setFocus();
            return;
        }
        if (c0.Visible() && !rankFinalChartPending) {
            // The next quit or onward key that reaches the close timer only clears this flag; the
            // one after it takes effect.
            m_itemChartsJustShown = true;
            c0.hide();
            for (int i = 1; i < chartCount(); ++i)
                TChart(i).show();
            return;
        }
    }
    // 5. Hand-over to the add-in.
    if ((k == vk::Q || k == vk::G) && s == kShiftAlt) {
        m_pendingShift = kShiftAlt;
        m_pendingKey = k;
        m_tmrCloseEverything->start();
        return;
    }
    // 6. Onwards.
    if (k == vk::N || k == vk::Space || k == vk::PageDown || k == vk::Right || k == vk::Down) {
        m_pendingKey = k;
        m_tmrCloseEverything->start();
        return;
    }
    // 7. Anything else keeps the focus on the chart.
    focusChart(index);
}

// Cycles from chart 0 to chart 1, then to all charts from 2 on together, then back to chart 0;
// with five charts the third view shows 2, 3 and 4. The focus follows a key but not a mouse click,
// and a key pressed with none of these in sight changes no view.
void FrmTChart::SwitchSequenceView(bool byKey, int index)
{
    auto shown = [this](int k) {
        return hasChart(k) && TChart(k).Visible();
    };
    int focus = -1;
    if (shown(0)) {
        TChart(0).hide();
        if (hasChart(1))
            TChart(1).show();
        focus = 1;
    } else if (shown(1)) {
        TChart(1).hide();
        for (int k = 2; k < chartCount(); ++k)
            TChart(k).show();
        focus = 2;
    } else if (shown(2)) {
        for (int k = 2; k < chartCount(); ++k)
            TChart(k).hide();
        TChart(0).show();
        focus = 0;
    } else if (byKey) {
        m_lastSKeyTime = secondsSinceMidnight();
        focusChart(index);
        return;
    }
    if (byKey && focus >= 0)
        focusChart(focus);
}

// The other windows go first, and their pending events are processed before the timer that closes
// this window is started.
void FrmTChart::Restart()
{
    if (m_hooks.unloadOtherWindows)
        m_hooks.unloadOtherWindows();
    QCoreApplication::processEvents();
    m_tmrGotoMainSub->start();
}

void FrmTChart::tmr_GotoMainSub_Timer()
{
    m_tmrGotoMainSub->stop();
    // Copied before closing, because the window may be deleted on close and its hooks with it,
    // while the restarted vote is still running inside this call.
    auto restart = m_hooks.restartVote;
    close();
    if (restart)
        restart();
}

void FrmTChart::tmr_restart_Timer()
{
    m_tmrRestart->stop();
    Restart();
}

// Works in two stages: with answers shown on click, the first call draws the marks and returns,
// and a call made once CorrectAnswersShown is set ends the vote. The status word has to be written
// before endVoting, which ends the program.
void FrmTChart::RevealOrEnd()
{
    if (m_def.TickDisplay == kShowOnClick && !m_run.CorrectAnswersShown) {
        charts::AddCorrectAnswerMarks(data(), *this);
        return;
    }
    if (m_hooks.writeStatus)
        m_hooks.writeStatus(result_word::VoteFinished);
    if (m_hooks.endVoting)
        m_hooks.endVoting();
}

void FrmTChart::tmr_CloseEverythingHaHaHa_Timer()
{
    // Stopped first so that it fires once per key; the hooks and processEvents below can run the
    // event loop, where a timer still active would enter this handler again.
    m_tmrCloseEverything->stop();
    const int key = m_pendingKey;
    if (m_pendingShift == kShiftAlt && (key == vk::Q || key == vk::G)) {
        if (m_hooks.handOver)
            m_hooks.handOver(key == vk::Q ? result_word::Flashpoll : result_word::PeekChart);
        return;
    }
    if (key == vk::Escape || key == vk::Q) {
        if (isRankVote() && m_itemChartsJustShown) {
            m_itemChartsJustShown = false;
            return;
        }
        // In a series run quitting leads back to the series menu, and the program goes on.
        if (startMode == kSeriesVote) {
            if (m_hooks.showSeriesMenu)
                m_hooks.showSeriesMenu();
            QCoreApplication::processEvents();
            return;
        }
        if (m_hooks.writeStatus)
            m_hooks.writeStatus(result_word::VoteFinished);
        m_def.OnFinish = 0;  // the slide show stays on this slide
        if (m_hooks.endVoting)
            m_hooks.endVoting();
        return;
    }
    if (key == vk::N || key == vk::Space || key == vk::PageDown || key == vk::Right || key == vk::Down) {
        if (isRankVote() && m_itemChartsJustShown) {
            m_itemChartsJustShown = false;
            return;
        }
        // While the votes-cast window is loaded, an onward key in a dynamic vote closes the voting
        // and no more. Once that window is gone, the same key reaches RevealOrEnd.
        if (m_def.VoteKind == kKindDynamic && m_hooks.votesCastLoaded && m_hooks.votesCastLoaded()) {
            if (m_hooks.closeVoting)
                m_hooks.closeVoting();
            return;
        }
        RevealOrEnd();
    }
}

// ---- mouse ----------------------------------------------------------------------------------

void FrmTChart::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(chart::chartButton(event->button()));
}

void FrmTChart::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove(int(event->position().x()), int(event->position().y()));
}

// A left click reveals pending answers like an onward key, but ends through closeEverything
// instead of endVoting.
void FrmTChart::Form_MouseDown(int button)
{
    if (button != kButtonLeft)
        return;
    if (m_def.TickDisplay == kShowOnClick && !m_run.CorrectAnswersShown) {
        charts::AddCorrectAnswerMarks(data(), *this);
        return;
    }
    if (m_hooks.writeStatus)
        m_hooks.writeStatus(result_word::VoteFinished);
    if (m_hooks.closeEverything)
        m_hooks.closeEverything();
}

// A right click toggles the item in a rank vote and switches the view in a sequence vote, there
// without moving the focus. In other votes it does nothing.
void FrmTChart::TChart_MouseDown(int index, int button, int, int, int)
{
    if (isRankVote() && button == kButtonRight) {
        charts::ToggleChartSeries(data(), *this, index, false, false);
        return;
    }
    if (!isRankVote() && button == kButtonRight && m_def.VoteKind == kKindSequence) {
        SwitchSequenceView(false, index);
        return;
    }
    if (button == kButtonLeft)
        Form_MouseDown(kButtonLeft);
}

// Expects the first series to be a horizontal bar, as the cast shows; trackMouse calls it for rank
// votes only. The pen shows when outlines are on or the item is highlighted, and a highlighted
// outline of colour 0, black, turns white to stand out.
void FrmTChart::restoreItemOutline(int index, bool highlight)
{
    if (!hasChart(index) || TChart(index).SeriesCount() == 0)
        return;
    auto &pen = TChart(index).Series(0).asHorizBar().BarPen();
    const bool outline = m_def.Options.OutlineOn;
    pen.setVisible(outline || highlight);
    pen.setColor(m_def.Options.OutlineColour);
    if (highlight && outline && m_def.Options.OutlineColour == 0)
        pen.setColor(kWhite);
}

void FrmTChart::trackMouse(int x, int y, int overChart)
{
    if (!isRankVote())
        return;
    // Zero stands for no position yet, so the first move is measured from itself and has no
    // length.
    if (m_lastMouseX == 0)
        m_lastMouseX = x;
    if (m_lastMouseY == 0)
        m_lastMouseY = y;
    const int dx = m_lastMouseX - x;
    const int dy = m_lastMouseY - y;
    // Each axis is tested by itself against the previous event: 28 pixels give 784 and are
    // ignored, 29 give 841 and count.
    if (dy * dy > kMoveThreshold || dx * dx > kMoveThreshold) {
        ShowMouseCursor();
        // Starting a running timer begins its interval anew, so the cursor goes 2 seconds after
        // the last move that counted.
        m_tmrHideCursor->start();
        // A negative overChart means the bare window and clears the highlights; a positive one
        // highlights that item alone. Over chart 0 the outlines stay as they are.
        if (overChart < 0) {
            for (int k = 1; k < chartCount(); ++k)
                restoreItemOutline(k, false);
        } else if (overChart > 0) {
            for (int k = 1; k < chartCount(); ++k)
                restoreItemOutline(k, k == overChart);
        }
    }
    m_lastMouseX = x;
    m_lastMouseY = y;
}

void FrmTChart::Form_MouseMove(int x, int y)
{
    trackMouse(x, y, -1);
}

void FrmTChart::TChart_MouseMove(int index, int, int x, int y)
{
    trackMouse(x, y, index);
}

// ---- drawing --------------------------------------------------------------------------------

void FrmTChart::TChart_AfterDraw(int index)
{
    trace::stamp("chart_painted");
    // The fade-in waits until the counter passes 1, which from 0 is the second paint. animating is
    // cleared before the fade, so a paint during it takes the ordinary path.
    if (animating) {
        ++animatingCounter;
        if (animatingCounter > 1) {
            animating = false;
            desk::FadeOptions options;
            options.noRefresh = true;
            options.chartFade = chartFade;
            desk::fadeWindow(this, 0, 255, options);
        }
        return;
    }
    // In a dynamic vote the votes-cast window is given the focus after each update, so the chart
    // does not claim it here.
    if (m_def.VoteKind != kKindDynamic)
        focusChart(index);
}

void FrmTChart::TChart_GetLegendText(int index, int, int valueIndex, QString *legendText)
{
    // The live and earlier runs share chart 0; the other charts' legends keep their own texts
    // (a sequence vote's iterations).
    if (!legendText || !hasChart(index) || index != 0)
        return;
    if (valueIndex == 0) {
        *legendText = kLiveVotes;
        return;
    }
    const auto &sources = m_def.Historic.Sources;
    if (valueIndex < 1 || valueIndex >= TChart(index).SeriesCount())
        return;
    // A source that was passed over or not found has no series: the names follow the series.
    const int source
        = historicSeriesSources.isEmpty() ? valueIndex - 1 : historicSeriesSources.value(valueIndex - 1, -1);
    if (source >= 0 && source < sources.size())
        *legendText = sources[source].Label;
}

// ---- timers ---------------------------------------------------------------------------------

void FrmTChart::tmrKeepFocus_Timer()
{
    // The counter is raised at the end, so the third tick sees 2 and stops the timer but still
    // takes the focus: three attempts in about 1.5 seconds.
    if (m_keepFocusTicks > 1)
        m_tmrKeepFocus->stop();
    if (isEnabled() && isVisible() && m_def.VoteKind != kKindDynamic && m_def.VoteType != charts::kRankVote
        && m_def.VoteType != 2) {
        activateWindow();
        setFocus();
    }
    ++m_keepFocusTicks;
}

void FrmTChart::tmrHideCursor_Timer()
{
    HideMouseCursor();
    // Hiding happens once per start; trackMouse starts the timer again when the mouse moves.
    m_tmrHideCursor->stop();
    GrabCursorOn(this, true, false);
}

void FrmTChart::closeEvent(QCloseEvent *event)
{
    // Stopped before the fade, so that no timer takes the focus or grabs the cursor for a window
    // that is closing.
    m_tmrHideCursor->stop();
    m_tmrKeepFocus->stop();
    m_tmrDynamicChart->stop();
    if (m_hooks.parkCursor)
        m_hooks.parkCursor();
    if (isVisible()) {
        desk::FadeOptions options;
        options.chartFade = chartFade;
        desk::fadeWindow(this, 255, 0, options);
    }
    event->accept();
}

}  // namespace tallix::vote
