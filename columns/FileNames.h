#pragma once

#include "common/Files.h"

#include <QList>
#include <QString>

#include <functional>

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

// The ten characters a file name of a vote or template may not hold, in the order they are
// checked and removed: \ / : * ? " < > | and the comma.
QString ForbiddenFileNameCharacters();

// Removes every one of the ten characters from the text, stores the result back and returns it.
QString SanitiseFileName(QString &text);

// A vote file name (without extension) free in the folder: every ".tlx" removed and the name
// sanitised (both also in the caller's variable), then the name itself or the name, a blank
// and the first number from 1 whose ".tlx" file does not exist.
QString UniqueVoteFileName(QString &name, const QString &folder);

// The forbidden characters the name holds, each once, in the order of the ten.
QList<QChar> FileNameProblems(const QString &name);

// Shows "Filename may not contain " and the character for each forbidden character of the name
// (title "tallix matrix"); true when at least one was found.
bool CheckFileName(const QString &name, const std::function<void(const QString &)> &showMessage);

// The name the save form offers: the file name of VoteFilePath without ".tlx"; empty for a new
// vote ("untitled.tlx").
QString DefaultSaveName(const QString &voteFilePath);

// The file a typed name saves to: ".tlx" added unless the name ends in it (any case), in the
// presentation folder.
QString SaveTargetPath(const QString &presentationFolder, const QString &typedName);

// True when a prepared target does not lie directly in the starting folder: its name part
// holds a "/" or "\" (or it is outside the folder). Such a save is refused once with
// SeparatorMessage(), never tried again with the same target.
bool TargetNameHasSeparator(const QString &startFolder, const QString &target);
QString SeparatorMessage();

// True when saving to target replaces another vote's file: it exists, this is not an import, and
// its name without ".tlx" differs (case aside) from the vote's own file name without ".tlx".
bool NeedsOverwriteQuestion(const QString &target, const QString &ownFileName, bool importing);
// The overwrite question ("<target> already exists." ... "Do you want to overwrite the existing
// file?", title "Style Sheet").
QString OverwriteQuestion(const QString &target);

// Writes the vote definition to target with the answer count given (temporary file, then
// renamed); a refused or failed write is returned with its reason and leaves an old file as it was.
FileResult WriteVoteFile(
    const QString &target, const formats::VoteDefinition &def, qint16 answerCount, bool quickQuestion);

// The name a question gives its vote file: control characters (line breaks) become one blank,
// the file-name characters a name may not hold are dropped, and the name is cut so that with a
// number and ".tlx" it stays within 255 bytes.
QString QuestionFileName(const QString &question);

// A vote file name the trigger's run text may carry: no comma and no control character.
bool IsCleanRunName(const QString &fileName);

}  // namespace tallix::columns
