/*
 * Drives the inventory window through its own handlers and widgets, while the fixture stands in
 * for the dialogs, the controller and the presentation program. A test scripts the answers to
 * coming prompts, opens the window in a mode, presses keypads or clicks cells, and then checks
 * what was shown, written or queued. distributeTwo makes the saved distribution that the saving
 * and collecting tests start from. ktest::InventoryFile is static and outlives a window, which is
 * how a file passes from one window to the next and why the fixture clears it before and after.
 */
#include "common/Files.h"
#include "common/Prompt.h"
#include "controller/CommandServer.h"
#include "controller/ParticipantNames.h"
#include "controller/keypadtest/InventoryFile.h"
#include "controller/keypadtest/forms/frmInventoryOption.h"
#include "controller/keypadtest/forms/ktest.h"
#include "controller/keypadtest/tests/KeypadPorts.h"
#include "controller/keypadtest/tests/KeypadWindowFixture.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "testing/TestEnv.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

// The inventory window over a stand-in set-up dialog: keypads 1 to 30 on a first port and 1 to
// 10 at offset 50 on a second; the controller's queue and data item, a presentation folder.
class InventoryForm : public KeypadWindowFixture
{
protected:
    InventoryForm()
    {
        ktest::InventoryFile.clear();
        state.installFolder = env.installFolder();
        state.ports = twoPorts();
        state.ports.useOffsets = true;
        // One entry without a name, so a test can see that saving replaces the list rather than
        // adding to it.
        state.names = {ParticipantName{}};
        setup.show();
    }
    ~InventoryForm() override
    {
        // The window calls back into members of this fixture, so it has to go before they do. form
        // is null once a closed window has been deleted, and deleting null does nothing.
        delete form.data();
        ktest::InventoryFile.clear();
    }

    KeypadTestParts parts()
    {
        KeypadTestParts p = baseParts();
        // Three answers: no value for no active presentation, an empty path for one not saved, and
        // its folder otherwise. The flags are read at each call, so a test may set them after the
        // window is open.
        p.presentationFolder = [this]() -> std::optional<QString> {
            if (noPresentation)
                return std::nullopt;
            return unsaved ? QString() : presentation.path();
        };
        p.loadParticipantNames = [this] {
            ++namesLoaded;
        };
        p.openUrl = [this](const QUrl &url) {
            opened.append(url);
        };
        return p;
    }

