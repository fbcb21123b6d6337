/*
 * Turns the rounds of a team quiz into a workbook with three tables: scores, round details and
 * team members. LoadExportRounds first reads each round's set-up, teams and votes;
 * BuildTeamResultsWorkbook then works from those rounds alone. Its rows are the teams of the last
 * round, which MatchTeamsByName finds again in the other rounds, and ScoreRound works out a team's
 * figures for one round. The tables stand one below another, and each start row is computed from
 * the sizes of those above, so an extra row in one shifts the offsets of the next.
 */
#include "team/export/TeamExport.h"

#include "common/Files.h"
#include "common/Val.h"
#include "platform/workbook/Workbook.h"
#include "quiz/resultstable/WorkbookStyle.h"
#include "team/TeamScoring.h"
#include "team/TeamSetupFile.h"

#include <QHash>

#include <algorithm>

namespace tallix::team {

using workbook::CellRange;
using workbook::Worksheet;
using results::fill;
using results::heading;
using results::mediumFrame;
namespace palette = results::palette;

namespace {

// The cells hold fractions, so 0.5 shows as 50.00%.
const QString kPercent = QStringLiteral("0.00%");

// The answer a key character names.
int namedAnswer(QChar c)
{
    // The result is used as an index into a vote's weights: "1" to "9" give 1 to 9, x in either
    // case gives 10 and everything else 0, so the weights need eleven entries.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c == QLatin1Char('x') || c == QLatin1Char('X'))
        return 10;
    return 0;
}

ExportVote loadVote(const QString &folder, const QString &file, const quiz::LatestRuns &runs)
{
    ExportVote vote;
    vote.file = file;
    // A vote whose file is not there keeps weight 1 throughout and an empty key. ScoreRound passes
    // over an empty key, so such a vote does not count against the teams.
    vote.weights.fill(1);
    const QString path = findFileNoCase(folder, file);
    if (!isBareFileName(file) || !fileExists(path))
        return vote;
    vote.correctAnswer = quiz::GetCorrectAnswer(path);
    vote.weights = quiz::LoadQuestionWeightings(path);
    vote.responses = runs.field4(file);
    return vote;
}

// The member pieces the members table writes: the text split at ":", every piece after the
// first.
QStringList memberCells(const QString &members)
{
    QStringList pieces = members.split(QLatin1Char(':'));
    // split gives at least one piece even for an empty text, so there is something to remove.
    // ":3:5:" leaves "3", "5" and an empty last piece.
    pieces.removeFirst();
    return pieces;
}

}  // namespace

QString RoundFileOfAction(const QString &runText)
{
    const qsizetype exe = runText.toUpper().indexOf(QLatin1String(".EXE"));
    if (exe < 0)
        return QString();
    // Skips the four characters of ".EXE" and the one after them, then takes the text up to the
    // first comma: "Show.exe round1.tqz,2" gives "round1.tqz".
    return runText.mid(exe + 5).section(QLatin1Char(','), 0, 0).trimmed();
}

double VoteMaximum(const QString &correctAnswer, const quiz::AnswerWeights &weights)
{
    // Starting at 1 keeps the maximum from falling below 1 when the key's weights are smaller. A
    // key "24" whose answers weigh 3 and 5 gives 5.
    double top = 1.0;
    for (const QChar c : correctAnswer)
        top = std::max(top, weights[size_t(namedAnswer(c))]);
    return top;
}

// The maximum is what one member could reach; the percentage compares the team's weighted score
// with that times its size. A key "2" of weight 3 and a team of four with two hits in the ";"
// layout give weighted 6, raw 2, maximum 3 and 6 / (4 * 3) = 0.5.
RoundFigures ScoreRound(const QList<ExportVote> &votes, const QuizTeam &team)
{
    RoundFigures f;
    const QList<int> keypads = TeamMembers(team);
    for (const ExportVote &vote : votes) {
        const QString key = vote.correctAnswer.trimmed();
        if (key.isEmpty())
            continue;
        // Added before the responses are looked at, so a vote that nobody in the team answered
        // still lowers the percentage.
        f.maximum += VoteMaximum(key, vote.weights);
        // Answers "v;v;...", one field per keypad; the older layout holds one character per
        // keypad and scores 1 per hit, without counting it.
        const bool fields = vote.responses.contains(QLatin1Char(';'));
        const QStringList answers = fields ? vote.responses.split(QLatin1Char(';')) : QStringList();
        for (const int keypad : keypads) {
            // Keypads count from 1 and are looked up at keypad - 1, so a lower number must not get
            // through.
            if (keypad < 1)
                continue;
            QString response;
            if (fields) {
                if (keypad > answers.size())
                    continue;
                response = answers.at(keypad - 1);
            } else if (keypad <= vote.responses.size()) {
                response = vote.responses.at(keypad - 1);
            }
            // Every character of the key is a correct answer of its own.
            for (const QChar c : key) {
                // The value found lies in 0 to 10 and serves directly as the index into the
                // weights.
                const std::optional<int> value = ScoringValue(response, QString(c));
                if (!value)
                    continue;
                if (fields) {
                    f.weighted += vote.weights[size_t(*value)];
                    ++f.raw;
                } else {
                    f.weighted += 1.0;
                }
            }
        }
    }
    // Divides by MemberCount, not by the number of keypads listed. With no members or no maximum
    // the percentage is not set, and the workbook leaves that cell empty.
    if (team.MemberCount > 0 && f.maximum > 0)
        f.percentage = f.weighted / (double(team.MemberCount) * f.maximum);
    return f;
}

QList<ExportRound> LoadExportRounds(const QString &presentationFolder, const QStringList &roundFiles)
{
    const quiz::LatestRuns runs
        = quiz::LatestRuns::load(findFileNoCase(presentationFolder, QStringLiteral("votes.rec")));
    QHash<QString, ExportVote> votes;  // by upper-cased file name, read once
    QList<ExportRound> rounds;
    for (const QString &file : roundFiles) {
        // A round is appended for each name, found or not, so the result stays in step with
        // roundFiles.
        ExportRound round;
        round.file = file;
        // A shape names a file of the presentation folder, whatever folder its text gives.
        const QString name = fileNameOf(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const QString path = findFileNoCase(presentationFolder, name);
        if (isBareFileName(name) && fileExists(path)) {
            TeamQuizSettings settings;
            ResetTeamArrays(settings);
            round.found = LoadTeamQuizSetup(path, settings).found;
            // Has to run before the teams are copied below, because the assigned file decides the
            // teams or their members.
            if (round.found && !settings.AssignedTeamFile.isEmpty())
                AssignTeams(presentationFolder, settings);
            round.teams = settings.Teams;
            for (const QString &vote : std::as_const(settings.QuizVotes)) {
                // The upper-cased key lets two spellings of one vote file share an entry. The
                // spelling set below goes into a copy, not into the stored vote.
                const QString upper = vote.toUpper();
                if (!votes.contains(upper))
                    votes.insert(upper, loadVote(presentationFolder, vote, runs));
                ExportVote v = votes.value(upper);
                v.file = vote;  // as this round spells it
                round.votes.append(v);
            }
        }
        rounds.append(round);
    }
    return rounds;
}

// The result is indexed by team of the last round, then by round, and holds the team's index in
// that round or -1 when it is not there. Names must agree exactly, case included.
QList<QList<int>> MatchTeamsByName(const QList<ExportRound> &rounds)
{
    QList<QList<int>> matches;
    if (rounds.isEmpty())
        return matches;
    const TeamList &last = rounds.last().teams;
    for (qsizetype t = 0; t < last.size(); ++t) {
        const QString &name = last.at(t).Name;
        // Teams of the same name are told apart by their order. In a last round of "Red", "Blue",
        // "Red" the third team has occurrence 1, so it is matched with the second "Red" of each
        // round, or with none where there is only one.
        qsizetype occurrence = 0;
        for (qsizetype u = 0; u < t; ++u)
            occurrence += last.at(u).Name == name ? 1 : 0;
        QList<int> places;
        for (const ExportRound &round : rounds) {
            int place = -1;
            qsizetype seen = 0;
            // seen grows only on an equal name, since && skips the second half otherwise, and the
            // loop ends at the first place found.
            for (qsizetype u = 0; u < round.teams.size() && place < 0; ++u)
                if (round.teams.at(u).Name == name && seen++ == occurrence)
                    place = int(u);
            places.append(place);
        }
        matches.append(places);
    }
    return matches;
}

std::unique_ptr<workbook::Workbook> BuildTeamResultsWorkbook(const QList<ExportRound> &rounds)
{
    std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Add();
    Worksheet &s = *book->Worksheets(1);
    const int R = int(rounds.size());
    const TeamList last = rounds.isEmpty() ? TeamList() : rounds.last().teams;
    const int N = int(last.size());
    // Two columns for the team, an empty one, three per round from column 4, an empty one, then
    // three totals. Two rounds take columns 4 to 9, the totals 11 to 13, and lastColumn is 13.
    const int lastColumn = 3 * R + 7;
    const auto first = [](int r) { return 3 * r + 4; };

    // Scores by round and totals.
    s.Cells(1, 4).setText(QStringLiteral("SCORES BY ROUND"));
    s.Cells(1, 3 * R + 5).setText(QStringLiteral("TOTAL SCORES"));
    s.Cells(2, 1).setText(QStringLiteral("Team"));
    s.Cells(2, 2).setText(QStringLiteral("No. in Team"));
    for (int r = 0; r < R; ++r) {
        s.Cells(2, first(r)).setText(rounds.at(r).file);
        s.Cells(2, first(r) + 1).setText(QStringLiteral("Raw Score"));
        s.Cells(2, first(r) + 2).setText(QStringLiteral("Weighted Score"));
    }
    s.Cells(2, 3 * R + 5).setText(QStringLiteral("Total %"));
    s.Cells(2, 3 * R + 6).setText(QStringLiteral("Total Raw"));
    s.Cells(2, 3 * R + 7).setText(QStringLiteral("Total Weighted"));
    heading(s.Range(s.Cells(1, 1), s.Cells(2, lastColumn)));
    // Without teams these ranges would end at row 2, above their own start, and reach into the
    // headings.
    if (N > 0) {
        heading(s.Range(s.Cells(3, 1), s.Cells(N + 2, 1)), false);
        CellRange body = s.Range(s.Cells(3, 2), s.Cells(N + 2, lastColumn));
        fill(body, palette::SkyBlue);
        body.setHorizontalAlignment(workbook::xl::Center);
    }
    mediumFrame(s.Range(s.Cells(1, 1), s.Cells(N + 2, lastColumn)));

    const QList<QList<int>> matches = MatchTeamsByName(rounds);
    for (int t = 0; t < N; ++t) {
        const int row = t + 3;
        const QuizTeam &team = last.at(t);
        s.Cells(row, 1).setText(team.Name);
        s.Cells(row, 2).setValue(double(team.MemberCount));
        TeamTotals totals;
        for (int r = 0; r < R; ++r) {
            // Set before the check below, so the cell of a round the team missed has the format
            // too, but no value.
            s.Cells(row, first(r)).setNumberFormat(kPercent);
            const int place = matches.at(t).at(r);
            if (place < 0)
                continue;  // the team did not play this round
            const RoundFigures f = ScoreRound(rounds.at(r).votes, rounds.at(r).teams.at(place));
            if (f.percentage)
                s.Cells(row, first(r)).setValue(*f.percentage);
            s.Cells(row, first(r) + 1).setValue(double(f.raw));
            s.Cells(row, first(r) + 2).setValue(f.weighted);
            totals.raw += f.raw;
            totals.weighted += f.weighted;
            // Only rounds the team played add to the maximum, so a missed round does not pull the
            // total percentage down.
            totals.maximum += f.maximum;
        }
        // The size is the team's in the last round, used for all its rounds. A weighted total of
        // 12 over a maximum of 6 with four members gives 12 / (4 * 6) = 0.5.
        if (team.MemberCount > 0 && totals.maximum > 0)
            totals.percentage = totals.weighted / (double(team.MemberCount) * totals.maximum);
        CellRange total = s.Cells(row, 3 * R + 5);
        total.setNumberFormat(kPercent);
        total.setValue(totals.percentage);
        s.Cells(row, 3 * R + 6).setValue(double(totals.raw));
        // Only this total is rounded, with halves going to the even number: 2.5 becomes 2 and 3.5
        // becomes 4. The cells of the single rounds keep their fractions.
        s.Cells(row, 3 * R + 7).setValue(double(roundHalfEven(totals.weighted)));
    }

    // Round details: each round's votes below its set-up file.
    int M = 0;
    for (const ExportRound &round : rounds)
        M = std::max(M, int(round.votes.size()));
    // The score table ends at row N + 2, so one row stays blank between the two.
    const int details = N + 4;
    s.Cells(details, 1).setText(QStringLiteral("Round Details"));
    // At least one column, so that the heading and the frame have a proper range when there are no
    // rounds.
    const int roundColumns = std::max(R, 1);
    heading(s.Range(s.Cells(details, 1), s.Cells(details + 1, roundColumns)));
    if (M > 0)
        fill(s.Range(s.Cells(details + 2, 1), s.Cells(details + 1 + M, roundColumns)), palette::SkyBlue);
    mediumFrame(s.Range(s.Cells(details, 1), s.Cells(details + 1 + M, roundColumns)));
    for (int r = 0; r < R; ++r) {
        s.Cells(details + 1, r + 1).setText(rounds.at(r).file);
        for (int v = 0; v < rounds.at(r).votes.size(); ++v)
            s.Cells(details + 2 + v, r + 1).setText(rounds.at(r).votes.at(v).file);
    }

    // Team members: one column per team of the last round.
    const int T = M + N + 7;
    const int teamColumns = std::max(N, 1);
    s.Cells(T, 1).setText(QStringLiteral("Team Members"));
    heading(s.Range(s.Cells(T, 1), s.Cells(T + 1, teamColumns)));
    CellRange names = s.Range(s.Cells(T + 1, 1), s.Cells(T + 1, teamColumns));
    names.setHorizontalAlignment(workbook::xl::Center);
    names.Font().setBold(false);
    int S = 0;
    for (int t = 0; t < N; ++t) {
        s.Cells(T + 1, t + 1).setText(last.at(t).Name);
        const QStringList cells = memberCells(last.at(t).Members);
        for (int k = 0; k < cells.size(); ++k)
            if (!cells.at(k).isEmpty())
                results::putText(s.Cells(T + 2 + k, t + 1), cells.at(k));
        // S is the number of rows below the names. The empty last piece of a list counts as well,
        // so ":3:5:" asks for three rows.
        S = std::max({S, int(cells.size()), int(last.at(t).MemberCount)});
        // The table is as high as the team was large in any round it played.
        for (int r = 0; r < R; ++r) {
            const int place = matches.at(t).at(r);
            if (place >= 0)
                S = std::max(S, int(rounds.at(r).teams.at(place).MemberCount));
        }
    }
    if (S > 0) {
        CellRange members = s.Range(s.Cells(T + 2, 1), s.Cells(T + 1 + S, teamColumns));
        fill(members, palette::SkyBlue);
        members.setHorizontalAlignment(workbook::xl::Center);
    }
    mediumFrame(s.Range(s.Cells(T, 1), s.Cells(T + 1 + S, teamColumns)));

    // Comes after all the texts, because the widths are fitted to what the cells hold at that
    // moment.
    s.Cells().EntireColumn().AutoFit();
    s.Range(QStringLiteral("A1")).Select();
    return book;
}

QString ProposedTeamWorkbookName(const QString &folder, const QDateTime &moment)
{
    return results::ProposedWorkbookName(folder, moment, QStringLiteral("Team Quiz Results"));
}

}  // namespace tallix::team
