/*
 * Runs the program from start to end: it takes the single-instance lock, attaches to PowerPoint,
 * finds the add-in's folder and carries out the mode given on the command line. The modes single
 * and all send a slide through InsertSlideResults to InsertVoteResults or to another program,
 * depending on its trigger shape; delete removes charts instead. The result goes to End, which
 * writes the marker and quits. The steps share m_state, and the long ones poll cancelled(), which
 * also lets the windows react.
 */
#include "tallyout/forms/Tallyout.h"

#include "charts/PresentationColours.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/TlxFile.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "tallyout/InsertOptions.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/Removal.h"
#include "tallyout/ReshowEntries.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/ProgramHandoffs.h"
#include "tallyout/forms/ReshowInsertion.h"
#include "tallyout/forms/formPreviousResults.h"
#include "tallyout/forms/frm_Options.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace tallix::tallyout {

namespace {

const QString kTitle = QStringLiteral("tallyout");

// Each run holds the lock for as long as it lives.
desk::SingleInstance &instanceLock()
{
    // Made on first use and destroyed when the program exits, so the lock outlasts the Tallyout
    // object that took it.
    static desk::SingleInstance lock;
    return lock;
}

bool isModeAll(const QString &mode)
{
    return mode.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Settles which stored run is drawn, counted from 1, and keeps it in the state. Without a valid
// choice it is the last one: with 3 runs, a choice of 0 or 4 becomes 3. With no runs the result is
// still 1, never 0.
int ChooseRun(TallyoutState &state, const StoredRuns &runs, bool sequence)
{
    state.ChosenRun = 0;
    // The user is asked only when the history flag is set and there are at least two runs to
    // choose from. A sequence may ask each time; other votes share AskedOnce, so later ones take
    // the last run without a question.
    if (ReadHistoryFlag(state.InstallFolder) && runs.count() >= 2 && (sequence || !state.AskedOnce))
        state.ChosenRun = ChooseStoredRun(runs.texts());
    if (!sequence)
        state.AskedOnce = true;
    if (state.ChosenRun <= 0 || state.ChosenRun > runs.count())
        state.ChosenRun = qMax(1, runs.count());
    return state.ChosenRun;
}

// The slot holds fractions of the screen, not pixels: a Left of 0.25 on a screen 1920 wide gives
// 480. Width and height are at least 1 pixel, so a slot of size 0 still gives a window. Without a
// screen, 1024 by 768 is assumed.
void PlaceChartWindow(FormTChartDisplay &window, const formats::ZazudeChartSlot &slot)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    window.setGeometry(qRound(slot.Left * s.width()), qRound(slot.Top * s.height()),
        qMax(1, qRound(slot.Width * s.width())), qMax(1, qRound(slot.Height * s.height())));
}

TallyoutEnd ResultsMissing(const TallyoutState &state, const QString &file, const ShowText &message)
{
    // In mode "all" nothing is said, so that a long run is not stopped by a box for each slide
    // without results. The code returned is the same either way.
    if (!isModeAll(state.Mode) && message)
        message(QStringLiteral("Could not find results for ")
            + QDir::toNativeSeparators(state.PresentationFolder + QLatin1Char('/') + file));
    return TallyoutEnd::ResultsNotFound;
}

TallyoutEnd ExportPictures(FormTChartDisplay &window, const ppt::Presentation &presentation, int slideIndex,
    int entry, SlideWork &work, const InsertOptions &options, const std::function<bool()> &cancelled,
    const ShowText &message, int *slidesAdded)
{
    const FormTChartDisplay::Export exported
        = window.ExportAndCloseTLX(presentation, slideIndex, entry, work, options, cancelled);
    // Added before the outcome is tested, so slides made before a cancel or a failure count too.
    // It adds to the caller's value: a SlideStep of 1 with 2 new slides becomes 3.
    if (slidesAdded)
        *slidesAdded += exported.slidesAdded;
    if (exported.cancelled)
        return TallyoutEnd::Cancelled;
    if (!exported.ok) {
        if (message)
            message(QStringLiteral("The results of slide %1 could not be inserted: %2").arg(slideIndex).arg(exported.error));
        return TallyoutEnd::Failed;
    }
    return TallyoutEnd::Finished;
}

// The comparison is case-sensitive, unlike that of the modes: a shape named "Vote" is no trigger.
TriggerKind TriggerKindOf(const QString &shapeName)
{
    if (shapeName == QLatin1String("vote"))
        return TriggerKind::Vote;
    if (shapeName == QLatin1String("quiz"))
        return TriggerKind::Quiz;
    if (shapeName == QLatin1String("team"))
        return TriggerKind::Team;
    if (shapeName == QLatin1String("rirare"))
        return TriggerKind::Rirare;
    return TriggerKind::None;
}

// The first trigger in the order of the slide's shapes wins, and any further ones are ignored.
// Without one the shape returned is invalid, so callers must test isValid.
ppt::Shape TriggerShape(const ppt::Slide &slide)
{
    for (const ppt::Shape &shape : slide.Shapes().all())
        if (TriggerKindOf(shape.Name()) != TriggerKind::None)
            return shape;
    return ppt::Shape();
}

Tallyout::Tallyout()
{
    // A replaceable function; the places that call it test it first, as it may also be set empty.
    quit = [](int code) { QCoreApplication::exit(code); };
}

Tallyout::~Tallyout()
{
    // Both windows are made without a parent, so no other widget deletes them.
    delete m_status;
    delete m_options;
}

void Tallyout::message(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly, kTitle);
}

