/*
 * Exercises the way settings travel between a process and its preferences window.
 * loadPendingPreferences turns the process into control states, a test edits these as a user
 * would, and applyPendingPreferences writes them back. The process has to be prepared before the
 * load, because the pending copy reflects it at that moment. Other tests call the helpers for
 * pairs, button codes and saving directly, the last with files in a temporary folder.
 */
#include "rirare/prefs/PreferenceSettings.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "rirare/store/MtxCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::samplePreferencesProcess;

// A process whose window settings all lie away from the new-process values (and in range).
RirareProcess unusualProcess()
{
    // A setting left at its new-process value could be lost on the way through the window without
    // the comparison noticing. A setting added to the window therefore needs a different value
    // here too, one its control can show.
    RirareProcess p = samplePreferencesProcess();
    p.assessments[1].active = true;
    p.assessments[2].active = true;
    p.assessments[4].showEndMessage = true;
    p.assessments[4].endMessage = QStringLiteral("Quality is done");
    // These are zero-based assessment numbers, so 2 is the third assessment. The last one is 8,
    // and 9 stands for no assessment.
    p.cofIAssessment = {2, 9};
    p.averageOrder = 2;
    p.averageGraphBarCount = 12;
    p.showAllBars = false;
    p.overrideRagging = 1;
    p.averageGraphBarColour = 0x123456;
    p.averageGradient = 1;
    p.averageGradientStartColour = 0x654321;
    p.averageBarStyle = 21;
    // The first entry is on so that the test of running by assessment can see the load turn it
    // off.
    p.showAveragesAfter = {1, 0, 1, 0, 0, 0, 0, 0, 1, 1};
    p.showAveragesAtEnd = 0;
    p.cutterColour = 0xFF;
    p.statsBoxOn = 0;
    p.statsBoxPosition = QStringLiteral("BR");
    p.showScatter = 1;
    p.scatterDisplayOption = 1;
    p.blobSize = 1;
    p.blobShape = 2;
    p.hideVotePlotPoints = 1;
    p.plotSnap = 1;
    p.rirareItemNavigation = 1;
    p.reorderAfterAverages = false;
    p.reorderDirection = 1;
    p.reorderKey = 1;
    p.averagePairs = 2;
    p.blobColours = {1, 2, 3, 4};
    p.drawPairLines = {1, 0, 1};
    p.pairLineColours = {5, 6, 7};
    p.overlapLegendAuto = 0;
    p.runByCategory = 0;
    p.showListTitleAtStart = 1;
    p.showListBeforePolling = 0;
    p.showBarGraph = 0;
    p.showItemIdentifier = true;
    p.resultsTableAfterItem = true;
    p.resultsTableColourCells = true;
    p.onFinish = 0;
    p.autoSaveOnStart = 0;
    p.showSelectedBeforePolling = 1;
    p.listItemsYetToVote = 1;
    p.sifterTitle = QStringLiteral("Keep it?");
    p.sifterOptionTexts = {QStringLiteral("Keep"), QStringLiteral("Drop")};
    p.sifterKeyLetters = {1, 1};
    p.sifterLabelAlign = {4, 2};
    p.sifterSettings = {0, 0, 1};
    p.percentOrNumber = 2;
    p.scatterScaleMode = 1;
    p.scatterScaleLetters = 3;
    p.voteSource = 2;
    p.useZeroForAbstain = true;
    p.scaleStartValue = 0;
    p.trapMouse = 0;
    p.graphLabelColour = 11;
    p.graphMessageColour = 12;
    p.graphGridColour = 13;
    p.captureChartKinds = {1, 1, 0, 1, 0};
    p.listPopupPosition = 1;
    p.listPopupMode = 1;
    p.saveOnClose = 1;
    p.buttonsDisplay = 1;
    p.spellCheckLanguage = 7;
    p.benchmarkStyle = 1;
    p.benchmarkText = QStringLiteral("Target: ");
    p.benchmarkTextColour = 21;
    p.benchmarkWhiteBackground = 1;
    p.benchmarkDotColour = 22;
    p.benchmarkLineColour = 23;
    p.autoDisplayBenchmarks = 1;
    p.showOwner = 0;
    p.selectedOwnerList = 2;
    p.showSublist = 0;
    p.selectedSublist = 1;
    p.box3Caption = QStringLiteral("Cause");
    p.useBox3 = 1;
    p.useBox2 = 0;
    p.shortNameBox = 2;
    p.zoomTextBox = 2;
    p.autoShortNames = true;
    p.lookUps = {{QStringLiteral("PM"), QStringLiteral("project manager")}};
    return p;
}

