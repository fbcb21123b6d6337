#include "quiz/forms/Quiz.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "common/forms/ProgramStart.h"
#include "common/forms/comms.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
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
#include <QDir>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tallix::quiz {

namespace {
const QString kProgram = QStringLiteral("Quiz");
const QString kMessageTitle = QStringLiteral("tallix Quiz");
const QString kNoLink = QStringLiteral("No link with voting control utility");
const QString kLinkTitle = QStringLiteral("tallixmatrix");
// How long an earlier Quiz is asked to close.
constexpr int kEarlierInstanceWaitMs = 1000;
// Events let run after the last command to the controller, before the process ends.
constexpr int kEndPassMs = 100;
// The board window's top is moved down by a caption's height, as the board was always placed.
constexpr int kCaptionPixels = 22;

int slideShowCount(const ppt::Application &app)
{
    return app.isAttached() ? app.SlideShowWindows().Count() : 0;
}
}  // namespace

Quiz::Quiz()
    : m_windows(std::make_unique<forms::PowerPointWindows>(forms::TitleRules::Quiz))
{
    exitProgram = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    showBoard = ShowQuizBoard;
    insertBoard = InsertQuizBoard;
    openResultsTable = [](Quiz &quiz) {
        results::ResultsHost host;
        host.presentationFolder = quiz.state().PresentationFolder;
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
#ifndef NDEBUG
    debugPrompt = true;
#endif
    if (qEnvironmentVariableIntValue("TALLIX_QUIZ_DEBUG") == 1)
        debugPrompt = true;
}

Quiz::~Quiz() = default;

// ---- start-up -------------------------------------------------------------------------------

std::optional<int> Quiz::showSlideNumber() const
{
    const ppt::Application app = ppt::Application::attach();
    if (slideShowCount(app) < 1)
        return std::nullopt;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    if (!slide.isValid() || slide.lastError())
        return std::nullopt;
    return slide.SlideIndex();
}

void Quiz::QuizMain(const QString &commandLine)
{
    m_windows->Forget();
    if (!WindowExists(QStringLiteral("*powerpoint*"))) {
        if (exitProgram)
            exitProgram(0);
        return;
    }

    m_state.Fields = ParseCommandLine(commandLine);
    m_state.QuizFile = m_state.Fields.QuizFile();
    m_state.ModeText = m_state.Fields.ModeText();
    m_state.SlideField = m_state.Fields.SlideField();
    m_state.ExtraField = m_state.Fields.ExtraField();
    if (m_state.Fields.startSlide)
        m_state.StartSlide = *m_state.Fields.startSlide;
    else if (const std::optional<int> shown = showSlideNumber())
        m_state.StartSlide = *shown;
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
        if (!DebugModeWords().contains(word.endsWith(QLatin1Char(' ')) ? word.chopped(1) : word)) {
            if (exitProgram)
                exitProgram(0);
            return;
        }
        m_state.ModeText = word;
    }

    const ppt::Application app = ppt::Application::attach();
    const ppt::AddIn addIn = app.isAttached() ? app.AddIns(QStringLiteral("tallix")) : ppt::AddIn();
    const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
    m_state.BaseFolder = addInPath.isEmpty() ? tallix::installFolder()
        : addInPath.endsWith(QLatin1Char('/'))  ? addInPath
                                                : addInPath + QLatin1Char('/');

    if (!startController())
        return;
    if (!CheckPPTSlideNumber())
        return;
    closeEarlierInstance();
    if (!CheckPPTSlideNumber())
        return;
    m_state.ChartFade = ReadChartFadeOption(m_state.BaseFolder);

    // From here on the presentation is taken: every end gives it back.
    m_presentationTaken = true;
    ShowPowerPointWindows(false);
    if (!CheckPPTSlideNumber())
        return;
    if (!LoadComms()) {
        EndQuizOnSlide();
        return;
    }
    if (!CheckPPTSlideNumber())
        return;

    m_state.Settings = QuizSettings();
    const QuizStart start = ResolveQuizStart(QuizCommandLine{
        {m_state.QuizFile, m_state.ModeText, m_state.SlideField, m_state.ExtraField, QString()}, {}});
    ResetQuizLayoutArrays(m_state.Settings);

    const ppt::Presentation presentation = app.ActivePresentation();
    const QString presentationPath = presentation.isValid() ? presentation.Path() : QString();
    if (presentationPath.isEmpty() || !QDir::setCurrent(presentationPath)) {
        EndQuizOnSlide();
        return;
    }
    m_state.PresentationFolder = QDir::currentPath();
    while (m_state.PresentationFolder.size() > 1 && m_state.PresentationFolder.endsWith(QLatin1Char('/')))
        m_state.PresentationFolder.chop(1);
    m_state.QuizFile = start.QuizFile;
    m_state.ModeText = start.ModeText;
    m_state.ModeWord = start.ModeWord;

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

bool Quiz::startController()
{
    switch (forms::StartController(m_state.BaseFolder, QString(), controllerWaitMs, kProgram)) {
    case forms::ControllerStart::Running:
        return true;
    case forms::ControllerStart::StartFailed:
    case forms::ControllerStart::NotUp:
        prompt().msgBox(kNoLink, Msg::OkOnly | Msg::Critical, kLinkTitle);
        break;
    case forms::ControllerStart::NotInstalled:
        break;
    }
    if (exitProgram)
        exitProgram(0);
    return false;
}

void Quiz::closeEarlierInstance()
{
    // Asked to close (a newer start replacing this one), the program ends staying on the slide.
    if (!m_instance)
        m_instance = std::make_unique<forms::ProgramInstance>(kProgram, QStringLiteral("QuizProgram"), [this] {
            EndQuizOnSlide();
        });
    m_instance->takeOver(QStringLiteral("Quiz2"), kEarlierInstanceWaitMs);
}

bool Quiz::CheckPPTSlideNumber()
{
    if (m_ending)
        return false;
    if (!IsDisplayStart(QuizCommandLine{
            {m_state.QuizFile, m_state.ModeText, m_state.SlideField, m_state.ExtraField, QString()}, {}}))
        return true;
    const ppt::Application app = ppt::Application::attach();
    if (slideShowCount(app) < 1)
        return true;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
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
    if (slide.SlideIndex() != m_state.StartSlide) {
        EndQuizOnSlide();
        return false;
    }
    return true;
}

QString Quiz::setupFilePath() const
{
    return findFileNoCase(m_state.PresentationFolder, m_state.QuizFile.trimmed());
}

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
    if (m_ending || !loadSetup())
        return;
    WriteQuizActiveMarker(m_state.BaseFolder);
    moveBoardBelowCaption();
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
    if (!insertBoard) {
        ModeNotAvailable(QStringLiteral("Pasting the leader board into a slide"));
        return;
    }
    moveBoardBelowCaption();
    GetNamesFromController();
    std::optional<QuizScore> score = ScoreQuiz();
    if (!score)
        return;
    insertBoard(*this, *score, m_state.Settings, m_state.SlideField);
}

