/*
 * Pins how votes pass between numbers, typed keys and postal texts. Single keys are turned into
 * values and held against an assessment's range; whole files are read into rows of one character
 * per vote, or refused as a whole with a message. Typing and importing differ on purpose in these
 * expectations: a typed key out of range is replaced by the nearest limit, an imported vote out of
 * range rejects the file.
 */
#include "rirare/dataio/VoteCorrection.h"

#include "common/Files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tallix::rirare {
namespace {

// No answer (-1) is "-", -2 is "X" and 10 is "A", so each vote takes one character and the code
// form needs no separators. Case matters here: a small "x" in the list form reads as 0, not -2.
TEST(PostalText, BothFormsCarryEveryCodedAnswer)
{
    const QList<qint16> votes{3, -1, -2, 10};
    EXPECT_EQ(postalListText(votes), QStringLiteral("3;-;X;A;"));
    EXPECT_EQ(postalCodeText(votes), QStringLiteral("3-XA"));
    EXPECT_EQ(postalValues(QStringLiteral("3;-;X;A;")), votes);
    EXPECT_EQ(postalValues(QStringLiteral("3-XA")), votes);
    // The first character of an entry counts; a piece behind the last ";" is not read.
    EXPECT_EQ(postalValues(QStringLiteral("10;x;7")), (QList<qint16>{1, 0}));
    EXPECT_TRUE(postalValues(QString()).isEmpty());
}

// An unknown key is 0 live, the same as a typed 0, but has no value at all in the postal case. "A"
// is unknown here, although it stands for 10 in postal text; the key for 10 is "x" or "X".
TEST(TypedKeys, LiveAndPostalKeys)
{
    struct Case
    {
        char key;
        qint16 live;
        std::optional<qint16> postal;
    };
    const Case cases[] = {{'-', -1, -1},
        {'0', 0, 0},
        {'7', 7, 7},
        {'x', 10, 10},
        {'X', 10, 10},
        {'A', 0, std::nullopt},
        {'q', 0, std::nullopt},
        {',', 0, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(liveKeyValue(QLatin1Char(c.key)), c.live);
        EXPECT_EQ(postalKeyValue(QLatin1Char(c.key)), c.postal);
    }
}

// The key's value is what gets compared: "X" is 10, so it goes in as "A" when the range reaches
// 10, and as "5" with a message when it ends there. "-" passes in spite of being below the range,
// and unknown keys give neither text nor message.
TEST(TypedKeys, PostalRowKeysStayInTheRange)
{
    const QString highest = QStringLiteral("Highest response for this assessment is: ");
    const QString lowest = QStringLiteral("Lowest response for this assessment is: ");
    struct Case
    {
        char key;
        qint16 low, high;
        QString insert, message;
    };
    const Case cases[] = {
        {'3', 1, 5, QStringLiteral("3"), {}},
        {'-', 1, 5, QStringLiteral("-"), {}},
        {'X', 1, 10, QStringLiteral("A"), {}},
        {'x', 1, 5, QStringLiteral("5"), highest + QStringLiteral("5")},
        {'7', 1, 5, QStringLiteral("5"), highest + QStringLiteral("5")},
        {'0', 1, 5, QStringLiteral("1"), lowest + QStringLiteral("1")},
        {'0', 0, 4, QStringLiteral("0"), {}},
        {'.', 1, 5, {}, {}},
        {'"', 1, 5, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const PostalKey got = checkPostalKey(QLatin1Char(c.key), ResponseRange{c.low, c.high});
        EXPECT_EQ(got.insert, c.insert);
        EXPECT_EQ(got.message, c.message);
    }
}

// The highest answer is the start value plus the number of scale texts less one: five texts from 0
// end at 4, from 1 at 5.
TEST(TypedKeys, RangeOfAnAssessment)
{
    RirareProcess process;
    process.scaleStartValue = 0;
    process.scaleTexts[2] = QStringList(5, QStringLiteral("p"));
    EXPECT_EQ(responseRange(process, 2).label(), QStringLiteral("Range: 0 - 4"));
    process.scaleStartValue = 1;
    EXPECT_EQ(responseRange(process, 2).highest, 5);
}

class PostalImportFile : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.path() + QStringLiteral("/postal.txt");
        EXPECT_TRUE(writeWholeBytes(path, bytes));
        return path;
    }
    QTemporaryDir m_dir;
    // Line n of a file is held against the nth range, so all votes in one line share a range.
    const QList<ResponseRange> ranges{{1, 5}, {1, 10}, {0, 3}};
};

TEST_F(PostalImportFile, LinesOfEitherFormBecomeCodeRows)
{
    // "X" and "-" are kept although they are no numbers within 1 - 5; ranges bind only the numeric
    // votes.
    const PostalImport read = readPostalImport(write("12X-5\r\n3;-;X;A;x;9\r\n0.1.3\r\n"), ranges);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // "x" is 10; "." is passed over; nothing after the list form's last ";" is read.
    EXPECT_EQ(read.rows, (QStringList{QStringLiteral("12X-5"), QStringLiteral("3-XAA"), QStringLiteral("013")}));
    // "3;4": one vote, 3.
    const PostalImport list = readPostalImport(write("3;4\r\n"), {{1, 3}});
    // The 4 would be outside 1 - 3, but it stands behind the last ";" and is never checked.
    ASSERT_TRUE(list.ok()) << list.error.toStdString();
    EXPECT_EQ(list.rows, QStringList{QStringLiteral("3")});
}

// A vote out of its assessment's range is refused with the line's number, never moved into it.
TEST_F(PostalImportFile, VotesOutOfTheRangeRefuseTheFile)
{
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"9\r\n", "Line 1 of postal.txt holds the vote 9, outside the assessment's range 1 - 5. Nothing was imported."},
        {"0\r\n", "Line 1 of postal.txt holds the vote 0, outside the assessment's range 1 - 5. Nothing was imported."},
        {"1\r\n2;10;\r\n1\r\n", nullptr},
        {"1\r\n1\r\n0;4;\r\n", "Line 3 of postal.txt holds the vote 4, outside the assessment's range 0 - 3. Nothing was imported."},
        {"A\r\n", "Line 1 of postal.txt holds the vote 10, outside the assessment's range 1 - 5. Nothing was imported."},
    };
    for (const auto &c : cases) {
        const PostalImport read = readPostalImport(write(c.text), ranges);
        EXPECT_EQ(read.error, QString::fromUtf8(c.error ? c.error : "")) << c.text;
        EXPECT_EQ(read.rows.isEmpty(), c.error != nullptr) << c.text;
    }
}

