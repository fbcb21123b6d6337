/*
 * Writes vote, answer and time files into a temporary quiz folder, scores them and checks the
 * result. The same score then feeds the later stages: the ranking, the board texts and the results
 * log. Settings live in the fixture, so a test can change a board or scoring option and score
 * again under it. Expected values are worked out by hand from the answer lines, in which the place
 * of an entry is the keypad's number.
 */
#include "quiz/QuizScoring.h"
#include "quiz/tests/QuizFiles.h"

#include <QFile>
#include <QFileDevice>

namespace tallix::quiz {
namespace {

class ScoringTest : public testing::QuizFolder
{
protected:
    // Replaces the votes and the weighting in m_settings and leaves the other settings alone, so
    // an option set earlier in a test, such as ShowNumberOfMaxScorers, still holds in later calls.
    QuizScore score(QStringList votes, qint16 weighting = 0)
    {
        m_settings.Votes = std::move(votes);
        m_settings.UseWeightings = weighting;
        return ScoreQuiz(folder(), m_settings);
    }

    // Reduces the ranking to keypad numbers, best first, so one comparison checks the whole order.
    QList<int> order(const QuizScore &s) const
    {
        QList<int> keypads;
        for (const KeypadResultRow &row : s.Ranking)
            keypads << row.keypad;
        return keypads;
    }

