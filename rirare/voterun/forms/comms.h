#pragma once

#include "common/VoteJournal.h"
#include "common/forms/comms.h"
#include "rirare/voterun/ControllerLink.h"
#include "rirare/voterun/VoteSession.h"

#include <functional>
#include <memory>

class QCheckBox;
class QTimer;

namespace tallix {
class VoteJournal;
}

namespace tallix::rirare {

// The vote of a run whose answers are journalled: the journal's file, the vote's name (folder,
// process file, item, "C", assessment) and the results file it is saved in.
struct JournalTarget
{
    QString path;
    QString voteName;
    QString votesRec;
};

// rirare's client of the controller's conversation (the waiting kind): the receivers' set-up,
// the participants' names and the votes of the running vote arrive as texts of the link and are
// parsed into the link state; each vote batch is acknowledged.
class comms : public forms::comms, public VoteLink
{
    Q_OBJECT
public:
    comms(VoteData &state, QString installFolder, QWidget *parent = nullptr);
    ~comms() override;

    // Opens the link, starting the controller when it is missing; empties the link text.
    void Form_Load();
    // Starts the vote at the controller. The first vote of a run begins its journal; when the
    // journal left by a run that died holds answers of this same vote that were never saved,
    // they are taken in again first.
    bool StartVote();
    void EndVote();
    // Sends once on the link as it stands, without relinking or starting the controller (the
    // program's end does not wait on a controller that is gone).
    void SendOnce(const QString &command);
    // Sends the vote's start and options again (a controller started anew).
    bool ResumeVoteAtController() override;
    // The vote's answers were saved: the journal goes (kept: the answers are in votes.rec as they
    // stand, and come back if the same vote is taken again).
    void JournalSaved(bool keep);
    // The vote's answers were given up (the vote quit or taken again from its start).
    void JournalDiscarded();
    // "BaseInfo" and its reply, then the base type settled and the keypad arrays sized.
    void ReadPortInfo();
    // Rewrites the active-keypads file: with restore, every keypad of the ports (then the set-up is
    // asked for again and the vote started again); without, the keypads that answered.
    void SaveActiveKeypads(bool restore);

    // The link as a vote session speaks to it.
    void sendCommand(const QString &command) override { SendCommandtoController(command); }
    void sendOnce(const QString &command) override { SendOnce(command); }
    bool startVote() override { return StartVote(); }
    void endVote() override { EndVote(); }
    void journalSaved(bool keep) override { JournalSaved(keep); }
    void journalDiscarded() override { JournalDiscarded(); }
    void saveActiveKeypads(bool restore) override { SaveActiveKeypads(restore); }

    // How long an incomplete names reply is kept.
    static constexpr int kNamesGuardMs = 10000;

    QCheckBox *chk_GotData() const { return m_chkGotData; }
    QTimer *tmrNamesGuard() const { return m_tmrNamesGuard; }

    // Called after a vote batch was applied (the votes-cast window recounts).
    std::function<void()> votesReceived;
    // A reply the program cannot use (told to the presenter or the error output).
    std::function<void(const QString &)> reportProblem;
    // The run's vote being collected; none (an empty path) outside one and for special votes.
    std::function<JournalTarget()> journalTarget;
    // Answers of an interrupted run taken in again, with their number.
    std::function<void(int)> answersTakenBack;

protected:
    bool &awaitingReply() override { return m_state.awaitingReply; }

private:
    bool startAtController(forms::Collection collection);
    void handleLinkText(const QString &text);
    void executeDirect(const QString &command);
    void journalCollectionStarted();
    QList<JournalAnswer> answersNow() const;

    VoteData &m_state;
    QString m_installFolder;
    QCheckBox *m_chkGotData;
    QTimer *m_tmrNamesGuard;
    std::unique_ptr<VoteJournal> m_journal;
    QString m_journalVote;
    QString m_journalVotesRec;
    bool m_journalChanceTaken = false;  // only the program's first run vote takes a journal back
};

}  // namespace tallix::rirare
