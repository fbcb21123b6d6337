#pragma once

#include <QString>
#include <QStringList>

// The demographic questions of a presentation folder and their groups, for the filter dialogs.
// Group and question names are plain file names in that folder.
namespace tallix::rirare {

// True when the group file of the folder names the question (a vote definition's file name)
// exactly; an unreadable file names none.
bool inGroup(const QString &folder, const QString &questionFile, const QString &groupFile);

// The questions some group file of the folder names and that exist there, without ".tlx",
// sorted.
QStringList demographicQuestions(const QString &folder);

// The groups of a question, without ".grp", sorted. A group whose name cannot stand in a filter
// text (":" separates its names) is left out.
QStringList groupsOfQuestion(const QString &folder, const QString &questionFile);

// True when votes.rec of the folder holds a line naming the question whose answers are not empty
// (the last such line counts).
bool check4Votes(const QString &folder, const QString &questionFile);

// ":A:B:" for the groups A and B; empty for none.
QString demographicFilterText(const QStringList &groups);
// The group names of a filter text, without ".grp".
QStringList demographicFilterGroups(const QString &text);

// The entries of the merged list as listed: a ".rec" ending (that case only) cut.
QStringList mergedDataNames(const QStringList &merged);

}  // namespace tallix::rirare
