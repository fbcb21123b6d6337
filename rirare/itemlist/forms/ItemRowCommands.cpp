/*
 * Carries out what the user asks of a row in the item grid: it maps the row to an entry of the
 * process's item list, asks or refuses as the voting state demands, changes the list and has it
 * drawn again. Grid rows count from 1 below row 0, while items and the session's currentListIndex
 * count from 0, so item 3 is row 4. Both removal commands end in removeCurrent(), which acts on
 * the grid's current row, so that row must be set first.
 */
#include "rirare/itemlist/forms/ItemRowCommands.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/CellGrid.h"
#include "rirare/itemlist/ItemRemoval.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/itemlist/ListSession.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MatrixTitle.h"

#include <QFileInfo>

#include <algorithm>

namespace tallix::rirare {

ItemRowCommands::ItemRowCommands(xyVote &list, RirareProcess &process, ListSession &session)
    : m_list(list)
    , m_process(process)
    , m_session(session)
{
}

void ItemRowCommands::removeCurrent()
{
    forms::CellGrid &grid = *m_list.Grid_Items();
    const int r = grid.row();
    if (r < 1)
        return;
    const int top = grid.topRow();
    removeItem(m_process, r - 1);
    m_list.showRiskList();
    if (m_process.items.isEmpty()) {
        m_session.currentListIndex = -1;
        return;
    }
    // setCurrentCell() takes a row one less than row() reports. With five items and the last one
    // removed, r is 5 and rows() is now 5, so min(5, 4) - 1 = 3 selects row 4, the new last item.
    grid.setCurrentCell(std::min(r, grid.rows() - 1) - 1, 0);
    grid.setTopRow(std::min(top, grid.rows() - 1));
    // At -1 the index makes move() return at once, until another item is made current.
    m_session.currentListIndex = -1;
}

bool ItemRowCommands::votingStarted() const
{
    const QString own = ownResultsFile(m_process);
    if (!own.isEmpty() && fileExists(own))
        return true;
    const QString votes = findFileNoCase(m_process.resultsFolder, QStringLiteral("votes.rec"));
    if (!fileExists(votes))
        return false;
    const QString name = QFileInfo(m_process.processPath).fileName();
    // Drops the last four characters, so "Plan.abc" gives PLAN. The floor of 0 matters for shorter
    // names, because left() with a negative count returns the whole name. The empty stem that
    // results is turned down below, since every text contains the empty string.
    const QString stem = name.left(std::max<qsizetype>(0, name.size() - 4)).toUpper();
    return !stem.isEmpty() && readWholeFile(votes).text.toUpper().contains(stem);
}

void ItemRowCommands::remove()
{
    forms::CellGrid &grid = *m_list.Grid_Items();
    const int r = grid.row();
    if (grid.rows() < 2 || r < 1 || r > m_process.items.size())
        return;
    const QString text = grid.textMatrix(r, 2);
    RiskItem &item = m_process.items[r - 1];
    const QString refused = QStringLiteral("Voting has started you CAN NOT delete the item: \r\n\r\n") + text
        + QStringLiteral("\r\n\r\n");
    if (votingStarted()) {
        if (item.selectedForVoting) {
            if (prompt().msgBox(refused + QStringLiteral("Would you like to deselect it from voting and display?\r\n"),
                    Msg::YesNo | Msg::Question, kMatrixTitle)
                == MsgResult::Yes)
                item.selectedForVoting = false;
        } else {
            prompt().msgBox(refused + QStringLiteral("It is already deselected from voting and display\r\n"),
                Msg::OkOnly | Msg::Information, kMatrixTitle);
        }
    } else if (prompt().msgBox(QStringLiteral("Are you sure you want to remove: \r\n") + text + QStringLiteral("\r\n"),
                   Msg::YesNo | Msg::Question, kMatrixTitle)
            == MsgResult::Yes
        && prompt().msgBox(QStringLiteral("Are you REALLY sure you want to remove: \r\n") + text
                   + QStringLiteral("\r\n\r\n\r\n"),
               Msg::YesNo | Msg::Question, kMatrixTitle)
            == MsgResult::Yes) {
        removeCurrent();
    }
    m_list.showRiskList();
}

void ItemRowCommands::removeUnticked()
{
    forms::CellGrid &grid = *m_list.Grid_Items();
    // Refused whenever this process has results, as Remove decides it.
    if (votingStarted()) {
        prompt().msgBox(QStringLiteral("You can only do a multiple delete when you have no data\r\n"
                                       "Please use clear from the tallix, voting data menu"),
            Msg::OkOnly | Msg::Information, kRirareTitle);
        return;
    }
    if (prompt().msgBox(QStringLiteral("Please confirm that you want to delete ALL UNTICKED items"),
            Msg::YesNo | Msg::Question, kRirareTitle)
        != MsgResult::Yes)
        return;
    // Runs from the end, since a removal shifts only the items after it: with items 1 and 3
    // unticked, 3 goes first and 1 keeps its index.
    for (qsizetype i = m_process.items.size() - 1; i >= 0; --i) {
        if (i >= m_process.items.size() || m_process.items[i].selectedForVoting)
            continue;
        grid.setCurrentCell(int(i), 0);
        removeCurrent();
    }
}

void ItemRowCommands::move(int direction)
{
    forms::CellGrid &grid = *m_list.Grid_Items();
    const qsizetype i = m_session.currentListIndex;
    // Four items give rows() = 5, so a move down stops at index 3, the last item.
    if (i < 0 || (direction > 0 ? i >= grid.rows() - 2 : i == 0))
        return;
    if (fileExists(findFileNoCase(m_process.resultsFolder, QStringLiteral("votes.rec"))))
        m_list.workshop().info(QStringLiteral("Voting has started, you can not move items up or down."));
    else
        exchangeItemTexts(m_process, i, direction);
    m_session.currentListIndex = i + (direction > 0 ? 1 : -1);
    m_list.showRiskList();
    const int row = int(m_session.currentListIndex) + 1;
    if (!grid.rowIsVisible(row))
        grid.setTopRow(std::max(1, direction > 0 ? row - 1 : row));
    grid.setFocus();
}

}  // namespace tallix::rirare
