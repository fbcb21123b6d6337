/*
 * Works out from a RirareProcess what a filter shows: the captions of plotted pairs, the distinct
 * overlay zones, the frame with a circle's bands, and the entries and names of the current owner
 * and sublist types. The functions only read the process and return new values, so they need no
 * order of calls. Where stored numbers are out of range, the pair, zone and circle functions give
 * an empty or inactive result. Assessments count from 1 in plotPairs but from 0 in cofIAssessment.
 */
#include "rirare/filter/FilterPages.h"

#include "rirare/results/ItemTexts.h"

#include <algorithm>

namespace tallix::rirare {

namespace {

const QString kUntouchedCaption = QStringLiteral("Overlay text");
constexpr qint32 kUntouchedColour = 8421631;

bool isAssessment(int a)
{
    return a >= 1 && a <= 10;
}

}  // namespace

QString filterPairCaption(const RirareProcess &process, int pair)
{
    const int a = process.plotPairs[size_t(2 * pair)];
    const int b = process.plotPairs[size_t(2 * pair + 1)];
    if (!isAssessment(a) || !isAssessment(b))
        return {};
    return QStringLiteral("Pair ") + QString::number(pair + 1) + QStringLiteral(": ")
        + expandLookUps(process, process.assessmentNames[size_t(a - 1)]) + QStringLiteral("\\\r\n")
        + expandLookUps(process, process.assessmentNames[size_t(b - 1)]);
}

QList<OverlayText> filterZones(const RirareProcess &process)
{
    int a = int(process.scaleTexts[0].size());
    int b = int(process.scaleTexts[1].size());
    // In this mode an axis has one cell fewer than it has scale points, so 5 points give 4 cells.
    if (process.scaleMode == 1) {
        --a;
        --b;
    }
    const int cells = int(process.overlays.size());
    if (a < 1 || b < 1 || a * b > cells)
        return {};
    QList<OverlayText> zones{process.overlays[size_t(a * b - a)]};
    for (int r = 0; r < a; ++r) {
        for (int k = 0; k < b; ++k) {
            // With a = 3 and b = 4, r = 0 visits the cells 9, 6, 3 and 0. Cell 9 is also the one
            // zones starts with, so the first pass finds it known.
            const OverlayText &cell = process.overlays[size_t(a * (b - 1 - k) + r)];
            // Titled cells are the same zone when their texts match, the others when both fill
            // colour and fill style do.
            const bool titled = cell.text != kUntouchedCaption && !cell.text.isEmpty();
            const bool known = std::any_of(zones.begin(), zones.end(), [&](const OverlayText &z) {
                return titled ? z.text == cell.text : z.fillColour == cell.fillColour && z.fillStyle == cell.fillStyle;
            });
            if (known || (cell.text != kUntouchedCaption && cell.fillColour == kUntouchedColour))
                continue;
            zones.append(cell);
        }
    }
    if (zones.size() == 1 && zones[0].text == kUntouchedCaption && zones[0].fillColour == kUntouchedColour
        && process.overlays[0].fillStyle == 7)
        return {};
    return zones;
}

CircleFrame filterCircleFrame(const RirareProcess &process, int c, const std::array<bool, 4> &pairTicked)
{
    CircleFrame frame;
    const int a = process.cofIAssessment[size_t(c)];
    const int p = process.cofIPair[size_t(c)];
    // The range of p has to be tested before pairTicked, since p - 1 is the index into it.
    if (a < 0 || a > 8 || p < 1 || p > 4 || !pairTicked[size_t(p - 1)])
        return frame;
    frame.active = true;
    frame.label = QStringLiteral("Currently plotting with: Pair ") + QString::number(p) + QStringLiteral("\r\nUsing: ")
        + process.assessmentNames[size_t(a)];
    // All four bands are copied below in either case; levels tells how many of them count.
    frame.levels = process.colourBanding[size_t(a)] != 0 ? 4 : 3;
    for (int j = 0; j < 4; ++j) {
        frame.captions[size_t(j)] = process.assessments[size_t(a)].bands[size_t(j)].label;
        frame.colours[size_t(j)] = process.assessments[size_t(a)].bands[size_t(j)].colour;
    }
    return frame;
}

namespace {

// The type the items are assigned from, else the type chosen last.
NamedList currentType(const QList<NamedList> &types, int assigned, int selected)
{
    // An assigned index outside the list gives way to the selected one.
    const int current = assigned >= 0 && assigned < types.size() ? assigned : selected;
    return spareOr(types, current);
}

}  // namespace

QStringList filterOwnerEntries(const RirareProcess &process)
{
    return currentType(process.ownerTypes, process.assignedOwnerType, process.selectedOwnerList).entries;
}

QStringList filterSublistEntries(const RirareProcess &process)
{
    return currentType(process.rootCauseTypes, process.assignedRootCauseType, process.selectedSublist).entries;
}

QString filterOwnerTypeName(const RirareProcess &process)
{
    return currentType(process.ownerTypes, process.assignedOwnerType, process.selectedOwnerList).name;
}

QString filterSublistTypeName(const RirareProcess &process)
{
    return currentType(process.rootCauseTypes, process.assignedRootCauseType, process.selectedSublist).name;
}

}  // namespace tallix::rirare
