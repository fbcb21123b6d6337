#pragma once

#include "platform/desk/Desk.h"

#include <QList>
#include <QRect>
#include <QString>

#include <memory>

class QWidget;

namespace tallix::controller {

// The desktop's task bar as far as the controller moves it. Desktops without one that the
// controller may steer use the default, which finds none.
class Taskbar
{
public:
    virtual ~Taskbar() = default;
    // The bar's rectangle in screen pixels; an empty rectangle when there is none.
    virtual QRect rect() const { return {}; }
    virtual void setVisible(bool) { }
};

// The presentation program's windows, the task bar and the cursor, found by window titles in
// the desk registry.
class WindowManager
{
public:
    WindowManager();
    explicit WindowManager(std::unique_ptr<Taskbar> taskbar);
    ~WindowManager();

    // The title rules of the window search: a title (upper-cased, cut to 127 characters) matches
    // an upper-cased pattern; the slide-show pattern also takes the other slide-show title forms.
    static bool titleMatches(const QString &upperTitle, const QString &upperPattern);
    static bool isSlideShowWindowTitle(const QString &upperTitle, const QString &upperPattern);
    // Whether a task bar rectangle, shrunk by 5 pixels, has a corner inside the slide show.
    static bool taskbarCorners(QRect taskbar, const QRect &slideShow);

    // The first visible window without owner whose title matches, front first; 0 when none.
    qint64 FindWindowLike(const QString &pattern, bool caseSensitive);
    bool WindowExists(const QString &pattern);
    void ListPowerPointWindows();
    void RestorePowerPointWindows(bool enable);
    void RestorePowerPointWindow(QWidget *form, bool show);
    void ReminimisePowerPoint();
    static void CentreFormOver(QWidget *form, const QWidget *reference, bool show);
    void HideShowTaskbar(bool show);
    bool TaskbarOverSlideShow();
    static void ConfineCursorToForm(const QWidget *form);
    // Shows the cursor until its display count is 0 or more.
    static void ShowCursorFully();

    const QList<qint64> &powerPointHandles() const { return m_powerPointHandles; }
    const QList<qint64> &slideShowHandles() const { return m_slideShowHandles; }
    QRect powerPointRect() const { return m_powerPointRect; }
    QRect slideShowRect() const { return m_slideShowRect; }
    int powerPointShowState() const { return m_powerPointShowState; }
    bool taskbarHidden() const { return m_taskbarHidden; }
    bool slideShowRunning() const { return m_slideShowRunning; }
    void setSlideShowRunning(bool on) { m_slideShowRunning = on; }

private:
    enum class Collect { None, Frames, SlideShows };
    qint64 search(const QList<desk::WindowInfo> &windows, const QString &pattern, bool fold, Collect collect);
    void setTaskbarShown();

    std::unique_ptr<Taskbar> m_taskbar;
    QList<qint64> m_powerPointHandles{0};
    QList<qint64> m_slideShowHandles{0};
    QRect m_powerPointRect;
    QRect m_slideShowRect;
    int m_powerPointShowState = 0;
    bool m_taskbarHidden = false;
    bool m_slideShowRunning = false;
    bool m_searching = false;
};

}  // namespace tallix::controller
