/*
 * Checks that process files are read and written without loss, and what loading does with old,
 * short or broken ones. Most tests take the lines of a hand-written fixture, change a few, write
 * them to a temporary folder and load them over a fresh process, then compare its fields and the
 * messages shown. The fixture class is itself the load host, so whatever the loader reports lands
 * in its own lists. Saving and loading must use the same reference size, since rectangles are
 * stored as fractions of it. Password hashes are made once and shared, so the fixture text and the
 * expected process hold equal strings.
 */
#include "common/Files.h"
#include "testing/TestEnv.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/tests/ProcessFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::rirare;
using fixtures::font;

namespace {

// Fractions in the fixture text are multiplied by these: 0.5 across becomes 7680 and 0.2 down
// becomes 2304.
const ReferenceSize kSize{15360, 11520};

const QString &processHash()
{
    // Hashed on the first call and then kept. The fixture text, the fresh process and the checks
    // need one and the same string, and hashing the password again could give another.
    static const QString hash = crypto::HashPassword("SECRET");
    return hash;
}

const QString &subgroupHash()
{
    static const QString hash = crypto::HashPassword("sub");
    return hash;
}

// Acts as test fixture and load host at once, so a test reads messages, infos and completeReads as
// its own members. GoogleTest builds a new object for each test, so these start afresh. A test
// that loads twice has to clear the messages itself before it counts them again.
class ProcessFile
    : public ::testing::Test
    , public fixtures::RecordingLoadHost
{
protected:
    QString path(const QString &name = "plan.mtx") const { return m_dir.filePath(name); }

    // The state that files are loaded over. Fields a file does not hold keep the values from here,
    // so tests compare against such a process or change it beforehand.
    RirareProcess fresh() const
    {
        RirareProcess p;
        // The closing slash matters, because a test appends a file name straight to this folder.
        p.resultsFolder = m_dir.path() + "/";
        NewProcessContext context;
        context.size = kSize;
        context.processPasswordHash = processHash();
        context.subgroupPasswordHash = subgroupHash();
        initNewProcess(p, context);
        return p;
    }

    // Built anew on each call, so a test can change its copy, such as the size or the wizard mode,
    // without touching other loads.
    LoadHooks hooks()
    {
        LoadHooks h;
        h.host = this;
        h.screens.size = kSize;
        return h;
    }

    // Loads a text written to plan.mtx over the given state.
    LoadResult load(RirareProcess &p, const QString &text, const QString &name = "plan.mtx")
    {
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a result.
        EXPECT_TRUE(writeWholeFile(path(name), text));
        return loadProcessFile(p, path(name), hooks());
    }

    // Filled with the same two hashes that fresh() sets, so loading the whole fixture leaves both
    // passwords as they were.
    QStringList wholeFile() const { return fixtures::wholeFile(processHash(), subgroupHash()); }

    QTemporaryDir m_dir;
};

TEST_F(ProcessFile, HandWrittenFileLoadsEveryGroupAndSavesBackUnchanged)
{
    RirareProcess p = fresh();
    const QString text = fixtures::text(wholeFile());
    ASSERT_EQ(load(p, text), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    EXPECT_EQ(p.optionCount, 4);
    EXPECT_EQ(p.resultLabelMode, 1);
    EXPECT_FLOAT_EQ(p.chartAreaLeft, 0.15f);
    ASSERT_EQ(p.items.size(), 2);
    EXPECT_EQ(p.items[1].text, "Key staff leave");
    // Index 27 is the second letter of the second round of the alphabet, hence "B2".
    EXPECT_EQ(p.items[1].identifierIndex, 27);
    EXPECT_EQ(p.items[1].identifierLetter, "B2");
    EXPECT_TRUE(p.items[1].voteOnAssessment[1]);
    EXPECT_TRUE(p.items[1].voteOnAssessment[9]);
    EXPECT_EQ(p.scaleTexts[0], QStringList({"Low", "Medium", "High"}));
    // The point count follows from the number of scale texts, here Low, Medium and High.
    EXPECT_EQ(p.screens[0].pointCount, 3);
    EXPECT_EQ(p.screens[9].pointCount, 3);
    EXPECT_EQ(p.listGridFont.name, "Tahoma");
    EXPECT_TRUE(p.listGridFont.bold);
    EXPECT_EQ(p.runByAssessment, -1);
    EXPECT_EQ(p.cofISizes[0][0], 20);
    EXPECT_EQ(p.gradientToBlue, 60);
    EXPECT_EQ(p.overlays[0].text, "North east");
    EXPECT_EQ(p.overlays[0].fontName, "Georgia");
    EXPECT_FALSE(p.overlays[0].visible);
    EXPECT_EQ(p.screens[0].titleFont, (FontSpec{"Georgia", 32, false, false, false, false, 255}));
    EXPECT_EQ(p.screens[9].titleFont, p.screens[0].titleFont);
    EXPECT_EQ(p.backgroundPicturePath, "/slides/back.png");
    EXPECT_TRUE(p.assessments[2].active);
    EXPECT_EQ(p.assessments[0].endMessage, "End of impact");
    EXPECT_EQ(p.columnColours[9], 901);
    EXPECT_EQ(p.screens[2].optionColours[5], 2005);
    EXPECT_EQ(p.assessments[0].votingPosition, 1);
    EXPECT_EQ(p.assessments[0].bands[0], (ColourBand{1234, 1.5f, 2.5f, "Low risk"}));
    ASSERT_EQ(p.boundaries.size(), 1);
    EXPECT_EQ(p.boundaries[0], (BoundaryLine{3, -1, 0, 255}));
    EXPECT_EQ(p.overlaysShown, 1);
    EXPECT_EQ(p.boundariesShown, 1);
    EXPECT_EQ(p.scaleTexts[7], QStringList({"No", "Yes"}));
    EXPECT_EQ(p.assessmentNames[8], "Ninth");
    EXPECT_EQ(p.sideListFontName, "Courier New");
    EXPECT_DOUBLE_EQ(p.sideListFontSize, 10.5);
    // The literal is too large for a signed 32-bit number, so the cast turns it into the negative
    // value the field holds, -2147483643.
    EXPECT_EQ(p.sideListBackColour, qint32(0x80000005));
    ASSERT_EQ(p.categories.size(), 2);
    // Members are the items' identifier indexes, not their places in the list: 27 stands for the
    // second item.
    EXPECT_EQ(p.categories[0], (Category{"North", {3}, true, false}));
    EXPECT_EQ(p.categories[1], (Category{"South", {27}, false, true}));
    EXPECT_EQ(p.cofIPair[1], 3);
    EXPECT_EQ(p.cofIAssessment[1], 4);
    EXPECT_EQ(p.subgroupFilterName, "Board.grp");
    EXPECT_DOUBLE_EQ(p.sifterFonts[2].size, 26.5);
    EXPECT_EQ(p.ownerTypes[0].entries, QStringList{"Finance"});
    EXPECT_EQ(p.rootCauseTypes[0].entries, QStringList({"Human", "Process"}));
    EXPECT_EQ(p.items[0].owners, QStringList{"Finance"});
    EXPECT_EQ(p.items[1].rootCauses, QStringList{"Human"});
    EXPECT_EQ(p.assessments[0].weighting, 2);
    EXPECT_EQ(p.items[0].box3Text, "c1");
    EXPECT_FLOAT_EQ(p.items[1].benchmarkValues[0], 5);
    EXPECT_FLOAT_EQ(p.items[0].benchmarkValues[1], 2);
    EXPECT_EQ(p.statsBoxPosition, "BR");
    EXPECT_EQ(p.plotPairs[3], 4);
    EXPECT_EQ(p.multiplotSettings.kind, 4);
    EXPECT_EQ(p.multiplotSettings.labels[1], "b");
    EXPECT_EQ(p.processPassword, processHash());
    EXPECT_EQ(p.subgroupPassword, subgroupHash());
    EXPECT_EQ(p.items[0].box6Text, "b6");
    EXPECT_TRUE(p.items[0].isNew);
    EXPECT_EQ(p.lookUps, QList<LookUp>({{"ACME", "Acme Ltd"}}));
    EXPECT_FALSE(p.reorderAfterAverages);
    EXPECT_EQ(p.reorderKey, 2);
    EXPECT_TRUE(p.rirareBackgroundAutoShow);
    EXPECT_TRUE(p.itemPlotFont.italic);
    EXPECT_DOUBLE_EQ(p.itemPlotFont.size, 11);
    EXPECT_EQ(p.shortNameBox, 4);
    EXPECT_TRUE(p.autoShortNames);
    EXPECT_EQ(p.zoomTextBox, 1);
    EXPECT_EQ(p.cofIDescriptions[4], "P4");

    const AssessmentScreen &s0 = p.screens[0];
    EXPECT_EQ(s0.titleAlignment, 0);
    EXPECT_EQ(s0.scaleAlignment, 1);
    EXPECT_EQ(s0.itemAlignment, 2);
    EXPECT_FALSE(s0.showScale);
    EXPECT_EQ(s0.imagePath, "/img/s0.png");
    EXPECT_EQ(s0.voteKind, VoteKind::Balance);
    EXPECT_EQ(s0.graphType, 2);
    EXPECT_EQ(s0.itemRect, (ScreenRect{12288, 5760, 1536, 288}));  // the height is not in the file
    // 0.2 of the width of 15360. The chart height below is 0.4 of 11520.
    EXPECT_FLOAT_EQ(s0.titleRect.left, 3072);
    EXPECT_FLOAT_EQ(s0.chartRect.height, 4608);
    EXPECT_FLOAT_EQ(s0.balanceItemRects[1].width, 15360);  // a full-width 1
    EXPECT_EQ(s0.balancePrompt, "Which, of the two?");
    EXPECT_EQ(s0.balanceRows, 2);
    EXPECT_FLOAT_EQ(s0.sifterCutOff, 40);
    EXPECT_EQ(p.screens[1].balancePrompt, "");
    EXPECT_FLOAT_EQ(p.screens[3].optionRects[9].left, 7680);
    EXPECT_EQ(p.showAveragesAfter[9], 1);
    EXPECT_TRUE(p.useZeroForAbstain);
    EXPECT_EQ(p.averageBarStyle, 3);
    EXPECT_EQ(p.endSoundOn, 1);
    EXPECT_EQ(p.endSoundFile, "/sounds/ding.wav");
    EXPECT_TRUE(p.resultsTableAfterItem);
    EXPECT_FALSE(p.resultsTableAverage);
    EXPECT_TRUE(p.resultsTableIndividual);
    EXPECT_FALSE(p.showAllBars);

    // Saving must give back the same text character for character, so a change in number format,
    // field order or line ends shows up here even where the loaded values agree.
    EXPECT_EQ(processFileText(p, kSize), text);
}

// Sets every field the file holds away from its default.
void changeEveryField(RirareProcess &p)
{
    // A field added to the file format needs a line here with a value that differs from its
    // default. If it kept the default, the round trip would pass even when the field was not saved
    // at all.
    p.optionCount = 7;
    p.previewChartKind = p.voteType = 3;
    p.chartAreaLeft = 0.2f, p.chartAreaTop = 0.3f, p.chartAreaWidth = 0.5f, p.chartAreaHeight = 0.25f;
    p.resultChartMode = 5;
    p.resultLabelMode = 1;
    for (int i = 0; i < 3; ++i) {
        RiskItem item;
        // The line break and the comma would both split the record if the text were not quoted
        // properly.
        item.text = QString("Item %1\r\nsecond line, with comma").arg(i);
        // Gives 0, 30 and 60, with the letters "A", "E2" and "I3". The categories further down
        // name the items by these numbers.
        item.identifierIndex = qint16(i * 30);
        item.identifierLetter = identifierLetters(item.identifierIndex);
        item.itemNumber = qint16(100 + i);
        item.selectedForVoting = i % 2;
        item.notes = "n" + QString::number(i);
        item.voteOnAssessment[size_t(i)] = true;
        item.voteOnAssessment[9] = true;
        // The last value differs from item to item, so lines given to the wrong item would be
        // noticed.
        item.benchmarkValues = {1.5f, 2, 3, 4, 5, 6, 7, 8, float(i)};
        item.owners = QStringList{"Finance", QString::number(i)};
        item.rootCauses = QStringList{"Human"};
        item.box3Text = "b3", item.box4Text = "b4", item.box5Text = "b5", item.box6Text = "b6";
        item.isNew = i == 1;
        p.items << item;
    }
    for (int k = 0; k < 9; ++k)
        p.scaleTexts[size_t(k)] = QStringList{"s" + QString::number(k), "t"};
    p.currentItemText = "current";
    for (int k = 0; k < 10; ++k)
        p.assessmentNames[size_t(k)] = "name " + QString::number(k);
    p.listTitle = "title";
    p.listGridFont = {"Tahoma", 9, true, true, true, true, 0};
    p.listTitleFont = {"Verdana", 15, true, false, true, false, 0};
    p.listTitleColour = 11, p.listGridFixedColour = 12;
    p.runByAssessment = -1, p.showBarGraph = 0, p.averageOrder = 2, p.showAveragesAtEnd = 0;
    p.showListBeforePolling = 0, p.showScatter = 1, p.cofISizes[0][0] = 1, p.cofISizes[1][0] = 2;
    p.backgroundPicture = 1, p.backgroundGradient = 1, p.gradientFromRed = 1, p.gradientFromGreen = 2;
    p.gradientFromBlue = 3, p.gradientToRed = 4, p.gradientToGreen = 5, p.gradientToBlue = 6;
    p.gradientDirection = 1;
    for (int k = 0; k < 100; ++k)
        p.overlays[size_t(k)] = {"o" + QString::number(k), k, "Georgia", true, true, 9, false, 77, 3};
    p.showListTitleAtStart = 1, p.spareSetting = 4, p.percentOrNumber = 2;
    p.backgroundPicturePath = "/pictures/back ground.png";
    p.textAreaLeft = 0.05f, p.textAreaTop = 0.1f, p.textAreaWidth = 0.6f, p.textAreaHeight = 0.3f;
    p.graphLabelColour = 1, p.blobColours = {2, 3, 4, 5};
    for (int k = 0; k < 9; ++k) {
        AssessmentDef &a = p.assessments[size_t(k)];
        a.active = k % 2 == 0;
        a.showEndMessage = true;
        a.endMessage = "end " + QString::number(k);
        // Counts down from 8 to 0, as the default position equals the index and would hide a value
        // that was not read.
        a.votingPosition = qint16(8 - k);
        for (int b = 0; b < 4; ++b)
            a.bands[size_t(b)] = {k * 10 + b, 1.5f, 2.25f, "band" + QString::number(b)};
        a.weighting = 3;
        a.inWeightedCumulative = true;
    }
    p.averageGraphBarColour = 9, p.onFinish = 0, p.averageGraphBarCount = 12, p.showAllBars = false;
    p.blobSize = 1, p.spareColour = 8, p.graphFontColour = 7, p.graphFontShadowColour = 6;
    p.graphFontName = "Georgia", p.graphFontSize = 21, p.graphFontBold = true, p.graphFontItalic = true;
    for (size_t k = 0; k < 10; ++k) {
        // The three tables are shifted by one against each other, so that reading one into
        // another's place fails.
        p.columnColours[k] = qint32(k + 1);
        p.columnTopColours[k] = qint32(k + 2);
        p.columnSideColours[k] = qint32(k + 3);
    }
    p.graphBands = {ColourBand{1, 2, 3, {}}, ColourBand{4, 5, 6, {}}, ColourBand{7, 8, 9, {}}};
    p.cofIAssessment = {1, 2}, p.cofIPair = {3, 4}, p.scaleMode = 2, p.averagePairs = 3;
    p.drawPairLines = {1, 1, 1}, p.pairLineColours = {1, 2, 3};
    p.showAveragesAfter = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    p.showRirareAfter = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    p.boundaries = {BoundaryLine{1, -1, 0, 5}, BoundaryLine{2, 0, -1, 6}};
    p.cutterColour = 3, p.overlaysAuto = p.overlaysShown = 1, p.cofIAuto[0] = p.cofIShown[0] = 0;
    p.boundariesAuto = p.boundariesShown = 1, p.plotSnap = -1;
    for (size_t s = 0; s < 10; ++s) {
        AssessmentScreen &sc = p.screens[s];
        // There are nine sets of scale texts for ten screens, so the last screen borrows the ninth
        // here and gets its final count after the loop. Loading derives the count from the texts,
        // and another number would not survive.
        sc.pointCount = qint16(p.scaleTexts[std::min<size_t>(s, 8)].size());
        sc.titleFont = {"Georgia", double(20 + s), true, false, true, false, 5};
        sc.scaleFont = {"Verdana", double(10 + s), false, true, false, true, 6};
        sc.itemFont = {"Tahoma", 12.5, true, true, false, false, 7};
        sc.chartFont = {"Georgia", 14.5, false, false, true, true, 8};
        for (size_t k = 0; k < 10; ++k) {
            // Makes a different number for each screen and option: screen 3 with option 7 gives
            // 3007.
            sc.optionColours[k] = qint32(1000 * s + k);
            // The rectangles are simple fractions of the reference size, 768 being 0.05 of 15360
            // and 2304 being 0.2 of 11520. The round trip is compared for exact equality, so a
            // value that gets rounded in the text would fail.
            sc.optionRects[k] = {768, 0, float(768 * k), 2304};
        }
        sc.titleAlignment = 1, sc.itemAlignment = 2, sc.scaleAlignment = 1;
        sc.showTitle = false, sc.showScale = false, sc.imagePath = "/screens/s, " + QString::number(s) + ".png";
        sc.voteKind = VoteKind::Balance, sc.graphType = 21, sc.graphAxis = false, sc.graphOutline = true;
        sc.voteWindowLeft = 0.25f, sc.voteWindowTop = 0.75f;
        sc.chartRect = {7680, 2880, 1536, 5760};
        sc.titleRect = {3840, 0, 768, 1152};
        // The second value is the height, which the file does not hold, so it keeps what it had.
        sc.itemRect = {15360, sc.itemRect.height, 0, 576};
        sc.promptRect = {7680, 1152, 1536, 4032};
        sc.balanceItemRects = {ScreenRect{3840, 1152, 768, 2304}, ScreenRect{3840, 1152, 7680, 2304}};
        sc.balanceTable = {2, 3, 1, 4, 5, 2, 7, 8, 3};
        sc.balanceRows = 3, sc.balancePrompt = "Pick, please", sc.sifterCutOff = 62.5f;
        sc.chartShadowColour = 9, sc.chartShadow = true;
    }
    // The file gives the tenth screen the first one's title font and point count, as they are
    // when the first screen's title font is read (its scale font is still the default then).
    p.screens[9].titleFont = p.screens[0].titleFont;
    p.screens[9].pointCount = p.screens[0].pointCount;
    p.screens[9].scaleFont = FontSpec{"Arial", 16, false, false, false, false, 0};
    p.saveOnClose = 1, p.sideListBackColour = 44, p.sideListFontName = "Tahoma", p.sideListFontSize = 9.5;
    p.sideListFontBold = p.sideListFontItalic = true, p.sideListForeColour = 45, p.buttonsDisplay = 1;
    p.trapMouse = 0;
    // The name has a semicolon because loading turns commas in category names into semicolons.
    // Between them the two categories list items 0, 30 and 60. An item left out would be added to
    // the first category on loading and spoil the comparison.
    p.categories = {Category{"unallocated", {0}, true, true}, Category{"North; South", {30, 60}, false, true}};
    p.scatterDisplayOption = 1, p.cofIFixedSize = {1, 1}, p.subgroupFilterOn = true;
    p.subgroupFilterName = "group.grp", p.showItemIdentifier = true, p.sifterTitle = "Keep?";
    p.sifterOptionTexts = {"In", "Out"};
    p.sifterFonts.fill(FontSpec{"Georgia", 30.5, true, true, true, true, 4});
    p.sifterSettings = {0, 0, 1}, p.sifterKeyLetters = {1, 1}, p.sifterLabelAlign = {3, 4};
    p.sifterGraphic = 2, p.runByCategory = 1, p.categoryEndMessage = 1, p.categoryAverageGraph = 1;
    p.categoryMessageKind = 2, p.categoryAverageGraphKind = 2, p.showSelectedBeforePolling = 1;
    p.listItemsYetToVote = 1, p.spellCheckLanguage = 9;
    // The second list has no entries, to cover a count of zero followed directly by the next
    // group.
    p.ownerTypes = {NamedList{"Finance", {"CFO", "Controller"}}, NamedList{"Empty", {}}};
    p.rootCauseTypes = {NamedList{"Cause", {"People"}}};
    p.textZoom = {1, 2, 0, 4, 5};
    p.displayCategoryName = 1, p.assignedRootCauseType = 0, p.assignedOwnerType = 1;
    p.listPopupPosition = 1, p.colourBanding = {1, 1, 1, 1, 1, 1, 1, 1, 1}, p.hideVotePlotPoints = 1;
    p.box3Caption = "B3", p.box4Caption = "B4", p.box5Caption = "B5", p.useBox3 = p.useBox4 = p.useBox5 = 1;
    p.autoDisplayBenchmarks = 1, p.statsBoxOn = 0, p.statsBoxReserved1 = 1.5f, p.statsBoxReserved2 = -2;
    p.statsBoxPosition = "TL", p.graphMessageColour = 5, p.listPopupMode = 1, p.useSelectedPlotPairs = 1;
    p.plotPairs = {1, 2, 3, 4, 5, 6, 7, 8, -1};
    p.multiplotSettings.enabled = true;
    p.multiplotSettings.included = {true, true, true, true, true, true, true, true, true};
    for (int k = 0; k < 9; ++k)
        p.multiplotSettings.labels[size_t(k)] = "m" + QString::number(k);
    p.multiplotSettings.kind = 3, p.benchmarkStyle = 1, p.benchmarkText = "Ext: ";
    p.benchmarkTextColour = 1, p.benchmarkDotColour = 2, p.benchmarkLineColour = 3;
    p.benchmarkWhiteBackground = 1;
    // Has to be a hash. A readable password is hashed on loading and would not come back as the
    // same string.
    p.processPassword = crypto::HashPassword("OTHER");
    p.box1Caption = "B1", p.box2Caption = "B2", p.box6Caption = "B6", p.useBox2 = p.useBox6 = 0;
    p.captureChartKinds = {1, 1, 0, 1, 0};
    p.graphLabelFont = {"Tahoma", 11.5, false, true, true, true, 3};
    p.spareValue = 5, p.cofILegendAuto = {0, 0}, p.autoSaveOnStart = 0, p.graphGridColour = 4;
    p.blobShape = 2, p.lookUps = {LookUp{"A", "Alpha"}, LookUp{"B", "Beta"}}, p.listOrder = 7;
    p.reorderAfterAverages = false, p.reorderDirection = 0, p.reorderKey = 5, p.rirareItemNavigation = 1;
    p.scatterScaleMode = 1, p.scatterScaleLetters = 3;
    p.subgroupPassword = crypto::HashPassword("other");
    p.rirareBackgroundPicture = "/matrix.png", p.rirareBackgroundAutoShow = false, p.voteSource = 2;
    // A start position other than 0 survives loading only if the log of the process exists, so the
    // calling test creates an empty one first.
    p.overlapLegendAuto = 0, p.startAssessmentIndex = 2;
    p.showOwner = p.showSublist = p.itemTextShadow = 0, p.overrideRagging = 1;
    p.itemPlotFont.name = "Verdana", p.itemPlotFont.size = 13.5, p.itemPlotFont.bold = false;
    p.itemPlotFont.italic = true;
    p.shortNameBox = 2, p.autoShortNames = true, p.zoomTextBox = 3;
    p.cofILegendTitle = "Legend", p.cofIDescriptions = {"a", "b", "c", "d", "e"};
    p.sharedTitleAlignment = p.sharedScaleAlignment = p.sharedItemAlignment = 0;
    p.useZeroForAbstain = true, p.chartShadowFlag = true, p.averageBarStyle = 19, p.averageGradient = 1;
    p.averageGradientStartColour = 6, p.endSoundOn = 1, p.endSoundFile = "/sounds/end.wav";
    p.resultsTableAfterItem = p.resultsTableAverage = p.resultsTableIndividual = p.resultsTableColourCells = true;
}

TEST_F(ProcessFile, AProcessWithEveryFieldChangedSurvivesSaveAndLoad)
{
    RirareProcess saved = fresh();
    changeEveryField(saved);
    // Copied before saving, because saving may rewrite texts in the process it is given.
    RirareProcess expected = saved;
    ASSERT_TRUE(writeWholeFile(logPathOf(path()), QString()));  // the run position has its log
    ASSERT_TRUE(saveProcessFile(saved, path(), kSize));
    EXPECT_EQ(saved, expected);  // nothing to prepare
    expected.previewChartKind = 0;  // written in the vote type's place; reading fills the vote type

    // Starts from the defaults, so any changed value found afterwards must have come from the
    // file.
    RirareProcess loaded = fresh();
    ASSERT_EQ(loadProcessFile(loaded, path(), hooks()), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(loaded, expected);
    // Field by field, for a readable failure.
    EXPECT_EQ(loaded.items, expected.items);
    EXPECT_EQ(loaded.screens, expected.screens);
    EXPECT_EQ(loaded.assessments, expected.assessments);
    EXPECT_EQ(loaded.categories, expected.categories);
    EXPECT_EQ(loaded.overlays, expected.overlays);
    EXPECT_EQ(loaded.run, expected.run);
}

TEST_F(ProcessFile, TextsArePreparedAndKeepTheirLineBreaks)
{
    RirareProcess p = fresh();
    RiskItem item;
    // Texts are stored between double quotes, so a double quote inside one would end it early.
    // Saving replaces it with a single quote, and does so in the process in memory too, as the
    // checks after the save show.
    item.text = "The \"big\" one\r\nand more";
    item.notes = "a \"note\"";
    p.items << item;
    p.listTitle = "\"Top\" risks";
    p.lookUps = {LookUp{"\"x\"", "y"}};
    ASSERT_TRUE(saveProcessFile(p, path(), kSize));
    EXPECT_EQ(p.items[0].text, "The 'big' one\r\nand more");
    EXPECT_EQ(p.items[0].notes, "a 'note'");
    EXPECT_EQ(p.listTitle, "'Top' risks");
    EXPECT_EQ(p.lookUps[0].name, "'x'");
    // The line break stays inside the quotes, so one record covers two lines of the file. A reader
    // that splits at line ends before looking at quotes would break here.
    EXPECT_TRUE(readWholeFile(path()).text.contains("\r\n\"The 'big' one\r\nand more\",0,0,#FALSE#,\"a 'note'\"\r\n"));

    RirareProcess loaded = fresh();
    ASSERT_EQ(loadProcessFile(loaded, path(), hooks()), LoadResult::Loaded);
    EXPECT_EQ(loaded.items[0].text, "The 'big' one\r\nand more");
    EXPECT_EQ(loaded.listTitle, "'Top' risks");
    EXPECT_TRUE(messages.isEmpty());
}

// Files that end early, after a whole group, keep every later field as it was before the load.
struct EarlyEnd
{
    // Becomes part of the test's name, so it may hold letters and digits but no spaces. The test
    // also compares it to choose what to expect, so a renamed entry needs the same change there.
    const char *name;
    // Takes the lines of the whole fixture and gives back the ones to write.
    std::function<QStringList(const QStringList &)> cut;
};

class ProcessFileEnds : public ProcessFile, public ::testing::WithParamInterface<EarlyEnd>
{ };

const EarlyEnd kEarlyEnds[] = {
    {"AfterTheHeader", [](const QStringList &all) { return all.mid(0, 1); }},
    {"AfterTheScaleTexts", [](const QStringList &) { return fixtures::groupsTo91(); }},
    {"AfterTheAverageGraph", [](const QStringList &all) { return all.mid(0, all.size() - 2); }},
};

TEST_P(ProcessFileEnds, KeepsWhatTheFileLacks)
{
    // The values set below differ both from the defaults and from the fixture, so a kept value can
    // be told from one that was read: the language is 7 here and 4 in the file.
    RirareProcess before = fresh();
    before.useZeroForAbstain = true;
    before.endSoundOn = 1;
    before.endSoundFile = "/earlier.wav";
    before.spellCheckLanguage = 7;
    before.cofIPair[1] = 2;
    // Stays readable when the file ends before the passwords, which shows that only a password
    // read from the file is hashed.
    before.processPassword = "kept";
    RirareProcess p = before;
    ASSERT_EQ(load(p, fixtures::text(GetParam().cut(wholeFile()))), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(p.optionCount, 4);
    EXPECT_EQ(p.endSoundFile, "/earlier.wav");
    EXPECT_TRUE(p.useZeroForAbstain);
    // Of the three cases, just the last reaches the categories and the groups after them. It lacks
    // the end sound, which is in the final two lines of the fixture, so the earlier sound is kept
    // there as well.
    const bool pastCategories = QString(GetParam().name) == "AfterTheAverageGraph";
    EXPECT_EQ(p.spellCheckLanguage, pastCategories ? 4 : 7);
    EXPECT_EQ(p.cofIPair[1], pastCategories ? 3 : 2);
    EXPECT_EQ(p.processPassword, pastCategories ? processHash() : "kept");
    if (QString(GetParam().name) == "AfterTheHeader") {
        EXPECT_EQ(p.items, before.items);
        EXPECT_EQ(p.screens, before.screens);  // made anew before reading
    }
    // Ending before the final two lines still counts as a complete read, while the two shorter
    // files load without being counted.
    EXPECT_EQ(completeReads, pastCategories ? 1 : 0);
    if (pastCategories) {
        EXPECT_EQ(p.averageBarStyle, 3);
        EXPECT_FALSE(p.showAllBars);  // the fix-ups of a normal end ran
    } else {
        EXPECT_TRUE(p.showAllBars);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProcessFileEnds, ::testing::ValuesIn(kEarlyEnds),
    [](const auto &info) { return std::string(info.param.name); });

// Replaces the lines of a group, found by their text, in the whole fixture.
QStringList replaced(QStringList lines, const QString &from, const QStringList &to)
{
    // Finds the first line that equals the text as a whole. A text that occurs more than once
    // changes its first place, so callers pass lines that are distinct or come early enough.
    const qsizetype at = lines.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    // The expectation above does not stop the function, so a text that was not found must be kept
    // from reaching removeAt with -1.
    if (at >= 0) {
        lines.removeAt(at);
        for (qsizetype i = 0; i < to.size(); ++i)
            lines.insert(at + i, to[i]);
    }
    return lines;
}

TEST_F(ProcessFile, ReadsTheOlderForms)
{
    QStringList lines = wholeFile();
    // Benchmark lines without item numbers, by list position.
    lines = replaced(lines, "1.5,2,0,0,0,0,0,0,0,11", {"7,8,9,1,2,3,4,5,6"});
    // A category head of one field, its members three numbers a line.
    lines = replaced(lines, R"("South",#FALSE#,#TRUE#)", {R"("South")"});
    // The zeros fill up the line and are not members, which is why the category ends up with 27
    // alone.
    lines = replaced(lines, "27", {"27,0,0"});
    // Readable passwords; an empty one.
    const auto runOf = [&](const QStringList &run) {
        for (qsizetype i = 0; i + run.size() <= lines.size(); ++i) {
            if (lines.mid(i, run.size()) == run)
                return i;
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // requires.
        return qsizetype(-1);
    };
    const QStringList processCodes = fixtures::passwordLines(processHash());
    const qsizetype at = runOf(processCodes);
    ASSERT_GE(at, 0);
    // A length of 3 and the codes of "abc". Loading hashes it in capitals, so it is "ABC" that
    // matches afterwards.
    lines = lines.mid(0, at) + QStringList{"3", "97", "98", "99"} + lines.mid(at + processCodes.size());
    const QStringList subgroupCodes = fixtures::passwordLines(subgroupHash());
    // Searched after the first password was replaced, because the shorter one moves the lines
    // behind it.
    const qsizetype sub = runOf(subgroupCodes);
    ASSERT_GE(sub, 0);
    // A length of 0 is an empty password. It is hashed as well, so the field does not stay empty.
    lines = lines.mid(0, sub) + QStringList{"0"} + lines.mid(sub + subgroupCodes.size());
    // Rectangles in twips, and a full-width fraction.
    lines = replaced(lines, "0.5,0.2,0.05", {"7680,2304,1200"});

    LoadHooks h = hooks();
    h.wizardMode = true;  // keeps the one-field category
    RirareProcess p = fresh();
    ASSERT_TRUE(writeWholeFile(path(), fixtures::text(lines)));
    ASSERT_EQ(loadProcessFile(p, path(), h), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FLOAT_EQ(p.items[0].benchmarkValues[0], 7);
    EXPECT_FLOAT_EQ(p.items[0].benchmarkValues[8], 6);
    // A head with a name alone gets both flags set to true.
    EXPECT_EQ(p.categories[1], (Category{"South", {27}, true, true}));
    EXPECT_TRUE(crypto::VerifyPassword(p.processPassword, "ABC"));  // checked in upper case
    EXPECT_TRUE(crypto::VerifyPassword(p.subgroupPassword, ""));
    EXPECT_FLOAT_EQ(p.screens[0].optionRects[9].left, 7680);
    EXPECT_FLOAT_EQ(p.screens[0].optionRects[9].top, 2304);
    EXPECT_FLOAT_EQ(p.screens[0].optionRects[9].width, 1200);

    // Saving writes hash strings only.
    const QString saved = processFileText(p, kSize);
    // The length of the hash is followed by 36, the code of the dollar sign it begins with.
    EXPECT_TRUE(saved.contains("\r\n" + QString::number(p.processPassword.size()) + "\r\n36\r\n"));
    EXPECT_TRUE(crypto::IsPasswordHash(p.subgroupPassword));
}

// Uses the same one-field head that wizard mode accepts. Without that mode the loader gives up
// both categories, reports it once and puts the two items into a single new one.
TEST_F(ProcessFile, AOneFieldLastCategoryOutsideTheWizardResetsTheCategories)
{
    QStringList lines = replaced(wholeFile(), R"("South",#FALSE#,#TRUE#)", {R"("South")"});
    lines = replaced(lines, "27", {"27,0,0"});
    RirareProcess p = fresh();
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Your categories are corrupt, please right click your list and modify categories");
    ASSERT_EQ(p.categories.size(), 1);
    EXPECT_EQ(p.categories[0].name, "unallocated");
    EXPECT_EQ(p.categories[0].members, QList<qint16>({3, 27}));
}

TEST_F(ProcessFile, CategoryRulesAndCorruptCategories)
{
    // Commas in a name become semicolons; duplicates go; unlisted items join category 0.
    const QStringList all = wholeFile();
    // The block begins with its count, a bare number that also occurs elsewhere. So the search
    // looks for the first category head and goes back one line.
    const qsizetype at = all.indexOf(fixtures::categories()[1]) - 1;
    const auto withCategories = [&](const QStringList &block) {
        return all.mid(0, at) + block + all.mid(at + fixtures::categories().size());
    };
    // The first category claims four members, 3, 3, 3 and 5. The repeated 3 is dropped, and 27 is
    // added because neither category lists it. Number 5 stays although no item has it.
    QStringList lines = withCategories({"2", R"("North, South",#TRUE#,#FALSE#)", "4", "3", "3", "3", "5",
        R"("South",#FALSE#,#TRUE#)", "0"});
    RirareProcess p = fresh();
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(p.categories[0], (Category{"North; South", {3, 5, 27}, true, false}));
    EXPECT_EQ(p.categories[1], (Category{"South", {}, false, true}));

    // A head with a flag that is no Boolean: reported once, memberships rebuilt at the end.
    lines[at + 7] = R"("South",maybe,never)";
    RirareProcess corrupt = fresh();
    // The host's list carries on from the first load, so it is emptied before messages are
    // counted.
    messages.clear();
    ASSERT_EQ(load(corrupt, fixtures::text(lines)), LoadResult::Loaded);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The categories are corrupt"));
    // The first category loses its name and its member 5 but keeps its flags. The second keeps its
    // name and has no members.
    EXPECT_EQ(corrupt.categories[0], (Category{"unallocated", {3, 27}, true, false}));
    EXPECT_EQ(corrupt.categories[1].members, QList<qint16>());
    EXPECT_EQ(corrupt.categories[1].name, "South");

    // No categories at all: one "unallocated" holding every item in list order.
    const QStringList none = withCategories({"0"});
    RirareProcess empty = fresh();
    messages.clear();
    ASSERT_EQ(load(empty, fixtures::text(none)), LoadResult::Loaded);
    EXPECT_TRUE(messages.isEmpty());
    // Both flags are false here, unlike the category of a new process, where both are true.
    EXPECT_EQ(empty.categories, QList<Category>({Category{"unallocated", {3, 27}, false, false}}));
}

TEST_F(ProcessFile, CountsLargerThanTheFileDamageItAndAllocateNothing)
{
    // The last group promises 32767 entries, the largest signed 16-bit number, while a single line
    // follows. The count has to be checked against the remaining lines before anything is reserved
    // for it.
    const QStringList lines = fixtures::groupsTo91() + fixtures::groupsTo107() + fixtures::categories()
        + fixtures::groupsTo130() + QStringList{"2", R"("Risk")", "32767", R"("Finance")"};
    RirareProcess p = fresh();
    const QList<NamedList> before = p.ownerTypes;
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Damaged);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Line %1").arg(lines.size() - 3))) << messages[0].toStdString();
    // The first part of the group was readable, yet nothing of it may show up: a list is replaced
    // as a whole or left alone.
    EXPECT_EQ(p.ownerTypes, before);
}

TEST_F(ProcessFile, BenchmarkLinesFollowTheirItemNumbers)
{
    QStringList lines = wholeFile();
    const qsizetype at = lines.indexOf("1.5,2,0,0,0,0,0,0,0,11");
    // The two lines trade places but keep their item numbers. Each item must still get its own
    // values, which reading by list position would mix up.
    lines.swapItemsAt(at, at + 1);
    RirareProcess p = fresh();
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    EXPECT_FLOAT_EQ(p.items[0].benchmarkValues[0], 1.5f);
    EXPECT_FLOAT_EQ(p.items[1].benchmarkValues[0], 5);
}

TEST_F(ProcessFile, AFailedItemIsReportedAndLoadingGoesOn)
{
    // Two bad values in groups far apart. Each gives its own message and the result is still
    // Loaded, unlike a count that cannot be met, which ends the load as Damaged.
    QStringList lines = replaced(wholeFile(), "65535,\"Georgia\",#TRUE#,#TRUE#,20", {"x,\"Georgia\",#TRUE#,#TRUE#,20"});
    lines = replaced(lines, "4,#TRUE#,1", {"4,perhaps,1"});
    RirareProcess p = fresh();
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    ASSERT_EQ(messages.size(), 2) << messages.join("|").toStdString();
    EXPECT_TRUE(messages[0].startsWith("Type mismatch"));
    // The failed line leaves its fields; the rest of the file is read in its place.
    EXPECT_EQ(p.overlays[0].foreColour, 0);
    EXPECT_EQ(p.shortNameBox, 4);
    EXPECT_FALSE(p.autoShortNames);
    EXPECT_EQ(p.zoomTextBox, 1);
    // The sound is in the final two lines, so finding it right shows that the reader did not lose
    // its place after either bad line.
    EXPECT_EQ(p.endSoundFile, "/sounds/ding.wav");
}

TEST_F(ProcessFile, ValueRulesOfSingleGroups)
{
    QStringList lines = wholeFile();
    // The loader raises the count to 2.
    lines[0] = R"("",1,0,0.15,0.55,0.7,0.35,5,1)";  // too few options
    lines = replaced(lines, font("Georgia", 32, 255)[0], {R"("Missing Font",10.75,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255)"});
    lines = replaced(lines, font("Arial", 28)[0], {font("Missing Font", 28)});  // screen 9's title: quiet
    lines = replaced(lines, font("Arial", 12)[0], {font("", 12)});  // screen 7's scale font: Arial 12
    // Neither 0 nor 1. The sound is then turned off and its file name dropped too.
    lines = replaced(lines, R"("ENDOFVOTESOUND",1,"/sounds/ding.wav")", {R"("ENDOFVOTESOUND",2,"/sounds/ding.wav")"});
    // A line holding just "2" is too common to search for directly, so the search starts at a font
    // line that comes before the wanted one.
    const qsizetype pair = lines.indexOf("2", lines.indexOf(font("Arial", 25)[0]));
    lines[pair] = "7";
    RirareProcess p = fresh();
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    EXPECT_EQ(p.optionCount, 2);
    // The name falls back to Arial and 10.75 comes out as 11, while bold and the colour are kept.
    EXPECT_EQ(p.screens[0].titleFont, (FontSpec{"Arial", 11, true, false, false, false, 255}));
    // Two fonts in the file are not installed, but only the one of the first screen is mentioned.
    EXPECT_EQ(infos, QStringList{"Font Missing Font is not installed\r\nDefaulting to Arial"});
    EXPECT_EQ(p.screens[8].titleFont.name, "Arial");
    EXPECT_EQ(p.screens[6].scaleFont, (FontSpec{"Arial", 12, false, false, false, false, 0}));
    EXPECT_EQ(p.cofIPair[0], 9);
    EXPECT_EQ(p.endSoundOn, 0);
    EXPECT_EQ(p.endSoundFile, "");
}

TEST_F(ProcessFile, RectanglesAreFractionsOfTheReferenceSize)
{
    // 1200 twips of 12000 are written 0.1 and read back as 1200.
    const ReferenceSize size{12000, 9000};
    RirareProcess p = fresh();
    p.screens[0].itemRect.left = 1200;
    const QString text = processFileText(p, size);
    EXPECT_TRUE(text.contains("#TRUE#,#TRUE#,\"\",1,3,#TRUE#,#FALSE#,0.1,"));
    LoadHooks h = hooks();
    // Has to match the size used for writing. With kSize the same 0.1 would be read as 1536.
    h.screens.size = size;
    ASSERT_TRUE(writeWholeFile(path(), text));
    RirareProcess loaded = fresh();
    ASSERT_EQ(loadProcessFile(loaded, path(), h), LoadResult::Loaded);
    EXPECT_FLOAT_EQ(loaded.screens[0].itemRect.left, 1200);
}

TEST_F(ProcessFile, MissingFilesAndTheLogWarning)
{
    RirareProcess p = fresh();
    EXPECT_EQ(loadProcessFile(p, path("none.mtx"), hooks()), LoadResult::Missing);
    EXPECT_EQ(messages, QStringList{"Could not find " + path("none.mtx") + "."});
    messages.clear();
    // This name in the results folder counts as no file at all: the result is Missing as before,
    // but nothing is shown to the user.
    EXPECT_EQ(loadProcessFile(p, p.resultsFolder + "NULL", hooks()), LoadResult::Missing);
    EXPECT_TRUE(messages.isEmpty());

    // A start position without its log is cleared with a warning.
    QStringList lines = wholeFile();
    // The start position is on the line before this one. It is a bare number, so its neighbour is
    // used to find it.
    const qsizetype at = lines.indexOf("0,1,0,1") - 1;
    lines[at] = "2";
    // Writes the process file but no log beside it, so the start position of 2 goes back to 0.
    ASSERT_EQ(load(p, fixtures::text(lines)), LoadResult::Loaded);
    EXPECT_EQ(p.startAssessmentIndex, 0);
    EXPECT_EQ(messages, QStringList{"Warning:  Data has been cleared after Next Workshop was used,\r\n"
                                    "please check active assessments"});
}

TEST_F(ProcessFile, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    RirareProcess p = fresh();
    ASSERT_TRUE(saveProcessFile(p, path(), kSize));
    const QString before = readWholeFile(path()).text;
    p.listTitle = "changed";
    {
        // Without write permission on the folder the save cannot put a new file there.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // The superuser is not held back by permission bits, so the save has to run as a plain
        // user to fail. The block ends this before the permissions are restored.
        tallix::testing::AsPlainUser plain({m_dir.path()});
        EXPECT_FALSE(saveProcessFile(p, path(), kSize));
    }
    // The folder must be writable again for the next save and for its removal at the end of the
    // test.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readWholeFile(path()).text, before);
    EXPECT_TRUE(saveProcessFile(p, m_dir.path() + "/", kSize));  // a folder: nothing written
}

TEST_F(ProcessFile, StorableNamesAndIdentifiers)
{
    // Spaces are fine because names are stored in quotes. A double quote or a line break would
    // damage the line they are written to.
    EXPECT_TRUE(isStorableName("/home/presenter/my pictures/back.png"));
    EXPECT_FALSE(isStorableName("/home/presenter/\"quoted\".png"));
    EXPECT_FALSE(isStorableName("two\nlines"));
    // The letter is the index modulo 26, and the number is the round, left out in the first one:
    // 27 is one past 26, so "B2", and 52 begins the third round as "A3".
    const std::pair<qint16, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "A2"}, {27, "B2"}, {52, "A3"}};
    for (const auto &[index, letters] : cases)
        EXPECT_EQ(identifierLetters(index), letters);
}

}  // namespace
