/*
 * Creates the graph's element families, stacks them and switches their visibility. Element 0 of a
 * family is its template; the items' labels, shadows, lines and circles are handled from index 1,
 * while overlay cells and overlap markers also use element 0. A label, its shadow and its circles
 * share one index, which is how they are hidden together. storeVisibleGraphObjects records what a
 * drawing left visible, and toggleRoundVisibility brings back labels and pair lines from that
 * record. The scales must exist before drawOverlays, which measures its grid from the outermost
 * lines.
 */
#include "rirare/graph/forms/GraphLayers.h"

#include "rirare/prefs/OverlayGrid.h"

#include "rirare/results/forms/Painting.h"

#include <QAction>

#include <algorithm>

namespace tallix::rirare {

namespace {

// The families whose copies are made anew by each drawing. One that is loaded during a drawing but
// missing from this list would carry its old copies into the next, and the new indexes would no
// longer start at 1.
const QStringList kRunTimeFamilies = {QStringLiteral("xAxisLabel"), QStringLiteral("yAxisLabel"),
    QStringLiteral("verticalLine"), QStringLiteral("horizontalLine"), QStringLiteral("labelRisk"),
    QStringLiteral("labelRiskShadow"), QStringLiteral("labelRiskRound2"), QStringLiteral("labelRiskRound2Shadow"),
    QStringLiteral("labelRiskRound3"), QStringLiteral("labelRiskRound3Shadow"), QStringLiteral("labelRiskRound4"),
    QStringLiteral("labelRiskRound4Shadow"), QStringLiteral("lineRound1ToRound2"), QStringLiteral("lineRound2ToRound3"),
    QStringLiteral("lineRound3ToRound4"), QStringLiteral("overLayText"), QStringLiteral("overLayShape"),
    QStringLiteral("boundaryHorizontal"), QStringLiteral("boundaryVertical"), QStringLiteral("endOfLine1to2Blob"),
    QStringLiteral("endOfLine2to3Blob"), QStringLiteral("endOfLine3to4Blob"), QStringLiteral("criteriaCofI1Shape"),
    QStringLiteral("criteriaCofI2Shape"), QStringLiteral("benchmarkRound1"), QStringLiteral("benchmarkRound2"),
    QStringLiteral("benchmarkRound3"), QStringLiteral("benchmarkRound4"), QStringLiteral("lbl_short"),
    QStringLiteral("labelOverlap"), QStringLiteral("labelOverlapShadow")};

const QString kOverlap = QStringLiteral("labelOverlap");
const QString kOverlapShadow = QStringLiteral("labelOverlapShadow");

// Menu actions may be absent, so a null action is ignored.
void setChecked(QAction *action, bool checked)
{
    if (action)
        action->setChecked(checked);
}

// Returns the new template so that the caller can adjust it at once. Visibility is left alone
// here; createGraphTemplates turns it on for the graph title.
GraphElement &label(GraphScene &scene, const QString &family, const QString &font, double size, bool bold)
{
    GraphElement &e = scene.addFamily(family, ElementKind::Label);
    e.fontName = font;
    e.fontSize = size;
    e.bold = bold;
    e.autoSize = true;
    return e;
}

GraphElement &circle(GraphScene &scene, const QString &family)
{
    GraphElement &e = scene.addFamily(family, ElementKind::Shape);
    e.circle = true;
    e.borderWidth = 2;
    e.fillStyle = 0;
    return e;
}

// The families of pair-line end p (0..2) between pairs p+1 and p+2.
const QString &lineFamily(int p)
{
    // A connecting line is stored with the later of its two pairs, hence p + 1: end 0 gives
    // lineRound1ToRound2.
    return pairFamilies(p + 1).line;
}
const QString &blobFamily(int p)
{
    return pairFamilies(p + 1).endBlob;
}

// Copies come back only if the last drawing left them visible, so a toggle cannot reveal elements
// that the plotting kept hidden. With shown or condition false the whole family is hidden, apart
// from its template.
void showStored(PlotContext &ctx, const QString &family, bool shown, bool condition)
{
    QList<GraphElement> &list = ctx.scene.elements(family);
    for (qsizetype i = 1; i < list.size(); ++i)
        list[i].visible = shown && condition && ctx.state.visibleSnapshot.contains({family, int(i)});
}

}  // namespace

// The first pair has no pair before it, so its line and blob names are empty and callers start at
// 1 when they need them. An index out of range is clamped: -1 gives the first pair and 7 the
// fourth. The table is static, so the returned references stay valid.
const PairFamilies &pairFamilies(int p)
{
    static const PairFamilies kPairs[4] = {
        {QStringLiteral("labelRisk"), QStringLiteral("labelRiskShadow"), QStringLiteral("benchmarkRound1"), {}, {}},
        {QStringLiteral("labelRiskRound2"), QStringLiteral("labelRiskRound2Shadow"), QStringLiteral("benchmarkRound2"),
            QStringLiteral("lineRound1ToRound2"), QStringLiteral("endOfLine1to2Blob")},
        {QStringLiteral("labelRiskRound3"), QStringLiteral("labelRiskRound3Shadow"), QStringLiteral("benchmarkRound3"),
            QStringLiteral("lineRound2ToRound3"), QStringLiteral("endOfLine2to3Blob")},
        {QStringLiteral("labelRiskRound4"), QStringLiteral("labelRiskRound4Shadow"), QStringLiteral("benchmarkRound4"),
            QStringLiteral("lineRound3ToRound4"), QStringLiteral("endOfLine3to4Blob")},
    };
    return kPairs[qBound(0, p, 3)];
}

// Must run before the first drawing, because the drawing code looks these families up by name and
// loads its copies from them. Fonts and colours set here are starting values that later steps
// partly replace.
void createGraphTemplates(GraphScene &scene, const RirareProcess &process)
{
    for (const QString &axis : {QStringLiteral("verticalLine"), QStringLiteral("horizontalLine")}) {
        GraphElement &line = scene.addFamily(axis, ElementKind::Line);
        line.visible = true;
    }
    for (const QString &family : {QStringLiteral("xAxisLabel"), QStringLiteral("yAxisLabel")}) {
        GraphElement &e = label(scene, family, QStringLiteral("Arial"), 12, true);
        e.wordWrap = true;
        e.foreColour = process.graphLabelColour;
    }
    GraphElement &title = label(scene, QStringLiteral("graphTitle"), QStringLiteral("MS Sans Serif"), 18, false);
    title.alignment = Qt::AlignHCenter;
    title.wordWrap = true;
    title.visible = true;
    for (const QString &family : {QStringLiteral("criteria2Label"), QStringLiteral("criteria1Label")}) {
        GraphElement &e = label(scene, family, QStringLiteral("MS Sans Serif"), 12, true);
        e.alignment = Qt::AlignHCenter;
        e.wordWrap = true;
        e.foreColour = process.graphLabelColour;
    }
    label(scene, QStringLiteral("LabelCategory"), QStringLiteral("MS Sans Serif"), 18, false);
    label(scene, QStringLiteral("labelFilter"), QStringLiteral("MS Sans Serif"), 12, true);
    for (int p = 0; p < 4; ++p) {
        const PairFamilies &f = pairFamilies(p);
        label(scene, f.label, QStringLiteral("MS Sans Serif"), 12, true);
        label(scene, f.shadow, QStringLiteral("MS Sans Serif"), 12, true);
        GraphElement &bench = label(scene, f.benchmark, QStringLiteral("MS Sans Serif"), 8.25, true);
        bench.caption = QStringLiteral("A");
        bench.opaque = true;
        bench.backColour = 0xFFFFFF;
        bench.bordered = true;
        bench.alignment = Qt::AlignHCenter;
        // The names of the first pair's line and blob are empty, so no family may be added for
        // them.
        if (p > 0) {
            GraphElement &line = scene.addFamily(f.line, ElementKind::Line);
            line.borderWidth = 2;
            circle(scene, f.endBlob);
        }
    }
    for (const QString &family : kCircleFamilies)
        circle(scene, family);
    GraphElement &cell = scene.addFamily(QStringLiteral("overLayShape"), ElementKind::Shape);
    cell.opaque = true;
    cell.backColour = 0x808080;  // the inactive title bar's grey
    GraphElement &cellText = label(scene, QStringLiteral("overLayText"), QStringLiteral("Arial"), 16, false);
    cellText.alignment = Qt::AlignHCenter;
    cellText.wordWrap = true;
    for (const QString &family : {QStringLiteral("boundaryVertical"), QStringLiteral("boundaryHorizontal")}) {
        GraphElement &bar = scene.addFamily(family, ElementKind::Label);
        bar.opaque = true;
        // drawOverlays passes the width of a vertical bar, or the height of a horizontal one, to
        // the grid as the bar's thickness, so both sides start at 60.
        bar.width = bar.height = 60;
        // The templates are parked off the window because setBoundaryVisibility shows element 0
        // along with the copies.
        bar.left = bar.top = -10000;
    }
    for (const QString &family : {kOverlap, kOverlapShadow}) {
        GraphElement &marker = label(scene, family, QStringLiteral("MS Sans Serif"), 12, true);
        marker.caption = QStringLiteral("*1");
        marker.alignment = Qt::AlignHCenter;
    }
    label(scene, QStringLiteral("lbl_short"), QStringLiteral("MS Sans Serif"), 8.25, false);
    GraphElement &picture = scene.addFamily(QStringLiteral("bgndImage"), ElementKind::Picture);
    picture.width = 1815;
    picture.height = 1455;
}

// Removes the copies and leaves the templates, so that the next load in each family starts again
// at index 1.
void removeExistingControls(GraphScene &scene)
{
    for (const QString &family : kRunTimeFamilies)
        scene.unloadRunTime(family);
    // Element 0 serves as the first overlap marker and survives the unloading, so it has to be
    // hidden and moved off by hand.
    for (const QString &family : {kOverlap, kOverlapShadow}) {
        scene.at(family).left = -999;
        scene.at(family).visible = false;
    }
}

// Rebuilds the stacking from the bottom up: what is raised later lies higher. Pair lines and their
// ends come first, then circles, labels with their shadows, overlap markers, benchmarks and the
// short labels. Whatever is not raised here, such as the grid, overlays and boundary bars, ends up
// beneath all of these.
void setZorder(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    // The hook is optional. With keepBackground set, the cover raised here is not lowered again at
    // the end.
    if (ctx.hooks.showCover)
        ctx.hooks.showCover(true);
    ctx.workshop.info(QStringLiteral("Setting layers"));
    const auto raise = [&](const QString &family, int from) {
        QList<GraphElement> &list = scene.elements(family);
        for (qsizetype i = from; i < list.size(); ++i)
            scene.bringToFront(list[i]);
    };
    for (int p = 1; p < 4; ++p) {
        raise(pairFamilies(p).line, 1);
        raise(pairFamilies(p).endBlob, 1);
    }
    for (const QString &family : kCircleFamilies) {
        QList<GraphElement> &list = scene.elements(family);
        // Indexes are sorted instead of the elements, since an element's index ties it to its
        // label and shadow. Widths of 300, 900 and 600 at 1, 2 and 3 give the order 2, 3, 1, so
        // the smallest circle is raised last and is not covered by the wider ones.
        QList<int> order;
        for (int i = 1; i < list.size(); ++i)
            order.append(i);
        // Widest lowest: an exchange pass that leaves equal widths in the order it finds them.
        for (qsizetype p = 0; p < order.size(); ++p)
            for (qsizetype q = p + 1; q < order.size(); ++q)
                if (list[order[p]].width < list[order[q]].width)
                    std::swap(order[p], order[q]);
        for (int i : order)
            scene.bringToFront(list[i]);
    }
    for (int p = 0; p < 4; ++p) {
        QList<GraphElement> &shadows = scene.elements(pairFamilies(p).shadow);
        QList<GraphElement> &labels = scene.elements(pairFamilies(p).label);
        // Each label is raised straight after its own shadow. Raising all shadows first and all
        // labels afterwards would let a shadow disappear under a neighbouring label.
        for (qsizetype i = 1; i < labels.size(); ++i) {
            if (i < shadows.size())
                scene.bringToFront(shadows[i]);
            scene.bringToFront(labels[i]);
        }
    }
    QList<GraphElement> &markers = scene.elements(kOverlap);
    QList<GraphElement> &markerShadows = scene.elements(kOverlapShadow);
    // Starts at 0 because the template itself is the first marker.
    for (qsizetype i = 0; i < markers.size(); ++i) {
        if (i < markerShadows.size())
            scene.bringToFront(markerShadows[i]);
        scene.bringToFront(markers[i]);
    }
    for (int p = 0; p < 4; ++p)
        raise(pairFamilies(p).benchmark, 1);
    raise(QStringLiteral("lbl_short"), 1);
    if (ctx.hooks.showCover && !ctx.state.keepBackground)
        ctx.hooks.showCover(false);
    if (ctx.hooks.hideInfo)
        ctx.hooks.hideInfo();
}

// round counts from 1 to 4 and other values are ignored. The flag is flipped first, and the
// circles, labels and pair lines of that round then follow it.
void toggleRoundVisibility(PlotContext &ctx, int round)
{
    if (round < 1 || round > 4)
        return;
    RirareProcess &process = ctx.process();
    GraphState &state = ctx.state;
    const bool shown = !state.pairShown[size_t(round - 1)];
    state.pairShown[size_t(round - 1)] = shown;
    // cofIPair holds the round, counted from 1, that each circle set belongs to, so a round may
    // own no set, one or both.
    for (int s = 0; s < 2; ++s) {
        if (process.cofIPair[size_t(s)] != round)
            continue;
        QList<GraphElement> &circles = ctx.scene.elements(kCircleFamilies[s]);
        // Circles return by their own tag and not by the snapshot: only those tagged 1 are shown
        // again.
        for (qsizetype i = 1; i < circles.size(); ++i)
            circles[i].visible = shown && circles[i].tag.toInt() == 1;
        setChecked(state.menus.circleSet[size_t(s)], shown);
        // The choice is kept in the process, so setCofIVisibility can apply it again after the
        // next drawing.
        process.cofIShown[size_t(s)] = shown ? 1 : 0;
    }
    const PairFamilies &f = pairFamilies(round - 1);
    QList<GraphElement> &labels = ctx.scene.elements(f.label);
    QList<GraphElement> &shadows = ctx.scene.elements(f.shadow);
    for (qsizetype i = 1; i < labels.size(); ++i) {
        // Labels that were not visible after the last drawing stay hidden even when their round is
        // switched on.
        const bool back = shown && state.visibleSnapshot.contains({f.label, int(i)});
        labels[i].visible = back;
        if (i < shadows.size())
            shadows[i].visible = back;
    }
    // The pair lines to the pair before (end p = round - 2) and after (end p = round - 1).
    for (int end : {round - 2, round - 1}) {
        // Round 1 has no line before it (end -1) and round 4 none after it (end 3). Round 2 has
        // both: end 0 with neighbour 1 and end 1 with neighbour 3.
        if (end < 0 || end > 2)
            continue;
        const int neighbour = end == round - 2 ? round - 1 : round + 1;  // 1-based
        // A line needs both of its rounds: it returns only if pair lines are switched on and the
        // neighbour is shown as well.
        const bool condition = process.pairLinesShown && state.pairShown[size_t(neighbour - 1)];
        showStored(ctx, lineFamily(end), shown, condition);
        showStored(ctx, blobFamily(end), shown, condition);
    }
}

// Sets the bars and the menu tick from the one stored setting. drawOverlays calls it last, so that
// bars it has just loaded get the right state.
void setBoundaryVisibility(PlotContext &ctx)
{
    const bool shown = ctx.process().boundariesShown == 1;
    for (const QString &family : {QStringLiteral("boundaryHorizontal"), QStringLiteral("boundaryVertical")})
        for (GraphElement &bar : ctx.scene.elements(family))
            bar.visible = shown;
    setChecked(ctx.state.menus.boundaries, shown);
}

// Only hides, and never shows. A set that is switched on keeps the visibility its circles already
// have, so circles hidden one by one are not revealed.
void setCofIVisibility(PlotContext &ctx)
{
    for (int s = 0; s < 2; ++s) {
        const bool shown = ctx.process().cofIShown[size_t(s)] == 1;
        if (!shown) {
            QList<GraphElement> &circles = ctx.scene.elements(kCircleFamilies[s]);
            for (qsizetype i = 1; i < circles.size(); ++i)
                circles[i].visible = false;
        }
        setChecked(ctx.state.menus.circleSet[size_t(s)], shown);
    }
}

// Copies the label's text, font and size to a shadow one pixel right of and below it. The label
// must be final by then, since later changes to it do not reach the shadow.
void setShadow(GraphElement &shadow, const GraphElement &label)
{
    shadow.caption = label.caption;
    shadow.left = label.left + kTwipsPerPixel;
    shadow.top = label.top + kTwipsPerPixel;
    shadow.visible = true;
    shadow.fontName = label.fontName;
    shadow.bold = label.bold;
    shadow.italic = label.italic;
    shadow.fontSize = label.fontSize;
    // The complement of the label's colour, channel by channel: black gives white and 0xFF0000
    // gives 0x00FFFF.
    shadow.foreColour = 0xFFFFFF - label.foreColour;
    shadow.width = label.width;
    shadow.height = label.height;
    // Comes last because the measuring depends on the caption and font copied above; it may
    // replace the copied width and height.
    if (shadow.autoSize)
        GraphScene::autoSize(shadow);
}

// Hides the item shadows of all four pairs, templates included, and then the marker shadows as far
// as there are markers.
void HideShadows(GraphScene &scene)
{
    for (int p = 0; p < 4; ++p)
        for (GraphElement &shadow : scene.elements(pairFamilies(p).shadow))
            shadow.visible = false;
    const int markers = scene.count(kOverlap);
    QList<GraphElement> &shadows = scene.elements(kOverlapShadow);
    for (qsizetype i = 0; i < shadows.size() && i < markers; ++i)
        shadows[i].visible = false;
}

// Lays one text and one shape over each grid cell, then adds the boundary bars. The cells are
// placed even while overlays are switched off; only their visibility differs.
void drawOverlays(PlotContext &ctx, int rows, int columns)
{
    GraphScene &scene = ctx.scene;
    const RirareProcess &process = ctx.process();
    const GraphElement &vAxis = scene.at(QStringLiteral("verticalLine"));
    const GraphElement &hAxis = scene.at(QStringLiteral("horizontalLine"));
    // The last line loaded in each family is the outermost one: the right edge for the vertical
    // lines and the top edge for the horizontal ones. AxisLabels must therefore have run.
    const GraphElement &lastV = scene.at(QStringLiteral("verticalLine"), scene.count(QStringLiteral("verticalLine")) - 1);
    const GraphElement &lastH =
        scene.at(QStringLiteral("horizontalLine"), scene.count(QStringLiteral("horizontalLine")) - 1);
    // The grid covers the area between the axes and the outermost lines. An axis at x 1000 and a
    // last line at 8500 give a width of 7500; the height is taken from the lower line minus the
    // upper, as y grows downwards.
    const OverlayGrid grid(
        QRectF(vAxis.x1, vAxis.y1, lastV.x1 - vAxis.x1, hAxis.y1 - lastH.y1), rows, columns);
    scene.at(QStringLiteral("overLayShape")).width = grid.cellWidth();
    scene.at(QStringLiteral("overLayShape")).height = grid.cellHeight();
    const bool on = process.overlaysShown == 1;
    // The cells that have an entry of the overlay table.
    const int cells = qMin(grid.cells(), int(process.overlays.size()));
    for (int i = 0; i < cells; ++i) {
        // Cell 0 uses the templates themselves, so cell i and element i stay in step.
        if (i > 0) {
            scene.load(QStringLiteral("overLayText"));
            scene.load(QStringLiteral("overLayShape"));
        }
        const OverlayText &entry = process.overlays[size_t(i)];
        GraphElement &shape = scene.at(QStringLiteral("overLayShape"), i);
        const QRectF cell = grid.cell(i);
        shape.left = cell.left();
        shape.top = cell.top();
        shape.width = cell.width();
        shape.height = cell.height();
        shape.fillColour = entry.fillColour;
        shape.fillStyle = entry.fillStyle;
        shape.visible = entry.visible && on;
        GraphElement &text = scene.at(QStringLiteral("overLayText"), i);
        text.visible = shape.visible;
        // The cell's width goes in before autoSize so that wrapped text is measured against it.
        text.width = shape.width;
        text.caption = entry.text;
        text.fontName = entry.fontName;
        text.fontSize = entry.fontSize;
        text.bold = entry.fontBold;
        text.italic = entry.fontItalic;
        text.foreColour = entry.foreColour;
        scene.autoSize(text);
        // Centres the measured text in its cell: a cell at 2000 with a width of 1500 and a text of
        // 900 gives a left of 2300.
        text.left = shape.left + shape.width / 2 - text.width / 2;
        text.top = shape.top + shape.height / 2 - text.height / 2;
        // Puts the cells beneath the grid lines and labels. setGraphBgnd sends the picture to the
        // back later still, so the picture lies under the cells.
        scene.sendToBack(shape);
    }
    if (on) {
        setChecked(ctx.state.menus.overlays, true);
    } else {
        // Also covers element 0, which the loop above does not reach when there are no cells.
        for (const QString &family : {QStringLiteral("overLayText"), QStringLiteral("overLayShape")})
            for (GraphElement &e : scene.elements(family))
                e.visible = false;
        setChecked(ctx.state.menus.overlays, false);
    }
    for (const BoundaryLine &boundary : process.boundaries) {
        // A boundary is tied to a cell by index. If the grid has shrunk to 9 cells, one stored for
        // cell 12 is left out, not drawn in the wrong place.
        if (boundary.cellIndex < 0 || boundary.cellIndex >= cells)
            continue;
        GraphElement &bar = scene.load(
            boundary.vertical ? QStringLiteral("boundaryVertical") : QStringLiteral("boundaryHorizontal"));
        // The bar's own width or height is read here as the thickness, before the lines below
        // overwrite both sides with the segment's size.
        const QRectF r = grid.segment(boundary, boundary.vertical ? bar.width : bar.height);
        bar.left = r.left();
        bar.top = r.top();
        bar.width = r.width();
        bar.height = r.height();
        bar.backColour = boundary.colour;
        // Raises the bar above the cells and grid lines; setZorder later lifts the items above it
        // again.
        scene.bringToFront(bar);
    }
    setBoundaryVisibility(ctx);
}

// Fits the background picture into the box between the axes, beneath everything else drawn so far.
// The axis lines must be in place, since the box is read from them.
void setGraphBgnd(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    GraphElement &image = scene.at(QStringLiteral("bgndImage"));
    // The image is hidden until a picture has been read, so a failed read leaves nothing on show.
    image.visible = false;
    scene.sendToBack(image);
    QAction *menu = ctx.state.menus.backgroundPicture;
    const QImage picture = readPicture(ctx.process().rirareBackgroundPicture);
    // Without a readable picture the menu entry is disabled and unticked, and the element is
    // emptied and parked off the window.
    if (picture.isNull()) {
        if (menu) {
            menu->setEnabled(false);
            menu->setChecked(false);
        }
        image.picture = QImage();
        image.left = image.top = -10000;
        return;
    }
    const GraphElement &vAxis = scene.at(QStringLiteral("verticalLine"));
    const GraphElement &hAxis = scene.at(QStringLiteral("horizontalLine"));
    image.picture = picture;
    image.left = vAxis.x1;
    image.top = vAxis.y1;
    // The size is that of the axis box, whatever the proportions of the picture.
    image.width = hAxis.x2 - hAxis.x1;
    image.height = vAxis.y2 - vAxis.y1;
    // A picture that loads but is not set to show automatically stays placed and hidden, and the
    // menu tick follows that.
    image.visible = ctx.process().rirareBackgroundAutoShow;
    setChecked(menu, image.visible);
}

// Copies the caption, box and visibility of each label, grouped by pair, for
// createAllOverlapLists. Templates are included, so a box's position in its list equals the
// element's position in its family. The boxes are a snapshot and do not follow labels moved later.
PairLabels pairLabelBoxes(const GraphScene &scene)
{
    PairLabels boxes;
    for (int p = 0; p < 4; ++p)
        for (const GraphElement &e : scene.elements(pairFamilies(p).label))
            boxes[size_t(p)].append({e.caption, e.left, e.top, e.width, e.height, e.visible});
    return boxes;
}

// Gives each overlap list a numbered marker with a shadow and returns one legend line per list, in
// the same order. With no lists it returns an empty legend, by which the window knows to hide it.
QStringList printoverlaplists(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    const RirareProcess &process = ctx.process();
    // Old copies go first, so that the marker of list n gets index n.
    scene.unloadRunTime(kOverlap);
    scene.unloadRunTime(kOverlapShadow);
    const GraphElement &template0 = scene.at(pairFamilies(0).label);
    QStringList legend;
    const QList<QStringList> &lists = ctx.state.overlaps.lists();
    for (qsizetype n = 0; n < lists.size(); ++n) {
        // The first list uses the template and later ones load a copy: list 0 is captioned *1 and
        // list 1 is captioned *2.
        GraphElement &marker = n > 0 ? scene.load(kOverlap) : scene.at(kOverlap);
        GraphElement &shadow = n > 0 ? scene.load(kOverlapShadow) : scene.at(kOverlapShadow);
        marker.caption = QStringLiteral("*") + QString::number(n + 1);
        marker.visible = true;
        marker.foreColour = process.graphMessageColour;
        marker.fontSize = GraphScene::readableSize(template0.fontSize, ctx.state.height);
        marker.fontName = template0.fontName;
        scene.autoSize(marker);
        shadow.caption = marker.caption;
        shadow.foreColour = 0xFFFFFF - marker.foreColour;
        shadow.visible = true;
        shadow.fontSize = marker.fontSize;
        shadow.fontName = marker.fontName;
        scene.autoSize(shadow);
        // Each caption found moves the marker again, so it ends on the label of the last one
        // found: for A, B and C that is C's label. Within one caption the first pair that has it
        // decides.
        for (const QString &caption : lists[n]) {
            for (int p = 0; p < 4; ++p) {
                const QList<GraphElement> labels = scene.elements(pairFamilies(p).label);
                // Labels left of the window are passed over, so the marker is not placed on one
                // that has been parked there.
                const auto found = std::find_if(labels.begin(), labels.end(),
                    [&](const GraphElement &e) { return e.caption == caption && e.left >= 0; });
                if (found == labels.end())
                    continue;
                // The shadow lies one pixel off for a label of the first pair and two pixels off
                // for the later pairs.
                const double offset = (p == 0 ? 1 : 2) * kTwipsPerPixel;
                marker.left = found->left;
                marker.top = found->top;
                shadow.left = found->left + offset;
                shadow.top = found->top + offset;
                break;
            }
        }
        const QString line = overlapLegendLine(ctx.state.overlaps, int(n));
        marker.tooltip = line;
        legend.append(line);
    }
    // Called after the markers are loaded, because it ends in setZorder, which must raise them
    // above the labels.
    Remove_Overlap_CoI(ctx);
    return legend;
}

// Hides the label, shadow and circles of each item in an overlap list, leaving the marker in their
// place. A caption is looked up pair by pair and the search stops at the first pair that has it.
// With no lists the call only restacks the layers.
void Remove_Overlap_CoI(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    for (const QStringList &list : ctx.state.overlaps.lists()) {
        for (const QString &caption : list) {
            for (int p = 0; p < 4; ++p) {
                const PairFamilies &f = pairFamilies(p);
                QList<GraphElement> &labels = scene.elements(f.label);
                const auto found = std::find_if(
                    labels.begin(), labels.end(), [&](const GraphElement &e) { return e.caption == caption; });
                if (found == labels.end())
                    continue;
                // The label's index also finds its shadow and circles. For index 3 in the second
                // pair, shadow 3 of that pair is hidden, and circle 3 of a set whose cofIPair is
                // 2. The count checks cover families with fewer elements.
                const int i = found->index;
                found->visible = false;
                if (i < scene.count(f.shadow))
                    scene.at(f.shadow, i).visible = false;
                for (int s = 0; s < 2; ++s)
                    if (ctx.process().cofIPair[size_t(s)] == p + 1 && i < scene.count(kCircleFamilies[s]))
                        scene.at(kCircleFamilies[s], i).visible = false;
                break;
            }
        }
    }
    setZorder(ctx);
}

void storeVisibleGraphObjects(PlotContext &ctx)
{
    // The item's elements: labels, shadows, pair lines and their ends, circles, benchmarks.
    // A pair line counts wherever it lies; the others only when placed on the window.
    QStringList families;
    for (int p = 0; p < 4; ++p) {
        const PairFamilies &f = pairFamilies(p);
        families << f.label << f.shadow << f.benchmark;
        if (p > 0)
            families << f.line << f.endBlob;
    }
    for (const QString &family : kCircleFamilies)
        families << family;
    // Emptied first, so that the record describes the latest drawing alone.
    ctx.state.visibleSnapshot.clear();
    for (const QString &family : families) {
        // Lines are placed by their end points and not by left and top, so the position test below
        // would say nothing about them. The line ends start with endOfLine and are tested like the
        // other elements.
        const bool line = family.startsWith(QLatin1String("lineRound"));
        for (const GraphElement &e : ctx.scene.elements(family))
            if (e.visible && (line || (e.left >= 0 && e.top >= 0)))
                ctx.state.visibleSnapshot.insert({family, e.index});
    }
}

}  // namespace tallix::rirare
