/*
 * Runs the set-up dialog of the individual quiz on top of the settings held in the quiz state.
 * OpenQuizSetup fills the offered votes first, then reads the set-up file into those settings and
 * has the form copy them into its controls. The check box and focus handlers write changes
 * straight back, while the vote list and the added texts are gathered when OK is pressed. The
 * layout editor works on the same settings, so a changed number of places resets the layout arrays
 * before it opens. OK goes on to the save only when the layout covers each place shown.
 */
#include "quiz/forms/QuizForm.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizVoteList.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizLayoutEditor.h"
#include "quiz/forms/QuizSetupSteps.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::quiz {

namespace {
const QString kTitle = QString::fromLatin1(kSetupTitle);
// 9060 by 4635 twips at 15 twips a pixel.
constexpr int kWidth = 604;
constexpr int kHeight = 309;

QLineEdit *numberBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    // Four characters keep a typed number at 9999 or below, which fits the qint16 fields of the
    // settings.
    box->setMaxLength(4);
    box->setFixedWidth(48);
    return box;
}

QCheckBox *checkBox(const QString &name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QListWidget *voteList(const QString &name, bool sorted, const QString &tip, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    // Several votes can be selected at once; the arrow buttons move them together, a double click
    // moves one.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(sorted);
    list->setToolTip(tip);
    list->setMouseTracking(true);
    return list;
}
}  // namespace

