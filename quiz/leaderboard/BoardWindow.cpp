/*
 * Paints the stored slide picture behind the charts, fades the window with the option set by
 * setChartFade, and packs a key event's modifiers into one number, so that Shift with Ctrl gives 1
 * + 2 = 3.
 */
#include "quiz/leaderboard/BoardWindow.h"

#include "platform/desk/WindowFade.h"

#include <QPainter>

namespace tallix::leaderboard {

void BoardWindow::FadeWindow(int fromAlpha, int toAlpha, bool show)
{
    desk::FadeOptions options;
    options.showFirst = show;
    options.chartFade = m_chartFade;
    desk::fadeWindow(this, fromAlpha, toAlpha, options);
}

int BoardWindow::formShift(Qt::KeyboardModifiers mods)
{
    return (mods & Qt::ShiftModifier ? kFormShift : 0) | (mods & Qt::ControlModifier ? kFormCtrl : 0)
        | (mods & Qt::AltModifier ? kFormAlt : 0);
}

void BoardWindow::paintEvent(QPaintEvent *)
{
    if (formPicture().isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), formPicture());
}

}  // namespace tallix::leaderboard
