/*
 * Sets a window's opacity and fades it between two values. The start value goes on before the
 * window is shown, so it does not flash up at its old opacity, and the exact end value is set
 * last, whether or not steps came between.
 */
#include "platform/desk/WindowFade.h"

#include "platform/system/Wait.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace tallix::desk {

namespace {

constexpr int kStep = 50;
constexpr int kStepPauseMs = 5;

int clampAlpha(int alpha)
{
    return std::clamp(alpha, 0, 255);
}

void refresh(QWidget *window, const FadeOptions &options)
{
    if (!options.noRefresh)
        window->repaint();
}

}  // namespace

bool setWindowAlpha(QWidget *window, int alpha)
{
    if (!window || !window->isWindow())
        return false;
    window->setWindowOpacity(clampAlpha(alpha) / 255.0);
    return true;
}

void fadeWindow(QWidget *window, int startAlpha, int endAlpha, const FadeOptions &options)
{
    const int start = clampAlpha(startAlpha);
    const int end = clampAlpha(endAlpha);
    if (!setWindowAlpha(window, start)) {
        if (!window)
            return;
        // A child widget has no opacity of its own: an end of 0 hides it instead.
        if (end == 0)
            window->hide();
        else if (options.showFirst)
            window->show();
        refresh(window, options);
        return;
    }
    QPointer<QWidget> guard(window);
    if (options.showFirst)
        window->show();
    refresh(window, options);
    if (options.chartFade) {
        const int step = end >= start ? kStep : -kStep;
        // From 0 to 255 this gives 50, 100, 150, 200 and 250. The pause runs events, which may
        // delete the window, hence the guard in the condition.
        for (int alpha = start + step; guard && (step > 0 ? alpha < end : alpha > end); alpha += step) {
            setWindowAlpha(guard, alpha);
            refresh(guard, options);
            pumpFor(kStepPauseMs);
        }
    }
    if (!guard)
        return;
    setWindowAlpha(guard, end);
    refresh(guard, options);
    if (options.removeLayered && end == 255)
        guard->setWindowOpacity(1.0);
}

}  // namespace tallix::desk
