/*
 * Builds the vote type controls, the panel for previous winners and the start pause, and keeps the
 * shared VoteDefinition in step with them. The build methods create and wire the controls under
 * fixed names; the handlers look them up again by those names and write the definition at once.
 * Option3_Click is the hub: it stores the vote kind and then shows, hides, locks or unlocks
 * controls, many of them belonging to other sections. saving() collects the values that no handler
 * stores, such as the manual close tick and the weightings. During loading() a sequence hand-over
 * found through the clipboard can fill the wizard in advance.
 */
#include "columns/wizard/forms/VoteTypeOptions.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/SequenceSettings.h"
#include "columns/forms/SetupLoader.h"
#include "columns/wizard/SequenceHandOver.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "common/forms/Clipboard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace tallix::columns::wizard {

namespace {

namespace kind = formats::vote_kind;

// Size of the Option3 group. A button's index is also the value Option3_Click stores as VoteKind,
// so the order of the group must not change.
constexpr int kVoteTypes = 5;
constexpr int kPoll = 3;
// One row for each iteration up to kMaxIterations; raising one limit without the other would leave
// iterations without a weighting box.
constexpr int kWeightingRows = 9;
constexpr int kMaxIterations = 9;

// Chart kinds a sequence vote cannot be drawn as: the pies and donuts, text and rate.
bool refusesSequence(int chartKind)
{
    // Wizard::SSTab_Master_Click tests the same kinds to grey out the Sequence button, so the two
    // lists must change together. This test also covers a sequence that is selected from code.
    return chartKind == 0 || chartKind == 1 || chartKind == 13 || chartKind == 14
        || chartKind == formats::vote_type::Text || chartKind == formats::vote_type::Rate;
}

}  // namespace

QString VoteTypeOptions::countDownAdvice()
{
    return S("Time in seconds.\r\n\r\nMinimum\r\nsuggested timing:\r\n\r\n<500 keypads           20\r\n"
             "500 to 1,000 k'pads  25\r\n>1,000 keypads        30\r\nplus 2 secs per 100");
}

void VoteTypeOptions::build()
{
    buildVoteTypes(wizard().page(kVotingPage));
    buildPreviousWinners(wizard().page(kVotingPage));
    buildQuickStartPause(wizard().page(kOptionsPage));
}

// The frames for count down and sequence take the same rectangle beside the buttons. Option3_Click
// shows one of them or neither.
void VoteTypeOptions::buildVoteTypes(QWidget *page)
{
    Wizard &w = wizard();
    auto *frame = namedControl<QGroupBox>(S("Frame3"), S("Vote Type"), page);
    w.place(frame, 120, 120, 6135, 4080);
    const char *captions[kVoteTypes] = {"Count up", "Count down", "Sequence", "Poll", "Dynamic"};
    // "Poll" is never shown: "Dynamic" takes its row.
    const int rows[kVoteTypes] = {0, 1, 2, 3, 3};
    for (int i = 0; i < kVoteTypes; ++i) {
        auto *button = namedControl<QRadioButton>(S("Option3"), i, S(captions[i]), frame);
        // Poll and Dynamic both land on row 3, at 360 + 420 * 3 = 1620; this works because Poll is
        // hidden.
        w.place(button, 120, 360 + 420 * rows[i], 1470, 300);
        // The hidden button keeps its place in the group, so that Dynamic stays index 4 and the
        // stored kinds keep their meaning.
        if (i == kPoll)
            button->hide();
        // Checked before the handler is connected: the preselection must not run Option3_Click,
        // which reaches for controls that are not built yet.
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { Option3_Click(i); });
    }
    auto *open = namedControl<QPushButton>(S("cmd_ChainpollPrevious"), S("Set Previous Winners Options"), frame);
    w.place(open, 1620, 3540, 4395, 420);
    // Option3_Click shows this button for a sequence whose previous winners tick is set.
    open->hide();
    onClick(open, [this] { cmd_ChainpollPrevious_Click(); });

    auto *countDown = namedControl<QGroupBox>(S("countDownTimeFrame"), QString(), frame);
    w.place(countDown, 1620, 240, 4395, 3240);
    buildCountDown(countDown);
    countDown->hide();

    auto *sequence = namedControl<QGroupBox>(S("chainpollIterationsFrame"), QString(), frame);
    w.place(sequence, 1620, 240, 4395, 3240);
    buildSequence(sequence);
    sequence->hide();
}

