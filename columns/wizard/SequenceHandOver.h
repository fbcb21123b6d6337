#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::columns::wizard {

// The hand-over a saved sequence vote with previous winners leaves on the clipboard for the
// next wizard: "Series", the vote file name, the question and the answers, comma-separated.
// A field holding a comma or a double quote is quoted, so that it keeps its place.
QString SequenceHandOverLine(const QString &voteFileName, const QString &question, const QStringList &answers);

// The answers the line carries: the answer boxes' texts from box 0 up to the last box holding
// text (empty boxes before it included).
QStringList HandOverAnswers(const QStringList &answerBoxes);

// A vote file name as the hand-over may name it: a bare name ending ".tlx" (any case), without
// a folder part ("/", "\"), "..", or a control character.
bool IsBareVoteFileName(const QString &name);

struct SequenceHandOver
{
    QString voteFile;  // the full path in the presentation folder
    QString question;
    QStringList answers;  // at least two, at most the answer boxes
};

// The hand-over a clipboard text holds, read in both forms (quoted or not): at least five fields,
// the first exactly "Series", the second a bare vote file name of a sequence vote in the
// presentation folder (no link leading elsewhere). Anything else is no hand-over.
std::optional<SequenceHandOver> ReadSequenceHandOver(const QString &text, const QString &presentationFolder);

// The hand-over also goes to a file of the install folder, which outlives the Columns that
// wrote it (a clipboard without a clipboard manager ends with its owner). A saved vote that hands
// nothing over removes it.
QString SequenceHandOverPath(const QString &installFolder);
FileResult WriteSequenceHandOverFile(const QString &installFolder, const QString &line);
void RemoveSequenceHandOverFile(const QString &installFolder);

// The hand-over the next wizard takes: the file's when it holds one, else the clipboard text's.
std::optional<SequenceHandOver> FindSequenceHandOver(
    const QString &installFolder, const QString &clipboardText, const QString &presentationFolder);

}  // namespace tallix::columns::wizard
