#pragma once

#include "platform/ppt/PptApplication.h"
#include "quiz/forms/QuizSetupSteps.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace tallix::quiz {

class Quiz;

// The quiz wizard: the quiz questions picked among the voting slides, the leader board's look,
// its layout set over a results slide the wizard inserts after the current slide, then the
// set-up file saved and attached to that slide. Every way out after its load tells the
// controller "EndWizard" and ends the program.
class QuizWizard : public QWidget
{
    Q_OBJECT
public:
    QuizWizard(Quiz &quiz, ppt::Application app, QWidget *parent = nullptr);
    ~QuizWizard() override;

    // False when the program has ended (no list of voting slides).
    bool Form_Load();
    void Form_Unload();
    void CheckFinished();
    void addName();
    void removeName();

    // Whether the layout editor has been opened for the present number of keypads.
    std::optional<bool> DisplaySet;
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
    QLineEdit *txt_numkeypads() const { return m_numKeypads; }
    QCheckBox *showScoresCheckBox() const { return m_scores.showScoresCheckBox; }
    QCheckBox *chkUseWeightings() const { return m_scores.chkUseWeightings; }
    QLineEdit *txt_addtext(int i) const { return m_scores.txt_addtext.at(i); }
    QLineEdit *txt_slidetitle() const { return m_slideTitle; }
    QLabel *lbl_resultset(int i) const { return m_resultSet.at(i); }
    QPushButton *cmd_setdisplay() const { return m_setDisplay; }
    QRadioButton *onFinish(int i) const { return m_finish.onFinish.at(i); }
    QLabel *doOnFinishWarning() const { return m_finish.doOnFinishWarning; }
    QCheckBox *CheckAutoStart() const { return m_autoStart.CheckAutoStart; }
    QTimer *tmr_MakeMeTop() const { return m_makeMeTop; }
    // The results slide, kept as the presentation program's object.
    const ppt::Slide &resultsSlide() const { return m_resultsSlide; }

public slots:
    void cmd_main_Click(int index);
    void cmd_Add_Click();
    void cmd_remove_Click();
    void cmd_addall_Click();
    void cmd_removeall_Click();
    void cmd_setdisplay_Click();
    void txt_numkeypads_LostFocus();
    void txt_numkeypads_MouseDown();
    void tmr_MakeMeTop_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void masterTabChanged(int index);
    void displayTabChanged(int index);
    void refreshDisplayLabels();
    void saveAndGo();
    void cancel();
    void startAgain();
    bool insertResultsSlide();
    bool titleResultsSlide();
    // An error of the presentation program: told, then the wizard's end.
    void fail(const QString &module, const ppt::PptError &error);

    Quiz &m_quiz;
    ppt::Application m_app;
    ppt::Slide m_resultsSlide;
    QTabWidget *m_master;
    QTabWidget *m_display;
    std::array<QPushButton *, 5> m_main{};
    std::unique_ptr<setupforms::WizardVotes> m_votes;
    QLineEdit *m_numKeypads;
    ScoreControls m_scores;
    QLineEdit *m_slideTitle;
    std::array<QLabel *, 2> m_resultSet{};
    QPushButton *m_setDisplay;
    FinishControls m_finish;
    AutoStartControls m_autoStart;
    QTimer *m_makeMeTop;
    bool m_unloaded = false;
};

// The WIZARD mode: the wizard loaded and shown over the presentation.
void OpenQuizWizard(Quiz &quiz);

}  // namespace tallix::quiz
