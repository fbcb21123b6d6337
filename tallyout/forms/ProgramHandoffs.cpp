/*
 * Hands a slide over to another program and waits until that program reports back. run picks the
 * kind from the shape's name; quiz and team go through insertBoard, rirare through
 * InsertRirareReport, and both meet in startAndWait. Before that, presentationFolder puts the
 * folder into the shared state and makes it current, and a plan is made from the shape's Run text.
 * The answer comes as a marker file in the install folder, so an old marker has to be gone before
 * the program starts.
 */
#include "tallyout/forms/ProgramHandoffs.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"
#include "tallyout/forms/FrmStatus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace tallix::tallyout {

namespace {

const QString kTitle = QStringLiteral("tallyout");
const QString kTallyoutMarker = QStringLiteral("tallyoutTerminated.txt");
// How often the marker is looked for; the wait keeps the windows alive in between.
constexpr int kSliceMs = 100;
// How long a program that wrote its marker is given to end before the run goes on.
constexpr int kLingerMs = 5000;

// Deletes a marker; one that is still held open is tried again for a while.
bool clearMarker(const QString &path)
{
    // waitUntil is entered only when the first attempt fails, so the usual case costs no waiting.
    return deleteMarker(path) || waitUntil([&] { return deleteMarker(path); }, 2000, 50);
}

// True when the install folder holds the program (any case).
bool programInstalled(const QString &folder, const QString &name)
{
    // Only files with execute permission are listed, so a data file that happens to bear the name
    // does not count.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Executable);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QString &entry) {
        return entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

// The state is held by reference and must outlive this object. The window is held by a QPointer,
// which turns null if the window is deleted, hence the null tests before each use.
ProgramHandoffs::ProgramHandoffs(const ppt::Application &app, TallyoutState &state, FrmStatus *status)
    : m_app(app)
    , m_state(state)
    , m_status(status)
{ }

TallyoutEnd ProgramHandoffs::run(const QString &shapeName, int slidePosition, const ppt::Shape &shape)
{
    const std::optional<HandoffKind> kind = HandoffKindOfShape(shapeName);
    // A name that hands nothing over is no failure: the caller simply goes on.
    if (!kind)
        return TallyoutEnd::Finished;
    switch (*kind) {
    case HandoffKind::Quiz:
        return InsertQuizResults(slidePosition, shape);
    case HandoffKind::Team:
        return InsertTeamResults(slidePosition, shape);
    case HandoffKind::Rirare:
        break;
    }
    return InsertRirareReport(slidePosition, shape);
}

TallyoutEnd ProgramHandoffs::InsertQuizResults(int slidePosition, const ppt::Shape &shape)
{
    return insertBoard(HandoffKind::Quiz, slidePosition, shape);
}

TallyoutEnd ProgramHandoffs::InsertTeamResults(int slidePosition, const ppt::Shape &shape)
{
    return insertBoard(HandoffKind::Team, slidePosition, shape);
}

TallyoutEnd ProgramHandoffs::insertBoard(HandoffKind kind, int slidePosition, const ppt::Shape &shape)
{
    const QString folder = presentationFolder();
    if (folder.isEmpty())
        return TallyoutEnd::NotSaved;
    const HandoffPlan plan = PlanQuizHandoff(kind, runText(shape), folder, slidePosition);
    // The shape's argument stands for the program's own from here on.
    m_state.Argument = plan.shapeArgument;
    // A refused plan has already replaced m_state.Argument, but no program has been started and no
    // marker touched.
    if (plan.refused()) {
        message(plan.error);
        return TallyoutEnd::Failed;
    }
    return startAndWait(plan, slidePosition);
}

TallyoutEnd ProgramHandoffs::InsertRirareReport(int slidePosition, const ppt::Shape &shape)
{
    const QString folder = presentationFolder();
    if (folder.isEmpty())
        return TallyoutEnd::NotSaved;
    // Tested before any marker is deleted, so without deckmaker the install folder is left as it
    // was.
    if (!programInstalled(m_state.InstallFolder, QStringLiteral("deckmaker"))) {
        message(QStringLiteral("You have not got the deck maker installed\r\n"), kRirareTitle);
        return TallyoutEnd::Failed;
    }
    const QString tallyoutMarker = joinPath(m_state.InstallFolder, kTallyoutMarker);
    // The result is not looked at, here or after the wait. The plan's own marker is treated more
    // strictly in startAndWait, because there a leftover would be taken for an answer.
    clearMarker(tallyoutMarker);
    const RirarePlan plan = PlanRirareHandoff(runText(shape), folder);
    if (plan.refused()) {
        message(plan.error, plan.errorTitle);
        return TallyoutEnd::Failed;
    }
    // The status window stays up through this wait too, so that Cancel can end it.
    const TallyoutEnd end = startAndWait(plan, slidePosition);
    clearMarker(tallyoutMarker);
    if (m_status) {
        // The report slides deckmaker added count among the slides of the show.
        int shown = 0;
        // -1 is how PowerPoint says true, so hidden slides add nothing: 10 slides with 2 hidden
        // give 8.
        for (const ppt::Slide &slide : m_app.ActivePresentation().Slides().all())
            shown += slide.SlideShowTransition().Hidden() == -1 ? 0 : 1;
        // At least 1, because a QProgressBar whose range is 0 to 0 shows a busy indicator instead
        // of progress.
        m_status->ProgressBar1()->setMaximum(qMax(1, shown));
        m_status->show();
    }
    return end;
}

// Each pass waits up to kSliceMs for the program to exit, then tests the marker, the exit, Cancel
// and the time limit, in that order. The order decides which outcome counts when several are true
// at once.
TallyoutEnd ProgramHandoffs::startAndWait(const HandoffPlan &plan, int slidePosition)
{
    const QString marker = joinPath(m_state.InstallFolder, plan.marker);
    // A marker that stayed would be read in the first pass as the new program's answer, so the
    // program is not started at all.
    if (!clearMarker(marker)) {
        message(QStringLiteral(
            "%1 left from an earlier insert cannot be deleted: the results of slide %2 are not "
            "inserted.")
                    .arg(QDir::toNativeSeparators(marker))
                    .arg(slidePosition));
        return TallyoutEnd::Failed;
    }
    const desk::StartResult started = desk::startProgram(plan.program, plan.argumentString);
    if (!started.ok) {
        message(QStringLiteral("The results of slide %1 are not inserted: %2")
                    .arg(slidePosition)
                    .arg(started.error));
        return TallyoutEnd::Failed;
    }

    QLabel *label = m_status ? m_status->lblStatus() : nullptr;
    // Kept so that done can put it back when the wait is over.
    const QString statusText = label ? label->text() : QString();
    if (label)
        label->setText(QStringLiteral("Waiting for %1 to insert\r\nthe results of slide %2")
                           .arg(plan.program)
                           .arg(slidePosition));
    const auto done = [&](TallyoutEnd end) {
        // After a Cancel the label keeps the text that the cancel handler wrote.
        if (m_status && label && !m_status->cancelRequested())
            label->setText(statusText);
        return end;
    };
    // Ends the program started, which gave no answer in time or is no longer wanted.
    const auto abandon = [&](TallyoutEnd end) {
        // The program is ended before its marker is deleted; the other way round it could still
        // write a new one in between.
        desk::endProgram(started.pid);
        clearMarker(marker);
        return done(end);
    };

    // Widened before the multiplication, so that a long time-out in seconds does not overflow an
    // int once it is in milliseconds.
    const qint64 timeoutMs = qint64(HandoffTimeoutSeconds(m_state.InstallFolder)) * 1000;
    // The limit moves on with each Yes, while timeoutMs stays the length of one wait.
    qint64 limit = timeoutMs;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const std::optional<int> exitCode = desk::waitForExit(started.pid, kSliceMs);
        // Looked at before the exit code, so a program that writes its marker and exits within the
        // same slice counts as having answered.
        if (const std::optional<QString> text = readMarker(marker)) {
            clearMarker(marker);
            // The answer is there but the program still runs: it gets up to kLingerMs to end. The
            // outcome is ignored, so a program that stays longer does not change the result.
            if (!exitCode)
                desk::waitForExit(started.pid, kLingerMs);
            const HandoffMarker answer = ReadHandoffMarker(*text);
            if (answer.failed) {
                message(QStringLiteral("%1 could not insert the results of slide %2:\r\n%3")
                            .arg(plan.program)
                            .arg(slidePosition)
                            .arg(answer.record));
                return done(TallyoutEnd::Failed);
            }
            return done(TallyoutEnd::Finished);
        }
        // Exiting without a marker is a failure whatever the exit code, 0 included.
        if (exitCode) {
            message(QStringLiteral(
                "%1 ended without finishing its insert: the results of slide %2 may be missing.")
                        .arg(plan.program)
                        .arg(slidePosition));
            return done(TallyoutEnd::Failed);
        }
        if (cancelled())
            return abandon(TallyoutEnd::Cancelled);
        if (clock.elapsed() >= limit) {
            const MsgResult answer = prompt().msgBox(
                QStringLiteral(
                    "%1 has not finished inserting the results of slide %2 after %3 seconds.\r\n\r\n"
                    "Wait for it? (No skips this slide.)")
                    .arg(plan.program)
                    .arg(slidePosition)
                    .arg(timeoutMs / 1000),
                Msg::YesNo | Msg::Question,
                kTitle);
            // Anything but a clear Yes, such as No, ends the program and skips the slide.
            if (answer != MsgResult::Yes)
                return abandon(TallyoutEnd::Failed);
            // Counted from the moment of the reply, so time spent in the message box is not held
            // against the program. With a 60 second time-out and Yes at 75 seconds, the next
            // question comes at 135.
            limit = clock.elapsed() + timeoutMs;
        }
    }
}

QString ProgramHandoffs::runText(const ppt::Shape &shape) const
{
    // Works on a copy, as the state's folder keeps its ending slash. Without the cut the text
    // after "c:\tallix", which begins with its own separator, would follow a second one. A lone
    // "/" is left whole.
    QString install = m_state.InstallFolder;
    while (install.size() > 1 && install.endsWith(QLatin1Char('/')))
        install.chop(1);
    return ReplaceFirst(
        shape.ActionSettings(1).Run(), QStringLiteral("c:\\tallix"), QDir::toNativeSeparators(install));
}

QString ProgramHandoffs::presentationFolder()
{
    QString folder = slashPath(m_app.ActivePresentation().Path());
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Empty means never saved. The test comes before the state and the current folder are changed,
    // so both keep their values then.
    if (folder.isEmpty()) {
        message(QStringLiteral("The presentation has not been saved yet: save it, then insert its results."));
        return QString();
    }
    m_state.PresentationFolder = folder;
    // This changes the current folder of the whole process, and it stays changed after the slide
    // is done.
    QDir::setCurrent(folder);
    return folder;
}

bool ProgramHandoffs::cancelled() const
{
    // Only reads the flag and handles no events itself; the click has to arrive during the wait in
    // startAndWait.
    return m_status && m_status->cancelRequested();
}

void ProgramHandoffs::message(const QString &text, const QString &title)
{
    // The title also decides the icon: a message with its own title gets the information icon, one
    // under the default title gets none.
    prompt().msgBox(text,
        title.isEmpty() ? Msg::OkOnly : Msg::OkOnly | Msg::Information,
        title.isEmpty() ? kTitle : title);
}

}  // namespace tallix::tallyout
