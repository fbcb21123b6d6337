/*
 * Finds what lies under a window pixel by converting it to twips and testing the rectangles of the
 * scene's elements in painting order. A label of any pair is reduced to its index, and captions
 * are then read from the pair-1 family, so equal indexes must mean the same item in all four
 * families.
 */
#include "rirare/graphwin/forms/GraphLabels.h"

#include "rirare/graphwin/forms/GraphWinLogic.h"

namespace tallix::rirare {

int labelAt(const GraphScene &scene, const QPoint &at)
{
    const QPointF twips = QPointF(at) * kTwipsPerPixel;
    const GraphElement *top = nullptr;
    // Later elements are painted over earlier ones, so the last hit is the topmost.
    for (const GraphElement *e : scene.paintingOrder())
        if (e->index > 0 && kLabelFamilies.contains(e->family) && e->rect().contains(twips))
            top = e;
    return top ? top->index : -1;
}

QString labelIdentifier(const GraphScene &scene, int index)
{
    const QString &family = kLabelFamilies.first();
    if (index < 0 || index >= scene.count(family))
        return {};
    return withoutPairMarks(scene.at(family, index).caption);
}

qsizetype labelItem(const GraphScene &scene, const RirareProcess &process, int index)
{
    const QString family = kLabelFamilies.first();
    if (index < 0 || index >= scene.count(family))
        return -1;
    const QString caption = labelIdentifier(scene, index);
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (process.items[i].identifierLetter == caption)
            return i;
    return -1;
}

QString tooltipAt(const GraphScene &scene, const QPoint &at)
{
    const QPointF twips = QPointF(at) * kTwipsPerPixel;
    const QList<const GraphElement *> order = scene.paintingOrder();
    // The first hit from the top decides, even if its tooltip is empty.
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if ((*it)->kind != ElementKind::Line && (*it)->rect().contains(twips))
            return (*it)->tooltip;
    return {};
}

}  // namespace tallix::rirare