// The range and the two maximum boxes start from fixed values here (places 1 to 5, boxes clear). A
// loaded set-up reaches them later, through showSetup, because the file is read after the form is
// built.
QuizForm::QuizForm(Quiz &quiz, QWidget *parent)
    : setupforms::SetupDialog(quiz, QStringLiteral("QuizForm"),
          QStringLiteral("Quiz setup - display of highest scoring individual keypads"), QStringLiteral("Quiz Name:"), parent)
    , m_quiz(quiz)
    , m_makeMeTop(new QTimer(this))
{

    // Tab 0: the votes.
    auto *votes = new QWidget(m_tabs);
    m_list1 = voteList(QStringLiteral("List1"), true, QStringLiteral("Double click to add a vote to the votes in quiz"), votes);
    // Unsorted on purpose of order: the rows stay as they arrived, and ok() saves the votes in
    // that order. The list of available votes can be sorted because its order is not saved.
    m_list2 = voteList(QStringLiteral("List2"), false, QStringLiteral("Double click to remove a vote from the votes in quiz"), votes);
    const QStringList arrows{QStringLiteral(">>"), QStringLiteral("<<")};
    const QStringList arrowTips{QStringLiteral("Click to add a vote to the votes in quiz"),
        QStringLiteral("Click to remove a vote from the votes in quiz")};
    QFont arrowFont(QStringLiteral("MS Sans Serif"), 12);
    arrowFont.setBold(true);
    auto *arrowColumn = new QVBoxLayout;
    arrowColumn->addStretch();
    for (int i = 0; i < 2; ++i) {
        m_command1[i] = new QPushButton(arrows.at(i), votes);
        m_command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        m_command1[i]->setFont(arrowFont);
        m_command1[i]->setToolTip(arrowTips.at(i));
        m_command1[i]->setMouseTracking(true);
        m_command1[i]->installEventFilter(this);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        arrowColumn->addWidget(m_command1[i]);
    }
    arrowColumn->addStretch();
    auto *votesGrid = new QGridLayout(votes);
    votesGrid->addWidget(new QLabel(QStringLiteral("Votes available"), votes), 0, 0);
    votesGrid->addWidget(new QLabel(QStringLiteral("Votes in quiz"), votes), 0, 2);
    votesGrid->addWidget(m_list1, 1, 0);
    votesGrid->addLayout(arrowColumn, 1, 1);
    votesGrid->addWidget(m_list2, 1, 2);
    m_tabs->addTab(votes, QStringLiteral("Quiz setup"));
    // Mouse events of a list widget arrive at its viewport, so the filter has to sit there and
    // eventFilter compares against the viewports.
    for (QListWidget *list : {m_list1, m_list2})
        list->viewport()->installEventFilter(this);
    connect(m_list1, &QListWidget::itemDoubleClicked, this, &QuizForm::List1_DblClick);
    connect(m_list2, &QListWidget::itemDoubleClicked, this, &QuizForm::List2_DblClick);

    // Tab 1: the live display.
    auto *live = new QWidget(m_tabs);
    auto *display = new QGroupBox(QStringLiteral("Display"), live);
    m_label3 = new QLabel(QStringLiteral("Display keypads placed"), display);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label4 = new QLabel(QStringLiteral("to"), display);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_from = numberBox(QStringLiteral("txt_KeypadsStartFrom"), QStringLiteral("1"), display);
    m_to = numberBox(QStringLiteral("Text1"), QStringLiteral("5"), display);
    m_onlyMax = checkBox(QStringLiteral("chk_ShowOnlyMaxScorers"), QStringLiteral("Only Show Maximum Scores"), false, display);
    m_numberOfMax = checkBox(
        QStringLiteral("chk_ShowNumberOfMaxScorers"), QStringLiteral("Show Number Of Maximum Scorers"), false, display);
    auto *displayGrid = new QGridLayout(display);
    auto *range = new QHBoxLayout;
    range->addWidget(m_label3);
    range->addWidget(m_from);
    range->addWidget(m_label4);
    range->addWidget(m_to);
    range->addStretch();
    displayGrid->addLayout(range, 0, 0, 1, 2);
    // The score controls start at grid row 1; the two maximum boxes follow in row 4, so rows 1 to
    // 3 stay free for them. The fields are handed over as pointers into the quiz settings, which
    // therefore have to outlive the form.
    m_scores = setupforms::AddScoreControls(display, displayGrid, 1, ScoreFieldsOf(m_quiz.state().Settings));
    displayGrid->addWidget(m_onlyMax, 4, 0);
    displayGrid->addWidget(m_numberOfMax, 4, 1);
    // Spare height goes below the options, not between a caption and its box.
    displayGrid->setRowStretch(5, 1);

    m_finish = setupforms::MakeFinishFrame(live, m_quiz.state().Settings.OnFinish);
    m_finish.doOnFinishWarning->setVisible(false);
    m_autoStart = setupforms::MakeAutoStartFrame(live, m_quiz.state().Settings.AutoStart);

    auto *liveGrid = new QGridLayout(live);
    liveGrid->addWidget(display, 0, 0, 2, 1);
    liveGrid->addWidget(m_finish.frame, 0, 1);
    liveGrid->addWidget(m_autoStart.frame, 1, 1);
    m_tabs->addTab(live, QStringLiteral("Live display"));

    // The order of these texts gives each button its index, which Command2_Click switches on: 0
    // opens the layout editor, 1 saves, 2 cancels.
    const QStringList buttonTexts{QStringLiteral("Set &display"), QStringLiteral("&OK"), QStringLiteral("C&ancel")};
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        m_command2[i] = new QPushButton(buttonTexts.at(i), this);
        m_command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        m_command2[i]->setAutoDefault(false);
        connect(m_command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        buttons->addWidget(m_command2[i]);
    }
    layOut(buttons, QSize(kWidth, kHeight));

    m_makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
    m_makeMeTop->setInterval(200);
    connect(m_makeMeTop, &QTimer::timeout, this, &QuizForm::tmr_MakeMeTop_Timer);

    // A value set from code runs the handler as a change by the user does.
    for (QLineEdit *box : {m_from, m_to}) {
        // The filter brings the loss of focus to eventFilter, where the range is checked as a
        // whole; the signal below only cleans single characters while the text changes.
        box->installEventFilter(this);
        // setText sends textChanged again, so the handler calls itself once with the cleaned text;
        // the comparison ends that when cleaning changes nothing more.
        connect(box, &QLineEdit::textChanged, this, [box](const QString &text) {
            const QString kept = CleanNumberBoxText(text, false);
            if (kept != text)
                box->setText(kept);
        });
    }
    // toggled comes only when the state really changes, so setting a box to the state it already
    // has does not run its handler.
    connect(m_onlyMax, &QCheckBox::toggled, this, &QuizForm::chk_ShowOnlyMaxScorers_Click);
    connect(m_numberOfMax, &QCheckBox::toggled, this, &QuizForm::chk_ShowNumberOfMaxScorers_Click);
}

QuizForm::~QuizForm() = default;

