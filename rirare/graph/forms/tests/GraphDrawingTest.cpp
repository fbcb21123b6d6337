/*
 * Draws the graph from items with known results and checks the elements left on the scene, the
 * menu entries and the state. A test sets up the process first, then adds items with one result
 * per assessment, and only then draws, because the drawing reads both. Pairs are given as vertical
 * and horizontal assessment, counted from 1, with -1 for none. Item labels start at element 1
 * beside their template, so a count of 4 means three labels. Further tests open the graph through
 * its opener and wait for it to close, or check the item menus and the marking of new items.
 */
#include "GraphFixtures.h"

#include "rirare/graph/GraphTexts.h"
#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace tallix::rirare {
namespace {

using testing::GraphFixture;
using tallix::testing::ScopedPrompt;

class GraphDrawingTest : public GraphFixture
{
protected:
    // The point where results (vertical, horizontal) of 5-point scales land in regular plotting.
    QPointF expectedPoint(float up, float across) const
    {
        const GraphElement &v = at(QStringLiteral("verticalLine"));
        const GraphElement &h = at(QStringLiteral("horizontalLine"));
        const AxisBox box{h.x1, v.y1, h.x2, v.y2};
        // Results count from 1 and the axis from 0, so a 3 lies at 2 of 4, the middle. The
        // rounding follows the subtraction: 3.46 becomes 2.46 and then 2.5.
        return plotPoint(box, 0, 0, propVal(roundOneDecimal(across - 1), 4), propVal(roundOneDecimal(up - 1), 4));
    }
};

TEST_F(GraphDrawingTest, AxisBoxOfTheWindow)
{
    // At 15 twips to a pixel the window is 12000 by 9000 twips, the measure the expected numbers
    // below are in.
    window->resize(800, 600);
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    const GraphElement &v = at(QStringLiteral("verticalLine"));
    const GraphElement &h = at(QStringLiteral("horizontalLine"));
    EXPECT_DOUBLE_EQ(v.x1, 1920);
    EXPECT_DOUBLE_EQ(v.y1, 960);
    // Four pixels are 60 twips, so the vertical axis ends at 7140.
    EXPECT_DOUBLE_EQ(v.y2, 7080 + 4 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(h.x2, 11400);
    // The two axes meet: the horizontal one lies exactly at the lower end of the vertical one.
    EXPECT_DOUBLE_EQ(h.y1, v.y2);
}

TEST_F(GraphDrawingTest, LabelsStandWhereTheirResultsPutThem)
{
    addItem({3, 0, 3});
    addItem({1, 0, 5});
    addItem({3.46f, 0, 2});
    addItem({2, 0, 0});  // not voted on the horizontal assessment
    writeItemVotes();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});

    ASSERT_EQ(count(QStringLiteral("labelRisk")), 4) << "three items plotted, numbered without gaps";
    const struct { const char *id; float up, across; } cases[] = {{"A", 3, 3}, {"B", 1, 5}, {"C", 3.46f, 2}};
    for (const auto &c : cases) {
        const GraphElement *label = labelOf(0, QString::fromLatin1(c.id));
        ASSERT_NE(label, nullptr) << c.id;
        const QPointF want = expectedPoint(c.up, c.across);
        EXPECT_NEAR(label->left + label->width / 2, want.x(), 1) << c.id;
        // The height tolerance is wider than the one across because a label takes its shadow's
        // height after it was centred on the point.
        EXPECT_NEAR(label->top + label->height / 2, want.y(), label->height / 2 + 1) << c.id;
        EXPECT_TRUE(label->visible) << c.id;
        // Elements count from 1 and items from 0. The shift by one holds here because the item
        // left out is the last one.
        EXPECT_EQ(label->tag, QString::number(process.items[label->index - 1].identifierIndex));
    }
    // Average 3 on both: the middle of the box; 3.46 is plotted as 3.5.
    const GraphElement &v = at(QStringLiteral("verticalLine"));
    const GraphElement &h = at(QStringLiteral("horizontalLine"));
    EXPECT_NEAR(labelOf(0, "A")->centre().x(), (h.x1 + h.x2) / 2, 1);
    // A value of 2.5 out of 4 is measured upwards from the lower end, as twips grow downwards.
    EXPECT_NEAR(expectedPoint(3.46f, 3).y(), v.y2 - 2.5 / 4 * (v.y2 - v.y1), 1);
    EXPECT_FALSE(labelOf(0, "D"));
    // Shadows lie one pixel right and down, in the inverse colour.
    const GraphElement &shadow = at(QStringLiteral("labelRiskShadow"), 1);
    EXPECT_DOUBLE_EQ(shadow.left, at(QStringLiteral("labelRisk"), 1).left + kTwipsPerPixel);
    // Subtracting from white inverts each colour part: 0x0000FF would give 0xFFFF00.
    EXPECT_EQ(shadow.foreColour, 0xFFFFFF - at(QStringLiteral("labelRisk"), 1).foreColour);
    EXPECT_TRUE(window->menus().hideShowRound[0]->isEnabled());
    EXPECT_TRUE(window->menus().hideShowRound[0]->isChecked());
    // No second pair was given, so its menu entry offers nothing to hide or show.
    EXPECT_FALSE(window->menus().hideShowRound[1]->isEnabled());
    EXPECT_EQ(at(QStringLiteral("criteria2Label")).caption, QStringLiteral("Impact"));
    ASSERT_FALSE(scene().surface.isEmpty());
    EXPECT_EQ(scene().surface.first().text, QStringLiteral("Likelihood"));
}

