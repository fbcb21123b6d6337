// The quiz end to end: slidehost showing the quiz sample, padhost naming its participants, and
// Quiz started by the controller from the leader-board slide's trigger (V).
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;

// Runs Quiz as a separate process beside the slide show and the controller, and follows what can
// be seen from outside: the board window, the slide on show, the marker file, the lock on the
// presentation and the records in quiz.txt. Each test starts the show, then the controller, then
// Quiz, either through the controller's trigger or directly with QProcess. While the board is up,
// quizActive.txt exists and the presentation is locked; after it closes both are undone. What the
// other process does is seen only with a delay, so most states are waited for and not read once.
int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

// Returns the first visible match, or nullopt when no board is up. Two Quiz processes show the
// same title, so a test that runs both has to compare the pid as well.
std::optional<desk::WindowInfo> boardWindow()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Quiz") && w.visible
            && w.title == QLatin1String("tallix - Quiz Results"))
            return w;
    return std::nullopt;
}

// The records quiz.txt holds (one per scoring run).
int resultsRecords(const QString &path)
{
    // Counts the heading text that begins a record, its quotation marks included, so the number
    // tells how many scoring runs were written.
    return int(readWholeFile(path).text.count(QStringLiteral("\"Results for quiz.quz\"")));
}

TEST(QuizProcess, VOnTheBoardSlideShowsTheBoardAndAKeyGivesTheShowBack)
{
    QuizProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
    ASSERT_TRUE(suite.startController());
    ControllerLink link;
    ASSERT_TRUE(link.open());
    // The rest of the title depends on the presentation, hence the wildcards.
    const std::optional<desk::WindowInfo> show
        = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    // V again only while no Quiz has come (its marker tells).
    ASSERT_TRUE(startQuizByV(*show));
    std::optional<desk::WindowInfo> board;
    // The assignment inside the condition keeps the window for later. Its pid is the only hold on
    // this Quiz, which the controller started and not the test.
    ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
    EXPECT_TRUE(fileExists(installed("quizActive.txt")));
    // The record is already there while the board is up. The same count after the end shows that
    // closing the board does not score again.
    EXPECT_EQ(resultsRecords(suite.file(QStringLiteral("quiz.txt"))), 1);
    EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
    // The board stands over the show, where the set-up file places it.
    EXPECT_TRUE(show->rect.contains(board->rect.center()));

    // Repeats the key until the process is gone, since a single key could arrive before the board
    // takes input.
    pressUntilEnded(*board, QStringLiteral(" "), pidEnds(board->pid));
    ASSERT_TRUE(programEnded(board->pid));
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    // A plain key moves the show on from the board slide to the next stop, unlike Escape in the
    // test below.
    EXPECT_TRUE(waitUntil([] { return showSlide() == quiz_slide::End; }, 10000, 50)) << showSlide();
    EXPECT_EQ(resultsRecords(suite.file(QStringLiteral("quiz.txt"))), 1);
}

// A quiz started on the board slide; its board over the show.
std::optional<desk::WindowInfo> startBoard(QProcess &quiz)
{
    // Passes the output of Quiz on to that of the test, so that its messages appear in the test
    // log.
    quiz.setProcessChannelMode(QProcess::ForwardedChannels);
    quiz.start(tallix::testing::programPath(QStringLiteral("Quiz")), {QStringLiteral("quiz.quz,Display")});
    std::optional<desk::WindowInfo> board;
    // The result of the wait is not needed: board stays empty on a timeout, and the caller asserts
    // it.
    waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50);
    return board;
}

TEST(QuizProcess, TheBoardsKeysMoveOnStayOrHandOverAndAlwaysGiveThePresentationBack)
{
    // A key, the slide it should leave the show on, and whether the quick question takes over. In
    // the key notation %q is Alt+Q.
    struct Case
    {
        const char *keys;
        int slideAfter;
        bool quickQuestion;
    };
    const Case cases[] = {
        {"{RIGHT}", quiz_slide::End, false},
        {"{ESC}", quiz_slide::Board, false},
        {"%q", quiz_slide::Board, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case gets its own show and controller, because the one before may have moved the
        // slide or brought up another program.
        QuizProcesses suite;
        ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
        ASSERT_TRUE(suite.startController());
        // Declared after the suite, so it is destroyed before the show and the controller are.
        QProcess quiz;
        const std::optional<desk::WindowInfo> board = startBoard(quiz);
        ASSERT_TRUE(board.has_value());
        EXPECT_TRUE(fileExists(installed("quizActive.txt")));
        EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
        pressUntilEnded(*board, QLatin1String(c.keys), processEnds(quiz));
        ASSERT_EQ(quiz.state(), QProcess::NotRunning);
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
        // The quick question is a program of its own, recognised by the name Columns on one of its
        // windows.
        const auto quickQuestionUp = [] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("Columns"))
                    return true;
            return false;
        };
        // The quick question takes the presentation as soon as it comes: given back before that.
        EXPECT_TRUE(waitUntil(
            [&] { return presentationWindowsEnabled() || (c.quickQuestion && quickQuestionUp()); }, 10000));
        EXPECT_TRUE(waitUntil([&] { return showSlide() == c.slideAfter; }, 10000, 50)) << showSlide();
        // The add-in's quick question comes up instead.
        if (c.quickQuestion) {
            EXPECT_TRUE(waitUntil(quickQuestionUp, 30000, 50));
        }
    }
}

