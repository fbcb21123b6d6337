/*
 * Brings the editor up beside a running PowerPoint: it settles the launch mode, claims the
 * instance lock, learns the install and presentation folders, gets the controller going and then
 * opens one window. Main runs these steps in a fixed order, and a step that refuses calls end and
 * returns false. Contact with PowerPoint, other programs and the lock goes through the functions
 * of a StartEnvironment, which a caller can replace. Two flags record what this start has taken,
 * the disabled PowerPoint windows and the marker in the install folder, and end gives back
 * according to them.
 */
#include "columns/forms/ColumnsStart.h"

#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/CommandLine.h"
#include "columns/InstallFiles.h"
#include "columns/NewVote.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/ControllerLink.h"
#include "columns/forms/SaveAndQuit.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/TlxIni.h"
#include "common/forms/ProgramStart.h"
#include "common/forms/comms.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/WindowFade.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tallix::columns {

namespace {

const QString kAppTitle = QStringLiteral("StyleSheet");

QHash<QString, ModeFormFactory> &modeForms()
{
    // Being local to the function, the table is built on first use, so a form may register during
    // static initialisation, whatever the order of the translation units.
    static QHash<QString, ModeFormFactory> forms;
    return forms;
}

// A program of the install folder, with or without ".exe", in any case.
bool programInstalled(const QString &installFolder, const QString &program)
{
    return fileExists(findFileNoCase(installFolder, program))
        || fileExists(findFileNoCase(installFolder, program + QStringLiteral(".exe")));
}

// What a mode word opens, for the message of a mode this build has no window for.
QString modeCaption(const QString &mode)
{
    if (mode == QLatin1String("FLASHPOLL"))
        return QStringLiteral("quick question");
    if (mode == QLatin1String("IMPORT"))
        return QStringLiteral("question import");
    // WIZARD and CONVERTSLIDE both end here, as does a word not tested above.
    return QStringLiteral("question wizard");
}

// The developers' switch of tlx.ini: "DEBUG PROMPT" in the section [COLUMNS], a non-zero number.
bool debugSettingOn()
{
    // Main asks this before it has attached and filled InstallFolder in the state, so the folder
    // comes from the global installFolder().
    const TlxIni ini(findFileNoCase(tallix::installFolder(), QStringLiteral("tlx.ini")));
    const std::optional<QString> value = ini.value(QStringLiteral("DEBUG PROMPT"), QStringLiteral("COLUMNS"));
    // Text that is not a number converts to 0 and counts as off: " 1 " switches the prompt on,
    // "yes" does not.
    return value && value->trimmed().toInt() != 0;
}

}  // namespace

void registerModeForm(const QString &mode, ModeFormFactory factory)
{
    // Keys are stored in upper case, so lookups ignore case; registering a mode again replaces its
    // earlier factory.
    modeForms().insert(mode.toUpper(), std::move(factory));
}

ModeFormFactory modeForm(const QString &mode)
{
    // An unregistered mode yields an empty factory, which openModeForm tests before calling.
    return modeForms().value(mode.toUpper());
}

