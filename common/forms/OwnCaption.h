#pragma once

#include <QLabel>
#include <QPoint>

class QDialog;
class QLayout;

namespace tallix::forms {

// The caption strip of a window that carries no window-manager frame: the window's title, whole,
// in the top strip; dragging the strip moves the window.
class CaptionStrip : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget *window);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_grab;  // where the strip was taken, from the window's corner
    bool m_dragging = false;
};

// Gives the dialog its caption in place of the window manager's title bar, so that it shows no
// close, minimise or maximise button under any window manager (and its caption under none):
// the frame is dropped (a stay-on-top flag is kept), a line drawn round the window, the caption
// strip set over the content laid out by content. The window's title stays for finding it.
CaptionStrip *useOwnCaption(QDialog *dialog, QLayout *content);

}  // namespace tallix::forms
