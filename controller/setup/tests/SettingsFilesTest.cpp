/*
 * Checks the files Keypad Setup keeps in the install folder: the encrypted port file, the
 * encrypted list of keypad types and the marker file for keyboard voting. The port file is tested
 * first as plain text, then through applyPortFile, which has to read back what portFileText wrote,
 * and last on disk with its password. The file cases share one real install folder, so what a case
 * finds there depends on what was written before it.
 */
#include "controller/setup/SettingsFiles.h"
#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "platform/system/Folders.h"

#include <gtest/gtest.h>

namespace tallix::controller::setup {
namespace {

const QString kPassword = QStringLiteral("copperwind");

// Two receivers that both use keypads 1 to 40, the second numbered from 50 on. The number lists
// have a spare slot after the used ones, which is why comparisons below cut them with mid(0, 2).
PortSettings twoPorts()
{
    PortSettings p;
    p.portCount = 2;
    p.portNumber = {3, 5, 0};
    p.baseType = {QStringLiteral("FWSR"), QStringLiteral("OrbitKey")};
    p.gridLo = {1, 1, 0};
    p.gridHi = {40, 40, 0};
    p.duplicate = {false, false, false};
    p.offset = {0, 50, 0};
    p.popUpOn = true;
    p.popUpWhenDownTo = 5;
    p.popUpHowMany = 10;
    p.keypadLo = 1;
    p.keypadHi = 40;
    p.closeVotingMode = 1;
    p.closePercent = 80;
    return p;
}

TEST(PortFileText, LaysOutTheRecordsAndTheSetWideLinesInOrder)
{
    // Order, spelling and the \r\n ends are all part of the format. The first record has no OffSet
    // line, and the percentage, a float, is written as 80 without decimals.
    const QString expected = QStringLiteral(
        "Port=3\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=40\r\nDuplicate=False\r\n"
        "Port=5\r\nBaseType=OrbitKey\r\nGridLo=1\r\nGridHi=40\r\nDuplicate=False\r\nOffSet=50\r\n"
        "PopUpOn=True\r\nPopup=5\r\nHow many=10\r\nLo=1\r\nHi=40\r\nClose=1\r\nClosePercent=80\r\n"
        "ScrollingDisplay=False\r\n");
    EXPECT_EQ(portFileText(twoPorts()), expected);
}

TEST(PortFileText, SkipsEmptySlotsAndGivesEveryLaterRecordAnOffsetLine)
{
    PortSettings p = twoPorts();
    p.portCount = 3;
    // Slot 0 is empty and gets no record. Port 5 becomes the first record written, yet it still
    // has an OffSet line, because the slot decides and not the place in the file. That makes two
    // such lines.
    p.portNumber = {-1, 5, 7, 0};
    p.baseType = {QStringLiteral("FWSR"), QStringLiteral("PRS"), QStringLiteral("PRS")};
    p.gridLo = {1, 1, 1, 0};
    p.gridHi = {40, 40, 40, 0};
    p.duplicate = {false, false, true, false};
    p.offset = {0, 0, 0, 0};
    p.closePercent = 62.5f;
    const QString text = portFileText(p);
    EXPECT_FALSE(text.contains(QStringLiteral("Port=-1")));
    EXPECT_EQ(text.count(QStringLiteral("OffSet=0\r\n")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Duplicate=True\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ClosePercent=62.5\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("ScrollingDisplay=False\r\n")));
}

// What the writer writes the controller's reader takes back unchanged.
TEST(PortFileText, RoundTripsThroughTheReader)
{
    const PortSettings written = twoPorts();
    PortSettings read;
    // The reader fills the settings and returns the list of active keypads, or no value if the
    // text cannot be used.
    const std::optional<QString> active = applyPortFile(portFileText(written), read);
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(read.portCount, 2);
    EXPECT_EQ(read.portNumber.mid(0, 2), written.portNumber.mid(0, 2));
    EXPECT_EQ(read.baseType, written.baseType);
    EXPECT_EQ(read.gridLo.mid(0, 2), written.gridLo.mid(0, 2));
    EXPECT_EQ(read.gridHi.mid(0, 2), written.gridHi.mid(0, 2));
    EXPECT_EQ(read.offset.mid(0, 2), written.offset.mid(0, 2));
    EXPECT_TRUE(read.popUpOn);
    EXPECT_EQ(read.popUpWhenDownTo, 5);
    EXPECT_EQ(read.closeVotingMode, 1);
    EXPECT_FLOAT_EQ(read.closePercent, 80);
    // The list begins with a comma, so each number can be searched for with a comma on both sides.
    // The first receiver gives 1 to 40.
    EXPECT_TRUE(active->startsWith(QStringLiteral(",1,2,")));
    // Keypad 40 of the second receiver plus its offset of 50 gives 90.
    EXPECT_TRUE(active->contains(QStringLiteral(",90,")));
}

TEST(WritePortFile, ReplacesTheFileWithTextThatDecryptsWithThePassword)
{
    const QString folder = tallix::installFolder();
    // An older file is put there first, so the case covers replacing and not just creating.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("port.tlc"), QStringLiteral("old")).ok);
    ASSERT_TRUE(writePortFile(folder, kPassword, twoPorts()).ok);
    const QString stored = readWholeFile(folder + QStringLiteral("port.tlc")).text;
    EXPECT_EQ(crypto::DecryptText(kPassword, stored), portFileText(twoPorts()));
    // A wrong password gives a fixed marker text, which callers have to compare with before they
    // use the result.
    EXPECT_EQ(crypto::DecryptText(QStringLiteral("another"), stored), QLatin1String(crypto::kDecryptFailed));
}

TEST(KeypadTypes, BuiltInListWithoutTheFile)
{
    // The built-in list is used only while the install folder has no keypad type file, so this
    // case needs a folder without one.
    const KeypadTypes types = readKeypadTypes(tallix::installFolder(), kPassword);
    EXPECT_FALSE(types.error);
    EXPECT_EQ(types.entries,
        QStringList({QStringLiteral("None"),
            QStringLiteral("OrbitKey"),
            QStringLiteral("OrbitKey v1 (Grey)"),
            QStringLiteral("OptionFinder\\Reply SR/EX/EU"),
            QStringLiteral("CPS \\ PDK"),
            QStringLiteral("ResponseCard IR"),
            QStringLiteral("PRS"),
            QStringLiteral("Keyboard")}));
}

TEST(KeypadTypes, ReadsAFileBrokenIntoLinesAndKeepsATrailingEmptyEntry)
{
    // The text ends in a line break, so splitting it leaves an empty last entry. It is kept and
    // stands before "Keyboard", which is added at the end just as "None" is added at the start.
    const QString sealed = crypto::EncryptText(kPassword, QStringLiteral("PRS\r\nHyperMaster\r\n"));
    QString broken;
    // Cuts the encrypted text into lines of 20 characters. The reader has to drop these breaks
    // before it decrypts.
    for (int i = 0; i < sealed.size(); i += 20)
        broken += sealed.mid(i, 20) + QStringLiteral("\r\n");
    // The name is in capitals here and in small letters in the next case. Both have to be found,
    // also where the file system tells them apart.
    ASSERT_TRUE(writeWholeFile(tallix::installFolder() + QStringLiteral("KPAD.TLC"), broken).ok);
    const KeypadTypes types = readKeypadTypes(tallix::installFolder(), kPassword);
    EXPECT_FALSE(types.error);
    EXPECT_EQ(types.entries,
        QStringList({QStringLiteral("None"),
            QStringLiteral("PRS"),
            QStringLiteral("HyperMaster"),
            QString(),
            QStringLiteral("Keyboard")}));
}

TEST(KeypadTypes, AFileThatDoesNotDecryptLeavesNoneOnly)
{
    ASSERT_TRUE(
        writeWholeFile(tallix::installFolder() + QStringLiteral("kpad.tlc"), QStringLiteral("garbage")).ok);
    // A file that is there but unreadable does not fall back to the built-in list. The error flag
    // is set and not even "Keyboard" is offered.
    const KeypadTypes types = readKeypadTypes(tallix::installFolder(), kPassword);
    EXPECT_TRUE(types.error);
    EXPECT_EQ(types.entries, QStringList{QStringLiteral("None")});
}

TEST(KeyboardMarker, CreatedOnceAndDeletedInAnyCase)
{
    const QString folder = tallix::installFolder();
    // The marker exists under a name in capitals. Looking for it and deleting it ignore case, and
    // writing must not add a second file beside it.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("BASEKB.TXT"), QString()).ok);
    EXPECT_TRUE(baseKbFileExists(folder));
    EXPECT_TRUE(writeBaseKbFile(folder).ok);
    EXPECT_FALSE(fileExists(folder + QStringLiteral("baseKB.txt")));  // the existing one is kept
    EXPECT_TRUE(deleteBaseKbFile(folder));
    EXPECT_FALSE(baseKbFileExists(folder));
    EXPECT_TRUE(writeBaseKbFile(folder).ok);
    // With no marker left, the file is created under the spelling the writer uses.
    EXPECT_TRUE(fileExists(folder + QStringLiteral("baseKB.txt")));
}

}  // namespace
}  // namespace tallix::controller::setup
