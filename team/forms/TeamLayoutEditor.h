#pragma once

#include "quiz/leaderboard/BoardLayout.h"
#include "team/TeamSetupFile.h"

#include <functional>

class QWidget;

namespace tallix::team {

class Team;

// The title of the team set-up forms' messages.
inline constexpr char kTeamSetupTitle[] = "Team quiz setup";

// What the layout editor hands back, taken into the team settings: the places of TeamsShown
// rows, their bar chart sizes, the board's font and text colour, and the display area.
void TakeTeamBoardLayout(const leaderboard::BoardLayout &layout, TeamQuizSettings &settings);

// "Set display area" / "Set display" of the team set-up forms: the team leader board's layout
// editor over the show of the slide, with TeamsShown teams where the display area puts them.
// Closing it takes the layout into the settings and calls closed (the caller shows itself
// again). False when the show did not come up (told; closed has run).
bool OpenTeamLayoutEditor(Team &team, QWidget *caller, int slideIndex, std::function<void()> closed);

}  // namespace tallix::team
