#pragma once

#include "quiz/QuizCommandLine.h"
#include "quiz/QuizScoring.h"
#include "quiz/QuizSettings.h"
#include "quiz/QuizSources.h"
#include "quiz/forms/frmLoading.h"
#include "quiz/setupforms/ProgramShell.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tallix::quiz {

// The start-up state every part of the program reads.
struct QuizState : setupforms::ShellState
{
    QString QuizFile;
    QString SlideField;
    QString ExtraField;
    QString ModeWord;
    QuizSettings Settings;
    NamesList Names;
};

// The quiz program: the start routine, the window and cursor services of its forms, the link to
// the controller and the one way out. One per process; forms get it by reference.
class Quiz : public setupforms::ProgramShell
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

    // ---- the presentation's windows and the cursor ----
    bool FitChartWindow(QWidget *window, float top, float left, float height, float width);
    void TrapCursorInForm(QWidget *form);
    // The start-up guard: ends the quiz (staying on the slide) when a display start finds the show
    // on another slide than the one it started on. False when it ended.
    bool CheckPPTSlideNumber() override;

    // ---- the controller ----
    // Asks the controller for the participant names (8 s at most) into the state's names.
    void GetNamesFromController();

    // ---- scoring ----
    // Scores the quiz of the settings, with the progress window for a long pass, and appends to
    // quiz.txt (not for INSERT). Without votes.rec: "Could not find voting results" and the end.
    std::optional<QuizScore> ScoreQuiz();

    // ---- what the program is wired to (tests replace them) ----
    // The leader board over the show: the ranked quiz and the settings it is drawn with.
    std::function<void(Quiz &, const QuizScore &, QuizSettings &)> showBoard;
    // Windows of later modes; empty ones report that the mode is not available.
    std::function<void(Quiz &)> openResultsTable;
    std::function<void(Quiz &)> openSetup;
    std::function<void(Quiz &)> openWizard;
    // The leader board pasted into the slide the command line names.
    std::function<void(Quiz &, const QuizScore &, QuizSettings &, const QString &slideField)> insertBoard;
    // How long a names reply is waited for.
    int namesWaitMs = 8000;

protected:
    // The link also carries the names replies.
    void setUpLink(forms::comms &link) override;
    bool firstLinkMade() const override;
    // Before the presentation is taken the program simply ends.
    void controllerNotStarted(const QString &why) override;
    qint16 &onFinish() override { return m_state.Settings.OnFinish; }
    // "NextSlide,<slide shown>" after any mode but the results table, when the quiz goes on.
    std::optional<QString> finishCommand() override;
    // A display start brings the show forward and parks the cursor on it.
    bool bringsShowForward() const override;
    bool parksCursorAtEnd() const override { return true; }

private:
    void displayRoad();
    void insertRoad();
    QString setupFilePath() const;
    bool loadSetup();

    QuizState m_state;
    QPointer<frmLoading> m_progress;
};

}  // namespace tallix::quiz
