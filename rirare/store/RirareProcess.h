#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The one process state of the risk workshop: its records, and the state of a run. Every rirare
// window reads and writes it; only MtxCodec knows the order of the process file's lines.
//
// Lists that the file sizes hold their used entries only; where a reader of the original layout
// reads the cleared spare entry behind them, spareOr() gives it.
namespace tallix::rirare {

template<typename T>
T spareOr(const QList<T> &list, qsizetype i)
{
    return i >= 0 && i < list.size() ? list[i] : T{};
}

struct FontSpec
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    qint32 colour = 0;

    bool operator==(const FontSpec &) const = default;
};

struct RiskItem
{
    QString text;
    qint16 identifierIndex = 0;
    qint16 itemNumber = 0;
    bool selectedForVoting = false;
    QString notes;
    std::array<bool, 10> voteOnAssessment{};
    std::array<bool, 10> votedOnAssessment{};  // kept in the progress log, not the process file
    std::array<float, 9> benchmarkValues{};
    QStringList owners;
    QStringList rootCauses;
    QString box3Text;
    QString box4Text;
    QString box5Text;
    QString box6Text;  // the short description
    bool isNew = false;

    // Derived; not in the process file.
    std::array<float, 10> savedAverage{};
    std::array<float, 10> average{};
    std::array<float, 10> deviation{};
    std::array<float, 10> diversity{};
    std::array<bool, 10> hasPostalVotes{};
    float cumulativeScore = 0;
    float weightedScore = 0;
    float computedValue = 0;
    QString computedText;
    QString identifierLetter;
    bool plotOnGraph = false;

    bool operator==(const RiskItem &) const = default;
};

struct OverlayText
{
    QString text = QStringLiteral("Overlay text");
    qint32 foreColour = 0;
    QString fontName = QStringLiteral("Arial");
    bool fontBold = false;
    bool fontItalic = false;
    qint16 fontSize = 16;
    bool visible = true;
    qint32 fillColour = 8421631;
    qint16 fillStyle = 7;

    bool operator==(const OverlayText &) const = default;
};

struct ColourBand
{
    qint32 colour = 0;
    float low = 0;
    float high = 0;
    QString label;

    bool operator==(const ColourBand &) const = default;
};

struct AssessmentDef
{
    bool active = false;
    QString label;
    qint16 votingPosition = 0;
    QString endMessage;
    bool showEndMessage = false;
    bool endMessageFlag2 = false;
    std::array<ColourBand, 4> bands{};
    qint16 weighting = 1;
    bool inWeightedCumulative = false;

    bool operator==(const AssessmentDef &) const = default;
};

struct BoundaryLine
{
    qint16 cellIndex = 0;
    qint16 vertical = 0;
    qint16 farEdge = 0;
    qint32 colour = 0;

    bool operator==(const BoundaryLine &) const = default;
};

// A rectangle of the voting screen in twips; the file holds fractions of a reference size.
struct ScreenRect
{
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;

    bool operator==(const ScreenRect &) const = default;
};

// How an assessment is voted. The process file holds the number.
enum class VoteKind : qint16 { None = 0, Scale = 1, Sifter = 2, Balance = 3 };

struct AssessmentScreen
{
    qint16 pointCount = 0;
    FontSpec titleFont;
    FontSpec itemFont;
    FontSpec scaleFont;
    FontSpec chartFont;
    std::array<qint32, 10> optionColours{};
    qint16 titleAlignment = 0;
    qint16 itemAlignment = 0;
    qint16 scaleAlignment = 0;
    bool showTitle = false;
    bool showScale = false;
    QString imagePath;
    VoteKind voteKind = VoteKind::None;
    qint16 graphType = 0;
    bool graphAxis = false;
    bool graphOutline = false;
    float voteWindowLeft = 0;  // fractions of the run-time window
    float voteWindowTop = 0;
    ScreenRect chartRect;
    ScreenRect titleRect;
    std::array<ScreenRect, 10> optionRects{};
    ScreenRect itemRect;
    ScreenRect promptRect;
    std::array<ScreenRect, 2> balanceItemRects{};
    std::array<qint16, 9> balanceTable{};
    qint16 balanceRows = 0;
    QString balancePrompt;
    float sifterCutOff = 0;
    qint32 chartShadowColour = 0;
    bool chartShadow = false;

    bool operator==(const AssessmentScreen &) const = default;
};

struct Category
{
    QString name;
    QList<qint16> members;  // identifierIndex of each member item
    bool shown = false;
    bool selected = false;

    bool operator==(const Category &) const = default;
};

