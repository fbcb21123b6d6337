/*
 * Converts between a team's member text, its keypad numbers and the lines of a team file. Member
 * text is cut into pieces in one helper, so single lookups and whole lists read it alike. Parsing
 * a file derives each member count from the colons, and saving checks names and the file's state
 * before anything is written.
 */
#include "team/TeamList.h"

#include "common/Files.h"
#include "common/Val.h"

#include <cmath>
#include <limits>

namespace tallix::team {

namespace {

// Removes the closing colon first, so a lone ":" becomes empty and gives no pieces instead of one
// blank piece.
QStringList memberPieces(const QString &members)
{
    QString text = members;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    if (text.startsWith(QLatin1Char(':')))
        text.remove(0, 1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(':'));
}

qint16 keypadOf(const QString &piece)
{
    const double v = std::nearbyint(val(piece));
    // Checked before narrowing, since the value might not fit in 16 bits. The 0 returned instead
    // is no keypad, and scoring finds no response for it.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return 0;
    return qint16(v);
}

}  // namespace

qint16 GetTeamMember(const QString &members, int n)
{
    const QStringList pieces = memberPieces(members);
    if (n < 1 || n > pieces.size())
        return 0;
    return keypadOf(pieces.at(n - 1));
}

QList<int> TeamMembers(const QuizTeam &team)
{
    const QStringList pieces = memberPieces(team.Members);
    QList<int> keypads;
    // The list always has MemberCount entries when that is positive; places the text does not fill
    // are 0.
    for (int n = 1; n <= team.MemberCount; ++n)
        keypads.append(n <= pieces.size() ? keypadOf(pieces.at(n - 1)) : 0);
    return keypads;
}

QString MemberText(const QStringList &keypads)
{
    QString text;
    for (const QString &k : keypads)
        text += QLatin1Char(':') + k;
    return text + QLatin1Char(':');
}

bool IsTeamFileName(const QString &name)
{
    return name.right(4).compare(QLatin1String(kTeamFileExtension), Qt::CaseInsensitive) == 0;
}

TeamList ParseTeamFile(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The CR LF after the last team leaves an empty piece at the end of the split, which would
    // otherwise become a nameless team.
    if (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == QLatin1String(",")))
        lines.removeLast();
    TeamList teams;
    for (const QString &line : std::as_const(lines)) {
        const QStringList fields = line.split(QLatin1Char(','));
        QuizTeam team;
        team.Name = fields.value(0);
        team.Members = fields.value(1);
        // The outer colons add two blank pieces: ":3:5:12:" splits into five, giving 3 members,
        // and ":" into two, giving 0. An absent field would give -1 and is raised to 0.
        team.MemberCount = qint16(qMax<qsizetype>(0, team.Members.split(QLatin1Char(':')).size() - 2));
        teams.append(team);
    }
    return teams;
}

QString TeamFileText(const TeamList &teams)
{
    QString text;
    for (const QuizTeam &t : teams)
        text += t.Name + QLatin1Char(',') + t.Members + QStringLiteral("\r\n");
    return text;
}

TeamFileSave SaveTeamFile(const QString &path, const TeamList &teams)
{
    // All names are checked before writing, so a refusal leaves the existing file as it was.
    for (const QuizTeam &t : teams)
        if (t.Name.contains(QLatin1Char(',')))
            return {false, QStringLiteral("The team name \"%1\" holds a comma - not saving teams").arg(t.Name)};
    if (fileExists(path) && isReadOnly(path))
        return {false, path + QStringLiteral(" is read only - not saving teams")};
    const FileResult written = writeWholeFile(path, TeamFileText(teams));
    if (!written)
        return {false, written.error};
    return {true, QString()};
}

}  // namespace tallix::team
