/*
 * Carries out the list window's file commands as sequences of questions, host calls and view
 * updates. Unsaved changes are found by comparing the process's file text with the text kept by
 * markSaved, so each successful load or save through these commands must renew that text once the
 * process has its final state. Opening and template loading both ask about changes first, then
 * share loadFrom, and afterwards differ in the path, caption and items they leave. A step that is
 * cancelled or fails ends its command early.
 */
#include "rirare/itemlist/ProcessFileCommands.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/itemlist/ListSession.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/RunPosition.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tallix::rirare {

namespace {

const QString kTemplateFilter = QStringLiteral("tallix matrix template files (*.mtt)|*.mtt");

// The open dialog of the template commands.
std::optional<QString> askTemplateToLoad(const QString &folder)
{
    FileDialogOptions options;
    options.title = QStringLiteral("Load meeting template");
    options.folder = folder;
    options.filter = kTemplateFilter;
    return prompt().openFileName(options);
}

QString stampedName(const QString &extension)
{
    // The stamp goes down to the minute, so two names made within the same minute are equal.
    return QStringLiteral("New-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) + extension;
}

// A file name without its three-letter extension and dot.
QString stemOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // "Plan.mtx" has 8 characters and gives "Plan". The lower bound matters because left() returns
    // the whole string for a negative length; a name shorter than four characters gives an empty
    // one.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

}  // namespace

// The process, session and view are held by reference and the workshop by pointer, so they must
// outlive this object; the workshop alone can be exchanged later.
ProcessFileCommands::ProcessFileCommands(
    RirareProcess &process, Workshop &workshop, ListSession &session, ProcessFileView &view)
    : m_process(process)
    , m_workshop(&workshop)
    , m_session(session)
    , m_view(view)
{
}

QString ProcessFileCommands::templateFolder() const
{
    return m_installFolder + kProcessTemplateFolder;
}

QString ProcessFileCommands::defaultTemplateFile() const
{
    return templateFolder() + QStringLiteral("default.txt");
}

QString ProcessFileCommands::processText() const
{
    // The text is made from a copy, so a mere check for changes cannot alter the live process. The
    // size is the default one each time, which keeps a different reference size from counting as a
    // change.
    RirareProcess copy = m_process;
    return processFileText(copy, ReferenceSize{});
}

void ProcessFileCommands::markSaved()
{
    m_savedText = processText();
}

bool ProcessFileCommands::changed() const
{
    // Null, unlike empty, means that no state was marked yet; there is nothing to compare with,
    // and the process counts as unchanged.
    return !m_savedText.isNull() && processText() != m_savedText;
}

bool ProcessFileCommands::askToSaveChanges()
{
    if (!changed())
        return true;
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("The process has changed since it was saved.\r\nDo you want to save it first?"),
        Msg::YesNoCancel | Msg::Question, kMatrixTitle);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::No)
        return true;
    // The result of the save is the answer, so a cancelled file name or a failed write also stops
    // the caller from replacing the process.
    return saveByName(m_process.isUntitled() ? QString() : QStringLiteral("*"));
}

bool ProcessFileCommands::saveByName(const QString &suggestion)
{
    if (!m_host)
        return false;
    // "*" saves in place, while any other suggestion, the empty one included, asks for a name; an
    // empty path back means nothing was saved.
    const bool saved
        = suggestion == QLatin1String("*") ? m_host->saveProcess() : !m_host->askProcessFileName(suggestion).isEmpty();
    // A failed save keeps the old marked text, so the changes are still asked about next time.
    if (saved)
        markSaved();
    return saved;
}

