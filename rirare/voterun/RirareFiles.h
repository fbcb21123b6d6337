#pragma once

#include "common/Files.h"
#include "common/VoteStatus.h"
#include "formats/ActiveKeypadsFile.h"
#include "rirare/store/TemplateFolders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tallix::rirare {

// Names of the hand-over files in the install folder.
inline const QString kRirareActive = QStringLiteral("RirareActive.txt");
inline const QString &kVoteTerminated = kVoteStatusFile;
inline const QString kActiveKeypads = QLatin1String(formats::kActiveKeypadsFileName);
inline const QString kBlankFormImage = QStringLiteral("blankformimg.bmp");
inline const QString kBaseKeyboard = QStringLiteral("baseKB.txt");
inline const QString kSeriesRunning = QStringLiteral("chainpollRunning.txt");
inline const QString kDefaultTemplatePointer = kRirareTemplates + QStringLiteral("processes/default.txt");

// "Rirare active" in RirareActive.txt, written whole, with this process's id after it (so that
// the marker of a copy that ended at once is known as stale).
FileResult WriteRirareActive(const QString &installFolder);
// The status word in double quotes in voteTerminated.txt, replacing what was there.
FileResult WriteVoteStatus(const QString &installFolder, const QString &word);

// The keypad numbers of the active-keypads file: one empty entry for a missing or empty file.
QStringList LoadActiveKeypads(const QString &installFolder);
// Writes the list (one comma dropped at each end) without a line end, whole.
FileResult SaveActiveKeypadsText(const QString &installFolder, const QString &text);

// Deletes a file until it is gone or timeoutMs have passed; true when it is gone.
bool DeleteUntilGone(const QString &path, int timeoutMs = 2000);

// Files of the folder that are read-only and hold "mtx", "log" or "rec" in their names.
QStringList ReadOnlyProcessFiles(const QString &folder);
// The question asked for one of them.
QString ReadOnlyQuestion(const QString &fileName);
// Clears a file's read-only mark.
bool MakeWritable(const QString &path);

// The characters a process file name may not hold, in the order they are reported.
const QList<QChar> &ForbiddenNameCharacters();
// The forbidden characters found in name, in the order above.
QList<QChar> ForbiddenCharactersIn(const QString &name);
// "New-yyyy-mm-dd-hhmm.mtx".
QString SuggestedProcessName(const QDateTime &now);
// The name with ".mtx" added unless it ends so in any case.
QString WithProcessExtension(const QString &name);

}  // namespace tallix::rirare
