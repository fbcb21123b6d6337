#pragma once

#include "rirare/itemlist/forms/xyVote.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::rirare {

// The cover behind the matrix windows, showing the picture of the slide it was opened over. Its
// grab timer takes the picture once and keeps it as a file.
class blankForm : public QWidget
{
    Q_OBJECT
public:
    explicit blankForm(QWidget *parent = nullptr);

    QTimer *timer_graphBGgrab() const { return m_grab; }
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    // Takes the picture (null when it cannot be had).
    std::function<QImage()> grabBackground;
    // Where the picture is kept.
    QString pictureFile;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void timer_graphBGgrab_Timer();

    QTimer *m_grab;
    QImage m_picture;
};

// The small information strip over everything.
class infoForm : public QWidget
{
    Q_OBJECT
public:
    explicit infoForm(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    // An empty text hides the strip.
    void setCaption(const QString &text);

private:
    QLabel *m_label;
};

}  // namespace tallix::rirare
