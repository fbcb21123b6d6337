/*
 * Runs the quiz program from its command line to the job of its mode. QuizMain stores the command
 * line fields in the state, starts the controller, takes the presentation and then branches on the
 * mode. Display and insert load the set-up, fetch the names, score the votes and pass the score to
 * a replaceable callback. Steps that fail usually end the quiz themselves, so a caller that gets
 * false or nothing back just returns.
 */
#include "quiz/forms/Quiz.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/comms.h"
#include "platform/desk/Cursor.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/QuizMarkers.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/forms/QuizBoard.h"
#include "quiz/forms/QuizForm.h"
#include "quiz/forms/QuizOutputs.h"
#include "quiz/forms/QuizWizard.h"
#include "quiz/forms/frmLoading.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/resultstable/frmResultsTable.h"

#include <QApplication>
#include <QWidget>

namespace tallix::quiz {

namespace {
const QString kProgram = QStringLiteral("Quiz");
const QString kMessageTitle = QStringLiteral("tallix Quiz");

int slideShowCount(const ppt::Application &app)
{
    return app.isAttached() ? app.SlideShowWindows().Count() : 0;
}
}  // namespace

Quiz::Quiz()
    : setupforms::ProgramShell({kProgram, kMessageTitle, QStringLiteral("tallixmatrix"), QStringLiteral("TALLIX_QUIZ_DEBUG"),
          forms::TitleRules::Quiz},
          m_state)
{
    controllerWaitMs = 20000;
    showBoard = ShowQuizBoard;
    insertBoard = InsertQuizBoard;
    // The host's callbacks keep a reference to the quiz, which must therefore outlive the results
    // table.
    openResultsTable = [](Quiz &quiz) {
        results::ResultsHost host;
        host.presentationFolder = quiz.state().PresentationFolder;
        // Each call asks the controller anew, so it can block for up to namesWaitMs; without a
        // reply the table gets the single default participant.
        host.getNames = [&quiz] {
            quiz.GetNamesFromController();
            return quiz.state().Names;
        };
        host.endQuiz = [&quiz] { quiz.EndQuiz(); };
        host.sendCommand = [&quiz](const QString &command) { quiz.SendCommandtoController(command); };
        host.positionOverPowerPoint = [&quiz](QWidget *form) { quiz.PositionFormOverPowerPoint(form, true); };
        results::OpenResultsTable(host);
    };
    openSetup = OpenQuizSetup;
    openWizard = OpenQuizWizard;
}

Quiz::~Quiz() = default;

// ---- start-up -------------------------------------------------------------------------------

void Quiz::QuizMain(const QString &commandLine)
{
    if (!presentationProgramRuns())
        return;

    // The fields must be in the state before the first CheckPPTSlideNumber, which rebuilds the
    // command line from them to tell whether this is a display start.
    m_state.Fields = ParseCommandLine(commandLine);
    m_state.QuizFile = m_state.Fields.QuizFile();
    m_state.ModeText = m_state.Fields.ModeText();
    m_state.SlideField = m_state.Fields.SlideField();
    m_state.ExtraField = m_state.Fields.ExtraField();
    noteStartSlide();
    if (!CheckPPTSlideNumber())
        return;

    if (m_state.ModeText.toUpper() == QLatin1String("MAKE")) {
        // Offered only to a developer; the answer must be one of its words.
        const std::optional<QString> answer = debugPrompt
            ? prompt().inputBox(QStringLiteral("What type? Setup, Display, Insert, Export, ResultsTable, Print, PartSetup"),
                  QStringLiteral("Debug mode"),
                  QStringLiteral("ResultsTable"))
            : std::nullopt;
        const QString word = answer ? answer->toUpper() : QString();
        // One trailing blank is forgiven: "PRINT " is looked up as "PRINT", though ModeText keeps
        // the word as typed. A refused word leaves through exitProgram, because the presentation
        // has not been taken yet.
        if (!DebugModeWords().contains(word.endsWith(QLatin1Char(' ')) ? word.chopped(1) : word)) {
            if (exitProgram)
                exitProgram(0);
            return;
        }
        m_state.ModeText = word;
    }

    const ppt::Application app = ppt::Application::attach();
    if (!startControllerOfAddIn(app))
        return;
    closeEarlierInstance();
    // The show may have moved while the controller started, so the slide is checked again. The
    // presentation is taken only if that check passes.
    if (!CheckPPTSlideNumber() || !takePresentation())
        return;

    m_state.Settings = QuizSettings();
    // Works on the fields as given, or on the debug word typed above. The state keeps these raw
    // values until the presentation folder has been entered, and the resolved ones replace them
    // after that.
    const QuizStart start = ResolveQuizStart(QuizCommandLine{
        {m_state.QuizFile, m_state.ModeText, m_state.SlideField, m_state.ExtraField, QString()}, {}});
    ResetQuizLayoutArrays(m_state.Settings);

    if (!enterPresentationFolder(app)) {
        EndQuizOnSlide();
        return;
    }
    m_state.QuizFile = start.QuizFile;
    m_state.ModeText = start.ModeText;
    m_state.ModeWord = start.ModeWord;

    // Each mode returns from its own case, leaving the program ended or running on the events of a
    // window. Only a word that stands for no mode reaches the EndQuizOnSlide below.
    switch (ModeOfWord(m_state.ModeWord)) {
    case QuizMode::Display:
        displayRoad();
        return;
    case QuizMode::Insert:
        insertRoad();
        return;
    case QuizMode::ResultsTable:
        if (openResultsTable)
            openResultsTable(*this);
        else
            ModeNotAvailable(QStringLiteral("The results table"));
        return;
    case QuizMode::Setup:
        if (openSetup)
            openSetup(*this);
        else
            ModeNotAvailable(QStringLiteral("The quiz set-up"));
        return;
    case QuizMode::Wizard:
        if (openWizard)
            openWizard(*this);
        else
            ModeNotAvailable(QStringLiteral("The quiz wizard"));
        return;
    case QuizMode::Export:
        exportQuizResults(*this);
        return;
    case QuizMode::Print:
        // The printout counts votes by the settings, so the set-up file has to be loaded first.
        // Export does without this step.
        if (!loadSetup())
            return;
        GetNamesFromController();
        if (!m_ending)
            PrintQuizResults(*this);
        return;
    case QuizMode::PartSetup:
        SetUpParticipantList(*this);
        return;
    case QuizMode::None:
        break;
    }
    EndQuizOnSlide();
}

void Quiz::controllerNotStarted(const QString &why)
{
    Q_UNUSED(why);
    if (exitProgram)
        exitProgram(0);
}

bool Quiz::CheckPPTSlideNumber()
{
    // Once the quiz is ending, callers are told to stop without a second message or a second end.
    if (m_ending)
        return false;
    if (!IsDisplayStart(QuizCommandLine{
            {m_state.QuizFile, m_state.ModeText, m_state.SlideField, m_state.ExtraField, QString()}, {}}))
        return true;
    const ppt::Application app = ppt::Application::attach();
    // With no show running there is no slide to compare, so the start goes on; displayRoad reports
    // the missing show later.
    if (slideShowCount(app) < 1)
        return true;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    // A slide that could not be fetched has no error of its own to ask for, so a refused call is
    // put in its place; its empty description is filled from the error code below.
    const ppt::PptError error = slide.isValid() ? slide.lastError() : ppt::PptError{ppt::kErrRefused, QString()};
    if (error) {
        const QString description = error.description.isEmpty() ? ppt::describeError(error.code) : error.description;
        prompt().msgBox(QStringLiteral("Module: CheckPPTSlideNumber\r\n\r\nSource: Quiz\r\n\r\nError: %1\r\n%2"
                                       "\r\n\r\nAdditional Info: PPT.SlideShowWindows.Count = %3\r\n"
                                       "PPT.ActiveWindow.View.Type = %4")
                            .arg(error.code)
                            .arg(description)
                            .arg(slideShowCount(app))
                            .arg(app.ActiveWindow().ViewType()),
            Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Quiz Unexpected Error"));
        EndQuizOnSlide();
        return false;
    }
    // For a start on slide 4 with the show now on slide 5, the quiz ends here and the caller gets
    // false.
    if (slide.SlideIndex() != m_state.StartSlide) {
        EndQuizOnSlide();
        return false;
    }
    return true;
}

QString Quiz::setupFilePath() const
{
    // Blanks around the name are dropped before the search, so " round1.txt " finds round1.txt.
    return findFileNoCase(m_state.PresentationFolder, m_state.QuizFile.trimmed());
}

// Fills the state's settings from the set-up file. On false the message has been shown and the
// quiz ended, so callers only have to return.
bool Quiz::loadSetup()
{
    // The set-up file is a file of the presentation folder, named bare.
    if (!isBareFileName(m_state.QuizFile)) {
        prompt().msgBox(QStringLiteral("Could not find ") + m_state.QuizFile, Msg::OkOnly, kMessageTitle);
        EndQuizOnSlide();
        return false;
    }
    const QuizSetupLoad load = LoadQuizSetup(setupFilePath(), m_state.PresentationFolder, m_state.Settings);
    if (load.problem) {
        prompt().msgBox(*load.problem, Msg::OkOnly | Msg::Exclamation, kMessageTitle);
        EndQuizOnSlide();
        return false;
    }
    return true;
}

void Quiz::displayRoad()
{
    if (slideShowCount(ppt::Application::attach()) < 1) {
        prompt().msgBox(QStringLiteral("Slide Show not running"), Msg::OkOnly | Msg::Exclamation, kMessageTitle);
        EndQuizOnSlide();
        return;
    }
    GetNamesFromController();
    // The ending test comes first, so that no set-up is loaded, and no message shown, for a quiz
    // that ended during the wait for names.
    if (m_ending || !loadSetup())
        return;
    WriteQuizActiveMarker(m_state.BaseFolder);
    // Must follow loadSetup, which fills in the settings, and come before the board is drawn from
    // the changed area.
    MoveBoardBelowCaption(m_state.Settings.Area);
    std::optional<QuizScore> score = ScoreQuiz();
    if (!score)
        return;
    m_windows->FindPowerPointWindows();
    if (showBoard)
        showBoard(*this, *score, m_state.Settings);
}

void Quiz::insertRoad()
{
    if (!loadSetup())
        return;
    // Tested before the names are fetched and the votes scored, so that an unavailable insert
    // costs neither the wait nor the scoring.
    if (!insertBoard) {
        ModeNotAvailable(QStringLiteral("Pasting the leader board into a slide"));
        return;
    }
    MoveBoardBelowCaption(m_state.Settings.Area);
    GetNamesFromController();
    std::optional<QuizScore> score = ScoreQuiz();
    if (!score)
        return;
    insertBoard(*this, *score, m_state.Settings, m_state.SlideField);
}

// ---- scoring --------------------------------------------------------------------------------

std::optional<QuizScore> Quiz::ScoreQuiz()
{
    // The progress window is made only when the scoring calls setUp. Deleting it in finish turns
    // the QPointer null, so later steps are ignored and a further setUp makes a new window.
    ScoreProgress progress;
    progress.setUp = [this](qint64 steps) {
        if (!m_progress)
            m_progress = new frmLoading([this](bool enable) { ShowPowerPointWindows(enable); });
        m_progress->SetUpProgressBar(steps);
    };
    progress.increment = [this] {
        if (m_progress)
            m_progress->IncrementProgressBar();
    };
    progress.finish = [this] {
        delete m_progress.data();
    };
    // The namespace has to be spelled out: a plain ScoreQuiz would find this member function
    // instead of the free one.
    QuizScore score = quiz::ScoreQuiz(m_state.PresentationFolder, m_state.Settings, progress);
    if (!score.resultsFound) {
        prompt().msgBox(QStringLiteral("Could not find voting results"), Msg::OkOnly, kProgram);
        EndQuizOnSlide();
        return std::nullopt;
    }
    if (m_state.ModeWord != QLatin1String("INSERT")) {
        // A refused append is only reported. The score is still returned, so the leader board can
        // be shown although the results were not stored.
        if (const std::optional<QString> refused
            = AppendQuizResults(m_state.PresentationFolder, m_state.QuizFile, score))
            prompt().msgBox(*refused, Msg::OkOnly, kProgram);
    }
    return score;
}

// ---- the way out ----------------------------------------------------------------------------

std::optional<QString> Quiz::finishCommand()
{
    // With OnFinish 1 and slide 7 shown the command is "NextSlide,7"; when no slide number can be
    // had it is "NextSlide,0".
    if (m_state.ModeText.toUpper() != QLatin1String("RESULTSTABLE") && m_state.Settings.OnFinish == 1)
        return QStringLiteral("NextSlide,") + QString::number(showSlideNumber().value_or(0));
    return std::nullopt;
}

bool Quiz::bringsShowForward() const
{
    return m_state.ModeText.toUpper() == QLatin1String("DISPLAY");
}

// ---- windows and cursor ---------------------------------------------------------------------

bool Quiz::FitChartWindow(QWidget *window, float top, float left, float height, float width)
{
    return m_windows->FitChartWindow(window, top, left, height, width);
}

void Quiz::TrapCursorInForm(QWidget *form)
{
    if (!form)
        return;
    const QRect r = form->frameGeometry();
    // The cursor is put 10 pixels inside the bottom right corner before it is confined. For a 200
    // by 100 frame at (0, 0), right() is 199 and bottom() is 99, which gives (189, 89).
    desk::setCursorPos(QPoint(r.right() - 10, r.bottom() - 10));
    forms::HideMouseCursor();
    desk::confineCursor(r);
}

// ---- the controller -------------------------------------------------------------------------

void Quiz::setUpLink(forms::comms &link)
{
    // Takes in a names reply whenever the link's text changes, also one that arrives after
    // GetNamesFromController has stopped waiting. Other texts leave the names alone.
    link.dataChanged = [this](const QString &text) {
        if (IsNamesReply(text))
            m_state.Names = ParseNamesReply(text);
    };
}

bool Quiz::firstLinkMade() const
{
    return m_comms->txt_data()->linkMode() != dde::LinkMode::None;
}

void Quiz::GetNamesFromController()
{
    // The default participant "1" on keypad 1 is set first, so the list is not empty when the link
    // fails or no reply comes in time.
    m_state.Names = {ParticipantName{QStringLiteral("1"), 1, 1}};
    if (!LoadComms())
        return;
    // The old text is cleared before the command is sent; an earlier reply still standing there
    // would end the wait at once with outdated names.
    m_comms->txt_data()->setText(QString());
    SendCommandtoController(QStringLiteral("GetNames"));
    waitUntil([this] { return m_comms && IsNamesReply(m_comms->txt_data()->text()); }, namesWaitMs, 20);
    // Tested again because the wait can also end by running out of time, and the link may have
    // gone meanwhile.
    if (m_comms && IsNamesReply(m_comms->txt_data()->text()))
        m_state.Names = ParseNamesReply(m_comms->txt_data()->text());
    SortNamesByKeypad(m_state.Names);
}

}  // namespace tallix::quiz
