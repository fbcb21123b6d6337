/*
 * Puts a run back to its start, with or without deleting its progress log, and prepares the plot
 * pairs and to-vote marks for the assessments to come. The resets share resetPosition and differ
 * in what they do around it. A delete can fail, so the callers that remove the log return a
 * FileResult.
 */
#include "rirare/store/RunPosition.h"

#include "platform/system/Wait.h"

#include <QFile>

namespace tallix::rirare {
namespace {

void resetPosition(RunState &run)
{
    run.startAssessment = 1;
    run.startItem = 0;
    run.startPairCount = 0;
    run.startCumulativePairCount = 0;
    run.startAssessmentPosition = 0;
    run.runCategory = 0;
    run.startPlotPairs.fill(-1);
}

FileResult removeLog(const QString &logPath)
{
    QFile log(logPath);
    // A log that does not exist counts as removed.
    if (!log.exists() || log.remove())
        return FileResult::success();
    return FileResult::failure(log.errorString());
}

}  // namespace

FileResult resetRunPositionAndLog(RirareProcess &p, const QString &logPath)
{
    const FileResult removed = removeLog(logPath);
    if (!removed)
        return removed;
    resetPosition(p.run);
    return removed;
}

void resetRunPosition(RirareProcess &p)
{
    resetPosition(p.run);
    p.startAssessmentIndex = 0;
}

FileResult resetRunState(RirareProcess &p, const QString &logPath, int timeoutMs)
{
    resetPosition(p.run);
    p.run.startPairCount = 1;
    p.run.processFinished = false;
    FileResult last = FileResult::success();
    // Success is judged by the file being gone, not by what the delete reported.
    const bool gone = waitUntil(
        [&] {
            last = removeLog(logPath);
            return !QFile::exists(logPath);
        },
        timeoutMs);
    if (gone)
        return FileResult::success();
    return last ? FileResult::failure(QStringLiteral("The progress log %1 is still there").arg(logPath)) : last;
}

void clearVotingOrderPlaces(RirareProcess &p)
{
    int places = 0;
    for (int a = 0; a < 9; ++a) {
        // With circles on assessments 2 and 5, seven places are cleared and the last two plot
        // pairs stay; 9 matches no assessment here, so {9, 9} clears all nine.
        if (a != p.cofIAssessment[0] && a != p.cofIAssessment[1])
            ++places;
    }
    for (int i = 0; i < places; ++i)
        p.plotPairs[size_t(i)] = -1;
}

void nextAssessmentInOrder(RirareProcess &p)
{
    const int n = p.run.jumpPending ? p.run.jumpAssessment : p.run.currentAssessment + 1;
    int k = n;
    for (int i = 0; i < 9; ++i) {
        if (p.assessments[size_t(i)].votingPosition == n) {
            k = i;
            break;
        }
    }
    // With n = 3 and element 4 holding voting position 3, k is 4 and each item's mark moves from
    // index 2 to index 4. Numbers outside either array's range change nothing.
    if (k >= 10 || k < 0 || n < 1 || n > 10)
        return;
    for (RiskItem &item : p.items)
        item.voteOnAssessment[size_t(k)] = item.voteOnAssessment[size_t(n - 1)];
}

}  // namespace tallix::rirare
