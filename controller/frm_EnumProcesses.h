#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::controller {

// The never-shown form that works out whether a program runs: its list holds the program names
// of the last check.
class frm_EnumProcesses : public QWidget
{
    Q_OBJECT
public:
    explicit frm_EnumProcesses(QWidget *parent = nullptr);

    // Whether a program of that file name runs; ".exe" is added when the name lacks it, and
    // names are compared without regard to case.
    bool Check4Process(const QString &sProcess);
    // True when an entry of the list, upper-cased, names the wanted program.
    static bool listHolds(const QStringList &entries, const QString &upperWanted);
    // The list entry for a process's file name: what follows the last "\" or "/", trimmed, up to
    // its first NUL character.
    static QString ProcessFileName(const QString &text);

    QStringList processList() const;

public slots:
    void cmd_CheckForProcess_Click();

private:
    QListWidget *m_lstProcessList = nullptr;
    QLineEdit *m_txtAppToCheckFor = nullptr;
    QLineEdit *m_txtResult = nullptr;
    QPushButton *m_cmdCheckForProcess = nullptr;
};

}  // namespace tallix::controller
