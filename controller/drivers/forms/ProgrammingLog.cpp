/*
 * Keeps the keypad programming log as a plain text file. Grid rows become CSV lines through
 * gridLines and are added with append, while read and save move the whole text between the file
 * and an edit box. Each file step reports failure in its Result instead of showing a message, and
 * no file stays open between calls.
 */
#include "controller/drivers/forms/ProgrammingLog.h"

#include "common/Files.h"
#include "common/Val.h"
#include "platform/system/Folders.h"

#include <QFile>
#include <QLatin1String>

namespace tallix::controller::drivers::ProgrammingLog {

QString gridLines(const QVector<Row> &rows)
{
    QString text;
    for (const Row &row : rows) {
        // A row with either number missing or 0 is left out, so a grid without programmed rows
        // gives an empty text.
        if (val(row.soft) > 0 && val(row.hard) > 0)
            text += row.soft + QLatin1Char(',') + row.hard + QLatin1String("\r\n");
    }
    return text;
}

Result append(const QString &path, const QString &text)
{
    QFile file(path);
    // One unbuffered write of an O_APPEND file, so the lines land together.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return {false, {}, file.errorString()};
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure too, though part of the text may then already be in the
    // file.
    if (file.write(bytes) != bytes.size())
        return {false, {}, file.errorString()};
    return {true, {}, {}};
}

Result read(const QString &path)
{
    const TextRead r = readWholeFile(path);
    if (!r.ok)
        return {false, {}, r.error};
    return {true, r.text, {}};
}

Result save(const QString &path, const QString &text)
{
    const QString withEnd = text.endsWith(QLatin1String("\r\n")) ? text : text + QLatin1String("\r\n");
    const FileResult written = writeWholeFile(path, withEnd);
    if (!written)
        return {false, {}, written.error};
    // The text is returned as written, including a CR LF added at the end.
    return {true, withEnd, {}};
}

Result remove(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {false, {}, QStringLiteral("File not found: %1").arg(path)};
    if (!file.remove())
        return {false, {}, file.errorString()};
    return {true, {}, {}};
}

ChangeState changeState(const QString &path, const QString &boxText)
{
    if (boxText.isEmpty())
        return {};
    // With no file on disk there is nothing to compare with, so any text can be saved.
    if (!QFile::exists(path))
        return {true, {}};
    const Result r = read(path);
    if (!r.ok)
        return {false, r.error};
    // The comparison is exact, so the box's text must come with CR LF line ends like those
    // gridLines writes.
    return {r.text.isEmpty() || r.text != boxText, {}};
}

QString defaultPath()
{
    return joinPath(installFolder(), QStringLiteral("LogFile.csv"));
}

}  // namespace tallix::controller::drivers::ProgrammingLog
