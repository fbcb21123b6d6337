/*
 * Checks how the text and graph areas of the voting window are kept as fractions of the frame and
 * turned back into rectangles. storedLayout and storeLayout are the two directions, and
 * repairTwipsGraphArea first brings a graph area stored as lengths into fractions. The remaining
 * tests cover dragging a corner and the ready-made arrangements, which work on rectangles without
 * a process.
 */
#include "rirare/prefs/VoteLayout.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The frame has the size of the layout units, so expected positions can be written in those units
// without scaling.
const QSizeF kFrame(kLayoutWidth, kLayoutHeight);

TEST(VoteLayout, DefaultsOpenAsTheirFractionsOfTheFrame)
{
    const RirareProcess p = testing::samplePreferencesProcess();
    const VoteLayout layout = storedLayout(p, kFrame);
    // The fractions are stored as float, so positions are compared within half a unit.
    EXPECT_NEAR(layout.text.left(), 0.1 * kLayoutWidth, 0.5);
    EXPECT_NEAR(layout.text.right(), 0.9 * kLayoutWidth, 0.5);
    EXPECT_NEAR(layout.text.bottom(), 0.5 * kLayoutHeight, 0.5);
    EXPECT_NEAR(layout.graph.top(), 0.6 * kLayoutHeight, 0.5);
    EXPECT_NEAR(layout.graph.bottom(), kLayoutHeight, 0.5);
}

TEST(VoteLayout, AGraphAreaInTwipsIsRepairedOnOpening)
{
    RirareProcess p = testing::samplePreferencesProcess();
    // A left edge of 1500 cannot be a fraction of the frame, which marks the area as lengths.
    p.chartAreaLeft = 1500;
    p.chartAreaHeight = 0.4f;
    EXPECT_TRUE(repairTwipsGraphArea(p, kFrame));
    EXPECT_FLOAT_EQ(p.chartAreaLeft, float(100 / kLayoutWidth));
    // The stored height of 0.4 is subtracted as a length, not as a fraction of the frame.
    EXPECT_FLOAT_EQ(p.chartAreaTop, float((kLayoutHeight / 2 - 0.4 - 300) / kLayoutHeight));
    // The repaired values are fractions, so a second call finds nothing to do and reports false.
    EXPECT_FALSE(repairTwipsGraphArea(p, kFrame));
}

TEST(VoteLayout, StoredFractionsStayWithinTheFrame)
{
    RirareProcess p = testing::samplePreferencesProcess();
    // Dragged past the edges, the rectangles are kept inside with their size.
    VoteLayout moved{QRectF(-500, -200, 2000, 1000), QRectF(7000, 5000, 3000, 9000)};
    storeLayout(p, moved, kFrame);
    for (float v : {p.textAreaLeft,
             p.textAreaTop,
             p.chartAreaLeft,
             p.chartAreaTop,
             p.chartAreaWidth,
             p.chartAreaHeight}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
    EXPECT_FLOAT_EQ(p.textAreaLeft, 0);
    // The area is shifted, not cropped: its left edge moves from -500 to 0 and the width stays
    // 2000.
    EXPECT_FLOAT_EQ(p.textAreaWidth, float(2000 / kLayoutWidth));
    // A height of 9000 does not fit into the frame, so here the size is cut to the full height.
    EXPECT_FLOAT_EQ(p.chartAreaHeight, 1);
    // A saved layout opens as it was stored.
    const VoteLayout again = storedLayout(p, kFrame);
    EXPECT_NEAR(again.text.width(), 2000, 0.5);
    // The graph area reached past the right side and now ends exactly on it.
    EXPECT_NEAR(again.graph.left() + again.graph.width(), kLayoutWidth, 0.5);
}

TEST(VoteLayout, CornersFollowThePointerNoCloserThanTheMinimum)
{
    const QRectF r(1000, 1000, 2000, 1000);
    // The top-left corner pulled past the top-right one stops short of it; its top still follows.
    const QRectF pulled = moveCorner(r, 0, QPointF(5000, 500), kFrame);
    EXPECT_EQ(pulled.right(), 3000);
    EXPECT_EQ(pulled.left(), 3000 - kLayoutMinSide);
    EXPECT_EQ(pulled.top(), 500);
    // The bottom-right corner pulled out of the window stops at its edge.
    const QRectF out = moveCorner(r, 2, QPointF(99999, 99999), kFrame);
    EXPECT_EQ(out.right(), kLayoutWidth);
    EXPECT_EQ(out.bottom(), kLayoutHeight);
    // The corner opposite the dragged one must not move.
    EXPECT_EQ(out.topLeft(), r.topLeft());
}

TEST(VoteLayout, TemplatesPlaceBothAreas)
{
    const VoteLayout sides = layoutTemplate(LayoutTemplate::LeftToRight, kFrame);
    // The rectangles are built from two corners, not from a corner and a size. Side by side, the
    // areas keep a gap of 200, 100 on either side of the middle.
    EXPECT_EQ(sides.text, QRectF(QPointF(100, 100), QPointF(kLayoutWidth / 2 - 100, kLayoutHeight - 800)));
    EXPECT_EQ(sides.graph,
        QRectF(QPointF(kLayoutWidth / 2 + 100, 100), QPointF(kLayoutWidth - 200, kLayoutHeight - 800)));
    const VoteLayout stacked = layoutTemplate(LayoutTemplate::TopToBottom, kFrame);
    EXPECT_EQ(stacked.text.bottom(), kLayoutHeight / 2 - 400);
    EXPECT_EQ(stacked.graph.top(), kLayoutHeight / 2 - 300);
}

}  // namespace
}  // namespace tallix::rirare
