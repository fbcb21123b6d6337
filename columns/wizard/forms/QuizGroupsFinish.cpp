/*
 * Fills the quiz, groups and finish tabs of the wizard's answers page and handles their controls.
 * The answer rows are looked up by name and must already exist to be placed and connected. Quiz
 * choices are passed with the vote definition to shared helper functions, and the finish choice is
 * written straight to the vote. A group name is cleaned while it is typed and compared with the
 * presentation's folder when its box is left. If the file exists, a flag on the wizard makes tab
 * changes and focus events return to the groups tab, until OK is clicked or the box is left with a
 * name that raises no warning.
 */
#include "columns/wizard/forms/QuizGroupsFinish.h"

#include "columns/ColumnsState.h"
#include "columns/KeypadGroups.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/Dialogues.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/Prompt.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace tallix::columns::wizard {

namespace {

// Red is the low byte here, the reverse of a style sheet's order: 0x0000FF is the #ff0000 given to
// the OK button below.
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kYellow = 0x00FFFF;

// Holds the row number on each group name box. eventFilter() tells these boxes from the tab
// widgets by its presence.
const char *const kGroupRowProperty = "groupRow";

const QString kFinishNextNote = QStringLiteral("NOTE: If you are on the last slide in show either select "
                                               "Tools, Options,  End with blank slide, or only use "
                                               "return to PowerPoint.");
const QString kFinishHereNote
    = QStringLiteral("Graph will disappear and you will return to the current slide.");

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

void QuizGroupsFinish::build()
{
    buildQuizSettings();
    buildGroups();
    buildFinishOption();
    // The warning holds the presenter whichever way the pages are changed.
    for (QTabWidget *tabs : {wizard().SSTab_Master(), wizard().SSTab_Answers()}) {
        // A page change does not always move the focus, and focus can arrive without a page
        // change, so both are watched.
        connect(tabs, &QTabWidget::currentChanged, this, [this] { holdOnGroups(); });
        tabs->installEventFilter(this);
        tabs->tabBar()->installEventFilter(this);
    }
}

void QuizGroupsFinish::buildQuizSettings()
{
    Wizard &w = wizard();
    QWidget *page = w.answersPage(kQuizTab);
    auto *frame = namedControl<QGroupBox>(
        S("CorrectAnswerFrame"), S("(Only available for bar, column, pie and donut graph types)"), page);
    w.place(frame, 60, 0, 6075, 4200);
    // A new child is stacked above its existing siblings, so the frame is lowered to keep it from
    // covering controls already on the page.
    frame->lower();
    w.place(heading(S("Select Correct answer(s)"), page), 600, 210, 3900, 240);
    w.place(heading(S("Score"), page), 4620, 210, 900, 240);
    // The rows stand in the frame, below its headings.
    for (int i = 0; i < kAnswerBoxes; ++i) {
        // Rows are 330 apart and 315 high: row 0 starts at 480, row 1 at 810, leaving a gap of 15.
        const int top = 480 + 330 * i;
        if (auto *label = w.find<QWidget>(S("lbl_correctanswers"), i))
            w.place(label, 60, top, 420, 315);
        auto *check = w.find<QCheckBox>(S("chk_CorrectAnswers"), i);
        if (check) {
            w.place(check, 600, top, 3900, 315);
            onClick(check, [this, i] { chk_CorrectAnswers_Click(i); });
        }
        auto *score = w.find<QLineEdit>(S("txtWeightedScore"), i);
        if (score) {
            w.place(score, 4620, top, 900, 315);
            score->setAlignment(Qt::AlignRight);
            // Disabled until its answer is ticked; chk_CorrectAnswers_Click() makes the two agree.
            score->setEnabled(false);
            onChange(score, [this, i] { txtWeightedScore_Change(i); });
        }
    }

    auto *tickFrame = namedControl<QGroupBox>(S("Frame6"), S("Tick/check mark"), page);
    w.place(tickFrame, 60, 4260, 2520, 1320);
    // In the order the options show: 0, 2, 1.
    const struct
    {
        int index;
        const char *caption;
    } shows[] = {{0, "Don't display"}, {2, "Display automatically"}, {1, "Display on mouse click"}};
    for (int row = 0; row < 3; ++row) {
        // The name carries the option's index, not its row: the second row is showTick 2, and its
        // click passes 2.
        auto *option
            = namedControl<QRadioButton>(S("showTick"), shows[row].index, S(shows[row].caption), tickFrame);
        w.place(option, 120, 270 + 300 * row, 2340, 300);
    }
    w.setChecked(S("showTick"), 0, true);

    auto *by = namedControl<QGroupBox>(S("fra_CorrectAnswer"), S("Show correct answer by..."), page);
    w.place(by, 2640, 4260, 3495, 1320);
    const char *const styles[] = {"displaying a tick mark", "colouring the chart"};
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("opt_CorrectAnswer"), i, S(styles[i]), by);
        w.place(option, 120, 300 + 360 * i, 2640, 300);
    }
    w.setChecked(S("opt_CorrectAnswer"), 0, true);
    QLabel *tick = makeTickLabel(by);
    tick->setAlignment(Qt::AlignCenter);
    w.place(tick, 2790, 180, 690, 1080);
    w.setForeColour(S("theTick"), -1, kYellow);
    QWidget *swatch = makeColourPatch(S("fra_CorrectAnswerBarColour"), by);
    w.place(swatch, 2970, 540, 360, 270);
    w.setBackColour(S("fra_CorrectAnswerBarColour"), -1, kYellow);
    // The swatch and the tick share the same part of the frame. The tick shows at first because
    // the tick mark style is the default.
    swatch->hide();
    by->setEnabled(false);
    // Matches the default of not displaying a tick. A child disabled by itself stays disabled when
    // its parent is enabled, so enabling the frame again is not enough for these two.
    for (int i = 0; i < 2; ++i)
        w.setEnabled(S("opt_CorrectAnswer"), i, false);

    // Connected after the defaults are set, so setting them does not run the handlers and change
    // the vote.
    for (int i = 0; i < 3; ++i)
        onClick(w.find<QRadioButton>(S("showTick"), i), [this, i] { showTick_Click(i); });
    for (int i = 0; i < 2; ++i)
        onClick(w.find<QRadioButton>(S("opt_CorrectAnswer"), i), [this, i] { opt_CorrectAnswer_Click(i); });
    // Whichever of the two is showing opens the same colour choice.
    onMouseClick(tick, [this] { GetTickColour(); });
    onMouseClick(swatch, [this] { GetTickColour(); });
}

