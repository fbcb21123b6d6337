// Slides whose results another program inserts: `tallyout single` on a quiz slide with the real
// Quiz, on a team slide with the real team, and on a matrix slide with the real deckmaker, also
// when it fails, ends without its marker or waits for its template for ever.
#include "common/Files.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/SlideTools.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tallyout/Handoffs.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include <signal.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

QString installed(const QString &name)
{
    return installFolder() + name;
}

QString tallyoutMarker()
{
    return readWholeFile(installed(QStringLiteral("tallyoutTerminated.txt"))).text;
}

// The deckmakers of this test's install folder that still run.
int deckmakersRunning()
{
    return int(tallix::testing::programsOfThisInstall(QStringLiteral("deckmaker")).size());
}

// slidehost showing a copy of a sample, the controller beside it; a slide selected.
class BoardSlide : public ::testing::Test
{
protected:
    void start(const QString &sample, int slide)
    {
        m_suite = std::make_unique<vote::testing::SuiteProcesses>(sample, sample + QStringLiteral(".ppt"));
        ASSERT_TRUE(m_suite->startSlideShow(slide));
        ASSERT_TRUE(m_suite->startController());
        m_app = ppt::Application::attach();
        ASSERT_TRUE(m_app.isAttached());
        m_slide = m_app.ActivePresentation().Slides().Item(slide);
        ASSERT_TRUE(m_slide.Select());
    }

    std::unique_ptr<vote::testing::SuiteProcesses> m_suite;
    ppt::Application m_app;
    ppt::Slide m_slide;
};

TEST_F(BoardSlide, TallyoutSingleOnAQuizSlideHasQuizPasteItsBoardAndWaitsForIt)
{
    start(QStringLiteral("quiz"), 5);
    // A marker left from an earlier insert must not end the wait.
    ASSERT_TRUE(createMarker(installed(kQuizInsertMarker), QStringLiteral("\"Quiz insert complete\"")));
    QProcess tallyout;
    tallyout.setProcessChannelMode(QProcess::ForwardedChannels);
    tallyout.start(tallix::testing::programPath(QStringLiteral("tallyout")), {QStringLiteral("single,NULL")});
    ASSERT_TRUE(tallyout.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return tallyout.waitForFinished(50); }, 120000, 10));
    EXPECT_EQ(tallyout.exitCode(), 0);
    EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    // Quiz's board is on the slide when tallyout ends, and its marker is gone.
    EXPECT_TRUE(m_slide.Shapes().Item(QStringLiteral("tallix chart 1A")).isValid());
    EXPECT_FALSE(fileExists(installed(kQuizInsertMarker)));
}

TEST_F(BoardSlide, ATeamSlideIsHandedToTeamWhichPastesItsBoard)
{
    start(QStringLiteral("team"), 5);
    // The presentation's list of voting slides, as the team set-up leaves it.
    ASSERT_TRUE(writeWholeFile(m_suite->talk.path() + QStringLiteral("/quizslds.txt"),
        QStringLiteral("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n")).ok);
    ASSERT_TRUE(createMarker(installed(kQuizInsertMarker), QStringLiteral("\"Team Quiz Insert completed\"")));
    Tallyout tallyout;
    tallyout.quit = [](int) {
    };
    tallyout.TallyoutMain(QStringLiteral("single,NULL"));
    EXPECT_EQ(tallyout.endedWith(), TallyoutEnd::Finished);
    EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    // The shape's argument stands for tallyout's own.
    EXPECT_EQ(tallyout.state().Argument, QStringLiteral("Display"));
    EXPECT_TRUE(m_slide.Shapes().Item(QStringLiteral("tallix chart 1A")).isValid());
    EXPECT_FALSE(fileExists(installed(kQuizInsertMarker)));
}

TEST_F(BoardSlide, ATeamInsertThatFailsIsReportedWithTeamsReason)
{
    start(QStringLiteral("team"), 5);
    // The slide's team file is damaged: team writes why it inserted nothing, tallyout passes it on.
    const ppt::Shape trigger = m_slide.Shapes().Item(QStringLiteral("team"));
    ASSERT_TRUE(trigger.ActionSettings(1).setRun(QStringLiteral("c:\\tallix\\team.exe damaged.tqz,Display")));
    ASSERT_TRUE(writeWholeFile(m_suite->talk.path() + QStringLiteral("/damaged.tqz"), QStringLiteral("x")).ok);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("team could not insert the results of slide 5:*Team quiz insert failed: *"));
    Tallyout tallyout;
    tallyout.quit = [](int) {
    };
    tallyout.TallyoutMain(QStringLiteral("single,NULL"));
    EXPECT_EQ(tallyout.endedWith(), TallyoutEnd::Failed);
    EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"failed - results not inserted\"\r\n"));
    EXPECT_FALSE(fileExists(installed(kQuizInsertMarker)));
}

