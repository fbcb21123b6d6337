#pragma once

#include "formats/VoteDefinition.h"

#include "vote/VoteKinds.h"

#include <QElapsedTimer>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QTimer;

namespace tallix::sound {
class MediaPlayer;
}

namespace tallix::vote {

// The votes-cast window over the slide show: the running count of answers and the caption of
// the box, the vote's sound, and the presenter's clicks and keys, which it hands to the run.
// The box is drawn from one of its pictures; outside the picture's rounded frame the window is
// clear (translucent where the desktop composes windows, cut away by its mask where it does not).
class vcast : public QWidget
{
    Q_OBJECT
public:
    explicit vcast(QWidget *parent = nullptr);
    ~vcast() override;

    // Box styles of a definition: 1 "Standard (x)", 2 "Standard (x/y)", 3 "Small (x)",
    // 4 "Small (x/y)", 5 "Discreet (x)"; below 1 no box.
    static constexpr int kStyleCount = 5;
    // The picture of a box style (1 to 5), and the window's own backgrounds: 0 counting up,
    // 1 counting down, 2 sequence vote. Clear outside the rounded frame.
    static QPixmap StylePicture(int style);
    static QPixmap BackgroundPicture(int index);

    // A sound file that is gone from its path is looked for by name in the system's media
    // folders; empty when it is nowhere.
    static QString FindSoundFile(const QString &soundFile);
    // A slide show runs (a vote started for a test needs none).
    static bool SlideShowRunning(const QString &cmdStartedBy);

    // The window's load: the "Please Wait" counter and the vote's sound.
    void Form_Load(const QString &soundFile);
    bool formLoaded() const { return m_loaded; }
    // Closed: the box is on its way out (once the key or click that closed it is over).
    bool isClosed() const { return m_closed; }
    // Lays the box out for the definition: its picture and size, the caption or the vote's own
    // text in its font and place, the sequence prompt, the counter's place. False when the
    // definition has no box (it stays hidden).
    bool LayOut(const formats::VoteDefinition &def);
    // The font of the box's own text: the definition's name, bold, italic, size, underline and
    // strikethrough over the label's own font.
    static QFont boxTextFont(const formats::VoteDefinition &def, QFont font);
    // Fades the box in over the show and keeps it on top.
    void FadeIn();
    // The counter at the start (or restart) of a vote: a count-down's seconds, "Paused" or "0";
    // the sound; the count-down's clock. Enables the window.
    void UpdateVotesCast(const formats::VoteDefinition &def);
    void PlaySound();
    void StopSound();

    QLabel *Label1() const { return m_label1; }
    QLabel *lbl_VcastText() const { return m_lblVcastText; }
    QLabel *lbl_ChainpollPrompt() const { return m_lblChainpollPrompt; }
    QLabel *img_Background(int index) const { return m_imgBackground.value(index); }
    QFrame *votesRemainingBar() const { return m_votesRemainingBar; }
    sound::MediaPlayer *WMP() const { return m_wmp; }
    QTimer *Tmr_AppOpen() const { return m_tmrAppOpen; }
    QTimer *tmr_cDownTimer() const { return m_tmrCDownTimer; }
    QTimer *tmr_KeypadsNotVoted() const { return m_tmrKeypadsNotVoted; }
    // The picture the box shows (0 to 2), or -1 before LayOut.
    int backgroundShown() const { return m_picture; }

    // The count-down progress bar's width in twips (0 to its full 1800).
    void setVotesRemainingBarTwips(int twips);

    // Sets the counter's caption (the Change event lays the label out).
    void setCounter(const QString &caption);
    QString counter() const;
    // The sequence vote's prompt, in a font that fits its panel.
    void setPrompt(const QString &text);
    // A short note at the foot of the box (the keypads' link being restored); empty hides it.
    // The counter keeps its caption and makes room above the note.
    void setLinkStatus(const QString &text);
    QLabel *lbl_LinkStatus() const { return m_lblLinkStatus; }

    // Keypad number minus 1 of the next keyboard vote.
    qint32 currentKeypad = 0;
    qint16 currentSel = 0;
    // Whether a sequence vote lays the counter out left of centre.
    bool sequenceLayout = false;
    // The box style, which decides the counter's height in the box.
    int votesCastStyle = 1;
    // Fades step by step (the chart-fade setting); otherwise they jump.
    bool chartFade = false;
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
    // Closed during its own key or click handler: from now on the run treats it as gone (it is
    // deleted once the handler has returned).
    std::function<void()> released;
    // The counter's caption changed (after it was laid out).
    std::function<void(const QString &caption)> counterChanged;

public slots:
    void Label1_Change();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs a key or click handler. A handler may end the vote and close this box, and the
    // events it pumps would delete the box under it: the deletion waits for the handler's end.
    void runHandler(const std::function<void()> &handler);

    void showPicture(int index, const QPixmap &picture);
    void placeCounterLeft();
    // The count-down bar's full place for the box shown.
    void placeBar();
    // The counter's size and place for its caption (the Change event without its notice).
    void layOutCounter();

    QLabel *m_label1;
    QLabel *m_lblVcastText;
    QLabel *m_lblChainpollPrompt;
    QLabel *m_lblLinkStatus;
    QList<QLabel *> m_imgBackground;
    QFrame *m_votesRemainingBar;
    QRect m_barPlace;
    sound::MediaPlayer *m_wmp;
    QTimer *m_tmrAppOpen;
    QTimer *m_tmrCDownTimer;
    QTimer *m_tmrKeypadsNotVoted;
    int m_picture = -1;
    bool m_loaded = false;
    bool m_faded = false;  // faded out on its way out
    bool m_closed = false;  // closed; goes once its handler has returned
    int m_handlersRunning = 0;
    bool m_deleteAfterHandler = false;  // a deletion came while a handler ran
};

}  // namespace tallix::vote