// The time box and its advice are hidden one by one as well as with their frame, so Option3_Click
// has to show all three. The two ticks simply follow the frame.
void VoteTypeOptions::buildCountDown(QWidget *frame)
{
    Wizard &w = wizard();
    auto *seconds = new QLineEdit(S("20"), frame);
    seconds->setObjectName(S("countDownTextBox"));
    seconds->setMaxLength(2);
    w.place(seconds, 120, 300, 540, 330);
    seconds->hide();
    auto *advice = namedControl<QLabel>(S("countDownLabel"), S("Time in seconds."), frame);
    advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.place(advice, 840, 240, 3255, 2160);
    advice->hide();
    // This tick has no handler; saving() reads it.
    auto *manualClose = namedControl<QCheckBox>(S("chk_cdown_manual"), S("Manually close vote"), frame);
    w.place(manualClose, 120, 2520, 3960, 300);
    auto *manualStart = namedControl<QCheckBox>(S("chk_cdown_manualStart"), S("Manually start timer"), frame);
    w.place(manualStart, 120, 2850, 3960, 300);
    onClick(manualStart, [this] { chk_cdown_manualStart_Click(); });
}

void VoteTypeOptions::buildSequence(QWidget *frame)
{
    Wizard &w = wizard();
    auto *label = namedControl<QLabel>(S("lblIterations"), S("Iterations"), frame);
    w.place(label, 120, 300, 900, 300);
    auto *iterations = new QLineEdit(S("2"), frame);
    iterations->setObjectName(S("chainpollIterationsText"));
    // Two characters still allow 10 to 99; chainpollIterationsText_Change brings those down to 9.
    iterations->setMaxLength(2);
    w.place(iterations, 1020, 270, 420, 330);
    iterations->hide();
    onChange(iterations, [this] { chainpollIterationsText_Change(); });

    auto *iterationLabel = new QLineEdit(S("Iteration"), frame);
    iterationLabel->setObjectName(S("sequenceText"));
    iterationLabel->setToolTip(S("Graph iteration label"));
    w.place(iterationLabel, 1560, 270, 1200, 330);
    onChange(iterationLabel, [this] { sequenceText_Change(); });

    const char *displays[] = {"Summary only", "Display by option", "Display by iteration"};
    for (int i = 0; i < 3; ++i) {
        // The index of the button is the value stored as SequenceDisplay.
        auto *button = namedControl<QRadioButton>(S("sequenceDisplay"), i, S(displays[i]), frame);
        w.place(button, 120, 720 + 330 * i, 2400, 300);
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { sequenceDisplay_Click(i); });
    }

    // One row per tick box: its name, its caption and the member function its click runs. The
    // order of the rows is the order on screen.
    struct Tick
    {
        const char *name;
        const char *caption;
        void (VoteTypeOptions::*handler)();
    };
    const Tick ticks[] = {
        {"chkSeriesWeightings", "Use Weightings", &VoteTypeOptions::chkSeriesWeightings_Click},
        {"chkSeriesExclusive", "Exclusive Selections", &VoteTypeOptions::chkSeriesExclusive_Click},
        {"chkChainpollRequireAll", "ONLY count full votes", &VoteTypeOptions::chkChainpollRequireAll_Click},
        {"chkChainpollPrevious", "Enable previous winners", &VoteTypeOptions::chkChainpollPrevious_Click},
    };
    // The four boxes start at 1800, 2130, 2460 and 2790; the last ends at 3090, inside the frame's
    // height of 3240.
    int top = 1800;
    for (const Tick &t : ticks) {
        auto *box = namedControl<QCheckBox>(S(t.name), S(t.caption), frame);
        w.place(box, 120, top, 2640, 300);
        top += 330;
        // Copied out of the table because the click comes long after this method has returned,
        // when the table and the loop's reference are gone.
        const auto handler = t.handler;
        onClick(box, [this, handler] { (this->*handler)(); });
    }
    w.find<QCheckBox>(S("chkSeriesExclusive"))
        ->setToolTip(S("Do not allow participants to select the same option more that once"));
    w.find<QCheckBox>(S("chkChainpollRequireAll"))
        ->setToolTip(S("Only include votes from participants which voted in all rounds"));

    // One name with the vote editor's frame, so that both show their rows alike.
    auto *weightings = namedControl<QGroupBox>(S("fraSeriesWeigthings"), S("Weightings"), frame);
    w.place(weightings, 2790, 660, 1560, 2520);
    // The ninth row starts at 240 + 250 * 8 = 2240 and ends at 2480, just inside the frame's 2520;
    // a tenth would not fit.
    for (int i = 0; i < kWeightingRows; ++i) {
        auto *rowLabel
            = namedControl<QLabel>(S("lblIterationWeighting"), i, S("Iteration %1").arg(i + 1), weightings);
        w.place(rowLabel, 60, 240 + 250 * i, 1020, 240);
        auto *box = new QLineEdit(S("1"), weightings);
        box->setObjectName(controlName(S("txtSeriesWeighting"), i));
        w.place(box, 1080, 240 + 250 * i, 420, 240);
        // Rows start hidden. The weighting tick and the iteration count are passed to
        // ShowWeightingRows whenever either changes.
        rowLabel->hide();
        box->hide();
    }
    weightings->hide();
}

