// The all-slides run and the removal in the test's process over a real slidehost: Cancel
// between slides, a deck with no slide shown, and a removal that visits every slide once though
// slides go on the way, reports what it could not remove and goes on.
#include "common/Files.h"
#include "formats/GroupFile.h"
#include "platform/system/Folders.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/formPreviousResults.h"
#include "tallyout/forms/frm_Options.h"
#include "tallyout/forms/tests/AllSlidesDeck.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace tallix;
using namespace tallix::tallyout;
using tallix::tallyout::testing::AllSlidesDeck;
using tallix::tallyout::testing::SlideShapes;
using tallix::tallyout::testing::DeckRow;
using tallix::tallyout::testing::Entry;
using tallix::tallyout::testing::definition;

namespace {

const QString kSure = QStringLiteral("Are you sure you want to remove all charts from the presentation");

class AllSlides : public AllSlidesDeck
{
protected:

    // tallyout all, its options window answered with the expansions given.
    TallyoutEnd insertAll(Tallyout &tallyout, bool expand)
    {
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("ALL,NULL"));
        EXPECT_FALSE(tallyout.ended());
        frm_Options *options = tallyout.options();
        if (!options)
            return TallyoutEnd::Failed;
        options->chk_ExpandRating()->setChecked(expand);
        options->chk_ExpandRating_Click();
        options->chk_ExpandSequence()->setChecked(expand);
        options->chk_ExpandSequence_Click();
        options->cmd_InsertCharts()->click();
        EXPECT_TRUE(tallyout.ended());
        return tallyout.endedWith();
    }

    // tallyout delete; the question is answered by the script.
    TallyoutEnd removeAll(Tallyout &tallyout)
    {
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("delete,NULL"));
        EXPECT_TRUE(tallyout.ended());
        return tallyout.endedWith();
    }
};

TEST_F(AllSlides, CancelActsBetweenSlidesAndEndsWithItsMarker)
{
    const QList<int> ids{presentation.Slides().Item(2).SlideID(), appendVoteSlide(QStringLiteral("q1.tlx")),
        appendVoteSlide(QStringLiteral("q1.tlx"))};
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    Tallyout tallyout;
    // Cancel once the status shows the third slide shown (the second voting slide).
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (tallyout.status() && tallyout.status()->lblStatus()->text().startsWith(QStringLiteral("Inserting results for slide\r\n3 of")))
            tallyout.status()->Cmd_Cancel()->click();
    });
    poll.start(0);
    EXPECT_EQ(insertAll(tallyout, false), TallyoutEnd::Cancelled);
    EXPECT_EQ(marker(), QStringLiteral("\"Cancel button pressed\"\r\n"));
    EXPECT_EQ(chartNames(presentation.Slides().FindBySlideID(ids[0])), QStringList{chart(QString())});
    EXPECT_TRUE(chartNames(presentation.Slides().FindBySlideID(ids[1])).isEmpty());
    EXPECT_TRUE(chartNames(presentation.Slides().FindBySlideID(ids[2])).isEmpty());
}

// Cancel while the chooser of stored runs waits: the chooser goes and nothing is pasted.
TEST_F(AllSlides, CancelStaysUsableWhileTheChooserWaits)
{
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    const int id = presentation.Slides().Item(2).SlideID();
    Tallyout tallyout;
    bool chooserSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<formPreviousResults *>(window) && window->isVisible() && tallyout.status()) {
                chooserSeen = true;
                tallyout.status()->Cmd_Cancel()->click();
            }
    });
    poll.start(0);
    EXPECT_EQ(insertAll(tallyout, false), TallyoutEnd::Cancelled);
    EXPECT_TRUE(chooserSeen);
    EXPECT_EQ(marker(), QStringLiteral("\"Cancel button pressed\"\r\n"));
    EXPECT_TRUE(chartNames(presentation.Slides().FindBySlideID(id)).isEmpty());
}

// A group whose vote never ran ends the whole run as in single mode: the slides after it stay
// as they were.
TEST_F(AllSlides, AGroupWithoutItsVotesResultsEndsTheRun)
{
    addVote(QStringLiteral("qa.tlx"), sampleVote());
    ASSERT_TRUE(formats::WriteVoteDefinition(folder + QStringLiteral("/ga.tlx"), sampleVote()).ok);
    ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("/A.grp"), {QStringLiteral("ga.tlx"), 1}).ok);
    QList<Entry> entries = reshowEntries();
    entries[0].filter = QStringLiteral(":A.grp:");
    addVote(entries[1].file, sampleVote());
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/filtered.rsh"), definition(entries, 1, false, 0)).ok);
    // The first vote slide is the sample's; the reshow and one more vote slide follow.
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    appendTriggerSlide(QStringLiteral("vote"), QStringLiteral("c:\\tallix\\Zazude.exe filtered.rsh,Display"));
    const int after = appendVoteSlide(QStringLiteral("qa.tlx"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find results for ga.tlx"));
    Tallyout tallyout;
    EXPECT_EQ(insertAll(tallyout, false), TallyoutEnd::GroupResultsMissing);
    EXPECT_EQ(marker(), QStringLiteral("\"cancel - make filter\"\r\n"));
    EXPECT_TRUE(chartNames(presentation.Slides().FindBySlideID(after)).isEmpty());
    EXPECT_TRUE(prompt.unexpected().isEmpty()) << prompt.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AllSlides, ADeckWithNoSlideShownEndsThroughTheExit)
{
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    for (const ppt::Slide &slide : presentation.Slides().all())
        ASSERT_TRUE(slide.SlideShowTransition().setHidden(true));
    const QList<SlideShapes> before = snapshot();
    Tallyout tallyout;
    EXPECT_EQ(insertAll(tallyout, true), TallyoutEnd::Finished);
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    EXPECT_EQ(snapshot(), before);
}

// Inserting all again over a filled deck replaces its pictures and added slides, and the walk
// still goes past them.
TEST_F(AllSlides, InsertingAllAgainReplacesWhatTheFirstRunAdded)
{
    const QList<DeckRow> rows = voteRows();
    const QList<int> ids = build(rows);
    ASSERT_FALSE(HasFailure());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Tallyout tallyout;
        ASSERT_EQ(insertAll(tallyout, true), TallyoutEnd::Finished);
        expectInserted(rows, ids);
    }
}

