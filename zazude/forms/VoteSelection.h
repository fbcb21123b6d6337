#pragma once

// The vote selection lists shared by the set-up forms (VoteSetup, Wizard, Peek_Chart): the
// votes of the presentation folder, the votes to reshow, each entry's subgroup filter with the
// AND/OR type, the one-chart option and each entry's historic runs. One family, one set of
// handlers; a form's differences are VoteSelectionOptions (and, for a handler a form does its
// own way, an override of the virtual handler).
//
// How a form embeds it:
//   VoteSelection family(zazude, *this, options);     // creates the named controls, children of
//                                                     // the form (found by findChild/name)
//   pageLayout->addWidget(family.votesPanel());       // lst_Questions, zazudeVotList, buttons
//   pageLayout->addWidget(family.groupsPanel());      // lst_Groups, optfType, chkShowOnOneChart..
//   historicPage->addWidget(family.historicPanel());  // the historic-source controls
//   family.FillFolderLists();                         // once, at the form's load
//   family.syncFromState();                           // after the state was read from a .rsh
// then on entering/leaving the historic page: family.enterHistoricPage() / leaveHistoricPage().
// Control names are the form's: "cmd_Add(0)", "optfType(1)", "zazudeVotList", ...

#include "zazude/VoteSelectionRules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::zazude {

class Zazude;

// At most this many entries are listed.
inline constexpr int kMaxReshowEntries = 9;

// The object name of a member of a control array: "cmd_Add(0)"; the plain name for index -1.
QString selectionControlName(const QString &name, int index = -1);

// Where a line of lstHistoricAvailable keeps its run's date and time.
inline constexpr int kRunDateRole = 0x0100 + 1;  // Qt::UserRole + 1
inline constexpr int kRunTimeRole = 0x0100 + 2;

// The one-chart rule: checks and enables chkShowOnOneChart of a set-up form from its
// zazudeVotList (two or more lines, all the same vote, of a type that allows it). Returns
// whether the option is left enabled. The vote definition is read from the presentation folder.
bool UpdateShowOnOneChart(Zazude &zazude, QWidget *form);

struct VoteSelectionOptions
{
    // The historic-source controls exist, and Add takes a vote's stored historic runs (not on
    // the quick chooser).
    bool historic = true;
    // The form's save button: enabled by Add, disabled when the list empties.
    std::function<void(bool)> enableSave;
    // The page of the historic controls: enabled by Add and by the one-chart option going off,
    // disabled when the list empties (listChangesHistoricPage) and when the option goes on.
    std::function<void(bool)> enableHistoricPage;
    bool listChangesHistoricPage = true;
    // Remove and Remove All clear the one-chart option themselves when fewer than 2 are left.
    bool removeClearsOneChart = true;
    // After every change of the list (added, removed), before the one-chart rule is applied.
    std::function<void()> listChanged;
    // The list whose selected line picks the entry that lst_Groups filters (default
    // zazudeVotList); the wizard names its step-2 copy.
    std::function<int()> groupEntryIndex;
};

class VoteSelection : public QObject
{
    Q_OBJECT

public:
    VoteSelection(Zazude &zazude, QWidget &form, VoteSelectionOptions options = {});
    ~VoteSelection() override;

    Zazude &zazude() const { return m_zazude; }
    QWidget &form() const { return m_form; }
    VoteSelectionOptions &options() { return m_options; }

    // The panels holding the controls; a form places each where it wants (made on first call).
    QWidget *votesPanel();
    QWidget *groupsPanel();
    QWidget *historicPanel();

    // Lists the presentation folder's vote definitions (".tlx") and groups (".grp").
    void FillFolderLists();
    // Lists the state's zazudeVotList in the control and sets the options from the state.
    void syncFromState();
    // Copies the list control into the state's zazudeVotList (done after every change).
    void syncToState();

    // ---- the controls ----
    QListWidget *lst_Questions() const { return m_lstQuestions; }
    QLabel *votFileListLabel() const { return m_votFileListLabel; }
    QListWidget *zazudeVotList() const { return m_zazudeVotList; }
    QPushButton *cmd_Add() const { return m_cmdAdd; }
    QPushButton *cmd_Remove() const { return m_cmdRemove; }
    QPushButton *cmd_AddAll() const { return m_cmdAddAll; }
    QPushButton *cmd_RemoveAll() const { return m_cmdRemoveAll; }
    QListWidget *lst_Groups() const { return m_lstGroups; }
    QRadioButton *optfType(int index) const { return m_optfType[index]; }
    QCheckBox *chkShowOnOneChart() const { return m_chkShowOnOneChart; }
    QGroupBox *fraStacked() const { return m_fraStacked; }
    QRadioButton *optStacked(int index) const { return m_optStacked[index]; }
    QLabel *lblSourceFile() const { return m_lblSourceFile; }
    QPushButton *cmdBrowseSourceFile() const { return m_cmdBrowse; }
    QListWidget *lstHistoricAvailable() const { return m_lstHistoricAvailable; }
    QPushButton *cmd_History(int index) const { return m_cmdHistory[index]; }
    QListWidget *lstHistoricMeetingNames() const { return m_lstMeetingNames; }
    QRadioButton *optHistStack(int index) const { return m_optHistStack[index]; }
    QListWidget *lstHistoricVotesSelected() const { return m_lstHistoricVotesSelected; }
    QLabel *lblHistoricInfo() const { return m_lblHistoricInfo; }