// A matrix slide of the demo (its voting slide's trigger made a "rirare" one) with its print-
// manager report; the real deckmaker shows its questions as windows on the desk.
class MatrixSlide : public tallyout::testing::InsertionHost
{
protected:
    void SetUp() override
    {
        InsertionHost::SetUp();
        ASSERT_TRUE(desk::join());
        qputenv("TALLIX_PROMPTS", "windows");
        slide = presentation.Slides().Item(2);
        slideId = slide.SlideID();
        trigger = slide.Shapes().Item(QStringLiteral("vote"));
        ASSERT_TRUE(trigger.setName(QStringLiteral("rirare")));
        ASSERT_TRUE(
            trigger.ActionSettings(1).setRun(QStringLiteral("c:\\tallix\\rirare.exe my risks.mtx,DISPLAY")));
        ASSERT_TRUE(tallyout::testing::writeMatrixReport(folder));
    }
    void TearDown() override
    {
        qunsetenv("TALLIX_PROMPTS");
        tallix::testing::endProgramsOfThisInstall();
        InsertionHost::TearDown();
    }

    static void setTimeout(int seconds)
    {
        ASSERT_TRUE(writeWholeFile(installed(QStringLiteral("tlx.ini")),
            QStringLiteral("[INSERT RESULTS]\r\nHANDOFF TIMEOUT,%1\r\n").arg(seconds)));
    }
    // The added slides right after the matrix slide.
    int extraSlides() const { return int(extraSlidesAfter(slideId).size()); }
    // The title of the report's title slide, when it follows the matrix slide.
    QString reportTitle() const
    {
        const QList<ppt::Slide> extra = extraSlidesAfter(slideId);
        return extra.isEmpty() ? QString() : extra.first().Shapes().Title().TextFrame().TextRange().Text();
    }

    ppt::Slide slide;
    int slideId = 0;
    ppt::Shape trigger;
};

// While it lives, a deckmaker that shows its template dialog is killed, after leaving the
// record given as its marker (none: no marker).
class DeckmakerKiller
{
public:
    explicit DeckmakerKiller(const QString &record)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, record] {
            for (const desk::WindowInfo &w : desk::windows()) {
                // The desk lists a killed program's windows until it notices: each is killed once.
                if (w.program != QLatin1String("deckmaker") || w.title != QLatin1String("Slide Layout Master")
                    || !w.visible || m_killed.contains(w.pid))
                    continue;
                if (!record.isEmpty())
                    createMarker(installed(kDeckmakerMarker), record);
                ::kill(pid_t(w.pid), SIGKILL);
                m_killed.insert(w.pid);
            }
        });
        m_timer.start(50);
    }

private:
    QTimer m_timer;
    QSet<qint64> m_killed;
};

TEST_F(MatrixSlide, DeckmakerGetsTheExercisesPathAndItsReportSlideFollowsTheMatrixSlide)
{
    const int slides = presentation.Slides().Count();
    tallyout::testing::TemplateAnswers answers;
    EXPECT_EQ(insert(slideId), TallyoutEnd::Finished);
    EXPECT_EQ(answers.answered(), 1);
    // The report of "my risks.mtx" (a name with a blank, given as "^") was found and built.
    EXPECT_EQ(presentation.Slides().Count(), slides + 1);
    EXPECT_EQ(extraSlides(), 1);
    EXPECT_EQ(reportTitle(), tallyout::testing::kReportTitle);
    EXPECT_FALSE(fileExists(installed(kDeckmakerMarker)));
    EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
}

