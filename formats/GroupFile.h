#pragma once

#include "common/Files.h"

#include <QList>
#include <QString>

#include <optional>

namespace tallix::formats {

// A keypad group (.grp): the keypads that gave one answer value in one vote. The file names the
// vote definition (its file name with ".tlx", no folder) and the answer value.
struct KeypadGroup
{
    QString VoteFile;
    qint16 AnswerValue = 0;
    // The question wizard writes the value quoted as text; the readers take either.
    bool QuotedValue = false;
    // The group of a merged file: the value quoted, one blank after the comma and no line end.
    bool MergedForm = false;
};

// The one record of a group file: the quoted vote file name, a comma and the value as a bare
// number, ended by CR LF (or in the merged form).
QString GroupFileText(const KeypadGroup &group);

// Reads a group file: the first line split at its first comma, double quotes removed, the value
// taken by its leading number. Nothing for a missing, unreadable, oversized or damaged file (no
// comma, no vote file name, no number, a value out of range).
std::optional<KeypadGroup> ReadGroupFile(const QString &path);

// Writes a group file whole (temporary file, then renamed).
FileResult WriteGroupFile(const QString &path, const KeypadGroup &group);

// A group name is a bare file name in the presentation folder: not empty, no "/" or "\", not
// "." or "..", no control characters and none of \ / : * ? " < > | and the comma. The
// reason when it is not one, else empty.
QString GroupNameProblem(const QString &name);

// The file of a group: the name with ".grp" always appended (also to a name ending in ".grp").
QString GroupFilePath(const QString &folder, const QString &name);

// The group files of a folder (*.grp in any case), sorted by name.
QStringList GroupFilesIn(const QString &folder);

// One group to save: the name typed and the answer value.
struct NamedGroup
{
    QString Name;
    qint16 AnswerValue = 0;
};

struct GroupSaveResult
{
    bool ok = true;
    QStringList written;  // paths
    QStringList deleted;  // paths
    QString error;  // the first problem met
};

// The groups of a saved vote: every new group file is written first (a name that is no bare
// file name refuses the whole save before anything is written); then the old group files (from
// oldFiles, those naming voteFile exactly, case included) that were not rewritten are deleted.
// A write that fails stops there and deletes nothing, so the vote never loses its groups; a
// damaged or unreadable old file is passed over.
GroupSaveResult SaveVoteGroups(const QString &folder, const QString &voteFile, const QStringList &oldFiles,
    const QList<NamedGroup> &groups);

}  // namespace tallix::formats
