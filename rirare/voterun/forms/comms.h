#pragma once

#include "common/forms/comms.h"
#include "rirare/voterun/ControllerLink.h"

#include <functional>

class QCheckBox;
class QTimer;

namespace tallix::rirare {

// rirare's client of the controller's conversation (the waiting kind): the receivers' set-up,
// the participants' names and the votes of the running vote arrive as texts of the link and are
// parsed into the link state; each vote batch is acknowledged.
class comms : public forms::comms
{
    Q_OBJECT
public:
    comms(VoteData &state, QString installFolder, QWidget *parent = nullptr);
    ~comms() override;

    // Opens the link, starting the controller when it is missing; empties the link text.
    void Form_Load();
    bool StartVote();
    void EndVote();
    // "BaseInfo" and its reply, then the base type settled and the keypad arrays sized.
    void ReadPortInfo();
    // Rewrites ActiveKeypads.dat: with restore, every keypad of the ports (then the set-up is
    // asked for again and the vote started again); without, the keypads that answered.
    void SaveActiveKeypads(bool restore);

    // How long an incomplete names reply is kept.
    static constexpr int kNamesGuardMs = 10000;

    QCheckBox *chk_GotData() const { return m_chkGotData; }
    QTimer *tmrNamesGuard() const { return m_tmrNamesGuard; }

    // Called after a vote batch was applied (the votes-cast window recounts).
    std::function<void()> votesReceived;
    // A reply the program cannot use (told to the presenter or the error output).
    std::function<void(const QString &)> reportProblem;

protected:
    bool &awaitingReply() override { return m_state.awaitingReply; }

private:
    void handleLinkText(const QString &text);
    void executeDirect(const QString &command);

    VoteData &m_state;
    QString m_installFolder;
    QCheckBox *m_chkGotData;
    QTimer *m_tmrNamesGuard;
};

}  // namespace tallix::rirare