TEST_F(GraphDrawingTest, PairLinesJoinOneItemsTwoLabels)
{
    // The first entry is for the lines between pairs one and two, and the first line colour goes
    // with it.
    process.drawPairLines = {1, 0, 0};
    process.pairLineColours = {0x0000FF, 0, 0};
    // The index 1 is the second assessment, Speed, as this setting counts from 0; 9 switches the
    // second set off. The pair setting below counts from 1, so the circles go with the first pair.
    process.cofIAssessment = {1, 9};
    process.cofIPair = {1, 9};
    // In units of 25 twips these sizes let the circles range from 400 to 1250 twips.
    process.cofISizes[0] = {16, 0, 0};
    process.cofISizes[1] = {50, 0, 0};
    // Pair 1 (Likelihood, Impact); pair 2 (Speed, Impact). A is in pair 2 only, so the items of
    // the two pairs do not share element numbers.
    addItem({0, 4, 2});
    addItem({2, 3, 4});
    addItem({5, 1, 1});
    for (RiskItem &item : process.items)
        item.voteOnAssessment[0] = true;
    writeItemVotes();
    window->drawGraph({1, 3, 2, 3, -1, -1, -1, -1});

    EXPECT_TRUE(window->menus().pairLines->isChecked());
    const QString lineFamily = QStringLiteral("lineRound1ToRound2");
    // The template and one line for each of the three items of pair two; the line of A is loaded
    // too, but hidden.
    ASSERT_EQ(count(lineFamily), 4);
    for (const QString id : {"B", "C"}) {
        const GraphElement *first = labelOf(0, id);
        const GraphElement *second = labelOf(1, id);
        ASSERT_TRUE(first && second) << id.toStdString();
        // Lines are numbered like the labels of the later pair. B is element 1 in the first pair
        // and element 2 in the second, so taking the first label's number would pick the wrong
        // line.
        const GraphElement &line = at(lineFamily, second->index);
        EXPECT_TRUE(line.visible) << id.toStdString();
        EXPECT_NEAR(line.x1, first->centre().x(), 0.5);
        EXPECT_NEAR(line.y1, first->centre().y(), 0.5);
        EXPECT_NEAR(line.x2, second->centre().x(), 0.5);
        EXPECT_NEAR(line.y2, second->centre().y(), 0.5);
        EXPECT_EQ(line.borderColour, 0x0000FF);
        const GraphElement &blob = at(QStringLiteral("endOfLine1to2Blob"), second->index);
        EXPECT_NEAR(blob.centre().x(), second->centre().x(), 0.5);
        EXPECT_EQ(blob.fillColour, 0xFFFFFF);
        EXPECT_LT(line.z, at(QStringLiteral("criteriaCofI2Shape"), 1).z + 1000000);
        // The line must also pass behind the label it starts from, not just the one it ends at.
        EXPECT_LT(line.z, first->z);
    }
    // An item plotted in one pair only gets no line.
    const GraphElement &lonely = at(lineFamily, labelOf(1, "A")->index);
    EXPECT_FALSE(lonely.visible);
    EXPECT_EQ(lonely.x1, -10000);
    // Circles of the set drawn with pair 1 around the pair-1 labels, sized by the score.
    const GraphElement &circleB = at(QStringLiteral("criteriaCofI1Shape"), labelOf(0, "B")->index);
    EXPECT_EQ(circleB.tag, QStringLiteral("1"));
    EXPECT_NEAR(circleB.centre().x(), labelOf(0, "B")->centre().x(), 1);
    // B has a 3 on Speed, 2 of 4 steps and so a fraction of 0.5: 400 + 425 = 825 twips.
    EXPECT_NEAR(circleB.width, 25 * 16 + 0.5 * 25 * 34, 1) << "a mean of 3 on a 5-point scale";
    EXPECT_LT(circleB.z, labelOf(0, "B")->z);
    // The first pair's name carries no mark; the name added by the second pair does.
    EXPECT_EQ(at(QStringLiteral("criteria2Label")).caption, QStringLiteral("Impact/Impact") + pairMark(2));
    EXPECT_EQ(window->state().verticalTitle, QStringLiteral("Likelihood/Speed") + pairMark(2));
}

