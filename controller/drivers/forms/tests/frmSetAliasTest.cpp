/*
 * Drives the keypad programming window against simulated v3 and v4 bases and checks both what the
 * window shows and which calls reach the controls. The fixture puts records, bases and drivers on
 * the bench, then creates the form and selects Base 7, so a test starts connected. Tests type into
 * the grid or call click handlers, let the simulators answer through settle or waitUntil, then
 * read cells, colours, status panels and recorded calls. The log tests build on the same fixture
 * and compare the text box with the file on disk.
 */
#include "controller/drivers/forms/frmSetAlias.h"
#include "common/Files.h"
#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "controller/drivers/forms/tests/OrbitFormsBench.h"
#include "platform/system/Folders.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::controller::drivers;
using tallix::controller::drivers::testing::OrbitFormsBench;
using tallix::testing::ScopedPrompt;

namespace {

// Serves both as the port of record 1 and as the simulated base's identifier. The list entry "Base
// 7" and the expected call strings spell the number out, so a change here has to be made there
// too.
constexpr qint32 kBaseId = 7;
constexpr qint32 kWhite = 16777215;

// "Programme Keypads" against a v3 base on COM 2 (record 0) and a v4 base 7 (record 1).
class SetAliasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.bench.addRecord(QStringLiteral("ORBITKEY"), 2, 1, 20, 0);
        f.bench.addRecord(QStringLiteral("ORBITKEY BASE V3"), kBaseId, 1, 32, 0);
        // The two keypads have different last arguments, 2 and 3: programming 9001 ends after the
        // first answer, while 9002 needs a second step.
        SimBase &b = f.v4sim.addBase(kBaseId);
        b.addKeypad(9001, 0, 2);
        b.addKeypad(9002, 0, 3);
        f.v3sim.addBase(2).addKeypad(8001, 0, 3);
        f.loadDrivers();
        form = std::make_unique<frmSetAlias>(f.context());
        list()->addItems({QStringLiteral("Base 7"), QStringLiteral("Com Port 2")});
        list()->setCurrentRow(0);
        // Called directly after the row is set, so that connecting does not depend on which list
        // signals the form listens to.
        form->lst_ORBITKEYComPorts_Click();
    }

    // The cast gives null when the control found is of another class. Callers use the result
    // directly, so name and class must match the form.
    QListWidget *list()
    {
        return qobject_cast<QListWidget *>(form->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
    }
    QTableWidget *grid()
    {
        return qobject_cast<QTableWidget *>(form->named().find(QStringLiteral("grd_Main")));
    }
    QRadioButton *mode(int i)
    {
        return qobject_cast<QRadioButton *>(form->named().find(QStringLiteral("opt_InputMode"), i));
    }
    QString text(const QString &name) { return form->named().text(name); }
    void setText(const QString &name, const QString &value) { form->named().setText(name, value); }
    // Returns a copy, so call it again after settling to see calls made since.
    QStringList v4Calls() const { return f.v4->vpanel().calls; }
    // Sends real key events, so the form's own key handling runs. Column 1 holds the hard number;
    // Return is left to the caller because it starts programming.
    void typeInto(int row, const QString &keys)
    {
        form->setCurrentCell(row, 1);
        grid()->setFocus();
        QTest::keyClicks(grid(), keys);
    }

    // Declared before the form, so the form is destroyed first, while the bench and drivers it was
    // given still exist.
    OrbitFormsBench f;
    std::unique_ptr<frmSetAlias> form;
};

TEST_F(SetAliasTest, SelectingABaseConnects)
{
    EXPECT_EQ(form->panelText(1), QStringLiteral("Connected - Base Station 7"));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("cmd_TestKeypads")));
    // Row 0 holds the headings, so eleven rows leave ten for keypads, and row n starts with soft
    // number n.
    EXPECT_EQ(grid()->rowCount(), 11);
    EXPECT_EQ(form->cell(0, 1), QStringLiteral("Hard ID (Serial Num)"));
    EXPECT_EQ(form->cell(10, 0), QStringLiteral("10"));
    // A "Com Port " entry after a "Base " entry drives the old control for that port.
    list()->setCurrentRow(1);
    form->lst_ORBITKEYComPorts_Click();
    EXPECT_EQ(form->selectedKind, frmSetAlias::BaseKind::OldControl);
    // COM 2 belongs to record 0, so the index is 0 although the panel names port 2.
    EXPECT_EQ(form->selectedPortIndex, 0);
    EXPECT_EQ(form->panelText(1), QStringLiteral("Connected - Com Port 2"));
}