TEST_F(MatrixSlide, ADeckmakerThatFailsEndsWithoutItsMarkerOrHangsIsReportedAndLeftBehind)
{
    struct Case
    {
        const char *how;
        std::optional<QString> killedLeaving;  // killed at its template dialog, leaving this marker
        QList<std::pair<MsgResult, QString>> answers;
        // The hand-off time-out: short for the deckmaker that hangs, far above a loaded machine's
        // start-up for one that ends by itself.
        int timeoutSeconds = 120;
    };
    const QString late
        = QStringLiteral("deckmaker has not finished inserting the results of slide 2 after 1 seconds.*");
    const Case cases[] = {
        {"nomarker", QString(),
            {{MsgResult::Ok, QStringLiteral("deckmaker ended without finishing its insert: *slide 2*")}}},
        {"failed", QStringLiteral("\"Report deck insert failed: killed at its template\""),
            {{MsgResult::Ok,
                QStringLiteral(
                    "deckmaker could not insert the results of slide 2:*Report deck insert failed: *")}}},
        // Its template never chosen: waited on once, then skipped.
        {"hang", std::nullopt, {{MsgResult::Yes, late}, {MsgResult::No, late}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        setTimeout(c.timeoutSeconds);
        std::unique_ptr<DeckmakerKiller> killer;
        if (c.killedLeaving)
            killer = std::make_unique<DeckmakerKiller>(*c.killedLeaving);
        for (const auto &[answer, pattern] : c.answers)
            prompt.answerMsgBox(answer, pattern);
        EXPECT_EQ(insert(slideId), TallyoutEnd::Failed);
        EXPECT_EQ(prompt.pendingAnswers(), 0);
        EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"failed - results not inserted\"\r\n"));
        EXPECT_FALSE(fileExists(installed(kDeckmakerMarker)));
        EXPECT_EQ(deckmakersRunning(), 0);
        EXPECT_EQ(extraSlides(), 0);
    }
}

TEST_F(MatrixSlide, CancelStaysUsableWhileDeckmakerRuns)
{
    // deckmaker waits for its template: nobody chooses one.
    ASSERT_TRUE(presentation.Slides().FindBySlideID(slideId).Select());
    Tallyout tallyout;
    tallyout.quit = [](int) {
    };
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        if (deckmakersRunning() > 0 && tallyout.status() && tallyout.status()->isVisible())
            tallyout.status()->Cmd_Cancel()->click();
    });
    presenter.start(50);
    tallyout.TallyoutMain(QStringLiteral("single,NULL"));
    presenter.stop();
    EXPECT_EQ(tallyout.endedWith(), TallyoutEnd::Cancelled);
    EXPECT_EQ(tallyoutMarker(), QStringLiteral("\"Cancel button pressed\"\r\n"));
    EXPECT_EQ(deckmakersRunning(), 0);
}

TEST_F(MatrixSlide, NothingIsStartedWithoutThePrintManagersReportOrTheDeckMaker)
{
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/my risks_cap/my risks.rsk")));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not run print manager yet*"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::Failed);
    EXPECT_EQ(prompt.asked().last().title, kRirareTitle);

    ASSERT_TRUE(QFile::remove(installed(QStringLiteral("deckmaker"))));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not got the deck maker installed*"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::Failed);

    // A Run text naming a file outside the folder.
    ASSERT_TRUE(QFile::link(tallix::testing::programPath(QStringLiteral("deckmaker")), installed(QStringLiteral("deckmaker"))));
    ASSERT_TRUE(
        trigger.ActionSettings(1).setRun(QStringLiteral("c:\\tallix\\rirare.exe ../my risks.mtx,DISPLAY")));
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("The matrix slide names \"../my risks.mtx\", which is not*"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::Failed);
    EXPECT_EQ(deckmakersRunning(), 0);
    EXPECT_EQ(extraSlides(), 0);
}

TEST_F(MatrixSlide, TheFirstTriggerShapeInShapeOrderIsTheOneHandled)
{
    // A "vote" trigger after the matrix one: only deckmaker runs.
    tallyout::testing::TemplateAnswers answers;
    ASSERT_TRUE(ppt::AddTriggerShape(
        presentation, slide, QStringLiteral("vote"), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"))
                    .ok());
    EXPECT_EQ(insert(slideId), TallyoutEnd::Finished);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(reportTitle(), tallyout::testing::kReportTitle);
    EXPECT_TRUE(charts(slide).isEmpty());

    // Named otherwise, the matrix trigger is passed over for the vote (which finds no results).
    ASSERT_TRUE(trigger.setName(QStringLiteral("Rirare")));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *votes.rec"));
    EXPECT_EQ(insert(slideId), TallyoutEnd::ResultsNotFound);
    EXPECT_EQ(answers.answered(), 1);
}

}  // namespace
