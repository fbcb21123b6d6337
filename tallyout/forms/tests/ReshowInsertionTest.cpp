// Reshow slides through tallyout's single mode over a real slidehost on a copy of the reshow
// sample: three votes as separate pictures, on one chart side by side and stacked, with their own
// earlier runs and legend texts, and counted over two keypad groups; each slide drawn to a
// picture for a person to look at (pictures/tallyout/reshow-*.png).
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "tallyout/forms/tests/ReshowHostFixture.h"
#include "testing/Pictures.h"

#include "tallyout/forms/formPreviousResults.h"

#include <QApplication>
#include <QListWidget>
#include <QMap>
#include <QTimer>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::changedBox;
using tallix::tallyout::testing::drawnBeforeAndAfter;

namespace {

using tallix::tallyout::testing::Box;
using tallix::tallyout::testing::definition;
using tallix::tallyout::testing::Entry;
using ReshowInsertion = tallix::tallyout::testing::ReshowHost;
using tallix::tallyout::testing::kReshowSlide;

// Width, height, left and top as fractions of the slide. The three columns start at 0.02, 0.35 and
// 0.68 and are 0.3 wide, which leaves gaps of 0.03, so a chart in the wrong column cannot pass. On
// the 720 by 540 point slide kLeft is 216 by 297 points at (14.4, 162).
constexpr Box kLeft{0.3, 0.55, 0.02, 0.3};
constexpr Box kMiddle{0.3, 0.55, 0.35, 0.3};
constexpr Box kRight{0.3, 0.55, 0.68, 0.3};
// Spans all three columns, 648 by 324 points at (36, 151.2), so it cannot be mistaken for any of
// the narrow boxes.
constexpr Box kWide{0.9, 0.6, 0.05, 0.28};

// One definition to insert with the pictures expected from it. The name also labels failures and
// the saved drawing.
struct ReshowCase
{
    QString name;
    QString file;
    QString text;
    QList<std::pair<QString, Box>> pictures;  // name after the prefix, box
    // Stays 0 until the case's slide is added. The ID is kept rather than the index, because each
    // further copy goes in right after the sample's reshow slide and pushes the earlier copies
    // back.
    int slideId = 0;
};

// All cases share one presentation: their slides are added and saved empty, then every case is
// inserted and the deck saved again. The two saved states give a drawing before and after for each
// slide, so the checks look at what the insertion itself drew.
TEST_F(ReshowInsertion, ThreeVotesLandAsTheirDefinitionsPlaceThem)
{
    const QList<Entry> plain{{QStringLiteral("q1.tlx"), QStringLiteral(":"), kLeft, {}},
        {QStringLiteral("q2.tlx"), QStringLiteral(":"), kMiddle, {}},
        {QStringLiteral("q3.tlx"), QStringLiteral(":"), kRight, {}}};
    // The combined chart is expected as picture 3 in the third entry's box. The first two entries
    // keep their narrow boxes, so a chart placed by either of them would fail.
    QList<Entry> oneChart = plain;
    oneChart[1].filter = QStringLiteral(":car.grp:");
    oneChart[2].box = kWide;
    QList<Entry> historic = plain;
    // Each vote draws its own earlier runs with their legend texts.
    historic[0].sources = {{QStringLiteral("votes.rec"), QStringLiteral("q1"), QStringLiteral("10/11/2026"),
                               QStringLiteral("09:05:12"), QStringLiteral("First session"), 12632256},
        {QStringLiteral("votes.rec"), QStringLiteral("q1"), QStringLiteral("10/11/2026"), QStringLiteral("11:40:03"),
            QStringLiteral("Second session"), 8421504}};
    // This earlier run comes from a records file of its own, while those of q1 are in votes.rec.
    // The third vote gets no earlier run, which is why the comparison at the end looks at the
    // first two boxes only.
    historic[1].sources = {{QStringLiteral("lastyear.rec"), QStringLiteral("q2"), QStringLiteral("05/12/2025"),
        QStringLiteral("14:10:00"), QStringLiteral("Last year"), 12632256}};
    // The union and intersection cases share these entries and differ only in the combination
    // passed to definition(): 1 counts keypads in any of the groups, 0 those in all of them.
    QList<Entry> grouped = plain;
    for (Entry &e : grouped)
        e.filter = QStringLiteral(":car.grp:red.grp:");
    const auto three = [](const QString &suffix = QString()) {
        return QList<std::pair<QString, Box>>{{QStringLiteral("1") + suffix, kLeft},
            {QStringLiteral("2") + suffix, kMiddle}, {QStringLiteral("3") + suffix, kRight}};
    };
    QList<ReshowCase> cases{
        {QStringLiteral("separate"), QStringLiteral("three.rsh"), definition(plain, 1, false, 0), three()},
        // The extension in any case.
        {QStringLiteral("side-by-side"), QStringLiteral("side.RSH"), definition(oneChart, 1, true, 0),
            {{QStringLiteral("3"), kWide}}},
        {QStringLiteral("stacked"), QStringLiteral("stacked.rsh"), definition(oneChart, 1, true, 1),
            {{QStringLiteral("3"), kWide}}},
        {QStringLiteral("historic"), QStringLiteral("history.rsh"), definition(historic, 1, false, 0), three()},
        {QStringLiteral("union"), QStringLiteral("union.rsh"), definition(grouped, 1, false, 0), three()},
        {QStringLiteral("intersection"), QStringLiteral("both.rsh"), definition(grouped, 0, false, 0), three()},
    };
    for (ReshowCase &c : cases) {
        ASSERT_TRUE(writeWholeFile(folder + QLatin1Char('/') + c.file, c.text));
        c.slideId = addReshowSlide(c.file);
    }
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation before;
    ASSERT_TRUE(slidehost::loadPresentation(folder + QStringLiteral("/reshow.ppt"), before).ok);
    // Counted with the case slides already added, so the later check shows that inserting a reshow
    // adds no slides.
    const int slidesBefore = presentation.Slides().Count();

    for (const ReshowCase &c : cases)
        EXPECT_EQ(insert(c.slideId), TallyoutEnd::Finished) << c.name.toStdString();
    EXPECT_EQ(presentation.Slides().Count(), slidesBefore);
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation after;
    ASSERT_TRUE(slidehost::loadPresentation(folder + QStringLiteral("/reshow.ppt"), after).ok);

    const QSize size(960, 720);
    const double scale = size.width() / 720.0;
    // Turns points on the slide into pixels of the drawing, 960 / 720 = 4/3 pixels a point, with
    // fractions cut off. For kLeft, 14.4 to 230.4 points across become pixels 19 to 307.
    const auto pixels = [&](const QRectF &r) {
        return QRect(QPoint(int(r.left() * scale), int(r.top() * scale)),
            QPoint(int(r.right() * scale), int(r.bottom() * scale)));
    };
    const QString pictures = ::tallix::testing::pictureFolder(QStringLiteral("tallyout"));
    QMap<QString, QImage> drawings;
    for (const ReshowCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ppt::Slide slide = presentation.Slides().FindBySlideID(c.slideId);
        // The exact count comes first, since the lookups by name below would not notice a surplus
        // picture.
        ASSERT_EQ(charts(slide).size(), c.pictures.size());
        QRectF covered;
        for (const auto &[name, box] : c.pictures) {
            expectAt(slide.Shapes().Item(kChartNamePrefix + name), onSlide(box));
            // Grows from an empty rectangle to the smallest one around all expected boxes.
            covered |= onSlide(box);
        }
        const auto [blank, drawn] = drawnBeforeAndAfter(before, after, c.slideId, size);
        ASSERT_FALSE(blank.isNull() || drawn.isNull());
        ASSERT_TRUE(drawn.save(pictures + QStringLiteral("/reshow-%1.png").arg(c.name)));
        drawings.insert(c.name, drawn);
        const QRect changed = changedBox(blank, drawn);
        ASSERT_FALSE(changed.isEmpty()) << "nothing drawn";
        // Nothing may change outside the boxes. The 4 pixels on each side allow for the cut-off
        // fractions and for soft edges.
        EXPECT_TRUE(pixels(covered).adjusted(-4, -4, 4, 4).contains(changed));
        // The check above would also pass with one box left empty, so each box must show some
        // change of its own.
        for (const auto &[name, box] : c.pictures)
            EXPECT_GT(::tallix::testing::changedShare(blank, drawn, pixels(onSlide(box))), 0.0) << name.toStdString();
    }
    // Earlier runs beside the first two votes, and the groups' keypads only, draw other charts
    // than the plain ones: a clear part of each box changes.
    const QImage plainDrawing = drawings.value(QStringLiteral("separate"));
    // Different slides can be compared pixel by pixel because they are copies of one slide with
    // the charts in the same boxes. More than 2 percent of a box must differ, so a few stray
    // pixels are not enough.
    for (const char *other : {"historic", "union", "intersection"}) {
        for (const Box &box : {kLeft, kMiddle})
            EXPECT_GT(::tallix::testing::changedShare(
                          plainDrawing, drawings.value(QLatin1String(other)), pixels(onSlide(box))),
                0.02)
                << other;
    }
    EXPECT_TRUE(prompt.unexpected().isEmpty()) << prompt.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReshowInsertion, AGroupThatCannotBeReadLeavesItsChartOut)
{
    // The group file itself can be read, but it rests on gone.tlx, which is not in the folder.
    // This is a different failure from the absent bus.grp below.
    ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("/old.grp"), {QStringLiteral("gone.tlx"), 1}).ok);
    const QList<Entry> entries{{QStringLiteral("q1.tlx"), QStringLiteral(":"), kLeft, {}},
        // A group file that is not there: never counted over the group before it.
        {QStringLiteral("q2.tlx"), QStringLiteral(":car.grp:bus.grp:"), kMiddle, {}},
        // A group whose vote is not there.
        {QStringLiteral("q3.tlx"), QStringLiteral(":old.grp:"), kRight, {}}};
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/broken.rsh"), definition(entries, 1, false, 0)));
    const int slideId = addReshowSlide(QStringLiteral("broken.rsh"));
    // One message for each entry that fails, in the order of the entries. Both are answered with
    // OK, and the run goes on to its normal end.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find group filter *bus.grp"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *gone.tlx"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::Finished);
    const ppt::Slide slide = presentation.Slides().FindBySlideID(slideId);
    // Only the entry without a group is drawn, under its own number and in its own box.
    ASSERT_EQ(charts(slide).size(), 1);
    expectAt(slide.Shapes().Item(kChartNamePrefix + QStringLiteral("1")), onSlide(kLeft));
}

