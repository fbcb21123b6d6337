/*
 * Scores team quizzes, ranks the teams, and fills teams from a file or from a vote's responses.
 * LoadTeamVotes gathers the answer key and recorded responses per vote, ScoreTeams adds up each
 * team's points and picks the places, and TeamBoardPlaces turns those places into bars or text.
 * ScoreTeams also writes Score and Placed into the settings' teams, so TeamScoresText must run
 * after it to report current scores. Assigning teams replaces their members and therefore has to
 * come before scoring.
 */
#include "team/TeamScoring.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Val.h"
#include "quiz/QuizSources.h"
#include "quiz/QuizVoteList.h"
#include "team/TeamEditing.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tallix::team {

namespace {

constexpr float kTotalStart = -999999995904.0f;

QString votePath(const QString &folder, const QString &file)
{
    return findFileNoCase(folder, file);
}

// Keypad k's response in an answers field; empty when it has none.
QString responseOf(const QString &responses, const QStringList &fields, bool semicolons, int keypad)
{
    if (keypad < 1)
        return QString();
    // Without semicolons each character is one keypad's response: in "1A3" keypad 2 answered "A".
    // Keypads beyond the end have none.
    if (!semicolons)
        return keypad <= responses.size() ? QString(responses.at(keypad - 1)) : QString();
    return keypad <= fields.size() ? fields.at(keypad - 1) : QString();
}

// The average divides by the member count, so the caller must first pass over teams without
// members.
float candidate(const QuizTeam &team, bool total)
{
    return total ? team.Score : team.Score / float(team.MemberCount);
}

}  // namespace

// Gives the answer's number when the key contains it, which then serves as the index into the
// vote's weights. Response "A" against key "3x" gives 10; response "2" against the same key gives
// nothing.
std::optional<int> ScoringValue(const QString &response, const QString &correctAnswer)
{
    const QString r = response.trimmed();
    if (r.isEmpty() || r == QLatin1String("-") || r == QLatin1String("X"))
        return std::nullopt;
    int value = 0;
    if (r == QLatin1String("A") || r == QLatin1String("0"))
        value = 10;
    else if (isNumeric(r))
        value = int(roundHalfEven(val(r)));
    else
        return std::nullopt;
    if (value < 1 || value > 10)
        return std::nullopt;
    // The key names answers 1 to 9 by their digit and the tenth by "x".
    for (const QChar c : correctAnswer) {
        // A key character that names no answer becomes -1, which cannot equal a value already
        // limited to 1 to 10.
        const int key = c >= QLatin1Char('1') && c <= QLatin1Char('9') ? c.unicode() - '0'
            : (c == QLatin1Char('x') || c == QLatin1Char('X')) ? 10
                                                                : -1;
        if (key == value)
            return value;
    }
    return std::nullopt;
}

QList<TeamVote> LoadTeamVotes(const QString &presentationFolder, const QStringList &quizVotes)
{
    const quiz::LatestRuns runs = quiz::LatestRuns::load(findFileNoCase(presentationFolder, QStringLiteral("votes.rec")));
    QList<TeamVote> votes;
    for (const QString &file : quizVotes) {
        TeamVote v;
        v.file = file;
        const QString path = votePath(presentationFolder, file);
        // A name with a folder in it counts as not found. The entry is still appended, so the
        // result matches quizVotes in order and length.
        v.found = isBareFileName(file) && fileExists(path);
        if (v.found) {
            v.correctAnswer = quiz::GetCorrectAnswer(path);
            v.responses = runs.field4(file);
        }
        votes.append(v);
    }
    return votes;
}

