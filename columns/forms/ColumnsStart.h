#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallix::columns {

struct ColumnsState;
class VoteSetup;

// The window a start mode opens, other than the vote editor: it is created, not yet shown, and
// ends Columns itself when it closes. Null when it cannot be opened.
using ModeFormFactory = std::function<QWidget *(ColumnsState &state, const QString &mode)>;

// The forms of the modes "FLASHPOLL", "WIZARD", "CONVERTSLIDE" and "IMPORT", registered by the
// libraries that build them (mode word upper case). A mode without a form ends Columns with a
// message.
void registerModeForm(const QString &mode, ModeFormFactory factory);
ModeFormFactory modeForm(const QString &mode);

// What the start routine asks of the desk, the presentation program and the controller. The
// program uses the real ones; tests put in their own.
struct StartEnvironment
{
    // A visible top-level window whose title is Like the pattern (case ignored).
    std::function<bool(const QString &pattern)> windowExists;
    // True when this process now holds Columns' one-instance lock.
    std::function<bool()> takeInstanceLock;
    struct Presentation
    {
        QString installFolder;  // ends in "/"
        QString presentationFolder;
    };
    // Attaches to the running presentation program: the add-in's folder and the active
    // presentation's folder; nothing when either is missing.
    std::function<std::optional<Presentation>()> attach;
    // Starts a program of the install folder without arguments.
    std::function<bool(const QString &program)> startProgram;
    // Opens and checks the link to the controller, starting the controller when missing.
    std::function<void()> checkControllerLink;
    // Ends every running slide show.
    std::function<void()> endSlideShows;
    // Fills the chart colours and font of a new vote from the presentation.
    std::function<void(ColumnsState &)> presentationColours;
    // Enables or disables the presentation program's windows.
    std::function<void(bool enable)> enablePowerPointWindows;
    // Centres a form over the presentation program's main window.
    std::function<void(QWidget *form)> centreForm;
    // The slide show's current slide index; nothing when no show runs.
    std::function<std::optional<int>()> showSlideIndex;
    // Time-outs of the waits for the launcher and the controller.
    int launcherWaitMs = 60000;
    int controllerWaitMs = 30000;

    // The running system's environment.
    static StartEnvironment system();
};

// Columns' start routine: reads the command line, makes sure the presentation program and the
// controller run, gives the vote the defaults of a new vote and opens the window of the mode.
// Every way out ends through end(), which gives the presentation program's windows back and
// deletes the editor's marker file.
class ColumnsStart : public QObject
{
    Q_OBJECT

public:
    ColumnsStart(ColumnsState &state, StartEnvironment environment);
    ~ColumnsStart() override;

    // Runs the start; true when a window opened and now drives the process.
    bool Main(const QString &commandLine);

    // The window the start opened.
    QWidget *openedForm() const { return m_form; }
    VoteSetup *voteSetup() const;

    // The debug prompt of "MAKE": offered in a debug build or with the setting "DEBUG PROMPT"
    // of the [COLUMNS] section of tlx.ini; tests may switch it.
    bool debugPromptAllowed = false;

    // Gives the presentation program back and ends the process (tests replace the ends). A
    // start that took nothing yet (no presentation program, another Columns running) leaves
    // quietly: the windows and the marker may be another instance's.
    void end(int code = 0);
    std::function<void(int code)> exitProcess;
    std::function<void(int code)> leaveQuietly;

private:
    bool ensureController();
    void newVoteDefaults();
    bool dispatch();
    bool openModeForm(const QString &mode);
    bool openVoteSetup();
    void showFaded(QWidget *form, bool centre);

    ColumnsState &m_state;
    StartEnvironment m_env;
    QPointer<QWidget> m_form;
    std::unique_ptr<VoteSetup> m_setup;
    bool m_windowsDisabled = false;
    bool m_ownsMarker = false;
};

}  // namespace tallix::columns
