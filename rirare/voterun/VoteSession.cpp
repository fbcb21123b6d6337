/*
 * Carries a vote from opening the keypads to storing its record, and passes each step to the
 * VoteLink when there is one. waitForAnswers and waitForStatus block in nested event loops; the
 * rest of the class runs inside them and ends them through m_voteLoop and m_statusLoop, which are
 * set only during the wait. A vote's end is therefore two steps: voteFinished or voteAborted is
 * set, then checkEnd lets the wait return. When the program closes, saveForEnd comes first and
 * finishForEnd after it, so that the answers are stored before the wait is released.
 */
#include "rirare/voterun/VoteSession.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/VoteStatus.h"
#include "platform/system/Wait.h"
#include "rirare/results/PresenterWait.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteCapture.h"

#include <QFileSystemWatcher>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

#include <cstdio>

namespace tallix::rirare {
namespace {

constexpr int kPassMs = 500;  // the not-voted check while a vote waits

// The presenter asked through the message boxes.
class PromptedRecord : public VoteRecordHost
{
public:
    void message(const QString &text, bool error) override
    {
        prompt().msgBox(text, Msg::OkOnly | (error ? Msg::Critical : Msg::OkOnly), kMatrixTitle);
    }
    bool askRetry(const QString &why) override
    {
        // Any result but Retry, including a cancelled box, counts as giving up.
        return prompt().msgBox(why + QStringLiteral("\r\n\r\nTry again?"), Msg::RetryCancel | Msg::Exclamation, kMatrixTitle)
            == MsgResult::Retry;
    }
};

}  // namespace

VoteSession::VoteSession(Workshop &workshop, VoteRun &run, QString installFolder, VoteLink *link, QObject *parent)
    : QObject(parent)
    , m_process(workshop.process)
    , m_vote(workshop.vote)
    , m_workshop(workshop)
    , m_run(run)
    , m_installFolder(std::move(installFolder))
    , m_link(link)
    , m_passTimer(new QTimer(this))
    , m_statusWatch(new QFileSystemWatcher(this))
{
    m_passTimer->setInterval(kPassMs);
    connect(m_passTimer, &QTimer::timeout, this, [this] {
        if (collecting())
            Q_EMIT passed();
    });
    if (!m_installFolder.isEmpty())
        m_statusWatch->addPath(m_installFolder);
    // The signal comes for any change in the folder, so the status file itself is looked for
    // before the wait is ended.
    connect(m_statusWatch, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (m_statusLoop && fileExists(findFileNoCase(m_installFolder, kVoteTerminated)))
            m_statusLoop->finish();
    });
}

VoteSession::~VoteSession()
{
    endWaits();
}

// The loops are locals of the waiting methods, which reset the pointers themselves once run
// returns; here they are only told to finish.
void VoteSession::endWaits()
{
    if (m_voteLoop)
        m_voteLoop->finish();
    endStatusWait();
}

void VoteSession::send(const QString &command)
{
    if (!m_link)
        return;
    // saveForEnd sets m_endingProgram, after which commands go out through sendOnce instead of
    // sendCommand.
    if (m_endingProgram)
        m_link->sendOnce(command);
    else
        m_link->sendCommand(command);
}

bool VoteSession::keyboardBase() const
{
    const QString base = m_vote.baseType.toUpper();
    // An empty base type counts as the keyboard, and case does not matter.
    return base.isEmpty() || base == kKeyboardBase;
}

void VoteSession::beginCollecting()
{
    m_vote.useZeroForAbstain = m_process.useZeroForAbstain;
    // Remembered so that finishForEnd can still send the closing Abstain=FALSE if the program ends
    // during collecting.
    m_inCollect = true;
    send(QStringLiteral("Abstain=") + (m_process.useZeroForAbstain ? QStringLiteral("True") : QStringLiteral("False")));
}

void VoteSession::endCollecting()
{
    send(QStringLiteral("Abstain=FALSE"));
    m_inCollect = false;
}

