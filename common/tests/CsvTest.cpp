/*
 * Pins down the comma-separated readers and writers, which differ on purpose in small ways. Tables
 * of cases run the three single-field readers side by side, then the command line and program line
 * splitters; the last part covers the reader that honours quotes and the three ways of quoting.
 * Most of the rows concern edges: missing commas, empty fields, stray quotes and indexes out of
 * range. A row that changes its result means that one reader has started to behave like another.
 */
#include "common/Csv.h"
#include "testing/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// One line and one field number, counted from 1, with the result expected from each of the three
// readers.
struct FieldCase
{
    const char *line;
    int n;
    const char *field;  // getCsvField
    const char *orWhole;  // getCsvFieldOrWhole
    const char *noQuotes;  // getCsvFieldNoQuotes
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << "field " << c.n << " of [" << c.line << "]";
}

class CsvFieldTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(CsvFieldTest, TakesTheField)
{
    const FieldCase &c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    // Going through std::string compares the text itself, so a null and an empty result count as
    // the same.
    EXPECT_EQ(tallix::getCsvField(line, c.n).toStdString(), c.field);
    EXPECT_EQ(tallix::getCsvFieldOrWhole(line, c.n).toStdString(), c.orWhole);
    EXPECT_EQ(tallix::getCsvFieldNoQuotes(line, c.n).toStdString(), c.noQuotes);
}

// A line of six fields. The semicolons inside the fourth do not split it, and asking for a seventh
// gives an empty text.
const char kVotesRec[] = R"("C:\talks\q1.tlx",4,3,"1;-;X;","10:15:00","16/12/2026")";

// For the line "a,b",c the first two readers give "a with its quote, since the closing one fell
// into field 2, while getCsvFieldNoQuotes drops every quote and gives a. A field that is one lone
// quote separates the first two: getCsvField returns nothing, getCsvFieldOrWhole returns the
// quote.
const FieldCase kFieldCases[] = {
    // A results line: name, answer count, responses, date; nothing beyond.
    {kVotesRec, 1, R"(C:\talks\q1.tlx)", R"(C:\talks\q1.tlx)", R"(C:\talks\q1.tlx)"},
    {kVotesRec, 2, "4", "4", "4"},
    {kVotesRec, 4, "1;-;X;", "1;-;X;", "1;-;X;"},
    {kVotesRec, 6, "16/12/2026", "16/12/2026", "16/12/2026"},
    {kVotesRec, 7, "", "", ""},
    // No comma: one field only where the variant says so.
    {"abc", 1, "", "abc", "abc"},
    {"abc", 2, "", "", ""},
    {"\"abc\"", 1, "", "abc", "abc"},
    {"", 1, "", "", ""},
    // Empty fields and a trailing comma.
    {"a,,b", 2, "", "", ""},
    {"a,,b", 3, "b", "b", "b"},
    {"a,b,", 2, "b", "b", "b"},
    {"a,b,", 3, "", "", ""},
    {",a", 1, "", "", ""},
    // Index out of range.
    {"a,b", 0, "", "", ""},
    {"a,b", -1, "", "", ""},
    // Quotes: only a pair around the whole field goes; commas between quotes still split.
    {"x,\"b\",c", 2, "b", "b", "b"},
    {"\"a,b\",c", 1, "\"a", "\"a", "a"},
    {"\"a,b\",c", 2, "b\"", "b\"", "b"},
    {"a\"b\"c,d", 1, "a\"b\"c", "a\"b\"c", "abc"},
    {"\"\",d", 1, "", "", ""},
    {"\",d", 1, "", "\"", ""},
    {" \"a\" ,d", 1, " \"a\" ", " \"a\" ", " a "},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvFieldTest, ::testing::ValuesIn(kFieldCases));

TEST(SplitCommandLine, TrimsEveryField)
{
    EXPECT_EQ(tallix::splitCommandLine(QStringLiteral(" q1.tlx , Display,vKey,,nocheck ,SLIDE12")),
        (QStringList{"q1.tlx", "Display", "vKey", "", "nocheck", "SLIDE12"}));
    EXPECT_EQ(tallix::splitCommandLine(QStringLiteral("WIZARD")), QStringList{"WIZARD"});
    EXPECT_EQ(tallix::splitCommandLine(QStringLiteral("a,")), (QStringList{"a", ""}));
    // An empty line gives no fields at all, whereas "a," gives two, the second empty.
    // splitCsvFields differs here: it returns one empty field for an empty line.
    EXPECT_TRUE(tallix::splitCommandLine(QString()).isEmpty());
}

