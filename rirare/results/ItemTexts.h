#pragma once

#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"

#include <functional>

#include <QString>

// Look-ups, item texts, item numbers and the checks of file names a workshop asks for.
namespace tallix::rirare {

// Every occurrence of search replaced, left to right, case-sensitive; the search goes on behind
// each replacement. An empty search text changes nothing.
QString replaceAll(const QString &text, const QString &search, const QString &replacement);

// The text with the process's look-ups applied in their order, then every double quote turned
// into an apostrophe.
QString expandLookUps(const RirareProcess &process, const QString &text);

// What a caption of assessment index (0 to 9, 9 the multiplot) ends with for its kind of vote:
// " - Sifter", " - Balance", or nothing.
QString voteKindSuffix(const RirareProcess &process, qsizetype index);

// The identifier of item index (cached in the item), ": " and its text.
QString getItemIdentifier(RirareProcess &process, qsizetype index);

// The highest item number plus one; 0 for an empty list or when every number is negative.
qint16 getNextItemNumber(const RirareProcess &process);

// True when the item is in a shown category, or when no categories are defined.
bool isItemCategoryShown(const RirareProcess &process, qsizetype index);
// True when there are no categories, or the item is a member of that category.
bool isItemInCategory(const RirareProcess &process, qsizetype index, qsizetype category);

// 1 + the smallest identifier index of the new items selected for voting in a shown category;
// 0 when none is left.
qint16 firstItemToVote(const RirareProcess &process);

// Every item's owners and root causes removed; the assigned lists set to none.
void clearItemAssignments(RirareProcess &process);

// The participants in ascending keypad numbers, by exchanges as the names editor expects
// (equal numbers are not exchanged with each other).
void sortNamesByKeypad(QList<ParticipantName> &names);

// Every category shown; the category filter off.
void showAllCategories(RirareProcess &process);

// The demographic filter text (answers between colons) joined by " AND " or " OR ".
QString describeFilter(const QString &filterText, bool joinWithOr);

// The part of a text after its first blank; a text without one whole.
QString textAfterFirstSpace(const QString &text);

// The name with ".<extension>" forced: kept when it ends so; otherwise cut at its leftmost dot
// that does not start ".<extension>", or extended.
QString forceExtension(const QString &name, const QString &extension);

// The characters no file name may hold, in the order the messages list them.
inline const QString kBadFileNameChars = QStringLiteral("\\/:*?\"<>|");

// A name for banked data: false, after the "Bad Characters" message, when it holds one of the
// nine characters.
bool checkFileNameChars(const QString &name);

// The shared check of a typed file name: the nine characters and the comma. The first character
// found, after the message "Filename may not contain " and it; empty when the name is fine.
QString checkFileName(const QString &name);

// One part of a path made from outside input (a presentation name, a banked-data name): not
// empty, no "/" or "\", not "." or "..", no control characters.
bool isOnePathPart(const QString &name);

// The save-as prompt of a process: asks for a name in the presentation folder (again while it
// holds a refused character), adds ".mtx", asks before overwriting another file, saves the
// process there and makes it the process path. The path saved, or empty.
QString askProcessFileName(RirareProcess &process, const QString &currentPath, const ReferenceSize &size,
    const std::function<void(const QString &)> &setListCaption = {});

}  // namespace tallix::rirare
