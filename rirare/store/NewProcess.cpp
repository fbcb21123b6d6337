/*
 * Fills a process with the starting values of a new, empty one. initNewProcess leads: it sets the
 * categories, lays out the ten voting screens through initScreenLayouts, sets the assessments,
 * then runs one helper after another for the other settings and resets the run state last. The
 * helpers must keep their order where one reads what another set, as defaultMatrixGraph does with
 * scaleStartValue. Screen rectangles are fractions of the context's reference size turned into
 * twips; fonts and option colours come from its master style, or else from Arial and a built-in
 * colour table. initScreenLayouts can also redo one screen alone.
 */
#include "rirare/store/NewProcess.h"

#include "common/Val.h"

#include <algorithm>
#include <cmath>

namespace tallix::rirare {
namespace {

const QString kScalePrompt = QStringLiteral("Type low performance/low value scale here");

FontSpec makeFont(const QString &name, double size, bool bold = false, qint32 colour = 0)
{
    FontSpec f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.colour = colour;
    return f;
}

NamedList namedList(const QString &name, const QStringList &entries = {})
{
    return NamedList{name, entries};
}

// Takes a master font into a screen font; the screen keeps its strikethrough flag.
void takeMasterFont(FontSpec &target, const FontSpec &found)
{
    target.name = found.name;
    target.size = found.size;
    target.bold = found.bold;
    target.italic = found.italic;
    target.underline = found.underline;
    target.colour = found.colour;
}

// Writes the defaults of one screen over what it holds. Alignments, title box, option places, the
// graph outline and the chart shadow are not touched here, so in a full reset they come from the
// blank AssessmentScreen that initScreenLayouts puts in first.
void setScreen(StoredProcess &p, int s, const NewProcessContext &context)
{
    AssessmentScreen &screen = p.screens[size_t(s)];
    const double w = context.size.width;
    const double h = context.size.height;

    // The master's title font for the title and item, its body font for the scale and chart;
    // without them only names and sizes are set.
    const auto fromMaster = [&](bool title, FontSpec &first, FontSpec &second, double firstSize, double secondSize) {
        // A scratch font, because masterFont may fill it in part and still return false; the
        // screen's fonts then take nothing from it and get the fallback.
        FontSpec master;
        if (context.style && context.style->masterFont(master, title)) {
            takeMasterFont(first, master);
            takeMasterFont(second, master);
        } else {
            first.name = second.name = QStringLiteral("Arial");
            first.size = firstSize;
            second.size = secondSize;
        }
    };
    fromMaster(true, screen.titleFont, screen.itemFont, 16, 18);
    fromMaster(false, screen.scaleFont, screen.chartFont, 16, 20);

    screen.graphAxis = screen.showTitle = screen.showScale = true;
    // The values stand in the order width, height, left, top. At 15360 by 11520 twips the box is
    // 12288 wide and 5760 high, at left 1536 and top 288.
    screen.itemRect = {float(0.8 * w), float(0.5 * h), float(0.1 * w), float(0.025 * h)};
    screen.chartRect = {float(0.8 * w), float(0.4 * h), float(0.1 * w), float(0.55 * h)};

    for (int j = 0; j < 10; ++j) {
        // -1 means no colour, from a missing style or from schemeColour itself, and hands over to
        // the built-in colour of the same index.
        const qint32 scheme = context.style ? context.style->schemeColour(j) : -1;
        screen.optionColours[size_t(j)] = scheme != -1 ? scheme : defaultAnswerColour(j);
    }

    screen.voteKind = VoteKind::Scale;
    screen.graphType = 3;
    screen.imagePath.clear();
    // These two stay fractions, unlike the rectangles around them, which are in twips.
    screen.voteWindowLeft = 0.46f;
    screen.voteWindowTop = 0.9f;
    // The question box sits at 0.35 of the width (not the height); the item boxes lie against the
    // question boxes of screens 1 and 2, the first above and the second below. A new process
    // gives the question box a height, so that the three texts stand apart until the designer
    // places them.
    // Heights the designer gave are kept.
    const float top = float(0.35 * w);
    // A height of 0 or less counts as not yet given and becomes 0.12 of the screen height, 1382.4
    // twips at 11520.
    const auto heightOr = [&](float designed) { return designed > 0 ? designed : float(0.12 * h); };
    screen.promptRect = {float(0.8 * w), heightOr(screen.promptRect.height), float(0.1 * w), top};
    for (ScreenRect &r : screen.balanceItemRects)
        r = {float(0.8 * w), heightOr(r.height), float(0.1 * w), 0};
    // With top at 5376 and both heights at 1382.4, the first box begins at 3993.6 and the second
    // at 6758.4. The heights come from screens 1 and 2 whichever screen is being set, and heightOr
    // covers the case that those two have none yet.
    screen.balanceItemRects[0].top = top - heightOr(p.screens[1].promptRect.height);
    screen.balanceItemRects[1].top = top + heightOr(p.screens[2].promptRect.height);
    screen.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    screen.balanceRows = 1;
    screen.balancePrompt = QStringLiteral("Which do you prefer?");
    screen.sifterCutOff = 50;
}

}  // namespace

const std::array<qint32, 11> &defaultColumnColours(int shade)
{
    // Built once, at the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const std::array<std::array<qint32, 11>, 3> tables = [] {
        static const int bright[11][3] = {{0, 255, 0}, {255, 255, 0}, {255, 0, 0}, {0, 0, 255},
            {254, 141, 30}, {152, 89, 6}, {78, 150, 91}, {222, 67, 251}, {220, 220, 220},
            {9, 115, 109}, {255, 255, 255}};
        std::array<std::array<qint32, 11>, 3> t{};
        for (int s = 0; s < 3; ++s) {
            for (int i = 0; i < 11; ++i) {
                // Each darker shade takes 35 off a channel and stops at 0: 78 becomes 43 and then
                // 8, while 6 becomes 0 at once.
                const auto c = [&](int ch) { return std::max(0, bright[i][ch] - 35 * s); };
                // Red sits in the lowest byte: 254, 141, 30 gives 254 + 36096 + 1966080 = 2002430.
                t[size_t(s)][size_t(i)] = c(0) + 256 * c(1) + 65536 * c(2);
            }
        }
        return t;
    }();
    return tables[size_t(std::clamp(shade, 0, 2))];
}

