#pragma once

#include <QWidget>

class QBoxLayout;

namespace tallix::forms {

// A window that keeps its caption but has no close, minimise or maximise box under any window
// manager (some draw those boxes whatever a window asks): the desktop's frame is left off and the
// window draws its own caption strip, with its title, by which it is moved, and a border.
class CaptionStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget *window);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_grab;
    bool m_dragging = false;
};

// Makes window frameless and lays its content under a caption strip inside a one-pixel border;
// the window's layout must not be set yet. Returns the layout that takes the content.
QBoxLayout *captionWithoutBoxes(QWidget *window);

}  // namespace tallix::forms
