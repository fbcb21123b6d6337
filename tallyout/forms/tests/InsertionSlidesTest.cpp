// The added slides of rating and sequence votes, inserting again over them, and Cancel between
// pictures: in the test's process over a real slidehost.
#include "tallyout/InsertionResults.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "slidehost/PresentationFile.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"

#include <QDir>
#include <QLabel>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::InsertionHost;

namespace {

// Items of the rating vote qr.tlx. An expanded insertion adds one slide per item, so the slide
// counts and the Cancel points below follow from this number.
constexpr int kItems = 3;

class InsertionSlides : public InsertionHost
{
protected:
    // The base runs first, because the votes are added to the folder and presentation it prepares.
    void SetUp() override
    {
        InsertionHost::SetUp();
        addVote(QStringLiteral("qr.tlx"), ratingVote(kItems));
        // Three rounds with display 1. Expansion adds two slides for it, one fewer than the
        // rounds, where the rating adds one for each item.
        addVote(QStringLiteral("qs.tlx"), sequenceVote(3, 1));
    }

    // Both options are switched together, so one call serves the rating and the sequence vote
    // alike.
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
        // The neighbour is remembered by slide ID because its index moves: behind a trigger at
        // index 2 it stands at 3, and at 6 once three slides are added between them.
        const int next = presentation.Slides().Item(trigger.SlideIndex() + 1).SlideID();
        const int slides = presentation.Slides().Count();
        const int shapes = trigger.Shapes().Count();

        // The second pass starts with the first pass's slides in place. The counts were taken
        // before either pass, so slides piling up would show: the rating would reach slides + 6
        // instead of slides + 3.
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
            // Holds only if whatever the insertion left on the trigger slide is a chart picture. A
            // stray helper shape would raise the total but not triggerPictures.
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

// Inserted again with another view, a slide shows only its latest insertion, and the pictures of
// the earlier one leave the saved deck's picture folder. The status counts the one slide.
TEST_F(InsertionSlides, ASlideShowsOnlyItsLatestInsertion)
{
    const int id = addVoteSlide(QStringLiteral("qs.tlx"));
    const ppt::Slide trigger = presentation.Slides().FindBySlideID(id);
    // On slide 1 the trigger's index could pass for the count in the status text "1 of 1" checked
    // below.
    ASSERT_GT(trigger.SlideIndex(), 1);
    const QString one = kChartNamePrefix + QStringLiteral("1");
    // The passes draw one picture, then three, then one, so an insertion has to replace both fewer
    // and more pictures than it draws itself. The names are listed in sorted order, as the names
    // found are sorted before the comparison.
    const struct {
        int display;
        QStringList names;
    } passes[] = {{0, {one}}, {2, {one + QLatin1Char('C'), one + QLatin1Char('D'), one + QLatin1Char('E')}},
        {1, {one}}};
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.display);
        // The vote is rewritten under the same file name, so the trigger still finds it and only
        // the view changes.
        ASSERT_TRUE(formats::WriteVoteDefinition(folder + QStringLiteral("/qs.tlx"), sequenceVote(3, pass.display)).ok);
        ASSERT_TRUE(trigger.Select());
        // Tallyout is run here without insert(), because its status window is read after the end.
        // The empty quit handler leaves the outcome to be read from ended() and endedWith().
        Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("single,NULL"));
        ASSERT_TRUE(tallyout.ended());
        EXPECT_EQ(tallyout.endedWith(), TallyoutEnd::Finished);
        ASSERT_NE(tallyout.status(), nullptr);
        EXPECT_EQ(tallyout.status()->lblStatus()->text(), QStringLiteral("Inserting results for slide\r\n1 of 1"));
        QStringList names;
        for (const ppt::Shape &shape : charts(trigger))
            names << shape.Name();
        names.sort();
        EXPECT_EQ(names, pass.names);

