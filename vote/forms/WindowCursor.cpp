#include "vote/forms/WindowCursor.h"

#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/desk/WindowFade.h"
#include "platform/system/Like.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace tallix::vote {

namespace {
// Windows the last minimise-all put down, for its undo.
QList<qint64> g_minimisedByTray;
}  // namespace

void HandCursorToFirstWindow(const QWidget *leaving)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == leaving || !w->isVisible() || w->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        GrabCursorOn(w, false, false);
        return;
    }
}

void TrayCommand(bool undo)
{
    if (undo) {
        for (qint64 handle : std::as_const(g_minimisedByTray))
            desk::showWindow(handle, desk::ShowCommand::Restore);
        g_minimisedByTray.clear();
        return;
    }
    const qint64 self = QCoreApplication::applicationPid();
    for (const desk::WindowInfo &w : desk::windows()) {
        // Owned windows go down with their owner; the slide show has no minimise button; the
        // taskbar's minimise-all leaves the windows it shows no button for (tool windows).
        if (!w.visible || w.minimized || w.owned || w.tool || w.pid == self)
            continue;
        if (tallix::like(w.title.toUpper(), QStringLiteral("*POWERPOINT SLIDE SHOW -*")))
            continue;
        if (desk::showWindow(w.handle, desk::ShowCommand::Minimize))
            g_minimisedByTray << w.handle;
    }
}

void HideAllForms(bool chartFade)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> shown;
    for (QWidget *w : windows) {
        if (w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen)
            && w->objectName() != QLatin1String("frm_Debug"))
            shown << w;
    }
    desk::FadeOptions options;
    options.chartFade = chartFade;
    for (const QPointer<QWidget> &w : std::as_const(shown)) {
        if (!w)
            continue;  // gone while an earlier one faded
        desk::fadeWindow(w, 255, 0, options);
        if (w)
            w->hide();
    }
}

}  // namespace tallix::vote
