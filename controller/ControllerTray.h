#pragma once

#include "controller/ControllerState.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tallix::controller {

// The controller's icon in the notification area, its balloons and its task menu. Where the
// desktop has no notification area the icon is never placed, balloons are not supported and the
// menu logic runs all the same.
class ControllerTray : public QObject
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void()> about;  // the About box, centred over the presentation program
        std::function<void()> quit;  // TaskQuit_Click
        // A line handed to the command server as if a client had sent it.
        std::function<void(const QString &)> execute;
        // "init" through the debug panel's command box: opens Keypad Setup.
        std::function<void()> keypadSetup;
        // The keypad maker's set-up windows, and whether a base of that maker is set up.
        std::function<void()> orbitKeySettings;
        std::function<void()> programmeKeypads;
        std::function<bool()> orbitKeyBases;
    };

    ControllerTray(
        const std::array<TaskEntry, kTaskSlots> &tasks, Callbacks callbacks, QObject *parent = nullptr);
    ~ControllerTray() override;

    // The tray operations.
    void DownToTray();
    void DeleteTrayIcon();
    void ModifyIcon(int index);
    void DoTaskMenu();
    // Brings the window of task entry lWhichApp - 1 to the front, or drops an entry whose window
    // has gone; false for a number outside 1 to 11.
    bool DoSwitchTo(int lWhichApp);
    void ShowBalloon(int balloonIcon, const QString &title, const QString &text);
    void ShowSetupBalloon(const QString &message);
    void ClearBalloon();
    bool BalloonTipsSupported() const;

    QMenu *TaskMenu() const { return m_taskMenu.get(); }
    QTimer &iconAnimateTimer() { return m_tmrIconAnimate; }
    bool balloonTimerActive() const { return m_balloonTimer.isActive(); }

    // What the icon shows now (also where no notification area exists).
    bool iconPlaced() const { return m_hooked; }
    QString tip() const { return m_tip; }
    int iconIndex() const { return m_iconIndex; }
    int iconFrame() const { return m_iconFrame; }
    bool balloonShowing() const { return m_balloonShowing; }
    QString balloonTitle() const { return m_balloonTitle; }
    QString balloonText() const { return m_balloonText; }
    int balloonIcon() const { return m_balloonIcon; }

public slots:
    void Task1_Click();
    void Task2_Click();
    void Task3_Click();
    void Task4_Click();
    void Task5_Click();
    void TaskAbout_Click();
    void TaskOrbitKeySettings_Click();
    void TaskProgrammeKeypads_Click();
    void tmr_IconAnimate_Timer();
    // The notifications of the icon: a double click, the menu button, a click on a balloon and
    // the end of a balloon's time.
    void iconDoubleClicked();
    void iconMenuRequested();
    void balloonUserClick();
    void balloonTimerTick();

private:
    bool AddTrayIcon(int iconIndex, const QString &tip);
    void ModifyTrayIcon(int iconIndex, const QString &tip);
    void StartBalloonTimer(int ms);
    void StopBalloonTimer();
    QAction *addItem(const char *name, const QString &caption);

    const std::array<TaskEntry, kTaskSlots> &m_tasks;
    Callbacks m_callbacks;
    QList<QIcon> m_pictures;  // pic_Icon(0), then pic_IconAni(0) to (5)
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QMenu> m_taskMenu;
    QList<QAction *> m_taskItems;
    QAction *m_space1 = nullptr;
    QAction *m_orbitKeySettings = nullptr;
    QAction *m_programmeKeypads = nullptr;
    QAction *m_space3 = nullptr;
    QTimer m_tmrIconAnimate;
    QTimer m_balloonTimer;
    bool m_hooked = false;
    QString m_tip;
    int m_iconIndex = 0;
    int m_iconFrame = 0;
    bool m_balloonShowing = false;
    QString m_balloonTitle;
    QString m_balloonText;
    int m_balloonIcon = 0;
};

}  // namespace tallix::controller
