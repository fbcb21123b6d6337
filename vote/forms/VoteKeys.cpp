/*
 * Turns the presenter's keys and clicks into steps of the running vote: resume a paused
 * count-down, end a selection, close or quit the vote, start it again, or enter an answer by
 * keyboard. Key presses enter through Key, which queues each one and hands it first to
 * Form_KeyDown for its key code, then to Form_KeyPress for its character. Both handlers do nothing
 * unless the run is collecting, is not ending and has a votes-cast window, because the repeat
 * filters and busy flags live on that window. Many branches close windows, pump events or end the
 * program, so shared state is tested again after such calls.
 */
#include "vote/forms/VoteKeys.h"

#include "common/Prompt.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteFiles.h"
#include "vote/VoteKinds.h"
#include "vote/forms/CountdownVote.h"
#include "vote/forms/TextRatingRun.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/VoteRunSupport.h"
#include "vote/forms/comms.h"
#include "vote/forms/formHelp.h"
#include "vote/forms/keypadsNotVoted.h"
#include "vote/forms/vcast.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace tallix::vote {

namespace {
constexpr int kRatingVote = 7;
}  // namespace

VoteKeys::VoteKeys(VoteRun &run)
    : m_run(run)
{ }

// A click does the same as the forward keys in Form_KeyDown: resume a paused count-down first,
// otherwise close the vote. With no answers there is nothing to show, so EndVoting ends the
// program without a result; a rating vote (type 7) is closed in the normal way even then.
void VoteKeys::VotesCastClicked()
{
    VoteRun &run = m_run;
    if (!run.m_collecting || run.m_ending)
        return;
    if (run.m_countdown->Paused()) {
        run.m_countdown->StartPaused();
        return;
    }
    if (run.m_state.votesReceived || run.m_def.VoteType == 7) {
        EndSelectionOrClose();
        return;
    }
    if (run.m_liveChart)
        run.m_liveChart->close();
    run.EndVoting();
}

void VoteKeys::EndSelectionOrClose()
{
    VoteRun &run = m_run;
    // A sequence vote ends only the current selection; other kinds end the vote.
    if (run.m_def.isSequence()) {
        // KeyboardVote answers for currentKeypad + 1, so one below the lowest keypad makes the
        // next selection start at the first: with keypadsLo 1 this gives 0, and the next answer
        // goes to keypad 1.
        if (run.m_vcast)
            run.m_vcast->currentKeypad = run.m_state.keypadsLo - 1;
        // WaitForVote returns once this flag is set. CloseVoting is not called here, because it
        // would stop collecting for the whole vote.
        run.m_state.voteEnded = true;
        run.UnloadNotVotedStrip();
    } else {
        run.CloseVoting(run.m_vcast);
    }
}

void VoteKeys::KeyInput(int key, const QString &text)
{
    Key(key, Qt::NoModifier, text);
}

void VoteKeys::Key(int key, Qt::KeyboardModifiers mods, const QString &text)
{
    m_pending.append({key, mods, text});
    // The waiting keys follow once the answer is in; keys during a key that runs a whole vote
    // (a revote) are handled as they come.
    while (!m_pending.isEmpty() && !m_takingAnswer) {
        // Taken off the list before it is handled: handling can pump events and re-enter Key,
        // which changes m_pending.
        const PendingKey next = m_pending.takeFirst();
        // A key code of 0 stands for no key; such an entry may still carry a character.
        if (next.key != 0)
            Form_KeyDown(next.key, next.mods);
        // The key code may just have ended the run, and its character must not act on it
        // afterwards.
        if (!m_run.m_ending && !next.text.isEmpty())
            Form_KeyPress(next.text.at(0));
    }
}