// ---- load -----------------------------------------------------------------------------------

bool QuizForm::Form_Load()
{
    showFileName(m_quiz.state().QuizFile, QStringLiteral("quz"));
    m_tabs->setCurrentIndex(0);
    return FillOfferedVotes(m_quiz, m_list1, true);
}

// The names are appended to what the list already holds, since FillOfferedVotes does not clear it.
void QuizForm::AddVotesToList()
{
    FillOfferedVotes(m_quiz, m_list1, true);
}

// Fills the controls in an order that matters: the box for the number of maximum scorers forces
// other controls when it is on, so the single-maximum box and the range are set after it and end
// with the loaded values.
void QuizForm::showSetup(const QuizSetupLoad &load)
{
    // A copy, because setting the controls below runs handlers that write into the live settings
    // while the loaded values are still being read.
    const QuizSettings s = m_quiz.state().Settings;
    for (const QString &name : s.Votes) {
        m_list2->addItem(name);
        // A vote of the quiz leaves the available list, so it is not offered twice; letter case is
        // ignored in the match. A name that is not on offer still goes into the quiz list.
        // takeItem gives up ownership, hence the delete, and the loop stops at the first match.
        for (int i = 0; i < m_list1->count(); ++i) {
            if (m_list1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
                delete m_list1->takeItem(i);
                break;
            }
        }
    }
    m_scores.setShowScores(s.ShowScores != 0);
    // 0 selects the first option, and any other stored value the second.
    m_finish.select(s.OnFinish == 0 ? 0 : 1);
    // A state given by the load result wins over the setting. The next line stores the outcome
    // directly, so the setting agrees with the box even when setChecked changed nothing and sent
    // no signal.
    m_autoStart.CheckAutoStart->setChecked(load.autoStartChecked.value_or(s.AutoStart));
    m_quiz.state().Settings.AutoStart = m_autoStart.CheckAutoStart->isChecked();
    m_scores.chkUseWeightings->setChecked(s.UseWeightings != 0);
    m_numberOfMax->setChecked(s.ShowNumberOfMaxScorers);
    // Called by hand because setChecked sends no signal when the box is already in that state; the
    // dependent controls must be enabled or disabled either way.
    chk_ShowNumberOfMaxScorers_Click();
    m_onlyMax->setChecked(s.ShowOnlyMaxScorers);
    m_from->setText(QString::number(s.KeypadsStartFrom));
    // The box holds the last place, not the count, and both ends belong to the range: starting
    // from 3 with 5 shown gives 3 + 5 - 1 = 7.
    m_to->setText(QString::number(s.KeypadsStartFrom + s.KeypadsShown - 1));
    m_scores.txt_addtext[0]->setText(s.TextToAdd[0]);
    m_scores.txt_addtext[1]->setText(s.TextToAdd[1]);
}

// ---- the lists ------------------------------------------------------------------------------

void QuizForm::List1_DblClick()
{
    MoveVote(m_list1, m_list2, m_list1->currentRow());
}

void QuizForm::List2_DblClick()
{
    MoveVote(m_list2, m_list1, m_list2->currentRow());
}

// Index 0 moves votes into the quiz, 1 moves them back. Going downwards also keeps the rows still
// to be checked at their index when one is taken out: with rows 1 and 3 selected, row 3 goes first
// and row 1 is still row 1.
void QuizForm::Command1_Click(int index)
{
    QListWidget *from = index == 0 ? m_list1 : m_list2;
    QListWidget *to = index == 0 ? m_list2 : m_list1;
    // From the last to the first, so a selection arrives reversed.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected())
            MoveVote(from, to, i);
}

// Turns the arrow blue only when its source list has a selection, that is when a click would move
// something. List_MouseMove takes the colour away once the pointer is over a list.
void QuizForm::Command1_MouseMove(int index)
{
    const QListWidget *list = index == 0 ? m_list1 : m_list2;
    if (!list->selectedItems().isEmpty())
        m_command1[index]->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
}

void QuizForm::List_MouseMove()
{
    for (QPushButton *b : m_command1)
        b->setStyleSheet(QString());
}

// ---- the range of places --------------------------------------------------------------------