ReferenceSize referenceSizeOf(double widthPixels, double heightPixels, double dpiX, double dpiY)
{
    // 1024 by 768 pixels at 96 DPI give 15360 by 11520, the defaults of ReferenceSize. A DPI of 0
    // or less is replaced by 96, which also prevents a division by zero.
    return {widthPixels * 1440 / (dpiX > 0 ? dpiX : 96), heightPixels * 1440 / (dpiY > 0 ? dpiY : 96)};
}

QString defaultBoxCaption(int box)
{
    static const char *const captions[] = {"List display text:", "Notes/comments:", "3rd text box", "4th text box",
        "5th text box", "Short Description Text:"};
    return box >= 1 && box <= 6 ? QLatin1String(captions[box - 1]) : QString();
}

qint32 defaultAnswerColour(int j)
{
    // The clamp keeps the index inside the 11 colours: 12 gives the same as 10, which is white.
    return defaultColumnColours(0)[size_t(std::clamp(j, 0, 10))];
}

void initScreenLayouts(StoredProcess &process, int which, const NewProcessContext &context)
{
    if (which == 0) {
        // Wiping all screens before the loop drops the heights the designer gave, so heightOr
        // finds only those of a blank screen. A single-screen reset skips this step and keeps
        // them.
        process.screens.fill(AssessmentScreen());
        for (int s = 0; s < 10; ++s)
            setScreen(process, s, context);
    } else if (which >= 1 && which <= 10) {
        // The number counts from 1, as 0 means all: 3 resets the screen at index 2. Numbers
        // outside 0 to 10 change nothing.
        setScreen(process, which - 1, context);
    }
}

