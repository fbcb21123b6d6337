#pragma once

#include "common/forms/CellGrid.h"
#include "rirare/itemlist/ListSession.h"
#include "rirare/itemlist/ProcessFileCommands.h"
#include "rirare/itemlist/forms/FrameOnScreen.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace tallix::rirare {

class ItemEditorLauncher;
class ItemListHost;
class ItemGridFiller;
class ItemListLayout;
class ItemListMenus;
class ItemRowCommands;
class ItemListClipboard;
struct ListMenuOffer;
enum class EditorMode;

// The item list: the main window of a matrix process. Its grid shows every item with its
// identifier, information mark, text and results; it orders and ticks items, inserts, edits
// and removes them, and saves the process when it closes.
class xyVote : public QWidget, private ProcessFileView
{
    Q_OBJECT
public:
    explicit xyVote(RirareProcess &process, QWidget *parent = nullptr);
    ~xyVote() override;

    // The results services the list orders and fills with; without them the window uses its own
    // vote data.
    void setWorkshop(Workshop *workshop);
    Workshop &workshop() const { return *m_workshop; }
    ListSession &session() { return m_session; }

    // Refills the grid from the process; returns at once while a fill runs.
    void showRiskList();
    void showInfoButton();
    // Captions the Reorder entries of the row menu by the assessments.
    void setReorderList();

    // Removes the item of the grid's current row.
    void DeleteItemFromList();
    // Every enabled assessment can be voted; with warnings, a message for each that cannot.
    bool CheckValidAssessments(bool warnings) const;
    // The list full screen before a run (menus, caption and graph buttons away), or back to
    // editing.
    void ShowFullScreen(bool fullscreen);
    // One row up or down per wheel message (120 a notch).
    void MouseWheel(int rotation);
    // Paints the window's background once: the process's picture, gradient or colour (the
    // background dialog calls it after a change).
    void Timer1_Timer();

    // Orders of the row menu, also called by the graph windows.
    void listReorderAlpha_Click();
    void reorderByAssessment(int assessment, bool descending);
    void reorderCumulative(bool descending);
    void reorderWeightedCumulative(bool descending);
    void reorderComputed(bool descending);
    void listDiversity_Click();
    bool diversityShown() const;

    // The button row.
    void cmd_Insert_Click();
    void cmd_Remove_Click();
    void cmd_close_Click();
    // "Edit list item" of the row menu.
    void list1menuEdit_Click();
    // The list item editor for any window: an insert (true when an item was stored), an edit of
    // the item at index, or the zoom editor alone on box index 0..5 of it (nothing stored).
    bool openInsertEditor();
    void openEditEditor(qsizetype index);
    void zoomItemText(qsizetype index, int boxIndex);
    // An item editor is open over the list.
    bool editorOpen() const;
    // Ctrl+Delete: every unticked item, after a question, when no results exist.
    void multipleDelete();

    // File menu: items from a text file or the clipboard, the process file and its templates.
    void importMenu_Click();
    void itemPasteText_Click();
    void openMenu_Click();
    void saveMenu_Click();
    void saveAsMenu_Click();
    void saveTemplateAsMenu_Click();
    // Outside the wizard a file dialog chooses; the wizard names an entry of its template list.
    void loadTemplateMenu_Click(const QString &wizardTemplate = {});
    void defaultSetTemplateMenu_Click();
    void defaultClearTemplateMenu_Click();
    // The process as it was last loaded or saved here; a change since asks before it is replaced.
    void markProcessSaved();
    bool processChanged() const;
    // The folder of the process templates and the file naming the default one.
    QString templateFolder() const;
    QString defaultTemplateFile() const;
    // Tools menu and the Clear entry of the data menu.
    void menuSpellCheck_Click();
    void dismissInfoStrip();

    // Edit menu: the list as text, the window as a picture.
    void copyItemList(bool selectedOnly);
    void copyEntireScreen_Click();
    // Moves the current item one place up (-1) or down (1).
    void moveItemUpDown(int direction);

    // The buttons' popup menus and what their entries do.
    QMenu *xyVotePopupMenu();
    QMenu *xyvoteGraphMenu();
    void cmd_mtxGraph_Click();
    void cmd_Sifter_Click();
    void showAssessmentResult(int index);  // 0..9

    QLineEdit *xyVoteTitle() const { return m_title; }
    forms::CellGrid *Grid_Items() const { return m_grid; }
    QPushButton *cmd_AutoStart() const { return m_autoStart; }
    QPushButton *button(const QString &name) const;
    QAction *menuSpellCheck() const;
    QMenu *list1menu() const;
    QAction *action(const QString &name) const;
    QLabel *LabelAssessmentLegend() const { return m_legend; }

    // The install folder (ending in "/") of the templates, the manual and the dictionaries the
    // editors' spell check reads.
    void setInstallFolder(const QString &folder);
    const QString &installFolder() const;

    // The program's services; none leaves its commands out.
    void setHost(ItemListHost *host);
    ItemListHost *host() const { return m_host; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // Offers the commands whose windows and services are there now.
    void updateCommands();

private:
    // The file commands' view of the window.
    QString caption() const override;
    void setCaption(const QString &caption) override;
    void showList(bool alphabetic) override;
    void clearList(bool rowsToo) override;
    void processReplaced() override;

    void wireControls();
    void registerEditors();
    ListMenuOffer menuOffer() const;
    void layOut();
    void loadScores();
    bool handleKey(QKeyEvent *event, QObject *target);
    void titleFocusChanged(QEvent *event);
    void gridMouseUp(Qt::MouseButton button, QPoint point);
    void popUpRowMenu(QPoint at);
    void openEditor(EditorMode mode);
    void gotFocus();
    bool closeSequence();

    RirareProcess &m_process;
    // The host of a workshop without windows of its own: this list is shown again.
    class OwnWindows : public WorkshopHost
    {
    public:
        explicit OwnWindows(xyVote &list)
            : m_list(list)
        { }
        void showRiskList() override { m_list.showRiskList(); }

    private:
        xyVote &m_list;
    };
    OwnWindows m_ownWindows{*this};
    std::unique_ptr<VoteData> m_ownVote;
    std::unique_ptr<Workshop> m_ownWorkshop;
    Workshop *m_workshop;
    ListSession m_session;
    ItemListHost *m_host = nullptr;

    QLineEdit *m_title;
    forms::CellGrid *m_grid;
    QLabel *m_legend;
    QLabel *m_sortOrder;
    QPushButton *m_infoButton;
    QPushButton *m_autoStart;
    QPushButton *m_sifter;
    QPushButton *m_assessments;
    QPushButton *m_displayGraph;
    QPushButton *m_avGraph;
    QPushButton *m_mtxGraph;
    QPushButton *m_insert;
    QPushButton *m_remove;
    QPushButton *m_close;
    // The collaborators the window's commands go to.
    std::unique_ptr<ItemListMenus> m_menus;
    std::unique_ptr<ItemGridFiller> m_filler;
    std::unique_ptr<ItemListLayout> m_layout;
    std::unique_ptr<ItemEditorLauncher> m_editors;
    std::unique_ptr<ItemRowCommands> m_rows;
    std::unique_ptr<ItemListClipboard> m_clipboard;
    ProcessFileCommands m_files;
    FrameOnScreen *m_frame;
    QImage m_background;

    bool m_titleHasFocus = false;
    bool m_deleteKeyEnabled = true;
    bool m_fillInProgress = false;
    bool m_fullScreen = false;
    // The caption kept while the list is full screen; none when it was not saved.
    std::optional<QString> m_savedCaption;
};

}  // namespace tallix::rirare
