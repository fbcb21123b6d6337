/*
 * Runs the editor's last checks, saves the vote and ends the program. Command1_Click makes the
 * checks in turn, and each failed one returns false before a file is written. The vote file comes
 * first, then the group files that need its path, then the slide, and the end of the program last.
 * The slide and end steps go through replaceable hooks held in one static object, with the real
 * calls used where no hook is set.
 */
#include "columns/forms/SaveAndQuit.h"

#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/KeypadGroups.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/GroupSettings.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/comms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>

namespace tallix::columns {

namespace {

const QString kAppTitle = QStringLiteral("StyleSheet");
const QString kResultsDisplayFirst = QStringLiteral("Please set the results display before saving");

// The static is built on the first call, so hooks can be set or read at any time without depending
// on start-up order.
SaveAndQuitHooks &hooks()
{
    static SaveAndQuitHooks h;
    return h;
}

// A hook that is set takes the place of the real call. A failure of the real call goes to stderr
// and does not stop the caller, because the vote is already on disk by then.
void addVoteToSlide(const QString &fileName)
{
    if (hooks().addVoteToSlide) {
        hooks().addVoteToSlide(fileName);
        return;
    }
    QString error;
    if (!RunAddVoteToSlide(fileName, &error))
        std::fprintf(stderr, "Columns: AddVoteToSlide %s: %s\n", qPrintable(fileName), qPrintable(error));
}

void endColumns()
{
    if (hooks().end) {
        hooks().end();
        return;
    }
    ReleasePowerPointAndEnd(0);
}

void refuse(const QString &message)
{
    prompt().msgBox(message, Msg::Exclamation, kAppTitle);
}

}  // namespace

void setSaveAndQuitHooks(SaveAndQuitHooks h)
{
    hooks() = std::move(h);
}

bool Command1_Click(VoteSetup &setup)
{
    ColumnsState &state = setup.state();
    formats::VoteDefinition &def = state.VoteDefinition;

    // A mnemonic leaves the focus in the box being typed in: its leave handler commits it first.
    if (QWidget *focused = QApplication::focusWidget(); focused && setup.isAncestorOf(focused))
        focused->clearFocus();

    // An answer count of zero or below gives no pass, so a vote without answers skips this check.
    const int rows = qMin<int>(def.AnswerCount, kGroupRows);
    for (int i = 0; i < rows; ++i) {
        if (setup.isChecked(QStringLiteral("chk_group"), i)
            && setup.text(QStringLiteral("txt_group"), i).isEmpty()) {
            // The tab with the group boxes comes to the front first, so that the focus set after
            // the message lands in a box the user can see.
            setup.SSTab1()->setCurrentIndex(7);
            prompt().msgBox(QStringLiteral("Groups have been selected but not given a name."),
                Msg::Exclamation,
                QStringLiteral("tallix Group Naming Error"));
            if (auto *box = setup.find<QLineEdit>(QStringLiteral("txt_group"), i))
                box->setFocus();
            return false;
        }
    }

    if (const auto bad = setup.groupSettings().FirstUnusableGroupName()) {
        setup.SSTab1()->setCurrentIndex(7);
        // The caption of the row's tick box opens the message, so the user can tell which group is
        // meant.
        const auto *tick = setup.find<QAbstractButton>(QStringLiteral("chk_group"), bad->Row);
        prompt().msgBox(QStringLiteral("%1: %2").arg(tick ? tick->text() : QString(), bad->Problem),
            Msg::Exclamation,
            QStringLiteral("tallix Group Naming Error"));
        if (auto *box = setup.find<QLineEdit>(QStringLiteral("txt_group"), bad->Row))
            box->setFocus();
        return false;
    }

    // Built afresh on each save, so answers unticked since the last one do not linger. Option 10
    // is written as "x" to keep one character for each option: boxes 0, 3 and 10 ticked give
    // "03x". With the tab disabled the text stays empty.
    def.CorrectAnswers.clear();
    if (setup.SSTab1()->isTabEnabled(3)) {
        for (int i = 0; i <= 10; ++i) {
            const auto *box = setup.find<QAbstractButton>(QStringLiteral("chkCorrectAnswer"), i);
            if (box && box->isChecked() && box->isEnabled())
                def.CorrectAnswers += i == 10 ? QStringLiteral("x") : QString::number(i);
        }
    }

    if (def.VoteType == 6 && def.TextPositions.isEmpty()) {
        refuse(kResultsDisplayFirst);
        return false;
    }
    // A first rate box with a width of -1 counts as not yet laid out, the same as having no boxes
    // at all.
    if (def.VoteType == 7 && (def.RateBoxes.isEmpty() || def.RateBoxes.first().Width == -1)) {
        refuse(kResultsDisplayFirst);
        return false;
    }
    if (def.VoteKind == 1 && def.CountdownSeconds < 1) {
        refuse(QStringLiteral("Please enter a value for the countdown time"));
        return false;
    }
    if (def.VoteKind == 2 && def.SequenceIterations <= 0) {
        refuse(QStringLiteral("Must have at least one iteration for a sequence vote"));
        return false;
    }

    // The file holds the vote's own colours and font, whatever the colour scheme setting shows.
    setup.chartStyleSettings().RestoreOwnColoursAndFont();

    // SaveVoteFile has already told the user about a refusal or a failed write, so an empty path
    // just leaves the editor open.
    const QString path = SaveVoteFile(state, def.AnswerCount, false);
    if (path.isEmpty())
        return false;

    // The group files need the path of the saved vote, so they follow it. Their failure is
    // reported, but the vote stands and the rest of the sequence still runs.
    const formats::GroupSaveResult groups = setup.groupSettings().SaveGroups(path);
    if (!groups.ok)
        prompt().msgBox(
            QStringLiteral("The vote was saved, but its keypad groups could not all be saved.\r\n\r\n%1")
                .arg(groups.error),
            Msg::Exclamation,
            kAppTitle);

    DeleteStyleSheetActive(state.InstallFolder);
    // The path shown in the editor is preferred and the saved path stands in when that box is
    // empty. The slide is given the file name without its folder.
    const QString shown = setup.text(QStringLiteral("Text1"));
    addVoteToSlide(fileNameOf(shown.isEmpty() ? path : shown));
    endColumns();
    return true;
}

void bindSaveAndQuit(VoteSetup &setup)
{
    // The handler keeps a reference to the window, which must therefore live as long as the button
    // can be clicked.
    if (auto *button = setup.find<QAbstractButton>(QStringLiteral("Command1")))
        onClick(button, [&setup] { Command1_Click(setup); });
}

}  // namespace tallix::columns
