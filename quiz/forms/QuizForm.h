#pragma once

#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/setupforms/SetupWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tallix::quiz {

class Quiz;
struct QuizSetupLoad;

// The set-up dialog of the individual quiz: which voting slides are the questions, how the
// leader board shows the best keypads, what its end does and whether it starts by itself. Its
// "Votes in quiz" list is the quiz's vote list. OK saves the set-up file and attaches it to the
// slide; OK after a save and Cancel end the program.
class QuizForm : public setupforms::SetupDialog
{
    Q_OBJECT
public:
    explicit QuizForm(Quiz &quiz, QWidget *parent = nullptr);
    ~QuizForm() override;

    // The load step: the quiz name, the first tab, the votes available. False when the program
    // has ended (no list of voting slides).
    bool Form_Load();
    void AddVotesToList();
    // Puts the loaded set-up into the controls; each control's handler runs as for the user.
    void showSetup(const QuizSetupLoad &load);

    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QPushButton *Command1(int i) const { return m_command1.at(i); }
    QPushButton *Command2(int i) const { return m_command2.at(i); }
    QLineEdit *txt_KeypadsStartFrom() const { return m_from; }
    QLineEdit *Text1() const { return m_to; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label4() const { return m_label4; }
    QCheckBox *chk_ShowOnlyMaxScorers() const { return m_onlyMax; }
    QCheckBox *chk_ShowNumberOfMaxScorers() const { return m_numberOfMax; }
    QTimer *tmr_MakeMeTop() const { return m_makeMeTop; }

public slots:
    void List1_DblClick();
    void List2_DblClick();
    void Command1_Click(int index);
    void Command1_MouseMove(int index);
    void List_MouseMove();
    void Command2_Click(int index);
    void Text1_LostFocus();
    void txt_KeypadsStartFrom_LostFocus();
    void chk_ShowOnlyMaxScorers_Click();
    void chk_ShowNumberOfMaxScorers_Click();
    void tmr_MakeMeTop_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDisplay();
    void ok();
    int first() const;
    int last() const;

    Quiz &m_quiz;
    QListWidget *m_list1;
    QListWidget *m_list2;
    std::array<QPushButton *, 2> m_command1{};
    std::array<QPushButton *, 3> m_command2{};
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLabel *m_label3;
    QLabel *m_label4;
    QCheckBox *m_onlyMax;
    QCheckBox *m_numberOfMax;
    QTimer *m_makeMeTop;
};

// The SETUP mode: the set-up read into the dialog, the dialog shown over the presentation.
void OpenQuizSetup(Quiz &quiz);

}  // namespace tallix::quiz