// Guards against settings that change merely because the window was opened and confirmed. The
// process is loaded and applied without an edit, then compared as a whole with an untouched copy.
TEST(PreferenceSettings, LoadAndApplyWithoutChangesKeepEverySetting)
{
    const RirareProcess before = unusualProcess();
    RirareProcess after = before;
    // The load works on after and not on before, because it also writes into the process it is
    // given. before must stay as it was for the comparison.
    applyPendingPreferences(loadPendingPreferences(after, false), after);
    // Identifier letters are cached by the load of the item list; nothing else may differ.
    for (RiskItem &item : after.items)
        item.identifierLetter.clear();
    EXPECT_TRUE(after == before);
    // These two settings pass through a button number and back, so they are named separately: BR
    // becomes button 3 and then BR again.
    EXPECT_EQ(after.statsBoxPosition, QStringLiteral("BR"));
    EXPECT_EQ(after.averageBarStyle, 21);
}

TEST(PreferenceSettings, StoredValuesOutsideTheirControlsOpenAsTheFirstChoice)
{
    RirareProcess p = samplePreferencesProcess();
    // Position codes are matched with their case. TR would open as button 1, but tr is unknown and
    // opens as button 0.
    p.statsBoxPosition = QStringLiteral("tr");
    p.averageBarStyle = 7;
    p.blobShape = -1;
    p.listPopupPosition = 5;
    p.spellCheckLanguage = -1;
    p.averageOrder = 9;
    p.percentOrNumber = -4;
    p.sifterGraphic = 12;
    p.sifterKeyLetters = {7, -1};
    p.cofIAssessment = {40, -2};
    const PendingPreferences s = loadPendingPreferences(p, false);
    EXPECT_EQ(s.statisticsButton, 0);
    EXPECT_EQ(s.barStyleButton, 0);
    EXPECT_EQ(s.blobShape, 0);
    EXPECT_EQ(s.listPopupPosition, 0);
    // Unlike the other lists here, the default of this one is not its first entry.
    EXPECT_EQ(s.spellCheckLanguage, 3);  // a stored -1 is the default language
    EXPECT_EQ(s.averageDisplay, 0);
    EXPECT_EQ(s.graphValueMode, 0);
    EXPECT_EQ(s.sifterGraphic, 0);
    EXPECT_EQ(s.sifterKeys[0], 0);
    EXPECT_EQ(s.circleChoice[0], 0);
    EXPECT_EQ(s.circleChoice[1], 0);

    // Applying replaces an unknown code by that of the button shown, so merely confirming the
    // window turns tr into TL and bar style 7 into 2.
    applyPendingPreferences(s, p);
    EXPECT_EQ(p.statsBoxPosition, QStringLiteral("TL"));
    EXPECT_EQ(p.averageBarStyle, 2);
}

// Covers controls that have nothing selected, marked by -1 in the pending state. What is stored
// then depends on the kind of control, so a change to one kind must not be carried over to the
// others.
TEST(PreferenceSettings, ControlsWithoutSelectionStoreAsTheWindowReadsThem)
{
    // Starting from unusual values makes a kept setting recognisable: averageOrder must still be 2
    // and onFinish still 0 after applying.
    RirareProcess p = unusualProcess();
    PendingPreferences s = loadPendingPreferences(p, false);
    // Lists store -1; groups read button by button keep their value; two-button groups store 1.
    s.blobShape = s.listPopupPosition = s.spellCheckLanguage = -1;
    s.averageDisplay = s.graphValueMode = s.blobSize = s.resultSource = s.reorderMeasure = -1;
    s.sifterKeys = {-1, -1};
    s.closeSave = s.itemNavigation = s.plottingAccuracy = -1;
    s.onFinish = -1;
    s.ownerType = -1;
    applyPendingPreferences(s, p);
    EXPECT_EQ(p.blobShape, -1);
    EXPECT_EQ(p.listPopupPosition, -1);
    EXPECT_EQ(p.spellCheckLanguage, -1);
    EXPECT_EQ(p.averageOrder, 2);
    EXPECT_EQ(p.percentOrNumber, 2);
    EXPECT_EQ(p.blobSize, 1);
    EXPECT_EQ(p.voteSource, 2);
    EXPECT_EQ(p.reorderKey, 1);
    EXPECT_EQ(p.sifterKeyLetters[0], 1);
    EXPECT_EQ(p.onFinish, 0);
    EXPECT_EQ(p.selectedOwnerList, 2);
    EXPECT_EQ(p.saveOnClose, 1);
    EXPECT_EQ(p.rirareItemNavigation, 1);

    // A stored -1 of each list reads back as the default, so the next opening shows one.
    const PendingPreferences again = loadPendingPreferences(p, false);
    EXPECT_EQ(again.blobShape, 0);
    EXPECT_EQ(again.listPopupPosition, 0);
    EXPECT_EQ(again.spellCheckLanguage, 3);
}

