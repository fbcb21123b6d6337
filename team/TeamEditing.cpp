/*
 * Checks and applies the edits a presenter makes to quiz teams: typed names and keypads,
 * membership changes, and team names or counts taken from a vote. Typed text is parsed into keypad
 * numbers plus the texts as typed, and AddKeypadsToTeam takes both lists in parallel. Membership
 * edits read a team's entries, change the list and write it back through SetTeamMembers, which
 * keeps the text and its count together. Problems are returned as values with a title, so nothing
 * here shows a message itself.
 */
#include "team/TeamEditing.h"

#include "common/Files.h"
#include "common/Val.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tallix::team {

namespace {

const QString kSetupTitle = QStringLiteral("Team quiz setup");

// Reports the first offending character only. A comma matters most: the team file separates the
// name from the members with it, and SaveTeamFile refuses such a name.
std::optional<EditProblem> fieldProblem(const QString &text, const QString &what)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            return EditProblem{what + QStringLiteral(" may not contain a comma"), kSetupTitle};
        if (c == QLatin1Char('"'))
            return EditProblem{what + QStringLiteral(" may not contain a double quote"), kSetupTitle};
        if (c.category() == QChar::Other_Control)
            return EditProblem{what + QStringLiteral(" may not contain a control character"), kSetupTitle};
    }
    return std::nullopt;
}

// A typed keypad number: the nearest whole number; nothing when the text is no number.
std::optional<double> typedNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !isNumeric(t))
        return std::nullopt;
    return double(roundHalfEven(val(t)));
}

EditProblem notAKeypad(const QString &text)
{
    return EditProblem{QStringLiteral("Keypad numbers run from 1 to %1: \"%2\" is not one").arg(kMaxKeypad).arg(text.trimmed()),
        kSetupTitle};
}

// Takes a double so the range is tested before the callers cast to int; a number too large for int
// must not reach that cast.
bool isKeypad(double v)
{
    return v >= 1 && v <= kMaxKeypad;
}

}  // namespace

std::optional<EditProblem> TeamNameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return EditProblem{QStringLiteral("Please enter a team name"), kSetupTitle};
    return fieldProblem(name, QStringLiteral("A team name"));
}

std::optional<EditProblem> ScoreTextProblem(const QString &text)
{
    return fieldProblem(text, QStringLiteral("The text before or after the score"));
}

QString DropListLabel(const QString &name)
{
    // The blank after the label is required, so "1. Red" becomes "Red" while "3.5 Stars" stays
    // whole. Trimming comes first so that the label stands at the start.
    static const QRegularExpression label(QStringLiteral("^(\\d{1,3}|[A-Za-z])[.)]\\s+"));
    QString n = name.trimmed();
    n.remove(label);
    return n.trimmed();
}

KeypadInput ParseKeypadInput(const QString &text)
{
    KeypadInput in;
    if (text.isEmpty())
        return in;
    const bool range = text.contains(QLatin1Char('-'));
    if (range && text.contains(QLatin1Char(','))) {
        in.problem = EditProblem{QStringLiteral("You can not mix a range with a selection of keypad numbers"), QStringLiteral("Error")};
        return in;
    }
    if (range) {
        // Splits at the first dash, so "-5" has an empty start and is reported as a problem, not
        // read as a negative number.
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        const QString fromText = text.left(dash);
        const QString toText = text.mid(dash + 1);
        const std::optional<double> from = typedNumber(fromText);
        const std::optional<double> to = typedNumber(toText);
        if (!from || !isKeypad(*from)) {
            in.problem = notAKeypad(fromText);
            return in;
        }
        if (!to || !isKeypad(*to)) {
            in.problem = notAKeypad(toText);
            return in;
        }
        for (int k = int(*from); k <= int(*to); ++k) {
            in.keypads.append(k);
            in.entries.append(QString::number(k));
        }
        return in;
    }
    // Collected apart from the result, so that a bad number late in the list leaves no keypads
    // behind: "4,0" gives a problem and not keypad 4.
    QList<int> keypads;
    QStringList entries;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        // Entries that are not numbers are passed over, as an empty one is.
        const std::optional<double> v = typedNumber(piece);
        if (!v)
            continue;
        if (!isKeypad(*v)) {
            in.problem = notAKeypad(piece);
            return in;
        }
        // Duplicates are judged by number, not by text: "7,007" gives keypad 7 once, with the
        // entry "7".
        if (keypads.contains(int(*v)))
            continue;
        keypads.append(int(*v));
        entries.append(piece.trimmed());
    }
    in.keypads = keypads;
    in.entries = entries;
    return in;
}

QStringList MemberEntries(const QuizTeam &team)
{
    QString text = team.Members;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    if (text.startsWith(QLatin1Char(':')))
        text.remove(0, 1);
    const QStringList pieces = text.isEmpty() ? QStringList() : text.split(QLatin1Char(':'));
    // The count limits how many pieces are used. It is raised to at least 0 because mid() with a
    // negative length would return all the pieces.
    return pieces.mid(0, qMax<qsizetype>(0, team.MemberCount));
}

