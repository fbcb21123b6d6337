/*
 * Edits a process's item categories in place and sets up further voting on a process that has
 * already run. The category commands share the category list, where row 0 collects the items no
 * named category holds, and the exclusive flag, which decides whether an item may sit in several
 * named categories. Taking an item out of a named category goes through one routine that decides
 * whether it falls back to row 0. Several commands index row 0 directly, so an empty list needs
 * repairCategories first. The free functions rebuild the voting order, restart the run and look
 * for votes still open.
 */
#include "rirare/setup/CategoryRules.h"

#include "rirare/setup/WizardRules.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/RunPosition.h"

#include <algorithm>

namespace tallix::rirare {

bool CategoryEditor::repairCategories()
{
    if (!m_process.categories.isEmpty())
        return false;
    Category unallocated;
    unallocated.name = kUnallocated;
    m_process.categories = {unallocated};
    // Members are stored by identifierIndex, not by position in the item list, so going back to an
    // item means looking up that id.
    for (const RiskItem &item : m_process.items)
        m_process.categories[0].members.append(item.identifierIndex);
    return true;
}

QString CategoryEditor::setExclusive(bool exclusive)
{
    // Switching off needs no check, and with fewer than two rows there is no named category in
    // which an item could repeat.
    if (!exclusive || m_process.categories.size() < 2) {
        m_exclusive = exclusive;
        return QString();
    }
    // Counts ids over all named rows together, leaving out row 0. An id listed twice within one
    // row is therefore refused just like one shared by two rows.
    QHash<qint16, int> seen;
    for (qsizetype c = 1; c < m_process.categories.size(); ++c)
        for (qint16 id : m_process.categories[c].members)
            if (++seen[id] > 1) {
                // A refusal also leaves the mode off, even when it was on before.
                m_exclusive = false;
                return QStringLiteral(
                    "Please remove duplicate items from categories, or clear categories before selecting exclusive");
            }
    m_exclusive = true;
    return QString();
}

bool CategoryEditor::checkAllocated(qint16 identifier) const
{
    for (qsizetype c = 1; c < m_process.categories.size(); ++c)
        if (m_process.categories[c].members.contains(identifier))
            return true;
    return false;
}

QList<qsizetype> CategoryEditor::itemsInCategory(qsizetype row) const
{
    QList<qsizetype> rows;
    if (row < 0 || row >= m_process.categories.size())
        return rows;
    // Built once per call so that members need no nested search. Should two items share an id, the
    // later position replaces the earlier.
    QHash<qint16, qsizetype> byId;
    for (qsizetype i = 0; i < m_process.items.size(); ++i)
        byId.insert(m_process.items[i].identifierIndex, i);
    for (qint16 id : m_process.categories[row].members) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            rows.append(*it);
    }
    return rows;
}

bool CategoryEditor::addCategory(const QString &name)
{
    if (name.isEmpty() || name == kUnallocated)
        return false;
    Category c;
    c.name = name;
    c.shown = true;
    c.selected = true;
    m_process.categories.append(c);
    return true;
}

QString CategoryEditor::renameCategory(qsizetype row, const QString &name)
{
    if (row < 0 || row >= m_process.categories.size())
        return QString();
    if (m_process.categories[row].name == kUnallocated)
        return QStringLiteral("You may not rename this category.");
    // An empty name keeps the old one without a message, as does a row out of range, so an empty
    // result does not prove that the name changed.
    if (!name.isEmpty())
        m_process.categories[row].name = name;
    return QString();
}

QString CategoryEditor::deleteRefusal(qsizetype row) const
{
    if (row >= 0 && row < m_process.categories.size() && m_process.categories[row].name == kUnallocated)
        return QStringLiteral("You may not delete the unallocated category.");
    return QString();
}

void CategoryEditor::deleteCategory(qsizetype row)
{
    if (row <= 0 || row >= m_process.categories.size() || !deleteRefusal(row).isEmpty())
        return;
    // Walked from the end, so members 4, 7 are handed back as 7, then 4. The row itself goes last,
    // because returnToUnallocated needs its index to leave it out of the search.
    const QList<qint16> members = m_process.categories[row].members;
    for (qsizetype i = members.size() - 1; i >= 0; --i)
        returnToUnallocated(members[i], row);
    m_process.categories.removeAt(row);
}

QString CategoryEditor::removeRefusal(qsizetype row) const
{
    if (row >= 0 && row < m_process.categories.size() && m_process.categories[row].name == kUnallocated)
        return QStringLiteral("You may not delete from this category.");
    return QString();
}

void CategoryEditor::removeMember(qsizetype row, qsizetype memberRow)
{
    if (row <= 0 || row >= m_process.categories.size())
        return;
    // memberRow counts only members that have an item, so it cannot index the member list
    // directly. With members 3, 8, 5 and no item for 8, memberRow 1 means id 5.
    const QList<qsizetype> shown = itemsInCategory(row);
    if (memberRow < 0 || memberRow >= shown.size())
        return;
    const qint16 id = m_process.items[shown[memberRow]].identifierIndex;
    m_process.categories[row].members.removeOne(id);
    returnToUnallocated(id, row);
}

void CategoryEditor::returnToUnallocated(qint16 identifier, qsizetype leaving)
{
    Category &unallocated = m_process.categories[0];
    if (unallocated.members.contains(identifier))
        return;
    // Without exclusive mode the item may still be held elsewhere: if rows 1 and 2 both hold it
    // and row 1 is leaving, it stays out of row 0.
    if (!m_exclusive)
        for (qsizetype c = 1; c < m_process.categories.size(); ++c)
            if (c != leaving && m_process.categories[c].members.contains(identifier))
                return;
    unallocated.members.append(identifier);
}

