#pragma once

#include "quiz/setupforms/SetupWindow.h"
#include "team/forms/TeamEditor.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::team {

class Team;

// The team quiz set-up dialog (SETUP): the teams and their keypads, the votes of the quiz and
// the options of the live display. OK saves the set-up file and hands it to the slide; OK and
// Cancel end the program. A refused or failed save keeps the dialog open.
class TeamForm : public setupforms::SetupDialog
{
    Q_OBJECT
public:
    explicit TeamForm(Team &team, QWidget *parent = nullptr);
    ~TeamForm() override;

    // Puts the set-up state into the controls (each control's handler runs as for the user).
    void Form_Load();
    // The votes the presentation offers.
    void setAvailableVotes(const QStringList &votes);
    // The teams from the assigned vote or team file, with the lists and buttons that go with it.
    // False when teams cannot come from the file (told; nothing changed).
    bool AssignTeams();

    QListWidget *teamListBox() const { return m_teamList; }
    QListWidget *teamMemberList() const { return m_memberList; }
    QLabel *Label6() const { return m_label6; }
    QLabel *labelAssignVote() const { return m_labelAssignVote; }
    QPushButton *cmdClearAssignedVote() const { return m_clearAssigned; }
    QPushButton *cmd_Rename() const { return m_rename; }
    QPushButton *cmd_saveTeams() const { return m_saveTeams; }
    QCheckBox *chk_LocalNames() const { return m_localNames; }
    QPushButton *Command2(int i) const { return m_command2.at(i); }
    QListWidget *votesAvailableList() const { return m_votesAvailable; }
    QListWidget *votesSelectedList() const { return m_votesSelected; }
    QLineEdit *numberTeamsTextBox() const { return m_numberTeams; }
    QGroupBox *frameScoresDisplay() const { return m_frameScoresDisplay; }
    QRadioButton *optionScoresDisplay(int i) const { return m_optionScores.at(i); }
    QRadioButton *optionResultsDisplay(int i) const { return m_optionResults.at(i); }
    TeamEditor &editor() { return *m_editor; }

public slots:
    void Command2_Click(int index);
    void cmd_Rename_Click();
    void teamListBox_Click();
    void teamListBox_DblClick();
    void votesAvailableList_DblClick();
    void votesSelectedList_DblClick();
    void numberTeamsTextBox_LostFocus();
    void cmd_saveTeams_Click();
    void cmdClearAssignedVote_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDisplayArea();
    void ok();
    void chooseTeamSourceFile();
    void SetQuizVotesFromList();
    void setTeamButtons(bool enabled);
    // The score texts the set-up file can hold; false (told) when one cannot be kept.
    bool scoreTextsFit();

    Team &m_team;
    std::unique_ptr<TeamEditor> m_editor;
    QListWidget *m_teamList;
    QListWidget *m_memberList;
    QLabel *m_label6;
    QLabel *m_labelAssignVote;
    QPushButton *m_clearAssigned;
    QPushButton *m_rename;
    QPushButton *m_saveTeams;
    QCheckBox *m_localNames;
    std::array<QPushButton *, 10> m_command2{};
    QListWidget *m_votesAvailable;
    QListWidget *m_votesSelected;
    QLineEdit *m_numberTeams;
    QGroupBox *m_frameScoresDisplay;
    QList<QRadioButton *> m_optionScores;
    QList<QRadioButton *> m_optionResults;
};

// The SETUP mode: the set-up read (a missing file leaves the defaults), the presentation's quiz
// votes offered, the dialog shown over the presentation.
void OpenTeamSetup(Team &team);

}  // namespace tallix::team
