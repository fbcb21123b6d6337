#pragma once

#include "vote/VoteKinds.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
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
    QLabel *lbl_ChainpollPrompt() const { return m_lblChainpollPrompt; }
    QFrame *votesRemainingBar() const { return m_votesRemainingBar; }
    QTimer *Tmr_AppOpen() const { return m_tmrAppOpen; }
    QTimer *tmr_cDownTimer() const { return m_tmrCDownTimer; }
    QTimer *tmr_KeypadsNotVoted() const { return m_tmrKeypadsNotVoted; }

    // The count-down progress bar's width in twips (0 to its full 1800).
    void setVotesRemainingBarTwips(int twips);

    // Sets the counter's caption (the Change event lays the label out).
    void setCounter(const QString &caption);
    QString counter() const;

    // Keypad number minus 1 of the next keyboard vote.
    qint32 currentKeypad = 0;
    qint16 currentSel = 0;
    // Whether a sequence vote lays the counter out left of centre.
    bool sequenceLayout = false;
    // Whole seconds left while a count-down runs.
    QString Tag;
    // Start of the count-down on a monotonic clock; invalid until the first tick takes it.
    QElapsedTimer cDownStartTime;
    bool bShowProgressBar = false;
    // State of the key and timer handlers; it lives as long as the window, so a revote's new
    // window starts afresh.
    bool keyEntryInProgress = false;
    KeyRepeatFilter keyDownRepeat;
    KeyRepeatFilter keyPressRepeat;
    bool keyPressBusy = false;
    bool countdownTickBusy = false;

    // A presenter's click on the window or its labels.
    std::function<void()> clicked;
    // A key the window previewed: the Qt key and its text.
    std::function<void(int key, const QString &text)> keyInput;
    // The same key with its modifiers; when set it is called in place of keyInput.
    std::function<void(int key, Qt::KeyboardModifiers mods, const QString &text)> keyEvent;
    // The window is going away.
    std::function<void()> unloaded;
    // The counter's caption changed (after it was laid out).
    std::function<void(const QString &caption)> counterChanged;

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
    QLabel *m_lblChainpollPrompt;
    QFrame *m_votesRemainingBar;
    QTimer *m_tmrAppOpen;
    QTimer *m_tmrCDownTimer;
    QTimer *m_tmrKeypadsNotVoted;
};

}  // namespace tallix::vote
