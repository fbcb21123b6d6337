#pragma once

#include "slidehost/Host.h"

#include <QWidget>

#include <functional>

namespace tallix::slidehost {

// The full-screen (or placed) slide-show window: draws the slide on show scaled to the window,
// takes the presenter's keys and clicks, and runs the click actions of shapes.
class SlideShowWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SlideShowWindow(Host &host, QWidget *parent = nullptr);

    // Follows the host's show: shows, retitles, repaints or closes the window.
    void sync();
    // Shape under a point of the window, for click actions; nullptr when none.
    const Shape *shapeAt(const QPoint &pos);
    QRectF slideRect() const;

    std::function<bool(const QString &commandLine)> startProgram;
    std::function<void(int key, Qt::KeyboardModifiers mods, const QString &text)> keyPublished;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Host &m_host;
    QString m_digits;  // typed slide number, until Enter
};

}  // namespace tallix::slidehost