TEST_F(GraphDrawingTest, SwitchedOffCircleSetsStayOffWithoutAFourthPair)
{
    process.cofIAssessment = {0, 2};
    process.cofIPair = {1, 1};
    // Both sets go with the first pair, and only the second is switched on. plotPair makes a
    // placed circle visible without reading this setting, so the check has to be made on the
    // finished drawing.
    process.cofIShown = {0, 1};
    process.cofIFixedSize = {0, 1};
    addItem({2, 0, 4});
    process.items[0].voteOnAssessment[0] = true;
    writeItemVotes();
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_FALSE(at(QStringLiteral("criteriaCofI1Shape"), 1).visible);
    EXPECT_FALSE(window->menus().circleSet[0]->isChecked());
    const GraphElement &fixed = at(QStringLiteral("criteriaCofI2Shape"), 1);
    EXPECT_TRUE(fixed.visible);
    EXPECT_TRUE(window->menus().circleSet[1]->isChecked());
    // The item letters, and the circles sized by them, grow with the graph.
    const QSizeF mark = markSize(process, window->height() * kTwipsPerPixel);
    // Width and height are those of the mark, which shows that the score of 4 has no part in a
    // fixed circle.
    EXPECT_DOUBLE_EQ(fixed.width, mark.width());
    EXPECT_DOUBLE_EQ(fixed.height, mark.height());
}

