#pragma once

#include "common/Files.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The settings of the Preferences window between the process state and its controls. Loading
// puts each setting into the form its control shows (an option group's button, a list's row,
// a box's text); applying converts the controls' values back. Option groups hold -1 while no
// button is selected.
namespace tallix::rirare {

// One row of the voting list and of the end-message list beside it: both show one assessment.
struct VotingRow
{
    int assessment = 0;  // index 0..8
    QString text;  // "3: Impact"
    bool voteOn = false;
    QString message;
    bool showMessage = false;
};

struct PendingPreferences
{
    // Assessments.
    std::array<VotingRow, 9> rows{};  // in voting order
    std::array<int, 2> circleChoice{9, 9};  // combo entry 0..8 assessment, 9 "None"
    std::array<bool, 2> circleInUse{};  // shown nowhere; set from the plot pairs
    std::array<QString, 9> showAverageCaptions{};  // captions of the nine average-graph boxes

    // Average/Balance.
    int averageDisplay = -1;
    QString barCountText;
    bool overrideRagging = false;
    qint32 averageBarColour = 0;
    bool averageGradient = false;
    qint32 gradientStartColour = 0;
    int barStyleButton = 0;
    std::array<bool, 10> showAverages{};
    bool showAveragesAtEnd = false;
    qint32 cutterColour = 0;
    bool statisticsOn = false;
    int statisticsButton = 0;

    // Scatter graph.
    bool showScatter = false;
    int scatterOption = -1;
    int blobSize = -1;
    int blobShape = -1;  // row of the shape list
    std::array<qint16, 3> blobGlyphs{};
    int blobShowHide = -1;

    // Matrix graph.
    int plottingAccuracy = -1;
    int itemNavigation = -1;
    bool reorderOnReturn = false;
    int reorderDirection = -1;
    int reorderMeasure = -1;
    int averagePairing = -1;
    std::array<qint32, 4> plotColours{};
    std::array<bool, 3> drawPairLines{};
    std::array<qint32, 3> pairLineColours{};
    bool overlapLegend = false;

    // Autostart.
    int runBy = -1;
    bool runByCategory = false;
    bool showListTitle = false;
    bool showListBeforePolling = false;
    bool showBarGraph = false;
    bool showItemIdentifier = false;
    std::array<bool, 4> resultsTable{};  // after each item, average, individual, cell colours
    int onFinish = -1;
    bool saveOnStart = false;
    bool showSelectedBeforePolling = false;
    bool listItemsYetToVote = false;

    // Sifter/Sorter.
    QString sifterTitle;
    std::array<QString, 2> sifterOptionTexts{};
    std::array<int, 2> sifterKeys{-1, -1};
    std::array<int, 2> sifterAlign{-1, -1};
    std::array<bool, 3> sifterSwitches{};
    int sifterGraphic = 0;

    // Voting.
    int graphValueMode = -1;
    int scatterScaleMode = -1;
    QString scatterLettersText;
    int resultSource = -1;
    bool useZeroForAbstain = false;
    int scaleStart = -1;
    bool trapMouse = false;
    bool endOfVoteSound = false;
    QString endOfVoteSoundFile;

    // General.
    qint32 graphLabelColour = 0;
    qint32 graphMessageColour = 0;
    qint32 graphGridColour = 0;
    FontSpec graphLabelFont;
    FontSpec itemPlotFont;
    std::array<bool, 5> autoCapture{};
    int listPopupPosition = -1;
    int listPopupMode = -1;
    int closeSave = -1;
    int buttonsMode = -1;
    int spellCheckLanguage = -1;
    int textZoomItem = 0;

    // External data.
    int benchmarkStyle = -1;
    QString benchmarkText;
    qint32 benchmarkTextColour = 0;
    bool benchmarkWhiteBackground = false;
    qint32 benchmarkDotColour = 0;
    qint32 benchmarkLineColour = 0;
    bool autoDisplayBenchmarks = false;
    QStringList itemIdentifiers;  // "A: text" per item
    QStringList assessmentNames;  // names of assessments 1..9

    // Options: owners, sublists, item editor, look-ups, subgroup filter.
    bool displayOwner = false;
    QStringList ownerTypeNames;
    int ownerType = -1;
    bool displaySublist = false;
    QStringList sublistNames;
    int sublist = -1;
    std::array<QString, 6> boxCaptions{};
    std::array<bool, 5> useBox{};  // boxes 2..6
    int shortNameBox = 0;
    bool autoShortName = false;
    int defaultZoomBox = 0;
    QList<LookUp> lookUps;
    bool subgroupFilter = false;
    QString subgroupFilterCaption;
    QString subgroupFilterGroup;  // the group picked or stored, without ".grp"; empty for none
    QStringList subgroupGroups;  // the group files of the folder, without ".grp"

    bool runByLocked = false;  // a run has started: the run-by choice stays
};

// Texts of the window's lists and captions.
QStringList spellCheckLanguages();
QStringList sifterGraphics();
QStringList textZoomSteps();
inline constexpr int kNoCircle = 9;

// The setting texts and codes the controls map to.
int statisticsButtonOf(const QString &position);  // "TL" 0 .. "BR" 3, anything else 0
QString statisticsPositionOf(int button);
int barStyleButtonOf(qint16 code);  // 3, 19, 20, 21 and every other code as "2D Column"
qint16 barStyleCodeOf(int button);

// The number a numeric box holds: the number its text begins with, rounded half to even.
int numericBoxValue(const QString &text);

// The row text of an assessment in the voting list: "3: " and its name, look-ups expanded.
QString votingRowText(const RirareProcess &process, int assessment);
// The name of an assessment (index 0..8) with look-ups expanded.
QString assessmentName(const RirareProcess &process, int assessment);

// The controls' values from the process state. logExists: a run has started. groupFiles: the
// keypad group files of the current folder (their file names).
PendingPreferences loadPendingPreferences(
    RirareProcess &process, bool logExists, const QStringList &groupFiles = {});

// The controls' values into the process state, in the order of the window's apply step. The
// run-by rules are applied first (a run by assessment stores no average-graph choices).
void applyPendingPreferences(PendingPreferences pending, RirareProcess &process);

// Saves a process that has a process file; an untitled one stays unsaved (success).
FileResult savePreferencesProcess(RirareProcess &process, const ReferenceSize &size);

// The rows of the voting list's pairing controls: how many of the four pair rows can be chosen
// for the ticked rows, not counting the assessments of the stored circles.
struct PairingRule
{
    int counted = 0;  // ticked assessments that are not circles
    int pairsAvailable = 1;  // rows 0.. enabled (at least one)
    int linesAvailable = 0;  // draw-line boxes 0.. enabled
    QString firstCaption;  // empty: unchanged
};
PairingRule pairingRule(const PendingPreferences &pending, const RirareProcess &process);

// What the run-by choice leaves the dependent controls: enabled states, and the ticks cleared.
void applyRunByRules(PendingPreferences &pending);

// The matrix graph's pairs after OK: kept when every plotted assessment is still voted on,
// else rebuilt from the voted assessments in number order without the two circles. activePairs
// receives the kept entries.
void checkGraphPairs(RirareProcess &process, std::array<qint16, 9> &activePairs);

// Pairs for the distribution graph after OK: when the active pairs hold no complete pair, they
// are the stored pairs for the redraw, and the caller puts back the returned entries (0 or
// more) afterwards.
std::array<qint16, 8> distributionPairsForRedraw(const RirareProcess &process, std::array<qint16, 9> &activePairs);

}  // namespace tallix::rirare
