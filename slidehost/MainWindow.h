#pragma once

#include "slidehost/AddIn.h"
#include "slidehost/Host.h"

#include <QMainWindow>

class QListWidget;
class QMenu;

namespace tallix::slidehost {

class SlideView;

// The editing window: slide thumbnails, the slide being edited, menus and the status line.
// Its title "Microsoft PowerPoint - [<name>]" is what the suite's title patterns look for.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(Host &host, AddIn &addIn, QWidget *parent = nullptr);

    void refresh();
    // Coalesces the refreshes of a burst of changes.
    void scheduleRefresh();

signals:
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuClose_Click();
    void mnuViewShow_Click();
    void mnuShowFromCurrent_Click();

private:
    void refreshTitle();
    void refreshThumbnails();
    void runMacro(const QString &name);
    // Starts a program as the add-in does (its hook when set).
    void startFromMenu(const QString &commandLine);
    // The "Flashpoll Rapid" pop-up: the template chooser, then one entry per rapid template.
    void fillRapidMenu();

    Host &m_host;
    AddIn &m_addIn;
    QListWidget *m_thumbnails;
    SlideView *m_view;
    QMenu *m_votingMenu;
    QMenu *m_rapidMenu;
    bool m_filling = false;
    bool m_refreshPending = false;
};

}  // namespace tallix::slidehost