void VoteKeys::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    VoteRun &run = m_run;
    if (!run.m_collecting || run.m_ending || !run.m_vcast)
        return;
    if (!run.m_vcast->keyDownRepeat.accept(key))
        return;
    // Other modifiers, such as the numeric pad's, are masked out, so that the exact comparison
    // with Alt below still holds; Ctrl+Alt does not match.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_F1: {
        auto *help = new formHelp;
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->chartFade = run.m_state.chartFade;
        help->show();
        run.windows().PlaceChartWindow(help, -2, -2, 0, 0);
        help->raise();
        help->activateWindow();
        help->Form_Load();
        return;
    }
    case Qt::Key_Escape: {
        // The controller stops collecting before anything else is decided, whichever way out
        // follows.
        run.m_comms->EndVote();
        if (run.m_vcast)
            run.m_vcast->StopSound();
        run.UnloadNotVotedStrip();
        if (run.m_state.cmdMode == QLatin1String("Series vote") && run.m_showSeriesMenu) {
            // The series menu decides what follows.
            run.m_showSeriesMenu();
            return;
        }
        if (run.m_def.VoteKind == qint16(VoteKind::Dynamic)) {
            run.m_status->WriteVoteStatus(result_word::VoteFinished);
            // EndVoting asks for the next slide only when OnFinish is 1, so 0 keeps the show on
            // this slide.
            run.m_def.OnFinish = 0;
            run.EndVoting();
            return;
        }
        run.m_vcast->hide();
        if (HasPreviousResults(run.m_state.voteFile)) {
            // The earlier results are shown over the slide: a rating vote's chart makes way.
            if (run.m_def.VoteType == kRatingVote)
                run.textRatingRun().ShowRatingChartWindow(false);
            // False means that the offer has already started the vote again or ended it, so
            // nothing more may be done here. True comes back when the display program could not
            // start, and the vote is then quit below.
            if (!run.OfferPreviousResults(false))
                return;
        }
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.m_def.OnFinish = 0;
        run.EndVoting();
        return;
    }
    case Qt::Key_K:
        if (mods == Qt::AltModifier) {
            // Keyboard voting off: the vote starts again with the receivers.
            run.SendCommand(QStringLiteral("KBOARD-OFF"), false);
            // Set before RunRevote, since the start routines choose between the controller and the
            // keyboard as they begin.
            run.m_state.baseType = QStringLiteral("HW");
            run.RunRevote();
        }
        return;
    case Qt::Key_Q:
    case Qt::Key_G:
        // The hand-over closes the windows, runs the add-in's macro and exits the program.
        if (mods == Qt::AltModifier)
            run.HandOverToAddIn(key == Qt::Key_Q ? result_word::Flashpoll : result_word::PeekChart);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_N:
        if (run.m_countdown->Paused()) {
            run.m_countdown->StartPaused();
        } else if (run.m_state.votesReceived || run.m_def.VoteType == 7) {
            EndSelectionOrClose();
        } else {
            if (run.m_liveChart)
                run.m_liveChart->close();
            run.EndVoting();
        }
        return;
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_P:
        // Going back quits the vote without drawing a chart and without moving the slide on.
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.m_def.OnFinish = 0;
        run.EndVoting();
        return;
    default:
        return;
    }
}

void VoteKeys::Form_KeyPress(QChar key)
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    if (!run.m_collecting || run.m_ending || !run.m_vcast)
        return;
    // Handling the key may close this window or put a new one in m_vcast. The guarded pointer lets
    // the busy flag be cleared on the window that set it, if it still exists.
    QPointer<vcast> window = run.m_vcast;
    if (!window->keyPressRepeat.accept(key.unicode()))
        return;
    if (window->keyPressBusy || window->keyEntryInProgress)
        return;
    window->keyPressBusy = true;
    const auto done = qScopeGuard([window] {
        if (window)
            window->keyPressBusy = false;
    });

    // Characters outside Latin-1 become 0 and match no case.
    const char c = key.toLatin1();
    const bool sequence = run.m_def.isSequence();
    switch (c) {
    case '-':
        // With no answers yet there are no keypads to keep; the key then goes on to the checks
        // after the switch.
        if (!state.votesReceived)
            break;
        // The keypads that have answered become the active keypads.
        run.RefreshVoteDisplay(true);
        WriteActiveKeypads(state, false);
        if (sequence)
            state.voteEnded = true;
        else
            run.CloseVoting(run.m_vcast);
        return;
    case '=':
    case '+':
        state.votedKeypads = QStringList{QString()};
        state.activeKeypads = QStringList{QString()};
        WriteActiveKeypads(state, true);
        run.m_comms->ReadPortInfo();
        // The vote goes on with every keypad: the answers it holds, and those on the way, count.
        if (!state.keyboardVoting())
            run.m_comms->StartVote(forms::Collection::Resumed);
        return;
    case 'k':
    case 'K':
        // The keypads-not-voted strip comes and goes.
        if (run.m_notVoted && run.m_notVoted->isVisible()) {
            run.m_notVoted->hide();
        } else {
            run.LoadNotVotedStrip();
            if (run.m_vcast && run.m_vcast->isVisible())
                run.m_vcast->setFocus();
        }
        return;
    case 'q':
    case 'Q':
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.m_def.OnFinish = 0;
        run.EndVoting();
        return;
    case 'r':
    case 'R':
        // A rating vote starts again at its first item ("r") or at the current one ("R").
        if (run.m_def.VoteType == kRatingVote)
            run.textRatingRun().RestartRating(c == 'r');
        else
            run.RunRevote();
        return;
    default:
        break;
    }
    const bool digitOrG = key.isDigit() || c == 'g';
    if (!state.keyboardVoting()) {
        // After a yes the same key goes on, so the digit that raised the question also counts as
        // the first answer.
        if (!digitOrG || !OfferKeyboardVoting())
            return;
    }
    if (c == 'g' || c == 'G') {
        // This feeds the generated answers in as incoming data and sets voteEnded; the branches
        // below only finish the vote in the way its kind needs.
        run.GenerateRandomVotes();
        if (run.m_def.VoteKind == qint16(VoteKind::Dynamic)) {
            state.resultsChanged = true;
            state.votesReceived = true;
            run.CloseVoting(run.m_vcast);
        } else if (sequence) {
            if (run.m_vcast)
                run.m_vcast->currentKeypad = state.keypadsLo - 1;
            state.voteEnded = true;
        } else {
            state.votesReceived = true;
            run.CloseVoting(run.m_vcast);
        }
        return;
    }
    KeyboardVote(key);
}

