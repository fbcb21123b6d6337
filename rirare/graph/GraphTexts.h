#pragma once

#include "rirare/results/Workshop.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Texts of the matrix graph and of its item menus: the category line, shadows, short names, the
// columns of the rotated title, the revote submenus, and the hand-over of new items.
namespace tallix::rirare {

// The pair marks after the identifier of a pair-2, -3 and -4 label (none for pair 1).
QString pairMark(int pair);  // pair 1..4

// "Category: " and the shown categories, or "Category: ALL"; empty when the filter is off.
QString categoryLine(const RirareProcess &process);

// The shadow's colour of a label colour: the inverse (white text gets a black shadow).
qint32 shadowColour(qint32 colour);

// The short name of an item from box 0..5; an empty box gives the display text cut to 16.
QString GetShortText(const RirareProcess &process, int box, qsizetype item);

// The tooltip of an item label: its text on one line, behind the computed value's source when
// asked.
QString labelTooltip(const RirareProcess &process, const RiskItem &item, bool withSource);

// The vertical title cut into columns of at most limit twips, each cut at a blank where there is
// one; a run without a blank wider than the limit is cut at the limit.
QStringList cutTitleLines(const QString &text, const std::function<double(const QString &)> &width,
    double limit = 8000);

// The largest size from size down, a point at a time, at which the text fits; at 1 point the text
// is cut and ended with "..." until it fits. Returns the size; text is changed only when cut.
int shrinkToFit(QString &text, int size, double limit, const std::function<double(const QString &, int)> &width);

// One entry of an item's submenus.
struct MenuEntry
{
    QString caption;
    bool enabled = false;
};
// "Revote this list item on..." and "...from...": A<n>: name, with the kind of vote; enabled for
// assessments in use that are not balance votes.
QList<MenuEntry> revoteMenuEntries(const RirareProcess &process);
// "Vote new items from...": enabled for every assessment in use.
QList<MenuEntry> voteNewFromMenuEntries(const RirareProcess &process);

// The items inserted on the graph, named by their item numbers, marked new; the next run votes
// the new items only. Other items keep their data.
void setNewRiskList(RirareProcess &process, const QList<qint16> &newItemNumbers);

// The list order chosen for the end of a complete run, applied to the list.
void doReorder(Workshop &workshop);

}  // namespace tallix::rirare
