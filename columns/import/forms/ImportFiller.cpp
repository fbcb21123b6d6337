/*
 * Carries a parsed question into the wizard. FillWizard sets the question text, then the
 * question's actions, then each answer's text and actions; SetImportOptions walks one line's
 * action list and apply turns each action into a control setting or a direct write to the vote
 * definition. Actions are applied in file order, so a later one that sets the same field wins. No
 * state is kept here: everything ends up in the wizard.
 */
#include "columns/import/forms/ImportFiller.h"

#include "columns/ColumnsState.h"
#include "columns/wizard/forms/Wizard.h"

#include <QTabWidget>

namespace tallix::columns::import {

namespace {

// Matches the limit used when parsing; answer boxes run from 0 to 10.
constexpr int kAnswerBoxes = 11;

// The wizard's answers page, its "Answers" sub-page and then "Groups", as a group is given.
void showGroups(wizard::Wizard &w)
{
    // QTabWidget signals a change only when the index really changes, so going through the answers
    // tab makes the move to the groups tab count even when that tab is already showing.
    w.SSTab_Answers()->setCurrentIndex(wizard::kAnswersTab);
    w.SSTab_Answers()->setCurrentIndex(wizard::kGroupsTab);
}

// answer matters to the answer-line actions alone and is -1 for a question line. It indexes the
// colour arrays, so the range check in SetImportOptions must come first.
void apply(wizard::Wizard &w, const ImportAction &a, int answer)
{
    formats::VoteDefinition &def = w.state().VoteDefinition;
    switch (a.kind) {
    case ImportAction::VoteFileName:
        // The save makes it a free name in the folder.
        w.state().VoteFilePath = a.text;
        break;
    case ImportAction::StartFrom:
        w.setChecked(S("startFromOptionButton"), a.number, true);
        break;
    case ImportAction::GroupAnswer:
        showGroups(w);
        // The box comes from the action here, since the item stands on the question line;
        // AnswerGroup below uses the answer being filled.
        w.setChecked(S("chk_group"), a.number, true);
        break;
    case ImportAction::TickDisplay:
        w.setChecked(S("showTick"), a.number, true);
        break;
    case ImportAction::CountUp:
        w.setChecked(S("Option3"), 0, true);
        break;
    case ImportAction::CountDown:
        w.setChecked(S("Option3"), 1, true);
        // Empty text means the file gave no seconds, so the box keeps what it holds.
        if (!a.text.isEmpty())
            w.setText(S("countDownTextBox"), -1, QString::number(a.number));
        break;
    case ImportAction::Sequence:
        w.setChecked(S("Option3"), 2, true);
        w.setText(S("chainpollIterationsText"), -1, QString::number(a.number));
        break;
    case ImportAction::GraphType:
        w.setChecked(S("Option2"), a.number, true);
        break;
    case ImportAction::Shape:
        w.setChecked(S("Option6"), a.number, true);
        break;
    case ImportAction::NumberDisplay:
        w.setChecked(S("Option4"), a.number, true);
        break;
    case ImportAction::Rate:
        w.setChecked(S("Option5"), 1, true);
        // The scroll bar and its label are both set, so that they show the same high point.
        w.setValue(S("scroll_rate"), -1, a.number);
        w.setText(S("lbl_ratehigh"), -1, QString::number(a.number));
        break;
    case ImportAction::Grow:
        w.setChecked(S("graphPlottingOptionButton"), 1, true);
        w.setText(S("textGrowSpeed"), -1, QString::number(a.number));
        break;
    case ImportAction::FontColour:
        // Fonts, chart position and colours go straight into the vote definition, not through a
        // control.
        def.GraphFontColour = a.colour;
        break;
    case ImportAction::FontName:
        def.GraphFontName = a.text;
        break;
    case ImportAction::FontSize:
        def.GraphFontSize = qint16(a.number);
        break;
    case ImportAction::Layout:
        w.setChecked(S("templateOptionButton"), a.number, true);
        break;
    case ImportAction::ChartLeft:
        def.ChartLeft = float(a.fraction);
        break;
    case ImportAction::ChartTop:
        def.ChartTop = float(a.fraction);
        break;
    case ImportAction::ChartWidth:
        def.ChartWidth = float(a.fraction);
        break;
    case ImportAction::ChartHeight:
        def.ChartHeight = float(a.fraction);
        break;
    case ImportAction::AnswerGroup:
        showGroups(w);
        w.setChecked(S("chk_group"), answer, true);
        w.setText(S("txt_group"), answer, a.text);
        // The groups sub-page shows the name the wizard keeps for the row.
        w.setGroupFileName(answer, a.text);
        break;
    case ImportAction::CorrectAnswer:
        w.setChecked(S("chk_CorrectAnswers"), answer, true);
        break;
    case ImportAction::AnswerColour:
        // Both colour lists get the same value, in the same packing the parser produced.
        def.ChartColours[size_t(answer)] = a.colour;
        def.AnswerColours[size_t(answer)] = a.colour;
        break;
    }
}

}  // namespace

void SelectDefaultChartType(wizard::Wizard &wizard, int code)
{
    const std::optional<ChartTypeButtons> buttons = DefaultChartTypeButtons(code);
    // A code without buttons leaves the present choice as it is; code 9 would select index 2 in
    // both groups.
    if (!buttons)
        return;
    wizard.setChecked(S("Option2"), buttons->graph, true);
    wizard.setChecked(S("Option6"), buttons->shape, true);
}

void SetImportOptions(wizard::Wizard &wizard, const ImportLine &line, bool question, int answer)
{
    // Question lines pass -1 and skip this test, which works because the parser puts no answer
    // actions on them.
    if (!question && (answer < 0 || answer >= kAnswerBoxes))
        return;
    for (const ImportAction &a : line.actions)
        apply(wizard, a, answer);
}

void FillWizard(wizard::Wizard &wizard, const ImportQuestion &question, FillFor purpose)
{
    // A "\n" of the file breaks the question into paragraphs and an answer into lines.
    QString text = question.question.text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    wizard.setText(S("txt_question"), -1, text);
    SetImportOptions(wizard, question.question, true, -1);
    for (int k = 0; k < question.answers.size() && k < kAnswerBoxes; ++k) {
        const ImportLine &answer = question.answers.at(k);
        QString answerText = answer.text;
        // An answer takes character 11, PowerPoint's line break within a paragraph, because a real
        // paragraph break would split it in two.
        answerText.replace(QLatin1Char('\r'), QChar(11));
        // For an import the text goes in with the answers tab showing, and the groups tab is
        // opened after it. A preview skips these moves, though a group action still switches tabs.
        if (purpose == FillFor::Import) {
            wizard.SSTab_Master()->setCurrentIndex(wizard::kAnswersPage);
            wizard.SSTab_Answers()->setCurrentIndex(wizard::kAnswersTab);
        }
        wizard.setText(S("txt_answer"), k, answerText);
        if (purpose == FillFor::Import)
            wizard.SSTab_Answers()->setCurrentIndex(wizard::kGroupsTab);
        SetImportOptions(wizard, answer, false, k);
    }
    // This has to come last, because any font item on the question line has been applied by then.
    wizard.keepChartFont();
}

}  // namespace tallix::columns::import
