#pragma once

#include <QObject>
#include <QRect>

#include <optional>

class QTimer;
class QWidget;

namespace tallix::rirare {

// The client rectangle that brings a window's frame inside screen when its client area was
// placed on the screen but the frame a window manager put around it stands partly off it (a
// caption above the top edge): the frame then takes the place the client area had. Nothing
// when the frame is not known yet (frame equals client), already fits, or the client area
// itself does not fit.
std::optional<QRect> clientRectFittingFrame(const QRect &client, const QRect &frame, const QRect &screen);

// Keeps a window's frame on its screen: a window manager frames the window some time after it
// shows, so a shown window watches for its frame a while, and each move is checked too.
class FrameOnScreen : public QObject
{
public:
    explicit FrameOnScreen(QWidget &window);

    // The window was shown: watch for its frame.
    void watch();
    // Moves the window so that its frame fits, where it stands off the screen.
    void fit();

private:
    QWidget &m_window;
    QTimer *m_watch;
    int m_checks = 0;
    bool m_fitting = false;
};

}  // namespace tallix::rirare
