// The chooser of earlier runs: how the run lists fill it, what its keys and buttons leave, and a
// picture of it for a person to look at (PNG files in the "zazude" picture folder).

#include "common/Files.h"
#include "common/VoteStatus.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "zazude/forms/RunLists.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/formPreviousResults.h"
#include "zazude/tests/ResultsFixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tallix::zazude {
namespace {

using testing::recLine;

// The fixture gives the chooser a presentation folder (dir, with votes.rec) and a separate install
// folder (install, with the status word and markers). exits counts the calls to exitProgram, so a
// test can tell a run that was picked from a reshow that was ended.
class Chooser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The end is caught instead of ending the test.
        zazude.exitProgram = [this](int) {
            ++exits;
        };
        ZazudeState &state = zazude.state();
        state.PresentationFolder = dir.path();
        // The state holds this folder with its closing slash, because file names such as
        // zaZudeActive.txt are appended to it directly.
        state.AddinFolder = install.path() + QLatin1Char('/');
        state.CommandFileName = QStringLiteral("q1.tlx");
        state.ZazudeMode = QStringLiteral("Display");
        state.ZazudeOrigin = QStringLiteral("LaunchedFromVote");
        state.ZazudeExtra = QStringLiteral("SLIDE2");
        state.ZazudeOnFinish = 1;
        // A run's number is its place among the lines of its own vote, from 1. The q2 line in
        // between does not count: the 10:00:00 line is the third in the file but run 2 of q1, and
        // the last line is run 3.
        ASSERT_TRUE(tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")),
            recLine("/t/q1.tlx", 2, "1;1;", "09:00:00", "01/03/2026")
                + recLine("/t/q2.tlx", 2, "1;1;", "09:30:00", "01/03/2026")
                + recLine("/t/q1.tlx", 2, "2;2;", "10:00:00", "01/03/2026")
                + recLine("/t/q1.tlx", 2, "3;3;", "", "02/03/2026")));
    }
    // Runs before the fixture's members are destroyed, so the form goes while the Zazude it was
    // made for still exists.
    void TearDown() override
    {
        if (formPreviousResults *form = PreviousResultsForm(zazude))
            delete form;
    }

    // Runs the chart lister with the chooser shown; step acts on it once it is up.
    void chooseWith(const std::function<void(formPreviousResults *)> &step)
    {
        formPreviousResults *form = PreviousResultsForm(zazude);
        bool acted = false;
        // Queued before the lister is called, because that call does not return while the chooser
        // waits; the step runs from the event loop inside it. The references it captures stay
        // valid, since this function is still on the stack then.
        QTimer::singleShot(0, form, [&] {
            acted = true;
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(PreviousResultsShowing());
            step(form);
        });
        // A stuck chooser fails the test rather than hang it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, form, [form] {
            ADD_FAILURE() << "the chooser stayed up";
            form->hide();
        });
        guard.start(20000);
        ListVoteRunsForChart(zazude, QStringLiteral("q1.tlx"), true);
        // Without this a lister that returned without waiting would skip the step, and the checks
        // inside it, unnoticed.
        EXPECT_TRUE(acted);
    }
    QString word() const { return ReadVoteStatus(zazude.state().AddinFolder); }

    QTemporaryDir dir;
    QTemporaryDir install;
    Zazude zazude;
    int exits = 0;
};

