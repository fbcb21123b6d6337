#pragma once

#include "common/forms/PowerPointWindows.h"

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

// The presentation program's windows (found by the controller's title rules), the task bar and
// the cursor.
class WindowManager : public forms::PowerPointWindows
{
public:
    WindowManager();
    explicit WindowManager(std::unique_ptr<Taskbar> taskbar);
    ~WindowManager() override;

    static bool titleMatches(const QString &upperTitle, const QString &upperPattern)
    {
        return PowerPointWindows::titleMatches(forms::TitleRules::Controller, upperTitle, upperPattern);
    }
    static bool isSlideShowWindowTitle(const QString &upperTitle, const QString &upperPattern)
    {
        return PowerPointWindows::isSlideShowWindowTitle(
            forms::TitleRules::Controller, upperTitle, upperPattern);
    }
    // Whether a task bar rectangle, shrunk by 5 pixels, has a corner inside the slide show.
    static bool taskbarCorners(QRect taskbar, const QRect &slideShow);

    void ListPowerPointWindows() { FindPowerPointWindows(); }
    void RestorePowerPointWindows(bool enable) { EnablePowerPointWindows(enable); }
    void RestorePowerPointWindow(QWidget *form, bool show) { CentreFormOverPowerPoint(form, show); }
    void ReminimisePowerPoint();
    static void CentreFormOver(QWidget *form, const QWidget *reference, bool show);
    void HideShowTaskbar(bool show);
    bool TaskbarOverSlideShow();
    static void ConfineCursorToForm(const QWidget *form) { forms::ConfineCursorToForm(form); }
    // Shows the cursor until its display count is 0 or more.
    static void ShowCursorFully() { forms::ShowMouseCursor(); }

    bool taskbarHidden() const { return m_taskbarHidden; }
    bool slideShowRunning() const { return m_slideShowRunning; }
    void setSlideShowRunning(bool on) { m_slideShowRunning = on; }

private:
    void setTaskbarShown();

    std::unique_ptr<Taskbar> m_taskbar;
    bool m_taskbarHidden = false;
    bool m_slideShowRunning = false;
};

}  // namespace tallix::controller
