/*
 * Keeps an icon in the notification area with its tip, timed balloons and task menu, and records
 * what the icon should show even where it cannot be placed. AddTrayIcon and ModifyTrayIcon store
 * the picture index and tip before they touch the real icon, and m_hooked says whether that icon
 * is in place. A balloon starts a timer; the timer's end or a click on the balloon leads back to
 * DownToTray, which places the icon afresh. Task items look up their window in an array held by
 * reference, while the other menu items go out through callbacks that may be unset.
 */
#include "controller/ControllerTray.h"

#include "controller/TrayText.h"
#include "platform/desk/Desk.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSystemTrayIcon>

#include <cmath>
#include <numbers>

namespace tallix::controller {

namespace {
// Six frames of 250 ms make one turn of the dot in 1.5 seconds. The count also sets the length of
// the picture list and the highest index ModifyIcon accepts.
constexpr int kAnimationFrames = 6;
constexpr int kAnimateMs = 250;
// A balloon lives at most this long.
constexpr int kBalloonMs = 7000;
const QString kFormCaption = QStringLiteral("About tallix controller");
const QString kRunningTip = QStringLiteral("tallix Controller");

// The still icon (frame -1) and the animation frames: a dot circles the letter while a vote runs.
QIcon drawIcon(int frame)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 70, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("T"));
    if (frame >= 0) {
        // Frame 0 puts the dot at the top, (16, 5), and each frame moves it 60 degrees clockwise,
        // so frame 3 is at the bottom, (16, 27). The cosine is subtracted because y grows
        // downwards.
        const double angle = 2 * std::numbers::pi * frame / kAnimationFrames;
        p.setBrush(QColor(255, 200, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16 + 11 * std::sin(angle), 16 - 11 * std::cos(angle)), 4, 4);
    }
    return QIcon(pixmap);
}

QSystemTrayIcon::MessageIcon messageIcon(int balloonIcon)
{
    switch (balloonIcon) {
    case 1:
        return QSystemTrayIcon::Information;
    case 2:
        return QSystemTrayIcon::Warning;
    case 3:
        return QSystemTrayIcon::Critical;
    default:
        return QSystemTrayIcon::NoIcon;
    }
}
}  // namespace

// The array behind tasks must outlive the tray, as only a reference is kept. Changes to it show at
// the next opening of the menu.
ControllerTray::ControllerTray(
    const std::array<TaskEntry, kTaskSlots> &tasks, Callbacks callbacks, QObject *parent)
    : QObject(parent)
    , m_tasks(tasks)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("tray"));
    // The order matters: index 0 is the still icon and index f + 1 is animation frame f, which is
    // how ModifyIcon and the animation timer address them.
    m_pictures.append(drawIcon(-1));
    for (int f = 0; f < kAnimationFrames; ++f)
        m_pictures.append(drawIcon(f));

    m_taskMenu = std::make_unique<QMenu>();
    m_taskMenu->setObjectName(QStringLiteral("TaskMenu"));
    m_taskMenu->setTitle(QStringLiteral("Tasks"));
    const char *taskNames[] = {"Task1", "Task2", "Task3", "Task4", "Task5"};
    // Names and handlers are paired by position, and entry i ends in DoSwitchTo(i + 1), so both
    // arrays must keep the same order.
    void (ControllerTray::*handlers[])() = {&ControllerTray::Task1_Click,
        &ControllerTray::Task2_Click,
        &ControllerTray::Task3_Click,
        &ControllerTray::Task4_Click,
        &ControllerTray::Task5_Click};
    for (int i = 0; i < 5; ++i) {
        QAction *item = addItem(taskNames[i], QString());
        item->setVisible(false);
        connect(item, &QAction::triggered, this, handlers[i]);
        m_taskItems.append(item);
    }
    m_space1 = m_taskMenu->addSeparator();
    m_space1->setObjectName(QStringLiteral("space1"));
    m_space1->setVisible(false);
    // The keypad maker's set-up windows, shown while such bases are set up.
    m_orbitKeySettings = addItem("TaskOrbitKeySettings", QStringLiteral("OrbitKey Advanced Settings"));
    connect(m_orbitKeySettings, &QAction::triggered, this, &ControllerTray::TaskOrbitKeySettings_Click);
    m_programmeKeypads = addItem("TaskProgrammeKeypads", QStringLiteral("Programme Keypads"));
    connect(m_programmeKeypads, &QAction::triggered, this, &ControllerTray::TaskProgrammeKeypads_Click);
    m_space3 = m_taskMenu->addSeparator();
    m_space3->setObjectName(QStringLiteral("space3"));
    for (QAction *item : {m_orbitKeySettings, m_programmeKeypads, m_space3})
        item->setVisible(false);
    connect(addItem("TaskKeypadSetup", QStringLiteral("Keypad Setup")), &QAction::triggered, this, [this] {
        if (m_callbacks.keypadSetup)
            m_callbacks.keypadSetup();
    });
    connect(addItem("TaskAbout", QStringLiteral("About")),
        &QAction::triggered,
        this,
        &ControllerTray::TaskAbout_Click);
    m_taskMenu->addSeparator()->setObjectName(QStringLiteral("space2"));
    connect(addItem("TaskQuit", QStringLiteral("Exit")), &QAction::triggered, this, [this] {
        if (m_callbacks.quit)
            m_callbacks.quit();
    });

    // The timers are members with a parent. They are destroyed before the QObject base and leave
    // its child list then, so the base does not delete them a second time.
    m_tmrIconAnimate.setParent(this);
    m_tmrIconAnimate.setObjectName(QStringLiteral("tmr_IconAnimate"));
    // The timer is only prepared here; starting and stopping it is left to the user of
    // iconAnimateTimer().
    m_tmrIconAnimate.setInterval(kAnimateMs);
    connect(&m_tmrIconAnimate, &QTimer::timeout, this, &ControllerTray::tmr_IconAnimate_Timer);
    m_balloonTimer.setParent(this);
    m_balloonTimer.setSingleShot(true);
    connect(&m_balloonTimer, &QTimer::timeout, this, &ControllerTray::balloonTimerTick);
}