TEST_F(Chooser, ListsTheRunsNewestFirstAndTakesTheNewestWithoutAsking)
{
    // The path is dropped on both sides: the lines in votes.rec name /t/q1.tlx, the label shows
    // q1.tlx, and the calls below find the same runs by the bare name.
    ListVoteRunsForChart(zazude, QStringLiteral("/t/q1.tlx"), false);
    formPreviousResults *form = PreviousResultsForm(zazude);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Previous results"));
    EXPECT_EQ(form->Label1()->text(), QStringLiteral("q1.tlx"));
    ASSERT_EQ(form->List1()->count(), 3);
    EXPECT_EQ(form->List1()->item(0)->text(), QStringLiteral("02/03/2026 at Time not recorded"));
    EXPECT_EQ(form->List1()->item(2)->text(), QStringLiteral("01/03/2026 at 09:00:00"));
    EXPECT_EQ(form->List1()->currentRow(), 0);
    // The lines run newest first and the numbers oldest first, so row r of n runs is run n - r:
    // row 0 of 3 is run 3, row 2 is run 1.
    EXPECT_EQ(zazude.state().ZazudeRunNumber, 3);

    // A vote without runs: -1; without votes.rec nothing changes.
    ListVoteRunsForChart(zazude, QStringLiteral("q9.tlx"), true);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(zazude.state().ZazudeRunNumber, -1);
    QFile::remove(dir.filePath(QStringLiteral("votes.rec")));
    // 5 is no run of this vote, so finding it again proves that the number was left alone rather
    // than worked out anew.
    zazude.state().ZazudeRunNumber = 5;
    ListVoteRunsForChart(zazude, QStringLiteral("q1.tlx"), true);
    EXPECT_EQ(zazude.state().ZazudeRunNumber, 5);
    EXPECT_EQ(form->List1()->count(), 0);
}

