// The question and answers pages of the wizard: templates, style sheets, the question box, the
// answer boxes with their numbering, paste, and the rows of the answers' sub-pages.
#include "columns/ColumnsState.h"
#include "columns/FileNames.h"
#include "columns/forms/QuestionTemplateForm.h"
#include "columns/forms/SetupLoader.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "common/forms/Clipboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace tallix::columns::wizard {

namespace {


const QString kTemplateTitle = QStringLiteral("tallix");

// The key label of answer box i: the letter in alpha display, else its number.
QString keyLabel(int i, bool alpha, int startFrom)
{
    // Letters ignore the start number: box 0 is A and box 10 is K, whichever numbering is chosen.
    if (alpha)
        return QString(QChar(u'A' + i));
    // Box 10 reads 10 whatever the start. The other boxes add it, so box 0 reads 0 or 1 and box 9
    // reads 9 or 10.
    return i == 10 ? QStringLiteral("10") : QString::number(i + startFrom);
}

// While the wizard reads a template: the hourglass and no input.
class BusyWindow
{
public:
    // Holds the busy state for the lifetime of the object, so a handler that returns early on a
    // failed read still gives the window and cursor back. The window must outlive the object.
    explicit BusyWindow(QWidget *w)
        : m_window(w)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_window->setEnabled(false);
    }
    ~BusyWindow()
    {
        m_window->setEnabled(true);
        // Qt stacks override cursors, so this has to pair with the one call in the constructor, or
        // the hourglass would stay.
        QApplication::restoreOverrideCursor();
    }

private:
    QWidget *m_window;
};

}  // namespace

QString Wizard::cutToWidth(const QString &text, const QWidget *control) const
{
    // Measured in the wizard window's own font, against the control's width.
    const QFontMetrics metrics(font());
    // The measuring function is passed in, so the cutting itself needs no widget. A null control
    // counts as width 0.
    return CutToFit(text, control ? control->width() : 0, [&metrics](const QString &s) {
        return metrics.horizontalAdvance(s);
    });
}

void Wizard::txt_question_MouseDown()
{
    // Only the placeholder is wiped; a click into a question already typed leaves it alone.
    if (questionIsPlaceholder()) {
        m_question->clear();
        setEnabled(S("chkRatingScale"), -1, true);
    }
}

// Takes the text of one answer box into the wizard's state. Focus loss and paste both come through
// here, and each calls Check_Finished afterwards.
void Wizard::commitAnswer(int index)
{
    const QString text = m_answerBoxes[size_t(index)]->text();
    // The last index only rises here: emptying a box does not lower it, and an empty box further
    // down does not raise it.
    if (index > m_lastAnswerIndex && !text.isEmpty())
        m_lastAnswerIndex = index;
    m_answerTexts[index] = text;
    // The quiz tick box carries the answer as its caption, cut to the width of the answer box.
    // Rate votes leave these captions alone.
    if (m_state.VoteDefinition.VoteType != formats::vote_type::Rate)
        setText(S("chk_CorrectAnswers"), index, cutToWidth(text, m_answerBoxes[size_t(index)]));
    // Scrolls a long answer back so that its beginning shows in the box.
    m_answerBoxes[size_t(index)]->setCursorPosition(0);
}

void Wizard::txt_answer_LostFocus(int index)
{
    commitAnswer(index);
    Check_Finished();
}

void Wizard::renumberLabels()
{
    // Reads the letter option and StartFrom as they stand, so callers must set both before
    // calling.
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    const bool alpha = isChecked(S("optOrbitkey"), 1);
    for (int i = 0; i < kAnswerBoxes; ++i)
        setText(S("lbl_answers"), i, keyLabel(i, alpha, def.StartFrom));
}

// The index is itself the first key number, 0 or 1, and is stored in the definition as such.
void Wizard::startFromOptionButton_Click(int index)
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    m_startFromChoice = index;
    def.StartFrom = qint16(index);
    const bool alpha = isChecked(S("optOrbitkey"), 1);
    for (int i = 0; i < 10; ++i)
        setText(S("lbl_answers"), i, keyLabel(i, alpha, index));
    setText(S("lbl_answers"), 10, alpha ? keyLabel(10, true, index) : S("10"));
    // Starting at 0, the keys 0 to 9 and 10 give eleven answers; starting at 1, the keys 1 to 10
    // give ten. The eleventh box is then hidden and also emptied, so that no unseen text stays in
    // it.
    const bool eleven = index == 0;
    setVisible(S("lbl_answers"), 10, eleven);
    setVisible(S("txt_answer"), 10, eleven);
    if (!eleven)
        setText(S("txt_answer"), 10, QString());
}

