/*
 * Checks listing the lines of a results file, reading one of them, appending to the file, and the
 * two ways of decoding answers. ListRuns and ReadRun work on the same bytes: an entry holds the
 * position and length of its answers, so ReadRun needs the very array that was listed. The
 * decoding tests cover the reading by first character and the character string used for matching
 * groups.
 */
#include "formats/VotesRec.h"
#include "common/Files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

TEST(VotesRecList, EveryLineWithItsFieldsAndWhereItsAnswersLie)
{
    const QString text = QStringLiteral("\"C:\\talks\\q1.tlx\",4,3,\"1;2;X;\",\"09:00:00\",\"01/03/2026\"\r\n"
                                        "\r\n"
                                        "no commas here\n"
                                        "\"q2.tlx;1of2\",4,2,\"3-\",\"09:05:00\",\"01/03/2026\"");
    // Offsets in the entries count bytes, not characters, so the text is converted once and the
    // same array is used throughout.
    const QByteArray bytes = text.toUtf8();
    const QList<RunEntry> runs = ListRuns(bytes);
    // Four lines give three entries: the empty one is left out, while the one without commas is
    // kept with no name.
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs.at(0).VoteName, QStringLiteral("C:\\talks\\q1.tlx"));
    EXPECT_EQ(runs.at(0).AnswerCount, QStringLiteral("4"));
    EXPECT_EQ(runs.at(0).Time, QStringLiteral("09:00:00"));
    EXPECT_EQ(runs.at(0).Date, QStringLiteral("01/03/2026"));
    EXPECT_EQ(bytes.mid(runs.at(0).EntriesFrom, runs.at(0).EntriesLength), QByteArray("1;2;X;"));
    EXPECT_TRUE(runs.at(1).VoteName.isEmpty());
    EXPECT_EQ(runs.at(1).Line, 2);
    EXPECT_EQ(runs.at(2).Line, 3);
    const auto run = ReadRun(bytes, runs.at(2));
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->responses, (QList<float>{3, -1}));
    // A line that is listed may still have no readable run.
    EXPECT_FALSE(ReadRun(bytes, runs.at(1)).has_value());

    // A lone CR ends a line; a file in the Western code page keeps its names.
    const QList<RunEntry> old
        = ListRuns(QByteArray("\"caf\xe9.tlx\",2,1,\"1;\",\"t\",\"d\"\r\"b.tlx\",2,1,\"2;\",\"t\",\"d\""));
    ASSERT_EQ(old.size(), 2);
    EXPECT_EQ(old.at(0).VoteName, QStringLiteral("caf\u00e9.tlx"));
    EXPECT_EQ(old.at(1).VoteName, QStringLiteral("b.tlx"));
}

TEST(VotesRecAppend, ALastLineWithoutItsEndIsEndedFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("votes.rec"));
    // Written without a line end. Appending directly behind it would join both records into one
    // line, and the listing below would give 1 and not 2.
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("\"a.tlx\",1,1,\"1;\",\"t\",\"d\"")));
    const QString line
        = ResultsLine(QStringLiteral("b.tlx"), 2, 1, QStringLiteral("2;"), QDateTime::currentDateTime());
    ASSERT_TRUE(AppendResultsRecords(path, line).saved());
    const QString text = readWholeFile(path).text;
    EXPECT_EQ(ListRuns(text.toUtf8()).size(), 2);
    EXPECT_TRUE(text.endsWith(line));

    EXPECT_FALSE(ResultsFileReadOnly(path));
    // A file that doesn't exist yet doesn't count as read-only.
    EXPECT_FALSE(ResultsFileReadOnly(dir.filePath(QStringLiteral("none.rec"))));
}

}  // namespace
}  // namespace tallix::formats

// In this reading a piece counts by its first character, so "10" in a list is 1. Unlike in the
// number reading, a packed "X" gives -2.
TEST(VotesRecDecode, FirstCharacterReading)
{
    using tallix::formats::DecodeEntries;
    using tallix::formats::EntryReading;
    using tallix::formats::Unreached;
    struct Case
    {
        const char *field;
        int count;
        QList<float> values;
    };
    // In "x;a;-2;?;;9" the small letters, the "?" and the empty piece read 0, and "-2" reads -1
    // because of its "-".
    const Case cases[] = {
        {"12X-A", 5, {1, 2, -2, -1, 10}},
        {"10;3;", 2, {1, 3}},
        // The empty piece behind the last ";" reads 0; keypads past the field keep no answer.
        {"10;3;", 4, {1, 3, 0, -1}},
        {"x;a;-2;?;;9", 6, {0, 0, -1, 0, 0, 9}},
        {"12", 4, {1, 2, -1, -1}},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        // The same cases go through the overload for UTF-16 text and the one for bytes, which must
        // agree.
        EXPECT_EQ(DecodeEntries(QStringView(field), c.count, Unreached::AsWritten, EntryReading::FirstCharacter),
            c.values)
            << c.field;
        EXPECT_EQ(DecodeEntries(QByteArrayView(c.field), c.count, Unreached::AsWritten, EntryReading::FirstCharacter),
            c.values)
            << c.field;
    }
    // The number reading stays as it was: "10" is 10, a packed "X" 0.
    EXPECT_EQ(DecodeEntries(QStringView(u"10;3;"), 2), (QList<float>{10, 3}));
}

TEST(VotesRecDecode, AnswerCharactersForGroupMatching)
{
    using tallix::formats::EntryCharacters;
    // The packed form is filled with spaces up to the count: 3 characters and a count of 5 give 2
    // spaces.
    EXPECT_EQ(EntryCharacters(u"12X", 5), QStringLiteral("12X  "));
    // In a list, an empty piece gives a space, including the one behind the last ";". That makes 5
    // characters; the list form isn't filled up to the count of 6.
    EXPECT_EQ(EntryCharacters(u"10;-;;3;", 6), QStringLiteral("1- 3 "));
    EXPECT_EQ(EntryCharacters(u"10;3", 4), QStringLiteral("13"));
}
