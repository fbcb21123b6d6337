/*
 * Turns the text of a series list into entries and options, writes the file names back out as
 * quoted records, and decides which program an entry needs and which entry follows it. Parsing
 * goes strictly front to back, since a field is found only by its place after the one before. No
 * state is kept between calls, so the caller of NextSeriesStep passes in the index and count.
 */
#include "launchers/SeriesList.h"

#include "common/Records.h"
#include "common/Val.h"
#include "common/VoteStatus.h"

namespace tallix::launchers {

namespace {

std::optional<bool> booleanOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (isNumeric(t))
        return val(t) != 0;
    return std::nullopt;
}

}  // namespace

std::optional<SeriesList> ParseSeriesList(const QString &text, const std::function<void()> &readError)
{
    RecordReader reader(text);
    // Tests the reader after a read and clears its error, so that a bad field is reported once and
    // the later reads are judged on their own.
    const auto failed = [&reader, &readError] {
        if (reader.ok())
            return false;
        reader.clearError();
        if (readError)
            readError();
        return true;
    };
    const double count = reader.readNumber();
    if (failed() || count < 0 || count > kMaxSeriesEntries)
        return std::nullopt;

    SeriesList list;
    list.Entries.resize(qsizetype(roundHalfEven(count)));
    for (SeriesEntry &entry : list.Entries) {
        const QString line = reader.readLine();
        if (failed())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        entry.FileName = fields.value(0).remove(QLatin1Char('"'));
        // Quotes are not removed from this field, so a quoted "4" converts to 0. The clamp must
        // come before the cast: 40000 does not fit 16 bits and becomes 32767.
        entry.SlideNumber = qint16(std::clamp<qint64>(roundHalfEven(val(fields.value(1))), -32768, 32767));
        if (fields.size() < 3) {
            entry.Include = true;
        } else if (const std::optional<bool> include = booleanOf(QString(fields[2]).remove(QLatin1Char('"')))) {
            entry.Include = *include;
        } else if (readError) {
            readError();
        }
    }
    list.SeriesOptionsOn = reader.readBool();
    if (failed())
        list.SeriesOptionsOn = false;
    reader.readString();
    // The string is read only to get past it; its error has to be cleared here, or PressEnterAtEnd
    // would be taken for the failed field.
    failed();
    list.PressEnterAtEnd = reader.readInt16();
    if (failed())
        list.PressEnterAtEnd = 0;
    list.ShowRemaining = reader.readBool();
    if (failed())
        list.ShowRemaining = false;
    list.PassCounts = reader.readBool();
    if (failed())
        list.PassCounts = false;
    return list;
}

QString SeriesListNamesText(const SeriesList &list)
{
    QString text;
    for (const SeriesEntry &entry : list.Entries)
        text += RecordWriter().addString(entry.FileName).record();
    return text;
}

QString SeriesProgramFor(const QString &fileName)
{
    const QString ext = fileName.right(3);
    if (ext == QLatin1String("vot") || ext == QLatin1String("tlx"))
        return QStringLiteral("vote");
    if (ext == QLatin1String("rsh"))
        return QStringLiteral("Zazude");
    if (ext == QLatin1String("mtx"))
        return QStringLiteral("rirare");
    return QString();
}

SeriesStep NextSeriesStep(const QString &word, int index, int count, bool voteCase)
{
    SeriesStep step;
    int i = index;
    if (voteCase && word == result_word::VoteFinished) {
        // the next entry
    } else if (word == result_word::Revote) {
        i = std::max(i - 2, -1);
    } else if (word == result_word::Restart) {
        i = std::max(i - 1, -1);
    } else if (word == result_word::Exit) {
        step.exit = true;
    } else if (word == result_word::JumpLast) {
        i = count - 2;
    } else {
        // Entry numbers count from 1 and the step below adds 1, so "3" gives i = 1 and next = 2,
        // the third entry. A value of 0 or below, or above count, leaves i alone and the series
        // goes on.
        const double v = val(word);
        if (v > 0 && v <= count)
            i = int(roundHalfEven(v - 2));
    }
    step.next = i + 1;
    return step;
}

}  // namespace tallix::launchers
