#pragma once

#include "common/forms/PowerPointWindows.h"
#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/ControllerLink.h"
#include "rirare/voterun/RirareCommandLine.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/ControllerConnection.h"
#include "rirare/voterun/forms/ProcessOpening.h"
#include "rirare/voterun/forms/ProcessSaver.h"
#include "rirare/voterun/forms/RirareFileNotices.h"
#include "rirare/voterun/forms/ShowControl.h"
#include "rirare/voterun/forms/SpecialVoteWindows.h"
#include "rirare/voterun/forms/WorkshopRuntimeHost.h"
#include "rirare/voterun/forms/WorkshopWindows.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace tallix::forms {
class ProgramInstance;
}

namespace tallix::rirare {

class blankForm;
class RirareListHost;
class Wizard;
class comms;
class infoForm;
class sifter;
class xyVote;
class xyVoteRevote;
class BalanceHost;
class xyVoteRuntime;

// Waits of the start-up and of the end.
namespace rirare_timing {
inline constexpr int kControllerPauseMs = 3000;  // after a controller was started
inline constexpr int kControllerStartMs = 10000;  // its window to come up
inline constexpr int kOtherInstanceMs = 5000;  // an earlier copy to finish
inline constexpr int kBackgroundMs = 10000;  // the slide picture to be kept
inline constexpr int kNamesMs = 8000;  // the participants' names
inline constexpr int kDeleteMs = 2000;  // a marker to be gone
inline constexpr int kShowStartMs = 5000;  // the show set-up starts to come up
inline constexpr int kTakenBackNoticeMs = 5000;  // the notice of answers taken back
}  // namespace rirare_timing

// The rirare program: its start in a mode, its windows and link, its files beside the show, and
// its one way out.
class Rirare : public QObject
{
    Q_OBJECT
    // The list window's host reaches the program's start, load hooks and graph windows.
    friend class RirareListHost;
    // The process files' notices reach the information window and the start-up state.
    friend class RirareFileNotices;
    // The run window's host reaches the program's windows, link, saves and end.
    friend class WorkshopRuntimeHost;

public:
    Rirare();
    ~Rirare() override;

    // The start routine, once per start, with the one argument string.
    void Main(const QString &commandLine);
    // Ends the program: the markers removed, the end word written, the process saved after a
    // show, the presentation given back.
    void CloseRirare(bool readOnly, bool autoClose, bool unsupportedPath);

    // Saving from the windows: a titled process is written where it is; an untitled one is named
    // first.
    void SaveProcess();
    void SaveProcessAs();
    // Writes the process to its path; a failure is reported. True when it was written.
    bool saveWhereItIs();
    // Reports each forbidden character of the name; true when one was found.
    bool CheckFileName(const QString &name);
    // Asks for a name (the suggestion's file part offered), saves there and takes the path;
    // empty when cancelled.
    QString askProcessFileName(const QString &suggestedPath);

    // Hands the process file to the presentation's slide (not in a show run): the show set-up
    // started is ended, the file put on the edited slide, and the show started again there
    // unless the program is closing.
    // over: a window standing over the show, brought back over it after the insert.
    void InsertVoteIntoSlide(const QString &file, QWidget *over = nullptr);

    // Places a window by fractions of the slide show (0 keeps its size; -1/-1 bottom centre, -2/-2
    // centre); false without a show.
    bool PlaceRelativeToSlideShow(QWidget *window, double top, double left, double height, double width);

    // The list window's spell check: every item text, then the assessments' names and scales,
    // with the spelling dialog; the list refilled after.
    void spellCheck();

    RirareProcess &process() { return m_process; }
    // The run and vote state the link fills and the results services read.
    VoteData &vote() { return m_vote; }
    Workshop &workshop() { return m_workshop; }
    const RirareCommandLine &commandLine() const { return m_cmd; }
    const QString &installFolder() const { return m_installFolder; }
    bool closing() const { return m_closing; }
    bool startShowEditRun() const { return m_startShowEditRun; }
    int startSlide() const { return m_startSlide; }
    const QString &voteLinesCopy() const { return m_vote.voteLinesCopy; }

    xyVote *listWindow() const { return m_list.get(); }
    blankForm *background() const { return m_blank.get(); }
    infoForm *info() const { return m_info.get(); }
    rirare::comms *link_form() const { return m_comms.get(); }
    xyVoteRuntime *runWindow() const { return m_runtime.get(); }
    VoteRun &voteRun() { return m_run; }

    // Shows the run-time window and runs the process from its start position.
    void startRun();

    // The sifter over the item list, modeless; false when one still runs.
    bool openSifter(int currentSelected);
    sifter *sifterWindow() const { return m_specialVoteWindows.sifterWindow(); }
    // Revotes the item a graph window's list entry names on the enabled assessments first to last
    // (1-based), stopping after one during which "Quit all votes" was chosen. Returns when done:
    // true when "Quit all votes" was chosen.
    bool revoteListItem(const QString &listEntry, int first, int last);
    // "Vote new items from..." over the window (modal or not); returns once it is gone, the run
    // it started included. From the matrix graph the progress log goes before the run.
    void voteNewItems(bool modal, QWidget *over, int assessment = 0, bool fromMatrixGraph = false);

