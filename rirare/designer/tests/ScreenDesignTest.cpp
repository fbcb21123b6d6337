// The designer's rules: grid snapping, the default layout, scale captions through Insert,
// Remove and the write-back, picture paths, the bar under a press and the drag limits.
#include "rirare/designer/ScreenDesign.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

TEST(ScreenDesign, SnapsToTheNearestMultipleWithHalvesToEven)
{
    struct Case
    {
        double value, step, expected;
    };
    // Ties go to the even multiple: 600 / 400 = 1.5 rounds to 2 and gives 800, and 1000 / 400 =
    // 2.5 also rounds to 2. Only 390 and -210 are not ties.
    for (const Case &c : {Case{390, 400, 400}, Case{200, 400, 0}, Case{600, 400, 800}, Case{1000, 400, 800},
             Case{3000, 400, 3200}, Case{2600, 400, 2400}, Case{-210, 200, -200}}) {
        EXPECT_EQ(snapToStep(c.value, c.step), c.expected) << c.value << " by " << c.step;
    }
}

TEST(ScreenDesign, ResetPutsAFivePointScaleBetweenAFifthAndTwoFifthsOfTheHeight)
{
    AssessmentScreen s;
    s.voteKind = VoteKind::Scale;
    s.graphType = 0;
    // A mark to show what the reset leaves alone: the item's height stays 777 while its left and
    // width are set. The graph type 0 becomes 3 for a scale but is kept for a balance.
    s.itemRect.height = 777;
    resetScreenLayout(s, 19200, 10800, 5);
    // Four gaps share a fifth of the height: 0.2 / 4 = 0.05, or 540, so the tops run from 2160 to
    // 4320.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(s.optionRects[size_t(i)].top, float((0.2 + 0.05 * i) * 10800)) << i;
    EXPECT_EQ(s.optionRects[5], ScreenRect{});
    EXPECT_FLOAT_EQ(s.chartRect.top, 0.55f * 10800);
    EXPECT_FLOAT_EQ(s.chartRect.top + s.chartRect.height, 0.95f * 10800);
    EXPECT_EQ(s.graphType, 3);
    EXPECT_FLOAT_EQ(s.itemRect.height, 777);
    EXPECT_FLOAT_EQ(s.itemRect.left, 1920);
    EXPECT_FLOAT_EQ(s.itemRect.width, 15360);
    // The prompt sits between the two balance items.
    EXPECT_LT(s.balanceItemRects[0].top, s.promptRect.top);
    EXPECT_LT(s.promptRect.top, s.balanceItemRects[1].top);
    EXPECT_FLOAT_EQ(s.voteWindowLeft, 0.46f);
    EXPECT_FLOAT_EQ(s.voteWindowTop, 0.9f);

    AssessmentScreen balance;
    balance.voteKind = VoteKind::Balance;
    balance.graphType = 0;
    resetScreenLayout(balance, 19200, 10800, 2);
    EXPECT_EQ(balance.graphType, 0);
}

TEST(ScreenDesign, InsertAndRemoveMoveTextsNotPlaces)
{
    const QStringList lowHigh{QStringLiteral("1. Low"), QStringLiteral("2. High")};
    // The new label goes in after the selected index and the labels behind it are renumbered, so
    // "2. High" turns into "3. High".
    EXPECT_EQ(insertScalePoint(lowHigh, 0),
        (QStringList{QStringLiteral("1. Low"), QStringLiteral("2. Enter scale value here"), QStringLiteral("3. High")}));
    EXPECT_EQ(insertScalePoint(lowHigh, 1),
        (QStringList{QStringLiteral("1. Low"), QStringLiteral("2. High"), QStringLiteral("3. Enter scale value here")}));
    // A text holding digits of its own number keeps them.
    EXPECT_EQ(insertScalePoint({QStringLiteral("1. a"), QStringLiteral("2. 20-30%")}, 0).last(),
        QStringLiteral("3. 20-30%"));
    const QStringList abc{QStringLiteral("1. a"), QStringLiteral("2. b"), QStringLiteral("3. c")};
    EXPECT_EQ(removeScalePoint(abc, 1), (QStringList{QStringLiteral("1. a"), QStringLiteral("2. c")}));
    // Refusals and selections that name no label change nothing.
    QStringList ten;
    // Ten labels are the upper limit and two the lower: inserting into ten and removing from two
    // both return the list unchanged.
    for (int i = 0; i < 10; ++i)
        ten.append(scaleCaption(i, QStringLiteral("p")));
    EXPECT_EQ(insertScalePoint(ten, 3), ten);
    EXPECT_EQ(removeScalePoint(lowHigh, 0), lowHigh);
    EXPECT_EQ(insertScalePoint(abc, 3), abc);
    EXPECT_EQ(removeScalePoint(abc, -1), abc);
    // A selection is kept only while it is below the count: with 3 labels, index 2 stays and 4
    // becomes -1.
    EXPECT_EQ(keptSelection(4, 3), -1);
    EXPECT_EQ(keptSelection(2, 3), 2);
}

