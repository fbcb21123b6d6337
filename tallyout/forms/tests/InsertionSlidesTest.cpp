// The added slides of rating and sequence votes, inserting again over them, and Cancel between
// pictures: in the test's process over a real slidehost.
#include "tallyout/InsertionResults.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::InsertionHost;

namespace {

constexpr int kItems = 3;

class InsertionSlides : public InsertionHost
{
protected:
    void SetUp() override
    {
        InsertionHost::SetUp();
        addVote(QStringLiteral("qr.tlx"), ratingVote(kItems));
        addVote(QStringLiteral("qs.tlx"), sequenceVote(3, 1));
    }

    static InsertOptions expanded(bool on)
    {
        InsertOptions options;
        options.expandRating = on;
        options.expandSequence = on;
        return options;
    }
};

TEST_F(InsertionSlides, InsertingAgainReplacesTheAddedSlidesAndKeepsTheFollowingSlide)
{
    const struct {
        const char *file;
        int extra;
    } votes[] = {{"qr.tlx", kItems}, {"qs.tlx", 2}};
    for (const auto &vote : votes) {
        SCOPED_TRACE(vote.file);
        const int id = addVoteSlide(QString::fromLatin1(vote.file));
        const ppt::Slide trigger = presentation.Slides().FindBySlideID(id);
        const int next = presentation.Slides().Item(trigger.SlideIndex() + 1).SlideID();
        const int slides = presentation.Slides().Count();
        const int shapes = trigger.Shapes().Count();

        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(insert(id, expanded(true)), TallyoutEnd::Finished);
            EXPECT_EQ(presentation.Slides().Count(), slides + vote.extra);
            const QList<ppt::Slide> extra = extraSlidesAfter(id);
            ASSERT_EQ(extra.size(), vote.extra);
            for (const ppt::Slide &s : extra) {
                expectCleanExtraSlide(s);
                EXPECT_EQ(charts(s).size(), 1);
            }
            const int triggerPictures = charts(trigger).size();
            EXPECT_EQ(trigger.Shapes().Count(), shapes + triggerPictures);
            // The slide that followed the trigger follows the added ones.
            EXPECT_EQ(presentation.Slides().Item(trigger.SlideIndex() + vote.extra + 1).SlideID(), next);
        }
        // Without expansion the added slides go and none come back.
        ASSERT_EQ(insert(id, expanded(false)), TallyoutEnd::Finished);
        EXPECT_EQ(presentation.Slides().Count(), slides);
        EXPECT_TRUE(extraSlidesAfter(id).isEmpty());
        EXPECT_EQ(presentation.Slides().Item(trigger.SlideIndex() + 1).SlideID(), next);
    }
}

// A rating vote expanded: the items' pictures on the trigger slide, then one added slide per
// item. Cancel asked before picture k leaves k pictures, each named and visible, and no added
// slide without its picture.
TEST_F(InsertionSlides, CancelBetweenPicturesLeavesOnlyFinishedPictures)
{
    const int id = addVoteSlide(QStringLiteral("qr.tlx"));
    const ppt::Slide trigger = presentation.Slides().FindBySlideID(id);
    const int slides = presentation.Slides().Count();
    const int shapes = trigger.Shapes().Count();
    SlideWork work;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder + QStringLiteral("/qr.tlx"), work.Vote, insertionRead()));
    work.Slots[0] = {QStringLiteral("qr.tlx"), work.Vote.ChartWidth, work.Vote.ChartHeight, work.Vote.ChartLeft,
        work.Vote.ChartTop};
    const StoredRuns runs = ListStoredRuns(folder, work.Vote, QStringLiteral("qr.tlx"));
    ASSERT_EQ(runs.count(), 1);
    FormTChartDisplay window;
    window.setGeometry(0, 0, 480, 360);
    window.setAnimationInterval(0);
    ASSERT_TRUE(window.DrawResults(work, runs, 1, folder, nullptr));

    for (const int cancelAt : {0, 1, kItems, kItems + 1, 2 * kItems - 1}) {
        SCOPED_TRACE(cancelAt);
        int asked = 0;
        const FormTChartDisplay::Export done = window.ExportAndCloseTLX(presentation, trigger.SlideIndex(), 0, work,
            expanded(true), [&] { return asked++ >= cancelAt; });
        EXPECT_TRUE(done.cancelled);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(done.picturesPlaced, cancelAt);
        const int extraKept = qMax(0, cancelAt - kItems);
        EXPECT_EQ(done.slidesAdded, extraKept);
        EXPECT_EQ(presentation.Slides().Count(), slides + extraKept);
        EXPECT_EQ(int(charts(trigger).size()), qMin(cancelAt, kItems));
        EXPECT_EQ(trigger.Shapes().Count(), shapes + qMin(cancelAt, kItems));
        expectOnlyNamedVisiblePictures(trigger, {});
        const QList<ppt::Slide> extra = extraSlidesAfter(id);
        ASSERT_EQ(extra.size(), extraKept);
        for (const ppt::Slide &s : extra) {
            expectCleanExtraSlide(s);
            EXPECT_EQ(charts(s).size(), 1);
            expectOnlyNamedVisiblePictures(s, {});
        }
        // Nothing of this attempt stays for the next.
        EXPECT_EQ(RemoveExtraSlidesAfter(presentation, trigger.SlideIndex()), extraKept);
        for (const ppt::Shape &shape : charts(trigger))
            ASSERT_TRUE(shape.Delete());
    }
}

}  // namespace
