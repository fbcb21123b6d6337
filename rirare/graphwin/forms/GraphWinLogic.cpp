/*
 * Holds the calculations and text rules behind the graph windows, free of any widget: they read a
 * RirareProcess or plain values and return a result. The circle legend's layout is worked out here
 * in twips for the panel to apply. The side list's functions belong together, as lineItem() finds
 * an item by rebuilding the text that sideListLine() made. The rest covers menu captions, fonts,
 * keys, dragging and whether votes are outstanding.
 */
#include "rirare/graphwin/forms/GraphWinLogic.h"

#include "rirare/graph/PlotGeometry.h"
#include "rirare/results/ItemTexts.h"

#include <QFontMetricsF>

#include <algorithm>

namespace tallix::rirare {

namespace {

constexpr double kPartHeight[2] = {1935, 2535};  // three bands, four bands
constexpr double kPartTop = 360;

// Describes one set's part without its top, which depends on the other set. The part stays off
// unless its legend is switched on, its assessment index is 0 to 8 and its pair is not 9.
CofILegendPart legendPart(const RirareProcess &process, int set)
{
    CofILegendPart part;
    const int a = process.cofIAssessment[size_t(set)];
    const int pair = process.cofIPair[size_t(set)];
    part.on = process.cofILegendShown[size_t(set)] == 1 && a >= 0 && a <= 8 && pair != 9;
    if (!part.on)
        return part;
    part.rows = cofIBandRows(process, a);
    const AssessmentDef &assessment = process.assessments[size_t(a)];
    for (int r = 0; r < part.rows; ++r) {
        part.colours[size_t(r)] = assessment.bands[size_t(r)].colour;
        part.texts[size_t(r)] = assessment.bands[size_t(r)].label;
    }
    part.height = kPartHeight[part.rows == 4 ? 1 : 0];
    // The name is expanded twice, the second pass working on the result of the first. The pair's
    // description is added afterwards and is not expanded here.
    part.title = expandLookUps(process, expandLookUps(process, process.assessmentNames[size_t(a)]));
    if (pair >= 1 && pair <= 4) {
        const QString &description = process.cofIDescriptions[size_t(pair)];
        if (!description.trimmed().isEmpty())
            part.title += QStringLiteral("\r\n on ") + description;
    }
    return part;
}

}  // namespace

int cofIBandRows(const RirareProcess &process, int assessmentIndex)
{
    if (assessmentIndex < 0 || assessmentIndex > 8)
        return 3;
    // Four bands are stored; a setting beyond "four colour" reads no further.
    return process.colourBanding[size_t(assessmentIndex)] == 1 ? 4 : 3;
}

// Places the legend with its lower right corner at (axisRight, axisY). It asks for hiding when
// both switches are 0; if one is on but no part can be drawn, neither hide nor show is set.
CofILegendLayout cofILegendLayout(
    const RirareProcess &process, double axisRight, double axisY, double legendWidth, double pixelY)
{
    CofILegendLayout legend;
    if (process.cofILegendShown[0] == 0 && process.cofILegendShown[1] == 0) {
        legend.hide = true;
        return legend;
    }
    legend.caption = process.cofILegendTitle;
    CofILegendPart &first = legend.parts[0];
    CofILegendPart &second = legend.parts[1];
    first = legendPart(process, 0);
    second = legendPart(process, 1);
    if (first.on) {
        first.top = kPartTop;
        legend.height = first.rows == 4 ? 3015 : 2415;
        legend.show = true;
    }
    if (second.on) {
        if (first.on) {
            // With two parts of three bands and pixelY 15, the second starts at 360 + 1935 + 150 =
            // 2445 and ends at 4380, inside a legend 1935 + 240 + 1935 + 450 = 4560 high.
            second.top = first.top + first.height + 10 * pixelY;
            legend.height = first.height + 240 + second.height + 30 * pixelY;
        } else {
            second.top = 240;
            legend.height = second.height + 240 + 10 * pixelY;
        }
        legend.show = true;
    }
    legend.left = axisRight - legendWidth;
    legend.top = axisY - legend.height;
    return legend;
}

bool hasFurtherText(const RirareProcess &process, qsizetype item)
{
    if (item < 0 || item >= process.items.size())
        return false;
    const RiskItem &i = process.items[item];
    if (!i.notes.isEmpty())
        return true;
    const QString *boxes[4] = {&i.box3Text, &i.box4Text, &i.box5Text, &i.box6Text};
    // A box that supplies the short name does not count as further text. shortNameBox is one less
    // than the box's number: 2 exempts box 3, 5 exempts box 6.
    for (int b = 0; b < 4; ++b)
        if (!boxes[b]->isEmpty() && process.shortNameBox != b + 2)
            return true;
    return false;
}

bool hasNewVotingItems(const RirareProcess &process)
{
    if (process.mergedMeeting)
        return false;
    return std::any_of(process.items.cbegin(), process.items.cend(),
        [](const RiskItem &item) { return item.isNew && item.selectedForVoting; });
}

// The index must be valid. An item B with text "Fire", a line break, "risk" and some notes becomes
// "B: Fire  risk*".
QString sideListLine(const RirareProcess &process, qsizetype item)
{
    const RiskItem &i = process.items[item];
    QString line = i.identifierLetter + QStringLiteral(": ") + i.text;
    if (hasFurtherText(process, item))
        line += QLatin1Char('*');
    line = expandLookUps(process, line);
    line.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    return line;
}

// Drops the identifier and compares with each item's text after the same steps as in
// sideListLine(): star, look-ups, line breaks. A change there must be repeated here, or lines are
// no longer found. Of items with equal text the first is returned, and -1 if none matches.
qsizetype lineItem(const RirareProcess &process, const QString &line)
{
    const QString wanted = textAfterFirstSpace(expandLookUps(process, line));
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        QString text = process.items[i].text;
        if (hasFurtherText(process, i))
            text += QLatin1Char('*');
        text = expandLookUps(process, text);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
        if (text == wanted)
            return i;
    }
    return -1;
}

