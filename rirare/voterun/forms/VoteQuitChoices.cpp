/*
 * Answers the quit key during a vote and carries out what is then chosen. offer() takes one of two
 * roads: in a series vote it shows a lasting pop-up and returns at once, the choice coming back
 * later through the private overrides; otherwise it runs the options dialog to its end and turns
 * the choice into the balance outcome. Both roads share the run's voteAborted flag, which offer()
 * sets before the dialog, continueVoting() clears and restartRun() sets again.
 */
#include "rirare/voterun/forms/VoteQuitChoices.h"

#include "common/forms/PowerPointWindows.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/RunServices.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/forms/VoteCounter.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/vcast.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/forms/RuntimeHost.h"

#include <QRadioButton>
#include <QTimer>

namespace tallix::rirare {

VoteQuitChoices::VoteQuitChoices(RirareProcess &process, VoteData &vote, VoteRun &run, RuntimeHost &host,
    VoteSession &session, VoteCounter &counter)
    : m_process(process)
    , m_vote(vote)
    , m_run(run)
    , m_host(host)
    , m_session(session)
    , m_counter(counter)
{
}

VoteQuitChoices::~VoteQuitChoices()
{
    delete m_series;
}

void VoteQuitChoices::makeSeriesPopup()
{
    m_series = new chainpollPopup(m_host.installFolder(), this);
    // Closing the pop-up only hides it, so one pop-up serves each later quit key until the
    // destructor deletes it.
    m_series->setAttribute(Qt::WA_DeleteOnClose, false);
}

void VoteQuitChoices::confineCursor(QWidget *window)
{
    ConfineCursorToVote(window, m_process.trapMouse != 0);
}

void VoteQuitChoices::endSeriesVote()
{
    m_session.endVote();
}

void VoteQuitChoices::leaveWith(const QString &word)
{
    ReleaseCursor();
    // The pointer is freed and the word written before the program is told to end, as neither
    // could be counted on afterwards.
    WriteVoteStatus(m_host.installFolder(), word);
    m_host.endProgramNow();
}

void VoteQuitChoices::continueVoting()
{
    m_process.run.voteAborted = false;
    if (m_counter.window()) {
        m_counter.window()->activateWindow();
        m_counter.window()->setFocus();
    }
}

void VoteQuitChoices::restartRun()
{
    // The flags are set before the session is called, so that its check of the end already finds
    // the run stopped and the vote aborted. The restart request stays until takeRestart() reads
    // and clears it.
    m_restartRequested = true;
    m_run.runStopped = true;
    m_process.run.voteAborted = true;
    m_session.checkEnd();
    m_session.endStatusWait();
}

void VoteQuitChoices::quitAllVotes()
{
    // Only hidden here; the window itself lasts until VoteCounter::unload() or the next make().
    if (m_counter.window())
        m_counter.window()->hide();
    m_session.endVote();
    if (QWidget *cover = m_host.cover())
        cover->show();
    m_host.applyListOrder();
    m_host.info(QString());
}

void VoteQuitChoices::centreOverShow(QWidget *dialog)
{
    m_host.placeOverShow(dialog, -2, -2, 0, 0);
}

void VoteQuitChoices::offerSeries()
{
    if (!m_series)
        makeSeriesPopup();
    // The pop-up is used again, so without this it would come up with the choice made last time.
    m_series->Option1(chainpollPopup::ContinueVoting)->setChecked(true);
    m_host.placeOverShow(m_series, -2, -2, 0, 0);
    m_series->show();
    m_series->raise();
    ConfineCursorToVote(m_series, m_process.trapMouse != 0);
    forms::ShowMouseCursor();
    QTimer::singleShot(0, m_series, [this] { m_host.dialogOpened(m_series); });
}

void VoteQuitChoices::offer(QWidget *window, xyVoteBalance *balanceWindow, PairVoteOutcome &balanceOutcome)
{
    // exec() below handles events while it waits, so the quit key can arrive again; this keeps a
    // second dialog from opening over the first.
    if (m_session.quitOpen())
        return;
    m_counter.dropNotVoted();
    m_process.run.progressLogPending = true;
    if (m_host.mode() == QLatin1String("SERIES VOTE")) {
        offerSeries();
        return;
    }
    // From here on the vote goes on collecting until the options decide: placing them asks the
    // desk and lets the pass timer run.
    m_session.setQuitOpen(true);
    ReleaseCursor();
    // Aborted is the starting point: after the dialog the counter gets the focus and the pointer
    // back only if the flag has been cleared in the meantime.
    m_process.run.voteAborted = true;
    xyVoteQuitOptions options(m_process, m_run, window, this);
    // "Go to..." offers the pairs voted so far; a chosen line names its pair by index.
    QList<int> donePairs;
    if (balanceWindow)
        options.setBalancePairs(votedPairLines(m_process, m_vote.balancePairs, donePairs), balanceWindow->currentPairIndex());
    m_host.placeOverShow(&options, -2, -2, 0, 0);
    // Posted before exec(), so that the dialog's own event loop delivers it while the dialog is
    // up. With the dialog as context the call is dropped once the dialog is gone, which keeps the
    // captured reference valid.
    QTimer::singleShot(0, &options, [this, &options] { m_host.dialogOpened(&options); });
    options.exec();
    m_session.setQuitOpen(false);
    // Without a balance window the caller's outcome is left untouched.
    if (balanceWindow) {
        balanceOutcome.goBack = options.choice() == xyVoteQuitOptions::GoBackOne;
        balanceOutcome.goTo = options.choice() == xyVoteQuitOptions::GoTo;
        const int row = options.chosenPair();
        // The row counts the lines offered, not the pairs: with donePairs 0, 3, 5, row 2 gives
        // pair 5, while row -1 or row 3 gives -1, no target.
        balanceOutcome.jumpTargetPair = row >= 0 && row < donePairs.size() ? donePairs[row] : -1;
        // The balance window reads the end of all votes from the status word.
        if (options.choice() == xyVoteQuitOptions::QuitAllVotes)
            m_session.writeStatus(QStringLiteral("Quit ALL"));
    }
    if (m_counter.window() && !m_process.run.voteAborted) {
        m_counter.window()->activateWindow();
        m_counter.window()->setFocus();
        ConfineCursorToVote(m_counter.window(), m_process.trapMouse != 0, true);
    }
}

}  // namespace tallix::rirare
