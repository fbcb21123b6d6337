#include "vote/ResultsLines.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"
#include "vote/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tallix::vote {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QDateTime now(Clock clock)
{
    return clock ? clock() : QDateTime::currentDateTime();
}

RecordWriteResult writeFailed()
{
    return {RecordWriteResult::Status::WriteFailed,
        QStringLiteral("Error saving votes - file may be write protected")};
}

// A record file of the presentation that is a link leading out of the presentation's folder (or
// nowhere) is not written through: the results stay with the presentation or are not written.
bool linksOutOfFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return false;
    const QString target = info.canonicalFilePath();  // empty when the link leads nowhere
    return target.isEmpty() || QFileInfo(target).absolutePath() != info.dir().canonicalPath();
}

// Whether the file ends in the middle of a line: its last byte is not a line feed.
bool endsWithinALine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return false;
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

// Appends records to a record file. A last line left without its line end (an interrupted
// write, an editor) is ended first, so that the new record never joins it.
RecordWriteResult appendToFile(const QString &path, const QString &text)
{
    if (linksOutOfFolder(path))
        return {RecordWriteResult::Status::LinkRefused,
            QDir::toNativeSeparators(path)
                + QStringLiteral(" is a link out of the presentation folder - not saving")};
    const QString record = endsWithinALine(path) ? kCrLf + text : text;
    return tallix::appendRecord(path, record) ? RecordWriteResult{} : writeFailed();
}

QString votesFile(const VoteRunState &state)
{
    return tallix::findFileNoCase(state.presentationFolder, QStringLiteral("votes.rec"));
}

// A votes.rec that exists and cannot be written is refused before anything is written (a link
// out of the folder is refused as such when it is written).
bool readOnly(const QString &path)
{
    return !linksOutOfFolder(path) && tallix::isReadOnly(path);
}

RecordWriteResult readOnlyResult(const VoteRunState &state, const char *tail)
{
    return {RecordWriteResult::Status::ReadOnly,
        state.presentationFolder + QStringLiteral("votes.rec") + QLatin1String(tail)};
}

QString suffixed(const QString &voteFile, int position, int count)
{
    return voteFile + QStringLiteral(";%1of%2").arg(position).arg(count);
}

RecordWriteResult appendOneCompactLine(
    const VoteRunState &state, const VoteDefinition &def, const QString &name, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - not saving");
    const QString line = ResultsLine(name,
        def.AnswerCount,
        state.keypadsHi,
        EncodeEntries(state.keypadValues, state.keypadsHi, EntryEncoding::Compact),
        now(clock));
    return appendToFile(path, line);
}

}  // namespace

QString EncodeEntry(float value, EntryEncoding encoding)
{
    if (value == keypad_value::NoAnswer)
        return QStringLiteral("-;");
    if (value == keypad_value::Abstain)
        return QStringLiteral("X;");
    if (encoding == EntryEncoding::Standard)
        return tallix::singleText(value) + QLatin1Char(';');
    if (value == keypad_value::KeyZero)
        return QStringLiteral("A;");
    if (value >= 0 && value <= 9 && std::floor(value) == value)
        return tallix::singleText(value) + QLatin1Char(';');
    // The compact form has no text for any other value; it stands as no answer, so that the
    // line keeps one entry per keypad.
    return QStringLiteral("-;");
}

QString EncodeEntries(const QList<float> &values, qint32 count, EntryEncoding encoding)
{
    QString entries;
    entries.reserve(qMax(count, 0) * 3);
    for (qint32 i = 0; i < count; ++i)
        entries += EncodeEntry(i < values.size() ? values.at(i) : keypad_value::NoAnswer, encoding);
    return entries;
}

QString EncodeResponseTimes(const QList<float> &times, qint32 count)
{
    const QString point = QLocale::system().decimalPoint();
    QString entries;
    for (qint32 i = 0; i < count; ++i) {
        const float seconds = i < times.size() ? times.at(i) : keypad_value::NoAnswer;
        const double hundredths = static_cast<double>(tallix::roundHalfEven(double(seconds) * 100.0));
        QString text = tallix::singleText(static_cast<float>(hundredths / 100.0));
        text.replace(QLatin1Char('.'), point);
        entries += text + QLatin1Char(';');
    }
    return entries;
}

