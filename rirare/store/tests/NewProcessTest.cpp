/*
 * Checks what a process holds before a user has touched it: default texts, colours, fonts and
 * screen rectangles, with and without a slide master. The tests call initNewProcess or
 * initScreenLayouts on a plain RirareProcess and compare its fields, so screen size, style and
 * password hashes come in through the context alone. Further tests cover the default password
 * hashes kept in an ini file, the lookup of installed fonts and the rule for balance assessments.
 * The password test is one sequence on a single folder, where each call relies on what the
 * previous one stored.
 */
#include "common/Files.h"
#include "common/TlxIni.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/DefaultPasswords.h"
#include "rirare/store/NewProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// A slide master with a title font, a body font and the first colours of a scheme.
class FakeMaster : public MasterStyle
{
public:
    // Writes name, size, bold and colour and leaves the other attributes as the caller passed
    // them. The strikethrough check further down depends on that.
    bool masterFont(FontSpec &font, bool title) override
    {
        if (!withFonts)
            return false;
        font.name = title ? "Georgia" : "Verdana";
        font.size = title ? 40 : 24;
        font.bold = title;
        font.colour = 77;
        return true;
    }
    // Indexes 0 to 6 give 1000 to 1006. From 7 on the answer is -1, which makes the layout code
    // fall back to its own default colour.
    qint32 schemeColour(int index) override { return index < 7 ? 1000 + index : -1; }
    bool withFonts = true;
};

TEST(NewProcess, HoldsTheDefaultsOfAnEmptyProcess)
{
    RirareProcess p;
    NewProcessContext context;
    context.processPasswordHash = "$argon2id$process";
    context.subgroupPasswordHash = "$argon2id$subgroup";
    initNewProcess(p, context);
    EXPECT_TRUE(p.items.isEmpty());
    ASSERT_EQ(p.categories.size(), 1);
    EXPECT_EQ(p.categories[0], (Category{"unallocated", {}, true, true}));
    EXPECT_TRUE(p.assessments[0].active);
    EXPECT_EQ(p.assessmentNames[0], "1st assessment");
    EXPECT_EQ(p.assessments[0].endMessage, "End of 1st assessment");
    EXPECT_EQ(p.assessments[8].endMessage, "End of 9th assessment");
    EXPECT_EQ(p.assessmentNames[2], "3rd assessment");
    for (int k = 1; k < 9; ++k)
        EXPECT_FALSE(p.assessments[size_t(k)].active) << k;
    // The position counts from 0 and the label from 1, so index 4 has position 4 and label "5".
    EXPECT_EQ(p.assessments[4].votingPosition, 4);
    EXPECT_EQ(p.assessments[4].label, "5");
    EXPECT_EQ(p.assessments[4].bands[1], (ColourBand{33023, 1, 1, ""}));
    for (const qint16 v : p.plotPairs)
        EXPECT_EQ(v, -1);
    for (const qint16 v : p.run.startPlotPairs)
        EXPECT_EQ(v, -1);
    EXPECT_EQ(p.listOrder, 0);
    EXPECT_EQ(p.scaleTexts[3], QStringList{"Type low performance/low value scale here"});
    EXPECT_EQ(p.rootCauseTypes.size(), 7);
    EXPECT_EQ(p.rootCauseTypes[6].entries.last(), "4y+");
    EXPECT_EQ(p.ownerTypes.size(), 5);
    EXPECT_EQ(p.overlays[99].fillColour, 8421631);
    EXPECT_EQ(p.sifterFonts[1].size, 26);
    EXPECT_EQ(p.processPassword, "$argon2id$process");  // copied, not hashed again
    EXPECT_EQ(p.subgroupPassword, "$argon2id$subgroup");
    EXPECT_EQ(p.cofISizes[1][1], 50);
    EXPECT_EQ(p.columnColours[4], 0);  // start-up copies the colour tables, not a new process
}

