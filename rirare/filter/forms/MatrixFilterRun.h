#pragma once

#include "rirare/graph/forms/GraphState.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The matrix filter run on the plotted graph: which item labels, shadows, pair lines, end marks
// and circles of influence stay visible after the tests of a filter set.
namespace tallix::rirare {

// Plot elements by family and element number: a re-plot destroys the elements, the keys find
// them again on the next plot.
using GraphKeys = QSet<QPair<QString, int>>;

// One overlay-zone entry: its caption (empty: it stands for the colour), the colour and whether
// its items stay (a cleared box hides them).
struct FilterZone
{
    QString caption;
    qint32 colour = 0;
    bool shown = true;
};

// One circle-of-influence level: the band colour and whether its circles stay.
struct FilterLevel
{
    qint32 colour = 0;
    bool shown = true;
};

// The choices of one filter set, as its controls hold them.
struct FilterSet
{
    std::array<bool, 4> activePairs{true, true, true, true};
    QList<FilterZone> zones;
    std::array<std::array<FilterLevel, 4>, 2> circleLevels{};  // [circle set][level]
    QStringList owners;  // the selected entries
    bool ownersUnallocated = true;
    QStringList sublist;
    bool completePairs = false;  // "Complete  (all pairs)"
};

// Runs filter sets on the graph of ctx. replot(createBackground) plots the whole graph anew.
class MatrixFilterRun
{
public:
    MatrixFilterRun(PlotContext &ctx, std::function<void(bool createBackground)> replot);

    // The first set on a fresh plot; the keys it leaves visible (list A).
    GraphKeys runFirstSet(const FilterSet &set);
    // The second set on a fresh plot (list B); the first set, run next, plots anew.
    GraphKeys runSecondSet(const FilterSet &set);

    // Every element of the keys shown again; circles tagged shown when tagCircles. A key whose
    // element is gone is passed over.
    void restore(const GraphKeys &keys, bool tagCircles = false);
    // Hides every label without a visible label of its element number on a neighbouring pair.
    void hideOrphans();

    // The labels, shadows, end marks and circles visible on the graph, and every visible line.
    GraphKeys visibleElements() const;

private:
    GraphKeys run(const FilterSet &set, bool second);
    void showEverything();
    void zoneTest(const FilterSet &set, bool second);
    void circleTest(const FilterSet &set, bool second);
    void listTest(const QStringList &selected, bool unallocatedWanted, bool owners);
    void pairPlotting(const FilterSet &set, bool second);
    // The item's label on the pair hidden with its shadow, circles and lines; a circle hidden by
    // a test is tagged so that the graph's switches leave it off.
    void hideItem(int pair, int j, bool tagCircles = true);
    void hideJoin(int join, int j);  // join 1..3: pair join to pair join + 1
    // The circle set's pair (1..4), 0 when it is not drawn.
    int circlePair(int set) const;

    PlotContext &m_ctx;
    std::function<void(bool)> m_replot;
};

}  // namespace tallix::rirare