    // The size process files are written for: the running show, else the screen.
    ReferenceSize showReferenceSize() const;
    // The voting area in twips: the running show's, else the screen's.
    QSize areaTwips() const;
    // The graph windows standing now (matrix, average and scatter graphs).
    static QList<QWidget *> graphWindows();
    // What every load of a process file is given: the screen defaults of a new process, its
    // messages and notices, and the fix-ups of a whole file.
    LoadHooks processLoadHooks();
    // What the balance window needs of the program: its pair votes through the run window.
    BalanceHost &balanceHost();
    GraphSession &graphSession() { return m_graphSession; }
    // The run window, made hidden when there is none (the special votes take their answers
    // through it).
    xyVoteRuntime &ensureRunWindow();
    // The status word written (through the run window when there is one).
    void writeVoteStatus(const QString &word);
    // The item editor's zoom view on the item.
    void openZoomEditor(qsizetype item);
    // The list item editor over the run window on an item, or on a new item after it.
    void editListItem(qsizetype item, bool insert);

    // How the program ends (tests replace it).
    std::function<void(int)> exitProgram;

private:
    bool startControllerIfMissing();
    // The start's second half: the link, the process, the background, the names and the list.
    void openWorkshop();
    bool singleInstance();
    int GetCurrentSlide();
    // The process the start names opened; false when the program ends instead.
    bool loadProcess();
    // The information window, made when first needed; a text on it is also logged.
    infoForm &information();
    void showInformation(const QString &text);
    void installSaveNotice();
    void showBackground();
    void OpenListWindow();
    void cmd_AutoStart_Click();
    // The mode the start goes on in, for the windows that keep it.
    void setCommandMode(const QString &mode);
    // A show start on a finished process whose start brought up graphs (graphsLoaded), or one
    // whose data was kept without a run: the graphs are shown and waited for, then the program
    // ends. False for any other start.
    bool finishedDisplay(bool graphsLoaded);
    bool runtimeShown() const;
    // Starts the run asked for once the program's own events run.
    void armRun();
    // A new run window with the hooks of its run that reach the program's windows.
    std::unique_ptr<xyVoteRuntime> makeRunWindow();
    // The notice strip's rules: the background it waits for, the result windows and the modes it reads.
    void setUpInfo();
    void endNow(int code);
    void setListCaption();

    RirareProcess m_process;
    RirareFileNotices m_fileNotices{*this};
    NewProcessContext m_newProcess;  // what a new process and every load make the screens from
    std::unique_ptr<MasterStyle> m_masterStyle;
    QString m_loadNotice;  // a notice of the start-up load, kept on the information window
    VoteData m_vote;
    Workshop m_workshop{m_process, m_vote};
    RirareCommandLine m_cmd;
    QString m_installFolder;
    QString m_helpFile;
    int m_startSlide = 0;
    bool m_startShowEditRun = false;
    bool m_closing = false;
    bool m_ended = false;
    bool m_skipErrors = false;
    bool m_startedUp = false;
    bool m_runPending = false;
    forms::PowerPointWindows m_windows{forms::TitleRules::Controller};
    ShowControl m_show{m_windows, m_closing};
    ProcessSaver m_saver{m_process, m_show};
    ProcessOpening m_opening{*this};
    ControllerConnection m_controller{*this};
    std::unique_ptr<forms::ProgramInstance> m_instance;
    std::unique_ptr<rirare::comms> m_comms;
    // Outlives the list window, which calls it while it closes.
    std::unique_ptr<RirareListHost> m_listHost;
    std::unique_ptr<xyVote> m_list;
    // What the slide background asks of the program.
    class BackgroundCover;
    std::unique_ptr<BackgroundCover> m_backgroundCover;  // outlives the slide background
    std::unique_ptr<blankForm> m_blank;
    // What the information window asks of the program.
    class InfoNotices;
    std::unique_ptr<InfoNotices> m_infoNotices;  // outlives the information window
    std::unique_ptr<infoForm> m_info;
    GraphSession m_graphSession;
    WorkshopWindows m_workshopWindows{*this};
    // The program around the wizard of WIZARD mode: the controller's link and the program's end.
    class WizardLink;
    std::unique_ptr<WizardLink> m_wizardLink;  // outlives the wizard
    std::unique_ptr<Wizard> m_wizard;
    VoteRun m_run;
    WorkshopRuntimeHost m_runtimeHost{*this};  // outlives the run windows
    std::unique_ptr<xyVoteRuntime> m_runtime;
    std::unique_ptr<xyVoteRuntime> m_endedRuntime;  // the window of the run before, deleted later
    SpecialVoteWindows m_specialVoteWindows{*this};
};

}  // namespace tallix::rirare
