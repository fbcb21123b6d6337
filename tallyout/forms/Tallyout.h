#pragma once

#include "platform/ppt/PptApplication.h"
#include "tallyout/InsertionResults.h"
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

// What the insertion of a vote slide and of a reshow slide's every vote share.
using ShowText = std::function<void(const QString &)>;
// The stored run to draw, kept as state.ChosenRun: the presenter chooses among two or more when
// the history setting asks, once per run of the program (a sequence vote's every time); else, or
// when the choice is left, the newest.
int ChooseRun(TallyoutState &state, const StoredRuns &runs, bool sequence);
// The chart window at the slot's place on the screen.
void PlaceChartWindow(FormTChartDisplay &window, const formats::ZazudeChartSlot &slot);
// No stored run of file (a bare name in the presentation folder) could be drawn: said, except in
// mode "all".
TallyoutEnd ResultsMissing(const TallyoutState &state, const QString &file, const ShowText &message);
// Pastes the drawn window's pictures as chart `entry` (from 0) of slide slideIndex (from 1) and
// closes it; *slidesAdded, when given, grows by the slides added after it. A failure is said.
TallyoutEnd ExportPictures(FormTChartDisplay &window, const ppt::Presentation &presentation, int slideIndex,
    int entry, SlideWork &work, const InsertOptions &options, const std::function<bool()> &cancelled,
    const ShowText &message, int *slidesAdded = nullptr);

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
