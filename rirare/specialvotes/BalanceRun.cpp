/*
 * Takes the votes of a balance assessment pair by pair and saves each one. votePairs shows a pair,
 * lets votePair collect and store the vote, then waits for the status file, whose first line can
 * ask for a revote or end the run. Workshop, status file and window are held by reference and must
 * outlive the run. finish marks the voted items and writes the progress log.
 */
#include "rirare/specialvotes/BalanceRun.h"

#include "common/Prompt.h"
#include "common/VoteStatus.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/StatusFileWait.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/MtxCodec.h"

#include <algorithm>

namespace tallix::rirare {

BalanceRun::BalanceRun(Workshop &workshop, StatusFileWait &status, BalanceRunWindow &window)
    : m_workshop(workshop)
    , m_status(status)
    , m_window(window)
{ }

bool BalanceRun::tooFewItems(int assessmentIndex) const
{
    const auto &items = m_workshop.process.items;
    const auto selected = std::count_if(items.cbegin(), items.cend(), [](const RiskItem &item) { return item.selectedForVoting; });
    if (selected >= 2)
        return false;
    prompt().msgBox(QStringLiteral("Cannot perform comparison with less than two items selected for voting"),
        Msg::OkOnly, QStringLiteral("Assessment ") + QString::number(assessmentIndex + 1));
    return true;
}

BalanceRun::End BalanceRun::votePairs(int assessmentIndex)
{
    VoteData &vote = m_workshop.vote;
    const int last = int(vote.balancePairs.size()) - 1;
    // Used for jumps: going from pair 5 to pair 2 sets departure to 5, and once pair 2 is voted
    // the run resumes at 5, not 3.
    int departure = 0;
    bool resumePending = false;
    int b = 0;
    while (b <= last) {
        m_window.showPair(b);
        PairVoteOutcome outcome;
        QString word;
        for (;;) {
            // The run is checked again after the wait, because the window can be closed while
            // waiting.
            if (!votePair(assessmentIndex, outcome) || !m_status.wait() || m_window.runClosed())
                return End::Closed;
            // The quotation marks belong to the word in the file. "revote" matches in any letter
            // case, "Quit ALL" only exactly.
            word = m_status.firstLine();
            if (word.compare(QStringLiteral("\"revote\""), Qt::CaseInsensitive) != 0 && !outcome.restart)
                break;
            m_status.remove();
        }
        if (word == QStringLiteral("\"Quit ALL\""))
            return End::QuitAll;
        // A vote interrupted without goBack or goTo leaves b alone, so the same pair is shown
        // again.
        if (!outcome.interrupted) {
            if (b < vote.balancePairs.size())
                vote.balancePairs[b].done = true;
            if (resumePending) {
                resumePending = false;
                b = departure;
            } else {
                ++b;
            }
        } else if (outcome.goBack) {
            b = std::max(0, b - 1);
        } else if (outcome.goTo) {
            if (outcome.jumpTargetPair >= 0 && outcome.jumpTargetPair <= last) {
                departure = b;
                resumePending = true;
                b = outcome.jumpTargetPair;
            } else {
                resumePending = false;
                b = departure;
            }
        }
    }
    return End::Done;
}

bool BalanceRun::votePair(int assessmentIndex, PairVoteOutcome &outcome)
{
    m_workshop.vote.startFromValue = -1;
    // An old status file must go before the vote; otherwise the exists() test below could take it
    // for a word written during this vote.
    m_status.remove();
    m_window.SetPCAString();
    outcome = m_window.takePairVote();
    if (m_window.runClosed())
        return false;
    if (outcome.interrupted) {
        // A word already written during the interruption is kept for votePairs to read. Without
        // one, VoteFinished is written so that the wait can end.
        if (!m_status.exists())
            m_window.writeStatus(result_word::VoteFinished);
    } else {
        // The vote is saved before the status is written, so VoteFinished appears only after the
        // attempt to store it.
        storePair(assessmentIndex);
        m_window.writeStatus(result_word::VoteFinished);
    }
    m_workshop.vote.startFromValue = 1;
    return true;
}

void BalanceRun::storePair(int assessmentIndex)
{
    const BalancePair pair = spareOr(m_workshop.vote.balancePairs, m_window.currentPairIndex());
    for (;;) {
        const BalanceSaveResult saved = SavePCAVotes(m_workshop, pair, assessmentIndex);
        if (saved.status == BalanceSaveResult::Status::Saved)
            return;
        // For a read-only result no retry is offered. votePair carries on after this return just
        // as it does after a save.
        if (saved.status == BalanceSaveResult::Status::ReadOnly) {
            prompt().msgBox(saved.message, Msg::OkOnly, kMatrixTitle);
            return;
        }
        // Any other failure: the presenter may try again, else this pair's vote is lost.
        if (prompt().msgBox(saved.message, Msg::RetryCancel, kMatrixTitle) != MsgResult::Retry)
            return;
    }
}

void BalanceRun::finish(int which, const LogPosition &position)
{
    RirareProcess &process = m_workshop.process;
    for (RiskItem &item : process.items) {
        if (!item.selectedForVoting)
            continue;
        item.isNew = false;
        item.votedOnAssessment[size_t(which)] = true;
    }
    // The log's path is derived from the process path, so an untitled process gets no log.
    if (!process.isUntitled())
        writeProgressLog(process, logPathOf(process.processPath), position);
}

}  // namespace tallix::rirare
