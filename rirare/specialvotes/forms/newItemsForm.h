#pragma once

#include "rirare/specialvotes/NewItems.h"

#include <QDialog>

#include <array>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

// What a new-item vote needs of the program around it.
class NewItemsHost
{
public:
    virtual ~NewItemsHost() = default;
    // Shows the slide background before the run.
    virtual void showBackground() = 0;
    // Runs the process from the run window (shown modeless) and returns when the run has ended
    // or been left.
    virtual void startProcess(const NewItemsStart &start) = 0;
    // Centres the start-item window over the show.
    virtual void centreOverShow(QWidget *window) = 0;
    // The progress log deleted before the run (the matrix graph's "Vote new items" and "Vote new
    // items from..."); empty keeps it, as every other road does.
    virtual QString logToDelete() = 0;
};

// "Vote new items from...": the assessment a vote of the items added during the workshop
// starts on. Confirmed, it asks for the start item (not for a balance assessment), runs the
// process over the new items only and sets the next run to resume where the workshop stood.
// It stays loaded, hidden, for the whole run: openers wait until it is gone. Made with new, it
// deletes itself when closed (VoteNewItems below opens it).
class newItemsForm : public QDialog
{
    Q_OBJECT
public:
    newItemsForm(RirareProcess &process, VoteData &vote, NewItemsHost &host, QWidget *parent = nullptr);

    QRadioButton *Option1(int k) const { return m_options.at(size_t(k)); }
    QPushButton *cmd_VoteNew(int index) const { return m_voteNew.at(size_t(index)); }
    QPushButton *Command2() const { return m_cancel; }

    // The run of OK (or "Vote New then OLD"): it asks for the start item, runs and closes the
    // window; it returns once the run has ended.
    void cmd_VoteNew_Click();
    void Command2_Click();
    // What the buttons run: cmd_VoteNew_Click once the present event has been handled.
    void startSoon();
    // Option k (0..8) chosen and its run started as by OK; nothing when k is not offered.
    void startOn(int k);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    RirareProcess &m_process;
    VoteData &m_vote;
    NewItemsHost &m_host;
    std::array<QRadioButton *, 9> m_options{};
    std::array<QPushButton *, 2> m_voteNew{};
    QPushButton *m_cancel;
    bool m_startQueued = false;
};

// "Which item would you like to start from?": the new items to choose the start of a new-item
// run from. OK sets startItem to the chosen item's identifier index; Cancel, or OK with nothing
// to choose, sets it to -1. A single new item is taken without asking. Made with new, it deletes
// itself when closed.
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

// Opens "Vote new items from..." (modal for the item list's start, the average graph and the
// balance results; modeless for the matrix graph) and returns once it is gone, the run it
// started included. With an assessment (1..9) that is offered, the window is not shown: the
// run starts on that assessment as by OK.
void VoteNewItems(RirareProcess &process, VoteData &vote, NewItemsHost &host, bool modal,
    QWidget *over = nullptr, int assessment = 0);

// Keeps the cursor on the item list window (when it is loaded).
void ConfineCursorToItemList();

}  // namespace tallix::rirare