TEST_F(ReshowInsertion, AGroupsVoteWithoutAStoredRunEndsTheRun)
{
    // q3 is stored; q4 never ran.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/q1.tlx"), folder + QStringLiteral("/q4.tlx")));
    // The group's vote file exists, so the group can be read, but votes.rec holds no run of q4 to
    // tell which keypads belong to it.
    ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("/late.grp"), {QStringLiteral("q4.tlx"), 1}).ok);
    // The entry with the group stands between two that could be drawn. Only the first appears in
    // the end, which shows that the run stops at the second rather than skipping it.
    const QList<Entry> entries{{QStringLiteral("q1.tlx"), QStringLiteral(":"), kLeft, {}},
        {QStringLiteral("q2.tlx"), QStringLiteral(":late.grp:"), kMiddle, {}},
        {QStringLiteral("q3.tlx"), QStringLiteral(":"), kRight, {}}};
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/late.rsh"), definition(entries, 1, false, 0)));
    const int slideId = addReshowSlide(QStringLiteral("late.rsh"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find results for q4.tlx"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::GroupResultsMissing);
    EXPECT_EQ(EndPhrase(TallyoutEnd::GroupResultsMissing), QStringLiteral("cancel - make filter"));
    // The marker file holds the phrase of the end code in quotes, followed by a line break.
    EXPECT_EQ(readMarker(tallix::installFolder() + QStringLiteral("tallyoutTerminated.txt")),
        QStringLiteral("\"cancel - make filter\"\r\n"));
    // What was inserted before stays.
    const ppt::Slide slide = presentation.Slides().FindBySlideID(slideId);
    ASSERT_EQ(charts(slide).size(), 1);
    expectAt(slide.Shapes().Item(kChartNamePrefix + QStringLiteral("1")), onSlide(kLeft));
}


// Answers the run chooser whenever it is up: the newest run (top line) or the oldest.
class ChooserAnswer
{
public:
    // Polls every 50 ms. The timer fires while insert() waits for the chooser in this same thread,
    // so an answer needs no second thread.
    explicit ChooserAnswer(bool oldest)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [oldest, this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *chooser = qobject_cast<formPreviousResults *>(w);
                if (!chooser || !chooser->isVisible())
                    continue;
                // The newest run is in row 0 and the oldest in the last row: with two runs, rows 0
                // and 1.
                chooser->List1()->setCurrentRow(oldest ? chooser->List1()->count() - 1 : 0);
                chooser->List1_DblClick();
                ++asked;
            }
        });
        m_timer.start(50);
    }
    // Counts the answers given, so a test can tell that the chooser came up exactly once.
    int asked = 0;

