#include "vote/forms/ShowWindows.h"

#include "common/Like.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"

#include <QWidget>

#include <utility>

namespace tallix::vote {

namespace {
const QString kEditPattern = QStringLiteral("*Microsoft PowerPoint -*");
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
}  // namespace

bool ShowWindows::WindowExists(const QString &pattern)
{
    return desk::findWindowLike(pattern).has_value();
}

void ShowWindows::Forget()
{
    m_ppWindowHandles.clear();
    m_showWindowHandles.clear();
}

void ShowWindows::EnablePowerPointWindows(bool enable)
{
    m_ppWindowHandles.clear();
    m_showWindowHandles.clear();
    for (const desk::WindowInfo &w : desk::windows()) {
        if (!w.visible || w.owned || w.title.isEmpty())
            continue;
        if (tallix::like(w.title, kShowPattern))
            m_showWindowHandles.append(w.handle);
        else if (tallix::like(w.title, kEditPattern))
            m_ppWindowHandles.append(w.handle);
    }
    for (qint64 h : std::as_const(m_ppWindowHandles))
        desk::enableWindow(h, enable);
    if (!m_showWindowHandles.isEmpty()) {
        ppt::Application app = ppt::Application::attach();
        if (app.isAttached() && app.SlideShowWindows().Count() > 0)
            app.SlideShowWindows().Item(1).View().setPointerType(enable ? 4 : 3);
        for (qint64 h : std::as_const(m_showWindowHandles))
            desk::enableWindow(h, enable);
    }
}

QRect ShowWindows::ShowRect() const
{
    if (m_showWindowHandles.isEmpty())
        return {};
    const std::optional<desk::WindowInfo> info = desk::windowInfo(m_showWindowHandles.first());
    return info ? info->rect : QRect();
}

void ShowWindows::PlaceChartWindow(QWidget *window, float top, float left, float height, float width) const
{
    const QRect show = ShowRect();
    if (!window || show.isEmpty())
        return;  // no reference rectangle: the window stays where it is
    const double W = show.width();
    const double H = show.height();
    const QRect own = window->frameGeometry();
    double h = height == 0 ? own.height() / H : height;
    double w = width == 0 ? own.width() / W : width;
    double t = top;
    double l = left;
    if (top == -1 && left == -1) {
        t = 1 - h - 0.05;
        l = (1 - w) / 2;
    } else if (top == -2 && left == -2) {
        t = (1 - h) / 2;
        l = (1 - w) / 2;
    }
    window->setGeometry(
        qRound(show.left() + W * l), qRound(show.top() + H * t), qRound(W * w), qRound(H * h));
    window->repaint();
}

void ShowWindows::ParkCursorOnShow() const
{
    const QRect show = ShowRect();
    if (show.isEmpty())
        return;
    desk::releaseCursor();
    desk::setCursorPos(QPoint(show.left(), show.bottom()));
}

void ShowWindows::GrabCursor(QWidget *form)
{
    if (!form)
        return;
    const QRect r = form->frameGeometry();
    desk::confineCursor(r);
    desk::setCursorPos(r.center());
    do
        desk::hideCursor();
    while (desk::cursorDisplayCount() >= 0);
}

void ShowWindows::ReleaseCursor()
{
    desk::releaseCursor();
    do
        desk::showCursor();
    while (desk::cursorDisplayCount() < 0);
}

}  // namespace tallix::vote