bool Tallyout::cancelled() const
{
    // The work runs on the thread that also serves the windows, so a click on Cancel is only
    // delivered when events are handled. Other slots can run in here as well, so the caller's
    // state must be in order before it asks.
    QCoreApplication::processEvents();
    return m_status && m_status->cancelRequested();
}

// The one way out that writes the marker. Only the first call counts: closing the options window
// after an insertion calls it again with Finished, which must not overwrite the real result.
void Tallyout::End(TallyoutEnd end)
{
    if (m_ended)
        return;
    m_ended = true;
    m_endedWith = end;
    // The state has no folder yet when PowerPoint or the add-in was not found, and the marker
    // still needs a place.
    const QString folder = m_state.InstallFolder.isEmpty() ? tallix::installFolder() : m_state.InstallFolder;
    WriteTallyoutTerminated(folder, end);
    if (m_status)
        m_status->hide();
    // The exit code is 0 for Finished alone; a cancel gives 1 like any failure.
    if (quit)
        quit(end == TallyoutEnd::Finished ? 0 : 1);
}

void Tallyout::TallyoutMain(const QString &commandLine)
{
    // Taken before anything else, so a second start neither attaches to PowerPoint nor changes any
    // file.
    if (!instanceLock().tryLock(QStringLiteral("tallyout"))) {
        // The running one is brought forward; this one ends without touching the marker.
        desk::activateWindow(QStringLiteral("tallix - Inserting Results"));
        // Set directly and not through End, which would write the marker; a later call of End then
        // does nothing.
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
    // Covers both a missing add-in and one that gives no path.
    if (m_addinPath.isEmpty()) {
        message(QStringLiteral("tallyout cannot find the tallix add-in in PowerPoint."));
        End(TallyoutEnd::NoAddIn);
        return;
    }
    // Brings the two forms of the folder into line: "/opt/tallix//" gives m_addinPath
    // "/opt/tallix" and InstallFolder "/opt/tallix/".
    while (m_addinPath.endsWith(QLatin1Char('/')))
        m_addinPath.chop(1);
    m_state.InstallFolder = m_addinPath + QLatin1Char('/');

    const TallyoutCommand command = ParseTallyoutCommandLine(commandLine);
    // Kept in the state because later steps read it again, to decide whether missing results are
    // told.
    m_state.Mode = command.mode;
    m_state.Argument = command.argument;
    const QString mode = command.mode.toLower();
    if (mode == QLatin1String("single")) {
        End(runSingle());
        return;
    }
    if (mode == QLatin1String("delete")) {
        End(DeleteInsertedCharts());
        return;
    }
    if (mode == QLatin1String("all")) {
        // The program lives on in the options window, which ends it.
        showOptions();
        return;
    }
    End(TallyoutEnd::UnknownMode);
}

// The window is made on the first call and used again afterwards, so the cancelAsked connection is
// also made just once. Each call sets caption and range anew and puts the bar back to 0.
FrmStatus *Tallyout::showStatus(const QString &caption, int maximum)
{
    if (!m_status) {
        m_status = new FrmStatus;
        // Cancel also closes an open chooser of stored runs, so that the run stops there.
        connect(m_status, &FrmStatus::cancelAsked, this, [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (qobject_cast<formPreviousResults *>(window) && window->isVisible())
                    window->close();
        });
    }
    m_status->setWindowTitle(caption);
    // At least 1, as a range of 0 to 0 would turn the bar into a busy indicator.
    m_status->ProgressBar1()->setMaximum(qMax(1, maximum));
    m_status->ProgressBar1()->setValue(0);
    m_status->show();
    m_status->raise();
    return m_status;
}

TallyoutEnd Tallyout::runSingle()
{
    const ppt::SlideRange selected = m_app.ActiveWindow().Selection().SlideRange();
    if (!selected.isValid() || selected.Count() < 1) {
        message(QStringLiteral("Select the slide whose results are to be inserted."));
        return TallyoutEnd::Failed;
    }
    // Only the first slide of the selection is handled, even if several are selected.
    const ppt::Slide slide = selected.Item(1);
    const int index = slide.SlideIndex();
    showStatus(QStringLiteral("tallix - Inserting Results"), 1)
        ->lblStatus()
        ->setText(InsertingStatusText(1, 1));
    const ppt::Shape trigger = TriggerShape(slide);
    // A slide without a trigger has nothing to insert, which counts as success.
    if (!trigger.isValid())
        return TallyoutEnd::Finished;
    return InsertSlideResults(slide, index, trigger);
}

// Chooses by the trigger's name alone. ProgramHandoffs is made anew for each slide but works on
// the same m_state, so the folder and argument it sets are seen here afterwards.
TallyoutEnd Tallyout::InsertSlideResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger)
{
    switch (TriggerKindOf(trigger.Name())) {
    case TriggerKind::Vote:
        return InsertVoteResults(slide, slideIndex, trigger);
    case TriggerKind::Quiz:
    case TriggerKind::Team:
        return ProgramHandoffs(m_app, m_state, m_status).run(trigger.Name(), slideIndex, trigger);
    case TriggerKind::Rirare:
        // The report is built from the slide in view.
        m_app.ActiveWindow().View().GotoSlide(slideIndex);
        return ProgramHandoffs(m_app, m_state, m_status).run(trigger.Name(), slideIndex, trigger);
    case TriggerKind::None:
        break;
    }
    return TallyoutEnd::Finished;
}

