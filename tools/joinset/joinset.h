#pragma once

#include "tools/joinset/MergeResults.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace tallix::joinset {

class frm_browse;

// Where the merge window starts: the presentation's folder and name, the install folder and
// the source folder the command line named (empty for none).
struct MergeStart
{
    QString presentationFolder;  // empty without an active presentation
    QString presentationName;
    QString installFolder;
    QString startFolder;
};

// The merge window: results files of one or more folders are chosen, each given a group name,
// and merged into one results file with a keypad group file per chosen file.
class joinset : public QWidget
{
    Q_OBJECT
public:
    // A merge of at most this many files (their index is one digit in the merge information).
    static constexpr int kMaxFiles = 10;

    explicit joinset(const MergeStart &start, QWidget *parent = nullptr);
    ~joinset() override;

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Lists the results files of the folder shown in lbl_directory that can still be chosen.
    void GetFilesInFolder();
    void CheckEnabled();
    static bool CheckForInvalidChars(const QString &fileName);

    QString sourceFolder() const;
    void setSourceFolder(const QString &folder);
    QString outputFolder() const { return m_outputFolder; }

    // Controls, for the folder chooser and tests.
    QLabel *TChart1() const { return m_notice; }
    QLabel *lbl_directory() const { return m_lblDirectory; }
    QLabel *lbl_inputlist() const { return m_lblInputList; }
    QListWidget *Lst_InputList() const { return m_lstInputList; }
    QLabel *lbl_files() const { return m_lblFiles; }
    QListWidget *Lst_Files() const { return m_lstFiles; }
    QListWidget *lst_groupnames() const { return m_lstGroupNames; }
    QLabel *lblOutputDirectory() const { return m_lblOutputDirectory; }
    QLabel *lbl_outfile() const { return m_lblOutfile; }
    QLineEdit *txt_ofile() const { return m_txtOfile; }
    QPushButton *cmd_go() const { return m_cmdGo; }
    QPushButton *cmd_cancel() const { return m_cmdCancel; }
    QPushButton *cmd_browseinput() const { return m_cmdBrowseInput; }
    QPushButton *cmd_obrowse() const { return m_cmdObrowse; }
    QGroupBox *frm_newname() const { return m_frmNewname; }
    QLabel *lbl_newname() const { return m_lblNewname; }
    QLineEdit *txt_newname() const { return m_txtNewname; }
    QPushButton *cmd_newname(int index) const { return index == 0 ? m_cmdNewnameOk : m_cmdNewnameCancel; }
    frm_browse *browser() const { return m_browser; }
    double noticeOpacity() const;
    QTimer *tmrInfoLabel() const { return m_tmrInfoLabel; }

public slots:
    void cmd_browseinput_Click();
    void cmd_obrowse_Click();
    void cmd_go_Click();
    void cmd_cancel_Click();
    void cmd_newname_Click(int index);
    void Lst_InputList_DblClick();
    void Lst_Files_DblClick();
    void lst_groupnames_DblClick();
    void txt_ofile_Change();
    void txt_ofile_LostFocus();
    bool txt_ofile_Validate();
    bool txt_newname_Validate();
    void tmrInfoLabel_Timer();

signals:
    // The window closed: the program ends.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void hideRenamePanel();
    void showFileCount();
    QString uniqueGroupName(QString candidate) const;
    // GO's work: false when it stopped (nothing, or not everything, was written).
    bool merge();
    QString outputPath() const;

    QString m_outputFolder;
    QString m_nameUnderEdit;
    QList<VoteKey> m_names;  // lst_temp: kept while the window lives
    QLabel *m_notice;
    QGraphicsOpacityEffect *m_noticeFade;
    int m_transparency = 0;
    QLabel *m_lblDirectory;
    QPushButton *m_cmdBrowseInput;
    QLabel *m_lblInputList;
    QListWidget *m_lstInputList;
    QLabel *m_lblFiles;
    QListWidget *m_lstFiles;
    QLabel *m_lblVoteName;
    QListWidget *m_lstGroupNames;
    QLabel *m_lblOutputDirectory;
    QLabel *m_lblOutfile;
    QLineEdit *m_txtOfile;
    QPushButton *m_cmdObrowse;
    QPushButton *m_cmdGo;
    QPushButton *m_cmdCancel;
    QGroupBox *m_frmNewname;
    QLabel *m_lblNewname;
    QLineEdit *m_txtNewname;
    QPushButton *m_cmdNewnameOk;
    QPushButton *m_cmdNewnameCancel;
    QTimer *m_tmrInfoLabel;
    frm_browse *m_browser = nullptr;
};

}  // namespace tallix::joinset
