// Arranging the scale labels as a group.
#include "rirare/designer/ScaleArrangement.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Labels 300 twips high at these tops (left 1000, width 1500 unless given).
QList<ScreenRect> labelsAt(std::initializer_list<float> tops, std::initializer_list<float> widths = {})
{
    QList<ScreenRect> labels;
    auto w = widths.begin();
    for (float top : tops)
        labels.append({w != widths.end() ? *w++ : 1500.0F, 300, 1000, top});
    return labels;
}

QList<float> topsOf(const QList<ScreenRect> &labels)
{
    QList<float> tops;
    for (const ScreenRect &r : labels)
        tops.append(r.top);
    return tops;
}

TEST(ScaleArrangement, SpacingStepsFiftyTwipsAGap)
{
    EXPECT_EQ(topsOf(decreaseScaleSpacing(labelsAt({0, 500, 1000}))), (QList<float>{0, 450, 900}));
    EXPECT_EQ(topsOf(increaseScaleSpacing(labelsAt({0, 500, 1000}), 11520, 0)), (QList<float>{0, 550, 1100}));
    // Overlapping labels are left in place.
    EXPECT_EQ(topsOf(decreaseScaleSpacing(labelsAt({0, 200}))), (QList<float>{0, 200}));
    // A label that would pass the bottom (less the allowance) stops the whole command.
    EXPECT_EQ(topsOf(increaseScaleSpacing(labelsAt({0, 500, 1000}), 1400, 0)), (QList<float>{0, 550, 1100}));
    EXPECT_EQ(topsOf(increaseScaleSpacing(labelsAt({0, 500, 1000}), 1399, 0)), (QList<float>{0, 500, 1000}));
    EXPECT_EQ(topsOf(increaseScaleSpacing(labelsAt({0, 500, 1000}), 1999, 600)), (QList<float>{0, 500, 1000}));
}

TEST(ScaleArrangement, DistributeAndKeepApart)
{
    EXPECT_EQ(topsOf(distributeScaleVertically(labelsAt({0, 100, 1000}))), (QList<float>{0, 500, 1000}));
    EXPECT_EQ(topsOf(distributeScaleVertically(labelsAt({0, 100}))), (QList<float>{0, 100}));
    EXPECT_EQ(topsOf(keepScaleApart(labelsAt({0, 100, 200, 2000}))), (QList<float>{0, 350, 700, 2000}));
}

TEST(ScaleArrangement, AlignAndWidth)
{
    QList<ScreenRect> labels = labelsAt({0, 500, 1000}, {1500, 600, 2000});
    labels[1].left = 3000;
    const QList<ScreenRect> right = alignScaleRight(labels, 0);
    EXPECT_EQ(right[1].left, 1900);
    EXPECT_EQ(right[2].left, 500);
    const QList<ScreenRect> left = alignScaleLeft(labels, 1);
    EXPECT_EQ(left[0].left, 3000);
    EXPECT_EQ(left[2].left, 3000);
    const QList<ScreenRect> same = sameScaleWidth(labels, 2);
    EXPECT_EQ(same[0].width, 2000);
    EXPECT_EQ(same[1].left, 3000);
    // A reference outside the scale changes nothing.
    EXPECT_EQ(alignScaleLeft(labels, 3), labels);
}

}  // namespace
}  // namespace tallix::rirare
