#pragma once

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"
#include "quiz/QuizCommandLine.h"
#include "team/TeamScoring.h"
#include "team/TeamSetupFile.h"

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

namespace tallix::team {

class frm_Calculating;

// The modes of a start.
enum class TeamMode { None, Setup, Wizard, Display, Insert, Export };
TeamMode TeamModeOfWord(const QString &word);

// The start-up's choice of set-up file and mode: DISPLAY alone runs team.cfg; an empty mode
// takes the first field; WIZARD as the mode makes it the set-up file's name as well.
struct TeamStart
{
    QString SetupFileName;
    QString ModeText;
};
TeamStart ResolveTeamStart(const quiz::QuizCommandLine &line);

// The start-up state every part of the program reads.
struct TeamState
{
    QString BaseFolder;  // the install folder, ending in "/"
    QString PresentationFolder;  // without a trailing "/"
    QString SetupFileName;
    QString ModeText;
    quiz::QuizCommandLine Fields;
    QString CommandLine;  // as the program was started
    int StartSlide = 0;
    bool ChartFade = false;
    TeamQuizSettings Settings;
};

// The team quiz program: the start routine, the link to the controller and the one way out.
class Team : public QObject
{
    Q_OBJECT

public:
    Team();
    ~Team() override;

    TeamState &state() { return m_state; }

    void TeamMain(const QString &commandLine);

    // ---- the way out ----
    // Gives the presentation back, hides the forms, removes quizActive.txt, tells the controller
    // "NextSlide" after a display when the quiz goes on, and ends the program. Every end after
    // the start has taken the presentation comes through here.
    void EndQuiz();
    void EndQuizOnSlide();
    // Gives the presentation back and starts the quick question of the add-in instead.
    void HandOverToFlashpoll();
    void ModeNotAvailable(const QString &what);
    // A command the end sends the controller once the presentation is given back (what it
    // starts next may take the presentation in its turn).
    void setLastCommand(const QString &command) { m_lastCommand = command; }
    bool ending() const { return m_ending; }

    void ShowPowerPointWindows(bool enable);
    // Takes the "Calculating Results" notice down, if the scoring put it up.
    void UnloadCalculating();
    // Centres a set-up form over the presentation's main window (and shows it).
    void PositionFormOverPowerPoint(QWidget *form, bool show);
    bool CheckPPTSlideNumber();
    void SendCommandtoController(const QString &command);

    // Ends the process; never returns in the program.
    std::function<void(int)> exitProgram;
    int controllerWaitMs = forms::link_timing::kControllerStartMs;
    // How long a start waits while the presentation program is busy with a question of its own.
    int presentationBusyWaitMs = 30000;
    bool debugPrompt = false;

private:
    bool startController();
    bool LoadComms();
    void closeEarlierInstance();
    bool loadSetup();
    std::optional<TeamScore> scoreTeams(bool writeScores);
    void displayRoad();
    void insertRoad();
    void moveBoardBelowCaption();
    std::optional<int> showSlideNumber() const;
    // Waits while the presentation program answers every request as busy (a dialog of its own
    // is up); false, after telling the presenter, when it stays busy.
    bool waitWhilePresentationBusy();

    TeamState m_state;
    std::unique_ptr<forms::PowerPointWindows> m_windows;
    QPointer<forms::comms> m_comms;
    std::unique_ptr<forms::ProgramInstance> m_instance;
    bool m_ending = false;
    bool m_presentationTaken = false;
    std::unique_ptr<frm_Calculating> m_calculating;
    // INSERT: tallyout waits for the marker, so every end writes it; why the board was not pasted.
    void noteInsertFailure(const QString &why);
    QString m_insertFailure;
    bool m_insertMarkerWritten = false;
    QString m_lastCommand;
};

}  // namespace tallix::team