bool ProcessFileCommands::loadFrom(const QString &path)
{
    LoadHooks hooks = m_host ? m_host->loadHooks() : LoadHooks();
    // Without the program's side, the load's messages still reach the presenter.
    PromptedLoadHost prompted;
    // The hooks point at a local object, which is enough because they are used within this call
    // and not kept here.
    if (!hooks.host)
        hooks.host = &prompted;
    // On failure the view and the cached results are left as they were; the callers decide what
    // the list shows.
    if (loadProcessFile(m_process, path, hooks) != LoadResult::Loaded)
        return false;
    m_view.processReplaced();
    // Results read for the process before are not this one's.
    m_workshop->vote.lineCache.reset();
    m_workshop->vote.votesFileMigrated = false;
    return true;
}

void ProcessFileCommands::importItems()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Text files (*.txt)|*.txt");
    options.folder = m_process.resultsFolder;
    const std::optional<QString> chosen = prompt().openFileName(options);
    // A cancelled dialog, an empty choice and a file that does not exist end the command alike,
    // with the list untouched.
    if (!chosen || chosen->isEmpty() || !fileExists(*chosen))
        return;
    const TextRead read = readWholeFile(*chosen);
    if (!read.ok) {
        prompt().msgBox(read.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    importItemText(m_process, read.text);
    m_view.showList(false);
}

void ProcessFileCommands::open()
{
    if (!askToSaveChanges())
        return;
    FileDialogOptions options;
    options.filter = QStringLiteral("tallix matrix files (*.mtx)|*.mtx");
    options.folder = m_process.resultsFolder;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || chosen->isEmpty() || !fileExists(*chosen))
        return;
    const QString path = *chosen;
    // The cover goes up after the last early return, so both outcomes of the load reach the call
    // that takes it down.
    if (m_host)
        m_host->showCover(true);
    if (loadFrom(path)) {
        // Set after the load has succeeded, so a failed one does not give the process the new
        // path.
        m_process.processPath = path;
        readProgressLog(m_process, logPathOf(path), [](const QString &text) {
            prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        });
        m_view.setCaption(QStringLiteral("tallix matrix: ") + stemOf(path));
        m_view.showList(true);
        // Marked after the progress log is read, so that anything the log brought into the process
        // belongs to the saved state.
        markSaved();
    } else {
        m_view.showList(false);
    }
    if (m_host)
        m_host->showCover(false);
}

void ProcessFileCommands::save()
{
    saveByName(m_process.isUntitled() ? QString() : QStringLiteral("*"));
}

void ProcessFileCommands::saveAs()
{
    // The current path is offered as the suggestion, which is what makes a named process ask for a
    // name instead of being saved in place.
    saveByName(m_process.isUntitled() ? QString() : m_process.processPath);
}

void ProcessFileCommands::saveTemplateAs()
{
    const QString name = QFileInfo(m_process.processPath).fileName();
    // Replacing the last three characters turns "Plan.mtx" into "Plan.mtt". An untitled process,
    // an empty path, a caption that is still the bare title or a very short name gets a stamped
    // name instead.
    const bool named = !m_process.isUntitled() && !m_process.processPath.isEmpty()
        && m_view.caption() != kMatrixTitle && name.size() > 3;
    FileDialogOptions options;
    options.title = QStringLiteral("Save meeting template as");
    options.folder = templateFolder();
    options.fileName = named ? name.left(name.size() - 3) + QStringLiteral("mtt") : stampedName(QStringLiteral(".mtt"));
    options.filter = kTemplateFilter;
    options.defaultExt = QStringLiteral("mtt");
    // The dialog is to start in this folder, so it is created beforehand.
    QDir().mkpath(options.folder);
    const std::optional<QString> chosen = prompt().saveFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    if (fileExists(*chosen)
        && prompt().msgBox(*chosen + QStringLiteral(" already exists. Do you want to overwrite it?"),
               Msg::YesNo | Msg::Exclamation, kMatrixTitle)
            != MsgResult::Yes)
        return;
    // Neither the process path nor the marked text changes here: a template is a side copy, and
    // unsaved changes to the process are still asked about.
    const FileResult saved = saveProcessFile(m_process, *chosen, m_host ? m_host->referenceSize() : ReferenceSize());
    if (!saved)
        prompt().msgBox(saved.error, Msg::OkOnly | Msg::Critical, kMatrixTitle);
}

