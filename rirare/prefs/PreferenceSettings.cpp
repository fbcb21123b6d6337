/*
 * Carries preferences between a process and PendingPreferences, the working copy that is edited
 * before anything is stored. loadPendingPreferences fills the copy and brings many stored indexes
 * into the range of their controls; applyPendingPreferences writes it back, and
 * savePreferencesProcess then writes the process to its file. Both directions run applyRunByRules,
 * so the run order and the averages shown agree. The functions at the end count the averages that
 * can be paired and keep the plotted pairs in step with the active assessments, sharing an
 * activePairs array owned by the caller.
 */
#include "rirare/prefs/PreferenceSettings.h"

#include "common/Files.h"
#include "common/Val.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <algorithm>

namespace tallix::rirare {

namespace {

// A stored index as the row or button of a control with count entries: outside, the first.
int inRange(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

// A two-button group: 0 for the first button, 1 for anything else (also for none).
qint16 twoButton(int button)
{
    return button == 0 ? 0 : 1;
}

// Groups read button by button keep the setting when no button is selected.
void keepUnlessNone(qint16 &setting, int button)
{
    if (button >= 0)
        setting = qint16(button);
}

// The stored group file's name without ".grp"; empty when none is stored or the stored text is no
// plain file name of the presentation folder.
QString storedFilterGroup(const RirareProcess &process)
{
    const QString &file = process.subgroupFilterName;
    // The extension is matched in either case and then cut off by length, so "Teams.GRP" gives
    // "Teams". applyPendingPreferences adds ".grp" in lower case when it stores the name again.
    if (!isBareFileName(file) || !file.endsWith(QLatin1String(".grp"), Qt::CaseInsensitive))
        return {};
    return file.left(file.size() - 4);
}

// The filter box's caption: the stored group, else the box's own caption.
QString describeCurrentFilter(const RirareProcess &process)
{
    const QString group = storedFilterGroup(process);
    return group.isEmpty() ? QStringLiteral("Subgroup filter") : group;
}

}  // namespace

QStringList spellCheckLanguages()
{
    return {QStringLiteral("Czech"), QStringLiteral("Danish"), QStringLiteral("Dutch"),
        QStringLiteral("English (British)"), QStringLiteral("English (American)"), QStringLiteral("French"),
        QStringLiteral("German"), QStringLiteral("Italian"), QStringLiteral("Spanish"), QStringLiteral("Swedish")};
}

QStringList sifterGraphics()
{
    return {QStringLiteral("ThumbsA"), QStringLiteral("ThumbsB"), QStringLiteral("Yes/No"),
        QStringLiteral("Tick/Cross"), QStringLiteral("None")};
}

QStringList textZoomSteps()
{
    return {QStringLiteral("x1"), QStringLiteral("x1.25"), QStringLiteral("x1.5"), QStringLiteral("x1.75"),
        QStringLiteral("x2"), QStringLiteral("x2.25"), QStringLiteral("x2.5")};
}

int statisticsButtonOf(const QString &position)
{
    static const QStringList positions{
        QStringLiteral("TL"), QStringLiteral("TR"), QStringLiteral("BL"), QStringLiteral("BR")};
    // An unknown position is not found, which gives -1, and inRange turns that into button 0, top
    // left. statisticsPositionOf falls back to the same corner.
    return inRange(int(positions.indexOf(position)), 4);
}

QString statisticsPositionOf(int button)
{
    switch (button) {
    case 1:
        return QStringLiteral("TR");
    case 2:
        return QStringLiteral("BL");
    case 3:
        return QStringLiteral("BR");
    default:
        return QStringLiteral("TL");
    }
}

// The inverse of barStyleCodeOf; the two must be changed together. A code not listed opens on
// button 0, so applying the preferences afterwards stores code 2 in its place.
int barStyleButtonOf(qint16 code)
{
    switch (code) {
    case 20:
        return 1;
    case 3:
        return 2;
    case 21:
        return 3;
    case 19:
        return 4;
    default:
        return 0;
    }
}

qint16 barStyleCodeOf(int button)
{
    // The position in this table is the button number: button 3 gives 21, and barStyleButtonOf
    // turns 21 back into 3. No selection (-1) gives the first code.
    static const qint16 codes[] = {2, 20, 3, 21, 19};
    return codes[inRange(button, 5)];
}

int numericBoxValue(const QString &text)
{
    // Limits the number to the 16-bit range, because callers cast the result to qint16 and a
    // larger value would wrap there: "40000" becomes 32767.
    return int(std::clamp<qint64>(roundHalfEven(val(text)), -32768, 32767));
}

QString assessmentName(const RirareProcess &process, int assessment)
{
    // Takes an assessment counted from 0, up to 9 for the tenth name. An index outside that range
    // gives the first name instead of reading past the array.
    return expandLookUps(process, process.assessmentNames[size_t(inRange(assessment, 10))]);
}

QString votingRowText(const RirareProcess &process, int assessment)
{
    return QString::number(assessment + 1) + QStringLiteral(": ") + assessmentName(process, assessment);
}

namespace {

// Rows in voting order and the circles of influence.
void loadVotingRows(const RirareProcess &p, PendingPreferences &s)
{
    // Rows in voting order; an order that names a position twice or none keeps the rest in
    // number order behind it, so that every assessment has one row.
    std::array<int, 9> rowOf{};
    std::array<bool, 9> taken{};
    rowOf.fill(-1);
    // The first pass honours each valid stored position, and the lower assessment number wins a
    // position claimed twice. If assessments 0 and 1 both store 0, assessment 0 gets row 0 and
    // assessment 1 waits for the second pass.
    for (int a = 0; a < 9; ++a) {
        const int pos = p.assessments[size_t(a)].votingPosition;
        if (pos >= 0 && pos < 9 && !taken[size_t(pos)]) {
            taken[size_t(pos)] = true;
            rowOf[size_t(a)] = pos;
        }
    }
    for (int a = 0; a < 9; ++a) {
        if (rowOf[size_t(a)] >= 0)
            continue;
        // The search cannot run past the end: there are nine rows for nine assessments, so while
        // one assessment is still unplaced at least one row is free.
        int free = 0;
        while (taken[size_t(free)])
            ++free;
        taken[size_t(free)] = true;
        rowOf[size_t(a)] = free;
    }
    for (int a = 0; a < 9; ++a) {
        const AssessmentDef &def = p.assessments[size_t(a)];
        // From here on the rows are in voting order, and row.assessment is the only link back to
        // the assessment's own number.
        VotingRow &row = s.rows[size_t(rowOf[size_t(a)])];
        row.assessment = a;
        row.text = votingRowText(p, a);
        row.voteOn = def.active;
        row.message = def.endMessage;
        row.showMessage = def.showEndMessage;
        // Indexed by assessment number, not by row, and cut to 14 characters. For assessment 0
        // with the expanded name "Impact" the caption is "1: Impact: Imp".
        s.showAverageCaptions[size_t(a)] = (row.text + QStringLiteral(": ") + assessmentName(p, a)).left(14);
    }
    for (int c = 0; c < 2; ++c) {
        // The choice counts from 0 over ten entries and is written back by
        // applyPendingPreferences. circleInUse comes from the separate cofIPair field, which is
        // not written back there.
        s.circleChoice[size_t(c)] = inRange(p.cofIAssessment[size_t(c)], 10);
        s.circleInUse[size_t(c)] = p.cofIPair[size_t(c)] != kNoCircle;
    }
}

// The average graph, the statistics box, the scatter and the matrix graph's plotting.
void loadGraphChoices(const RirareProcess &p, PendingPreferences &s)
{
    s.averageDisplay = inRange(p.averageOrder, 3);
    // Kept as text because it fills an edit box; applyPendingPreferences turns it back into a
    // number with numericBoxValue.
    s.barCountText = QString::number(p.averageGraphBarCount);
    s.overrideRagging = p.overrideRagging != 0;
    s.averageBarColour = p.averageGraphBarColour;
    s.averageGradient = p.averageGradient != 0;
    s.gradientStartColour = p.averageGradientStartColour;
    s.barStyleButton = barStyleButtonOf(p.averageBarStyle);
    for (int i = 0; i < 10; ++i)
        s.showAverages[size_t(i)] = p.showAveragesAfter[size_t(i)] != 0;
    s.showAveragesAtEnd = p.showAveragesAtEnd != 0;
    s.cutterColour = p.cutterColour;
    s.statisticsOn = p.statsBoxOn != 0;
    s.statisticsButton = statisticsButtonOf(p.statsBoxPosition);

    s.showScatter = p.showScatter != 0;
    s.scatterOption = inRange(p.scatterDisplayOption, 2);
    s.blobSize = inRange(p.blobSize, 3);
    s.blobShape = inRange(p.blobShape, 3);
    s.blobGlyphs = p.plotPointSymbols;
    s.blobShowHide = inRange(p.hideVotePlotPoints, 2);

    s.plottingAccuracy = inRange(p.plotSnap, 2);
    s.itemNavigation = inRange(p.rirareItemNavigation, 2);
    s.reorderOnReturn = p.reorderAfterAverages;
    s.reorderDirection = inRange(p.reorderDirection, 3);
    s.reorderMeasure = inRange(p.reorderKey, 2);
    s.averagePairing = inRange(p.averagePairs, 4);
    s.plotColours = p.blobColours;
    // Only a stored 1 means on here, unlike most switches in this function, where any value but 0
    // does.
    for (int i = 0; i < 3; ++i)
        s.drawPairLines[size_t(i)] = p.drawPairLines[size_t(i)] == 1;
    s.pairLineColours = p.pairLineColours;
    s.overlapLegend = p.overlapLegendAuto != 0;
}

// How a run goes: its order, what it shows, the sifter, the results' source and sound.
void loadRunChoices(const RirareProcess &p, PendingPreferences &s)
{
    s.runBy = inRange(p.runByAssessment, 2);
    s.runByCategory = p.runByCategory != 0;
    s.showListTitle = p.showListTitleAtStart != 0;
    s.showListBeforePolling = p.showListBeforePolling != 0;
    s.showBarGraph = p.showBarGraph != 0;
    s.showItemIdentifier = p.showItemIdentifier;
    // The order of these four switches is a contract with applyPendingPreferences, which reads
    // them back by index 0 to 3.
    s.resultsTable = {p.resultsTableAfterItem, p.resultsTableAverage, p.resultsTableIndividual,
        p.resultsTableColourCells};
    s.onFinish = inRange(p.onFinish, 2);
    s.saveOnStart = p.autoSaveOnStart != 0;
    s.showSelectedBeforePolling = p.showSelectedBeforePolling != 0;
    s.listItemsYetToVote = p.listItemsYetToVote != 0;

    s.sifterTitle = p.sifterTitle;
    s.sifterOptionTexts = p.sifterOptionTexts;
    for (int i = 0; i < 2; ++i) {
        s.sifterKeys[size_t(i)] = inRange(p.sifterKeyLetters[size_t(i)], 2);
        s.sifterAlign[size_t(i)] = inRange(p.sifterLabelAlign[size_t(i)], 5);
    }
    for (int i = 0; i < 3; ++i)
        s.sifterSwitches[size_t(i)] = p.sifterSettings[size_t(i)] != 0;
    s.sifterGraphic = inRange(p.sifterGraphic, 5);

    s.graphValueMode = inRange(p.percentOrNumber, 3);
    s.scatterScaleMode = inRange(p.scatterScaleMode, 3);
    s.scatterLettersText = QString::number(p.scatterScaleLetters);
    s.resultSource = inRange(p.voteSource, 3);
    s.useZeroForAbstain = p.useZeroForAbstain;
    s.scaleStart = inRange(p.scaleStartValue, 2);
    s.trapMouse = p.trapMouse != 0;
    s.endOfVoteSound = p.endSoundOn != 0;
    s.endOfVoteSoundFile = p.endSoundFile;
}

// Colours, fonts, captures, pop-ups, benchmarks, and the names the tabs list.
void loadDisplayChoices(RirareProcess &process, PendingPreferences &s)
{
    const RirareProcess &p = process;
    s.graphLabelColour = p.graphLabelColour;
    s.graphMessageColour = p.graphMessageColour;
    s.graphGridColour = p.graphGridColour;
    s.graphLabelFont = p.graphLabelFont;
    s.itemPlotFont = p.itemPlotFont;
    for (int i = 0; i < 5; ++i)
        s.autoCapture[size_t(i)] = p.captureChartKinds[size_t(i)] != 0;
    s.listPopupPosition = inRange(p.listPopupPosition, 2);
    s.listPopupMode = inRange(p.listPopupMode, 2);
    s.closeSave = inRange(p.saveOnClose, 2);
    s.buttonsMode = inRange(p.buttonsDisplay, 2);
    // An index outside the ten languages opens on row 3, English (British) in spellCheckLanguages,
    // and not on the first row as inRange would give.
    s.spellCheckLanguage = p.spellCheckLanguage >= 0 && p.spellCheckLanguage < 10 ? p.spellCheckLanguage : 3;
    s.textZoomItem = inRange(p.textZoom[0], 7);

    s.benchmarkStyle = inRange(p.benchmarkStyle, 2);
    s.benchmarkText = p.benchmarkText;
    s.benchmarkTextColour = p.benchmarkTextColour;
    s.benchmarkWhiteBackground = p.benchmarkWhiteBackground != 0;
    s.benchmarkDotColour = p.benchmarkDotColour;
    s.benchmarkLineColour = p.benchmarkLineColour;
    s.autoDisplayBenchmarks = p.autoDisplayBenchmarks != 0;
    // Identifiers are added in item order, so entry i of the list belongs to p.items[i].
    for (qsizetype i = 0; i < p.items.size(); ++i)
        s.itemIdentifiers.append(expandLookUps(p, getItemIdentifier(process, i)));
    for (int a = 0; a < 9; ++a)
        s.assessmentNames.append(assessmentName(p, a));
}

// The item list's owners, sublists, boxes, look-ups and subgroup filter.
void loadListChoices(const RirareProcess &p, PendingPreferences &s, const QStringList &groupFiles)
{
    s.displayOwner = p.showOwner != 0;
    for (const NamedList &type : p.ownerTypes)
        s.ownerTypeNames.append(type.name);
    // The names must be collected first, since their count is the upper limit. A stored index that
    // fits no list becomes -1, no selection, and keepUnlessNone then leaves the stored value alone
    // when the preferences are applied.
    s.ownerType = p.selectedOwnerList >= 0 && p.selectedOwnerList < s.ownerTypeNames.size() ? p.selectedOwnerList : -1;
    s.displaySublist = p.showSublist != 0;
    for (const NamedList &type : p.rootCauseTypes)
        s.sublistNames.append(type.name);
    s.sublist = p.selectedSublist >= 0 && p.selectedSublist < s.sublistNames.size() ? p.selectedSublist : -1;
    s.boxCaptions = {p.box1Caption, p.box2Caption, p.box3Caption, p.box4Caption, p.box5Caption, p.box6Caption};
    // The first box has no switch of its own, so useBox is one behind boxCaptions: useBox[0]
    // belongs to the second box. boxInUse accounts for this, and a stored box 3 is checked against
    // useBox[2]. The array must be filled before boxInUse is called.
    s.useBox = {p.useBox2 != 0, p.useBox3 != 0, p.useBox4 != 0, p.useBox5 != 0, p.useBox6 != 0};
    // A box not in use offers no short name and no zoom: such a choice opens on the first box.
    const auto boxInUse = [&](int box) { return box == 0 || (box >= 1 && box <= 5 && s.useBox[size_t(box - 1)]); };
    s.shortNameBox = boxInUse(p.shortNameBox) ? p.shortNameBox : 0;
    s.defaultZoomBox = boxInUse(p.zoomTextBox) ? p.zoomTextBox : 0;
    s.autoShortName = p.autoShortNames;
    s.lookUps = p.lookUps;
    s.subgroupFilter = p.subgroupFilterOn;
    s.subgroupFilterCaption = describeCurrentFilter(p);
    s.subgroupFilterGroup = storedFilterGroup(p);
    // Cuts four characters without looking at them, so the caller must pass file names that end in
    // ".grp".
    for (const QString &file : groupFiles)
        s.subgroupGroups.append(file.left(file.size() - 4));
}

}  // namespace

// The loaders fill separate parts of the copy. applyRunByRules has to come after them, because it
// reads runBy from loadRunChoices and clears averages set by loadGraphChoices.
PendingPreferences loadPendingPreferences(RirareProcess &process, bool logExists, const QStringList &groupFiles)
{
    const RirareProcess &p = process;
    PendingPreferences s;
    s.runByLocked = logExists;

    loadVotingRows(p, s);
    loadGraphChoices(p, s);
    loadRunChoices(p, s);
    loadDisplayChoices(process, s);
    loadListChoices(p, s, groupFiles);
    applyRunByRules(s);
    return s;
}

void applyRunByRules(PendingPreferences &pending)
{
    // With the second run order no averages are shown, neither after an item nor at the end. The
    // switches are cleared for good: going back to the first order does not bring their old values
    // back.
    if (pending.runBy == 1) {
        pending.showAverages.fill(false);
        pending.showAveragesAtEnd = false;
    }
}

// Takes the copy by value, so the rules applied here do not change the caller's pending
// preferences. Running them again covers a run order that was changed after loading.
void applyPendingPreferences(PendingPreferences s, RirareProcess &p)
{
    applyRunByRules(s);
    keepUnlessNone(p.averagePairs, s.averagePairing);
    p.useZeroForAbstain = s.useZeroForAbstain;
    for (int c = 0; c < 2; ++c)
        p.cofIAssessment[size_t(c)] = qint16(s.circleChoice[size_t(c)]);
    p.runByAssessment = twoButton(s.runBy);
    p.showBarGraph = s.showBarGraph;
    p.showListTitleAtStart = s.showListTitle;
    p.resultsTableAfterItem = s.resultsTable[0];
    p.resultsTableAverage = s.resultsTable[1];
    p.resultsTableIndividual = s.resultsTable[2];
    p.resultsTableColourCells = s.resultsTable[3];
    keepUnlessNone(p.averageOrder, s.averageDisplay);
    keepUnlessNone(p.percentOrNumber, s.graphValueMode);
    p.saveOnClose = twoButton(s.closeSave);
    for (int i = 0; i < 10; ++i)
        p.showAveragesAfter[size_t(i)] = s.showAverages[size_t(i)];
    p.showAveragesAtEnd = s.showAveragesAtEnd;
    p.showListBeforePolling = s.showListBeforePolling;
    p.showScatter = s.showScatter;
    p.scatterDisplayOption = twoButton(s.scatterOption);
    // The row number becomes the voting position, so moving a row is what changes the order. Each
    // assessment 0 to 8 must appear in exactly one row, as loadVotingRows arranges; if one
    // appeared twice, the later row would overwrite the earlier one and another assessment would
    // keep its old settings.
    for (int row = 0; row < 9; ++row) {
        const VotingRow &r = s.rows[size_t(row)];
        AssessmentDef &def = p.assessments[size_t(r.assessment)];
        def.votingPosition = qint16(row);
        def.active = r.voteOn;
        def.showEndMessage = r.showMessage;
        def.endMessage = r.message;
    }
    p.graphLabelColour = s.graphLabelColour;
    p.graphMessageColour = s.graphMessageColour;
    p.graphGridColour = s.graphGridColour;
    keepUnlessNone(p.blobSize, s.blobSize);
    p.blobShape = qint16(s.blobShape);  // -1 with no row selected; its readers take it as the first
    p.averageGraphBarColour = s.averageBarColour;
    keepUnlessNone(p.onFinish, s.onFinish);
    // A number of 0 or below is not stored: the old bar count stays and showAllBars is turned on
    // instead.
    const int bars = numericBoxValue(s.barCountText);
    if (bars > 0)
        p.averageGraphBarCount = qint16(bars);
    else
        p.showAllBars = true;
    p.scaleStartValue = twoButton(s.scaleStart);
    p.overlapLegendAuto = s.overlapLegend ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        p.drawPairLines[size_t(i)] = s.drawPairLines[size_t(i)] ? 1 : 0;
        p.pairLineColours[size_t(i)] = s.pairLineColours[size_t(i)];
    }
    p.blobColours = s.plotColours;
    p.cutterColour = s.cutterColour;
    p.overrideRagging = s.overrideRagging ? 1 : 0;
    p.plotSnap = twoButton(s.plottingAccuracy);
    p.buttonsDisplay = twoButton(s.buttonsMode);
    p.listPopupMode = twoButton(s.listPopupMode);
    p.trapMouse = s.trapMouse ? 1 : 0;
    // Switching the filter off leaves subgroupFilterName as it is, so the next load still offers
    // the same group.
    p.subgroupFilterOn = s.subgroupFilter;
    // The filter names a group file picked or stored, never a caption that describes no file.
    if (s.subgroupFilter && !s.subgroupFilterGroup.isEmpty() && isBareFileName(s.subgroupFilterGroup))
        p.subgroupFilterName = s.subgroupFilterGroup + QStringLiteral(".grp");
    p.showItemIdentifier = s.showItemIdentifier;
    p.sifterTitle = s.sifterTitle;
    p.sifterOptionTexts = s.sifterOptionTexts;
    for (int i = 0; i < 3; ++i)
        p.sifterSettings[size_t(i)] = s.sifterSwitches[size_t(i)] ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        keepUnlessNone(p.sifterKeyLetters[size_t(i)], s.sifterKeys[size_t(i)]);
        keepUnlessNone(p.sifterLabelAlign[size_t(i)], s.sifterAlign[size_t(i)]);
    }
    p.runByCategory = s.runByCategory ? 1 : 0;
    p.showSelectedBeforePolling = s.showSelectedBeforePolling ? 1 : 0;
    p.listItemsYetToVote = s.listItemsYetToVote ? 1 : 0;
    p.spellCheckLanguage = qint16(s.spellCheckLanguage);  // -1 with no row selected, read as the default
    keepUnlessNone(p.selectedOwnerList, s.ownerType);
    keepUnlessNone(p.selectedSublist, s.sublist);
    p.showOwner = s.displayOwner ? 1 : 0;
    p.showSublist = s.displaySublist ? 1 : 0;
    p.hideVotePlotPoints = twoButton(s.blobShowHide);
    p.listPopupPosition = qint16(s.listPopupPosition);  // -1 with no row selected: saved as 0
    p.box1Caption = s.boxCaptions[0];
    p.box2Caption = s.boxCaptions[1];
    p.box3Caption = s.boxCaptions[2];
    p.box4Caption = s.boxCaptions[3];
    p.box5Caption = s.boxCaptions[4];
    p.box6Caption = s.boxCaptions[5];
    p.useBox2 = s.useBox[0];
    p.useBox3 = s.useBox[1];
    p.useBox4 = s.useBox[2];
    p.useBox5 = s.useBox[3];
    p.useBox6 = s.useBox[4];
    p.shortNameBox = qint16(s.shortNameBox);
    p.zoomTextBox = qint16(s.defaultZoomBox);
    p.autoShortNames = s.autoShortName;
    p.autoDisplayBenchmarks = s.autoDisplayBenchmarks ? 1 : 0;
    p.statsBoxOn = s.statisticsOn ? 1 : 0;
    // Stored as a two-letter corner and not as a button number; no selection is stored as "TL".
    p.statsBoxPosition = statisticsPositionOf(s.statisticsButton);
    p.benchmarkStyle = twoButton(s.benchmarkStyle);
    p.benchmarkText = s.benchmarkText;
    p.benchmarkTextColour = s.benchmarkTextColour;
    p.benchmarkWhiteBackground = s.benchmarkWhiteBackground ? 1 : 0;
    p.benchmarkDotColour = s.benchmarkDotColour;
    p.benchmarkLineColour = s.benchmarkLineColour;
    for (int i = 0; i < 5; ++i)
        p.captureChartKinds[size_t(i)] = s.autoCapture[size_t(i)] ? 1 : 0;
    p.autoSaveOnStart = s.saveOnStart ? 1 : 0;
    p.lookUps = s.lookUps;
    p.reorderAfterAverages = s.reorderOnReturn;
    keepUnlessNone(p.reorderDirection, s.reorderDirection);
    keepUnlessNone(p.reorderKey, s.reorderMeasure);
    p.rirareItemNavigation = twoButton(s.itemNavigation);
    keepUnlessNone(p.scatterScaleMode, s.scatterScaleMode);
    // A negative number is stored as 0. The upper end needs no test, since numericBoxValue returns
    // at most 32767.
    p.scatterScaleLetters = qint16(qMax(0, numericBoxValue(s.scatterLettersText)));
    keepUnlessNone(p.voteSource, s.resultSource);
    p.averageBarStyle = barStyleCodeOf(s.barStyleButton);
    p.averageGradient = s.averageGradient ? 1 : 0;
    p.averageGradientStartColour = s.gradientStartColour;
}

