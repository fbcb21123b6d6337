#pragma once

#include "team/TeamSetupFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::team {

// Whether a keypad's response (a whole ";" field, or one character of the older layout) is one
// of the correct answers the key lists, character by character. Values outside 0..10 never are.
std::optional<int> ScoringValue(const QString &response, const QString &correctAnswer);

// The votes of the quiz with their sources, read once for a scoring.
struct TeamVote
{
    QString file;
    bool found = false;  // the vote file is in the presentation folder
    QString correctAnswer;
    QString responses;  // the latest votes.rec line's answers; empty without one
};

// One place of the leader board.
struct TeamPlace
{
    int team = -1;  // index into the teams; -1: no team took the place
    float value = 0;  // the total, or the average per member
};

struct TeamScore
{
    QList<TeamVote> votes;
    double maxPerMember = 0;  // sum of the votes' top weights
    QList<TeamPlace> places;  // TeamsShown places, best first
};

// Reads the quiz votes (correct answer, latest responses) of the presentation folder.
QList<TeamVote> LoadTeamVotes(const QString &presentationFolder, const QStringList &quizVotes);

// Scores every team over the votes (each team's Score and Placed are reset) and ranks them into
// the settings' TeamsShown places.
TeamScore ScoreTeams(const QString &presentationFolder, TeamQuizSettings &settings, QList<TeamVote> votes);

// The texts and bars of one shown place, as the leader board draws them.
struct TeamBoardPlace
{
    QString name;
    QString score;  // Text display: the score with the texts before and after it
    std::optional<double> barValue;  // Graph display; none hides the place's bar chart
    QString barLabel;
};
QList<TeamBoardPlace> TeamBoardPlaces(const TeamScore &score, const TeamQuizSettings &settings);

// "#0.0#", "#0.0", "#0": at least minDecimals, at most maxDecimals, the system's separator.
QString FormatScore(double value, int minDecimals, int maxDecimals);

// teamscores.txt: per team its quoted name and its percentage and score, or "No keypads assigned
// to team".
inline constexpr char kTeamScoresFile[] = "teamscores.txt";
QString TeamScoresText(const TeamQuizSettings &settings);

// ---- assignment ----

// Names from a slide's body text: each non-empty line names the next team (a named team keeps
// its name when useEditedNames), a leading list label ("1.", "A)") and its blank are dropped,
// empty names become "Team n". False when the text held fewer lines than teams.
bool NameTeamsFromBody(TeamList &teams, const QString &bodyText, bool useEditedNames);
// Members from a vote's responses ("v;v;..."): keypad i joins team v; "-", "X" and answers
// outside 1..team count join none. Every team's members are rebuilt; names are kept.
void AssignMembersFromResponses(TeamList &teams, const QString &responses);

// The teams from the assigned file of the presentation folder: a team file replaces the list; a
// vote gives as many teams as its latest votes.rec line has answers, members by their answers.
struct AssignResult
{
    bool fromVote = false;
    bool responsesFound = false;  // a vote with a votes.rec line
};
// voteTeams (set-up): a vote gives this many teams, its definition's number of answers.
AssignResult AssignTeams(
    const QString &presentationFolder, TeamQuizSettings &settings, std::optional<int> voteTeams = std::nullopt);

// The quiz votes a presentation offers: the entries of its quizslds.txt with a correct answer.
struct AvailableVotes
{
    std::optional<QString> problem;  // the program ends with this message
    QStringList votes;
    QStringList entries;  // every bare vote file name of the list, in its order
    // For the presenter: the list's names that are not files of the presentation folder.
    QString refusedNote;
};
AvailableVotes LoadAvailableVotes(const QString &presentationFolder);

}  // namespace tallix::team
