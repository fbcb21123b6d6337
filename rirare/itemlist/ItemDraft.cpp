/*
 * Moves the editable parts of a risk item into a draft and back, and works out the editor's
 * geometry. A draft taken with draftOf can be changed freely, since the process changes only when
 * insertItem or writeItem is called. Both refuse an empty box 1 before touching anything, then
 * share putBoxes, so new and edited items are filled alike.
 */
#include "rirare/itemlist/ItemDraft.h"

#include "rirare/results/ItemTexts.h"

#include <algorithm>
#include <utility>

namespace tallix::rirare {

ItemDraft draftOf(const RiskItem &item)
{
    ItemDraft draft;
    // The order here must mirror putBoxes, or texts would change places on a round trip.
    draft.boxes = {item.text, item.notes, item.box3Text, item.box4Text, item.box5Text, item.box6Text};
    draft.owners = item.owners;
    draft.rootCauses = item.rootCauses;
    return draft;
}

void replaceQuotes(ItemDraft &draft)
{
    for (QString &box : draft.boxes)
        box.replace(QLatin1Char('"'), QLatin1Char('\''));
}

namespace {

void putBoxes(RirareProcess &process, RiskItem &item, const ItemDraft &draft)
{
    item.text = draft.boxes[0];
    item.notes = draft.boxes[1];
    item.box3Text = draft.boxes[2];
    item.box4Text = draft.boxes[3];
    item.box5Text = draft.boxes[4];
    item.box6Text = draft.boxes[5];
    // An empty list leaves the process-wide type as it was, though the item's own list is still
    // overwritten below.
    if (!draft.owners.isEmpty())
        process.assignedOwnerType = process.selectedOwnerList;
    if (!draft.rootCauses.isEmpty())
        process.assignedRootCauseType = process.selectedSublist;
    item.owners = draft.owners;
    item.rootCauses = draft.rootCauses;
}

}  // namespace

qsizetype appendNewItem(RirareProcess &process, RiskItem item, bool allTenAssessments)
{
    // Starting at -1 gives the first item index 0. Gaps are not refilled: indexes 0, 4 and 2 lead
    // to 5.
    qint16 highest = -1;
    for (const RiskItem &other : process.items)
        highest = std::max(highest, other.identifierIndex);
    item.identifierIndex = qint16(highest + 1);
    item.itemNumber = getNextItemNumber(process);
    item.selectedForVoting = true;
    item.isNew = true;
    for (int a = 0; a < (allTenAssessments ? 10 : 9); ++a)
        item.voteOnAssessment[size_t(a)] = true;
    item.identifierLetter.clear();
    process.items.append(std::move(item));
    const qsizetype index = process.items.size() - 1;
    getItemIdentifier(process, index);
    // Categories hold the identifier index, not the list position. It is read back from the list
    // because item has been moved from.
    if (!process.categories.isEmpty())
        process.categories[0].members.append(process.items[index].identifierIndex);
    return index;
}

qsizetype insertItem(RirareProcess &process, const ItemDraft &draft)
{
    if (draft.boxes[0].isEmpty())
        return -1;
    RiskItem item;
    putBoxes(process, item, draft);
    return appendNewItem(process, std::move(item), false);
}

bool writeItem(RirareProcess &process, qsizetype index, const ItemDraft &draft)
{
    if (draft.boxes[0].isEmpty() || index < 0 || index >= process.items.size())
        return false;
    putBoxes(process, process.items[index], draft);
    return true;
}

QString boxCaption(const RirareProcess &process, int box)
{
    switch (box) {
    case 1:
        return process.box1Caption;
    case 2:
        return process.box2Caption;
    case 3:
        return process.box3Caption;
    case 4:
        return process.box4Caption;
    case 5:
        return process.box5Caption;
    case 6:
        return process.box6Caption;
    default:
        return QString();
    }
}

// A flag counts only when it is exactly 1, unlike the owner flags in editorLayout, where any
// nonzero value counts.
bool boxInUse(const RirareProcess &process, int box)
{
    switch (box) {
    case 1:
        return true;
    case 2:
        return process.useBox2 == 1;
    case 3:
        return process.useBox3 == 1;
    case 4:
        return process.useBox4 == 1;
    case 5:
        return process.useBox5 == 1;
    case 6:
        return process.useBox6 == 1;
    default:
        return false;
    }
}

// With boxes 2 and 4 in use, their tops are 1095 and 2190, box 3 parks at 1095, the owner frame
// starts at 3285 and the height is 5800.
EditorLayout editorLayout(const RirareProcess &process, int twipsPerPixel)
{
    EditorLayout layout;
    int shown = 0;
    layout.frameShown[0] = true;
    int below = kBoxFrameHeight;  // bottom of the nearest shown box above
    for (int box = 2; box <= 6; ++box) {
        const size_t k = size_t(box - 1);
        if (boxInUse(process, box)) {
            layout.frameShown[k] = true;
            layout.frameTop[k] = below;
            below += kBoxFrameHeight;
            ++shown;
        } else {
            layout.frameTop[k] = box == 2 ? 1200 : layout.frameTop[k - 1];
        }
    }
    layout.ownerFrameTop = below;
    layout.height = 3600 + 1100 * shown;
    layout.buttonTop = below + kOwnerFrameHeight + 8 * twipsPerPixel;
    layout.ownerFrameShown = process.showOwner != 0 || process.showSublist != 0;
    // Hiding the owner frame takes its height off both values, so the buttons move up as the
    // dialog shrinks.
    if (!layout.ownerFrameShown) {
        layout.buttonTop -= kOwnerFrameHeight;
        layout.height -= kOwnerFrameHeight;
    }
    return layout;
}

}  // namespace tallix::rirare
