/*
 * Checks the two export dialogs from their opening state to the files they write, and the mouse
 * wheel hook. The fixture fills one workshop that the dialogs read when they are built, so tests
 * change the process or vote data first and construct the dialog afterwards. Message boxes and
 * file choosers are answered by a script queued before the click that raises them. Modal windows
 * are driven either by a replacement runner or by a timer that fires inside their event loop.
 * Runner and wheel hook are global, so they are put back after use.
 */
#include "common/forms/CellGrid.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/dataio/forms/DataForms.h"
#include "rirare/dataio/forms/ScrollMouseControl.h"
#include "rirare/dataio/forms/dataExport.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/MtxCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace tallix;
using namespace tallix::rirare;
using tallix::testing::ScopedPrompt;

namespace {

class DataForms : public rirare::testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        // The items are deliberately out of number order: position 0 is item 2 and position 1 is
        // item 1. This shows which export sorts the list and which one leaves it alone.
        addItems({2, 1, 3});
        for (RiskItem &item : process.items)
            item.identifierLetter = QString(QChar(u'A' + item.identifierIndex));
        process.assessments[0].label = QStringLiteral("1");
        // Position 0, which is item 2, has live results, and position 1, item 1, has postal ones.
        // Item 3 has neither.
        process.items[0].votedOnAssessment[0] = true;
        process.items[1].hasPostalVotes[0] = true;
        // Twenty characters, five more than the fifteen a check box shows, so the shortening and
        // the full tool tip can both be tested.
        process.ownerTypes = {{QStringLiteral("Twenty characters ab"), {}}};
        process.assignedOwnerType = 0;
        process.box3Caption = QStringLiteral("Mitigation actions agreed");
        process.useBox3 = 1;
        writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("1X2"))});
    }
};

