#pragma once

#include "platform/ppt/PptApplication.h"
#include "quiz/setupforms/SetupWizard.h"
#include "team/forms/TeamEditor.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;

namespace tallix::team {

class Team;

// The team quiz wizard (WIZARD): the quiz votes, the teams (typed in, or the answers of a vote),
// the display and slide options; a results slide after the current slide carries the leader
// board laid out over it. "Save and Go" writes the set-up file and hands it to that slide. Every
// way out after its load tells the controller "EndWizard" and ends the program.
class TeamWizard : public setupforms::SetupWizard
{
    Q_OBJECT
public:
    TeamWizard(Team &team, ppt::Application app, QWidget *parent = nullptr);
    ~TeamWizard() override;

    bool Form_Load() override;
    void DisplayTeams();
    // The teams of the vote chosen in lst_results: names from its slide's body, as many as it
    // has answers.
    void GetTeamsFromSlide();

    QListWidget *teamListBox() const { return m_teamList; }
    QListWidget *teamMemberList() const { return m_memberList; }
    QLabel *lbl_NumInTeam() const { return m_numInTeam; }
    QPushButton *cmd_Team(int i) const { return m_team.at(i); }
    QComboBox *lst_results() const { return m_results; }
    QCheckBox *chk_LocalNames() const { return m_localNames; }
    QRadioButton *optionScoresDisplay(int i) const { return m_optionScores.at(i); }
    QRadioButton *optionResultsDisplay(int i) const { return m_optionResults.at(i); }

public slots:
    void cmd_Team_Click(int index);
    void cmd_setdisplay_Click() override;
    void lst_results_Click();
    void teamListBox_Click();
    void txt_numkeypads_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enteringOptions() override;
    void showScoresChanged(bool on);
    void UpdateTeamButtons();
    bool voteChosen() const;
    void saveAndGo() override;
    void startAgain() override;

    Team &m_teamProgram;
    std::unique_ptr<TeamEditor> m_editor;
    QListWidget *m_teamList;
    QListWidget *m_memberList;
    QLabel *m_numInTeam;
    std::array<QPushButton *, 6> m_team{};
    QComboBox *m_results;
    QCheckBox *m_localNames;
    QGroupBox *m_frameScoresDisplay;
    QGroupBox *m_frameResults;
    QList<QRadioButton *> m_optionScores;
    QList<QRadioButton *> m_optionResults;
};

// The WIZARD mode: the wizard loaded and shown over the presentation.
void OpenTeamWizard(Team &team);

}  // namespace tallix::team