int QuizForm::first() const
{
    // Read from the box on each call, so a correction made with setText counts at once in the
    // lines after it.
    return BoxValue(m_from->text());
}

int QuizForm::last() const
{
    return BoxValue(m_to->text());
}

// Checks the range when the last place loses focus and corrects that box, leaving the first place
// alone. The count is stored after the correction, because PlacesShown reads both boxes again.
void QuizForm::Text1_LostFocus()
{
    QuizSettings &s = m_quiz.state().Settings;
    if (PlacesShown(first(), last()) > 99) {
        prompt().msgBox(QStringLiteral("Maximium of 99 keypads may be displayed"), Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Quiz setup"));
        // Both ends count, so first + 98 gives exactly 99 places: from 10 the last place becomes
        // 108.
        m_to->setText(QString::number(first() + 98));
    } else if (first() > last()) {
        // A range that runs backwards is reopened upwards from the first place: 10 to 3 becomes 10
        // to 15.
        m_to->setText(QString::number(first() + 5));
    }
    s.KeypadsShown = qint16(PlacesShown(first(), last()));
    ResetQuizLayoutArrays(s);
}

// The counterpart of Text1_LostFocus, which keeps the last place and corrects the first. It also
// stores KeypadsStartFrom; setDisplay() and ok() store only the count, so the setting follows the
// box through this handler.
void QuizForm::txt_KeypadsStartFrom_LostFocus()
{
    QuizSettings &s = m_quiz.state().Settings;
    if (PlacesShown(first(), last()) > 99) {
        prompt().msgBox(QStringLiteral("Maximium of 99 keypads may be displayed"), Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Quiz setup"));
        // The same limit counted back from the end: 1 to 150 becomes 52 to 150, which is 99
        // places.
        m_from->setText(QString::number(last() - 98));
    } else if (last() < first()) {
        // Goes five places back from the last one but never below 1: with a last place of 8 the
        // first becomes 3, with a last place of 4 it becomes 1.
        m_from->setText(last() - 5 > 0 ? QString::number(last() - 5) : QStringLiteral("1"));
    }
    s.KeypadsShown = qint16(PlacesShown(first(), last()));
    s.KeypadsStartFrom = qint16(first());
    ResetQuizLayoutArrays(s);
}

// ---- check boxes and options ----------------------------------------------------------------

void QuizForm::chk_ShowOnlyMaxScorers_Click()
{
    m_quiz.state().Settings.ShowOnlyMaxScorers = m_onlyMax->isChecked();
}

// While this is on, the options it overrides are cleared and greyed out, and the last place is set
// to 1. Switching it off enables them again but does not bring back their former values. The first
// place is left untouched and stays editable.
void QuizForm::chk_ShowNumberOfMaxScorers_Click()
{
    const bool on = m_numberOfMax->isChecked();
    m_quiz.state().Settings.ShowNumberOfMaxScorers = on;
    if (on) {
        // Setting the text does not move the focus, so KeypadsShown does not follow here; it is
        // taken over at the next focus loss, in setDisplay() or in ok().
        m_to->setText(QStringLiteral("1"));
        m_scores.showScoresCheckBox->setChecked(false);
        m_scores.chkUseWeightings->setChecked(false);
        m_onlyMax->setChecked(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_label3, m_label4, m_scores.showScoresCheckBox, m_scores.chkUseWeightings, m_onlyMax, m_to})
        w->setEnabled(!on);
}

void QuizForm::tmr_MakeMeTop_Timer()
{
    // Stopping the timer in its own handler makes it fire once for each start, 200 ms after the
    // form was shown again.
    m_makeMeTop->stop();
    raise();
    activateWindow();
}

// ---- the buttons ----------------------------------------------------------------------------

void QuizForm::Command2_Click(int index)
{
    switch (index) {
    case 0:
        setDisplay();
        break;
    case 1:
        ok();
        break;
    default:
        cancel();
        break;
    }
}

void QuizForm::setDisplay()
{
    QuizSettings &s = m_quiz.state().Settings;
    const int places = PlacesShown(first(), last());
    // The arrays are reset only for a changed count, so opening the editor again with the same
    // number of places keeps the layout made before.
    if (places != s.KeypadsShown) {
        s.KeypadsShown = qint16(places);
        ResetQuizLayoutArrays(s);
    }
    // The callback runs when the editor closes and uses this form, so the form has to stay alive
    // while the editor is open.
    OpenQuizLayoutEditor(m_quiz, this, QString::fromLatin1(kCallerQuizForm), SelectedSlideIndex(), [this] {
        show();
        m_makeMeTop->start();
    });
}

// Checks the count and the layout before anything is saved; a refusal leaves the dialog open. The
// count and texts go into the settings first, so they are stored even when a check then fails.
void QuizForm::ok()
{
    QuizSettings &s = m_quiz.state().Settings;
    s.KeypadsShown = qint16(PlacesShown(first(), last()));
    s.TextToAdd[0] = m_scores.txt_addtext[0]->text();
    s.TextToAdd[1] = m_scores.txt_addtext[1]->text();
    if (s.KeypadsShown < 1) {
        prompt().msgBox(QStringLiteral("Must display at least 1 keypad"), Msg::OkOnly, kTitle);
        m_to->setFocus();
        return;
    }
    // The layout needs a row for each place: 5 places with an empty layout are refused until the
    // display has been set.
    if (s.RowTextLayout.size() < s.KeypadsShown) {
        prompt().msgBox(QStringLiteral("Set display before saving"), Msg::OkOnly, kTitle);
        return;
    }
    forms::setClipboardText(QString());
    SetupSaveAsk ask;
    ask.caller = this;
    ask.ownName = m_lblQuizName->text();
    // A quiz without a name of its own is offered the default file name, and its empty ownName
    // means that replacing a file is always asked about.
    ask.proposed = ask.ownName.isEmpty() ? QString::fromLatin1(kDefaultQuizFile) : ask.ownName;
    ask.beforeWrite = [this, &s] {
        // Cleared first, so a second save after an unsuccessful one does not add the votes twice.
        s.Votes.clear();
        for (int i = 0; i < m_list2->count(); ++i)
            s.Votes << m_list2->item(i)->text();
        s.ShowScores = m_scores.showScoresCheckBox->isChecked() ? 1 : 0;
    };
    // Any outcome other than Saved keeps the dialog open, so the user can try again.
    if (SaveQuizSetupAndAttach(m_quiz, ask) != SetupSaved::Saved)
        return;
    leave();
}

bool QuizForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_to)
            Text1_LostFocus();
        else if (watched == m_from)
            txt_KeypadsStartFrom_LostFocus();
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == m_command1[0])
            Command1_MouseMove(0);
        else if (watched == m_command1[1])
            Command1_MouseMove(1);
        else if (watched == m_list1->viewport() || watched == m_list2->viewport())
            List_MouseMove();
    }
    // The filter only watches: the events go on to the boxes, buttons and lists as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- the mode -------------------------------------------------------------------------------

