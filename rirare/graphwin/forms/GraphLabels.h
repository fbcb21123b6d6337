#pragma once

#include "rirare/graph/forms/GraphScene.h"
#include "rirare/store/RirareProcess.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// What stands under a point of the matrix graph (pixels of the window): the item labels of the
// four pairs, their items and the tooltips of the elements.
namespace tallix::rirare {

// The label families of the four pairs.
inline const QStringList kLabelFamilies = {QStringLiteral("labelRisk"),
    QStringLiteral("labelRiskRound2"),
    QStringLiteral("labelRiskRound3"),
    QStringLiteral("labelRiskRound4")};

// The index of the topmost item label under the point; -1 none.
int labelAt(const GraphScene &scene, const QPoint &at);
// The item whose identifier is the pair-1 label's caption of that index; -1 none.
qsizetype labelItem(const GraphScene &scene, const RirareProcess &process, int index);
// The identifier the pair-1 label of that index shows; empty when there is no such label.
QString labelIdentifier(const GraphScene &scene, int index);
// The tooltip of the topmost element under the point that is not a line (empty: it has none, or
// nothing stands there).
QString tooltipAt(const GraphScene &scene, const QPoint &at);

}  // namespace tallix::rirare