// The box takes free text. Leading blanks and trailing letters are ignored, so " 7x" gives 7, and
// text without a number acts like 0. Zero and negative numbers keep the stored count and switch to
// showing all bars. Halves round to the even neighbour: 12.5 gives 12, but 13.5 gives 14.
TEST(PreferenceSettings, BarCountBox)
{
    struct Case
    {
        const char *text;
        qint16 count;
        bool showAll;
    };
    const Case cases[] = {{"0", 35, true}, {"-5", 35, true}, {"", 35, true}, {"abc", 35, true}, {"12", 12, false},
        {"12.5", 12, false}, {"13.5", 14, false}, {" 7x", 7, false}};
    for (const Case &c : cases) {
        RirareProcess p = samplePreferencesProcess();
        // No case enters 35, so finding it afterwards proves that the stored count was left alone.
        p.averageGraphBarCount = 35;
        p.showAllBars = false;  // as typing into the box leaves it
        PendingPreferences s = loadPendingPreferences(p, false);
        s.barCountText = QLatin1String(c.text);
        applyPendingPreferences(s, p);
        EXPECT_EQ(p.averageGraphBarCount, c.count) << c.text;
        EXPECT_EQ(p.showAllBars, c.showAll) << c.text;
    }
}

// Average graphs are ruled out at both ends when voting runs by assessment. The load shows the box
// unticked although the process has it on, and applying stores zeros even if the pending state
// says otherwise.
TEST(PreferenceSettings, RunByAssessmentStoresNoAverageGraphs)
{
    RirareProcess p = unusualProcess();
    p.runByAssessment = 1;
    PendingPreferences s = loadPendingPreferences(p, false);
    EXPECT_FALSE(s.showAverages[0]);
    s.showAverages.fill(true);  // whatever the boxes held
    s.showAveragesAtEnd = true;
    applyPendingPreferences(s, p);
    for (qint16 v : p.showAveragesAfter)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(p.showAveragesAtEnd, 0);
}

// Rows are sorted by voting position but carry their assessment number, and applying must go by
// that number. The captions of the average boxes stay in assessment order: caption 0 belongs to
// assessment 1 while row 0 shows assessment 3.
TEST(PreferenceSettings, RowsFollowTheStoredVotingOrder)
{
    RirareProcess p = samplePreferencesProcess();
    p.assessments[2].votingPosition = 0;
    p.assessments[0].votingPosition = 2;
    p.assessments[2].endMessage = QStringLiteral("Costs are in");
    // The replacement affects the text shown in the row, so assessment 3 reads Budget instead of
    // Cost.
    p.lookUps = {{QStringLiteral("Cost"), QStringLiteral("Budget")}};
    PendingPreferences s = loadPendingPreferences(p, false);
    EXPECT_EQ(s.rows[0].assessment, 2);
    EXPECT_EQ(s.rows[0].text, QStringLiteral("3: Budget"));
    EXPECT_EQ(s.rows[0].message, QStringLiteral("Costs are in"));
    EXPECT_EQ(s.rows[2].text, QStringLiteral("1: Likelihood"));
    EXPECT_EQ(s.showAverageCaptions[0], QStringLiteral("1: Likelihood:"));  // cut after 14 characters
    // Row 0 is assessment index 2, so the tick must activate that one and leave the voting
    // positions as they were.
    s.rows[0].voteOn = true;
    applyPendingPreferences(s, p);
    EXPECT_EQ(p.assessments[2].votingPosition, 0);
    EXPECT_TRUE(p.assessments[2].active);
    EXPECT_EQ(p.assessments[0].votingPosition, 2);
}

// Eight assessments claim position 0 and one claims 40, which is outside the nine rows. Each
// assessment must still get exactly one row, or it could not be edited in the window. The first to
// claim position 0 keeps it.
TEST(PreferenceSettings, AVotingOrderThatRepeatsAPositionStillShowsEveryAssessmentOnce)
{
    RirareProcess p = samplePreferencesProcess();
    for (AssessmentDef &a : p.assessments)
        a.votingPosition = 0;
    p.assessments[5].votingPosition = 40;
    const PendingPreferences s = loadPendingPreferences(p, false);
    std::array<int, 9> seen{};
    for (const VotingRow &row : s.rows)
        ++seen[size_t(row.assessment)];
    for (int n : seen)
        EXPECT_EQ(n, 1);
    EXPECT_EQ(s.rows[0].assessment, 0);
}