TEST(QuizProcess, InsertTwicePastesOneBoardIntoItsSlideAndLeavesTheMarker)
{
    QuizProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
    ASSERT_TRUE(suite.startController());
    const QString marker = installed("QuizInsertComplete.txt");
    for (int run = 0; run < 2; ++run) {
        // Removed before each run, so that finding it afterwards proves that this run wrote it.
        QFile::remove(marker);
        QProcess quiz;
        quiz.setProcessChannelMode(QProcess::ForwardedChannels);
        quiz.start(
            tallix::testing::programPath(QStringLiteral("Quiz")), {QStringLiteral("quiz.quz,INSERT,3")});
        // INSERT needs no key to finish: the process has to end by itself within 60 seconds.
        ASSERT_TRUE(tallix::testing::hasEnded(quiz, 60000));
        ASSERT_TRUE(fileExists(marker));
        EXPECT_EQ(readWholeFile(marker).text, QStringLiteral("\"Quiz insert complete\"\r\n"));
    }
    const ppt::Shapes shapes = ppt::Application::attach().ActivePresentation().Slides().Item(3).Shapes();
    int boards = 0;
    // The shapes are numbered from 1. Two runs must leave one shape of this name, so the second
    // has to replace the board of the first.
    for (int i = 1; i <= shapes.Count(); ++i)
        boards += shapes.Item(i).Name() == QLatin1String("tallix chart 1A") ? 1 : 0;
    EXPECT_EQ(boards, 1);
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    // No scoring record for a pasted board.
    EXPECT_EQ(resultsRecords(suite.file(QStringLiteral("quiz.txt"))), 0);
}

TEST(QuizProcess, ANewerStartReplacesTheRunningQuiz)
{
    QuizProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
    ASSERT_TRUE(suite.startController());
    QProcess first;
    QProcess second;
    for (QProcess *p : {&first, &second})
        p->setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(tallix::testing::programPath(QStringLiteral("Quiz")), {QStringLiteral("quiz.quz,Display")});
    // The first board has to be up before the second start, or there would be no running quiz to
    // replace.
    ASSERT_TRUE(waitUntil([] { return boardWindow().has_value(); }, 30000, 50));
    second.start(tallix::testing::programPath(QStringLiteral("Quiz")), {QStringLiteral("quiz.quz,Display")});
    // The first ends, staying on the slide; the second shows its board.
    EXPECT_TRUE(waitUntil([&] { return first.state() == QProcess::NotRunning; }, 30000, 50));
    // Both boards have the same title, so only the pid tells that the one now showing belongs to
    // the second process.
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> b = boardWindow();
            return b && b->pid == second.processId();
        },
        30000,
        50));
    EXPECT_EQ(showSlide(), quiz_slide::Board);
    // The marker has to exist after the change-over, as the second quiz is still running.
    EXPECT_TRUE(fileExists(installed("quizActive.txt")));
    // The second board is still up at this point, so its process is stopped here, with up to 5
    // seconds for it to go.
    for (QProcess *p : {&first, &second}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// A set-up file naming far more votes than a quiz can show is reported and not read: the quiz
// ends at once instead of scoring thousands of votes with the presentation locked.
TEST(QuizProcess, ASetupFileNamingTooManyVotesEndsTheQuizAtOnce)
{
    QuizProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
    ASSERT_TRUE(suite.startController());
    const QString setup = suite.file(QStringLiteral("quiz.quz"));
    QString text = readWholeFile(setup).text;
    const qsizetype firstLineEnd = text.indexOf(QStringLiteral("\r\n"));
    ASSERT_GT(firstLineEnd, 0);
    // The first line of the file is the number of votes and the names follow, one a line. Count
    // and names agree here, so the size alone is what can make the file be refused.
    QString votes = QStringLiteral("20000\r\n");
    for (int i = 0; i < 20000; ++i)
        votes += QStringLiteral("\"q1.tlx\"\r\n");
    // The other records as the sample has them, after its own vote names.
    const int sampleVotes = text.left(firstLineEnd).toInt();
    // Steps over the first line and its two-character line end, then over one line for each of the
    // sample's votes. With a count of 3, rest ends up just after the third name, where the other
    // records begin.
    qsizetype rest = firstLineEnd + 2;
    for (int i = 0; i < sampleVotes; ++i)
        rest = text.indexOf(QStringLiteral("\r\n"), rest) + 2;
    ASSERT_TRUE(writeWholeFile(setup, votes + text.mid(rest)));

    QProcess quiz;
    quiz.setProcessChannelMode(QProcess::ForwardedChannels);
    quiz.start(tallix::testing::programPath(QStringLiteral("Quiz")), {QStringLiteral("quiz.quz,Display")});
    // A process that failed to start is also NotRunning, and would pass for a quiz that ended at
    // once.
    ASSERT_TRUE(quiz.waitForStarted(10000));
    bool boardShown = false;
    const bool ended = waitUntil(
        [&] {
            // Once seen, the board stays noted, so one that closed again before the end still
            // fails the test.
            boardShown = boardShown || boardWindow().has_value();
            return quiz.state() == QProcess::NotRunning;
        },
        30000,
        50);
    // A quiz that is still running would keep the presentation locked and reach into the next
    // test, so it is stopped before the checks.
    if (!ended) {
        quiz.kill();
        quiz.waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "the quiz went on with the oversized set-up file";
    EXPECT_FALSE(boardShown);
    // The refused file must leave no trace: neither a record, nor the marker, nor a locked
    // presentation.
    EXPECT_EQ(resultsRecords(suite.file(QStringLiteral("quiz.txt"))), 0);
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
}

}  // namespace
}  // namespace tallix::quiz