namespace {

void defaultListTexts(RirareProcess &p)
{
    // Process, list and assessments. The list's grid and title box show these fonts and colours
    // (black is 0), so that every file holds the fonts the list shows.
    p.listTitle = QStringLiteral("List Title");
    p.listGridFont = makeFont(QStringLiteral("Arial"), 10);
    p.listTitleFont = makeFont(QStringLiteral("Arial"), 18);
    p.listTitleColour = 0;
    p.listGridFixedColour = 0;
    for (int i = 0; i < 9; ++i)
        p.assessmentNames[size_t(i)] = QStringLiteral("%1 assessment").arg(ordinalText(i + 1));
    p.graphAssessment = 1;
    p.run.startAssessment = 1;
    p.mergedMeeting = false;
    p.lookUps.clear();
}

void defaultRunOptions(RirareProcess &p)
{
    // Running and display options.
    p.runByAssessment = 0;
    p.onFinish = 1;
    p.saveOnClose = 0;
    p.autoSaveOnStart = 1;
    p.trapMouse = 1;
    // defaultMatrixGraph copies this into the circle-of-influence bands, so it must be set before
    // that helper runs.
    p.scaleStartValue = 1;
    p.showBarGraph = 1;
    p.showAveragesAtEnd = 1;
    p.showListBeforePolling = 1;
    p.showItemIdentifier = false;
    p.listItemsYetToVote = 0;
    p.runByCategory = 0;
    p.categoryEndMessage = p.categoryAverageGraph = 0;
    p.categoryMessageKind = p.categoryAverageGraphKind = 0;
    p.showSelectedBeforePolling = 0;
    p.displayCategoryName = 0;
    p.voteSource = 0;
    p.spellCheckLanguage = 3;
    p.buttonsDisplay = 0;
    p.listPopupMode = 0;
    p.listPopupPosition = 0;
    p.reorderAfterAverages = true;
    p.reorderDirection = 2;
    p.reorderKey = 0;
    p.rirareItemNavigation = 0;
    p.listOrder = p.listOrderShown = 0;
    p.subgroupFilterOn = false;
    p.subgroupFilterName.clear();
    p.demographicFilterOn = false;
    p.demographicFilterNames.clear();
    p.showOwner = p.showSublist = 1;
}

void defaultMatrixGraph(RirareProcess &p)
{
    // Matrix graph, plot points and circles of influence.
    p.averagePairs = 0;
    p.drawPairLines = {0, 0, 0};
    p.pairLinesShown = true;
    p.blobColours = {16777215, 1269354, 6001693, 9702008};
    p.blobSize = 2;
    p.plotPointSymbols = {108, 110, 116};
    p.blobShape = 0;
    p.hideVotePlotPoints = 0;
    p.plotSnap = 0;
    p.scaleMode = 1;
    p.percentOrNumber = 0;
    p.scatterScaleMode = p.scatterScaleLetters = 0;
    p.graphLabelColour = 16777215;
    p.graphMessageColour = 65535;
    p.graphGridColour = 16777215;
    p.graphLabelFont = makeFont(QStringLiteral("Arial"), 12, true);
    p.itemPlotFont = makeFont(QStringLiteral("Arial"), 12, true);
    p.itemTextShadow = 1;
    p.overlapLegendAuto = 1;
    p.boundariesShown = 0;
    p.cutterColour = 65535;
    p.cofIAssessment = {9, 9};
    p.cofIPair = {9, 9};
    // Both circles get the same three sizes; the first index picks the size, the second the
    // circle.
    for (size_t c = 0; c < 2; ++c) {
        p.cofISizes[0][c] = 16;
        p.cofISizes[1][c] = 50;
        p.cofISizes[2][c] = 0;
    }
    p.cofIAuto = {1, 1};
    p.cofIFixedSize = {0, 0};
    p.cofILegendAuto = {1, 1};
    p.cofIShown = {1, 1};
    p.cofILegendShown = {1, 1};
    p.cofILegendTitle = QStringLiteral("Circle of Influence Legend");
    p.cofIDescriptions = {QStringLiteral("None"), QStringLiteral("Pair 1"), QStringLiteral("Pair 2"),
        QStringLiteral("Pair 3"), QStringLiteral("Pair 4")};
    p.cofIBlobColour = 12640511;
    for (auto &set : p.cofIBands) {
        // Both numbers of the first three bands begin at the scale's start value, 1 in a new
        // process; their colours are green (65280), orange (33023) and red (255). The fourth band
        // is black with both numbers at 0.
        const float t = p.scaleStartValue;
        set = {ColourBand{65280, t, t, {}}, ColourBand{33023, t, t, {}}, ColourBand{255, t, t, {}},
            ColourBand{0, 0, 0, {}}};
    }
    p.overlaysAuto = p.boundariesAuto = 0;
    p.overlaysShown = 0;
    p.rirareBackgroundPicture.clear();
    p.rirareBackgroundAutoShow = true;
    p.graphBands = {ColourBand{65280, 1, 1, {}}, ColourBand{33023, 1, 1, {}}, ColourBand{255, 1, 1, {}}};
    p.spareSetting = 0;
    p.spareColour = 12640511;
    p.spareValue = 0;
}

void defaultAverageGraphAndSifter(RirareProcess &p)
{
    // Average graph.
    p.averageBarStyle = 2;
    p.averageGradient = 0;
    p.averageGradientStartColour = 16777215;
    p.averageGraphBarColour = 16777215;
    p.overrideRagging = 0;
    p.averageGraphBarCount = 35;
    p.showAllBars = true;
    p.statsBoxOn = 1;
    p.colourBanding.fill(0);
    p.averageGraphStart = 0;
    p.multiplotSettings.enabled = false;
    // The flags and labels are emptied along with the switch, so that turning it on later does not
    // bring back entries from the process that was here before.
    p.multiplotSettings.included.fill(false);
    for (int k = 0; k < 9; ++k)
        p.multiplotSettings.labels[size_t(k)].clear();
    p.multiplotSettings.kind = 0;

    // Sifter.
    p.sifterTitle = QStringLiteral("Include this item?");
    p.sifterOptionTexts = {QStringLiteral("Yes"), QStringLiteral("No")};
    p.sifterSettings = {1, 1, 0};
    p.sifterKeyLetters = {0, 0};
    p.sifterLabelAlign = {0, 0};
    p.sifterGraphic = 0;
}

void defaultBoxesAndLayouts(RirareProcess &p)
{
    // Item text boxes, owners and root causes.
    p.box1Caption = defaultBoxCaption(1);
    p.box2Caption = defaultBoxCaption(2);
    p.box3Caption = defaultBoxCaption(3);
    p.box4Caption = defaultBoxCaption(4);
    p.box5Caption = defaultBoxCaption(5);
    p.box6Caption = defaultBoxCaption(6);
    p.useBox2 = 1;
    p.useBox3 = p.useBox4 = p.useBox5 = 0;
    p.useBox6 = 1;
    p.shortNameBox = 5;
    p.autoShortNames = false;
    p.zoomTextBox = 0;
    p.selectedOwnerList = p.selectedSublist = 0;
    p.assignedRootCauseType = p.assignedOwnerType = -1;

    // Backgrounds, side lists, graph properties, vote layout, text zoom, external data.
    p.backgroundGradient = 0;
    p.gradientFromRed = 128, p.gradientFromGreen = 128, p.gradientFromBlue = 255;
    p.gradientToRed = 0, p.gradientToGreen = 0, p.gradientToBlue = 128;
    p.backgroundPicturePath.clear();
    // The cast is needed because the value does not fit a signed 32-bit number. It comes out as
    // -2147483643, outside the 0 to 16777215 that packed red, green and blue can give.
    p.sideListBackColour = qint32(0x80000005);
    p.sideListFontName = QStringLiteral("Arial");
    p.sideListFontSize = 12;
    p.sideListFontBold = p.sideListFontItalic = false;
    p.sideListForeColour = 0;
    p.graphFontName = QStringLiteral("Arial");
    p.graphFontBold = p.graphFontItalic = false;
    p.graphFontSize = 18;
    p.graphFontShadowColour = 0;
    p.graphFontColour = 16777215;
    // The text area ends at 0.5 from the top and the chart runs from 0.6 to 1.0, so they do not
    // overlap. Left 0.1 plus width 0.8 leaves a margin of 0.1 on the right.
    p.textAreaLeft = 0.1f, p.textAreaTop = 0, p.textAreaWidth = 0.8f, p.textAreaHeight = 0.5f;
    p.chartAreaLeft = 0.1f, p.chartAreaTop = 0.6f, p.chartAreaWidth = 0.8f, p.chartAreaHeight = 0.4f;
    p.textZoom = {4, 2, 0, 0, 0};
    p.autoDisplayBenchmarks = 0;
    p.benchmarkStyle = 0;
    p.benchmarkText = QStringLiteral("Benchmark: ");
    p.benchmarkTextColour = p.benchmarkDotColour = p.benchmarkLineColour = 0;
    p.benchmarkWhiteBackground = 0;
    p.captureChartKinds = {0, 0, 1, 0, 1};

    // Overlays, wizard scale fonts, sifter fonts.
    p.overlays.fill(OverlayText());
    p.wizardScaleFonts.fill(makeFont(QStringLiteral("Arial"), 14));
    p.sifterFonts.fill(makeFont(QStringLiteral("Arial"), 26));

    p.ownerTypes = {namedList(QStringLiteral("Risk")), namedList(QStringLiteral("Project")),
        namedList(QStringLiteral("Process")), namedList(QStringLiteral("Program")),
        namedList(QStringLiteral("Initiative"))};
    p.rootCauseTypes = {
        namedList(QStringLiteral("Root cause"),
            {"Human", "Technology", "Organisational", "External", "Process"}),
        namedList(QStringLiteral("Benefit"), {"Customer", "Community", "Our Org.", "Others"}),
        namedList(QStringLiteral("Urgency"), {"Immediate 1-2 yrs", "Strategic 2-4 yrs", "Future 5 yrs+"}),
        namedList(QStringLiteral("Barrier"), {"Physical", "Financial", "People"}),
        namedList(QStringLiteral("Significance"), {"Strategic", "Important", "Nice to have"}),
        namedList(QStringLiteral("Focus"), {"High", "Medium", "Low"}),
        namedList(QStringLiteral("When to do"), {"Now", "3m", "6m", "12m", "2y", "3y", "4y+"}),
    };

}

// Two more members of run get their values elsewhere: startAssessment in defaultListTexts and
// startPlotPairs in initNewProcess.
void freshRunState(RirareProcess &p)
{
    // The run state, which the process file does not restore.
    p.newItemsMode = false;
    p.selectedCategory = -1;
    p.categoryFilterActive = false;
    p.categorySelection = -1;
    p.run.processFinished = false;
    p.run.startItem = 0;
    p.run.startPairCount = 0;
    p.run.startCumulativePairCount = 0;
    p.run.startAssessmentPosition = 0;
    p.run.runCategory = 0;
}

}  // namespace

