/*
 * Takes the team quiz from its command line to one of its modes and out again. TeamMain works out
 * the set-up file and mode, gets hold of the presentation, resets the settings and then branches.
 * Display and insert both go through loadSetup and scoreTeams before a board is made, and m_state
 * carries the settings between these steps. A step that returns false or no score has already
 * started the way out, so its caller just returns. For an insert, the reason noted first ends up
 * in the marker that afterGiveBack writes.
 */
#include "team/forms/Team.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "quiz/QuizMarkers.h"
#include "quiz/leaderboard/BoardShow.h"
#include "team/export/TeamExportRun.h"
#include "team/forms/FrmCalculating.h"
#include "team/forms/TeamBoard.h"
#include "team/forms/TeamForm.h"
#include "team/forms/TeamWizard.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace tallix::team {

namespace {
const QString kProgram = QStringLiteral("Team");
const QString kTitle = QStringLiteral("team");
}  // namespace

// Case and surrounding blanks do not matter. Any other word, MAKE included, gives None, which
// TeamMain answers by ending on the current slide.
TeamMode TeamModeOfWord(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("SETUP"))
        return TeamMode::Setup;
    if (w == QLatin1String("WIZARD"))
        return TeamMode::Wizard;
    if (w == QLatin1String("DISPLAY"))
        return TeamMode::Display;
    if (w == QLatin1String("INSERT"))
        return TeamMode::Insert;
    if (w == QLatin1String("EXPORT"))
        return TeamMode::Export;
    return TeamMode::None;
}

// The first field is the set-up file and the second the mode. DISPLAY alone becomes team.cfg with
// mode DISPLAY; WIZARD or INSERT alone ends up as both file name and mode; a file with mode WIZARD
// loses its name to the word WIZARD.
TeamStart ResolveTeamStart(const quiz::QuizCommandLine &line)
{
    TeamStart start{line.QuizFile(), line.ModeText()};
    if (start.ModeText.toUpper() == QLatin1String("WIZARD"))
        start.SetupFileName = start.ModeText;
    // DISPLAY as the first field wins over whatever mode the second field holds.
    if (start.SetupFileName.toUpper() == QLatin1String("DISPLAY")) {
        start.ModeText = QStringLiteral("DISPLAY");
        start.SetupFileName = QStringLiteral("team.cfg");
    }
    if (start.ModeText.isEmpty())
        start.ModeText = start.SetupFileName;
    return start;
}

// m_state is a member and so is constructed after the base class; the base constructor must not
// read from it.
Team::Team()
    : setupforms::ProgramShell({kProgram, kTitle, QStringLiteral("tallix"), QStringLiteral("TALLIX_TEAM_DEBUG"),
          forms::TitleRules::Team},
          m_state)
{
}

// Defined here, where frm_Calculating is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
Team::~Team() = default;

