#pragma once

#include "quiz/setupforms/SetupControls.h"
#include "quiz/setupforms/SetupSteps.h"
#include "team/TeamSetupFile.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tallix::team {

// The team page both set-up forms carry: the team list, the members of the selected team (a
// list sorted as text) and the line that counts them. It edits the teams of the set-up and
// keeps the lists in step with them.
class TeamEditor
{
public:
    // countText: the count line of a team of n members.
    TeamEditor(TeamQuizSettings &settings, QListWidget *teamListBox, QListWidget *teamMemberList, QLabel *count,
        std::function<QString(int members)> countText);

    // The selected team's index; -1 for none.
    int selectedTeam() const;
    // The team list refilled with every team's name (the selection is lost).
    void ListTeams();
    // The selected team's members into the member list, with the count line.
    void ShowMembers();

    // The team "Add" button: asks a name and adds the team at the end, selected.
    void NewTeam();
    // The team "Remove" button: the selected team leaves the list.
    void RemoveTeam();
    // Rename: asks a new name for the selected team. True when the name changed.
    bool RenameTeam(const QString &question, const QString &title);
    // The member "Add" button: keypads typed as one number, a list or a range join the selected
    // team. The whole input is checked before any keypad joins; a keypad the team holds is never
    // added twice; one of another team joins only when the presenter says so.
    void AddKeypadsToTeam();
    // The member "Remove" button: the selected members leave the selected team.
    void RemoveTeamMembers();

    // The four buttons both forms carry, in their order: team "Add" and "Remove", member "Add"
    // and "Remove". False for any other button.
    enum Button { AddTeamButton, RemoveTeamButton, AddMembersButton, RemoveMembersButton };
    bool press(int button);

private:
    TeamQuizSettings &m_settings;
    QListWidget *m_teams;
    QListWidget *m_members;
    QLabel *m_count;
    std::function<QString(int)> m_countText;
};

// The save of the team set-up file both forms make: a ".tqz" of the presentation folder, the
// score controls taken into the settings before the file is written (then beforeWrite).
setupforms::SetupSave MakeTeamSetupSave(QWidget *caller, const QString &folder, TeamQuizSettings &settings,
    const setupforms::ScoreControls &scores, const QString &title, std::function<void()> beforeWrite = {});

// The "Display the top" box losing its focus: never more places than teams (with no team at all
// the box keeps its number when keepWithoutTeams); a number from 1 becomes TeamsShown, the layout
// rows reset when it changes.
void LeaveTeamsShownBox(QLineEdit *box, TeamQuizSettings &settings, bool keepWithoutTeams);

// The body text of the voting slide whose "vote" shape runs voteFile (compared without regard
// to case), as the running presentation gives it; nothing when no slide has it.
std::optional<QString> VoteSlideBody(const QString &voteFile);

}  // namespace tallix::team
