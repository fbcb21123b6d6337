/*
 * Reads one stored run of a vote back from a votes.rec file. LoadVoteResultsByTime picks the line
 * by vote name, date and time, checks its keypad count and passes the answers field to
 * DecodeEntries, which gives one number per keypad.
 */
#include "vote/ResultsReader.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Val.h"

#include <QRegularExpression>
#include <QStringList>

namespace tallix::vote {

namespace {

float entryValue(const QString &text)
{
    if (text == QLatin1String("-"))
        return -1;
    if (text == QLatin1String("X"))
        return -2;
    if (text == QLatin1String("A"))
        return 10;
    return float(tallix::val(text));
}

// The file name part of a stored vote path, written with either kind of separator.
QString namePart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

}  // namespace

QList<float> DecodeEntries(const QString &field, qint32 count)
{
    QList<float> values(qMax<qint32>(count, 0), -1.0f);
    // A semicolon anywhere selects the list form. With count 4, both "3;-;A" and the packed "3-A"
    // give 3, -1, 10, -1: keypads beyond the end of the field keep the preset -1, and surplus
    // entries are ignored.
    if (field.contains(QLatin1Char(';'))) {
        const QStringList parts = field.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < values.size() && i < parts.size(); ++i)
            values[i] = entryValue(parts.at(i));
    } else {
        for (qsizetype i = 0; i < values.size() && i < field.size(); ++i)
            values[i] = field.at(i) == QLatin1Char('X') ? 0.0f : entryValue(QString(field.at(i)));
    }
    return values;
}

std::optional<StoredRun> LoadVoteResultsByTime(const QString &voteFile, QString &resultsFile,
    const QString &date, const QString &time, const QString &presentationFolder)
{
    // The path found is also handed back to the caller through the reference.
    if (resultsFile.isEmpty())
        resultsFile = tallix::findFileNoCase(presentationFolder, QStringLiteral("votes.rec"));
    if (!tallix::fileExists(resultsFile))
        return std::nullopt;
    const tallix::TextRead file = tallix::readWholeFile(resultsFile);
    if (!file.ok)
        return std::nullopt;

    const QString wanted = voteFile.toUpper();
    bool found = false;
    QString keypads;
    QString entries;
    const QStringList lines = file.text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &line : lines) {
        // Only the stored name loses its folder, so voteFile must come without one. A name stored
        // with a suffix such as ";1of3" matches only when voteFile carries it too.
        if (line.isEmpty() || namePart(tallix::getCsvField(line, 1)).toUpper() != wanted)
            continue;
        found = true;
        // Each matching line overwrites the one before, so without an exact date and time the last
        // one remains.
        keypads = tallix::getCsvField(line, 3);
        entries = tallix::getCsvField(line, 4);
        if (tallix::getCsvField(line, 6) == date && tallix::getCsvField(line, 5) == time)
            break;
    }
    if (!found || entries.isEmpty())
        return std::nullopt;
    const double count = tallix::val(keypads);
    // Written as a negated comparison so that a NaN is refused too. The upper limit keeps a broken
    // line from causing a huge allocation.
    if (!(count >= 0) || count > kMaxStoredKeypads)
        return std::nullopt;
    StoredRun run;
    run.keypadCount = qint32(count);
    run.responses = DecodeEntries(entries, run.keypadCount);
    return run;
}

}  // namespace tallix::vote
