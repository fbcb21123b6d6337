/*
 * Reads, writes, names and lists the one-record .grp files that tie an answer value to a vote
 * file. SaveVoteGroups builds on the rest: it checks the names, writes the new files, then reads
 * the old ones back to decide which to delete. That order matters, because an old file may go only
 * once its replacements are on disk.
 */
#include "formats/GroupFile.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace tallix::formats {

namespace {

// A group file holds one short record; anything larger is no group file.
constexpr qint64 kMaxGroupFileSize = 64 * 1024;

// Both sides are made absolute, so a relative and a full path to one file compare equal.
bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

QString GroupFileText(const KeypadGroup &group)
{
    // Tested first, so the merged form wins whatever QuotedValue says.
    if (group.MergedForm)
        return quoteCsvVerbatim(group.VoteFile) + QStringLiteral(", ")
            + quoteCsvVerbatim(QString::number(group.AnswerValue));
    tallix::RecordWriter record;
    record.addString(group.VoteFile);
    if (group.QuotedValue)
        record.addString(QString::number(group.AnswerValue));
    else
        record.addInt(group.AnswerValue);
    return record.record();
}

std::optional<KeypadGroup> ReadGroupFile(const QString &path)
{
    const QFileInfo info(path);
    // The size is tested before the content is read, so a large foreign file costs nothing.
    if (!info.isFile() || info.size() > kMaxGroupFileSize)
        return std::nullopt;
    const tallix::TextRead file = tallix::readFolderFile(path);
    if (!file.ok)
        return std::nullopt;
    QString line = file.text;
    // Only the first line counts; cutting at either character handles CR LF as well as a lone CR
    // or LF.
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        line.truncate(end);
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    KeypadGroup group;
    // Removing the quotes before trimming lets one path read the plain, quoted and merged forms:
    // from "Quiz.tlx", "3" come Quiz.tlx and 3.
    group.VoteFile = line.left(comma).remove(QLatin1Char('"')).trimmed();
    const QString value = line.mid(comma + 1).remove(QLatin1Char('"')).trimmed();
    if (group.VoteFile.isEmpty() || value.isEmpty() || !tallix::isNumeric(value))
        return std::nullopt;
    const qint64 v = tallix::roundHalfEven(tallix::val(value));
    // Checked before the narrowing cast: 40000 is refused rather than wrapped to another answer
    // value.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    // QuotedValue and MergedForm stay false, so a group that is read and written again comes out
    // in the plain form.
    group.AnswerValue = qint16(v);
    return group;
}

FileResult WriteGroupFile(const QString &path, const KeypadGroup &group)
{
    return tallix::writeWholeFile(path, GroupFileText(group));
}

QString GroupNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("The group name is empty.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A group name cannot be \"%1\".").arg(name);
    // Both slashes are in the list, which keeps the name from pointing into another folder.
    static const QString refused = QStringLiteral("\\/:*?\"<>|,");
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A group name cannot contain control characters.");
        if (refused.contains(c))
            return QStringLiteral("A group name cannot contain %1").arg(c);
    }
    return {};
}

QString GroupFilePath(const QString &folder, const QString &name)
{
    return tallix::joinPath(folder, name + QStringLiteral(".grp"));
}

QStringList GroupFilesIn(const QString &folder)
{
    QStringList paths;
    // Hidden files are asked for explicitly, as QDir leaves them out by default.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.grp")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix().compare(QLatin1String("grp"), Qt::CaseInsensitive) == 0)
            paths << entry.absoluteFilePath();
    }
    return paths;
}

GroupSaveResult SaveVoteGroups(const QString &folder, const QString &voteFile, const QStringList &oldFiles,
    const QList<NamedGroup> &groups)
{
    GroupSaveResult result;
    // All names are checked in a pass of their own, so a bad last name cannot leave the earlier
    // groups already written.
    for (const NamedGroup &group : groups) {
        const QString problem = GroupNameProblem(group.Name);
        if (!problem.isEmpty()) {
            result.ok = false;
            result.error = problem;
            return result;
        }
    }
    for (const NamedGroup &group : groups) {
        const QString path = GroupFilePath(folder, group.Name);
        const FileResult written = WriteGroupFile(path, {voteFile, group.AnswerValue});
        // Files written before the failure stay on disk and are listed in result.written;
        // returning here skips the deletions.
        if (!written) {
            result.ok = false;
            result.error = written.error;
            return result;
        }
        result.written << path;
    }
    // With no groups to save nothing has been written, and the old files naming this vote are
    // still removed.
    for (const QString &old : oldFiles) {
        bool rewritten = false;
        for (const QString &path : std::as_const(result.written))
            rewritten = rewritten || samePath(path, old);
        if (rewritten)
            continue;
        // The old file is read again at this point, so one that now belongs to another vote is
        // kept.
        const std::optional<KeypadGroup> group = ReadGroupFile(old);
        if (!group || group->VoteFile != voteFile)
            continue;
        // A file that cannot be removed is just not listed; the save still counts as ok.
        if (QFile::remove(old))
            result.deleted << old;
    }
    return result;
}

}  // namespace tallix::formats
