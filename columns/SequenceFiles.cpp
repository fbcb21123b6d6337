/*
 * Picks the sequence votes out of a folder by reading the vote kind near the start of each
 * definition. ListPreviousWinnerFiles tests names first, so the vote being edited is never opened
 * for this.
 */
#include "columns/SequenceFiles.h"

#include "common/Files.h"
#include "common/Records.h"
#include "formats/VoteDefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::columns {

namespace {
// The first record is a few dozen bytes; a bounded start of the file is read.
constexpr qint64 kHeaderBytes = 4096;
}  // namespace

bool IsSequenceVoteFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    tallix::RecordReader reader(tallix::decodeText(file.read(kHeaderBytes)));
    // Seven items precede the vote kind. The reader's state is asked once, after both steps, so
    // the kind counts only when the reader reports no failure.
    reader.skip(7);
    const qint16 kind = reader.readInt16();
    return reader.ok() && kind == formats::vote_kind::Sequence;
}

QStringList ListPreviousWinnerFiles(const QString &presentationFolder, const QString &voteFilePath)
{
    const QString own = tallix::fileNameOf(voteFilePath).toUpper();
    QStringList files;
    const QFileInfoList entries
        = QDir(presentationFolder)
              .entryInfoList({QStringLiteral("*.tlx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().compare(QLatin1String("tlx"), Qt::CaseInsensitive) != 0)
            continue;
        // Bare file names are returned, so a caller needs the folder to open them.
        if (entry.fileName().toUpper() != own && IsSequenceVoteFile(entry.absoluteFilePath()))
            files << entry.fileName();
    }
    return files;
}

}  // namespace tallix::columns
