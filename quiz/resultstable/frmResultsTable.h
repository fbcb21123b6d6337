#pragma once

#include "quiz/resultstable/ResultsTables.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace tallix::results {

// What the window needs of the program that opens it.
struct ResultsHost
{
    QString presentationFolder;
    std::function<quiz::NamesList()> getNames;
    std::function<void()> endQuiz;  // gives PowerPoint back and ends the program
    std::function<void(const QString &)> sendCommand;
    std::function<void(QWidget *)> positionOverPowerPoint;
    // Shows the saved workbook to the presenter (the desktop's handler).
    std::function<void(const QString &path)> openWorkbook;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// The results tables after a meeting: every vote keypad by keypad, question by question and
// with the answers' texts, keypad-group columns, and the workbook export.
class frmResultsTable : public QWidget
{
    Q_OBJECT

public:
    explicit frmResultsTable(ResultsHost host, QWidget *parent = nullptr);

    // The load: builds the tables from the presentation and shows them, or ends the program.
    void Form_Load();
    // The same from votes already found (tests and the benchmark).
    void loadFromVotes(const QList<TableVote> &votes);

    const ResultsTables &tables() const { return m_tables; }
    QTabWidget *tabView() const { return m_tabView; }

public slots:
    void cmdExportToExcel_Click();
    void cmdInsertCharts_Click();
    void cmdExit_Click();
    void cmd_AddGroup_Click();
    // The column menu of the text table: a group column asks to be removed.
    void removeGroupColumn(int column);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void progress(const QString &text);
    void failLoad(const QString &what);
    void showTables();
    void fillWidget(QTableWidget *table, const Grid &grid);
    void GetGroups();
    void end();

    ResultsHost m_host;
    ResultsTables m_tables;
    QList<TableVote> m_votes;
    QTabWidget *m_tabView;
    QTableWidget *m_keypads;
    QTableWidget *m_questions;
    QTableWidget *m_full;
    QComboBox *m_groups;
    QPushButton *m_addGroup;
    QPushButton *m_export;
    QPushButton *m_insert;
    QPushButton *m_exit;
    QLabel *m_loading;
    QLabel *m_picture;
    QMenuBar *m_menu;
    QTimer *m_shutdown;
    QTimer *m_pleaseWait;
    int m_pleaseWaitCount = 0;
    bool m_ended = false;
};

// Opens the window for the RESULTSTABLE mode; the window then runs the program.
void OpenResultsTable(const ResultsHost &host);

}  // namespace tallix::results
