/*
 * Writes a process to disk through saveProcessFile and shows a failed write in a critical message
 * box. A process that has a path is written back there; for an untitled one, suggestion() gives a
 * path and askName() turns the presenter's answer into the final one. The show's reference size
 * goes into each write.
 */
#include "rirare/voterun/forms/ProcessSaver.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/RirareCommandLine.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/forms/ShowControl.h"

#include <QDateTime>
#include <QFileInfo>

namespace tallix::rirare {

ProcessSaver::ProcessSaver(RirareProcess &process, const ShowControl &show)
    : m_process(process)
    , m_show(show)
{ }

bool ProcessSaver::saveWhereItIs()
{
    const FileResult saved = saveProcessFile(m_process, m_process.processPath, m_show.referenceSize());
    if (!saved)
        prompt().msgBox(saved.error, Msg::OkOnly | Msg::Critical, kMatrixTitle);
    return saved.ok;
}

QString ProcessSaver::suggestion() const
{
    return m_process.resultsFolder + SuggestedProcessName(QDateTime::currentDateTime());
}

bool ProcessSaver::CheckFileName(const QString &name)
{
    const QList<QChar> found = ForbiddenCharactersIn(name);
    for (const QChar c : found)
        prompt().msgBox(QStringLiteral("Filename may not contain ") + c, Msg::OkOnly | Msg::Information, kMatrixTitle);
    return !found.isEmpty();
}

QString ProcessSaver::askName(const QString &suggestedPath)
{
    const QString folder = QFileInfo(suggestedPath).path();
    for (;;) {
        const std::optional<QString> answer = prompt().inputBox(QStringLiteral("Please enter a filename for this process"),
            kMatrixTitle,
            QFileInfo(suggestedPath).fileName());
        // A cancelled box and a name of blanks alone both end as an empty result.
        const QString name = answer.value_or(QString()).trimmed();
        if (name.isEmpty())
            return QString();
        // CheckFileName has already told the presenter about its characters; the two dot names
        // bring the question back without a message.
        if (CheckFileName(name) || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString path = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
            + WithProcessExtension(name);
        // The suggested path itself is overwritten without a question, and the comparison ignores
        // case. Answering No gives up the save; it does not ask for another name.
        if (fileExists(path) && path.compare(suggestedPath, Qt::CaseInsensitive) != 0
            && prompt().msgBox(path + QStringLiteral(" already exists. Do you want to overwrite it?"),
                   Msg::YesNo | Msg::Exclamation,
                   kMatrixTitle)
                == MsgResult::No)
            return QString();
        const FileResult saved = saveProcessFile(m_process, path, m_show.referenceSize());
        if (!saved) {
            prompt().msgBox(saved.error, Msg::OkOnly | Msg::Critical, kMatrixTitle);
            return QString();
        }
        // Taken over only after the write succeeded, so a failed save leaves the process with its
        // former path.
        m_process.processPath = path;
        return path;
    }
}

}  // namespace tallix::rirare
