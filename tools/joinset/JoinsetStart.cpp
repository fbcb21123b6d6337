/*
 * Checks the surroundings in a fixed order and then opens the window that the command line asks
 * for. Main stops at the first check that fails and returns its Outcome; the folders read from the
 * presentation program feed both the search for padlauncher and the windows. An opened window is
 * owned by m_window. Questions to the outside go through virtual methods, so a subclass can answer
 * them instead.
 */
#include "tools/joinset/JoinsetStart.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "common/forms/ProgramStart.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Paths.h"
#include "tools/joinset/frmCreate.h"
#include "tools/joinset/joinset.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::joinset {

JoinsetCommand ParseJoinsetCommand(const QString &commandLine)
{
    // "merge, C:\Votes,x" gives the word "MERGE" and the folder "C:\VOTES"; the third field is
    // ignored, so a folder holding a comma is cut there. An empty command line gives an empty
    // word, which Main answers with NoWord.
    const QStringList fields = commandLine.split(QLatin1Char(','));
    JoinsetCommand command;
    command.word = fields.value(0).trimmed().toUpper();
    if (fields.size() > 1)
        command.startFolder = fields[1].trimmed().toUpper();
    return command;
}

QString FindFolderNoCase(const QString &folder, const QString &base)
{
    const QString path = slashPath(folder);
    if (path.isEmpty())
        return QString();
    // An absolute folder is searched from the root and base is ignored: "/DATA/VOTES" is looked up
    // as "DATA/VOTES" under "/".
    if (path.startsWith(QLatin1Char('/')))
        return findFileNoCase(QStringLiteral("/"), path.mid(1));
    return findFileNoCase(base, path);
}

JoinsetStart::JoinsetStart(QString installFolder, QObject *parent)
    : QObject(parent)
    , m_installFolder(std::move(installFolder))
    , m_instance(std::make_unique<desk::SingleInstance>())
{ }

JoinsetStart::~JoinsetStart() = default;

JoinsetStart::Outcome JoinsetStart::Main(const QString &commandLine)
{
    if (!windowExists(QStringLiteral("*PowerPoint*")))
        return Outcome::NoPowerPoint;
    if (otherInstanceRuns())
        return Outcome::AlreadyRunning;
    const tools::PresentationPlace place = readPlace();
    // The add-in's own path wins over the folder given to the constructor, which stays as the
    // fallback when the add-in is not loaded. This has to come before ensureController, which
    // looks for padlauncher in m_installFolder.
    if (!place.installFolder.isEmpty())
        m_installFolder = place.installFolder;
    // A controller window that is already up skips the launcher and its waiting time altogether.
    if (!windowExists(QStringLiteral("tallix_controller"))) {
        if (const std::optional<Outcome> failed = ensureController())
            return *failed;
    }

    const JoinsetCommand command = ParseJoinsetCommand(commandLine);
    if (command.word == QLatin1String("MERGE")) {
        MergeStart start;
        start.presentationFolder = place.presentationFolder;
        start.presentationName = place.presentationName;
        start.installFolder = m_installFolder;
        start.startFolder = FindFolderNoCase(command.startFolder, place.presentationFolder);
        auto merge = std::make_unique<joinset>(start);
        tools::CentreFormOnPowerPoint(merge.get());
        merge->show();
        m_window = std::move(merge);
        return Outcome::Merge;
    }
    if (command.word == QLatin1String("CREATE")) {
        if (place.presentationName.isEmpty()) {
            prompt().msgBox(QStringLiteral("There are no presentations open.  Please open a voting presentation before "
                                           "attempting to create manual data."),
                Msg::OkOnly | Msg::Exclamation, QStringLiteral("tallix"));
            return Outcome::NoPresentation;
        }
        // A presentation never saved has no folder to write to.
        if (place.presentationFolder.isEmpty())
            return Outcome::NoPresentation;
        // The votes are read here, once, and handed to the editor; slides changed afterwards do
        // not reach it by this path.
        auto create = std::make_unique<frmCreate>(place.presentationFolder, voteActions());
        tools::CentreFormOnPowerPoint(create.get());
        create->show();
        const bool listed = create->Form_Load();
        // The window is kept even when Form_Load listed nothing, so window() is not null after
        // NoVotes either. The move leaves create null, which is why the centring below goes
        // through m_window.
        m_window = std::move(create);
        if (!listed)
            return Outcome::NoVotes;
        tools::CentreFormOnPowerPoint(m_window.get());
        return Outcome::Create;
    }
    return Outcome::NoWord;
}

std::optional<JoinsetStart::Outcome> JoinsetStart::ensureController()
{
    const QString launcher = findFileNoCase(m_installFolder, QStringLiteral("padlauncher"));
    if (!QFileInfo(launcher).isFile()) {
        prompt().msgBox(QStringLiteral("padlauncher application is not installed"), Msg::OkOnly | Msg::Critical,
            QStringLiteral("Error"));
        return Outcome::LauncherMissing;
    }
    // Both callbacks lead back to the virtual methods, so overrides take effect here too. The bool
    // of startLauncher is dropped; only the result of RunLauncher decides whether the start
    // failed.
    if (!forms::RunLauncher([this](const QString &title) { return windowExists(title); },
            [this] { startLauncher(); }, launcherWaitMs, settleMs)) {
        prompt().msgBox(QStringLiteral("The keypad controller could not be started: padlauncher did not finish."),
            Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
        return Outcome::LauncherStuck;
    }
    // An empty optional tells Main to go on; any value is an Outcome it returns at once.
    return std::nullopt;
}

bool JoinsetStart::windowExists(const QString &pattern)
{
    return forms::PowerPointWindows(forms::TitleRules::Controller).WindowExists(pattern);
}

bool JoinsetStart::otherInstanceRuns()
{
    // Asking is also claiming: a successful tryLock takes the lock in m_instance, a member that
    // lives as long as this object.
    return !m_instance->tryLock(QStringLiteral("joinset"));
}

bool JoinsetStart::startLauncher()
{
    return desk::startProgram(QStringLiteral("padlauncher"), QString()).ok;
}

tools::PresentationPlace JoinsetStart::readPlace()
{
    return tools::ReadPresentationPlace();
}

QList<QStringList> JoinsetStart::voteActions()
{
    QList<QStringList> slides;
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return slides;
    const ppt::Slides all = app.ActivePresentation().Slides();
    const int count = all.Count();
    // Slides count from 1. A slide without a vote still adds an empty list, so entry s - 1 of the
    // result belongs to slide s.
    for (int s = 1; s <= count; ++s) {
        QStringList actions;
        const ppt::Shapes shapes = all.Item(s).Shapes();
        // The whole name must match, in any case: "Vote" is taken, "Vote 2" is not. Action setting
        // 1 is the mouse click in PowerPoint's object model.
        for (const ppt::Shape &shape : shapes.all())
            if (shape.Name().toUpper() == QLatin1String("VOTE"))
                actions << shape.ActionSettings(1).Run();
        slides << actions;
    }
    return slides;
}

}  // namespace tallix::joinset
