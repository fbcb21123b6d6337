#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tallix::rirare {

// What the counter window's keys, clicks, count changes and focus go to.
class CounterWindowHost
{
public:
    virtual ~CounterWindowHost() = default;
    // Keys first as key-downs (true: handled), then as characters.
    virtual bool keyDown(QKeyEvent *event) = 0;
    virtual void keyPress(QChar key) = 0;
    // A click on the counter (true) or on the picture (false).
    virtual void clicked(bool onCounter) = 0;
    virtual void captionChanged(const QString &caption) = 0;
    virtual void focused() = 0;
};

// The small "Voting..." window of a matrix vote: its picture and the counter of the keypads
// that answered. With a host it takes every key, and what a key does is the vote's.
class vcast : public QWidget
{
    Q_OBJECT
public:
    explicit vcast(QWidget *parent = nullptr);

    QLabel *Image1() const { return m_image; }
    QLabel *Label1() const { return m_label; }

    // The picture (the window takes its size); a null picture gives the plain box.
    void setPicture(const QPixmap &picture);
    // The picture file of the vote's settings; an empty path or a file that cannot be read as a
    // picture gives the plain box.
    void SetVoteWindowImage(const QString &path);
    // The counter's caption, kept centred; the threshold check runs on each change.
    void setCounter(const QString &caption);
    QString counter() const;

    // None: the window only shows.
    void setHost(CounterWindowHost *host) { m_host = host; }

    bool keyboardMode = false;
    int lastKeyPressed = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void centreCounter();

    QLabel *m_image;
    QLabel *m_label;
    CounterWindowHost *m_host = nullptr;
};

}  // namespace tallix::rirare