// The panel stands on the same page and in the same rectangle as the vote type frame. It is hidden
// at first, opened by cmd_ChainpollPrevious_Click and hidden again by its Close button.
void VoteTypeOptions::buildPreviousWinners(QWidget *page)
{
    Wizard &w = wizard();
    // Over the vote type frame when shown.
    auto *frame = namedControl<QGroupBox>(S("frame_ChainpollPrevious"), S("Previous Winner(s) Options"), page);
    // A child widget does not fill its background by default; without this the vote type controls
    // beneath would show through.
    frame->setAutoFillBackground(true);
    w.place(frame, 120, 120, 6135, 4080);
    auto *intro = new QLabel(S("Please highlight the files which contain the previous winners."), frame);
    intro->setWordWrap(true);
    w.place(intro, 120, 270, 5895, 300);
    auto *list = new QListWidget(frame);
    list->setObjectName(S("List_ChainpollPrevious"));
    // Several files can be highlighted together with Ctrl or Shift.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w.place(list, 120, 600, 3000, 1980);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) {
        List_ChainpollPrevious_Click(list->row(item));
    });
    onLostFocus(list, [this] { List_ChainpollPrevious_LostFocus(); });

    const char *modes[] = {"Exclude Winners from ...", "Only Include Winners from ..."};
    const char *tips[] = {"e.g. Filter", "e.g. Elections"};
    for (int i = 0; i < 2; ++i) {
        // Index 0 excludes the winners and index 1 admits only them; the index is stored as
        // PreviousWinnersMode.
        auto *button = namedControl<QRadioButton>(S("Opt_ChainpollIO"), i, S(modes[i]), frame);
        button->setToolTip(S(tips[i]));
        w.place(button, 3240, 600 + 360 * i, 2775, 300);
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { Opt_ChainpollIO_Click(i); });
    }
    const char *selects[] = {"Select All", "De-select All"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QPushButton>(S("cmd_ChainpollSelect"), i, S(selects[i]), frame);
        w.place(button, 3240, 1500 + 480 * i, 1695, 405);
        onClick(button, [this, i] { cmd_ChainpollSelect_Click(i); });
    }
    auto *winnersLabel = new QLabel(
        S("How many winners are there in the current vote? Based on the winner in the summary."), frame);
    winnersLabel->setWordWrap(true);
    w.place(winnersLabel, 120, 2700, 4800, 600);
    auto *winners = new QLineEdit(S("1"), frame);
    winners->setObjectName(S("txt_ChainpollWinners"));
    w.place(winners, 5040, 2790, 600, 330);
    onChange(winners, [this] { txt_ChainpollWinners_Change(); });
    auto *close = namedControl<QPushButton>(S("cmd_ChainpollPrevious_Close"), S("Close"), frame);
    w.place(close, 4560, 3480, 1455, 405);
    onClick(close, [this] { cmd_ChainpollPrevious_Close_Click(); });
    frame->hide();
}

