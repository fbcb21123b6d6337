/*
 * Builds the controls for sequence votes and copies what is entered in them to the vote being
 * edited. The iteration choices and the previous-winners panel sit on tab 2, the score boxes on
 * tab 3. Controls are found again by name and index, so the names given while building must match
 * those used in the handlers. Change handlers take a value while it is typed, and lost-focus
 * handlers settle blank or out-of-range text afterwards. The previous-winner routines that take a
 * form and a vote work on just those two, and the click handlers pass them this window's own.
 */
#include "columns/forms/SequenceSettings.h"

#include "columns/ColumnsState.h"
#include "columns/SequenceFiles.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/Prompt.h"
#include "common/Val.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace tallix::columns {

namespace {

// One row for each possible iteration, so this and kMaxIterations have to stay equal. It also
// bounds the index into the vote's SeriesWeightings.
constexpr int kWeightingRows = 9;
constexpr int kMaxIterations = 9;
// One box for each of the options 0 to 10.
constexpr int kScoreBoxes = 11;
constexpr qint32 kLightGrey = 0xC0C0C0;
const char *const kProgramTitle = "StyleSheet";

// Returns the control with its own type, so it can be created, named and kept in one expression.
// The name is what the handlers later find it by.
template<class T> T *named(T *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

}  // namespace

void SequenceSettings::build()
{
    buildIterations();
    buildPreviousWinners();
    buildScores();
}

void SequenceSettings::buildIterations()
{
    // Beside the vote kinds on a small tab: the choices in two columns, the weightings in a
    // list of their own that scrolls.
    QWidget *page = setup().tabPage(2);
    auto *frame = named(new QGroupBox(page), S("chainpollIterationsFrame"));
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);

    auto *count = new QWidget(frame);
    auto *countLayout = new QHBoxLayout(count);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->addWidget(new QLabel(S("Iterations"), count));
    auto *iterations = named(new QLineEdit(frame), S("chainpollIterationsText"));
    // Two characters still allow a number such as 12, which the change handler cuts to 9.
    iterations->setMaxLength(2);
    iterations->setFixedWidth(32);
    countLayout->addWidget(iterations);
    countLayout->addStretch(1);
    layout->addWidget(count, 0, 0);
    onChange(iterations, [this] { chainpollIterationsText_Change(); });
    onLostFocus(iterations, [this] { chainpollIterationsText_LostFocus(); });

    // The only option buttons of the frame, so they are one group.
    const char *const displayCaptions[] = {"Summary only", "Display by option", "Display by iteration"};
    // The index given to the handler is the value stored in the vote: 0 for the summary, 1 by
    // option, 2 by iteration. Row 0 of the grid holds the iteration count, so the buttons start
    // one row lower.
    for (int i = 0; i < 3; ++i) {
        auto *button
            = named(new QRadioButton(S(displayCaptions[i]), frame), controlName(S("sequenceDisplay"), i));
        layout->addWidget(button, 1 + i, 0);
        onClick(button, [this, i] { sequenceDisplay_Click(i); });
    }

    auto *label = named(new QLineEdit(S("Iteration"), frame), S("sequenceText"));
    label->setToolTip(S("Graph iteration label"));
    layout->addWidget(label, 0, 1);
    onChange(label, [this] { sequenceText_Change(); });

    auto *useWeightings = named(new QCheckBox(S("Use Weightings"), frame), S("chkSeriesWeightings"));
    layout->addWidget(useWeightings, 1, 1);
    onClick(useWeightings, [this] { chkSeriesWeightings_Click(); });

    auto *exclusive = named(new QCheckBox(S("Exclusive Selections"), frame), S("chkSeriesExclusive"));
    exclusive->setToolTip(S("Do not allow participants to select the same option more that once"));
    layout->addWidget(exclusive, 2, 1);
    onClick(exclusive, [this] { chkSeriesExclusive_Click(); });

    auto *requireAll = named(new QCheckBox(S("ONLY count full votes"), frame), S("chkChainpollRequireAll"));
    requireAll->setToolTip(S("Only include votes from participants which voted in all rounds"));
    layout->addWidget(requireAll, 3, 1);
    onClick(requireAll, [this] { chkChainpollRequireAll_Click(); });