void Team::TeamMain(const QString &commandLine)
{
    if (!presentationProgramRuns())
        return;
    m_state.CommandLine = commandLine;
    m_state.Fields = quiz::ParseCommandLine(commandLine);

    if (m_state.Fields.ModeText().toUpper() == QLatin1String("MAKE")) {
        // Offered only to a developer; the answers must be a mode word and a bare file name.
        const std::optional<QString> mode = debugPrompt
            ? prompt().inputBox(QStringLiteral("What type? Setup, Display, Wizard, Export, Insert"),
                  QStringLiteral("Debug mode"),
                  QStringLiteral("Setup"))
            : std::nullopt;
        // Without the debug prompt there is no mode, so a MAKE start ends here at once.
        if (!mode || TeamModeOfWord(*mode) == TeamMode::None) {
            exitProgram(0);
            return;
        }
        const std::optional<QString> file = prompt().inputBox(
            QStringLiteral("enter filename"), QStringLiteral("Debug mode"), m_state.Fields.QuizFile());
        if (!file || !isBareFileName(*file)) {
            exitProgram(0);
            return;
        }
        // The answers replace the parsed fields, so ResolveTeamStart treats them like typed ones.
        // CommandLine keeps the original text, which later comparisons use.
        m_state.Fields.fields[0] = file->toUpper();
        m_state.Fields.fields[1] = mode->trimmed().toUpper();
    }
    const TeamStart start = ResolveTeamStart(m_state.Fields);
    m_state.SetupFileName = start.SetupFileName;
    m_state.ModeText = start.ModeText;
    // Comes before the steps that need answers from the presentation program, as a busy one would
    // refuse them.
    if (!waitWhilePresentationBusy())
        return;
    noteStartSlide();
    if (!CheckPPTSlideNumber())
        return;

    const ppt::Application app = ppt::Application::attach();
    if (!startControllerOfAddIn(app))
        return;
    m_windows->setLockHidesPointer(TeamModeOfWord(m_state.ModeText) == TeamMode::Display);
    if (!takePresentation())
        return;
    // A wizard started alone never closes a running instance.
    if (commandLine.trimmed().toUpper() != QLatin1String("WIZARD"))
        closeEarlierInstance();
    // Asked a second time because the presenter may have moved to another slide while the
    // presentation was being taken over.
    if (!CheckPPTSlideNumber())
        return;
    // The slide the controller started us from, else the one the presentation program shows.
    m_state.StartSlide = quiz::GetCurrentSlide(m_state.BaseFolder, m_state.StartSlide, [] {
        const ppt::Application app = ppt::Application::attach();
        const ppt::Slide slide = app.isAttached() ? app.ActiveWindow().View().Slide() : ppt::Slide();
        return slide.isValid() && !slide.lastError() ? slide.SlideIndex() : -1;
    });

    // loadSetup fills these settings in place, so they must be back at their defaults before a
    // mode runs.
    m_state.Settings = TeamQuizSettings();
    ResetTeamLayoutArrays(m_state.Settings);
    ResetTeamArrays(m_state.Settings);
    if (!enterPresentationFolder(app)) {
        EndQuizOnSlide();
        return;
    }

    switch (TeamModeOfWord(m_state.ModeText)) {
    case TeamMode::Wizard:
        // The wizard, like the set-up form below, keeps running after this return, so the program
        // is not ended here; the export has finished its work and ends it.
        OpenTeamWizard(*this);
        return;
    case TeamMode::Export: {
        TeamExportHost host;
        host.presentationFolder = m_state.PresentationFolder;
        host.positionOverPowerPoint = [this](QWidget *form) { PositionFormOverPowerPoint(form, true); };
        exportQuizResults(host);
        EndQuiz();
        return;
    }
    case TeamMode::Setup:
        OpenTeamSetup(*this);
        return;
    case TeamMode::Display:
        displayRoad();
        return;
    case TeamMode::Insert:
        insertRoad();
        return;
    case TeamMode::None:
        break;
    }
    EndQuizOnSlide();
}

// Tries again every 250 ms, for 30 seconds by default. Only the busy code keeps the wait going:
// any other error counts as not busy and is left to the later steps.
bool Team::waitWhilePresentationBusy()
{
    const auto busy = [] {
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return app.lastError().code == ppt::kErrBusy;
        // The count itself is not used; the request is made so that lastError tells whether the
        // program answers.
        app.Presentations().Count();
        return app.lastError().code == ppt::kErrBusy;
    };
    if (waitUntil([&] { return !busy(); }, presentationBusyWaitMs, 250))
        return true;
    // Must be set before the end below, because afterGiveBack writes no insert marker while the
    // base folder is empty.
    m_state.BaseFolder = tallix::installFolder();
    prompt().msgBox(QStringLiteral("The presentation program is busy: it is waiting for an answer in one of its "
                                   "windows. Answer it, then start again."),
        Msg::OkOnly | Msg::Exclamation,
        kTitle);
    noteInsertFailure(QStringLiteral("the presentation program stayed busy"));
    EndQuizOnSlide();
    return false;
}

