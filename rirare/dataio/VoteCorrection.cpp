/*
 * Converts votes between typed keys, numbers and the one-character postal codes, and imports whole
 * files of postal votes. Typed keys and stored codes are two alphabets: a typed "X" means 10,
 * while the code "X" means -2 and 10 is stored as "A". checkPostalKey moves a single typed vote
 * into the assessment's range with a message, whereas readPostalImport refuses the entire file
 * over one bad vote. Both take the limits as a ResponseRange, which responseRange derives from the
 * process.
 */
#include "rirare/dataio/VoteCorrection.h"

#include "common/Files.h"
#include "platform/system/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tallix::rirare {

namespace {

QString highestMessage(qint16 highest)
{
    return QStringLiteral("Highest response for this assessment is: ") + QString::number(highest);
}

QString lowestMessage(qint16 lowest)
{
    return QStringLiteral("Lowest response for this assessment is: ") + QString::number(lowest);
}

// A value of a postal row brought into the range: the nearest end with the message that says so.
PostalKey ranged(qint16 value, const ResponseRange &range)
{
    if (value > range.highest)
        return {QString(postalCode(range.highest)), highestMessage(range.highest)};
    // -1 is written "-" and is exempt from the lower limit. With the range 1 - 5, a 7 becomes "5"
    // and a 0 becomes "1", each with its message, while -1 passes without one.
    if (value != -1 && value < range.lowest)
        return {QString(postalCode(range.lowest)), lowestMessage(range.lowest)};
    return {QString(postalCode(value)), QString()};
}

}  // namespace

QString ResponseRange::label() const
{
    return QStringLiteral("Range: ") + QString::number(lowest) + QStringLiteral(" - ")
        + QString::number(highest);
}

ResponseRange responseRange(const RirareProcess &process, int assessment)
{
    ResponseRange range;
    range.lowest = process.scaleStartValue;
    // An assessment outside 0 to 9 has no points, which leaves highest one below lowest: a range
    // that holds no value.
    const qsizetype points
        = assessment >= 0 && assessment < 10 ? process.scaleTexts[size_t(assessment)].size() : 0;
    // Five scale texts starting at 1 give 1 + 5 - 1, the range 1 - 5.
    range.highest = qint16(range.lowest + points - 1);
    return range;
}

qint16 liveKeyValue(QChar key)
{
    // Unlike the postal check, a key without a meaning counts as 0 here.
    return postalKeyValue(key).value_or(0);
}

std::optional<qint16> postalKeyValue(QChar key)
{
    if (key == QLatin1Char('-'))
        return -1;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return qint16(key.unicode() - u'0');
    // Ten has no digit key of its own, so "x" in either case stands for it.
    if (key == QLatin1Char('x') || key == QLatin1Char('X'))
        return 10;
    return std::nullopt;
}

QString responseText(qint16 value)
{
    return value == -1 ? QStringLiteral("-") : QString::number(value);
}

QChar postalCode(qint16 value)
{
    if (value == -2)
        return QLatin1Char('X');
    if (value == 10)
        return QLatin1Char('A');
    if (value >= 0 && value <= 9)
        return QChar(u'0' + value);
    // -1 and every value without a code of its own, such as 11, end up as "-", so reading the code
    // back gives -1.
    return QLatin1Char('-');
}

qint16 postalCodeValue(QChar code)
{
    if (code == QLatin1Char('X'))
        return -2;
    if (code == QLatin1Char('-'))
        return -1;
    if (code == QLatin1Char('A'))
        return 10;
    if (code >= QLatin1Char('0') && code <= QLatin1Char('9'))
        return qint16(code.unicode() - u'0');
    // Unknown characters, a lower-case "x" among them, read as 0.
    return 0;
}

QString postalCodeText(const QList<qint16> &values)
{
    QString text;
    for (qint16 v : values)
        text += postalCode(v);
    return text;
}

QString postalListText(const QList<qint16> &values)
{
    QString text;
    // The ";" follows every value, the last included. Even a single value thus contains one, by
    // which postalValues recognises the list form: 1, -2, 10 give "1;X;A;".
    for (qint16 v : values)
        text += postalCode(v) + QLatin1Char(';');
    return text;
}

QList<qint16> postalValues(const QString &text)
{
    QList<qint16> values;
    if (text.contains(QLatin1Char(';'))) {
        QStringList entries = text.split(QLatin1Char(';'));
        // The piece behind the last ";" is dropped, whatever it holds; in the text postalListText
        // writes, it is empty.
        entries.removeLast();
        // An empty entry counts as 0, so the entries after it keep their positions.
        for (const QString &entry : entries)
            values.append(entry.isEmpty() ? qint16(0) : postalCodeValue(entry[0]));
    } else {
        for (QChar c : text)
            values.append(postalCodeValue(c));
    }
    return values;
}