    auto *weightings = named(new QGroupBox(S("Weightings"), frame), S("fraSeriesWeigthings"));
    auto *weightingsLayout = new QVBoxLayout(weightings);
    weightingsLayout->setContentsMargins(2, 2, 2, 2);
    auto *scroll = new QScrollArea(weightings);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rowsArea = new QWidget(scroll);
    auto *rows = new QGridLayout(rowsArea);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setVerticalSpacing(2);
    for (int i = 0; i < kWeightingRows; ++i) {
        // Captions count from 1 and control names from 0: the box with index 0 belongs to
        // "Iteration 1".
        auto *rowLabel = named(
            new QLabel(S("Iteration %1").arg(i + 1), rowsArea), controlName(S("lblIterationWeighting"), i));
        auto *box = named(new QLineEdit(S("1"), rowsArea), controlName(S("txtSeriesWeighting"), i));
        box->setFixedWidth(36);
        rows->addWidget(rowLabel, i, 0);
        rows->addWidget(box, i, 1);
        rowLabel->hide();
        box->hide();
        // Bound after the starting "1" is in the box, so building the page does not write
        // weightings into the vote.
        onChange(box, [this, i] { txtSeriesWeighting_Change(i); });
        onLostFocus(box, [this, i] { txtSeriesWeighting_LostFocus(i); });
    }
    // The empty row below the last one takes the spare height, so that a few visible rows stay
    // together at the top.
    rows->setRowStretch(kWeightingRows, 1);
    scroll->setWidget(rowsArea);
    weightingsLayout->addWidget(scroll);
    weightings->hide();
    layout->addWidget(weightings, 0, 2, 4, 1);
    layout->setColumnStretch(2, 1);

    // Set only from a loaded vote; never shown.
    auto *previous = named(new QCheckBox(S("Previous winners"), frame), S("chkChainpollPrevious"));
    previous->hide();
    onClick(previous, [this] { chkChainpollPrevious_Click(); });

    // The iterations box is hidden in its own right as well. Showing the frame does not bring it
    // back, so it has to be shown separately.
    frame->hide();
    iterations->hide();
    setup().tabLayout(2)->addWidget(frame);
}

