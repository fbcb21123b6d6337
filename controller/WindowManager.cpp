#include "controller/WindowManager.h"

#include "common/Like.h"
#include "platform/desk/Cursor.h"

#include <QPoint>
#include <QWidget>

#include <cmath>

namespace tallix::controller {

namespace {
const QString kFramePattern = QStringLiteral("*MICROSOFT*POWERPOINT*");
const QString kSlideShowPattern = QStringLiteral("*POWERPOINT SLIDE SHOW -*");
// A window's title as the search reads it.
constexpr int kTitleChars = 127;
// Screen twips per pixel; form positions are worked in twips as the original did.
constexpr int kTwipsPerPixel = 15;
// Enough to undo any count of hides; the count never goes that deep.
constexpr int kMaxShowCursorCalls = 10000;

void addHandle(QList<qint64> &list, qint64 handle)
{
    if (list.size() == 1 && list.first() == 0)
        list.first() = handle;
    else
        list.append(handle);
}
}  // namespace

WindowManager::WindowManager()
    : m_taskbar(std::make_unique<Taskbar>())
{ }

WindowManager::WindowManager(std::unique_ptr<Taskbar> taskbar)
    : m_taskbar(taskbar ? std::move(taskbar) : std::make_unique<Taskbar>())
{ }

WindowManager::~WindowManager() = default;

bool WindowManager::isSlideShowWindowTitle(const QString &upperTitle, const QString &upperPattern)
{
    // "MICROSFOFT" is how the slide-show rule has always been spelt; titles never hold it.
    return like(upperTitle, kSlideShowPattern)
        || (like(upperTitle, QStringLiteral("POWERPOINT*"))
            && !like(upperTitle, QStringLiteral("*MICROSFOFT*")))
        || (upperPattern == kSlideShowPattern
            && like(upperTitle, QStringLiteral("MICROSOFT POWERPOINT - *POWERPOINT*-*")));
}

bool WindowManager::titleMatches(const QString &upperTitle, const QString &upperPattern)
{
    if (like(upperTitle, upperPattern))
        return true;
    return upperPattern == kSlideShowPattern
        && ((like(upperTitle, QStringLiteral("POWERPOINT*"))
                && !like(upperTitle, QStringLiteral("*MICROSFOFT*")))
            || like(upperTitle, QStringLiteral("MICROSOFT POWERPOINT - *POWERPOINT*-*")));
}

qint64 WindowManager::search(
    const QList<desk::WindowInfo> &windows, const QString &pattern, bool fold, Collect collect)
{
    const QString upperPattern = fold ? pattern.toUpper() : pattern;
    qint64 found = 0;
    for (const desk::WindowInfo &w : windows) {
        if (w.owned || !w.visible)
            continue;
        QString title = w.title.left(kTitleChars);
        if (title.isEmpty())
            continue;
        if (fold)
            title = title.toUpper();
        if (!titleMatches(title, upperPattern))
            continue;
        found = w.handle;
        if (collect == Collect::SlideShows && isSlideShowWindowTitle(title, upperPattern)) {
            m_slideShowRect = w.rect;
            addHandle(m_slideShowHandles, w.handle);
            continue;
        }
        if (collect == Collect::Frames && like(title, kFramePattern)) {
            m_powerPointRect = w.rect;
            addHandle(m_powerPointHandles, w.handle);
            continue;
        }
        break;
    }
    return found;
}

qint64 WindowManager::FindWindowLike(const QString &pattern, bool caseSensitive)
{
    // One search at a time: a nested one would overwrite the lists being collected.
    if (m_searching)
        return 0;
    m_searching = true;
    const qint64 found = search(desk::windows(), pattern, !caseSensitive, Collect::None);
    m_searching = false;
    return found;
}

bool WindowManager::WindowExists(const QString &pattern)
{
    return FindWindowLike(pattern, false) != 0;
}

void WindowManager::ListPowerPointWindows()
{
    if (m_searching)
        return;
    m_searching = true;
    m_powerPointHandles = {0};
    m_slideShowHandles = {0};
    m_powerPointRect = QRect();
    m_slideShowRect = QRect();
    const QList<desk::WindowInfo> windows = desk::windows();
    search(windows, kFramePattern, true, Collect::Frames);
    search(windows, kSlideShowPattern, true, Collect::SlideShows);
    m_searching = false;
}

void WindowManager::RestorePowerPointWindows(bool enable)
{
    ListPowerPointWindows();
    if (WindowExists(QStringLiteral("*Microsoft*PowerPoint*"))) {
        for (qint64 handle : m_powerPointHandles)
            if (handle > 0)
                desk::enableWindow(handle, enable);
    }
    if (WindowExists(QStringLiteral("*PowerPoint Slide Show -*"))) {
        for (qint64 handle : m_slideShowHandles)
            if (handle > 0)
                desk::enableWindow(handle, enable);
    }
}

void WindowManager::RestorePowerPointWindow(QWidget *form, bool show)
{
    if (!WindowExists(QStringLiteral("*PowerPoint*")))
        return;
    ListPowerPointWindows();
    const QList<qint64> handles = m_powerPointHandles;
    for (qint64 handle : handles) {
        if (handle <= 0)
            continue;
        const std::optional<desk::WindowInfo> info = desk::windowInfo(handle);
        if (!info)
            continue;
        m_powerPointShowState = info->minimized ? 2 : 1;
        if (m_powerPointShowState == 2) {
            desk::showWindow(handle, desk::ShowCommand::Restore);
            ListPowerPointWindows();
        }
    }
    if (!form)
        return;
    // Worked in twips, as the form's size is, then back to pixels.
    const double tx = kTwipsPerPixel;
    const double ty = kTwipsPerPixel;
    const QRect r = m_powerPointRect;
    const double formWidth = form->frameGeometry().width() * tx;
    const double formHeight = form->frameGeometry().height() * ty;
    const double left = (r.width() * tx - formWidth) / 2 + r.left() * tx;
    const double top = (r.height() * ty - formHeight) / 2 + r.top() * ty;
    form->move(int(std::lround(left / tx)), int(std::lround(top / ty)));
    if (show)
        form->show();
}

void WindowManager::ReminimisePowerPoint()
{
    ListPowerPointWindows();
    if (m_powerPointShowState != 2)
        return;
    const qint64 first = m_powerPointHandles.value(0);
    if (first > 0)
        desk::showWindow(first, desk::ShowCommand::Minimize);
}

void WindowManager::CentreFormOver(QWidget *form, const QWidget *reference, bool show)
{
    if (!form || !reference)
        return;
    const QRect ref = reference->frameGeometry();
    const QRect own = form->frameGeometry();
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
    if (show) {
        setTaskbarShown();
        return;
    }
    if (TaskbarOverSlideShow()) {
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
    m_slideShowRunning = true;
    if (m_slideShowRect.isNull() || bar.isEmpty())
        return false;
    return taskbarCorners(bar, m_slideShowRect);
}

void WindowManager::ConfineCursorToForm(const QWidget *form)
{
    if (!form)
        return;
    const QRect g = form->frameGeometry();
    const double tx = kTwipsPerPixel;
    const double ty = kTwipsPerPixel;
    const double formLeft = g.left() * tx;
    const double formTop = g.top() * ty;
    const double formWidth = g.width() * tx;
    const double formHeight = g.height() * ty;
    const int left = int(std::lround(formLeft / tx));
    const int top = int(std::lround(formTop / ty));
    const int right = int(std::lround(formWidth / tx + formLeft / tx));
    // The vertical twips-per-pixel value itself comes off the bottom, as it always has.
    const int bottom = int(std::lround(formHeight / ty + formTop / ty - ty));
    desk::confineCursor(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    desk::setCursorPos(
        QPoint(int(std::lround(formWidth / tx / 2 + left)), int(std::lround(formHeight / ty / 2 + top))));
}

void WindowManager::ShowCursorFully()
{
    for (int i = 0; i < kMaxShowCursorCalls && desk::showCursor() < 0; ++i) { }
}

}  // namespace tallix::controller
