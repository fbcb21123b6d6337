#pragma once

#include "rirare/itemlist/ItemGrid.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/TemplateFolders.h"

#include <QString>
#include <QStringList>

// Items brought into the list from a text file or the clipboard, the list copied out as text, and
// the exchange of neighbouring items.
namespace tallix::rirare {

// The folder of the process templates under the install folder (with default.txt, which names
// the default template).
inline const QString kProcessTemplateFolder = kRirareTemplates + QStringLiteral("processes/");

// Empties the list: no items, no category members, no current item text.
void clearItemList(RirareProcess &process);

// The lines of a text: CR LF, CR and LF alone each end a line; a final line end adds no line.
QStringList splitTextLines(const QString &text);

// Imports an item list file's text: every line but an empty one or a notes line becomes a new
// item; a notes line ("Notes/comments:" and one separator) gives its text to the item made from
// the nearest item line above it in the same text, and nothing when there is none. The number
// of items added.
qsizetype importItemText(RirareProcess &process, const QString &text);

// Pastes clipboard text: double quotes become apostrophes; every line with more than spaces is
// an item whose tab-separated columns 1 to 6 fill boxes 1 to 6. The number of items added.
qsizetype pasteItemText(RirareProcess &process, const QString &text);

// The list as clipboard text: the heading line (columns 2 to the last, each followed by a tab),
// then one line per item (the ticked ones only when selectedOnly); every line ends with CR LF.
QString itemListText(const RirareProcess &process, const ItemGrid &grid, bool selectedOnly, bool withIdentifier,
    bool withScore);

// Exchanges the text and tick of the item at index with its neighbour one place up (-1) or down
// (1); everything else stays with its position. False when there is no such neighbour.
bool exchangeItemTexts(RirareProcess &process, qsizetype index, int direction);

}  // namespace tallix::rirare
