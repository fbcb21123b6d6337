/*
 * Turns the keys and clicks of the counter window into changes to the running vote. Little is
 * ended here directly: the handlers set voteFinished, voteAborted and revoteRequested, and the
 * code that waits for the vote acts on them. Typed answers go to the session, and a changed count
 * comes back through showVotesReceived, which updates the counter and lets the session check for
 * the end. Message boxes and pauses run events, so the counter window may be gone afterwards and
 * is tested again in several places.
 */
#include "rirare/voterun/forms/CounterKeys.h"

#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/specialvotes/forms/formHelp.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/forms/BalancePairCounter.h"
#include "rirare/voterun/forms/VoteQuitChoices.h"
#include "rirare/voterun/forms/vcast.h"
#include "rirare/voterun/forms/RuntimeHost.h"

#include <QKeyEvent>
#include <QTime>

namespace tallix::rirare {
CounterKeys::CounterKeys(RirareProcess &process, VoteData &vote, VoteRun &run, RuntimeHost &host,
    VoteSession &session, VoteCounter &counter, VoteQuitChoices &quit, BalancePairCounter &balance,
    const VotingScreen &screen, QWidget *window)
    : m_process(process)
    , m_vote(vote)
    , m_run(run)
    , m_host(host)
    , m_session(session)
    , m_counter(counter)
    , m_quit(quit)
    , m_balance(balance)
    , m_screen(screen)
    , m_window(window)
{
}

bool CounterKeys::isOnwardKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_N:
        return true;
    default:
        return false;
    }
}

void CounterKeys::showVotesReceived(int maxValue)
{
    // Kept within 0 to 9 because it indexes the process's screens: an index of -1 uses the first
    // screen, 12 the last of the ten.
    const int a = qBound(0, m_screen.assessmentIndex(), 9);
    // The balance's way of counting is used for a balance screen, and also while a balance pair is
    // under way, which shows by its allowed keys not being empty.
    const int n = m_session.recount(
        maxValue, m_process.screens[size_t(a)].voteKind == VoteKind::Balance || !m_balance.keys().isEmpty());
    m_counter.showCount(n);
    // The loop's pass after the answers came in.
    if (m_session.collecting())
        m_counter.checkNotVoted(m_run, false);
    if (m_counter.window())
        m_counter.window()->setFocus();
    // Comes after the recount, which can mark the vote finished once every active keypad is
    // counted.
    m_session.checkEnd();
}

bool CounterKeys::counterKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_F1 || key == Qt::Key_F2) {
        formHelp::showModal(true, m_process.trapMouse != 0, [this](QWidget *w) {
            m_host.placeOverShow(w, -2, -2, 0, 0);
        });
        return true;
    }
    // The Alt combinations are tested before the onward keys and return true, so they do not end
    // the vote. Alt+L counts as handled even when the item editor cannot be opened.
    if (alt && key == Qt::Key_L) {
        if (m_host.canOpenItemEditor()) {
            forms::ShowMouseCursor();
            m_host.openItemEditor(m_run.voteItem);
            forms::HideMouseCursor();
        }
        return true;
    }
    if (alt && key == Qt::Key_K) {
        switchKeyboard();
        return true;
    }
    if (isOnwardKey(key)) {
        endVoteByKey(true);
        return true;
    }
    // The backward keys do not end the vote by themselves; they open the quit choices.
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_P:
        voteKeyQuit();
        return true;
    default:
        return false;
    }
}

void CounterKeys::counterKeyPress(QChar key)
{
    int code = key.unicode();
    // Code 12 is treated as R, a revote. The change is made before the comparison below, so 12
    // followed by R counts as the same key twice.
    if (code == 12)
        code = 'R';
    // A key equal to the remembered one is dropped and the memory emptied. By this method alone,
    // of 5, 5, 5 the first and the third are acted on.
    if (code == m_counter.window()->lastKeyPressed) {
        m_counter.window()->lastKeyPressed = -1;
        return;
    }
    m_counter.window()->lastKeyPressed = code;
    // Either the base type or the counter's own mode is enough to let typed answers through.
    const bool keyboardOn = m_vote.baseType.toUpper() == kKeyboardBase || m_counter.window()->keyboardMode;
    switch (code) {
    case 27:
    case 'Q':
    case 'q':
        voteKeyQuit();
        return;
    case '-':
        // With no answers there would be no keypad to keep, so the key does nothing. The not-voted
        // check runs before the active keypads change.
        if (m_vote.votedKeypadCount > 0) {
            m_counter.checkNotVoted(m_run, true);
            m_session.keepAnsweredKeypads();
        }
        return;
    case '+':
    case '=':
        m_session.restoreAllKeypads();
        return;
    case 'K':
    case 'k':
        m_counter.toggleNotVoted();
        return;
    case 'R':
    case 'r':
        // Both flags are needed: voteAborted ends the vote under way, and revoteRequested tells
        // that it is to be taken again.
        m_process.run.voteAborted = true;
        m_run.revoteRequested = true;
        return;
    default:
        break;
    }
    // With the keyboard off, only a digit, g or z raises the question, and after a Yes that same
    // key goes on as an answer. With it on, every key not handled above goes to the session.
    const bool offered = key.isDigit() || key == QLatin1Char('g') || key == QLatin1Char('z');
    if (!keyboardOn) {
        if (offered && offerKeyboard())
            keyboardKey(key);
        return;
    }
    keyboardKey(key);
}