StartEnvironment StartEnvironment::system()
{
    StartEnvironment env;
    env.windowExists = [](const QString &pattern) {
        // The controller's window is hidden; it is found by its title alone.
        if (pattern.compare(QLatin1String("tallix_controller"), Qt::CaseInsensitive) == 0)
            return ControllerWindowExists();
        return WindowExists(pattern);
    };
    env.takeInstanceLock = [] {
        // Static, so the lock outlives this call and is held until the process ends. The isLocked
        // test lets a repeated call in the same process succeed.
        static desk::SingleInstance instance;
        return instance.isLocked() || instance.tryLock(QStringLiteral("Columns"));
    };
    env.attach = []() -> std::optional<Presentation> {
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return std::nullopt;
        const ppt::AddIn addIn = app.AddIns(QStringLiteral("tallix"));
        const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
        if (addInPath.isEmpty())
            return std::nullopt;
        const ppt::Presentation presentation = app.ActivePresentation();
        if (!presentation.isValid())
            return std::nullopt;
        Presentation p;
        // The folder is kept with a trailing slash: "/a/b" becomes "/a/b/", and "/a/b/" stays as
        // it is.
        p.installFolder = addInPath.endsWith(QLatin1Char('/')) ? addInPath : addInPath + QLatin1Char('/');
        p.presentationFolder = presentation.Path();
        return p;
    };
    env.startProgram = [](const QString &program) {
        const desk::StartResult r = desk::startProgram(program, QString());
        if (!r.ok)
            std::fprintf(stderr, "Columns: %s: %s\n", qPrintable(program), qPrintable(r.error));
        return r.ok;
    };
    env.checkControllerLink = [] {
        EnsureControllerLink();
    };
    env.endSlideShows = [] {
        const ppt::Application app = ppt::Application::attach();
        const ppt::SlideShowWindows shows = app.SlideShowWindows();
        // Counts down because leaving a show takes it out of the collection. With three shows,
        // counting up would end the first, move the others down one place and skip one of them.
        for (int i = shows.Count(); i >= 1; --i)
            shows.Item(i).View().Exit();
    };
    env.presentationColours = [](ColumnsState &state) {
        charts::ChartRunState run;
        charts::ChartData data{state.VoteDefinition, run};
        charts::PptPresentationSource source;
        formats::VoteDefinition &def = state.VoteDefinition;
        charts::InitChartColours(data, false, &source);
        // Taken between the two kinds of call, so AnswerColours holds the result of the run
        // without the scheme. The last call repeats that run, so the scheme run is not the one
        // left in effect.
        def.AnswerColours = def.ChartColours;
        charts::InitChartColours(data, true, &source);
        charts::ReadSlideTextFont(data, &source);
        charts::InitChartColours(data, false, &source);
    };
    env.enablePowerPointWindows = [](bool enable) {
        EnablePowerPointWindows(enable);
    };
    env.centreForm = [](QWidget *form) {
        CentreFormOverPowerPoint(form, false);
    };
    env.showSlideIndex = []() -> std::optional<int> {
        const ppt::Application app = ppt::Application::attach();
        const ppt::SlideShowWindow show = app.ActivePresentation().SlideShowWindow();
        if (!show.isValid())
            return std::nullopt;
        const int index = show.View().Slide().SlideIndex();
        if (!show.lastError().ok() && index <= 0)
            return std::nullopt;
        return index;
    };
    return env;
}

ColumnsStart::ColumnsStart(ColumnsState &state, StartEnvironment environment)
    : m_state(state)
    , m_env(std::move(environment))
{
#ifndef NDEBUG
    // With NDEBUG defined the member keeps its initial value, and Main falls back on the tlx.ini
    // switch.
    debugPromptAllowed = true;
#endif
    exitProcess = [](int code) {
        ReleasePowerPointAndEnd(code);
    };
    leaveQuietly = [](int code) {
        // _Exit runs no static destructors or exit handlers and need not write out buffered
        // output, so the streams are flushed first.
        std::fflush(nullptr);
        std::_Exit(code);
    };
}

// Defined here, where VoteSetup is a complete type, as deleting the window held by m_setup
// requires.
ColumnsStart::~ColumnsStart() = default;

VoteSetup *ColumnsStart::voteSetup() const
{
    // Null until openVoteSetup has run, so it stays null for the other modes. The window remains
    // owned by this object.
    return m_setup.get();
}

void ColumnsStart::end(int code)
{
    // Nothing has been taken yet, for instance when PowerPoint was not found or a second instance
    // was turned away, so there is nothing to give back. A replaced exit function may return,
    // which is why callers still return false after end.
    if (!m_windowsDisabled && !m_ownsMarker) {
        if (leaveQuietly)
            leaveQuietly(code);
        return;
    }
    // Windows given back only when this start took them; a second instance leaves the first
    // one's alone, and only the one instance that may open the editor owns its marker.
    if (m_windowsDisabled && m_env.enablePowerPointWindows)
        m_env.enablePowerPointWindows(true);
    m_windowsDisabled = false;
    // InstallFolder is filled only after attach succeeds; a sole instance that fails there owns
    // the marker flag but has no folder to delete from.
    if (m_ownsMarker && !m_state.InstallFolder.isEmpty())
        DeleteStyleSheetActive(m_state.InstallFolder);
    if (exitProcess)
        exitProcess(code);
}

