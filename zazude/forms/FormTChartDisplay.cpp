/*
 * Shows one reshow chart in a frameless window and ends the reshow on a key, a click or the loss
 * of the slide show. Form_Load starts a watch timer that probes the presentation program. Keys and
 * clicks on the window or the message write a result word and queue the end, while a left click on
 * a chart goes through the shutdown timer, which waits out a busy program. These paths meet in
 * endReshow, where m_ended lets the end run once. Some actions reach beyond this window and act on
 * the other entries of ChartWindows.
 */
#include "zazude/forms/FormTChartDisplay.h"

#include "charts/RankChart.h"
#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/WindowFade.h"
#include "platform/ppt/PptApplication.h"
#include "zazude/ResultsReader.h"
#include "zazude/forms/Zazude.h"
#include "common/VoteStatus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <memory>

namespace tallix::zazude {

using chart::kShiftCtrl;
namespace vk = chart::vk;

namespace {

constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kWatchMs = 100;
// After a click on a chart: the first try at once, then while the presentation program is busy
// one try a watch tick, for at most two seconds.
constexpr int kShutDownRetryMs = 100;
constexpr int kShutDownTries = 20;
// Limits how long a probe call may wait for the presentation program, since the window's timers
// make these calls and would otherwise stall with it.
constexpr int kProbeTimeoutMs = 1000;

const QString &kVoteFinished = result_word::VoteFinished;
const QString &kVoteRevote = result_word::VoteFinishedRevote;
const QString &kVoteEsc = result_word::VoteFinishedEsc;

bool isForwardKey(int k)
{
    // 13 is the key code of Enter.
    return k == vk::Space || k == vk::N || k == vk::PageDown || k == vk::Right || k == vk::Down || k == 13;
}

// R steps back like P: the revote answer of the vote runner.
bool isBackwardKey(int k)
{
    return k == vk::P || k == vk::PageUp || k == vk::Left || k == vk::Back || k == vk::Up || k == vk::R;
}

bool isQuitKey(int k)
{
    return k == vk::Escape || k == vk::Q;
}

}  // namespace

ShowProbe PresentationShowProbe()
{
    // The connection is shared, so copies of the returned probe use the same one and a successful
    // attach serves later calls too.
    auto app = std::make_shared<ppt::Application>();
    return [app]() {
        ShowLook look;
        // Attaching happens only when there is no connection, that is on the first call or after a
        // release below.
        if (!app->isAttached()) {
            *app = ppt::Application::attach(kProbeTimeoutMs);
            if (!app->isAttached()) {
                look.status = ShowLook::Status::Gone;
                return look;
            }
            app->setTimeout(kProbeTimeoutMs);
        }
        look.count = app->SlideShowWindows().Count();
        const ppt::PptError e = app->lastError();
        if (e.ok())
            return look;
        look.error = e.code;
        look.description = e.description;
        // The errors are sorted by what the caller can do. Busy means ask again later. A lost
        // connection is released, so that a later call attaches afresh, and counts as a show that
        // is gone. Anything else is Failed, which the watch reports without ending the reshow.
        if (e.code == ppt::kErrBusy) {
            look.status = ShowLook::Status::Busy;
        } else if (e.code == ppt::kErrNotRunning || e.code == ppt::kErrServerGone || !app->isAttached()) {
            app->release();
            look.status = ShowLook::Status::Gone;
        } else {
            look.status = ShowLook::Status::Failed;
        }
        return look;
    };
}

ReshowEnd ProgramReshowEnd(Zazude &zazude)
{
    Zazude *z = &zazude;
    return ReshowEnd{[z](const QString &word) { z->WriteVoteStatus(word); },
        [z] {
            z->EndZazude();
        }};
}

FormTChartDisplay::FormTChartDisplay(Zazude &zazude, QWidget *parent)
    : charts::ChartWindow(parent)
    , m_zazude(zazude)
{
    setObjectName(QStringLiteral("FormTChartDisplay"));
    setWindowTitle(QStringLiteral("tallix Zazude"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Lets the slide show through wherever the window paints nothing; paintEvent draws only when
    // there is a form picture.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundClip(BackgroundClip::FromEdge);
    resize(8850 / charts::kTwipsPerPixel, 6690 / charts::kTwipsPerPixel);

    m_lblVoteType = new QLabel(this);
    m_lblVoteType->setObjectName(QStringLiteral("lblVoteType"));
    m_lblVoteType->hide();

    m_lblErrorMessage = new QLabel(this);
    m_lblErrorMessage->setObjectName(QStringLiteral("lblErrorMessage"));
    m_lblErrorMessage->setAlignment(Qt::AlignCenter);
    m_lblErrorMessage->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    m_lblErrorMessage->setFont(font);
    m_lblErrorMessage->hide();
    // Clicks on the label would otherwise be the label's own; eventFilter turns them into
    // lblErrorMessage_MouseDown.
    m_lblErrorMessage->installEventFilter(this);

    m_tmrCheck = new QTimer(this);
    m_tmrCheck->setObjectName(QStringLiteral("tmr_Check4SlideShow"));
    m_tmrCheck->setInterval(kWatchMs);
    connect(m_tmrCheck, &QTimer::timeout, this, &FormTChartDisplay::tmr_Check4SlideShow_Timer);

    m_tmrShutDown = new QTimer(this);
    m_tmrShutDown->setObjectName(QStringLiteral("tmr_ShutDown"));
    // One millisecond makes the first try follow the click almost at once; the timer slows to
    // kShutDownRetryMs when the program is busy.
    m_tmrShutDown->setInterval(1);
    connect(m_tmrShutDown, &QTimer::timeout, this, &FormTChartDisplay::tmr_ShutDown_Timer);

    m_probe = PresentationShowProbe();
    m_end = ProgramReshowEnd(zazude);
    // The window keeps its own copies, because the state's Vote and Run are shared and change when
    // another vote is loaded. keepVote replaces them later.
    m_def = zazude.state().Vote;
    m_run = zazude.state().Run;
    // Element 0 was loaded by the base before this class was ready for its events.
    chartLoaded(0, TChart(0));
}

FormTChartDisplay::~FormTChartDisplay() = default;

void FormTChartDisplay::chartLoaded(int index, chart::TChart &c)
{
    c.setMouseTracking(true);
    // Key preview: the window sees the chart's keys first and takes them (they act once).
    c.installEventFilter(this);
    charts::ConnectChartHandlers(this, index, c);
}

// ---- load and the watch -----------------------------------------------------------------------

void FormTChartDisplay::Form_Load()
{
    // The origin "test" skips only this opening check; the watch below still starts.
    const bool test = m_zazude.state().ZazudeOrigin == QLatin1String("test");
    if (!test && m_probe) {
        const ShowLook look = m_probe();
        // Busy and Failed do not prove that the show has ended, so the window stays and the watch
        // asks again.
        if ((look.status == ShowLook::Status::Answered && look.count == 0)
            || look.status == ShowLook::Status::Gone) {
            endReshow();
            return;
        }
    }
    m_tmrCheck->start();
}

void FormTChartDisplay::reportWatchFailure(const ShowLook &look)
{
    // The watch ticks ten times a second, so each error code gets a single box for the life of the
    // window.
    if (m_reportedFailures.contains(look.error))
        return;
    m_reportedFailures.insert(look.error);
    prompt().msgBox(
        QStringLiteral("Source: Zazude\r\n\r\nError: %1 - %2").arg(look.error).arg(look.description),
        Msg::Exclamation,
        QStringLiteral("Zazude - tmr_Check4SlideShow"));
}

void FormTChartDisplay::tmr_Check4SlideShow_Timer()
{
    // A box of an earlier tick may still be up: the watch asks again only after it.
    if (m_inWatch || m_ended || !m_probe)
        return;
    m_inWatch = true;
    const ShowLook look = m_probe();
    switch (look.status) {
    case ShowLook::Status::Answered:
        if (look.count == 0)
            endReshow();
        break;
    case ShowLook::Status::Gone:
        endReshow();
        break;
    case ShowLook::Status::Busy:
        break;
    case ShowLook::Status::Failed:
        reportWatchFailure(look);
        break;
    }
    m_inWatch = false;
}

void FormTChartDisplay::tmr_ShutDown_Timer()
{
    ++m_shutDownTries;
    // Tries 1 to 19 ask the probe; the 20th ends without asking. If the program stays busy, that
    // is 1 ms plus 19 waits of 100 ms, about 1.9 seconds, besides the time the probes take.
    if (m_probe && m_shutDownTries < kShutDownTries) {
        const ShowLook look = m_probe();
        // Only Busy postpones the end. A show that is gone or a probe that failed goes straight on
        // to endReshow.
        if (look.status == ShowLook::Status::Busy) {
            // The program cannot take the calls of the end now: try again next tick.
            m_tmrShutDown->setInterval(kShutDownRetryMs);
            return;
        }
    }
    m_tmrShutDown->stop();
    endReshow();
}

void FormTChartDisplay::endReshow()
{
    if (m_ended || m_zazude.ending())
        return;
    // Set before the callback runs, so a tick, key or click that arrives during it finds the
    // reshow already ended.
    m_ended = true;
    m_tmrCheck->stop();
    m_tmrShutDown->stop();
    if (m_end.endZazude)
        m_end.endZazude();
}

void FormTChartDisplay::endAfterEvent()
{
    if (m_ended || m_zazude.ending())
        return;
    // The key or click that ends the reshow is answered first; the end follows at once.
    m_endPending = true;
    // The window is the context object, so the queued end is dropped if the window is destroyed
    // first. Until it runs, m_endPending makes further keys and clicks on the window or message do
    // nothing, so no second word is written.
    QTimer::singleShot(0, this, [this] {
        m_endPending = false;
        endReshow();
    });
}

void FormTChartDisplay::writeWord(const QString &word)
{
    // A Peekchart showing writes no result word, whichever key or click ended it.
    if (!m_zazude.state().PeekchartZazude && m_end.writeVoteStatus)
        m_end.writeVoteStatus(word);
}

// ---- the chart kind and the message -----------------------------------------------------------

QString FormTChartDisplay::voteType() const
{
    return m_lblVoteType->text();
}

void FormTChartDisplay::setVoteType(const QString &kind)
{
    // The hidden label's text is the only store of the chart kind; voteType reads it back for the
    // comparisons with kRank and kMultiSeries.
    m_lblVoteType->setText(kind);
}

void FormTChartDisplay::keepVote(const formats::VoteDefinition &def, const charts::ChartRunState &run)
{
    m_def = def;
    m_run = run;
}

void FormTChartDisplay::ShowErrorMessage(const QString &text, qint32 colour)
{
    TChart(0).hide();
    m_lblErrorMessage->setText(text);
    // The label must have its final size before the move, as the centring is worked out from its
    // width and height.
    m_lblErrorMessage->adjustSize();
    m_lblErrorMessage->move(
        (width() - m_lblErrorMessage->width()) / 2, (height() - m_lblErrorMessage->height()) / 2);
    QPalette pal = m_lblErrorMessage->palette();
    // The colour holds red in the lowest byte, then green, then blue: 255 gives pure red and
    // 0xFF0000 pure blue.
    pal.setColor(QPalette::WindowText, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    m_lblErrorMessage->setPalette(pal);
    m_lblErrorMessage->show();
    m_lblErrorMessage->raise();
}

// ---- platform steps of the builder ------------------------------------------------------------

void FormTChartDisplay::FadeWindow(int fromAlpha, int toAlpha, bool show)
{
    desk::FadeOptions options;
    options.showFirst = show;
    options.noRefresh = animating;
    options.chartFade = m_zazude.state().ChartFadeOn;
    desk::fadeWindow(this, fromAlpha, toAlpha, options);
}

void FormTChartDisplay::MakeTopMost()
{
    stayOnTop(true);
}

void FormTChartDisplay::GrabCursor()
{
    forms::GrabCursorOn(this, false, false);
}

// ---- keys -------------------------------------------------------------------------------------

bool FormTChartDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != m_lblErrorMessage) {
        auto *key = static_cast<QKeyEvent *>(event);
        HandleChartWindowKey(chart::chartKeyCode(key), chart::chartShift(key->modifiers()));
        return true;
    }
    // The press is consumed so that it does not also travel up to the window's own
    // mousePressEvent.
    if (watched == m_lblErrorMessage && event->type() == QEvent::MouseButtonPress) {
        lblErrorMessage_MouseDown(chart::chartButton(static_cast<QMouseEvent *>(event)->button()));
        return true;
    }
    return charts::ChartWindow::eventFilter(watched, event);
}

void FormTChartDisplay::keyPressEvent(QKeyEvent *event)
{
    HandleChartWindowKey(chart::chartKeyCode(event), chart::chartShift(event->modifiers()));
}

void FormTChartDisplay::HandleChartWindowKey(int k, int shift)
{
    if (m_ended || m_endPending || m_zazude.ending())
        return;
    // This holds for Ctrl alone, and every key pressed with it stops here: Ctrl+Q does not quit
    // and Ctrl+S does not cycle.
    if (shift == kShiftCtrl) {
        if (k >= vk::A && k <= vk::Z) {
            for (const auto &w : std::as_const(m_zazude.ChartWindows))
                if (w && w->voteType() == kRank)
                    charts::ToggleChartSeries(
                        w->data(), *w, k - 64, false, true, m_zazude.state().CommandFileName);
        }
        return;
    }
    auto &state = m_zazude.state();
    if (isForwardKey(k)) {
        writeWord(kVoteFinished);
        endAfterEvent();
    } else if (isBackwardKey(k)) {
        writeWord(kVoteRevote);
        // Stepping back and quitting clear ZazudeOnFinish before the queued end runs; the forward
        // keys leave it as it is.
        state.ZazudeOnFinish = 0;
        endAfterEvent();
    } else if (isQuitKey(k)) {
        writeWord(kVoteEsc);
        state.ZazudeOnFinish = 0;
        endAfterEvent();
    } else if (k == vk::S) {
        for (const auto &w : std::as_const(m_zazude.ChartWindows))
            if (w && w->voteType() == kMultiSeries)
                w->CycleSeries();
    }
}

// Steps through three views using chart visibility as the only record of the current one: chart 0
// alone, chart 1 alone, then charts 2 and up together. With five charts the order is 0, then 1,
// then 2 to 4, then 0 again.
void FormTChartDisplay::CycleSeries()
{
    auto shown = [this](int k) {
        return hasChart(k) && TChart(k).Visible();
    };
    if (shown(0)) {
        TChart(0).hide();
        if (hasChart(1))
            TChart(1).show();
    } else if (shown(1)) {
        TChart(1).hide();
        for (int k = 2; k < chartCount(); ++k)
            TChart(k).show();
    } else if (shown(2)) {
        for (int k = 2; k < chartCount(); ++k)
            TChart(k).hide();
        TChart(0).show();
    }
}

// ---- mouse ------------------------------------------------------------------------------------

void FormTChartDisplay::mousePressEvent(QMouseEvent *event)
{
    Form_MouseDown(chart::chartButton(event->button()));
}

void FormTChartDisplay::mouseMoveEvent(QMouseEvent *)
{
    Form_MouseMove();
}

void FormTChartDisplay::Form_MouseDown(int button)
{
    // A second click while the end is queued is ignored.
    if (button != kButtonLeft || m_ended || m_endPending)
        return;
    writeWord(kVoteFinished);
    endAfterEvent();
}

void FormTChartDisplay::lblErrorMessage_MouseDown(int button)
{
    if (button != kButtonLeft || m_ended || m_endPending)
        return;
    // The end restores the presentation, the cursor and the markers, and returns a quick
    // reshow to its slide.
    writeWord(kVoteFinished);
    endAfterEvent();
}

void FormTChartDisplay::TChart_MouseDown(int index, int button, int, int, int)
{
    if (m_ended)
        return;
    if (button == kButtonRight) {
        if (voteType() == kRank) {
            // The number of the clicked chart serves as the series number, the same numbering that
            // Ctrl+A to Ctrl+Z use from 1.
            charts::ToggleChartSeries(data(), *this, index, false, true, m_zazude.state().CommandFileName);
            return;
        }
        // A right click on a window that is not a rank chart cycles every multi-series window,
        // even if the clicked one is of another kind.
        for (const auto &w : std::as_const(m_zazude.ChartWindows))
            if (w && w->voteType() == kMultiSeries)
                w->CycleSeries();
        return;
    }
    // The end runs after the chart's own event has returned.
    if (button == kButtonLeft && !m_tmrShutDown->isActive())
        m_tmrShutDown->start();
}

bool FormTChartDisplay::anyRankWindow() const
{
    for (const auto &w : std::as_const(m_zazude.ChartWindows))
        if (w && w->voteType() == kRank)
            return true;
    // This window's own kind is asked as well, so the answer also holds while it is not in
    // ChartWindows.
    return voteType() == kRank;
}

void FormTChartDisplay::highlightItem(int item)
{
    // Chart 0 is left out, so item 0 matches no chart and clears every outline; Form_MouseMove
    // uses that when the mouse is on the bare window.
    for (int k = 1; k < chartCount(); ++k) {
        auto &c = TChart(k);
        // A chart without series has no Series(0) to outline.
        if (c.SeriesCount() == 0)
            continue;
        c.Series(0).asHorizBar().BarPen().setVisible(k == item);
    }
}

void FormTChartDisplay::Form_MouseMove()
{
    if (anyRankWindow())
        forms::ShowMouseCursor();
    if (voteType() == kRank)
        highlightItem(0);
}

void FormTChartDisplay::TChart_MouseMove(int index, int, int, int)
{
    if (anyRankWindow())
        forms::ShowMouseCursor();
    // Brings the keyboard focus to the window when the mouse passes over one of its charts, so
    // keys keep reaching it.
    setFocus();
    // Moving over chart 0 leaves the present outline alone, as it stands for no item.
    if (voteType() == kRank && index >= 1)
        highlightItem(index);
}

// ---- drawing ----------------------------------------------------------------------------------

void FormTChartDisplay::TChart_AfterDraw(int)
{
    if (!animating)
        return;
    ++animatingCounter;
    // The window fades in on the second draw; the first is only counted. animating is cleared
    // before the fade, so a draw during or after it does not start another.
    if (animatingCounter >= 2) {
        animating = false;
        desk::FadeOptions options;
        options.noRefresh = true;
        options.chartFade = m_zazude.state().ChartFadeOn;
        desk::fadeWindow(this, 0, 255, options);
    }
}

void FormTChartDisplay::TChart_GetLegendText(int, int, int a, QString *legendText)
{
    if (!legendText)
        return;
    const auto &state = m_zazude.state();
    // The window's position in ChartWindows is also the index of its vote entry; it is -1 when the
    // window is not in the list, which the test below treats like an entry without historic
    // sources.
    const int i = m_zazude.ChartWindows.indexOf(this);
    if (!state.ShowOnOneChart && a != 0
        && (i < 0 || i >= state.ZazudeVoteEntries.size()
            || state.ZazudeVoteEntries.at(i).HistoricSources.isEmpty())) {
        // A vote that never had historic sources: its legend goes (after this draw).
        if (!m_legendHidePending) {
            // The event can come for several legend items in one draw; the flag keeps it to one
            // queued hide and repaint.
            m_legendHidePending = true;
            QTimer::singleShot(0, this, [this] {
                m_legendHidePending = false;
                TChart(0).Legend().setVisible(false);
                TChart(0).Repaint();
            });
        }
        return;
    }
    // Without a value the text the chart itself supplied is left in place.
    if (const auto text = ReshowLegendText(state, i, a))
        *legendText = *text;
}

void FormTChartDisplay::paintEvent(QPaintEvent *)
{
    if (formPicture().isNull())
        return;
    QPainter p(this);
    // The picture is stretched to the window's current size.
    p.drawImage(rect(), formPicture());
}

void FormTChartDisplay::closeEvent(QCloseEvent *event)
{
    // Both timers stop before the fade, so no tick tries to end the reshow from a window that is
    // already closing.
    m_tmrCheck->stop();
    m_tmrShutDown->stop();
    if (isVisible()) {
        desk::FadeOptions options;
        options.chartFade = m_zazude.state().ChartFadeOn;
        desk::fadeWindow(this, 255, 0, options);
    }
    event->accept();
}

}  // namespace tallix::zazude
