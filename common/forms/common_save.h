#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tallix::forms {

// The save-as window: collects the name under which a file is saved in the current folder, with
// the folder's files to take a name from. Checking the name, adding the extension and writing
// are the caller's work. OK gives the typed name, Cancel and the close box the empty string;
// Esc does nothing and Enter presses OK.
class common_save : public QDialog
{
    Q_OBJECT
public:
    explicit common_save(QWidget *owner = nullptr);
    ~common_save() override;

    // The files of the folder matching the patterns (";"-separated, as "*.tlx;*.rsh").
    void setPattern(const QString &pattern);
    // The folder shown in lbl_Dir and listed in file_CurDir.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // The name box holds the name, wholly selected.
    void setProposedName(const QString &name);
    // The window's answer: the name after OK, empty after Cancel or the close box.
    QString result() const { return m_result; }

    QLabel *lbl_Dir() const { return m_lblDir; }
    QListWidget *file_CurDir() const { return m_fileCurDir; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QCheckBox *chk_SaveARapidFlashpoll() const { return m_chkRapid; }
    QLineEdit *txt_filename() const { return m_txtFilename; }

public slots:
    void file_CurDir_Click(QListWidgetItem *item);
    void OKButton_Click();
    void CancelButton_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshList();

    QLabel *m_lblDir;
    QListWidget *m_fileCurDir;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QCheckBox *m_chkRapid;
    QLineEdit *m_txtFilename;
    QString m_folder;
    QString m_pattern;
    QString m_result;
};

// What a caller asks of the save-as window.
struct SaveNameRequest
{
    QString folder;  // the current folder
    QString pattern;  // files listed, as "*.tlx;*.rsh"
    QString proposedPath;  // its file-name part is proposed
    bool showRapidTemplate = false;  // shows "Save As Flashpoll Rapid Template"
};

struct SaveNameAnswer
{
    SaveNameAnswer() = default;
    // A typed name alone (the check box left clear).
    SaveNameAnswer(QString typed, bool rapid = false)
        : name(std::move(typed))
        , rapidTemplate(rapid)
    { }
    QString name;  // empty: cancelled
    bool rapidTemplate = false;  // the check box as it was left
};

// Sets the window up over the caller (centred on it, the caller out of the top-most layer),
// runs it modally and gives its answer.
SaveNameAnswer AskSaveName(QWidget *caller, const SaveNameRequest &request);

// How AskSaveName runs the window; by default modally (exec). Tests drive it from a script
// instead. nullptr restores the default.
using SaveFormRunner = std::function<void(common_save &form)>;
void setSaveFormRunner(SaveFormRunner runner);

}  // namespace tallix::forms