// With a limit of 5, the seven pieces of the third row become five: the first four are trimmed
// singly, and the fifth keeps "e , f ,g", trimmed only at its outer ends. A limit of 1 does not
// split at all.
TEST(SplitCommandLine, KeepsTheRestInTheLastOfAtMostSoManyFields)
{
    const struct {
        const char *line;
        qsizetype maxFields;
        QStringList fields;
    } cases[] = {
        {"a,b", 5, {"a", "b"}},
        {"a,b,c,d,e", 5, {"a", "b", "c", "d", "e"}},
        {"a, b ,c,d, e , f ,g ", 5, {"a", "b", "c", "d", "e , f ,g"}},
        {"a,b,c", 1, {"a,b,c"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tallix::splitCommandLine(QString::fromLatin1(c.line), c.maxFields), c.fields);
    }
}

TEST(SplitCommandLine, JoinsProcessArguments)
{
    // The first argument is the program's own name and is left out. The others are joined with one
    // space, so a file name the shell broke at its space, as in "my vote.tlx", is whole again.
    EXPECT_EQ(tallix::commandLineText({"vote", "q1.tlx,Display"}), QStringLiteral("q1.tlx,Display"));
    EXPECT_EQ(
        tallix::commandLineText({"vote", "my", "vote.tlx,Display"}), QStringLiteral("my vote.tlx,Display"));
    EXPECT_EQ(tallix::commandLineText({"vote"}), QString());
}

// A full command line and the two parts expected from it; a line without arguments gives an empty
// second part.
struct ProgramCase
{
    const char *line;
    const char *program;
    const char *arguments;
};

void PrintTo(const ProgramCase &c, std::ostream *os)
{
    *os << "[" << c.line << "]";
}

class ProgramLineTest : public ::testing::TestWithParam<ProgramCase>
{
};

TEST_P(ProgramLineTest, SplitsProgramFromArguments)
{
    const tallix::ProgramLine p = tallix::splitProgramLine(QString::fromUtf8(GetParam().line));
    EXPECT_EQ(p.program.toStdString(), GetParam().program);
    EXPECT_EQ(p.arguments.toStdString(), GetParam().arguments);
}

// The path under Program Files holds a space, so the split there falls after the .EXE ending, in
// either case of letters. Names without that ending, such as quiz, are split at the first space.
const ProgramCase kProgramCases[] = {
    {R"(c:\tallix\vote.exe q1.tlx,Display)", R"(c:\tallix\vote.exe)", "q1.tlx,Display"},
    {R"(C:\Program Files\tallix\Zazude.EXE a b.rsh,Display)",
        R"(C:\Program Files\tallix\Zazude.EXE)",
        "a b.rsh,Display"},
    {"Update.exe AUTO", "Update.exe", "AUTO"},
    {"padhost", "padhost", ""},
    {"quiz x.quz,DISPLAY", "quiz", "x.quz,DISPLAY"},
    {"", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLineTest, ::testing::ValuesIn(kProgramCases));

}  // namespace

namespace {

// Fields written quoted where needed come back as they were, whatever they hold.
TEST(CsvQuotedFields, RoundTrip)
{
    // The fields hold what could upset a reader: a comma, a null text, inner quotes, a lone quote,
    // a quote directly before a comma and a line break. The null one comes back as an empty text,
    // which compares equal.
    const QStringList fields{QStringLiteral("Series"),
        QStringLiteral("Q 7.tlx"),
        QStringLiteral("Red, green or blue?"),
        QString(),
        QStringLiteral("He said \"no\""),
        QStringLiteral("\""),
        QStringLiteral("a\",b"),
        QStringLiteral("two\r\nlines"),
        QStringLiteral(",")};
    QStringList written;
    for (const QString &f : fields)
        written << tallix::quoteCsvField(f);
    // A text with nothing special in it is written without quotes.
    EXPECT_EQ(written.at(0), QStringLiteral("Series"));
    EXPECT_EQ(written.at(2), QStringLiteral("\"Red, green or blue?\""));
    EXPECT_EQ(tallix::splitCsvFields(written.join(QLatin1Char(','))), fields);
}

struct SplitCase
{
    const char *line;
    QStringList fields;
};

class CsvSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(CsvSplitTest, SplitsOutsideQuotes)
{
    EXPECT_EQ(tallix::splitCsvFields(QString::fromUtf8(GetParam().line)), GetParam().fields);
}

// Quotes count only when they enclose the whole field. In "Yes" or no the quote closes before the
// field ends, so both marks stay in the text; in "b,c it never closes, so the comma splits.
const SplitCase kSplitCases[] = {
    {"", {""}},
    {"a,b,,c,", {"a", "b", "", "c", ""}},
    {"Series,\"x,y\",z", {"Series", "x,y", "z"}},
    // The older kind, never quoted: a quote that does not close splits at every comma.
    {"Series,\"Yes\" or no,maybe", {"Series", "\"Yes\" or no", "maybe"}},
    {"a,\"b,c", {"a", "\"b", "c"}},
    {"\"\",x", {"", "x"}},
    {"say \"hi\",x", {"say \"hi\"", "x"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvSplitTest, ::testing::ValuesIn(kSplitCases));

}  // namespace

// Each quoting keeps its file's quirk: which texts it quotes and what becomes of a quote inside.
TEST(CsvQuoting, EachVariantKeepsItsQuirk)
{
    // The text say "hi" sets the three apart: quoteCsvField doubles the inner quotes,
    // quoteCsvVerbatim leaves them as they are and quoteCsvApostrophes turns them into
    // apostrophes. Only quoteCsvField leaves plain and empty texts without quotes around them.
    const struct {
        const char *text;
        const char *field, *verbatim, *apostrophes;
    } cases[] = {
        {"plain", "plain", "\"plain\"", "\"plain\""},
        {"", "", "\"\"", "\"\""},
        {"a,b", "\"a,b\"", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"hi\"\"", "\"say 'hi'\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(tallix::quoteCsvField(text), QString::fromLatin1(c.field));
        EXPECT_EQ(tallix::quoteCsvVerbatim(text), QString::fromLatin1(c.verbatim));
        EXPECT_EQ(tallix::quoteCsvApostrophes(text), QString::fromLatin1(c.apostrophes));
    }
}
