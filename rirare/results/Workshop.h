#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// The results side of a workshop: the answers of the vote being evaluated, the copy of the
// results lines of this run, the run's files and what the windows are asked to do.
namespace tallix::rirare {

struct ResultsLineCache;

// One pair of items of a balance vote, named by their identifierIndex.
struct BalancePair
{
    float itemA = 0;
    float itemB = 0;
    bool done = false;

    bool operator==(const BalancePair &) const = default;
};

// The answers of the vote being evaluated and the state around them (not in the process file).
// Per-keypad lists hold keypad k at k-1 and a spare entry behind the last keypad.
struct VoteData
{
    QList<qint16> liveVotes{0};
    QList<qint16> postalVotes{0};
    QList<qint16> keypadFilter{0};  // 1 the keypad counts
    qint16 keypadCount = 0;
    float abstainCount = 0;

    // The results lines of this run: votes.rec as read at start, then every line the run added;
    // fields unquoted, lines ended by CR LF.
    QString voteLinesCopy;
    QString votesFileFolder;  // the presentation folder at start, ending in "/"
    QString installFolder;  // ending in "/"
    bool votesFileMigrated = false;
    // The lines last read for vote loading, kept while their source is unchanged.
    std::shared_ptr<ResultsLineCache> lineCache;

    // Subgroup filter: 0 a keypad must be in every group, 1 in any.
    qint16 subgroupFilterOperator = 0;
    bool demographicFilterOr = false;
    QString demographicFilterText;

    QString missingDataText;
    bool recalculating = false;
    bool noWeightings = false;

    // Per item, the answer distribution of each assessment at the last evaluation.
    QList<std::array<QList<qint16>, 10>> itemPairData;

    QList<BalancePair> balancePairs{BalancePair{}};
    float balancePairCount = 1;

    // The run's wishes kept between the start-up check and the run.
    QString commandMode;
    QString commandOption;
    bool resumeRequested = false;
    qint16 resumeItem = 0;
};

// What the services ask of the windows; an unset hook does nothing.
struct WorkshopHooks
{
    std::function<void(const QString &)> showInfoMessage;
    std::function<void()> hideDialogForms;
    std::function<void()> showRiskList;
    std::function<void()> showInfoButton;
    std::function<void(const QString &)> setListCaption;
    std::function<void()> hideClearDataDialog;
    std::function<void()> pressAutoStart;
    // The data editor's selections, for the messages of a changed result.
    std::function<QString()> selectedItemText;
    std::function<QString()> selectedAssessmentName;
    // The active presentation's file name (PowerPoint's Name), for banking.
    std::function<QString()> presentationName;
    // The finished-process dialog, or the new-items dialog when items wait; both modal.
    std::function<void()> showProcessComplete;
    std::function<void()> showNewItems;
};

// A workshop's process with its vote data and window hooks: what every results service works on.
struct Workshop
{
    RirareProcess &process;
    VoteData &vote;
    WorkshopHooks hooks;

    void info(const QString &text) const
    {
        if (hooks.showInfoMessage)
            hooks.showInfoMessage(text);
    }
    void refreshList() const
    {
        if (hooks.showRiskList)
            hooks.showRiskList();
    }
    void hideDialogs() const
    {
        if (hooks.hideDialogForms)
            hooks.hideDialogForms();
    }
};

// Title of every message box of the workshop.
inline QString workshopTitle()
{
    return QStringLiteral("tallix matrix");
}

}  // namespace tallix::rirare