// An owner type or a root-cause type with its entries.
struct NamedList
{
    QString name;
    QStringList entries;

    bool operator==(const NamedList &) const = default;
};

struct MultiplotSettings
{
    bool enabled = false;
    std::array<bool, 9> included{};
    std::array<QString, 10> labels{};
    qint16 kind = 0;

    bool operator==(const MultiplotSettings &) const = default;
};

struct LookUp
{
    QString name;
    QString text;

    bool operator==(const LookUp &) const = default;
};

// The position of a run, kept in the progress log, and the state of the vote just taken.
struct RunState
{
    qint16 startAssessment = 1;
    qint16 startItem = 0;  // list position at which the run resumes
    qint16 resumeItemIdentifier = 0;  // identifierIndex the log named, 0 none
    qint16 startPairCount = 0;
    qint16 startCumulativePairCount = 0;
    qint16 startAssessmentPosition = 0;
    std::array<qint16, 9> startPlotPairs{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    qint16 runCategory = 0;
    bool processFinished = false;

    bool progressLogPending = false;
    bool runFinished = false;
    qint16 voteFinished = 0;
    bool voteAborted = false;
    qint16 currentItem = 0;
    qint16 currentAssessment = 0;  // 1-based
    bool jumpPending = false;
    qint16 jumpAssessment = 0;

    bool operator==(const RunState &) const = default;
};

// What the process file holds, in the order of its line groups: MtxCodec reads and writes these
// parts and nothing else of a process.

// Items and assessments, the vote screen, the graph and chart settings.
struct ProcessFileItems
{
    // Vote-screen header.
    qint16 optionCount = 0;
    qint16 voteType = 0;
    qint16 previewChartKind = 0;
    float chartAreaLeft = 0.1f;
    float chartAreaTop = 0.6f;
    float chartAreaWidth = 0.8f;
    float chartAreaHeight = 0.4f;
    qint16 resultChartMode = 0;
    qint16 resultLabelMode = 0;

    QList<RiskItem> items;
    std::array<QStringList, 10> scaleTexts{};  // scaleTexts1 .. scaleTexts9 and the computed tenth
    QString currentItemText;
    std::array<QString, 10> assessmentNames{};
    QString listTitle;

    // Item list window: grid font, title box font and colours (file groups 11 to 14); the grid's
    // back colour is sideListBackColour.
    FontSpec listGridFont;
    FontSpec listTitleFont;
    qint32 listTitleColour = 0;
    qint32 listGridFixedColour = 0;

    qint16 runByAssessment = 0;
    qint16 showBarGraph = 1;
    qint16 averageOrder = 0;
    std::array<qint16, 10> showAveragesAfter{};
    qint16 showAveragesAtEnd = 1;
    qint16 showListBeforePolling = 1;
    qint16 showScatter = 0;
    std::array<std::array<qint16, 3>, 3> cofISizes{};  // [0 low, 1 high, 2 spare][circle]
    qint16 backgroundPicture = 0;
    qint16 backgroundGradient = 0;
    qint16 gradientFromRed = 128, gradientFromGreen = 128, gradientFromBlue = 255;
    qint16 gradientToRed = 0, gradientToGreen = 0, gradientToBlue = 128;
    qint16 gradientDirection = 0;
    std::array<OverlayText, 101> overlays{};
    std::array<AssessmentScreen, 10> screens{};
    qint16 showListTitleAtStart = 0;
    qint16 spareSetting = 0;
    qint16 percentOrNumber = 0;
    QString backgroundPicturePath;
    float textAreaLeft = 0.1f, textAreaTop = 0, textAreaWidth = 0.8f, textAreaHeight = 0.5f;
    qint32 graphLabelColour = 16777215;
    std::array<qint32, 4> blobColours{16777215, 1269354, 6001693, 9702008};
    std::array<AssessmentDef, 10> assessments{};
    qint32 averageGraphBarColour = 16777215;
    qint16 onFinish = 1;
    qint16 averageGraphBarCount = 35;
    bool showAllBars = true;
    qint16 blobSize = 2;
    qint32 spareColour = 12640511;
    qint32 graphFontColour = 16777215;
    qint32 graphFontShadowColour = 0;
    QString graphFontName = QStringLiteral("Arial");
    qint16 graphFontSize = 18;
    bool graphFontBold = false;
    bool graphFontItalic = false;
    std::array<qint32, 11> columnColours{};
    std::array<qint32, 11> columnTopColours{};
    std::array<qint32, 11> columnSideColours{};
    std::array<ColourBand, 3> graphBands{};
    std::array<qint16, 2> cofIAssessment{9, 9};
    std::array<qint16, 2> cofIPair{9, 9};
    qint16 scaleMode = 1;
    qint16 averagePairs = 0;
    std::array<qint16, 3> drawPairLines{};
    std::array<qint32, 3> pairLineColours{};
    std::array<qint16, 10> showRirareAfter{};
    QList<BoundaryLine> boundaries;
    qint32 cutterColour = 65535;
    qint16 overlaysAuto = 0;
    qint16 overlaysShown = 0;
    std::array<qint16, 2> cofIAuto{1, 1};
    std::array<qint16, 2> cofIShown{1, 1};
    qint16 boundariesAuto = 0;
    qint16 boundariesShown = 0;
    qint16 plotSnap = 0;
    qint32 resultAxisColour = 0;

