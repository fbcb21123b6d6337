/*
 * Draws the matrix graph in one run. drawGraph clears the previous elements, places the axes,
 * builds the scales and plots the pairs; finish then settles titles, background, overlaps and
 * layers. The steps share the scene and the state inside ctx, so their order matters: the axis
 * lines come before the scales, the scales before the overlays, and the snapshot of visible
 * elements before overlapping labels are hidden. The run ends early, with the window closed, when
 * the pairs are insufficient or an axis has no scale.
 */
#include "rirare/graph/forms/GraphDrawing.h"

#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphAxes.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/graph/forms/PairPlotter.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteLoading.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace tallix::rirare {

// The dialog is recognised by its object name among the top-level widgets, hidden ones included,
// so the name here must match the one the dialog sets.
bool graphFilterLoaded()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
        [](const QWidget *w) { return w->objectName() == QLatin1String("xyVoteGraphFilter"); });
}

namespace {

// The two axes meet at the lower left corner of the box, (x1, y2). These are element 0 of their
// families, and the grid lines are later offset from them.
void layOutAxes(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    const AxisBox box = axisBox(ctx.state.width, ctx.state.height, kTwipsPerPixel);
    GraphElement &v = scene.at(kVerticalLine);
    v.x1 = v.x2 = box.x1;
    v.y1 = box.y1;
    v.y2 = box.y2;
    v.visible = true;
    GraphElement &h = scene.at(kHorizontalLine);
    h.x1 = box.x1;
    h.y1 = h.y2 = box.y2;
    h.x2 = box.x2;
    h.visible = true;
}

// Must run before AxisLabels, which measures and places labels of these families without choosing
// a font of its own.
void scaleTemplates(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    const FontSpec &font = ctx.process().graphLabelFont;
    const GraphElement &v = scene.at(kVerticalLine);
    for (const QString &family : {QStringLiteral("yAxisLabel"), QStringLiteral("xAxisLabel")}) {
        GraphElement &label = scene.at(family);
        // An unnamed font falls back to bold Arial, and a size of 0 or less falls back to 12.
        label.fontName = font.name.isEmpty() ? QStringLiteral("Arial") : font.name;
        label.fontSize = GraphScene::readableSize(font.size > 0 ? font.size : 12, ctx.state.height);
        label.bold = font.name.isEmpty() ? true : font.bold;
        label.italic = font.italic;
        label.foreColour = ctx.process().graphLabelColour;
    }
    GraphElement &y = scene.at(QStringLiteral("yAxisLabel"));
    GraphScene::autoSize(y);
    const double mark = GraphScene::textWidth(GraphScene::font(y), QStringLiteral("W") + QChar(0x00B3));
    y.left = v.x1 - y.width - mark + 8 * kTwipsPerPixel;
    // The places are fractions of the window height: at 9000 the y label is centred on 6960 and
    // the x label starts at 7320. They are starting values, since AxisLabels sets both labels
    // again once it has the scales.
    y.top = 464.0 / 600.0 * ctx.state.height - y.height / 2;
    GraphElement &x = scene.at(QStringLiteral("xAxisLabel"));
    GraphScene::autoSize(x);
    x.left = v.x1 - x.width / 2;
    x.top = 488.0 / 600.0 * ctx.state.height;
    x.alignment = Qt::AlignHCenter;
}

// The caption is set even without an active category filter, but the font, place and visibility
// are touched only with one.
void categoryLabel(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    GraphElement &category = scene.at(QStringLiteral("LabelCategory"));
    const QString caption = categoryLine(ctx.process());
    category.caption = caption;
    if (!ctx.process().categoryFilterActive)
        return;
    const GraphElement &title = scene.at(QStringLiteral("graphTitle"));
    category.fontName = title.fontName;
    category.italic = title.italic;
    category.bold = title.bold;
    category.fontSize = title.fontSize;
    category.strikethrough = title.strikethrough;
    category.underline = title.underline;
    category.foreColour = ctx.process().graphMessageColour;
    // Sizing comes after the font and before the placing, because the centring needs the final
    // width.
    GraphScene::autoSize(category);
    category.top = title.top - title.height;
    category.left = ctx.state.width / 2 - category.width / 2;
    category.visible = true;
}

void showFilteredView(PlotContext &ctx)
{
    GraphElement &filter = ctx.scene.at(QStringLiteral("labelFilter"));
    const RirareProcess &process = ctx.process();
    const VoteData &vote = ctx.workshop.vote;
    const FilterCaption caption = filterCaption(process.demographicFilterOn,
        describeFilter(vote.demographicFilterText, vote.demographicFilterOr), graphFilterLoaded());
    filter.visible = caption.applies;
    if (!filter.visible)
        return;
    filter.caption = caption.text;
    filter.foreColour = process.graphMessageColour;
    GraphScene::autoSize(filter);
    filter.top = 75;
    // The right edge stays 200 twips inside the window: a window of 12000 and a caption of 3000
    // give a left of 8800. autoSize must therefore come first.
    filter.left = ctx.state.width - 200 - filter.width;
}

void finish(PlotContext &ctx, GraphSurface &surface, const PlotPairs &pairs)
{
    GraphScene &scene = ctx.scene;
    RirareProcess &process = ctx.process();
    // The window lays out its titles first, because the code below may still push the horizontal
    // title down from that place.
    surface.Form_Resize();
    GraphElement &across = scene.at(QStringLiteral("criteria2Label"));
    if (across.caption.startsWith(QLatin1Char('/')))
        across.caption.remove(0, 1);
    showFilteredView(ctx);
    // The horizontal title takes its style from the first pair that has a horizontal number. For
    // 3, -1, 2, 5 the first pair is passed over and the 5 of the second selects screens[4].
    for (int p = 0; p < 4; ++p) {
        const int b = pairs[size_t(2 * p + 1)];
        if (b == kNoAssessment)
            continue;
        const FontSpec &font = process.screens[size_t(qBound(1, b, 10) - 1)].titleFont;
        across.foreColour = font.colour;
        if (!font.name.isEmpty())
            across.fontName = font.name;
        if (font.size > 0)
            across.fontSize = font.size;
        across.fontSize = qMin(across.fontSize, 28.0);
        across.bold = font.bold;
        across.italic = font.italic;
        break;
    }
    GraphScene::autoSize(across);
    across.visible = !across.caption.isEmpty();
    const int labels = scene.count(QStringLiteral("xAxisLabel"));
    // The count includes element 0, and halves round to even: 5 labels give index 2 and 7 give
    // index 4.
    const GraphElement &middle = scene.at(QStringLiteral("xAxisLabel"), roundHalfEven(labels / 2.0));
    const GraphElement &first = scene.at(QStringLiteral("xAxisLabel"));
    // Keeps the title clear of the scale labels. With labels at 7300 and a height of 400, a title
    // at 7700 or higher up moves to 7800.
    if (first.top + middle.height >= across.top)
        across.top = first.top + middle.height + 100;

    // The snapshot has to precede the hiding of overlapping labels. toggleRoundVisibility brings
    // back only what is recorded here, so labels hidden earlier would stay hidden.
    storeVisibleGraphObjects(ctx);
    setGraphBgnd(ctx);
    Remove_Overlap_CoI(ctx);

    // The vertical title needs a complete pair. Its vertical number is passed less 1, because
    // printAxisLabelAll counts from 0, and the last horizontal line loaded is the top of the grid.
    const int titled = firstCompletePair(pairs);
    scene.surface.clear();
    if (titled >= 0)
        printAxisLabelAll(ctx, ctx.state.verticalTitle, pairs[size_t(2 * titled)] - 1,
            roundHalfEven(scene.at(kHorizontalLine).y1), roundHalfEven(scene.at(kHorizontalLine, scene.count(kHorizontalLine) - 1).y1), 100);
    if (process.itemTextShadow == 0)
        HideShadows(scene);

    ctx.workshop.info(QStringLiteral("Creating the overlap list"));
    // The lists are built from the label boxes as they now stand, and printoverlaplists then reads
    // them from the state, so these two calls keep this order.
    createAllOverlapLists(ctx.state.overlaps, pairLabelBoxes(scene));
    surface.setOverlapLegend(printoverlaplists(ctx));
    setZorder(ctx);
    if (ctx.hooks.showCover && !ctx.state.keepBackground)
        ctx.hooks.showCover(false);
    if (ctx.hooks.hideInfo)
        ctx.hooks.hideInfo();
}

}  // namespace