TEST_F(DataForms, ExportDialogStartsFromTheProcessAndItsResults)
{
    // The first count at which the dialog excludes keypad answers by itself; 240 is still
    // accepted.
    vote.keypadCount = 241;
    dataExport dialog(workshop);
    // The list is put into item-number order first.
    EXPECT_EQ(process.items[0].itemNumber, 1);
    EXPECT_EQ(dialog.txtFileName()->text(), folder + QStringLiteral("risks"));
    EXPECT_NE(dialog.txtDate()->text(), QStringLiteral("0/0/0"));
    ASSERT_EQ(dialog.List1()->count(), 3);
    // Either kind of result is enough to tick an item; item 3, with none, starts unticked.
    EXPECT_EQ(dialog.List1()->item(0)->checkState(), Qt::Checked);  // item 1, postal results
    EXPECT_EQ(dialog.List1()->item(1)->checkState(), Qt::Checked);  // item 2, live results
    EXPECT_EQ(dialog.List1()->item(2)->checkState(), Qt::Unchecked);
    ASSERT_EQ(dialog.List2()->count(), 9);
    EXPECT_EQ(dialog.List2()->item(0)->text(), QStringLiteral("1: Likelihood"));
    EXPECT_EQ(dialog.List2()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.List2()->item(2)->checkState(), Qt::Unchecked);
    // "Mitigation actions agreed" is cut to its first fifteen characters.
    EXPECT_EQ(dialog.CheckBox(3)->text(), QStringLiteral("Mitigation acti"));
    EXPECT_TRUE(dialog.CheckBox(3)->isEnabled() && dialog.CheckBox(3)->isChecked());
    // Box 4 is not in use, so it is neither enabled nor ticked, in contrast to box 3.
    EXPECT_FALSE(dialog.CheckBox(4)->isEnabled() || dialog.CheckBox(4)->isChecked());
    EXPECT_TRUE(dialog.CheckExcludeKeypads()->isChecked());

    dialog.show();
    QTest::mouseClick(dialog.cmd_Options(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Frame5()->isVisible());
    EXPECT_EQ(dialog.CheckOwners()->text(), QStringLiteral("Twenty characte"));
    EXPECT_EQ(dialog.CheckOwners()->toolTip(), QStringLiteral("Twenty characters ab"));
    EXPECT_FALSE(dialog.fra_xlWarning()->isVisible());
    // The dialog started with this box ticked. The click unticks it, which asks for 241 keypad
    // columns and so brings up the warning.
    dialog.CheckExcludeKeypads()->click();
    EXPECT_TRUE(dialog.fra_xlWarning()->isVisible());
    EXPECT_TRUE(dialog.lbl_xlWarning()->text().startsWith(QStringLiteral("NOTE:  Excel only supports 250 columns. ")));
    QTest::mouseClick(dialog.Command5(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Frame5()->isVisible());
    // Closing the options panel keeps the choice made in it, in spite of the warning.
    EXPECT_FALSE(dialog.CheckExcludeKeypads()->isChecked());
}

// Text boxes 3 to 6 in both exports: a used box under the process's name for it (a new
// process's name where the process gives none), a box not used not offered and, in the results
// export, neither enabled nor ticked.
TEST_F(DataForms, BothExportsOfferTheUsedTextBoxesUnderTheirNames)
{
    // A caption of blanks counts as no name, so box 4 falls back to "4th text box". Box 5 has a
    // name but is not used, which shows that a name alone does not get a box offered.
    process.box4Caption = QStringLiteral("  ");
    process.box5Caption = QStringLiteral("Cost estimate");
    process.box6Caption.clear();
    process.useBox4 = 1;
    process.useBox5 = process.useBox6 = 0;
    struct Case
    {
        int box;
        bool offered;
        QString caption;
        QString tip;
    };
    const Case cases[] = {{3, true, QStringLiteral("Mitigation acti"), QStringLiteral("Mitigation actions agreed")},
        {4, true, QStringLiteral("4th text box"), QStringLiteral("4th text box")}, {5, false, {}, {}}, {6, false, {}, {}}};
    dataExport results(workshop);
    listExport items(workshop, {});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        for (QCheckBox *check : {results.CheckBox(c.box), items.CheckBox(c.box)}) {
            // Neither dialog is shown in this test, so isVisible would be false for every box.
            // isHidden tells whether the box itself was hidden.
            EXPECT_EQ(!check->isHidden(), c.offered) << check->window()->objectName().toStdString();
            if (c.offered) {
                EXPECT_EQ(check->text(), c.caption);
                EXPECT_EQ(check->toolTip(), c.tip);
            }
        }
        // Enabled and ticked are checked for the results export alone, as the item list export
        // makes no such promise for its text boxes.
        EXPECT_EQ(results.CheckBox(c.box)->isEnabled(), c.offered);
        EXPECT_EQ(results.CheckBox(c.box)->isChecked(), c.offered);
    }
}

TEST_F(DataForms, AFewKeypadsKeepTheirAnswersWithoutAWarning)
{
    // The highest count that raises no warning. Unticking the box, and then calling its handler
    // directly, must both leave the warning hidden.
    vote.keypadCount = 240;
    dataExport dialog(workshop);
    EXPECT_FALSE(dialog.CheckExcludeKeypads()->isChecked());
    dialog.CheckExcludeKeypads()->setChecked(true);
    dialog.CheckExcludeKeypads()->setChecked(false);
    dialog.CheckExcludeKeypads_Click();
    EXPECT_TRUE(dialog.fra_xlWarning()->isHidden());
}

TEST_F(DataForms, ExportButtonWritesTheChosenFileAndCloses)
{
    dataExport dialog(workshop);
    dialog.cmd_Export()->setText(QStringLiteral("Export to .CSV"));
    dialog.txtFileName()->setText(folder + QStringLiteral("report.CSV"));
    dialog.txtOrg()->setText(QStringLiteral("Acme"));
    {
        ScopedPrompt script;
        // An ending in capitals is not taken as the file's ending: "report.CSV" is written as
        // "report.CSV.csv".
        script.answerMsgBox(MsgResult::Ok, QStringLiteral("Data export to *report.CSV.csv completed."));
        QTest::mouseClick(dialog.cmd_Export(), Qt::LeftButton);
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(readText(QStringLiteral("report.CSV.csv")).startsWith(QStringLiteral("\"Organisation Name: Acme\"")));
}

// The workbook copies the list window's grid, colours included; No to the overwrite keeps the
// dialog open.
TEST_F(DataForms, WorkbookCopiesTheListWindowsGrid)
{
    QWidget list;
    // gridCopyOfWindow is handed only the window, so the grid has to be its child, under the
    // object name set here.
    auto *grid = new forms::CellGrid(&list);
    grid->setObjectName(QStringLiteral("Grid_Items"));
    grid->setCols(3);
    grid->setRows(3);
    const QStringList titles{QStringLiteral("ID"), QStringLiteral("Info"), QStringLiteral("Item Text")};
    for (int c = 0; c < 3; ++c)
        grid->setTextMatrix(0, c, titles[c]);
    grid->setTextMatrix(1, 0, QStringLiteral("B"));
    grid->setCellBackColour(1, 0, 0x00FF00);
    grid->setTextMatrix(1, 2, QStringLiteral("Item 1"));
    const GridCopy copy = gridCopyOfWindow(&list, process);
    ASSERT_EQ(copy.texts.size(), 3);
    EXPECT_EQ(copy.texts[0][2], QStringLiteral("Item Text"));
    EXPECT_EQ(copy.texts[1][0], QStringLiteral("B"));
    EXPECT_EQ(copy.colour(1, 0), 0x00FF00);
    // A cell without a colour of its own reads as 0.
    EXPECT_EQ(copy.colour(1, 2), 0);

    const QString target = folder + QStringLiteral("book.xlsx");
    // The file must exist before the export, or the question about overwriting would not come.
    ASSERT_TRUE(writeWholeFile(target, QStringLiteral("old")));
    dataExport dialog(workshop, &list);
    dialog.cmd_Export()->setText(QStringLiteral("Export to Excel"));
    // The ending follows the chosen kind of export: with the Excel caption "book.csv" becomes
    // "book.xlsx", the file that is already there.
    dialog.txtFileName()->setText(folder + QStringLiteral("book.csv"));
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::No, QStringLiteral("*book.xlsx already exists*"));
        dialog.cmd_Export_Click();
    }
    // Rejected is also the value a dialog has before it is finished, so this says that the export
    // did not accept it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(readText(QStringLiteral("book.xlsx")), QStringLiteral("old"));
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::Yes, QStringLiteral("*book.xlsx already exists*"));
        // The same dialog is used a second time, which works only because the refused overwrite
        // left it open.
        dialog.cmd_Export_Click();
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto book = workbook::Workbook::Open(target);
    ASSERT_TRUE(book);
    // Under the date row.
    EXPECT_EQ(book->Worksheets(1)->Cells(2, 3).Value(), QVariant(QStringLiteral("Item Text")));
}

