#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace tallix::rirare {

// The small "Voting..." window of a matrix vote: its picture and the counter of the keypads
// that answered. It takes every key; what a key does is the vote's (onKeyDown, onKeyPress).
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

    // Keys first as key-downs (true: handled), then as characters.
    std::function<bool(QKeyEvent *)> onKeyDown;
    std::function<void(QChar)> onKeyPress;
    // A click on the counter (true) or on the picture (false).
    std::function<void(bool)> onClick;
    std::function<void(const QString &)> counterChanged;
    std::function<void()> gotFocus;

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
};

}  // namespace tallix::rirare
