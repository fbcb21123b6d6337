/*
 * Pins down the text form of records: fields separated by commas, quoted texts, #TRUE# and
 * #FALSE#, and a CR LF after each written record. RecordWriter gathers fields through chained
 * calls, and RecordReader takes them back in order, converting each to the type the caller asks
 * for. The reader keeps a position and an error: after a failure, reads give empty values and take
 * nothing until the error is cleared. Tables run the same checks over many short inputs, and later
 * tests mix field reads with reads of whole lines.
 */
#include "common/Records.h"
#include "testing/QtPrint.h"

#include "common/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using tallix::RecordError;
using tallix::RecordReader;
using tallix::RecordWriter;

namespace {

TEST(RecordWriter, WritesTheFieldsOfOneRecord)
{
    RecordWriter w;
    w.addString("C:\\talks\\q1.tlx").addInt(4).addInt(-3).addString("1;-;X;").addBool(true).addBool(false);
    w.addSingle(0.5f).addSingle(50.0f).addNumber(8.25).addEmpty().addString(QString());
    // An empty field leaves nothing between its commas, while an empty text is written as two
    // quotes. Singles are written without trailing zeros, so 50.0f becomes 50.
    EXPECT_EQ(w.line(), QStringLiteral(R"("C:\talks\q1.tlx",4,-3,"1;-;X;",#TRUE#,#FALSE#,0.5,50,8.25,,"")"));
    EXPECT_EQ(w.record(), w.line() + "\r\n");
}

TEST(RecordWriter, EmptyRecordIsALineEnd)
{
    RecordWriter w;
    EXPECT_TRUE(w.isEmpty());
    EXPECT_EQ(w.record(), QStringLiteral("\r\n"));
    // addRaw puts the text in without quotes, unlike addString.
    w.addRaw("v1.2.3").addString("x");
    EXPECT_EQ(w.line(), QStringLiteral("v1.2.3,\"x\""));
    w.clear();
    EXPECT_EQ(w.line(), QString());
}

// Every text a writer may hold reads back unchanged, whatever it holds.
TEST(RecordRoundTrip, TextsSurviveWriteAndRead)
{
    // Each text would break a careless writer: a comma or line end would split it, a quote would
    // end it, outer blanks would be trimmed, and #TRUE# would come back as a boolean if it were
    // not quoted.
    const QStringList texts = {
        "",
        "plain",
        "with, comma",
        "say \"hi\"",
        "\"",
        "two\r\nlines",
        "  blanks  ",
        "#TRUE#",
        "é €",
    };
    RecordWriter w;
    for (const QString &t : texts)
        w.addString(t);
    // -32768 is the lowest 16-bit value, so a range check that is off by one would fail here.
    w.addSingle(1.0f / 3.0f).addBool(true).addInt(-32768);
    // The record is there twice, so the second pass shows that the reader starts the next record
    // cleanly.
    RecordReader r(w.record() + w.record());
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString &t : texts)
            EXPECT_EQ(r.readString(), t);
        EXPECT_FLOAT_EQ(float(r.readNumber()), 0.3333333f);
        EXPECT_TRUE(r.readBool());
        EXPECT_FALSE(r.atEndOfRecord());
        EXPECT_EQ(r.readInt16(), -32768);
        EXPECT_TRUE(r.atEndOfRecord());
    }
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok()) << r.errorText().toStdString();
}

struct FieldCase
{
    const char *text;
    std::vector<const char *> fields;  // readString, one after another
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << "[" << c.text << "]";
}

class RecordFieldTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(RecordFieldTest, ReadsFieldsInOrder)
{
    RecordReader r(QString::fromUtf8(GetParam().text));
    for (const char *expected : GetParam().fields)
        EXPECT_EQ(r.readString(), QString::fromUtf8(expected));
    EXPECT_TRUE(r.ok()) << r.errorText().toStdString();
    // Shows that the expected list was complete: a field left unread would fail here.
    EXPECT_TRUE(r.atEnd());
}

