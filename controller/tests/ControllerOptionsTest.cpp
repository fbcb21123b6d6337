/*
 * Checks how the controller's options are read from and written to tlx.ini, and how the install
 * folder is tested for access. Each test works in its own temporary folder: it writes a file,
 * calls the reader or writer and compares the resulting options or the whole file text. Reading
 * comes in two kinds, chosen by the last argument: unforced skips values out of range, forced
 * takes most of them. The writer gets two sets, the options in use, which it updates, and the new
 * values from the dialog.
 */
#include "common/Files.h"
#include "controller/ControllerOptionsFile.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

// Lets the tests write a file on one line: "A,1|B,2|" becomes two lines ending in CR LF, and "||"
// at the end leaves an empty line.
QString crlf(const char *lines)
{
    return QString::fromLatin1(lines).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

// Puts seven options into one string so that a single comparison covers them and a failure shows
// them side by side. The order is that of the columns in ReadCase, and flags appear as 0 or 1.
QString describe(const ControllerOptions &o)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(o.detectorMode)
        .arg(o.keypadBeep)
        .arg(o.scanMode)
        .arg(o.autoOffPeriod)
        .arg(int(o.controlKeypad))
        .arg(int(o.advancedMenu))
        .arg(int(o.autoUpdate));
}

class OptionsFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Ends in a slash, because file names are joined straight on to it.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString ini() const { return folder() + QStringLiteral("tlx.ini"); }
    // The assertion leaves only this helper, but it marks the test as failed.
    void writeIni(const char *lines) { ASSERT_TRUE(writeWholeFile(ini(), crlf(lines)).ok); }
    QString readIni() const { return readWholeFile(ini()).text; }

    QTemporaryDir m_dir;
};

