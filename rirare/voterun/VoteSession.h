#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/VoteRun.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace tallix {
class NestedWait;
}

namespace tallix::rirare {

// The keypad base type of keyboard voting.
inline const QString kKeyboardBase = QStringLiteral("KBOARD");

// The controller's side of a vote, as a vote session speaks to it.
class VoteLink
{
public:
    virtual ~VoteLink() = default;
    // A command, waiting for the link to come up; and one sent on the link as it stands.
    virtual void sendCommand(const QString &command) = 0;
    virtual void sendOnce(const QString &command) = 0;
    // The controller's vote: false when it could not start.
    virtual bool startVote() = 0;
    virtual void endVote() = 0;
    // The journal of the vote's answers once they are saved (kept or not), or given up.
    virtual void journalSaved(bool keep) = 0;
    virtual void journalDiscarded() = 0;
    // The active-keypads file: every keypad again (restore), or the keypads that answered.
    virtual void saveActiveKeypads(bool restore) = 0;
};

// One vote through the controller link or the keyboard: its collecting, the answers counted, its
// line in votes.rec, the status word that tells its end to whoever waits, and the end of a vote
// that the program's end cuts short. No windows: the counter and its keys belong to the caller,
// which hears each pass of a running vote through passed().
class VoteSession : public QObject
{
    Q_OBJECT
public:
    // link: none in keyboard-only runs.
    VoteSession(Workshop &workshop, VoteRun &run, QString installFolder, VoteLink *link, QObject *parent = nullptr);
    ~VoteSession() override;

    const QString &installFolder() const { return m_installFolder; }

    // A command to the controller; at the program's end it does not wait on a controller that
    // is gone.
    void send(const QString &command);
    // The keypad base answers by keyboard ("KBOARD" or none).
    bool keyboardBase() const;

    // Collecting: the abstain rule sent, the answers waited for, the abstain rule taken back.
    void beginCollecting();
    void endCollecting();
    bool inCollect() const { return m_inCollect; }
    // The controller's vote as it stands, started (false when it could not) and ended.
    bool startVote();
    void endVote();
    // The controller's vote of the keypads (none for the keyboard), and its end.
    void startKeypadVote();
    // Ends the keypads' vote at the controller when one is open; true when it was.
    bool endKeypadVote();
    // Runs the events until the vote ends (checkEnd) or the presenter's bound passes; passed()
    // is emitted every pass.
    void waitForAnswers();
    bool collecting() const { return m_voteLoop != nullptr; }
    // Ends the wait for answers when the vote finished or was stopped, unless the vote options
    // are up: they decide how it ends.
    void checkEnd();
    void setQuitOpen(bool open) { m_quitOpen = open; }
    bool quitOpen() const { return m_quitOpen; }
    // A vote of the keypads is collecting, with the controller or waiting for it; and one of the
    // run's own (its answers are journalled).
    bool collectingFromController() const { return m_openVote && !m_endingProgram; }
    bool collectingRunVote() const;

    // The answers counted from startFrom to maxValue (the balance's way when balance); the vote
    // finishes once every active keypad is counted.
    int recount(int maxValue, bool balance);
    // A key typed as an answer (G: random answers); true when the count changed.
    bool keyboardKey(QChar key, const QString &balanceKeys);
    // The keyboard takes the keypads' place for this session, and gives it back.
    void takeKeyboard();
    void giveBackKeyboard();
    // "-": the keypads that answered become the active ones; "+": every keypad again.
    void keepAnsweredKeypads();
    void restoreAllKeypads();

    // The vote's statistics computed and its line written.
    VoteRecordResult store(qsizetype item, int assessmentIndex);
    // The vote ended with its answers given up (unless the program ends with them kept), or
    // saved.
    void givenUp();
    void saved();

    // The status word written and the wait for it told; the words this session wrote.
    void writeStatus(const QString &word);
    void clearStatus() { m_statusWord.clear(); }
    // Waits for the status file (or a word written here) unless one is there or the run stopped.
    void waitForStatus();
    // Ends that wait at once; and both waits.
    void endStatusWait();
    void endWaits();
    // The status file's first line; a word that could not be written reads as this session wrote
    // it.
    QString statusWord() const;

    // The program ends: the keypads' vote ended at the controller and its answers saved when it
    // is one of the run's own. The number saved (0 when none), -1 when they could not be.
    int saveForEnd(qsizetype item, int assessmentIndex);
    // Then the collecting ends with the program.
    void finishForEnd();
    bool endingProgram() const { return m_endingProgram; }

Q_SIGNALS:
    void passed();

private:
    RirareProcess &m_process;
    VoteData &m_vote;
    Workshop &m_workshop;
    VoteRun &m_run;
    QString m_installFolder;
    VoteLink *m_link;
    QTimer *m_passTimer;
    QFileSystemWatcher *m_statusWatch;
    NestedWait *m_voteLoop = nullptr;  // the wait for answers while it runs
    NestedWait *m_statusLoop = nullptr;  // the wait for the status word while it runs
    QString m_statusWord;  // the word this session wrote last
    bool m_openVote = false;  // the keypads' vote collects
    bool m_inCollect = false;  // between the start of a vote and its end
    bool m_quitOpen = false;  // the vote options are up
    bool m_endingProgram = false;
};

}  // namespace tallix::rirare