// Blanks and tabs around a field are dropped, as is anything between a closing quote and the
// comma. CR LF, LF and CR alone each end a record. A comma at the end opens one more empty field,
// so "a," gives "a" and "", but a final line end opens none. Read as text, a bare #TRUE# gives
// True and #NULL# gives nothing, while a quoted #TRUE# stays as written.
const FieldCase kFieldCases[] = {
    {"\"a\",\"b\"\r\n", {"a", "b"}},
    {"  \"a\"  ,  b c  \r\n", {"a", "b c"}},
    {"\"a\"junk,b", {"a", "b"}},
    {"1,2\r\n3\r\n", {"1", "2", "3"}},
    {"1,2\n3\r4", {"1", "2", "3", "4"}},
    {"a,,b", {"a", "", "b"}},
    {"a,b,\r\n", {"a", "b", ""}},
    {"a,", {"a", ""}},
    {"\"x,y\",z", {"x,y", "z"}},
    {"#TRUE#,#FALSE#,#NULL#", {"True", "False", ""}},
    {"\"#TRUE#\"", {"#TRUE#"}},
    {"\r\nb", {"", "b"}},
    {"\"a\"\"b\"", {"a\"b"}},
    {"\"line1\r\nline2\",x", {"line1\r\nline2", "x"}},
    {"\"\"", {""}},
    // A text with doubled quotes, then others: each reads as it stands, none keeps another's.
    {"\"say \"\"hi\"\"\",\"b\",\"\"\"\",c\r\n\"long \"\"one\"\" here\",\"x\"\r\n",
        {"say \"hi\"", "b", "\"", "c", "long \"one\" here", "x"}},
    {"1 ,\t2\t,\"q\"\t ,3", {"1", "2", "q", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordFieldTest, ::testing::ValuesIn(kFieldCases));

struct NumberCase
{
    const char *field;
    double number;
    qint64 whole;
    bool boolean;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << "[" << c.field << "]";
}

class RecordNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(RecordNumberTest, ConvertsToTheTarget)
{
    const QString text = QString::fromUtf8(GetParam().field);
    // Every conversion gets a reader of its own, as one read would use up the only field.
    EXPECT_DOUBLE_EQ(RecordReader(text).readNumber(), GetParam().number);
    EXPECT_EQ(RecordReader(text).readInt(), GetParam().whole);
    EXPECT_EQ(RecordReader(text).readBool(), GetParam().boolean);
}

// Whole numbers round halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A boolean tests
// the number before rounding, so .25 is true although its whole part is 0. #TRUE# counts as -1.
// The empty text holds no field, so its zeros are what a read past the end gives.
const NumberCase kNumberCases[] = {
    {"12", 12, 12, true},
    {" -3 ", -3, -3, true},
    {"0", 0, 0, false},
    {"", 0, 0, false},
    {".25", 0.25, 0, true},
    {"8.25", 8.25, 8, true},
    {"2.5", 2.5, 2, true},
    {"3.5", 3.5, 4, true},
    {"1E3", 1000, 1000, true},
    {"&HFF", 255, 255, true},
    {"#TRUE#", -1, -1, true},
    {"#FALSE#", 0, 0, false},
    {"\"7\"", 7, 7, true},
    {"\"\"", 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordNumberTest, ::testing::ValuesIn(kNumberCases));

TEST(RecordReader, BooleanTextsReadAsBooleans)
{
    RecordReader r("True,\"FALSE\",#TRUE#");
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_TRUE(r.readBool());
    EXPECT_TRUE(r.ok());
}

struct ErrorCase
{
    const char *name;
    const char *text;
    // The reads that must bring the reader into the expected error.
    std::function<void(RecordReader &)> reads;
    RecordError error;
    // Counted from 1.
    int line;
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(RecordErrorTest, ReportsTheFault)
{
    RecordReader r(QString::fromUtf8(GetParam().text));
    GetParam().reads(r);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), GetParam().error);
    EXPECT_EQ(r.errorLine(), GetParam().line);
    EXPECT_FALSE(r.errorText().isEmpty());
    // The error stays, and later reads give empty values.
    EXPECT_EQ(r.readString(), QString());
    EXPECT_EQ(r.readNumber(), 0);
    // The further reads must not replace the first error with one of their own.
    EXPECT_EQ(r.error(), GetParam().error);
}

const ErrorCase kErrorCases[] = {
    {"PastTheEnd", "1,2\r\n", [](RecordReader &r) { r.skip(3); }, RecordError::InputPastEnd, 2},
    {"EmptyText", "", [](RecordReader &r) { r.readString(); }, RecordError::InputPastEnd, 1},
    {"EndsInsideQuotes",
        "\"ok\"\r\n\"never closed,1\r\n",
        [](RecordReader &r) { r.skip(2); },
        RecordError::InputPastEnd,
        2},
    {"TextForANumber", "\"a\",b\r\n", [](RecordReader &r) { r.readNumber(); }, RecordError::TypeMismatch, 1},
    {"PartNumber", "5x", [](RecordReader &r) { r.readInt(); }, RecordError::TypeMismatch, 1},
    {"TextForABoolean", "maybe", [](RecordReader &r) { r.readBool(); }, RecordError::TypeMismatch, 1},
    {"WideForInt16", "40000", [](RecordReader &r) { r.readInt16(); }, RecordError::Overflow, 1},
    {"WideForInt", "1E12", [](RecordReader &r) { r.readInt(); }, RecordError::Overflow, 1},
    {"LinePastTheEnd",
        "a\r\n",
        [](RecordReader &r) { r.readLine(), r.readLine(); },
        RecordError::InputPastEnd,
        2},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordErrorTest, ::testing::ValuesIn(kErrorCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecordReader, MixesFieldsAndWholeLines)
{
    RecordReader r("\"v1\",2\r\nA plain line, with commas\r\n3,4\r\n");
    // The start of the text counts as a record boundary, before anything has been read.
    EXPECT_TRUE(r.atEndOfRecord());
    EXPECT_EQ(r.readString(), QStringLiteral("v1"));
    EXPECT_FALSE(r.atEndOfRecord());
    EXPECT_EQ(r.readInt(), 2);
    EXPECT_TRUE(r.atEndOfRecord());
    EXPECT_EQ(r.readLine(), QStringLiteral("A plain line, with commas"));
    EXPECT_EQ(r.readInt(), 3);
    // After a field, readLine gives the rest of that record; the comma went with the 3.
    EXPECT_EQ(r.readLine(), QStringLiteral("4"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
}

TEST(RecordReader, ReadsFilesAndReportsMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("voteTerminated.txt");
    // A missing file still gives a reader; the fault shows only in its error.
    RecordReader missing = RecordReader::fromFile(path);
    EXPECT_EQ(missing.error(), RecordError::FileNotFound);
    EXPECT_EQ(missing.readString(), QString());

    ASSERT_TRUE(tallix::createMarker(path, RecordWriter().addString("Vote finished").addInt(4242).line()));
    RecordReader r = RecordReader::fromFile(path);
    EXPECT_EQ(r.readString(), QStringLiteral("Vote finished"));
    EXPECT_EQ(r.readInt(), 4242);
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
}

}  // namespace

TEST(RecordReader, GoesOnAfterAClearedError)
{
    RecordReader r("x,2\r\n\"a,\r\nb\",3\r\n4\r\n");
    EXPECT_EQ(r.readInt16(), 0);
    EXPECT_EQ(r.error(), RecordError::TypeMismatch);
    EXPECT_EQ(r.readInt16(), 0);  // the error stays until it is cleared
    r.clearError();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.readLine(), QStringLiteral("2"));  // the failed read took the "x"; reads in error take nothing
    // A line end inside quotes belongs to the text, so this record spans two lines. The quotes are
    // kept, unlike in readString.
    EXPECT_EQ(r.readRecordLine(), QStringLiteral("\"a,\r\nb\",3"));
    EXPECT_EQ(r.readInt(), 4);
    EXPECT_EQ(r.readRecordLine(), QString());
    EXPECT_EQ(r.error(), RecordError::InputPastEnd);
    r.clearError();
    // Clearing the error does not move the position, so a reader at the end fails again at once.
    r.readInt();
    EXPECT_EQ(r.error(), RecordError::InputPastEnd);
}

TEST(RecordReader, RecordLinesKeepTheLineEndsOfTheirTexts)
{
    RecordReader r("\"a\r\n\",\"b\",\"c\nd\"\r\n\"e\"\"f\r\ng\"\r\nplain \"h\r\n\"i\n\"open\r\nend");
    EXPECT_EQ(r.readRecordLine(), QStringLiteral("\"a\r\n\",\"b\",\"c\nd\""));
    EXPECT_EQ(r.readRecordLine(), QStringLiteral("\"e\"\"f\r\ng\""));
    // The quote in front of h opens a text although the field began without one, so the line end
    // after h belongs to it. The quote before i closes that text, and the LF after i ends the
    // record.
    EXPECT_EQ(r.readRecordLine(), QStringLiteral("plain \"h\r\n\"i"));
    EXPECT_EQ(r.readRecordLine(), QStringLiteral("\"open\r\nend"));  // a text left open runs to the end
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
}