ControllerTray::~ControllerTray()
{
    DeleteTrayIcon();
}

QAction *ControllerTray::addItem(const char *name, const QString &caption)
{
    QAction *item = m_taskMenu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

bool ControllerTray::AddTrayIcon(int iconIndex, const QString &tip)
{
    // Stored before the availability test, so the accessors report the wanted index and tip even
    // when no icon can be placed.
    m_iconIndex = iconIndex;
    m_tip = tip.left(kTrayTipChars);
    m_balloonShowing = false;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // The icon object is made once and then only hidden and shown. Connecting at each placement
    // would run the slots several times for one click.
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        connect(m_icon.get(),
            &QSystemTrayIcon::activated,
            this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    iconDoubleClicked();
                else if (reason == QSystemTrayIcon::Context)
                    iconMenuRequested();
            });
        connect(m_icon.get(), &QSystemTrayIcon::messageClicked, this, &ControllerTray::balloonUserClick);
    }
    m_icon->setIcon(m_pictures.value(iconIndex));
    m_icon->setToolTip(m_tip);
    m_icon->show();
    // Notifications are followed only while the icon is in place.
    m_hooked = true;
    return true;
}

// An animation tick comes through here too, so m_balloonShowing turns false at the next tick after
// a balloon appears. The balloon timer is left running and still ends in DownToTray.
void ControllerTray::ModifyTrayIcon(int iconIndex, const QString &tip)
{
    m_iconIndex = iconIndex;
    m_tip = tip.left(kTrayTipChars);
    // The change clears a balloon on show.
    m_balloonShowing = false;
    if (m_icon && m_hooked) {
        m_icon->setIcon(m_pictures.value(iconIndex));
        m_icon->setToolTip(m_tip);
    }
}

void ControllerTray::DeleteTrayIcon()
{
    // The timer has to stop with the icon, because its tick calls DownToTray and would put the
    // removed icon back.
    if (m_balloonTimer.isActive())
        StopBalloonTimer();
    if (m_icon)
        m_icon->hide();
    m_hooked = false;
}

// Taking out a placed icon also stops the balloon timer. The icon comes back with the still
// picture and the form caption as its tip; m_iconFrame is kept, so a running animation goes on
// from where it was.
void ControllerTray::DownToTray()
{
    if (m_hooked)
        DeleteTrayIcon();
    AddTrayIcon(0, kFormCaption);
}

void ControllerTray::ModifyIcon(int index)
{
    // Valid frames are 1 to 6; anything else, such as 7 or -1, gives the still picture. Index 0
    // gets the running tip as well, and the form caption returns only with DownToTray.
    ModifyTrayIcon(index >= 1 && index <= kAnimationFrames ? index : 0, kRunningTip);
}

void ControllerTray::tmr_IconAnimate_Timer()
{
    // The frame advances before it is shown: starting from 0, the first tick shows frame 1, which
    // is picture 2. After frame 5 it wraps to frame 0, picture 1, so the still picture 0 is not
    // part of the circle.
    ++m_iconFrame;
    if (m_iconFrame > kAnimationFrames - 1)
        m_iconFrame = 0;
    ModifyIcon(m_iconFrame + 1);
}