TEST_F(SetAliasTest, BaseThatIsNotOpenLeavesOnlyTheList)
{
    ScopedPrompt prompt;
    // The answer is set before the click because the handler itself raises the message box. Base
    // 99 was never added to the simulator.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Selected Base Station Not Found"));
    list()->addItem(QStringLiteral("Base 99"));
    list()->setCurrentRow(2);
    form->lst_ORBITKEYComPorts_Click();
    EXPECT_EQ(form->panelText(1), QStringLiteral("Disconnected"));
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_TestKeypads")));
    // The list has to stay usable, since choosing another entry is the way to connect again.
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("lst_ORBITKEYComPorts")));
}

TEST_F(SetAliasTest, TypedHardNumberIsProgrammedAndMarkedOrange)
{
    typeInto(1, QStringLiteral("123"));
    EXPECT_EQ(form->cell(1, 1), QStringLiteral("123"));
    QTest::keyClick(grid(), Qt::Key_Backspace);
    EXPECT_EQ(form->cell(1, 1), QStringLiteral("12"));
    // Cleared so that the next number does not depend on the "12" left by the Backspace check.
    form->setCell(1, 1, QString());
    typeInto(1, QStringLiteral("9001"));
    QTest::keyClick(grid(), Qt::Key_Return);
    // Return makes the call at once, with base 7, hard number 9001 and the soft number of row 1.
    // The checks up to settle therefore see the form midway, with the grid locked until the keypad
    // answers.
    EXPECT_EQ(v4Calls().last(), QStringLiteral("ProgramKeypad(7,9001,1)"));
    EXPECT_TRUE(form->programming);
    EXPECT_EQ(form->panelText(2), QStringLiteral("Programming"));
    EXPECT_FALSE(grid()->isEnabled());
    OrbitFormsBench::settle();
    // Firmware 2: done after the first answer.
    EXPECT_EQ(form->hardCellColour(1), OrbitColour::Orange);
    EXPECT_EQ(form->cell(1, 3), QStringLiteral("2.2"));
    // Success moves on to the next row, ready for the next keypad.
    EXPECT_EQ(form->currentRow(), 2);
    EXPECT_TRUE(grid()->isEnabled());
}

// For keypad 9002 a ConfigureBase call follows ProgramKeypad. By the end secondStepPending must be
// down again, and only then is the row complete: orange, with row 4 current.
TEST_F(SetAliasTest, NewFirmwareTakesASecondStep)
{
    typeInto(3, QStringLiteral("9002"));
    QTest::keyClick(grid(), Qt::Key_Return);
    OrbitFormsBench::settle();
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("ConfigureBase(7,3,4,420,0,0,0,0,False,False)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(form->hardCellColour(3), OrbitColour::Orange);
    EXPECT_FALSE(form->secondStepPending);
    EXPECT_EQ(form->currentRow(), 4);
}

// Each row pairs one refused number with an acceptable one: soft number 4096 with hard number
// 9001, then hard number 255255256 with the soft number 2 already in its row. No settle is needed,
// because Return would have recorded the call immediately.
TEST_F(SetAliasTest, OutOfRangeNumbersAreNotProgrammed)
{
    form->setCell(1, 0, QStringLiteral("4096"));
    typeInto(1, QStringLiteral("9001"));
    QTest::keyClick(grid(), Qt::Key_Return);
    form->setCell(2, 1, QStringLiteral("255255256"));
    form->setCurrentCell(2, 1);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(v4Calls().filter(QStringLiteral("ProgramKeypad")).isEmpty());
    EXPECT_FALSE(form->programming);
}

// No simulated keypad has number 4444, so nothing answers and the time-out must really elapse,
// hence waitUntil. At least two ProgramKeypad calls show that the form tries again before it turns
// the row red and unlocks the grid.
TEST_F(SetAliasTest, SilentKeypadTurnsRedAfterTheTimeOut)
{
    setText(QStringLiteral("txt_TimeOut"), QStringLiteral("1"));
    typeInto(1, QStringLiteral("4444"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return form->hardCellColour(1) == OrbitColour::Red; }, 5000));
    EXPECT_GE(v4Calls().filter(QStringLiteral("ProgramKeypad(7,4444,1)")).size(), 2);
    EXPECT_TRUE(grid()->isEnabled());
}

