#pragma once

#include "rirare/store/RirareProcess.h"

#include "common/Files.h"

#include <QList>
#include <QString>

#include <functional>

// The item categories editor without its window: entry 0 is "unallocated", which holds every
// item no named category holds. Each command changes the process at once and gives the message
// of a refusal (empty when none).
namespace tallix::rirare {

inline const QString kUnallocated = QStringLiteral("unallocated");

class CategoryEditor
{
public:
    explicit CategoryEditor(RirareProcess &process)
        : m_process(process)
    {
    }

    // A process without a category list gets "unallocated" holding every item, both flags off;
    // true when it had to.
    bool repairCategories();

    bool exclusive() const { return m_exclusive; }
    // Exclusive is refused while an item is in two named categories.
    QString setExclusive(bool exclusive);

    bool checkAllocated(qint16 identifier) const;
    // Item indexes of the members of a category, in member order (members without an item left
    // out).
    QList<qsizetype> itemsInCategory(qsizetype row) const;

    // False when nothing was added (empty, or exactly "unallocated").
    bool addCategory(const QString &name);
    QString renameCategory(qsizetype row, const QString &name);
    // The refusal of deleting the row, checked before asking.
    QString deleteRefusal(qsizetype row) const;
    void deleteCategory(qsizetype row);
    QString removeRefusal(qsizetype row) const;
    // Takes the member at memberRow (a row of itemsInCategory) out of the category.
    void removeMember(qsizetype row, qsizetype memberRow);
    // Inserts the items (by item index, ascending) until one is refused; the refusal.
    QString insertItems(qsizetype row, const QList<qsizetype> &itemIndexes);
    // Exchanges the row with its neighbour; "unallocated" stays first. The row it is on now.
    qsizetype moveCategory(qsizetype row, int step);
    // deleteNames: only "unallocated" is left; else the names stay, emptied. Every item goes to
    // "unallocated".
    void clearCategories(bool deleteNames);
    // Close: the ticks into the flags and the items' voting flags; the filter on. True when a
    // named category is not switched on (the warning is due).
    bool applyTicks(const QList<bool> &ticks);

private:
    void returnToUnallocated(qint16 identifier, qsizetype leaving);
    void fillUnallocatedWithAll();

    RirareProcess &m_process;
    bool m_exclusive = true;
};

// The completed process set up for a further workshop: the ticked assessments enabled, the
// voting order rebuilt from them (circles of influence left out), the pairs averaged. The
// number of assessments in the order.
int applyWorkshopAssessments(RirareProcess &process, const QList<bool> &ticks);
// The next run starts afresh at the assessment of that voting position (0-based): the run
// position reset, the process no longer finished and the progress log written.
FileResult restartFromAssessment(RirareProcess &process, int startIndex);
// The start entry Next Workshop preselects: the first assessment not enabled, else the first.
int preselectedStartAssessment(const RirareProcess &process);
// True when a run from that assessment index (0-based) has a vote to take: an item selected for
// voting, not yet voted on an enabled assessment at or after it.
bool workshopHasVotes(const RirareProcess &process, int startIndex);
// Why a further workshop would vote nothing, and what to do.
QString nothingToVoteMessage();

}  // namespace tallix::rirare
