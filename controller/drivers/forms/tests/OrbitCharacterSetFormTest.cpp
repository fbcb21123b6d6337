/*
 * Drives the Display Config tab of the ORBITKEY setup window against simulated bases and checks
 * what reaches the driver, the screen and the disk. The fixture opens the window on a v4 base; the
 * tests then edit the character set through the form's slots or its public characterSet. Results
 * are read from the text log of v4 driver calls, from cell colours and captions, and from the
 * saved files. Dialogs are answered by a ScopedPrompt, whose answers must be queued before the
 * slot that opens them is called.
 */
#include "common/Files.h"
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "controller/drivers/forms/tests/OrbitFormsBench.h"
#include "platform/system/Folders.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::controller::drivers;
using tallix::controller::drivers::testing::OrbitFormsBench;
using tallix::testing::ScopedPrompt;

namespace {

// The recorded driver calls are compared as literal texts that begin with this 7, so a new value
// means changing those texts too.
constexpr qint32 kBaseId = 7;

// The Display Config tab of a window on one v4 base (identifier 7, keypads 1..4).
class CharacterSetFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The record named "ORBITKEY BASE V3" is the one the v4 simulator serves; the plain
        // "ORBITKEY" record belongs to the v3 simulator.
        f.bench.addRecord(QStringLiteral("ORBITKEY BASE V3"), kBaseId, 1, 4, 0);
        f.bench.addRecord(QStringLiteral("ORBITKEY"), 2, 1, 20, 0);
        SimBase &b = f.v4sim.addBase(kBaseId);
        // Only keypads 1 and 2 of the range 1..4 are created, so a run over the range meets both
        // answers and time-outs.
        b.addKeypad(5001, 1);
        b.addKeypad(5002, 2);
        f.v3sim.addBase(2);
        f.loadDrivers();
        form = std::make_unique<frmORBITKEYsetup>(f.context());
        // The rows are filled by hand in the order of the records: row 0 is the v4 base, row 1 the
        // v3 base.
        list()->addItems({QStringLiteral("Base 7"), QStringLiteral("Com Port 2")});
        list()->setCurrentRow(0);
        // Setting the current row in code emits no click, so the slot is called directly to make
        // the form take up the base.
        form->lst_ORBITKEYComPorts_Click();
        OrbitFormsBench::settle();
        qobject_cast<QTabWidget *>(form->named().find(QStringLiteral("tab_Options")))->setCurrentIndex(2);
    }

    QListWidget *list()
    {
        return qobject_cast<QListWidget *>(form->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
    }
    QLabel *label(const QString &name, int index = -1)
    {
        return qobject_cast<QLabel *>(form->named().find(name, index));
    }
    QString chr(const QString &name) const { return joinPath(installFolder(), name); }
    QStringList v4Calls() const { return f.v4->vpanel().calls; }

    OrbitFormsBench f;
    // Declared after the bench so that it is destroyed first, while the drivers and shared state
    // it was built on still exist.
    std::unique_ptr<frmORBITKEYsetup> form;
};