void Wizard::optOrbitkey_Click(int index)
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    def.KeypadDisplay = qint16(index);
    // Numbers are shown, so the start number matters again. Its buttons stay locked while
    // abstaining is allowed, because that fixes the start at 1.
    if (index == 0) {
        renumberLabels();
        setEnabled(S("frm_start"), -1, true);
        const bool free = !isChecked(S("chk_Abstain"));
        setEnabled(S("startFromOptionButton"), 0, free);
        setEnabled(S("startFromOptionButton"), 1, free);
        return;
    }
    // Letters have no start number, so the choice is put on 1 and locked before the labels are
    // redrawn.
    setChecked(S("startFromOptionButton"), 1, true);
    setEnabled(S("frm_start"), -1, false);
    setEnabled(S("startFromOptionButton"), 0, false);
    setEnabled(S("startFromOptionButton"), 1, false);
    renumberLabels();
}

void Wizard::chk_HideResponse_Click()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    // Hiding the response takes over KeypadDisplay with the value 2. Unticking restores the value
    // from the numbers or letters option, and a negative selection counts as 0.
    if (isChecked(S("chk_HideResponse")))
        def.KeypadDisplay = 2;
    else
        def.KeypadDisplay = qint16(qMax(0, selectedIndex(S("optOrbitkey"), 2)));
}

void Wizard::chk_Abstain_Click()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    const bool ticked = isChecked(S("chk_Abstain"));
    def.AbstainAllowed = ticked;
    if (ticked)
        setChecked(S("startFromOptionButton"), 1, true);
    // With letters shown, optOrbitkey_Click has already locked the start choice, and unticking
    // abstain must not unlock it.
    if (isChecked(S("optOrbitkey"), 0)) {
        setEnabled(S("frm_start"), -1, !ticked);
        setEnabled(S("startFromOptionButton"), 0, !ticked);
        setEnabled(S("startFromOptionButton"), 1, !ticked);
    }
}

void Wizard::cmd_paste_Click()
{
    // When the clipboard text cannot be split, nothing in the wizard changes.
    const std::optional<PasteParts> parts = SplitPaste(forms::clipboardText());
    if (!parts)
        return;
    if (parts->question) {
        m_master->setCurrentIndex(kQuestionPage);
        m_question->setPlainText(*parts->question);
    }
    // All boxes are emptied first, so a shorter paste leaves no old answers behind it.
    for (QLineEdit *box : m_answerBoxes)
        box->clear();
    m_master->setCurrentIndex(kAnswersPage);
    for (int i = 0; i < int(parts->answers.size()); ++i) {
        m_answerBoxes[size_t(i)]->setText(parts->answers.at(i));
        // Text set from code causes no loss of focus, so each answer is committed here explicitly.
        // SplitPaste must return no more answers than there are boxes.
        commitAnswer(i);
        Check_Finished();
    }
}

