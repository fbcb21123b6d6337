#pragma once

#include "rirare/specialvotes/NewItems.h"

#include <QDialog>

#include <array>
#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

// "Vote new items from...": the assessment a vote of the items added during the workshop
// starts on. Confirmed, it asks for the start item (not for a balance assessment), runs the
// process over the new items only and sets the next run to resume where the workshop stood.
// It stays loaded, hidden, for the whole run: openers wait until it is gone.
class newItemsForm : public QDialog
{
    Q_OBJECT
public:
    newItemsForm(RirareProcess &process, VoteData &vote, QWidget *parent = nullptr);

    QRadioButton *Option1(int k) const { return m_options.at(size_t(k)); }
    QPushButton *cmd_VoteNew(int index) const { return m_voteNew.at(size_t(index)); }
    QPushButton *Command2() const { return m_cancel; }

    void cmd_VoteNew_Click();
    void Command2_Click();

    // Shows the slide background before the run.
    std::function<void()> showBackground;
    // Runs the process from the run window (shown modeless) and returns when the run has ended
    // or been left.
    std::function<void(const NewItemsStart &)> startProcess;
    // Unloads the matrix graph, average graph and balance windows; unset, every window of
    // those names is closed.
    std::function<void()> unloadResultWindows;
    // Centres the start-item window over the show.
    std::function<void(QWidget *)> centreOverShow;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    RirareProcess &m_process;
    VoteData &m_vote;
    std::array<QRadioButton *, 9> m_options{};
    std::array<QPushButton *, 2> m_voteNew{};
    QPushButton *m_cancel;
};

// "Which item would you like to start from?": the new items to choose the start of a new-item
// run from. OK sets startItem to the chosen item's identifier index; Cancel, or OK with nothing
// to choose, sets it to -1. A single new item is taken without asking.
class newItemsStartFrom : public QDialog
{
    Q_OBJECT
public:
    newItemsStartFrom(const RirareProcess &process, qint16 &startItem, QWidget *parent = nullptr);

    QListWidget *lst_items() const { return m_list; }
    QPushButton *cmd_continue() const { return m_ok; }
    QPushButton *cmd_Cancel() const { return m_cancel; }

    void cmd_continue_Click();
    void cmd_Cancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    const RirareProcess &m_process;
    qint16 &m_startItem;
    bool m_answered = false;
    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// Keeps the cursor on the item list window (when it is loaded).
void ConfineCursorToItemList();

}  // namespace tallix::rirare
