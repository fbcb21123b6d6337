/*
 * Turns layers of a drawn graph on and off without drawing it again. The switches mostly flip the
 * visible flag of elements already in the scene and then bring the menu's check mark and the
 * process's own field into line, so these must change together. What may appear depends on what
 * the drawing left in the state and in the elements' tags. Short names differ: they are created
 * when switched on and unloaded when switched off.
 */
#include "rirare/graphwin/forms/GraphLayerSwitches.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/GraphLayers.h"

#include <QAction>

#include <algorithm>

namespace tallix::rirare {

void switchPairLines(PlotContext &ctx)
{
    RirareProcess &process = ctx.process();
    process.pairLinesShown = !process.pairLinesShown;
    ctx.state.menus.pairLines->setChecked(process.pairLinesShown);
    // Each end joins two neighbouring pairs and needs both on screen; its elements belong to the
    // families of the later pair. With pairs 1, 2 and 4 shown only end 0 gets its lines, because
    // ends 1 and 2 both need pair 3.
    for (int end = 0; end < 3; ++end) {
        const bool shown = process.pairLinesShown && ctx.state.pairShown[size_t(end)] && ctx.state.pairShown[size_t(end + 1)];
        const PairFamilies &f = pairFamilies(end + 1);
        for (const QString &family : {f.line, f.endBlob}) {
            QList<GraphElement> &list = ctx.scene.elements(family);
            for (qsizetype i = 1; i < list.size(); ++i)
                list[i].visible = shown;
        }
    }
}

namespace {

// Set s (0, 1) off when shown; else on when its pair is shown: the circles whose drawing placed
// them, or those on screen after the last drawing.
void flipCircleSet(PlotContext &ctx, size_t s, bool byTag)
{
    RirareProcess &process = ctx.process();
    QList<GraphElement> &circles = ctx.scene.elements(kCircleFamilies[s]);
    // Switching off needs no condition, so a set can be taken away even after its pair has gone.
    if (process.cofIShown[s] == 1) {
        for (qsizetype i = 1; i < circles.size(); ++i)
            circles[i].visible = false;
        ctx.state.menus.circleSet[s]->setChecked(false);
        process.cofIShown[s] = 0;
        return;
    }
    // Pairs count from 1 here and from 0 in pairShown. Without a valid pair on screen nothing
    // changes, the check mark included.
    const int pair = process.cofIPair[s];
    if (pair < 1 || pair > 4 || !ctx.state.pairShown[size_t(pair - 1)])
        return;
    for (qsizetype i = 1; i < circles.size(); ++i)
        circles[i].visible = byTag ? circles[i].tag.toInt() == 1
                                   : ctx.state.visibleSnapshot.contains({kCircleFamilies[s], int(i)});
    ctx.state.menus.circleSet[s]->setChecked(true);
    process.cofIShown[s] = 1;
}

}  // namespace

void switchCircleSet(PlotContext &ctx, int set)
{
    // Sets count from 1: set 1 is restored by tag, set 2 from the snapshot of visible elements.
    flipCircleSet(ctx, size_t(set - 1), set == 1);
    Remove_Overlap_CoI(ctx);
}

// Each set is flipped on its own, so with one on and the other off they change places, provided
// the pair of the one coming on is shown. Both go by tag here, and neither reads the snapshot.
void switchBothCircleSets(PlotContext &ctx)
{
    flipCircleSet(ctx, 0, true);
    flipCircleSet(ctx, 1, true);
    Remove_Overlap_CoI(ctx);
    storeVisibleGraphObjects(ctx);
}

void switchBackgroundPicture(PlotContext &ctx)
{
    QAction *menu = ctx.state.menus.backgroundPicture;
    const bool now = !menu->isChecked();
    menu->setChecked(now);
    GraphElement &picture = ctx.scene.at(QStringLiteral("bgndImage"));
    // Without a loaded picture the element stays invisible, though the menu is checked and the
    // overlays still give way.
    picture.visible = now && !picture.picture.isNull();
    // The picture and the overlays exclude each other; switching the picture off does not bring
    // the overlays back.
    if (now) {
        for (const QString &family : {QStringLiteral("overLayText"), QStringLiteral("overLayShape")})
            for (GraphElement &e : ctx.scene.elements(family))
                e.visible = false;
        ctx.state.menus.overlays->setChecked(false);
        ctx.process().overlaysShown = 0;
    }
}

void switchOverlays(PlotContext &ctx)
{
    RirareProcess &process = ctx.process();
    QList<GraphElement> &texts = ctx.scene.elements(QStringLiteral("overLayText"));
    QList<GraphElement> &shapes = ctx.scene.elements(QStringLiteral("overLayShape"));
    if (process.overlaysShown == 1) {
        for (GraphElement &e : texts)
            e.visible = false;
        for (GraphElement &e : shapes)
            e.visible = false;
        ctx.state.menus.overlays->setChecked(false);
        process.overlaysShown = 0;
    } else {
        // Shapes, texts and records belong together by index, and the shorter of the two element
        // lists sets the end. With 5 shapes, 4 texts and 2 records, indexes 0 to 3 are visited,
        // and 2 and 3 are skipped for want of a record.
        for (qsizetype i = 0; i < shapes.size() && i < texts.size(); ++i) {
            if (i >= qsizetype(process.overlays.size()) || !process.overlays[size_t(i)].visible)
                continue;
            const OverlayText &record = process.overlays[size_t(i)];
            GraphElement &text = texts[i];
            // Text, font and colour are copied from the record at each switching on, so a changed
            // record shows from then on.
            text.caption = record.text;
            text.fontName = record.fontName;
            text.fontSize = record.fontSize;
            text.bold = record.fontBold;
            text.italic = record.fontItalic;
            text.foreColour = record.foreColour;
            text.visible = true;
            shapes[i].visible = true;
        }
        ctx.state.menus.overlays->setChecked(true);
        ctx.state.menus.backgroundPicture->setChecked(false);
        ctx.scene.at(QStringLiteral("bgndImage")).visible = false;
        process.overlaysShown = 1;
    }
}

void switchBoundaries(PlotContext &ctx)
{
    RirareProcess &process = ctx.process();
    // Any value but 0 counts as shown and becomes 0; these families are switched whole, from
    // element 0.
    const bool shown = process.boundariesShown == 0;
    for (const QString &family : {QStringLiteral("boundaryHorizontal"), QStringLiteral("boundaryVertical")})
        for (GraphElement &bar : ctx.scene.elements(family))
            bar.visible = shown;
    process.boundariesShown = shown ? 1 : 0;
    ctx.state.menus.boundaries->setChecked(shown);
}

bool switchBenchmarks(PlotContext &ctx)
{
    RirareProcess &process = ctx.process();
    QAction *menu = ctx.state.menus.benchmarks;
    // The check mark decides the direction, not the process's field. The result tells whether the
    // benchmarks are now on.
    if (menu->isChecked()) {
        for (int p = 0; p < 4; ++p)
            for (GraphElement &e : ctx.scene.elements(pairFamilies(p).benchmark))
                e.visible = false;
        menu->setChecked(false);
        process.autoDisplayBenchmarks = 0;
        return false;
    }
    for (int p = 0; p < 4; ++p) {
        QList<GraphElement> &marks = ctx.scene.elements(pairFamilies(p).benchmark);
        // Only marks tagged 1 come on, although switching off clears all of them.
        for (qsizetype i = 1; i < marks.size(); ++i)
            if (marks[i].tag.toInt() == 1)
                marks[i].visible = true;
    }
    menu->setChecked(true);
    process.autoDisplayBenchmarks = 1;
    return true;
}

void switchShortNames(PlotContext &ctx, QAction *menu)
{
    if (!menu->isChecked()) {
        const RirareProcess &process = ctx.process();
        for (int p = 0; p < 4; ++p) {
            // A copy of the list, so that label stays valid while load() adds elements to the
            // scene.
            const QList<GraphElement> labels = ctx.scene.elements(pairFamilies(p).label);
            for (qsizetype i = 1; i < labels.size(); ++i) {
                const GraphElement &label = labels[i];
                if (!label.visible)
                    continue;
                // Narrowed to 16 bits for the comparison with identifierIndex; a label whose tag
                // matches no item gets no name.
                const qint16 tag = qint16(label.tag.toInt());
                const auto item = std::find_if(process.items.cbegin(), process.items.cend(),
                    [&](const RiskItem &r) { return r.identifierIndex == tag; });
                if (item == process.items.cend())
                    continue;
                GraphElement &name = ctx.scene.load(QStringLiteral("lbl_short"));
                name.caption = GetShortText(process, process.shortNameBox, item - process.items.cbegin());
                name.foreColour = label.foreColour;
                // The size has to be known first, as the name is centred on the label's height and
                // ends two pixels left of it. A label at top 300 with height 240 and a name 180
                // high give 300 + 120 - 90 = 330.
                GraphScene::autoSize(name);
                name.top = label.top + label.height / 2 - name.height / 2;
                name.left = label.left - 2 * kTwipsPerPixel - name.width;
                name.visible = true;
                ctx.scene.bringToFront(name);
            }
        }
    } else {
        ctx.scene.unloadRunTime(QStringLiteral("lbl_short"));
    }
    menu->setChecked(!menu->isChecked());
}

void showDiversityTitle(PlotContext &ctx, bool on)
{
    GraphElement &title = ctx.scene.at(QStringLiteral("itemTitle"));
    if (!on) {
        title.visible = false;
        return;
    }
    title.caption = QStringLiteral("Diversity Graph");
    title.left = title.top = 25;
    title.fontName = QStringLiteral("Tahoma");
    title.fontSize = 12;
    title.bold = true;
    title.autoSize = true;
    title.foreColour = ctx.process().graphMessageColour;
    // Sized only after the caption and the font are set, as both determine the extent.
    GraphScene::autoSize(title);
    title.visible = true;
    ctx.scene.bringToFront(title);
}

}  // namespace tallix::rirare