TEST(ScreenDesign, WriteBackStripsOnlyTheLabelsOwnNumber)
{
    RirareProcess p;
    // The assessment number counts from 1, so 2 writes scaleTexts[1]. A caption loses only the
    // number of its own position: the later "1. " inside the first text stays, and the third, with
    // no "3. " in front, is stored whole.
    writeScaleTexts(p, 2, {QStringLiteral("1. Grade 1. poor"), QStringLiteral("2. c"), QStringLiteral("no number")});
    EXPECT_EQ(p.scaleTexts[1], (QStringList{QStringLiteral("Grade 1. poor"), QStringLiteral("c"), QStringLiteral("no number")}));
    writeScaleTexts(p, 0, {QStringLiteral("1. x")});
    writeScaleTexts(p, 10, {QStringLiteral("1. x")});
    EXPECT_TRUE(p.scaleTexts[0].isEmpty());
    // The second argument is the label's index from 0. Index 2 owns "3. ", while index 1 owns "2.
    // " and so leaves this text whole.
    EXPECT_EQ(scaleCaptionText(QStringLiteral("3. Medium"), 2), QStringLiteral("Medium"));
    EXPECT_EQ(scaleCaptionText(QStringLiteral("3. Medium"), 1), QStringLiteral("3. Medium"));
}

TEST(ScreenDesign, AMissingPictureIsOfferedOnlyInsideTheInstalledTemplates)
{
    const QString install = QStringLiteral("/opt/tallix/");
    struct Case
    {
        QString stored;
        QString expected;
    };
    // The part after rirare/templates or rirare.d/templates, found with either slash and in any
    // letter case, is joined to the install folder's rirare.d/templates. A ".." in that part, no
    // such folder, or nothing after it gives an empty path.
    for (const Case &c : {
             Case{QStringLiteral("C:\\Tallix\\rirare\\templates\\assessment backgrounds\\face.jpeg"),
                 QStringLiteral("/opt/tallix/rirare.d/templates/assessment backgrounds/face.jpeg")},
             Case{QStringLiteral("/home/a/RIRARE.d/Templates/assessment backgrounds/x.png"),
                 QStringLiteral("/opt/tallix/rirare.d/templates/assessment backgrounds/x.png")},
             Case{QStringLiteral("/home/a/rirare/templates/../../../etc/passwd"), QString()},
             Case{QStringLiteral("C:\\rirare\\templates\\..\\secret.bmp"), QString()},
             Case{QStringLiteral("C:\\pictures\\face.jpeg"), QString()},
             Case{QStringLiteral("rirare/templates/"), QString()},
         }) {
        EXPECT_EQ(relocatedPicturePath(c.stored, install), c.expected) << c.stored.toStdString();
    }
}

TEST(ScreenDesign, APictureBesideTheProcessIsStoredByItsName)
{
    // The folders are compared without regard to case, but the name is stored in the picture's own
    // spelling. A picture in another folder keeps its full path.
    EXPECT_EQ(storedPicturePath(QStringLiteral("/Show/Face.JPEG"), QStringLiteral("/show/risks.mtx")),
        QStringLiteral("Face.JPEG"));
    EXPECT_EQ(storedPicturePath(QStringLiteral("/SHOW/face.jpeg"), QStringLiteral("/show/risks.mtx")),
        QStringLiteral("face.jpeg"));
    EXPECT_EQ(storedPicturePath(QStringLiteral("/other/face.jpeg"), QStringLiteral("/show/risks.mtx")),
        QStringLiteral("/other/face.jpeg"));
    EXPECT_EQ(storedPicturePath(QString(), QStringLiteral("/show/risks.mtx")), QString());
}

