#pragma once

#include "rirare/graph/OverlapLists.h"
#include "rirare/graph/PairData.h"
#include "rirare/graph/PlotGeometry.h"
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/results/Workshop.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <array>
#include <functional>

class QAction;

// What one drawing of the matrix graph works on and leaves behind.
namespace tallix::rirare {

// What the graph asks of the windows above it; an unset hook does nothing.
struct GraphHooks
{
    // The item list refills its grid.
    std::function<void()> showRiskList;
    // The cover behind the graphs shown or hidden.
    std::function<void(bool)> showCover;
    // The information strip hidden.
    std::function<void()> hideInfo;
    // The balance scores of an assessment (0-based) loaded into the items.
    BalanceLoader LoadPCADATA;
    // The distribution graph opened for the item selected in the side list and these pairs.
    std::function<void(const PlotPairs &)> gotoDistributionGraph;
};

// The window's menu entries the drawing checks and enables.
struct GraphMenus
{
    std::array<QAction *, 4> hideShowRound{};
    QAction *benchmarks = nullptr;
    QAction *pairLines = nullptr;
    QAction *overlays = nullptr;
    QAction *boundaries = nullptr;
    std::array<QAction *, 2> circleSet{};
    QAction *backgroundPicture = nullptr;
    QAction *overlapLegend = nullptr;
};

// The families of each pair.
struct PairFamilies
{
    QString label, shadow, benchmark, line, endBlob;
};
// Pair p (0..3); pair 1 has no line or end blob.
const PairFamilies &pairFamilies(int p);

inline const QString kVerticalLine = QStringLiteral("verticalLine");
inline const QString kHorizontalLine = QStringLiteral("horizontalLine");
inline const QString kXAxisLabel = QStringLiteral("xAxisLabel");
inline const QString kYAxisLabel = QStringLiteral("yAxisLabel");
inline const QString kCircleFamilies[2] = {QStringLiteral("criteriaCofI1Shape"), QStringLiteral("criteriaCofI2Shape")};

struct GraphState
{
    GraphData data;
    OverlapLists overlaps;
    PlotPairs drawnPairs{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, 4> pairShown{};
    bool ShuttingDown = false;
    bool diversityMode = false;
    bool multiplotMode = false;
    bool keepBackground = false;  // a redraw is in progress: the cover stays up
    bool infoButtonShown = false;
    double width = 0;  // the window in twips
    double height = 0;
    QString verticalTitle;
    // The elements on screen at the end of the last drawing.
    QSet<QPair<QString, int>> visibleSnapshot;
    GraphMenus menus;
};

// What a drawing step works with.
struct PlotContext
{
    Workshop &workshop;
    GraphScene &scene;
    GraphState &state;
    const GraphHooks &hooks;

    RirareProcess &process() const { return workshop.process; }
};

}  // namespace tallix::rirare
