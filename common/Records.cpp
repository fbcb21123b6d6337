#include "common/Records.h"

#include "common/Files.h"
#include "common/Val.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace tallix {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');
const QChar kCr = QLatin1Char('\r');
const QChar kLf = QLatin1Char('\n');

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

}  // namespace

RecordWriter &RecordWriter::addString(const QString &text)
{
    QString doubled = text;
    doubled.replace(kQuote, QLatin1String("\"\""));
    m_fields << kQuote + doubled + kQuote;
    return *this;
}

RecordWriter &RecordWriter::addNumber(double value)
{
    m_fields << doubleText(value);
    return *this;
}

RecordWriter &RecordWriter::addSingle(float value)
{
    m_fields << singleText(value);
    return *this;
}

RecordWriter &RecordWriter::addInt(qint64 value)
{
    m_fields << QString::number(value);
    return *this;
}

RecordWriter &RecordWriter::addBool(bool value)
{
    m_fields << (value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    return *this;
}

RecordWriter &RecordWriter::addEmpty()
{
    m_fields << QString();
    return *this;
}

RecordWriter &RecordWriter::addRaw(const QString &text)
{
    m_fields << text;
    return *this;
}

QString RecordWriter::line() const
{
    return m_fields.join(kComma);
}

QString RecordWriter::record() const
{
    return line() + QLatin1String("\r\n");
}

RecordReader::RecordReader(const QString &text)
    : m_text(text)
{ }

RecordReader RecordReader::fromFile(const QString &path)
{
    const TextRead read = readWholeFile(path);
    RecordReader reader(read.text);
    if (!read.ok) {
        reader.fail(
            QFileInfo::exists(path) ? RecordError::FileAccess : RecordError::FileNotFound, read.error, 0);
    }
    return reader;
}

void RecordReader::fail(RecordError error, const QString &text, qsizetype pos)
{
    if (m_error != RecordError::None)
        return;
    m_error = error;
    m_errorText = text;
    m_errorPos = pos;
}

int RecordReader::lineAt(qsizetype pos) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    // A place at a line end belongs to the line that follows.
    while (pos < m_text.size() && (m_text.at(pos) == kCr || m_text.at(pos) == kLf)) {
        if (m_text.at(pos) == kLf) {
            ++pos;
            break;
        }
        ++pos;
    }
    return int(QStringView(m_text).left(pos).count(kLf)) + 1;
}

int RecordReader::errorLine() const
{
    return m_errorPos < 0 ? 0 : int(QStringView(m_text).left(m_errorPos).count(kLf)) + 1;
}

bool RecordReader::atLineEnd(qsizetype pos) const
{
    return pos < m_text.size() && (m_text.at(pos) == kCr || m_text.at(pos) == kLf);
}

void RecordReader::consumeLineEnd()
{
    if (m_pos < m_text.size() && m_text.at(m_pos) == kCr)
        ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == kLf)
        ++m_pos;
}

RecordReader::Field RecordReader::next()
{
    Field field;
    if (!ok())
        return field;
    // A text that ends right after a comma still holds the empty field behind it.
    if (atEnd()) {
        fail(RecordError::InputPastEnd, QStringLiteral("Input past end of file"), m_pos);
        return field;
    }
    const QString &text = m_text;  // read only: no copy is made on access
    while (m_pos < text.size() && isBlank(text[m_pos]))
        ++m_pos;

    if (m_pos < text.size() && text[m_pos] == kQuote) {
        const qsizetype start = m_pos;
        ++m_pos;
        bool closed = false;
        // Runs up to each quote are taken whole; a doubled quote is one quote.
        while (m_pos < text.size()) {
            const qsizetype quote = text.indexOf(kQuote, m_pos);
            if (quote < 0) {
                m_pos = text.size();
                break;
            }
            field.text += QStringView(text).mid(m_pos, quote - m_pos);
            m_pos = quote + 1;
            if (m_pos < text.size() && text[m_pos] == kQuote) {
                field.text += kQuote;
                ++m_pos;
            } else {
                closed = true;
                break;
            }
        }
        if (!closed) {
            fail(RecordError::InputPastEnd,
                QStringLiteral("Input past end of file: the text ends inside a quoted field"),
                start);
            return {};
        }
        field.quoted = true;
        // What follows the closing quote up to the separator is not part of the field.
        while (m_pos < text.size() && text[m_pos] != kComma && !atLineEnd(m_pos))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < text.size() && text[m_pos] != kComma && !atLineEnd(m_pos))
            ++m_pos;
        field.text = text.mid(start, m_pos - start);
        while (!field.text.isEmpty() && isBlank(field.text.back()))
            field.text.chop(1);
    }

    if (m_pos < m_text.size() && m_text.at(m_pos) == kComma) {
        ++m_pos;
        m_endOfRecord = false;
    } else {
        consumeLineEnd();
        m_endOfRecord = true;
    }
    field.valid = true;
    return field;
}

QString RecordReader::readString()
{
    const Field f = next();
    if (!f.quoted) {
        if (f.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return boolText(true);
        if (f.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
            return boolText(false);
        if (f.text.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0)
            return {};
    }
    return f.text;
}

std::optional<double> RecordReader::numberOf(const Field &f)
{
    if (!f.valid)
        return std::nullopt;
    const QString t = f.text.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (!f.quoted) {
        if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    if (!isNumeric(t)) {
        fail(
            RecordError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" is not a number").arg(t), m_pos);
        return std::nullopt;
    }
    return val(t);
}

double RecordReader::readNumber()
{
    return numberOf(next()).value_or(0.0);
}

qint64 RecordReader::readInt()
{
    const std::optional<double> v = numberOf(next());
    if (!v)
        return 0;
    const qint64 n = roundHalfEven(*v);
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) {
        fail(RecordError::Overflow, QStringLiteral("Overflow: %1").arg(doubleText(*v)), m_pos);
        return 0;
    }
    return n;
}

qint16 RecordReader::readInt16()
{
    const std::optional<double> v = numberOf(next());
    if (!v)
        return 0;
    const qint64 n = roundHalfEven(*v);
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) {
        fail(RecordError::Overflow, QStringLiteral("Overflow: %1").arg(doubleText(*v)), m_pos);
        return 0;
    }
    return qint16(n);
}

bool RecordReader::readBool()
{
    const Field f = next();
    if (!f.valid)
        return false;
    const QString t = f.text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return numberOf(f).value_or(0.0) != 0;
}

QString RecordReader::readLine()
{
    return lineFromHere(false);
}

QString RecordReader::readRecordLine()
{
    return lineFromHere(true);
}

QString RecordReader::lineFromHere(bool quotesHoldLineEnds)
{
    if (!ok())
        return {};
    if (atEnd()) {
        fail(RecordError::InputPastEnd, QStringLiteral("Input past end of file"), m_pos);
        return {};
    }
    const qsizetype start = m_pos;
    bool inQuotes = false;
    while (m_pos < m_text.size() && (inQuotes || !atLineEnd(m_pos))) {
        if (quotesHoldLineEnds && m_text.at(m_pos) == kQuote)
            inQuotes = !inQuotes;
        ++m_pos;
    }
    const QString line = m_text.mid(start, m_pos - start);
    consumeLineEnd();
    m_endOfRecord = true;
    return line;
}

void RecordReader::clearError()
{
    m_error = RecordError::None;
    m_errorText.clear();
    m_errorPos = -1;
}

void RecordReader::skip(int fields)
{
    for (int i = 0; i < fields; ++i)
        next();
}

}  // namespace tallix
