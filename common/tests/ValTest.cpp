/*
 * Checks the helpers of common/Val.h that read numbers from text, round halves to even, trim
 * spaces and write numbers and booleans as text. The larger groups are table driven: a case
 * struct, a parameterised fixture and one test body, with a table fed in by
 * INSTANTIATE_TEST_SUITE_P, so a new case is just a new row.
 */
#include "common/Val.h"
#include "testing/QtPrint.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace {

struct ValCase
{
    const char *text;
    double expected;
    bool numeric;  // the whole text is one number
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ValCase. Without it a failing case is not shown by its input text.
void PrintTo(const ValCase &c, std::ostream *os)
{
    *os << "val(\"" << c.text << "\")";
}

class ValTest : public ::testing::TestWithParam<ValCase>
{
};

TEST_P(ValTest, ReadsTheLeadingNumber)
{
    const ValCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // val stops at the first character it cannot use, while isNumeric judges the whole text: "5x"
    // gives 5 and false.
    EXPECT_DOUBLE_EQ(tallix::val(text), c.expected);
    EXPECT_EQ(tallix::isNumeric(text), c.numeric);
}

// Spaces, tabs and line feeds are skipped even inside a number, so "1 2" is 12, but a carriage
// return ends it. Hex and octal take their sign from their size: &HFFFF fits 16 bits and gives -1,
// &H10000 gives 65536, and &HFFFFFFFF fills 32 bits and gives -1 again. A number too large to
// hold, such as 1e400, gives 0 and is not numeric.
const ValCase kValCases[] = {
    {"", 0, false},
    {"x", 0, false},
    {".", 0, false},
    {"-", 0, false},
    {"5x", 5, false},
    {"12", 12, true},
    {"  12  ", 12, true},
    {"1 2", 12, true},
    {"\t-\n3", -3, true},
    {"+4", 4, true},
    {"-2.5", -2.5, true},
    {".5", 0.5, true},
    {"5.", 5, true},
    {"1.2.3", 1.2, false},
    {"1e3", 1000, true},
    {"2E3", 2000, true},
    {"1.5E-2", 0.015, true},
    {"1D2", 100, true},
    {"1e", 1, false},
    {"1e+", 1, false},
    {"1 e 2", 100, true},
    {"1,5", 1, false},
    {"12;", 12, false},
    {"--5", 0, false},
    {"&H1F", 31, true},
    {"&h1f", 31, true},
    {"&H 1F", 31, true},
    {"&HFFFF", -1, true},
    {"&H8000", -32768, true},
    {"&H7FFF", 32767, true},
    {"&H10000", 65536, true},
    {"&HFFFFFF", 16777215, true},
    {"&HFFFFFFFF", -1, true},
    {"&H1FG", 31, false},
    {"&H", 0, false},
    {"&H10000000000000000", 0, false},
    {"&O17", 15, true},
    {"&o8", 0, false},
    {"&O177777", -1, true},
    {"&X1", 0, false},
    {"1e400", 0, false},
    {"3\r\n4", 3, false},
    {"007", 7, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValTest, ::testing::ValuesIn(kValCases));

struct RoundCase
{
    double value;
    qint64 expected;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << "round(" << c.value << ")";
}

class RoundTest : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundTest, RoundsHalfToEven)
{
    EXPECT_EQ(tallix::roundHalfEven(GetParam().value), GetParam().expected);
}

// Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, but 2.5001 gives 3. Values
// beyond qint64 stop at its limits, and NaN gives 0.
const RoundCase kRoundCases[] = {
    {0, 0},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {3.5, 4},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {2.4999, 2},
    {2.5001, 3},
    {-2.6, -3},
    {8.25, 8},
    {1e300, std::numeric_limits<qint64>::max()},
    {-1e300, std::numeric_limits<qint64>::min()},
    {std::nan(""), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundTest, ::testing::ValuesIn(kRoundCases));

struct TextCase
{
    double value;
    const char *single;
    const char *dbl;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << "text(" << c.value << ")";
}

class NumberTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(NumberTextTest, IsTheShortestDecimalText)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(tallix::singleText(float(c.value)).toStdString(), c.single);
    EXPECT_EQ(tallix::doubleText(c.value).toStdString(), c.dbl);
}

// A single keeps 7 significant digits and a double 15, so 12345678 needs an exponent only as a
// single.
const TextCase kTextCases[] = {
    {0, "0", "0"},
    {50, "50", "50"},
    {80, "80", "80"},
    {0.5, "0.5", "0.5"},
    {-0.25, "-0.25", "-0.25"},
    {0.1, "0.1", "0.1"},
    {1.0 / 3.0, "0.3333333", "0.333333333333333"},
    {2.0 / 3.0, "0.6666667", "0.666666666666667"},
    {8.25, "8.25", "8.25"},
    {100, "100", "100"},
    {1234567, "1234567", "1234567"},
    {12345678, "1.234568E+07", "12345678"},
    {1e7, "1E+07", "10000000"},
    {1e15, "1E+15", "1E+15"},
    {1e20, "1E+20", "1E+20"},
    {0.0001, "0.0001", "0.0001"},
    {0.00012345, "0.00012345", "0.00012345"},
    {1e-5, "1E-05", "1E-05"},
    {-1.5e-7, "-1.5E-07", "-1.5E-07"},
    {123.456, "123.456", "123.456"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest, ::testing::ValuesIn(kTextCases));

TEST(NumberText, TextReadsBackAsTheSameSingle)
{
    // Values of up to 7 significant digits survive a write and a read.
    for (float f : {0.1f, 0.3333333f, 123.456f, 9.999999e-5f, 3.4e38f, -7.25f})
        EXPECT_EQ(float(tallix::val(tallix::singleText(f))), f) << f;
}

TEST(BoolText, IsTrueOrFalse)
{
    EXPECT_EQ(tallix::boolText(true), QStringLiteral("True"));
    EXPECT_EQ(tallix::boolText(false), QStringLiteral("False"));
}

// A tab or line end stops the trimming, so " \t a" loses just its first space.
TEST(TrimSpaces, TakesOnlySpacesFromTheEnds)
{
    const std::pair<const char *, const char *> cases[] = {{"  a  b  ", "a  b"}, {"\ta \r\n", "\ta \r\n"},
        {" \t a", "\t a"}, {"    ", ""}, {"", ""}, {"x", "x"}};
    for (const auto &[text, trimmed] : cases)
        EXPECT_EQ(tallix::trimSpaces(QString::fromLatin1(text)), QString::fromLatin1(trimmed)) << text;
}

}  // namespace
