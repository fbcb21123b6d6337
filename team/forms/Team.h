#pragma once

#include "quiz/QuizCommandLine.h"
#include "quiz/setupforms/ProgramShell.h"
#include "team/TeamScoring.h"
#include "team/TeamSetupFile.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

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
struct TeamState : setupforms::ShellState
{
    QString SetupFileName;
    QString CommandLine;  // as the program was started
    TeamQuizSettings Settings;
};

// The team quiz program: the start routine, the link to the controller and the one way out.
class Team : public setupforms::ProgramShell
{
    Q_OBJECT

public:
    Team();
    ~Team() override;

    TeamState &state() { return m_state; }

    void TeamMain(const QString &commandLine);

    // Takes the "Calculating Results" notice down, if the scoring put it up.
    void UnloadCalculating();
    bool CheckPPTSlideNumber() override;

    // How long a start waits while the presentation program is busy with a question of its own.
    int presentationBusyWaitMs = 30000;

protected:
    qint16 &onFinish() override { return m_state.Settings.OnFinish; }
    // Noted for INSERT; the program ends staying on the slide.
    void controllerNotStarted(const QString &why) override;
    // "NextSlide" after a display, when the quiz goes on.
    std::optional<QString> finishCommand() override;
    bool bringsShowForward() const override;
    // The calculating notice comes down first.
    void beforeGiveBack() override { UnloadCalculating(); }
    // INSERT: tallyout waits for the marker, so every end writes it.
    void afterGiveBack() override;

private:
    bool loadSetup();
    std::optional<TeamScore> scoreTeams(bool writeScores);
    void displayRoad();
    void insertRoad();
    // Waits while the presentation program answers every request as busy (a dialog of its own
    // is up); false, after telling the presenter, when it stays busy.
    bool waitWhilePresentationBusy();
    // Why the board was not pasted (INSERT).
    void noteInsertFailure(const QString &why);

    TeamState m_state;
    std::unique_ptr<frm_Calculating> m_calculating;
    QString m_insertFailure;
    bool m_insertMarkerWritten = false;
};

}  // namespace tallix::team