    // ---- handlers (also run when a control is set from code) ----
    virtual void lst_Questions_Click();
    virtual void lst_Questions_DblClick();
    virtual void cmd_Add_Click(int index = 0);
    virtual void cmd_AddAll_Click(int index = 0);
    virtual void cmd_Remove_Click(int index = 0);
    virtual void zazudeVotList_DblClick();
    virtual void cmd_RemoveAll_Click(int index = 0);
    virtual void zazudeVotList_Click();
    virtual void lst_Groups_Click();
    virtual void optfType_Click(int index);
    virtual void chkShowOnOneChart_Click();
    virtual void optStacked_Click(int index);
    virtual void lstHistoricVotesSelected_Click();
    virtual void cmdBrowseSourceFile_Click();
    virtual void lstHistoricAvailable_DblClick();
    virtual void cmd_History_Click(int index);
    virtual void lstHistoricMeetingNames_DblClick();
    // Delete (46) removes the selected source, F2 (113) renames it.
    virtual void lstHistoricMeetingNames_KeyDown(int keyCode, int shift = 0);
    virtual void optHistStack_Click(int index);

    // ---- the family's procedures ----
    virtual void CheckHistoricForOneChart();
    void LoadHistoricDefaults(const QString &voteName, int entry);
    void FillHistoricLists(const QString &voteName);
    void UpdateHistoricControls(const QString &voteName);
    // The historic page entered (its lists prepared) and left.
    void enterHistoricPage();
    void leaveHistoricPage();

    // Whether entry i has historic sources (its first source named).
    bool hasHistoricSources(int entry) const;
    int entryCount() const;

    // The key codes of the meeting list.
    static constexpr int kDeleteKey = 46;
    static constexpr int kF2Key = 113;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Appends a vote as a new entry (no filter, one empty historic source); false at the limit.
    bool appendEntry(const QString &voteName);
    // Removes entry r from the list and the arrays (areas stay with their positions).
    void removeEntry(int r);
    void clearEntries();
    void enableAddButtons();
    // Adds the run on line `line` of lstHistoricAvailable to the picked entry.
    void addHistoricRun(int line);
    void removeHistoricSource(int line);
    void renameHistoricSource();
    void setHistoricControlsEnabled(bool enabled);
    QString definitionPath(const QString &voteName) const;
    QString sourceFileName() const;
    int pickedHistoricEntry() const;
    // The state's ShowOnOneChart follows the check box after the list changed.
    void syncOneChart();

private:
    void createControls();
    void connectHandlers();

    Zazude &m_zazude;
    QWidget &m_form;
    VoteSelectionOptions m_options;
    bool m_settingGroupSelection = false;

    QListWidget *m_lstQuestions = nullptr;
    QLabel *m_votFileListLabel = nullptr;
    QListWidget *m_zazudeVotList = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdRemove = nullptr;
    QPushButton *m_cmdAddAll = nullptr;
    QPushButton *m_cmdRemoveAll = nullptr;
    QListWidget *m_lstGroups = nullptr;
    QRadioButton *m_optfType[2] = {};
    QCheckBox *m_chkShowOnOneChart = nullptr;
    QGroupBox *m_fraStacked = nullptr;
    QRadioButton *m_optStacked[2] = {};
    QGroupBox *m_frameFilterType = nullptr;

    QGroupBox *m_fraHistoricAvailable = nullptr;
    QLabel *m_lblSourceFileTitle = nullptr;
    QLabel *m_lblSourceFile = nullptr;
    QPushButton *m_cmdBrowse = nullptr;
    QLabel *m_lblMeetingDate = nullptr;
    QListWidget *m_lstHistoricAvailable = nullptr;
    QPushButton *m_cmdHistory[4] = {};
    QLabel *m_lblMeetingName = nullptr;
    QListWidget *m_lstMeetingNames = nullptr;
    QGroupBox *m_fraStack = nullptr;
    QRadioButton *m_optHistStack[2] = {};
    QListWidget *m_lstHistoricVotesSelected = nullptr;
    QLabel *m_lblHistoricInfo = nullptr;

    QPointer<QWidget> m_votesPanel;
    QPointer<QWidget> m_groupsPanel;
    QPointer<QWidget> m_historicPanel;
};

// The family of a form, when it has one (set by the family's constructor on the form).
VoteSelection *voteSelectionOf(QWidget *form);

}  // namespace tallix::zazude
