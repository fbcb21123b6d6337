#pragma once

#include "formats/ZazudeFile.h"
#include "tallyout/GroupFilter.h"

#include <QList>
#include <QString>

namespace tallix::tallyout {

// A trigger's definition is a reshow definition when its name ends in "rsh", any case.
bool IsReshowDefinition(const QString &name);

// How insertion reads a reshow definition: the version first, its count and group combination
// as two items, and a file of no votes refused.
formats::ZazudeReadOptions ReshowReadOptions();

// The keypads an entry's groups select, for every keypad a results line can hold (by position,
// 1 counted), with how the selection went.
struct EntryKeypads
{
    GroupSelection selection;
    QList<qint16> included;
};
// The legend text of an entry drawn on the one chart: its group filter without ":" and ".grp";
// "All" when nothing is left.
QString OneChartLegendText(const QString &filter);

EntryKeypads SelectEntryKeypads(const QString &presentationFolder, const QString &filter, int combination);

}  // namespace tallix::tallyout
