#pragma once

#include "quiz/leaderboard/BoardShow.h"
#include "team/TeamScoring.h"

namespace tallix::team {

class Team;

// The leader board's layout from the team settings.
leaderboard::BoardLayout TeamBoardLayout(const TeamQuizSettings &settings);
// The ranked rows of a scored team quiz.
QList<leaderboard::BoardRow> TeamBoardRows(const TeamScore &score, const TeamQuizSettings &settings);
// How team runs its board: team rows, its fade option and its own words in the insert marker.
leaderboard::BoardRun TeamBoardRun(Team &team);
// The team leader board over the show; its keys end the program through team.
void ShowTeamBoard(Team &team, const TeamScore &score);
// The team leader board pasted onto the slide the command line's third field names;
// QuizInsertComplete.txt says how it went. True when it was pasted.
bool InsertTeamBoard(Team &team, const TeamScore &score);

}  // namespace tallix::team
