// The presentation program as the layout windows see it, through the running instance.
#include "zazude/forms/LayoutShow.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/ppt/PptApplication.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"

namespace tallix::zazude {

namespace {

LayoutShow g_standardShow;
LayoutShow *g_show = nullptr;
// The running instance the standard show talks to (the windows' PowerPointApp).
ppt::Application g_app;

bool instanceGone(const ppt::PptError &e)
{
    return e.code == ppt::kErrServerGone || e.code == ppt::kErrNotRunning;
}

}  // namespace

QRect LayoutShow::showRect(Zazude &zazude)
{
    auto &windows = zazude.powerPointWindows();
    if (windows.slideShowHandles().value(0) == 0)
        zazude.ResetWindowLists();
    QRect rect = windows.ShowRect();
    if (rect.isEmpty()) {
        // A show started again has a window of its own: the lists are filled anew.
        zazude.ResetWindowLists();
        rect = windows.ShowRect();
    }
    return rect;
}

void LayoutShow::place(Zazude &zazude, QWidget *window, double top, double left, double height, double width)
{
    // The slot is the window's outer rectangle, as the timer stores it.
    Zazude::PlaceOuterRect(window, showRect(zazude), top, left, height, width);
}

bool LayoutShow::attach()
{
    m_error = {};
    if (!g_app.isAttached()) {
        g_app = ppt::Application::attach();
        if (!g_app.isAttached()) {
            m_error = g_app.lastError();
            if (m_error.ok())
                m_error.code = ppt::kErrNotRunning;
            return false;
        }
    }
    return true;
}

int LayoutShow::slideShowCount()
{
    if (!attach())
        return 0;
    const auto windows = g_app.SlideShowWindows();
    const int n = windows.Count();
    m_error = windows.lastError();
    if (instanceGone(m_error) || !g_app.isAttached()) {
        // Gone counts as no show; the next call attaches afresh.
        g_app.release();
        g_app = {};
        return 0;
    }
    return m_error ? -1 : n;
}

int LayoutShow::shownSlide()
{
    if (!attach())
        return -1;
    const auto slide = g_app.ActivePresentation().SlideShowWindow().View().Slide();
    const int n = slide.SlideNumber();
    m_error = slide.lastError();
    return m_error ? -1 : n;
}

bool LayoutShow::startShow()
{
    if (!attach())
        return false;
    const auto window = g_app.ActivePresentation().SlideShowSettings().Run();
    m_error = window.lastError();
    return window.isValid() && !m_error;
}

bool LayoutShow::gotoSlide(int slide)
{
    if (!attach())
        return false;
    const auto view = g_app.SlideShowWindows().Item(1).View();
    const bool ok = view.GotoSlide(slide, true);
    m_error = view.lastError();
    return ok;
}

bool LayoutShow::runMacro(const QString &macro)
{
    if (!attach())
        return false;
    g_app.Run(macro);
    m_error = g_app.lastError();
    return !m_error;
}

void LayoutShow::grabSlideShow(Zazude &zazude)
{
    GrabSlideShow(zazude);
}

LayoutShow &layoutShow()
{
    return g_show ? *g_show : g_standardShow;
}

void setLayoutShow(LayoutShow *show)
{
    g_show = show;
}

}  // namespace tallix::zazude
