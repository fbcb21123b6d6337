#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

// What the completed-process dialog asks of the program.
struct CompleteServices
{
    QString startMode;  // the command line's mode ("DISPLAY" shows Show Graph)
    std::function<void()> reorderAlphabetical;
    std::function<bool()> bankData;
    std::function<void()> clearData;  // the modal "Select data to clear"
    // Opens "Rirare" (the matrix graph) or "Average" (the average or balance result graph).
    std::function<void(const QString &which)> showGraph;
};

// A process whose voting has run to its end: a further workshop, banking, clearing or its graph.
class processComplete : public QDialog
{
    Q_OBJECT
public:
    processComplete(RirareProcess &process, CompleteServices services, QWidget *parent = nullptr);

    void cmd_NextWorkshop_Click();
    void cmd_Start_Click();
    void ShowGraphNow(const QString &whichGraph);

    QLabel *Label1 = nullptr;
    QPushButton *cmd_NextWorkshop = nullptr;
    QPushButton *Cmd_Bank = nullptr;
    QPushButton *Cmd_Delete = nullptr;
    QPushButton *Cmd_ShowMatix = nullptr;
    QPushButton *Cmd_Cancel = nullptr;
    QPushButton *cmd_WhichGraphRirare = nullptr;
    QPushButton *cmd_WhichGraphAverage = nullptr;
    QWidget *workshopPart = nullptr;
    QListWidget *listVotingOrder = nullptr;
    QComboBox *combo_StartAss = nullptr;
    QPushButton *cmd_Start = nullptr;

private:
    RirareProcess &m_process;
    CompleteServices m_services;
};

}  // namespace tallix::rirare