    bool operator==(const ProcessFileItems &) const = default;
};

// Screens 7 to 9, side lists, categories, circles of influence, sifter.
struct ProcessFileCategories
{
    qint16 saveOnClose = 0;
    // The back colour of the item list's grid and of the graph windows' side lists; a new
    // process has the system window background.
    qint32 sideListBackColour = qint32(0x80000005);
    QString sideListFontName = QStringLiteral("Arial");
    double sideListFontSize = 12;
    bool sideListFontBold = false;
    bool sideListFontItalic = false;
    qint32 sideListForeColour = 0;
    qint16 buttonsDisplay = 0;
    qint16 trapMouse = 1;
    QList<Category> categories;
    qint16 scatterDisplayOption = 0;
    std::array<qint16, 2> cofIFixedSize{};
    bool subgroupFilterOn = false;
    QString subgroupFilterName;
    bool showItemIdentifier = false;
    QString sifterTitle;
    std::array<QString, 2> sifterOptionTexts{};
    std::array<FontSpec, 3> sifterFonts{};
    std::array<qint16, 3> sifterSettings{1, 1, 0};
    std::array<qint16, 2> sifterKeyLetters{};
    std::array<qint16, 2> sifterLabelAlign{};
    qint16 sifterGraphic = 0;
    qint16 runByCategory = 0;
    qint16 categoryEndMessage = 0;
    qint16 categoryAverageGraph = 0;
    qint16 categoryMessageKind = 0;
    qint16 categoryAverageGraphKind = 0;
    qint16 showSelectedBeforePolling = 0;
    qint16 listItemsYetToVote = 0;
    qint16 spellCheckLanguage = 3;

    bool operator==(const ProcessFileCategories &) const = default;
};

// Owners, root causes, display settings, benchmarks, multiplot, password.
struct ProcessFileOwners
{
    QList<NamedList> ownerTypes;
    QList<NamedList> rootCauseTypes;
    std::array<qint16, 5> textZoom{4, 2, 0, 0, 0};
    qint16 displayCategoryName = 0;
    qint16 assignedRootCauseType = -1;
    qint16 assignedOwnerType = -1;
    qint16 listPopupPosition = 0;
    std::array<qint16, 9> colourBanding{};
    qint16 hideVotePlotPoints = 0;
    QString box3Caption, box4Caption, box5Caption;
    qint16 useBox3 = 0, useBox4 = 0, useBox5 = 0;
    qint16 autoDisplayBenchmarks = 0;
    qint16 statsBoxOn = 1;
    float statsBoxReserved1 = 0;
    float statsBoxReserved2 = 0;
    QString statsBoxPosition;
    qint32 graphMessageColour = 65535;
    qint16 listPopupMode = 0;
    qint16 useSelectedPlotPairs = 0;
    std::array<qint16, 9> plotPairs{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    MultiplotSettings multiplotSettings;
    qint16 benchmarkStyle = 0;
    QString benchmarkText;
    qint32 benchmarkTextColour = 0, benchmarkDotColour = 0, benchmarkLineColour = 0;
    qint16 benchmarkWhiteBackground = 0;
    QString processPassword;  // a hash string (platform/crypto PasswordHash), never the password

    bool operator==(const ProcessFileOwners &) const = default;
};

// Text boxes, look-ups, list and graph settings, subgroup password.
struct ProcessFileBoxes
{
    QString box1Caption, box2Caption, box6Caption;
    qint16 useBox2 = 1, useBox6 = 1;
    std::array<qint16, 5> captureChartKinds{0, 0, 1, 0, 1};
    FontSpec graphLabelFont;
    qint32 spareValue = 0;
    std::array<qint16, 2> cofILegendAuto{1, 1};
    qint16 autoSaveOnStart = 1;
    qint32 graphGridColour = 16777215;
    qint16 blobShape = 0;
    QList<LookUp> lookUps;
    qint16 listOrder = 0;
    bool reorderAfterAverages = true;
    qint16 reorderDirection = 2;
    qint16 reorderKey = 0;
    qint16 rirareItemNavigation = 0;
    qint16 scatterScaleMode = 0;
    qint16 scatterScaleLetters = 0;
    QString subgroupPassword;  // a hash string, as processPassword
    QString rirareBackgroundPicture;
    bool rirareBackgroundAutoShow = true;
    qint16 voteSource = 0;
    qint16 overlapLegendAuto = 1;
    qint16 startAssessmentIndex = 0;
    qint16 showOwner = 1, showSublist = 1, itemTextShadow = 1, overrideRagging = 0;
    FontSpec itemPlotFont;
    qint16 shortNameBox = 5;
    bool autoShortNames = false;
    qint16 zoomTextBox = 0;
    QString cofILegendTitle;
    std::array<QString, 5> cofIDescriptions{};

