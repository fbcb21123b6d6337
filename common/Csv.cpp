/*
 * Reads and writes comma-separated lines under two conventions. The getters for a numbered field
 * share one lookup that splits at every comma, quoted or not, and then treat the quotes each in
 * its own way; splitCsvFields honours quoting and undoes what quoteCsvField writes. The
 * command-line helpers give quotes no meaning. No function keeps state or reports an error: a line
 * that does not fit gives empty text or a plainer split.
 */
#include "common/Csv.h"

namespace tallix {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');

// Field n (from 1) of the line split at every comma; the empty text beyond the last.
QString rawField(const QString &line, int n)
{
    if (n < 1)
        return {};
    // For n = 2 in "a,b,c" the loop moves start past the first comma to 2, the next comma is at 3,
    // and the text between is "b".
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype comma = line.indexOf(kComma, start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype end = line.indexOf(kComma, start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

QString unquoted(const QString &field, qsizetype minLength)
{
    // With minLength 1 a lone quote passes as both opening and closing mark and gives the empty
    // text; with 2 it stays as written.
    if (field.size() >= minLength && field.startsWith(kQuote) && field.endsWith(kQuote))
        return field.size() < 2 ? QString() : field.mid(1, field.size() - 2);
    return field;
}

}  // namespace

QString getCsvField(const QString &line, int n)
{
    if (!line.contains(kComma))
        return {};
    return unquoted(rawField(line, n), 1);
}

QString getCsvFieldOrWhole(const QString &line, int n)
{
    return unquoted(rawField(line, n), 2);
}

QString getCsvFieldNoQuotes(const QString &line, int n)
{
    QString field = rawField(line, n);
    field.remove(kQuote);
    return field;
}

QString quoteCsvField(const QString &text)
{
    if (!text.contains(kComma) && !text.contains(kQuote))
        return text;
    QString doubled = text;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

QString quoteCsvVerbatim(const QString &text)
{
    return kQuote + text + kQuote;
}

QString quoteCsvApostrophes(const QString &text)
{
    QString inner = text;
    inner.replace(kQuote, QLatin1Char('\''));
    return kQuote + inner + kQuote;
}

QStringList splitCsvFields(const QString &line)
{
    QStringList fields;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    for (;;) {
        if (pos < size && line.at(pos) == kQuote) {
            QString field;
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < size) {
                if (line.at(i) != kQuote) {
                    field += line.at(i++);
                    continue;
                }
                // Only a quote before a comma or the line's end closes the field, so "a"b",c
                // begins with the field a"b. Testing the end first also keeps the reads at i + 1
                // inside the line.
                if (i + 1 == size || line.at(i + 1) == kComma) {
                    closed = true;
                    ++i;
                    break;
                }
                // A doubled quote is one quote; a lone one inside stays as written.
                field += kQuote;
                i += line.at(i + 1) == kQuote ? 2 : 1;
            }
            // Fields gathered so far are dropped too, since the whole line is split afresh.
            if (!closed)
                return line.split(kComma);
            fields << field;
            if (i >= size)
                return fields;
            pos = i + 1;  // past the comma
            continue;
        }
        const qsizetype comma = line.indexOf(kComma, pos);
        if (comma < 0) {
            fields << line.mid(pos);
            return fields;
        }
        fields << line.mid(pos, comma - pos);
        pos = comma + 1;
    }
}

QStringList splitCommandLine(const QString &text, qsizetype maxFields)
{
    if (text.isEmpty())
        return {};
    QStringList fields = text.split(kComma);
    if (maxFields > 0 && fields.size() > maxFields) {
        const QString rest = fields.mid(maxFields - 1).join(kComma);
        fields.resize(maxFields - 1);
        fields.append(rest);
    }
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

QString commandLineText(const QStringList &processArguments)
{
    return processArguments.mid(1).join(QLatin1Char(' '));
}

ProgramLine splitProgramLine(const QString &line)
{
    qsizetype blank = line.indexOf(QLatin1String(".exe "), 0, Qt::CaseInsensitive);
    // Adding 4 lands on the blank behind ".exe", so a path with blanks stays whole: "C:/My
    // App/run.exe /x" gives "C:/My App/run.exe" and "/x".
    blank = blank >= 0 ? blank + 4 : line.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {line, QString()};
    return {line.left(blank), line.mid(blank + 1)};
}

}  // namespace tallix