void SequenceSettings::buildPreviousWinners()
{
    QWidget *page = setup().tabPage(2);
    auto *open = named(new QPushButton(S("Set previous winners options"), page), S("cmd_ChainpollPrevious"));
    // Stays hidden until PreviousWinnersClicked finds the tick box set.
    open->hide();
    // Beside the vote kind buttons when their frame is there.
    auto *kinds = form().find<QWidget>(S("Frame3"));
    if (kinds && kinds->layout())
        kinds->layout()->addWidget(open);
    else
        setup().tabLayout(2)->addWidget(open);
    onClick(open, [this] { cmd_ChainpollPrevious_Click(); });

    // Drawn over the tab when shown.
    auto *frame = named(new QGroupBox(S("Previous Winner(s) Options"), page), S("frame_ChainpollPrevious"));
    // The panel lies over the tab's other controls, which would show through without a filled
    // background. No layout of the page holds it, so placePreviousWinnersFrame gives it its size.
    frame->setAutoFillBackground(true);
    // Compact: the frame takes the tab's size, however small the window.
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(3);
    layout->addWidget(
        new QLabel(S("Please select the files which contain the previous winners."), frame), 0, 0, 1, 2);
    auto *list = named(new QListWidget(frame), S("List_ChainpollPrevious"));
    // Several files can be chosen at a time. The limit to one file in only-include mode is kept by
    // PreviousWinnerClicked and Opt_ChainpollIO_Click, not by the list.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumHeight(40);
    layout->addWidget(list, 1, 0, 3, 1);
    layout->setRowStretch(3, 1);
    const char *const selectCaptions[] = {"Select All", "De-select All"};
    for (int i = 0; i < 2; ++i) {
        auto *button
            = named(new QPushButton(S(selectCaptions[i]), frame), controlName(S("cmd_ChainpollSelect"), i));
        layout->addWidget(button, 1 + i, 1);
        onClick(button, [this, i] { cmd_ChainpollSelect_Click(i); });
    }
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) {
        List_ChainpollPrevious_Click(list->row(item));
    });
    onLostFocus(list, [this] { List_ChainpollPrevious_LostFocus(); });

    // Option buttons with the same parent exclude each other. A parent of their own keeps these
    // two apart from the highlight pair further down.
    auto *mode = new QWidget(frame);
    auto *modeLayout = new QHBoxLayout(mode);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    const char *const modeCaptions[] = {"Exclude Winners from ...", "Only Include Winners from ..."};
    const char *const modeTips[] = {"e.g. Filter", "e.g. Elections"};
    for (int i = 0; i < 2; ++i) {
        auto *button
            = named(new QRadioButton(S(modeCaptions[i]), mode), controlName(S("Opt_ChainpollIO"), i));
        button->setToolTip(S(modeTips[i]));
        modeLayout->addWidget(button);
        onClick(button, [this, i] { Opt_ChainpollIO_Click(i); });
    }
    // Excluding is the starting mode, in which the list may keep more than one file.
    form().find<QRadioButton>(S("Opt_ChainpollIO"), 0)->setChecked(true);
    layout->addWidget(mode, 4, 0, 1, 2);

    auto *winnersLabel = new QLabel(
        S("How many winners are there in the current vote? (Based on the winner(s) in the summary.)"), frame);
    winnersLabel->setWordWrap(true);
    layout->addWidget(winnersLabel, 5, 0);
    auto *winners = named(new QLineEdit(S("1"), frame), S("txt_ChainpollWinners"));
    winners->setFixedWidth(40);
    layout->addWidget(winners, 5, 1);
    // Bound once the box holds its "1", so the check against the vote's answer count does not run
    // while building.
    onChange(winners, [this] { txt_ChainpollWinners_Change(); });

    auto *excluded = new QGroupBox(S("Highlight or Remove Excluded items"), frame);
    auto *excludedLayout = new QHBoxLayout(excluded);
    excludedLayout->setContentsMargins(6, 2, 6, 2);
    const char *const highlightCaptions[] = {"Highlight", "Remove"};
    for (int i = 0; i < 2; ++i) {
        auto *button = named(
            new QRadioButton(S(highlightCaptions[i]), excluded), controlName(S("Opt_ChainpollHighlight"), i));
        excludedLayout->addWidget(button);
        onClick(button, [this, i] { Opt_ChainpollHighlight_Click(i); });
    }
    form().find<QRadioButton>(S("Opt_ChainpollHighlight"), 0)->setChecked(true);
    QWidget *colour = makeColourPatch(S("Fra_ChainpollHighlightColour"), excluded);
    excludedLayout->addWidget(colour);
    excludedLayout->addStretch(1);
    onMouseClick(colour, [this] { Fra_ChainpollHighlightColour_Click(); });
    layout->addWidget(excluded, 6, 0);

    auto *close = named(new QPushButton(S("Close"), frame), S("cmd_ChainpollPrevious_Close"));
    layout->addWidget(close, 6, 1, Qt::AlignBottom);
    onClick(close, [this] { cmd_ChainpollPrevious_Close_Click(); });

    frame->hide();
    // The patch's background is also the colour that the colour dialogue starts from, so it needs
    // a value before the first click.
    form().setBackColour(S("Fra_ChainpollHighlightColour"), -1, kLightGrey);
    // Lets eventFilter see the page being resized, as no layout would resize the panel with it.
    page->installEventFilter(this);
}

void SequenceSettings::buildScores()
{
    // The correct-answer settings place them beside their options.
    QWidget *page = setup().tabPage(3);
    // The starting score of 1 is set before the handler is bound, so the scores already in the
    // vote are left alone. The boxes start disabled.
    for (int i = 0; i < kScoreBoxes; ++i) {
        auto *score = named(new QLineEdit(S("1"), page), controlName(S("txtWeightedScore"), i));
        score->setAlignment(Qt::AlignRight);
        score->setFixedWidth(50);
        score->setEnabled(false);
        onChange(score, [this, i] { txtWeightedScore_Change(i); });
    }
}

bool SequenceSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == setup().tabPage(2))
        placePreviousWinnersFrame();
    // The event is passed on in each case, because the page still has to handle its own resize.
    return false;
}

void SequenceSettings::placePreviousWinnersFrame()
{
    auto *frame = form().find<QWidget>(S("frame_ChainpollPrevious"));
    QWidget *page = setup().tabPage(2);
    // The panel is a child of the page, so the page's own rectangle, which starts at 0,0, can be
    // used without converting coordinates.
    if (frame && page)
        frame->setGeometry(page->rect());
}

// ---- iterations and weightings --------------------------------------------------------------

