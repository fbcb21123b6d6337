// Pictures of inserted results for a person to look at (under the build folder,
// pictures/tallyout): every kind of vote inserted into one copy of the sample presentation,
// saved, and each changed slide drawn as the show draws it. Each has a check of its structure,
// never of exact pixels.
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "testing/Pictures.h"

#include <QImage>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::changedBox;
using tallix::tallyout::testing::drawnBeforeAndAfter;
using tallix::tallyout::testing::InsertionHost;
using tallix::tallyout::testing::slideWithId;

namespace {

using InsertionPictures = InsertionHost;

// Each case is one row: a definition, whether to expand, and how many pictures and added slides
// must result. The test writes the definitions with their stored runs, gives each case a voting
// slide, and loads the saved presentation as the state before. It then inserts into all the
// slides, saves again and loads the state after. Positions are checked on the live shapes, drawing
// by comparing renderings of the two saved states, so the first load has to come before any
// insertion.
struct PictureCase
{
    QString name;  // of the pictures
    QString file;  // the definition
    // Switches both expand options on for the insertion.
    bool expand = false;
    int triggerPictures = 1;
    int extraSlides = 0;
    // Filled in once the slides exist; the id still finds the slide after added slides have
    // shifted its position.
    int slideId = 0;
};

TEST_F(InsertionPictures, EveryKindOfVoteLandsAtItsSlotAndOnItsAddedSlides)
{
    constexpr int kItems = 3;
    constexpr int kRounds = 3;
    const formats::VoteDefinition sample = sampleVote();
    // This case must stay first: it uses the sample's own voting slide, while the others get
    // copies.
    QList<PictureCase> cases{{QStringLiteral("normal"), QStringLiteral("q1.tlx")}};
    {
        addVote(QStringLiteral("q1.tlx"), sample);
        formats::VoteDefinition text = sample;
        text.VoteType = formats::vote_type::Text;
        // Three answers in two sets, matching the two rows of three positions below.
        text.AnswerCount = 3;
        text.TextSetCount = 2;
        text.MarksStyle = 2;
        // Each set on a row of its own, in pixels of the chart.
        text.TextPositions = {{{20, 20}, {140, 20}, {260, 20}}, {{20, 80}, {140, 80}, {260, 80}}};
        addVote(QStringLiteral("qt.tlx"), text);
        cases.append({QStringLiteral("text"), QStringLiteral("qt.tlx")});

        const formats::VoteDefinition rating = ratingVote(kItems);
        addVote(QStringLiteral("qr.tlx"), rating);
        cases.append({QStringLiteral("rating"), QStringLiteral("qr.tlx"), false, kItems, 0});
        // Expanding leaves the three item pictures on the voting slide and adds one slide per
        // item.
        cases.append({QStringLiteral("rating-expanded"), QStringLiteral("qr.tlx"), true, kItems, kItems});

        for (int display = 0; display <= 2; ++display) {
            const formats::VoteDefinition sequence = sequenceVote(kRounds, display);
            const QString file = QStringLiteral("qs%1.tlx").arg(display);
            addVote(file, sequence);
            const QString name = QStringLiteral("sequence-display%1").arg(display);
            // Unexpanded, only display 2 gives a picture per round, here 3; displays 0 and 1 give
            // a single one. Expanded, each display gives 3 pictures and 2 added slides.
            cases.append({name, file, false, display == 2 ? kRounds : 1, 0});
            cases.append({name + QStringLiteral("-expanded"), file, true, kRounds, 2});
        }
    }
    // A failed ASSERT inside addVote() leaves only that function, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFailure());
    // The sample's voting slide holds the first; copies right after it, in the cases' order.
    cases[0].slideId = presentation.Slides().Item(2).SlideID();
    // Each copy lands directly behind slide 2 and pushes earlier copies back, so working from the
    // last case to the second leaves the slides in case order.
    for (qsizetype k = cases.size() - 1; k >= 1; --k)
        cases[k].slideId = addVoteSlide(cases[k].file);

    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation before;
    ASSERT_TRUE(slidehost::loadPresentation(m_file, before).ok);
    const int slidesBefore = presentation.Slides().Count();
    // Pictures the sample already has are exempt from the later check that each picture carries an
    // inserted chart's name.
    QStringList samplePictures;
    for (const slidehost::Slide &s : before.slides)
        for (const slidehost::Shape &shape : s.shapes)
            if (shape.isPicture())
                samplePictures << shape.name;

    for (const PictureCase &c : cases) {
        InsertOptions options;
        options.expandRating = c.expand;
        options.expandSequence = c.expand;
        EXPECT_EQ(insert(c.slideId, options), TallyoutEnd::Finished) << c.name.toStdString();
    }
    ASSERT_TRUE(presentation.Save());
    slidehost::Presentation after;
    ASSERT_TRUE(slidehost::loadPresentation(m_file, after).ok);
    int extraTotal = 0;
    for (const PictureCase &c : cases)
        extraTotal += c.extraSlides;
    // The copies are already in slidesBefore, so only added slides count: 3 for the expanded
    // rating and 2 for each of the three expanded sequences, 9 in all.
    EXPECT_EQ(int(after.slides.size()), slidesBefore + extraTotal);

    // The chart box of the sample's definition on the slide, in points.
    const double sw = after.slideWidth;
    const double sh = after.slideHeight;
    // One box serves all cases, since every definition here starts from the sample's and keeps its
    // chart box, stored as fractions of the slide.
    const QRectF whole(sample.ChartLeft * sw, sample.ChartTop * sh, sample.ChartWidth * sw, sample.ChartHeight * sh);
    const QSize size(960, 720);
    // Pixels per point, taken from the width and used for both axes, which fits a 4:3 slide: at
    // 720 by 540 points it is 960 / 720 = 1.33, and 540 points become 720 pixels.
    const double scale = size.width() / sw;
    const auto pixels = [&](const QRectF &r) {
        return QRect(QPoint(int(r.left() * scale), int(r.top() * scale)),
            QPoint(int(r.right() * scale), int(r.bottom() * scale)));
    };
    const QString pictures = ::tallix::testing::pictureFolder(QStringLiteral("tallyout"));

    for (const PictureCase &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ppt::Slide trigger = presentation.Slides().FindBySlideID(c.slideId);
        const QList<ppt::Shape> placed = charts(trigger);
        ASSERT_EQ(placed.size(), c.triggerPictures);
        expectOnlyNamedVisiblePictures(trigger, samplePictures);
        QRectF covered;
        for (const ppt::Shape &p : placed) {
            const QRectF box(p.Left(), p.Top(), p.Width(), p.Height());
            EXPECT_TRUE(whole.adjusted(-1, -1, 1, 1).contains(box)) << p.Name().toStdString();
            EXPECT_GT(box.width() * box.height(), 0);
            covered |= box;
        }
        // The file name is needed as well as the count, because a rating with its 3 items has as
        // many pictures as a sequence has rounds.
        if (c.triggerPictures == kRounds && c.file.startsWith(QLatin1String("qs"))) {
            // One column of the box per round, side by side.
            for (const ppt::Shape &p : placed)
                EXPECT_NEAR(p.Width(), whole.width() / kRounds, 0.5);
            // Three pictures of a third each reach the full width only if they lie side by side
            // without overlapping.
            EXPECT_NEAR(covered.width(), whole.width(), 1);
        }
        if (c.file == QLatin1String("qr.tlx")) {
            // The first item at its stored box within the chart box.
            const ppt::Shape first = trigger.Shapes().Item(kChartNamePrefix + QStringLiteral("1B"));
            ASSERT_TRUE(first.isValid());
            // The stored box is a fraction of the chart box, not of the slide: in a chart box 600
            // points wide, 0.05 puts the item 30 points in and 0.9 makes it 540 wide.
            EXPECT_NEAR(first.Left(), whole.left() + kFirstItemBox.Left * whole.width(), 0.5);
            EXPECT_NEAR(first.Top(), whole.top() + kFirstItemBox.Top * whole.height(), 0.5);
            EXPECT_NEAR(first.Width(), kFirstItemBox.Width * whole.width(), 0.5);
            EXPECT_NEAR(first.Height(), kFirstItemBox.Height * whole.height(), 0.5);
        }
        // A lone picture has to fill the chart box; several only have to lie within it.
        if (c.triggerPictures == 1) {
            EXPECT_NEAR(covered.left(), whole.left(), 0.5);
            EXPECT_NEAR(covered.top(), whole.top(), 0.5);
            EXPECT_NEAR(covered.width(), whole.width(), 0.5);
            EXPECT_NEAR(covered.height(), whole.height(), 0.5);
        }

        // Drawn: the slide changed within the pictures' boxes only, and within each of them.
        const slidehost::Slide *was = slideWithId(before, c.slideId);
        ASSERT_TRUE(was);
        const auto [blank, drawn] = drawnBeforeAndAfter(before, after, c.slideId, size);
        ASSERT_FALSE(blank.isNull() || drawn.isNull());
        ASSERT_TRUE(drawn.save(pictures + QStringLiteral("/%1-slide.png").arg(c.name)));
        const QRect changed = changedBox(blank, drawn);
        ASSERT_FALSE(changed.isEmpty()) << "nothing drawn";
        // The 4 pixels of margin take up the cut to whole pixels and drawing along the edges.
        EXPECT_TRUE(pixels(covered).adjusted(-4, -4, 4, 4).contains(changed));
        // The overall changed box could hide one picture that drew nothing between others that
        // did, so each is checked by itself.
        for (const ppt::Shape &p : placed)
            EXPECT_GT(::tallix::testing::changedShare(
                          blank, drawn, pixels(QRectF(p.Left(), p.Top(), p.Width(), p.Height()))),
                0.0)
                << p.Name().toStdString();

        // The added slides: one whole-box picture each, no trigger, only their own tag.
        const QList<ppt::Slide> extra = extraSlidesAfter(c.slideId);
        ASSERT_EQ(extra.size(), c.extraSlides);
        // An added slide carries no trigger shape, so the trigger's place also differs from the
        // voting slide it is compared with and must be allowed to change.
        QRectF triggerBox;
        for (const slidehost::Shape &shape : was->shapes)
            if (tallix::tallyout::testing::kTriggerNames.contains(shape.name))
                triggerBox |= QRectF(shape.left, shape.top, shape.width, shape.height);
        for (qsizetype k = 0; k < extra.size(); ++k) {
            expectCleanExtraSlide(extra[k]);
            expectOnlyNamedVisiblePictures(extra[k], samplePictures);
            const QList<ppt::Shape> one = charts(extra[k]);
            ASSERT_EQ(one.size(), 1);
            EXPECT_NEAR(one[0].Left(), whole.left(), 0.5);
            EXPECT_NEAR(one[0].Top(), whole.top(), 0.5);
            EXPECT_NEAR(one[0].Width(), whole.width(), 0.5);
            EXPECT_NEAR(one[0].Height(), whole.height(), 0.5);
            const slidehost::Slide *added = slideWithId(after, extra[k].SlideID());
            ASSERT_TRUE(added);
            const QImage page = slidehost::renderSlide(after, *added, size);
            ASSERT_TRUE(page.save(pictures + QStringLiteral("/%1-extra%2.png").arg(c.name).arg(k + 1)));
            // The added slide is not in the earlier save, so the voting slide as it was before
            // insertion serves as its blank.
            const QRect moved = changedBox(blank, page);
            ASSERT_FALSE(moved.isEmpty());
            // Uniting the two gives the rectangle around both, so the space between chart box and
            // trigger is allowed too; the next check makes sure the chart box itself changed.
            EXPECT_TRUE(pixels(whole | triggerBox).adjusted(-4, -4, 4, 4).contains(moved));
            EXPECT_GT(::tallix::testing::changedShare(blank, page, pixels(whole)), 0.0);
        }
    }
}

}  // namespace