bool ControllerTray::BalloonTipsSupported() const
{
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void ControllerTray::ShowBalloon(int balloonIcon, const QString &title, const QString &text)
{
    m_balloonIcon = balloonIcon >= 0 && balloonIcon <= 3 ? balloonIcon : 0;
    m_balloonTitle = title.left(kBalloonTitleChars);
    m_balloonText = text.left(kBalloonTextChars);
    // The state and the timer are set even without a placed icon, so a balloon ends by the same
    // path on every desktop.
    m_balloonShowing = true;
    if (m_icon && m_hooked)
        m_icon->showMessage(m_balloonTitle, m_balloonText, messageIcon(m_balloonIcon), kBalloonMs);
    StartBalloonTimer(kBalloonMs);
}

void ControllerTray::ShowSetupBalloon(const QString &message)
{
    const BalloonText balloon = setupBalloonText(message);
    // Icon code 3 becomes the critical symbol in messageIcon.
    ShowBalloon(3, balloon.title, balloon.body);
}

void ControllerTray::ClearBalloon()
{
    // The tip looks empty until the icon is put into the tray again.
    m_tip = QStringLiteral(" ");
    m_balloonShowing = false;
    m_balloonText.clear();
    if (m_icon && m_hooked)
        m_icon->setToolTip(m_tip);
}

void ControllerTray::StartBalloonTimer(int ms)
{
    // A running timer is not restarted: a balloon shown 5 seconds after another is cleared 2
    // seconds later, when the first one's 7 seconds are over.
    if (m_balloonTimer.isActive() || ms == 0)
        return;
    m_balloonTimer.start(ms);
}

void ControllerTray::StopBalloonTimer()
{
    m_balloonTimer.stop();
}

void ControllerTray::balloonTimerTick()
{
    StopBalloonTimer();
    ClearBalloon();
    // The balloon has gone: the icon goes back with its normal tip.
    DownToTray();
}

void ControllerTray::balloonUserClick()
{
    // Stopped before the callback, so that the tick cannot place the icon again while the callback
    // is at work.
    StopBalloonTimer();
    if (m_callbacks.keypadSetup)
        m_callbacks.keypadSetup();
    DownToTray();
}

void ControllerTray::iconDoubleClicked()
{
    if (m_callbacks.about)
        m_callbacks.about();
}

void ControllerTray::iconMenuRequested()
{
    DoTaskMenu();
}

void ControllerTray::DoTaskMenu()
{
    // Captions are read afresh at each opening. Only the first five of the 11 slots have a menu
    // item.
    for (int r = 0; r < 5; ++r) {
        const QString &caption = m_tasks[size_t(r)].caption;
        QAction *item = m_taskItems[r];
        item->setText(caption);
        item->setVisible(!caption.isEmpty());
        // Slot 0 alone decides on the separator, which relies on the entries filling the array
        // from the front without gaps.
        if (r == 0)
            m_space1->setVisible(!caption.isEmpty());
    }
    const bool orbitKey = m_callbacks.orbitKeyBases && m_callbacks.orbitKeyBases();
    m_orbitKeySettings->setVisible(orbitKey);
    m_programmeKeypads->setVisible(orbitKey);
    m_space3->setVisible(orbitKey);
    // popup() does not wait for a choice; the clicks arrive later as triggered signals.
    m_taskMenu->popup(QCursor::pos());
}

bool ControllerTray::DoSwitchTo(int lWhichApp)
{
    // Item numbers start at 1 and slots at 0. The range test admits all 11 slots, though the menu
    // itself asks only for 1 to 5.
    const int r = lWhichApp - 1;
    if (r < 0 || r >= kTaskSlots)
        return false;
    const TaskEntry entry = m_tasks[size_t(r)];
    // An entry with an empty title is not searched for and is treated like one whose window has
    // gone.
    const std::optional<desk::WindowInfo> window
        = entry.windowTitle.isEmpty() ? std::nullopt : desk::findWindowExact(entry.windowTitle);
    if (window) {
        desk::activateWindow(entry.windowTitle);
        desk::showWindow(window->handle, desk::ShowCommand::Restore);
        return true;
    }
    // The window has gone: the entry is dropped as a client would drop it.
    if (m_callbacks.execute)
        m_callbacks.execute(QStringLiteral("DeleteTask=") + entry.caption + QStringLiteral(",X"));
    // True means that the number named a slot, not that a window came to the front.
    return true;
}

void ControllerTray::Task1_Click()
{
    DoSwitchTo(1);
}
void ControllerTray::Task2_Click()
{
    DoSwitchTo(2);
}
void ControllerTray::Task3_Click()
{
    DoSwitchTo(3);
}
void ControllerTray::Task4_Click()
{
    DoSwitchTo(4);
}
void ControllerTray::Task5_Click()
{
    DoSwitchTo(5);
}

void ControllerTray::TaskAbout_Click()
{
    if (m_callbacks.about)
        m_callbacks.about();
}

void ControllerTray::TaskOrbitKeySettings_Click()
{
    if (m_callbacks.orbitKeySettings)
        m_callbacks.orbitKeySettings();
}

void ControllerTray::TaskProgrammeKeypads_Click()
{
    if (m_callbacks.programmeKeypads)
        m_callbacks.programmeKeypads();
}

}  // namespace tallix::controller
