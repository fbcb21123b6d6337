/*
 * Settles where a vote is to be saved, asks what has to be asked and writes the file. SaveVoteFile
 * gets its target in one of three ways: from the prepared path of a quick question, from the
 * default name during an import, or from the save form in a loop until the name is accepted or
 * cancelled. All three then pass the same separator and overwrite checks before the write.
 * VoteFilePath changes only after a successful write, and a refusal after the target is settled
 * puts the editor's old path text back.
 */
#include "columns/forms/SaveVoteFile.h"

#include "columns/ColumnsState.h"
#include "columns/FileNames.h"
#include "columns/forms/QuestionTemplateForm.h"
#include "columns/forms/SetupForm.h"
#include "common/Files.h"
#include "common/Markers.h"
#include "common/Prompt.h"
#include "common/forms/common_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

namespace tallix::columns {

namespace {

const QString kAppTitle = QStringLiteral("StyleSheet");

SaveFormAsk &saveFormAsk()
{
    static SaveFormAsk ask;
    return ask;
}

// Null when no set-up window is open; the save then runs without showing or changing an editor.
QWidget *editorWindow(const ColumnsState &state)
{
    return state.CurrentSetupForm ? &state.CurrentSetupForm->window() : nullptr;
}

// A folder as the file system names it (links resolved), so that paths compare as text.
QString canonicalFolder(const QString &folder)
{
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? folder : canonical;
}

// A path in its folder's canonical spelling; a folder that does not exist is kept as written.
QString canonicalPath(const QString &path)
{
    const QString folder = folderOf(path);
    // Just the folder is resolved, so the file itself need not exist yet. A bare file name has no
    // folder and comes back unchanged.
    return folder.isEmpty() ? path : joinPath(canonicalFolder(folder), fileNameOf(path));
}

// Enables and shows the window, then lets pending events run so that it is painted before the next
// message or file work begins.
void showEditor(QWidget *editor)
{
    if (!editor)
        return;
    editor->setEnabled(true);
    editor->show();
    QCoreApplication::processEvents();
}

}  // namespace

void setSaveFormAsk(SaveFormAsk ask)
{
    saveFormAsk() = std::move(ask);
}

forms::SaveNameAnswer askSaveName(const SaveFormRequest &request)
{
    // An empty function tests as false, so the shared save form is used until another is set.
    if (saveFormAsk())
        return saveFormAsk()(request);
    forms::SaveNameRequest ask;
    ask.folder = request.folder;
    ask.pattern = request.pattern;
    ask.proposedPath = request.name;
    ask.showRapidTemplate = request.offerRapidTemplate;
    return forms::AskSaveName(request.over, ask);
}

QString SaveVoteFile(
    ColumnsState &state, qint16 answerCount, bool offerRapidTemplate, const SaveVoteOptions &options)
{
    const bool quickQuestion
        = activeMarkerHeld(state.InstallFolder, QStringLiteral("flashpollactive.txt"));
    // Must come before the starting folder is worked out: without a DialogFolder that falls back
    // to the current directory, which is the presentation folder once this has run.
    if (!state.PresentationFolder.isEmpty())
        QDir::setCurrent(state.PresentationFolder);
    const QString startFolder
        = canonicalFolder(state.DialogFolder.isEmpty() ? QDir::currentPath() : state.DialogFolder);
    QWidget *editor = editorWindow(state);
    SetupForm *form = state.CurrentSetupForm;
    // The path is shown in Text1 for this window alone. Its old text is kept so that a refused
    // save can put it back.
    const bool isEditor = editor && editor->objectName() == QLatin1String("VoteSetup");
    const QString shownBefore = isEditor ? form->text(QStringLiteral("Text1")) : QString();

    QString target;
    bool rapidTemplate = false;
    if (quickQuestion) {
        // A quick question does not open the save form. Without a prepared path the target stays
        // empty and is refused further down.
        target = options.preparedTarget.isEmpty() ? QString() : canonicalPath(options.preparedTarget);
    } else {
        if (answerCount == -1 || state.VoteDefinition.VoteType == -1) {
            prompt().msgBox(QStringLiteral("Please enter all information"), Msg::OkOnly, kAppTitle);
            return QString();
        }
        const QString defaultName = DefaultSaveName(state.VoteFilePath);
        // An import saves without asking for a name: a default name of "Lunch" gives "Lunch.tlx"
        // in the starting folder.
        if (options.importing) {
            target = joinPath(startFolder, defaultName + QStringLiteral(".tlx"));
        } else {
            QString offered = defaultName;
            // Goes round until a name passes the check or the user cancels. A refused name is
            // offered again, so it can be corrected instead of typed anew.
            for (;;) {
                SaveFormRequest request;
                request.folder = startFolder;
                request.name = offered;
                request.offerRapidTemplate = offerRapidTemplate;
                request.over = editor;
                const forms::SaveNameAnswer answer = askSaveName(request);
                const QString &typed = answer.name;
                // The tick counts only when the form was asked to offer it. It is read again on
                // each round, so the last answer decides.
                rapidTemplate = offerRapidTemplate && answer.rapidTemplate;
                if (typed.isEmpty()) {
                    showEditor(editor);
                    return QString();
                }
                const bool refused = CheckFileName(typed, [](const QString &message) {
                    prompt().msgBox(message, Msg::Information, QStringLiteral("tallix matrix"));
                });
                if (!refused) {
                    target = SaveTargetPath(
                        state.PresentationFolder.isEmpty() ? startFolder : state.PresentationFolder, typed);
                    break;
                }
                offered = typed;
            }
        }
        if (!options.importing)
            showEditor(editor);
    }
    if (isEditor)
        form->setText(QStringLiteral("Text1"), -1, target);
    // Shared by each way out from here on: the editor shows its former path again and the caller
    // gets the empty text that means not saved.
    auto refuse = [&] {
        if (isEditor)
            form->setText(QStringLiteral("Text1"), -1, shownBefore);
        return QString();
    };

    // Taken before VoteFilePath is updated, so the overwrite check can tell the vote's own file
    // from another one.
    const QString ownFileName = fileNameOf(state.VoteFilePath);
    if (target.isEmpty()) {
        prompt().msgBox(QStringLiteral("Please enter all information"), Msg::OkOnly, kAppTitle);
        return refuse();
    }
    // A prepared name that reaches out of the folder is refused once; trying again would only
    // meet the same name.
    if (TargetNameHasSeparator(startFolder, target)) {
        prompt().msgBox(SeparatorMessage(), Msg::Exclamation, kAppTitle);
        return refuse();
    }
    if (NeedsOverwriteQuestion(target, ownFileName, options.importing)) {
        if (prompt().msgBox(
                OverwriteQuestion(target), Msg::YesNo | Msg::Question, QStringLiteral("Style Sheet"))
            != MsgResult::Yes)
            return refuse();
    }
    // The template is read from the window's controls, so there has to be a form. The extension is
    // cut in any letter case: "Lunch.TLX" gives a template named "Lunch". A failure goes to stderr
    // and the vote is still written.
    if (rapidTemplate && form) {
        QString name = fileNameOf(target);
        if (name.endsWith(QLatin1String(".tlx"), Qt::CaseInsensitive))
            name.chop(4);
        const FileResult rapid = WriteFlashpollTemplate(*form, state.InstallFolder, name, true);
        if (!rapid)
            std::fprintf(stderr, "Columns: the rapid template %s was not written: %s\n", qPrintable(name),
                qPrintable(rapid.error));
    }
    const FileResult written = WriteVoteFile(target, state.VoteDefinition, answerCount, quickQuestion);
    if (!written) {
        prompt().msgBox(QStringLiteral("The vote could not be saved as %1.\r\n\r\n%2")
                            .arg(QDir::toNativeSeparators(target), written.error),
            Msg::Exclamation,
            kAppTitle);
        return refuse();
    }
    // The state keeps the bare file name, while the caller gets the full path.
    state.VoteFilePath = fileNameOf(target);
    return target;
}

}  // namespace tallix::columns
