/*
 * Handles the presentation windows and hides the task bar while it lies over a running slide show.
 * HideShowTaskbar asks TaskbarOverSlideShow, which compares the two rectangles through
 * taskbarCorners. m_taskbarHidden remembers that the bar was hidden here, so that it is brought
 * back once it no longer overlaps.
 */
#include "controller/WindowManager.h"

#include "platform/desk/Desk.h"

#include <QWidget>

namespace tallix::controller {

WindowManager::WindowManager()
    : PowerPointWindows(forms::TitleRules::Controller)
    , m_taskbar(std::make_unique<Taskbar>())
{ }

// A null task bar is replaced by the default one, so m_taskbar can be used without a check.
WindowManager::WindowManager(std::unique_ptr<Taskbar> taskbar)
    : PowerPointWindows(forms::TitleRules::Controller)
    , m_taskbar(taskbar ? std::move(taskbar) : std::make_unique<Taskbar>())
{ }

WindowManager::~WindowManager() = default;

void WindowManager::ReminimisePowerPoint()
{
    FindPowerPointWindows();
    if (powerPointShowState() != 2)
        return;
    // An empty list yields 0, which the test below skips.
    const qint64 first = powerPointHandles().value(0);
    if (first > 0)
        desk::showWindow(first, desk::ShowCommand::Minimize);
}

void WindowManager::CentreFormOver(QWidget *form, const QWidget *reference, bool show)
{
    if (!form || !reference)
        return;
    const QRect ref = reference->frameGeometry();
    const QRect own = form->frameGeometry();
    // A form 200 wide over a reference 800 wide at left 100 goes to x = 300 + 100 = 400.
    form->move((ref.width() - own.width()) / 2 + ref.left(), (ref.height() - own.height()) / 2 + ref.top());
    if (show)
        form->show();
}

void WindowManager::setTaskbarShown()
{
    m_taskbar->setVisible(true);
    m_taskbarHidden = false;
    desk::activateWindow(QStringLiteral("Microsoft PowerPoint"));
}

void WindowManager::HideShowTaskbar(bool show)
{
    // An explicit request shows the bar even if it was not hidden here.
    if (show) {
        setTaskbarShown();
        return;
    }
    if (TaskbarOverSlideShow()) {
        // Repeated calls during the same overlap leave the bar alone.
        if (m_taskbarHidden)
            return;
        m_taskbar->setVisible(false);
        m_taskbarHidden = true;
    } else if (m_taskbarHidden) {
        setTaskbarShown();
    }
}

bool WindowManager::taskbarCorners(QRect bar, const QRect &show)
{
    int left = bar.left() > 0 ? bar.left() + 5 : 5;
    int top = bar.top() > 0 ? bar.top() + 5 : 5;
    // Windows' right and bottom edges lie just outside the rectangle.
    const int right = bar.left() + bar.width() - 5;
    // A 1920 by 40 bar at (0, 1040) is tested at x 5 and 1915 and y 1045 and 1075. A full-screen
    // show of 1920 by 1080 contains these points; one that ends at y 1040 does not.
    const int bottom = bar.top() + bar.height() - 5;
    const int sl = show.left();
    const int st = show.top();
    const int sr = show.left() + show.width();
    const int sb = show.top() + show.height();
    const auto inside = [&](int x, int y) {
        return sl < x && x < sr && st < y && y < sb;
    };
    return inside(left, top) || inside(right, top) || inside(left, bottom) || inside(right, bottom);
}

bool WindowManager::TaskbarOverSlideShow()
{
    const QRect bar = m_taskbar->rect();
    if (!WindowExists(QStringLiteral("*PowerPoint Slide Show -*"))) {
        m_slideShowRunning = false;
        return false;
    }
    // The flag records that a show exists, even when the bar turns out not to overlap it.
    m_slideShowRunning = true;
    if (slideShowRect().isNull() || bar.isEmpty())
        return false;
    return taskbarCorners(bar, slideShowRect());
}

}  // namespace tallix::controller