void Team::controllerNotStarted(const QString &why)
{
    noteInsertFailure(why);
    EndQuizOnSlide();
}

// True means go on. Only a display is tied to its slide: started on slide 7 with slide 8 now
// showing, it ends. When no shown slide number can be had, it goes on.
bool Team::CheckPPTSlideNumber()
{
    if (m_ending)
        return false;
    if (!quiz::IsDisplayStart(m_state.Fields)
        && TeamModeOfWord(m_state.ModeText) != TeamMode::Display)
        return true;
    const std::optional<int> shown = showSlideNumber();
    if (shown && *shown != m_state.StartSlide) {
        EndQuizOnSlide();
        return false;
    }
    return true;
}

bool Team::loadSetup()
{
    const QString name = m_state.SetupFileName.trimmed();
    // Used for messages only; the file itself is looked up without regard to case.
    const QString shownPath = joinPath(m_state.PresentationFolder, name);
    // The set-up file is a file of the presentation folder, named bare.
    if (!isBareFileName(name)) {
        prompt().msgBox(QStringLiteral("Could not find: ") + shownPath, Msg::OkOnly, kTitle);
        noteInsertFailure(QStringLiteral("could not find ") + name);
        EndQuizOnSlide();
        return false;
    }
    const TeamSetupLoad load = LoadTeamQuizSetup(findFileNoCase(m_state.PresentationFolder, name), m_state.Settings);
    // A problem without a refusal is only shown, and the start goes on with the settings as
    // loaded.
    if (load.problem)
        prompt().msgBox(*load.problem, Msg::OkOnly | Msg::Exclamation, kTitle);
    if (load.refused) {
        noteInsertFailure(QStringLiteral("could not read ") + name);
        EndQuizOnSlide();
        return false;
    }
    // Every start but DISPLAY needs the presentation's list of voting slides.
    if (TeamModeOfWord(m_state.ModeText) != TeamMode::Display) {
        const AvailableVotes available = LoadAvailableVotes(m_state.PresentationFolder);
        if (available.problem) {
            prompt().msgBox(*available.problem, Msg::OkOnly, kTitle);
            noteInsertFailure(*available.problem);
            EndQuizOnSlide();
            return false;
        }
    }
    // Tested after the voting slides, so when both are missing a start other than DISPLAY reports
    // the voting slides.
    if (!load.found) {
        prompt().msgBox(QStringLiteral("Could not find: ") + shownPath, Msg::OkOnly, kTitle);
        noteInsertFailure(QStringLiteral("could not find ") + shownPath);
        EndQuizOnSlide();
        return false;
    }
    return true;
}

