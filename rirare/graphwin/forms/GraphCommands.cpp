/*
 * Carries out the commands the graph windows have in common; the window's kind picks the names and
 * the tab, and hooks do what only the window's owner can. Store and Print share one path: raise
 * the session's capture flag, have the buttons moved away, let the screen catch up, take the
 * picture, then pass it to a file or a printer. The window is held weakly, so taking a picture of
 * one already destroyed does nothing.
 */
#include "rirare/graphwin/forms/GraphCommands.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/Workshop.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/results/forms/DesktopFiles.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <optional>

namespace tallix::rirare {

namespace {

// The capture flag is cleared however the command ends.
class CaptureRunning
{
public:
    // The flag is a plain bool and not a count, so two of these must not overlap: the inner one's
    // end would clear it for the outer one too.
    explicit CaptureRunning(GraphSession &session)
        : m_session(session)
    {
        m_session.captureInProgress = true;
    }
    ~CaptureRunning() { m_session.captureInProgress = false; }
    CaptureRunning(const CaptureRunning &) = delete;
    CaptureRunning &operator=(const CaptureRunning &) = delete;

private:
    GraphSession &m_session;
};

// A hook left unset is skipped, as calling an empty std::function throws.
void call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

}  // namespace

QString captureKind(GraphKind kind)
{
    switch (kind) {
    case GraphKind::Matrix:
        return QStringLiteral("rirare");
    case GraphKind::Distribution:
        return QStringLiteral("scatterGraph");
    case GraphKind::Average:
        return QStringLiteral("average");
    }
    return {};
}

QString preferencesCallerName(GraphKind kind)
{
    switch (kind) {
    case GraphKind::Matrix:
        return QStringLiteral("rirare graph");
    case GraphKind::Distribution:
        return QStringLiteral("xyvoteDistributionGraph");
    case GraphKind::Average:
        return QStringLiteral("xyVoteAverageGraph");
    }
    return {};
}

int preferencesTab(GraphKind kind)
{
    return kind == GraphKind::Matrix ? 3 : kind == GraphKind::Distribution ? 2 : 1;
}

// The process and the session are kept by reference and must outlive this object.
GraphCommands::GraphCommands(
    QWidget *window, GraphKind kind, RirareProcess &process, GraphSession &session, GraphCommandHooks hooks)
    : m_window(window)
    , m_kind(kind)
    , m_process(process)
    , m_session(session)
    , m_hooks(std::move(hooks))
{
}

QString GraphCommands::Store()
{
    if (!m_window)
        return {};
    // Raised before the buttons go: events run while the screen settles, and
    // GraphButtonRow::show() refuses to bring the row back as long as the flag is up.
    const CaptureRunning running(m_session);
    call(m_hooks.hideButtons);
    if (m_kind == GraphKind::Average) {
        QCoreApplication::processEvents();
    } else {
        if (m_hooks.showCover)
            m_hooks.showCover(false);
        // The cover and the buttons are gone from the screen before the picture is taken.
        pumpFor(250);
    }
    if (m_kind == GraphKind::Matrix)
        call(m_hooks.hideInfo);
    const QImage picture = captureShownForm(m_window);
    QCoreApplication::processEvents();
    const StoredPicture stored = StorePictureAsJpeg(m_process, captureKind(m_kind), picture);
    if (!stored.result) {
        prompt().msgBox(QStringLiteral("The picture could not be stored.\r\n") + stored.result.error,
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return {};
    }
    return stored.path;
}

bool GraphCommands::Print(PrintOrder order, const QString &pdfFile)
{
    if (!m_window)
        return false;
    // Left empty when the buttons are to be printed. Otherwise it lasts to the end of the
    // function, so the flag stays up through the dialog and the printing and is cleared on Cancel
    // as well.
    std::optional<CaptureRunning> running;
    if (order != PrintOrder::ButtonsShown)
        running.emplace(m_session);
    if (order == PrintOrder::ButtonsFirst)
        call(m_hooks.hideButtons);
    // Without a printer the dialog prints into a file beside the process, named by the window.
    QString folder = m_process.resultsFolder;
    // The slash is added only to a folder that has a name, since an empty one would otherwise turn
    // into the root. For the matrix graph, folder "/data" and stem "abc" propose
    // "/data/abc-rirare.pdf"; without a folder it is "abc-rirare.pdf".
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString proposed = pdfFile.isEmpty()
        ? folder + processStem(m_process) + QLatin1Char('-') + captureKind(m_kind) + QStringLiteral(".pdf")
        : pdfFile;
    const std::optional<PrintTarget> target = prompt().printDialog({QStringLiteral("Print"), proposed});
    if (!target)
        return false;
    // In this order a cancelled dialog leaves the buttons untouched, whereas with ButtonsFirst
    // they have already been moved when the dialog opens.
    if (order == PrintOrder::DialogFirst)
        call(m_hooks.hideButtons);
    // The dialog is gone from the screen before the window is taken.
    pumpFor(100);
    return printPicture(*target, captureForm(m_window));
}

void GraphCommands::CopyToClipboard()
{
    if (m_window)
        QGuiApplication::clipboard()->setImage(captureForm(m_window));
}

void GraphCommands::Save()
{
    call(m_hooks.saveProcess);
}

void GraphCommands::SaveAs()
{
    call(m_hooks.saveProcessAs);
}

void GraphCommands::SelectVotingItems()
{
    formRegistry().open(Form::ListCheck, m_window, {{QStringLiteral("modal"), true}});
}

void GraphCommands::Preferences()
{
    // The session keeps the caller's name as well as the options, so both hold the same text.
    m_session.preferencesCaller = preferencesCallerName(m_kind);
    formRegistry().open(Form::Preferences, m_window,
        {{QStringLiteral("tab"), preferencesTab(m_kind)}, {QStringLiteral("caller"), m_session.preferencesCaller}});
}

void GraphCommands::About()
{
    formRegistry().open(Form::About, m_window, {{QStringLiteral("modal"), true}});
}

void GraphCommands::OpenNotepad()
{
    openNotepad(m_process);
}

void GraphCommands::Help()
{
    showRirareHelp(m_hooks.installFolder);
}

}  // namespace tallix::rirare
