// The field reader's steps and the reading of values shared by several groups of the process file.
#include "rirare/store/MtxFields.h"

#include "common/Val.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/MatrixTitle.h"

namespace tallix::rirare::mtx {
namespace {

const QString kCategoriesCorrupt = QStringLiteral(
    "The categories are corrupt, load failed\r\nYou need to check all preferences and category settings");

// A stored password's text from its character codes: codes 128-255 are Windows Western.
QString textOfCodes(const QList<qint16> &codes)
{
    QString text;
    for (const qint16 code : codes) {
        if (code >= 0x80 && code <= 0xFF)
            text += decodeText(QByteArray(1, char(code)));
        else
            text += QChar(char16_t(quint16(code)));
    }
    return text;
}

}  // namespace

std::optional<bool> boolOf(const QString &field)
{
    const QString t = field.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (isNumeric(t))
        return val(t) != 0;
    return std::nullopt;
}

std::optional<qint16> wholeOf(const QString &field)
{
    if (!isNumeric(field.trimmed()))
        return std::nullopt;
    const qint64 n = roundHalfEven(val(field));
    if (n < -32768 || n > 32767)
        return std::nullopt;
    return qint16(n);
}

qint16 leadingWhole(const QString &field)
{
    return qint16(std::clamp<qint64>(roundHalfEven(val(field)), -32768, 32767));
}

void FieldReader::stepDone()
{
    ++m_steps;
    m_stepStart = position();
    m_stepStartedAtEnd = atEnd();
}

QString FieldReader::lineText(int line, const QString &what) const
{
    return QStringLiteral("Line %1: %2").arg(line).arg(what);
}

void FieldReader::fail(int line, const QString &what)
{
    if (m_damage)
        return;
    QString why = lineText(line, what);
    // Inside a list whose lines began earlier, the lines that began it are named too: an item
    // count that is wrong shows only where the items run into the next group.
    if (m_groupDepth > 0 && m_steps > m_groupSteps) {
        const int first = lineAt(m_groupStart);
        if (first < line)
            why += QStringLiteral(" (in the lines that begin at line %1)").arg(first);
    }
    m_damage = why;
}

// Counts a failed step; false when it is one too many and reading stops.
bool FieldReader::failedStep(int line, const QString &what)
{
    if (++m_failedSteps >= kMaxFailedSteps) {
        fail(line, what);
        return false;
    }
    if (!m_quiet)
        message(what + QStringLiteral(" (line %1)").arg(line), MsgIcon::None, QString());
    return true;
}

bool FieldReader::settle()
{
    if (ended())
        return false;
    if (ok()) {
        stepDone();
        return true;
    }
    if (error() == RecordError::InputPastEnd) {
        // A file of an older layout ends after a whole group; a file that ends anywhere else
        // (inside a line, inside a list, before anything was read) is cut short.
        m_ended = true;
        if (m_steps == 0)
            fail(1, QStringLiteral("the file holds no process"));
        else if (!m_stepStartedAtEnd || !m_endsWithLineEnd)
            fail(errorLine(), QStringLiteral("the file ends inside this line"));
        else if (m_inCategories || (m_groupDepth > 0 && m_steps > m_groupSteps))
            fail(lineAt(m_groupStart), QStringLiteral("the file ends before the lines of this group"));
        return false;
    }
    const int line = errorLine();
    const QString what = errorText();
    if (m_inCategories) {
        categoryError();
    } else if (!failedStep(line, what)) {
        return false;
    }
    // The next step starts on the next line: the items left on the failed line are passed over
    // so that they are not read into the following fields.
    const bool midLine = !atEndOfRecord();
    clearError();
    if (midLine)
        readRecordLine();
    stepDone();
    return true;
}

void FieldReader::stepError(const QString &text)
{
    if (!ended())
        failedStep(lineAt(m_stepStart), text);
}

int FieldReader::count()
{
    qint16 n = 0;
    i16(n);
    if (ok() && n < 0)
        fail(lineAt(m_stepStart), QStringLiteral("%1 is no count of lines").arg(n));
    return std::max<int>(0, n);
}

void FieldReader::categoryError()
{
    if (!m_categoriesReported)
        message(kCategoriesCorrupt, MsgIcon::Critical, kMatrixTitle);
    m_categoriesReported = true;
    m_categoriesCorrupt = true;
}

// A counted list of texts, read entry by entry: a count larger than what the file holds
// allocates only what is read.
bool FieldReader::texts(QStringList &list)
{
    const Group group(*this);
    int m = 0;
    MTX_STEP(*this, m = count(); if (ok()) list.clear());
    for (int j = 0; j < m; ++j) {
        QString entry;
        str(entry);
        if (error() != RecordError::InputPastEnd)
            list << entry;
        if (!settle())
            return false;
    }
    return true;
}

bool FieldReader::scaleTexts(StoredProcess &p, int k)
{
    const Group group(*this);
    qint16 n = p.screens[size_t(k)].pointCount;
    MTX_STEP(*this, i16(n); if (ok()) {
        n = std::max<qint16>(0, n);
        p.screens[size_t(k)].pointCount = n;
        p.scaleTexts[size_t(k)].clear();
    });
    // Text by text: a count the file does not hold allocates nothing.
    for (int j = 0; j < n; ++j)
        MTX_STEP(*this, str(p.scaleTexts[size_t(k)].emplace_back()));
    return true;
}

// A screen font line: name, size (whole), bold, italic, strikethrough, underline, colour.
bool FieldReader::screenFont(FontSpec &target, FontRule rule)
{
    FontSpec f = target;
    MTX_STEP(*this, str(f.name); qint16 size = 0; i16(size); if (ok()) f.size = size; bln(f.bold);
             bln(f.italic); bln(f.strikethrough); bln(f.underline); i32(f.colour));
    if (f.name.isEmpty()) {
        if (rule != FontRule::ArialWhenEmpty)
            return true;
        f = FontSpec{QStringLiteral("Arial"), 12, false, false, false, false, 0};
    }
    if (!installed(f.name)) {
        if (rule != FontRule::Quiet)
            info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(f.name));
        f.name = QStringLiteral("Arial");
    }
    target = f;
    return true;
}

