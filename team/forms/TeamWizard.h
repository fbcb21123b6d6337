#pragma once

#include "platform/ppt/PptApplication.h"
#include "quiz/setupforms/SetupControls.h"
#include "team/forms/TeamEditor.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tallix::team {

class Team;

// The team quiz wizard (WIZARD): the quiz votes, the teams (typed in, or the answers of a vote),
// the display and slide options; a results slide after the current slide carries the leader
// board laid out over it. "Save and Go" writes the set-up file and hands it to that slide. Every
// way out after its load tells the controller "EndWizard" and ends the program.
class TeamWizard : public QWidget
{
    Q_OBJECT
public:
    TeamWizard(Team &team, ppt::Application app, QWidget *parent = nullptr);
    ~TeamWizard() override;

    // False when the program has ended (no list of voting slides).
    bool Form_Load();
    void Form_Unload();
    void CheckFinished();
    void addName();
    void removeName();
    void DisplayTeams();
    // The teams of the vote chosen in lst_results: names from its slide's body, as many as it
    // has answers.
    void GetTeamsFromSlide();

    bool DisplaySet = false;
    // The inserted results slide's index when it was inserted; 0 while there is none.
    int ResultsSlideIndex = 0;

    QTabWidget *SSTab_Master() const { return m_master; }
    QTabWidget *SSTab_display() const { return m_display; }
    QPushButton *cmd_main(int i) const { return m_main.at(i); }
    QListWidget *lst_AvailVotes() const { return m_votes->lst_AvailVotes; }
    QListWidget *lst_VotesIn() const { return m_votes->lst_VotesIn; }
    QPushButton *cmd_Add() const { return m_votes->cmd_Add; }
    QPushButton *cmd_remove() const { return m_votes->cmd_remove; }
    QPushButton *cmd_addall() const { return m_votes->cmd_addall; }
    QPushButton *cmd_removeall() const { return m_votes->cmd_removeall; }
    QListWidget *teamListBox() const { return m_teamList; }
    QListWidget *teamMemberList() const { return m_memberList; }
    QLabel *lbl_NumInTeam() const { return m_numInTeam; }
    QPushButton *cmd_Team(int i) const { return m_team.at(i); }
    QComboBox *lst_results() const { return m_results; }
    QCheckBox *chk_LocalNames() const { return m_localNames; }
    QLineEdit *txt_numkeypads() const { return m_numTeams; }
    QCheckBox *showScoresCheckBox() const { return m_scores.showScoresCheckBox; }
    QCheckBox *chkUseWeightings() const { return m_scores.chkUseWeightings; }
    QRadioButton *optionScoresDisplay(int i) const { return m_optionScores.at(i); }
    QRadioButton *optionResultsDisplay(int i) const { return m_optionResults.at(i); }
    QLineEdit *txt_addtext(int i) const { return m_scores.txt_addtext.at(i); }
    QLineEdit *txt_slidetitle() const { return m_slideTitle; }
    QLabel *lbl_resultset(int i) const { return m_resultSet.at(i); }
    QPushButton *cmd_setdisplay() const { return m_setDisplay; }
    QRadioButton *onFinish(int i) const { return m_finish.onFinish.at(i); }
    QCheckBox *CheckAutoStart() const { return m_autoStart.CheckAutoStart; }
    const ppt::Slide &resultsSlide() const { return m_resultsSlide; }

public slots:
    void cmd_main_Click(int index);
    void cmd_Team_Click(int index);
    void cmd_Add_Click();
    void cmd_remove_Click();
    void cmd_addall_Click();
    void cmd_removeall_Click();
    void cmd_setdisplay_Click();
    void lst_results_Click();
    void teamListBox_Click();
    void txt_numkeypads_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void masterTabChanged(int index);
    void displayTabChanged(int index);
    void refreshDisplayLabels();
    void showScoresChanged(bool on);
    void UpdateTeamButtons();
    bool voteChosen() const;
    void saveAndGo();
    void cancel();
    void startAgain();

    Team &m_teamProgram;
    ppt::Application m_app;
    ppt::Slide m_resultsSlide;
    std::unique_ptr<TeamEditor> m_editor;
    QTabWidget *m_master;
    QTabWidget *m_display;
    std::array<QPushButton *, 5> m_main{};
    std::unique_ptr<setupforms::WizardVotes> m_votes;
    QListWidget *m_teamList;
    QListWidget *m_memberList;
    QLabel *m_numInTeam;
    std::array<QPushButton *, 6> m_team{};
    QComboBox *m_results;
    QCheckBox *m_localNames;
    QLineEdit *m_numTeams;
    setupforms::ScoreControls m_scores;
    QGroupBox *m_frameScoresDisplay;
    QGroupBox *m_frameResults;
    QList<QRadioButton *> m_optionScores;
    QList<QRadioButton *> m_optionResults;
    QLineEdit *m_slideTitle;
    std::array<QLabel *, 2> m_resultSet{};
    QPushButton *m_setDisplay;
    setupforms::FinishControls m_finish;
    setupforms::AutoStartControls m_autoStart;
    bool m_unloaded = false;
};

// The WIZARD mode: the wizard loaded and shown over the presentation.
void OpenTeamWizard(Team &team);

}  // namespace tallix::team
