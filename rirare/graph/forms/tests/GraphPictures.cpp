/*
 * Draws whole graphs through the window and saves each as a picture, after checking counts,
 * captions and positions in its scene. Most tests set the process, add items with their votes,
 * call drawGraph and then read the scene, which reflects the latest drawing. Settings changed
 * between two drawings take effect in the second. In the pairs given to drawGraph the first
 * assessment is the vertical axis, the second the horizontal one, and -1 leaves a pair out.
 */
#include "GraphFixtures.h"

namespace tallix::rirare {
namespace {

using testing::GraphFixture;

// Graphs drawn at 1920 x 1080 and written as pictures; their geometry is checked through the
// element families.
class GraphPictures : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        process.blobColours = {0xFFFFFF, 0x00FFFF, 0x00FF00, 0xFF00FF};
        process.graphLabelColour = 0;
        process.graphGridColour = 0x808080;
        process.graphMessageColour = 0x0000C0;
        // Turns off what the base fixture switched on; the overlap test sets it back to 1.
        process.overlapLegendAuto = 0;
        for (AssessmentDef &def : process.assessments)
            def.bands = {ColourBand{0x00C000, 1, 2.5f, {}}, ColourBand{0x00C0FF, 2.5f, 3.5f, {}},
                ColourBand{0x0000FF, 3.5f, 5, {}}, ColourBand{}};
    }

    // Twenty items spread over the scales of assessments 1 to 3.
    void addTwenty()
    {
        // The remainders spread the items without random numbers, so the pictures repeat from run
        // to run. Each formula spans 1 to 5: for i = 3, a is 1 + 4 / 4 = 2, b is 1 + 7 / 3 = 3.33
        // and c is 1 + 6 / 2 = 4, which gives averages of 2, 4.5 and 3.33.
        for (int i = 0; i < 20; ++i) {
            const float a = 1 + float((i * 7) % 17) / 4;
            const float b = 1 + float((i * 11) % 13) / 3;
            const float c = 1 + float((i * 5) % 9) / 2;
            RiskItem &item = addItem({a, qMin(c + 0.5f, 5.0f), b});
            item.voteOnAssessment[0] = true;
        }
        // Written once at the end, as it covers all items in the process, including those a test
        // added earlier.
        writeItemVotes();
    }

    // Every visible label lies on the window and every drawn label is on the graph.
    void checkLabelsOnTheWindow()
    {
        // Compares the horizontal extent with the width in the window's state, so it belongs after
        // a drawGraph.
        for (int p = 0; p < 4; ++p)
            for (const GraphElement &e : scene().elements(pairFamilies(p).label))
                if (e.visible) {
                    EXPECT_GE(e.left, 0) << e.caption.toStdString();
                    EXPECT_LE(e.left + e.width, window->state().width) << e.caption.toStdString();
                }
    }
};

TEST_F(GraphPictures, RegularAndSkew)
{
    addTwenty();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    checkLabelsOnTheWindow();
    // One line per scale point here. In the skew drawing the lines bound the cells instead, so
    // five cells need six; a count of 6 also shows that the earlier lines are gone.
    EXPECT_EQ(count(QStringLiteral("verticalLine")), 5);
    writePicture(QStringLiteral("regular-5x5"));

    process.scaleMode = 2;
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    checkLabelsOnTheWindow();
    EXPECT_EQ(count(QStringLiteral("verticalLine")), 6);
    // Vote 1 on both lands in the middle of the first cell.
    const GraphElement &v = at(QStringLiteral("verticalLine"));
    const GraphElement &cell1 = at(QStringLiteral("verticalLine"), 1);
    // Label n belongs to item n - 1, and label 0 is the template. The horizontal average is 1 for
    // i = 0 and i = 13, so two labels are tested.
    for (const GraphElement &e : scene().elements(QStringLiteral("labelRisk")))
        if (e.index > 0 && process.items[e.index - 1].savedAverage[2] == 1) {
            EXPECT_NEAR(e.centre().x(), (v.x1 + cell1.x1) / 2, 1);
        }
    writePicture(QStringLiteral("skew-5x5"));
}

