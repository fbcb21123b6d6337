#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>
#include <optional>

// The settings that steer a run and its graphs: the list reduction for the next assessment, the
// matrix graph's showings, the average graph's colour ranges, the weightings and the multiplot.
namespace tallix::rirare {

// The element of an item's assessment flags that the list reduction on the average graph of
// assessment `shown` (1..9, 10 the multiplot) cuts: the assessment after it in the voting order
// (0-based), 10 for the multiplot (the general selection alone), -1 when there is none. The
// ninth assessment's element is never a target.
int listCutTarget(const RirareProcess &process, int shown);

// The list reduction: for the next assessment keeps only the items on one side of the item of
// that identifier, the item included (left: it and every item before it in the list; right: it
// and every item after). False, and nothing changed, when there is no target or no such item.
bool applyListCut(RirareProcess &process, int shown, const QString &identifier, bool left);

// The identifier an entry of the average graph's item list begins with ("B: text" gives "B").
QString identifierOfEntry(const QString &entry);

// "n: name" of assessment index a (0..8), look-ups expanded.
QString numberedAssessmentName(const RirareProcess &process, int a);

// The number of colour ranges assessment a (1..10) uses: 4 when it is set to four, else 3.
int colourRangeCount(const RirareProcess &process, int a);

// The assessment indexes (0..8) in voting order, one per row of the weighting and multiplot
// dialogs; a position no assessment holds is left out.
QList<int> votingOrderRows(const RirareProcess &process);

// A typed weighting: the nearest whole number (half to even) to its leading number, or nothing
// when that is not above 0 (also for empty text).
std::optional<int> weightingFromText(const QString &text);

// The multiplot dialog's caption of assessment index a: its number text, ": " and its name with
// "&" shown as written, cut to 52 characters and "..." when longer than 55.
QString multiplotCaption(const RirareProcess &process, int a);
// The label text the dialog offers: the stored one, else the first 20 characters of the name.
QString multiplotLabel(const RirareProcess &process, int a);

// What the multiplot dialog's OK takes (by assessment index).
struct MultiplotChoice
{
    QString name;
    bool on = false;
    std::array<bool, 9> members{};
    std::array<QString, 9> labels{};
    int kind = 0;
};
// Stores the choice; false when the multiplot is on without a member: then the name, the switch,
// the members and the labels are stored already, the kind is not.
bool storeMultiplot(RirareProcess &process, const MultiplotChoice &choice);

}  // namespace tallix::rirare
