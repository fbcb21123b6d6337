/*
 * Holds the twelve-key character set and turns it into the text sent to keypads and into the
 * character file, and reads that file back. The segment flags and LED colours are the shared
 * state: the presets fill them, characterSetText() encodes one of the two, and fileText() writes
 * both. Segment flags pass through a string of bits on their way to hexadecimal, which is how a
 * flag that is not a bit gets noticed. Reading works on a copy that replaces the caller's set
 * after the last line, so errors leave no partial changes.
 */
#include "controller/drivers/forms/OrbitCharacterSet.h"

#include "common/Val.h"

#include <QLatin1String>
#include <QStringList>

#include <limits>

namespace tallix::controller::drivers {

namespace {

// Segment bytes of keys 1 to 12.
constexpr std::array<int, OrbitCharacterSet::kKeys> kNumeric
    = {0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x73, 0x7E, 0x14, 0x5D};
constexpr std::array<int, OrbitCharacterSet::kKeys> kAlpha
    = {0x77, 0x1F, 0x4E, 0x3D, 0x4F, 0x47, 0x5E, 0x37, 0x06, 0x7E, 0x14, 0x5D};

// Markers are compared with the whole line, so another letter case or a trailing space makes a
// line unrecognised.
const QString kHeader = QStringLiteral("[ORBITKEY CHARACTER SET]");
const QString kSegmentsMark = QStringLiteral("[7SEG]");
const QString kLedMark = QStringLiteral("[SLED]");

// Error numbers and texts of the original runtime for a bad data line.
constexpr int kSubscriptOutOfRange = 9;
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

QStringList fileLines(const QString &text)
{
    QString t = text;
    // Pairs are replaced first; turning lone CRs into line feeds before that would make two line
    // ends of each CR LF. Thus "a\r\nb\r" gives "a" and "b", and an empty text gives no lines at
    // all.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();  // the line end of the last line
    return lines;
}

struct FieldError
{
    int number = 0;
    QString text;
};

// The whole-number value of a field, as the stored flags and colours are read back.
std::optional<qint64> fieldValue(const QStringList &fields, int index, FieldError &error)
{
    // Callers ask for a fixed number of fields, so the empty one after a line's closing comma is
    // not looked at, while a line that is too short ends here.
    if (index >= fields.size()) {
        error = {kSubscriptOutOfRange, QStringLiteral("Subscript out of range")};
        return std::nullopt;
    }
    const QString field = fields.at(index).trimmed();
    if (!isNumeric(field)) {
        error = {kTypeMismatch, QStringLiteral("Type mismatch")};
        return std::nullopt;
    }
    return roundHalfEven(val(field));
}

}  // namespace

// "101" gives 5 and sixteen ones give -1. Longer patterns keep their last 16 digits. A pattern
// without a "1" returns with no value but is not invalid, so callers must tell the two cases apart
// by the flag.
BitPattern convertFromBitPattern(const QString &bits)
{
    BitPattern result;
    result.cleaned = bits;
    result.cleaned.remove(QLatin1Char(' '));
    for (const QChar c : result.cleaned) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1')) {
            result.invalid = true;
            return result;
        }
    }
    if (!result.cleaned.contains(QLatin1Char('1')))
        return result;
    const QString padded = result.cleaned.rightJustified(16, QLatin1Char('0')).right(16);
    quint16 value = 0;
    for (const QChar c : padded)
        value = quint16((value << 1) | (c == QLatin1Char('1') ? 1 : 0));
    result.value = qint16(value);
    return result;
}

OrbitCharacterSet::OrbitCharacterSet()
{
    loadNumeric();
}

void OrbitCharacterSet::clearSegments()
{
    for (auto &key : segmentOn)
        key.fill(0);
}

// Byte 0x05 lights segments 0 and 2 and darkens the others; bits above 6 are ignored. The key is
// not checked and must be 0 to 11.
void OrbitCharacterSet::setSegmentByte(int key, int byte)
{
    for (int s = 0; s < kSegments; ++s)
        segmentOn[key][s] = qint16((byte >> s) & 1);
}

void OrbitCharacterSet::loadNumeric()
{
    clearSegments();
    singleLedColour.fill(OrbitColour::Green);
    for (int k = 0; k < kKeys; ++k)
        setSegmentByte(k, kNumeric[k]);
}

void OrbitCharacterSet::loadAlpha()
{
    clearSegments();
    singleLedColour.fill(OrbitColour::Green);
    for (int k = 0; k < kKeys; ++k)
        setSegmentByte(k, kAlpha[k]);
}

