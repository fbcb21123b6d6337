/*
 * Holds the settings file as a list of lines, each with its raw bytes, its line end and its
 * decoded text. Lookups compare the decoded text, while save() joins raw bytes and line ends.
 * sectionRange() turns a section name into line indexes for lookups and setters alike; inserting
 * or removing lines makes such indexes stale. Changes stay in memory until save() is called.
 */
#include "common/TlxIni.h"

#include "common/Records.h"

#include <QFileInfo>

namespace tallix {

namespace {

// The key and value of a setting line: split at the first "," or "=".
bool splitSetting(const QString &text, QString *key, QString *value)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // With both separators present the earlier one splits: "A,b=c" gives key "A" and value "b=c".
    // With one absent the other is taken, and with neither at stays -1.
    qsizetype at = comma < 0 ? equals : (equals < 0 ? comma : std::min(comma, equals));
    if (at < 0)
        return false;
    *key = text.left(at).trimmed();
    *value = text.mid(at + 1).trimmed();
    return true;
}

}  // namespace

TlxIni::TlxIni(const QString &path)
    : m_path(path)
{
    if (!QFileInfo::exists(path))
        return;
    // Set before the read, so a file that exists but cannot be read has existed() true and ok()
    // false.
    m_existed = true;
    QString error;
    const std::optional<QByteArray> bytes = readWholeBytes(path, &error);
    if (!bytes) {
        m_error = error;
        return;
    }
    const QByteArray &b = *bytes;
    qsizetype start = 0;
    while (start < b.size()) {
        qsizetype i = start;
        while (i < b.size() && b[i] != '\r' && b[i] != '\n')
            ++i;
        Line line;
        line.raw = b.mid(start, i - start);
        // CR LF counts as one line end, but LF CR as two, the second ending an empty line.
        qsizetype next = i;
        if (next < b.size() && b[next] == '\r')
            ++next;
        if (next < b.size() && b[next] == '\n')
            ++next;
        line.end = b.mid(i, next - i);
        line.text = decodeText(line.raw);
        m_lines << line;
        start = next;
    }
}

TlxIni::Line TlxIni::makeLine(const QString &text)
{
    return {text.toUtf8(), QByteArrayLiteral("\r\n"), text};
}

// Blanks outside the brackets are ignored, those inside belong to the name: "[ A ]" names " A ".
bool TlxIni::isHeader(const QString &text, QString *name)
{
    const QString t = text.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2);
    return true;
}

QString TlxIni::text() const
{
    QByteArray all;
    for (const Line &l : m_lines)
        all += l.raw + l.end;
    return decodeText(all);
}

QStringList TlxIni::lines() const
{
    QStringList out;
    for (const Line &l : m_lines)
        out << l.text;
    return out;
}

QStringList TlxIni::sections() const
{
    QStringList out;
    QString name;
    for (const Line &l : m_lines) {
        if (isHeader(l.text, &name))
            out << name;
    }
    return out;
}

bool TlxIni::hasSection(const QString &section) const
{
    return sectionRange(section).first >= 0;
}

// The body ends at the next header of whatever name, so of two sections with the same name only
// the first is found. For the empty name begin is 0 from the start, and the range may be empty
// when the file opens with a header.
std::pair<qsizetype, qsizetype> TlxIni::sectionRange(const QString &section) const
{
    qsizetype begin = section.isEmpty() ? 0 : -1;
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!isHeader(m_lines[i].text, &name))
            continue;
        if (begin >= 0)
            return {begin, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            begin = i + 1;
    }
    return {begin, begin >= 0 ? m_lines.size() : -1};
}

std::optional<QString> TlxIni::value(const QString &key, const QString &section, Qt::CaseSensitivity cs) const
{
    qsizetype begin = 0;
    qsizetype end = m_lines.size();
    // An empty section name searches the whole file here, whereas sectionRange() would stop at the
    // first header.
    if (!section.isEmpty()) {
        std::tie(begin, end) = sectionRange(section);
        if (begin < 0)
            return std::nullopt;
    }
    QString k;
    QString v;
    for (qsizetype i = begin; i < end; ++i) {
        if (splitSetting(m_lines[i].text, &k, &v) && k.compare(key, cs) == 0)
            return v;
    }
    return std::nullopt;
}

