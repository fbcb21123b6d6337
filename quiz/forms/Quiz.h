#pragma once

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"
#include "quiz/QuizCommandLine.h"
#include "quiz/QuizScoring.h"
#include "quiz/QuizSettings.h"
#include "quiz/QuizSources.h"
#include "quiz/forms/frmLoading.h"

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

namespace tallix::quiz {

// The start-up state every part of the program reads.
struct QuizState
{
    QString BaseFolder;  // the install folder, ending in "/"
    QString PresentationFolder;  // without a trailing "/"
    QString QuizFile;
    QString ModeText;
    QString SlideField;
    QString ExtraField;
    QString ModeWord;
    QuizCommandLine Fields;  // as the command line gave them
    int StartSlide = 0;
    bool ChartFade = false;
    QuizSettings Settings;
    NamesList Names;
};

// The quiz program: the start routine, the window and cursor services of its forms, the link to
// the controller and the one way out. One per process; forms get it by reference.
class Quiz : public QObject
{
    Q_OBJECT

public:
    Quiz();
    ~Quiz() override;

    QuizState &state() { return m_state; }
    const QuizState &state() const { return m_state; }

    // Start-up and the mode's job. Returns when the program runs on a window's events or has
    // ended.
    void QuizMain(const QString &commandLine);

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
    void ShowPowerPointWindows(bool enable);
    bool FitChartWindow(QWidget *window, float top, float left, float height, float width);
    void PositionFormOverPowerPoint(QWidget *form, bool show);
    void TrapCursorInForm(QWidget *form);
    void ParkCursorOnWindow();
    void ReleaseCursor();
    void HideAllForms();
    // The start-up guard: ends the quiz (staying on the slide) when a display start finds the show
    // on another slide than the one it started on. False when it ended.
    bool CheckPPTSlideNumber();

    // ---- the controller ----
    forms::comms *link() const { return m_comms; }
    // Loads the link form once (it opens the conversation, starting the controller if needed).
    // False when the link could not be made (the user has been told).
    bool LoadComms();
    void SendCommandtoController(const QString &command);
    // Asks the controller for the participant names (8 s at most) into the state's names.
    void GetNamesFromController();

    // ---- scoring ----
    // Scores the quiz of the settings, with the progress window for a long pass, and appends to
    // quiz.txt (not for INSERT). Without votes.rec: "Could not find voting results" and the end.
    std::optional<QuizScore> ScoreQuiz();

    // ---- what the program is wired to (tests replace them) ----
    // Ends the process; never returns in the program.
    std::function<void(int)> exitProgram;
    // The leader board over the show: the ranked quiz and the settings it is drawn with.
    std::function<void(Quiz &, const QuizScore &, QuizSettings &)> showBoard;
    // Windows of later modes; empty ones report that the mode is not available.
    std::function<void(Quiz &)> openResultsTable;
    std::function<void(Quiz &)> openSetup;
    std::function<void(Quiz &)> openWizard;
    // The leader board pasted into the slide the command line names.
    std::function<void(Quiz &, const QuizScore &, QuizSettings &, const QString &slideField)> insertBoard;
    // How long a controller started here, and a names reply, are waited for.
    int controllerWaitMs = 20000;
    int namesWaitMs = 8000;
    // Whether the debug prompt of the MAKE mode is offered.
    bool debugPrompt = false;

private:
    bool startController();
    void closeEarlierInstance();
    void displayRoad();
    void insertRoad();
    // The board's top moved down by a window caption's height, as the board was always placed.
    void moveBoardBelowCaption();
    QString setupFilePath() const;
    bool loadSetup();
    std::optional<int> showSlideNumber() const;

    QuizState m_state;
    std::unique_ptr<forms::PowerPointWindows> m_windows;
    QPointer<forms::comms> m_comms;
    std::unique_ptr<forms::ProgramInstance> m_instance;
    QPointer<frmLoading> m_progress;
    bool m_ending = false;
    QString m_lastCommand;
    bool m_presentationTaken = false;
};

}  // namespace tallix::quiz
