// The scale-point counts and texts and the layout file of a balance assessment.
#include "common/Files.h"
#include "rirare/specialvotes/ChartDisplay.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

TEST(ChartDisplay, ScalePointCountAndTexts)
{
    RirareProcess p;
    p.scaleTexts[2] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e")};
    // The argument is the index into scaleTexts, and five texts give 4, the index of the last one.
    // An index outside the array gives 0.
    EXPECT_EQ(criteriaCount(p, 2), 4);
    EXPECT_EQ(criteriaCount(p, 9), 0);
    EXPECT_EQ(criteriaCount(p, -1), 0);
    // Here the assessment counts from 1, so 3 reads scaleTexts[2], the entry that criteriaCount
    // reaches with 2. The second argument counts from 0.
    EXPECT_EQ(criteriaText(p, 3, 4), QStringLiteral("e"));
    EXPECT_EQ(criteriaText(p, 3, 5), QString());
    EXPECT_EQ(criteriaText(p, 10, 0), QString());
    EXPECT_EQ(criteriaText(p, 0, 0), QString());
}

TEST(ChartDisplay, LayoutPathReplacesTheLastThreeCharacters)
{
    // The cut ignores where the dot is: scale.jpeg loses peg and keeps the j, giving scale.jtly. A
    // path shorter than three characters gives an empty path.
    EXPECT_EQ(assessmentLayoutPath(QStringLiteral("/s/scale.jpg")), QStringLiteral("/s/scale.tly"));
    EXPECT_EQ(assessmentLayoutPath(QStringLiteral("/s/scale.jpeg")), QStringLiteral("/s/scale.jtly"));
    EXPECT_EQ(assessmentLayoutPath(QStringLiteral("ab")), QString());
    EXPECT_EQ(assessmentLayoutPath(QString()), QString());
}

// A balance screen whose picture path leads the loader to scale.tly in the temporary folder. The
// picture itself is never created, as only its path matters.
class LayoutFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        process.screens[0].voteKind = VoteKind::Balance;
        process.screens[0].imagePath = dir.filePath(QStringLiteral("scale.jpg"));
        process.screens[0].balanceRows = 7;
    }
    // ASSERT_TRUE leaves only this helper when the write fails; the calling test carries on.
    void write(const QString &text) { ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("scale.tly")), text)); }

    QTemporaryDir dir;
    RirareProcess process;
};

TEST_F(LayoutFile, ReadsBoxesValuesAndPosition)
{
    // Six lines of box fractions, then nine values, then rows and cut-off, then the window
    // position. A box line reads height, left, top, width: with 12000 by 9000, the first gives 0.1
    // * 9000 = 900, 0.2 * 12000 = 2400, 0.3 * 9000 = 2700 and 0.4 * 12000 = 4800.
    write(QStringLiteral("0.1,0.2,0.3,0.4\r\n0.5,0,0,1\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0.5\r\n"
                         "\"1\",\"3\",\"2.5\",\"3.5\",\"x\",\"2\",\"7\",\"9\",\"3\"\r\n2,60\r\n0.46,0.9\r\n"));
    ASSERT_TRUE(LoadAssessmentLayout(process, 1, 12000, 9000));
    const AssessmentScreen &s = process.screens[0];
    EXPECT_FLOAT_EQ(s.itemRect.height, 900);
    EXPECT_FLOAT_EQ(s.itemRect.left, 2400);
    EXPECT_FLOAT_EQ(s.itemRect.top, 2700);
    EXPECT_FLOAT_EQ(s.itemRect.width, 4800);
    EXPECT_FLOAT_EQ(s.titleRect.width, 12000);
    EXPECT_FLOAT_EQ(s.balanceItemRects[1].width, 6000);
    // Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; the unreadable x
    // becomes 0 without failing the load.
    EXPECT_EQ(s.balanceTable, (std::array<qint16, 9>{1, 3, 2, 4, 0, 2, 7, 9, 3}));
    EXPECT_EQ(s.balanceRows, 2);
    EXPECT_FLOAT_EQ(s.sifterCutOff, 60);
    EXPECT_FLOAT_EQ(s.voteWindowLeft, 0.46f);
    EXPECT_FLOAT_EQ(s.voteWindowTop, 0.9f);
}

TEST_F(LayoutFile, ShortOrBrokenFilesAndOtherScreensChangeNothing)
{
    // The whole screen is compared, so a load that applies its first good lines and then fails
    // would show up here.
    const AssessmentScreen before = process.screens[0];
    write(QStringLiteral("0.1,0.2,0.3,0.4\r\n0.5,0,0,1\r\n"));
    EXPECT_FALSE(LoadAssessmentLayout(process, 1, 12000, 9000));
    EXPECT_EQ(process.screens[0], before);
    write(QStringLiteral("0.1,0.2,zero,0.4\r\n"));
    EXPECT_FALSE(LoadAssessmentLayout(process, 1, 12000, 9000));
    EXPECT_EQ(process.screens[0], before);

    process.screens[0].voteKind = VoteKind::Scale;
    // The file is complete this time, so only the vote kind can cause the refusal.
    write(QStringLiteral("0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n0,0,0,0\r\n1,2,3,4,5,6,7,8,9\r\n1,2\r\n0,0\r\n"));
    EXPECT_FALSE(LoadAssessmentLayout(process, 1, 12000, 9000));
    process.screens[0].voteKind = VoteKind::Balance;
    process.screens[0].imagePath = QStringLiteral("ab");
    EXPECT_FALSE(LoadAssessmentLayout(process, 1, 12000, 9000));
    EXPECT_FALSE(LoadAssessmentLayout(process, 11, 12000, 9000));
}

}  // namespace
}  // namespace tallix::rirare
