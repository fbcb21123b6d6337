#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <Qt>

namespace tallix::vote {

class VoteRun;

// The presenter's keys and clicks while a vote collects: key codes (navigation, Escape, F1,
// Alt combinations), characters (letter commands) and keyboard voting.
class VoteKeys
{
public:
    explicit VoteKeys(VoteRun &run);

    // A key of the votes-cast window or the show: its key code, then its character. A key that
    // comes while a keyboard answer is taken in (taking it in pumps events) waits for it, so that
    // keys typed in a row are each taken, in their order.
    void Key(int key, Qt::KeyboardModifiers mods, const QString &text);
    void Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Form_KeyPress(QChar key);
    // A key previewed by the votes-cast window: its key code, then its character.
    void KeyInput(int key, const QString &text);
    // A key pressed in the slide show (another process's window).
    void OnStreamKey(int key, Qt::KeyboardModifiers mods, const QString &text, qint64 fromPid);
    // A click on the votes-cast window.
    void VotesCastClicked();
    void EndSelectionOrClose();

private:
    bool OfferKeyboardVoting();
    void KeyboardVote(QChar key);

    struct PendingKey
    {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
    };

    VoteRun &m_run;
    QList<PendingKey> m_pending;  // keys that came while an answer was taken in, oldest first
    bool m_takingAnswer = false;
};

}  // namespace tallix::vote
