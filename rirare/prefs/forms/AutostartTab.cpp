/*
 * Builds the page of choices for a self-running vote and copies them between its controls and
 * PendingPreferences. build has to come first; fill then sets the controls and read takes their
 * state back into the same fields. connectAutostart adds two reactions: it refuses running by
 * category when there are no categories, and it shows or hides the warning about the last slide.
 * Nothing here changes the process, which is only looked at for its categories.
 */
#include "rirare/prefs/forms/AutostartTab.h"

#include "common/Prompt.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/store/MatrixTitle.h"

namespace tallix::rirare {

using namespace prefparts;

void AutostartTab::build(QTabWidget *tabs)
{
    // Parent for the option groups, which layouts do not adopt because they are not widgets.
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    auto *left = new QVBoxLayout;
    auto *runBy = new QVBoxLayout;
    frame(QStringLiteral("Run by..."), left, runBy);
    runByOption = options({QStringLiteral("Item list"), QStringLiteral("Assessment")}, runBy, owner);
    // With items A and B and two assessments, this order is A1, B1, A2, B2; the other option gives
    // A1, A2, B1, B2.
    runByOption->button(0)->setToolTip(
        QStringLiteral("Vote on assessment 1 for each item in the list followed by assessment 2 for each item"));
    runByOption->button(1)->setToolTip(QStringLiteral("Vote on assessment 1 and assessment 2 for the first item in "
                                                      "the list, assessment 1 & assessment 2 for the second item in "
                                                      "the list etc"));
    auto *categoryLayout = new QVBoxLayout;
    QGroupBox *frame33 = frame(QString(), runBy, categoryLayout);
    CheckrunByCategory = check(QStringLiteral("Run event by categories"), categoryLayout);
    button(QStringLiteral("Behaviours"), categoryLayout);
    // Hiding the frame takes the category box and the button with it. The box still exists, so
    // fill and read carry runByCategory through unchanged.
    hideControl(frame33);
    auto *finish = new QVBoxLayout;
    frame(QStringLiteral("On finishing..."), left, finish);
    onFinish = options({QStringLiteral("Return to PowerPoint"), QStringLiteral("Return to PowerPoint and go to next slide")},
        finish, owner);
    doOnFinishWarning = new QLabel(QStringLiteral(
        "If last slide in show then select Tools, Options,  End with black slide, or don't use this option."));
    // Without wrapping, this long sentence would force the whole column to the width of one line.
    doOnFinishWarning->setWordWrap(true);
    finish->addWidget(doOnFinishWarning);
    CheckAutoSave = check(QStringLiteral("Save process on start"), left);
    left->addStretch();
    grid->addLayout(left, 0, 0);

    auto *display = new QVBoxLayout;
    auto *displayFrame = frame(QStringLiteral("Display..."), nullptr, display);
    // The frame goes into the grid directly instead of a surrounding layout, so it takes the full
    // height of its cell beside the left column.
    grid->addWidget(displayFrame, 0, 1);
    runByShowListTitle = check(QStringLiteral("List title at start"), display);
    runByShowListBeforePolling = check(QStringLiteral("List before polling"), display);
    runByShowBarGraph = check(QStringLiteral("Display Distribution Graph after each vote"), display);
    CheckShowListItemIdentifier = check(QStringLiteral("Show list item identifier"), display);
    // The index is the link to PendingPreferences::resultsTable: fill and read copy by position,
    // so these four must keep the order item table, average, individual votes, cell colours.
    resultsTable[0] = check(QStringLiteral("Show results table after each item"), display);
    resultsTable[1] = check(QStringLiteral("Show average result"), display);
    resultsTable[2] = check(QStringLiteral("Show individual votes"), display);
    resultsTable[3] = check(QStringLiteral("Colour cells using chart colours"), display);
    runByShowSelectedBeforePolling = check(QStringLiteral("Show selected voting items before polling"), display);
    runByVoteItemsLeft = check(QStringLiteral("List items yet to vote"), display);
    // These two boxes are hidden but still hold their settings between fill and read; removing
    // them would leave both methods with null pointers.
    hideControl(runByShowSelectedBeforePolling);
    hideControl(runByVoteItemsLeft);
    display->addStretch();
    page(tabs, QStringLiteral("Autostart"), grid);
}

// Needs the controls from build. Where the handlers are already connected, a changed category box
// or finish option can set them off just as a click does.
void AutostartTab::fill(const PendingPreferences &s)
{
    setChecked(runByShowListTitle, s.showListTitle);
    setChecked(runByShowListBeforePolling, s.showListBeforePolling);
    setChecked(runByShowBarGraph, s.showBarGraph);
    setChecked(CheckShowListItemIdentifier, s.showItemIdentifier);
    for (int i = 0; i < 4; ++i)
        setChecked(resultsTable[size_t(i)], s.resultsTable[size_t(i)]);
    selectButton(runByOption, s.runBy);
    selectButton(onFinish, s.onFinish);
    setChecked(CheckAutoSave, s.saveOnStart);
    setChecked(runByShowSelectedBeforePolling, s.showSelectedBeforePolling);
    setChecked(runByVoteItemsLeft, s.listItemsYetToVote);
    setChecked(CheckrunByCategory, s.runByCategory);
}

// The process is captured by reference and must outlive the connections. Its categories are
// counted at each tick, so ones created while the window is open are taken into account.
void AutostartTab::connectAutostart(const RirareProcess &process, QWidget *window)
{
    // toggled also fires for changes made in code, so the check is not limited to clicks.
    QObject::connect(CheckrunByCategory, &QCheckBox::toggled, window, [this, &process, window](bool on) {
        // Category 0 holds the unallocated items: a process with no other has no categories.
        if (on && process.categories.size() <= 1) {
            const TopMostLift lift(window);
            prompt().msgBox(QStringLiteral("No categories have been created."), Msg::OkOnly | Msg::Information, kMatrixTitle);
            // Unticking fires toggled once more, this time with on false, so the handler does
            // nothing and the message is not repeated.
            CheckrunByCategory->setChecked(false);
        }
    });
    // Switching from the first option to the second reports (0, false) and (1, true). Only the
    // button turned on is acted on, so the order of the two reports does not matter. Until the
    // first such change the label stays as build left it.
    QObject::connect(onFinish, &QButtonGroup::idToggled, window, [this](int option, bool on) {
        if (on)
            doOnFinishWarning->setVisible(option == 1);
    });
}

// Writes only this tab's fields and leaves the rest of s alone, so several tabs can be read into
// one PendingPreferences.
void AutostartTab::read(PendingPreferences &s) const
{
    // Taken as it stands, even if it does not fit the other boxes; applyRunByRules settles what
    // the run-by choice leaves ticked.
    s.runBy = selectedButton(runByOption);
    s.runByCategory = CheckrunByCategory->isChecked();
    s.showListTitle = runByShowListTitle->isChecked();
    s.showListBeforePolling = runByShowListBeforePolling->isChecked();
    s.showBarGraph = runByShowBarGraph->isChecked();
    s.showItemIdentifier = CheckShowListItemIdentifier->isChecked();
    for (int i = 0; i < 4; ++i)
        s.resultsTable[size_t(i)] = resultsTable[size_t(i)]->isChecked();
    s.onFinish = selectedButton(onFinish);
    s.saveOnStart = CheckAutoSave->isChecked();
    s.showSelectedBeforePolling = runByShowSelectedBeforePolling->isChecked();
    s.listItemsYetToVote = runByVoteItemsLeft->isChecked();
}

}  // namespace tallix::rirare