TEST_F(GraphDrawingTest, FewerThanTwoNumbersCloseTheWindow)
{
    // Shown first, since a window that was never visible would pass the check for being hidden
    // below.
    window->show();
    addItem({3, 0, 3});
    // One number makes no pair, so there is nothing to plot.
    window->drawGraph({1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(window->ShuttingDown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(process.rirareGraphClosed);
}

TEST_F(GraphDrawingTest, AnAssessmentWithoutPointsClosesTheWindowWithAMessage)
{
    ScopedPrompt prompt;
    // The answer is lined up before the drawing, which asks while it runs.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You need to define voting points for Assessment 3"));
    // A single text leaves assessment 3, the horizontal one here, without a scale to plot on.
    process.scaleTexts[2] = QStringList{QStringLiteral("only")};
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(window->ShuttingDown());
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("rirare"));
    // Only the template is there: the drawing gave up before it loaded a label.
    EXPECT_EQ(count(QStringLiteral("labelRisk")), 1);
}

TEST_F(GraphDrawingTest, OnlyPairThreeGiven)
{
    // Only the results for assessments 5 and 6 matter to this pair: 2 upwards and 3 across.
    addItem({4, 0, 0, 0, 2, 3});
    process.scaleTexts[4] = process.scaleTexts[5] = QStringList(5, QStringLiteral("p"));
    process.assessmentNames[4] = QStringLiteral("Cost");
    process.assessmentNames[5] = QStringLiteral("Time");
    window->drawGraph({-1, -1, -1, -1, 5, 6, -1, -1});
    const GraphMenus &menus = window->menus();
    EXPECT_FALSE(menus.hideShowRound[0]->isEnabled());
    EXPECT_FALSE(menus.hideShowRound[1]->isEnabled());
    EXPECT_TRUE(menus.hideShowRound[2]->isChecked());
    EXPECT_FALSE(menus.hideShowRound[3]->isEnabled());
    // plotPair treats the third pair as one that extends the titles, yet the finished title has to
    // start with the name and not with a slash. The mark stays, to tell which pair it is.
    EXPECT_EQ(at(QStringLiteral("criteria2Label")).caption, QStringLiteral("Time") + pairMark(3));
    ASSERT_FALSE(scene().surface.isEmpty());
    EXPECT_EQ(scene().surface.first().text, QStringLiteral("Cost") + pairMark(3));
    EXPECT_NE(labelOf(2, "A"), nullptr);
}

TEST_F(GraphDrawingTest, DiversityViewDrawsThreePairsOnPercentScales)
{
    window->setDiversityMode(true);
    // Asks for skew plotting, which the diversity view has to ignore.
    process.scaleMode = 2;
    RiskItem &item = addItem({3, 3, 3});
    item.diversity = {0.5f, 0.2f, 0.8f};
    window->drawGraph({1, 3, 2, 3, 1, 2, 3, 1});
    EXPECT_EQ(count(QStringLiteral("xAxisLabel")), 6) << "no skew in the diversity view";
    // Axis labels use element 0 as well, so the six run from 0 to 5 and the last one stands at the
    // top of the percent scale.
    EXPECT_EQ(at(QStringLiteral("xAxisLabel"), 5).caption, QStringLiteral("100"));
    // A fourth pair is given, but this view stops at three: its entry stays disabled and its
    // family keeps only the template.
    EXPECT_FALSE(window->menus().hideShowRound[3]->isEnabled());
    EXPECT_EQ(count(QStringLiteral("labelRiskRound4")), 1);
    EXPECT_EQ(count(QStringLiteral("overLayShape")), 1);
    // Each pair after the first adds one slash, so two slashes mean three pairs.
    EXPECT_EQ(window->state().verticalTitle.count(QLatin1Char('/')), 2);
}

TEST_F(GraphDrawingTest, OverlayCellsAndBoundaries)
{
    process.overlaysShown = 1;
    process.boundariesShown = 1;
    process.overlays[5].fillColour = 0x00FF00;
    process.overlays[7].visible = false;
    process.boundaries = {BoundaryLine{5, 1, 1, 0xFF}, BoundaryLine{5, 0, 0, 0xFF00}, BoundaryLine{20, 1, 0, 0}};
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});

    // Five points leave four steps each way, so there are 16 cells, numbered from 0 with element 0
    // as a real cell. Cell 5 is one full row of four plus one.
    ASSERT_EQ(count(QStringLiteral("overLayShape")), 16);
    const GraphElement &c0 = at(QStringLiteral("overLayShape"), 0);
    const GraphElement &c5 = at(QStringLiteral("overLayShape"), 5);
    EXPECT_DOUBLE_EQ(c5.left, c0.left + c0.width) << "cell 5: second column";
    EXPECT_DOUBLE_EQ(c5.top, c0.top + c0.height) << "second from the top";
    EXPECT_EQ(c5.fillColour, 0x00FF00);
    EXPECT_FALSE(at(QStringLiteral("overLayShape"), 7).visible);
    // A cell switched off takes its text with it.
    EXPECT_FALSE(at(QStringLiteral("overLayText"), 7).visible);
    EXPECT_TRUE(c5.visible);
    // Cells lie behind the item labels, or they would cover the letters.
    EXPECT_LT(c5.z, labelOf(0, "A")->z);
    ASSERT_EQ(count(QStringLiteral("boundaryVertical")), 2) << "cell 20 is not on the grid";
    ASSERT_EQ(count(QStringLiteral("boundaryHorizontal")), 2);
    EXPECT_DOUBLE_EQ(at(QStringLiteral("boundaryVertical"), 1).left, c5.left + c5.width);
    EXPECT_DOUBLE_EQ(at(QStringLiteral("boundaryHorizontal"), 1).top, c5.top);
    EXPECT_TRUE(at(QStringLiteral("boundaryHorizontal"), 1).visible);
    EXPECT_TRUE(window->menus().overlays->isChecked());

    process.overlaysShown = 0;
    process.scaleMode = 2;
    // The second drawing starts from the leftovers of the first, so it also shows that the old
    // cells are unloaded and the menu tick is taken back.
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(count(QStringLiteral("overLayShape")), 25) << "skew: one cell per pair of points";
    // Cells are laid out even while overlays are off; they are just not visible.
    EXPECT_FALSE(at(QStringLiteral("overLayShape"), 5).visible);
    EXPECT_FALSE(window->menus().overlays->isChecked());

    // Eleven points each way: the cells past the table's 101 entries are not drawn.
    process.scaleTexts[0] = process.scaleTexts[2] = QStringList(11, QStringLiteral("p"));
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    // Eleven by eleven would be 121 cells, and the drawing stops at 101.
    EXPECT_EQ(count(QStringLiteral("overLayShape")), 101);
}

