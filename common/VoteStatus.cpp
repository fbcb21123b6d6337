/*
 * Passes a run's result word between programs through a record file in the install folder: the
 * writer stores the word and its process id, and the reader takes back the word alone. The result
 * is written before the active markers are deleted, so a program that waits for a marker to vanish
 * can look for the word at once.
 */
#include "common/VoteStatus.h"

#include "common/Files.h"
#include "common/Records.h"

#include <QCoreApplication>

#include <utility>

namespace tallix {

namespace {
QString inFolder(const QString &folder, const QString &name)
{
    return findFileNoCase(folder, name);
}
}  // namespace

QString ReadVoteStatus(const QString &installFolder)
{
    const QString path = inFolder(installFolder, kVoteStatusFile);
    if (!fileExists(path))
        return QString();
    RecordReader reader = RecordReader::fromFile(path);
    const QString word = reader.readString();
    return reader.ok() ? word : QString();
}

VoteStatusWriter::VoteStatusWriter(QString installFolder)
    : m_installFolder(std::move(installFolder))
{ }

bool VoteStatusWriter::WriteVoteStatus(const QString &word)
{
    if (m_written)
        return false;
    // Set before the files are touched, so one writer object makes at most one attempt.
    m_written = true;
    const QString record = RecordWriter().addString(word).record()
        + RecordWriter().addInt(QCoreApplication::applicationPid()).record();
    createMarker(inFolder(m_installFolder, kVoteStatusFile), record);
    deleteMarker(inFolder(m_installFolder, QStringLiteral("zaZudeActive.txt")));
    DeleteVoteActiveMarker(m_installFolder);
    return true;
}

void DeleteVoteActiveMarker(const QString &installFolder)
{
    deleteMarker(inFolder(installFolder, QStringLiteral("voteActive.txt")));
}

}  // namespace tallix