TEST_F(DataForms, NoResultsFileMeansNothingToExport)
{
    // The fixture wrote this file, so it has to be removed. The message then takes the place of
    // the dialog, and the call returns without a window to close.
    QFile::remove(folder + QStringLiteral("votes.rec"));
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("No data to export"));
    menuExportData_Click(workshop, nullptr, 1);
}

TEST_F(DataForms, BothWindowsAreRegisteredByTheirFormNames)
{
    FormRegistry registry;
    installDataForms(registry, workshop);
    EXPECT_TRUE(registry.has(Form::DataExport));
    EXPECT_TRUE(registry.has(Form::ListExport));
    // The list export opens through the modal runner.
    int shown = 0;
    // The replacement runner gets the dialog instead of showing it, so the test does not wait for
    // a user. It checks the window by its object name and reports it as cancelled.
    setModalRunner([&shown](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("listExport"));
        ++shown;
        return int(QDialog::Rejected);
    });
    // Opening counts as a success although the dialog was cancelled: the result says that the form
    // was found and run.
    EXPECT_TRUE(registry.open(Form::ListExport, nullptr));
    // The runner refers to the local counter, so it must be taken out before this function ends.
    setModalRunner({});
    EXPECT_EQ(shown, 1);
}

// Opened through the registry as the list window opens it: the modal dialog takes the presenter's file
// name and writes the comma-separated file.
TEST_F(DataForms, TheRegisteredOpenerRunsTheExportModally)
{
    QHash<Form, DataFormOpener> openers;
    // This form of the call hands each opener to a callback, so the test can keep them and call
    // one with its own options.
    installDataForms([&openers](Form form, DataFormOpener opener) { openers.insert(form, opener); }, workshop);
    QWidget list;
    list.show();
    bool driven = false;
    // Should the dialog not come, this ends its wait.
    QTimer::singleShot(10000, &list, [] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->reject();
    });
    // The opener below does not return until the dialog is finished. This callback therefore waits
    // in the queue and runs in the dialog's own event loop, where the active modal widget is the
    // export dialog.
    QTimer::singleShot(0, &list, [&] {
        auto *dialog = qobject_cast<dataExport *>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the callback, not the test. The flag set further
        // down tells the test whether the steps were reached.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->cmd_Export()->text(), QStringLiteral("Export to .CSV"));
        dialog->txtFileName()->setText(folder + QStringLiteral("road"));
        dialog->txtMtg()->setText(QStringLiteral("Review"));
        driven = true;
        dialog->cmd_Export()->click();
    });
    // Queued after the timers but still in time: they cannot fire until the opener starts an event
    // loop.
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Data export to *road.csv completed."));
    // Index 1 selects the comma-separated form, which the callback confirms by the button's
    // caption.
    openers.value(Form::DataExport)(&list, {{kDataExportIndex, 1}});
    EXPECT_TRUE(driven);
    EXPECT_TRUE(readText(QStringLiteral("road.csv")).contains(QStringLiteral("\r\n\"Meeting Name: Review\"\r\n")));
}

