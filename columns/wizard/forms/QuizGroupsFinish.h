#pragma once

#include "columns/wizard/forms/WizardSection.h"

#include <QString>

class QEvent;

namespace tallix::columns::wizard {

// The answers' sub-pages "Quiz Settings" (correct answers, their scores and how the correct
// answer is shown), "Groups" (the answers that set up keypad groups and their file names) and
// "Finish Option" (where the show goes when the result is left).
class QuizGroupsFinish : public WizardSection
{
    Q_OBJECT

public:
    using WizardSection::WizardSection;
    void build() override;

    // Handlers, also run when a control is set from code.
    void chk_CorrectAnswers_Click(int index);
    void txtWeightedScore_Change(int index);
    void showTick_Click(int index);
    void opt_CorrectAnswer_Click(int index);
    // The colour dialog for the tick and the chart's correct-answer colour.
    void GetTickColour();
    void chk_group_Click(int index);
    void cmd_GroupOn_Click(int index);
    // True when the key may be typed into a name box; a refused key is reported.
    bool txt_group_KeyPress(int index, QChar key);
    // Text pasted or dropped into a name box loses the characters a key may not type.
    void txt_group_Edited(int index);
    void txt_group_LostFocus(int index);
    void cmd_OKExists_Click();
    void onFinish_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildQuizSettings();
    void buildGroups();
    void buildFinishOption();
    // While the file-exists warning shows, the Answers page with its Groups sub-page stays.
    void holdOnGroups();
};

}  // namespace tallix::columns::wizard
