#pragma once

#include "formats/GroupFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::columns {

// The editor has one group row per answer position 0 to 10.
inline constexpr int kGroupRows = 11;

// One row of the groups tab: ticked, and the group name typed.
struct GroupRow
{
    bool Ticked = false;
    QString Name;
};

// The caption of row i: "Option " and the answer's value (i + startFrom).
QString GroupRowCaption(int row, qint16 startFrom);

// The characters refused while a group name is typed (" * / : < > ? \ |), and the message shown.
bool IsRefusedGroupNameKey(QChar key);
QString InvalidGroupCharacterMessage();

// Text pasted or dropped into a group name box without those characters and without control
// characters (a pasted line break).
QString WithoutRefusedGroupNameKeys(const QString &text);

// The group file of a name given from outside (typed, pasted, imported): the name cleaned with
// SanitiseFileName; nothing when it is then blank, "." or "..", or holds a control character.
// Otherwise <folder>/<name>.grp, a file directly inside folder.
std::optional<QString> SafeGroupFilePath(const QString &folder, QString name);

// The group names of the vote being edited, by row: for each group file (in list order) that
// names voteFileName exactly (case included) with a value of one of the vote's answers, the
// file's name with every ".grp" removed; the first file for a row wins. Damaged files are
// passed over.
QMap<int, QString> ReadVoteGroups(
    const QStringList &groupFiles, const QString &voteFileName, qint16 answerCount, qint16 startFrom);

// The groups a save writes: rows 0 to answerCount - 1 (at most 10) ticked with a name, each with
// the value row + startFrom; none when the groups tab is disabled.
QList<formats::NamedGroup> GroupsToSave(
    const QList<GroupRow> &rows, qint16 answerCount, qint16 startFrom, bool groupsTabEnabled);

// The group steps after a vote was saved to savedVotePath: the new group files are written
// first (a name that is no bare file name refuses them all before any is written), then the old
// group files listed when the editor opened that name this vote and were not rewritten are
// deleted. A failed write deletes nothing; a damaged old file is passed over.
formats::GroupSaveResult SaveKeypadGroups(const QString &folder, const QString &savedVotePath,
    const QStringList &oldGroupFiles, const QList<GroupRow> &rows, qint16 answerCount, qint16 startFrom,
    bool groupsTabEnabled);

// The overwrite question when leaving a group name whose file exists ("The file ... already
// exists." ..., title "Confrim File Replace"); empty when the file does not exist or the name is
// empty.
QString GroupOverwriteQuestion(const QString &folder, const QString &name);

}  // namespace tallix::columns