// Ticked assessments that are not circles are counted and halved, rounding down, with at least one
// pair. Lines join neighbouring pairs, so there is one fewer. Seven ticked with one used as a
// circle leave six, which gives 3 pairs and 2 lines. With fewer than two left the caption speaks
// of a single axis.
TEST(PreferenceSettings, PairsOfAveragesFollowTheTickedAssessmentsThatAreNoCircles)
{
    struct Case
    {
        std::vector<int> ticked;
        std::array<qint16, 2> circles;
        int pairs;
        int lines;
        const char *caption;
    };
    const Case cases[] = {
        {{0, 1, 2}, {2, 9}, 1, 0, "1 pair of averages"},
        {{0, 1}, {1, 9}, 1, 0, "Single Axis Plot"},
        {{}, {9, 9}, 1, 0, "Single Axis Plot"},
        {{0, 1, 2, 3, 4}, {9, 9}, 2, 1, ""},
        {{0, 1, 2, 3, 4, 5, 6}, {0, 9}, 3, 2, ""},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9, 9}, 4, 3, ""},
    };
    for (const Case &c : cases) {
        RirareProcess p = samplePreferencesProcess();
        // Set before the load, so that the pending state and the process passed to pairingRule
        // agree on the circles.
        p.cofIAssessment = c.circles;
        PendingPreferences s = loadPendingPreferences(p, false);
        // Ticks go by assessment number, not by row, so the cases hold whatever the voting order
        // is.
        for (VotingRow &row : s.rows)
            row.voteOn = std::find(c.ticked.begin(), c.ticked.end(), row.assessment) != c.ticked.end();
        const PairingRule rule = pairingRule(s, p);
        EXPECT_EQ(rule.pairsAvailable, c.pairs) << c.ticked.size();
        EXPECT_EQ(rule.linesAvailable, c.lines) << c.ticked.size();
        EXPECT_EQ(rule.firstCaption, QLatin1String(c.caption)) << c.ticked.size();
    }
}

