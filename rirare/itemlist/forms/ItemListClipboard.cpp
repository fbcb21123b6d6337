/*
 * Carries items between the system clipboard and the process, and puts a picture of the list
 * window there. Paste changes the process and then has the list shown again; copying goes the
 * other way, from the grid's cells through an ItemGrid to text.
 */
#include "rirare/itemlist/forms/ItemListClipboard.h"

#include "common/Prompt.h"
#include "common/forms/CellGrid.h"
#include "common/forms/Clipboard.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/store/MatrixTitle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace tallix::rirare {

ItemListClipboard::ItemListClipboard(xyVote &list, RirareProcess &process)
    : m_list(list)
    , m_process(process)
{
}

void ItemListClipboard::paste()
{
    // The window's keys can fire while an editor is over it: the items hold still until it goes.
    if (m_list.editorOpen())
        return;
    const QString text = forms::clipboardText();
    if (text.isEmpty()) {
        prompt().msgBox(QStringLiteral("Nothing in clipboard to paste"), Msg::OkOnly, kMatrixTitle);
        return;
    }
    pasteItemText(m_process, text);
    // The grid holds its own copy of the texts, so it is refreshed after the items change.
    m_list.showRiskList();
}

void ItemListClipboard::copyList(bool selectedOnly, bool withIdentifier, bool withScore)
{
    if (m_list.editorOpen())
        return;
    // The texts as the grid shows them.
    const forms::CellGrid &grid = *m_list.Grid_Items();
    // Grid row 0 holds the headings and items start at row 1, so shown.rows[0] is grid row 1: a
    // grid of 4 rows gives 3 items. The colour is left 0, as only text is copied.
    ItemGrid shown;
    for (int c = 0; c < grid.cols(); ++c)
        shown.headings.append(grid.textMatrix(0, c));
    for (int r = 1; r < grid.rows(); ++r) {
        QList<GridCell> cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells.append(GridCell{grid.textMatrix(r, c), 0});
        shown.rows.append(cells);
    }
    forms::setClipboardText(
        itemListText(m_process, shown, selectedOnly, withIdentifier, withScore));
}

void ItemListClipboard::copyScreen()
{
    // No check for an open editor here: the picture changes no items.
    const QImage picture = captureForm(&m_list);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
}

}  // namespace tallix::rirare
