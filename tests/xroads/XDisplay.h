#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace tallix::xroads {

// A private X server (Xvfb, 1920x1080 unless another size is asked, at 24 bits, its screen kept in
// a file) with or without a window manager (openbox). Programs started after start() run on it
// through xcb; input comes as XTest events (xdotool); pictures are the server's own framebuffer.
class XDisplay
{
public:
    XDisplay() = default;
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
    // A capture once two in a row agree (windows drawn and still), within timeoutMs.
    QImage settledCapture(int timeoutMs = 5000) const;

    // Runs xdotool with args; its output, or nothing when it failed or timed out.
    std::optional<QString> xdotool(const QStringList &args, int timeoutMs = 10000) const;
    // The newest visible X window whose title matches the regular expression, within timeoutMs.
    std::optional<quint32> waitForWindow(const QString &titleRegex, int timeoutMs = 30000) const;
    std::optional<quint32> findWindow(const QString &titleRegex) const;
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
    QTemporaryDir m_fb;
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
QImage readXwd(const QByteArray &data);

}  // namespace tallix::xroads
