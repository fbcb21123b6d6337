#pragma once

// What the quiz and the team quiz programs share around their modes: the controller's start and
// link, the presentation taken and given back, the earlier instance closed, and the one way out.

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/QuizCommandLine.h"
#include "quiz/QuizSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallix::forms {
class ProgramInstance;
}

namespace tallix::setupforms {

// The start-up state both programs read.
struct ShellState
{
    QString BaseFolder;  // the install folder, ending in "/"
    QString PresentationFolder;  // without a trailing "/"
    QString ModeText;
    quiz::QuizCommandLine Fields;  // as the command line gave them
    int StartSlide = 0;
    bool ChartFade = false;
};

// What tells the two programs apart in the shared steps.
struct ShellNames
{
    QString program;  // "Quiz", "Team": the controller's start and the running instance
    QString messageTitle;  // of the program's own messages
    QString linkTitle;  // of the controller link's messages
    QString debugVariable;  // set to 1, it offers the debug prompt
    forms::TitleRules titleRules = forms::TitleRules::Quiz;
};

class ProgramShell : public QObject
{
    Q_OBJECT

public:
    ~ProgramShell() override;

    // ---- the way out ----
    // Gives the presentation back (windows, pointer, cursor), hides the forms, removes
    // quizActive.txt, asks the controller for the next slide when the quiz goes on, and ends
    // the program. Every end after the start has taken the presentation comes through here.
    void EndQuiz();
    // The same without moving the show on (failures, a presenter's stay key, a newer start).
    void EndQuizOnSlide();
    // Gives the presentation back and starts the quick question of the add-in instead.
    void HandOverToFlashpoll();
    bool ending() const { return m_ending; }
    // A command the end sends the controller once the presentation is given back (what it
    // starts next may take the presentation in its turn).
    void setLastCommand(const QString &command) { m_lastCommand = command; }
    // A mode whose window this build does not hold: the presenter is told, the program ends.
    void ModeNotAvailable(const QString &what);

    // ---- the presentation's windows and the cursor ----
    forms::PowerPointWindows &powerPointWindows() { return *m_windows; }
    bool WindowExists(const QString &pattern);
    // Only what this start took is given back; once ended, nothing takes it again.
    void ShowPowerPointWindows(bool enable);
    // Centres a form over the presentation's main window (and shows it).
    void PositionFormOverPowerPoint(QWidget *form, bool show);
    void ParkCursorOnWindow();
    void ReleaseCursor();
    void HideAllForms();

    // ---- the controller ----
    forms::comms *link() const { return m_comms; }
    // Loads the link form once (it opens the conversation, starting the controller if needed).
    // False when the link could not be made (the user has been told).
    bool LoadComms();
    // Only a controller that is up is told: the end never starts one.
    void SendCommandtoController(const QString &command);

    // The start-up guard: false, the start having ended, when it may not go on (a display start
    // that finds the show on another slide than its own).
    virtual bool CheckPPTSlideNumber() = 0;

    // Ends the process; never returns in the program.
    std::function<void(int)> exitProgram;
    // How long a controller started here is waited for.
    int controllerWaitMs = forms::link_timing::kControllerStartMs;
    // Whether the debug prompt of the MAKE mode is offered.
    bool debugPrompt = false;

protected:
    // state: the program's own, which it constructs after the shell.
    ProgramShell(ShellNames names, ShellState &state);

    // The settings' "On finishing" field.
    virtual qint16 &onFinish() = 0;
    // The controller could not be started or reached (why, for a report); the presenter has
    // been told where there was something to tell.
    virtual void controllerNotStarted(const QString &why) = 0;
    // The command that moves the show on at the end, if any.
    virtual std::optional<QString> finishCommand() = 0;
    // Whether the end brings the presentation's windows to the front.
    virtual bool bringsShowForward() const = 0;
    // Whether the end parks the cursor on the show before releasing it.
    virtual bool parksCursorAtEnd() const { return false; }
    // Before the presentation is given back, and just after (at the end only).
    virtual void beforeGiveBack() {}
    virtual void afterGiveBack() {}
    // The link form before it loads, and whether its first load made the link.
    virtual void setUpLink(forms::comms &link) { Q_UNUSED(link); }
    virtual bool firstLinkMade() const;

    // The slide the show shows; nothing when no show runs or it cannot be read.
    std::optional<int> showSlideNumber() const;

    // ---- the start-up's steps; each false when the start has ended ----
    // The program ends at once when no presentation program runs.
    bool presentationProgramRuns();
    // The slide the start belongs to: the command line's, else the one the show shows.
    void noteStartSlide();
    // The add-in's folder as the base folder, the controller started when it is not running, then
    // the start-up guard.
    bool startControllerOfAddIn(const ppt::Application &app);
    // From here on the presentation is taken (every end gives it back); then the controller link,
    // the start-up guard before and after it.
    bool takePresentation();
    // Starts the controller when it is not running; false when it did not come (handled).
    bool startController();
    // Asks an earlier instance to close; asked in its turn, this one ends staying on the slide.
    void closeEarlierInstance();
    // The add-in's folder (ending in "/"), else the install folder.
    static QString AddInFolder(const ppt::Application &app);
    // Makes the active presentation's folder the current one and the state's; false when the
    // presentation has none or it cannot be entered.
    bool enterPresentationFolder(const ppt::Application &app);
    // The board's top moved down by a window caption's height, as the board was always placed;
    // the bottom-centre and centre pairs stay as they are (moved, they would be read as fractions).
    static void MoveBoardBelowCaption(quiz::DisplayArea &area);

    // The presentation given back, the forms hidden and the cursor let go, quizActive.txt removed.
    void giveBack(bool atEnd);

    ShellState &shellState() { return m_shellState; }

    const ShellNames m_names;
    ShellState &m_shellState;
    std::unique_ptr<forms::PowerPointWindows> m_windows;
    QPointer<forms::comms> m_comms;
    std::unique_ptr<forms::ProgramInstance> m_instance;
    bool m_ending = false;
    bool m_presentationTaken = false;
    QString m_lastCommand;
};

}  // namespace tallix::setupforms
