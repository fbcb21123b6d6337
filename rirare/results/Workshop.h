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

// What the services ask of the windows; an unset hook does nothing.
struct WorkshopHooks
{
    std::function<void(const QString &)> showInfoMessage;
    std::function<void()> hideDialogForms;
    std::function<void()> showRiskList;
    std::function<void()> showInfoButton;
    std::function<void(const QString &)> setListCaption;
    std::function<void()> hideClearDataDialog;
    std::function<void()> pressAutoStart;
    // The data editor's selections, for the messages of a changed result.
    std::function<QString()> selectedItemText;
    std::function<QString()> selectedAssessmentName;
    // The active presentation's file name (PowerPoint's Name), for banking.
    std::function<QString()> presentationName;
    // The finished-process dialog, or the new-items dialog when items wait; both modal.
    std::function<void()> showProcessComplete;
    std::function<void()> showNewItems;
};

// A workshop's process with its vote data and window hooks: what every results service works on.
struct Workshop
{
    RirareProcess &process;
    VoteData &vote;
    WorkshopHooks hooks;

    void info(const QString &text) const
    {
        if (hooks.showInfoMessage)
            hooks.showInfoMessage(text);
    }
    void refreshList() const
    {
        if (hooks.showRiskList)
            hooks.showRiskList();
    }
    void hideDialogs() const
    {
        if (hooks.hideDialogForms)
            hooks.hideDialogForms();
    }
};

}  // namespace tallix::rirare
