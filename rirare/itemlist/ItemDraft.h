#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QStringList>

#include <array>

// What the list item editor edits: the six boxes of an item with its owners and root causes,
// and how the editor lays its boxes out.
namespace tallix::rirare {

struct ItemDraft
{
    std::array<QString, 6> boxes{};  // box 1 the display text .. box 6 the short description
    QStringList owners;
    QStringList rootCauses;

    bool operator==(const ItemDraft &) const = default;
};

// The boxes of an item as the editor shows them.
ItemDraft draftOf(const RiskItem &item);

// Every double quote of every box turned into an apostrophe.
void replaceQuotes(ItemDraft &draft);

// Appends a new item: identifier index the highest plus one, the next item number, selected,
// new and to be voted on assessments 1 to 9 (or all ten); its identifier cached and its index
// added to the first category. The new item's index.
qsizetype appendNewItem(RirareProcess &process, RiskItem item, bool allTenAssessments);

// Appends a new item from the draft: identifier index the highest plus one, the next item
// number, selected, new and to be voted on assessments 1 to 9; its identifier cached and its
// index added to the first category. Owners or root causes given mark the current type as the
// one allocated. Nothing when box 1 is empty; the new item's index, else -1.
qsizetype insertItem(RirareProcess &process, const ItemDraft &draft);

// Writes the draft's boxes, owners and root causes into the item at index; identifiers, numbers,
// flags, categories and results stay. Nothing when box 1 is empty or the index is outside the
// list; true when the item was written.
bool writeItem(RirareProcess &process, qsizetype index, const ItemDraft &draft);

// Box captions and use: box 1 always in use.
QString boxCaption(const RirareProcess &process, int box);  // box 1..6
bool boxInUse(const RirareProcess &process, int box);

// The editor's frames in twips: the top of each box's frame (a box not in use is parked under
// the one above it), the owner frame's top and the dialog's height.
struct EditorLayout
{
    std::array<int, 6> frameTop{};
    std::array<bool, 6> frameShown{};
    int ownerFrameTop = 0;
    bool ownerFrameShown = true;
    int buttonTop = 0;
    int height = 0;
};
inline constexpr int kBoxFrameHeight = 1095;
inline constexpr int kOwnerFrameHeight = 1455;
EditorLayout editorLayout(const RirareProcess &process, int twipsPerPixel);

}  // namespace tallix::rirare
