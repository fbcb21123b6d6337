/*
 * Passes the team board's look between the settings and the shared layout editor:
 * OpenTeamLayoutEditor builds a layout from the settings, and TakeTeamBoardLayout writes the
 * edited one back.
 */
#include "team/forms/TeamLayoutEditor.h"

#include "quiz/setupforms/SetupSteps.h"
#include "team/forms/Team.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "team/forms/TeamBoard.h"

namespace tallix::team {

void TakeTeamBoardLayout(const leaderboard::BoardLayout &layout, TeamQuizSettings &settings)
{
    // The reset comes first, since after the copying below it would undo it.
    ResetTeamLayoutArrays(settings);
    setupforms::TakeBoardLook(layout,
        {&settings.TextPositions, &settings.FontName, &settings.FontBold, &settings.FontItalic, &settings.FontSize,
            &settings.FontUnderline, &settings.FontStrikethrough, &settings.FontColour, &settings.Area});
    // Stops at the shorter list: 5 settings rows and 3 laid-out rows copy rows 0 to 2.
    for (qsizetype row = 0; row < settings.TeamChartSizes.size() && row < layout.rowChartSize.size(); ++row)
        settings.TeamChartSizes[row] = layout.rowChartSize.at(row);
    settings.BarColour = leaderboard::toOleColour(layout.barColour);
}

bool OpenTeamLayoutEditor(Team &team, QWidget *caller, int slideIndex, std::function<void()> closed)
{
    // The editor's callback keeps this reference, so team must outlive the editor.
    TeamQuizSettings &settings = team.state().Settings;
    return setupforms::OpenSetupLayoutEditor({caller, TeamBoardLayout(settings), leaderboard::RowKind::Teams,
        team.state().ChartFade, slideIndex, QString::fromLatin1(kTeamSetupTitle),
        [&settings](const leaderboard::BoardLayout &layout) { TakeTeamBoardLayout(layout, settings); }, std::move(closed)});
}

}  // namespace tallix::team