// The balance screen of a new process: question and items apart, on the screen, at any shape.
TEST(NewProcess, BalanceTextsStandApartOnEveryScreenShape)
{
    // The shapes are 4:3, 16:9 and 16:10, with 4:3 at two sizes.
    const ReferenceSize sizes[] = {{12000, 9000}, {28800, 16200}, {15360, 11520}, {19200, 12000}};
    for (const ReferenceSize &size : sizes) {
        SCOPED_TRACE(size.width);
        RirareProcess p;
        NewProcessContext context;
        context.size = size;
        initNewProcess(p, context);
        for (const AssessmentScreen &screen : p.screens) {
            // Listed from top to bottom, so the loop can require each box to start no higher than
            // the end of the one before it.
            const ScreenRect boxes[] = {screen.balanceItemRects[0], screen.promptRect, screen.balanceItemRects[1]};
            for (int i = 0; i < 3; ++i) {
                EXPECT_GT(boxes[i].height, 0);
                EXPECT_GE(boxes[i].top, 0);
                EXPECT_LE(boxes[i].top + boxes[i].height, size.height);
                if (i > 0) {
                    EXPECT_GE(boxes[i].top, boxes[i - 1].top + boxes[i - 1].height) << i;
                }
            }
            // The top is a share of the width, so a wide screen puts the question lower: 4200 of
            // 9000 on the first size, but 10080 of 16200 on the second.
            EXPECT_FLOAT_EQ(screen.promptRect.top, float(0.35 * size.width));
        }
        // The list's fonts are real fonts in the file.
        EXPECT_EQ(p.listGridFont.name, "Arial");
        EXPECT_EQ(p.listTitleFont, (FontSpec{"Arial", 18, false, false, false, false, 0}));
    }
}

TEST(NewProcess, StartingAgainKeepsWhatANewProcessDoesNotSet)
{
    RirareProcess p;
    initNewProcess(p, {});
    // The three fields set here outlive a second initNewProcess, while the title goes back to its
    // default and the items are dropped. Code that reuses a process object carries such leftovers
    // along.
    p.useZeroForAbstain = true;
    p.startAssessmentIndex = 3;
    p.averageOrder = 2;
    p.listTitle = "Old";
    RiskItem item;
    p.items << item;
    initNewProcess(p, {});
    EXPECT_TRUE(p.useZeroForAbstain);
    EXPECT_EQ(p.startAssessmentIndex, 3);
    EXPECT_EQ(p.averageOrder, 2);
    EXPECT_EQ(p.listTitle, "List Title");
    EXPECT_TRUE(p.items.isEmpty());
}

TEST(NewProcess, ScreensFollowTheScreenAndTheSlideMaster)
{
    // A screen of 1024 x 768 pixels at 15 twips a pixel.
    NewProcessContext context;
    // An inch has 1440 twips, and at 96 pixels an inch that makes 15 a pixel: 1024 * 15 = 15360
    // and 768 * 15 = 11520.
    context.size = referenceSizeOf(1024, 768, 96, 96);
    EXPECT_DOUBLE_EQ(context.size.width, 15360);
    EXPECT_DOUBLE_EQ(context.size.height, 11520);
    RirareProcess p;
    initNewProcess(p, context);
    for (const AssessmentScreen &s : p.screens) {
        // The numbers are width, height, left and top. 12288 is 0.8 of the width, 1536 is 0.1 of
        // it, and 5760 is half the height.
        EXPECT_EQ(s.itemRect, (ScreenRect{12288, 5760, 1536, 288}));
        EXPECT_EQ(s.chartRect, (ScreenRect{12288, 4608, 1536, 6336}));
        EXPECT_FLOAT_EQ(s.promptRect.top, 0.35f * 15360);  // of the width
        EXPECT_FLOAT_EQ(s.balanceItemRects[1].top, 0.35f * 15360 + 0.12f * 11520);  // below the question
        EXPECT_EQ(s.titleFont, (FontSpec{"Arial", 16, false, false, false, false, 0}));
        EXPECT_EQ(s.chartFont.size, 20);
        EXPECT_EQ(s.optionColours[8], defaultAnswerColour(8));
        EXPECT_EQ(s.balanceTable, (std::array<qint16, 9>{1, 3, 1, 4, 6, 2, 7, 9, 3}));
        EXPECT_EQ(s.balancePrompt, "Which do you prefer?");
    }
    EXPECT_EQ(defaultAnswerColour(0), 65280);
    // The sums spell out the bytes of the colour: 219 in the lowest and 106 in the next, together
    // 27355.
    EXPECT_EQ(defaultColumnColours(1)[4], 219 + 256 * 106);
    EXPECT_EQ(defaultColumnColours(2)[7], 152 + 65536 * 181);

    // One screen from the slide master; its fonts keep their strikethrough.
    FakeMaster master;
    context.style = &master;
    p.screens[2].titleFont.strikethrough = true;
    p.screens[2].titleAlignment = 2;
    // Taken before the two prompt heights change, so screen 1 differs from this copy afterwards
    // and is left out of the closing comparison, as is the rebuilt screen 2.
    const std::array<AssessmentScreen, 10> before = p.screens;
    p.screens[1].promptRect.height = 300;
    p.screens[2].promptRect.height = 200;
    // The screen number counts from 1, so 3 rebuilds screens[2].
    initScreenLayouts(p, 3, context);
    EXPECT_EQ(p.screens[2].titleFont, (FontSpec{"Georgia", 40, true, false, true, false, 77}));
    EXPECT_EQ(p.screens[2].itemFont, (FontSpec{"Georgia", 40, true, false, false, false, 77}));
    EXPECT_EQ(p.screens[2].scaleFont.name, "Verdana");
    EXPECT_EQ(p.screens[2].optionColours[6], 1006);
    EXPECT_EQ(p.screens[2].optionColours[7], defaultAnswerColour(7));
    EXPECT_EQ(p.screens[2].optionColours[9], defaultAnswerColour(9));
    EXPECT_EQ(p.screens[2].titleAlignment, 2);  // not among the screen defaults
    // The two heights differ on purpose, to show which one each item uses. The first item lies
    // above the question by the 300 of screens[1], at 5076. The second lies below it by the 200 of
    // screens[2], at 5576.
    EXPECT_FLOAT_EQ(p.screens[2].balanceItemRects[0].top, 0.35f * 15360 - 300);
    EXPECT_FLOAT_EQ(p.screens[2].balanceItemRects[1].top, 0.35f * 15360 + 200);
    for (const int s : {0, 3, 9})
        EXPECT_EQ(p.screens[size_t(s)], before[size_t(s)]) << s;
}

