#pragma once

#include "formats/VoteDefinition.h"

#include "common/forms/comms.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace tallix::vote {
struct VoteRunState;
class VoteJournal;

// Waits and retries of the link to the controller.
namespace link_timing {
using namespace forms::link_timing;
// A lost link during a vote: a controller window still listed this long is taken as stale and
// a controller is started anyway; one attempt gives up after kRestoreGiveUpMs and another
// follows kRestoreRetryMs later while the vote collects.
inline constexpr int kStaleWindowMs = 1000;
inline constexpr int kRestoreGiveUpMs = 20000;
inline constexpr int kRestoreRetryMs = 2000;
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
    // an interrupted run of the same vote in the same show.
    bool StartVote();
    void EndVote();
    // The link went away while a vote collects: reaches the controller again (starting it when
    // it is gone) and starts the vote there again with its options. The answers already counted
    // stay. True when the controller collects again.
    bool RestoreLostLink();
    // Sends the vote's start and options on the link as they stand (a controller that lost them).
    bool ResumeVoteAtController();
    // Deletes the journal this process writes (none before its first collection).
    void RemoveJournal();
    bool linkLost() const { return m_linkLost; }
    // Asks the controller to move the show on ("NEXTSLIDE") or back ("PREVIOUSSLIDE") from the
    // slide; the conversation is opened afresh first. The controller moves only while the show
    // still shows that slide.
    void SendSlideRequest(const QString &word, int slideNumber);
    // Executes on the link at once, without the wait and retry (acknowledgements of the data).
    // The answers of an acknowledged batch go to the journal first.
    dde::DdeError ExecuteDirect(const QString &command);

    // Folds a receiver base type as the base-info reply names it.
    static QString FoldBaseType(const QString &baseType);

    QLineEdit *txt_VoteCounter() const { return m_txtVoteCounter; }
    QPlainTextEdit *txt_allowedVotes() const { return m_txtAllowedVotes; }
    QTimer *tmrCloseEverything() const { return m_tmrCloseEverything; }

    // A vote collects answers from the controller (a lost link is then restored at once).
    std::function<bool()> voteCollecting;
    // The link is lost (true) or back (false): the votes-cast window says so.
    std::function<void(bool lost)> linkLostChanged;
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
    void controllerStarted() override;
    void linkClosed() override;

private:
    void setLinkLost(bool lost);
    void journalCollectionStarted();

    VoteRunState &m_state;
    const formats::VoteDefinition &m_def;
    QLineEdit *m_txtVoteCounter;
    QPlainTextEdit *m_txtAllowedVotes;
    QTimer *m_tmrCloseEverything;
    bool m_restoring = false;
    bool m_linkLost = false;
    bool m_replaying = false;
    QString m_replayText;
    bool m_journalChanceTaken = false;  // only the first collection may take a journal back
    std::unique_ptr<VoteJournal> m_journal;
};

}  // namespace tallix::vote