void VoteTypeOptions::buildQuickStartPause(QWidget *page)
{
    Wizard &w = wizard();
    auto *frame = namedControl<QGroupBox>(S("Frame19"), S("Quick start pause"), page);
    w.place(frame, 120, 4200, 6135, 2520);
    auto *pause = namedControl<QCheckBox>(S("CheckAutoStart"), S("Pause"), frame);
    w.place(pause, 240, 360, 1080, 300);
    onClick(pause, [this] { CheckAutoStart_Click(); });
    auto *when = new QLabel(S("When selected tallix will not automatically start the voting process. This will allow "
                              "you to show slide builds and animations before starting the vote.\n"
                              "To start the vote once the animations are complete press the 'v' key."),
        frame);
    when->setWordWrap(true);
    when->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.place(when, 1440, 330, 4575, 1560);
    auto *deselect = new QLabel(
        S("Deselect this option if you want the vote to start immediately and you are not using slide builds."),
        frame);
    deselect->setWordWrap(true);
    deselect->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.place(deselect, 1440, 1920, 4575, 480);
}

void VoteTypeOptions::refreshPreview()
{
    wizard().RefreshSetupPreviewChart(false);
}

// Guarantees one run of the handler for a box wired to it. A line edit sends no change signal when
// it is given the text it already has, so in that case the handler is called directly; otherwise
// the signal runs it. Calling it in both cases would run it twice.
void VoteTypeOptions::setTextAndRun(const QString &name, const QString &text, void (VoteTypeOptions::*handler)())
{
    if (wizard().text(name) == text)
        (this->*handler)();
    else
        wizard().setText(name, -1, text);
}

// ---- vote type ------------------------------------------------------------------------------

