/*
 * Checks how a stored receiver file turns into keypad numbers, offsets and the list of active
 * keypads. One group of tests feeds plain text straight to applyPortFile and compares the
 * PortSettings it fills. The other writes port.tlc into a temporary folder and calls
 * readPortSettings, which fills a ControllerState and reports an outcome. A file meant to be
 * readable is sealed with EncryptText under the password later handed to the reader. Some tests
 * read the same folder several times, so the state left by one read matters to the next.
 */
#include "controller/PortSettingsReader.h"

#include "common/Files.h"
#include "platform/crypto/TextCipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

// A receiver file and the layout expected from it. The count in the expected string adds up the
// ranges of the receivers that are not duplicates, so it can differ from the highest number: 1 to
// 50 beside 50 to 80 gives 50 + 31 = 81 keypads, with 80 as the highest.
struct PortFileCase
{
    const char *name;
    // Each line needs its closing bar, because applyPortFile does not take text after the last
    // line end as a line.
    const char *text;  // lines joined with "|"
    // "blocks;useOffsets;offsets;lowest;highest;count;firstActive..lastActive"
    const char *expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const PortFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// value() gives 0 past the end of the vector, so a list that is too short shows up as a zero in
// the comparison instead of stopping the test.
QString join(const QVector<qint32> &values, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(values.value(i));
    return parts.join(QLatin1Char(','));
}

class PortFileTest : public ::testing::TestWithParam<PortFileCase>
{
};

// Packs the derived values into one string in the order of the expected field, so a single failed
// comparison shows them side by side.
TEST_P(PortFileTest, DerivesTheKeypadLayout)
{
    const QString text
        = QString::fromLatin1(GetParam().text).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
    PortSettings ports;
    const std::optional<QString> active = applyPortFile(text, ports);
    ASSERT_TRUE(active);
    // The list begins and ends with a comma, so a plain split would give empty parts at both ends.
    // Dropping them puts first() and last() on real keypad numbers.
    const QStringList keypads = active->split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The block counts have narrower elements than join takes, so they are copied into a qint32
    // vector.
    QVector<qint32> blocks(ports.blockCount.begin(), ports.blockCount.end());
    const QString got = QStringList({join(blocks, ports.portCount),
                                        ports.useOffsets ? "T" : "F",
                                        join(ports.offset, ports.portCount),
                                        QString::number(ports.lowestKeypad),
                                        QString::number(ports.highestKeypad),
                                        QString::number(ports.keypadCount),
                                        keypads.first() + ".." + keypads.last()})
                            .join(QLatin1Char(';'));
    EXPECT_EQ(got, QString::fromLatin1(GetParam().expected));
    EXPECT_TRUE(active->startsWith(QLatin1Char(',')) && active->endsWith(QLatin1Char(',')));
}

// Blocks hold 50 keypads, so a range up to 80 needs two. The stored OffSet=7 has no effect,
// because offsets are derived. Ranges sharing one number stay as they are; sharing two moves the
// later receiver up by whole blocks, so 49 to 80 becomes 99 to 130 with offset 50. A duplicate
// adds no numbers: its list of active keypads ends at its own 40 while the highest stays 50.
const PortFileCase kPortFileCases[] = {
    {"OneReceiver",
        "Port=3|BaseType=FWSR|GridLo=1|GridHi=80|Duplicate=False|OffSet=7|Lo=1|Hi=80|",
        "2;F;0;1;80;80;1..80"},
    {"OverlappingReceiversGetOffsets",
        "Port=3|BaseType=FWSR|GridLo=1|GridHi=50|Port=4|BaseType=FWSR|GridLo=1|GridHi=40|",
        "1,1;T;0,50;1;90;90;1..90"},
    {"DuplicateReceiverSharesNumbers",
        "Port=3|BaseType=FWSR|GridLo=1|GridHi=50|Port=4|BaseType=FWSR|GridLo=1|GridHi=40|Duplicate=True|",
        "1,1;F;0,0;1;50;50;1..40"},
    {"TouchingRangesKeepTheirNumbers",
        "Port=3|BaseType=orbitkey-black|GridLo=1|GridHi=50|Port=4|BaseType=FWSR|GridLo=50|GridHi=80|",
        "1,2;F;0,0;1;80;81;1..80"},
    {"SharingTwoIdsOverlaps",
        "Port=3|GridLo=1|GridHi=50|Port=4|GridLo=49|GridHi=80|",
        "1,2;T;0,50;1;130;82;1..130"},
    // A duplicate after a receiver of another type shares the numbers of its own type's receiver.
    {"DuplicateAfterAnotherTypeSharesItsTypesNumbers",
        "Port=5|BaseType=FWSR|GridLo=1|GridHi=40|Port=3|BaseType=PRS|GridLo=1|GridHi=40|"
        "Port=4|BaseType=PRS|GridLo=1|GridHi=40|Duplicate=True|",
        "1,1,1;T;0,50,50;1;90;80;1..90"},
    {"KeyboardVoting", "Port=0|BaseType=KBOARD|GridLo=1|GridHi=30|Lo=1|Hi=30|", "1;F;0;1;30;30;1..30"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PortFileTest, ::testing::ValuesIn(kPortFileCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PortFile, SettingsAndBaseTypesAreReadAsStored)
{
    PortSettings ports;
    ASSERT_TRUE(
        applyPortFile(QStringLiteral("Port=2\r\nBaseType=orbitkey-black\r\nGridLo=1\r\nGridHi=20\r\n"
                                     "PopUpOn=True\r\nPopup=5\r\nHow many=10\r\nClose=1\r\n"
                                     "ClosePercent=62.5\r\nScrollingDisplay=1\r\nLo=0\r\nHi=20\r\nPort=9"),
            ports));
    EXPECT_EQ(ports.portCount, 1);  // the text after the last line end is no line
    // The stored spelling orbitkey-black is turned into the type name OrbitKey.
    EXPECT_EQ(ports.baseType.value(0), QStringLiteral("OrbitKey"));
    EXPECT_TRUE(ports.popUpOn);
    EXPECT_EQ(ports.popUpWhenDownTo, 5);
    EXPECT_EQ(ports.popUpHowMany, 10);
    EXPECT_EQ(ports.closeVotingMode, 1);
    EXPECT_FLOAT_EQ(ports.closePercent, 62.5f);
    EXPECT_TRUE(ports.scrollingDisplay);
    // The file says Lo=0, but the lowest keypad comes out as 1.
    EXPECT_EQ(ports.keypadLo, 1);
    EXPECT_EQ(ports.portNumber.size(), 2);  // one spare element
}

// Three reads share one state: no file, a good file, then the same file with the wrong password.
// The last one only proves something because the second left values that differ from the default.
TEST(PortFile, UnreadableFileKeepsTheRecordsAndMissingFileGivesTheDefault)
{
    QTemporaryDir home;
    ControllerState state;
    state.installFolder = home.path() + QLatin1Char('/');
    // A folder without port.tlc still gives a successful read, with one keyboard record and
    // keypads up to 50.
    ASSERT_TRUE(readPortSettings(state, QStringLiteral("pw")));
    EXPECT_EQ(state.ports.baseType, QStringList({QStringLiteral("KBOARD")}));
    EXPECT_EQ(state.ports.highestKeypad, 50);

    ASSERT_TRUE(writeWholeFile(state.installFolder + QStringLiteral("port.tlc"),
        crypto::EncryptText(QStringLiteral("pw"), QStringLiteral("Port=3\r\nGridLo=1\r\nGridHi=80\r\n"))));
    ASSERT_TRUE(readPortSettings(state, QStringLiteral("pw")));
    EXPECT_EQ(state.ports.highestKeypad, 80);
    // The file has no BaseType line, so the record counts as a keyboard even though it names port
    // 3.
    EXPECT_EQ(state.ports.baseType.value(0), QStringLiteral("KBOARD"));
    EXPECT_TRUE(state.vote.keypadsActive.endsWith(QStringLiteral(",79,80,")));
    // The read also writes the active keypads to disk. That copy lacks the outer commas which the
    // list in the state carries.
    const TextRead active = readWholeFile(state.installFolder + QStringLiteral("ActiveKeypads.dat"));
    EXPECT_TRUE(active.text.startsWith(QStringLiteral("1,2,")));
    EXPECT_TRUE(active.text.endsWith(QStringLiteral(",80")));

    // After a failed decryption the records of the last good read stay: the highest keypad is
    // still 80, not the default 50, and the result converts to true.
    ASSERT_TRUE(readPortSettings(state, QStringLiteral("wrong")));
    EXPECT_EQ(state.ports.highestKeypad, 80);
    // This test puts no password into the folder, so this is what portFilePassword gives without
    // one.
    EXPECT_EQ(portFilePassword(state.installFolder), QStringLiteral("copperwind"));
}

// Both records store OffSet=0 and overlap, so the 50 expected for the second one can only come
// from the reader's own calculation: 1 to 40 moves to 51 to 90.
TEST(PortFile, WrittenAndReadBackGivesTheOffsetsAndReadsTheOptions)
{
    QTemporaryDir home;
    ControllerState state;
    state.installFolder = home.path() + QLatin1Char('/');
    const QString password = portFilePassword(state.installFolder);
    const QString plain
        = QStringLiteral("Port=1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=50\r\nDuplicate=False\r\nOffSet=0\r\n"
                         "Port=2\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=40\r\nDuplicate=False\r\nOffSet=0\r\n"
                         "Lo=1\r\nHi=90\r\n");
    const QString sealed = crypto::EncryptText(password, plain);
    // EncryptText reports failure through a special return text, which would otherwise be written
    // to the file as if it were sealed data.
    ASSERT_NE(sealed, QString::fromLatin1(crypto::kEncryptFailed));
    ASSERT_FALSE(sealed.contains(QStringLiteral("GridLo")));
    ASSERT_TRUE(writeWholeFile(state.installFolder + QStringLiteral("port.tlc"), sealed));
    ASSERT_TRUE(writeWholeFile(state.installFolder + QStringLiteral("tlx.ini"),
        QStringLiteral("[ORBITKEY OPTIONS]\r\nDETECTOR STATUS,3\r\nKEYPAD BEEP,7\r\n")));

    ASSERT_TRUE(readPortSettings(state, password));
    EXPECT_EQ(state.ports.portCount, 2);
    EXPECT_TRUE(state.ports.useOffsets);
    EXPECT_EQ(state.ports.offset.value(0), 0);
    EXPECT_EQ(state.ports.offset.value(1), 50);
    EXPECT_EQ(state.ports.lowestKeypad, 1);
    EXPECT_EQ(state.ports.highestKeypad, 90);
    EXPECT_EQ(state.ports.keypadCount, 90);
    EXPECT_TRUE(state.vote.keypadsActive.startsWith(QStringLiteral(",1,2,")));
    EXPECT_TRUE(state.vote.keypadsActive.contains(QStringLiteral(",50,51,")));
    EXPECT_TRUE(state.vote.keypadsActive.endsWith(QStringLiteral(",90,")));
    // The controller options are read with the settings; an out-of-range value is not taken.
    EXPECT_EQ(state.options.detectorMode, 3);
    EXPECT_EQ(state.options.keypadBeep, 0);
}

}  // namespace
}  // namespace tallix::controller

namespace tallix::controller {
namespace {

// Bases of the maker's newest kind take their keypad numbers from the last base search.
struct SearchCase
{
    const char *name;
    // Each entry gives a base number and its link group; group 0 stands for a base that is in no
    // group.
    QVector<BaseSearchEntry> search;
    const char *offsets;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name;
}

class NewestBaseOffsets : public ::testing::TestWithParam<SearchCase>
{
};

// The file text is the same for each case, so differences in the offsets come from the search list
// alone. Bases 102 and 104 are duplicates, and the last receiver is of another type.
TEST_P(NewestBaseOffsets, DuplicatesFollowTheirLinkGroup)
{
    const QString text = QStringLiteral("Port=101\r\nBaseType=ORBITKEY BASE V3\r\nGridLo=1\r\nGridHi=50\r\n"
                                        "Port=102\r\nBaseType=ORBITKEY BASE V3\r\nGridLo=1\r\nGridHi=50\r\n"
                                        "Duplicate=True\r\n"
                                        "Port=103\r\nBaseType=ORBITKEY BASE V3\r\nGridLo=1\r\nGridHi=50\r\n"
                                        "Port=104\r\nBaseType=ORBITKEY BASE V3\r\nGridLo=1\r\nGridHi=50\r\n"
                                        "Duplicate=True\r\n"
                                        "Port=3\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=50\r\n");
    PortSettings ports;
    ASSERT_TRUE(applyPortFile(text, ports, GetParam().search));
    EXPECT_TRUE(ports.useOffsets);
    QStringList offsets;
    for (int i = 0; i < ports.portCount; ++i)
        offsets << QString::number(ports.offset.value(i));
    EXPECT_EQ(offsets.join(QLatin1Char(',')), QString::fromLatin1(GetParam().offsets));
}

// Without groups both duplicates take offset 0 from base 101, even 104, which follows base 103 at
// 50. With groups, 104 finds 103 in its group 7 and takes that base's 50. The last receiver comes
// after both ranges of 50 and so lands on 100.
const SearchCase kSearchCases[] = {
    {"UnlistedDuplicatesShareTheFirstBase", {}, "0,0,50,0,100"},
    {"UngroupedDuplicatesShareTheFirstBase", {{101, 0}, {102, 0}, {103, 0}, {104, 0}}, "0,0,50,0,100"},
    {"GroupedDuplicatesShareTheirGroup", {{101, 5}, {102, 5}, {103, 7}, {104, 7}}, "0,0,50,50,100"},
};

INSTANTIATE_TEST_SUITE_P(Search, NewestBaseOffsets, ::testing::ValuesIn(kSearchCases),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

// A settings file past the bounds is refused: the keyboard default serves, the file stays.
struct RefusedCase
{
    const char *name;
    QString text;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

// Builds records numbered from 1 with no keypad range, so that only their count can break a bound.
QString manyPorts(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\n").arg(i + 1);
    return text;
}

class RefusedPortFile : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedPortFile, GivesTheDefaultsAndAMessage)
{
    QTemporaryDir home;
    ControllerState state;
    state.installFolder = home.path() + QLatin1Char('/');
    const QString path = state.installFolder + QStringLiteral("port.tlc");
    const QString sealed = crypto::EncryptText(QStringLiteral("pw"), GetParam().text);
    ASSERT_TRUE(writeWholeFile(path, sealed));

    const PortFileRead read = readPortSettings(state, QStringLiteral("pw"));
    EXPECT_EQ(read.outcome, PortFileRead::Outcome::Refused);
    EXPECT_TRUE(read.problem());
    EXPECT_FALSE(read.detail.isEmpty());
    EXPECT_EQ(state.ports.baseType, QStringList({QStringLiteral("KBOARD")}));
    EXPECT_EQ(state.ports.highestKeypad, 50);
    EXPECT_EQ(state.ports.keypadCount, 50);
    // A refused file must not leave a list of active keypads on disk.
    EXPECT_FALSE(fileExists(state.installFolder + QStringLiteral("ActiveKeypads.dat")));
    // The sealed text must be unchanged, so that refusing a file does not destroy the user's
    // settings.
    EXPECT_EQ(readWholeFile(path).text, sealed);
    EXPECT_TRUE(portFileProblemMessage(read).contains(QStringLiteral("out of range")));
}

// 32768 is one more than a signed 16-bit count can hold, and the next case is the smallest count
// over the receiver limit. In the last case the ranges overlap, so the second would move up by
// 32000 and end at 64000, which shows that bounds apply to the numbers after the offsets too.
const RefusedCase kRefusedCases[] = {
    {"TooManyReceivers", manyPorts(32768)},
    {"ReceiversPastTheLimit", manyPorts(kMaxReceiverRecords + 1)},
    {"NegativeLowestKeypad", QStringLiteral("Port=3\r\nGridLo=-2147483648\r\nGridHi=50\r\n")},
    {"HighestKeypadPastTheDrivers", QStringLiteral("Port=3\r\nGridLo=1\r\nGridHi=10000000\r\n")},
    {"KeypadRangePastTheDrivers", QStringLiteral("Port=0\r\nBaseType=KBOARD\r\nLo=1\r\nHi=40000\r\n")},
    {"PopUpCountPastSixteenBits", QStringLiteral("Port=3\r\nGridLo=1\r\nGridHi=50\r\nPopup=70000\r\n")},
    {"OffsetsPushNumbersPastTheDrivers",
        QStringLiteral("Port=3\r\nGridLo=1\r\nGridHi=32000\r\nPort=4\r\nGridLo=1\r\nGridHi=32000\r\n")},
};

INSTANTIATE_TEST_SUITE_P(Bounds, RefusedPortFile, ::testing::ValuesIn(kRefusedCases),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(PortFile, AFileThatDoesNotDecryptIsReportedAndNeverTakenAsEmpty)
{
    QTemporaryDir home;
    ControllerState state;
    state.installFolder = home.path() + QLatin1Char('/');
    const QString path = state.installFolder + QStringLiteral("port.tlc");
    ASSERT_TRUE(writeWholeFile(path,
        crypto::EncryptText(QStringLiteral("other"), QStringLiteral("Port=3\r\nGridLo=1\r\nGridHi=80\r\n"))));

    // At start nothing was read: the keyboard default serves.
    PortFileRead read = readPortSettings(state, QStringLiteral("pw"));
    EXPECT_EQ(read.outcome, PortFileRead::Outcome::NotDecrypted);
    // A file that does not decrypt still converts to true; callers have to look at the outcome or
    // problem() to notice it.
    EXPECT_TRUE(bool(read));
    EXPECT_EQ(state.ports.baseType, QStringList({QStringLiteral("KBOARD")}));
    EXPECT_EQ(state.ports.gridHi.value(0), 50);
    EXPECT_TRUE(portFileProblemMessage(read).contains(QStringLiteral("another password")));

    // A file of another layout (not ours at all) is reported alike.
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("U2FsdGVkX1+not+ours")));
    read = readPortSettings(state, QStringLiteral("pw"));
    EXPECT_EQ(read.outcome, PortFileRead::Outcome::NotDecrypted);

    // A missing file is no problem.
    QFile::remove(path);
    EXPECT_FALSE(readPortSettings(state, QStringLiteral("pw")).problem());
}

}  // namespace
}  // namespace tallix::controller