QStringList TlxIni::sectionLines(const QString &section) const
{
    const auto [begin, end] = sectionRange(section);
    QStringList out;
    // A missing section has begin -1: the start index is raised to 0 and the loop condition then
    // yields an empty list.
    for (qsizetype i = std::max<qsizetype>(begin, 0); begin >= 0 && i < end; ++i)
        out << m_lines[i].text;
    return out;
}

std::optional<QString> TlxIni::itemAfter(const QString &item, bool last) const
{
    RecordReader reader(text());
    std::optional<QString> found;
    while (!reader.atEnd()) {
        const QString field = reader.readString();
        if (!reader.ok())
            break;
        // A match that is the last item has nothing after it and does not count.
        if (field.compare(item, Qt::CaseInsensitive) != 0 || reader.atEnd())
            continue;
        // The item after a match is consumed as its value and not compared itself: "A,A,b"
        // searched for the last "A" gives "A", not "b".
        const QString next = reader.readString();
        if (!reader.ok())
            break;
        found = next;
        if (!last)
            break;
    }
    return found;
}

void TlxIni::appendLine(const QString &text)
{
    // Without this the new line would run on from a last line that has no line end.
    if (!m_lines.isEmpty() && m_lines.back().end.isEmpty())
        m_lines.back().end = QByteArrayLiteral("\r\n");
    m_lines << makeLine(text);
}

void TlxIni::setValue(const QString &section, const QString &key, const QString &value, QChar separator)
{
    const QString line = key + separator + value;
    auto [begin, end] = sectionRange(section);
    if (begin < 0) {
        appendLine(QLatin1Char('[') + section + QLatin1Char(']'));
        appendLine(line);
        return;
    }
    QString k;
    QString v;
    for (qsizetype i = begin; i < end; ++i) {
        if (splitSetting(m_lines[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            // makeLine() sets CR LF, so the old line's end is put back: a line ending in LF keeps
            // it, and an open last line stays open.
            const QByteArray lineEnd = m_lines[i].end;
            m_lines[i] = makeLine(line);
            m_lines[i].end
                = lineEnd.isEmpty() && i + 1 < m_lines.size() ? QByteArrayLiteral("\r\n") : lineEnd;
            return;
        }
    }
    // Steps back over blank lines so that the new line joins the settings and the gap before the
    // next header stays. With the header at 0, "A,1" at 1, a blank line at 2 and the next header
    // at 3, at goes from 3 to 2.
    qsizetype at = end;
    while (at > begin && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    if (at == m_lines.size()) {
        appendLine(line);
        return;
    }
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = QByteArrayLiteral("\r\n");
    m_lines.insert(at, makeLine(line));
}

void TlxIni::setSection(const QString &section, const QStringList &lines)
{
    auto [begin, end] = sectionRange(section);
    if (begin < 0) {
        appendLine(QLatin1Char('[') + section + QLatin1Char(']'));
        for (const QString &l : lines)
            appendLine(l);
        return;
    }
    // Blank lines that end the section stay, as a gap before the next one.
    qsizetype bodyEnd = end;
    while (bodyEnd > begin && m_lines[bodyEnd - 1].text.trimmed().isEmpty())
        --bodyEnd;
    // Worked out before the removal, which takes away the line looked at. With an empty body that
    // line is the header itself.
    const bool lastLineOpen = bodyEnd == m_lines.size() && bodyEnd > 0 && m_lines[bodyEnd - 1].end.isEmpty();
    m_lines.remove(begin, bodyEnd - begin);
    if (begin > 0 && m_lines[begin - 1].end.isEmpty())
        m_lines[begin - 1].end = QByteArrayLiteral("\r\n");
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_lines.insert(begin + i, makeLine(lines[i]));
    // A file that ended without a line end keeps ending so.
    if (lastLineOpen && begin + lines.size() == m_lines.size() && !lines.isEmpty())
        m_lines.back().end.clear();
}

FileResult TlxIni::save() const
{
    // After a failed read m_lines holds none of the file's content, and writing it would wipe out
    // the settings on disk.
    if (!ok())
        return FileResult::failure(m_error);
    QByteArray all;
    for (const Line &l : m_lines)
        all += l.raw + l.end;
    return writeWholeBytes(m_path, all);
}

}  // namespace tallix