void Quiz::moveBoardBelowCaption()
{
    // The bottom-centre and centre pairs stay as they are: moved, they would be read as fractions.
    DisplayArea &area = m_state.Settings.Area;
    const bool namedPlace = (area.Top == -1 && area.Left == -1) || (area.Top == -2 && area.Left == -2);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!namedPlace && screen && screen->geometry().height() > 0)
        area.Top += float(kCaptionPixels) / float(screen->geometry().height());
}

void Quiz::ModeNotAvailable(const QString &what)
{
    prompt().msgBox(what + QStringLiteral(" is not available in this build."),
        Msg::OkOnly | Msg::Information,
        kMessageTitle);
    EndQuizOnSlide();
}

// ---- scoring --------------------------------------------------------------------------------

std::optional<QuizScore> Quiz::ScoreQuiz()
{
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
    QuizScore score = quiz::ScoreQuiz(m_state.PresentationFolder, m_state.Settings, progress);
    if (!score.resultsFound) {
        prompt().msgBox(QStringLiteral("Could not find voting results"), Msg::OkOnly, kProgram);
        EndQuizOnSlide();
        return std::nullopt;
    }
    if (m_state.ModeWord != QLatin1String("INSERT")) {
        if (const std::optional<QString> refused
            = AppendQuizResults(m_state.PresentationFolder, m_state.QuizFile, score))
            prompt().msgBox(*refused, Msg::OkOnly, kProgram);
    }
    return score;
}

// ---- the way out ----------------------------------------------------------------------------

void Quiz::EndQuizOnSlide()
{
    m_state.Settings.OnFinish = 0;
    EndQuiz();
}