TEST_F(GraphPictures, FourPairsWithLinesAndBothCircleSets)
{
    process.drawPairLines = {1, 1, 1};
    process.pairLineColours = {0xFF0000, 0x00A000, 0x0000FF};
    process.cofIAssessment = {1, 0};
    process.cofIPair = {1, 2};
    // The first circle set follows assessment 1 on pair 1; the second has a fixed size, on pair 2.
    process.cofIFixedSize = {0, 1};
    process.cofISizes[0] = {16, 16, 0};
    process.cofISizes[1] = {50, 50, 0};
    process.autoDisplayBenchmarks = 1;
    addTwenty();
    // Benchmarks go in after addTwenty, since the items must exist first.
    for (RiskItem &item : process.items)
        item.benchmarkValues = {2, 3, 4};
    window->drawGraph({1, 3, 3, 1, 2, 3, 3, 2});
    // Twenty items and the template.
    EXPECT_EQ(count(QStringLiteral("labelRiskRound4")), 21);
    EXPECT_EQ(at(QStringLiteral("labelRiskRound4"), 1).caption, QStringLiteral("A") + pairMark(4));
    // Four pairs are joined by three lines, so the loop starts at the second pair.
    for (int p = 1; p < 4; ++p) {
        const QString family = pairFamilies(p).line;
        int shown = 0;
        for (const GraphElement &line : scene().elements(family))
            shown += line.visible ? 1 : 0;
        EXPECT_GT(shown, 0) << family.toStdString();
    }
    int sized = 0, fixed = 0;
    for (const GraphElement &c : scene().elements(kCircleFamilies[0]))
        sized += c.visible ? 1 : 0;
    for (const GraphElement &c : scene().elements(kCircleFamilies[1]))
        fixed += c.visible ? 1 : 0;
    EXPECT_GT(sized, 0);
    EXPECT_GT(fixed, 0);
    writePicture(QStringLiteral("four-pairs-lines-circles"));
}

TEST_F(GraphPictures, OverlayFillStylesAndBoundaries)
{
    process.overlaysShown = 1;
    process.boundariesShown = 1;
    // Each of the eight styles appears twice, once in each colour: overlay 9 has style 1 in the
    // second colour.
    for (int i = 0; i < 16; ++i) {
        process.overlays[size_t(i)].fillStyle = qint16(i % 8);
        process.overlays[size_t(i)].fillColour = i < 8 ? 0x40C040 : 0x4040C0;
        process.overlays[size_t(i)].text = QStringLiteral("Style %1").arg(i % 8);
        process.overlays[size_t(i)].fontSize = 12;
    }
    process.boundaries = {BoundaryLine{5, 1, 1, 0x0000FF}, BoundaryLine{5, 0, 0, 0x0000FF},
        BoundaryLine{10, 1, 0, 0xFF0000}, BoundaryLine{10, 0, 1, 0xFF0000}};
    addTwenty();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(at(QStringLiteral("overLayShape"), i).fillStyle, i % 8);
    EXPECT_EQ(count(QStringLiteral("boundaryVertical")), 3);
    writePicture(QStringLiteral("overlays-boundaries"));
}

TEST_F(GraphPictures, OverlapMarkersDiversityAndComputedAxis)
{
    // Six items with equal averages coincide on the plotted pair, which forces an overlap.
    process.overlapLegendAuto = 1;
    for (int i = 0; i < 6; ++i)
        addItem({3, 2, 3});
    addTwenty();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(at(QStringLiteral("labelOverlap")).visible);
    writePicture(QStringLiteral("overlap-markers"));

    // Diversity values are fractions below 1, while the axis is labelled up to 100.
    for (qsizetype i = 0; i < process.items.size(); ++i)
        process.items[i].diversity = {float(i % 5) / 5, 0.3f, float(i % 7) / 7};
    window->setDiversityMode(true);
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(at(QStringLiteral("yAxisLabel"), 5).caption, QStringLiteral("100"));
    writePicture(QStringLiteral("diversity"));

    // Back to averages before plotting the computed axis. Assessment 10 lives in slot 9, so its
    // name and voted marks are set there by hand.
    window->setDiversityMode(false);
    process.multiplotSettings.included = {true, false, true};
    process.multiplotSettings.kind = 0;
    process.assessmentNames[9] = QStringLiteral("Likelihood + Impact");
    for (RiskItem &item : process.items)
        item.votedOnAssessment[9] = true;
    window->drawGraph({10, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(scene().surface.first().text, QStringLiteral("Likelihood + Impact"));
    writePicture(QStringLiteral("computed-axis"));
}

TEST_F(GraphPictures, LongVerticalTitle)
{
    // Assessment 1 comes first in the pair, so its name and the font of screen 0 make the vertical
    // title.
    process.assessmentNames[0] = QStringLiteral(
        "How likely is it that this risk comes to pass before the end of the programme, given the measures in place");
    process.screens[0].titleFont = FontSpec{QStringLiteral("DejaVu Sans"), 24, true, false, false, false, 0x800000};
    addTwenty();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_GE(scene().surface.size(), 2);
    writePicture(QStringLiteral("long-vertical-title"));
}

}  // namespace
}  // namespace tallix::rirare
