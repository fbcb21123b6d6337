#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Labels that land on one spot of the matrix graph, grouped by their captions (identifier and
// pair mark).
namespace tallix::rirare {

// What the grouping reads of one label, in twips.
struct LabelBox
{
    QString caption;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
};

// True when l2's top or bottom edge lies within l1's vertical span and its left or right edge
// within l1's horizontal span, ends included (single precision, as the window measures).
bool overlap(const LabelBox &l1, const LabelBox &l2);

class OverlapLists
{
public:
    // No list.
    void init();
    // A new empty list; its index.
    int createNewOverlapList();
    void addToOverlapList(const QString &caption, int list);
    // The first list that holds the caption, -1 when none.
    int inOverLaplist(const QString &caption) const;

    const QList<QStringList> &lists() const { return m_lists; }
    qsizetype count() const { return m_lists.size(); }

private:
    QList<QStringList> m_lists;
    QHash<QString, int> m_listOf;  // the first list of each caption
};

// The labels of pairs 1 to 4, element 0 (the template) first.
using PairLabels = std::array<QList<LabelBox>, 4>;

// Puts l and, from each pair in turn, the first other visible label on the graph that it
// overlaps into one list.
void createOverlapLists(OverlapLists &lists, const PairLabels &labels, const LabelBox &l);
// The same for every label of the four pairs.
void createAllOverlapLists(OverlapLists &lists, const PairLabels &labels);

// The legend line of list n: "*n+1: " and its captions joined by ", ".
QString overlapLegendLine(const OverlapLists &lists, int n);

}  // namespace tallix::rirare
