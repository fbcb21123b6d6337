/*
 * Applies one filter set to the drawn matrix graph by switching the visibility of its elements. A
 * run shows everything, hides what the zone, pair and circle choices exclude, then tests owners
 * and sublist separately from that same state and shows what either leaves. Pair completion comes
 * last and may bring back items hidden before. The scene itself holds the working state, so the
 * order of the steps decides the result, and snapshots of keys carry states between them. An item
 * has the same index in its pair's labels, shadows, lines and circles.
 */
#include "rirare/filter/forms/MatrixFilterRun.h"

#include "rirare/graph/forms/GraphLayers.h"

#include <QHash>

#include <algorithm>

#include <utility>

namespace tallix::rirare {

namespace {

const QString kZoneShapes = QStringLiteral("overLayShape");
const QString kZoneTexts = QStringLiteral("overLayText");

// A negative position counts as not placed on the graph; 0 is still on it.
bool onGraph(const GraphElement &e)
{
    return e.left >= 0 && e.top >= 0;
}

// A label's caption without the pair mark that labels of pairs 2 to 4 end in.
QString captionKey(const GraphElement &label, int pair)
{
    // The test for an empty caption is needed because chopped(1) may not be asked of an empty
    // string.
    return pair == 1 || label.caption.isEmpty() ? label.caption : label.caption.chopped(1);
}

// Shared edges count: a label from 100 to 120 touches a zone that starts at 120.
bool touches(const GraphElement &label, const GraphElement &zone)
{
    return label.left + label.width >= zone.left && zone.left + zone.width >= label.left
        && label.top + label.height >= zone.top && zone.top + zone.height >= label.top;
}

// The label's lower-left corner strictly inside the zone.
bool cornerInside(const GraphElement &label, const GraphElement &zone)
{
    const double bottom = label.top + label.height;
    return zone.left < label.left && label.left < zone.left + zone.width && zone.top < bottom
        && bottom < zone.top + zone.height;
}

}  // namespace

MatrixFilterRun::MatrixFilterRun(PlotContext &ctx, std::function<void(bool)> replot)
    : m_ctx(ctx)
    , m_replot(std::move(replot))
{
}

// The pair, 1 to 4, that a circle set belongs to. Any other stored value comes back as 0, which
// callers treat as no pair.
int MatrixFilterRun::circlePair(int set) const
{
    const int p = m_ctx.process().cofIPair[size_t(set)];
    return p >= 1 && p <= 4 ? p : 0;
}

// Join 1 links pairs 1 and 2, join 3 links pairs 3 and 4. Its line and end blob are kept with the
// families of the later pair, hence the plain join as the 0-based index. When the process draws no
// lines for the join, nothing is touched.
void MatrixFilterRun::hideJoin(int join, int j)
{
    if (m_ctx.process().drawPairLines[size_t(join - 1)] == 0)
        return;
    const PairFamilies &f = pairFamilies(join);
    GraphScene &scene = m_ctx.scene;
    if (j < 0 || j >= scene.count(f.line))
        return;
    scene.at(f.line, j).visible = false;
    if (j < scene.count(f.endBlob))
        scene.at(f.endBlob, j).visible = false;
}

// Hides an item in one pair with all that hangs on it: for pair 2, its label, shadow, circles of
// that pair and joins 1 and 2. The families can differ in length, so the index is checked against
// each. A circle's tag of "0" records it as filtered out; without tagCircles the tag keeps its
// value.
void MatrixFilterRun::hideItem(int pair, int j, bool tagCircles)
{
    GraphScene &scene = m_ctx.scene;
    const PairFamilies &f = pairFamilies(pair - 1);
    if (j < scene.count(f.label))
        scene.at(f.label, j).visible = false;
    if (j < scene.count(f.shadow))
        scene.at(f.shadow, j).visible = false;
    for (int s = 0; s < 2; ++s) {
        if (circlePair(s) == pair && j < scene.count(kCircleFamilies[s])) {
            GraphElement &circle = scene.at(kCircleFamilies[s], j);
            circle.visible = false;
            if (tagCircles)
                circle.tag = QStringLiteral("0");
        }
    }
    if (pair > 1)
        hideJoin(pair - 1, j);
    if (pair < 4)
        hideJoin(pair, j);
}

// The starting point the tests hide from. Element 0 of a family is left as it is, and the loops
// over labels and circles elsewhere also begin at 1. Joins are shown only when the pairs at both
// ends are shown, and a circle set without a pair is passed over.
void MatrixFilterRun::showEverything()
{
    GraphScene &scene = m_ctx.scene;
    const auto &shown = m_ctx.state.pairShown;
    const auto showFrom1 = [&scene](const QString &family) {
        QList<GraphElement> &list = scene.elements(family);
        for (qsizetype i = 1; i < list.size(); ++i)
            list[i].visible = true;
    };
    for (int p = 0; p < 4; ++p) {
        if (!shown[size_t(p)])
            continue;
        showFrom1(pairFamilies(p).label);
        showFrom1(pairFamilies(p).shadow);
    }
    for (int join = 1; join <= 3; ++join) {
        if (shown[size_t(join - 1)] && shown[size_t(join)]) {
            showFrom1(pairFamilies(join).line);
            showFrom1(pairFamilies(join).endBlob);
        }
    }
    for (int s = 0; s < 2; ++s) {
        if (circlePair(s) == 0)
            continue;
        QList<GraphElement> &circles = scene.elements(kCircleFamilies[s]);
        for (qsizetype i = 1; i < circles.size(); ++i) {
            circles[i].visible = true;
            circles[i].tag = QStringLiteral("1");
        }
    }
}

void MatrixFilterRun::zoneTest(const FilterSet &set, bool second)
{
    GraphScene &scene = m_ctx.scene;
    const int zoneCount = scene.count(kZoneShapes);
    // Which zones a cleared entry governs: by the zone's text, or by its colour.
    QList<bool> hides(zoneCount, false);
    for (int i = 0; i < zoneCount; ++i) {
        const GraphElement &shape = scene.at(kZoneShapes, i);
        const QString text = i < scene.count(kZoneTexts) ? scene.at(kZoneTexts, i).caption : QString();
        for (const FilterZone &entry : set.zones) {
            if (entry.shown)
                continue;
            // An entry without a caption governs the shapes of its colour, whatever their text;
            // one with a caption goes by the text alone.
            if (entry.caption.isEmpty() ? shape.fillColour == entry.colour : text == entry.caption) {
                hides[i] = true;
                break;
            }
        }
    }
    for (int p = 1; p <= 4; ++p) {
        const QString &family = pairFamilies(p - 1).label;
        const int labels = scene.count(family);
        for (int i = 0; i < zoneCount; ++i) {
            if (!hides[i])
                continue;
            const GraphElement zone = scene.at(kZoneShapes, i);
            for (int j = 1; j < labels; ++j) {
                const GraphElement &label = scene.at(family, j);
                // In the first set, pair 1 goes by the label's lower-left corner, so a label that
                // merely overlaps a zone stays. The other pairs, and the whole second set, hide at
                // a touch.
                if (p == 1 && !second ? cornerInside(label, zone) : touches(label, zone))
                    hideItem(p, j);
            }
        }
    }
}

void MatrixFilterRun::circleTest(const FilterSet &set, bool second)
{
    const RirareProcess &process = m_ctx.process();
    GraphScene &scene = m_ctx.scene;
    for (int s = 0; s < 2; ++s) {
        const int a = process.cofIAssessment[size_t(s)];
        // Index 9 means no circle assessment: the first set skips it, while the second goes on
        // with three levels.
        if (a < 0 || a > 9 || (a == 9 && !second))
            continue;
        // The check for a below 9 must come first, as 9 has no colour banding of its own. With
        // three levels the fourth entry of the set is ignored, even when it is not shown.
        const int levels = a < 9 && process.colourBanding[size_t(a)] != 0 ? 4 : 3;
        const int pair = circlePair(s);
        QList<GraphElement> &circles = scene.elements(kCircleFamilies[s]);
        for (int k = 0; k < levels; ++k) {
            const FilterLevel &level = set.circleLevels[size_t(s)][size_t(k)];
            if (level.shown)
                continue;
            for (qsizetype j = 1; j < circles.size(); ++j) {
                // Circles are matched to a level by their fill colour, so levels of equal colour
                // hide the same circles.
                if (circles[j].fillColour != level.colour)
                    continue;
                circles[j].visible = false;
                circles[j].tag = QStringLiteral("0");
                // Without a pair, or without a label at this index, the circle alone is hidden.
                if (pair == 0 || j >= scene.count(pairFamilies(pair - 1).label))
                    continue;
                const PairFamilies &f = pairFamilies(pair - 1);
                scene.at(f.label, int(j)).visible = false;
                if (j < scene.count(f.shadow))
                    scene.at(f.shadow, int(j)).visible = false;
                if (pair > 1)
                    hideJoin(pair - 1, int(j));
                if (pair < 4)
                    hideJoin(pair, int(j));
            }
        }
    }
}

// Hides the labels whose item does not match the wanted entries: by owners, or by root causes when
// owners is false.
void MatrixFilterRun::listTest(const QStringList &selected, bool unallocatedWanted, bool owners)
{
    QHash<int, const RiskItem *> byIdentifier;
    // The pointers stay good because the item list is not changed here. If two items had the same
    // identifier index, the later one would stand.
    for (const RiskItem &item : m_ctx.process().items)
        byIdentifier.insert(item.identifierIndex, &item);
    const QSet<QString> wanted(selected.begin(), selected.end());
    GraphScene &scene = m_ctx.scene;
    for (int p = 1; p <= 4; ++p) {
        const QString &family = pairFamilies(p - 1).label;
        const int labels = scene.count(family);
        for (int j = 1; j < labels; ++j) {
            bool numeric = false;
            const int id = scene.at(family, j).tag.toInt(&numeric);
            // A label is tied to its item by the number in its tag; with no number or no such
            // item, it passes only when the owners ask for nothing.
            const RiskItem *item = numeric ? byIdentifier.value(id, nullptr) : nullptr;
            const QStringList none;
            const QStringList &members = !item ? none : owners ? item->owners : item->rootCauses;
            bool passes = false;
            if (owners && wanted.isEmpty() && !unallocatedWanted)
                passes = true;  // nothing asked: the owners hide nothing
            else if (wanted.isEmpty())
                passes = item && members.isEmpty();
            else
                passes = item
                    && (std::any_of(members.begin(), members.end(), [&](const QString &m) { return wanted.contains(m); })
                        || (owners && unallocatedWanted && members.isEmpty()));
            if (!passes)
                hideItem(p, j);
        }
    }
}

// Completes the plotted items: a visible label brings back the same item in the neighbouring
// pairs, with shadow, join and circles, even if a test hid it. The first set starts from its
// active pairs, the second from all four.
void MatrixFilterRun::pairPlotting(const FilterSet &set, bool second)
{
    if (!set.completePairs)
        return;
    GraphScene &scene = m_ctx.scene;
    static const QList<int> kNeighbours[4] = {{1}, {0, 2}, {1, 3}, {2}};
    // Labels shown in one round count as visible in the next, so an item can spread from pair 1 up
    // to pair 4 in one pass. Downwards it gets one pair further, since the lower anchors are
    // already done.
    for (int anchor = 0; anchor < 4; ++anchor) {
        if (!second && !set.activePairs[size_t(anchor)])
            continue;
        const QString &anchorFamily = pairFamilies(anchor).label;
        for (const int n : kNeighbours[anchor]) {
            const PairFamilies &nf = pairFamilies(n);
            // Keyed by caption without the pair mark, so that labels of different pairs compare
            // equal; several labels with one caption are all kept.
            QHash<QString, QList<int>> byCaption;
            for (int j = 1; j < scene.count(nf.label); ++j)
                byCaption[captionKey(scene.at(nf.label, j), n + 1)].append(j);
            // The later of the two pairs holds the join: anchor 1 with neighbour 0 and anchor 0
            // with neighbour 1 both use the families at index 1.
            const PairFamilies &join = pairFamilies(std::max(anchor, n));
            for (int y = 1; y < scene.count(anchorFamily); ++y) {
                const GraphElement &a = scene.at(anchorFamily, y);
                if (!a.visible || !onGraph(a))
                    continue;
                for (const int j : byCaption.value(captionKey(a, anchor + 1))) {
                    scene.at(nf.label, j).visible = true;
                    if (j < scene.count(nf.shadow))
                        scene.at(nf.shadow, j).visible = true;
                    if (j < scene.count(join.line))
                        scene.at(join.line, j).visible = true;
                    if (j < scene.count(join.endBlob))
                        scene.at(join.endBlob, j).visible = true;
                    for (int s = 0; s < 2; ++s) {
                        // The first set shows only the circles that belong to the neighbouring
                        // pair; the second shows those of both sets.
                        if ((second || circlePair(s) == n + 1) && j < scene.count(kCircleFamilies[s])) {
                            GraphElement &circle = scene.at(kCircleFamilies[s], j);
                            circle.visible = true;
                            circle.tag = QStringLiteral("1");
                        }
                    }
                    // Marks the neighbour as shown in the graph's state too, which is what
                    // showEverything goes by.
                    m_ctx.state.pairShown[size_t(n)] = true;
                }
            }
        }
    }
}

GraphKeys MatrixFilterRun::visibleElements() const
{
    GraphKeys keys;
    QStringList placed;
    QStringList lines;
    for (int p = 0; p < 4; ++p) {
        placed << pairFamilies(p).label << pairFamilies(p).shadow;
        // Pair 1 has no join before it, so lines and end blobs are collected from pair 2 on.
        if (p > 0) {
            placed << pairFamilies(p).endBlob;
            lines << pairFamilies(p).line;
        }
    }
    placed << kCircleFamilies[0] << kCircleFamilies[1];
    const GraphScene &scene = m_ctx.scene;
    for (const QStringList *families : {&placed, &lines}) {
        // Lines count wherever they lie; labels, shadows, blobs and circles only when they are
        // placed on the graph.
        const bool anywhere = families == &lines;
        for (const QString &family : *families) {
            const int n = scene.count(family);
            for (int i = 0; i < n; ++i) {
                const GraphElement &e = scene.at(family, i);
                if (e.visible && (anywhere || onGraph(e)))
                    keys.insert({family, i});
            }
        }
    }
    return keys;
}

// Only ever shows elements and hides none, so restoring two snapshots one after the other gives
// their union. Keys that do not fit the scene are passed over.
void MatrixFilterRun::restore(const GraphKeys &keys, bool tagCircles)
{
    GraphScene &scene = m_ctx.scene;
    for (const auto &[family, index] : keys) {
        if (!scene.hasFamily(family) || index < 0 || index >= scene.count(family))
            continue;
        GraphElement &e = scene.at(family, index);
        e.visible = true;
        if (tagCircles && (family == kCircleFamilies[0] || family == kCircleFamilies[1]))
            e.tag = QStringLiteral("1");
    }
}

// Hides an item in a pair when neither neighbouring pair shows it at the same index. Pairs outside
// 1 to 4 count as not showing it, so pair 1 depends on pair 2 alone. Circle tags are left alone.
void MatrixFilterRun::hideOrphans()
{
    GraphScene &scene = m_ctx.scene;
    const auto visible = [&scene](int pair, int i) {
        if (pair < 1 || pair > 4)
            return false;
        const QString &family = pairFamilies(pair - 1).label;
        return i < scene.count(family) && scene.at(family, i).visible;
    };
    for (int p = 1; p <= 4; ++p) {
        const int n = scene.count(pairFamilies(p - 1).label);
        for (int i = 1; i < n; ++i) {
            if (!visible(p - 1, i) && !visible(p + 1, i))
                hideItem(p, i, false);
        }
    }
}

GraphKeys MatrixFilterRun::runFirstSet(const FilterSet &set)
{
    return run(set, false);
}

GraphKeys MatrixFilterRun::runSecondSet(const FilterSet &set)
{
    return run(set, true);
}

GraphKeys MatrixFilterRun::run(const FilterSet &set, bool second)
{
    if (m_replot)
        m_replot(!second);
    showEverything();
    zoneTest(set, second);
    for (int k = 0; k < 4; ++k) {
        if (!set.activePairs[size_t(k)])
            toggleRoundVisibility(m_ctx, k + 1);
    }
    circleTest(set, second);
    // Both list tests must start from this state. If it holds items 1, 2 and 3, owners leave 1 and
    // the sublist leaves 3, the result is 1 and 3; run one after the other without the restore,
    // they would leave nothing.
    const GraphKeys before = visibleElements();
    listTest(set.owners, set.ownersUnallocated, true);
    const GraphKeys owners = visibleElements();
    restore(before);
    listTest(set.sublist, false, false);
    const GraphKeys sublist = visibleElements();
    // The scene now shows the sublist's result, and adding the owners' gives the union. The
    // sublist's keys are restored as well for the tags: a circle hidden by the owner test still
    // carries "0" until it is set back here.
    restore(owners, true);
    restore(sublist, true);
    // Kept until after the union, so that neighbours are completed from the final selection and no
    // later test hides them again.
    pairPlotting(set, second);
    return visibleElements();
}

}  // namespace tallix::rirare
