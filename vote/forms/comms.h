#pragma once

#include "formats/VoteDefinition.h"

#include "common/forms/comms.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace tallix {
class VoteJournal;
}

namespace tallix::vote {
struct VoteRunState;
struct IncomingOutcome;
using tallix::VoteJournal;

// Waits and retries of the link to the controller.
namespace link_timing {
using namespace forms::link_timing;
}  // namespace link_timing

using forms::ControllerWindowExists;

// The vote's client of the controller's conversation (the waiting kind): the vote's start and
// end at the controller, its options, the journal of acknowledged answers and the restore of a
// link lost while the vote collects.
class comms : public forms::comms
{
    Q_OBJECT
public:
    comms(VoteRunState &state, const formats::VoteDefinition &def, QWidget *parent = nullptr);
    ~comms() override;

    // "BaseInfo", then the base type folded to "FW" or "ORBITKEY".
    void ReadPortInfo();
    // Starts a collection at the controller. A new collection (nothing answered yet, or another
    // selection) begins the vote's journal; the first of the process takes back the answers of
    // an interrupted run of the same vote in the same show. A new collection takes nothing the
    // link held before its start; a resumed one (a fresh keypad list) keeps what comes.
    bool StartVote(forms::Collection collection = forms::Collection::New);
    void EndVote();
    // Sends the vote's start and options on the link as they stand (a controller that lost them).
    bool ResumeVoteAtController() override;
    // Deletes the journal this process writes (none before its first collection).
    void RemoveJournal();
    // Asks the controller to move the show on ("NEXTSLIDE") or back ("PREVIOUSSLIDE") from the
    // slide; the conversation is opened afresh first. The controller moves only while the show
    // still shows that slide.
    void SendSlideRequest(const QString &word, int slideNumber);
    // Executes on the link at once, without the wait and retry (acknowledgements of the data).
    // The answers of an acknowledged batch go to the journal first.
    dde::DdeError ExecuteDirect(const QString &command);
    // Answers a text the data handler has read (changesWhenRead: textChanges() as it read it):
    // the reply goes on the link at once; a text without a vote item is then emptied, unless
    // another text came meanwhile (the batch the controller sends once "Clear" re-armed it),
    // which stays for the handler to take next.
    void AnswerIncoming(const IncomingOutcome &outcome, quint64 changesWhenRead);

    // Folds a receiver base type as the base-info reply names it.
    static QString FoldBaseType(const QString &baseType);

    QLineEdit *txt_VoteCounter() const { return m_txtVoteCounter; }
    QPlainTextEdit *txt_allowedVotes() const { return m_txtAllowedVotes; }
    QTimer *tmrCloseEverything() const { return m_tmrCloseEverything; }

    // Applies a vote-data text as the data handler does; used for answers taken back from the
    // journal (they are not acknowledged again).
    std::function<void(const QString &)> replayAnswers;
    // The identity of the running slide show; by default from the show window in the registry.
    std::function<QString()> showSession;

public slots:
    void txt_allowedVotes_Change();
    void tmrCloseEverything_Timer();

protected:
    bool &awaitingReply() override;
    void linkCheckSent() override;

private:
    void journalCollectionStarted();

    VoteRunState &m_state;
    const formats::VoteDefinition &m_def;
    QLineEdit *m_txtVoteCounter;
    QPlainTextEdit *m_txtAllowedVotes;
    QTimer *m_tmrCloseEverything;
    bool m_replaying = false;
    QString m_replayText;
    bool m_journalChanceTaken = false;  // only the first collection may take a journal back
    std::unique_ptr<VoteJournal> m_journal;
};

}  // namespace tallix::vote