void SequenceSettings::chainpollIterationsText_Change()
{
    auto &def = state().VoteDefinition;
    // Runs while the user types. ".6" rounds to 1 and is taken, while an empty box or "0" leaves
    // the last count in the vote until something usable is typed.
    const double v = val(form().text(S("chainpollIterationsText")));
    // A count that rounds to no iteration at all (".4") is not taken either.
    const qint64 whole = v > 0 ? roundHalfEven(v) : 0;
    if (whole < 1)
        return;
    // The cap at 1000 keeps the number within 16 bits before it is narrowed. The limit of 9
    // follows: "12" is stored as 9 and the box is rewritten to match.
    def.SequenceIterations = qint16(qMin<qint64>(whole, 1000));
    if (def.SequenceIterations > kMaxIterations) {
        def.SequenceIterations = kMaxIterations;
        form().setText(S("chainpollIterationsText"), -1, S("9"));
    }
    refreshPreview(false);
    // The number of visible weighting rows follows the count, but just while weightings are in
    // use; otherwise the group stays hidden.
    if (def.UseSeriesWeightings)
        showWeightingRows();
}

void SequenceSettings::chainpollIterationsText_LostFocus()
{
    // Settles what the change handler let pass: an empty box becomes "1", and so does ".6", which
    // was already counted as one iteration.
    if (val(form().text(S("chainpollIterationsText"))) < 1)
        form().setText(S("chainpollIterationsText"), -1, S("1"));
    if (val(form().text(S("chainpollIterationsText"))) > kMaxIterations)
        form().setText(S("chainpollIterationsText"), -1, S("9"));
}

// Shows the weightings group and its first rows, or hides them all. With 3 iterations the rows 0
// to 2 are visible; with shown false the row count makes no difference.
void SequenceSettings::ShowWeightingRows(SetupForm &target, bool shown, int rows)
{
    target.setVisible(S("fraSeriesWeigthings"), -1, shown);
    for (int i = 0; i < kWeightingRows; ++i) {
        target.setVisible(S("lblIterationWeighting"), i, shown && i < rows);
        target.setVisible(S("txtSeriesWeighting"), i, shown && i < rows);
    }
}

void SequenceSettings::showWeightingRows()
{
    ShowWeightingRows(form(), true, state().VoteDefinition.SequenceIterations);
}

void SequenceSettings::chkSeriesWeightings_Click()
{
    auto &def = state().VoteDefinition;
    def.UseSeriesWeightings = form().value(S("chkSeriesWeightings")) != 0;
    if (def.UseSeriesWeightings) {
        // A weighting is never 0: a row the vote has no weighting for takes the one its box
        // shows, so that what is saved is what was shown.
        for (int i = 0; i < kWeightingRows; ++i) {
            // A reference into the vote, so the assignment below changes the stored weighting
            // itself.
            double &weighting = def.SeriesWeightings[size_t(i)];
            // A stored weighting other than 0 is kept: 2.5 stays 2.5, while a 0 beside a box
            // showing "1" becomes 1. A box with 0 or no number in it is not taken.
            if (weighting == 0 && val(form().text(S("txtSeriesWeighting"), i)) > 0)
                weighting = val(form().text(S("txtSeriesWeighting"), i));
        }
    }
    // Clearing the tick hides the rows but leaves the weightings in the vote, so they are still
    // there when it is set again.
    ShowWeightingRows(form(), def.UseSeriesWeightings, def.SequenceIterations);
}

void SequenceSettings::txtSeriesWeighting_Change(int index)
{
    if (index < 0 || index >= kWeightingRows)
        return;
    auto &weighting = state().VoteDefinition.SeriesWeightings[size_t(index)];
    const QString text = form().text(S("txtSeriesWeighting"), index);
    // Text that is not a number is replaced by the weighting stored before it, and a negative
    // number loses its sign: "-2" becomes "2". An empty box is let through so the user can clear
    // it and type anew.
    if (!text.isEmpty() && !isNumeric(text))
        form().setText(S("txtSeriesWeighting"), index, doubleText(weighting));
    else if (val(text) < 0)
        form().setText(S("txtSeriesWeighting"), index, doubleText(-val(text)));
    // Read from the box again, since the lines above may have replaced its text.
    weighting = val(form().text(S("txtSeriesWeighting"), index));
}

void SequenceSettings::txtSeriesWeighting_LostFocus(int index)
{
    // A 0 is allowed while typing, so that 0.5 can begin with it. When the box is left, 0 or blank
    // turns into 1, as a weighting of 0 stands for one that is not set.
    if (val(form().text(S("txtSeriesWeighting"), index)) == 0)
        form().setText(S("txtSeriesWeighting"), index, S("1"));
}

// ---- display, exclusive selections, full votes ---------------------------------------------