QPoint panelGrabOffset(QPointF at, QPointF innerPlace)
{
    // Each coordinate is rounded before adding, halves to the even number: 2.5 and 2.5 give 2 + 2
    // = 4, not 5.
    return QPoint(roundHalfEven(at.x()) + roundHalfEven(innerPlace.x()), roundHalfEven(at.y()) + roundHalfEven(innerPlace.y()));
}

QPointF panelDropPlace(QPointF release, QPoint grabOffset)
{
    return release - QPointF(grabOffset);
}

// Gives the digit for a digit key or for the character above it on a US keyboard, so '3' and '#'
// both give 3; other keys give -1. The range check keeps Qt's special key codes, which lie far
// above 0x7F, out of the character conversion.
int shiftedDigit(int key)
{
    static const QString kShifted = QStringLiteral(")!@#$%^&*(");
    if (key >= '0' && key <= '9')
        return key - '0';
    if (key > 0 && key < 0x80 && kShifted.contains(QChar(key)))
        return int(kShifted.indexOf(QChar(key)));
    return -1;
}

// An empty name or a size of 0 keeps the given font's own, while bold and italic are overwritten
// in either case.
QFont sideListFont(const RirareProcess &process, QFont font)
{
    if (!process.sideListFontName.isEmpty())
        font.setFamily(process.sideListFontName);
    if (process.sideListFontSize > 0)
        font.setPointSizeF(process.sideListFontSize);
    font.setBold(process.sideListFontBold);
    font.setItalic(process.sideListFontItalic);
    return font;
}

QString assessmentMenuCaption(const RirareProcess &process, int a)
{
    QString name = expandLookUps(process, process.assessmentNames[size_t(a - 1)]);
    const QFontMetricsF metrics(QFont(QStringLiteral("MS Sans Serif"), 8));
    bool cut = false;
    // Menus are measured at the screen's 15 twips a pixel.
    while (name.size() > 10 && metrics.horizontalAdvance(name) * 15 > 3000) {
        name.chop(1);
        cut = true;
    }
    return QStringLiteral("A%1: ").arg(a) + name + (cut ? QStringLiteral("...") : QString())
        + voteKindSuffix(process, a - 1);
}

// Sorts by item number, putting each item before the first one with a greater number. Items with
// equal numbers keep their given order.
QList<qsizetype> sideListOrder(const RirareProcess &process, const QList<qsizetype> &items)
{
    QList<qsizetype> order;
    for (qsizetype item : items) {
        const qint16 number = process.items[item].itemNumber;
        const auto at = std::find_if(order.begin(), order.end(),
            [&](qsizetype other) { return process.items[other].itemNumber > number; });
        order.insert(at, item);
    }
    return order;
}

QString lineIdentifier(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.left(colon);
}

QString withoutPairMarks(QString caption)
{
    caption.remove(QChar(0x00B9));
    caption.remove(QChar(0x00B2));
    caption.remove(QChar(0x00B3));
    return caption;
}

// Lays buttons out from the right edge. For a window of 9000, pixelX 15 and two widths of 1455 the
// lefts are 8820 - 1455 - 60 = 7305 and then 5790.
QList<double> buttonRowLefts(double windowWidth, const QList<double> &widths, double pixelX)
{
    QList<double> lefts;
    double left = windowWidth - 12 * pixelX;  // the first gap is 16 pixels, the others 4
    for (double width : widths) {
        left = left - width - 4 * pixelX;
        lefts.append(left);
    }
    return lefts;
}

// Shrinks one step at a time until the title ends within the limit. It stops at 1 even if that
// does not fit.
int zoomTitleSize(int size, double top, double limit, const std::function<double(int)> &heightAt)
{
    while (size > 1 && top + heightAt(size) > limit)
        --size;
    return qMax(1, size);
}

bool isDisplayMode(const QString &runMode)
{
    return runMode.toUpper() == QLatin1String("DISPLAY");
}

PlotPairs chosenPlotPairs(const RirareProcess &process)
{
    PlotPairs chosen{};
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = process.plotPairs[i];
    return chosen;
}

// Looks from the current item onwards and at the assessments up to the last active one, including
// inactive ones before it: with the 1st and 4th active, indices 0 to 3 are checked. A vote is
// missing where an item is to be voted on but has not been. With no items left the answer is true.
bool everyVoteTaken(const RirareProcess &process)
{
    int last = 0;
    for (int a = 0; a < 9; ++a)
        if (process.assessments[size_t(a)].active)
            last = a;
    for (qsizetype i = qMax<qsizetype>(0, process.run.currentItem); i < process.items.size(); ++i)
        for (int j = 0; j <= last; ++j)
            if (process.items[i].voteOnAssessment[size_t(j)] && !process.items[i].votedOnAssessment[size_t(j)])
                return false;
    return true;
}

}  // namespace tallix::rirare
