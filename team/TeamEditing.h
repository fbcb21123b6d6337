#pragma once

// The rules of editing teams in the set-up forms: what a typed team name, score text or keypad
// input may hold, how keypads join a team, and the team names a voting slide gives.

#include "team/TeamList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix::team {

// The highest keypad number a team can hold (the file keeps 16-bit numbers).
inline constexpr int kMaxKeypad = 32767;

// A message for the presenter: its text and its box's title.
struct EditProblem
{
    QString text;
    QString title;
};

// A team name the team and set-up files can hold: not empty, no comma, no double quote, no
// control character. Nothing when the name is fine.
std::optional<EditProblem> TeamNameProblem(const QString &name);
// A text put before or after the scores: no comma, no double quote, no control character.
std::optional<EditProblem> ScoreTextProblem(const QString &text);

// A name as a slide's list gives it, trimmed, with a leading list label ("1.", "12)", "A.",
// "b)") and its blanks dropped; a name's own first word stays ("Red Team" is "Red Team").
QString DropListLabel(const QString &name);

// The keypads of a typed input: one number, numbers separated by ",", or a range "from-to".
// The whole input is checked before any keypad is taken: a range mixed with a list, a range
// end that is not a number, or a number that is no keypad (below 1, above kMaxKeypad) is a
// problem and gives no keypads. List entries that are not numbers are skipped; each keypad
// comes once, in the order typed. A range whose start lies above its end gives none.
struct KeypadInput
{
    QList<int> keypads;
    QStringList entries;  // per keypad, as typed ("007" stays "007"); a range's as numbers
    std::optional<EditProblem> problem;
};
KeypadInput ParseKeypadInput(const QString &text);

// The member entries of a team (the texts between its colons), MemberCount of them.
QStringList MemberEntries(const QuizTeam &team);
// The entries in the order a list box sorted as text keeps them.
QStringList SortedAsText(QStringList entries);
// Members and MemberCount from entries, in their order.
void SetTeamMembers(QuizTeam &team, const QStringList &entries);
// The first team (index) other than `except` that holds the keypad; -1 for none.
int TeamOfKeypad(const TeamList &teams, int keypad, int except = -1);

// Adds keypads to team `team`: a keypad the team holds is never added again; one that another
// team holds is added when confirmOtherTeam(keypad) says so (it stays in the other team). The
// members are then sorted as text. Each joins as its entry of `typed` where there is one (as
// typed, leading zeros kept), else as its number. The keypads added, in the order asked.
QList<int> AddKeypadsToTeam(TeamList &teams, int team, const QList<int> &keypads,
    const std::function<bool(int keypad)> &confirmOtherTeam, const QStringList &typed = {});
// Removes the entries from the team's members (each once).
void RemoveTeamMembers(QuizTeam &team, const QStringList &entries);

// The vote definition a "vote" trigger's run text starts: from 5 characters after the last
// ".exe " to the end of the last ".tlx". A reshow (".rsh") or a text without both marks is
// given whole (and so names no vote file).
QString VoteNameOfTrigger(const QString &runText);

// The teams of a vote of n answers. replace with a body text: names from the body's non-empty
// lines in order, their list labels dropped; otherwise the current names, cut or extended to n.
// Every empty name becomes "Team k". Members are empty.
TeamList TeamsFromSlide(const TeamList &current, const std::optional<QString> &body, bool replace, int n);

// The vote source of an assignment in set-up: its number of answers, or why teams cannot come
// from it (a ranking or a series vote).
struct VoteSource
{
    bool found = false;  // the vote file is there and readable
    int answerCount = 0;
    std::optional<QString> refusal;
};
VoteSource ReadVoteSource(const QString &presentationFolder, const QString &voteFile);

}  // namespace tallix::team
