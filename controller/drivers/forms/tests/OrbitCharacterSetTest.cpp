/*
 * Checks the character set without a window: its conversion to the code text sent to a base, and
 * its file format in both directions. A set holds seven segment flags and one LED colour for each
 * of twelve keys. characterSetText() turns either part into twelve hexadecimal codes, with
 * convertFromBitPattern() tested separately as the step from bits to number. The file tests also
 * check that a read which fails or is abandoned changes nothing in the set.
 */
#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "testing/QtPrint.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace tallix::controller::drivers;

namespace {

// Codes are upper-case hexadecimal without leading zeros, hence the plain 6 in the alpha set. The
// argument chooses the part: false for the segments, true for the LEDs, which are all green (7F)
// here.
TEST(OrbitCharacterSetTest, DefaultsGiveTheirTexts)
{
    OrbitCharacterSet set;
    EXPECT_EQ(set.characterSetText(false), QStringLiteral("30,6D,79,33,5B,5F,70,7F,73,7E,14,5D"));
    set.loadAlpha();
    EXPECT_EQ(set.characterSetText(false), QStringLiteral("77,1F,4E,3D,4F,47,5E,37,6,7E,14,5D"));
    EXPECT_EQ(set.characterSetText(true), QStringLiteral("7F,7F,7F,7F,7F,7F,7F,7F,7F,7F,7F,7F"));
}

// Off gives 0, red FF, and the untouched fourth key is still green, 7F.
TEST(OrbitCharacterSetTest, SingleLedColoursMapToTheirCodes)
{
    OrbitCharacterSet set;
    set.singleLedColour[0] = OrbitColour::ButtonFace;
    set.singleLedColour[1] = OrbitColour::Red;
    set.singleLedColour[2] = 12345;  // no LED colour: sent as off
    EXPECT_TRUE(set.characterSetText(true).startsWith(QStringLiteral("0,FF,0,7F,")));
}

// The bits are written from segment 6 down to segment 0, so a 2 in segment 2 of key 3 turns
// 0110011 (33) into 0110211. The callback gets the key and these bits, and the code becomes 0.
TEST(OrbitCharacterSetTest, FlagOutsideZeroOneIsReportedAndSentAsZero)
{
    OrbitCharacterSet set;
    set.segmentOn[3][2] = 2;
    QStringList bad;
    const QString text = set.characterSetText(
        false, [&](int key, const QString &bits) { bad << QStringLiteral("%1:%2").arg(key).arg(bits); });
    EXPECT_EQ(bad, QStringList{QStringLiteral("3:0110211")});
    EXPECT_EQ(text.split(QLatin1Char(','))[3], QStringLiteral("0"));
}

struct BitCase
{
    const char *bits;
    int value;  // -99: empty result
    bool invalid;
};

// GoogleTest finds this by its name and uses it to show the parameter; otherwise a failure would
// print the raw bytes of the struct.
void PrintTo(const BitCase &c, std::ostream *os)
{
    *os << "[" << c.bits << "]";
}

class BitPatternTest : public ::testing::TestWithParam<BitCase>
{
};

// An empty result where a number is expected turns into -98, which no row uses, so the comparison
// fails instead of passing by chance.
TEST_P(BitPatternTest, ReadsTwosComplement)
{
    const BitPattern p = convertFromBitPattern(QString::fromLatin1(GetParam().bits));
    EXPECT_EQ(p.invalid, GetParam().invalid);
    if (GetParam().value == -99)
        EXPECT_FALSE(p.value.has_value());
    else
        EXPECT_EQ(p.value.value_or(-98), GetParam().value);
}

// Spaces are ignored. A pattern without any 1 gives an empty result rather than 0, and a character
// other than 0, 1 or space marks it invalid. With sixteen bits the top one is the sign: 1 followed
// by fifteen zeros is -32768.
const BitCase kBitCases[] = {
    {"0110000", 0x30, false},
    {"011 0000", 0x30, false},
    {"0000000", -99, false},
    {"", -99, false},
    {"1111111111111111", -1, false},
    {"1000000000000000", -32768, false},
    {"01x1", -99, true},
};
INSTANTIATE_TEST_SUITE_P(Patterns, BitPatternTest, ::testing::ValuesIn(kBitCases));

// Flags are stored from segment 0 upwards, the reverse of the bit pattern: key 0 is 0,0,0,0,1,1,0
// here but 0110000 as bits. Two heading lines, twelve keys, [SLED] and one colour line make the
// 16; 65280 is green.
TEST(OrbitCharacterFileTest, WritesTheFileLayout)
{
    const QStringList lines = OrbitCharacterSet().fileText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 17);  // 16 lines and the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("[ORBITKEY CHARACTER SET]"));
    EXPECT_EQ(lines[1], QStringLiteral("[7SEG]"));
    EXPECT_EQ(lines[2], QStringLiteral("0,0,0,0,1,1,0,"));
    EXPECT_EQ(lines[14], QStringLiteral("[SLED]"));
    EXPECT_EQ(lines[15], QStringLiteral("65280,").repeated(12));
    EXPECT_TRUE(lines[16].isEmpty());
}