// Writes only when the path ends in "mtx", in either case. For any other path, an empty one
// included, it reports success without writing, so success does not prove that a file was saved.
FileResult savePreferencesProcess(RirareProcess &process, const ReferenceSize &size)
{
    if (!process.processPath.right(3).toUpper().endsWith(QLatin1String("MTX")))
        return FileResult::success();
    return saveProcessFile(process, process.processPath, size);
}

// Counts the assessments that are voted on and not used for a circle of influence. The voting
// switches come from the pending copy, but the circles come from the process, so a circle choice
// not yet applied has no effect on the count.
PairingRule pairingRule(const PendingPreferences &pending, const RirareProcess &process)
{
    PairingRule rule;
    for (const VotingRow &row : pending.rows) {
        if (row.voteOn && row.assessment != process.cofIAssessment[0] && row.assessment != process.cofIAssessment[1])
            ++rule.counted;
    }
    // Two averages make a pair, and the result is held to 1 to 4. Five counted assessments give 5
    // / 2 = 2 pairs and 1 line; one counted assessment still gives 1 pair, with the single axis
    // caption, and 0 lines.
    rule.pairsAvailable = qBound(1, rule.counted / 2, 4);
    rule.linesAvailable = rule.pairsAvailable - 1;
    if (rule.counted < 2)
        rule.firstCaption = QStringLiteral("Single Axis Plot");
    else if (rule.counted < 4)
        rule.firstCaption = QStringLiteral("1 pair of averages");
    return rule;
}