void SequenceSettings::sequenceDisplay_Click(int index)
{
    state().VoteDefinition.SequenceDisplay = qint16(index);
    // The display choice affects the picture of the vote, so the preview is refreshed at once.
    refreshPreview(false);
}

void SequenceSettings::sequenceText_Change()
{
    state().VoteDefinition.SequenceText = form().text(S("sequenceText"));
}

void SequenceSettings::chkSeriesExclusive_Click()
{
    // Just the value 1 counts as ticked.
    state().VoteDefinition.SeriesExclusive = form().value(S("chkSeriesExclusive")) == 1;
}

void SequenceSettings::chkChainpollRequireAll_Click()
{
    state().VoteDefinition.SeriesRequireAll = form().value(S("chkChainpollRequireAll")) == 1;
}

// ---- previous winners -----------------------------------------------------------------------

void SequenceSettings::chkChainpollPrevious_Click()
{
    PreviousWinnersClicked(form(), state().VoteDefinition);
}

// Setting the tick shows the button that opens the panel and presses it, so the user goes straight
// to choosing files. Clearing it hides the button again and drops the files chosen so far, both in
// the list and in the vote.
void SequenceSettings::PreviousWinnersClicked(SetupForm &target, formats::VoteDefinition &def)
{
    if (target.value(S("chkChainpollPrevious")) == 1) {
        def.PreviousWinnersEnabled = true;
        target.setVisible(S("cmd_ChainpollPrevious"), -1, true);
        target.press(S("cmd_ChainpollPrevious"));
        if (auto *frame = target.find<QWidget>(S("frame_ChainpollPrevious")))
            frame->raise();
        return;
    }
    def.PreviousWinnersEnabled = false;
    target.setVisible(S("cmd_ChainpollPrevious"), -1, false);
    if (auto *list = target.find<QListWidget>(S("List_ChainpollPrevious"));
        list && !list->selectedItems().isEmpty())
        list->clearSelection();
    // The list of files keeps an empty first entry, the same shape that TakePreviousWinnerFiles
    // gives when nothing is selected. Chosen files start at index 1.
    def.PreviousWinnerFiles = QStringList{QString()};
}

void SequenceSettings::cmd_ChainpollPrevious_Click()
{
    // Sized before it is shown, because the page may not have been resized since the panel was
    // built.
    placePreviousWinnersFrame();
    form().setVisible(S("frame_ChainpollPrevious"), -1, true);
    if (auto *frame = form().find<QWidget>(S("frame_ChainpollPrevious")))
        frame->raise();
    auto *list = form().find<QListWidget>(S("List_ChainpollPrevious"));
    // Filled when it is still empty, so opening the panel again keeps the files and the selection
    // from last time.
    if (list && list->count() == 0)
        ListPreviousWinnerFiles(form(), state().PresentationFolder, state().VoteFilePath);
    // Disabled while the panel is open; the Close handler enables it again.
    form().setEnabled(S("cmd_ChainpollPrevious"), -1, false);
}

void SequenceSettings::cmd_ChainpollPrevious_Close_Click()
{
    form().setVisible(S("frame_ChainpollPrevious"), -1, false);
    form().setEnabled(S("cmd_ChainpollPrevious"), -1, true);
    // What the panel shows is what the vote keeps; a list never filled leaves the files alone.
    auto *list = form().find<QListWidget>(S("List_ChainpollPrevious"));
    if (list && list->count() > 0)
        List_ChainpollPrevious_LostFocus();
}

void SequenceSettings::ListPreviousWinnerFiles(
    SetupForm &target, const QString &presentationFolder, const QString &voteFilePath)
{
    auto *list = target.find<QListWidget>(S("List_ChainpollPrevious"));
    if (!list)
        return;
    // The qualified name reaches the function of the namespace, which this method of the same name
    // would otherwise hide. Names are added without clearing the list, so calling this on a filled
    // list would show them twice.
    for (const QString &name : columns::ListPreviousWinnerFiles(presentationFolder, voteFilePath))
        list->addItem(name);
}

void SequenceSettings::cmd_ChainpollSelect_Click(int index)
{
    SelectPreviousWinners(form(), state().VoteDefinition, index);
}

void SequenceSettings::SelectPreviousWinners(SetupForm &target, formats::VoteDefinition &def, int index)
{
    auto *list = target.find<QListWidget>(S("List_ChainpollPrevious"));
    if (!list)
        return;
    // Index 0 is "Select All"; any other index clears the selection, which is what
    // Opt_ChainpollIO_Click relies on when it presses button 1.
    if (index == 0)
        list->selectAll();
    else
        list->clearSelection();
    // The buttons take the focus from the list: the chosen files follow here as well.
    TakePreviousWinnerFiles(target, def);
}

