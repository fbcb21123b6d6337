#pragma once

#include "rirare/dataio/MeetingWorkbook.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tallix::rirare {

// The item grid of the list window (the cell grid "Grid_Items" with the title box "xyVoteTitle"
// beside it) as the workbook copies it; the process's own grid without one.
GridCopy gridCopyOfWindow(const QWidget *listWindow, const RirareProcess &process);

// The data menu's export entries: index 0 the workbook, 1 the comma-separated file. Shows the
// export dialog modally over the list window when the process has a results file, otherwise
// says "No data to export".
void menuExportData_Click(Workshop &workshop, QWidget *listWindow, int index);

// The export dialog ("Data export"). Controls are named as the original form's.
class dataExport : public QDialog
{
    Q_OBJECT
public:
    explicit dataExport(Workshop &workshop, QWidget *listWindow = nullptr);

    void cmd_Options_Click();
    void Command5_Click();
    void CheckExcludeKeypads_Click();
    void cmd_Browse_Click();
    void cmd_Export_Click();

    // What the controls choose now.
    MeetingExportChoices choices() const;

    QLineEdit *txtOrg() const { return m_org; }
    QLineEdit *txtMtg() const { return m_mtg; }
    QLineEdit *txtVenue() const { return m_venue; }
    QLineEdit *txtDate() const { return m_date; }
    QLineEdit *txtTopic() const { return m_topic; }
    QLineEdit *txtFileName() const { return m_fileName; }
    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QPushButton *cmd_Options() const { return m_options; }
    QPushButton *cmd_Export() const { return m_export; }
    QPushButton *cmd_Cancel() const { return m_cancel; }
    QPushButton *cmd_Browse() const { return m_browse; }
    QGroupBox *Frame5() const { return m_frame5; }
    QCheckBox *CheckId() const { return m_checkId; }
    QCheckBox *CheckNotes() const { return m_checkNotes; }
    QCheckBox *CheckBox(int box) const { return m_checkBoxes[size_t(box - 3)]; }
    QCheckBox *CheckOwners() const { return m_checkOwners; }
    QCheckBox *CheckSublist() const { return m_checkSublist; }
    QCheckBox *CheckCategory() const { return m_checkCategory; }
    QCheckBox *CheckExcludeKeypads() const { return m_checkExclude; }
    QCheckBox *CheckUseDefinedNames() const { return m_checkNames; }
    QCheckBox *chk_UseGraphColours() const { return m_checkColours; }
    QPushButton *Command5() const { return m_command5; }
    QGroupBox *fra_xlWarning() const { return m_xlWarning; }
    QLabel *lbl_xlWarning() const { return m_xlWarningText; }
    QProgressBar *Progress_Export() const { return m_progress; }

private:
    void Form_Load();
    void fillAssessmentList();

    Workshop &m_workshop;
    QWidget *m_listWindow;
    QStackedWidget *m_pages;
    QLineEdit *m_org;
    QLineEdit *m_mtg;
    QLineEdit *m_venue;
    QLineEdit *m_date;
    QLineEdit *m_topic;
    QLineEdit *m_fileName;
    QPushButton *m_browse;
    QListWidget *m_list1;
    QListWidget *m_list2;
    QPushButton *m_options;
    QPushButton *m_export;
    QPushButton *m_cancel;
    QGroupBox *m_frame5;
    QCheckBox *m_checkId;
    QCheckBox *m_checkNotes;
    std::array<QCheckBox *, 4> m_checkBoxes{};
    QCheckBox *m_checkOwners;
    QCheckBox *m_checkSublist;
    QCheckBox *m_checkCategory;
    QCheckBox *m_checkExclude;
    QCheckBox *m_checkNames;
    QCheckBox *m_checkColours;
    QPushButton *m_command5;
    QGroupBox *m_xlWarning;
    QLabel *m_xlWarningText;
    QProgressBar *m_progress;
};

}  // namespace tallix::rirare