void initNewProcess(RirareProcess &p, const NewProcessContext &context)
{
    p.mergedMeetings.clear();
    p.categories = {Category{QStringLiteral("unallocated"), {}, true, true}};

    initScreenLayouts(p, 0, context);

    // Process-wide values only; the screens' own alignments are those of a blank AssessmentScreen,
    // as initScreenLayouts does not set them.
    p.sharedTitleAlignment = p.sharedScaleAlignment = p.sharedItemAlignment = 2;
    p.items.clear();
    p.boundaries.clear();

    static const qint32 bandColours[4] = {65280, 33023, 255, 0};
    for (int i = 0; i < 9; ++i) {
        AssessmentDef &a = p.assessments[size_t(i)];
        // The position counts from 0 and the label from 1: the first assessment has position 0 and
        // label 1.
        a.votingPosition = qint16(i);
        a.label = QString::number(i + 1);
        a.showEndMessage = a.endMessageFlag2 = false;
        a.active = false;
        a.weighting = 1;
        a.endMessage = QStringLiteral("End of %1 assessment").arg(ordinalText(i + 1));
        for (int b = 0; b < 4; ++b)
            a.bands[size_t(b)] = ColourBand{bandColours[b], 1.0f, 1.0f, QString()};
    }
    // The loop switched all nine off, so this must follow it; a new process then has one active
    // assessment.
    p.assessments[0].active = true;

    p.plotPairs.fill(-1);
    p.run.startPlotPairs.fill(-1);
    for (QStringList &texts : p.scaleTexts)
        texts = QStringList{kScalePrompt};

    defaultListTexts(p);
    defaultRunOptions(p);
    defaultMatrixGraph(p);
    defaultAverageGraphAndSifter(p);
    defaultBoxesAndLayouts(p);
    p.processPassword = context.processPasswordHash;
    p.subgroupPassword = context.subgroupPasswordHash;
    freshRunState(p);
}

}  // namespace tallix::rirare