        // The saved deck's picture folder holds the pictures it shows, and no more.
        ASSERT_TRUE(presentation.Save());
        const QFileInfo deck(presentation.FullName());
        slidehost::Presentation saved;
        ASSERT_TRUE(slidehost::loadPresentation(deck.absoluteFilePath(), saved).ok);
        // Collected from the deck as saved, over all its shapes and not just the charts, since the
        // folder is compared as a whole.
        QStringList referenced;
        for (const slidehost::Slide &slide : saved.slides)
            for (const slidehost::Shape &shape : slide.shapes)
                if (!shape.pictureFile.isEmpty())
                    referenced << QFileInfo(deck.absolutePath() + QLatin1Char('/') + shape.pictureFile).fileName();
        referenced.sort();
        // For a deck x.ppt this is x_pictures beside it. The comparison fails on a file left
        // behind as well as on a missing one.
        const QDir pictures(deck.absolutePath() + QLatin1Char('/') + deck.completeBaseName() + QStringLiteral("_pictures"));
        EXPECT_EQ(pictures.entryList(QDir::Files, QDir::Name), referenced);
    }
}

// A text vote without rows draws nothing: the presenter is told and no empty picture is pasted.
TEST_F(InsertionSlides, ATextVoteWithoutRowsIsReported)
{
    formats::VoteDefinition def = sampleVote();
    def.VoteType = formats::vote_type::Text;
    def.TextSetCount = 0;
    ASSERT_TRUE(formats::WriteVoteDefinition(folder + QStringLiteral("/qt.tlx"), def).ok);
    // Each keypad gets the value 1 and the run is stored, so missing results cannot be the reason
    // for the failure expected below.
    QList<float> values(kKeypads, 1.0f);
    ASSERT_TRUE(formats::AppendResultsRecords(folder + QStringLiteral("/votes.rec"),
        formats::ResultsLine(QStringLiteral("qt.tlx"), qint16(def.AnswerCount), kKeypads,
            formats::EncodeEntries(values, kKeypads, formats::EntryEncoding::Compact),
            QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0))))
                    .saved());
    const int id = addVoteSlide(QStringLiteral("qt.tlx"));
    // Registered before the insertion, since the message comes up while insert() runs. The
    // asterisk stands for the rest of the text.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The text vote qt.tlx has no rows*"));
    EXPECT_EQ(insert(id), TallyoutEnd::Failed);
    EXPECT_TRUE(charts(presentation.Slides().FindBySlideID(id)).isEmpty());
    EXPECT_TRUE(prompt.unexpected().isEmpty()) << prompt.unexpected().join(QLatin1Char('\n')).toStdString();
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
    // The chart window is driven directly in this test, so its work is filled by hand: the vote as
    // read from the file, and slot 0 with the vote's own chart size and place.
    SlideWork work;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder + QStringLiteral("/qr.tlx"), work.Vote, insertionRead()));
    work.Slots[0] = {QStringLiteral("qr.tlx"), work.Vote.ChartWidth, work.Vote.ChartHeight, work.Vote.ChartLeft,
        work.Vote.ChartTop};
    const StoredRuns runs = ListStoredRuns(folder, work.Vote, QStringLiteral("qr.tlx"));
    ASSERT_EQ(runs.count(), 1);
    FormTChartDisplay window;
    window.setGeometry(0, 0, 480, 360);
    window.setAnimationInterval(0);
    // Drawn once; each export in the loop below takes its pictures from this same window.
    ASSERT_TRUE(window.DrawResults(work, runs, 1, folder, nullptr));

    // Three items make six pictures, three on the trigger and three on added slides. Cancel comes
    // before the first (0), among the trigger's (1), between trigger and added slides (3), after
    // the first added slide (4) and before the last picture (5).
    for (const int cancelAt : {0, 1, kItems, kItems + 1, 2 * kItems - 1}) {
        SCOPED_TRACE(cancelAt);
        int asked = 0;
        // The callback answers false cancelAt times and true from then on. With cancelAt 4 the
        // fifth question cancels, and four pictures have been placed.
        const FormTChartDisplay::Export done = window.ExportAndCloseTLX(presentation, trigger.SlideIndex(), 0, work,
            expanded(true), [&] { return asked++ >= cancelAt; });
        EXPECT_TRUE(done.cancelled);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(done.picturesPlaced, cancelAt);
        // The trigger is filled first. Cancel at 4 leaves qMin(4, 3) = 3 pictures there and one
        // added slide; Cancel at 1 leaves one picture and qMax(0, -2) = 0 added slides.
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
        // The trigger's own pictures go too, so the next round starts again from the shape count
        // taken before the loop.
        for (const ppt::Shape &shape : charts(trigger))
            ASSERT_TRUE(shape.Delete());
    }
}

}  // namespace
