/*
 * Opens the process the program was started with, or sets up an untitled one. open() loads the
 * named file from the results folder and then its progress log; when no name was given or the file
 * is missing, the default template is offered instead. Untitled is expressed through the process
 * path, so each way that does not end in a loaded file sets that path before going on. A separate
 * check asks about read-only files in the current folder.
 */
#include "rirare/voterun/forms/ProcessOpening.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::rirare {

ProcessOpening::ProcessOpening(Rirare &program)
    : m_program(program)
    , m_process(program.process())
{ }

void ProcessOpening::setUntitled()
{
    // Untitled is a path like any other, with the file name NULL in the results folder.
    m_process.processPath = m_process.resultsFolder + QStringLiteral("NULL");
}

xyVote *ProcessOpening::list() const
{
    return m_program.listWindow();
}

bool ProcessOpening::CheckFolderWritable()
{
    const QString folder = QDir::currentPath();
    for (const QString &name : ReadOnlyProcessFiles(folder)) {
        const MsgResult answer
            = prompt().msgBox(ReadOnlyQuestion(name), Msg::YesNo | Msg::Critical, QStringLiteral("tallixmatrix"));
        // True means that a question was answered No; the files asked about before it have already
        // been handled. False means that none was refused.
        if (answer == MsgResult::No)
            return true;
        MakeWritable(folder + QLatin1Char('/') + name);
    }
    return false;
}

void ProcessOpening::offerDefaultTemplate()
{
    const QString pointer = findFileNoCase(m_program.installFolder(), kDefaultTemplatePointer);
    if (!fileExists(pointer))
        return;
    // The pointer file's first item is the template's path, which may be written with the
    // platform's own separators. An unreadable item or a path to no file ends the offer without a
    // message.
    RecordReader reader = RecordReader::fromFile(pointer);
    const QString templatePath = QDir::fromNativeSeparators(reader.readString());
    if (!reader.ok() || !fileExists(templatePath))
        return;
    if (loadProcessFile(m_process, templatePath, m_program.processLoadHooks()) != LoadResult::Loaded)
        return;
    // The template lends only its contents: the process stays untitled, so that it is not taken
    // for the template's own file.
    setUntitled();
    if (list())
        list()->setWindowTitle(QStringLiteral("tallix matrix: "));
    if (m_process.items.isEmpty())
        return;
    if (prompt().msgBox(QStringLiteral("Import item list?"), Msg::YesNo | Msg::Question, kMatrixTitle)
        == MsgResult::No) {
        // The categories themselves stay, but their members go with the items, or they would refer
        // to items no longer there.
        m_process.items.clear();
        for (Category &c : m_process.categories)
            c.members.clear();
        m_process.currentItemText.clear();
    }
}

bool ProcessOpening::open()
{
    // A path equal to the results folder alone means that no file name was given.
    if (m_process.processPath == m_process.resultsFolder) {
        setUntitled();
        offerDefaultTemplate();
        return true;
    }
    const QString name = QFileInfo(m_process.processPath).fileName();
    LoadResult loaded = LoadResult::Unreadable;
    // Tested before the folder is searched. A refused name leaves the result at Unreadable, so it
    // is not offered the template as a missing file would be.
    if (isBareFileName(name)) {
        loaded = loadProcessFile(m_process, findFileNoCase(m_process.resultsFolder, name), m_program.processLoadHooks());
    } else {
        // A name the folder cannot hold (control characters) names no process.
        prompt().msgBox(QStringLiteral("The process file name may not contain control characters."),
            Msg::OkOnly | Msg::Information, kMatrixTitle);
    }
    const QString path = findFileNoCase(m_process.resultsFolder, name);
    if (loaded == LoadResult::Loaded) {
        // The path found on disk replaces the one given, so the name's case now matches the file,
        // and the progress log is looked for beside it.
        m_process.processPath = path;
        readProgressLog(m_process, logPathOf(path), [](const QString &text) {
            prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        });
        return true;
    }
    // In display mode a process that did not load ends the opening with false, and no untitled one
    // is set up.
    if (ModeOf(m_program.commandLine().cmdMode) == RirareMode::Display)
        return false;
    // A process that did not load is not the file's: the presenter goes on with an untitled one,
    // which is saved only under a name asked for.
    setUntitled();
    // A file that is there but could not be loaded gets no template; the presenter goes on without
    // that question.
    if (loaded == LoadResult::Missing)
        offerDefaultTemplate();
    return true;
}

}  // namespace tallix::rirare
