#pragma once

#include "rirare/store/MatrixTitle.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// The results side of a workshop: the answers of the vote being evaluated, the copy of the
// results lines of this run, the run's files and what the windows are asked to do.
namespace tallix::rirare {

// What the services ask of the windows. By default nothing is shown or pressed, and no
// presentation is open.
class WorkshopHost
{
public:
    virtual ~WorkshopHost() = default;
    virtual void showInfoMessage(const QString &text) { Q_UNUSED(text) }
    virtual void hideDialogForms() { }
    virtual void showRiskList() { }
    virtual void showInfoButton() { }
    virtual void setListCaption(const QString &caption) { Q_UNUSED(caption) }
    virtual void hideClearDataDialog() { }
    virtual void pressAutoStart() { }
    // The active presentation's file name (PowerPoint's Name), for banking.
    virtual QString presentationName() const { return QString(); }
    // The finished-process dialog, or the new-items dialog when items wait; both modal.
    virtual void showProcessComplete() { }
    virtual void showNewItems() { }
};

// The data editor's selections, for the messages of a changed result.
class ResultSelection
{
public:
    virtual ~ResultSelection() = default;
    virtual QString selectedItemText() const = 0;
    virtual QString selectedAssessmentName() const = 0;
};

// Which result windows are closed. The program keeps it with its workshop; each window sets its
// own flag as it loads and unloads.
struct ResultWindows
{
    bool rirareGraphClosed = true;
    bool averageGraphClosed = true;
    bool distributionGraphClosed = true;
    bool balanceWindowClosed = true;
};

// A workshop's process with its vote data, its windows and their host: what every results
// service works on.
struct Workshop
{
    Workshop(RirareProcess &process, VoteData &vote, WorkshopHost *host = nullptr)
        : process(process)
        , vote(vote)
        , host(host)
    { }

    RirareProcess &process;
    VoteData &vote;
    WorkshopHost *host;  // none: WorkshopHost's defaults
    ResultWindows windows;
    const ResultSelection *selection = nullptr;  // the open data editor's

    // The host, or the defaults.
    WorkshopHost &program() const
    {
        static WorkshopHost none;
        return host ? *host : none;
    }
    void info(const QString &text) const { program().showInfoMessage(text); }
    void refreshList() const { program().showRiskList(); }
    void hideDialogs() const { program().hideDialogForms(); }
};

}  // namespace tallix::rirare