// Works in three passes: weights per vote, points per team, then one selection round per place
// shown. The lists weights, topWeights and fields run parallel to the votes and must stay the same
// length.
TeamScore ScoreTeams(const QString &presentationFolder, TeamQuizSettings &settings, QList<TeamVote> votes)
{
    TeamScore result;
    result.votes = std::move(votes);
    const bool weighted = settings.UseWeightings == 1;
    // Weights per vote, read once.
    QList<quiz::AnswerWeights> weights;
    QList<double> topWeights;
    for (const TeamVote &v : std::as_const(result.votes)) {
        quiz::AnswerWeights w{};
        w.fill(0);
        // Unweighted votes, and votes whose file was not found, give 1 point for a correct answer.
        for (int i = 0; i <= 10; ++i)
            w[size_t(i)] = 1.0;
        double top = 1.0;
        if (weighted && v.found) {
            w = quiz::LoadQuestionWeightings(votePath(presentationFolder, v.file));
            // The best weight, but at least 1, is what one member can gain in this vote. Two votes
            // with top weights 1 and 3 make maxPerMember 4.
            for (int i = 0; i <= 10; ++i)
                top = std::max(top, w[size_t(i)]);
        }
        weights.append(w);
        topWeights.append(top);
        result.maxPerMember += top;
    }
    // Each vote's responses split once, each team's members read once.
    QList<QStringList> fields;
    for (const TeamVote &v : std::as_const(result.votes))
        fields.append(v.responses.contains(QLatin1Char(';')) ? v.responses.split(QLatin1Char(';')) : QStringList());
    for (QuizTeam &team : settings.Teams) {
        // Cleared first because the teams keep these values between calls; old points would be
        // added to and teams already placed would be passed over.
        team.Score = 0;
        team.Placed = false;
        const QList<int> keypads = TeamMembers(team);
        for (qsizetype j = 0; j < result.votes.size(); ++j) {
            const TeamVote &v = result.votes.at(j);
            // A vote without an answer key gives nobody points, though its top weight has already
            // been counted in maxPerMember.
            if (v.correctAnswer.isEmpty())
                continue;
            const bool semicolons = v.responses.contains(QLatin1Char(';'));
            for (const int keypad : keypads) {
                const QString response = responseOf(v.responses, fields.at(j), semicolons, keypad);
                if (const std::optional<int> value = ScoringValue(response, v.correctAnswer))
                    team.Score += float(weights.at(j)[size_t(*value)]);
            }
        }
    }
    const bool total = settings.ScoresDisplay == 2;
    // Each round takes the best team not yet placed. The comparison is strict, so on a tie the
    // team earlier in the list wins: averages 2, 3, 3 place teams 1, 2, 0 by index. A place is
    // appended even when no team is left for it.
    for (int p = 0; p < settings.TeamsShown; ++p) {
        TeamPlace place;
        // The start value must lie below every score that should be able to win. Totals start far
        // lower than averages do.
        place.value = total ? kTotalStart : -1.0f;
        for (int t = 0; t < settings.Teams.size(); ++t) {
            const QuizTeam &team = settings.Teams.at(t);
            // Teams without members can be ranked by total only; their average would divide by
            // zero.
            if (team.Placed || (!total && team.MemberCount <= 0))
                continue;
            const float c = candidate(team, total);
            if (c > place.value) {
                place.value = c;
                place.team = t;
            }
        }
        if (place.team >= 0)
            settings.Teams[place.team].Placed = true;
        result.places.append(place);
    }
    return result;
}

