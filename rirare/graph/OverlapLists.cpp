/*
 * Groups labels that cover each other into numbered lists of captions and writes the legend line
 * of a list. createAllOverlapLists offers the labels one by one to createOverlapLists, which looks
 * for partners and files both captions through OverlapLists. Nothing here clears earlier lists on
 * the way, so init must come first for a fresh grouping.
 */
#include "rirare/graph/OverlapLists.h"

namespace tallix::rirare {

bool overlap(const LabelBox &l1, const LabelBox &l2)
{
    // Touching counts: a label at top 0 with height 100 meets one at top 100. The order of
    // arguments matters, as l2's edges are tested against l1's spans.
    const float t1 = float(l1.top), h1 = float(l1.height), x1 = float(l1.left), w1 = float(l1.width);
    const float t2 = float(l2.top), h2 = float(l2.height), x2 = float(l2.left), w2 = float(l2.width);
    const float b1 = t1 + h1, b2 = t2 + h2, r1 = x1 + w1, r2 = x2 + w2;
    const bool vertical = (t2 >= t1 && b1 >= t2) || (b2 >= t1 && b1 >= b2);
    if (!vertical)
        return false;
    return (x2 >= x1 && r1 >= x2) || (r2 >= x1 && r1 >= r2);
}

void OverlapLists::init()
{
    m_lists.clear();
    m_listOf.clear();
}

int OverlapLists::createNewOverlapList()
{
    m_lists.append(QStringList());
    return int(m_lists.size() - 1);
}

void OverlapLists::addToOverlapList(const QString &caption, int list)
{
    if (list < 0 || list >= m_lists.size())
        return;
    m_lists[list].append(caption);
    // The first list stays the caption's home even if it is added to a later one.
    if (!m_listOf.contains(caption))
        m_listOf.insert(caption, list);
}

int OverlapLists::inOverLaplist(const QString &caption) const
{
    return m_listOf.value(caption, -1);
}

void createOverlapLists(OverlapLists &lists, const PairLabels &labels, const LabelBox &l)
{
    if (!l.visible || l.left < 0)
        return;
    for (const QList<LabelBox> &pair : labels) {
        for (const LabelBox &m : pair) {
            // Comparing captions keeps a label from being paired with itself.
            if (m.caption == l.caption || !m.visible || m.left < 0 || !overlap(m, l))
                continue;
            const int listL = lists.inOverLaplist(l.caption);
            const int listM = lists.inOverLaplist(m.caption);
            if (listL < 0 && listM < 0) {
                const int n = lists.createNewOverlapList();
                lists.addToOverlapList(l.caption, n);
                lists.addToOverlapList(m.caption, n);
            } else if (listM < 0) {
                lists.addToOverlapList(m.caption, listL);
            } else if (listL < 0) {
                // When both captions already have a list, both stay where they are; lists are not
                // merged.
                lists.addToOverlapList(l.caption, listM);
            }
            break;
        }
    }
}

void createAllOverlapLists(OverlapLists &lists, const PairLabels &labels)
{
    for (const QList<LabelBox> &pair : labels)
        for (const LabelBox &l : pair)
            createOverlapLists(lists, labels, l);
}

QString overlapLegendLine(const OverlapLists &lists, int n)
{
    // An index without a list gives the number and no captions.
    return QStringLiteral("*") + QString::number(n + 1) + QStringLiteral(": ")
        + lists.lists().value(n).join(QStringLiteral(", "));
}

}  // namespace tallix::rirare