QString CategoryEditor::insertItems(qsizetype row, const QList<qsizetype> &itemIndexes)
{
    if (row < 0 || row >= m_process.categories.size())
        return QString();
    // Items inserted before a refusal stay inserted, since nothing is rolled back. Indexes out of
    // range are passed over silently.
    for (qsizetype index : itemIndexes) {
        if (index < 0 || index >= m_process.items.size())
            continue;
        const qint16 id = m_process.items[index].identifierIndex;
        if (m_exclusive && checkAllocated(id))
            return QStringLiteral("This item has already been allocated to a category");
        if (m_process.categories[row].members.contains(id))
            return QStringLiteral("This item has already been allocated to this category");
        m_process.categories[row].members.append(id);
        Category &unallocated = m_process.categories[0];
        if (unallocated.members.size() == 1)
            unallocated.shown = false;
        unallocated.members.removeOne(id);
    }
    return QString();
}

qsizetype CategoryEditor::moveCategory(qsizetype row, int step)
{
    const qsizetype other = row + step;
    // Both ends of the swap must be named rows, which keeps row 0 in place: row 1 with step -1
    // gives 0, so 1 comes back unchanged.
    if (row <= 0 || other <= 0 || row >= m_process.categories.size() || other >= m_process.categories.size())
        return row;
    m_process.categories.swapItemsAt(row, other);
    return other;
}

void CategoryEditor::fillUnallocatedWithAll()
{
    Category &unallocated = m_process.categories[0];
    unallocated.name = kUnallocated;
    unallocated.shown = true;
    unallocated.selected = true;
    unallocated.members.clear();
    for (const RiskItem &item : m_process.items)
        unallocated.members.append(item.identifierIndex);
}

void CategoryEditor::clearCategories(bool deleteNames)
{
    // On an empty list the resize creates row 0; on a longer one it cuts off the named rows.
    // Either way fillUnallocatedWithAll then has a row to name and fill.
    if (m_process.categories.isEmpty() || deleteNames)
        m_process.categories.resize(1);
    for (Category &c : m_process.categories)
        c.members.clear();
    fillUnallocatedWithAll();
}

bool CategoryEditor::applyTicks(const QList<bool> &ticks)
{
    QHash<qint16, qsizetype> byId;
    for (qsizetype i = 0; i < m_process.items.size(); ++i)
        byId.insert(m_process.items[i].identifierIndex, i);
    bool warn = false;
    for (qsizetype j = 0; j < m_process.categories.size(); ++j) {
        // Rows beyond the end of the tick list count as not ticked.
        const bool on = j < ticks.size() && ticks[j];
        Category &c = m_process.categories[j];
        c.selected = on;
        c.shown = on;
        for (qint16 id : c.members) {
            const auto it = byId.constFind(id);
            // Sets the item's flags for all assessments at once. Rows are handled in order, so an
            // item held by two categories ends with the tick of the later one.
            if (it != byId.constEnd())
                m_process.items[*it].voteOnAssessment.fill(on);
        }
        if (j > 0 && !on)
            warn = true;
    }
    m_process.categoryFilterActive = true;
    return warn;
}

int applyWorkshopAssessments(RirareProcess &process, const QList<bool> &ticks)
{
    int k = 0;
    // Assessments past the end of a short tick list keep their active flag. The voting order holds
    // 1-based numbers: ticks on 0, 2 and 3 with cofIAssessment[0] at 2 give 1, 4, although
    // assessment 2 is active too.
    for (qsizetype i = 0; i < ticks.size() && i < 9; ++i) {
        process.assessments[size_t(i)].active = ticks[i];
        if (ticks[i] && i != process.cofIAssessment[0] && i != process.cofIAssessment[1])
            process.plotPairs[size_t(k++)] = qint16(i + 1);
    }
    process.averagePairs = restartAveragePairing(k);
    // Overwrites what an earlier, longer order left behind; -1 marks an unused place.
    for (int j = k; j < int(process.plotPairs.size()); ++j)
        process.plotPairs[size_t(j)] = -1;
    return k;
}

FileResult restartFromAssessment(RirareProcess &process, int startIndex)
{
    // The reset comes first, so the fields set below are not overwritten by it and the log takes
    // startPlotPairs as it stands afterwards.
    resetRunPosition(process);
    process.run.processFinished = false;
    process.startAssessmentIndex = qint16(startIndex);
    process.run.progressLogPending = true;
    LogPosition position;
    position.plotPairs = process.run.startPlotPairs;
    position.assessmentIndex = 0;
    position.finished = false;
    return writeProgressLog(process, logPathOf(process.processPath), position);
}

int preselectedStartAssessment(const RirareProcess &process)
{
    for (int i = 0; i < 9; ++i)
        if (!process.assessments[size_t(i)].active)
            return i;
    return 0;
}

bool workshopHasVotes(const RirareProcess &process, int startIndex)
{
    for (const RiskItem &item : process.items) {
        if (!item.selectedForVoting)
            continue;
        // A negative start counts as 0, which keeps the index valid after the cast; a start of 9
        // or more finds nothing.
        for (int a = std::max(startIndex, 0); a < 9; ++a)
            if (process.assessments[size_t(a)].active && item.voteOnAssessment[size_t(a)] && !item.votedOnAssessment[size_t(a)])
                return true;
    }
    return false;
}

QString nothingToVoteMessage()
{
    return QStringLiteral("Every item has already been voted on the assessments chosen, so this workshop would "
                          "vote nothing.\r\n\r\n"
                          "Choose the next assessment to vote on (tick it and start from it), or clear the data "
                          "(Delete, or Data > Clear) to vote these assessments again.");
}

}  // namespace tallix::rirare
