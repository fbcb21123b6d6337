#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

// What the completed-process dialog asks of the program; by default nothing is done.
class CompleteHost
{
public:
    virtual ~CompleteHost() = default;
    virtual void reorderAlphabetical() { }
    virtual void bankData() { }
    virtual void clearData() { }  // the modal "Select data to clear"
    // Opens "Rirare" (the matrix graph) or "Average" (the average or balance result graph).
    virtual void showGraph(const QString &which) { Q_UNUSED(which) }
};

struct CompleteServices
{
    QString startMode;  // the command line's mode ("DISPLAY" shows Show Graph)
    CompleteHost *host = nullptr;  // none: CompleteHost's defaults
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
    CompleteHost &m_host;
};

}  // namespace tallix::rirare
