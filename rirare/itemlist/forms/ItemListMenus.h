#pragma once

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QVariantMap>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tallix::rirare {

class xyVote;

// Opens a registered window modal over another.
void openModalForm(Form form, QWidget *over, const QVariantMap &options = {});

// What the list window offers in its menus now.
struct ListMenuOffer
{
    bool saving = false;  // the program saves the process
    bool templates = false;  // an install folder holds the templates and the manual
    bool spellCheck = false;
    bool fullScreen = false;  // the menu bar and its keys are away
};

// The item list's menus: the menu bar, the grid's row menu, the title's own menu and the
// popup menus of the Assessments and Display Graphs buttons. Their entries call the window's
// commands; entries whose windows or services are not there are left out.
class ItemListMenus
{
public:
    ItemListMenus(xyVote &list, RirareProcess &process);

    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *rowMenu() const { return m_rowMenu; }
    QAction *spellCheck() const { return m_spellCheck; }
    QAction *action(const QString &name) const;

    // Shows the entries that can be used now, and hides menus left without one.
    void offer(const ListMenuOffer &offer);
    // Captions the Reorder entries of the row menu by the assessments.
    void setReorderList();
    // The buttons' popup menus, captioned by the assessments.
    QMenu *assessmentMenu();
    QMenu *graphMenu();
    bool diversityShown() const;
    // The options of a copy of the list.
    bool copyWithScore() const;
    bool copyWithIdentifier() const;

private:
    void buildRowMenu();
    void buildFileMenu(QMenu *file);
    void buildDataMenus(QMenu *edit, QMenu *tools, QMenu *help);
    void buildFormatMenus();
    QString fitToMenu(const QString &text) const;

    xyVote &m_list;
    RirareProcess &m_process;
    QMenuBar *m_menuBar;
    QAction *m_spellCheck;
    QMenu *m_rowMenu;
    std::array<QMenu *, 9> m_reorderAssessment{};
    QMenu *m_reorderMultiplot = nullptr;
    QMenu *m_assessmentMenu = nullptr;
    QMenu *m_graphMenu = nullptr;
    QAction *m_copyWithScore = nullptr;
    QAction *m_copyWithIdentifier = nullptr;
};

}  // namespace tallix::rirare