TEST(DefaultPasswords, AreHashedOnceAndKeptInTheInstallation)
{
    QTemporaryDir install;
    const DefaultPasswords first = defaultPasswords(install.path());
    EXPECT_TRUE(crypto::VerifyPassword(first.processHash, "SILVER GATE"));
    EXPECT_TRUE(crypto::VerifyPassword(first.subgroupHash, "QZJ"));
    EXPECT_FALSE(crypto::VerifyPassword(first.processHash, "QZJ"));
    EXPECT_FALSE(crypto::VerifyPassword(first.subgroupHash, "qzj"));
    const TlxIni ini(install.filePath("tlx.ini"));
    EXPECT_EQ(ini.value("PROCESS PASSWORD", "RIRARE"), first.processHash);
    EXPECT_FALSE(ini.text().contains("SILVER", Qt::CaseInsensitive));

    // The test compares the strings themselves, not just whether the password matches, to show
    // that the stored hashes are read back instead of made again.
    const DefaultPasswords again = defaultPasswords(install.path());
    EXPECT_EQ(again.processHash, first.processHash);
    EXPECT_EQ(again.subgroupHash, first.subgroupHash);

    // A password the administrator wrote readable is taken, and kept hashed from then on.
    TlxIni edited(install.filePath("tlx.ini"));
    // setValue takes the section before the key, whereas value above takes the key first.
    edited.setValue("RIRARE", "SUBGROUP PASSWORD", "board only", '=');
    ASSERT_TRUE(edited.save());
    const DefaultPasswords set = defaultPasswords(install.path());
    EXPECT_TRUE(crypto::VerifyPassword(set.subgroupHash, "board only"));
    EXPECT_EQ(set.processHash, first.processHash);
    // Read again from disk, because the edited object still holds the readable text in memory.
    EXPECT_FALSE(readWholeFile(install.filePath("tlx.ini")).text.contains("board only"));
}

}  // namespace

#include "rirare/store/forms/InstalledFonts.h"

#include <QFontDatabase>

namespace {

TEST(InstalledFonts, MatchFamilyNamesExactly)
{
    // Takes whatever family the machine lists first, so the test needs no particular font but does
    // need at least one.
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString family = families.first();
    EXPECT_TRUE(isFontInstalled(family));
    // A family already written in capitals cannot show that case matters, so it is skipped.
    if (family.toUpper() != family) {
        EXPECT_FALSE(isFontInstalled(family.toUpper()));
    }
    EXPECT_FALSE(isFontInstalled(family + " No Such Cut"));
    EXPECT_FALSE(isFontInstalled(QString()));
}

// Assessments count from 0; only the nine voted ones can be a balance, whatever the screens behind
// them (the computed tenth, the sifter's) say.
TEST(ProcessModel, IsBalanceCountsAssessmentsFromZero)
{
    RirareProcess process;
    process.screens[0].voteKind = VoteKind::Balance;
    process.screens[1].voteKind = VoteKind::Scale;
    process.screens[2].voteKind = VoteKind::Sifter;
    process.screens[8].voteKind = VoteKind::Balance;
    // The tenth screen is a balance too, yet index 9 must answer false. Indexes -1 and 10 lie
    // outside the array and must also give false.
    process.screens[9].voteKind = VoteKind::Balance;
    const struct
    {
        int assessmentIndex;
        bool balance;
    } cases[] = {{-1, false}, {0, true}, {1, false}, {2, false}, {3, false}, {8, true}, {9, false}, {10, false}};
    for (const auto &c : cases)
        EXPECT_EQ(isBalance(process, c.assessmentIndex), c.balance) << c.assessmentIndex;
}

}  // namespace