    bool operator==(const ProcessFileBoxes &) const = default;
};

// Voting-screen designs, end-of-vote sound, results table.
struct ProcessFileScreens
{
    qint16 sharedTitleAlignment = 2, sharedScaleAlignment = 2, sharedItemAlignment = 2;
    bool useZeroForAbstain = false;
    bool chartShadowFlag = false;
    qint16 averageBarStyle = 2;
    qint16 averageGradient = 0;
    qint32 averageGradientStartColour = 16777215;
    qint16 endSoundOn = 0;
    QString endSoundFile;
    bool resultsTableAfterItem = false;
    bool resultsTableAverage = false;
    bool resultsTableIndividual = false;
    bool resultsTableColourCells = false;

    bool operator==(const ProcessFileScreens &) const = default;
};

struct StoredProcess
    : ProcessFileItems
    , ProcessFileCategories
    , ProcessFileOwners
    , ProcessFileBoxes
    , ProcessFileScreens
{
    bool operator==(const StoredProcess &) const = default;
};

// What a process holds while it runs and its file does not.
struct ProcessState
{
    // Paths.
    QString processPath;  // ends in ".mtx", or is resultsFolder + "NULL" when untitled
    QString resultsFolder;  // the presentation folder, ending in "/"
    bool isUntitled() const { return processPath == resultsFolder + QLatin1String("NULL"); }

    // Settings of the windows that a new process sets, and the run.
    std::array<FontSpec, 10> wizardScaleFonts{};
    qint16 scaleStartValue = 1;
    bool pairLinesShown = true;
    std::array<qint16, 3> plotPointSymbols{108, 110, 116};
    qint32 cofIBlobColour = 12640511;
    std::array<std::array<ColourBand, 4>, 2> cofIBands{};
    std::array<qint16, 2> cofILegendShown{1, 1};
    qint16 averageGraphStart = 0;
    qint16 selectedOwnerList = 0, selectedSublist = 0;
    QStringList mergedMeetings;
    bool mergedMeeting = false;
    bool demographicFilterOn = false;
    QString demographicFilterNames;
    qint16 listOrderShown = 0;
    qint16 graphAssessment = 1;  // 1-based
    bool categoryFilterActive = false;
    qint16 categorySelection = -1;
    qint16 selectedCategory = -1;
    bool newItemsMode = false;
    RunState run;

    bool operator==(const ProcessState &) const = default;
};

// The whole process: its file and its state. Which windows are open is the program's to keep
// (ResultWindows in rirare/results/Workshop.h).
struct RirareProcess
    : StoredProcess
    , ProcessState
{
    // Zoom factor of text kind x at zoom step s (0..6).
    static double zoomFactor(int step) { return 1 + 0.25 * step; }

    bool operator==(const RirareProcess &) const = default;
};

// Assessment assessmentIndex (0..8) is voted as a balance of pairs; the computed tenth and the
// sifter's screen never are.
inline bool isBalance(const RirareProcess &process, int assessmentIndex)
{
    return assessmentIndex >= 0 && assessmentIndex < 9
        && process.screens[size_t(assessmentIndex)].voteKind == VoteKind::Balance;
}

// The index of the first item with that identifierIndex; fallback when none has.
inline qsizetype indexOfIdentifier(const QList<RiskItem> &items, qint16 identifier, qsizetype fallback)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].identifierIndex == identifier)
            return i;
    return fallback;
}

// The program's default colours of the result chart columns: bright (front), medium (top) and
// dark (side) faces of options 1 to 10 and the spare eleventh.
const std::array<qint32, 11> &defaultColumnColours(int shade);  // 0 bright, 1 medium, 2 dark

}  // namespace tallix::rirare
