#include "tallyout/forms/Tallyout.h"

#include "charts/PresentationColours.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "formats/TlxFile.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/ReshowEntries.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/ReshowInsertion.h"
#include "tallyout/forms/formPreviousResults.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace tallix::tallyout {

namespace {

const QString kTitle = QStringLiteral("tallyout");
const QStringList kTriggerNames{
    QStringLiteral("quiz"), QStringLiteral("team"), QStringLiteral("vote"), QStringLiteral("rirare")};

// Each run holds the lock for as long as it lives.
desk::SingleInstance &instanceLock()
{
    static desk::SingleInstance lock;
    return lock;
}

}  // namespace

Tallyout::Tallyout()
{
    quit = [](int code) { QCoreApplication::exit(code); };
}

Tallyout::~Tallyout()
{
    delete m_status;
}

void Tallyout::message(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly, kTitle);
}

bool Tallyout::cancelled() const
{
    QCoreApplication::processEvents();
    return m_status && m_status->cancelRequested();
}

void Tallyout::End(TallyoutEnd end)
{
    if (m_ended)
        return;
    m_ended = true;
    m_endedWith = end;
    const QString folder = m_state.InstallFolder.isEmpty() ? tallix::installFolder() : m_state.InstallFolder;
    WriteTallyoutTerminated(folder, end);
    if (m_status)
        m_status->hide();
    if (quit)
        quit(end == TallyoutEnd::Finished ? 0 : 1);
}

void Tallyout::TallyoutMain(const QString &commandLine)
{
    if (!instanceLock().tryLock(QStringLiteral("tallyout"))) {
        // The running one is brought forward; this one ends without touching the marker.
        desk::activateWindow(QStringLiteral("tallix - Inserting Results"));
        m_ended = true;
        if (quit)
            quit(0);
        return;
    }
    m_app = ppt::Application::attach();
    if (!m_app.isAttached()) {
        message(QStringLiteral("tallyout cannot reach PowerPoint: it is not running."));
        End(TallyoutEnd::NoPresentationProgram);
        return;
    }
    const ppt::AddIn addIn = m_app.AddIns(QStringLiteral("tallix"));
    m_addinPath = addIn.isValid() ? tallix::slashPath(addIn.Path()) : QString();
    if (m_addinPath.isEmpty()) {
        message(QStringLiteral("tallyout cannot find the tallix add-in in PowerPoint."));
        End(TallyoutEnd::NoAddIn);
        return;
    }
    while (m_addinPath.endsWith(QLatin1Char('/')))
        m_addinPath.chop(1);
    m_state.InstallFolder = m_addinPath + QLatin1Char('/');

    const TallyoutCommand command = ParseTallyoutCommandLine(commandLine);
    m_state.Mode = command.mode;
    m_state.Argument = command.argument;
    const QString mode = command.mode.toLower();
    if (mode == QLatin1String("single")) {
        End(runSingle());
        return;
    }
    if (mode == QLatin1String("all") || mode == QLatin1String("delete")) {
        message(QStringLiteral("This version of tallyout inserts the results of the selected slide only."));
        End(TallyoutEnd::UnknownMode);
        return;
    }
    End(TallyoutEnd::UnknownMode);
}

TallyoutEnd Tallyout::runSingle()
{
    const ppt::SlideRange selected = m_app.ActiveWindow().Selection().SlideRange();
    if (!selected.isValid() || selected.Count() < 1) {
        message(QStringLiteral("Select the slide whose results are to be inserted."));
        return TallyoutEnd::Failed;
    }
    const ppt::Slide slide = selected.Item(1);
    const int index = slide.SlideIndex();
    m_status = new FrmStatus;
    m_status->lblStatus()->setText(QStringLiteral("Inserting results for slide\r\n%1 of 1").arg(index));
    m_status->ProgressBar1()->setMaximum(1);
    m_status->show();
    for (const ppt::Shape &shape : slide.Shapes().all()) {
        const QString name = shape.Name();
        if (!kTriggerNames.contains(name))
            continue;
        if (name == QLatin1String("vote"))
            return InsertVoteResults(slide, index, shape);
        message(QStringLiteral("This version of tallyout inserts the results of vote slides only."));
        return TallyoutEnd::UnknownMode;
    }
    return TallyoutEnd::Finished;
}