void CounterKeys::keyboardKey(QChar key)
{
    if (m_session.keyboardKey(key, m_balance.keys()))
        showVotesReceived(m_process.optionCount);
}

bool CounterKeys::offerKeyboard()
{
    forms::ShowMouseCursor();
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("Keyboard voting is not enabled.  \r\nWould you like to activate it for this PowerPoint session?\r\n\r\n"
                       "If you wish to make this permanent, \r\nthen please set the Base Type to Keyboard in Keypad Setup"),
        Msg::YesNo | Msg::Question,
        QStringLiteral("tallix"));
    if (answer != MsgResult::Yes)
        return false;
    // The vote goes on from here with the keyboard, where switchKeyboard asks for a revote.
    m_counter.window()->keyboardMode = true;
    m_session.takeKeyboard();
    m_counter.window()->setCounter(QStringLiteral("K'board"));
    return true;
}

void CounterKeys::switchKeyboard()
{
    QString notice;
    if (m_vote.baseType.toUpper() != kKeyboardBase) {
        // The controller's vote is ended before the keyboard takes the keypads' place.
        m_session.endVote();
        m_counter.window()->keyboardMode = true;
        m_session.takeKeyboard();
        m_counter.window()->setCounter(QStringLiteral("K'board"));
        notice = QStringLiteral("Keyboard Enabled");
    } else {
        m_counter.window()->keyboardMode = false;
        m_session.giveBackKeyboard();
        m_counter.window()->setCounter(QStringLiteral("K'pads"));
        notice = QStringLiteral("Keypads Enabled");
    }
    m_host.info(notice);
    m_counter.window()->show();
    // The notice stays until the clock has passed the second after next.
    const QTime start = QTime::currentTime();
    // At 300 ms past the second this gives 1700 ms; the range is 1001 to 2000 ms.
    const int wait = 2000 - start.msec();
    NestedWait pause(wait);
    pause.run();
    m_host.info(QString());
    if (m_counter.window())
        m_counter.window()->setFocus();
    // Set after the pause, so that the switch itself does not end the vote while its notice is up.
    // The vote is then taken again with the new way of answering.
    m_process.run.voteAborted = true;
    m_run.revoteRequested = true;
}

void CounterKeys::counterClicked(bool onCounter)
{
    // Where the click fell decides only whether the pointer is shown; either click goes on to end
    // the vote.
    if (onCounter)
        forms::ShowMouseCursor();
    endVoteByKey(true);
}

void CounterKeys::endVoteByKey(bool askWhenEmpty)
{
    if (askWhenEmpty && m_vote.votedKeypadCount == 0) {
        forms::ShowMouseCursor();
        // The counter stays on top of other windows, so it gives that up while the question is
        // open, or it could cover it. Changing a window flag hides a Qt window, which is why
        // show() follows when the flag is set again.
        if (m_counter.window())
            m_counter.window()->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        const MsgResult answer = prompt().msgBox(
            QStringLiteral("There are no votes recorded for this item.\r\n\r\nAre you sure you want to end the vote?"),
            Msg::YesNo | Msg::Question,
            QStringLiteral("tallix"));
        if (m_counter.window()) {
            m_counter.window()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            m_counter.window()->show();
        }
        // A No leaves the vote untouched and still collecting.
        if (answer == MsgResult::No)
            return;
    }
    m_session.endVote();
    m_vote.voteFinished = 1;
    // The assessment number counts from 1 and the array from 0, so assessment 1 marks entry 0.
    // Below 1 there is none to mark.
    if (m_run.voteMode == 2 && m_process.graphAssessment >= 1) {
        RiskItem &item = m_process.items[m_run.voteItem];
        item.votedOnAssessment[size_t(m_process.graphAssessment - 1)] = true;
    }
    m_process.run.progressLogPending = true;
    m_counter.dropNotVoted();
}

void CounterKeys::voteKeyQuit()
{
    // The outcome is passed by reference, so what the choices write for a pair is what the balance
    // link later hands over. Outside a pair the window passed is null.
    m_quit.offer(m_window, m_balance.pairWindow(), m_balance.outcome());
}

}  // namespace tallix::rirare
