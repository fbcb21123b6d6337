#pragma once

#include "formats/VoteDefinition.h"

#include "platform/dde/DdeClient.h"

#include <QWidget>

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
inline constexpr int kReplyWaitMs = 4000;  // a waiting command, and the link check
inline constexpr int kGiveUpAfterMs = 5000;  // failures of one command before the program ends
inline constexpr int kControllerStartMs = 10000;  // a started controller to appear
// A lost link during a vote: a controller window still listed this long is taken as stale and
// a controller is started anyway; one attempt gives up after kRestoreGiveUpMs and another
// follows kRestoreRetryMs later while the vote collects.
inline constexpr int kStaleWindowMs = 1000;
inline constexpr int kRestoreGiveUpMs = 20000;
inline constexpr int kRestoreRetryMs = 2000;
}  // namespace link_timing

// The controller's window is hidden: it is found by its exact title, hidden or not.
bool ControllerWindowExists();

// The hidden client form of the controller's conversation. txt_data is hot-linked to the
// controller's item "txt_data"; commands are executed on that link, and every change of the
// linked text is handed to the data handler.
class comms : public QWidget
{
    Q_OBJECT
public:
    comms(VoteRunState &state, const formats::VoteDefinition &def, QWidget *parent = nullptr);
    ~comms() override;

    // Opens the hot link. A controller that does not answer yet leaves the link closed; the first
    // command's relink opens it.
    void Form_Load();

    // Executes the command; with wait set, keeps the event loop running until the next non-empty
    // reply or 4 s. Failures relink and resend until more than 5 s have passed since the first,
    // then "Error with Controller" and the end of the program. A refused command is dropped.
    void SendCommandtoController(const QString &sCommand, bool bWaitForResponse);
    // Re-opens the conversation, starting the controller when it is missing. True when the link
    // answered its check.
    bool ResetLink();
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

    dde::DdeClient *txt_data() const { return m_txtData; }
    QLineEdit *txt_VoteCounter() const { return m_txtVoteCounter; }
    QPlainTextEdit *txt_allowedVotes() const { return m_txtAllowedVotes; }
    QTimer *tmrCloseEverything() const { return m_tmrCloseEverything; }

    // The end of the program (EndVoting); required.
    std::function<void()> endVoting;
    // The handler of a change of the linked text, after the reply wait has been cleared.
    std::function<void(const QString &)> dataChanged;
    // Whether the controller's window is up; by default looked up in the window registry.
    std::function<bool()> controllerWindowExists;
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
    void txt_data_Change(const QString &text);
    void txt_allowedVotes_Change();
    void tmrCloseEverything_Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool relinkAndCheck();
    bool startController();
    // Link mode changes of this form are not a lost link.
    dde::DdeError setLinkMode(dde::LinkMode mode);
    void onLinkClose();
    void setLinkLost(bool lost);
    void journalCollectionStarted();

    VoteRunState &m_state;
    const formats::VoteDefinition &m_def;
    dde::DdeClient *m_txtData;
    QLineEdit *m_txtVoteCounter;
    QPlainTextEdit *m_txtAllowedVotes;
    QTimer *m_tmrCloseEverything;
    bool m_ownLinkChange = false;
    bool m_restoring = false;
    bool m_linkLost = false;
    bool m_replaying = false;
    QString m_replayText;
    bool m_journalChanceTaken = false;  // only the first collection may take a journal back
    std::unique_ptr<VoteJournal> m_journal;
};

}  // namespace tallix::vote