void Quiz::EndQuiz()
{
    if (m_ending)
        return;
    m_ending = true;
    ShowPowerPointWindows(true);
    leaderboard::GiveBackPresentation();
    if (m_state.ModeText.toUpper() == QLatin1String("DISPLAY")) {
        desk::activateWindow(QStringLiteral("PowerPoint"));
        desk::activateWindow(QStringLiteral("PowerPoint Slide Show"));
    }
    ParkCursorOnWindow();
    ReleaseCursor();
    HideAllForms();
    if (!m_state.BaseFolder.isEmpty())
        DeleteQuizActiveMarker(m_state.BaseFolder);
    if (m_state.ModeText.toUpper() != QLatin1String("RESULTSTABLE") && m_state.Settings.OnFinish == 1)
        SendCommandtoController(QStringLiteral("NextSlide,") + QString::number(showSlideNumber().value_or(0)));
    if (!m_lastCommand.isEmpty())
        SendCommandtoController(m_lastCommand);
    if (m_comms)
        pumpFor(kEndPassMs);
    if (exitProgram)
        exitProgram(0);
}

void Quiz::HandOverToFlashpoll()
{
    if (m_ending)
        return;
    m_ending = true;
    ShowPowerPointWindows(true);
    leaderboard::GiveBackPresentation();
    ReleaseCursor();
    forms::setClipboardText(QString());
    HideAllForms();
    if (!m_state.BaseFolder.isEmpty())
        DeleteQuizActiveMarker(m_state.BaseFolder);
    ppt::Application::attach().Run(QStringLiteral("Flashpoll"));
    if (exitProgram)
        exitProgram(0);
}

// ---- windows and cursor ---------------------------------------------------------------------

bool Quiz::WindowExists(const QString &pattern)
{
    return m_windows->WindowExists(pattern);
}

void Quiz::ShowPowerPointWindows(bool enable)
{
    // Only what this start took is given back; once the quiz has ended nothing takes it again
    // (a progress window closed on the way out would otherwise lock the presentation).
    if (enable ? !m_presentationTaken : m_ending)
        return;
    m_windows->EnablePowerPointWindows(enable);
}

bool Quiz::FitChartWindow(QWidget *window, float top, float left, float height, float width)
{
    return m_windows->FitChartWindow(window, top, left, height, width);
}

void Quiz::PositionFormOverPowerPoint(QWidget *form, bool show)
{
    m_windows->CentreFormOverPowerPoint(form, show);
}

void Quiz::TrapCursorInForm(QWidget *form)
{
    if (!form)
        return;
    const QRect r = form->frameGeometry();
    desk::setCursorPos(QPoint(r.right() - 10, r.bottom() - 10));
    forms::HideMouseCursor();
    desk::confineCursor(r);
}

void Quiz::ParkCursorOnWindow()
{
    if (m_windows->slideShowHandles().value(0) < 1)
        return;
    const QRect show = m_windows->ShowRect();
    if (show.isEmpty())
        return;
    desk::releaseCursor();
    desk::setCursorPos(QPoint(show.left(), show.top() + show.height()));
}

void Quiz::ReleaseCursor()
{
    forms::ShowMouseCursor();
    desk::releaseCursor();
}

void Quiz::HideAllForms()
{
    forms::HideAllForms(m_instance.get());
}

// ---- the controller -------------------------------------------------------------------------

bool Quiz::LoadComms()
{
    if (m_comms)
        return !m_comms->controllerUnavailable();
    m_comms = new forms::comms(forms::LinkStyle::Reshow);
    m_comms->messageTitle = kLinkTitle;
    m_comms->controllerStartTimeoutMs = controllerWaitMs;
    m_comms->dataChanged = [this](const QString &text) {
        if (IsNamesReply(text))
            m_state.Names = ParseNamesReply(text);
    };
    m_comms->Form_Load();
    return m_comms->txt_data()->linkMode() != dde::LinkMode::None;
}

void Quiz::SendCommandtoController(const QString &command)
{
    // Only a controller that is up is told: the end never starts one.
    if (!m_comms && !forms::ControllerWindowExists())
        return;
    if (!m_comms)
        LoadComms();
    m_comms->SendCommandtoController(command);
}

void Quiz::GetNamesFromController()
{
    m_state.Names = {ParticipantName{QStringLiteral("1"), 1, 1}};
    if (!LoadComms())
        return;
    m_comms->txt_data()->setText(QString());
    SendCommandtoController(QStringLiteral("GetNames"));
    waitUntil([this] { return m_comms && IsNamesReply(m_comms->txt_data()->text()); }, namesWaitMs, 20);
    if (m_comms && IsNamesReply(m_comms->txt_data()->text()))
        m_state.Names = ParseNamesReply(m_comms->txt_data()->text());
    SortNamesByKeypad(m_state.Names);
}

}  // namespace tallix::quiz