// plotPairs counts assessments from 1 while the assessments array counts from 0, and -1 marks an
// unused entry. One plotted assessment that is no longer voted on discards the whole arrangement,
// not just its own pair.
TEST(PreferenceSettings, GraphPairsRebuiltWhenAPlottedAssessmentIsNoLongerVoted)
{
    RirareProcess p = samplePreferencesProcess();
    for (int a : {0, 1, 2, 3, 4})
        p.assessments[size_t(a)].active = true;
    p.cofIAssessment = {2, 9};
    p.plotPairs = {4, 5, 1, 2, -1, -1, -1, -1, -1};
    std::array<qint16, 9> active{};
    active.fill(-1);
    checkGraphPairs(p, active);  // all still voted: kept, and active
    EXPECT_EQ(p.plotPairs[0], 4);
    EXPECT_EQ(active[0], 4);
    EXPECT_EQ(active[3], 2);

    p.assessments[4].active = false;  // assessment 5, plotted in the first pair
    checkGraphPairs(p, active);
    // Assessments 1 to 4 are still voted on and 3 is a circle, so 1, 2 and 4 remain. The odd one
    // keeps its place with -1 as its partner.
    const std::array<qint16, 9> rebuilt{1, 2, 4, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(p.plotPairs, rebuilt);  // number order, without the circle's assessment 3
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ(active[size_t(e)], -1);
}

// A first pair needs both entries to count as complete. With {5, -1} the stored pairs are put into
// active, and the result returns what stood there before. With {6, 7} active is left alone and the
// result starts with -1.
TEST(PreferenceSettings, DistributionRedrawUsesTheStoredPairsOnlyWithoutACompleteActivePair)
{
    RirareProcess p = samplePreferencesProcess();
    p.plotPairs = {1, 2, 3, 4, -1, -1, -1, -1, -1};
    std::array<qint16, 9> active{5, -1, -1, -1, -1, -1, -1, -1, -1};
    const std::array<qint16, 8> kept = distributionPairsForRedraw(p, active);
    EXPECT_EQ(active[1], 2);
    EXPECT_EQ(kept[0], 5);
    EXPECT_EQ(kept[1], -1);

    std::array<qint16, 9> complete{6, 7, -1, -1, -1, -1, -1, -1, -1};
    const std::array<qint16, 8> none = distributionPairsForRedraw(p, complete);
    EXPECT_EQ(complete[0], 6);
    EXPECT_EQ(none[0], -1);
}

// An untitled process, whose path ends in NULL, is not an error: saving reports success and writes
// nothing. A failure to write must come back with a text that can be shown.
TEST(PreferenceSettings, SavingWritesOnlyAProcessWithAProcessFileAndReportsAFailure)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess p = samplePreferencesProcess(folder);
    EXPECT_TRUE(savePreferencesProcess(p, ReferenceSize()));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // The extension is in capitals to show that its case does not matter when deciding whether the
    // path names a process file.
    p.processPath = folder + QStringLiteral("risks.MTX");
    p.sifterTitle = QStringLiteral("Saved title");
    EXPECT_TRUE(savePreferencesProcess(p, ReferenceSize()));
    // Loading into a fresh process makes sure the title comes from the file and not from p.
    RirareProcess loaded = samplePreferencesProcess(folder);
    ASSERT_EQ(loadProcessFile(loaded, p.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_EQ(loaded.sifterTitle, QStringLiteral("Saved title"));

    // The folder in this path does not exist, so the file cannot be created.
    p.processPath = folder + QStringLiteral("missing/risks.mtx");
    const FileResult failed = savePreferencesProcess(p, ReferenceSize());
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error.isEmpty());
}

// Each table holds the known codes, which must survive the way to a button and back, and unknown
// ones, which end as the code of the first button: TL for positions and 2 for bar styles.
TEST(PreferenceSettings, StatisticsAndBarStyleCodes)
{
    struct Case
    {
        const char *stored;
        int button;
        const char *applied;
    };
    const Case positions[] = {{"TL", 0, "TL"}, {"TR", 1, "TR"}, {"BL", 2, "BL"}, {"BR", 3, "BR"}, {"", 0, "TL"},
        {"tr", 0, "TL"}, {"Top", 0, "TL"}};
    for (const Case &c : positions) {
        EXPECT_EQ(statisticsButtonOf(QLatin1String(c.stored)), c.button) << c.stored;
        EXPECT_EQ(statisticsPositionOf(c.button), QLatin1String(c.applied)) << c.stored;
    }
    const std::pair<qint16, qint16> styles[] = {{2, 2}, {20, 20}, {3, 3}, {21, 21}, {19, 19}, {0, 2}, {4, 2}, {-1, 2}};
    for (const auto &[stored, applied] : styles)
        EXPECT_EQ(barStyleCodeOf(barStyleButtonOf(stored)), applied) << stored;
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

// The window shows and picks groups without the .grp ending, which is added when a pick is stored.
// A pick counts only while the box is ticked, so Managers unticked leaves Staff.grp in place. A
// name with a path in it is not shown, yet it stays stored until another group is picked.
TEST(PreferenceSettings, TheSubgroupFilterStoresAGroupFileNameOnly)
{
    struct Case
    {
        const char *stored;
        const char *demographic;
        const char *picked;  // nullptr: nothing picked in the window
        bool ticked;
        const char *caption;
        const char *storedAfter;
    };
    const Case cases[] = {
        {"Staff.grp", "", nullptr, true, "Staff", "Staff.grp"},
        {"Staff.grp", "", "Managers", true, "Staff", "Managers.grp"},
        {"Staff.grp", "", "Managers", false, "Staff", "Staff.grp"},
        // A demographic filter names no group file: neither shown nor stored as one.
        {"", ":North:", nullptr, true, "Subgroup filter", ""},
        {"", "", nullptr, true, "Subgroup filter", ""},
        // A stored name outside the presentation folder names no group.
        {"../x.grp", "", nullptr, true, "Subgroup filter", "../x.grp"},
        {"sub/x.grp", "", "Managers", true, "Subgroup filter", "Managers.grp"},
    };
    for (const Case &c : cases) {
        RirareProcess p = testing::samplePreferencesProcess();
        p.subgroupFilterName = QString::fromLatin1(c.stored);
        p.demographicFilterNames = QString::fromLatin1(c.demographic);
        PendingPreferences s = loadPendingPreferences(p, false, {});
        EXPECT_EQ(s.subgroupFilterCaption, QString::fromLatin1(c.caption)) << c.stored;
        // Without a pick the group stays as the load left it, which is how confirming an untouched
        // window is tested.
        if (c.picked)
            s.subgroupFilterGroup = QString::fromLatin1(c.picked);
        s.subgroupFilter = c.ticked;
        applyPendingPreferences(s, p);
        EXPECT_EQ(p.subgroupFilterName, QString::fromLatin1(c.storedAfter)) << c.stored;
        // The switch follows the tick alone, even when no group name is stored.
        EXPECT_EQ(p.subgroupFilterOn, c.ticked);
    }
}

}  // namespace
}  // namespace tallix::rirare
