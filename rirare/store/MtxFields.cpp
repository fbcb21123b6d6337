// The field reader's steps and the reading of values shared by several groups of the process file.
#include "rirare/store/MtxFields.h"

#include "common/Val.h"
#include "platform/crypto/PasswordHash.h"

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

bool FieldReader::settle()
{
    if (ok())
        return !m_ended;
    const bool pastEnd = error() == RecordError::InputPastEnd;
    if (m_inCategories) {
        categoryError();
    } else if (pastEnd && !m_quiet) {
        m_ended = true;
        return false;
    } else if (!m_quiet) {
        message(errorText(), MessageIcon::None, QString());
    }
    // The next step starts on the next line: the items left on the failed line are passed over
    // so that they are not read into the following fields.
    const bool midLine = !atEndOfRecord();
    clearError();
    if (midLine && !pastEnd)
        readRecordLine();
    return true;
}

void FieldReader::categoryError()
{
    if (!m_categoriesReported)
        message(kCategoriesCorrupt, MessageIcon::Stop, kMatrixTitle);
    m_categoriesReported = true;
    m_categoriesCorrupt = true;
}

// A counted list of texts, read entry by entry: a count larger than what the file holds
// allocates only what is read.
bool FieldReader::texts(QStringList &list)
{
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

bool FieldReader::scaleTexts(RirareProcess &p, int k)
{
    qint16 n = p.screens[size_t(k)].pointCount;
    MTX_STEP(*this, i16(n); if (ok()) {
        n = std::max<qint16>(0, n);
        p.screens[size_t(k)].pointCount = n;
        p.scaleTexts[size_t(k)] = QStringList(n, QString());
    });
    for (int j = 0; j < p.scaleTexts[size_t(k)].size(); ++j)
        MTX_STEP(*this, str(p.scaleTexts[size_t(k)][j]));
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

// The stored password: its length, then one character code a line. Nothing when a line failed:
// the password then keeps its value rather than become another one.
std::optional<QString> FieldReader::readPassword(bool upperCase)
{
    qint16 length = 0;
    i16(length);
    bool failed = !ok();
    if (!settle())
        return std::nullopt;
    QList<qint16> codes;
    for (int j = 0; j < length; ++j) {
        qint16 code = 0;
        i16(code);
        failed = failed || !ok();
        if (!settle())
            return std::nullopt;
        codes << code;
    }
    if (failed)
        return std::nullopt;
    const QString stored = textOfCodes(codes);
    if (crypto::IsPasswordHash(stored))
        return stored;
    return crypto::HashPassword(upperCase ? stored.toUpper() : stored);
}

}  // namespace tallix::rirare::mtx
