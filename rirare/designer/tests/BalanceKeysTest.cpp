// The balance boxes' rule, typed one keystroke at a time.
#include "rirare/designer/BalanceKeys.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

class BalanceBoxes : public ::testing::Test
{
protected:
    // Types text into box k a character at a time, the rule running at each.
    void type(int k, const QString &text)
    {
        texts[size_t(k)].clear();
        balanceBoxChanged(texts, values, k);
        for (QChar c : text) {
            texts[size_t(k)] += c;
            balanceBoxChanged(texts, values, k);
        }
    }
    // The boxes filled from a design, each change running the rule in box order.
    void fill(const std::array<qint16, 9> &design)
    {
        for (int k = 0; k < 9; ++k) {
            texts[size_t(k)] = QString::number(design[size_t(k)]);
            balanceBoxChanged(texts, values, k);
        }
    }

    std::array<QString, 9> texts;
    std::array<qint16, 9> values{};
};

TEST_F(BalanceBoxes, AKeyStandsInOneKeyBoxOnly)
{
    fill({1, 3, 1, 4, 6, 2, 7, 9, 3});
    type(1, QStringLiteral("4"));  // row 1's B takes row 2's A key
    EXPECT_EQ(texts[3], QString());
    EXPECT_EQ(values[3], 0);
    EXPECT_EQ(values[1], 4);
    type(2, QStringLiteral("7"));  // weights may repeat keys
    EXPECT_EQ(texts[6], QStringLiteral("7"));
    EXPECT_EQ(values[2], 7);
}

// Typing 11: "1" first takes the key 1 from box 0, then 11 empties the box itself.
TEST_F(BalanceBoxes, OutOfRangeEmptiesTheBoxAfterEachKeystroke)
{
    fill({1, 3, 1, 4, 6, 2, 7, 9, 3});
    type(4, QStringLiteral("11"));
    EXPECT_EQ(texts[0], QString());
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(texts[4], QString());
    EXPECT_EQ(values[4], 0);
    type(7, QStringLiteral("-1"));
    EXPECT_EQ(texts[7], QString());
    EXPECT_EQ(values[7], 0);
    type(7, QStringLiteral("10"));
    EXPECT_EQ(values[7], 10);
}

TEST_F(BalanceBoxes, FractionsRoundHalfToEvenButCompareAsRead)
{
    fill({1, 3, 1, 4, 6, 2, 7, 9, 3});
    type(0, QStringLiteral("2.5"));
    type(1, QStringLiteral("2"));
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(texts[0], QStringLiteral("2.5"));
    type(3, QStringLiteral("3.5"));
    EXPECT_EQ(values[3], 4);
}

// Text that is no number stores 0 and stays, until another key box gets 0.
TEST_F(BalanceBoxes, TextThatIsNoNumberStaysUntilAnotherBoxTakesZero)
{
    fill({1, 3, 1, 4, 6, 2, 7, 9, 3});
    type(6, QStringLiteral("x"));
    EXPECT_EQ(texts[6], QStringLiteral("x"));
    EXPECT_EQ(values[6], 0);
    type(7, QStringLiteral("0"));
    EXPECT_EQ(texts[6], QString());
    EXPECT_EQ(texts[7], QStringLiteral("0"));
}

TEST_F(BalanceBoxes, AKeyStoredTwiceLosesOneBoxWhenFilled)
{
    fill({1, 3, 1, 3, 6, 2, 7, 9, 3});
    EXPECT_EQ(texts[1], QString());
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(texts[3], QStringLiteral("3"));
    EXPECT_EQ(values[3], 3);
}

TEST(BalanceRows, BoxesOfRowsInUse)
{
    EXPECT_TRUE(balanceBoxEnabled(5, 2));
    EXPECT_FALSE(balanceBoxEnabled(6, 2));
    EXPECT_TRUE(balanceBoxEnabled(8, 3));
    EXPECT_FALSE(balanceBoxEnabled(3, 1));
}

}  // namespace
}  // namespace tallix::rirare
