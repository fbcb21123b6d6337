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
    // Asks for each changed presentation whether to save it; false when the presenter cancelled
    // (nothing more is asked then). After true every presentation was saved or closed unsaved.
    bool askToSaveAll();
    // Offers the recovery copy of the presentation kept when slidehost ended with it unsaved; the
    // file as saved unless the presenter says otherwise.
    void offerRecovery(Presentation *p);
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
    // Yes saves (false when saving failed or no file was chosen), No leaves it; false on Cancel.
    bool askToSave(Presentation &p);
    // Saves under its file, or under one chosen for a presentation never saved.
    bool saveOrChoose(Presentation &p);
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