TEST_F(DataForms, ListFormChoiceClearsTheFieldsItCannotUse)
{
    listExport dialog(workshop, {});
    // The dialog is not shown yet, so the question is whether the box would be visible once the
    // dialog is.
    EXPECT_TRUE(dialog.CheckBox(3)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.CheckBox(4)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.CheckOwners()->text(), QStringLiteral("Twenty characte"));
    dialog.show();
    QTest::mouseClick(dialog.Opt_LIText(0), Qt::LeftButton);
    for (QCheckBox *box : {dialog.CheckId(), dialog.CheckOwners(), dialog.CheckSublist()})
        EXPECT_FALSE(box->isChecked() || box->isEnabled());
    QTest::mouseClick(dialog.Opt_LIText(1), Qt::LeftButton);
    // Going back to the other form enables the three boxes again but does not restore their ticks.
    for (QCheckBox *box : {dialog.CheckId(), dialog.CheckOwners(), dialog.CheckSublist()})
        EXPECT_TRUE(!box->isChecked() && box->isEnabled());

    // Notes and the 3rd box together are two fields.
    dialog.CheckBox(3)->setChecked(true);
    // Notes are already ticked from the start, so the 3rd box makes two areas, and this form
    // accepts exactly one.
    QTest::mouseClick(dialog.Opt_LIText(0), Qt::LeftButton);
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::Ok, QStringLiteral("You may only select ONE item\r\nto be imported*"));
        dialog.Command2_Click();
    }
    // With both ticks gone nothing is left to export, and the second refusal has a message of its
    // own.
    dialog.CheckNotes()->setChecked(false);
    dialog.CheckBox(3)->setChecked(false);
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::Ok, QStringLiteral("You have not selected a list area to export."));
        dialog.Command2_Click();
    }
}

TEST_F(DataForms, OwnerAndSublistChoicesAreOfferedOnlyWithTheirTypes)
{
    // Without root cause types the sublist box must stay hidden and unticked in both passes, so
    // the owner box is seen to depend on the owner types alone.
    process.rootCauseTypes.clear();
    for (const bool ownerTypes : {true, false}) {
        SCOPED_TRACE(ownerTypes ? "owner types" : "no types");
        if (!ownerTypes)
            process.ownerTypes.clear();
        // Both dialogs are built anew in each pass, because the types were changed between the
        // passes and are read at construction.
        dataExport results(workshop);
        listExport items(workshop, {});
        const std::pair<QDialog *, std::pair<QCheckBox *, QCheckBox *>> dialogs[] = {
            {&results, {results.CheckOwners(), results.CheckSublist()}},
            {&items, {items.CheckOwners(), items.CheckSublist()}}};
        for (const auto &[dialog, boxes] : dialogs) {
            const auto [owners, sublist] = boxes;
            EXPECT_EQ(owners->isHidden(), !ownerTypes) << dialog->objectName().toStdString();
            EXPECT_EQ(owners->isChecked(), ownerTypes) << dialog->objectName().toStdString();
            EXPECT_TRUE(sublist->isHidden() && !sublist->isChecked()) << dialog->objectName().toStdString();
        }
    }
}

TEST_F(DataForms, TopNumberStaysWithinTheList)
{
    listExport dialog(workshop, {});
    dialog.show();
    dialog.Text1()->setFocus();
    // Entering the number box selects the third option by itself. Focus arrives only once the
    // window is active, so the check is repeated for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.Option1(2)->isChecked(), 5000);
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::Ok, QStringLiteral("Number of items in list = 3"));
        // The list has three items, so 7 is reported and cut to 3 while the text is being set.
        dialog.Text1()->setText(QStringLiteral("7"));
    }
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("3"));
    // Below the range the number becomes 1 without a message; no reply is queued for one.
    dialog.Text1()->setText(QStringLiteral("0"));
    EXPECT_EQ(dialog.Text1()->text(), QStringLiteral("1"));
}

