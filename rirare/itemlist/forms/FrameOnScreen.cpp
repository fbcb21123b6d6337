/*
 * Moves and shrinks a window whose frame stands partly off its screen. watch() restarts a timer
 * that calls fit() on each tick, and fit() applies the rectangle clientRectFittingFrame() works
 * out, if there is one.
 */
#include "rirare/itemlist/forms/FrameOnScreen.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tallix::rirare {

namespace {

// How often and how long a shown window looks for the frame a window manager gives it.
constexpr int kFrameCheckMs = 25;
constexpr int kFrameChecks = 80;

}  // namespace

std::optional<QRect> clientRectFittingFrame(const QRect &client, const QRect &frame, const QRect &screen)
{
    if (frame == client || screen.contains(frame) || !screen.contains(client))
        return std::nullopt;
    // Client 800x600 at (0,0) with a 30 pixel caption above: the top margin is 30, so the client
    // becomes 800x570 at (0,30) and the frame starts at 0.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom());
    const QRect fitted = client.marginsRemoved(margins);
    if (fitted.width() < 1 || fitted.height() < 1)
        return std::nullopt;
    return fitted;
}

FrameOnScreen::FrameOnScreen(QWidget &window)
    : QObject(&window)
    , m_window(window)
    , m_watch(new QTimer(this))
{
    m_watch->setInterval(kFrameCheckMs);
    connect(m_watch, &QTimer::timeout, this, [this] {
        // Without a frame the watch ends after 80 ticks of 25 ms, about 2 seconds.
        if (++m_checks >= kFrameChecks || m_window.frameGeometry() != m_window.geometry())
            m_watch->stop();
        fit();
    });
}

void FrameOnScreen::watch()
{
    m_checks = 0;
    m_watch->start();
}

void FrameOnScreen::fit()
{
    const QScreen *on = m_window.screen();
    if (m_fitting || !m_window.isVisible() || !on)
        return;
    const std::optional<QRect> fitted = clientRectFittingFrame(m_window.geometry(), m_window.frameGeometry(), on->geometry());
    if (!fitted)
        return;
    // setGeometry() can send a move event at once; the flag stops a fit() called from there.
    m_fitting = true;
    m_window.setGeometry(*fitted);
    m_fitting = false;
}

}  // namespace tallix::rirare
