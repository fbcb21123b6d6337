#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::vote {

// The votes-cast window over the slide show: the running count of answers and the caption of
// the box. It catches the presenter's clicks and keys and hands them to the run.
class vcast : public QWidget
{
    Q_OBJECT
public:
    explicit vcast(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QLabel *lbl_VcastText() const { return m_lblVcastText; }
    QTimer *Tmr_AppOpen() const { return m_tmrAppOpen; }

    // Sets the counter's caption (the Change event lays the label out).
    void setCounter(const QString &caption);
    QString counter() const;

    // Keypad number minus 1 of the next keyboard vote.
    qint32 currentKeypad = 0;
    qint16 currentSel = 0;
    // Whether a sequence vote lays the counter out left of centre.
    bool sequenceLayout = false;

    // A presenter's click on the window or its labels.
    std::function<void()> clicked;
    // A key the window previewed: the Qt key and its text.
    std::function<void(int key, const QString &text)> keyInput;
    // The window is going away.
    std::function<void()> unloaded;

public slots:
    void Label1_Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label1;
    QLabel *m_lblVcastText;
    QTimer *m_tmrAppOpen;
};

}  // namespace tallix::vote