// Rounds to maxDecimals, then drops trailing zeros down to minDecimals: with 1 and 2, 2.5 gives
// "2.5" and 3 gives "3.0".
QString FormatScore(double value, int minDecimals, int maxDecimals)
{
    QString text = QString::number(value, 'f', maxDecimals);
    if (maxDecimals > minDecimals) {
        while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(QLatin1Char('.')) - 1 > minDecimals)
            text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value such as -0.3 with no decimals is printed as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // The system's decimal sign is put in last, because the trimming above looks for a point.
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// Fills either the bar fields or the score text, depending on ResultsDisplay. The places must come
// from the same settings, since they refer to teams by index.
QList<TeamBoardPlace> TeamBoardPlaces(const TeamScore &score, const TeamQuizSettings &settings)
{
    QList<TeamBoardPlace> places;
    // Setting 3 is displayed in the same way as 0.
    const int display = settings.ScoresDisplay == 3 ? 0 : settings.ScoresDisplay;
    for (const TeamPlace &place : score.places) {
        TeamBoardPlace out;
        if (place.team < 0) {
            out.name = QStringLiteral("No Team");
            places.append(out);
            continue;
        }
        out.name = settings.Teams.at(place.team).Name;
        // An average of 3 with a maximum of 4 per member gives 75. With no votes the maximum is 0
        // and the percentage is set to 0 to avoid the division.
        const double percentage = score.maxPerMember > 0 ? double(place.value) / score.maxPerMember * 100 : 0;
        if (settings.ResultsDisplay == 1) {
            if (display == 1) {
                out.barValue = percentage;
                out.barLabel = FormatScore(percentage, 1, 2) + QLatin1Char('%');
            } else {
                // Totals are rounded to whole numbers, averages to two decimals: 2.346 becomes 235
                // / 100 = 2.35.
                out.barValue = display == 2 ? std::round(double(place.value)) : std::round(double(place.value) * 100) / 100;
            }
        } else {
            const QString formatted = display == 0 ? FormatScore(place.value, 1, 2)
                : display == 1                     ? FormatScore(percentage, 1, 1) + QLatin1Char('%')
                                                   : FormatScore(place.value, 0, 0);
            out.score = settings.TextBeforeScore + formatted + settings.TextAfterScore;
        }
        places.append(out);
    }
    return places;
}

QString TeamScoresText(const TeamQuizSettings &settings)
{
    const auto quoted = quoteCsvVerbatim;
    QString text;
    for (const QuizTeam &team : settings.Teams) {
        if (team.MemberCount < 1) {
            text += quoted(team.Name) + QLatin1Char(',') + quoted(QStringLiteral("No keypads assigned to team"));
        } else {
            // At least 1, so that a quiz without votes does not divide by zero.
            const float votes = float(qMax<qsizetype>(1, settings.QuizVoteCount()));
            // A score of 6 from 4 members over 3 votes is 6 / 4 / 3 = 0.5, written as 50.0%.
            const float percentage = team.Score / float(team.MemberCount) / votes * 100.0f;
            text += quoted(team.Name) + QLatin1Char(',')
                + quoted(QStringLiteral("Percentage: ") + FormatScore(percentage, 1, 2) + QLatin1Char('%'))
                + QLatin1Char(',') + quoted(QStringLiteral("Actual score: ") + singleText(team.Score));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool NameTeamsFromBody(TeamList &teams, const QString &bodyText, bool useEditedNames)
{
    const QStringList lines = bodyText.isEmpty() ? QStringList() : bodyText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    qsizetype j = 0;
    for (const QString &line : lines) {
        if (j >= teams.size())
            break;
        if (line.isEmpty())
            continue;
        // An edited name is kept, but its line is still used up, so the following lines stay
        // matched to their teams.
        if (!(useEditedNames && !teams[j].Name.isEmpty()))
            teams[j].Name = line;
        ++j;
    }
    // A list label in front of a name ("1.", "A)", "12)") goes with its blank; a name's own
    // first word stays.
    for (qsizetype t = 0; t < teams.size(); ++t) {
        const QString name = DropListLabel(teams[t].Name);
        teams[t].Name = name.isEmpty() ? QStringLiteral("Team %1").arg(t + 1) : name;
    }
    return lines.size() >= teams.size();
}

// A field's position is the keypad and its value the team: "2;1;2;" with two teams gives team 1
// ":2:" and team 2 ":1:3:".
void AssignMembersFromResponses(TeamList &teams, const QString &responses)
{
    QList<QStringList> members(teams.size());
    const QStringList fields = responses.split(QLatin1Char(';'));
    // Stops before the last field, which is the empty piece after the closing semicolon.
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        const QString f = fields.at(i).trimmed();
        if (f.isEmpty() || f == QLatin1String("-") || f == QLatin1String("X"))
            continue;
        const int v = f == QLatin1String("A") ? 10 : int(roundHalfEven(val(f)));
        // An answer with no team (the star key, a detect signal) joins none.
        if (v < 1 || v > teams.size())
            continue;
        members[v - 1].append(QString::number(i + 1));
    }
    // Every team is rewritten, so one that nobody chose ends up with ":" and a count of 0 and
    // keeps no earlier members.
    for (qsizetype t = 0; t < teams.size(); ++t) {
        teams[t].Members = MemberText(members.at(t));
        teams[t].MemberCount = qint16(members.at(t).size());
    }
}

// The extension decides the source: a team file replaces the whole list, names included, while any
// other name is looked up as a vote in votes.rec. Where a file is missing or unreadable the teams
// stay as they were.
AssignResult AssignTeams(const QString &presentationFolder, TeamQuizSettings &settings, std::optional<int> voteTeams)
{
    AssignResult result;
    const QString file = settings.AssignedTeamFile;
    if (file.isEmpty() || !isBareFileName(file))
        return result;
    if (IsTeamFileName(file)) {
        const QString path = findFileNoCase(presentationFolder, file);
        if (!fileExists(path))
            return result;
        const TextRead read = readFolderFile(path);
        if (read.ok)
            settings.Teams = ParseTeamFile(read.text);
        return result;
    }
    result.fromVote = true;
    const quiz::LatestRuns runs = quiz::LatestRuns::load(findFileNoCase(presentationFolder, QStringLiteral("votes.rec")));
    if (!runs.exists() && !voteTeams)
        return result;
    const std::optional<QString> answers = runs.answerCount(file);
    // A count given by the caller goes before the recorded one; a vote with neither gets 0 teams.
    // Both are held within 0 to 99 before the resize.
    const qint64 count = voteTeams ? qBound(0, *voteTeams, 99)
        : answers                  ? qBound<qint64>(qint64(0), roundHalfEven(val(*answers)), qint64(99))
                                   : 0;
    const QString responses = runs.field4(file);
    result.responsesFound = !responses.isEmpty();
    // Resizing keeps the names of the teams that remain; the members are then set anew from the
    // responses.
    settings.Teams.resize(count);
    AssignMembersFromResponses(settings.Teams, responses);
    return result;
}

// On a problem the vote lists stay empty and only the message is set, with a missing list and an
// empty one told apart. Votes that were refused do not stop the call; they are described in
// refusedNote beside the usable ones.
AvailableVotes LoadAvailableVotes(const QString &presentationFolder)
{
    AvailableVotes result;
    const quiz::OfferedVotes offered = quiz::ReadOfferedVotes(presentationFolder);
    if (!offered.listFound) {
        result.problem = QStringLiteral("Could not find ") + joinPath(presentationFolder, QString::fromLatin1(quiz::kVoteSlideList));
        return result;
    }
    if (offered.listEmpty) {
        result.problem = QStringLiteral("No voting slides in show!");
        return result;
    }
    result.votes = offered.names;
    result.entries = offered.entries;
    result.refusedNote = quiz::RefusedVotesNote(offered.refused);
    return result;
}

}  // namespace tallix::team
