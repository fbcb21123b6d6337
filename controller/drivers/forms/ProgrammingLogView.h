#pragma once

// The programming log of "Programme Keypads": the log file's frame (its path, View, Delete and
// Append Grid To File) and, beside the grid, the file's contents to edit, save back or copy with
// tabs.

#include "controller/drivers/forms/ProgrammingLog.h"
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QObject>
#include <QVector>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tallix::controller::drivers {

// The log's controls, by the names the window gives them.
struct ProgrammingLogControls
{
    QLineEdit *txt_LogFile = nullptr;
    QPushButton *cmd_Open = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Save = nullptr;
    QPlainTextEdit *txt_LogFileContents = nullptr;
    QPushButton *cmd_SaveChanges = nullptr;
    QPushButton *cmd_Refresh = nullptr;
    QPushButton *cmd_copywithtabs = nullptr;
    QPushButton *cmd_Collapse = nullptr;
};

class ProgrammingLogView
    : public QObject
    , public ProgrammingLogControls
{
    Q_OBJECT
public:
    // The frames are made children of `window`; the contents panel starts hidden.
    ProgrammingLogView(WidgetFormControls &controls, QWidget *window);

    QGroupBox *fileFrame() const { return m_fileFrame; }
    QWidget *contentsPanel() const { return m_contentsPanel; }

    // The rows added to the log file, then the file shown.
    void append(const QVector<ProgrammingLog::Row> &rows);
    void open();
    void deleteFile();
    void saveChanges();
    void contentsChanged();
    void copyWithTabs();

signals:
    // The contents panel shown beside the grid, or folded away.
    void contentsShown(bool shown);

private:
    // The box's text with CR LF line ends, as the file holds it.
    QString boxText() const;

    QGroupBox *m_fileFrame = nullptr;
    QWidget *m_contentsPanel = nullptr;
};

}  // namespace tallix::controller::drivers