// Checks the eight plotted entries, which number assessments from 1, and copies the valid ones to
// activePairs. One entry that is out of range or names an inactive assessment causes all the pairs
// to be rebuilt.
void checkGraphPairs(RirareProcess &process, std::array<qint16, 9> &activePairs)
{
    bool rebuild = false;
    for (int e = 0; e < 8; ++e) {
        // An empty entry (-1) and the computed tenth (10) need no active assessment. They are
        // passed over, and their places in activePairs keep what they held.
        const qint16 a = process.plotPairs[size_t(e)];
        if (a == -1 || a == 10)
            continue;
        // The range tests must stay in front of the array access, as a - 1 would otherwise index
        // outside the assessments.
        if (a < 1 || a > 9 || !process.assessments[size_t(a - 1)].active) {
            rebuild = true;
            break;
        }
        activePairs[size_t(e)] = a;
    }
    if (!rebuild)
        return;
    // Also wipes the entries copied to activePairs before the bad one was found. After a rebuild
    // activePairs stays empty, and only plotPairs is filled again.
    for (int e = 0; e < 8; ++e) {
        activePairs[size_t(e)] = -1;
        process.plotPairs[size_t(e)] = -1;
    }
    // Fills the places in assessment order and stores the number plus one. With assessments 0, 1
    // and 3 active and 1 used for a circle, plotPairs starts 1, 4 and the rest stays -1. The limit
    // on place matters when all nine qualify, as there are only eight entries.
    int place = 0;
    for (int i = 0; i < 9 && place < 8; ++i) {
        if (process.assessments[size_t(i)].active && i != process.cofIAssessment[0] && i != process.cofIAssessment[1])
            process.plotPairs[size_t(place++)] = qint16(i + 1);
    }
}

// Lends the plotted pairs to activePairs for a redraw when it holds no complete pair, and returns
// the entries it replaced so that the caller can put them back. When a complete pair exists,
// activePairs is left alone and the result is all -1.
std::array<qint16, 8> distributionPairsForRedraw(const RirareProcess &process, std::array<qint16, 9> &activePairs)
{
    std::array<qint16, 8> kept;
    kept.fill(-1);
    bool complete = false;
    // Pair n uses entries 2n and 2n + 1, so pair 1 is entries 2 and 3. Both must be set: a pair
    // with one side at -1 does not count as complete.
    for (int pair = 0; pair < 4; ++pair)
        complete = complete || (activePairs[size_t(2 * pair)] != -1 && activePairs[size_t(2 * pair + 1)] != -1);
    if (!complete) {
        for (int e = 0; e < 8; ++e) {
            kept[size_t(e)] = activePairs[size_t(e)];
            activePairs[size_t(e)] = process.plotPairs[size_t(e)];
        }
    }
    return kept;
}

}  // namespace tallix::rirare
