#pragma once

#include "quiz/QuizSettings.h"
#include "team/TeamList.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::team {

// The team quiz set-up: its votes, its teams and the look of its leader board. Start values are
// the ones the program sets before any set-up file is read.
struct TeamQuizSettings
{
    qint16 TeamsShown = 5;
    quiz::DisplayArea Area;  // the only display-area record that is used
    QList<quiz::RowTextPositions> TextPositions;  // per shown row: name, then score or bar
    qint16 LayoutSpare1 = 20;
    qint16 LayoutSpare2 = 20;
    QString FontName = QStringLiteral("Arial");
    std::optional<bool> FontBold;
    bool FontItalic = false;
    qint16 FontSize = 18;
    qint32 FontColour = 0;  // 0x00BBGGRR
    bool FontStrikethrough = false;
    bool FontUnderline = false;
    qint16 ShowScores = 1;
    QStringList QuizVotes;  // vote file names of the presentation folder, in quiz order
    TeamList Teams;
    QString AssignedTeamFile;  // vote or team file the teams come from; "" for none
    bool UseEditedTeamNames = false;
    qint16 OnFinish = 1;  // 0 back to the presentation, 1 and on to the next slide
    qint16 ScoresDisplay = 0;  // 0 Average, 1 Percentage, 2 Total (3 reads as Average)
    bool Autostart = true;
    qint16 ResultsDisplay = 0;  // 0 Text, 1 Graph
    QList<QSizeF> TeamChartSizes;  // per shown row, twips
    qint32 BarColour = 65535;
    qint16 UseWeightings = 0;
    QString TextBeforeScore;
    QString TextAfterScore;

    qsizetype TeamCount() const { return Teams.size(); }
    qsizetype QuizVoteCount() const { return QuizVotes.size(); }
};

// Every shown row back to the board's own place and the standard bar chart size.
void ResetTeamLayoutArrays(TeamQuizSettings &settings);
// No votes, no teams.
void ResetTeamArrays(TeamQuizSettings &settings);

// What a load gave besides the settings.
struct TeamSetupLoad
{
    bool found = false;
    // The first record that could not be read, for the presenter; one per file.
    std::optional<QString> problem;
    // Naming more places, votes or teams than can be shown: not read (problem says so), the
    // settings unchanged.
    bool refused = false;
};

// Reads a set-up file (.tqz, team.cfg) into settings. A file that ends early is valid: what it
// does not hold keeps its value. Vote and assignment names that are not bare file names are
// dropped. wizardStart: an assigned file's teams keep their names but lose their members (the
// caller rebuilds the teams from the assigned file otherwise).
TeamSetupLoad LoadTeamQuizSetup(const QString &path, TeamQuizSettings &settings, bool wizardStart = false);

// The text of a set-up file for the settings (CR LF lines).
QString TeamSetupText(const TeamQuizSettings &settings);

struct TeamSetupSave
{
    bool ok = false;
    QString message;  // for the presenter when not ok
};
// Writes the set-up file whole (temporary file, then renamed). A read-only file is left as it is.
TeamSetupSave SaveTeamQuizSetup(const QString &path, const TeamQuizSettings &settings);

}  // namespace tallix::team
