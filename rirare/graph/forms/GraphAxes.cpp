/*
 * Builds the scale captions and grid lines of both axes from element 0 of each family, and paints
 * the vertical title as turned text. AxisLabels does the horizontal axis first and the vertical
 * second, handing the same multiplotMax to buildScale for both. The axis lines must already be
 * placed, because every caption and grid line is offset from them. The title becomes entries of
 * scene.surface, one per column, instead of an element.
 */
#include "rirare/graph/forms/GraphAxes.h"

#include "common/Prompt.h"
#include "rirare/graph/GraphTexts.h"
#include "rirare/results/ItemTexts.h"

namespace tallix::rirare {

namespace {

// The result is false in every case, so AxisLabels can return this call directly. ShuttingDown is
// set before the callback so that code run by closeWindow already sees it.
bool noPoints(PlotContext &ctx, int assessment, const std::function<void()> &closeWindow)
{
    prompt().msgBox(QStringLiteral("You need to define voting points for Assessment ") + QString::number(assessment),
        Msg::OkOnly, QStringLiteral("rirare"));
    ctx.state.ShuttingDown = true;
    if (closeWindow)
        closeWindow();
    return false;
}

void horizontalScale(PlotContext &ctx, const AxisScale &scale, bool isSkew, int c2)
{
    GraphScene &scene = ctx.scene;
    // Both axis lines are copied, because the loop below loads more vertical lines and a list that
    // grows may move its elements.
    const GraphElement vAxis = scene.at(kVerticalLine);
    const GraphElement hAxis = scene.at(kHorizontalLine);
    const int n = scale.steps;
    const double step = double(scale.step);
    // Labels one step apart keep a gap of 250 twips before autoSize: a step of 1500 gives a width
    // of 1250.
    const double w = step - 250;
    GraphElement &first = scene.at(kXAxisLabel);
    first.caption = scale.texts.value(0);
    first.width = w;
    first.top = hAxis.y1 + 100;
    first.alignment = Qt::AlignHCenter;
    // With the axis at 1000 and a step of 1500, the skew label starts at 1125 and fills the middle
    // of the band from 1000 to 2500. Otherwise it starts at 375 and is centred on the axis.
    first.left = isSkew ? vAxis.x1 + 125 : vAxis.x1 - w / 2;
    first.visible = true;
    GraphScene::autoSize(first);
    for (int k = 1; k <= n; ++k) {
        GraphElement &label = scene.load(kXAxisLabel);
        label.caption = scale.texts.value(k);
        GraphElement &line = scene.load(kVerticalLine);
        line.x1 = vAxis.x1 + k * step;
        line.x2 = vAxis.x2 + k * step;
        line.visible = true;
        // Index k is the label just loaded only because AxisLabels unloads the earlier copies
        // first.
        GraphElement &l = scene.at(kXAxisLabel, k);
        l.visible = true;
        l.width = w;
        l.alignment = Qt::AlignHCenter;
        l.left = isSkew ? line.x1 : line.x1 - w / 2;
        GraphScene::autoSize(l);
    }
    GraphElement &last = scene.at(kXAxisLabel, n);
    // The last label reaches the window's edge. With w at 1250 and last.left at 9000 it moves to
    // 8375 if the label before ends short of that point; otherwise it stays and its width becomes
    // 625.
    if (last.left + last.width >= ctx.state.width && n > 0) {
        const GraphElement &before = scene.at(kXAxisLabel, n - 1);
        if (before.left + before.width < last.left - w / 2)
            last.left -= w / 2;
        else
            last.width = w / 2;
        last.alignment = Qt::AlignRight;
        GraphScene::autoSize(last);
    }
    // In the skew layout label n starts on the last grid line, past the last band.
    if (isSkew && c2 == kComputedAssessment)
        last.visible = false;
}

void verticalScale(PlotContext &ctx, const AxisScale &scale, bool isSkew, int c1)
{
    GraphScene &scene = ctx.scene;
    const GraphElement vAxis = scene.at(kVerticalLine);
    const GraphElement hAxis = scene.at(kHorizontalLine);
    const int n = scale.steps;
    const double step = double(scale.step);
    // Half a step upwards puts a skew label in the middle of its band, since y grows downwards.
    const double skewLift = isSkew ? step / 2 : 0;
    // The label takes two thirds of the space left of the axis and ends 20 twips before it: an
    // axis at 1500 gives width 1000 and left 480.
    const auto alignAcross = [&](GraphElement &label) {
        label.alignment = Qt::AlignRight;
        label.width = vAxis.x2 * 2 / 3;
        label.left = vAxis.x2 - label.width - 20;
        label.wordWrap = true;
        GraphScene::autoSize(label);
    };
    scene.at(kYAxisLabel).caption = scale.texts.value(0);
    scene.at(kYAxisLabel).visible = true;
    for (int k = 1; k <= n; ++k) {
        GraphElement &label = scene.load(kYAxisLabel);
        label.caption = scale.texts.value(k);
        GraphElement &line = scene.load(kHorizontalLine);
        GraphElement &l = scene.at(kYAxisLabel, k);
        l.visible = true;
        GraphScene::autoSize(l);
        l.top = vAxis.y2 - k * step - l.height / 2 - skewLift;
        alignAcross(scene.at(kYAxisLabel, k - 1));
        line.y1 = hAxis.y1 - k * step;
        line.y2 = hAxis.y2 - k * step;
        line.visible = true;
    }
    // The loop aligns label k - 1, so the last one is still to do.
    alignAcross(scene.at(kYAxisLabel, n));
    const double top = roundHalfEven(vAxis.y1);
    const double bottom = roundHalfEven(vAxis.y2);
    GraphElement &last = scene.at(kYAxisLabel, n);
    last.top = top - last.height / 2;
    // The tops are set again from the grid lines, because alignAcross resized these labels after
    // their first placing.
    for (int k = 1; k < n; ++k) {
        GraphElement &l = scene.at(kYAxisLabel, k);
        l.top = scene.at(kHorizontalLine, k).y1 - l.height / 2 - skewLift;
    }
    GraphElement &first = scene.at(kYAxisLabel);
    first.top = isSkew ? bottom - first.height / 2 - step / 2 : bottom - first.height;
    if (n >= 1) {
        const GraphElement &one = scene.at(kYAxisLabel, 1);
        // When label 1 reaches down to label 0, label 0 keeps only its lower half: top 6000 and
        // height 400 become 6200 and 200, with the bottom still at 6400.
        if (one.top + one.height >= first.top && n > 1) {
            first.top += first.height / 2;
            first.height /= 2;
        }
        const GraphElement &below = scene.at(kYAxisLabel, n - 1);
        if (last.top + last.height >= below.top && n > 1)
            last.height /= 2;
    }
    if (isSkew && c1 == kComputedAssessment)
        last.visible = false;
}

}  // namespace

// Only the x labels are unloaded here. The y labels and grid lines must be cleared beforehand, as
// drawGraph does through removeExistingControls.
bool AxisLabels(PlotContext &ctx, const PlotPairs &pairs, bool isSkew, const std::function<void()> &closeWindow)
{
    ctx.workshop.info(QStringLiteral("Drawing Graph Labels"));
    GraphScene &scene = ctx.scene;
    scene.unloadRunTime(kXAxisLabel);
    const int h = horizontalScaleAssessment(pairs);
    const int v = verticalScaleAssessment(pairs);
    const GraphElement vAxis = scene.at(kVerticalLine);
    const GraphElement hAxis = scene.at(kHorizontalLine);
    float &maximum = ctx.state.data.multiplotMax;
    const AxisScale across =
        buildScale(ctx.process(), h, true, isSkew, ctx.state.diversityMode, hAxis.x2 - hAxis.x1, maximum);
    if (across.steps <= 0)
        return noPoints(ctx, h, closeWindow);
    horizontalScale(ctx, across, isSkew, pairs[1]);
    const AxisScale up =
        buildScale(ctx.process(), v, false, isSkew, ctx.state.diversityMode, vAxis.y2 - vAxis.y1, maximum);
    if (up.steps <= 0)
        return noPoints(ctx, v, closeWindow);
    verticalScale(ctx, up, isSkew, pairs[0]);
    return true;
}

void printAxisLabelAll(PlotContext &ctx, const QString &text, int criteria, double y1, double y2, double x)
{
    ctx.workshop.info(QStringLiteral("Setting Axis Labels"));
    QString title = expandLookUps(ctx.process(), text);
    if (title.startsWith(QLatin1Char('/')))
        title.remove(0, 1);
    // criteria counts from 0. A value of 9 takes screen 0, -2 is raised to 0 and 12 is lowered to
    // 9.
    const int index = criteria == 9 ? 0 : qBound(0, criteria, 9);
    const FontSpec &style = ctx.process().screens[size_t(index)].titleFont;
    const int size = qMin(roundHalfEven(style.size), 28);
    const QFont font = GraphScene::font(style.name.left(32), qMax(1, size), style.bold, style.italic);
    const QStringList lines =
        cutTitleLines(title, [&](const QString &line) { return GraphScene::textWidth(font, line); }, 8000);
    const double lineHeight = GraphScene::textHeight(font);
    for (qsizetype c = 0; c < lines.size(); ++c) {
        GraphScene::SurfaceText line;
        line.text = lines[c];
        line.font = font;
        line.colour = style.colour;
        line.width = GraphScene::textWidth(font, lines[c]);
        line.height = lineHeight;
        line.x = x + double(c) * lineHeight;
        // The turned text starts at its lower end. With y1 7000, y2 1000 and a width of 2000 it
        // starts at 5000 and runs up to 3000, centred on 4000.
        line.y = y2 + (y1 - y2) / 2 + line.width / 2;
        ctx.scene.surface.append(line);
    }
}

}  // namespace tallix::rirare