void SequenceSettings::List_ChainpollPrevious_Click(int row)
{
    PreviousWinnerClicked(form(), state().VoteDefinition, row);
}

void SequenceSettings::PreviousWinnerClicked(SetupForm &target, formats::VoteDefinition &def, int row)
{
    auto *list = target.find<QListWidget>(S("List_ChainpollPrevious"));
    if (!list)
        return;
    // Only-include mode keeps one file.
    if (target.isChecked(S("Opt_ChainpollIO"), 1)) {
        // Each row but the clicked one is deselected. With rows 0 and 2 selected, a click that
        // selects row 4 leaves row 4 alone. The clicked row keeps the state the click gave it.
        for (int i = 0; i < list->count(); ++i) {
            if (i != row)
                list->item(i)->setSelected(false);
        }
    }
    TakePreviousWinnerFiles(target, def);
}

void SequenceSettings::List_ChainpollPrevious_LostFocus()
{
    TakePreviousWinnerFiles(form(), state().VoteDefinition);
}

void SequenceSettings::TakePreviousWinnerFiles(SetupForm &target, formats::VoteDefinition &def)
{
    auto *list = target.find<QListWidget>(S("List_ChainpollPrevious"));
    if (!list)
        return;
    // Rebuilt from the whole list each time, so a deselected file drops out. It begins with an
    // empty entry: rows 1 and 3 selected give three entries, the empty one and the two names in
    // list order.
    QStringList files{QString()};
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            files << list->item(i)->text();
    }
    def.PreviousWinnerFiles = files;
}

void SequenceSettings::Opt_ChainpollIO_Click(int index)
{
    auto *list = form().find<QListWidget>(S("List_ChainpollPrevious"));
    // Only-include mode allows one file. With several selected, the selection is cleared by
    // pressing "De-select All", and the user picks again; a single selected file is kept.
    if (index == 1 && list && list->selectedItems().size() > 1)
        form().press(S("cmd_ChainpollSelect"), 1);
}

void SequenceSettings::txt_ChainpollWinners_Change()
{
    CheckWinnerCount(form(), state().VoteDefinition, S(kProgramTitle));
}

void SequenceSettings::CheckWinnerCount(SetupForm &target, formats::VoteDefinition &def, const QString &title)
{
    // At least one winner can always be kept, so the box settles also without answers.
    const int most = qMax<int>(def.AnswerCount, 1);
    const double v = val(target.text(S("txt_ChainpollWinners")));
    if (v != 0) {
        if (v > most) {
            prompt().msgBox(S("Can not have more winners than items, check vote range"), Msg::OkOnly, title);
            target.setText(S("txt_ChainpollWinners"), -1, QString::number(most));
        }
    } else {
        target.setText(S("txt_ChainpollWinners"), -1, S("1"));
    }
    // Taken from the box after any correction, so the vote holds the number that is shown.
    def.PreviousWinnerCount = float(val(target.text(S("txt_ChainpollWinners"))));
}

void SequenceSettings::Opt_ChainpollHighlight_Click(int index)
{
    // The index is the stored value: 0 to highlight the excluded items, 1 to remove them.
    state().VoteDefinition.SeriesHighlightMode = qint16(index);
}

void SequenceSettings::Fra_ChainpollHighlightColour_Click()
{
    // The dialogue is given the patch's present colour. No choice leaves both the patch and the
    // vote as they were.
    const std::optional<qint32> chosen = chooseColour(form().backColour(S("Fra_ChainpollHighlightColour")));
    if (!chosen)
        return;
    // Patch and vote are set together, so the colour shown is the one that is saved.
    form().setBackColour(S("Fra_ChainpollHighlightColour"), -1, *chosen);
    state().VoteDefinition.SeriesHighlightColour = *chosen;
}

// ---- scores ---------------------------------------------------------------------------------

void SequenceSettings::txtWeightedScore_Change(int index)
{
    // Guards the index into WeightedScores, which covers the options 0 to 10. What the text means
    // for the score is left to ScoreBoxChanged.
    if (index < 0 || index >= kScoreBoxes)
        return;
    ScoreBoxChanged(form(), index, state().VoteDefinition.WeightedScores[size_t(index)]);
}

}  // namespace tallix::columns