// A path that is no file of votes says what stands there.
TEST_F(PostalImportFile, AFolderOrAPipeIsNamedForWhatItIs)
{
    // Opening a pipe that has no writer blocks, so the reader must look at the kind of file before
    // it opens the path, or this test would hang.
    const QString pipe = m_dir.path() + QStringLiteral("/pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(readPostalImport(pipe, ranges).error, pipe + QStringLiteral(" is a named pipe, not a file of postal votes."));
    EXPECT_EQ(readPostalImport(m_dir.path(), ranges).error,
        m_dir.path() + QStringLiteral(" is a folder, not a file of postal votes."));
    EXPECT_EQ(readPostalImport(m_dir.path() + QStringLiteral("/none.txt"), ranges).error,
        QStringLiteral("Could not find ") + m_dir.path() + QStringLiteral("/none.txt"));
}

TEST_F(PostalImportFile, AnythingElseRefusesTheWholeFileWithItsLine)
{
    const PostalImport read = readPostalImport(write("123\r\n4\"5\r\n"), ranges);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.rows.isEmpty());
    EXPECT_TRUE(read.error.startsWith(QStringLiteral("Line 2 of postal.txt holds \"\"\"")))
        << read.error.toStdString();
    // A comma is refused, unlike the full stop, which is passed over.
    EXPECT_FALSE(readPostalImport(write("1,2\r\n"), ranges).ok());
}

TEST_F(PostalImportFile, SizeIsCappedAndLinesAfterTheNinthIgnored)
{
    EXPECT_FALSE(readPostalImport(write(QByteArray(kMaxPostalImportBytes + 1, '1')), ranges).ok());
    QByteArray eleven;
    for (int i = 0; i < 11; ++i)
        eleven += "1\r\n";
    // Only three ranges are given, yet nine rows come back: lines beyond the last range are still
    // read.
    EXPECT_EQ(readPostalImport(write(eleven), ranges).rows.size(), 9);
    EXPECT_TRUE(readPostalImport(write(""), ranges).rows.isEmpty());
}

}  // namespace
}  // namespace tallix::rirare