void Tallyout::showOptions()
{
    m_options = new frm_Options(m_state.Options, InsertOptionsFile(tallix::installFolder()));
    // The insertion runs inside this callback, and its result ends the program.
    m_options->insertCharts = [this] { End(InsertAllSlides()); };
    // Closing the window without inserting is a normal end; after an insertion End has already
    // been called and ignores this one.
    m_options->unloaded = [this] { End(TallyoutEnd::Finished); };
    m_options->show();
    m_options->raise();
    m_options->activateWindow();
}

// Goes through the slides from first to last while insertions may add more. Hidden slides are
// passed over and not counted. A slide that fails or has no results does not stop the run, which
// then still ends as Finished.
TallyoutEnd Tallyout::InsertAllSlides()
{
    const ppt::Presentation presentation = m_app.ActivePresentation();
    const ppt::Slides slides = presentation.Slides();
    int shown = 0;
    for (const ppt::Slide &slide : slides.all())
        if (slide.SlideShowTransition().Hidden() != -1)
            ++shown;
    if (shown == 0)
        return TallyoutEnd::Finished;
    FrmStatus *status = showStatus(QStringLiteral("tallix - Inserting Results"), shown);
    int done = 0;
    // The count is read anew in each pass because insertions change it, and the step is worked out
    // in the body.
    for (int position = 1; position <= slides.Count();) {
        m_state.SlideStep = 1;
        const ppt::Slide slide = slides.Item(position);
        if (!slide.isValid())
            break;
        if (slide.SlideShowTransition().Hidden() == -1) {
            ++position;
            continue;
        }
        m_state.ChosenRun = 0;
        ++done;
        status->lblStatus()->setText(InsertingStatusText(done, slides.Count()));
        // The maximum was counted before any insertion, so slides added since can take the count
        // past it: at 5 with done at 6 it grows to 6. A QProgressBar ignores a value outside its
        // range.
        status->ProgressBar1()->setMaximum(qMax(status->ProgressBar1()->maximum(), done));
        status->ProgressBar1()->setValue(done);
        QCoreApplication::processEvents();
        // Asked before the slide is touched, so a cancel here leaves it as it was.
        if (cancelled())
            return TallyoutEnd::Cancelled;
        // Taken before the insertion, because the slide's index can shift while its ID stays with
        // it.
        const int id = slide.SlideID();
        const ppt::Shape trigger = TriggerShape(slide);
        if (trigger.isValid()) {
            // Only these three results stop the run; with NotSaved, every later vote would meet
            // the same unsaved presentation.
            const TallyoutEnd end = InsertSlideResults(slide, position, trigger);
            // A group filter without its vote's results ends the whole run.
            if (end == TallyoutEnd::Cancelled || end == TallyoutEnd::NotSaved
                || end == TallyoutEnd::GroupResultsMissing)
                return end;
        }
        // On from the slide's place now, past the slides its insertion added after it.
        const ppt::Slide visited = slides.FindBySlideID(id);
        // A slide found at 4 with a SlideStep of 3, which is 1 and two added slides, leads on to
        // 7. If the slide is gone, its old position is used. The step is at least 1, so the loop
        // moves on.
        position = (visited.isValid() ? visited.SlideIndex() : position) + qMax(1, m_state.SlideStep);
    }
    // Catches a Cancel that came during the last slide, after the loop's own test.
    return cancelled() ? TallyoutEnd::Cancelled : TallyoutEnd::Finished;
}

