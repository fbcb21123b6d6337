#pragma once

#include "platform/ppt/PptApplication.h"
#include "tallyout/Removal.h"
#include "tallyout/TallyoutCommands.h"
#include "tallyout/TallyoutState.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/frm_Options.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace tallix::tallyout {

class FrmStatus;
class FormTChartDisplay;

// The trigger shapes whose slides get results, by their exact names.
enum class TriggerKind { None, Vote, Quiz, Team, Rirare };
TriggerKind TriggerKindOf(const QString &shapeName);
// The first shape of the slide that is a trigger; an invalid shape when there is none.
ppt::Shape TriggerShape(const ppt::Slide &slide);

// The program module of tallyout: the start routine, the one way out, the modes, and the
// insertion of one slide's results by its trigger shape.
class Tallyout : public QObject
{
    Q_OBJECT
public:
    Tallyout();
    ~Tallyout() override;

    TallyoutState &state() { return m_state; }

    // Attaches, parses the command line and runs its mode; every end goes through End.
    void TallyoutMain(const QString &commandLine);

    // Inserts the results of one slide (from 1) by its trigger shape.
    TallyoutEnd InsertSlideResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger);
    // Inserts the results of one vote slide (from 1) whose trigger shape is given.
    TallyoutEnd InsertVoteResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger);

    // Mode "all": every slide shown in the show, first to last, past the slides each one adds;
    // ends early only at Cancel or on an unsaved presentation.
    TallyoutEnd InsertAllSlides();
    // Mode "delete": after confirmation, the inserted pictures and added slides go.
    TallyoutEnd DeleteInsertedCharts();
    // How the removal deletes a shape or a slide (tests make one refuse).
    RemovalSteps removalSteps;

    // The one way out: the marker for the starter, then the end of the program.
    void End(TallyoutEnd end);
    bool ended() const { return m_ended; }
    TallyoutEnd endedWith() const { return m_endedWith; }
    // What End does after the marker (tests keep the process).
    std::function<void(int code)> quit;

    FrmStatus *status() const { return m_status; }
    // The options window of mode "all" while it is open.
    frm_Options *options() const { return m_options; }

private:
    TallyoutEnd runSingle();
    void showOptions();
    FrmStatus *showStatus(const QString &caption, int maximum);
    bool cancelled() const;
    void message(const QString &text);

    TallyoutState m_state;
    ppt::Application m_app;
    QString m_addinPath;  // without a trailing "/"
    QPointer<FrmStatus> m_status;
    QPointer<frm_Options> m_options;
    bool m_ended = false;
    TallyoutEnd m_endedWith = TallyoutEnd::Finished;
};

}  // namespace tallix::tallyout
