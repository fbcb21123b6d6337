#pragma once

#include "rirare/setup/CategoryRules.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

// The "Categories" editor: named groups of items beside "unallocated". Close applies the ticks
// and saves the process; the title-bar close keeps the changes in memory only.
class xyVoteCategories : public QDialog
{
    Q_OBJECT
public:
    xyVoteCategories(RirareProcess &process, const ReferenceSize &size, QWidget *parent = nullptr);

    void showItemList();
    void showCategories();
    void showItemsInCategory();
    void Command1_Click();  // add
    void Command2_Click();  // delete
    void Command3_Click();  // remove from category
    void Command4_Click();  // insert in category
    void Command7_Click(int index);  // 0 up, 1 down
    void Cmd_Reset_Click();
    void Command5_Click();  // close
    void List2_DblClick();  // rename

    // The spell check of every item's text (F7); set by the program.
    std::function<void()> spellCheck;
    // The process was saved under a name (an untitled one is asked for its name first).
    bool saved() const { return m_saved; }

    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QListWidget *List3 = nullptr;
    QRadioButton *Option1Exclusive = nullptr;
    QRadioButton *Option1NonExclusive = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *CommandUp = nullptr;
    QPushButton *CommandDown = nullptr;
    QPushButton *Cmd_Reset = nullptr;
    QPushButton *Command5 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void List2_Click();
    void optionClicked(bool exclusive);
    QString rowText(qsizetype itemIndex, bool fromList1) const;

    RirareProcess &m_process;
    ReferenceSize m_size;
    CategoryEditor m_editor;
    bool m_loading = false;
    bool m_saved = false;
};

// "Select categories": which categories the graph windows show.
class selectCategories : public QDialog
{
    Q_OBJECT
public:
    explicit selectCategories(RirareProcess &process, QWidget *parent = nullptr);

    void showCategories();
    // Opens the categories editor over this dialog; set by the program.
    std::function<void(QWidget *over)> modifyCategories;
    bool dialogCancelled() const { return m_cancelled; }

    QListWidget *List1 = nullptr;
    QPushButton *Command2 = nullptr;  // select all
    QPushButton *Command4 = nullptr;  // deselect all
    QPushButton *Command5 = nullptr;  // modify
    QPushButton *Command3 = nullptr;  // OK
    QPushButton *Command1 = nullptr;  // Cancel

private:
    RirareProcess &m_process;
    bool m_cancelled = true;
};

}  // namespace tallix::rirare
