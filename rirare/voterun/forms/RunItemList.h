#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/VoteRun.h"

#include <QObject>

class QListWidget;
class QMenu;
class QPoint;
class QWidget;

namespace tallix::rirare {

class RuntimeHost;

// The run window's item list (List1): the items with their voting ticks, the list's menu (edit,
// insert, select voting items, spell check, Preferences, categories, save) and its keys.
class RunItemList : public QObject
{
    Q_OBJECT
public:
    RunItemList(RirareProcess &process, VoteRun &run, RuntimeHost &host, QWidget *window);

    QListWidget *list() const { return m_list; }
    // Fills and shows the list ("UP", "DOWN" or other moves the current entry).
    void fill(const QString &direction);
    // The list's menu, new each time, owned by the caller; and shown at a point of the screen.
    QMenu *menu();
    void showMenu(const QPoint &at);

Q_SIGNALS:
    // The menu's Preferences; the list is filled again after.
    void preferencesAsked();
    // The list filled and shown, before it takes the focus.
    void filled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void editEntry();
    void tickAll(bool ticked);

    RirareProcess &m_process;
    VoteRun &m_run;
    RuntimeHost &m_host;
    QWidget *m_window;
    QListWidget *m_list;
};

}  // namespace tallix::rirare