// Asks whether to switch from receivers to keyboard, and returns true on yes. The message box
// keeps events running, so both window timers are stopped first: the count-down must not run out
// behind the question. Cursor, rating chart and timers are put back whatever the answer.
bool VoteKeys::OfferKeyboardVoting()
{
    VoteRun &run = m_run;
    // Remembered so that a vote without a running count-down does not get one started afterwards.
    const bool countdownOn = run.m_vcast && run.m_vcast->tmr_cDownTimer()->isActive();
    if (run.m_vcast) {
        run.m_vcast->tmr_cDownTimer()->stop();
        run.m_vcast->Tmr_AppOpen()->stop();
    }
    ShowWindows::ReleaseCursor();
    const bool rating = run.m_def.VoteType == kRatingVote;
    if (rating)
        run.textRatingRun().ShowRatingChartWindow(false);
    const bool yes
        = prompt().msgBox(QStringLiteral("Keyboard voting is not enabled.  \r\n"
                                         "Would you like to activate it for this PowerPoint session?\r\n\r\n"
                                         "If you wish to make this permanent, \r\n"
                                         "then please set basetype to keyboard in Keypad Setup"),
              Msg::YesNo | Msg::Question,
              kVoteAppTitle)
        == MsgResult::Yes;
    if (yes) {
        run.m_comms->EndVote();
        run.m_state.baseType = QStringLiteral("KBOARD");
        if (run.m_vcast)
            run.m_vcast->setCounter(QStringLiteral("K'Board"));
        run.SendCommand(QStringLiteral("Kboard"), false);
        run.m_state.voteEnded = false;
    }
    if (rating)
        run.textRatingRun().ShowRatingChartWindow(true);
    // Tested again, because the window may have gone while the question was open.
    if (run.m_vcast) {
        run.m_vcast->Tmr_AppOpen()->start();
        if (countdownOn)
            run.m_vcast->tmr_cDownTimer()->start();
        ShowWindows::GrabCursor(run.m_vcast);
    }
    return yes;
}

// Enters one answer for the next keypad in turn, by writing it into the same text field that the
// controller's data arrives in.
void VoteKeys::KeyboardVote(QChar key)
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    if (!run.m_vcast)
        return;
    // Keys that arrive from here on wait in m_pending; the loop in Key takes them once this is
    // cleared.
    m_takingAnswer = true;
    const auto taken = qScopeGuard([this] { m_takingAnswer = false; });
    qint32 &current = run.m_vcast->currentKeypad;
    if (run.m_def.VoteKind == qint16(VoteKind::Dynamic) && current == state.keypadsHi - state.keypadsLo + 1)
        current = 0;  // the keypads are asked again from the first
    // The highest keypad has answered, so further keys are ignored.
    if (current >= state.keypadsHi)
        return;
    // With keypadsLo 5 and current 0 this gives 4, so the first answer belongs to keypad 5.
    if (current < state.keypadsLo)
        current = state.keypadsLo - 1;
    const float value = KeyboardVoteValue(key, run.m_def.allowAbstain());
    if (KeyboardValueTaken(value, run.m_def)) {
        if (!state.keypadValues.isEmpty() && state.keypadValues.at(0) == keypad_value::NoAnswer)
            current = 0;
        run.m_vcast->keyEntryInProgress = true;
        state.votesReceived = true;
        const qint32 keypad = current + 1;
        // With current 4 and a value of 3 the text is "5;3" and a line end.
        run.m_comms->txt_data()->setText(QString::number(keypad) + QLatin1Char(';')
            + QString::number(double(value)) + QStringLiteral("\r\n"));
        // Taking the answer in can close the vote and its window, so the window is reached through
        // m_vcast again and not through current.
        if (run.m_vcast) {
            run.m_vcast->keyEntryInProgress = false;
            // ApplyDataText may step currentKeypad back for an answer; together with this
            // increment the same keypad is then asked again, as in 4 to 3 and back to 4.
            ++run.m_vcast->currentKeypad;
        }
    }
    run.RefreshVoteDisplay(false);
}

// The stream also reports this program's own keys; without the process test, one typed in the
// votes-cast window would be taken twice.
void VoteKeys::OnStreamKey(int key, Qt::KeyboardModifiers mods, const QString &text, qint64 fromPid)
{
    // Keys of this process's own windows reach the handlers directly.
    if (fromPid == QCoreApplication::applicationPid())
        return;
    Key(key, mods, text);
}

}  // namespace tallix::vote
