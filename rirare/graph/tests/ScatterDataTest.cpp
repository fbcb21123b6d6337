/*
 * Checks how votes become points on a scatter graph and how points, mean, pointer size, axis
 * titles and statistics text are worked out. A point is (across, up), so its x comes from the
 * second vote array of a pair and its y from the first. The tests call free functions on small
 * literal values, except the loading test, which first writes vote lines through its fixture.
 * Spreading is also compared with a plain pairwise model, so a change of method must keep the same
 * coordinates.
 */
#include "rirare/graph/ScatterData.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare {
namespace {

using testing::WorkshopFixture;

// The list comes in by value, because ScatterBlobs changes its argument in place and the
// expectations need a result.
QList<QPointF> spread(QList<QPointF> points, double step)
{
    ScatterBlobs(points, step);
    return points;
}

TEST(ScatterBlobs, CoincidentPointsGoRoundTheirPositionInTurn)
{
    const double d = spreadStep(6);
    EXPECT_DOUBLE_EQ(d, 0.024);
    // Three keypads voting 2 up and 3 across.
    EXPECT_EQ(spread({{3, 2}, {3, 2}, {3, 2}}, d), (QList<QPointF>{{3, 2}, {3, 2 + d}, {3 + d, 2 + d}}));
    // A fourth goes up and left.
    EXPECT_EQ(spread({{3, 2}, {3, 2}, {3, 2}, {3, 2}}, d),
        (QList<QPointF>{{3, 2}, {3 - d, 2 + d}, {3, 2 + d}, {3 + d, 2 + d}}));
    // The ninth duplicate lands where the first did and, compared where it stands, moves on.
    QList<QPointF> ten(10, QPointF(3, 2));
    // The first point moves the other nine, from the last back: ten[9] goes up and right, ten[8]
    // up, and so on until ten[2] goes right. The eight directions are then used up, so ten[1] also
    // goes up and right and meets ten[9]. When ten[1] has its turn it moves ten[9] one step
    // further.
    ScatterBlobs(ten, d);
    EXPECT_EQ(ten[2], QPointF(3 + d, 2));
    EXPECT_EQ(ten[1], QPointF(3 + d, 2 + d));
    EXPECT_EQ(ten[9], QPointF(3 + 2 * d, 2 + 2 * d));
    // Points without a vote on both stay; other positions do not meet.
    EXPECT_EQ(spread({{0, 2}, {0, 2}, {-1, -1}, {-1, -1}, {1, 1}, {2, 1}}, d),
        (QList<QPointF>{{0, 2}, {0, 2}, {-1, -1}, {-1, -1}, {1, 1}, {2, 1}}));
}

TEST(ScatterBlobs, NoTwoKeypadsShareAPlaceUpToNineOnOnePosition)
{
    // Up to nine keypads on one position each stand apart.
    for (int n : {2, 3, 9}) {
        // Nine is the limit for one pass: one point stays and the other eight each take a
        // different direction.
        QList<QPointF> points(n, QPointF(4, 4));
        ScatterBlobs(points, spreadStep(18));
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                EXPECT_NE(points[i], points[j]) << n << " " << i << " " << j;
    }
}

TEST(ScatterBlobs, ManyKeypadsSpreadAsComparingEveryPairWould)
{
    // The spreading by its definition: each point, in turn, moves every later one standing
    // exactly on it, from the last back.
    const auto byPairs = [](QList<QPointF> points, double d) {
        const QPointF turns[8] = {{d, d}, {0, d}, {-d, d}, {-d, 0}, {-d, -d}, {0, -d}, {d, -d}, {d, 0}};
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF at = points[i];
            // The test reads the point where it stands now, not where it was voted. With a step of
            // 1.0 a point moved left from 1 stands at 0 and, from then on, moves nobody, just like
            // a keypad without a vote.
            if (!(at.x() > 0 && at.y() > 0))
                continue;
            int turn = 0;
            // Each later point is visited once for each i, so with a step of 0 it is not moved
            // twice by the same point. The turn starts again for every i.
            for (qsizetype j = points.size() - 1; j > i; --j)
                if (points[j].x() == at.x() && points[j].y() == at.y()) {
                    points[j] += turns[turn];
                    turn = (turn + 1) % 8;
                }
        }
        return points;
    };
    // 2,000 keypads on a five-point pair, some without a vote on one or both, or all on one
    // position (where most moved points meet again); steps that make moved points meet again, and
    // none, where a moved point stays on the place just emptied.
    for (const bool onePosition : {false, true})
    for (const double step : {spreadStep(18), 0.5, 1.0, 0.0}) {
        QList<QPointF> points;
        // Both coordinates depend on k modulo 5 only, so the full votes fall on just five places,
        // (1,1), (3,4), (5,2), (2,5) and (4,3), with hundreds of keypads on each.
        for (int k = 0; k < 2000; ++k)
            points.append(onePosition ? QPointF(3, 3)
                    : k % 13 == 0     ? QPointF(0, 1 + k % 5)
                    : k % 17 == 0     ? QPointF(-1, -1)
                                      : QPointF(1 + (k * 7) % 5, 1 + (k * 3) % 5));
        const QList<QPointF> expected = byPairs(points, step);
        ScatterBlobs(points, step);
        ASSERT_EQ(points.size(), expected.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The coordinates are compared as plain doubles, because the == of QPointF is
            // approximate and would let small differences pass.
            ASSERT_EQ(points[i].x(), expected[i].x()) << onePosition << " " << step << " " << i;
            ASSERT_EQ(points[i].y(), expected[i].y()) << onePosition << " " << step << " " << i;
        }
    }
}