// A font of the item list window (no colour) or the voting screen's item and chart fonts.
bool FieldReader::plainFont(FontSpec &target, bool withColour, bool wholeSize)
{
    FontSpec f = target;
    MTX_STEP(*this, str(f.name); if (wholeSize) {
        qint16 size = 0;
        i16(size);
        if (ok())
            f.size = size;
    } else dbl(f.size);
         bln(f.bold); bln(f.italic); bln(f.strikethrough); bln(f.underline); if (withColour) i32(f.colour));
    if (wholeSize) {
        // The item list window's fonts: an empty name leaves the font; a missing one is Arial.
        if (f.name.isEmpty())
            return true;
        if (!installed(f.name)) {
            info(QStringLiteral("Font %1 is not installed\r\nDefaulting to Arial").arg(f.name));
            f.name = QStringLiteral("Arial");
        }
    } else if (!installed(f.name)) {
        f.name = QStringLiteral("Arial");
    }
    target = f;
    return true;
}

// The stored password: its length, then one character code a line. A line that cannot be read
// damages the file: its password must not fall back to another one.
std::optional<QString> FieldReader::readPassword(bool upperCase)
{
    const Group group(*this);
    const auto readable = [this] {
        if (ok() || error() == RecordError::InputPastEnd)
            return true;
        fail(errorLine(), QStringLiteral("the password cannot be read: ") + errorText());
        return false;
    };
    qint16 length = 0;
    const qsizetype lengthAt = m_stepStart;
    i16(length);
    if (!readable() || !settle())
        return std::nullopt;
    if (length < 0) {
        fail(lineAt(lengthAt), QStringLiteral("%1 is no length of a password").arg(length));
        return std::nullopt;
    }
    QList<qint16> codes;
    for (int j = 0; j < length; ++j) {
        qint16 code = 0;
        i16(code);
        if (!readable() || !settle())
            return std::nullopt;
        codes << code;
    }
    const QString stored = textOfCodes(codes);
    if (crypto::IsPasswordHash(stored))
        return stored;
    const QString password = upperCase ? stored.toUpper() : stored;
    return m_hooks.program().hashPassword(password);
}

}  // namespace tallix::rirare::mtx