TEST_F(GraphDrawingTest, LabelsOnOneSpotAreGroupedUnderAMarker)
{
    addItem({3, 0, 3});
    addItem({3, 0, 3});
    addItem({1, 0, 1});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    // A and B share the point and make one group; C stands apart and adds no line.
    ASSERT_EQ(window->listOverlapLegend()->count(), 1);
    // Which of the two finds the other first depends on their widths (the narrower one lies inside).
    const QString legend = window->listOverlapLegend()->item(0)->text();
    ASSERT_TRUE(legend == QStringLiteral("*1: A, B") || legend == QStringLiteral("*1: B, A")) << legend.toStdString();
    // Reading the last letter from the legend keeps the next checks right for either order of A
    // and B.
    const QString last = legend.right(1);
    EXPECT_TRUE(window->FrameOverlapLegend()->isVisibleTo(window.get()));
    // The first marker is element 0 itself, so this family has no spare template in front.
    const GraphElement &marker = at(QStringLiteral("labelOverlap"), 0);
    EXPECT_TRUE(marker.visible);
    EXPECT_EQ(marker.caption, QStringLiteral("*1"));
    EXPECT_DOUBLE_EQ(marker.left, labelOf(0, last)->left) << "the marker stands at the last member";
    EXPECT_FALSE(labelOf(0, "A")->visible);
    // The shadow has to go with its label, or it would show behind the marker.
    EXPECT_FALSE(at(QStringLiteral("labelRiskShadow"), labelOf(0, "B")->index).visible);
    EXPECT_TRUE(labelOf(0, "C")->visible);
    EXPECT_GT(marker.z, labelOf(0, "C")->z);
}

