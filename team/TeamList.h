#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::team {

// One team of a team quiz.
struct QuizTeam
{
    QString Name;
    // The member-list text: each keypad number preceded by ":", the whole closed by ":" (:3:5:12:).
    QString Members;
    qint16 MemberCount = 0;
    float Score = 0;  // of the last scoring
    bool Placed = false;  // has a place in the current ranking
};
using TeamList = QList<QuizTeam>;

// Keypad n (from 1) of a member-list text, with or without its outer colons; 0 when n is below 1
// or the text has fewer members.
qint16 GetTeamMember(const QString &members, int n);
// Keypads 1 to MemberCount of a team, as GetTeamMember reads them.
QList<int> TeamMembers(const QuizTeam &team);
// The member-list text of keypad numbers or texts in their order (":" alone for none).
QString MemberText(const QStringList &keypads);

// The team file (.tqt): one "name,members" line per team, CR LF after each.
inline constexpr char kTeamFileExtension[] = ".tqt";
bool IsTeamFileName(const QString &name);
// The teams of a team file's text. A last line that is empty or a single "," is no team.
TeamList ParseTeamFile(const QString &text);
QString TeamFileText(const TeamList &teams);

struct TeamFileSave
{
    bool ok = false;
    QString message;  // for the presenter when not ok
};
// Writes the team file whole (temporary file, then renamed). Names holding "," cannot be stored
// and are refused, as is a read-only file.
TeamFileSave SaveTeamFile(const QString &path, const TeamList &teams);

}  // namespace tallix::team
