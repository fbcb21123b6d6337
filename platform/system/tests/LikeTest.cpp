/*
 * Runs tallix::like over a table of texts and patterns, one parameterised test for each row, and
 * compares its answer with the expected one.
 */
#include "platform/system/Like.h"
#include "testing/QtPrint.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase
{
    const char *text;
    const char *pattern;
    bool expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LikeCase.
void PrintTo(const LikeCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" Like \"" << c.pattern << '"';
}

class LikeTest : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(LikeTest, Matches)
{
    const LikeCase &c = GetParam();
    EXPECT_EQ(tallix::like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected)
        << c.text << " Like " << c.pattern;
}

// The row "abcbc" with "*bc" needs a second try: "bc" first fits at index 1 and leaves text over,
// so like() goes back to the star and moves on until "bc" fits at index 3.
const LikeCase kCases[] = {
    {"Microsoft PowerPoint - [demo]", "MICROSOFT POWERPOINT*", true},
    {"PowerPoint Slide Show - demo", "powerpoint slide show*", true},
    {"PowerPoint Slide Show - demo", "*Slide Show - d?mo", true},
    {"PowerPoint", "PowerPoint Slide Show*", false},
    {"", "*", true},
    {"", "", true},
    {"a", "", false},
    {"", "?", false},
    {"abc", "a*c", true},
    {"abcbc", "*bc", true},
    {"abcbd", "*bc", false},
    {"aXbXc", "a*b*c", true},
    {"a1", "a#", true},
    {"ab", "a#", false},
    {"vote12", "vote##", true},
    {"b", "[a-c]", true},
    {"B", "[a-c]", true},
    {"d", "[a-c]", false},
    {"d", "[!a-c]", true},
    {"b", "[!a-c]", false},
    {"-", "[-a]", true},
    {"*", "[*]", true},
    {"x", "[*]", false},
    {"a*b", "a[*]b", true},
    {"[", "[[]", true},
    {"?", "[?]", true},
    {"x]", "x]", true},
    {"a", "[a", false},
    {"a", "[]", false},
    {"q", "[!]", true},
    {"Zazude - chart", "*zazude*", true},
    {"ÄB", "äb", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LikeTest, ::testing::ValuesIn(kCases));

}  // namespace
