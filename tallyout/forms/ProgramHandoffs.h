#pragma once

#include "platform/ppt/PptApplication.h"
#include "tallyout/Handoffs.h"
#include "tallyout/TallyoutCommands.h"
#include "tallyout/TallyoutState.h"

#include <QPointer>

namespace tallix::tallyout {

class FrmStatus;

// The slides whose results another program inserts: tallyout starts Quiz, team or deckmaker
// from the install folder and waits for its marker. No wait is unbounded: a program that ends
// without its marker, or whose marker says its insert failed, is reported; after the time-out
// the presenter chooses to wait on or to skip the slide; Cancel of the status window ends the
// started program and the run. The slide is then left and the run goes on (Failed).
class ProgramHandoffs
{
public:
    // status may be null (no Cancel then).
    ProgramHandoffs(const ppt::Application &app, TallyoutState &state, FrmStatus *status);

    // The slide at slidePosition (from 1) handed over by its trigger shape, named "quiz", "team"
    // or "rirare"; any other name hands nothing over.
    TallyoutEnd run(const QString &shapeName, int slidePosition, const ppt::Shape &shape);

    TallyoutEnd InsertQuizResults(int slidePosition, const ppt::Shape &shape);
    TallyoutEnd InsertTeamResults(int slidePosition, const ppt::Shape &shape);
    TallyoutEnd InsertRirareReport(int slidePosition, const ppt::Shape &shape);

private:
    TallyoutEnd insertBoard(HandoffKind kind, int slidePosition, const ppt::Shape &shape);
    // Starts the plan's program and waits for its marker.
    TallyoutEnd startAndWait(const HandoffPlan &plan, int slidePosition);
    // The Run text of the shape's click, the install folder put in for "c:\tallix".
    QString runText(const ppt::Shape &shape) const;
    // The presentation's folder, made the current one; empty (and said) when it was never saved.
    QString presentationFolder();
    bool cancelled() const;
    void message(const QString &text, const QString &title = QString());

    ppt::Application m_app;
    TallyoutState &m_state;
    QPointer<FrmStatus> m_status;
};

}  // namespace tallix::tallyout
