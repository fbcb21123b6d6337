#pragma once

#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"

#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tallix::rirare {

struct RirareProcess;
struct Workshop;

// The item-list window: the process's title and items, the automatic start and the ways to
// save and close, and the spell check of its texts.
class xyVote : public QWidget
{
    Q_OBJECT
public:
    explicit xyVote(RirareProcess &process, QWidget *parent = nullptr);

    // Refills the grid from the items.
    void showRiskList();
    // Sorts the items by their text and refills the grid.
    void listReorderAlpha_Click();
    // Every active assessment has at least two voting points; warns of each that has not.
    bool CheckValidAssessments(bool warnings) const;

    QLineEdit *xyVoteTitle() const { return m_title; }
    QTableWidget *Grid_Items() const { return m_grid; }
    QPushButton *cmd_AutoStart() const { return m_autoStart; }
    QAction *menuSpellCheck() const { return m_spellCheck; }

    // The results services the fill works out computed values and balance pairs with.
    void setWorkshop(Workshop *workshop) { m_workshop = workshop; }

    std::function<void()> autoStart;
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> spellCheck;
    // The window is closed by the presenter.
    std::function<void()> unload;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    RirareProcess &m_process;
    QLineEdit *m_title;
    QTableWidget *m_grid;
    QPushButton *m_autoStart;
    QAction *m_spellCheck;
    Workshop *m_workshop = nullptr;
};

}  // namespace tallix::rirare