QString OrbitCharacterSet::characterSetText(
    bool singleLed, const std::function<void(int key, const QString &bits)> &badKey) const
{
    QStringList parts;
    for (int k = 0; k < kKeys; ++k) {
        if (singleLed) {
            // Red and green have codes of their own; a stored colour that is neither, such as
            // orange from a file, is sent as "0" like an LED that is off.
            const qint32 colour = singleLedColour[k];
            parts << (colour == OrbitColour::Red   ? QStringLiteral("FF")
                    : colour == OrbitColour::Green ? QStringLiteral("7F")
                                                   : QStringLiteral("0"));
            continue;
        }
        QString bits;
        // Running from segment 6 down puts segment 0 in the lowest bit, the reverse of
        // setSegmentByte(). With segments 0 and 2 lit the string is "0000101" and the key is sent
        // as "5".
        for (int s = kSegments - 1; s >= 0; --s)
            bits += QString::number(segmentOn[k][s]);
        const BitPattern pattern = convertFromBitPattern(bits);
        // A key with all segments dark also has no value, but it is not reported; it simply
        // becomes 0 below.
        if (pattern.invalid && badKey)
            badKey(k, pattern.cleaned);
        const quint16 value = pattern.value ? quint16(*pattern.value) : 0;
        parts << QString::number(value, 16).toUpper();
    }
    return parts.join(QLatin1Char(','));
}

// Each number is followed by a comma, the last on a line included. The text is sixteen lines: the
// header, a marker with twelve key lines, and a marker with one line of colours.
QString OrbitCharacterSet::fileText() const
{
    const QLatin1String crlf("\r\n");
    QString text = kHeader + crlf + kSegmentsMark + crlf;
    for (const auto &key : segmentOn) {
        for (const qint16 flag : key)
            text += QString::number(flag) + QLatin1Char(',');
        text += crlf;
    }
    text += kLedMark + crlf;
    for (const qint32 colour : singleLedColour)
        text += QString::number(colour) + QLatin1Char(',');
    text += crlf;
    return text;
}

CharacterFileRead readCharacterFile(
    const QString &text, OrbitCharacterSet &set, const std::function<bool(const QString &line)> &unrecognised)
{
    // Read into a copy: a file that fails half way leaves the set being edited as it was.
    OrbitCharacterSet loaded = set;
    // The outcome starts as Failed, so the error returns below fill in just the number and text.
    CharacterFileRead result;
    FieldError error;
    const QStringList lines = fileLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line == kSegmentsMark) {
            loaded.clearSegments();
            // Advancing `i` here consumes the data lines, so the outer loop does not take them for
            // unrecognised ones. If the file ends early, the remaining keys stay dark and that is
            // no error.
            for (int k = 0; k < OrbitCharacterSet::kKeys && i + 1 < lines.size(); ++k) {
                const QStringList fields = lines.at(++i).split(QLatin1Char(','));
                for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
                    const std::optional<qint64> v = fieldValue(fields, s, error);
                    // An absent value keeps the error fieldValue() filled in; a number that does
                    // not fit 16 bits gets the overflow error instead.
                    if (!v || *v < -32768 || *v > 32767) {
                        if (v)
                            error = {kOverflow, QStringLiteral("Overflow")};
                        result.errorNumber = error.number;
                        result.errorText = error.text;
                        return result;
                    }
                    loaded.segmentOn[k][s] = qint16(*v);
                }
            }
        } else if (line == kLedMark) {
            // A colour marker on the last line has no data to read, so the colours already in the
            // set are kept.
            if (i + 1 >= lines.size())
                continue;
            const QStringList fields = lines.at(++i).split(QLatin1Char(','));
            for (int k = 0; k < OrbitCharacterSet::kKeys; ++k) {
                const std::optional<qint64> v = fieldValue(fields, k, error);
                if (!v || *v < std::numeric_limits<qint32>::min()
                    || *v > std::numeric_limits<qint32>::max()) {
                    if (v)
                        error = {kOverflow, QStringLiteral("Overflow")};
                    result.errorNumber = error.number;
                    result.errorText = error.text;
                    return result;
                }
                loaded.singleLedColour[k] = qint32(*v);
            }
        } else if (line == kHeader) {
            continue;
        } else if (!unrecognised || !unrecognised(line)) {
            // An absent callback counts as a refusal, so it ends here like an answer of false.
            result.outcome = CharacterFileRead::Outcome::Abandoned;
            return result;
        }
    }
    // The one place where the caller's set changes, reached after all lines have been accepted.
    set = loaded;
    result.outcome = CharacterFileRead::Outcome::Loaded;
    return result;
}

}  // namespace tallix::controller::drivers
