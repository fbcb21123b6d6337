/*
 * Carries the counter window of a vote from its making to its unloading, with the list of keypads
 * not voted beside it. make() has to come before place() and showCounting(), which use the window
 * without asking whether there is one, while showCount(), checkNotVoted() and unload() allow for
 * none. Keys and clicks reach the private overrides through the window's host, go on to the
 * CounterInput and are followed by the session's check of the vote's end. A caption that reaches
 * the threshold marks the vote finished in the shared vote data.
 */
#include "rirare/voterun/forms/VoteCounter.h"

#include "platform/sound/MediaPlayer.h"
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"
#include "rirare/voterun/VoteCapture.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/forms/vcast.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>

namespace tallix::rirare {
namespace {

constexpr int kEndSoundMs = 15000;

}  // namespace

VoteCounter::VoteCounter(RirareProcess &process, VoteData &vote, VoteSession &session, CounterInput &input)
    : m_process(process)
    , m_vote(vote)
    , m_session(session)
    , m_input(input)
{
}

VoteCounter::~VoteCounter()
{
    // Both are guarded pointers: a window that Qt has already destroyed reads as null here, and
    // deleting null does nothing.
    delete m_window;
    delete m_notVoted;
}

void VoteCounter::make()
{
    delete m_window;
    m_window = new vcast();
    m_window->setHost(this);
    m_vote.votedKeypadCount = 0;
    m_session.send(QStringLiteral("AddTask=Vote,Voting..."));
}

bool VoteCounter::keyDown(QKeyEvent *event)
{
    // The key is dealt with first, so that the check of the end sees what it changed. The answer
    // returned is the input's own.
    const bool handled = m_input.counterKeyDown(event);
    m_session.checkEnd();
    return handled;
}

void VoteCounter::keyPress(QChar key)
{
    m_input.counterKeyPress(key);
    m_session.checkEnd();
}

void VoteCounter::clicked(bool onCounter)
{
    m_input.counterClicked(onCounter);
    m_session.checkEnd();
}

void VoteCounter::captionChanged(const QString &caption)
{
    bool ok = false;
    const int value = caption.toInt(&ok);
    // Text that is no whole number stops here: "12" gives 12, but "Wait" leaves ok false. Setting
    // "Wait" below therefore cannot run this branch again if that change is reported too.
    if (ok && counterThresholdReached(m_vote, value)) {
        m_window->setCounter(QStringLiteral("Wait"));
        m_process.run.progressLogPending = true;
        m_vote.voteFinished = 1;
    }
}

void VoteCounter::focused()
{
    ConfineCursorToVote(m_window, m_process.trapMouse != 0, true);
}

void VoteCounter::place(const QRect &g, double left, double top)
{
    // With an area at x 100 and 800 wide, left 0.5 gives 100 + 400 = 500, and 0.9 gives 820. For a
    // window 200 wide the limit below is 899 - 200 = 699, so 820 becomes 699.
    const int x = g.x() + int(left * g.width());
    const int y = g.y() + int(top * g.height());
    // qMax keeps the upper limit from falling below the lower one when the window is larger than
    // the area; the window then sits at the area's top left corner.
    m_window->move(qBound(g.x(), x, qMax(g.x(), g.right() - m_window->width())),
        qBound(g.y(), y, qMax(g.y(), g.bottom() - m_window->height())));
}

void VoteCounter::showCounting(const QString &caption)
{
    m_window->setCounter(caption);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->setFocus();
    ConfineCursorToVote(m_window, m_process.trapMouse != 0, true);
}

void VoteCounter::showCount(int count)
{
    if (!m_window)
        return;
    m_window->show();
    m_window->setCounter(QString::number(count));
}

void VoteCounter::showNotVoted()
{
    m_notVoted = new keypadsNotVoted(m_vote, m_window);
    // Closing the list destroys it and clears m_notVoted, so a null pointer means that a new list
    // has to be made and loaded.
    m_notVoted->setAttribute(Qt::WA_DeleteOnClose);
    m_notVoted->Form_Load();
    m_notVoted->show();
    m_notVoted->raise();
}

void VoteCounter::checkNotVoted(VoteRun &run, bool force)
{
    if (CheckKeypadsNotVoted(m_vote, run, force, m_notVoted != nullptr))
        showNotVoted();
    if (m_window && m_window->isVisible())
        m_window->setFocus();
}

void VoteCounter::toggleNotVoted()
{
    // Hiding keeps the list, so the next toggle shows the same one without running Form_Load()
    // again.
    if (m_notVoted && m_notVoted->isVisible()) {
        m_notVoted->hide();
        return;
    }
    if (!m_notVoted) {
        m_notVoted = new keypadsNotVoted(m_vote, m_window);
        m_notVoted->setAttribute(Qt::WA_DeleteOnClose);
        m_notVoted->Form_Load();
    }
    m_notVoted->show();
    m_notVoted->raise();
    m_window->setFocus();
}

void VoteCounter::dropNotVoted()
{
    delete m_notVoted;
}

void VoteCounter::unload(bool aborted)
{
    // Dropped before the test of the window, so the list goes even when there is no counter.
    delete m_notVoted;
    if (!m_window)
        return;
    m_session.send(QStringLiteral("DeleteTask=Vote"));
    if (m_process.endSoundOn == 1 && !aborted && QFileInfo(m_process.endSoundFile).isFile()) {
        m_window->setCounter(QStringLiteral("Please\r\nWait"));
        sound::MediaPlayer player;
        player.setFileName(m_process.endSoundFile);
        player.play();
        // Looked at from its first tick on: a player that has not started yet has not ended.
        QElapsedTimer since;
        since.start();
        NestedWait wait(kEndSoundMs);
        // A silent player 50 ms after the start does not end the wait; one still silent at 200 ms
        // does.
        wait.until([&] { return since.elapsed() >= 100 && !player.playing(); }, 100);
        wait.run();
        player.stop();
    }
    // The counter goes only after the sound, so its "Please Wait" can be seen meanwhile.
    delete m_window;
}

}  // namespace tallix::rirare