// Segment 6 is the highest bit of a key's code and segment 0 the lowest. Key 0 starts as 30
// (0110000, segments 5 and 4); switching 6 on and 4 off gives 1100000, the 60 that leads the codes
// in the expected call.
TEST_F(CharacterSetFormTest, SegmentClicksNeedAKeyAndToggle)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->lbl_7Seg_Click(6);  // no key selected: nothing
    EXPECT_EQ(form->characterSet, OrbitCharacterSet());
    QTest::mouseClick(label(QStringLiteral("lbl_Button"), 0), Qt::LeftButton);
    EXPECT_EQ(form->SelectedButton, 0);
    QTest::mouseClick(label(QStringLiteral("lbl_7Seg"), 6), Qt::LeftButton);
    EXPECT_EQ(form->characterSet.segmentOn[0][6], 1);
    form->lbl_7Seg_Click(4);
    EXPECT_EQ(form->characterSet.segmentOn[0][4], 0);
    // The call carries the base, twelve hexadecimal codes, one per key, and then the keypad range
    // 1 to 4.
    form->cmd_ApplyCharSet_Click();
    EXPECT_TRUE(
        v4Calls().contains(QStringLiteral("SetUserCharacterSet(7,60,6D,79,33,5B,5F,70,7F,73,7E,14,5D,1,4)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
}

// A key's LED starts green, and each click moves it one step: green, off, red and green again. The
// codes sent are 7F for green and FF for red, so with key 2 on red only the third code differs.
TEST_F(CharacterSetFormTest, SingleLedCyclesGreenOffRed)
{
    form->opt_KpadType_Click(0);
    // setChecked() emits no clicked signal, so the slot is called as well as the button being
    // checked.
    qobject_cast<QRadioButton *>(form->named().find(QStringLiteral("opt_KpadType"), 0))->setChecked(true);
    form->lbl_Button_Click(2);
    form->lbl_SLED_Click();
    EXPECT_EQ(form->characterSet.singleLedColour[2], OrbitColour::ButtonFace);
    form->lbl_SLED_Click();
    EXPECT_EQ(form->characterSet.singleLedColour[2], OrbitColour::Red);
    form->cmd_ApplyCharSet_Click();
    EXPECT_TRUE(
        v4Calls().contains(QStringLiteral("SetUserCharacterSet(7,7F,7F,FF,7F,7F,7F,7F,7F,7F,7F,7F,7F,1,4)")));
    form->lbl_SLED_Click();
    EXPECT_EQ(form->characterSet.singleLedColour[2], OrbitColour::Green);
}

// The same button starts and stops the run. Its caption and AwaitingKeypadResponses change
// together, and the run goes on until the second click even after the existing keypads have
// answered.
TEST_F(CharacterSetFormTest, ApplyMarksTheKeypadsThatTookTheSetAndStops)
{
    form->cmd_ApplyCharSet_Click();
    EXPECT_TRUE(f.shared.AwaitingKeypadResponses);
    EXPECT_EQ(form->named().text(QStringLiteral("cmd_ApplyCharSet")), QStringLiteral("STOP"));
    // Keypads 3 and 4 do not exist: the base reports a time-out, which leaves the run going.
    OrbitFormsBench::settle();
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::Green);
    EXPECT_EQ(form->keypadCellColour(2), OrbitColour::Green);
    // Keypad 3 gave no answer, so its cell keeps the neutral colour instead of turning green.
    EXPECT_EQ(form->keypadCellColour(3), OrbitColour::ButtonFace);
    form->cmd_ApplyCharSet_Click();
    EXPECT_FALSE(f.shared.AwaitingKeypadResponses);
    EXPECT_EQ(form->named().text(QStringLiteral("cmd_ApplyCharSet")), QStringLiteral("Apply Config"));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("cmd_Exit")));
}

// The Test button also toggles: the first click starts a vote over keypads 1 to 4 of base 7, the
// second ends it and restores the caption.
TEST_F(CharacterSetFormTest, TestVoteShowsTheSet)
{
    form->cmd_TestCharSet_Click();
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("StartBaseVote(7,1,4,0,11,3,,0,0,0)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
    // A vote from a keypad turns its cell green, which is how the operator sees that it took part.
    f.v4sim.vote(kBaseId, 2, QStringLiteral("5"));
    EXPECT_EQ(form->keypadCellColour(2), OrbitColour::Green);
    form->cmd_TestCharSet_Click();
    EXPECT_EQ(v4Calls().last(), QStringLiteral("EndBaseVote(7)"));
    EXPECT_EQ(form->named().text(QStringLiteral("cmd_TestCharSet")), QStringLiteral("Test"));
}

// The refusal comes as a message box, and no run may be left waiting for responses afterwards.
TEST_F(CharacterSetFormTest, V3BaseCannotTakeACharacterSet)
{
    list()->setCurrentRow(1);
    form->lst_ORBITKEYComPorts_Click();
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Not available for this version of the OrbitKey"));
    form->cmd_ApplyCharSet_Click();
    EXPECT_FALSE(f.shared.AwaitingKeypadResponses);
}

// A flag other than 0 or 1 makes the whole key unconvertible, not just that segment. Key 1 goes
// out as 0 instead of 6D, and the other eleven codes are sent unchanged.
TEST_F(CharacterSetFormTest, BadSegmentFlagIsReportedAndSentAsZero)
{
    form->characterSet.segmentOn[1][0] = 2;
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Function: ConvertFromBitPattern*"));
    form->cmd_ApplyCharSet_Click();
    EXPECT_EQ(prompt.asked().value(0).title, QStringLiteral("Unable to convert"));
    EXPECT_TRUE(
        v4Calls().contains(QStringLiteral("SetUserCharacterSet(7,30,0,79,33,5B,5F,70,7F,73,7E,14,5D,1,4)")));
}

// The set is changed in both parts, segments by the alpha set and one LED by a click, so the file
// has to carry both sections.
TEST_F(CharacterSetFormTest, SaveThenLoadGivesBackTheSet)
{
    form->LoadAlphaCharacterSet();
    form->lbl_Button_Click(5);
    form->lbl_SLED_Click();
    const OrbitCharacterSet saved = form->characterSet;
    ScopedPrompt prompt;
    prompt.answerSaveFile(chr(QStringLiteral("mine.chr")));
    form->mnu_SaveCharSet_Click();
    const TextRead written = readWholeFile(chr(QStringLiteral("mine.chr")));
    ASSERT_TRUE(written.ok);
    EXPECT_TRUE(written.text.startsWith(QStringLiteral("[ORBITKEY CHARACTER SET]\r\n[7SEG]\r\n")));
    // Replaces the alpha segments in the form; without this the final comparison would hold even
    // if loading did nothing.
    form->LoadNumericCharacterSet();
    prompt.answerOpenFile(chr(QStringLiteral("mine.chr")));
    form->mnu_LoadCharSet_Click();
    EXPECT_EQ(form->characterSet, saved);
}

// Answering No leads back to the file dialog, so the first save needs a second file answer; the
// empty one cancels it. The old text starts with [SLED], whereas a saved set starts with its title
// line, so the first check can tell them apart.
TEST_F(CharacterSetFormTest, OverwriteAsksAndNoKeepsTheOldFile)
{
    const QString path = chr(QStringLiteral("old.chr"));
    ASSERT_TRUE(writeWholeFile(
        path, QStringLiteral("[SLED]\r\n255,255,255,255,255,255,255,255,255,255,255,255,\r\n")));
    ScopedPrompt prompt;
    prompt.answerSaveFile(path);
    prompt.answerMsgBox(
        MsgResult::No, QStringLiteral("The file * already exists*Do you want to overwrite this file?"));
    prompt.answerSaveFile(std::nullopt);
    form->mnu_SaveCharSet_Click();
    EXPECT_TRUE(readWholeFile(path).text.startsWith(QStringLiteral("[SLED]")));
    prompt.answerSaveFile(path);
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("The file *"));
    form->mnu_SaveCharSet_Click();
    EXPECT_EQ(readWholeFile(path).text, form->characterSet.fileText());
}