    QuizSettings m_settings;
};

TEST_F(ScoringTest, CorrectAnswersScoreWithOrWithoutWeights)
{
    struct Case
    {
        const char *correct;
        qint16 weighting;
        QList<double> scores;  // keypads answering 1, 2, 3, 0 (10), abstaining, not answering
    };
    const Case cases[] = {
        {"3", 0, {0, 0, 1, 0, 0, 0}},
        {"3", 1, {0, 0, 3, 0, 0, 0}},
        {"13", 0, {1, 0, 1, 0, 0, 0}},
        {"33", 1, {0, 0, 6, 0, 0, 0}},  // a repeated character credits each time
        {"x", 1, {0, 0, 0, 7, 0, 0}},
    };
    for (const Case &c : cases) {
        // The weight list is indexed by answer number: answer 3 weighs 3 and answer 10 weighs 7.
        // With "33" the keypad that answered 3 is credited twice, 3 + 3 = 6, and "x" is matched by
        // answer 10.
        writeVote(QStringLiteral("q.tlx"), QString::fromLatin1(c.correct), {0, 1, 2, 3, 1, 1, 1, 1, 1, 1, 7}, 2, 10);
        writeVotes({{"q.tlx", "1;2;3;10;X;-;"}});
        const QuizScore s = score({QStringLiteral("q.tlx")}, c.weighting);
        EXPECT_EQ(s.KeypadScores, c.scores) << c.correct << " weighting " << c.weighting;
        // An abstention (X) counts as having voted; "-" does not.
        EXPECT_EQ(s.KeypadVoted, (QList<bool>{true, true, true, true, true, false})) << c.correct;
    }
}

TEST_F(ScoringTest, KeypadCountIsTheLargestOverTheVotes)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    writeVote(QStringLiteral("b.tlx"), QStringLiteral("1"));
    // Keypads 4 to 8 have no entry in the second vote. They must still be counted and keep their
    // point from the first, so keypad 1 ends with 2 and keypad 8 with 1.
    writeVotes({{"a.tlx", "1;1;1;1;1;1;1;1;"}, {"b.tlx", "1;2;3;"}});
    const QuizScore s = score({QStringLiteral("a.tlx"), QStringLiteral("b.tlx")});
    EXPECT_EQ(s.KeypadCount, 8);
    ASSERT_EQ(s.Ranking.size(), 8);
    EXPECT_DOUBLE_EQ(s.KeypadScores[0], 2);
    EXPECT_DOUBLE_EQ(s.KeypadScores[7], 1);
}

TEST_F(ScoringTest, RankingIsScoreThenAnsweredThenTimeThenKeypad)
{
    // Answer 2 weighs 0: keypad 3 answers correctly, gains time and no score, and still ranks
    // ahead of keypad 6 that never answered.
    writeVote(QStringLiteral("q.tlx"), QStringLiteral("12"), {1, 1, 0});
    // Keypads 1, 2, 4 and 7 score 1 and are ordered by time: 7 (2), then 2 and 4 (3 each, the
    // lower number first), then 1 (5). Keypads 5 and 3 answered but score 0; the wrong answer of 5
    // adds no time, so it stands before 3 with its 9. Keypad 6 gave no answer and comes last.
    writeVotes({{"q.tlx", "1;1;2;1;4;-;1;"}});
    writeTimes({{"q.tlx", "5;3;9;3;1;0;2;"}});
    const QuizScore s = score({QStringLiteral("q.tlx")}, 1);
    EXPECT_EQ(order(s), (QList<int>{7, 2, 4, 1, 5, 3, 6}));
    EXPECT_DOUBLE_EQ(s.Ranking[0].time, 2);
    // No row may rank ahead of the one before it, which ties the comparison function to the order
    // that the scoring produced.
    for (qsizetype i = 1; i < s.Ranking.size(); ++i)
        EXPECT_FALSE(RanksAhead(s.Ranking[i], s.Ranking[i - 1]));
}

TEST_F(ScoringTest, OlderLayoutResolvesTheMostGivenAnswerAndShowsNoRanking)
{
    writeVote(QStringLiteral("p.tlx"), QStringLiteral("P"));
    // This layout has one character per keypad and no separators. Answer 2 is given twice, more
    // often than any other, so it becomes the correct answer and keypads 1 and 3 score. The
    // ranking still gets a row per keypad, but the rows stay unfilled, with keypad 0.
    writeVotes({{"p.tlx", "2A2-X1"}});
    const QuizScore s = score({QStringLiteral("p.tlx")});
    EXPECT_EQ(s.CorrectAnswers, QStringList{QStringLiteral("2")});
    EXPECT_EQ(s.KeypadScores, (QList<double>{1, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(s.ranked);
    EXPECT_EQ(s.Ranking.size(), 6);
    EXPECT_EQ(s.Ranking[0].keypad, 0);
}

TEST_F(ScoringTest, MaximumPossibleScoreIsEachVotesLargestWeightWhenMaxScorersAreCounted)
{
    // q1's largest weight is the wrong answer 2's; q2 has no correct answer; q3 has no results
    // line. Every vote counts.
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("13"), {0, 2, 9, 3});
    writeVote(QStringLiteral("q2.tlx"), QString());
    writeVote(QStringLiteral("q3.tlx"), QStringLiteral("1"), {0, 0.5});
    writeVotes({{"q1.tlx", "3;1;2;"}, {"q2.tlx", "1;1;1;"}});
    const QStringList votes{QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx"), QStringLiteral("q3.tlx")};
    // Without the count each vote's best is 1.
    EXPECT_DOUBLE_EQ(score(votes, 1).MaximumPossibleScore, 3);
    EXPECT_DOUBLE_EQ(score(votes, 0).MaximumPossibleScore, 3);
    m_settings.ShowNumberOfMaxScorers = true;
    // Adds 9 for q1, 1 for q2 and 1 for q3, where answers beyond the written weights weigh 1.
    // Without weighting each of the three votes gives 1, whatever the count option says.
    EXPECT_DOUBLE_EQ(score(votes, 1).MaximumPossibleScore, 11);
    EXPECT_DOUBLE_EQ(score(votes, 0).MaximumPossibleScore, 3);
    // Nobody can reach the wrong answer's 9.
    QuizScore s = score({QStringLiteral("q1.tlx")}, 1);
    EXPECT_EQ(QuizBoardTexts(s, m_settings, {}).maxScorerCount, 0);

    // The correct answer weighing most: 3 + 0.1 summed in one precision, two keypads reach it.
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("2"), {0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 10);
    // All eleven entries are written out, because an answer left off the list would weigh 1 and
    // could lift this vote's best above 0.1.
    writeVote(QStringLiteral("q3.tlx"), QStringLiteral("1"), {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 2, 10);
    writeVotes({{"q1.tlx", "2;2;1;"}, {"q3.tlx", "1;1;1;"}});
    s = score({QStringLiteral("q1.tlx"), QStringLiteral("q3.tlx")}, 1);
    EXPECT_DOUBLE_EQ(s.MaximumPossibleScore, 3.1);
    EXPECT_EQ(QuizBoardTexts(s, m_settings, {}).maxScorerCount, 2);
}

TEST_F(ScoringTest, BoardShowsTheChosenPlacesWithNamesAndScores)
{
    writeVote(QStringLiteral("q.tlx"), QStringLiteral("1"), {0, 2.5});
    writeVotes({{"q.tlx", "1;2;-;1;X;"}});
    m_settings.ShowParticipantLabels = 1;
    m_settings.TextToAdd = {QStringLiteral("<"), QStringLiteral(">")};
    m_settings.KeypadsShown = 4;
    // Keypads 1 and 4 score 2.5, 2 and 5 voted without scoring, and 3 gave no answer, so the order
    // is 1, 4, 2, 5, 3. Four places are shown, which leaves keypad 3 off the board.
    QuizScore s = score({QStringLiteral("q.tlx")}, 1);
    const NamesList names{{QStringLiteral("Ann"), 4, 1}};
    BoardTexts board = QuizBoardTexts(s, m_settings, names);
    ASSERT_EQ(board.places.size(), 4);
    EXPECT_EQ(board.places[0].label, QStringLiteral("1"));
    EXPECT_EQ(board.places[0].score, QStringLiteral("<3>"));  // 2.5 rounds away from zero
    EXPECT_EQ(board.places[1].label, QStringLiteral("Ann"));
    EXPECT_EQ(board.places[2].label, QStringLiteral("2"));
    EXPECT_EQ(board.places[3].score, QStringLiteral("<0>"));  // keypad 5 abstained
    EXPECT_EQ(m_settings.KeypadsStartFrom, 1);

    // From the third place, only the winner's score kept: the rest hidden, "-" for no answer.
    m_settings.KeypadsStartFrom = 3;
    m_settings.ShowOnlyMaxScorers = true;
    board = QuizBoardTexts(s, m_settings, names);
    // Four places are asked for, but from the third one on just three rows remain: keypads 2, 5
    // and 3.
    ASSERT_EQ(board.places.size(), 3);
    EXPECT_FALSE(board.places[0].labelActive);
    EXPECT_FALSE(board.places[0].scoreActive);
    EXPECT_EQ(board.places[2].label, QStringLiteral("-"));
    EXPECT_FALSE(board.places[2].labelActive);
}

TEST_F(ScoringTest, ProgressIsShownForLongPassesOnly)
{
    QString answers;
    for (int i = 0; i < 50; ++i)
        answers += QStringLiteral("1;");
    const QByteArray a = answers.toLatin1();
    writeVote(QStringLiteral("q.tlx"), QStringLiteral("1"));
    writeVotes({{"q.tlx", a.constData()}});
    // Fifty keypads over 10 votes make 500 steps, which pass without a callback being seen; 12
    // votes make 600, announced as the total first and then counted one by one.
    for (const int votes : {10, 12}) {
        qint64 steps = 0;
        int increments = 0;
        bool finished = false;
        m_settings.Votes = QStringList(votes, QStringLiteral("q.tlx"));
        ScoreQuiz(folder(), m_settings,
            {[&](qint64 n) { steps = n; }, [&] { ++increments; }, [&] { finished = true; }});
        EXPECT_EQ(steps, votes == 12 ? 600 : 0);
        EXPECT_EQ(increments, votes == 12 ? 600 : 0);
        EXPECT_EQ(finished, votes == 12);
    }
}

TEST_F(ScoringTest, ResultsLogGainsOneRecordAndAReadOnlyLogSaysSo)
{
    writeVote(QStringLiteral("q.tlx"), QStringLiteral("2"));
    writeVotes({{"q.tlx", "2;1;"}});
    writeTimes({{"q.tlx", "1.5;2;"}});
    const QuizScore s = score({QStringLiteral("q.tlx")});
    // An empty result means the record was written; otherwise the returned text says why not.
    // Keypad 2 answered wrongly, so its time is logged as 0 although the times file holds 2 for
    // it.
    EXPECT_FALSE(AppendQuizResults(folder(), QStringLiteral("quiz.quz"), s).has_value());
    EXPECT_EQ(read(QStringLiteral("quiz.txt")),
        QStringLiteral("\"Results for quiz.quz\"\r\n\"Keypad number: 1\",1,\"Time\",1.5\r\n"
                       "\"Keypad number: 2\",0,\"Time\",0\r\n\"*************************************\"\r\n"));
    // 0444: read-only also for the superuser.
    QFile::setPermissions(path(QStringLiteral("quiz.txt")), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString before = read(QStringLiteral("quiz.txt"));
    EXPECT_EQ(AppendQuizResults(folder(), QStringLiteral("quiz.quz"), s),
        folder() + QStringLiteral("/quiz.txt is read only - not saving results"));
    EXPECT_EQ(read(QStringLiteral("quiz.txt")), before);
}

TEST_F(ScoringTest, WithoutResultsNothingIsScored)
{
    writeVote(QStringLiteral("q.tlx"), QStringLiteral("2"));
    const QuizScore s = score({QStringLiteral("q.tlx"), QStringLiteral("../q.tlx")});
    EXPECT_FALSE(s.resultsFound);
    // Correct answers are still looked up when there are no results. The name that leads out of
    // the folder gets an empty entry, which keeps the list in step with the votes.
    EXPECT_EQ(s.CorrectAnswers, (QStringList{QStringLiteral("2"), QString()}));
}

}  // namespace
}  // namespace tallix::quiz