PostalKey checkPostalKey(QChar key, const ResponseRange &range)
{
    const std::optional<qint16> value = postalKeyValue(key);
    // A key without a meaning gives an empty PostalKey: no code and no message.
    if (!value)
        return {};
    return ranged(*value, range);
}

namespace {

// What stands at a path that is no regular file, for the message that refuses it.
QString notAFileKind(const QString &path)
{
    // stat follows symbolic links, so a link is judged by its target. If stat fails the kind stays
    // empty, and the caller goes on to its later checks.
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("a socket");
    return S_ISREG(info.st_mode) ? QString() : QStringLiteral("no regular file");
}

QString refusedLine(qsizetype n, const QString &file, const QString &why)
{
    // n counts from 0, the message from 1. The file name and reason go in through one arg call, so
    // a "%3" inside the file name is not taken for a placeholder.
    return QStringLiteral("Line %1 of %2 %3. Nothing was imported.").arg(n + 1).arg(file, why);
}

}  // namespace

PostalImport readPostalImport(const QString &path, const QList<ResponseRange> &ranges)
{
    PostalImport result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("Could not find ") + path;
        return result;
    }
    // This has to come before the file is opened: reading a named pipe could wait forever for a
    // writer.
    if (const QString kind = notAFileKind(path); !kind.isEmpty()) {
        result.error = path + QStringLiteral(" is ") + kind + QStringLiteral(", not a file of postal votes.");
        return result;
    }
    // Checked before reading, so that an oversized file is never loaded into memory.
    if (info.size() > kMaxPostalImportBytes) {
        result.error = fileNameOf(path) + QStringLiteral(" is too large to hold postal votes.");
        return result;
    }
    const TextRead file = readWholeFile(path);
    if (!file.ok) {
        result.error = QStringLiteral("Could not read ") + path;
        return result;
    }
    // Splitting at LF and cutting a trailing CR accepts both kinds of line ending.
    QStringList lines = file.text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A final line break leaves one empty piece, which is no row. Empty lines further up stay and
    // give empty rows, so later lines keep their assessment.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    const QString name = fileNameOf(path);
    // Line n belongs to assessment n, and lines after the ninth are ignored. If there are fewer
    // ranges than lines, the last range serves the rest.
    for (qsizetype n = 0; n < lines.size() && n < 9; ++n) {
        const ResponseRange range = ranges.isEmpty() ? ResponseRange{} : ranges.value(n, ranges.back());
        QString line = lines[n];
        // The list form: each entry by its first character; what follows the last ";" is no
        // entry.
        const bool listForm = line.contains(QLatin1Char(';'));
        if (listForm)
            line.truncate(line.lastIndexOf(QLatin1Char(';')) + 1);
        QString row;
        bool entryStart = true;
        for (QChar c : line) {
            if (listForm && c == QLatin1Char(';')) {
                entryStart = true;
                continue;
            }
            // Dots and blanks are passed over without ending the start of an entry, so " 5;" still
            // gives 5. In the list form "12;3;4" yields the row "13": the 2 is no first character
            // and the 4 has no ";" behind it.
            if (c == QLatin1Char('.') || c == QLatin1Char(' ') || (listForm && !entryStart))
                continue;
            entryStart = false;
            qint16 value;
            // "X" and "A" must be read as codes before the keys are tried, because postalKeyValue
            // would turn "X" into 10. A lower-case "x" does reach it and means 10.
            if (c == QLatin1Char('X') || c == QLatin1Char('A'))
                value = postalCodeValue(c);
            else if (const std::optional<qint16> typed = postalKeyValue(c))
                value = *typed;
            else {
                result.error = refusedLine(n, name,
                    QStringLiteral("holds \"%1\", which is no postal vote").arg(c.isPrint() ? QString(c) : QStringLiteral("?")));
                // Rows already read are dropped too, so a result with an error never carries part
                // of a file.
                result.rows.clear();
                return result;
            }
            // A vote outside the assessment's range is refused, never moved into it.
            if (value != -2 && value != -1 && (value > range.highest || value < range.lowest)) {
                result.error = refusedLine(n, name,
                    QStringLiteral("holds the vote %1, outside the assessment's range %2 - %3")
                        .arg(value)
                        .arg(range.lowest)
                        .arg(range.highest));
                result.rows.clear();
                return result;
            }
            row += postalCode(value);
        }
        result.rows.append(row);
    }
    return result;
}

}  // namespace tallix::rirare
