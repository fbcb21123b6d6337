#pragma once

#include "rirare/graph/forms/GraphState.h"

#include <QString>

// The matrix graph zoomed on one item: the identifier typed (with the digit typed with Shift
// for identifiers beyond the 26th), its title over the graph and its labels shown alone.
namespace tallix::rirare {

class ItemZoom
{
public:
    ItemZoom(GraphScene &scene, GraphState &state, const RirareProcess &process);

    // The identifier shown alone; empty: the whole graph.
    const QString &zoomed() const { return m_zoomed; }
    void setZoomed(const QString &typed) { m_zoomed = typed; }
    // The suffix of the next identifier: the digit typed with Shift (0 and 1 none).
    const QString &suffix() const { return m_suffix; }
    void setSuffixDigit(int digit) { m_suffix = digit <= 1 ? QString() : QString::number(digit); }
    void clear()
    {
        m_zoomed.clear();
        m_suffix.clear();
    }

    // The graph's own title: the item list's title in its font and colour.
    void setListTitle();
    // The title of an item over the graph: "<identifier>: <text>" in the item list's grid font,
    // as large as fits above the axes, centred.
    void setTitle(const QString &identifier, const RiskItem &item);
    // The label (its index in the label families) of an identifier among those shown before the
    // zoom; -1 none.
    int shownLabel(const QString &identifier) const;
    // Only the item's labels shown, those in an overlap at the overlap's place; benchmarks
    // only while they are switched on.
    void showSingleItem(int labelIndex, const QString &identifier, bool benchmarks);
    // Why an identifier typed is not zoomed on: not in the active filter, not displayed, or no
    // such item.
    QString missingText(const QString &identifier, bool filterActive) const;

private:
    GraphScene &m_scene;
    GraphState &m_state;
    const RirareProcess &m_process;
    QString m_zoomed;
    QString m_suffix;
};

}  // namespace tallix::rirare
