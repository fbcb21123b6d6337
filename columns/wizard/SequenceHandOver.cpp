/*
 * Passes a saved sequence vote on to the next wizard as one comma-separated line, by way of a file
 * in the install folder or the clipboard. Writing quotes the fields and reading splits them again.
 * Whatever the source, a line counts only after ReadSequenceHandOver has checked its form, the
 * file name and the vote file itself.
 */
#include "columns/wizard/SequenceHandOver.h"

#include "columns/SequenceFiles.h"
#include "columns/wizard/WizardRules.h"
#include "common/Csv.h"
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::columns::wizard {

namespace {

const QString kSeries = QStringLiteral("Series");
// The marker, the file name, the question and two answers.
constexpr int kLeastFields = 5;

}  // namespace

QStringList HandOverAnswers(const QStringList &answerBoxes)
{
    // Boxes "", "A", "", "B", "" give the first four, so each answer keeps its position. When all
    // are empty, last stays -1 and the list is empty.
    qsizetype last = -1;
    for (qsizetype i = 0; i < answerBoxes.size(); ++i) {
        if (!answerBoxes.at(i).isEmpty())
            last = i;
    }
    return answerBoxes.mid(0, last + 1);
}

QString SequenceHandOverLine(const QString &voteFileName, const QString &question, const QStringList &answers)
{
    QStringList fields{kSeries, quoteCsvField(voteFileName), quoteCsvField(question)};
    for (const QString &answer : answers)
        fields << quoteCsvField(answer);
    return fields.join(QLatin1Char(','));
}

bool IsBareVoteFileName(const QString &name)
{
    // The length test refuses a name that is nothing but the extension.
    return name.size() > 4 && name.endsWith(QLatin1String(".tlx"), Qt::CaseInsensitive)
        && isBareFileName(name);
}

std::optional<SequenceHandOver> ReadSequenceHandOver(const QString &text, const QString &presentationFolder)
{
    const QStringList fields = splitCsvFields(text);
    if (fields.size() < kLeastFields || fields.first() != kSeries)
        return std::nullopt;
    const QString &name = fields.at(1);
    if (!IsBareVoteFileName(name) || presentationFolder.isEmpty())
        return std::nullopt;
    const QString path = findFileNoCase(presentationFolder, name);
    const QFileInfo file(path);
    // Has to come before the folder comparison: canonicalPath is empty for a file that does not
    // exist, and QDir takes an empty path as the current folder.
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    // Both sides are resolved, so a presentation folder that is itself reached through a link
    // still matches.
    if (QDir(file.canonicalPath()) != QDir(QDir(presentationFolder).canonicalPath()))
        return std::nullopt;
    if (!IsSequenceVoteFile(path))
        return std::nullopt;
    SequenceHandOver handOver;
    handOver.voteFile = path;
    handOver.question = fields.at(2);
    // Fields beyond the number of answer boxes are dropped.
    handOver.answers = fields.mid(3, kAnswerBoxes);
    return handOver;
}

QString SequenceHandOverPath(const QString &installFolder)
{
    return findFileNoCase(installFolder, QStringLiteral("sequencehandover.txt"));
}

FileResult WriteSequenceHandOverFile(const QString &installFolder, const QString &line)
{
    // The path is looked up without regard to case, as for reading and removing, so all three work
    // on the same file. FindSequenceHandOver takes the added line end off again.
    return writeWholeFile(SequenceHandOverPath(installFolder), line + QStringLiteral("\r\n"));
}

void RemoveSequenceHandOverFile(const QString &installFolder)
{
    const QString path = SequenceHandOverPath(installFolder);
    if (fileExists(path))
        QFile::remove(path);
}

std::optional<SequenceHandOver> FindSequenceHandOver(
    const QString &installFolder, const QString &clipboardText, const QString &presentationFolder)
{
    const TextRead stored = readWholeFile(SequenceHandOverPath(installFolder));
    if (stored.ok) {
        QString line = stored.text;
        // A line end left in place would become part of the last answer.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A stored line that fails the checks, for instance because its vote is not in this
        // presentation's folder, does not end the search; the clipboard is tried next.
        if (auto handOver = ReadSequenceHandOver(line, presentationFolder))
            return handOver;
    }
    return ReadSequenceHandOver(clipboardText, presentationFolder);
}

}  // namespace tallix::columns::wizard
