#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tallix::joinset {

class joinset;

// The folder chooser of the merge window: a drive (mounted volume) and a folder, handed back on
// OK; the merge window is disabled while it is open.
class frm_browse : public QWidget
{
    Q_OBJECT
public:
    explicit frm_browse(joinset *merge);

    QComboBox *lst_drives() const { return m_drives; }
    QListWidget *lst_folders() const { return m_folders; }
    QLabel *lbl_newfolder() const { return m_newFolder; }
    QPushButton *cmd_ok(int index) const { return index == 0 ? m_ok : m_cancel; }
    QString folderPath() const { return m_path; }

public slots:
    void Form_Load();
    void lst_drives_Change();
    // Opens a folder of the list: its parent ("..") or one of its folders.
    void lst_folders_Change();
    void cmd_ok_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setPath(const QString &path);

    joinset *m_merge;
    QString m_path;
    QComboBox *m_drives;
    QListWidget *m_folders;
    QLabel *m_newFolder;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::joinset
