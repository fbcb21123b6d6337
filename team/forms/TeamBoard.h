#pragma once

#include "quiz/leaderboard/BoardLayout.h"
#include "team/TeamScoring.h"

namespace tallix::team {

class Team;

// The leader board's layout from the team settings.
leaderboard::BoardLayout TeamBoardLayout(const TeamQuizSettings &settings);
// The ranked rows of a scored team quiz.
QList<leaderboard::BoardRow> TeamBoardRows(const TeamScore &score, const TeamQuizSettings &settings);
// The team leader board over the show; its keys end the program through team.
void ShowTeamBoard(Team &team, const TeamScore &score);

}  // namespace tallix::team
