#pragma once

#include "platform/ppt/PptApplication.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/setupforms/SetupWizard.h"

class QTimer;

namespace tallix::quiz {

// The quiz wizard: the quiz questions picked among the voting slides, the leader board's look,
// its layout set over a results slide the wizard inserts after the current slide, then the
// set-up file saved and attached to that slide. Every way out after its load tells the
// controller "EndWizard" and ends the program.
class QuizWizard : public setupforms::SetupWizard
{
    Q_OBJECT
public:
    QuizWizard(Quiz &quiz, ppt::Application app, QWidget *parent = nullptr);

    bool Form_Load() override;

    QTimer *tmr_MakeMeTop() const { return m_makeMeTop; }

public slots:
    void cmd_setdisplay_Click() override;
    void txt_numkeypads_LostFocus();
    void txt_numkeypads_MouseDown();
    void tmr_MakeMeTop_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void saveAndGo() override;
    void startAgain() override;
    bool titleResultsSlide();

    Quiz &m_quiz;
    QTimer *m_makeMeTop;
};

// The WIZARD mode: the wizard loaded and shown over the presentation.
void OpenQuizWizard(Quiz &quiz);

}  // namespace tallix::quiz
