/*
 * Answers the layout windows' questions about the running slide show and does the work on its
 * windows. Two program-wide handle lists, one of main windows and one of show windows, are
 * refilled together by FindPowerPointWindows() and stay as they were until the next call.
 * Questions about the show's rectangle, window titles and macros go through layoutHooks(), whose
 * defaults lead back to the desktop and application calls below. Replacing a hook therefore
 * changes what the matching ShowLink methods return.
 */
#include "columns/forms/layout/ShowLink.h"

#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/SetupForm.h"

#include "common/forms/ChooserPrompt.h"
#include "platform/desk/Desk.h"
#include "platform/desk/WindowFade.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Like.h"

#include <QTimer>
#include <QWidget>

#include <utility>

namespace tallix::columns {

namespace {

QList<qint64> &mainList()
{
    static QList<qint64> list;
    return list;
}

QList<qint64> &showList()
{
    static QList<qint64> list;
    return list;
}

}  // namespace

void ShowLink::FindPowerPointWindows()
{
    // The namespace must be spelled out: the plain name would find this method itself and recurse
    // without end.
    columns::FindPowerPointWindows();
    mainList().clear();
    showList().clear();
    for (qint64 h : PowerPointWindowList().powerPointHandles())
        if (h > 0)
            mainList().append(h);
    for (qint64 h : PowerPointWindowList().slideShowHandles())
        if (h > 0)
            showList().append(h);
}

const QList<qint64> &ShowLink::powerPointWindows()
{
    return mainList();
}

const QList<qint64> &ShowLink::showWindows()
{
    return showList();
}

bool ShowLink::WindowExists(const QString &pattern)
{
    return layoutHooks().windowExists(pattern);
}

QRect ShowLink::showRect()
{
    return layoutHooks().showRect();
}

// Default for the showRect hook. A filled list is used as it stands, so whoever needs the present
// windows calls FindPowerPointWindows() first. Hidden or vanished windows are passed over, and an
// empty rectangle means that no listed show window is visible.
static QRect deskShowRect()
{
    if (showList().isEmpty())
        ShowLink::FindPowerPointWindows();
    for (qint64 handle : std::as_const(showList())) {
        const auto info = desk::windowInfo(handle);
        if (info && info->visible)
            return info->rect;
    }
    return {};
}

void ShowLink::EnablePowerPointWindows(bool enable)
{
    columns::EnablePowerPointWindows(enable);
}

QImage ShowLink::GrabSlideShow()
{
    FindPowerPointWindows();
    // The empty test has to come before first(), which needs at least one entry.
    if (!WindowExists(QStringLiteral("*PowerPoint Slide Show -*")) || showList().isEmpty()
        || showList().first() <= 0)
        return {};
    return desk::grabWindow(showList().first());
}

void ShowLink::PlaceWindowOnSlideShow(QWidget *window, double top, double left, double height, double width)
{
    // The fractions are of the outer frame; the widget is placed by its client area.
    forms::PowerPointWindows::PlaceOnRect(window, showRect(), top, left, height, width, true);
}

bool isWindowTopMost(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool setWindowTopMost(QWidget *window, bool on)
{
    if (isWindowTopMost(window) == on)
        return false;
    // Changing a window flag hides a Qt widget, so visibility and place are read before the change
    // and restored after it.
    const bool shown = window->isVisible();
    const QRect g = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(g);
    if (shown)
        window->show();
    return true;
}

void showCallerAgain(QWidget *caller)
{
    if (!caller)
        return;
    caller->show();
    desk::FadeOptions options;
    options.removeLayered = true;
    desk::fadeWindow(caller, 255, 255, options);
    // The timer is found by its object name; a caller without one is just shown.
    if (auto *timer = caller->findChild<QTimer *>(QStringLiteral("tmr_MakeMeTop")))
        timer->start();
}

int ShowLink::selectedSlideIndex()
{
    const ppt::Application app = ppt::Application::attach();
    // Slides count from 1, so 0 cannot be mistaken for a real slide.
    if (!app.isAttached())
        return 0;
    return app.ActiveWindow().Selection().SlideRange().SlideIndex();
}

int ShowLink::slideShowCount()
{
    const ppt::Application app = ppt::Application::attach();
    return app.isAttached() ? app.SlideShowWindows().Count() : 0;
}

bool ShowLink::runMacro(const QString &macro, const QVariantList &arguments)
{
    return layoutHooks().runMacro(macro, arguments);
}

static bool runAddInMacro(const QString &macro, const QVariantList &arguments)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return false;
    app.Run(macro, arguments);
    // Success is judged by the error state after the call; a value returned by the macro is not
    // passed on.
    return app.lastError().ok();
}

void ShowLink::setTopMost(qint64 handle, bool topMost)
{
    desk::setTopMost(handle, topMost);
}

LayoutHooks &layoutHooks()
{
    // Built once, on first use, and handed out by reference, so an assigned member holds for all
    // later calls.
    static LayoutHooks hooks = [] {
        LayoutHooks h;
        h.refreshSetupPreview = [](QWidget *caller, bool keepCounts, bool option) {
            // A null caller, or one that is no SetupForm, fails the cast and nothing is refreshed.
            if (auto *form = dynamic_cast<SetupForm *>(caller))
                form->RefreshSetupPreviewChart(keepCounts, option);
        };
        h.enablePowerPointWindows = [](bool enable) {
            ShowLink::EnablePowerPointWindows(enable);
        };
        h.chooseColour = [](QWidget *, const QColor &start) {
            return chooserPrompt().colour(start);
        };
        h.chooseFont = [](QWidget *, const QFont &preset) {
            return chooserPrompt().font(preset);
        };
        // Does nothing but must be set, since calling an empty std::function throws.
        h.ownChartFontChanged = [](const QString &, int, bool, bool, bool, bool) {
        };
        h.showRect = deskShowRect;
        h.windowExists = [](const QString &pattern) {
            return desk::findWindowLike(pattern).has_value();
        };
        h.runMacro = runAddInMacro;
        return h;
    }();
    return hooks;
}

QColor &lastChosenColour()
{
    static QColor colour(Qt::black);
    return colour;
}

}  // namespace tallix::columns
