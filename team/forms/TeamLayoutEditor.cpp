#include "team/forms/TeamLayoutEditor.h"

#include "quiz/setupforms/SetupSteps.h"
#include "team/forms/Team.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "team/forms/TeamBoard.h"

namespace tallix::team {

void TakeTeamBoardLayout(const leaderboard::BoardLayout &layout, TeamQuizSettings &settings)
{
    ResetTeamLayoutArrays(settings);
    for (qsizetype row = 0; row < settings.TextPositions.size(); ++row) {
        const leaderboard::TextPosition label = layout.position(0, int(row));
        const leaderboard::TextPosition score = layout.position(1, int(row));
        settings.TextPositions[row] = quiz::RowTextPositions{{label.x, label.y}, {score.x, score.y}};
    }
    for (qsizetype row = 0; row < settings.TeamChartSizes.size() && row < layout.rowChartSize.size(); ++row)
        settings.TeamChartSizes[row] = layout.rowChartSize.at(row);
    settings.FontName = layout.boardFontName;
    settings.FontBold = layout.boardFontBold;
    settings.FontItalic = layout.boardFontItalic;
    settings.FontSize = qint16(layout.boardFontSize);
    settings.FontUnderline = layout.boardFontUnderline;
    settings.FontStrikethrough = layout.boardFontStrikethrough;
    settings.FontColour = leaderboard::toOleColour(layout.boardTextColour);
    settings.BarColour = leaderboard::toOleColour(layout.barColour);
    settings.Area = quiz::DisplayArea{
        layout.displayArea.width, layout.displayArea.height, layout.displayArea.left, layout.displayArea.top};
}

bool OpenTeamLayoutEditor(Team &team, QWidget *caller, int slideIndex, std::function<void()> closed)
{
    TeamState &state = team.state();
    setupforms::LayoutEditorRun run;
    run.caller = caller;
    run.layout = TeamBoardLayout(state.Settings);
    run.rows = leaderboard::RowKind::Teams;
    run.chartFade = state.ChartFade;
    run.slideIndex = slideIndex;
    run.title = QString::fromLatin1(kTeamSetupTitle);
    run.layoutSaved = [&team](const leaderboard::BoardLayout &layout) {
        TakeTeamBoardLayout(layout, team.state().Settings);
    };
    run.closed = std::move(closed);
    return setupforms::OpenSetupLayoutEditor(std::move(run));
}

}  // namespace tallix::team