// An input mode with the time-out text before and after a keypad answers.
struct TimeOutCase
{
    int mode;
    const char *before;
    const char *after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimeOutCase; otherwise a failing case may print as raw bytes.
void PrintTo(const TimeOutCase &c, std::ostream *os)
{
    *os << "mode " << c.mode << ": " << c.before;
}

class TimeOutBoxTest
    : public SetAliasTest
    , public ::testing::WithParamInterface<TimeOutCase>
{
};

TEST_P(TimeOutBoxTest, CorrectedWhenAnAnswerArrives)
{
    {
        // Switching the mode with signals on makes the form request keypad information, as the
        // base station test below shows. Blocking them leaves the correction of the box as the
        // only effect under test, and the inner scope unblocks the button again.
        const QSignalBlocker quiet(mode(GetParam().mode));
        mode(GetParam().mode)->setChecked(true);
    }
    setText(QStringLiteral("txt_TimeOut"), QString::fromLatin1(GetParam().before));
    // The answer is handed straight to the form, so the result does not depend on a simulator or
    // on timing.
    form->KeypadResponse(1, 1, 9001, 2, 2, false);
    EXPECT_EQ(text(QStringLiteral("txt_TimeOut")), QString::fromLatin1(GetParam().after));
}

// A value that is too low rises to 3 in mode 0 but to 5 in mode 1, and 12 drops to 10 in both. The
// 4 in mode 0 lies within the limits and stays.
const TimeOutCase kTimeOuts[]
    = {{1, "2", "5"}, {1, "0", "5"}, {0, "0", "3"}, {0, "12", "10"}, {1, "12", "10"}, {0, "4", "4"}};
INSTANTIATE_TEST_SUITE_P(Boxes, TimeOutBoxTest, ::testing::ValuesIn(kTimeOuts));

TEST_F(SetAliasTest, BaseStationModeFillsTheRowFromTheReport)
{
    // Set up before the mode changes, because checking the button sends the request at once.
    f.v4sim.report(kBaseId, 9001);
    mode(1)->setChecked(true);
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("RequestKeypadInfo(7,0,0)")));
    // Row 1 is made current before the answer arrives. Its orange colour afterwards shows that the
    // row was programmed as well as filled.
    form->setCurrentCell(1, 0);
    OrbitFormsBench::settle();
    EXPECT_EQ(form->cell(1, 1), QStringLiteral("9001"));
    EXPECT_EQ(form->hardCellColour(1), OrbitColour::Orange);
    // Typing into the hard-number column is refused in this mode.
    form->setCurrentCell(2, 1);
    QTest::keyClicks(grid(), QStringLiteral("55"));
    EXPECT_FALSE(form->cell(2, 1).contains(QStringLiteral("55")));
}

// Row 1 stays empty because no number stands above it. The 1000 in row 2 counts on to 1001 and
// 1002, until the 2000 in row 5 starts a new run that gives 2001 in row 6.
TEST_F(SetAliasTest, FillSerialNumbersCountsOnFromEachNumber)
{
    setText(QStringLiteral("txt_NoKpads"), QStringLiteral("6"));
    form->setCell(2, 1, QStringLiteral("1000"));
    form->setCell(5, 1, QStringLiteral("2000"));
    form->cmd_FillDown_Click();
    QStringList hard;
    for (int r = 1; r <= 6; ++r)
        hard << form->cell(r, 1);
    EXPECT_EQ(hard,
        (QStringList{QString(),
            QStringLiteral("1000"),
            QStringLiteral("1001"),
            QStringLiteral("1002"),
            QStringLiteral("2000"),
            QStringLiteral("2001")}));
}

