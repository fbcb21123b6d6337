/*
 * Writes and reads text records of comma-separated fields, with strings in quotes and booleans as
 * #TRUE# and #FALSE#. RecordWriter collects finished field texts and joins them. RecordReader
 * walks forward through one text: next() cuts out a field and notes whether it ended the record,
 * the typed readers convert what it returns, and the line readers take whole lines from the same
 * place. The first error is kept and stops further reading until clearError, so a caller can read
 * several fields and check once.
 */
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
    // Line ends do not count: next() skips blanks before a field and would otherwise run over an
    // empty one into the next record.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

}  // namespace

RecordWriter &RecordWriter::addString(const QString &text)
{
    QString doubled = text;
    // Doubling lets next() tell an inner quote from the closing one: say "hi" is written as "say
    // ""hi""".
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
    // Holds the field's place: 1, empty, 2 gives "1,,2".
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
        // The failure travels inside the returned reader, in the same error state as a bad field.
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
        // CR LF is stepped over as one and the walk stops there, so blank lines that follow are
        // not skipped.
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

namespace {

// The place of c at or after pos, found again only when pos has passed the one found before.
qsizetype nextOf(const QString &text, QChar c, qsizetype pos, qsizetype &found)
{
    // The last place found stays right until pos passes it, provided pos only moves forward. With
    // commas at 3 and 9, pos 0 finds 3, pos 2 reuses it and pos 4 searches again. A character not
    // found is put at the text's end, which spares further searches.
    if (found < pos)
        found = pos >= text.size() ? text.size() : [&] {
            const qsizetype at = text.indexOf(c, pos);
            return at < 0 ? text.size() : at;
        }();
    return found;
}

}  // namespace

qsizetype RecordReader::lineEnd(qsizetype pos) const
{
    return std::min(nextOf(m_text, kCr, pos, m_nextCr), nextOf(m_text, kLf, pos, m_nextLf));
}

qsizetype RecordReader::fieldEnd(qsizetype pos) const
{
    return std::min(nextOf(m_text, kComma, pos, m_nextComma), lineEnd(pos));
}

void RecordReader::consumeLineEnd()
{
    // Takes at most one CR and one LF, so a blank line after this one stays to be read.
    if (m_pos < m_text.size() && m_text.at(m_pos) == kCr)
        ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == kLf)
        ++m_pos;
}

// Cuts out the field at m_pos and moves past its separator. The text is a view into m_text, or
// into m_unquoted when quotes were doubled, so it must be copied or converted before a later call
// refills that buffer. An empty line gives one valid empty field.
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
        bool doubled = false;
        qsizetype from = m_pos;
        // Runs up to each quote are taken whole; a doubled quote is one quote. A text without
        // one is read where it stands.
        while (m_pos < text.size()) {
            const qsizetype quote = text.indexOf(kQuote, m_pos);
            if (quote < 0) {
                m_pos = text.size();
                break;
            }
            if (quote + 1 < text.size() && text[quote + 1] == kQuote) {
                if (!doubled)
                    m_unquoted.truncate(0);
                doubled = true;
                // The run is taken with one quote of the pair: "a""b" adds a" here, and b once the
                // closing quote is found.
                m_unquoted += QStringView(text).mid(m_pos, quote + 1 - m_pos);
                m_pos = quote + 2;
                continue;
            }
            if (doubled)
                m_unquoted += QStringView(text).mid(m_pos, quote - m_pos);
            else
                field.text = QStringView(text).mid(from, quote - from);
            m_pos = quote + 1;
            closed = true;
            break;
        }
        if (!closed) {
            // The error is placed at the opening quote, not at the text's end where the search
            // stopped.
            fail(RecordError::InputPastEnd,
                QStringLiteral("Input past end of file: the text ends inside a quoted field"),
                start);
            return {};
        }
        if (doubled)
            field.text = m_unquoted;
        field.quoted = true;
        // What follows the closing quote up to the separator is not part of the field.
        m_pos = fieldEnd(m_pos);
    } else {
        const qsizetype start = m_pos;
        m_pos = fieldEnd(m_pos);
        field.text = QStringView(text).mid(start, m_pos - start);
        while (!field.text.isEmpty() && isBlank(field.text.back()))
            field.text.chop(1);
    }

    // A comma means another field follows in this record; a line end or the end of the text closes
    // it.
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
    // Only bare marks are translated; "#TRUE#" in quotes stays a string.
    if (!f.quoted) {
        if (f.text.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return boolText(true);
        if (f.text.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0)
            return boolText(false);
        if (f.text.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0)
            return {};
    }
    return f.text.toString();
}

std::optional<double> RecordReader::numberOf(const Field &f)
{
    if (!f.valid)
        return std::nullopt;
    const QStringView t = f.text.trimmed();
    // An empty field counts as 0, while a failed read gives no value.
    if (t.isEmpty())
        return 0.0;
    if (!f.quoted) {
        if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("#NULL#"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    const std::optional<double> value = numericValue(t);
    if (!value) {
        fail(
            RecordError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" is not a number").arg(t), m_pos);
        return std::nullopt;
    }
    return value;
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
    // Checked before the cast, which would cut the number: 40000 is an overflow here but passes
    // readInt.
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
    const QStringView t = f.text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Numbers count too: anything but 0 is true, #TRUE# comes back as -1, and an empty field is
    // false.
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
    m_pos = lineEnd(m_pos);
    // A quote before the line end opens a text that holds any line end up to its closing quote.
    const auto quoteBeforeLineEnd = [&](qsizetype from) {
        const qsizetype at = QStringView(m_text).mid(from, m_pos - from).indexOf(kQuote);
        return at < 0 ? -1 : from + at;
    };
    // Each pass jumps to the closing quote, moves m_pos to the line end after it and looks for
    // another quote in between. In 1,"a LF b",2 the first line end lies inside the quotes, so the
    // line runs on to the one after 2. A doubled quote closes and opens again at once and needs no
    // case of its own.
    for (qsizetype quote = quotesHoldLineEnds ? quoteBeforeLineEnd(start) : -1; quote >= 0;) {
        const qsizetype closing = m_text.indexOf(kQuote, quote + 1);
        if (closing < 0) {
            // Unlike in next(), a quote left open is no error: the rest of the text is the line.
            m_pos = m_text.size();
            break;
        }
        m_pos = lineEnd(closing + 1);
        quote = quoteBeforeLineEnd(closing + 1);
    }
    const QString line = m_text.mid(start, m_pos - start);
    consumeLineEnd();
    m_endOfRecord = true;
    return line;
}

void RecordReader::clearError()
{
    // m_pos stays, so after a type mismatch or overflow reading goes on with the next field.
    m_error = RecordError::None;
    m_errorText.clear();
    m_errorPos = -1;
}

void RecordReader::skip(int fields)
{
    // Counts fields, not records: it runs on over line ends.
    for (int i = 0; i < fields; ++i)
        next();
}

}  // namespace tallix
