#pragma once

#include "slidehost/Host.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tallix::slidehost {

class ShowBackdrop;

// The slide-show window: covers exactly the rectangle where the slide is drawn (the slide fitted
// and centred in the show's screen area), so that its geometry, as the automation interface and
// the desk registry report it, is the slide's and every window placed over the show lands on the
// slide. An untitled backdrop fills the rest of the area (the black bars). Draws the slide on
// show, takes the presenter's keys and clicks, and runs the click actions of shapes.
class SlideShowWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SlideShowWindow(Host &host, QWidget *parent = nullptr);
    ~SlideShowWindow() override;

    // The slide of size slideSize (points) fitted and centred in area, in whole pixels.
    static QRect fitSlide(const QRect &area, const QSizeF &slideSize);
    // The screen area of the show: the placed geometry, else the primary screen.
    QRect showArea() const;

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
    // Places the backdrop over the area and this window over the slide within it.
    void placeOnArea();

    Host &m_host;
    std::unique_ptr<ShowBackdrop> m_backdrop;
    QString m_digits;  // typed slide number, until Enter
};

}  // namespace tallix::slidehost