void VoteTypeOptions::Option3_Click(int index)
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    // While a style sheet is read nothing may change yet; optionsApplied() clears the group so
    // that the later selection runs this again.
    if (w.loadingTemplate())
        return;

    // A sequence the chart cannot show is refused before anything changes: the type in force
    // comes back without its own steps running again.
    if (index == kind::Sequence && refusesSequence(def.VoteType)) {
        prompt().msgBox(S("Sequence vote is not valid for rate or pie votes."), Msg::OkOnly | Msg::Exclamation, QString());
        // The blockers live until the return, so putting the old button back sends no signal from
        // any button of the group.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (int i = 0; i < kVoteTypes; ++i) {
            if (auto *button = w.find<QRadioButton>(S("Option3"), i))
                quiet.push_back(std::make_unique<QSignalBlocker>(button));
        }
        // If no button could be checked for the stored kind, the group is left empty, so that the
        // refused Sequence does not stay selected.
        if (!w.setChecked(S("Option3"), def.VoteKind, true))
            w.clearOptions(S("Option3"), kVoteTypes);
        return;
    }

    // Undo the locks of the previous type first. Going from Dynamic to Count up, for example,
    // would otherwise leave the plotting choice and both Option5 buttons disabled.
    w.setEnabled(S("Option5"), 0, true);
    w.setEnabled(S("Option5"), 1, true);
    w.setEnabled(S("graphPlottingOptionButton"), 0, true);
    w.setEnabled(S("graphPlottingOptionButton"), 1, true);
    w.setEnabled(S("graphPlottingFrame"), -1, true);
    w.SSTab_Answers()->setTabEnabled(kQuizTab, true);
    w.SSTab_Answers()->setTabEnabled(kGroupsTab, true);

    // A vote read from a file (a style sheet, the vote of a chain) has its type already: its
    // time and iterations stay as read.
    const bool chosen = def.VoteKind != index;
    // Must come after the comparison above, since it overwrites the kind that was in force.
    def.VoteKind = qint16(index);

    const bool countDown = index == kind::CountDown;
    for (const char *name : {"countDownTimeFrame", "countDownTextBox", "countDownLabel"})
        w.setVisible(S(name), -1, countDown);
    if (countDown) {
        w.setText(S("countDownLabel"), -1, countDownAdvice());
        // Only a fresh choice gets the default. If the definition was already a count down when
        // the button is set, a time of 45 in the box stays 45.
        if (chosen)
            w.setText(S("countDownTextBox"), -1, S("20"));
    }

    if (index == kind::Sequence) {
        w.setChecked(S("showTick"), 0, true);
        // The quiz tab is locked for a sequence, so ticks for correct answers set earlier are
        // cleared here, where the user could no longer reach them.
        for (int i = 0; i <= 10; ++i)
            w.setChecked(S("chk_CorrectAnswers"), i, false);
        w.press(S("cmd_GroupOn"), 1);
        w.SSTab_Answers()->setTabEnabled(kQuizTab, false);
        w.SSTab_Answers()->setTabEnabled(kGroupsTab, false);
        if (w.isChecked(S("chkChainpollPrevious")))
            w.setVisible(S("cmd_ChainpollPrevious"), -1, true);
        w.setVisible(S("chainpollIterationsFrame"), -1, true);
        w.setVisible(S("chainpollIterationsText"), -1, true);
        // A fresh sequence starts with 2 iterations. The box is built with 2 as well, so a plain
        // setText might send no signal and leave SequenceIterations unset; hence the helper.
        if (chosen)
            setTextAndRun(S("chainpollIterationsText"), S("2"), &VoteTypeOptions::chainpollIterationsText_Change);
        else
            chainpollIterationsText_Change();
        w.setEnabled(S("Option2"), 0, false);
        w.setEnabled(S("Option5"), 1, false);
        w.setEnabled(S("Option5"), 0, false);
    } else {
        w.setVisible(S("cmd_ChainpollPrevious"), -1, false);
        w.setVisible(S("chainpollIterationsFrame"), -1, false);
        w.setVisible(S("chainpollIterationsText"), -1, false);
        // Option2 0 is not among the controls unlocked at the top, so this line alone lifts the
        // lock a sequence put on it.
        w.setEnabled(S("Option2"), 0, true);
        w.setEnabled(S("Option5"), 1, true);
    }

    // Comes after the branch above, which runs for Dynamic too and enables Option5 1 again.
    // Plotting is fixed to the first choice while its frame is locked.
    if (index == kind::Dynamic) {
        w.setEnabled(S("Option5"), 0, false);
        w.setEnabled(S("Option5"), 1, false);
        w.setEnabled(S("graphPlottingOptionButton"), 0, false);
        w.setEnabled(S("graphPlottingOptionButton"), 1, false);
        w.setChecked(S("graphPlottingOptionButton"), 0, true);
        w.setEnabled(S("graphPlottingFrame"), -1, false);
    }
    refreshPreview();
}

void VoteTypeOptions::chk_cdown_manualStart_Click()
{
    state().VoteDefinition.ManualStartTimer = wizard().isChecked(S("chk_cdown_manualStart"));
}

