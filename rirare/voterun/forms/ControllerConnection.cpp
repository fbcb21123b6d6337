/*
 * Ties the controller's link form to the rest of the program. It asks the link for the
 * participants' names, and gives it callbacks through which it can ask whether a vote is
 * collecting and where its journal belongs, and report a lost link or answers taken back. The
 * callbacks look up the run window and the notice strip each time they run, as either may be
 * absent then. They hold this object's pointer, so it must live as long as the link may call them.
 */
#include "rirare/voterun/forms/ControllerConnection.h"

#include "platform/system/Wait.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace tallix::rirare {

using namespace rirare_timing;

ControllerConnection::ControllerConnection(Rirare &program)
    : m_program(program)
    , m_process(program.process())
    , m_vote(program.vote())
    , m_workshop(program.workshop())
    , m_run(program.voteRun())
{ }

comms *ControllerConnection::link() const
{
    return m_program.link_form();
}

infoForm *ControllerConnection::info() const
{
    return m_program.info();
}

xyVoteRuntime *ControllerConnection::runtime() const
{
    return std::as_const(m_program).runWindow();
}

void ControllerConnection::loadKeypadNames()
{
    // Stands when no names arrive.
    m_vote.keypadNames = {ParticipantName{QStringLiteral("1"), 1, 1}};
    if (!link())
        return;
    // Emptied before the request, so that text from earlier is not read as names if the controller
    // does not answer.
    link()->txt_data()->setText(QString());
    link()->SendCommandtoController(QStringLiteral("GetNames"));
    // The result of the wait is not looked at: after a time-out the text is handled as it stands,
    // and the single name set above can remain.
    waitUntil([&] { return link()->chk_GotData()->isChecked(); }, kNamesMs, 20);
    link()->txt_data_Change(link()->txt_data()->text());
    if (m_vote.keypadNames.size() > 1)
        sortNamesByKeypad(m_vote.keypadNames);
}

// Unlike loadKeypadNames, this does not test for a link, so the link form must exist before the
// call.
void ControllerConnection::linkRunVotes()
{
    // A controller that dies while the keypads vote is started again and the vote goes on.
    link()->voteCollecting = [this] { return runtime() && runtime()->collectingFromController(); };
    link()->linkLostChanged = [this](bool lost) {
        std::fprintf(stderr, "rirare: %s\n", lost ? "the link with the controller is lost; it is being restored" : "the link with the controller is back");
        // While the program closes no message is put up, but a link that comes back still hides
        // the strip.
        if (info() && !m_program.closing())
            info()->showInfoMessage(lost ? QStringLiteral("Restoring the link with the controller...") : QString());
        if (info() && !lost)
            info()->hide();
    };
    // The run's votes keep the answers acknowledged in a journal beside the process file.
    link()->journalTarget = [this]() -> JournalTarget {
        // An empty target when the vote is not one of the run's own, or when the process is
        // untitled and so has no file of its own to put a journal beside.
        if (!runtime() || !runtime()->collectingRunVote() || m_process.isUntitled())
            return {};
        // The journal's name is the process path with an ending added: plan.mtx gives
        // plan.mtx.journal. With it go the path of the vote record for this item and assessment,
        // and the path of votes.rec.
        return {m_process.processPath + QStringLiteral(".journal"),
            m_process.resultsFolder + matrixVoteName(m_process, m_run.voteItem, m_process.run.currentAssessment),
            getVotesRecPath(m_workshop)};
    };
    link()->answersTakenBack = [this](int count) {
        const QString text = QStringLiteral("%1 answers of this vote, taken before the program was interrupted, are counted again")
                                 .arg(count);
        std::fprintf(stderr, "rirare: %s\n", qPrintable(text));
        if (!info())
            return;
        info()->showInfoMessage(text);
        // With the strip as the timer's context, the call is dropped if the strip is destroyed
        // before the time is up.
        QTimer::singleShot(kTakenBackNoticeMs, info(), [this] {
            if (info() && info()->isVisible() && !m_program.closing())
                info()->hide();
        });
    };
}

}  // namespace tallix::rirare
