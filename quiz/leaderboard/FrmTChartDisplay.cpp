/*
 * Shows the board and turns the presenter's keys and clicks into a call of one hook. Keys come in
 * through the event filter on the charts and the focus button, or through the window's own
 * handler, and meet in Form_KeyDown; clicks meet in cmdFocus_Click. Both lead to leave, where
 * m_ended lets the first one act and drops the rest. A short timer claims the keyboard after the
 * build.
 */
#include "quiz/leaderboard/FrmTChartDisplay.h"

#include "quiz/leaderboard/LeaderboardChart.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace tallix::leaderboard {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kFocusTicks = 4;

bool isForwardKey(int k)
{
    using namespace chart;
    return k == vk::Right || k == vk::Down || k == vk::Space || k == vk::PageDown || k == kKeyEnter
        || k == vk::N;
}

bool isStayKey(int k)
{
    using namespace chart;
    return k == vk::Escape || k == vk::Q || k == vk::PageUp || k == vk::Up || k == vk::Left || k == vk::P
        || k == vk::Back;
}

}  // namespace

FrmTChartDisplay::FrmTChartDisplay(BoardHooks hooks, bool displayMode, QWidget *parent)
    : BoardWindow(parent)
    , m_hooks(std::move(hooks))
    , m_displayMode(displayMode)
{
    setObjectName(QStringLiteral("FrmTChartDisplay"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(8730 / 15, 6015 / 15);
    // The button is a child of chart 0 and lies mostly outside it: it starts at -66 pixels and is
    // 73 wide, so 7 pixels reach in.
    m_cmdFocus = new QPushButton(QStringLiteral("cmdFocus"), &TChart(0));
    m_cmdFocus->setObjectName(QStringLiteral("cmdFocus"));
    m_cmdFocus->setGeometry(-1000 / 15, 240 / 15, 1095 / 15, 375 / 15);
    m_cmdFocus->installEventFilter(this);
    connect(m_cmdFocus, &QPushButton::clicked, this, &FrmTChartDisplay::cmdFocus_Click);
    m_tmrSetFocus = new QTimer(this);
    m_tmrSetFocus->setObjectName(QStringLiteral("tmr_SetFocus"));
    m_tmrSetFocus->setInterval(100);
    connect(m_tmrSetFocus, &QTimer::timeout, this, &FrmTChartDisplay::tmr_SetFocus_Timer);
    // Chart 0 was loaded before this window could hear of it.
    chartLoaded(0, TChart(0));
}

FrmTChartDisplay::~FrmTChartDisplay() = default;

void FrmTChartDisplay::chartLoaded(int index, chart::TChart &c)
{
    Q_UNUSED(index);
    designBoardChart(c);
    c.installEventFilter(this);
    connect(&c, &chart::TChart::OnClick, this, &FrmTChartDisplay::TChart_Click);
    // An insertion's window and a board already left must not pull the keyboard to themselves,
    // hence both tests.
    connect(&c, &chart::TChart::OnAfterDraw, this, [this, chart = &c] {
        if (m_displayMode && !m_ended)
            chart->setFocus();
    });
}

bool FrmTChartDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees every key first and the key goes no further: it acts once.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Repeats of a held key are swallowed without acting.
        if (!key->isAutoRepeat())
            Form_KeyDown(chart::chartKeyCode(key), formShift(key->modifiers()));
        return true;
    }
    return BoardWindow::eventFilter(watched, event);
}

void FrmTChartDisplay::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat())
        Form_KeyDown(chart::chartKeyCode(event), formShift(event->modifiers()));
}

void FrmTChartDisplay::leave(bool fade, const std::function<void()> &action)
{
    if (m_ended)
        return;
    // Set before the fade and the hook, so that input arriving while either runs finds the board
    // already left.
    m_ended = true;
    m_tmrSetFocus->stop();
    if (fade)
        FadeWindow(255, 0, false);
    if (action)
        action();
}

void FrmTChartDisplay::Form_KeyDown(int keyCode, int shift)
{
    using namespace chart;
    // Tested before the stay keys, which include Q whatever the shift state.
    if (shift == kFormAlt && keyCode == vk::Q) {
        leave(true, [this] {
            if (m_hooks.handOverToFlashpoll)
                m_hooks.handOverToFlashpoll();
        });
    } else if (isForwardKey(keyCode)) {
        leave(true, [this] {
            if (m_hooks.endQuiz)
                m_hooks.endQuiz(false);
        });
    } else if (isStayKey(keyCode)) {
        // These keys close the board as well; the difference is the true handed to endQuiz, where
        // the forward keys hand over false.
        leave(true, [this] {
            if (m_hooks.endQuiz)
                m_hooks.endQuiz(true);
        });
    }
}

void FrmTChartDisplay::cmdFocus_Click()
{
    // A click leaves without a fade and reports the same as a forward key.
    leave(false, [this] {
        if (m_hooks.endQuiz)
            m_hooks.endQuiz(false);
    });
}

void FrmTChartDisplay::TChart_Click()
{
    cmdFocus_Click();
}

void FrmTChartDisplay::tmr_SetFocus_Timer()
{
    ++m_focusTicks;
    // Ticks 1 to 4 claim the focus and tick 5 stops the timer, about half a second after the start
    // at 100 ms a tick.
    if (m_focusTicks <= kFocusTicks) {
        if (isEnabled() && isVisible()) {
            activateWindow();
            TChart(0).setFocus();
        }
    }
    if (m_focusTicks >= kFocusTicks + 1)
        m_tmrSetFocus->stop();
}

void FrmTChartDisplay::MakeTopMost()
{
    stayOnTop(true);
}

}  // namespace tallix::leaderboard