// The flag takes the Pause tick as it is: true means that Pause is ticked, whatever the field's
// name suggests.
void VoteTypeOptions::CheckAutoStart_Click()
{
    state().VoteDefinition.AutoStart = wizard().isChecked(S("CheckAutoStart"));
}

// ---- sequence options -------------------------------------------------------------------------

void VoteTypeOptions::chainpollIterationsText_Change()
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    // No lower limit here: the save refuses fewer than one iteration.
    qint64 iterations = roundHalfEven(val(w.text(S("chainpollIterationsText"))));
    // Typing 12 stores 9 and writes 9 into the box. That change runs this handler a second time
    // from within; the inner run finds 9, which is not above the limit, so it goes no deeper.
    if (iterations > kMaxIterations) {
        iterations = kMaxIterations;
        def.SequenceIterations = kMaxIterations;
        w.setText(S("chainpollIterationsText"), -1, S("9"));
    }
    def.SequenceIterations = qint16(iterations);
    refreshPreview();
    // The number of visible rows depends on the iterations, so it is brought up to date after the
    // new count is stored.
    if (def.UseSeriesWeightings)
        SequenceSettings::ShowWeightingRows(w, true, def.SequenceIterations);
}

void VoteTypeOptions::sequenceDisplay_Click(int index)
{
    state().VoteDefinition.SequenceDisplay = qint16(index);
    refreshPreview();
}

void VoteTypeOptions::sequenceText_Change()
{
    state().VoteDefinition.SequenceText = wizard().text(S("sequenceText"));
}

void VoteTypeOptions::chkSeriesWeightings_Click()
{
    formats::VoteDefinition &def = state().VoteDefinition;
    // Stored first, because the next call takes both its arguments from the definition.
    def.UseSeriesWeightings = wizard().isChecked(S("chkSeriesWeightings"));
    SequenceSettings::ShowWeightingRows(wizard(), def.UseSeriesWeightings, def.SequenceIterations);
}

void VoteTypeOptions::chkSeriesExclusive_Click()
{
    state().VoteDefinition.SeriesExclusive = wizard().isChecked(S("chkSeriesExclusive"));
}

void VoteTypeOptions::chkChainpollRequireAll_Click()
{
    state().VoteDefinition.SeriesRequireAll = wizard().isChecked(S("chkChainpollRequireAll"));
}

// ---- previous winners -------------------------------------------------------------------------

void VoteTypeOptions::chkChainpollPrevious_Click()
{
    SequenceSettings::PreviousWinnersClicked(wizard(), state().VoteDefinition);
}

// Opens the panel over the vote type frame and fills its list on the first opening.
void VoteTypeOptions::cmd_ChainpollPrevious_Click()
{
    Wizard &w = wizard();
    w.setVisible(S("frame_ChainpollPrevious"), -1, true);
    // Brings the panel above its siblings on the page, whatever order they were created in.
    if (auto *frame = w.find<QWidget>(S("frame_ChainpollPrevious")))
        frame->raise();
    w.setEnabled(S("cmd_ChainpollPrevious"), -1, true);
    auto *list = w.find<QListWidget>(S("List_ChainpollPrevious"));
    // Filled only while empty, so that opening the panel again keeps the files highlighted before.
    if (list && list->count() == 0) {
        // A presentation that was never saved has no folder; the folder kept in the state is used
        // instead.
        const QString folder = w.presentationDir().isEmpty() ? state().PresentationFolder : w.presentationDir();
        SequenceSettings::ListPreviousWinnerFiles(w, folder, state().VoteFilePath);
    }
}

void VoteTypeOptions::cmd_ChainpollPrevious_Close_Click()
{
    // The list loses the focus as the panel goes.
    List_ChainpollPrevious_LostFocus();
    wizard().setVisible(S("frame_ChainpollPrevious"), -1, false);
}

void VoteTypeOptions::cmd_ChainpollSelect_Click(int index)
{
    SequenceSettings::SelectPreviousWinners(wizard(), state().VoteDefinition, index);
}

