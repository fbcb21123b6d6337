#pragma once

#include "charts/ChartWindow.h"

namespace tallix::leaderboard {

// What the board window and its layout editor share: the slide picture as the window's own
// background, the fade that follows the program's "CHART FADE" option, and key shift states.
class BoardWindow : public charts::ChartWindow
{
    Q_OBJECT
public:
    using charts::ChartWindow::ChartWindow;

    // Steps the fade when set.
    void setChartFade(bool on) { m_chartFade = on; }
    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;

    // The shift state of a window's key event: 1 Shift, 2 Ctrl, 4 Alt.
    static int formShift(Qt::KeyboardModifiers mods);
    static constexpr int kFormShift = 1;
    static constexpr int kFormCtrl = 2;
    static constexpr int kFormAlt = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chartFade = false;
};

}  // namespace tallix::leaderboard
