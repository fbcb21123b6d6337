/*
 * Takes the quiz sample through the chain on a temporary copy: the set-up file is loaded into
 * settings, the settings drive the scoring, and the score with a names list gives the board texts.
 * The expected figures are tied to the sample's files, so a change to either the sample or the
 * scoring rules shows here.
 */
#include "quiz/QuizScoring.h"
#include "quiz/QuizSetupFile.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

TEST(QuizSample, ScoresAsItsReadmeSays)
{
    // The copy keeps the source folder untouched, and the temporary folder is removed when the
    // test ends.
    QTemporaryDir copy;
    const QString from = tallix::testing::sourceFolder() + QStringLiteral("/samples/quiz");
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, copy.path() + QLatin1Char('/') + name));
    QuizSettings settings;
    ASSERT_TRUE(LoadQuizSetup(copy.filePath(QStringLiteral("quiz.quz")), copy.path(), settings).found);
    EXPECT_EQ(settings.Votes.size(), 3);
    EXPECT_EQ(settings.UseWeightings, 1);
    const QuizScore score = ScoreQuiz(copy.path(), settings);
    EXPECT_EQ(score.KeypadCount, 10);
    QList<int> order;
    for (const KeypadResultRow &row : score.Ranking)
        order << row.keypad;
    EXPECT_EQ(order, (QList<int>{3, 8, 1, 2, 9, 4, 5, 10, 7, 6}));
    EXPECT_DOUBLE_EQ(score.Ranking[0].time, 1);
    EXPECT_DOUBLE_EQ(score.Ranking[1].time, 3.25);
    EXPECT_EQ(score.CorrectAnswers[2], QStringLiteral("2"));
    // The board does not count maximum scorers: each vote's best is 1.
    EXPECT_FALSE(settings.ShowNumberOfMaxScorers);
    EXPECT_DOUBLE_EQ(score.MaximumPossibleScore, 3);
    // The participant's name replaces the number of keypad 3, its leading blank kept.
    const BoardTexts board = QuizBoardTexts(score, settings, {{QStringLiteral(" Cleo"), 3, 1}});
    ASSERT_EQ(board.places.size(), 5);
    EXPECT_EQ(board.places[0].label, QStringLiteral(" Cleo"));
    EXPECT_EQ(board.places[0].score, QStringLiteral("4 points"));
}

}  // namespace
}  // namespace tallix::quiz
