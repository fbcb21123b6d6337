// The vote settings file read in its own item order.
#include "common/Files.h"
#include "rirare/voterun/VoteSettings.h"
#include "testing/TestEnv.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// A settings file of two options: title, options, type, area, chart and label modes, then the
// items up to the picture and the on-finish value.
QString settingsText(const QString &area, int voteType = 1, int onFinish = 1)
{
    // The type, area and on-finish value go in by marker number: each arg() call fills the lowest
    // marker left, so the calls below must keep this order.
    return QStringLiteral("\"Risk\"\r\n2\r\n%1\r\n%2\r\n3,1\r\n255,65280\r\n1\r\n0,0\r\n\"text\"\r\n30\r\n"
                          "1,2,3,4\r\n16777215\r\n\"Arial\",#TRUE#,#FALSE#,12\r\n4227327\r\n0\r\n0\r\n"
                          "\"box.png\"\r\n%3\r\n0.5,0.9\r\n0\r\n0,0\r\n0,0\r\n\"\"\r\n0\r\n0\r\n")
        .arg(voteType)
        .arg(area)
        .arg(onFinish);
}

// The values live through a whole test, so a second read shows what it leaves of the first.
class VoteSettingsFile : public ::testing::Test
{
protected:
    VoteSettingsRead read(const QString &text)
    {
        // An ASSERT would not compile here, because it returns without a value.
        EXPECT_TRUE(writeWholeFile(path, text).ok);
        // The screen is 15360 by 11520 twips, at 15 twips to a pixel.
        return LoadVoteSettings(path, values, 1024 * 15, 768 * 15);
    }
    QTemporaryDir dir;
    // Built from the folder's path, so it has to be declared after the folder.
    QString path = dir.path() + QStringLiteral("/risks.mtx1C1.mtx");
    VoteSettings values;
};

TEST_F(VoteSettingsFile, ItemsAreTakenInTheirOrder)
{
    EXPECT_EQ(read(settingsText(QStringLiteral("0.1,0.6,0.7,0.4"))), VoteSettingsRead::Loaded);
    EXPECT_EQ(values.optionCount, 2);
    EXPECT_EQ(values.voteType, 1);
    // Fractions are scaled to the screen: 0.1 of 15360 is 1536, 0.6 of 11520 is 6912, 0.7 of 15360
    // is 10752 and 0.4 of 11520 is 4608.
    EXPECT_FLOAT_EQ(values.chartAreaLeft, 1536);
    EXPECT_FLOAT_EQ(values.chartAreaTop, 6912);
    EXPECT_FLOAT_EQ(values.chartAreaWidth, 10752);
    EXPECT_FLOAT_EQ(values.chartAreaHeight, 4608);
    EXPECT_EQ(values.resultChartMode, 3);
    EXPECT_EQ(values.resultLabelMode, 1);
    EXPECT_EQ(values.resultAxisColour, 4227327);
    EXPECT_EQ(values.voteBoxPicture, QStringLiteral("box.png"));
    EXPECT_EQ(values.onFinish, 1);
}

TEST_F(VoteSettingsFile, AreaTwipsZeroSizesAndNegativeOnFinish)
{
    read(settingsText(QStringLiteral("100,200,9000,0"), 1, -3));
    // Values given in twips are taken unscaled. A height of 0 is raised to 1, and the on-finish
    // value -3 becomes 0.
    EXPECT_FLOAT_EQ(values.chartAreaLeft, 100);
    EXPECT_FLOAT_EQ(values.chartAreaTop, 200);
    EXPECT_FLOAT_EQ(values.chartAreaWidth, 9000);
    EXPECT_FLOAT_EQ(values.chartAreaHeight, 1);
    EXPECT_EQ(values.onFinish, 0);
}

TEST_F(VoteSettingsFile, AnUnknownTypeOrMissingFileKeepsThePreviousVotesValues)
{
    values.voteBoxPicture = QStringLiteral("previous.png");
    values.resultAxisColour = 77;
    EXPECT_EQ(read(settingsText(QStringLiteral("0.1,0.6,0.7,0.4"), 6)), VoteSettingsRead::UnrecognisedType);
    EXPECT_EQ(values.voteBoxPicture, QStringLiteral("previous.png"));
    // The axis colour is not kept: 77 is set back to 0 even though the type is refused.
    EXPECT_EQ(values.resultAxisColour, 0);
    EXPECT_EQ(UnrecognisedVoteTypeMessage(6), QStringLiteral("Unrecognised vote type: 6"));

    values.optionCount = 4;
    // The screen size does not matter here, as there is no file whose area could be scaled.
    EXPECT_EQ(LoadVoteSettings(dir.path() + QStringLiteral("/none.mtx"), values, 1, 1), VoteSettingsRead::Missing);
    EXPECT_EQ(values.optionCount, 4);
}

TEST_F(VoteSettingsFile, AShortFileLeavesTheLaterValues)
{
    values.voteBoxPicture = QStringLiteral("previous.png");
    values.onFinish = 1;
    // The text stops after the chart and label modes. That still counts as loaded, and items past
    // the end keep what they held.
    EXPECT_EQ(read(QStringLiteral("\"Risk\"\r\n3\r\n2\r\n0.1,0.1,0.5,0.5\r\n0,0\r\n")), VoteSettingsRead::Loaded);
    EXPECT_EQ(values.optionCount, 3);
    EXPECT_EQ(values.voteType, 2);
    EXPECT_EQ(values.voteBoxPicture, QStringLiteral("previous.png"));
    EXPECT_EQ(values.onFinish, 1);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

// The shipped templates are the writer's text, and the run reads from them what it needs.
TEST(VoteSettingsTemplates, ShippedFilesAreTheWritersTextAndReadBack)
{
    const QString shipped = tallix::testing::sourceFolder() + QStringLiteral("/rirare/templates/");
    for (int n = kFirstTemplate; n <= kLastTemplate; ++n) {
        // Puts the template's number into the message of a failing check.
        SCOPED_TRACE(n);
        const QString path = shipped + QStringLiteral("rirare%1.mtx").arg(n);
        EXPECT_EQ(readWholeFile(path).text, VoteSettingsTemplateText(n));
        // New for each template, so nothing read from one can hide a gap in the next.
        VoteSettings v;
        // Unlike in a short file, the picture item is present here, so the earlier name must be
        // replaced.
        v.voteBoxPicture = QStringLiteral("previous.png");
        ASSERT_EQ(LoadVoteSettings(path, v, 1024 * 15, 768 * 15), VoteSettingsRead::Loaded);
        EXPECT_EQ(v.optionCount, n);
        EXPECT_EQ(v.voteType, 1);
        // A tenth of the screen's width, and below it four tenths of its height.
        EXPECT_FLOAT_EQ(v.chartAreaLeft, 1536);
        EXPECT_FLOAT_EQ(v.chartAreaHeight, 4608);
        EXPECT_EQ(v.resultAxisColour, 0);
        EXPECT_EQ(v.voteBoxPicture, QString());
        EXPECT_EQ(v.onFinish, 0);
    }
}

}  // namespace
}  // namespace tallix::rirare
