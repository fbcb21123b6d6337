/*
 * Drives a vote run through the pairs of item and assessment. byItem takes one assessment at a
 * time and goes through the items, while byAssessment takes one item and goes through the
 * assessments, leaving balance assessments to the end. Both pick pairs with pairSelected and
 * newItemCondition, hand each to RunVote, and log the position and check for a stop after it. They
 * share the run state in the process and the flags in VoteRun, through which a vote can ask for a
 * jump, a revote or a stop. A run that is not stopped ends in FinishOfVoteLoop.
 */
#include "rirare/voterun/RunDriver.h"

#include "rirare/store/RunPosition.h"
#include "rirare/store/MatrixTitle.h"

#include <utility>

namespace tallix::rirare {

RunDriver::RunDriver(Workshop &workshop, VoteRun &run, RunHost &host, RunProgramHost &program, QString logPath)
    : m_workshop(workshop)
    , m_run(run)
    , m_host(host)
    , m_program(program)
    , m_logPath(std::move(logPath))
{
}

bool RunDriver::enabled(int a) const
{
    // Indexes are zero-based here while currentAssessment and graphAssessment count from 1, so a
    // caller may pass -1 and get false.
    return a >= 0 && a < 10 && m_workshop.process.assessments[size_t(a)].active;
}

bool RunDriver::circleOfInfluence(int a) const
{
    const RirareProcess &p = m_workshop.process;
    return a == p.cofIAssessment[0] || a == p.cofIAssessment[1];
}

bool RunDriver::pairSelected(qsizetype i, int a) const
{
    const RirareProcess &p = m_workshop.process;
    // A requested jump wins over the filters here, the range test included, so even a pair already
    // voted can be voted again.
    if (m_run.goToRequested)
        return true;
    if (i < 0 || i >= p.items.size() || a < 0 || a > 9)
        return false;
    const RiskItem &item = p.items[i];
    // Pairs already voted are left out, which lets a loop restart from the first item without
    // asking for them twice.
    return item.voteOnAssessment[size_t(a)] && item.selectedForVoting && !item.votedOnAssessment[size_t(a)]
        && a >= p.startAssessmentIndex;
}

bool RunDriver::newItemCondition(qsizetype i) const
{
    const RirareProcess &p = m_workshop.process;
    if (!p.newItemsMode || m_run.goToRequested)
        return true;
    return i >= 0 && i < p.items.size() && p.items[i].identifierIndex >= m_run.firstNewItem;
}

bool RunDriver::pairVoted(qsizetype i, int a) const
{
    return pairSelected(i, a) && newItemCondition(i);
}

qsizetype RunDriver::indexOfIdentifier(qint16 identifier, qsizetype fallback) const
{
    return rirare::indexOfIdentifier(m_workshop.process.items, identifier, fallback);
}

void RunDriver::log(qint16 assessment, qint16 item, qint16 pairs, qint16 cumulative,
    const std::array<qint16, 9> &plot, qint16 index, bool finished)
{
    LogPosition at;
    at.assessment = assessment;
    at.itemIndex = item;
    at.pairCount = pairs;
    at.cumulativePairCount = cumulative;
    at.plotPairs = plot;
    at.assessmentIndex = index;
    at.finished = finished;
    const FileResult written = writeProgressLog(m_workshop.process, m_logPath, at);
    if (!written)
        m_host.message(written.error, kMatrixTitle);
}

// Tells a loop to leave and does the clean-up of that exit itself. A true result means the caller
// must return at once without FinishOfVoteLoop, since the depth has already been lowered here and
// would be lowered twice.
bool RunDriver::stopped(bool byAssessmentRun)
{
    if (!m_run.runStopped)
        return false;
    RunState &rs = m_workshop.process.run;
    // A run by item keeps its place in the jump fields; the other order records it in the log
    // instead, one assessment back.
    if (!byAssessmentRun) {
        m_run.jumpItem = spareOr(m_workshop.process.items, rs.currentItem).identifierIndex;
        rs.jumpAssessment = rs.currentAssessment;
    } else {
        m_host.hideCover();
        log(qint16(rs.currentAssessment - 1), rs.currentItem, kNotGiven, kNotGiven, m_run.runPlotPairs, 0);
    }
    // The loop is left: the run no longer counts as running, so that the next start is a run of
    // its own and not taken for one nested in this.
    m_run.runDepth = qMax(0, m_run.runDepth - 1);
    m_run.voteWindowUsed = 0;
    if (m_host.stopEndsProgram())
        m_program.closeProgram();
    return true;
}

void RunDriver::RunVote()
{
    RunState &rs = m_workshop.process.run;
    m_run.revoteRequested = false;
    m_run.voteContext = 1;
    // The request is turned into jumpPending before the vote, so that a goToRequested found
    // afterwards can only come from this vote.
    if (m_run.goToRequested)
        rs.jumpPending = true;
    m_run.goToRequested = false;
    // revoteRequested is cleared only ahead of the loop, so doVote has to drop it again once a
    // repeat is done, or the pair keeps coming back until the run stops.
    do {
        m_host.doVote();
    } while (m_run.revoteRequested && !m_run.runStopped);
}

void RunDriver::byItem()
{
    RirareProcess &p = m_workshop.process;
    RunState &rs = p.run;
    ++m_run.runDepth;
    if (p.newItemsMode)
        rs.startAssessmentPosition = 0;
    // A start position one past the last item wraps to the first.
    if (rs.startItem == itemCount())
        rs.startItem = 0;
    // A start value of -1 means none given. Each one is used for a single start and then reset, so
    // the next run falls back to the process's own pairs.
    for (size_t k = 0; k < 9; ++k) {
        m_run.runPlotPairs[k] = rs.startPlotPairs[k] != -1 ? rs.startPlotPairs[k] : p.plotPairs[k];
        rs.startPlotPairs[k] = -1;
    }
    rs.currentAssessment = rs.startAssessment;
    qint16 position = rs.startAssessmentPosition;
    int a = -1;
    if (p.newItemsMode && rs.jumpPending)
        rs.currentAssessment = qint16(p.startAssessmentIndex + 1);
    if (m_run.goToRequested) {
        a = rs.jumpAssessment;
        rs.currentAssessment = qint16(a + 1);
    }
    m_run.voteWindowUsed = 1;
    if (rs.currentAssessment == 0)
        rs.currentAssessment = 1;

    // A jump keeps the loop alive past assessment 9, so a request made during the very last vote
    // is still served.
    while (rs.currentAssessment < 10 || m_run.goToRequested) {
        if (!m_run.goToRequested) {
            // Rebuilds the plotted list up to the current assessment. With 1, 3 and 4 enabled,
            // none a circle one, and 3 current, the first places hold 1 and 3, position ends at 2
            // and a at 2; the zero-based place of assessment 3 is therefore position - 1.
            position = 0;
            a = -1;
            for (int j = 0; j < 9; ++j) {
                if (enabled(j) && !circleOfInfluence(j)) {
                    m_run.runPlotPairs[size_t(position)] = qint16(j + 1);
                    ++position;
                }
                if (j == rs.currentAssessment - 1) {
                    p.graphAssessment = rs.currentAssessment;
                    a = j;
                    break;
                }
            }
        }
        // Without a jump graphAssessment was just set to the current assessment, so this tests
        // that one; a jump is taken even to a disabled assessment.
        if (a != -1 && (enabled(p.graphAssessment - 1) || m_run.goToRequested)) {
            rs.currentItem = rs.startItem;
            rs.startItem = 0;
            if (m_run.goToRequested) {
                rs.jumpPending = true;
                a = rs.jumpAssessment;
                rs.currentAssessment = qint16(a + 1);
            }
            if (rs.jumpPending)
                rs.currentItem = qint16(indexOfIdentifier(m_run.jumpItem, rs.currentItem));
            if (rs.resumeItemIdentifier != 0)
                a = rs.startAssessment - 1;
            rs.resumeItemIdentifier = 0;

            const VoteKind kind = a >= 0 && a < 10 ? p.screens[size_t(a)].voteKind : VoteKind::Scale;
            if (kind == VoteKind::Balance) {
                // The position logged is the assessment's place among the plotted ones, as a vote's.
                if (m_program.runBalance(a, qint16(position - 1)))
                    m_run.runStopped = true;
            } else if (kind == VoteKind::Sifter) {
                m_host.message(QStringLiteral("Sorry, sifter not yet enabled"), QString());
            } else {
                while (rs.currentItem < itemCount()) {
                    if (m_run.goToRequested) {
                        a = rs.jumpAssessment;
                        rs.jumpPending = true;
                        rs.currentAssessment = qint16(a + 1);
                        rs.currentItem = qint16(indexOfIdentifier(m_run.jumpItem, rs.currentItem));
                    }
                    if (pairVoted(rs.currentItem, a)) {
                        m_host.hideListTitle();
                        m_host.layoutVotingScreen(rs.currentItem, a);
                        RunVote();
                        // A circle assessment did not advance position, so position is already the
                        // next place; a plotted one did, hence the step back.
                        log(rs.currentAssessment, rs.currentItem, kNotGiven, kNotGiven, m_run.runPlotPairs,
                            circleOfInfluence(a) ? position : qint16(position - 1));
                        if (stopped(false))
                            return;
                    }
                    ++rs.currentItem;
                    // After the jumped-to item the pass restarts at the first one. Items voted
                    // meanwhile are filtered out, so just those passed over come up.
                    if (rs.jumpPending) {
                        rs.currentItem = 0;
                        rs.jumpPending = false;
                    }
                }
                nextAssessmentInOrder(p);
                // A jump requested during the last item's vote leaves the inner loop with the flag
                // still set, so the screens for a finished assessment are held back.
                if (!m_run.goToRequested) {
                    const AssessmentDef &def = p.assessments[size_t(qBound(0, a, 9))];
                    if (def.showEndMessage)
                        m_host.message(def.endMessage, QString());
                    if (rs.currentAssessment >= 1 && p.showAveragesAfter[size_t(rs.currentAssessment - 1)] == 1) {
                        p.graphAssessment = rs.currentAssessment;
                        m_program.applyAverageDisplayOrder();
                        m_program.showAverageGraphAndWait(a + 1);
                    }
                    if (p.showRirareAfter[0] != 1 && p.showRirareAfter[size_t(qBound(0, a, 9))] == 1) {
                        // With both circle entries at 9 and no average pairs, the graph takes the
                        // assessment just voted and the number before it: a = 2 gives 2 and 3.
                        if (p.cofIAssessment[0] == 9 && p.cofIAssessment[1] == 9 && p.averagePairs == 0)
                            m_run.runPlotPairs = {qint16(a), qint16(a + 1), -1, -1, -1, -1, -1, -1, -1};
                        m_program.showMatrixGraphAndWait();
                    }
                }
            }
        }
        if (stopped(false))
            return;
        log(rs.currentAssessment, rs.currentItem, kNotGiven, kNotGiven, m_run.runPlotPairs, position);
        ++rs.currentAssessment;
    }
    qint16 item = rs.currentItem;
    qint16 assessment = rs.currentAssessment;
    FinishOfVoteLoop(item, assessment);
}

void RunDriver::byAssessment()
{
    RirareProcess &p = m_workshop.process;
    RunState &rs = p.run;
    ++m_run.runDepth;
    rs.currentItem = rs.startItem;
    rs.currentAssessment = rs.startAssessment;
    m_run.voteWindowUsed = 1;
    std::array<qint16, 9> plot{};
    while (rs.currentItem < itemCount()) {
        // The plot list starts afresh for each item; the start values serve only the first item
        // because they are reset to -1 here.
        for (size_t k = 0; k < 9; ++k) {
            plot[k] = rs.startPlotPairs[k] != -1 ? rs.startPlotPairs[k] : p.plotPairs[k];
            rs.startPlotPairs[k] = -1;
        }
        rs.currentAssessment = rs.startAssessment;
        rs.startAssessmentPosition = 0;
        rs.startPairCount = 0;
        rs.startCumulativePairCount = 0;
        qint16 position = 0;
        qint16 pairs = 0;
        qint16 cumulative = 0;
        for (int k = 1; k <= 9; ++k) {
            if (!enabled(k - 1) || circleOfInfluence(k - 1))
                continue;
            if (plot[size_t(position)] != 10)
                plot[size_t(position)] = qint16(k);
            ++position;
            // Counts what lies before the start as if voted. Starting at 4 with 1, 2 and 3 enabled
            // and plotted, 1 and 2 close a pair, giving cumulative 2, and 3 leaves pairs at 1.
            if (k < rs.startAssessment && ++pairs == 2) {
                cumulative += 2;
                pairs = 0;
            }
        }
        if (rs.jumpPending) {
            rs.currentItem = qint16(indexOfIdentifier(m_run.jumpItem, rs.currentItem));
            rs.currentAssessment
                = qint16(rs.resumeItemIdentifier != 0 ? rs.jumpAssessment + 1 : p.startAssessmentIndex + 1);
            if (rs.currentAssessment > 9)
                rs.currentAssessment = 1;
            rs.resumeItemIdentifier = 0;
        }
        while (rs.currentAssessment < 10 || m_run.goToRequested) {
            if (m_run.goToRequested) {
                rs.currentItem = qint16(indexOfIdentifier(m_run.jumpItem, rs.currentItem));
                rs.currentAssessment = qint16(rs.jumpAssessment + 1);
            }
            int a = rs.currentAssessment - 1;
            while (a < 9 && !enabled(a))
                ++a;
            rs.currentAssessment = qint16(a + 1);
            if (a >= 9) {
                // No enabled assessment remains from the target on, so the jump is dropped and
                // jumpPending makes the code below choose the next item to visit.
                if (m_run.goToRequested) {
                    m_run.goToRequested = false;
                    ++rs.currentItem;
                    rs.jumpPending = true;
                }
                break;
            }
            // A balance assessment compares the items with each other: it is voted after the
            // items' turns (balanceAfterItems), not item by item.
            if (!pairSelected(rs.currentItem, a) || isBalance(m_workshop.process, a)) {
                if (isBalance(m_workshop.process, a))
                    m_run.goToRequested = false;
                // The table is checked for a skipped pair too, so it can appear even when the last
                // enabled assessment is not voted for this item.
                Check4ResultsTable();
                ++rs.currentAssessment;
                continue;
            }
            if (!newItemCondition(rs.currentItem)) {
                ++rs.currentAssessment;
                continue;
            }
            m_host.hideListTitle();
            m_host.layoutVotingScreen(rs.currentItem, a);
            RunVote();
            if (stopped(true))
                return;
            log(rs.currentAssessment, rs.currentItem, pairs, cumulative, plot, position);
            pairs = 0;
            cumulative = 0;
            // Counts the plotted assessments up to this one afresh. With 1 to 4 enabled,
            // assessment 3 gives cumulative 2 and pairs 1, and assessment 4 gives cumulative 2 and
            // pairs 2: a second pair is complete and its places start at index 2.
            if (!circleOfInfluence(a)) {
                for (int l = 1; l <= rs.currentAssessment; ++l) {
                    if (!enabled(l - 1) || circleOfInfluence(l - 1))
                        continue;
                    if (pairs == 2) {
                        cumulative += 2;
                        pairs = 1;
                    } else {
                        ++pairs;
                    }
                }
            }
            if (!m_run.goToRequested && p.showScatter == 1 && pairs == 2) {
                m_run.voteItem = qint16(indexOfIdentifier(p.items[rs.currentItem].identifierIndex, rs.currentItem));
                std::array<qint16, 8> shown{-1, -1, -1, -1, -1, -1, -1, -1};
                const std::array<qint16, 9> &source = p.useSelectedPlotPairs != 0 ? p.plotPairs : plot;
                if (p.scatterDisplayOption == 0) {
                    if (cumulative >= 0 && cumulative <= 6 && cumulative % 2 == 0) {
                        shown[size_t(cumulative)] = source[size_t(cumulative)];
                        shown[size_t(cumulative + 1)] = source[size_t(cumulative + 1)];
                    }
                } else {
                    // With scale mode 1 the places from the current assessment's number on are
                    // blanked: at assessment 4 places 0 to 3 stay and 4 to 7 become -1.
                    for (size_t k = 0; k < 8; ++k)
                        shown[k] = p.scaleMode == 1 && qint16(k) >= rs.currentAssessment ? qint16(-1) : source[k];
                }
                m_program.showScatterGraphAndWait(shown);
                cumulative += 2;
                pairs = 0;
            }
            Check4ResultsTable();
            if (!m_run.goToRequested && p.showRirareAfter[size_t(a)] == 1) {
                m_run.runPlotPairs = plot;
                if (p.cofIAssessment[0] == 9 && p.cofIAssessment[1] == 9 && p.averagePairs == 0)
                    m_run.runPlotPairs = {qint16(a), qint16(a + 1), -1, -1, -1, -1, -1, -1, -1};
                m_program.showMatrixGraphAndWait();
            }
            ++rs.currentAssessment;
        }
        if (rs.currentAssessment <= 10 && rs.currentItem < itemCount()
            && p.items[rs.currentItem].votedOnAssessment[size_t(rs.currentAssessment - 1)])
            p.items[rs.currentItem].isNew = false;
        // The position is logged for the item just done and again after the step, so the latest
        // one logged is that of the item to come.
        log(rs.currentAssessment, rs.currentItem, pairs, cumulative, plot, position);
        rs.voteFinished = 0;
        ++rs.currentItem;
        log(rs.currentAssessment, rs.currentItem, pairs, cumulative, plot, position);
        if (rs.jumpPending) {
            if (p.newItemsMode) {
                ++m_run.jumpItem;
                continue;
            }
            rs.currentItem = 0;
            rs.currentAssessment = 1;
            rs.startAssessment = 1;
            rs.jumpPending = false;
        } else if (p.newItemsMode) {
            ++m_run.jumpItem;
        }
    }
    // False means stopped has already closed the run down, so the finish must not follow.
    if (!balanceAfterItems())
        return;
    qint16 item = rs.currentItem;
    qint16 assessment = rs.currentAssessment;
    FinishOfVoteLoop(item, assessment);
}

bool RunDriver::balanceAfterItems()
{
    RunState &rs = m_workshop.process.run;
    qint16 position = 0;
    for (int a = 0; a < 9; ++a) {
        if (!enabled(a) || circleOfInfluence(a))
            continue;
        // Counted before the balance test, so plotted assessments of other kinds take their places
        // too: with a scale at 1 and a balance at 2, the balance gets position - 1 = 1.
        ++position;
        if (!isBalance(m_workshop.process, a))
            continue;
        // Due while an item is still to be voted on it (a resumed run skips a finished one).
        bool due = false;
        for (qsizetype i = 0; i < m_workshop.process.items.size() && !due; ++i)
            due = pairVoted(i, a);
        if (!due)
            continue;
        rs.currentAssessment = qint16(a + 1);
        m_workshop.process.graphAssessment = rs.currentAssessment;
        if (m_program.runBalance(a, qint16(position - 1)))
            m_run.runStopped = true;
        if (stopped(true))
            return false;
    }
    return true;
}

void RunDriver::Check4ResultsTable()
{
    const RirareProcess &p = m_workshop.process;
    if (!p.resultsTableAfterItem)
        return;
    int last = -1;
    for (int a = 8; a >= 0; --a) {
        if (enabled(a)) {
            last = a;
            break;
        }
    }
    if (last == p.run.currentAssessment - 1)
        m_host.showResultsTableAndWait();
}

void RunDriver::FinishOfVoteLoop(qint16 &item, qint16 &assessment)
{
    RirareProcess &p = m_workshop.process;
    if (item > itemCount())
        item = itemCount();
    m_run.voteWindowUsed = 0;
    p.newItemsMode = false;
    p.run.runFinished = true;
    const int depth = m_run.runDepth;
    m_run.runDepth = qMax(0, depth - 1);
    // Only the outermost run shows the closing screens. A nested run, at depth 2 or more, logs
    // without the finished mark and returns to the run around it.
    if (depth != 1) {
        log(assessment, item, kNotGiven, kNotGiven, m_run.runPlotPairs, 0);
        return;
    }
    m_host.clearVotingScreen();
    if (p.showAveragesAtEnd != 0) {
        for (int i = 0; i < 9; ++i) {
            if (!enabled(i))
                continue;
            if (p.screens[size_t(i)].voteKind == VoteKind::Scale) {
                p.graphAssessment = qint16(i + 1);
                m_program.applyAverageDisplayOrder();
                m_program.showAverageGraphAndWait(i + 1);
            } else if (p.screens[size_t(i)].voteKind == VoteKind::Balance) {
                m_program.showBalanceResultsAndWait(i);
            }
        }
    }
    // Index 9, past the nine assessments, holds the choice for the end of the run.
    if (p.showAveragesAfter[9] != 0) {
        m_program.applyAverageDisplayOrder();
        m_program.showAverageGraphAndWait(10);
    }
    if (p.showRirareAfter[9] == 1)
        m_program.showMatrixGraphAndWait();
    m_program.applyAverageDisplayOrder();
    log(assessment, item, kNotGiven, kNotGiven, m_run.runPlotPairs, 0, true);
}

}  // namespace tallix::rirare