void ProcessFileCommands::loadTemplate(const QString &wizardTemplate)
{
    QString path;
    if (wizardTemplate.isEmpty()) {
        const std::optional<QString> chosen = askTemplateToLoad(templateFolder());
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    } else {
        // Only a template of the folder's list, by its plain name.
        if (wizardTemplate.contains(QLatin1Char('/')) || wizardTemplate.contains(QLatin1Char('\\'))
            || wizardTemplate.startsWith(QLatin1Char('.')))
            return;
        path = findFileNoCase(templateFolder(), wizardTemplate + QStringLiteral(".mtt"));
    }
    // The template is chosen before this question, so cancelling the dialog never leads to a save.
    if (!askToSaveChanges())
        return;
    resetRunPosition(m_process);
    if (!fileExists(path))
        return;
    // The old cells go before the load; each way out after this point fills the list again or
    // clears its rows.
    m_view.clearList(false);
    if (!loadFrom(path)) {
        m_view.showList(false);
        return;
    }
    // Replaces the path so that the new process does not carry the template's own file as the
    // place it is saved to.
    m_process.processPath = m_process.resultsFolder + QStringLiteral("NULL");
    m_view.setCaption(QStringLiteral("tallix matrix: "));
    if (m_process.items.isEmpty()) {
        // Even without items the template can bring category members or a current item text, and
        // this empties them.
        clearItemList(m_process);
    } else if (prompt().msgBox(QStringLiteral("Import item list?"), Msg::YesNo | Msg::Question, kMatrixTitle)
        == MsgResult::No) {
        clearItemList(m_process);
        m_view.clearList(true);
        // Marked after the items are gone; otherwise declining them would itself count as an
        // unsaved change.
        markSaved();
        return;
    }
    m_view.showList(false);
    markSaved();
}

void ProcessFileCommands::setDefaultTemplate()
{
    const std::optional<QString> chosen = askTemplateToLoad(templateFolder());
    if (!chosen || chosen->isEmpty())
        return;
    QDir().mkpath(templateFolder());
    // The chosen path is stored whole, as one string record, and not just the template's name.
    const FileResult written = writeWholeFile(defaultTemplateFile(), RecordWriter().addString(*chosen).record());
    if (!written)
        prompt().msgBox(written.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
}

void ProcessFileCommands::clearDefaultTemplate()
{
    const QString file = findFileNoCase(templateFolder(), QStringLiteral("default.txt"));
    if (fileExists(file))
        QFile::remove(file);
}

bool ProcessFileCommands::saveBeforeClosing(const QString &mode)
{
    if (mode.toUpper() == QLatin1String("DISPLAY"))
        return true;
    if (m_process.saveOnClose) {
        // Set ahead of the save so that it already holds while the host works, and taken back if
        // the save fails, because the window then stays open.
        m_session.closingRirare = true;
        bool saved = false;
        if (m_process.isUntitled())
            saved = m_host && !m_host->askProcessFileName(QString()).isEmpty();
        else
            saved = m_host && m_host->saveProcess();
        if (!saved)
            m_session.closingRirare = false;
        return saved;
    }
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("Would you like to save before quitting?"), Msg::YesNo | Msg::Question, kMatrixTitle);
    // There is no Cancel here: No lets the window close unsaved with the flag set.
    m_session.closingRirare = true;
    if (answer == MsgResult::Yes) {
        const QString suggestion = m_process.isUntitled() ? QString() : m_process.processPath;
        // A missing host, a cancelled name and a failed save count the same: the flag is taken
        // back and the window stays open.
        if (!m_host || m_host->askProcessFileName(suggestion).isEmpty()) {
            m_session.closingRirare = false;
            return false;
        }
    }
    return true;
}

}  // namespace tallix::rirare