TEST_F(GraphDrawingTest, ComputedAxisAndTitle)
{
    // The first and third assessments enter the computed value, and kind 0 adds them: 2 + 3 = 5
    // for the first item and 4 + 5 = 9 for the second.
    process.multiplotSettings.included = {true, false, true};
    process.multiplotSettings.kind = 0;
    process.assessmentNames[9] = QStringLiteral("Total");
    for (RiskItem *item : {&addItem({2, 0, 3}), &addItem({4, 0, 5})})
        item->votedOnAssessment[9] = true;
    writeItemVotes();
    window->drawGraph({10, 1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(scene().surface.first().text, QStringLiteral("Total"));
    EXPECT_FLOAT_EQ(process.items[0].computedValue, 5);
    EXPECT_FLOAT_EQ(window->state().data.multiplotMax, 10) << "the largest value 9 gives a top of 10";
    // A top of 10 needs the labels 0 to 10, which makes eleven.
    EXPECT_EQ(count(QStringLiteral("yAxisLabel")), 11);
}

TEST_F(GraphDrawingTest, ALongVerticalTitleStandsInColumns)
{
    process.assessmentNames[0] =
        QStringLiteral("The likelihood that this risk will come to pass within the lifetime of the project as planned");
    // Above the cap on purpose, so that the capped size can be told from the one asked for.
    process.screens[0].titleFont = FontSpec{QStringLiteral("DejaVu Sans"), 36, true};
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    const QList<GraphScene::SurfaceText> &lines = scene().surface;
    ASSERT_GE(lines.size(), 2);
    const double top = at(QStringLiteral("horizontalLine"), count(QStringLiteral("horizontalLine")) - 1).y1;
    const double bottom = at(QStringLiteral("horizontalLine")).y1;
    QString joined;
    for (qsizetype c = 0; c < lines.size(); ++c) {
        const GraphScene::SurfaceText &line = lines[c];
        // The scene measures fonts in twips, 20 to a point, so 28 points are 560.
        EXPECT_EQ(line.font.pixelSize(), 28 * 20) << "the size is capped at 28 points";
        EXPECT_LE(line.width, 8000 + line.height * 2) << c;
        // The text runs upwards from y, so its middle lies half its width above.
        EXPECT_NEAR(line.y - line.width / 2, (top + bottom) / 2, 1) << "centred on the axis";
        // The first column starts 100 twips in, and each further one stands a line height to the
        // right.
        EXPECT_DOUBLE_EQ(line.x, 100 + c * line.height);
        joined += line.text;
    }
    // Joined without anything in between, the columns give back the whole name, so the wrapping
    // may not drop a blank where it breaks.
    EXPECT_EQ(joined, process.assessmentNames[0]);
}

TEST_F(GraphDrawingTest, TheCategoryLineShrinksToTheWindow)
{
    process.categoryFilterActive = true;
    Category none;
    none.name = QStringLiteral("unallocated");
    none.members = {0};
    process.categories.append(none);
    Category wide;
    // Four hundred wide letters cannot fit the window at the usual size.
    wide.name = QString(400, QLatin1Char('M'));
    wide.shown = true;
    process.categories.append(wide);
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    const GraphElement &line = at(QStringLiteral("LabelCategory"));
    EXPECT_TRUE(line.visible);
    EXPECT_LE(line.width, window->state().width);
    EXPECT_GE(line.fontSize, 1);
    // Only the start is compared, because the fitting may shorten the text too. It also shows that
    // the first category is not named in the line.
    EXPECT_TRUE(line.caption.startsWith(QStringLiteral("Category: M")));
}

TEST_F(GraphDrawingTest, TheBackgroundPictureIsReadOnlyAsAPicture)
{
    addItem({3, 0, 3});
    QAction *menu = window->menus().backgroundPicture;
    // Enabled by hand, so that the refused paths below have something to disable.
    menu->setEnabled(true);
    const QString picture = folder + QStringLiteral("graph.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    process.rirareBackgroundAutoShow = true;
    struct Case { const char *what; QString path; bool shown; };
    // The good picture comes first, so the next case must also take down a picture that was on
    // screen.
    const Case cases[] = {
        {"a picture", picture, true},
        {"a folder", folder, false},
        {"not a picture", folder + QStringLiteral("votes.rec"), false},
        {"missing", folder + QStringLiteral("gone.png"), false},
    };
    writeVotes({QStringLiteral("not a picture")});
    for (const Case &c : cases) {
        process.rirareBackgroundPicture = c.path;
        window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
        const GraphElement &bgnd = at(QStringLiteral("bgndImage"));
        EXPECT_EQ(bgnd.visible, c.shown) << c.what;
        EXPECT_EQ(menu->isChecked(), c.shown) << c.what;
        if (c.shown) {
            const GraphElement &v = at(QStringLiteral("verticalLine"));
            // The picture starts at the vertical axis and has its height.
            EXPECT_DOUBLE_EQ(bgnd.left, v.x1);
            EXPECT_DOUBLE_EQ(bgnd.height, v.y2 - v.y1);
            EXPECT_LT(bgnd.z, labelOf(0, "A")->z);
        } else {
            EXPECT_FALSE(menu->isEnabled()) << c.what;
        }
    }
    // A valid picture again: shown, while the menu entry stays disabled.
    process.rirareBackgroundPicture = picture;
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(at(QStringLiteral("bgndImage")).visible);
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(GraphDrawingTest, TheTitleShowsItsAmpersandOnce)
{
    process.listTitle = QStringLiteral("Plant & pumps R&D");
    addItem({3, 0, 3});
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(at(QStringLiteral("graphTitle")).caption, QStringLiteral("Plant & pumps R&D"));
    // Both ampersands are there once each: doubling them would give four, and reading them as
    // shortcut marks would lose them.
    EXPECT_EQ(at(QStringLiteral("graphTitle")).caption.count(QLatin1Char('&')), 2);
}

TEST_F(GraphDrawingTest, MissingVotesShowTheInfoButton)
{
    process.cofIAssessment = {1, 9};
    process.cofIPair = {1, 9};
    // Unlike in the circle tests above, no votes are written here. The lookup then fails, the
    // message grows past its prefix, and plotPair switches the button on.
    addItem({3, 0, 3}).voteOnAssessment[0] = true;
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(window->infoButton()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->state().data.notFoundMessage.contains(QStringLiteral("A: Item 1, assessment 1")));
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

class GraphOpenerTest : public testing::GraphFixture
{
};

TEST_F(GraphOpenerTest, TheRunsEndOpensTheGraphAndWaitsForItToClose)
{
    addItem({3, 0, 3});
    addItem({2, 0, 4});
    writeItemVotes();
    // The pairs chosen in the process; the setting below makes them win over the run's own.
    process.plotPairs = {1, 3, -1, -1, -1, -1, -1, -1, -1};
    process.useSelectedPlotPairs = 1;
    int listRefills = 0;
    // Only the refill of the list is hooked up; the other hooks stay unset and do nothing.
    RirareGraphOpener opener(workshop, GraphHooks{[&] { ++listRefills; }, {}, {}, {}, {}});
    // The process plots its chosen pairs.
    const std::array<qint16, 9> runPairs{1, -1, -1, -1, -1, -1, -1, -1, -1};
    GraphWaitHooks waits;
    // The presenter closes the graph once it is drawn.
    waits.releaseCursor = [&] {
        // Queued rather than run at once, so the window is closed from the event loop while the
        // opener is waiting.
        QTimer::singleShot(0, opener.window(), [&] {
            // More than one element means that a label has joined the template, so the drawing has
            // got as far as the items.
            ASSERT_TRUE(waitUntil([&] { return opener.window()->scene().count(QStringLiteral("labelRisk")) > 1; }, 10000));
            EXPECT_TRUE(opener.window()->isVisible());
            EXPECT_FALSE(process.rirareGraphClosed);
            opener.window()->cmd_Close()->click();
        });
    };
    opener.showRirareGraphAndWait(runPairs, waits);
    EXPECT_TRUE(process.rirareGraphClosed);
    // The run's pairs hold -1 in this place, so a 3 proves that the chosen pairs were drawn.
    EXPECT_EQ(opener.window()->state().drawnPairs[1], 3);
    // The template and two labels: closing the window does not clear the scene.
    EXPECT_EQ(opener.window()->scene().count(QStringLiteral("labelRisk")), 3);
    EXPECT_EQ(listRefills, 1);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

class GraphMenusTest : public testing::GraphFixture
{
};

TEST_F(GraphMenusTest, ItemSubmenusFollowTheAssessments)
{
    // Index 1 is the second assessment, so its menu text must name the balance vote.
    process.screens[1].voteKind = VoteKind::Balance;
    window->setListPopupMenuRevote();
    window->setListPopupMenuRevoteFrom();
    window->setlistPopupMenuVoteNewFrom();
    const auto entry = [&](const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); };
    ASSERT_TRUE(entry("listPopupMenuRevoteAssessment1"));
    // The names of these entries count from 0 while their texts count from 1, so entry 1 reads A2.
    // The entries for new votes count from 1 in both.
    EXPECT_EQ(entry("listPopupMenuRevoteAssessment1")->text(), QStringLiteral("A2: Speed - Balance"));
    EXPECT_FALSE(entry("listPopupMenuRevoteFromAssessment1")->isEnabled());
    EXPECT_TRUE(entry("listPopupMenuVoteNewFromAssessment2")->isEnabled());
    EXPECT_EQ(entry("listPopupMenuVoteNewFromAssessment3")->text(), QStringLiteral("A3: Impact"));
    EXPECT_FALSE(entry("listPopupMenuRevoteAssessment4")->isEnabled());
}

TEST_F(GraphMenusTest, NewItemsInsertedOnTheGraphAreMarked)
{
    addItem({3, 0, 3});
    addItem({0, 0, 0});
    addItem({2, 0, 2});
    // Taken before the swap below, so the new item is known here from its old place.
    window->newItems = {process.items[1]};
    // Moves the new item from second to last place; marking by position would then hit the wrong
    // one.
    std::swap(process.items[1], process.items[2]);
    window->setNewRiskList();
    EXPECT_TRUE(process.newItemsMode);
    EXPECT_TRUE(process.items[2].isNew);
    EXPECT_FALSE(process.items[1].isNew);
    // The average of 2 belongs to the item added third, which the swap brought to second place.
    EXPECT_FLOAT_EQ(process.items[1].savedAverage[0], 2) << "the item now last keeps its own data";
}

}  // namespace
}  // namespace tallix::rirare