void Wizard::lst_templates_Click(const QString &entry)
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    // Lives until the handler returns, on the failure path as well.
    const BusyWindow busy(this);
    setVisible(S("lbl_WarnNoAnswers"), -1, false);
    for (int i = 0; i < kAnswerBoxes; ++i) {
        m_answerBoxes[size_t(i)]->clear();
        m_groupFileNames[i].clear();
        setChecked(S("chk_CorrectAnswers"), i, false);
    }
    m_question->setPlainText(kQuestionPlaceholder);
    // The loop at the end ticks boxes from this string. Without the reset, a template that has no
    // style sheet would take over the marks of the previous question.
    def.CorrectAnswers.clear();

    const QString name = TemplateNameOfEntry(entry);
    const QString file = TemplateFileOf(m_state.InstallFolder, name);
    const QString styleSheet = StyleSheetOf(m_state.InstallFolder, name);
    m_appliedStyleSheet = styleSheet;

    // An empty path is turned into a Missing result without trying to read, so both kinds of
    // failure share the handling below.
    const formats::FlashpollRead read = file.isEmpty() ? formats::FlashpollRead{formats::FlashpollRead::Missing,
                                                             {},
                                                             53,
                                                             S("File not found"),
                                                             0,
                                                             S("The question template %1 cannot be found.").arg(name)}
                                                       : formats::ReadFlashpollTemplate(file);
    const formats::FlashpollTemplate &t = read.Template;
    // What was read is taken, line by line, as far as the file went.
    if (read.LinesRead >= 1) {
        m_startFromChoice = int(roundHalfEven(val(t.StartFromText)));
        if (t.StartFrom == 0 || t.StartFrom == 1)
            setChecked(S("startFromOptionButton"), t.StartFrom, true);
    }
    if (read.LinesRead >= 2 && read.status != formats::FlashpollRead::Invalid) {
        const int n = int(t.Answers.size());
        m_enteredAnswerCount = n;
        m_lastAnswerIndex = n;
        def.AnswerCount = qint16(n);
    }
    // Answers beyond the last box are dropped. The position k is passed along so the label can be
    // cleaned for its place.
    for (int k = 0; k < int(t.Answers.size()) && k < kAnswerBoxes; ++k) {
        const QString answer = CleanAnswerLabel(t.Answers.at(k), k);
        m_answerTexts[k] = answer;
        m_answerBoxes[size_t(k)]->setText(answer);
    }
    if (!read.ok()) {
        // A corrupt template keeps the answers read so far, while other failures clear the wizard
        // after the message. Neither goes on to the formats, the style sheet or the question page.
        if (read.status == formats::FlashpollRead::Corrupt) {
            prompt().msgBox(S("Template is corrupt, unable to load"), Msg::OkOnly | Msg::Exclamation, kTemplateTitle);
        } else {
            prompt().msgBox(read.Message, Msg::OkOnly | Msg::Exclamation, kTemplateTitle);
            Cmd_Clear_Click();
        }
        return;
    }
    m_titleFormat = t.TitleFormat;
    m_bodyFormat = t.BodyFormat;
    // Without a question in the template, the placeholder set above stays.
    if (t.HasQuestion) {
        QString question = t.Question;
        question.replace(QLatin1Char('\n'), S("\r\n"));
        m_question->setPlainText(question);
    }
    // The template counts answers from 1, so a value of 3 ticks box 2.
    if (t.CorrectAnswer)
        setChecked(S("chk_CorrectAnswers"), *t.CorrectAnswer - 1, true);

    m_loadingTemplate = true;
    if (!styleSheet.isEmpty())
        LoadVoteFileIntoEditor(m_state, styleSheet, false);
    notifyOptionsApplied();
    m_loadingTemplate = false;
    // Done after the flag is dropped, so the vote type button's handler no longer sees a template
    // loading.
    setChecked(S("Option3"), def.VoteKind, true);
    for (const QChar c : def.CorrectAnswers) {
        // The letter x stands for key 10, and characters that are neither x nor a digit are
        // skipped. Key 3 ticks box 2 when numbering starts at 1 and box 3 when it starts at 0; x
        // ticks box 9 or box 10.
        const int v = c.toLower() == QLatin1Char('x') ? 10 : c.digitValue();
        if (v < 0)
            continue;
        if (isChecked(S("startFromOptionButton"), 1))
            setChecked(S("chk_CorrectAnswers"), v - 1, true);
        else if (isChecked(S("startFromOptionButton"), 0))
            setChecked(S("chk_CorrectAnswers"), v, true);
    }
    m_master->setCurrentIndex(kQuestionPage);
}

void Wizard::cmd_loadStyleSheet_Click()
{
    FileDialogOptions options;
    options.fileName.clear();
    options.filter = S("tallix Stylesheet (*.tlx)|*.tlx");
    options.filterIndex = 1;
    options.folder = m_state.PresentationFolder;
    options.title = S("Select Stylesheet");
    const std::optional<QString> path = prompt().openFileName(options);
    // Cancelling keeps the style sheet applied before.
    if (!path || path->isEmpty())
        return;
    m_appliedStyleSheet = *path;
    LoadVoteFileIntoEditor(m_state, *path, true);
    notifyOptionsApplied();
    // Moves one page on after loading, but stays put on the last page.
    const int next = m_master->currentIndex() + 1;
    if (next < m_master->count())
        m_master->setCurrentIndex(next);
}

