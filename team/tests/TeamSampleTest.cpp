// The team sample scored as the leader board shows it.
#include "common/Files.h"
#include "team/TeamScoring.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

namespace tallix::team {
namespace {

TEST(TeamSample, ScoresItsTeamsFromTheTeamFileIntoThreePlaces)
{
    // The order matters here: AssignTeams fills s.Teams from the assigned file, and ScoreTeams
    // then adds up points over those members.
    const QString folder = tallix::testing::sourceFolder() + QStringLiteral("/samples/team");
    TeamQuizSettings s;
    const TeamSetupLoad load = LoadTeamQuizSetup(folder + QStringLiteral("/team.tqz"), s);
    ASSERT_TRUE(load.found);
    EXPECT_FALSE(load.problem.has_value());
    AssignTeams(folder, s);
    const TeamScore score = ScoreTeams(folder, s, LoadTeamVotes(folder, s.QuizVotes));
    // Each place becomes one "name|score" string, so a single list comparison checks the order,
    // the names and the printed scores together, and a failure shows whole places.
    QStringList shown;
    for (const TeamBoardPlace &p : TeamBoardPlaces(score, s))
        shown << p.name + QLatin1Char('|') + p.score;
    EXPECT_EQ(shown,
        QStringList({QStringLiteral("Red Team|10 points"), QStringLiteral("Green Team|7 points"),
            QStringLiteral("Blue Team|3 points")}));
}

}  // namespace
}  // namespace tallix::team
