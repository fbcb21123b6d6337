#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace tallix::columns {

struct ColumnsState;

// The hidden picture form: the count-down and votes-cast pictures the position box shows.
class picForm : public QWidget
{
    Q_OBJECT

public:
    explicit picForm(QWidget *parent = nullptr);
    const QPixmap &img_CountDown() const { return m_countDown; }
    const QPixmap &img_VotesCast() const { return m_votesCast; }
    // The auto-sizing picture box at the top-left corner.
    void setPicture1(const QImage &picture);
    QImage picture1() const { return m_picture1; }

private:
    QLabel *m_picture1Box = nullptr;
    QImage m_picture1;
    QPixmap m_countDown;
    QPixmap m_votesCast;
};

// What both position boxes share: placing from the vote box position, and the closing that
// stores it and hands the show back.
class VoteBoxBase : public QWidget
{
    Q_OBJECT

public:
    VoteBoxBase(ColumnsState &state, QWidget *caller, QWidget *parent = nullptr);
    // Where the box goes: the vote's position, or the default of vbox.txt.
    void placeFromVoteBoxPosition();
    bool isTopMost() const;
    void setTopMost(bool on);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    ColumnsState &m_state;
    QPointer<QWidget> m_caller;
    bool m_done = false;
};

// The votes-cast position box: a borderless picture dragged with the mouse.
class vcast : public VoteBoxBase
{
    Q_OBJECT

public:
    vcast(ColumnsState &state, QWidget *caller, QWidget *parent = nullptr);
    QLabel *Image1() const { return m_image1; }
    QLabel *Image2() const { return m_image2; }
    void setPicture(const QPixmap &picture);
    void Form_Load();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_image1;
    QLabel *m_image2;
    QPoint m_press;
};

// The sequence vote's position box: a small titled window with a scrolling caption.
class make : public VoteBoxBase
{
    Q_OBJECT

public:
    make(ColumnsState &state, QWidget *caller, QWidget *parent = nullptr);
    void Form_Load();
    QTimer *Timer1() const { return m_timer1; }
    QLabel *Label1() const { return m_label1; }
    QString captionText() const { return m_text; }

public slots:
    void Timer1_Timer();

private:
    QLabel *m_label1;
    QTimer *m_timer1;
    QString m_text;
    int m_step = 0;
};

}  // namespace tallix::columns
