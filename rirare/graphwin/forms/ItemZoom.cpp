/*
 * Shows one item of the graph alone by changing the scene's elements in place: the title takes the
 * item's text, its labels stay and the rest of the snapshot is hidden. The snapshot of visible
 * elements in the graph state must be filled beforehand, as both the label search and the hiding
 * work from it. The index found by shownLabel is what showSingleItem expects.
 */
#include "rirare/graphwin/forms/ItemZoom.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/graphwin/forms/GraphLabels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/results/ItemTexts.h"

namespace tallix::rirare {

ItemZoom::ItemZoom(GraphScene &scene, GraphState &state, const RirareProcess &process)
    : m_scene(scene)
    , m_state(state)
    , m_process(process)
{ }

void ItemZoom::setListTitle()
{
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    title.caption = expandLookUps(m_process, m_process.listTitle);
    // Without a font name the title keeps its present font and styles; with a name but no size
    // above 0 it keeps its present size.
    if (!m_process.listTitleFont.name.isEmpty()) {
        title.fontName = m_process.listTitleFont.name;
        title.fontSize = m_process.listTitleFont.size > 0 ? m_process.listTitleFont.size : title.fontSize;
        title.bold = m_process.listTitleFont.bold;
        title.italic = m_process.listTitleFont.italic;
    }
    title.foreColour = m_process.listTitleColour;
    title.visible = true;
}

void ItemZoom::setTitle(const QString &identifier, const RiskItem &item)
{
    GraphElement &title = m_scene.at(QStringLiteral("graphTitle"));
    QString caption = (identifier + QStringLiteral(": ") + expandLookUps(m_process, item.text)).trimmed();
    while (caption.endsWith(QLatin1Char('\r')) || caption.endsWith(QLatin1Char('\n')))
        caption.chop(1);
    title.caption = caption;
    const FontSpec &grid = m_process.listGridFont;
    if (!grid.name.isEmpty())
        title.fontName = grid.name;
    title.bold = grid.bold;
    title.italic = grid.italic;
    title.strikethrough = grid.strikethrough;
    title.underline = grid.underline;
    title.foreColour = m_process.listGridFixedColour;
    title.top = 100;
    // The title must end 100 twips above the last horizontal line: with that line at 3000 the
    // limit is 2900, which leaves 2800 for a title starting at 100.
    const double limit = m_scene.at(kHorizontalLine, m_scene.count(kHorizontalLine) - 1).y1 - 100;
    // Each size is tried on a copy, so the title itself changes only once the size is settled.
    title.fontSize = zoomTitleSize(int(grid.size > 0 ? grid.size : 12), title.top, limit, [&](int size) {
        GraphElement probe = title;
        probe.fontSize = size;
        GraphScene::autoSize(probe);
        return probe.height;
    });
    // Sized before it is centred, since left depends on the final width: 9000 wide in a graph of
    // 12000 gives 1500.
    GraphScene::autoSize(title);
    title.left = (m_state.width - title.width) / 2;
    title.visible = true;
}

int ItemZoom::shownLabel(const QString &identifier) const
{
    // The first match in family order wins, and its index is then used for all label families, so
    // an item must have the same index in each.
    for (const QString &family : kLabelFamilies)
        for (const GraphElement &e : m_scene.elements(family))
            if (m_state.visibleSnapshot.contains({family, e.index})
                && withoutPairMarks(e.caption) == identifier)
                return e.index;
    return -1;
}

void ItemZoom::showSingleItem(int labelIndex, const QString &identifier, bool benchmarks)
{
    // The snapshot may name elements the scene no longer has, so family and index are checked
    // first. Elements are matched by index alone, and a labelIndex of -1 hides them all.
    for (const auto &[family, index] : m_state.visibleSnapshot) {
        if (!m_scene.hasFamily(family) || index >= m_scene.count(family))
            continue;
        GraphElement &e = m_scene.at(family, index);
        e.visible = index == labelIndex;
        if (family.contains(QLatin1String("benchmark")) && !benchmarks)
            e.visible = false;
    }
    for (int p = 0; p < 4; ++p) {
        // The overlap list holds identifiers with their pair mark; marks count from 1 while the
        // pair families count from 0. A negative group means the label is in no overlap and stays
        // where it is.
        const int group = m_state.overlaps.inOverLaplist(identifier + pairMark(p + 1));
        if (group < 0 || labelIndex < 0 || group >= m_scene.count(QStringLiteral("labelOverlap")))
            continue;
        const PairFamilies &f = pairFamilies(p);
        if (labelIndex >= m_scene.count(f.label))
            continue;
        const GraphElement &marker = m_scene.at(QStringLiteral("labelOverlap"), group);
        GraphElement &label = m_scene.at(f.label, labelIndex);
        label.left = marker.left;
        label.top = marker.top;
        label.visible = true;
        // The shadow is set from the label, so the label has to be moved first.
        if (labelIndex < m_scene.count(f.shadow))
            setShadow(m_scene.at(f.shadow, labelIndex), label);
    }
    // All overlap markers go, those of other items too, as the item's own labels now stand in
    // their place.
    for (const QString &family : {QStringLiteral("labelOverlap"), QStringLiteral("labelOverlapShadow")})
        for (GraphElement &e : m_scene.elements(family))
            e.visible = false;
    // Done last, so that shadows set in the loop above are hidden as well.
    if (m_process.itemTextShadow == 0)
        HideShadows(m_scene);
}

QString ItemZoom::missingText(const QString &identifier, bool filterActive) const
{
    // An active filter is given as the reason before the items are searched, even for an
    // identifier no item has.
    QString reason = QStringLiteral(" does not exist in the list");
    if (filterActive)
        reason = QStringLiteral(" is not in the active filter");
    else if (std::any_of(m_process.items.cbegin(), m_process.items.cend(), [&](const RiskItem &item) {
                 return item.identifierLetter == identifier;
             }))
        reason = QStringLiteral(" is not currently displayed");
    return QStringLiteral("Item ") + identifier + QStringLiteral("\r\n") + reason;
}

}  // namespace tallix::rirare
