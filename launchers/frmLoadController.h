#pragma once

#include <QWidget>

class QLabel;

namespace tallix::launchers {

// The "Loading Controller" splash: a borderless white window with a purple frame, shown over
// the presentation program's window while the controller starts. A double click closes it.
class frmLoadController : public QWidget
{
    Q_OBJECT
public:
    explicit frmLoadController(QWidget *parent = nullptr);

    // About 3 seconds of the animation: a dot a second after "Loading Controller".
    void Loading(int durationMs = 3000);

    QLabel *lblLoading() const { return m_lblLoading; }
    QColor borderColour() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_lblLoading;
    QLabel *m_label1;
    QColor m_border{128, 0, 128};
};

}  // namespace tallix::launchers