void QuizGroupsFinish::buildGroups()
{
    Wizard &w = wizard();
    QWidget *page = w.answersPage(kGroupsTab);
    auto *frame = namedControl<QGroupBox>(
        S("Frame1"), S("If this slide is to setup groups, then define the groups here"), page);
    w.place(frame, 60, 0, 6075, 6060);
    frame->lower();
    w.place(heading(S("Select to confirm as a group"), page), 600, 300, 2880, 270);
    w.place(heading(S("Suggested group file name"), page), 3600, 300, 2475, 270);
    for (int i = 0; i < kAnswerBoxes; ++i) {
        onClick(w.find<QCheckBox>(S("chk_group"), i), [this, i] { chk_group_Click(i); });
        if (auto *name = w.find<QLineEdit>(S("txt_group"), i)) {
            // Must be set for the filter installed next to treat the box as a group row.
            name->setProperty(kGroupRowProperty, i);
            name->installEventFilter(this);
            // textEdited reports only the user's edits. txt_group_Edited() calls setText() itself,
            // which would run it again if textChanged were used.
            connect(name, &QLineEdit::textEdited, this, [this, i] { txt_group_Edited(i); });
        }
    }

    // Below the last row; the answers' sub-page moves them there when it is entered.
    const int top = 960;
    const char *const switches[] = {"All On", "All Off"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QPushButton>(S("cmd_GroupOn"), i, S(switches[i]), page);
        w.place(button, 600 + 1200 * i, top, 1080, 375);
        onClick(button, [this, i] { cmd_GroupOn_Click(i); });
    }
    // No row counts as ticked yet, so there is nothing to switch off; chk_group_Click() keeps both
    // buttons up to date afterwards.
    w.setEnabled(S("cmd_GroupOn"), 1, false);

    auto *picture = new QLabel(page);
    picture->setObjectName(S("pct_WarnExits"));
    picture->setPixmap(picture->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    w.place(picture, 3000, top, 510, 510);
    auto *warning = new QLabel(page);
    warning->setObjectName(S("lbl_WarnExists"));
    warning->setWordWrap(true);
    w.place(warning, 3540, top, 2580, 1080);
    auto *ok = namedControl<QPushButton>(S("cmd_OKExists"), S("OK"), page);
    w.place(ok, 3540, top + 1100, 900, 375);
    w.setBackColour(S("cmd_OKExists"), -1, kRed);
    ok->setStyleSheet(S("QPushButton { background-color: #ff0000; border: 1px solid #808080; }"));
    onClick(ok, [this] { cmd_OKExists_Click(); });
    // Hidden until txt_group_LostFocus() finds a file of that name. The handlers reach the three
    // parts by their object names.
    for (QWidget *part :
        {static_cast<QWidget *>(picture), static_cast<QWidget *>(warning), static_cast<QWidget *>(ok)})
        part->hide();
}

void QuizGroupsFinish::buildFinishOption()
{
    Wizard &w = wizard();
    QWidget *page = w.answersPage(kFinishTab);
    auto *frame = namedControl<QGroupBox>(S("Frame7"), S("On finishing..."), page);
    w.place(frame, 120, 240, 5955, 2400);
    // The index in the name is the value stored in OnFinish, so the first option shown is 1 and
    // the second is 0.
    auto *next
        = namedControl<QRadioButton>(S("onFinish"), 1, S("Return to PowerPoint and go to NEXT slide"), frame);
    w.place(next, 240, 360, 5640, 300);
    auto *here
        = namedControl<QRadioButton>(S("onFinish"), 0, S("Return to PowerPoint at current slide"), frame);
    w.place(here, 240, 720, 5640, 300);
    auto *note = namedControl<QLabel>(S("doOnFinishWarning"), kFinishNextNote, frame);
    note->setWordWrap(true);
    w.place(note, 240, 1200, 5640, 900);
    // Agrees with the note's first text, and comes before the handlers are connected, so building
    // the page does not write OnFinish.
    next->setChecked(true);
    onClick(here, [this] { onFinish_Click(0); });
    onClick(next, [this] { onFinish_Click(1); });
}

// ---- correct answers ------------------------------------------------------------------------

void QuizGroupsFinish::chk_CorrectAnswers_Click(int index)
{
    // Only the box is enabled or disabled; the score in it stays.
    wizard().setEnabled(S("txtWeightedScore"), index, wizard().isChecked(S("chk_CorrectAnswers"), index));
}

void QuizGroupsFinish::txtWeightedScore_Change(int index)
{
    formats::VoteDefinition &def = state().VoteDefinition;
    // Scores are kept by the answer's key number.
    const int key = index + (def.StartFrom == 1 ? 1 : 0);
    if (key < 0 || key >= int(def.WeightedScores.size()))
        return;
    ScoreBoxChanged(wizard(), index, def.WeightedScores[size_t(key)]);
}

void QuizGroupsFinish::showTick_Click(int index)
{
    SetTickDisplay(wizard(), state().VoteDefinition, index);
}

void QuizGroupsFinish::opt_CorrectAnswer_Click(int index)
{
    SetCorrectAnswerStyle(wizard(), state().VoteDefinition, index);
}

void QuizGroupsFinish::GetTickColour()
{
    formats::VoteDefinition &def = state().VoteDefinition;
    // The choice starts from the tick's present colour, and a cancelled one changes nothing.
    const std::optional<qint32> chosen = ChooseColour(wizard(), def, wizard().foreColour(S("theTick")));
    if (chosen)
        SetTickColour(wizard(), def, *chosen);
}

// ---- groups ---------------------------------------------------------------------------------

void QuizGroupsFinish::chk_group_Click(int)
{
    Wizard &w = wizard();
    // The state is worked out afresh from all rows, so the clicked index is not needed. Rows after
    // the last one shown are not counted, since "All On" ticks those too.
    int last = -1;
    for (int i = 0; i < kAnswerBoxes; ++i) {
        if (w.isShown(S("chk_group"), i))
            last = i;
    }
    int ticked = 0;
    for (int i = 0; i <= last; ++i) {
        if (w.isChecked(S("chk_group"), i))
            ++ticked;
    }
    // With 4 rows shown, 2 ticks enable both buttons, 4 disable "All On" and 0 disable "All Off".
    // With no row shown, last is -1 and both are disabled.
    w.setEnabled(S("cmd_GroupOn"), 0, ticked != last + 1);
    w.setEnabled(S("cmd_GroupOn"), 1, ticked != 0);
}

void QuizGroupsFinish::cmd_GroupOn_Click(int index)
{
    Wizard &w = wizard();
    const bool on = index == 0;
    w.setEnabled(S("cmd_GroupOn"), 0, !on);
    w.setEnabled(S("cmd_GroupOn"), 1, on);
    // Covers every row, including those not shown.
    for (int i = 0; i < kAnswerBoxes; ++i)
        w.setChecked(S("chk_group"), i, on);
}

bool QuizGroupsFinish::txt_group_KeyPress(int, QChar key)
{
    // True lets the key through to the box; false makes eventFilter() swallow it.
    if (!IsRefusedGroupNameKey(key))
        return true;
    prompt().msgBox(InvalidGroupCharacterMessage(), Msg::OkOnly | Msg::Exclamation, S("Invalid Character"));
    return false;
}

void QuizGroupsFinish::txt_group_Edited(int index)
{
    auto *box = wizard().find<QLineEdit>(S("txt_group"), index);
    if (!box)
        return;
    const QString typed = box->text();
    // Catches what the key check does not see, such as pasted text.
    const QString clean = WithoutRefusedGroupNameKeys(typed);
    if (clean == typed)
        return;
    // The message depends on a refused key being present, not merely on the text having changed.
    const bool refusedKey = std::any_of(typed.begin(), typed.end(), IsRefusedGroupNameKey);
    // Counts the characters removed to the left of the cursor, before setText() moves it. If the
    // third character is refused and the cursor stands at 3, one is removed and the cursor goes to
    // 2.
    const int removedBefore = int(typed.left(box->cursorPosition()).size())
        - int(WithoutRefusedGroupNameKeys(typed.left(box->cursorPosition())).size());
    const int cursor = box->cursorPosition() - removedBefore;
    box->setText(clean);
    box->setCursorPosition(cursor);
    if (refusedKey)
        prompt().msgBox(
            InvalidGroupCharacterMessage(), Msg::OkOnly | Msg::Exclamation, S("Invalid Character"));
}

void QuizGroupsFinish::txt_group_LostFocus(int index)
{
    Wizard &w = wizard();
    const QString name = w.text(S("txt_group"), index);
    // The file the save would replace, as it is spelled in the folder.
    const std::optional<QString> path = SafeGroupFilePath(w.presentationDir(), name);
    // A name that yields no path counts as not existing, so it raises no warning.
    const bool exists = path && fileExists(findFileNoCase(w.presentationDir(), fileNameOf(*path)));
    // Set on each leave, so changing to a free name lifts the hold and hides the warning without a
    // click on OK.
    w.setGroupNameWarning(exists);
    if (exists) {
        w.setText(S("lbl_WarnExists"),
            -1,
            S("The file name (") + name
                + S(") you entered already exists, you may change the name, or if you leave it, the file "
                    "will be "
                    "overwritten."));
    }
    for (const char *part : {"lbl_WarnExists", "pct_WarnExits", "cmd_OKExists"})
        w.setVisible(S(part), -1, exists);
    // The name is kept even when the file exists, because the warning allows overwriting it.
    w.setGroupFileName(index, name);
}

void QuizGroupsFinish::cmd_OKExists_Click()
{
    Wizard &w = wizard();
    for (const char *part : {"lbl_WarnExists", "pct_WarnExits", "cmd_OKExists"})
        w.setVisible(S(part), -1, false);
    // Accepts the name as it stands and frees the pages. Leaving a name box again repeats the
    // check, so the warning can return.
    w.setGroupNameWarning(false);
}

void QuizGroupsFinish::holdOnGroups()
{
    Wizard &w = wizard();
    if (!w.groupNameWarning())
        return;
    // Changing a page here emits currentChanged and calls this method again. The index tests end
    // that: the inner call finds the master page right and corrects the sub-page, and the outer
    // call then has nothing left to do.
    if (w.SSTab_Master()->currentIndex() != kAnswersPage)
        w.SSTab_Master()->setCurrentIndex(kAnswersPage);
    if (w.SSTab_Answers()->currentIndex() != kGroupsTab)
        w.SSTab_Answers()->setCurrentIndex(kGroupsTab);
}

// ---- finishing ------------------------------------------------------------------------------

void QuizGroupsFinish::onFinish_Click(int index)
{
    // The note follows the choice, as only moving to the next slide needs the advice about the
    // last one.
    state().VoteDefinition.OnFinish = qint16(index);
    wizard().setText(S("doOnFinishWarning"), -1, index == 1 ? kFinishNextNote : kFinishHereNote);
}

bool QuizGroupsFinish::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant row = watched->property(kGroupRowProperty);
    if (row.isValid()) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Returning true keeps the refused key from the box. Keys without text, such as the
            // arrows, pass, and longer input is left to txt_group_Edited().
            if (key->text().size() == 1 && !txt_group_KeyPress(row.toInt(), key->text().at(0)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box, not the window (a message box, another program).
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Without this test, the invalid character message would itself start the file check
            // on a half-typed name.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                txt_group_LostFocus(row.toInt());
        }
        return WizardSection::eventFilter(watched, event);
    }
    // Reached only by the tab widgets and their bars, which carry no row number.
    if (event->type() == QEvent::FocusIn)
        holdOnGroups();
    return WizardSection::eventFilter(watched, event);
}

}  // namespace tallix::columns::wizard