void VoteTypeOptions::List_ChainpollPrevious_Click(int row)
{
    SequenceSettings::PreviousWinnerClicked(wizard(), state().VoteDefinition, row);
}

void VoteTypeOptions::List_ChainpollPrevious_LostFocus()
{
    SequenceSettings::TakePreviousWinnerFiles(wizard(), state().VoteDefinition);
}

void VoteTypeOptions::Opt_ChainpollIO_Click(int index)
{
    state().VoteDefinition.PreviousWinnersMode = qint16(index);
}

void VoteTypeOptions::txt_ChainpollWinners_Change()
{
    SequenceSettings::CheckWinnerCount(wizard(), state().VoteDefinition, QString());
}

// ---- the wizard's steps -----------------------------------------------------------------------

void VoteTypeOptions::loading()
{
    takeOverSequence();
}

bool VoteTypeOptions::takeOverSequence()
{
    Wizard &w = wizard();
    const QString folder = w.presentationDir().isEmpty() ? state().PresentationFolder : w.presentationDir();
    const std::optional<SequenceHandOver> handOver = FindSequenceHandOver(state().InstallFolder, forms::clipboardText(), folder);
    if (!handOver)
        return false;
    // Selected while the definition still has the kind 0 that Form_Load gave it. The handler
    // therefore writes the defaults of a new sequence ahead of the vote file's load, not after it.
    w.setChecked(S("Option3"), kind::Sequence, true);
    LoadVoteFileIntoEditor(state(), handOver->voteFile, false);
    w.setText(S("txt_question"), -1, handOver->question);
    for (int i = 0; i < handOver->answers.size(); ++i) {
        w.setText(S("txt_answer"), i, handOver->answers.at(i));
        // Setting a box from code takes no focus from it, and outside import mode its change alone
        // does not update the wizard's kept text. Both are therefore set.
        w.setAnswerText(i, handOver->answers.at(i));
    }
    w.SSTab_Master()->setCurrentIndex(kQuestionPage);
    return true;
}

void VoteTypeOptions::optionsApplied()
{
    // The vote type handler waited while the style sheet was read; the wizard selects the type
    // again afterwards, and from nothing selected that runs it.
    if (wizard().loadingTemplate())
        wizard().clearOptions(S("Option3"), kVoteTypes);
}

// Runs over values that have no handler of their own and reads some others once more, so that the
// definition matches the controls.
void VoteTypeOptions::saving()
{
    Wizard &w = wizard();
    formats::VoteDefinition &def = state().VoteDefinition;
    // For any kind but count down this is 0, even if the hidden tick is still set from an earlier
    // choice.
    def.ManualClose = def.VoteKind == kind::CountDown && w.isChecked(S("chk_cdown_manual")) ? 1 : 0;
    // The sequence fields of other vote kinds are left as they are.
    if (def.VoteKind != kind::Sequence)
        return;
    if (def.UseSeriesWeightings) {
        // With 3 iterations only entries 0 to 2 are written; the rest keep their values. The
        // second bound keeps the index within the rows that were built.
        for (int i = 0; i < def.SequenceIterations && i < kWeightingRows; ++i)
            def.SeriesWeightings[size_t(i)] = val(w.text(S("txtSeriesWeighting"), i));
    }
    def.SequenceText = w.text(S("sequenceText"));
    def.PreviousWinnersEnabled = w.isChecked(S("chkChainpollPrevious"));
    // Taken again here, so that the highlighted files are stored even if the panel was not closed
    // first.
    if (def.PreviousWinnersEnabled)
        SequenceSettings::TakePreviousWinnerFiles(w, def);
    def.PreviousWinnersMode = w.isChecked(S("Opt_ChainpollIO"), 1) ? 1 : 0;
    def.PreviousWinnerCount = float(val(w.text(S("txt_ChainpollWinners"))));
}

}  // namespace tallix::columns::wizard
