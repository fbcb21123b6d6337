#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

namespace tallix::desk {

// One top-level window of a suite process as the per-user window registry knows it.
struct WindowInfo
{
    qint64 handle = 0;  // unique within the registry; never 0 for a real window
    QString title;
    QRect rect;  // frame geometry in screen pixels
    bool visible = false;
    bool enabled = true;
    bool topMost = false;
    bool minimized = false;
    bool owned = false;  // has an owner window (a dialog of another window): not parentless
    bool tool = false;  // a tool window: no taskbar button
    qint64 pid = 0;
    QString program;  // the owner's program name, without folder
};

enum class ShowCommand { Hide, Show, Minimize, Restore, Maximize };

// Connects to the registry (starting the broker when none runs) and from then on registers every
// top-level widget window of this process as it changes and serves the requests others make of
// them. Call after QApplication exists; calling again does nothing. False when no registry could
// be reached (the process runs on, its windows unseen by others, and keeps trying to reconnect).
bool join();
// True once join() has succeeded and the connection still stands.
bool joined();

// All registered windows front first: newest first, a window moving to the front when it is
// activated (the stand-in for top-to-bottom z-order).
QList<WindowInfo> windows();
// The first visible window without an owner window, front first, whose non-empty title (read
// up to 127 characters) is Like the pattern, both upper-cased.
std::optional<WindowInfo> findWindowLike(const QString &pattern);
// The front-most window whose title equals title exactly (case-sensitive), visible or not.
std::optional<WindowInfo> findWindowExact(const QString &title);
std::optional<WindowInfo> windowInfo(qint64 handle);

// Requests carried out by the window's owner; false when the window is gone, the owner does not
// answer in time or refuses. Each returns once the owner has carried it out, or, when it opened a
// modal box there, as soon as the box waits for input (the box then is among windows()).
bool setWindowRect(qint64 handle, const QRect &rect);
bool showWindow(qint64 handle, ShowCommand command);
bool enableWindow(qint64 handle, bool enable);
bool setTopMost(qint64 handle, bool topMost);
// Raises and activates the visible window titled title, else the first whose title begins with
// it, both compared without regard to case.
bool activateWindow(const QString &title);
// Raises and activates that window.
bool activateHandle(qint64 handle);
// Has the owners close every window titled exactly title (case-sensitive) and waits up to
// timeoutMs until they are gone; returns how many were closed.
int closeWindowsByTitle(const QString &title, int timeoutMs = 5000);
// Delivers keys in SendKeys notation ("text", "{ENTER}", "{ESC}", "{F5}", "~", "%x", "^c", "+{TAB}",
// "{LEFT 3}") to the window's focus widget.
bool sendKeys(qint64 handle, const QString &keys);
// The window's picture as its owner renders it; a null image when it cannot be had.
QImage grabWindow(qint64 handle);
// A click at a point of the window (its own coordinates, as in its picture) on the widget there:
// the left button, or the right one, which asks that widget for its context menu as the window
// system's right click does.
bool clickWindow(qint64 handle, const QPoint &at, Qt::MouseButton button = Qt::LeftButton);
// One text a window shows: a visible label, button or group box, or the caption of the tab a
// tab set shows; name is the widget's object name, rect its place in the window's coordinates.
struct ShownText
{
    QString name;
    QString text;
    QRect rect;
};
// The texts the window shows, in the order of its widgets; empty when they cannot be had.
QList<ShownText> windowTexts(qint64 handle);
// A left double click there (press, release, double click, release, as one request).
bool doubleClickWindow(qint64 handle, const QPoint &at);
// 0 (clear) to 1 (opaque).
bool setWindowOpacity(qint64 handle, double opacity);

// Key stream: the stand-in for a low-level keyboard hook. A process publishes key presses (once
// per stroke, auto-repeats left out); every subscriber, the publisher too, hears them.
void publishKey(int qtKey, Qt::KeyboardModifiers mods, const QString &text);
// With on, every key pressed in this process's windows is published (needs join()).
void publishKeysOfWindows(bool on);

class KeyStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void keyPressed(int key, Qt::KeyboardModifiers mods, QString text, qint64 fromPid);
};

// The process's subscription to the key stream, made on first use.
KeyStream *keyStream();

// While one lives, this process is inside work of its own that must not be entered from within
// (a save that lasts a while, say): other processes' keys, clicks and closes for its windows wait
// until it ends, unless a box opened meanwhile, which takes them. Holds nest.
class InputHold
{
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

private:
    QPointer<QObject> m_tracker;
};

// Time-out of a single request to the registry or through it to an owner.
constexpr int kRequestTimeoutMs = 3000;
// The time-out this process gives its requests (kRequestTimeoutMs unless set). An owner that
// ends fails them at once; a busy one answers once it has carried the request out, which on a
// loaded machine can take longer. A process that only drives others and waits on them can
// allow for that; a program keeps the short bound, as the user's input waits meanwhile.
int requestTimeoutMs();
void setRequestTimeoutMs(int timeoutMs);

}  // namespace tallix::desk