struct ReadCase
{
    const char *name;
    const char *file;
    const char *unforced;  // "detector beep scan autoOff control advanced update"
    const char *forced;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadOptions
    : public OptionsFolder
    , public ::testing::WithParamInterface<ReadCase>
{
};

// Reads the same file twice, each time into fresh options, so an option that was skipped shows its
// default of 0 and nothing carries over from the first reading.
TEST_P(ReadOptions, TakesAcceptedValues)
{
    writeIni(GetParam().file);
    ControllerOptions unforced;
    EXPECT_TRUE(readControllerOptions(folder(), unforced, false));
    EXPECT_EQ(describe(unforced), QString::fromLatin1(GetParam().unforced));
    ControllerOptions forced;
    EXPECT_TRUE(readControllerOptions(folder(), forced, true));
    EXPECT_EQ(describe(forced), QString::fromLatin1(GetParam().forced));
}

const ReadCase kReadCases[] = {
    {"AllInRange",
        "[ORBITKEY OPTIONS]|DETECTOR STATUS,3|KEYPAD BEEP,2|SCAN MODE,1|AUTO OFF,7|CONTROL KEYPAD,1|"
        "ADVANCED MENU,1|AUTO UPDATE,1|",
        "3 2 1 7 1 1 1",
        "3 2 1 7 1 1 1"},
    {"OutOfRangeOnlyWhenForced",
        "DETECTOR STATUS,7|KEYPAD BEEP,3|SCAN MODE,-1|AUTO OFF,15|CONTROL KEYPAD,2|",
        "0 0 0 0 0 0 0",
        "7 3 -1 15 1 0 0"},
    {"UpdateAndMenuNeverOutOfRange", "AUTO UPDATE,2|ADVANCED MENU,5|", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0"},
    {"LastAcceptedLineWins",
        "KEYPAD BEEP,1|KEYPAD BEEP,9|KEYPAD BEEP,2|KEYPAD BEEP,8|",
        "0 2 0 0 0 0 0",
        "0 8 0 0 0 0 0"},
    {"SpaceBeforeValueAndLowerCaseKeys",
        "DETECTOR STATUS, 1|keypad beep,2|[OTHER]|SCAN MODE,2|",
        "1 0 2 0 0 0 0",
        "1 0 2 0 0 0 0"},
    {"NoNumberIsZeroAndHalvesRoundToEven",
        "AUTO OFF,x|KEYPAD BEEP,2.5|SCAN MODE,0.5|",
        "0 2 0 0 0 0 0",
        "0 2 0 0 0 0 0"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ReadOptions, ::testing::ValuesIn(kReadCases),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST_F(OptionsFolder, MissingFileChangesNothing)
{
    ControllerOptions o;
    // Set to something other than the default, so that a reader which reset the options would be
    // noticed.
    o.keypadBeep = 2;
    EXPECT_TRUE(readControllerOptions(folder(), o, true));
    EXPECT_EQ(o.keypadBeep, 2);
}

TEST_F(OptionsFolder, ForcedValueTooLargeForTheOptionIsAnError)
{
    writeIni("KEYPAD BEEP,1|DETECTOR STATUS,99999|");
    ControllerOptions o;
    EXPECT_FALSE(readControllerOptions(folder(), o, true));
    // The valid KEYPAD BEEP line comes first in the file, yet it is not applied: a forced reading
    // that fails leaves the options as they were. Unforced, 99999 is merely skipped and the beep
    // is taken.
    EXPECT_EQ(o.keypadBeep, 0);
    ControllerOptions unforced;
    EXPECT_TRUE(readControllerOptions(folder(), unforced, false));
    EXPECT_EQ(unforced.keypadBeep, 1);
}

// The values a user would have chosen in the dialog. Each of the six written options differs from
// its default, so one that the writer forgot would show; autoUpdate is not among them and stays
// off.
ControllerOptions dialogValues()
{
    ControllerOptions v;
    v.detectorMode = 3;
    v.keypadBeep = 1;
    v.scanMode = 2;
    v.autoOffPeriod = 4;
    v.controlKeypad = true;
    v.advancedMenu = true;
    return v;
}

TEST_F(OptionsFolder, WriterCreatesTheFileWithAllSixKeys)
{
    ControllerOptions o;
    ASSERT_TRUE(writeControllerOptions(folder(), o, dialogValues()).ok);
    EXPECT_EQ(readIni(),
        crlf("[ORBITKEY OPTIONS]|DETECTOR STATUS,3|KEYPAD BEEP,1|SCAN MODE,2|AUTO OFF,4|CONTROL KEYPAD,1|"
             "ADVANCED MENU,1||"));
    // Scan mode waits for the next start.
    EXPECT_EQ(describe(o), QStringLiteral("3 1 0 4 1 1 0"));
}

// The empty line between the two old sections is dropped, their lines keep their order, and the
// new section goes to the end, closed by one empty line.
TEST_F(OptionsFolder, WriterKeepsOtherSectionsAndAppendsItsOwn)
{
    writeIni("[QUIZ]|SCORE,5||[ZAZUDE]|KEEP TLX APPS OPEN,1|");
    ControllerOptions o;
    ASSERT_TRUE(writeControllerOptions(folder(), o, dialogValues()).ok);
    EXPECT_EQ(readIni(),
        crlf(
            "[QUIZ]|SCORE,5|[ZAZUDE]|KEEP TLX APPS OPEN,1|[ORBITKEY OPTIONS]|DETECTOR STATUS,3|KEYPAD BEEP,1|"
            "SCAN MODE,2|AUTO OFF,4|CONTROL KEYPAD,1|ADVANCED MENU,1||"));
}

TEST_F(OptionsFolder, WriterReplacesValuesByKeyAndInsertsMissingKeys)
{
    // AUTO OFF and CONTROL KEYPAD are missing from the section on purpose, and AUTO UPDATE is a
    // key the writer does not set, so its line has to survive.
    writeIni("[QUIZ]|SCORE,5|[ORBITKEY OPTIONS]|DETECTOR STATUS,7|KEYPAD BEEP, 2|AUTO UPDATE,1|SCAN MODE,0|"
             "ADVANCED MENU , 0|[OTHER]|X=1|CONTROL KEYPAD,0|");
    ControllerOptions o;
    ASSERT_TRUE(writeControllerOptions(folder(), o, dialogValues()).ok);
    // Every option of the section is replaced whatever its spacing; the missing keys come right
    // after the header, in the writer's order; another section's line of the same key stays.
    EXPECT_EQ(readIni(),
        crlf("[QUIZ]|SCORE,5|[ORBITKEY OPTIONS]|AUTO OFF,4|CONTROL KEYPAD,1|DETECTOR STATUS,3|KEYPAD BEEP,1|"
             "AUTO UPDATE,1|SCAN MODE,2|ADVANCED MENU,1|[OTHER]|X=1|CONTROL KEYPAD,0||"));
    // Reads the result back to show that the line once spaced as "ADVANCED MENU , 0" is now in the
    // form the reader accepts.
    ControllerOptions read;
    ASSERT_TRUE(readControllerOptions(folder(), read, false));
    EXPECT_TRUE(read.advancedMenu);
}

// The settings of the serial ports alone: the writer adds the whole options section.
TEST_F(OptionsFolder, WriterAddsEveryOptionToAFileWithoutItsSection)
{
    writeIni("[SERIAL PORTS]|COM7=/dev/pts/3|");
    ControllerOptions o;
    ASSERT_TRUE(writeControllerOptions(folder(), o, dialogValues()).ok);
    EXPECT_EQ(readIni(),
        crlf("[SERIAL PORTS]|COM7=/dev/pts/3|[ORBITKEY OPTIONS]|DETECTOR STATUS,3|KEYPAD BEEP,1|SCAN MODE,2|"
             "AUTO OFF,4|CONTROL KEYPAD,1|ADVANCED MENU,1||"));
}

TEST_F(OptionsFolder, UnreadableFileIsLeftAloneByTheWriter)
{
    writeIni("[QUIZ]|SCORE,5|");
    const QString before = readIni();
    FileResult r;
    {
        // Permission bits do not hold back the superuser, so the write is tried as a plain user.
        // The inner block ends that before the file is compared.
        const tallix::testing::AsPlainUser plain({m_dir.path()});
        // Without any permission the writer cannot read the old text, and it must then report
        // failure and not replace the file with its own section alone.
        QFile::setPermissions(ini(), QFileDevice::Permissions());
        ControllerOptions o;
        r = writeControllerOptions(folder(), o, dialogValues());
        // Given back so that readIni() below can open the file again.
        QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readIni(), before);
}

// "before" is the option's value ahead of the reading, which tells a line that sets the option
// from a file that leaves it alone.
struct KeepCase
{
    const char *name;
    const char *file;
    bool before;
    bool after;
};

void PrintTo(const KeepCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeepAppsOpen
    : public OptionsFolder
    , public ::testing::WithParamInterface<KeepCase>
{
};

TEST_P(KeepAppsOpen, ReadsTheFirstLine)
{
    writeIni(GetParam().file);
    ControllerOptions o;
    o.keepAppsOpen = GetParam().before;
    readKeepAppsOpen(folder(), o);
    EXPECT_EQ(o.keepAppsOpen, GetParam().after);
}

// Here the first matching line decides, unlike the other options, where the last accepted one
// does: 0 followed by 1 gives off. The key matches in any case, and a key without a value switches
// the option off.
const KeepCase kKeepCases[] = {
    {"On", "[X]|KEEP TLX APPS OPEN,1|", false, true},
    {"AnyCaseFirstLineWins", "keep tlx apps open,0|KEEP TLX APPS OPEN,1|", true, false},
    {"NoLineLeavesIt", "[X]|A,1|", true, true},
    {"NoValueIsOff", "KEEP TLX APPS OPEN|", true, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, KeepAppsOpen, ::testing::ValuesIn(kKeepCases),
    [](const ::testing::TestParamInfo<KeepCase> &info) { return std::string(info.param.name); });

TEST_F(OptionsFolder, FolderCheckDeletesTheMarkers)
{
    ASSERT_TRUE(writeWholeFile(folder() + QStringLiteral("pptClosed"), QString()).ok);
    ASSERT_TRUE(writeWholeFile(folder() + QStringLiteral("DetectorStatus.ini"), QStringLiteral("1")).ok);
    EXPECT_TRUE(checkFolderAccess(folder()));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("pptClosed")));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("DetectorStatus.ini")));
    // With the markers gone there is nothing to delete, and that counts as success too.
    EXPECT_TRUE(checkFolderAccess(folder()));
    // The message names the folder on a line of its own, after an empty line and a tab.
    EXPECT_TRUE(folderAccessMessage(folder()).contains(
        QStringLiteral("\r\n\r\n\t") + folder() + QStringLiteral("\r\n")));
}

TEST_F(OptionsFolder, FolderCheckFailsWhereMarkersCannotBeDeleted)
{
    ASSERT_TRUE(writeWholeFile(folder() + QStringLiteral("pptclosed"), QString()).ok);
    const tallix::testing::AsPlainUser plain({m_dir.path()});
    // Deleting a file needs write permission on its folder, not on the file, so the folder is made
    // read-only.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(checkFolderAccess(folder()));
    // Write permission is given back so that the temporary folder can be removed at the end.
    QFile::setPermissions(
        m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tallix::controller
