/*
 * Turns the results of the items that take part in a pair into points of the axis box and stands
 * their labels, shadows, markers, circles and line ends there. plotPair has the pair's data
 * gathered first, then loads one item's elements, places them and sets their stacking, and ends
 * with the titles, the menu entry and the shown flag. Pairs have to be drawn in ascending order: a
 * later pair's lines start at the labels of the pair before, and its names are appended to the
 * titles the first pair set. The scene carries the elements between the calls, and the state
 * carries the vertical title.
 */
#include "rirare/graph/forms/PairPlotter.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"

#include <QAction>
#include <QHash>

namespace tallix::rirare {

namespace {

// heightTwips: the graph's height, which the letters grow with where they would be too small.
void applyItemFont(GraphElement &e, const FontSpec &font, double heightTwips)
{
    // Without a font name the letters are Arial and bold, whatever the bold flag says; without a
    // size they start from 12 points.
    e.fontName = font.name.isEmpty() ? QStringLiteral("Arial") : font.name;
    e.fontSize = GraphScene::readableSize(font.size > 0 ? font.size : 12, heightTwips);
    e.bold = font.name.isEmpty() ? true : font.bold;
    e.italic = font.italic;
    e.strikethrough = font.strikethrough;
    e.underline = font.underline;
}

// An empty name or a size of 0 keeps what the element already has. The cap comes last, so it
// limits an inherited size too: 36 points under a cap of 28 become 28.
void applyTitleFont(GraphElement &e, const FontSpec &font, double cap)
{
    e.foreColour = font.colour;
    if (!font.name.isEmpty())
        e.fontName = font.name;
    if (font.size > 0)
        e.fontSize = font.size;
    e.fontSize = qMin(e.fontSize, cap);
    e.bold = font.bold;
    e.italic = font.italic;
}

// The colour of the last of the four bands whose limits hold the value, else fallback.
qint32 bandColour(const AssessmentDef &def, float value, qint32 fallback)
{
    qint32 colour = fallback;
    // Both limits are inclusive and the loop goes on after a match, so a value on a limit shared
    // by two bands takes the later band's colour.
    for (const ColourBand &band : def.bands)
        if (band.low <= value && value <= band.high)
            colour = band.colour;
    return colour;
}

// Assessments count from 1 and the screens from 0. A number outside 1 to 10 is pulled to the
// nearer end, so -1 reads the first entry.
const FontSpec &titleFontOf(const RirareProcess &process, int assessment)
{
    return process.screens[size_t(qBound(1, assessment, 10) - 1)].titleFont;
}

// The computed assessment has a title of its own in the graph data. Later pairs pass computedTitle
// as false and get its plain name from the list of assessments instead.
QString assessmentTitle(PlotContext &ctx, int assessment, bool computedTitle)
{
    if (assessment == kComputedAssessment && computedTitle)
        return ctx.state.data.multiplotTitle;
    return expandLookUps(ctx.process(), ctx.process().assessmentNames[size_t(qBound(1, assessment, 10) - 1)]);
}

// Stacks the graph title on the last horizontal line and the category line one title height above
// it. Captions and sizes are settled with the first pair; later pairs only take the positions
// again.
void placeTitles(PlotContext &ctx, bool firstPair)
{
    GraphScene &scene = ctx.scene;
    GraphElement &title = scene.at(QStringLiteral("graphTitle"));
    const GraphElement &top = scene.at(kHorizontalLine, scene.count(kHorizontalLine) - 1);
    if (firstPair) {
        title.caption = expandLookUps(ctx.process(), ctx.process().listTitle);
        title.width = 0.78125 * ctx.state.width;
        GraphScene::autoSize(title);
    }
    title.top = top.y1 - title.height;
    if (firstPair) {
        title.fontSize = qMin(title.fontSize, 42.0);
        GraphScene::autoSize(title);
    }
    GraphElement &category = scene.at(QStringLiteral("LabelCategory"));
    category.top = title.top - title.height;
    if (firstPair && !category.caption.isEmpty()) {
        QString caption = category.caption;
        // Widths are measured on a copy, so the element on the scene stays untouched until a size
        // is chosen. The caption is written back afterwards along with the size.
        const int size = shrinkToFit(caption, qMax(1, int(category.fontSize)), ctx.state.width,
            [&](const QString &text, int points) {
                GraphElement probe = category;
                probe.caption = text;
                probe.fontSize = points;
                GraphScene::autoSize(probe);
                return probe.width;
            });
        // The fitting works in whole points. Replacing the size only when it differs keeps a
        // fraction: 8.25 stays 8.25 when the answer is 8.
        if (size != int(category.fontSize))
            category.fontSize = size;
        category.caption = caption;
        GraphScene::autoSize(category);
    }
    category.left = (ctx.state.width - category.width) / 2;
}

}  // namespace

// Eight pixels are 120 twips, so letters 300 twips wide give a mark of 420 by 420. The probe goes
// through the same font rules as the item labels, which keeps marks and letters growing together.
QSizeF markSize(const RirareProcess &process, double heightTwips)
{
    GraphElement probe;
    applyItemFont(probe, process.itemPlotFont, heightTwips);
    const double t = GraphScene::textWidth(GraphScene::font(probe), QStringLiteral("W") + QChar(0x00B3));
    return {8 * kTwipsPerPixel + t, 8 * kTwipsPerPixel + t};
}

namespace {

// What one pair's items share while they are plotted.
struct PairPlot
{
    // The references point at what plotPair was given and at the table of families, so a PairPlot
    // is for use within that one call.
    PlotContext &ctx;
    int p;
    // The assessment on the vertical axis, counted from 1; b is the one on the horizontal axis.
    int a;
    int b;
    const PairFamilies &f;
    AxisBox box;
    PlotSteps steps;
    QString mark;
    QSizeF mark8;
};

// The benchmark marker of item k at the item's external data.
GraphElement &placeBenchmark(const PairPlot &pp, const RiskItem &item, int k, qsizetype upperA, qsizetype upperB,
    const GraphElement &label)
{
    const RirareProcess &process = pp.ctx.process();
    GraphElement &bench = pp.ctx.scene.at(pp.f.benchmark, k);
    // Numbers outside 1 to 9, such as the computed assessment's 10, have no external value and
    // count as 0.
    const auto benchmark = [&](int e) {
        return e >= 1 && e <= 9 ? item.benchmarkValues[size_t(e - 1)] : 0.0f;
    };
    // Values count from 1 and the axis from 0, hence the subtractions: a 3 where the upper is 5 is
    // plotted as 2 of 4.
    const QPointF bp = plotPoint(pp.box, pp.steps.x, pp.steps.y, propVal(benchmark(pp.b) - 1, float(upperB - 1)),
        propVal(benchmark(pp.a) - 1, float(upperA - 1)));
    bench.caption = QStringLiteral("A") + pp.mark;
    GraphScene::autoSize(bench);
    bench.left = bp.x() - bench.width / 2;
    bench.top = bp.y() - bench.height / 2;
    bench.foreColour =
        process.benchmarkWhiteBackground != 0 ? process.benchmarkTextColour : process.blobColours[size_t(pp.p)];
    // The tag keeps whether the marker goes with a label on the graph, even while automatic
    // display is off and the marker is hidden. The label must have its place before this is read.
    bench.tag = label.left > 0 ? QStringLiteral("1") : QStringLiteral("0");
    bench.visible = label.left > 0 && process.autoDisplayBenchmarks == 1;
    return bench;
}

// The circles of influence of item k, for each set shown on this pair; the benchmark marker takes
// the set's band colour.
void placeCircles(const PairPlot &pp, const RiskItem &item, const ItemPairData &data, int k, QPointF point,
    const GraphElement &label, GraphElement &bench)
{
    const RirareProcess &process = pp.ctx.process();
    for (int s = 0; s < 2; ++s) {
        // An assessment of 9 means the set is off. The assessment is a 0-based index here, while
        // the set's pair counts from 1.
        if (process.cofIAssessment[size_t(s)] == 9 || process.cofIPair[size_t(s)] != pp.p + 1)
            continue;
        const int c = process.cofIAssessment[size_t(s)];
        bench.tooltip = QString::number(item.benchmarkValues[size_t(qBound(0, c, 8))]);
        bench.backColour = bandColour(process.assessments[size_t(c)], item.benchmarkValues[size_t(qBound(0, c, 8))],
            bench.backColour);

        const QList<qint16> &spread = data.cofI[size_t(s)];
        const float v = roundOneDecimal(double(distributionMean(spread)) - 1);
        // A mean of 0 arrives here as -1. The circle then stays hidden with its tag at 0, though
        // the marker has already taken its colour and tooltip.
        if (v == -1)
            continue;
        GraphElement &circle = pp.ctx.scene.at(kCircleFamilies[s], k);
        const float fraction = propVal(v, float(spread.size() - 1) - 1);
        const int lo = process.cofISizes[0][size_t(s)];
        const int hi = process.cofISizes[1][size_t(s)];
        const double q = hi >= lo ? fraction : 1 - fraction;
        // Sizes are in units of 25 twips. With sizes 16 to 50 and a fraction of 0.25 the diameter
        // is 400 + 0.25 * 850 = 612.5. With the sizes swapped the fraction turns into 0.75 and the
        // diameter is 1037.5, so low scores get the large circles.
        double diameter = 25.0 * qMin(hi, lo) + q * 25.0 * qAbs(hi - lo);
        QPointF centre = point;
        QSizeF size(diameter, diameter);
        if (process.cofIFixedSize[size_t(s)] == 1) {
            size = pp.mark8;
            // On later pairs a fixed circle shares its centre and size with the end mark of the
            // pair line.
            if (pp.p > 0)
                centre = label.centre();
        }
        circle.width = size.width();
        circle.height = size.height();
        circle.left = centre.x() - circle.width / 2;
        circle.top = centre.y() - circle.height / 2;
        circle.fillStyle = 0;
        // The 1 taken off for the axis is added back, since the bands are matched against scores
        // counted from 1.
        circle.fillColour = bandColour(process.assessments[size_t(c)], v + 1, process.cofIBlobColour);
        circle.visible = true;
        circle.tag = QStringLiteral("1");
    }
}

// The pair line of item k from its label on the pair before (earlier: that pair's label index by
// item tag), hidden where either end lies off the graph.
void joinToEarlierLabel(const PairPlot &pp, int k, const GraphElement &label, const QHash<QString, int> &earlier)
{
    GraphScene &scene = pp.ctx.scene;
    const GraphState &state = pp.ctx.state;
    const RirareProcess &process = pp.ctx.process();
    GraphElement &line = scene.at(pp.f.line, k);
    GraphElement &blob = scene.at(pp.f.endBlob, k);
    const auto from = earlier.constFind(label.tag);
    const QPointF end = label.centre();
    const QPointF start =
        from == earlier.constEnd() ? QPointF(-1, -1) : scene.at(pairFamilies(pp.p - 1).label, *from).centre();
    const auto inside = [&](QPointF q) {
        return q.x() >= 0 && q.x() <= state.width && q.y() >= 0 && q.y() <= state.height;
    };
    if (from == earlier.constEnd() || !inside(start) || !inside(end)) {
        // An item that the pair before lacks still owns line and end mark k, so they are hidden
        // and parked outside rather than left out.
        line.x1 = line.x2 = line.y1 = line.y2 = -10000;
        blob.left = blob.top = -10000;
        line.visible = blob.visible = false;
        return;
    }
    line.x2 = end.x();
    line.y2 = end.y();
    line.x1 = start.x();
    line.y1 = start.y();
    line.borderColour = process.pairLineColours[size_t(pp.p - 1)];
    // The end mark is raised after the line, and plotPair raises the shadow and the label after
    // both, so the line runs in behind the letters.
    scene.bringToFront(line);
    line.visible = true;
    blob.width = pp.mark8.width();
    blob.height = pp.mark8.height();
    blob.left = end.x() - blob.width / 2;
    blob.top = end.y() - blob.height / 2;
    blob.borderColour = process.pairLineColours[size_t(pp.p - 1)];
    blob.fillColour = 0xFFFFFF;
    blob.fillStyle = 0;
    blob.visible = true;
    scene.bringToFront(blob);
}

// The axis titles: the first pair sets them, each later pair extends them with its marked names.
void placeAxisTitles(const PairPlot &pp, const GraphElement &vAxis)
{
    PlotContext &ctx = pp.ctx;
    GraphScene &scene = ctx.scene;
    GraphElement &across = scene.at(QStringLiteral("criteria2Label"));
    if (pp.p == 0) {
        // The vertical title is kept as text because it is painted turned on the window surface;
        // its label stays hidden.
        ctx.state.verticalTitle = assessmentTitle(ctx, pp.a, true);
        scene.at(QStringLiteral("criteria1Label")).visible = false;
        const GraphElement &lastV = scene.at(kVerticalLine, scene.count(kVerticalLine) - 1);
        across.left = vAxis.x1;
        across.width = lastV.x2 - vAxis.x1;
        applyTitleFont(across, titleFontOf(ctx.process(), pp.b), 28);
        across.caption = assessmentTitle(ctx, pp.b, true);
    } else {
        // Names are appended to what stands there, so drawing a pair twice without the first pair
        // in between would repeat them.
        ctx.state.verticalTitle += QStringLiteral("/") + assessmentTitle(ctx, pp.a, false) + pp.mark;
        across.caption += QStringLiteral("/") + assessmentTitle(ctx, pp.b, false) + pp.mark;
    }
    GraphScene::autoSize(across);
    placeTitles(ctx, pp.p == 0);
}

}  // namespace

void plotPair(PlotContext &ctx, const PlotPairs &pairs, int p, const PlotSteps &steps)
{
    RirareProcess &process = ctx.process();
    GraphScene &scene = ctx.scene;
    GraphState &state = ctx.state;
    const int a = pairs[size_t(2 * p)];
    const int b = pairs[size_t(2 * p + 1)];
    // Comes first because the distributions, the computed maximum and the not-found message used
    // below are read from this data.
    GetPairData(ctx.workshop, state.data, a, b, p, ctx.hooks.LoadPCADATA);

    const PairFamilies &f = pairFamilies(p);
    const GraphElement vAxis = scene.at(kVerticalLine);
    const GraphElement hAxis = scene.at(kHorizontalLine);
    const PairPlot pp{ctx, p, a, b, f, AxisBox{hAxis.x1, vAxis.y1, hAxis.x2, vAxis.y2}, steps, pairMark(p + 1),
        markSize(process, state.height)};
    // A setting other than 0 loads the line elements, but only a positive one draws them, and only
    // if the pair before was given.
    const bool makeLines = p > 0 && process.drawPairLines[size_t(p - 1)] != 0;
    const bool drawLines = p > 0 && process.drawPairLines[size_t(p - 1)] > 0 && pairGiven(pairs, p - 1);
    const bool withSource = p == 0 && state.multiplotMode
        && (process.multiplotSettings.kind == 1 || process.multiplotSettings.kind == 2);

    // A pair line joins one item's two labels: the earlier pair's label of the same item.
    QHash<QString, int> earlier;
    if (drawLines) {
        const QList<GraphElement> &previous = scene.elements(pairFamilies(p - 1).label);
        // Element 0 is the template and belongs to no item.
        for (qsizetype i = 1; i < previous.size(); ++i)
            earlier.insert(previous[i].tag, int(i));
    }

    int n = 1;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        // An item left out takes no number, so k runs without gaps and can fall behind i.
        if (!takesPart(process, i, a, b))
            continue;
        getItemIdentifier(process, i);
        const RiskItem &item = process.items[i];
        // The item's elements are all loaded before a reference to one is taken, because a growing
        // family may move its elements. Loading them whether or not they get used keeps k the same
        // item across the pair's families.
        scene.load(f.label);
        scene.load(f.shadow);
        if (p > 0)
            scene.load(f.benchmark);
        for (const QString &family : kCircleFamilies)
            scene.load(family).tag = QStringLiteral("0");
        if (p == 0)
            scene.load(f.benchmark);
        if (makeLines) {
            scene.load(f.line);
            scene.load(f.endBlob);
            if (state.menus.pairLines)
                state.menus.pairLines->setChecked(true);
        }
        const int k = n++;

        const ItemPairData &data = state.data.itemPairData[i];
        // A distribution has one entry more than its scale has points: six entries for five points
        // give an upper of 5.
        const qsizetype upperA = data.distributions[size_t(2 * p)].size() - 1;
        const qsizetype upperB = data.distributions[size_t(2 * p + 1)].size() - 1;
        const AxisValue vy = itemAxisValue(process, item, a, upperA, state.diversityMode, state.data.multiplotMax);
        const AxisValue vx = itemAxisValue(process, item, b, upperB, state.diversityMode, state.data.multiplotMax);
        const QPointF point =
            plotPoint(pp.box, steps.x, steps.y, propVal(vx.value, vx.maximum), propVal(vy.value, vy.maximum));

        GraphElement &label = scene.at(f.label, k);
        label.foreColour = process.blobColours[size_t(p)];
        applyItemFont(label, process.itemPlotFont, state.height);
        label.caption = item.identifierLetter + pp.mark;
        label.tag = QString::number(item.identifierIndex);
        scene.bringToFront(label);
        GraphScene::autoSize(label);
        // Centring needs the width and height that autoSize has just settled.
        label.top = point.y() - label.height / 2;
        label.left = point.x() - label.width / 2;
        label.visible = true;
        GraphElement &shadow = scene.at(f.shadow, k);
        setShadow(shadow, label);
        label.height = shadow.height;
        label.tooltip = labelTooltip(process, item, withSource);

        GraphElement &bench = placeBenchmark(pp, item, k, upperA, upperB, label);
        placeCircles(pp, item, data, k, point, label, bench);
        if (drawLines)
            joinToEarlierLabel(pp, k, label, earlier);
        // The shadow is raised before the label; the other order would lay it over the letters.
        scene.bringToFront(scene.at(f.shadow, k));
        scene.bringToFront(scene.at(f.label, k));
    }

    placeAxisTitles(pp, vAxis);
    // Set but not cleared here, so a message from one pair keeps the button through the later
    // ones.
    if (state.data.notFoundMessage != kNotFoundPrefix)
        state.infoButtonShown = true;
    if (QAction *menu = state.menus.hideShowRound[size_t(p)]) {
        menu->setEnabled(true);
        menu->setChecked(true);
    }
    state.pairShown[size_t(p)] = true;
}

}  // namespace tallix::rirare
