/*
 * Translates the team quiz's settings and scores into the leader board's own layout, rows and run
 * options, then has that code show the board or insert it on a slide. Both roads use the same
 * three conversions, so a shown and an inserted board are built from equal data. The callbacks
 * hold a reference to the Team, which must outlive them.
 */
#include "team/forms/TeamBoard.h"

#include "quiz/leaderboard/BoardShow.h"
#include "team/forms/Team.h"

namespace tallix::team {

leaderboard::BoardRun TeamBoardRun(Team &team)
{
    leaderboard::BoardRun run;
    run.rows = leaderboard::RowKind::Teams;
    run.chartFade = team.state().ChartFade;
    run.insertCompleted = QStringLiteral("Team Quiz Insert completed");
    run.insertFailed = QStringLiteral("Team quiz insert failed: ");
    // The team board's picture covers its display area exactly.
    run.slideMargin = false;
    // The calculating notice stays up until the board is built, so there is no gap between the
    // two.
    run.boardBuilt = [&team] {
        team.UnloadCalculating();
    };
    return run;
}

leaderboard::BoardLayout TeamBoardLayout(const TeamQuizSettings &s)
{
    leaderboard::BoardLayout layout;
    layout.chartRows = s.TeamsShown;
    // One entry per settings entry, in the same order, because the position in the list ties it to
    // its row.
    for (const quiz::RowTextPositions &row : s.TextPositions)
        layout.rowTextLayout.append(leaderboard::RowTextPositions{{row.label.x, row.label.y}, {row.score.x, row.score.y}});
    layout.boardFontName = s.FontName;
    layout.boardFontBold = s.FontBold;
    layout.boardFontItalic = s.FontItalic;
    layout.boardFontSize = s.FontSize;
    layout.boardFontUnderline = s.FontUnderline;
    layout.boardFontStrikethrough = s.FontStrikethrough;
    layout.boardTextColour = leaderboard::fromOleColour(s.FontColour);
    layout.showScores = s.ShowScores;
    layout.textToAdd[0] = s.TextBeforeScore;
    layout.textToAdd[1] = s.TextAfterScore;
    layout.displayArea = {s.Area.Width, s.Area.Height, s.Area.Left, s.Area.Top};
    // Only 1 selects the graph; any other value gives text.
    layout.resultsDisplay = s.ResultsDisplay == 1 ? leaderboard::ResultsDisplay::Graph : leaderboard::ResultsDisplay::Text;
    // 1 gives the percentage and 2 the total; any other value, 0 included, falls back to the
    // average.
    layout.scoresDisplay = s.ScoresDisplay == 1 ? leaderboard::ScoresDisplay::Percentage
        : s.ScoresDisplay == 2                  ? leaderboard::ScoresDisplay::Total
                                                : leaderboard::ScoresDisplay::Average;
    layout.barColour = leaderboard::fromOleColour(s.BarColour);
    layout.rowChartSize = s.TeamChartSizes;
    return layout;
}

QList<leaderboard::BoardRow> TeamBoardRows(const TeamScore &score, const TeamQuizSettings &settings)
{
    QList<leaderboard::BoardRow> rows;
    for (const TeamBoardPlace &place : TeamBoardPlaces(score, settings)) {
        leaderboard::BoardRow row;
        row.name = place.name;
        // In graph mode the score text stays unset, and the figure is carried by the bar's value
        // and label.
        if (settings.ResultsDisplay != 1)
            row.score = place.score;
        row.barValue = place.barValue;
        row.barLabel = place.barLabel;
        row.barColour = leaderboard::fromOleColour(settings.BarColour);
        rows.append(row);
    }
    return rows;
}

void ShowTeamBoard(Team &team, const TeamScore &score)
{
    leaderboard::BoardHooks hooks;
    // The board code decides when the quiz ends, and the flag picks which of the team's two
    // endings runs.
    hooks.endQuiz = [&team](bool stayOnSlide) {
        if (stayOnSlide)
            team.EndQuizOnSlide();
        else
            team.EndQuiz();
    };
    hooks.handOverToFlashpoll = [&team] {
        team.HandOverToFlashpoll();
    };
    const TeamQuizSettings &s = team.state().Settings;
    leaderboard::DisplayLeaderboard(TeamBoardLayout(s), TeamBoardRows(score, s), hooks, TeamBoardRun(team));
}

bool InsertTeamBoard(Team &team, const TeamScore &score)
{
    const TeamState &state = team.state();
    const leaderboard::InsertResult result = leaderboard::InsertLeaderboard(TeamBoardLayout(state.Settings),
        TeamBoardRows(score, state.Settings), state.Fields.SlideField(), state.BaseFolder, TeamBoardRun(team));
    // Repeated here for an insert that ends before boardBuilt is called; a second call does
    // nothing.
    team.UnloadCalculating();
    return result.ok;
}

}  // namespace tallix::team