    void open(TestMode mode)
    {
        form = OpenKeypadTest(parts(), mode);
        // A failure here leaves only this helper; the test that called it goes on and would meet a
        // null form.
        ASSERT_TRUE(form);
    }
    template<typename T = QWidget> T *child(const char *name) const
    {
        // Widgets are found by object name and type, so renaming one in the form gives null here
        // and not a build error.
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    QTableWidget *grid() const { return child<QTableWidget>("FlexGrid"); }
    QColor back(int row, int column) const { return grid()->item(row, column)->background().color(); }
    QString cell(int row, int column) const { return grid()->item(row, column)->text(); }
    void press(const QString &batch)
    {
        // ShowTestResponse reads the batch from the data item, so it must be there first. A batch
        // has one [data line;answer] per line and ends with an empty line.
        data = batch;
        form->ShowTestResponse();
    }
    void expectAllAnswered()
    {
        // Both directions count: a prompt nobody scripted fails, and so does a scripted answer
        // that no prompt asked for.
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('|').toStdString();
        EXPECT_EQ(script.pendingAnswers(), 0);
    }
    void addName(const QString &name)
    {
        // The answer has to be ready before the click, because the prompt is answered inside it.
        // The star in the expected text matches whatever follows.
        script.answerInput(name, QStringLiteral("Please enter the name*"));
        form->cmdAddName_Click();
    }
    void selectName(const QString &name)
    {
        QListWidget *list = child<QListWidget>("lstNames");
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
    }
    // A distribution of keypad 3 to Ann and keypad 5 of the second port to Bob, saved to path.
    void distributeTwo(const QString &path)
    {
        open(TestMode::Distribute);
        child<QCheckBox>("chkShowNamesList")->click();
        addName(QStringLiteral("Ann"));
        addName(QStringLiteral("Bob"));
        // These two options decide what saving writes besides the inventory: the names, and the
        // list of active keypads.
        child<QCheckBox>("chkPopulateNames")->click();
        child<QCheckBox>("chkWriteActiveKeypadFile")->click();
        // A name chosen beforehand goes to the next keypad allocated; without one the name box
        // would open over the cell.
        selectName(QStringLiteral("Ann"));
        press(QStringLiteral("[3;1]\r\n\r\n"));
        selectName(QStringLiteral("Bob"));
        form->FlexGrid_Click(4, 5);  // keypad 5 of the second port, its name cell
        // Leaving asks first and opens the save dialog on Yes, so both answers are scripted before
        // the exit.
        script.answerMsgBox(MsgResult::Yes, QStringLiteral("Do you want to save this inventory?"));
        script.answerSaveFile(path);
        form->cmd_Exit_Click();
        closed();
    }
    // A closed window is deleted once events run.
    void closed() { QTRY_VERIFY_WITH_TIMEOUT(!form, 5000); }

    tallix::testing::TestEnv env;
    QTemporaryDir presentation;
    bool noPresentation = false;  // the presentation program has no active presentation
    bool unsaved = false;  // its active presentation has not been saved
    int namesLoaded = 0;
    QList<QUrl> opened;
};

TEST_F(InventoryForm, TheChoiceOpensTheWindowInItsModeOrGivesTheDialogBack)
{
    struct Case
    {
        const char *name;
        bool collect;
        bool cancel;
    };
    for (const Case c :
        {Case{"distribute", false, false}, Case{"collect", true, false}, Case{"cancel", false, true}}) {
        SCOPED_TRACE(c.name);
        setup.setEnabled(false);
        std::optional<TestMode> chosen;
        // chosen stays empty unless Continue calls back, which tells a cancel from either mode.
        // The pointer turns null when the choice window is deleted.
        QPointer<frmInventoryOption> choice = new frmInventoryOption(&setup, [&](TestMode mode) {
            chosen = mode;
            return false;
        });
        choice->Form_Load();
        EXPECT_EQ(choice->windowTitle(), QStringLiteral(" Inventory Function"));
        EXPECT_TRUE(choice->optInventoryOption[0]->isChecked());
        if (c.collect)
            choice->optInventoryOption[1]->setChecked(true);
        if (c.cancel)
            choice->cmdExit_Click();
        else
            choice->cmdContinue_Click();
        EXPECT_EQ(chosen.has_value(), !c.cancel);
        if (chosen) {
            EXPECT_EQ(*chosen, c.collect ? TestMode::Collect : TestMode::Distribute);
        }
        EXPECT_TRUE(setup.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!choice, 5000);
    }
}

TEST_F(InventoryForm, ADistributionSavedMakesTheActiveKeypadsAndNamesOnce)
{
    const QString path = env.installFolder() + QStringLiteral("first.inv");
    distributeTwo(path);
    expectAllAnswered();
    EXPECT_EQ(ktest::InventoryFile, path);
    ASSERT_TRUE(fileExists(path));
    const InventoryRead read = ParseInventory(readWholeFile(path).text);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.damaged, 0);
    // Keypad 5 of the second port is written as its data line, 50 + 5 = 55.
    EXPECT_EQ(readWholeFile(env.installFolder() + QStringLiteral("ActiveKeypads.dat")).text,
        QStringLiteral("3,55"));
    EXPECT_EQ(readWholeFile(env.installFolder() + ParticipantNames::kAllocatedKeypadsName).text,
        QStringLiteral("3,55"));
    ASSERT_EQ(state.names.size(), 2);
    EXPECT_EQ(state.names[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(state.names[1].keypad, 55);
    // The participant workbook of the presentation holds each of them once.
    const auto book = workbook::Workbook::Open(presentation.filePath(ParticipantNames::kWorkbookName));
    ASSERT_TRUE(book);
    // Names start in row 2 of column B. An empty B4 shows that neither of the two was written
    // again.
    EXPECT_EQ(book->Worksheets(1)->Range(QStringLiteral("B2")).Value().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(book->Worksheets(1)->Range(QStringLiteral("B3")).Value().toString(), QStringLiteral("Bob"));
    EXPECT_FALSE(book->Worksheets(1)->Range(QStringLiteral("B4")).Value().isValid());

    // Saved again over the same names: still once each; the old workbook is replaced on Yes.
    open(TestMode::Distribute);
    // No goes on to the open dialog without saving. That dialog comes back after an empty name,
    // which is why it has two answers.
    script.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to save changes to *"));
    script.answerOpenFile(QString());  // an empty name: the dialog again
    script.answerOpenFile(path);
    form->mnuOpen_Click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("tallix Keypad Inventory - [") + path + QLatin1Char(']'));
    // The option starts cleared in a new window, so it takes one click to have the names written
    // again.
    child<QCheckBox>("chkPopulateNames")->click();
    script.answerSaveFile(path);
    // Two questions in a row: first about the inventory file, then about the participant workbook
    // made by the first save.
    script.answerMsgBox(
        MsgResult::Yes, QStringLiteral("*already exists.*Do you want to overwrite this file?"));
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("*already exists*replace the allocated names*"));
    EXPECT_TRUE(form->SaveInventory(false));
    EXPECT_EQ(state.names.size(), 2);
    // The controller's names reply gives each of them once.
    EXPECT_EQ(namesReply(state.names),
        QStringLiteral("StartListOfNames\r\n3, Ann, 1\r\n55, Bob, 1\r\nEndListOfNames"));
    expectAllAnswered();
}

TEST_F(InventoryForm, ACollectionReopensTheFileAndTicksKeypadsOff)
{
    const QString path = env.installFolder() + QStringLiteral("first.inv");
    distributeTwo(path);
    // Emptied so that the STARTVOTE awaited below can only come from the collecting window.
    queued.clear();
    open(TestMode::Collect);
    // The load timer opens the distribution without asking and starts the test vote.
    QTRY_VERIFY_WITH_TIMEOUT(queued.contains(QStringLiteral("STARTVOTE")), 5000);
    EXPECT_EQ(child<QLabel>("lblResponded")->text(), QStringLiteral("0 of 2"));
    EXPECT_EQ(back(2, 0), QColor(kAllocatedColour));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Ann"));
    EXPECT_EQ(cell(4, 5), QStringLiteral("Bob"));
    // Keypad 3 by a press, keypad 55 by a click; an unallocated keypad's press counts nothing.
    press(QStringLiteral("[3;2]\r\n[4;1]\r\n\r\n"));
    EXPECT_EQ(back(2, 0), QColor(kCollectedColour));
    // Column 4 is the number cell of keypad 55 and column 5 its name cell.
    form->FlexGrid_Click(4, 4);
    EXPECT_EQ(back(4, 4), QColor(kCollectedColour));
    EXPECT_EQ(child<QLabel>("lblResponded")->text(), QStringLiteral("2 of 2"));
    // Leaving without saving and without options writes nothing.
    script.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to save this inventory?"));
    form->cmd_Exit_Click();
    closed();
    expectAllAnswered();
}

TEST_F(InventoryForm, ClosingAsksAndStaysOpenOnCancel)
{
    struct Case
    {
        const char *name;
        MsgResult answer;
        bool option;
        bool open;
        bool activeWritten;
    };
    // With the keypads option on, No still writes ActiveKeypads.dat and closes the window, without
    // asking for a file name. Cancel, or Yes followed by a cancelled save dialog, keeps the window
    // open and leaves the keypad file unwritten.
    const Case cases[] = {
        {"cancel", MsgResult::Cancel, true, true, false},
        {"no without options", MsgResult::No, false, false, false},
        {"no with the keypads option saves without a file", MsgResult::No, true, false, true},
        {"yes and the save dialog cancelled", MsgResult::Yes, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by an earlier case would decide the check below instead of this one.
        QFile::remove(env.installFolder() + QStringLiteral("ActiveKeypads.dat"));
        open(TestMode::Distribute);
        form->FlexGrid_Click(0, 0);  // keypad 1 allocated; its name is being typed
        child<QWidget>("txtInput")->hide();
        if (c.option)
            child<QCheckBox>("chkWriteActiveKeypadFile")->click();
        script.answerMsgBox(c.answer, QStringLiteral("Do you want to save this inventory?"));
        // Scripted for Yes alone: the other answers open no save dialog, and an unused answer
        // would fail expectAllAnswered.
        if (c.answer == MsgResult::Yes)
            script.answerSaveFile(std::nullopt);
        form->cmd_Exit_Click();
        // A closed window is hidden at once and deleted later, so form can still be asked here.
        EXPECT_EQ(form->isVisible(), c.open);
        EXPECT_EQ(fileExists(env.installFolder() + QStringLiteral("ActiveKeypads.dat")), c.activeWritten);
        expectAllAnswered();
        // Deleted by hand, since a case that stays open would otherwise leave its window behind
        // when open sets form again.
        delete form.data();
    }
}

TEST_F(InventoryForm, CollectingAFileWithoutAllocationsAsksRetryOrCancel)
{
    const QString empty = env.installFolder() + QStringLiteral("empty.inv");
    // One keypad with the button face colour: the file can be read, yet nothing in it is
    // allocated.
    ASSERT_TRUE(writeWholeFile(empty, QStringLiteral("21,2,0:0:1:-2147483633:0,PNAMESUBOUND:0\r\n")).ok);
    ktest::InventoryFile = empty;
    // Retry leads to the open dialog, where nothing is chosen. The window then gives up the file
    // but still starts its vote and stays usable.
    script.answerMsgBox(MsgResult::Retry, QStringLiteral("No keypads have been allocated for *"));
    script.answerOpenFile(std::nullopt);
    open(TestMode::Collect);
    // The load timer opens the file and asks the questions, so the test waits for the vote, which
    // comes after them.
    QTRY_VERIFY_WITH_TIMEOUT(queued.contains(QStringLiteral("STARTVOTE")), 5000);
    EXPECT_TRUE(ktest::InventoryFile.isEmpty());
    EXPECT_TRUE(form->QWidget::isEnabled());
    expectAllAnswered();
}

TEST_F(InventoryForm, ADamagedFileIsReadAroundItsBadItemsWithOneMessage)
{
    const QString path = env.installFolder() + QStringLiteral("damaged.inv");
    // 0:0:oops has too few parts, column 99 lies outside the 6 columns and the names bound is not
    // a number: 3 damaged items. The cells of keypads 1 and 2 are still read as allocated, which
    // gives 0 of 2 below.
    ASSERT_TRUE(writeWholeFile(
        path, QStringLiteral("21,6,0:0:1:12583104:0,0:0:oops,9:99:1:0:0,1:0:2:12583104:0,PNAMESUBOUND:x\r\n"))
                    .ok);
    ktest::InventoryFile = path;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("3 damaged items of *were skipped."));
    open(TestMode::Collect);
    QTRY_VERIFY_WITH_TIMEOUT(queued.contains(QStringLiteral("STARTVOTE")), 5000);
    EXPECT_EQ(child<QLabel>("lblResponded")->text(), QStringLiteral("0 of 2"));
    expectAllAnswered();
}

TEST_F(InventoryForm, NamesEnterCleanOnceAndWithoutSeparators)
{
    open(TestMode::Distribute);
    child<QCheckBox>("chkShowNamesList")->click();
    QListWidget *list = child<QListWidget>("lstNames");
    addName(QStringLiteral("Zed\r\n"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Zed"));
    // Cancel ends the entry without asking for another name, so one input is enough for each
    // refusal.
    script.answerInput(QStringLiteral("Zed"));
    script.answerMsgBox(MsgResult::Cancel, QStringLiteral("Zed already exists.*"));
    form->cmdAddName_Click();
    script.answerInput(QStringLiteral("Lee, Ann"));
    script.answerMsgBox(MsgResult::Cancel, QStringLiteral("*cannot hold*"));
    form->cmdAddName_Click();

    // From a text file: quoted commas refused, blanks dropped, repeats reported.
    const QString text = presentation.filePath(QStringLiteral("names.TXT"));
    // An unquoted comma separates two names; a quoted one belongs to the name, so Lee, Cy is
    // refused whole. The second Ann is a repeat, and the control character after Di is dropped.
    ASSERT_TRUE(writeWholeFile(text, QStringLiteral("Ann, Bob\r\n\"Lee, Cy\"\r\nAnn\r\nDi\x01\r\n")).ok);
    // names.csv is turned down and the dialog asks again; the ending .TXT is accepted although it
    // is in capitals.
    script.answerOpenFile(presentation.filePath(QStringLiteral("names.csv")));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Not a valid file"));
    script.answerOpenFile(text);
    script.answerMsgBox(
        MsgResult::No, QStringLiteral("Do you wish to overwrite the current list of names?*"));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*already exist:\r\nAnn"));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*hold \",\" or \":\":\r\nLee, Cy"));
    form->ImportParticipantNames();
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    // No kept Zed, and the imported names were merged in sorted order: Zed was entered first and
    // comes last.
    EXPECT_EQ(shown,
        (QStringList{
            QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Di"), QStringLiteral("Zed")}));

    // From a workbook: its cells, not its bytes.
    auto book = workbook::Workbook::Add();
    book->Worksheets(1)->Range(QStringLiteral("A1")).setValue(QStringLiteral("Eve"));
    book->Worksheets(1)->Range(QStringLiteral("A2")).setValue(QStringLiteral("Fay"));
    const QString xlsx = presentation.filePath(QStringLiteral("people.xlsx"));
    ASSERT_TRUE(book->SaveAs(xlsx));
    script.answerOpenFile(xlsx);
    script.answerMsgBox(
        MsgResult::Yes, QStringLiteral("Do you wish to overwrite the current list of names?*"));
    form->ImportParticipantNames();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Eve"));

    // Renamed in place; deleted from the list.
    list->setCurrentRow(0);
    // The first rename meets a name in use and ends with Eve unchanged, so a second double click
    // is needed. Gus then stays in row 0 although Fay would sort before it.
    script.answerInput(QStringLiteral("Fay"), QStringLiteral("Editing : Eve.*"));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Fay already exists.  Cannot rename Eve"));
    form->lstNames_DblClick();
    script.answerInput(QStringLiteral("Gus"), QStringLiteral("Editing : Eve.*"));
    form->lstNames_DblClick();
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Gus"));
    list->setCurrentRow(1);
    form->lstNames_KeyDown(46);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Gus"));
    expectAllAnswered();
}

TEST_F(InventoryForm, NamesTypedIntoTheGridAreCheckedAgainstTheList)
{
    open(TestMode::Distribute);
    child<QCheckBox>("chkShowNamesList")->click();
    addName(QStringLiteral("Ann"));
    auto *input = child<QLineEdit>("txtInput");
    // A press with no name chosen opens the box; presses meanwhile wait for it.
    press(QStringLiteral("[1;1]\r\n\r\n"));
    ASSERT_TRUE(input->isVisible());
    press(QStringLiteral("[2;1]\r\n\r\n"));
    // Keypad 6 has not been touched, so its colour stands for an unallocated one.
    EXPECT_EQ(back(1, 0), grid()->item(5, 0)->background().color());  // keypad 2 not yet
    // Ann is on the list though no keypad has the name yet, and that is enough to refuse it. The
    // entry ends there, and keypad 1 is left without a name.
    input->setText(QStringLiteral("Ann"));
    script.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Ann already exists.  Cannot rename this participant."));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(cell(0, 1), QString());
    // The waiting press now allocates keypad 2 and opens the box over its name.
    EXPECT_EQ(back(1, 0), QColor(kAllocatedColour));
    ASSERT_TRUE(input->isVisible());
    // The comma and the colon are dropped, as they would break up the items of the inventory text.
    QTest::keyClicks(input, QStringLiteral("Bo,b:"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Bob"));
    expectAllAnswered();
}

// Leaving the name box empty keeps it open for the name; Enter closes it.
TEST_F(InventoryForm, AnEmptyNameBoxStaysWhenLeft)
{
    open(TestMode::Distribute);
    auto *input = child<QLineEdit>("txtInput");
    press(QStringLiteral("[1;1]\r\n\r\n"));
    ASSERT_TRUE(input->isVisible());
    QTest::keyClicks(input, QStringLiteral("x"));
    QTest::keyClick(input, Qt::Key_Backspace);
    input->clearFocus();
    // clearFocus gives no event if the box has no focus, as can happen in a window that is not
    // active, so the event is sent by hand.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(input, &out);
    EXPECT_TRUE(input->isVisible());
    QTest::keyClicks(input, QStringLiteral("Cy"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(cell(0, 1), QStringLiteral("Cy"));
    expectAllAnswered();
}

// Checking "Use Allocated Names as Keypad Names" tells apart a presentation not saved (the box
// is cleared) and no active presentation (the box stays).
TEST_F(InventoryForm, NoActivePresentationAndAnUnsavedOneAreToldApart)
{
    open(TestMode::Distribute);
    auto *names = child<QCheckBox>("chkPopulateNames");
    unsaved = true;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("The active presentation has not be saved.*"));
    names->click();
    EXPECT_FALSE(names->isChecked());
    unsaved = false;
    noPresentation = true;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("There is no active presentation.*"));
    // The box was cleared above, so this click checks it again.
    names->click();
    EXPECT_TRUE(names->isChecked());
    expectAllAnswered();
}

TEST_F(InventoryForm, ANameEnteredLowInTheGridKeepsItsKeypadInViewAndTheTopInReach)
{
    open(TestMode::Distribute);
    // Lower than the grid: some rows lie below the view.
    form->resize(form->width(), form->height() - 6 * grid()->rowHeight(0));
    QCoreApplication::processEvents();
    form->show();
    // Cell positions and the viewport size are settled only once the window has been laid out and
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    child<QCheckBox>("chkShowNamesList")->click();
    addName(QStringLiteral("Ann"));
    auto *input = child<QLineEdit>("txtInput");
    const auto inView = [this](int row, int column) {
        const QRect r = grid()->visualRect(grid()->model()->index(row, column));
        // The whole cell must lie inside, so a row cut off at the lower edge does not count as in
        // view.
        return grid()->viewport()->rect().contains(r);
    };
    // The lowest keypad of the first port's column: its box opens over it, in view.
    const BoardKeypad *low = nullptr;
    // The lowest row is searched for because a separator row lies among the keypads of a column,
    // so a keypad's number does not give its row directly.
    for (const BoardKeypad &k : form->board().keypads()) {
        if (k.column == 0 && (!low || k.row > low->row))
            low = &k;
    }
    ASSERT_TRUE(low);
    press(QStringLiteral("[%1;1]\r\n\r\n").arg(low->dataLine));
    ASSERT_TRUE(input->isVisible());
    EXPECT_TRUE(inView(low->row, low->column));
    QTest::keyClicks(input, QStringLiteral("Cy"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(inView(low->row, low->column));
    // Keypad 1 can be scrolled back to by the user, whatever the entry scrolled.
    if (!inView(0, 0)) {
        EXPECT_TRUE(grid()->verticalScrollBar()->isVisible());
    }
    grid()->scrollTo(grid()->model()->index(0, 0), QAbstractItemView::EnsureVisible);
    EXPECT_TRUE(inView(0, 0));
    expectAllAnswered();
}

TEST_F(InventoryForm, AnImportAllocatesByPortAndTheExportOpensTheWorkbook)
{
    open(TestMode::Distribute);
    form->FlexGrid_Click(0, 0);  // keypad 1 allocated, no name typed
    child<QWidget>("txtInput")->hide();
    const QString import = env.installFolder() + QStringLiteral("grid.txt");
    ASSERT_TRUE(writeWholeFile(import,
        QStringLiteral("Ann,3\r\nBob,5,2\r\nCy,6,12\r\nDi,7,0\r\nEd,8,1,1\r\nFay\r\nGil,99\r\nHal:x,9\r\n"))
                    .ok);
    script.answerOpenFile(import);
    script.answerMsgBox(
        MsgResult::Yes, QStringLiteral("Importing this file will add*Do you want to continue?"));
    // Keypads 6 and 8 both stay free while the message counts one line, so not every line passed
    // over is counted.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("1 lines were not imported*"));
    form->mnuImportGrid_Click();
    EXPECT_EQ(back(0, 0), QColor(kAllocatedColour));  // the allocation made before stays
    EXPECT_EQ(cell(2, 1), QStringLiteral("Ann"));
    EXPECT_EQ(cell(4, 5), QStringLiteral("Bob"));  // keypad 5 of the second port only
    EXPECT_EQ(cell(4, 1), QString());
    EXPECT_NE(back(5, 0), QColor(kAllocatedColour));  // keypad 6: port 12 skipped
    EXPECT_NE(back(7, 0), QColor(kAllocatedColour));  // keypad 8: four fields

    const QString out = env.installFolder() + QStringLiteral("data/out");
    // The path is given without an ending; the export adds .xlsx, and the checks below look for
    // that file.
    script.answerSaveFile(out);
    form->mnuExport_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), out + QStringLiteral(".xlsx"));
    const auto book = workbook::Workbook::Open(out + QStringLiteral(".xlsx"));
    ASSERT_TRUE(book);
    workbook::Worksheet *sheet = book->Worksheets(QStringLiteral("tallix Inventory"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Range(QStringLiteral("A1")).Value().toString(), QStringLiteral("Keypad"));
    EXPECT_EQ(sheet->Range(QStringLiteral("B1")).Value().toString(), QStringLiteral("Name"));
    // The headings take row 1, so grid row r is sheet row r + 2: keypad 3 in grid row 2 has its
    // name in B4, and Bob in grid row 4, column 5 is F6. Grid row 10 is A12.
    EXPECT_EQ(sheet->Range(QStringLiteral("B4")).Value().toString(), QStringLiteral("Ann"));
    EXPECT_EQ(sheet->Range(QStringLiteral("F6")).Value().toString(), QStringLiteral("Bob"));
    EXPECT_FALSE(sheet->Range(QStringLiteral("A12")).Value().isValid());  // the separator row
    expectAllAnswered();
}

}  // namespace
