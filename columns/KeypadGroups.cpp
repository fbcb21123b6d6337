/*
 * Turns the rows of the groups tab into keypad group files and back. A row and its answer value
 * differ by startFrom, and captions, reading and saving use the same offset, so a name returns to
 * its row as long as startFrom stays the same. Names are checked before a path is built from them,
 * and the formats functions do the file work.
 */
#include "columns/KeypadGroups.h"

#include "columns/FileNames.h"
#include "common/Files.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::columns {

QString GroupRowCaption(int row, qint16 startFrom)
{
    return QStringLiteral("Option ") + QString::number(row + startFrom);
}

bool IsRefusedGroupNameKey(QChar key)
{
    return QStringLiteral("\"*/:<>?\\|").contains(key);
}

QString InvalidGroupCharacterMessage()
{
    return QStringLiteral("A filename cannot contain any of the following characters\r\n\r\n")
        + QString(26, QLatin1Char(' ')) + QStringLiteral("\\ / : * ? \" < > |");
}

QString WithoutRefusedGroupNameKeys(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Codes below 32 and 127 are control characters, so a pasted CR LF vanishes and the two
        // lines join without a blank.
        if (!IsRefusedGroupNameKey(c) && c.unicode() >= 32 && c.unicode() != 127)
            clean += c;
    }
    return clean;
}

std::optional<QString> SafeGroupFilePath(const QString &folder, QString name)
{
    // The name is a copy, so the caller's text stays as it was. The checks follow the cleaning
    // because they must judge the name that will be used.
    SanitiseFileName(name);
    if (name.trimmed().isEmpty() || !formats::GroupNameProblem(name).isEmpty())
        return std::nullopt;
    const QString path = formats::GroupFilePath(folder, name);
    // The parent of the built path must be the folder itself, both made absolute and normalised; a
    // name leading elsewhere gives nothing.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        return std::nullopt;
    return path;
}

QMap<int, QString> ReadVoteGroups(
    const QStringList &groupFiles, const QString &voteFileName, qint16 answerCount, qint16 startFrom)
{
    QMap<int, QString> names;
    for (const QString &path : groupFiles) {
        const std::optional<formats::KeypadGroup> group = formats::ReadGroupFile(path);
        if (!group || group->VoteFile != voteFileName)
            continue;
        const int value = group->AnswerValue;
        const int row = value - startFrom;
        // With startFrom 1 and 5 answers, values 1 to 5 give rows 0 to 4, while 0 gives row -1 and
        // 6 reaches the limit of 5 + 1; both are passed over.
        if (row < 0 || row >= kGroupRows || value >= answerCount + startFrom || names.contains(row))
            continue;
        names.insert(row, QFileInfo(path).fileName().remove(QStringLiteral(".grp")));
    }
    return names;
}

QList<formats::NamedGroup> GroupsToSave(
    const QList<GroupRow> &rows, qint16 answerCount, qint16 startFrom, bool groupsTabEnabled)
{
    QList<formats::NamedGroup> groups;
    if (!groupsTabEnabled)
        return groups;
    // The smallest of the three limits keeps rows.at(i) in range when fewer rows than answers are
    // passed.
    const int last = qMin<int>(qMin<int>(answerCount, kGroupRows), int(rows.size()));
    for (int i = 0; i < last; ++i) {
        if (rows.at(i).Ticked && !rows.at(i).Name.isEmpty())
            groups.append({rows.at(i).Name, qint16(i + startFrom)});
    }
    return groups;
}

formats::GroupSaveResult SaveKeypadGroups(const QString &folder, const QString &savedVotePath,
    const QStringList &oldGroupFiles, const QList<GroupRow> &rows, qint16 answerCount, qint16 startFrom,
    bool groupsTabEnabled)
{
    return formats::SaveVoteGroups(folder,
        tallix::fileNameOf(savedVotePath),
        oldGroupFiles,
        GroupsToSave(rows, answerCount, startFrom, groupsTabEnabled));
}

QString GroupOverwriteQuestion(const QString &folder, const QString &name)
{
    if (name.isEmpty() || !formats::GroupNameProblem(name).isEmpty())
        return QString();
    const QString path = formats::GroupFilePath(folder, name);
    if (!tallix::fileExists(path))
        return QString();
    return QStringLiteral("The file ") + QDir::toNativeSeparators(path)
        + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?");
}

}  // namespace tallix::columns