// Only the folder loses its write permission; the file's own permissions are not touched. The
// expected error 75 therefore depends on the save needing to create or replace an entry in the
// folder rather than writing into the old file.
TEST_F(CharacterSetFormTest, FailedSaveLeavesTheOldFileWhole)
{
    const QString folder = joinPath(installFolder(), QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = joinPath(folder, QStringLiteral("set.chr"));
    const QString old = QStringLiteral("[SLED]\r\n0,0,0,0,0,0,0,0,0,0,0,0,\r\n");
    ASSERT_TRUE(writeWholeFile(path, old));
    {
        // Root is not held back by permission bits, so the save has to run as an ordinary user for
        // the error to occur.
        const tallix::testing::AsPlainUser plain({folder});
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        ScopedPrompt prompt;
        prompt.answerSaveFile(path);
        prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("The file *"));
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Error 75*"));
        form->mnu_SaveCharSet_Click();
        // Write permission is given back before the block ends, so that the folder's contents can
        // be removed later.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(readWholeFile(path).text, old);
}

// Cancel in this box skips the line and reading goes on. The file has no [7SEG] section, so the
// segments keep their defaults while the first LED becomes red (255).
TEST_F(CharacterSetFormTest, UnrecognisedLineCanBeSkipped)
{
    const QString path = chr(QStringLiteral("odd.chr"));
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("hello\r\n[SLED]\r\n255,0,0,0,0,0,0,0,0,0,0,0,\r\n")));
    ScopedPrompt prompt;
    prompt.answerOpenFile(path);
    prompt.answerMsgBox(MsgResult::Cancel, QStringLiteral("Cannot load *odd.chr"));
    form->mnu_LoadCharSet_Click();
    // Entry 0 is the open-file dialog, so the message box is entry 1.
    EXPECT_EQ(prompt.asked().value(1).title, QStringLiteral("Unrecognised File"));
    EXPECT_EQ(form->characterSet.singleLedColour[0], OrbitColour::Red);
    EXPECT_EQ(form->characterSet.segmentOn, OrbitCharacterSet().segmentOn);
}

// A segment line needs seven flags; two give error 9, and the form keeps the set it had.
TEST_F(CharacterSetFormTest, ShortLineIsALoadError)
{
    const QString path = chr(QStringLiteral("short.chr"));
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("[7SEG]\r\n1,1\r\n")));
    ScopedPrompt prompt;
    prompt.answerOpenFile(path);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Error 9*"));
    form->mnu_LoadCharSet_Click();
    EXPECT_EQ(prompt.asked().value(1).title, QStringLiteral("Load Error"));
    EXPECT_EQ(form->characterSet, OrbitCharacterSet());
}

// The fixture leaves the tab at index 2, where the File menu is enabled; moving to another tab
// must disable it.
TEST_F(CharacterSetFormTest, DisplayMenuFollowsTheTab)
{
    auto *tabs = qobject_cast<QTabWidget *>(form->named().find(QStringLiteral("tab_Options")));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("mnu_File")));
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("mnu_File")));
}

}  // namespace