QString RegionalTimeText(const QTime &time)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QStringLiteral(":ss"));
        else
            format = QStringLiteral("HH:mm:ss");
    }
    return locale.toString(time, format);
}

QString RegionalDateText(const QDate &date)
{
    const QLocale locale = QLocale::system();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // A numeric date with two-digit days and months and a four-digit year, so that the text
    // keeps one width; a format with month names keeps its order with "/" between the parts.
    if (format.contains(QLatin1String("MMM"))) {
        format.replace(QRegularExpression(QStringLiteral("M{3,}")), QStringLiteral("MM"));
        format.replace(QRegularExpression(QStringLiteral("[^dMy]+")), QStringLiteral("/"));
    }
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    format.replace(QRegularExpression(QStringLiteral("(?<!d)d(?!d)")), QStringLiteral("dd"));
    format.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MM"));
    return locale.toString(date, format);
}

QString ResultsLine(const QString &voteName, qint16 answerCount, qint32 keypadCount, const QString &entries,
    const QDateTime &when)
{
    return tallix::RecordWriter()
        .addString(voteName)
        .addInt(answerCount)
        .addInt(keypadCount)
        .addString(entries)
        .addString(RegionalTimeText(when.time()))
        .addString(RegionalDateText(when.date()))
        .record();
}

RecordWriteResult AppendVoteRecord(const VoteRunState &state, const VoteDefinition &def, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - cannot save");
    const QString votes = ResultsLine(state.voteFile,
        def.AnswerCount,
        state.keypadsHi,
        EncodeEntries(state.keypadValues, state.keypadsHi, EntryEncoding::Standard),
        now(clock));
    if (const RecordWriteResult written = appendToFile(path, votes); !written.saved())
        return written;
    const QString times = ResultsLine(state.voteFile,
        def.AnswerCount,
        state.keypadsHi,
        EncodeResponseTimes(state.keypadResponseTimes, state.keypadsHi),
        now(clock));
    return appendToFile(state.presentationFolder + QStringLiteral("processed.rec"), times);
}

RecordWriteResult AppendSequenceRecords(const VoteRunState &state, const VoteDefinition &def, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - not saving");
    const int selections = def.selectionCount();
    QString lines;
    for (int s = 1; s <= selections; ++s) {
        QList<float> column;
        column.reserve(qMax(state.keypadsHi, 0));
        for (qint32 k = 0; k < state.keypadsHi; ++k) {
            const bool present = k < state.sequenceValues.size() && s - 1 < state.sequenceValues.at(k).size();
            column.append(present ? state.sequenceValues.at(k).at(s - 1) : keypad_value::NoAnswer);
        }
        lines += ResultsLine(suffixed(state.voteFile, s, selections),
            def.AnswerCount,
            state.keypadsHi,
            EncodeEntries(column, state.keypadsHi, EntryEncoding::Compact),
            now(clock));
    }
    if (lines.isEmpty())
        return {};
    return appendToFile(path, lines);
}

RecordWriteResult AppendTextVoteRecord(const VoteRunState &state, const VoteDefinition &def, Clock clock)
{
    return appendOneCompactLine(state, def, state.voteFile, clock);
}

RecordWriteResult AppendRatingRecord(
    const VoteRunState &state, const VoteDefinition &def, int item, Clock clock)
{
    return appendOneCompactLine(state, def, suffixed(state.voteFile, item + 1, def.RankItemCount), clock);
}

bool WritePreviousWinners(const QString &voteFile, const QString &winners)
{
    const QString name = tallix::fileNameOf(voteFile);
    const QString path
        = tallix::findFileNoCase(tallix::folderOf(voteFile), QStringLiteral("PreviousWinners.txt"));
    QString text;
    if (tallix::fileExists(path)) {
        const tallix::TextRead old = tallix::readWholeFile(path);
        if (!old.ok)
            return false;
        QStringList lines = old.text.split(kCrLf);
        lines.removeLast();
        for (const QString &line : lines) {
            if (!line.contains(name))
                text += line + kCrLf;
        }
    }
    text += name + QLatin1Char(',') + winners + kCrLf;
    return static_cast<bool>(tallix::writeWholeFile(path, text));
}

}  // namespace tallix::vote
