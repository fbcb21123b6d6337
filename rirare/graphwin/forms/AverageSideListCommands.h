#pragma once

#include <QString>

class QPoint;

// The average graph's side list: a click selects the line of an identifier again and pages the
// chart to its bar, Enter and the item menu reshow or revote its item, and the menu's editor,
// insert, spelling, colour and font commands.
namespace tallix::rirare {

class AverageGraphHost;
class xyVoteAverageGraph;
struct Workshop;

class AverageSideListCommands
{
public:
    AverageSideListCommands(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host);

    // The line of the identifier selected again, its page shown and the list-reduction arrow
    // over its bar.
    void List1_Click();
    // The editor on the item of the last click, then the graph drawn again with the same line.
    void List1_DblClick();
    // Enter on the list: the selected line's item reshown.
    void List1_KeyPress(int key);
    // The item menu at a point when a line is selected (prepared: its reshow and revote entries
    // enabled for the assessment shown); false when none is.
    bool showListPopup(bool prepare, const QPoint &at);
    // The item menu's commands.
    void listPopupMenuZazude_Click();
    void listPopupMenuInsert_Click();
    void listPopupMenuEdit_Click();
    void listPopupMenuSpellCheck_Click();
    void listPopupMenuForeColour_Click();
    void listPopupMenuBgndColour_Click();
    void listPopupMenuFont_Click();
    // The selected line's item voted again on the assessment shown, the items put in the display
    // order and the graph drawn again with the same line selected. While the revote window is
    // up the graph refuses another revote, a drawing and a close.
    void listPopupMenuRevote_Click();
    bool revoting() const { return m_revoting; }

    // The line of a typed identifier selected and its item reshown.
    void identifierSearch(QChar letter);
    // The letter typed identifiers end with ("" none).
    void setIdentifierSuffix(const QString &suffix) { m_identifierSuffix = suffix; }
    // A line selected when the list has it.
    void selectLine(int row);

private:
    xyVoteAverageGraph &m_window;
    Workshop &m_workshop;
    AverageGraphHost &m_host;
    QString m_identifierSuffix;
    bool m_revoting = false;
    bool m_listClicking = false;
};

}  // namespace tallix::rirare