TallyoutEnd Tallyout::InsertVoteResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger)
{
    const QString runText = ReplaceFirst(
        trigger.ActionSettings(1).Run(), QStringLiteral("c:\\tallix"), QDir::toNativeSeparators(m_addinPath));
    const ShapeRunCommand command = ParseShapeRunCommand(runText);
    const ppt::Presentation presentation = m_app.ActivePresentation();
    QString folder = tallix::slashPath(presentation.Path());
    if (folder.isEmpty()) {
        message(QStringLiteral("The presentation has not been saved yet: save it, then insert its results."));
        return TallyoutEnd::NotSaved;
    }
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    m_state.PresentationFolder = folder;
    QDir::setCurrent(folder);

    const QString name = PlainDefinitionName(command.file);
    if (name.isEmpty()) {
        message(QStringLiteral("The voting slide names \"%1\", which is not a file of the presentation's folder.")
                    .arg(command.file));
        return TallyoutEnd::DefinitionNotFound;
    }
    if (IsReshowDefinition(name))
        return InsertReshowResults({m_state, presentation, [this](const QString &m) { message(m); },
                                       [this] { return cancelled(); }},
            slideIndex, name);

    // A fresh definition, response state and window for every slide.
    SlideWork work;
    charts::ChartData data{work.Vote, work.Run};
    charts::PptPresentationSource source;
    charts::InitChartColours(data, true, &source);
    const QString path = tallix::findFileNoCase(folder, name);
    formats::TlxReadOptions read;
    read.refuseDamaged = true;
    read.readHistoric = true;
    if (!formats::ReadVoteDefinition(path, work.Vote, read, [this](const QString &m) { message(m); })) {
        message(QStringLiteral("Vote info for ") + name + QStringLiteral(" not found"));
        return TallyoutEnd::DefinitionNotFound;
    }
    work.Slots[0] = {name, work.Vote.ChartWidth, work.Vote.ChartHeight, work.Vote.ChartLeft, work.Vote.ChartTop};
    if (work.Vote.Options.UsePowerPointColours) {
        charts::InitChartColours(data, true, &source);
        charts::ReadSlideTextFont(data, &source);
    }
    if (m_state.Mode.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0 && !work.Vote.ShowGraphs
        && !m_state.Options.insertHidden)
        return TallyoutEnd::Finished;

    // The stored run.
    const StoredRuns runs = ListStoredRuns(folder, work.Vote, name);
    if (!runs.opened) {
        message(QStringLiteral("Could not find ") + QDir::toNativeSeparators(runs.path));
        return TallyoutEnd::ResultsNotFound;
    }
    const bool sequence = work.Vote.isSequence();
    if (ReadHistoryFlag(m_state.InstallFolder) && runs.count() >= 2 && (sequence || !m_state.AskedOnce)) {
        const int chosen = ChooseStoredRun(runs.texts());
        if (chosen > 0)
            m_state.ChosenRun = chosen;
    }
    if (!sequence)
        m_state.AskedOnce = true;
    if (m_state.ChosenRun <= 0 || m_state.ChosenRun > runs.count())
        m_state.ChosenRun = qMax(1, runs.count());
    const int run = m_state.ChosenRun;

    auto window = std::make_unique<FormTChartDisplay>();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    const formats::ZazudeChartSlot &slot = work.Slots[0];
    window->setGeometry(qRound(slot.Left * screen.width()), qRound(slot.Top * screen.height()),
        qMax(1, qRound(slot.Width * screen.width())), qMax(1, qRound(slot.Height * screen.height())));
    window->setAnimationInterval(0);

    QStringList missingSources;
    const bool found = window->DrawResults(work, runs, run, folder, &missingSources);
    if (!missingSources.isEmpty())
        message(missingSources.join(QLatin1Char('\n')));
    if (!found) {
        if (m_state.Mode.compare(QLatin1String("all"), Qt::CaseInsensitive) != 0)
            message(QStringLiteral("Could not find results for ") + QDir::toNativeSeparators(folder + QLatin1Char('/') + name));
        return TallyoutEnd::ResultsNotFound;
    }

    // Pictures of an earlier insertion's added slides go first.
    RemoveExtraSlidesAfter(presentation, slideIndex);
    Q_UNUSED(slide);
    const FormTChartDisplay::Export exported = window->ExportAndCloseTLX(
        presentation, slideIndex, 0, work, m_state.Options, [this] { return cancelled(); });
    m_state.SlideStep += exported.slidesAdded;
    if (exported.cancelled)
        return TallyoutEnd::Cancelled;
    if (!exported.ok) {
        message(QStringLiteral("The results of slide %1 could not be inserted: %2").arg(slideIndex).arg(exported.error));
        return TallyoutEnd::Failed;
    }
    return TallyoutEnd::Finished;
}

}  // namespace tallix::tallyout