TEST_F(SetAliasTest, TestVoteMarksOnlyProgrammedRows)
{
    typeInto(1, QStringLiteral("9001"));
    QTest::keyClick(grid(), Qt::Key_Return);
    OrbitFormsBench::settle();
    // The rest of the test needs one programmed row, so it stops here if programming failed.
    ASSERT_EQ(form->hardCellColour(1), OrbitColour::Orange);
    form->setCell(2, 0, QStringLiteral("1"));  // a second, unprogrammed row with the same soft number
    form->cmd_TestKeypads_Click();
    OrbitFormsBench::settle();
    EXPECT_EQ(text(QStringLiteral("cmd_TestKeypads")), QStringLiteral("Stop Test"));
    EXPECT_EQ(form->panelText(2), QStringLiteral("Testing"));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("StartBaseVote(7,1,10,0,11,0,,0,0,0)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
    // The key reaches the form within this call, so the rows are checked without settling. Both
    // rows carry soft number 1, and only the orange one may take the vote.
    f.v4sim.vote(kBaseId, 1, QStringLiteral("4"));
    EXPECT_EQ(form->hardCellColour(1), OrbitColour::Green);
    EXPECT_EQ(form->cell(1, 2), QStringLiteral("4"));
    EXPECT_EQ(form->hardCellColour(2), kWhite);
    EXPECT_TRUE(form->cell(2, 2).isEmpty());
    // The same button stops the test, which restores its caption and unlocks the grid.
    form->cmd_TestKeypads_Click();
    OrbitFormsBench::settle();
    EXPECT_EQ(text(QStringLiteral("cmd_TestKeypads")), QStringLiteral("Test Keypads"));
    EXPECT_TRUE(grid()->isEnabled());
}

TEST_F(SetAliasTest, InterrogateShowsTheAnsweringKeypad)
{
    f.v4sim.report(kBaseId, 9002);
    form->cmd_RetrieveKeypadConfig_Click();
    EXPECT_EQ(form->panelText(2), QStringLiteral("Interrogating Keypad"));
    OrbitFormsBench::settle();
    EXPECT_EQ(text(QStringLiteral("lbl_KpadHID")), QStringLiteral("9002"));
    EXPECT_FALSE(form->interrogating);
    // Only the report can have told the form the number 9002, so this last request shows that it
    // went back to ask that very keypad.
    EXPECT_EQ(v4Calls().last(), QStringLiteral("RequestKeypadInfo(7,0,9002)"));
}

// The old control is addressed by port index, so the calls start with 0 and not with COM number 2.
// The row turns orange only after some time, hence waitUntil.
TEST_F(SetAliasTest, OldControlKeypadIsProgrammedThroughItsPort)
{
    list()->setCurrentRow(1);
    form->lst_ORBITKEYComPorts_Click();
    typeInto(1, QStringLiteral("8001"));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_TRUE(f.v3->vpanel().calls.contains(QStringLiteral("ProgramPortKeypad(0,8001,1)")));
    EXPECT_TRUE(waitUntil([&] { return form->hardCellColour(1) == OrbitColour::Orange; }, 3000));
    EXPECT_TRUE(f.v3->vpanel().calls.contains(QStringLiteral("RequestPortKeypadInfo(0,0,8001)")));
}

TEST_F(SetAliasTest, ClosingUnloadsDriversAndShowsKeypadSetup)
{
    // Disabled first, so that the check after closing proves the form enabled it.
    f.keypadSetup.setEnabled(false);
    form->close();
    EXPECT_EQ(f.unloads, 1);
    EXPECT_EQ(f.shared.frmSetAlias, nullptr);
    EXPECT_TRUE(f.keypadSetup.isEnabled());
}

TEST_F(SetAliasTest, KeypadSetupMenuOpensAWindowSizedToTheFirstPort)
{
    // Frees the fixture's form, so that the window opened next is the only one using the shared
    // state.
    form.reset();
    QPointer<frmSetAlias> window = showProgrammeKeypads(f.context());
    ASSERT_TRUE(window);
    // The 20 is the upper keypad limit given to record 0 in SetUp.
    EXPECT_EQ(window->named().text(QStringLiteral("txt_UniverseSize")), QStringLiteral("20"));
    EXPECT_EQ(window->panelText(1), QStringLiteral("Connected - Com Port 2"));
    EXPECT_FALSE(f.keypadSetup.isVisible());
    window->close();
    // The QPointer turns null when the window is destroyed, which shows that this window deletes
    // itself after closing, with no owner to do it.
    EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 2000));
}