void drawGraph(PlotContext &ctx, GraphSurface &surface, const PlotPairs &pairs)
{
    GraphState &state = ctx.state;
    GraphScene &scene = ctx.scene;
    RirareProcess &process = ctx.process();
    if (ctx.hooks.showCover)
        ctx.hooks.showCover(true);
    if (ctx.hooks.showRiskList)
        ctx.hooks.showRiskList();
    // Diversity mode rules out the skew layout, whatever the scale mode.
    bool isSkew = process.scaleMode == 2 && !state.diversityMode;
    // Pending events, such as repaints, are handled before the long work starts.
    QCoreApplication::processEvents();

    scene.at(kVerticalLine).borderColour = process.graphGridColour;
    scene.at(kHorizontalLine).borderColour = process.graphGridColour;
    state.overlaps.init();
    // Two numbers are not enough if they belong to different pairs: 3, -1, -1, 4 has no complete
    // pair and also closes the window.
    if (countSetValues(pairs) <= 1 || firstCompletePair(pairs) < 0) {
        state.ShuttingDown = true;
        surface.closeWindow();
        return;
    }
    state.drawnPairs = pairs;
    // Only the first pair decides this mode; a computed assessment in a later pair does not switch
    // it on.
    state.multiplotMode = pairs[0] == kComputedAssessment || pairs[1] == kComputedAssessment;
    if (state.multiplotMode) {
        updateAllAverages(ctx.workshop);
        assignComputedValues(ctx.workshop);
        SetmultiplotTitle(process, state.data);
    }
    removeExistingControls(scene);
    scene.surface.clear();
    // The circle templates are parked far left of the window, where storeVisibleGraphObjects does
    // not count them.
    for (const QString &family : kCircleFamilies)
        scene.at(family).left = -10000;
    for (QAction *menu : state.menus.hideShowRound)
        if (menu)
            menu->setEnabled(false);
    state.pairShown = {};
    state.infoButtonShown = false;
    initKeypadArrays(ctx.workshop, state.data.firstResponses, state.data.secondResponses);

    int rows = 0;
    int columns = 0;
    if (isSkew)
        selectBoundsSkew(process, pairs, state.data.multiplotMax, rows, columns);
    else
        selectBoundsRegular(process, pairs, rows, columns);
    // A bound of 0 becomes 1, so the overlay grid has at least one cell: 0 rows and 5 columns are
    // drawn as 1 by 5.
    rows = rows == 0 ? 1 : rows;
    columns = columns == 0 ? 1 : columns;

    layOutAxes(ctx);
    scaleTemplates(ctx);
    state.data.notFoundMessage = kNotFoundPrefix;
    // Both captions start empty for each drawing; finish hides the horizontal title if its caption
    // is still empty.
    scene.at(QStringLiteral("criteria1Label")).caption.clear();
    scene.at(QStringLiteral("criteria2Label")).caption.clear();
    resetPairData(process, state.data);
    categoryLabel(ctx);
    loadCofIDistributions(ctx.workshop, state.data, pairs[0]);

    // In diversity mode both scales are those of assessment 10, while the pairs plotted below
    // remain the caller's.
    const PlotPairs scalePairs =
        state.diversityMode ? PlotPairs{10, 10, -1, -1, -1, -1, -1, -1} : pairs;
    // Nothing may be plotted without both scales, so a window that is shutting down ends the
    // drawing here.
    if (!AxisLabels(ctx, scalePairs, isSkew, [&] { surface.closeWindow(); }) || state.ShuttingDown)
        return;
    PlotSteps steps;
    // Six labels on an axis of 9000 twips give a step of 9000 / 5 = 1800. qMax keeps the divisor
    // at 1 when element 0 is the only label.
    if (isSkew) {
        const GraphElement &v = scene.at(kVerticalLine);
        const GraphElement &h = scene.at(kHorizontalLine);
        // One cell per band between grid lines: the labels less the spare one above the last.
        steps.x = float((h.x2 - h.x1) / qMax(1, scene.count(kXAxisLabel) - 1));
        steps.y = roundHalfEven((v.y2 - v.y1) / qMax(1, scene.count(kYAxisLabel) - 1));
    }
    if (state.diversityMode) {
        scene.at(QStringLiteral("overLayShape")).visible = false;
        scene.at(QStringLiteral("overLayText")).visible = false;
    } else {
        drawOverlays(ctx, rows, columns);
        if (state.menus.benchmarks)
            state.menus.benchmarks->setChecked(process.autoDisplayBenchmarks == 1);
    }
    // A pair without its numbers is passed over and the later ones are still tried. Diversity mode
    // leaves out the fourth pair.
    for (int p = 0; p < 4; ++p) {
        if (!pairGiven(pairs, p) || (p == 3 && state.diversityMode))
            continue;
        plotPair(ctx, pairs, p, steps);
    }
    // The circle sets switched off stay off after every drawing.
    setCofIVisibility(ctx);
    finish(ctx, surface, pairs);
}

}  // namespace tallix::rirare
