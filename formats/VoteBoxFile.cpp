/*
 * Locates, reads and writes the one-line vbox.txt that holds the default place of the votes-cast
 * box. Reading and writing resolve the path through the same lookup, which ignores case, so both
 * address the same file.
 */
#include "formats/VoteBoxFile.h"

#include "common/Records.h"
#include "common/Val.h"

#include <QFileInfo>

namespace tallix::formats {

namespace {
// The file holds one short line; anything much larger is not one.
constexpr qint64 kMaxVoteBoxBytes = 4096;
}  // namespace

QString VoteBoxFilePath(const QString &installFolder)
{
    return tallix::findFileNoCase(installFolder, QStringLiteral("vbox.txt"));
}

std::optional<std::pair<float, float>> ReadVoteBoxFile(const QString &installFolder)
{
    const QFileInfo info(VoteBoxFilePath(installFolder));
    if (!info.isFile() || info.size() > kMaxVoteBoxBytes)
        return std::nullopt;
    tallix::RecordReader reader = tallix::RecordReader::fromFile(info.filePath());
    const double left = reader.readNumber();
    const double top = reader.readNumber();
    // One check behind both reads covers either number. The comma separates the two, so neither
    // may use a decimal comma.
    if (!reader.ok())
        return std::nullopt;
    return std::make_pair(static_cast<float>(left), static_cast<float>(top));
}

FileResult WriteVoteBoxFile(const QString &installFolder, float left, float top)
{
    const QString text
        = tallix::singleText(left) + QLatin1Char(',') + tallix::singleText(top) + QStringLiteral("\r\n");
    return tallix::writeWholeFile(VoteBoxFilePath(installFolder), text);
}

}  // namespace tallix::formats