QStringList SortedAsText(QStringList entries)
{
    // A list box sorted as text compares the texts as they are (so "12" comes before "3").
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Change members through here: TeamMembers and MemberEntries both rely on MemberCount agreeing
// with the text.
void SetTeamMembers(QuizTeam &team, const QStringList &entries)
{
    team.Members = MemberText(entries);
    team.MemberCount = qint16(entries.size());
}

int TeamOfKeypad(const TeamList &teams, int keypad, int except)
{
    for (int i = 0; i < teams.size(); ++i)
        if (i != except && TeamMembers(teams.at(i)).contains(keypad))
            return i;
    return -1;
}

QList<int> AddKeypadsToTeam(TeamList &teams, int team, const QList<int> &keypads,
    const std::function<bool(int keypad)> &confirmOtherTeam, const QStringList &typed)
{
    QList<int> added;
    if (team < 0 || team >= teams.size())
        return added;
    // Two views of the same members: entries keeps the texts for writing back, held the numbers
    // for comparing. A team with "007" therefore already holds 7.
    QStringList entries = MemberEntries(teams.at(team));
    QList<int> held = TeamMembers(teams.at(team));
    for (qsizetype i = 0; i < keypads.size(); ++i) {
        const int k = keypads.at(i);
        // Never twice in one team, however it is written: it would be scored twice.
        if (held.contains(k))
            continue;
        // Without a callback the answer counts as no, and the keypad is left out.
        if (TeamOfKeypad(teams, k, team) >= 0 && !(confirmOtherTeam && confirmOtherTeam(k)))
            continue;
        // value() gives an empty string past the end of typed, which may be shorter than keypads
        // or empty.
        const QString entry = typed.value(i);
        entries << (entry.isEmpty() ? QString::number(k) : entry);
        held << k;
        added << k;
    }
    // Written even when nothing was added, so the existing members are sorted as well.
    SetTeamMembers(teams[team], SortedAsText(entries));
    return added;
}

void RemoveTeamMembers(QuizTeam &team, const QStringList &entries)
{
    QStringList kept = MemberEntries(team);
    // Matches by text, so "7" does not remove an entry written "007".
    for (const QString &e : entries)
        kept.removeOne(e);
    SetTeamMembers(team, kept);
}

QString VoteNameOfTrigger(const QString &runText)
{
    if (runText.contains(QLatin1String(".rsh")))
        return runText;
    const qsizetype exe = runText.lastIndexOf(QLatin1String(".exe "));
    const qsizetype tlx = runText.lastIndexOf(QLatin1String(".tlx"));
    // The 5 is the length of ".exe ". In "c:\a.exe q1.tlx" the marks are at 4 and 11, so the name
    // starts at 9 and is 11 + 4 - 9 = 6 characters long, "q1.tlx". A ".tlx" before that start
    // names no file.
    if (exe < 0 || tlx < 0 || tlx < exe + 5)
        return runText;
    return runText.mid(exe + 5, tlx + 4 - (exe + 5));
}

TeamList TeamsFromSlide(const TeamList &current, const std::optional<QString> &body, bool replace, int n)
{
    TeamList teams(qMax(0, n));
    if (replace && body && !body->isEmpty()) {
        int j = 0;
        for (const QString &line : body->split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            if (j >= teams.size())
                break;
            // The index moves only on a line with text, so blank lines use up no team.
            if (!line.isEmpty())
                teams[j++].Name = DropListLabel(line);
        }
    } else {
        for (int i = 0; i < teams.size() && i < current.size(); ++i)
            teams[i].Name = current.at(i).Name;
    }
    // Runs for both sources of names, and numbers the teams that got none: two lines for three
    // teams leave the last as "Team 3".
    for (int i = 0; i < teams.size(); ++i) {
        const QString name = teams.at(i).Name.trimmed();
        teams[i].Name = name.isEmpty() ? QStringLiteral("Team %1").arg(i + 1) : name;
        teams[i].Members = QStringLiteral(":");
    }
    return teams;
}

VoteSource ReadVoteSource(const QString &presentationFolder, const QString &voteFile)
{
    VoteSource source;
    if (!isBareFileName(voteFile))
        return source;
    const QString path = findFileNoCase(presentationFolder, voteFile);
    if (!fileExists(path))
        return source;
    formats::VoteDefinition def;
    if (!formats::ReadVoteDefinition(path, def, {formats::TlxRules::Editor, true, false, false, true}))
        return source;
    source.found = true;
    // The file's count is held within 0 to 99, the same limits AssignTeams uses.
    source.answerCount = qBound(0, int(def.AnswerCount), 99);
    // A refused vote still has found set and its answer count, so callers must look at refusal
    // too.
    if (def.VoteType == formats::vote_type::Rate)
        source.refusal = QStringLiteral("Cannot assign teams from a ranking vote");
    else if (def.VoteKind == formats::vote_kind::Sequence)
        source.refusal = QStringLiteral("Cannot assign teams from a series vote");
    return source;
}

}  // namespace tallix::team