TEST(ScatterData, PointerByShapeAndSize)
{
    struct Case { int shape, size; bool known; int style, width, height; };
    // Width is 6, 12 or 18 for sizes 0 to 2; shape 2 is a third taller than wide. For an unknown
    // shape only the flag is compared.
    const Case cases[] = {
        {0, 0, true, 1, 6, 6}, {0, 1, true, 1, 12, 12}, {0, 2, true, 1, 18, 18},
        {1, 2, true, 0, 18, 18},
        {2, 0, true, 7, 6, 8}, {2, 1, true, 7, 12, 16}, {2, 2, true, 7, 18, 24},
        {3, 2, false, 0, 0, 0}, {-1, 0, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const ScatterPointer p = scatterPointer(c.shape, c.size);
        EXPECT_EQ(p.known, c.known) << c.shape;
        if (!c.known)
            continue;
        EXPECT_EQ(p.style, c.style) << c.shape;
        EXPECT_EQ(p.width, c.width) << c.shape << c.size;
        EXPECT_EQ(p.height, c.height) << c.shape << c.size;
    }
    EXPECT_DOUBLE_EQ(spreadStep(scatterPointer(2, 2).width), 0.072);
}

TEST(ScatterData, PointsAndMeanCountKeypadsWithBothVotes)
{
    // Four keypads and the spare entry: one without a vote up, one without a vote across.
    const QList<qint16> up{2, -1, 4, 3, 0};
    const QList<qint16> across{3, 5, 0, 1, 0};
    EXPECT_EQ(scatterPoints(up, across), (QList<QPointF>{{3, 2}, {5, -1}, {0, 4}, {1, 3}}));
    const std::optional<QPointF> mean = scatterMean(up, across);
    ASSERT_TRUE(mean);
    // Only the first and last keypads have both votes, (3,2) and (1,3): x is (3 + 1) / 2 and y is
    // (2 + 3) / 2.
    EXPECT_DOUBLE_EQ(mean->x(), 2);
    EXPECT_DOUBLE_EQ(mean->y(), 2.5);
    EXPECT_FALSE(scatterMean({-1, 0, 0}, {1, 2, 0}));
    // A shorter array ends the mean.
    EXPECT_EQ(scatterMean({1, 5, 5, 0}, {2, 0}), QPointF(2, 1));
}

TEST(ScatterData, AxisAssessmentsAndTitles)
{
    RirareProcess process;
    process.assessmentNames[0] = QStringLiteral("Likelihood");
    process.assessmentNames[1] = QStringLiteral("Impact");
    process.assessmentNames[2] = QStringLiteral("Cost");
    process.assessmentNames[3] = QStringLiteral("Time");
    process.lookUps = {{QStringLiteral("Time"), QStringLiteral("Delay")}};

    // Entries go in twos, left assessment then bottom one, counted from 1, with -1 for none.
    // Assessment 4 is therefore assessmentNames[3], "Time", which the look-up turns into "Delay".
    // The axis assessments come from the last entry given, the titles from all complete pairs.
    const PlotPairs two{1, 2, 3, 4, -1, -1, -1, -1};
    EXPECT_EQ(scatterBottomAssessment(two), 4);
    EXPECT_EQ(scatterLeftAssessment(two), 3);
    ScatterTitles t = scatterAxisTitles(process, two);
    EXPECT_EQ(t.left, QStringLiteral("Likelihood, Cost") + pairMark(2));
    EXPECT_EQ(t.bottom, QStringLiteral("Impact, Delay") + pairMark(2));
    // The font number is the assessment that begins the title: 1 here, but 3 below, where pair 1
    // is empty.
    EXPECT_EQ(t.leftFont, 1);
    EXPECT_EQ(t.bottomFont, 2);

    // Pair 2 only: no leading ", ", the marks of pair 2.
    const PlotPairs second{-1, -1, 3, 4, -1, -1, -1, -1};
    t = scatterAxisTitles(process, second);
    EXPECT_EQ(t.left, QStringLiteral("Cost") + pairMark(2));
    EXPECT_EQ(t.bottom, QStringLiteral("Delay") + pairMark(2));
    EXPECT_EQ(t.leftFont, 3);
    EXPECT_EQ(scatterLeftAssessment(second), 3);

    // A pair with one assessment adds nothing to the titles but labels the bottom axis.
    const PlotPairs half{1, 2, -1, 3, -1, -1, -1, -1};
    t = scatterAxisTitles(process, half);
    EXPECT_EQ(t.bottom, QStringLiteral("Impact"));
    EXPECT_EQ(scatterBottomAssessment(half), 3);
    EXPECT_EQ(scatterLeftAssessment(half), 1);
    EXPECT_EQ(scatterBottomAssessment({-1, -1, -1, -1, -1, -1, -1, -1}), 0);

    EXPECT_EQ(scatterMeanLabel(QStringLiteral("B"), 1), QStringLiteral("B"));
    EXPECT_EQ(scatterMeanLabel(QStringLiteral("B"), 4), QStringLiteral("B") + QChar(0xB3));
    EXPECT_EQ(inverseColour(0xFFFFFF), 0);
    EXPECT_EQ(inverseColour(0x135E6A), 0xECA195);
}

TEST(ScatterData, RevotePairsTakeTheFirstGivenEntries)
{
    // Pairs 1-2 and 1-3 with three assessments plotted: 1, 2, 1 and the rest left out.
    EXPECT_EQ(revotePairs({1, 2, 1, 3, -1, -1, -1, -1}, 3), (PlotPairs{1, 2, 1, -1, -1, -1, -1, -1}));
    // Empty entries do not count towards the limit and keep their place, so pairs 2 and 3 are not
    // moved forward.
    EXPECT_EQ(revotePairs({-1, -1, 4, 5, 6, 7, -1, -1}, 9), (PlotPairs{-1, -1, 4, 5, 6, 7, -1, -1}));
    EXPECT_EQ(revotePairs({1, 2, 3, 4, -1, -1, -1, -1}, 0), (PlotPairs{-1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(ScatterData, StatisticsBoxTextAndCorner)
{
    CriteriaStatistics s;
    s.average = 2.4f;
    s.deviation = 1.23456f;
    s.diversity = 0.125f;
    s.participants = 12;
    // Diversity is a fraction shown as a percentage with at most two decimals, 0.125 giving 12.5%,
    // while the average keeps both of its decimals.
    EXPECT_EQ(statisticsText(s),
        QStringLiteral("Average: 2.40\r\nStandard Deviation: 1.23\r\nDiversity: 12.5%\r\nParticipants: 12"));
    s.withAbstains = true;
    s.abstains = 3;
    s.diversity = 0.33333f;
    EXPECT_EQ(statisticsText(s).split(QStringLiteral("\r\n")).mid(2),
        (QStringList{QStringLiteral("Diversity: 33.33%"), QStringLiteral("Participants: 12"),
            QStringLiteral("Abstains: 3")}));

    struct Case { const char *corner; double left, top; bool right; };
    const Case cases[] = {
        {"TR", 10400, 100, true}, {"BL", 100, 8400, false}, {"BR", 10400, 8400, true},
        {"TL", 100, 100, false}, {"", 100, 100, false},
    };
    for (const Case &c : cases) {
        // A margin of 100 is kept: the right side gives 12000 - 1500 - 100 = 10400 and the bottom
        // 9000 - 500 - 100 = 8400.
        const StatisticsPlace p = statisticsPlace(QString::fromLatin1(c.corner), 12000, 9000, 1500, 500);
        EXPECT_EQ(p.left, c.left) << c.corner;
        EXPECT_EQ(p.top, c.top) << c.corner;
        EXPECT_EQ(p.rightAligned, c.right) << c.corner;
    }
}

class ScatterLoad : public WorkshopFixture
{
};

TEST_F(ScatterLoad, ArraysOfEachGivenPositionAndTheMissingNote)
{
    addItems({12, 13});
    writeVotes({line(QStringLiteral("risks.mtx12C1"), 3, QStringLiteral("2;3;-;")),
        line(QStringLiteral("risks.mtx12C2"), 3, QStringLiteral("3;3;4;"))});
    ScatterArrays arrays;
    QString missing = missingDataStart();
    // One assessment without votes makes the result false, yet the arrays of the others are still
    // filled and a note is added to the text passed in.
    EXPECT_FALSE(ScatterDataLoad(workshop, 0, {1, 2, 1, 3, -1, -1, -1, -1}, arrays, missing));
    EXPECT_EQ(arrays[0].mid(0, 3), (QList<qint16>{2, 3, -1}));
    EXPECT_EQ(arrays[1].mid(0, 3), (QList<qint16>{3, 3, 4}));
    EXPECT_EQ(arrays[2], arrays[0]);
    // Assessment 3 was never voted: "no data" all the way.
    EXPECT_GE(arrays[3].size(), 1);
    // The last entry is left out because it is the spare one, not a keypad.
    for (qsizetype i = 0; i + 1 < arrays[3].size(); ++i)
        EXPECT_EQ(arrays[3][i], -1);
    EXPECT_FALSE(scatterMean(arrays[2], arrays[3]));
    EXPECT_TRUE(arrays[4].isEmpty());
    EXPECT_EQ(missing, missingDataStart() + QStringLiteral("\r\nNo vote results found for assessment 3"));

    missing = missingDataStart();
    EXPECT_TRUE(ScatterDataLoad(workshop, 0, {1, 2, -1, -1, -1, -1, -1, -1}, arrays, missing));
    EXPECT_EQ(missing, missingDataStart());
    EXPECT_EQ(scatterMean(arrays[0], arrays[1]), QPointF(3, 2.5));
}

TEST(ScatterData, ItemsByTextAndIdentifier)
{
    RirareProcess process;
    for (const char *text : {"Fire", "Flood", "Fire"}) {
        RiskItem item;
        item.text = QString::fromLatin1(text);
        // The letter comes from the size before the append, giving A, B and C, so the second
        // "Fire" can be reached by its identifier only.
        item.identifierLetter = QString(QChar(char16_t(u'A' + process.items.size())));
        process.items.append(item);
    }
    EXPECT_EQ(itemByDisplayText(process, QStringLiteral("Fire")), 0);
    EXPECT_EQ(itemByDisplayText(process, QStringLiteral("Flood")), 1);
    EXPECT_EQ(itemByDisplayText(process, QStringLiteral("Storm")), -1);
    EXPECT_EQ(itemByIdentifier(process, QStringLiteral("C")), 2);
    EXPECT_EQ(itemByIdentifier(process, QStringLiteral("C2")), -1);
}

}  // namespace
}  // namespace tallix::rirare
