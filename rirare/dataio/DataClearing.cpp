/*
 * Finds out which recorded data a workshop has, words the warning for the chosen options, and
 * clears live votes, postal votes or both. Clearing works on the workshop passed in: the chosen
 * data go first, then the item list is put in order and shown again, and the run and the loaded
 * vote are reset.
 */
#include "rirare/dataio/DataClearing.h"

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"

namespace tallix::rirare {

namespace {

constexpr int kLogDeleteTimeoutMs = 5000;

// Resets the computed results of each item; its other fields are not touched here.
void zeroFigures(RirareProcess &process)
{
    for (RiskItem &item : process.items) {
        item.cumulativeScore = 0;
        item.weightedScore = 0;
        item.computedValue = 0;
        for (size_t a = 0; a < 9; ++a) {
            item.average[a] = 0;
            item.deviation[a] = 0;
            item.diversity[a] = 0;
            item.savedAverage[a] = 0;
        }
    }
}

}  // namespace

ClearableData findClearableData(Workshop &workshop)
{
    ClearableData found;
    found.live = fileExists(getVotesRecPath(workshop));
    found.postal = fileExists(getPostalPath(workshop.process));
    // With no live votes, the log of a saved process is removed as well, so this lookup also
    // changes the disk. Deletion is retried for up to 5 seconds, and the outcome is not passed on
    // to the caller.
    if (!found.live && !workshop.process.isUntitled()) {
        const QString log = logPathOf(workshop.process.processPath);
        waitUntil([&] { return deleteMarker(log); }, kLogDeleteTimeoutMs);
    }
    return found;
}

void clearChosenData(Workshop &workshop, const ClearChoice &choice)
{
    if (choice.live) {
        zeroFigures(workshop.process);
        bool deleteGraphs = choice.deleteGraphs;
        bool backup = choice.backup;
        bool activateAll = choice.activateAll;
        clearLiveData(workshop, true, deleteGraphs, backup, activateAll, QString());
    }
    if (choice.postal)
        clearPostalData(workshop, true, QString());
    // From here on the steps run whichever data were chosen, so the list and the run position are
    // reset in any case.
    reorderAlphabetical(workshop);
    workshop.refreshList();
    // The run starts again from its beginning, and no vote is loaded.
    workshop.process.run.currentItem = 0;
    workshop.process.run.currentAssessment = 0;
    workshop.vote.voteLoaded = false;
    workshop.vote.SizeKeypadArrays(false);
}

ClearWarning clearWarning(bool backup, bool deleteGraphs)
{
    // Backup is tested first and decides the text even when graphs are to be deleted too. The flag
    // is true for both texts that announce no backup.
    if (backup)
        return {QStringLiteral("A backup of the current live data will be made"), false};
    if (deleteGraphs)
        return {QStringLiteral(
                    "Live data will NOT be backed up and ALL graphs will be deleted from the Print Manager"),
            true};
    return {QStringLiteral("Live data will NOT be \r\nbacked up (graphs in the Print Manager will be kept)"),
        true};
}

}  // namespace tallix::rirare
