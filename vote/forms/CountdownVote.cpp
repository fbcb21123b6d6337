/*
 * Runs a vote against a clock: Run resets the run state, starts collecting and then stays in
 * WaitForVote, while tmr_cDownTimer_Timer works out the seconds left and publishes them in the
 * votes-cast window's Tag. The two meet through that Tag and countdownPhase: the tick writes both,
 * and the condition given to WaitForVote reads them to tell that time is up. Paused and
 * StartPaused serve a count-down that is started by hand.
 */
#include "vote/forms/CountdownVote.h"

#include "platform/desk/Cursor.h"
#include "vote/VoteFiles.h"
#include "vote/VoteKinds.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/WindowCursor.h"
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"

#include <QPointer>
#include <QTimer>

namespace tallix::vote {

CountdownVote::CountdownVote(VoteRun &run)
    : m_run(run)
{ }

void CountdownVote::Run()
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    ResetKeypadValues(state);
    run.RefreshVoteDisplay(false);
    state.voteEnded = false;
    state.voteCancelled = false;
    run.BeginCollecting();
    if (run.m_vcast) {
        ShowWindows::GrabCursor(run.m_vcast);
        run.m_vcast->setFocus();
        run.m_vcast->tmr_KeypadsNotVoted()->start();
    }
    if (!state.keyboardVoting()) {
        run.m_comms->StartVote();
    } else {
        state.voteStartTime.start();
        if (run.m_vcast && !run.m_def.ManualStartTimer)
            run.m_vcast->setCounter(QStringLiteral("K'Board"));
    }
    // The count-down ends the vote once its time is up, unless the progress-bar display keeps
    // it open for the presenter.
    const auto timeUp = [&run] {
        // Without a votes-cast window nothing is left to count, so the phase and ManualClose alone
        // decide. A Tag of "3" keeps the vote open; "0" at phase 2 ends it unless ManualClose is
        // 1.
        const int left = run.m_vcast ? qRound(run.m_vcast->Tag.toDouble()) : 0;
        return left <= 0 && run.m_state.countdownPhase >= 2 && run.m_def.ManualClose != 1;
    };
    if (!run.WaitForVote(timeUp))
        return;
    // The wait can end with collecting already off; closing then is not repeated.
    if (run.m_collecting)
        run.CloseVoting(run.m_vcast);
    if (run.m_ending)
        return;
    if (run.m_vcast)
        run.m_vcast->close();
    ShowWindows::ReleaseCursor();
    // The end above saved the line (or ended the program when none was to be saved), so only
    // the word and the end are left when no chart is shown.
    if (!run.m_def.ShowGraphs) {
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.EndVoting();
    }
}

bool CountdownVote::Paused() const
{
    // A timer at rest means waiting only when ManualStartTimer is set.
    return m_run.m_def.VoteKind == qint16(VoteKind::CountDown) && m_run.m_vcast
        && !m_run.m_vcast->tmr_cDownTimer()->isActive() && m_run.m_def.ManualStartTimer;
}

void CountdownVote::StartPaused()
{
    // Needs a votes-cast window, which Paused has checked when it returns true.
    m_run.m_vcast->PlaySound();
    m_run.m_vcast->setCounter(QString::number(m_run.m_def.CountdownSeconds));
    m_run.m_vcast->cDownStartTime.invalidate();  // the first tick takes the start time
    m_run.m_vcast->tmr_cDownTimer()->start();
}

void CountdownVote::tmr_cDownTimer_Timer()
{
    // The busy flag keeps a second tick out while an earlier one is still at work.
    if (!m_run.m_vcast || m_run.m_vcast->countdownTickBusy)
        return;
    if (!m_run.m_vcast->cDownStartTime.isValid()) {
        m_run.m_vcast->cDownStartTime.start();
        return;
    }
    // The guarded pointer turns null if the window is deleted during the tick; the checks after
    // the repaint rely on that.
    QPointer<vcast> window = m_run.m_vcast;
    window->countdownTickBusy = true;
    const double elapsed = double(window->cDownStartTime.nsecsElapsed()) / 1e9;
    HideMouseCursor();
    const int shown = CountdownShownSeconds(m_run.m_def.CountdownSeconds, elapsed);
    window->Tag = QString::number(shown);
    if (shown >= 1) {
        window->setCounter(window->Tag);
    } else {
        window->setCounter(QStringLiteral("Completing\r\nkeypad scan"));
        // Phase 0 moves straight to 2, the lowest value that lets the vote end; another phase is
        // kept.
        if (m_run.m_state.countdownPhase == 0)
            m_run.m_state.countdownPhase = 2;
    }
    if (window->bShowProgressBar)
        window->setVotesRemainingBarTwips(CountdownBarWidth(m_run.m_state, m_run.m_def));
    window->repaint();
    if (window && window->isVisible())
        window->setFocus();
    if (window)
        window->countdownTickBusy = false;
}

}  // namespace tallix::vote
