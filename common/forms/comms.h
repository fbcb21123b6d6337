#pragma once

#include "platform/dde/DdeClient.h"

#include <QWidget>

#include <functional>

class QKeyEvent;

namespace tallix::forms {

// Waits and retries of the link to the controller.
namespace link_timing {
inline constexpr int kReplyWaitMs = 4000;  // a waiting command, and the link check
inline constexpr int kGiveUpAfterMs = 5000;  // failures of one command before the program ends
inline constexpr int kControllerStartMs = 10000;  // a started controller to appear
inline constexpr int kBriefSettleMs = 2000;  // a brief link's pause after the controller appeared
inline constexpr int kBriefRetries = 20;  // Retry answers to a refused brief link before it gives up
// A lost link during a vote: a controller window still listed this long is taken as stale and
// a controller is started anyway; one attempt gives up after kRestoreGiveUpMs and another
// follows kRestoreRetryMs later while the vote collects.
inline constexpr int kStaleWindowMs = 1000;
inline constexpr int kRestoreGiveUpMs = 20000;
inline constexpr int kRestoreRetryMs = 2000;
}  // namespace link_timing

// How a program's client talks to the controller.
enum class LinkStyle {
    // Waits up to 4 s for the answer to the link check and to a command that asks for one; a
    // failing command is relinked and resent for 5 s, then the program ends.
    Waiting,
    // Never waits for an answer; a refused link is reported under "tallix Slide Editor" with
    // Retry and Cancel; a started controller is waited for by its window, then the whole link
    // procedure runs again; a failed command is relinked and sent once more.
    Brief,
    // Zazude's: a link refused by a running controller is tried once more, then "No link with
    // voting control utility" (title "tallix Zazude"); a missing controller is started and its
    // window waited for, within a time-out, then the same message; a failed command is relinked
    // and sent once more. A batch of vote data is acknowledged ("Clear//" and the batch) only
    // while acknowledgeData says so; the controller's set-up replies never are.
    Reshow,
};

// How a vote's start at the controller stands to what the link held before it.
enum class Collection {
    // A new vote, selection or run: nothing the controller holds before the start is an answer.
    New,
    // The same vote started again (a fresh keypad list): answers that come still count.
    Resumed,
};

// The controller's window is hidden: it is found by its exact title, hidden or not.
bool ControllerWindowExists();

// The hidden client form of the controller's conversation. txt_data is hot-linked to the
// controller's item "txt_data"; commands are executed on that link, and every change of the
// linked text is handed to the data handler.
class comms : public QWidget
{
    Q_OBJECT
public:
    explicit comms(LinkStyle style, QWidget *parent = nullptr);
    ~comms() override;

    LinkStyle linkStyle() const { return m_style; }

    // Waiting: opens the hot link; a controller that does not answer yet leaves the link closed
    // and the first command's relink opens it. Brief: runs ResetLink. Reshow: runs ResetLink,
    // treats the text the link holds as a change, then empties it.
    void Form_Load();
    // Executes the command. Waiting: with wait set, keeps the event loop running until the next
    // non-empty reply or 4 s; failures relink and resend until more than 5 s have passed since the
    // first, then "Error with Controller" and endVoting. A refused command is dropped.
    // Brief: a refused command is dropped; any other failure relinks and sends once more.
    void SendCommandtoController(const QString &sCommand, bool bWaitForResponse = false);
    // Re-opens the conversation, starting the controller when it is missing. True when the link
    // is open and took its check.
    bool ResetLink();
    // Brief: the controller could not be started, or its window did not appear in time (the
    // user has been told); the caller ends.
    bool controllerUnavailable() const { return m_controllerUnavailable; }

    // The link went away while a vote collects (the controller died): reaches the controller
    // again, starting it when it is gone, and starts the vote there again with its options
    // (ResumeVoteAtController). The answers already counted stay. True when the controller
    // collects again; while it does not, another attempt follows. Outside a vote nothing.
    bool RestoreLostLink();
    bool linkLost() const { return m_linkLost; }
    // Sends the vote's start and its options on the link as they stand (a controller that lost
    // them). True when every command went through.
    virtual bool ResumeVoteAtController() { return false; }

    dde::DdeClient *txt_data() const { return m_txtData; }
    // Changes of the linked text so far, counted before the handler sees each: a handler can
    // tell whether another text came while it answered the one it read.
    quint64 textChanges() const { return m_textChanges; }

    // The end of the program after a command that cannot be delivered (Waiting).
    std::function<void()> endVoting;
    // A vote collects answers from the controller: a link lost meanwhile is restored at once.
    std::function<bool()> voteCollecting;
    // The link is lost (true) or back (false) during a vote.
    std::function<void(bool lost)> linkLostChanged;
    // The handler of a change of the linked text, after the reply wait has been cleared.
    std::function<void(const QString &)> dataChanged;
    // Whether the controller's window is up; by default looked up in the window registry.
    std::function<bool()> controllerWindowExists;
    // Reshow: whether incoming vote data is acknowledged now (a reshow on the screen and no
    // chooser open); without it nothing is.
    std::function<bool()> acknowledgeData;
    // The argument string a controller started by the link gets.
    QString controllerArguments;
    // Reshow: the title of the no-link message, when not Zazude's.
    QString messageTitle;
    // How long a started controller's window is waited for.
    int controllerStartTimeoutMs = link_timing::kControllerStartMs;

public slots:
    virtual void txt_data_Change(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

    // The flag a waiting command waits on; a program may keep it in its own state.
    virtual bool &awaitingReply() { return m_awaitingReply; }
    // The link check has just been sent.
    virtual void linkCheckSent() { }
    // A controller started by ResetLink has answered its link check: a vote that collects is
    // started there.
    virtual void controllerStarted();
    // The controller closed the link (not a change made by this form): restored while a vote
    // collects.
    virtual void linkClosed();

    // Link mode changes of this form are not a closed link.
    dde::DdeError setLinkMode(dde::LinkMode mode);
    // Closes and opens the link again, as a vote's start does. The new link brings the item as
    // the controller holds it (for a new collection, a batch of the one before whose
    // acknowledgement it has not taken yet): for a new collection those texts, delivered at once
    // or queued, are dropped; a resumed one takes them as they come.
    dde::DdeError relinkForStart(Collection collection);
    // Starts the controller and waits for it; false when it cannot be started or did not come.
    bool startController();
    bool relinkAndCheck();

private:
    bool resetWaiting();
    bool resetBrief();
    bool resetReshow();
    void acknowledgeReshowData(const QString &text);
    void onLinkClose();
    void setLinkLost(bool lost);
    bool collecting() const { return voteCollecting && voteCollecting(); }

    LinkStyle m_style;
    dde::DdeClient *m_txtData;
    bool m_ownLinkChange = false;
    bool m_awaitingReply = false;
    bool m_controllerUnavailable = false;
    bool m_restoring = false;
    bool m_linkLost = false;
    bool m_droppingOldTexts = false;  // a new collection's relink: what the link brings is old
    quint64 m_textChanges = 0;
};

}  // namespace tallix::forms