TEST(OrbitCharacterFileTest, SaveThenLoadGivesTheSameSet)
{
    OrbitCharacterSet edited;
    edited.loadAlpha();
    edited.segmentOn[11][6] = 1;
    edited.singleLedColour[4] = OrbitColour::ButtonFace;
    edited.singleLedColour[5] = OrbitColour::Red;
    OrbitCharacterSet loaded;
    const CharacterFileRead r = readCharacterFile(edited.fileText(), loaded, {});
    EXPECT_EQ(r.outcome, CharacterFileRead::Outcome::Loaded);
    EXPECT_EQ(loaded, edited);
}

// The alpha segments differ from the defaults, so this shows that a missing section leaves the
// current values alone rather than resetting them.
TEST(OrbitCharacterFileTest, LedSectionAloneKeepsTheSegments)
{
    OrbitCharacterSet set;
    set.loadAlpha();
    const OrbitCharacterSet before = set;
    const QString text = QStringLiteral("[SLED]\r\n255,255,255,255,255,255,255,255,255,255,255,255,\r\n");
    ASSERT_EQ(readCharacterFile(text, set, {}).outcome, CharacterFileRead::Outcome::Loaded);
    EXPECT_EQ(set.segmentOn, before.segmentOn);
    EXPECT_EQ(set.singleLedColour[7], OrbitColour::Red);
}

TEST(OrbitCharacterFileTest, UnrecognisedLineCanBeSkipped)
{
    OrbitCharacterSet set;
    QStringList asked;
    const QString text = QStringLiteral("junk\r\n[SLED]\r\n0,0,0,0,0,0,0,0,0,0,0,0,\r\n");
    // The handler gets the line without its line end; returning true skips it and reading goes on.
    const CharacterFileRead r = readCharacterFile(text, set, [&](const QString &line) {
        asked << line;
        return true;
    });
    EXPECT_EQ(r.outcome, CharacterFileRead::Outcome::Loaded);
    EXPECT_EQ(asked, QStringList{QStringLiteral("junk")});
    EXPECT_EQ(set.singleLedColour[0], 0);
}

// The first key line is complete and differs from the default, yet it must not show in the set:
// values count only once the whole text has been read.
TEST(OrbitCharacterFileTest, ShortLineFailsAndLeavesTheSetAsItWas)
{
    OrbitCharacterSet set;
    const OrbitCharacterSet before = set;
    const QString text = QStringLiteral("[7SEG]\r\n1,1,1,1,1,1,1,\r\n0,1\r\n");
    const CharacterFileRead r = readCharacterFile(text, set, {});
    EXPECT_EQ(r.outcome, CharacterFileRead::Outcome::Failed);
    EXPECT_EQ(r.errorNumber, 9);
    EXPECT_EQ(set, before);
}

// Returning false stops the read. The LED line before it was valid, but its zeros must not replace
// the green defaults.
TEST(OrbitCharacterFileTest, AbandonedReadLeavesTheSetAsItWas)
{
    OrbitCharacterSet set;
    const OrbitCharacterSet before = set;
    const QString text = QStringLiteral("[SLED]\r\n0,0,0,0,0,0,0,0,0,0,0,0,\r\nother\r\n");
    const CharacterFileRead r = readCharacterFile(text, set, [](const QString &) { return false; });
    EXPECT_EQ(r.outcome, CharacterFileRead::Outcome::Abandoned);
    EXPECT_EQ(set, before);
}

}  // namespace
