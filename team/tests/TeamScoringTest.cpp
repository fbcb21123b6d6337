/*
 * Checks how responses become team scores and ranked places, and how teams get their names and
 * members. Votes and responses are written as files in the fixture's folder, LoadTeamVotes reads
 * them, ScoreTeams adds them up and TeamBoardPlaces turns the result into board text. ScoreTeams
 * leaves each team's points in the settings it is given and returns only the ranking, so a test
 * must pass those same settings on to TeamBoardPlaces. The assignment tests cover the step before
 * scoring, where names come from a slide's body text and members from a team file or from a vote.
 */
#include "quiz/tests/QuizFiles.h"
#include "team/TeamScoring.h"

#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using quiz::testing::QuizFolder;

// The key is a set of single characters, so "13" accepts answer 1 or answer 3 and never an answer
// 13. The tenth answer may arrive as "10", "A" or "0", and all three match the key "x".
TEST(TeamScoringValue, AResponseScoresWhenTheKeyListsItsAnswer)
{
    struct Case
    {
        const char *response;
        const char *key;
        bool scores;
    };
    const Case cases[] = {
        {"1", "13", true},
        {"3", "13", true},
        {"X", "13", false},
        {"-", "13", false},
        {"", "13", false},
        {"10", "x", true},
        {"A", "x", true},
        {"0", "x", true},  // one character per keypad: "0" is the tenth answer
        {"1", "x", false},
        {"-", "x", false},  // no answer is no value 0
        {"13", "13", false},  // no answer 13
        {"11", "1", false},
        {"20", "2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.response) + " / " + c.key);
        // Only the presence of a value is compared: a response that does not score gives an empty
        // optional, not 0.
        EXPECT_EQ(ScoringValue(QString::fromLatin1(c.response), QString::fromLatin1(c.key)).has_value(), c.scores);
    }
}

class TeamScoringTest : public QuizFolder
{
protected:
    TeamQuizSettings settings(qint16 display, qint16 shown = 3)
    {
        TeamQuizSettings s;
        s.TeamsShown = shown;
        s.ScoresDisplay = display;
        s.QuizVotes = {QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")};
        // Members lists keypad numbers between colons and MemberCount repeats how many there are,
        // so the two must be changed together: ":3:4:5:" goes with 3.
        s.Teams = {{QStringLiteral("Red"), QStringLiteral(":1:2:"), 2}, {QStringLiteral("Blue"), QStringLiteral(":3:4:5:"), 3},
            {QStringLiteral("Empty"), QStringLiteral(":"), 0}};
        return s;
    }
    // Takes the settings by reference because ScoreTeams writes Teams[].Score into them. The votes
    // are read from disk on each call, so the files must be written first.
    TeamScore score(TeamQuizSettings &s)
    {
        return ScoreTeams(folder(), s, LoadTeamVotes(folder(), s.QuizVotes));
    }
};

TEST_F(TeamScoringTest, TeamsAreScoredOverTheirMembersAndRankedByAverageOrTotal)
{
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("13"));
    writeVote(QStringLiteral("q2.tlx"), QStringLiteral("2"));
    // q1: keypads 1 and 4 right; q2 in the one-character layout: 2, 3, 4 right ("-" never scores).
    writeVotes({{"q1.tlx", "1;X;-;3;"}, {"q2.tlx", "-2222"}});
    TeamQuizSettings avg = settings(0);
    const TeamScore a = score(avg);
    EXPECT_FLOAT_EQ(avg.Teams[0].Score, 2);  // 1 + 1
    EXPECT_FLOAT_EQ(avg.Teams[1].Score, 4);  // 1 + 3 (keypad 3 gave no answer to q1)
    // Two unweighted votes at one point each: the most a single member can reach.
    EXPECT_DOUBLE_EQ(a.maxPerMember, 2);
    ASSERT_EQ(a.places.size(), 3);
    EXPECT_EQ(a.places[0].team, 1);  // 4/3 beats 2/2
    EXPECT_EQ(a.places[1].team, 0);
    EXPECT_EQ(a.places[2].team, -1);  // a team without members is never placed on an average
    const QList<TeamBoardPlace> texts = TeamBoardPlaces(a, avg);
    // The average is 4 points over 3 members, cut to two decimals, while Red's 2 over 2 still
    // shows one decimal as "1.0".
    EXPECT_EQ(texts[0].score, QStringLiteral("1.33"));
    EXPECT_EQ(texts[1].score, QStringLiteral("1.0"));
    // A place that no team fills keeps its entry in the list, with this name and an empty score.
    EXPECT_EQ(texts[2].name, QStringLiteral("No Team"));
    EXPECT_TRUE(texts[2].score.isEmpty());

    // Four places for three teams, so the last place stays unfilled even when the empty team is
    // ranked.
    TeamQuizSettings tot = settings(2, 4);
    const TeamScore t = score(tot);
    EXPECT_EQ(t.places[0].team, 1);
    EXPECT_EQ(t.places[1].team, 0);
    EXPECT_EQ(t.places[2].team, 2);  // the empty team scores 0 and can be placed on a total
    EXPECT_EQ(t.places[3].team, -1);
    EXPECT_EQ(TeamBoardPlaces(t, tot)[0].score, QStringLiteral("4"));

    TeamQuizSettings pct = settings(1);
    pct.ResultsDisplay = 1;
    const QList<TeamBoardPlace> bars = TeamBoardPlaces(score(pct), pct);
    ASSERT_TRUE(bars[0].barValue.has_value());
    // 4 points out of a possible 3 members times 2 votes: 4 / 6 is 66.67 percent.
    EXPECT_NEAR(*bars[0].barValue, 66.667, 0.01);
    EXPECT_EQ(bars[0].barLabel, QStringLiteral("66.67%"));
    EXPECT_FALSE(bars[2].barValue.has_value());  // hidden bar chart
}

TEST_F(TeamScoringTest, EqualScoresGoToTheEarlierTeamAndWeightsCountTheirTop)
{
    // The weight of an answer stands at the index of its number: a response of 1 earns 3 here, and
    // the 0.5 at index 2 belongs to answer 2.
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("1"), {0, 3, 0.5});
    writeVote(QStringLiteral("q2.tlx"), QStringLiteral("1"), {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    writeVotes({{"q1.tlx", "1;-;1;-;-;"}, {"q2.tlx", "-;-;-;-;-;"}});
    TeamQuizSettings s = settings(2);
    // With keypad 3 as its one member, Blue gets 3 points from q1, the same as Red gets from
    // keypad 1. That makes the tie which the lower team index wins.
    s.Teams[1].Members = QStringLiteral(":3:");
    s.Teams[1].MemberCount = 1;
    s.UseWeightings = 1;
    const TeamScore r = score(s);
    EXPECT_FLOAT_EQ(s.Teams[0].Score, 3);
    EXPECT_FLOAT_EQ(s.Teams[1].Score, 3);
    EXPECT_EQ(r.places[0].team, 0);
    EXPECT_EQ(r.places[1].team, 1);
    EXPECT_DOUBLE_EQ(r.maxPerMember, 4);  // 3, and 1 for weights all below 1
}

TEST_F(TeamScoringTest, AMissingVoteOrResultsScoreNothing)
{
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("1"));
    // These responses belong to a vote that the settings do not list, so q1 is left without
    // responses and q2 without a vote file.
    writeVotes({{"q3.tlx", "1;1;1;1;1;"}});
    TeamQuizSettings s = settings(2);
    const QList<TeamVote> votes = LoadTeamVotes(folder(), s.QuizVotes);
    EXPECT_TRUE(votes[0].found);
    EXPECT_TRUE(votes[0].responses.isEmpty());
    EXPECT_FALSE(votes[1].found);
    // Missing data is no error for scoring: the votes go in as loaded and each team ends at 0.
    ScoreTeams(folder(), s, votes);
    EXPECT_FLOAT_EQ(s.Teams[0].Score, 0);
    EXPECT_FLOAT_EQ(s.Teams[1].Score, 0);
}

// The scores are set by hand and no vote file exists, since the text needs only the number of
// votes. With three votes Red has 2.5 / (2 * 3) = 41.67% and Blue 6 / (3 * 3) = 66.67%. A team
// without members gets a sentence in place of a percentage.
TEST_F(TeamScoringTest, TeamScoresListEveryTeamWithItsPercentageOverTheVotes)
{
    TeamQuizSettings s = settings(0);
    s.QuizVotes.append(QStringLiteral("q3.tlx"));
    s.Teams[1].Score = 6;
    s.Teams[0].Score = 2.5f;
    EXPECT_EQ(TeamScoresText(s),
        QStringLiteral("\"Red\",\"Percentage: 41.67%\",\"Actual score: 2.5\"\r\n"
                       "\"Blue\",\"Percentage: 66.67%\",\"Actual score: 6\"\r\n"
                       "\"Empty\",\"No keypads assigned to team\"\r\n"));
}

// Lines end in a carriage return and blank ones are skipped. A label such as "1.", "A)" or "12)"
// is removed, while "Big Reds" stays whole because its first word is no label. When the lines run
// out, the remaining teams are called "Team 3", "Team 4" and so on, and the result is false.
TEST(TeamAssignment, NamesFromABodyTextDropOnlyListLabels)
{
    struct Case
    {
        const char *body;
        QStringList names;
        bool enoughLines;
    };
    const Case cases[] = {
        {"1. Red\r2. Blue\r\r3. Green\r4. Gold", {"Red", "Blue", "Green", "Gold"}, true},
        {"1. Red\r2. Blue", {"Red", "Blue", "Team 3", "Team 4"}, false},
        {"Red Team\rBig Reds\rA) Owls\r12) Cats", {"Red Team", "Big Reds", "Owls", "Cats"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        TeamList teams(4);
        EXPECT_EQ(NameTeamsFromBody(teams, QString::fromLatin1(c.body), false), c.enoughLines);
        QStringList names;
        for (const QuizTeam &t : teams)
            names << t.Name;
        EXPECT_EQ(names, c.names);
    }
    TeamList edited(2);
    edited[1].Name = QStringLiteral("Mine");
    // With true as the last argument a name that is already set wins over the body text, so only
    // the first team takes its line.
    NameTeamsFromBody(edited, QStringLiteral("1. Red\r2. Blue"), true);
    EXPECT_EQ(edited[0].Name, QStringLiteral("Red"));
    EXPECT_EQ(edited[1].Name, QStringLiteral("Mine"));
}

TEST(TeamAssignment, KeypadsJoinTheTeamOfTheirAnswerAndAnswersWithoutATeamJoinNone)
{
    TeamList teams(10);
    // The position is the keypad and the value is the team: keypads 1 and 4 answered 2 and join
    // the second team, and keypad 6 joins the tenth through "A".
    AssignMembersFromResponses(teams, QStringLiteral("2;1;-;2;X;A;11;20;"));
    EXPECT_EQ(teams[1].Members, QStringLiteral(":1:4:"));
    EXPECT_EQ(teams[1].MemberCount, 2);
    EXPECT_EQ(teams[0].Members, QStringLiteral(":2:"));
    EXPECT_EQ(teams[9].Members, QStringLiteral(":6:"));
    // After the assignment a team that nobody chose holds a lone colon, not an empty string.
    EXPECT_EQ(teams[2].Members, QStringLiteral(":"));
    int members = 0;
    for (const QuizTeam &t : teams)
        members += t.MemberCount;
    EXPECT_EQ(members, 4);  // 11 and 20 join no team
}

TEST_F(TeamScoringTest, AssignedFilesRebuildTheTeams)
{
    writeFile(QStringLiteral("teams.tqt"), QStringLiteral("Owls,:1:2:\r\nCats,:3:\r\n"));
    TeamQuizSettings s = settings(0);
    // The name differs in case from the file written above and must still find it.
    s.AssignedTeamFile = QStringLiteral("TEAMS.tqt");
    EXPECT_FALSE(AssignTeams(folder(), s).fromVote);
    ASSERT_EQ(s.Teams.size(), 2);
    EXPECT_EQ(s.Teams[1].Name, QStringLiteral("Cats"));

    writeVotes({{"pick.tlx", "2;1;2;-;"}});
    s.AssignedTeamFile = QStringLiteral("pick.tlx");
    const AssignResult r = AssignTeams(folder(), s);
    EXPECT_TRUE(r.fromVote);
    EXPECT_TRUE(r.responsesFound);
    ASSERT_EQ(s.Teams.size(), 4);  // the vote's answers
    // The responses carry no names, so "Owls" is left over from the team file read before into the
    // same settings.
    EXPECT_EQ(s.Teams[0].Name, QStringLiteral("Owls"));
    EXPECT_EQ(s.Teams[1].Members, QStringLiteral(":1:3:"));

    // A name that leads out of the folder is not followed, although such a file could exist, and
    // the team list keeps its size.
    s.AssignedTeamFile = QStringLiteral("../teams.tqt");
    const TeamList before = s.Teams;
    AssignTeams(folder(), s);
    EXPECT_EQ(s.Teams.size(), before.size());
}

TEST_F(TeamScoringTest, AvailableVotesAreThoseWithACorrectAnswer)
{
    EXPECT_TRUE(LoadAvailableVotes(folder()).problem->startsWith(QStringLiteral("Could not find ")));
    writeFile(QStringLiteral("quizslds.txt"), QString());
    EXPECT_EQ(LoadAvailableVotes(folder()).problem, QStringLiteral("No voting slides in show!"));
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("1"));
    // This vote has a correct answer but is of another type (7), so it shows up among the entries
    // and not among the votes. The vote after it fails for its empty key.
    writeVote(QStringLiteral("rank.tlx"), QStringLiteral("1"), {}, 7);
    writeVote(QStringLiteral("open.tlx"), QString());
    writeFile(QStringLiteral("quizslds.txt"), QStringLiteral("q1.tlx\r\nrank.tlx\r\nopen.tlx\r\n../q1.tlx\r\n"));
    const AvailableVotes v = LoadAvailableVotes(folder());
    EXPECT_FALSE(v.problem.has_value());
    EXPECT_EQ(v.votes, QStringList{QStringLiteral("q1.tlx")});
    EXPECT_EQ(v.entries, (QStringList{QStringLiteral("q1.tlx"), QStringLiteral("rank.tlx"), QStringLiteral("open.tlx")}));
    // A name that is no file of the presentation folder is never read, and the presenter hears of it.
    EXPECT_TRUE(v.refusedNote.contains(QStringLiteral("../q1.tlx"))) << v.refusedNote.toStdString();
}

}  // namespace
}  // namespace tallix::team