bool ColumnsStart::Main(const QString &commandLine)
{
    if (!m_env.windowExists(QStringLiteral("*powerpoint*"))) {
        end(0);
        return false;
    }

    ParseCommandLine(commandLine, m_state);
    if (m_state.LaunchOption.toUpper() == QLatin1String("MAKE")) {
        // The debug prompt is for developers only, and takes only its own four words.
        if (debugPromptAllowed || debugSettingOn()) {
            const std::optional<QString> answer
                = prompt().inputBox(QStringLiteral("What type? Setup, Display, Wizard, ConvertSlide"),
                    QStringLiteral("Debug mode"),
                    QStringLiteral("ConvertSlide"));
            // A cancelled prompt is passed on as an empty answer.
            m_state.LaunchOption = DebugPromptAnswer(answer.value_or(QString()));
        } else {
            // The word MAKE is dropped, so the override below does not meet it as an ordinary
            // option.
            m_state.LaunchOption.clear();
        }
    }
    ApplyLaunchOptionOverride(m_state);

    const bool soleInstance = m_env.takeInstanceLock();
    // A wizard may run beside another instance, but then m_ownsMarker stays false and end leaves
    // the first one's marker in place. Other modes leave before the flag is set.
    if (!soleInstance && m_state.LaunchMode.toUpper() != QLatin1String("WIZARD")) {
        end(0);
        return false;
    }
    m_ownsMarker = soleInstance;

    const std::optional<StartEnvironment::Presentation> presentation = m_env.attach();
    if (!presentation) {
        std::fprintf(stderr, "Columns: no presentation program with the tallix add-in and a presentation\n");
        end(0);
        return false;
    }
    // Needed before ensureController, which looks for the launcher in this folder.
    m_state.InstallFolder = presentation->installFolder;

    // ensureController has already shown its message and called end.
    if (!ensureController())
        return false;
    ReadIniOptions(m_state);
    if (m_env.checkControllerLink)
        m_env.checkControllerLink();

    const QString path = presentation->presentationFolder;
    if (refuseUncPath(path, QStringLiteral("tallix"))) {
        if (m_env.endSlideShows)
            m_env.endSlideShows();
        DeleteStyleSheetActive(m_state.InstallFolder);
        end(0);
        return false;
    }
    // Relative file names resolve in the presentation's folder from here on.
    QDir::setCurrent(path);
    m_state.PresentationFolder = path;
    m_state.DialogFolder = path;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel, 144 give 10, and 192
        // give 7.5, rounded to 8. The lower bound of 1 keeps the value usable as a divisor.
        // Without a screen the earlier values stay.
        m_state.ScreenTwipsPerPixelX = qMax(1, qRound(1440.0 / screen->logicalDotsPerInchX()));
        m_state.ScreenTwipsPerPixelY = qMax(1, qRound(1440.0 / screen->logicalDotsPerInchY()));
    }

    newVoteDefaults();
    ReadVoteBoxPosition(m_state);

    if (m_env.enablePowerPointWindows)
        m_env.enablePowerPointWindows(false);
    // Set even when the environment has no function for it, so end then takes the full exit and
    // not the quiet one.
    m_windowsDisabled = true;
    return dispatch();
}

bool ColumnsStart::ensureController()
{
    if (m_env.windowExists(QStringLiteral("tallix_controller")))
        return true;
    if (!programInstalled(m_state.InstallFolder, QStringLiteral("padlauncher"))) {
        prompt().msgBox(QStringLiteral("padlauncher application is not installed"),
            Msg::Critical,
            QStringLiteral("Error"));
        end(0);
        return false;
    }
    // The result of startProgram is dropped here; whether the launcher did its work is judged by
    // what RunLauncher returns.
    const bool launcherDone = forms::RunLauncher(
        m_env.windowExists, [&] { m_env.startProgram(QStringLiteral("padlauncher")); }, m_env.launcherWaitMs);
    if (!launcherDone) {
        prompt().msgBox(QStringLiteral("The keypad controller could not be started: padlauncher did not "
                                       "finish.\r\n\r\nVote Preferences will now close."),
            Msg::Critical,
            kAppTitle);
        end(0);
        return false;
    }
    return true;
}

