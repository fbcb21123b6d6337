#pragma once

#include "rirare/graph/PlotGeometry.h"
#include "rirare/store/RirareProcess.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>

// The matrix graph window's sums: the circle legend's rows and heights, the side list's lines and
// order, the button row, the zoomed title and the tests of the items. Sizes are twips.
namespace tallix::rirare {

// One circle set's part of the legend.
struct CofILegendPart
{
    bool on = false;
    int rows = 0;  // colour bands shown: 3 or 4
    double top = 0;  // within the legend
    double height = 0;
    QString title;
    std::array<qint32, 4> colours{};
    std::array<QString, 4> texts;
};

struct CofILegendLayout
{
    bool hide = false;  // both legend flags off: the legend is hidden
    bool show = false;  // a part is on: the legend is shown at the axis corner
    QString caption;
    std::array<CofILegendPart, 2> parts;
    double height = 0;
    double left = 0, top = 0;
};

// The circle legend of the two sets, placed with its bottom right corner on the right end of the
// horizontal axis (axisRight, axisY). pixelY is twips per pixel downwards.
CofILegendLayout cofILegendLayout(
    const RirareProcess &process, double axisRight, double axisY, double legendWidth, double pixelY);
// The colour bands an assessment's circles use: four when its setting says four, else three.
int cofIBandRows(const RirareProcess &process, int assessmentIndex);

// The item carries text beyond its display text and short name.
bool hasFurtherText(const RirareProcess &process, qsizetype item);
// Items wait for a vote of new items: new and selected for voting, in a process not merged.
bool hasNewVotingItems(const RirareProcess &process);

// The side list's line of an item: identifier, ": ", display text and "*" for further text,
// look-ups expanded, line breaks as two spaces.
QString sideListLine(const RirareProcess &process, qsizetype item);
// The side list's item indexes in the order the list shows them: by item number, an item of
// equal number after those before it.
QList<qsizetype> sideListOrder(const RirareProcess &process, const QList<qsizetype> &items);
// The identifier a side-list line names: the text before its first ":" (empty without one).
QString lineIdentifier(const QString &line);
// The caption with the pair marks removed.
QString withoutPairMarks(QString caption);

// The item a side-list line names: the first in item order whose line text (display text, "*"
// for further text, look-ups expanded, line breaks as two spaces) is the line's text behind its
// identifier; -1 when none.
qsizetype lineItem(const RirareProcess &process, const QString &line);

// A panel dragged on the graph: the grab point within the panel that moves, in whole twips (a
// half to the even one); a grab on an inner panel adds the inner panel's place within it.
QPoint panelGrabOffset(QPointF at, QPointF innerPlace = {});
// Where a dropped panel goes: the grab point under the release point (twips of the window).
QPointF panelDropPlace(QPointF release, QPoint grabOffset);

// The font of the side lists: the process's name (when given) and size (when above 0) over
// the list's own font, bold and italic as stored.
QFont sideListFont(const RirareProcess &process, QFont font = QFont(QStringLiteral("Arial"), 12));

// An assessment menu's entry for assessment a (1..9): "A", a, ": ", its name with look-ups
// expanded and cut with "..." to fit 3000 twips in the menus' small font (never below 10
// characters), then " - Sifter" or " - Balance" for those kinds of vote.
QString assessmentMenuCaption(const RirareProcess &process, int a);

// The button row shown: lefts from the right edge, each a gap left of the one before.
// widths are the buttons' widths from the rightmost ("&Close") on.
QList<double> buttonRowLefts(double windowWidth, const QList<double> &widths, double pixelX);

// The font size of the zoomed title: from size down a point at a time while the title's bottom
// (top + height at that size) lies lower than limit; never below 1 point.
int zoomTitleSize(int size, double top, double limit, const std::function<double(int)> &heightAt);

// The digit of a key pressed with Shift: its digit key, or the sign a US layout types with it;
// -1 for any other key. Each window takes the identifier suffixes of its own range from it.
int shiftedDigit(int key);

// The pairs the process plots when it plots its chosen pairs.
PlotPairs chosenPlotPairs(const RirareProcess &process);

// Every item still to come in the run (from the current one on) has its votes on the assessments up
// to the last in use: the process is finished.
bool everyVoteTaken(const RirareProcess &process);

// The process's mode word is the display mode: Escape never closes the graph then.
bool isDisplayMode(const QString &runMode);

}  // namespace tallix::rirare