// The log panel.
class ProgrammingLogFormTest : public SetAliasTest
{
protected:
    QString logPath() const { return joinPath(installFolder(), QStringLiteral("LogFile.csv")); }
    QPlainTextEdit *box()
    {
        return qobject_cast<QPlainTextEdit *>(form->named().find(QStringLiteral("txt_LogFileContents")));
    }
};

TEST_F(ProgrammingLogFormTest, AppendWritesProgrammedRowsAndShowsTheFile)
{
    EXPECT_EQ(text(QStringLiteral("txt_LogFile")), logPath());
    setText(QStringLiteral("txt_NoKpads"), QStringLiteral("3"));
    form->setCell(1, 1, QStringLiteral("500"));
    // Row 2 has no hard number and is left out of the file, so the soft numbers written jump from
    // 1 to 3.
    form->setCell(3, 1, QStringLiteral("502"));
    // isVisibleTo tells whether the box would show along with the form, so the check works without
    // the form on screen.
    EXPECT_FALSE(box()->isVisibleTo(form.get()));
    const int closed = form->width();
    form->cmd_Save_Click();
    // A missing file reads as empty here and fails the comparison. The file has CR LF line ends,
    // while the text box gives plain line feeds.
    EXPECT_EQ(readWholeBytes(logPath()).value_or(QByteArray()), QByteArray("1,500\r\n3,502\r\n"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("1,500\n3,502\n"));
    // The window widens to show the contents beside the grid; "<=" narrows it again.
    EXPECT_TRUE(box()->isVisibleTo(form.get()));
    EXPECT_GT(form->width(), closed);
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_SaveChanges")));
    form->cmd_Collapse_Click();
    EXPECT_FALSE(box()->isVisibleTo(form.get()));
    EXPECT_EQ(form->width(), closed);
}

TEST_F(ProgrammingLogFormTest, EditingEnablesSaveUntilTheTextMatchesTheFileAgain)
{
    ASSERT_TRUE(writeWholeFile(logPath(), QStringLiteral("1,500\r\n")));
    form->cmd_Open_Click();
    box()->setPlainText(QStringLiteral("1,501"));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("cmd_SaveChanges")));
    // The button follows a comparison with the file and not a mere edited flag; the box's line
    // feed counts as equal to the file's CR LF.
    box()->setPlainText(QStringLiteral("1,500\n"));
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_SaveChanges")));
    box()->setPlainText(QStringLiteral("7,8"));
    ScopedPrompt prompt;
    prompt.answerMsgBox(
        MsgResult::Yes, QStringLiteral("This will overwrite the log file*Do you wish to continue?"));
    form->cmd_SaveChanges_Click();
    // Saving ends the last line with CR LF although the box text had no line end, and that
    // addition does not count as a new change.
    EXPECT_EQ(readWholeBytes(logPath()).value_or(QByteArray()), QByteArray("7,8\r\n"));
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_SaveChanges")));
}

TEST_F(ProgrammingLogFormTest, MissingFileIsReportedAndEmptyFileIsNot)
{
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*LogFile.csv*"));
    form->cmd_Open_Click();
    // value(0) gives a default entry when nothing was asked, so the test then fails instead of
    // reading past the list.
    EXPECT_EQ(prompt.asked().value(0).title, QStringLiteral("tallix Controller"));
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    ASSERT_TRUE(writeWholeFile(logPath(), QString()));
    form->cmd_Open_Click();
    EXPECT_TRUE(box()->toPlainText().isEmpty());
}

TEST_F(ProgrammingLogFormTest, DeleteAsksFirst)
{
    ASSERT_TRUE(writeWholeFile(logPath(), QStringLiteral("1,2\r\n")));
    form->cmd_Open_Click();
    ScopedPrompt prompt;
    // The answers are used in order: No must leave the file alone, then Yes deletes it and empties
    // the box.
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("This will delete the log file*"));
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete the log file*"));
    form->cmd_Delete_Click();
    EXPECT_TRUE(QFile::exists(logPath()));
    form->cmd_Delete_Click();
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_EQ(prompt.asked().value(0).title, QStringLiteral("Confirm File Delete"));
}

TEST_F(ProgrammingLogFormTest, CopyWithTabsPutsTabsForCommas)
{
    // Only the commas change; the line break must come through as it is.
    box()->setPlainText(QStringLiteral("1,500\n2,501"));
    form->cmd_copywithtabs_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t500\n2\t501"));
}

}  // namespace