TallyoutEnd Tallyout::DeleteInsertedCharts()
{
    // Saying No is a normal end with exit code 0, and nothing has been changed by then.
    if (prompt().msgBox(QStringLiteral("Are you sure you want to remove all charts from the presentation"),
            Msg::YesNo, QStringLiteral("tallix - Remove all charts"))
        != MsgResult::Yes)
        return TallyoutEnd::Finished;
    const ppt::Presentation presentation = m_app.ActivePresentation();
    const int count = presentation.Slides().Count();
    if (!presentation.isValid() || count < 1) {
        message(QStringLiteral("There is no presentation open to remove charts from."));
        return TallyoutEnd::Failed;
    }
    // The bar has room for three steps a slide, so 10 slides give a maximum of 30.
    FrmStatus *status = showStatus(QStringLiteral("tallix - Deleting Charts"), 3 * count);
    // A copy, so the callbacks set below, which hold the status window, do not stay behind in
    // removalSteps.
    RemovalSteps steps = removalSteps;
    steps.visiting = [status](int number, int slideCount) {
        status->lblStatus()->setText(DeletingStatusText(number, slideCount));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    steps.advance = [status] {
        QProgressBar *bar = status->ProgressBar1();
        // Held at the maximum, since QProgressBar ignores a value beyond it and removal may report
        // more steps than planned.
        bar->setValue(qMin(bar->maximum(), bar->value() + 1));
    };
    steps.cancelled = [this] { return cancelled(); };
    const RemovalResult removed = RemoveInsertedCharts(presentation, steps);
    status->hide();
    if (removed.cancelled)
        return TallyoutEnd::Cancelled;
    // What could not be removed is listed for the user, but the run still counts as Finished.
    if (!removed.failures.isEmpty())
        message(QStringLiteral("Not everything could be removed from the presentation:\r\n")
            + removed.failures.join(QStringLiteral("\r\n")));
    return TallyoutEnd::Finished;
}

// Inserts one vote slide: finds the definition named by the trigger, passes reshow definitions on,
// and otherwise reads the vote, chooses a stored run, draws it and exports the pictures.
// Everything that can be missing is tested before the slide is changed.
TallyoutEnd Tallyout::InsertVoteResults(const ppt::Slide &slide, int slideIndex, const ppt::Shape &trigger)
{
    // m_addinPath has no ending slash, so the separator that follows "c:\tallix" in the Run text
    // stays single.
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
    // Changes the current folder of the whole process, not just for this slide.
    QDir::setCurrent(folder);

    const QString name = PlainDefinitionName(command.file);
    // The name came out empty, so the message quotes the command's own text instead.
    if (name.isEmpty()) {
        message(QStringLiteral("The voting slide names \"%1\", which is not a file of the presentation's folder.")
                    .arg(command.file));
        return TallyoutEnd::DefinitionNotFound;
    }
    // The context is a temporary that lives until the call returns, which is as long as the reshow
    // run needs it.
    if (IsReshowDefinition(name))
        return InsertReshowResults({m_state, presentation, [this](const QString &m) { message(m); },
                                       [this] { return cancelled(); }},
            slideIndex, name);

    // A fresh definition, response state and window for every slide.
    SlideWork work;
    charts::ChartData data{work.Vote, work.Run};
    charts::PptPresentationSource source;
    // Colours are set before the definition is read and, if the vote asks for PowerPoint's
    // colours, once more afterwards; that option is known only after reading.
    charts::InitChartColours(data, true, &source);
    const QString path = tallix::findFileNoCase(folder, name);
    formats::TlxReadOptions read;
    read.refuseDamaged = true;
    read.readHistoric = true;
    if (!formats::ReadVoteDefinition(path, work.Vote, read, [this](const QString &m) { message(m); })) {
        message(QStringLiteral("Vote info for ") + name + QStringLiteral(" not found"));
        return TallyoutEnd::DefinitionNotFound;
    }
    // A plain vote has one chart and uses slot 0 only; the same 0 is passed as the entry to
    // ExportPictures.
    work.Slots[0] = {name, work.Vote.ChartWidth, work.Vote.ChartHeight, work.Vote.ChartLeft, work.Vote.ChartTop};
    if (work.Vote.Options.UsePowerPointColours) {
        charts::InitChartColours(data, true, &source);
        charts::ReadSlideTextFont(data, &source);
    }
    // Applies to mode "all" only: a vote with its graphs switched off is passed over there unless
    // the options include hidden ones, while "single" inserts it because the user chose that
    // slide.
    if (isModeAll(m_state.Mode) && !work.Vote.ShowGraphs
        && !m_state.Options.insertHidden)
        return TallyoutEnd::Finished;
    // A text vote without rows would draw nothing: no empty picture is pasted.
    if (work.Vote.VoteType == charts::kTextVote && work.Vote.TextSetCount < 1) {
        message(QStringLiteral("The text vote %1 has no rows to show: no chart is inserted.").arg(name));
        return TallyoutEnd::Failed;
    }

    // The stored run.
    const StoredRuns runs = ListStoredRuns(folder, work.Vote, name);
    if (!runs.opened) {
        if (!isModeAll(m_state.Mode))
            message(QStringLiteral("Could not find ") + QDir::toNativeSeparators(runs.path));
        return TallyoutEnd::ResultsNotFound;
    }
    const int run = ChooseRun(m_state, runs, work.Vote.isSequence());

    auto window = std::make_unique<FormTChartDisplay>();
    PlaceChartWindow(*window, work.Slots[0]);
    window->setAnimationInterval(0);

    QStringList missingSources;
    const bool found = window->DrawResults(work, runs, run, folder, &missingSources);
    // Missing earlier results are told, but the chart is still inserted as long as the chosen run
    // itself was found.
    if (!missingSources.isEmpty())
        message(missingSources.join(QLatin1Char('\n')));
    const ShowText tell = [this](const QString &m) { message(m); };
    // Each return up to here leaves the pictures of an earlier insertion in place; removal begins
    // only once the new chart is drawn.
    if (!found)
        return ResultsMissing(m_state, name, tell);

    // An earlier insertion's pictures and added slides go first.
    RemoveExtraSlidesAfter(presentation, slideIndex);
    RemoveInsertedPictures(slide);
    // SlideStep collects the slides added here, which InsertAllSlides uses to step past them.
    return ExportPictures(*window, presentation, slideIndex, 0, work, m_state.Options, [this] { return cancelled(); },
        tell, &m_state.SlideStep);
}

}  // namespace tallix::tallyout