TEST_F(DataForms, ListExportWritesTheTextFile)
{
    listExport dialog(workshop, {});
    // Owners and sublists are left out so that an item's lines hold only its identifier, text and
    // notes.
    dialog.CheckOwners()->setChecked(false);
    dialog.CheckSublist()->setChecked(false);
    const QString target = folder + QStringLiteral("list.txt");
    ScopedPrompt script;
    script.answerSaveFile(target, QStringLiteral("Export notes ONLY"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("List exported to: *list.txt"));
    dialog.Command2_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Item 2 comes first with the letter A: unlike the results export, the list export keeps the
    // process's own order.
    EXPECT_TRUE(readText(QStringLiteral("list.txt")).startsWith(QStringLiteral("A: Item 2\r\nNotes: None\r\n\r\n")));
}

// Onto an existing process file: asked first, then the current list is written there and the
// open process, unsaved changes included, stays as it is.
TEST_F(DataForms, ExportOntoAProcessFileKeepsTheOpenProcess)
{
    const QString target = folder + QStringLiteral("other.mtx");
    RirareProcess other;
    other.items = {RiskItem{}};
    other.items[0].text = QStringLiteral("Other item");
    // The target is a valid process file with a single item, so finding three items in it later
    // proves that it was replaced.
    ASSERT_TRUE(saveProcessFile(other, target, {}));
    process.items[0].text = QStringLiteral("Unsaved change");
    // A full copy taken after the unsaved change, so the comparison below covers the whole process
    // and not just the edited text.
    const RirareProcess before = process;
    listExport dialog(workshop, {});
    {
        ScopedPrompt script;
        // Four prompts in the order they come: the whole list, the target, the overwrite, the
        // confirmation.
        script.answerMsgBox(MsgResult::Yes, QStringLiteral("This will export the entire list. Would you like to continue?"))
            .answerSaveFile(target, QStringLiteral("Export to"))
            .answerMsgBox(MsgResult::Yes, QStringLiteral("*other.mtx already exists. Do you want to overwrite it?"))
            .answerMsgBox(MsgResult::Ok, QStringLiteral("List exported to: *other.mtx"));
        dialog.Command1_Click();
    }
    EXPECT_EQ(process, before);
    RirareProcess read;
    ASSERT_EQ(loadProcessFile(read, target, {}), LoadResult::Loaded);
    ASSERT_EQ(read.items.size(), 3);
    // The text never saved to the process's own file is in the export, so the list comes from
    // memory and not from disk.
    EXPECT_EQ(read.items[0].text, QStringLiteral("Unsaved change"));

    listExport again(workshop, {});
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("This will export*"))
        .answerSaveFile(std::nullopt)
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Error exporting: "));
    again.Command1_Click();
}

class WheelHook : public ::testing::Test
{
protected:
    // The hook is shared by the whole program, so it is released after each test, even one that
    // stopped early.
    void TearDown() override { UnhookMouseWheel(); }

    static void turn(QWidget *widget, int delta)
    {
        // The first point is inside the widget and the second on the screen. The event carries
        // Shift and no mouse button, and sendEvent delivers it before this helper returns.
        QWheelEvent event(QPointF(5, 5), QPointF(105, 205), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::ShiftModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
};

TEST_F(WheelHook, TurnsReachTheHookedWindowOnly)
{
    // Starts from a known state, whatever ran before.
    UnhookMouseWheel();
    EXPECT_FALSE(mouseWheelHooked());
    QWidget window;
    auto *grid = new QTableWidget(30, 2, &window);
    QWidget other;
    QList<QList<int>> calls;
    HookMouseWheel(&window, [&calls](int keys, int rotation, int x, int y) { calls << QList<int>{keys, rotation, x, y}; }, grid);
    EXPECT_EQ(hookedWindow(), &window);
    // The turn goes to the grid, a child of the hooked window, and still reaches the callback. The
    // next one, to a separate window, does not.
    turn(grid, -120);
    turn(&other, 120);
    ASSERT_EQ(calls.size(), 1);
    // Shift is passed as 4, the rotation keeps its sign, and the position is the one on the
    // screen, 105 and 205, not the one inside the widget.
    EXPECT_EQ(calls[0], (QList<int>{4, -120, 105, 205}));

    // A second window takes the hook over; closing it unhooks.
    QWidget second;
    HookMouseWheel(&second, [&calls](int, int rotation, int, int) { calls << QList<int>{rotation}; });
    // Only one window holds the hook at a time: the turn over the first window's grid is no longer
    // recorded, so the count goes from one to two and not to three.
    turn(grid, 120);
    turn(&second, 240);
    EXPECT_EQ(calls.last(), QList<int>{240});
    EXPECT_EQ(calls.size(), 2);
    second.show();
    second.close();
    EXPECT_FALSE(mouseWheelHooked());
    // The callback is gone with the closed window, so the count stays at two.
    turn(&second, 120);
    EXPECT_EQ(calls.size(), 2);
}

}  // namespace