TEST(ScreenDesign, TheBarUnderAPressStaysAmongTheTenColours)
{
    const QList<double> starts{100, 200, 300, 400};
    EXPECT_EQ(barAtPosition(starts, 50), 0);  // before the first bar
    EXPECT_EQ(barAtPosition(starts, 150), 0);
    EXPECT_EQ(barAtPosition(starts, 250), 1);
    EXPECT_EQ(barAtPosition(starts, 999), 3);
    QList<double> twelve;
    // The starts run from 0 to 110, so 500 falls in the twelfth bar, index 11, which is held to 9,
    // the last of the ten colours.
    for (int i = 0; i < 12; ++i)
        twelve.append(i * 10.0);
    EXPECT_EQ(barAtPosition(twelve, 500), 9);
    EXPECT_EQ(barAtPosition({}, 5), 0);
}

TEST(ScreenDesign, DragLimits)
{
    // Text widths: not at 100 or less; unsnapped x + 50; snapped to a grid line right of the left.
    EXPECT_EQ(labelResizeWidth(0, 100, 3000, false, 400), 3000);
    EXPECT_EQ(labelResizeWidth(0, 400, 3000, false, 400), 450);
    // The right edge 300 + 520 = 820 snaps to 800, and 800 - 300 leaves 500. In the next case 1370
    // snaps to 1200, left of the label's own 1250, so the old width 3000 stays.
    EXPECT_EQ(labelResizeWidth(300, 520, 3000, true, 200), 500);
    EXPECT_EQ(labelResizeWidth(1250, 120, 3000, true, 600), 3000);
    // The chart: only beyond its minimum.
    EXPECT_FALSE(chartResizeExtent(2500, 2500, false, 400));
    EXPECT_EQ(*chartResizeExtent(3000, 2500, false, 400), 3050);
    EXPECT_EQ(*chartResizeExtent(3000, 2500, true, 400), 3200);
    // The minimum is compared before snapping: 2600 passes 2500, then 2600 / 400 = 6.5 rounds to
    // the even 6, so the extent can end at 2400, below the minimum.
    EXPECT_EQ(*chartResizeExtent(2600, 2500, true, 400), 2400);
    // The Shift lock: the larger distance, vertical on a tie, kept until cleared.
    AxisLock lock;
    lock.choose(0, 0);
    EXPECT_TRUE(lock.verticalOnly);
    // The lock is already vertical, so this sideways move does not change it. Only clear() lets
    // the next choose() decide afresh.
    lock.choose(500, 0);
    EXPECT_TRUE(lock.verticalOnly);
    lock.clear();
    lock.choose(-30, 20);
    EXPECT_TRUE(lock.horizontalOnly);
    EXPECT_EQ(nudgeStep(false), 20);
    EXPECT_EQ(nudgeStep(true), 200);
    EXPECT_NEAR(votesCastFractions(4600, 0, 12000, 9000).left, 0.38333f, 1e-5);
}

TEST(ScreenDesign, TheAverageScoreSampleAndItsCorner)
{
    EXPECT_EQ(averageScoreSample(3.456f, 12, false),
        QStringLiteral("Average: 3.46\r\nStandard Deviation: 2.52\r\nDiversity: 50%\r\nParticipants: 12"));
    EXPECT_TRUE(averageScoreSample(0, 0, true).endsWith(QStringLiteral("\r\nAbstains: 0")));
    // Bottom right, less a margin of 100: the left is 15360 - 100 - 2000 = 13260 and the top
    // 10620.
    const CornerPlace br = averageScorePlace(QStringLiteral("BR"), 15360, 11520, 2000, 800);
    EXPECT_EQ(br.left, 13260);
    EXPECT_EQ(br.top, 11520 - 100 - 800);
    EXPECT_EQ(br.alignment, 1);
    // An unknown corner code falls back to the top left, at the margin of 100 on both sides.
    const CornerPlace other = averageScorePlace(QStringLiteral("??"), 15360, 11520, 2000, 800);
    EXPECT_EQ(other.left, 100);
    EXPECT_EQ(other.top, 100);
    EXPECT_EQ(other.alignment, 0);
}

}  // namespace
}  // namespace tallix::rirare