TEST_F(AllSlides, RemovalVisitsEverySlideOnceReportsWhatItCannotRemoveAndGoesOn)
{
    const QList<int> ids{presentation.Slides().Item(2).SlideID(), appendVoteSlide(QStringLiteral("qr.tlx")),
        appendVoteSlide(QStringLiteral("qr.tlx"))};
    formats::VoteDefinition rating = ratingVote(kItems);
    rating.RateBoxes = ratingBoxes();
    addVote(QStringLiteral("q1.tlx"), sampleVote());
    addVote(QStringLiteral("qr.tlx"), rating);
    // A shape of the user's whose name differs only in case, and a slide that carries the added
    // slides' tag only second.
    const ppt::Slide last = presentation.Slides().Item(presentation.Slides().Count());
    const ppt::Shape own = last.Shapes().AddShape(1, 10, 10, 50, 50);
    ASSERT_TRUE(own.setName(QStringLiteral("Tallix chart 9")));
    ASSERT_TRUE(last.Tags().Add(QStringLiteral("MINE"), QStringLiteral("1")));
    ASSERT_TRUE(last.Tags().Add(kExtraSlideTag, QStringLiteral("9")));
    const QList<SlideShapes> before = snapshot();

    {
        Tallyout tallyout;
        ASSERT_EQ(insertAll(tallyout, true), TallyoutEnd::Finished);
    }
    ASSERT_EQ(presentation.Slides().Count(), before.size() + 2 * kItems);
    const int secondRating = presentation.Slides().FindBySlideID(ids[2]).SlideIndex();

    // One picture and one added slide refuse to go.
    Tallyout tallyout;
    QList<int> visited;
    const QString stuck = chart(QStringLiteral("C"));
    const int stuckSlide = presentation.Slides().Item(secondRating + 1).SlideID();
    tallyout.removalSteps.deleteShape = [&](const ppt::Shape &shape) {
        return shape.Name() != stuck && shape.Delete();
    };
    tallyout.removalSteps.deleteSlide = [&](const ppt::Slide &slide) {
        visited << slide.SlideID();
        return slide.SlideID() != stuckSlide && slide.Delete();
    };
    prompt.answerMsgBox(MsgResult::Yes, kSure);
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("Not everything could be removed*\"tallix chart 1C\" on slide 3*\"tallix chart 1C\" on slide 4*added slide 5 could not*"));
    EXPECT_EQ(removeAll(tallyout), TallyoutEnd::Finished);
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    // Each added slide was met once.
    EXPECT_EQ(visited.size(), 2 * kItems);
    EXPECT_EQ(QSet<int>(visited.begin(), visited.end()).size(), visited.size());

    // All but what refused is gone; the user's shape and the slide tagged second stay.
    QList<SlideShapes> expected = before;
    expected.insert(before.indexOf(*std::find_if(before.begin(), before.end(), [&](const SlideShapes &s) {
        return s.id == ids[2];
    })) + 1, SlideShapes{stuckSlide, {}});
    const QList<SlideShapes> after = snapshot();
    ASSERT_EQ(after.size(), expected.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].id, expected[i].id);
        QStringList shapes = after[i].shapes;
        shapes.removeAll(stuck);
        if (after[i].id != stuckSlide) {
            EXPECT_EQ(shapes, expected[i].shapes);
        }
    }
    EXPECT_TRUE(presentation.Slides().FindBySlideID(ids[1]).Shapes().Item(stuck).isValid());
    EXPECT_TRUE(presentation.Slides().FindBySlideID(ids[2]).Shapes().Item(stuck).isValid());
    EXPECT_TRUE(last.Shapes().Item(QStringLiteral("Tallix chart 9")).isValid());

    // Answered No, nothing changes; the end is the same.
    const QList<SlideShapes> kept = snapshot();
    Tallyout no;
    prompt.answerMsgBox(MsgResult::No, kSure);
    EXPECT_EQ(removeAll(no), TallyoutEnd::Finished);
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    EXPECT_EQ(snapshot(), kept);
}

}  // namespace