private:
    // The connection ends with this member, so no answers are given after the object is gone.
    QTimer m_timer;
};

TEST_F(ReshowInsertion, EachVoteDrawsItsOwnRunNotTheRunChosenForTheFirst)
{
    // q3 stored twice, each run on another answer.
    QFile rec(folder + QStringLiteral("/votes.rec"));
    ASSERT_TRUE(rec.open(QIODevice::Append));
    // All ten keypads choose answer 1 here, while the run stored by the fixture is mixed, so the
    // two charts differ clearly. At 10:45 against 10:15 on the same day this is the newer run.
    rec.write("\"q3.tlx\",4,10,\"1;1;1;1;1;1;1;1;1;1;\",\"10:45:00\",\"17/12/2026\"\r\n");
    rec.close();
    // The presenter is asked which run to insert.
    ASSERT_TRUE(QFile::remove(tallix::installFolder() + QStringLiteral("history.txt")));
    const Entry first{QStringLiteral("q1.tlx"), QStringLiteral(":"), kLeft, {}};
    const Entry third{QStringLiteral("q3.tlx"), QStringLiteral(":"), kRight, {}};
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/pair.rsh"), definition({first, third}, 1, false, 0)));
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/alone.rsh"), definition({third}, 1, false, 0)));
    const int pair = addReshowSlide(QStringLiteral("pair.rsh"));
    // Two slides show the same definition, so that q3 can be drawn alone once from each of its
    // runs, as references for the chart in the pair.
    const int newest = addReshowSlide(QStringLiteral("alone.rsh"));
    const int oldest = addReshowSlide(QStringLiteral("alone.rsh"));
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation before;
    ASSERT_TRUE(slidehost::loadPresentation(folder + QStringLiteral("/reshow.ppt"), before).ok);
    {
        // The oldest run of q1, asked once; q3 then takes its own newest run.
        ChooserAnswer answer(true);
        // The oldest run is chosen for q1, so a choice carried over to q3 would draw q3's older
        // run and show in the comparison below.
        EXPECT_EQ(insert(pair), TallyoutEnd::Finished);
        EXPECT_EQ(answer.asked, 1);
    }
    // The earlier answerer went out of scope with its block, so only one is polling at a time and
    // each count starts from 0.
    for (const auto &[slide, old] : {std::pair{newest, false}, std::pair{oldest, true}}) {
        ChooserAnswer answer(old);
        EXPECT_EQ(insert(slide), TallyoutEnd::Finished);
        EXPECT_EQ(answer.asked, 1);
    }
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation after;
    ASSERT_TRUE(slidehost::loadPresentation(folder + QStringLiteral("/reshow.ppt"), after).ok);
    const QSize size(960, 720);
    const double scale = size.width() / 720.0;
    const QRectF box = onSlide(kRight);
    // The area of q3's chart in pixels, the same on all three slides: 288 by 396 at (652, 216).
    // The pair's q1 chart lies outside it and does not affect the comparison.
    const QRect right(int(box.left() * scale), int(box.top() * scale), int(box.width() * scale),
        int(box.height() * scale));
    const QImage inPair = drawnBeforeAndAfter(before, after, pair, size).second;
    const QImage newestAlone = drawnBeforeAndAfter(before, after, newest, size).second;
    const QImage oldestAlone = drawnBeforeAndAfter(before, after, oldest, size).second;
    ASSERT_FALSE(inPair.isNull() || newestAlone.isNull() || oldestAlone.isNull());
    // The chart in the pair must match the newest run alone to within 1 percent of the area and
    // differ from the oldest by more than 5, so the result does not hang on exact pixels.
    EXPECT_LT(::tallix::testing::changedShare(inPair, newestAlone, right), 0.01);
    EXPECT_GT(::tallix::testing::changedShare(inPair, oldestAlone, right), 0.05);
}

}  // namespace
