/*
 * Checks the text form of the filter choices, twelve records ended by CR LF, and its way through a
 * file. A sample and its exact text serve both directions; most other tests replace one record of
 * that text and read it again. Each field of the result is optional, so a damaged or absent record
 * shows as a field without a value while the others keep theirs. Files that cannot be read at all
 * give no result.
 */
#include "rirare/store/FilterFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

FilterChoices sampleChoices()
{
    FilterChoices c;
    c.activePairs = {{{1, 1, 0, 0}, {0, 0, 1, 1}}};
    c.zones = {QList<int>{1, 0, 1}, QList<int>{}};
    c.pairDisplay = {0, 1};
    c.circleLevels = {{{1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 1, 2, 1}}};
    c.secondSetOn = false;
    c.onlyIfOn = true;
    return c;
}

// In order: two pair records, two zone records, two display options, four circle records and two
// flags. A zone list is one quoted text with a comma behind each value, so 1, 0, 1 becomes
// "1,0,1," and an empty list becomes "".
const char *const kSampleText = "1,1,0,0\r\n0,0,1,1\r\n\"1,0,1,\"\r\n\"\"\r\n0\r\n1\r\n1,0,1,1\r\n1,1,1,1\r\n"
                                "0,0,0,1\r\n1,1,2,1\r\n#FALSE#\r\n#TRUE#\r\n";

TEST(FilterFile, WritesTwelveRecordsAndReadsThemBack)
{
    EXPECT_EQ(filterFileText(sampleChoices()), QString::fromLatin1(kSampleText));
    const LoadedFilter f = readFilterText(QString::fromLatin1(kSampleText));
    EXPECT_EQ(f.activePairs[0], (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(f.zones[0], (QList<int>{1, 0, 1}));
    EXPECT_EQ(f.zones[1], QList<int>{});
    EXPECT_EQ(f.pairDisplay[1], 1);
    EXPECT_EQ(f.circleLevels[3], (std::array<int, 4>{1, 1, 2, 1}));
    EXPECT_EQ(f.secondSetOn, false);
    EXPECT_EQ(f.onlyIfOn, true);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("risk"));  // used as typed: no extension added
    ASSERT_TRUE(saveFilterFile(path, sampleChoices()).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opened without text mode, so the CR LF line ends are compared as well.
    EXPECT_EQ(file.readAll(), QByteArray(kSampleText));
    ASSERT_TRUE(loadFilterFile(path).has_value());
    EXPECT_EQ(loadFilterFile(path)->activePairs[1], (std::array<int, 4>{0, 0, 1, 1}));
}

TEST(FilterFile, DamagedRecordsAreLeftOutAndLaterOnesStillCount)
{
    struct Case
    {
        int line;  // 0-based record replaced
        QString text;
    };
    const Case cases[] = {
        {0, QStringLiteral("1,1,0")},  // too few
        {0, QStringLiteral("1,1,0,0,1")},  // too many
        {0, QStringLiteral("1,7,0,0")},  // no check value
        {0, QStringLiteral("1,-1,0,0")},
        {0, QStringLiteral("1,x,0,0")},
        {0, QStringLiteral("1,1.5,0,0")},
        {4, QStringLiteral("2")},  // an option other than 0 or 1
        {4, QStringLiteral("\"abc")},  // a quote left open
        {10, QStringLiteral("maybe")},
        {6, QString()},
    };
    for (const Case &c : cases) {
        QStringList lines = QString::fromLatin1(kSampleText).split(QStringLiteral("\r\n"));
        lines[c.line] = c.text;
        const LoadedFilter f = readFilterText(lines.join(QStringLiteral("\r\n")));
        const bool damagedPairs = c.line == 0, damagedOption = c.line == 4, damagedSecond = c.line == 10;
        EXPECT_EQ(f.activePairs[0].has_value(), !damagedPairs) << c.text.toStdString();
        EXPECT_EQ(f.pairDisplay[0].has_value(), !damagedOption) << c.text.toStdString();
        EXPECT_EQ(f.secondSetOn.has_value(), !damagedSecond) << c.text.toStdString();
        // The last record survives each damage, even the quote left open in record 4, so a fault
        // ends with its own line.
        EXPECT_EQ(f.onlyIfOn, true) << c.text.toStdString();
        EXPECT_EQ(f.activePairs[1], (std::array<int, 4>{0, 0, 1, 1})) << c.text.toStdString();
    }
    // A file that ends early gives what it holds.
    const LoadedFilter shortFile = readFilterText(QStringLiteral("1,1,1,1\r\n0,0,0,0\r\n"));
    EXPECT_TRUE(shortFile.activePairs[1].has_value());
    // Two records were present, so everything from the third on has no value, rather than a
    // default.
    EXPECT_FALSE(shortFile.zones[0].has_value());
    EXPECT_FALSE(shortFile.onlyIfOn.has_value());
}

TEST(FilterFile, ZoneValuesAreTheFieldsBeforeTheLastPart)
{
    // What follows the last comma is dropped: "1,0" gives 1 alone, while "1,0,1," keeps all three.
    // A value that is no check value becomes -1 and holds its place, and 500 values are cut to
    // kMaxFilterZones.
    const std::pair<QString, QList<int>> cases[] = {
        {QStringLiteral("1,0,1,"), {1, 0, 1}},
        {QStringLiteral("1,0"), {1}},
        {QStringLiteral("1,x,9,0,"), {1, -1, -1, 0}},
        {QString(), {}},
        {QStringLiteral("1,").repeated(500), QList<int>(kMaxFilterZones, 1)},
    };
    for (const auto &[zones, expected] : cases) {
        QStringList lines = QString::fromLatin1(kSampleText).split(QStringLiteral("\r\n"));
        // The quotes keep the commas inside one field.
        lines[2] = QLatin1Char('"') + zones + QLatin1Char('"');
        const LoadedFilter f = readFilterText(lines.join(QStringLiteral("\r\n")));
        // An empty text is a valid, empty list and differs from a damaged record, which has no
        // value.
        ASSERT_TRUE(f.zones[0].has_value()) << zones.toStdString();
        EXPECT_EQ(*f.zones[0], expected) << zones.toStdString();
    }
}

TEST(FilterFile, UnwritableAndOddFilesAreRefused)
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, and saving fails rather than creating it.
    EXPECT_FALSE(saveFilterFile(dir.filePath(QStringLiteral("missing/risk.mfi")), sampleChoices()).ok);
    EXPECT_FALSE(loadFilterFile(dir.filePath(QStringLiteral("none.mfi"))).has_value());
    EXPECT_FALSE(loadFilterFile(dir.path()).has_value());
    QFile big(dir.filePath(QStringLiteral("big.mfi")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(100 * 1024, '1'));
    // Closing writes out the buffered bytes before the file is loaded by name; its 102400 bytes
    // are refused.
    big.close();
    EXPECT_FALSE(loadFilterFile(big.fileName()).has_value());
}

}  // namespace
}  // namespace tallix::rirare
