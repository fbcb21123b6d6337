/*
 * Finds earlier runs of a vote in a results file and reads one back. HistoricRunList offers the
 * runs as date and time texts; ReadHistoricVotes finds a run by vote name, date and time and fills
 * HistoricInput with its answers. Both take the runs from formats::ListRuns and match names
 * through namesVote, so they agree on what belongs to a vote. HistoricMeetingRows only formats the
 * sources held in the settings.
 */
#include "columns/HistoricVotes.h"

#include "common/Files.h"
#include "formats/VotesRec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::columns {

namespace {

QString namePart(const QString &path)
{
    // With no separator both searches give -1, so the cut starts at 0 and the whole text is kept.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

bool namesVote(const formats::RunEntry &run, const QString &voteName)
{
    // The stored path is cut to its file name but voteName is not: it has to come bare and with
    // its extension.
    return run.VoteName.contains(QLatin1String(".tlx"), Qt::CaseInsensitive)
        && namePart(run.VoteName).compare(voteName, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IsResultsFileName(const QString &path)
{
    return path.toUpper().endsWith(QLatin1String("REC"));
}

QStringList HistoricRunList(QByteArrayView resultsBytes, const QString &voteName)
{
    QString vote = voteName;
    if (!vote.toUpper().endsWith(QLatin1String("TLX")))
        vote += QStringLiteral(".tlx");
    QStringList entries;
    for (const formats::RunEntry &run : formats::ListRuns(resultsBytes)) {
        // Prepending turns the order of ListRuns round, so its last run comes first.
        if (namesVote(run, vote) && !run.Time.isEmpty() && !run.Date.isEmpty())
            entries.prepend(run.Date + QStringLiteral(" at ") + run.Time);
    }
    return entries;
}

QStringList HistoricRunList(const QString &resultsFile, const QString &voteName)
{
    if (!IsResultsFileName(resultsFile))
        return {};
    const ResultsFileBytes file = ReadResultsFile(resultsFile);
    return file.ok ? HistoricRunList(file.bytes, voteName) : QStringList();
}

bool ReadHistoricVotes(const formats::HistoricSource &source, QString &path, const QString &date,
    const QString &time, const QString &presentationFolder, HistoricInput &input, QString *message)
{
    // This fills in the caller's own variable, which keeps the path afterwards.
    if (path.isEmpty())
        path = tallix::findFileNoCase(presentationFolder, QStringLiteral("votes.rec"));
    const ResultsFileBytes file = ReadResultsFile(path);
    if (!file.ok) {
        if (message)
            *message = file.error;
        return false;
    }
    for (const formats::RunEntry &run : formats::ListRuns(file.bytes)) {
        // Only a run the list can offer: one with a date and a time.
        if (!namesVote(run, source.VoteName) || run.Date.trimmed().isEmpty() || run.Time.trimmed().isEmpty()
            || run.Date.trimmed() != date.trimmed() || run.Time.trimmed() != time.trimmed())
            continue;
        const std::optional<formats::StoredRun> stored = formats::ReadRun(file.bytes, run);
        // Checked before input is touched, as the count has to fit a qint16. This failure, like
        // finding no run, returns false without setting message.
        if (!stored || stored->keypadCount > 32767)
            return false;
        input.KeypadCount = qint16(stored->keypadCount);
        input.Answers = stored->responses;
        // A field shorter than its count: the keypads it does not reach gave no answer.
        const QByteArrayView field = file.bytes.sliced(run.EntriesFrom, run.EntriesLength);
        if (field.contains(';')) {
            // Both "1;2;3" and "1;2;3;" count as 3 entries; with 5 answers, indexes 3 and 4 become
            // NoAnswer.
            const qsizetype entries = field.count(';') + (field.endsWith(';') ? 0 : 1);
            for (qsizetype k = entries; k < input.Answers.size(); ++k)
                input.Answers[k] = formats::keypad_value::NoAnswer;
        }
        return true;
    }
    return false;
}

QStringList HistoricMeetingRows(const formats::HistoricSettings &historic)
{
    QStringList rows;
    for (const formats::HistoricSource &source : historic.Sources) {
        if (source.SourceFile.isEmpty())
            continue;
        const QString label = source.Label.trimmed();
        // A label that only repeats the date and time is left out, so the row then ends in an
        // empty name.
        const QString name
            = source.Label == source.Date + QStringLiteral(" at ") + source.Time ? QString() : label;
        rows << namePart(source.SourceFile) + QStringLiteral("; ") + source.Date.trimmed()
                + QStringLiteral(" at ") + source.Time.trimmed() + QStringLiteral("; ") + name;
    }
    return rows;
}

}  // namespace tallix::columns