bool VoteSession::startVote()
{
    return m_link && m_link->startVote();
}

void VoteSession::endVote()
{
    if (m_link)
        m_link->endVote();
}

void VoteSession::startKeypadVote()
{
    // Set even without a link, so that endKeypadVote also closes a vote that has none.
    m_openVote = true;
    if (m_link)
        m_link->startVote();
}

bool VoteSession::endKeypadVote()
{
    // Only the first call after a start ends the vote; later ones, or one after saveForEnd, return
    // false and send nothing.
    if (!m_openVote)
        return false;
    m_openVote = false;
    if (m_link)
        m_link->endVote();
    m_vote.voteFinished = 1;
    return true;
}

void VoteSession::waitForAnswers()
{
    // At the bound the vote ends as the presenter's key ends it, with its answers.
    NestedWait loop(kPresenterWindowMs);
    m_voteLoop = &loop;
    m_passTimer->start();
    loop.run();
    m_passTimer->stop();
    m_voteLoop = nullptr;
}

void VoteSession::checkEnd()
{
    // While m_quitOpen is set, a finished vote does not release the wait unless the run was
    // stopped. checkEnd has to be called again once the flag is cleared.
    if (m_quitOpen && !m_run.runStopped)
        return;
    if (m_voteLoop && (m_vote.voteFinished == 1 || m_process.run.voteAborted))
        m_voteLoop->finish();
}

bool VoteSession::collectingRunVote() const
{
    return collectingFromController() && m_run.voteContext == 1 && m_run.voteMode == 0;
}

int VoteSession::recount(int maxValue, bool balance)
{
    // The correction is written back to the run, so later readers of startFrom see 1 as well.
    if (m_run.startFrom == -1)
        m_run.startFrom = 1;
    const int n = countVotes(m_vote, m_run.startFrom, maxValue, balance);
    // This only marks the vote as finished; the wait goes on until checkEnd is called.
    if (everyActiveKeypadCounted(m_vote, n))
        m_vote.voteFinished = 1;
    return n;
}

bool VoteSession::keyboardKey(QChar key, const QString &balanceKeys)
{
    // G fills in all the answers and sets voteFinished, yet returns false because no single
    // keypad's answer was taken.
    if (key == QLatin1Char('G') || key == QLatin1Char('g')) {
        QRandomGenerator random(quint32(QTime::currentTime().msecsSinceStartOfDay()));
        randomAnswers(m_vote, m_process.optionCount, m_run.startFrom == -1 ? 1 : m_run.startFrom, random, balanceKeys);
        return false;
    }
    return keyboardAnswer(m_vote, m_run, key, m_process.optionCount, m_process.useZeroForAbstain, balanceKeys);
}

void VoteSession::takeKeyboard()
{
    // Must be paired with giveBackKeyboard: a second take would overwrite the saved base type with
    // the keyboard's, and a second give-back would leave it empty, which keyboardBase reads as the
    // keyboard.
    m_run.savedBaseType = m_vote.baseType;
    m_vote.baseType = kKeyboardBase;
    send(kKeyboardBase);
    if (!fileExists(findFileNoCase(m_installFolder, kBaseKeyboard)))
        writeWholeFile(joinPath(m_installFolder, kBaseKeyboard), QString());
}

void VoteSession::giveBackKeyboard()
{
    m_vote.baseType = m_run.savedBaseType;
    m_run.savedBaseType.clear();
    send(QStringLiteral("KBOARD-OFF"));
    DeleteUntilGone(findFileNoCase(m_installFolder, kBaseKeyboard));
}

void VoteSession::keepAnsweredKeypads()
{
    if (m_link)
        m_link->saveActiveKeypads(false);
    m_vote.voteFinished = 1;
}

void VoteSession::restoreAllKeypads()
{
    m_vote.votedActiveKeypads.clear();
    m_vote.activeKeypads.clear();
    if (m_link)
        m_link->saveActiveKeypads(true);
    else
        m_vote.activeKeypads = LoadActiveKeypads(m_installFolder);
}