void Wizard::cmd_saveastemplate_Click()
{
    SaveQuestionAsTemplate(*this, m_state.InstallFolder);
}

void Wizard::SSTab_Answers_Click()
{
    // While the warning is up, neither the remembered sub-page nor the rows are refreshed.
    if (m_groupNameWarning)
        return;
    m_answersTab = m_answers->currentIndex();
    // Runs before the tests below, which rely on the answer count.
    Check_Finished();
    if (m_answersTab == kQuizTab) {
        if (m_enteredAnswerCount == 0) {
            m_answers->setCurrentIndex(kAnswersTab);
            setVisible(S("lbl_WarnNoAnswers"), -1, true);
            return;
        }
        for (int i = 0; i < kAnswerBoxes; ++i) {
            setText(S("lbl_correctanswers"), i, text(S("lbl_answers"), i));
            setText(S("chk_CorrectAnswers"), i, cutToWidth(m_answerBoxes[size_t(i)]->text(), find<QWidget>(S("chk_CorrectAnswers"), i)));
            // Rows show up to the last used index, gaps included: with a last index of 2, rows 0,
            // 1 and 2 appear even if box 1 is empty.
            const bool shown = i <= m_lastAnswerIndex;
            setVisible(S("chk_CorrectAnswers"), i, shown);
            setVisible(S("lbl_correctanswers"), i, shown);
            setVisible(S("txtWeightedScore"), i, shown);
        }
        return;
    }
    // The Groups and Finish sub-pages both go on from here, so the group names are filled in even
    // if the presenter skips Groups.
    if (m_answersTab < kGroupsTab)
        return;
    if (m_enteredAnswerCount == 0) {
        m_answers->setCurrentIndex(kAnswersTab);
        return;
    }
    int last = -1;
    for (int i = 0; i < kAnswerBoxes; ++i) {
        const QString caption = cutToWidth(m_answerBoxes[size_t(i)]->text(), find<QWidget>(S("chk_group"), i));
        setText(S("chk_group"), i, caption);
        // A name already held wins. A suggestion is stored at once, so it stays the same on later
        // visits even if the answer is reworded.
        if (!m_groupFileNames[i].isEmpty()) {
            setText(S("txt_group"), i, m_groupFileNames[i]);
        } else {
            const QString suggested = SuggestGroupName(caption, m_presentationDir);
            setText(S("txt_group"), i, suggested);
            m_groupFileNames[i] = suggested;
        }
        setText(S("lbl_groups"), i, text(S("lbl_answers"), i));
        const bool shown = i <= m_lastAnswerIndex;
        setVisible(S("chk_group"), i, shown);
        setVisible(S("lbl_groups"), i, shown);
        setVisible(S("txt_group"), i, shown);
        if (!m_answerBoxes[size_t(i)]->text().isEmpty())
            last = i;
    }
    // The buttons and the warning sit below the last filled row, in twips. With box 3 the last
    // filled, top is 960 + 3 * 360 = 2040; with none filled it is 960.
    const int top = 960 + 360 * qMax(0, last);
    for (const auto &[name, index, offset] : {std::tuple{S("cmd_GroupOn"), 0, 0},
             std::tuple{S("cmd_GroupOn"), 1, 0},
             std::tuple{S("lbl_WarnExists"), -1, 0},
             std::tuple{S("pct_WarnExits"), -1, 0},
             std::tuple{S("cmd_OKExists"), -1, 1100}}) {
        if (auto *w = find<QWidget>(name, index)) {
            // Converts twips to pixels, with at least 1 as divisor. At 15 twips per pixel, 2040
            // becomes 136, and cmd_OKExists, 1100 twips lower, lands at 209.
            const int y = qMax(1, m_state.ScreenTwipsPerPixelY);
            w->move(w->x(), (top + offset) / y);
        }
    }
    Check_Finished();
}

}  // namespace tallix::columns::wizard
