/*
 * Checks how PlanVotePictures turns a vote definition, a chart slot and a slide size into named
 * picture places and a number of slide copies. Each test fills a VoteDefinition, asks for a plan
 * with the shared slot and slide, and compares the result with hand-worked boxes. Pictures on the
 * chart's own slide come first in the plan and those for the copies follow, so the tests address
 * them by index.
 */
#include "tallyout/SlidePictures.h"

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

const QSizeF kSlide(720, 540);

// The fractions scale to kSlide as left 0.25 * 720 = 180, top 0.2 * 540 = 108, width 0.5 * 720 =
// 360 and height 0.5 * 540 = 270, the box the tests expect.
formats::ZazudeChartSlot slot()
{
    return {QStringLiteral("q.tlx"), 0.5f, 0.5f, 0.25f, 0.2f};
}

// Compares with a tolerance because the slot's fractions are floats, and 0.2f is not exactly 0.2.
void expectBox(const QRectF &a, const QRectF &b)
{
    EXPECT_NEAR(a.left(), b.left(), 0.01);
    EXPECT_NEAR(a.top(), b.top(), 0.01);
    EXPECT_NEAR(a.width(), b.width(), 0.01);
    EXPECT_NEAR(a.height(), b.height(), 0.01);
}

TEST(SlidePictures, ANormalVoteIsOnePictureAtTheSlotScaledToTheSlide)
{
    formats::VoteDefinition def;
    def.VoteType = 2;
    const VotePictures plan = PlanVotePictures(def, slot(), 0, 1, {}, kSlide, {});
    EXPECT_EQ(plan.copies, 0);
    ASSERT_EQ(plan.pictures.size(), 1);
    EXPECT_EQ(plan.pictures[0].name, QStringLiteral("tallix chart 1"));
    expectBox(plan.pictures[0].box, QRectF(180, 108, 360, 270));
}

TEST(SlidePictures, RatingItemsStandAtTheirAreasAndExpandOntoCopies)
{
    formats::VoteDefinition def;
    def.VoteType = 7;
    def.RateItemCount = 4;
    // Each item takes a quarter of the slot's height, so item k stands at 108 + 67.5 * k.
    for (int k = 0; k < 4; ++k)
        def.RateBoxes.append({0.0f, 0.25f * k, 1.0f, 0.25f});
    VotePictures plan = PlanVotePictures(def, slot(), 0, 5, {}, kSlide, {});
    ASSERT_EQ(plan.pictures.size(), 4);
    EXPECT_EQ(plan.copies, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(plan.pictures[k].name, QStringLiteral("tallix chart 1") + QChar(u'B' + k));
        EXPECT_EQ(plan.pictures[k].chart, k + 1);
        expectBox(plan.pictures[k].box, QRectF(180, 108 + 67.5 * k, 360, 67.5));
    }
    InsertOptions expand;
    expand.expandRating = true;
    plan = PlanVotePictures(def, slot(), 0, 5, {}, kSlide, expand);
    EXPECT_EQ(plan.copies, 4);
    ASSERT_EQ(plan.pictures.size(), 8);
    // The four item pictures keep indexes 0 to 3; copy j adds one picture of the whole slot at
    // index 4 + j, on slide j + 1.
    for (int j = 0; j < 4; ++j) {
        const PicturePlace &p = plan.pictures[4 + j];
        EXPECT_EQ(p.chart, 0);
        EXPECT_EQ(p.slide, j + 1);
        EXPECT_EQ(p.series, j);
        EXPECT_EQ(p.name, QStringLiteral("tallix chart 1E"));
        expectBox(p.box, QRectF(180, 108, 360, 270));
    }
}

TEST(SlidePictures, SequenceViewsByDisplaySettingAndExpansion)
{
    formats::VoteDefinition def;
    def.VoteType = 2;
    def.VoteKind = 2;
    def.SequenceIterations = 3;
    for (const int display : {0, 1}) {
        def.SequenceDisplay = qint16(display);
        const VotePictures plan = PlanVotePictures(def, slot(), 0, 5, {}, kSlide, {});
        ASSERT_EQ(plan.pictures.size(), 1);
        EXPECT_EQ(plan.pictures[0].chart, display);
        EXPECT_EQ(plan.pictures[0].name, QStringLiteral("tallix chart 1"));
    }
    def.SequenceDisplay = 2;
    VotePictures plan = PlanVotePictures(def, slot(), 0, 5, {}, kSlide, {});
    ASSERT_EQ(plan.pictures.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(plan.pictures[k].name, QStringLiteral("tallix chart 1") + QChar(u'C' + k));
        // Three iterations share the slot's width: 360 / 3 = 120 each.
        expectBox(plan.pictures[k].box, QRectF(180 + 120 * k, 108, 120, 270));
    }
    def.VoteType = 4;
    InsertOptions expand;
    expand.expandSequence = true;
    def.SequenceDisplay = 0;
    plan = PlanVotePictures(def, slot(), 0, 5, {}, kSlide, expand);
    EXPECT_EQ(plan.copies, 2);
    ASSERT_EQ(plan.pictures.size(), 5);
    // With this vote type the views are stacked instead: 270 / 3 = 90 high, the second at 108 + 90
    // = 198.
    expectBox(plan.pictures[1].box, QRectF(180, 198, 360, 90));
    EXPECT_EQ(plan.pictures[3].chart, 1);
    EXPECT_EQ(plan.pictures[3].slide, 1);
    EXPECT_EQ(plan.pictures[4].chart, 0);
    EXPECT_EQ(plan.pictures[4].slide, 2);
    EXPECT_EQ(plan.pictures[4].name, QStringLiteral("tallix chart 1E"));
}

}  // namespace