VoteRecordResult VoteSession::store(qsizetype item, int assessmentIndex)
{
    // The statistics use the arguments, while the record is addressed by voteItem and
    // currentAssessment, so both must mean the same vote.
    computeVoteStatistics(m_workshop, item, assessmentIndex);
    VoteRecordRequest request;
    request.itemIndex = m_run.voteItem;
    request.assessment = m_process.run.currentAssessment;
    request.optionCount = m_process.optionCount;
    request.templateOptionCount = m_run.templateOptionCount;
    request.installFolder = m_installFolder;
    PromptedRecord presenter;
    return AppendVoteRecord(m_workshop, request, presenter);
}

void VoteSession::givenUp()
{
    // During the program's end the journal is not marked as discarded.
    if (m_link && !m_endingProgram)
        m_link->journalDiscarded();
}

void VoteSession::saved()
{
    if (m_link)
        m_link->journalSaved(false);
}

void VoteSession::writeStatus(const QString &word)
{
    // Kept in memory so that waitForStatus returns at once and statusWord has an answer even if
    // the file could not be written; a failed write is only reported on stderr.
    m_statusWord = word;
    const FileResult written = WriteVoteStatus(m_installFolder, word);
    if (!written)
        std::fprintf(stderr, "rirare: %s\n", qPrintable(written.error));
    endStatusWait();
}

void VoteSession::waitForStatus()
{
    // The watcher reports only later changes, so a file that is already there must be found before
    // waiting.
    if (fileExists(findFileNoCase(m_installFolder, kVoteTerminated)) || !m_statusWord.isEmpty() || m_run.runStopped)
        return;
    // At the bound the run goes on without a word, as after the presenter's key to go on.
    NestedWait wait(kPresenterWindowMs);
    m_statusLoop = &wait;
    wait.run();
    m_statusLoop = nullptr;
}

void VoteSession::endStatusWait()
{
    if (m_statusLoop)
        m_statusLoop->finish();
}

QString VoteSession::statusWord() const
{
    const TextRead status = readWholeFile(findFileNoCase(m_installFolder, kVoteTerminated));
    // The file's first line wins; the remembered word, quoted for CSV, is used only when the file
    // cannot be read.
    return status.ok ? status.text.section(QStringLiteral("\r\n"), 0, 0).trimmed() : quoteCsvVerbatim(m_statusWord);
}

// Returns the number of answers stored, 0 when there was nothing to keep, or -1 when storing did
// not succeed.
int VoteSession::saveForEnd(qsizetype item, int assessmentIndex)
{
    m_endingProgram = true;
    if (!m_openVote)
        return 0;
    const bool runVote = m_run.voteContext == 1 && m_run.voteMode == 0;
    // Cleared before anything is sent, so a later endKeypadVote does not end the same vote twice.
    m_openVote = false;
    send(QStringLiteral("EndVote"));
    m_vote.voteFinished = 1;
    // Abstentions count as answers, -1 and -5 do not: 3, -2, -1 and -5 give 2.
    const int answered = int(std::count_if(
        m_vote.liveVotes.cbegin(), m_vote.liveVotes.cend(), [](qint16 v) { return v != -1 && v != -5; }));
    // The answers are the presenter's: kept as the presenter's key would keep them.
    if (!runVote || answered == 0 || m_process.run.voteAborted)
        return 0;
    const bool stored = store(item, assessmentIndex) == VoteRecordResult::Saved;
    if (stored && m_link)
        m_link->journalSaved(true);
    return stored ? answered : -1;
}

void VoteSession::finishForEnd()
{
    if (m_inCollect)
        endCollecting();
    m_passTimer->stop();
    // saveForEnd has set voteFinished for an open vote, so this call can release waitForAnswers.
    checkEnd();
}

}  // namespace tallix::rirare
