#pragma once

#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace tallix::xroads {

class XConnection;

// A private X server (Xvfb, 1920x1080 unless another size is asked, at 24 bits, its screen kept in
// a file) with or without a window manager (openbox). Programs started after start() run on it
// through xcb; input comes as XTest events (xdotool); pictures are the server's own framebuffer.
// Windows are looked up over one X connection of its own, as often as a wait asks, without a
// process for each look.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // Starts the server (and the window manager) and points DISPLAY and QT_QPA_PLATFORM of the
    // programs started from now on at it. False with error() set when a step fails.
    bool start(bool windowManager, const QSize &screen = QSize(1920, 1080));
    const QString &error() const { return m_error; }
    QString name() const { return m_display; }
    bool hasWindowManager() const { return m_wm.state() != QProcess::NotRunning; }

    // The screen as the server holds it (the framebuffer file), null when it cannot be read.
    QImage capture() const;
    // A capture once two in a row, 150 ms apart, agree (windows drawn and still), within
    // timeoutMs; the last one when the screen did not hold still.
    QImage settledCapture(int timeoutMs = 5000) const;

    // Runs xdotool with args; its output, or nothing when it failed or timed out.
    std::optional<QString> xdotool(const QStringList &args, int timeoutMs = 10000) const;
    // The visible (mapped and viewable) X windows whose title matches the regular expression,
    // case-insensitively as xdotool's search matches, in the order of the window tree.
    QList<quint32> shownWindows(const QString &titleRegex) const;
    // The same by the instance part of WM_CLASS (the program's name).
    QList<quint32> shownWindowsOfClass(const QString &classRegex) const;
    // The newest visible X window whose title matches the regular expression, within timeoutMs.
    std::optional<quint32> waitForWindow(const QString &titleRegex, int timeoutMs = 30000) const;
    std::optional<quint32> findWindow(const QString &titleRegex) const;
    // The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none or is gone.
    QString title(quint32 window) const;
    // The managed window with the keyboard focus (see xdotool's getwindowfocus), if any.
    std::optional<quint32> focusedWindow() const;
    // A window manager holds the window iconic (its WM_STATE).
    bool iconic(quint32 window) const;
    // The window's place on the screen (without a frame a window manager adds).
    QRect geometry(quint32 window) const;
    // The same with the frame a window manager put around it (its _NET_FRAME_EXTENTS).
    QRect frame(quint32 window) const;
    // Gives the window the keyboard focus as a presenter's click on it would.
    bool focus(quint32 window) const;
    // XTest key presses ("v", "Return", "alt+s") into the focused window, delayMs apart (0: in
    // one burst, as fast as the server takes them).
    bool keys(const QStringList &keys, int delayMs = 60) const;
    // XTest pointer: moves to the screen point and clicks (twice for a double click).
    bool click(const QPoint &at, int count = 1) const;
    // The same with another button (3: the right one).
    bool clickButton(const QPoint &at, int button) const;
    // XTest pointer: presses the left button at from, moves to to in steps and lets go there.
    bool drag(const QPoint &from, const QPoint &to) const;

private:
    // The framebuffer file as the server keeps writing it; empty before start().
    QByteArrayView framebuffer() const;

    QTemporaryDir m_fb;
    QFile m_fbFile;
    uchar *m_fbMap = nullptr;
    qint64 m_fbSize = 0;
    std::unique_ptr<XConnection> m_conn;
    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;
    QString m_error;
};

// Shares of pixels of a capture, over the rectangle r without the rectangle cut (may be empty).
double blackShare(const QImage &picture, const QRect &r, const QRect &cut = QRect());
double changedShare(const QImage &before, const QImage &after, const QRect &r, const QRect &cut = QRect());
// A window is drawn: not mostly black and not a single flat colour.
bool looksDrawn(const QImage &picture, const QRect &r);

// The framebuffer file of Xvfb (XWD, 32 bits a pixel) as a picture; null when it is not one.
QImage readXwd(QByteArrayView data);

}  // namespace tallix::xroads