TEST_F(Chooser, KeysAndButtonsLeaveTheRunNumber)
{
    // The cases run in turn on the same Zazude and form, so each also shows that the lister fills
    // and selects afresh after the choice before it.
    struct Case
    {
        const char *what;
        std::function<void(formPreviousResults *)> step;
        int run;
    } cases[] = {
        {"Zazude on the first line", [](formPreviousResults *f) { f->Command1()->click(); }, 3},
        {"R on the bottom line",
            [](formPreviousResults *f) {
                f->List1()->setCurrentRow(2);
                QTest::keyClick(f->List1(), Qt::Key_R);
            },
            1},
        {"double click on the middle line",
            [](formPreviousResults *f) {
                f->List1()->setCurrentRow(1);
                emit f->List1()->itemDoubleClicked(f->List1()->item(1));
            },
            2},
        {"no line selected",
            [](formPreviousResults *f) {
                // clearSelection leaves the current row where it was. The expected -1 therefore
                // requires the chooser to go by the selected line and not by the current one.
                f->List1()->clearSelection();
                f->Command1()->click();
            },
            -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        chooseWith(c.step);
        EXPECT_EQ(zazude.state().ZazudeRunNumber, c.run);
        EXPECT_FALSE(PreviousResultsShowing());
        EXPECT_FALSE(zazude.ending());
    }
}

TEST_F(Chooser, QuitAndCancelEndTheReshowThroughItsEnd)
{
    struct Case
    {
        const char *what;
        Qt::Key key;
        const char *word;
    } cases[] = {
        {"Esc", Qt::Key_Escape, "Vote finished Esc pressed"},
        {"Q", Qt::Key_Q, "Vote finished Esc pressed"},
        {"C", Qt::Key_C, "Vote finished"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends its Zazude, so it gets one of its own with a copy of the fixture's state;
        // exits is set back to 0 for the same reason.
        Zazude fresh;
        fresh.exitProgram = [this](int) {
            ++exits;
        };
        fresh.state() = zazude.state();
        ASSERT_TRUE(
            tallix::createMarker(fresh.state().AddinFolder + QStringLiteral("zaZudeActive.txt"), QString()));
        // Esc and Q expect the same word. A word left by the case before would hide that this one
        // wrote none.
        tallix::deleteMarker(fresh.state().AddinFolder + QStringLiteral("voteTerminated.txt"));
        exits = 0;
        formPreviousResults form(fresh);
        form.show();
        QTest::keyClick(form.List1(), c.key);
        EXPECT_TRUE(fresh.ending());
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(ReadVoteStatus(fresh.state().AddinFolder), QString::fromLatin1(c.word));
        EXPECT_FALSE(tallix::fileExists(fresh.state().AddinFolder + QStringLiteral("zaZudeActive.txt")));
        // SetUp put 1 here and the copy took it over, so the 0 comes from the end itself.
        EXPECT_EQ(fresh.state().ZazudeOnFinish, 0);  // the end moves the show on no further
    }
}

TEST_F(Chooser, QuitEndsTheWaitingList)
{
    // The key goes to the form here and not to its list. chooseWith returns only if the end also
    // releases the waiting lister; otherwise its guard reports the failure after 20 seconds.
    chooseWith([](formPreviousResults *f) { QTest::keyClick(f, Qt::Key_Escape); });
    EXPECT_TRUE(zazude.ending());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(PreviousResultsShowing());
}

TEST_F(Chooser, VoteWithoutAVoteProgramWritesNoDoVote)
{
    // An install folder without programs: vote cannot start.
    const QByteArray home = qgetenv("TALLIX_HOME");
    // Programs are looked for in the empty install folder only while V is handled; the earlier
    // value is put back before the checks.
    qputenv("TALLIX_HOME", install.path().toLocal8Bit());
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The vote could not be started*"));
    chooseWith([](formPreviousResults *f) { QTest::keyClick(f->List1(), Qt::Key_V); });
    qputenv("TALLIX_HOME", home);
    EXPECT_TRUE(zazude.ending());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
}

TEST_F(Chooser, AReshowDefinitionOffersNoVote)
{
    // Set before the form is built, since the missing button and the lower height are checked
    // straight after construction. The capital extension shows that case does not matter.
    zazude.state().CommandFileName = QStringLiteral("Meeting.RSH");
    formPreviousResults form(zazude);
    EXPECT_FALSE(form.Command2()->isEnabled());
    EXPECT_TRUE(form.Command2()->isHidden());
    EXPECT_LT(form.Command4()->geometry().bottom(), form.height());
    // The division is in whole numbers: 3232 / 15 gives 215, so the form may be at most 214 high.
    EXPECT_LT(form.height(), (3225 + 7) / 15);  // shorter than the form with "&Vote"
    form.show();
    QTest::keyClick(&form, Qt::Key_V);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(zazude.ending());
}

TEST_F(Chooser, Picture)
{
    ListVoteRunsForChart(zazude, QStringLiteral("q1.tlx"), false);
    formPreviousResults *form = PreviousResultsForm(zazude);
    form->show();
    QCoreApplication::processEvents();
    const QImage picture = form->grab().toImage();
    ASSERT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("zazude"))
        + QStringLiteral("/previous-results.png")));
    // With equal sizes one picture point is one form point, so the widgets' geometries below can
    // serve directly as areas of the picture.
    ASSERT_EQ(picture.size(), form->size());
    const QRect list = form->List1()->geometry();
    // The list holds its lines; the buttons stand right of it, in order from the top.
    EXPECT_GT(tallix::testing::drawnShare(picture, list.adjusted(2, 2, -2, -list.height() / 2)), 0.01);
    QList<QPushButton *> buttons{form->Command1(), form->Command2(), form->Command3(), form->Command4()};
    for (int b = 0; b < buttons.size(); ++b) {
        EXPECT_GT(buttons[b]->geometry().left(), list.right());
        EXPECT_TRUE(form->rect().contains(buttons[b]->geometry()));
        if (b > 0) {
            // Strictly greater, so two buttons may neither overlap nor share a row of pixels.
            EXPECT_GT(buttons[b]->geometry().top(), buttons[b - 1]->geometry().bottom());
        }
        EXPECT_GT(tallix::testing::drawnShare(picture, buttons[b]->geometry().adjusted(2, 2, -2, -2)), 0.01);
    }
    EXPECT_GT(tallix::testing::drawnShare(picture, form->Image1()->geometry()), 0.05);
}

}  // namespace
}  // namespace tallix::zazude