void ColumnsStart::newVoteDefaults()
{
    // The defaults go in first, since the colour step then writes the presentation's colours into
    // the same vote definition.
    SetNewVoteDefaults(m_state.VoteDefinition);
    if (m_env.presentationColours)
        m_env.presentationColours(m_state);
}

bool ColumnsStart::dispatch()
{
    switch (LaunchFormOf(m_state.LaunchMode)) {
    case LaunchForm::Flashpoll:
        // Only whether there is a value counts; the slide number is not used. Without this
        // function the check is skipped.
        if (m_env.showSlideIndex && !m_env.showSlideIndex()) {
            prompt().msgBox(QStringLiteral("The slide show for the active presentation is not running\r\n\r\n"
                                           "Flashpoll will now shut down"),
                Msg::Information,
                QStringLiteral("tallix Flashpoll"));
            end(0);
            return false;
        }
        return openModeForm(QStringLiteral("FLASHPOLL"));
    case LaunchForm::Wizard:
        return openModeForm(QStringLiteral("WIZARD"));
    case LaunchForm::ConvertSlide:
        // The factory receives the state, so the option is set before the form is made.
        m_state.LaunchOption = QStringLiteral("CONVERTSLIDE");
        return openModeForm(QStringLiteral("CONVERTSLIDE"));
    case LaunchForm::Import:
        return openModeForm(QStringLiteral("IMPORT"));
    case LaunchForm::NewVote:
        m_state.VoteFilePath = QStringLiteral("untitled.tlx");
        return openVoteSetup();
    case LaunchForm::VoteFile: {
        const VoteFileArgument r = ResolveVoteFileArgument(m_state);
        // A message does not always mean refusal: an accepted file may carry a warning, after
        // which the window still opens.
        if (!r.message.isEmpty())
            prompt().msgBox(r.message,
                r.accepted ? Msg::Exclamation : Msg::Critical,
                r.title.isEmpty() ? kAppTitle : r.title);
        if (!r.accepted) {
            end(0);
            return false;
        }
        return openVoteSetup();
    }
    }
    return false;
}

bool ColumnsStart::openModeForm(const QString &mode)
{
    const ModeFormFactory factory = modeForm(mode);
    if (!factory) {
        prompt().msgBox(QStringLiteral("The %1 is not part of this version of Columns.\r\n\r\n"
                                       "Columns will now close.")
                            .arg(modeCaption(mode)),
            Msg::Exclamation,
            kAppTitle);
        end(0);
        return false;
    }
    QWidget *form = factory(m_state, mode);
    // A factory may decline by returning null; the start then ends without a message from here.
    if (!form) {
        end(0);
        return false;
    }
    m_form = form;
    // A quick question started with "AUTO" works without its window.
    const bool automatic
        = mode == QLatin1String("FLASHPOLL") && m_state.LaunchOption.toUpper() == QLatin1String("AUTO");
    if (!automatic) {
        showFaded(form, true);
        form->raise();
        form->activateWindow();
    }
    return true;
}

bool ColumnsStart::openVoteSetup()
{
    m_setup = std::make_unique<VoteSetup>(m_state);
    m_form = m_setup.get();
    // Set before showFaded, which processes events, so handlers running then already find the
    // current window.
    m_state.CurrentSetupForm = m_setup.get();
    bindSaveAndQuit(*m_setup);
    showFaded(m_setup.get(), true);
    m_setup->raise();
    m_setup->activateWindow();
    return true;
}

void ColumnsStart::showFaded(QWidget *form, bool centre)
{
    desk::FadeOptions hidden;
    // Fully transparent before show, so that centring and the first drawing of the chart are not
    // seen.
    desk::fadeWindow(form, 0, 0, hidden);
    if (centre && m_env.centreForm)
        m_env.centreForm(form);
    form->show();
    // Lets the pending show and layout events run before the preview is drawn. Other queued
    // handlers may run here too.
    QCoreApplication::processEvents();
    // The cast gives null for the forms of other modes, which have no set-up preview to refresh.
    if (auto *setup = qobject_cast<VoteSetup *>(form))
        setup->preview().RefreshSetupPreviewChart(false, false);
    desk::FadeOptions shown;
    shown.removeLayered = true;
    desk::fadeWindow(form, 255, 255, shown);
}

}  // namespace tallix::columns