// Returns nothing once it has started to end the program. Otherwise it returns the score and
// leaves the teams' figures in the settings, from which the scores file is written.
std::optional<TeamScore> Team::scoreTeams(bool writeScores)
{
    TeamQuizSettings &s = m_state.Settings;
    if (!s.AssignedTeamFile.isEmpty()) {
        // Members have to be assigned before ScoreTeams runs, since it works on the teams held in
        // these settings.
        const AssignResult assigned = AssignTeams(m_state.PresentationFolder, s);
        // Only the bare "DISPLAY" start ends here; any other keeps the teams without members.
        if (assigned.fromVote && !assigned.responsesFound
            && m_state.CommandLine.trimmed().toUpper() == QLatin1String("DISPLAY")) {
            prompt().msgBox(QStringLiteral("Results for '") + s.AssignedTeamFile
                    + QStringLiteral("' not found.\r\nCannot assign teams."),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("Team Quiz"));
            noteInsertFailure(QStringLiteral("results for '") + s.AssignedTeamFile + QStringLiteral("' not found"));
            EndQuiz();
            return std::nullopt;
        }
    }
    // A vote that is not found is announced but stays in the list handed to the scoring.
    const QList<TeamVote> votes = LoadTeamVotes(m_state.PresentationFolder, s.QuizVotes);
    for (const TeamVote &v : votes)
        if (!v.found)
            prompt().msgBox(QStringLiteral("Could not find ") + v.file, Msg::OkOnly, kTitle);
    // Three teams and three votes make 9 and bring the notice up; two teams and four votes make 8
    // and do not. A notice already up is kept.
    if (s.TeamCount() * s.QuizVoteCount() >= frm_Calculating::kFromTeamVotes && !m_calculating)
        m_calculating = std::make_unique<frm_Calculating>(*m_windows, [this](bool enable) { ShowPowerPointWindows(enable); });
    TeamScore score = ScoreTeams(m_state.PresentationFolder, s, votes);
    if (s.QuizVotes.isEmpty()) {
        noteInsertFailure(QStringLiteral("the quiz has no votes"));
        EndQuiz();
        return std::nullopt;
    }
    if (writeScores) {
        // A failed write is only reported; the score is still returned and the board still
        // appears.
        const FileResult written = writeWholeFile(
            joinPath(m_state.PresentationFolder, QLatin1String(kTeamScoresFile)), TeamScoresText(s));
        if (!written)
            prompt().msgBox(written.error, Msg::OkOnly, kTitle);
    }
    return score;
}

void Team::displayRoad()
{
    if (!loadSetup())
        return;
    // Written only after the set-up has loaded, so a start that fails there leaves no active
    // marker from this call.
    quiz::WriteQuizActiveMarker(m_state.BaseFolder);
    // Changes the area in the settings, so it must come before the board layout is made from them.
    MoveBoardBelowCaption(m_state.Settings.Area);
    const std::optional<TeamScore> score = scoreTeams(true);
    if (!score)
        return;
    m_windows->FindPowerPointWindows();
    ShowTeamBoard(*this, *score);
}

void Team::insertRoad()
{
    if (!loadSetup())
        return;
    MoveBoardBelowCaption(m_state.Settings.Area);
    // A command line that starts with the mode word leaves teamscores.txt alone.
    const bool writeScores = !m_state.Fields.QuizFile().toUpper().startsWith(QLatin1String("INSERT"));
    const std::optional<TeamScore> score = scoreTeams(writeScores);
    if (!score)
        return;
    InsertTeamBoard(*this, *score);
    // Set whatever the insert returned, and before the program ends, so that afterGiveBack does
    // not write another marker over its outcome.
    m_insertMarkerWritten = true;
    EndQuizOnSlide();
}

void Team::noteInsertFailure(const QString &why)
{
    // The first reason is kept, as later ones tend to follow from it.
    if (m_insertFailure.isEmpty())
        m_insertFailure = why;
}

void Team::UnloadCalculating()
{
    m_calculating.reset();
}

// ---- the way out ----------------------------------------------------------------------------

std::optional<QString> Team::finishCommand()
{
    // Needs both a display start and an OnFinish of 1; in other cases no command is given.
    if (bringsShowForward() && m_state.Settings.OnFinish == 1)
        return QStringLiteral("NextSlide");
    return std::nullopt;
}

bool Team::bringsShowForward() const
{
    return TeamModeOfWord(m_state.ModeText) == TeamMode::Display;
}

void Team::afterGiveBack()
{
    if (TeamModeOfWord(m_state.ModeText) == TeamMode::Insert && !m_insertMarkerWritten && !m_state.BaseFolder.isEmpty()) {
        // Set before the writing, so a second pass through the way out writes nothing.
        m_insertMarkerWritten = true;
        leaderboard::WriteQuizInsertMarker(m_state.BaseFolder,
            leaderboard::InsertResult{false,
                m_insertFailure.isEmpty() ? QStringLiteral("the team quiz ended before the board was pasted") : m_insertFailure},
            TeamBoardRun(*this));
    }
}

}  // namespace tallix::team