void OpenQuizSetup(Quiz &quiz)
{
    // Each early return comes before the form is shown. When Form_Load fails, FillOfferedVotes has
    // already told the user and ended the quiz, so nothing more is done here.
    QuizState &state = quiz.state();
    auto *form = new QuizForm(quiz);
    if (!form->Form_Load())
        return;
    // The set-up file is a file of the presentation folder, named bare.
    if (!isBareFileName(state.QuizFile)) {
        prompt().msgBox(QStringLiteral("Could not find ") + state.QuizFile, Msg::OkOnly, kTitle);
        quiz.EndQuizOnSlide();
        return;
    }
    const QuizSetupLoad load
        = LoadQuizSetup(findFileNoCase(state.PresentationFolder, state.QuizFile.trimmed()), state.PresentationFolder, state.Settings);
    if (load.problem) {
        prompt().msgBox(*load.problem, Msg::OkOnly | Msg::Exclamation, kTitle);
        quiz.EndQuizOnSlide();
        return;
    }
    // With no set-up found the controls keep the values the constructor gave them.
    if (load.found)
        form->showSetup(load);
    quiz.PositionFormOverPowerPoint(form, true);
    // A last place of 0 is replaced by the number of places, which is the same as the last place
    // when the range starts at 1.
    if (BoxValue(form->Text1()->text()) == 0)
        form->Text1()->setText(QString::number(state.Settings.KeypadsShown));
    form->raise();
    form->activateWindow();
}

}  // namespace tallix::quiz
