// The program module in this process over the real presentation program and controller.
#include "common/Files.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "testing/ScopedPrompt.h"

#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;

// Attaches anew on each call and reads the first show window's current slide, so it can be polled
// while the show moves.
int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

// Runs the program module inside the test against a real slide show and controller, with its exit
// and its windows replaced by hooks that record. Tests call start, then QuizMain, then
// expectGivenBack.
class QuizInProcess : public ::testing::Test
{
protected:
    void start(int slide = quiz_slide::Board)
    {
        ASSERT_TRUE(m_suite.startSlideShow(slide));
        ASSERT_TRUE(m_suite.startController());
        // Counts instead of ending the process, so QuizMain and EndQuiz return to the test and a
        // second exit would be noticed.
        m_quiz.exitProgram = [this](int) {
            ++m_exits;
        };
        // A mode without its window; the results window has tests of its own.
        m_quiz.openResultsTable = {};
        // Stands in for the board and returns at once. The marker file and the window lock are
        // read here because they hold only while the quiz runs; expectGivenBack later checks that
        // both are gone.
        m_quiz.showBoard = [this](Quiz &, const QuizScore &score, QuizSettings &) {
            m_boardShown = true;
            m_markerWhileUp = fileExists(installed("quizActive.txt"));
            m_lockedWhileUp = waitUntil(presentationWindowsLocked, 10000);
            m_score = score;
        };
    }

    // The end gave everything back and the show stands on slide.
    void expectGivenBack(int slide)
    {
        EXPECT_EQ(m_exits, 1);
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
        // Polled, as the show may take a moment to move; on failure the slide it stands on is
        // printed.
        EXPECT_TRUE(waitUntil([&] { return showSlide() == slide; }, 10000, 50)) << showSlide();
    }

    tallix::testing::ScopedPrompt m_prompt;
    QuizProcesses m_suite;
    Quiz m_quiz;
    int m_exits = 0;
    bool m_boardShown = false;
    bool m_markerWhileUp = false;
    bool m_lockedWhileUp = false;
    QuizScore m_score;
};

// The whole display run: the score reaches the board hook, the names come from the controller, and
// quiz.txt is written. The quiz stays open after QuizMain until EndQuiz moves the show from the
// Board slide to the End slide.
TEST_F(QuizInProcess, DisplayScoresWithTheControllersNamesAndTheEndMovesTheShowOn)
{
    start();
    m_quiz.QuizMain(QStringLiteral("quiz.quz,Display"));
    ASSERT_TRUE(m_boardShown);
    EXPECT_TRUE(m_markerWhileUp);
    EXPECT_TRUE(m_lockedWhileUp);
    EXPECT_EQ(m_quiz.state().StartSlide, quiz_slide::Board);
    EXPECT_EQ(m_quiz.state().PresentationFolder, m_suite.talk.path());
    ASSERT_FALSE(m_score.Ranking.isEmpty());
    EXPECT_EQ(m_score.Ranking.first().keypad, 3);
    // The names are compared with their leading blank, which KeypadToName leaves in place.
    EXPECT_EQ(KeypadToName(m_quiz.state().Names, 3), QStringLiteral(" Cleo"));
    EXPECT_EQ(KeypadToName(m_quiz.state().Names, 8), QStringLiteral(" Jo Smith"));
    EXPECT_TRUE(readWholeFile(m_suite.file(QStringLiteral("quiz.txt"))).text.startsWith(
        QStringLiteral("\"Results for quiz.quz\"\r\n")));
    EXPECT_EQ(m_exits, 0);
    m_quiz.EndQuiz();
    expectGivenBack(quiz_slide::End);
}

// One command line that must end the quiz before a board is shown.
struct EarlyEnd
{
    const char *name;
    const char *commandLine;
    const char *message;  // answered with OK; "" for none
    bool deleteResults;
};

class QuizEarlyEnd
    : public QuizInProcess
    , public ::testing::WithParamInterface<EarlyEnd>
{
};

TEST_P(QuizEarlyEnd, EndsThroughTheOneWayOutStayingOnTheSlide)
{
    const EarlyEnd &c = GetParam();
    // Set before start, because the hook runs when the sample has been copied for the show.
    if (c.deleteResults)
        m_suite.afterCopy = [](const QString &folder) { return QFile::remove(folder + QStringLiteral("/votes.rec")); };
    start();
    if (*c.message)
        m_prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
    // The message's answer has to be queued by now, since the box comes up during this call.
    m_quiz.QuizMain(QString::fromLatin1(c.commandLine));
    EXPECT_FALSE(m_boardShown);
    expectGivenBack(quiz_slide::Board);
    EXPECT_FALSE(fileExists(m_suite.file(QStringLiteral("quiz.txt"))));
}

// Each row stops for a different reason; SLIDE4, for instance, names another slide than the one
// showing. The row's name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Quiz, QuizEarlyEnd,
    ::testing::Values(EarlyEnd{"ResultsTable", "quiz.quz,resultstable",
                          "The results table is not available in this build.", false},
        EarlyEnd{"NoResults", "quiz.quz,Display", "Could not find voting results", true},
        EarlyEnd{"QuizFileOutsideTheFolder", "../quiz.quz,Display", "Could not find ../quiz.quz", false},
        EarlyEnd{"ShowOnAnotherSlide", "quiz.quz,Display,SLIDE4", "", false},
        EarlyEnd{"UnknownMode", "quiz.quz,Bogus", "", false},
        EarlyEnd{"MakeWithoutDebugPrompt", "quiz.quz,MAKE", "", false}),
    [](const ::testing::TestParamInfo<EarlyEnd> &info) { return std::string(info.param.name); });

// With debugPrompt on, MAKE asks for a mode instead of ending at once. The typed ResultsTable then
// leads to the same message as the resultstable command line.
TEST_F(QuizInProcess, DebugPromptTakesOnlyItsWords)
{
    start();
    m_quiz.debugPrompt = true;
    m_prompt.answerInput(QStringLiteral("ResultsTable"));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The results table is not available in this build."));
    m_quiz.QuizMain(QStringLiteral("quiz.quz,MAKE"));
    expectGivenBack(quiz_slide::Board);
}

}  // namespace
}  // namespace tallix::quiz
