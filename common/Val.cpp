/*
 * Reads numbers from texts and writes numbers as texts. parse() drops blanks, then hands "&H" and
 * "&O" texts to parseRadix() and those without a leading "&" to parseDecimal(); both report how
 * much of the text they used. val() takes the value whatever follows it, numericValue() only when
 * nothing is left over. The other way, numberText() does the work for singleText() and
 * doubleText().
 */
#include "common/Val.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tallix {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// A digit too high for the base gives -1 as well, so "&O78" stops at the 8 and reads as 7.
int digitValue(QChar c, int base)
{
    int d = -1;
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

// value stays 0 whenever any is false, which lets val() return it without a check.
struct Parsed
{
    double value = 0;
    bool any = false;  // at least one digit was read
    qsizetype used = 0;  // characters of the blank-free text that belong to the number
    bool complete = false;  // the number takes the whole blank-free text
};

Parsed parseRadix(QStringView s, int base)
{
    Parsed p;
    quint64 v = 0;
    bool wide = false;
    // Starts behind the "&" and the letter, which parse() has already checked.
    qsizetype i = 2;
    for (; i < s.size(); ++i) {
        const int d = digitValue(s[i], base);
        if (d < 0)
            break;
        p.any = true;
        // Tested by division before multiplying, since v * base + d could wrap around unnoticed.
        // In base 16 a seventeenth significant digit trips it; leading zeros do not count.
        if (v > (std::numeric_limits<quint64>::max() - quint64(d)) / quint64(base))
            wide = true;
        else
            v = v * quint64(base) + quint64(d);
    }
    p.used = i;
    if (!p.any)
        return p;
    // The value picks the width, not the number of digits: &H8000 gives -32768, &H0000FFFF gives
    // -1, and &H10000 is 65536.
    if (wide)
        p.any = false;  // too large to hold: no number
    else if (v <= 0xFFFF)
        p.value = double(qint16(quint16(v)));
    else if (v <= 0xFFFFFFFFu)
        p.value = double(qint32(quint32(v)));
    else
        p.value = double(v);
    return p;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

Parsed parseDecimal(QStringView s)
{
    Parsed p;
    // The characters of the number for strtod; short numbers need no allocation.
    QVarLengthArray<char, 64> number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        number.append(char(s[i++].unicode()));
    auto digits = [&]() {
        bool seen = false;
        while (i < s.size() && isDigit(s[i])) {
            number.append(char(s[i++].unicode()));
            seen = true;
        }
        return seen;
    };
    bool seen = digits();
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        number.append('.');
        ++i;
        // digits() stands first so that it runs in any case; the other way round, "1.5" would lose
        // its fraction. Digits on one side of the point are enough: "5." and ".5" are numbers.
        seen = digits() || seen;
    }
    if (!seen)
        return p;
    p.any = true;
    p.used = i;
    if (i < s.size()) {
        const QChar e = s[i].toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            // The exponent is added on trial: for "2E+" the buffer is cut back to "2" and used
            // stays 1. "D" is passed on as "e", the letter strtod knows.
            const qsizetype mantissa = number.size();
            qsizetype j = i + 1;
            number.append('e');
            if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
                number.append(char(s[j++].unicode()));
            const qsizetype firstDigit = j;
            while (j < s.size() && isDigit(s[j]))
                number.append(char(s[j++].unicode()));
            if (j > firstDigit)
                p.used = j;
            else
                number.resize(mantissa);  // an "E" without digits is no exponent
        }
    }
    number.append('\0');
    const double v = std::strtod(number.constData(), nullptr);
    if (!std::isfinite(v)) {
        p.any = false;  // too large to hold: no number
        return p;
    }
    p.value = v;
    return p;
}

Parsed parse(QStringView text)
{
    // Blanks are dropped wherever they stand; a text without any is read as it stands.
    QVarLengthArray<QChar, 64> kept;
    // s may come to point into kept, so kept has to outlive the parsing below.
    QStringView s = text;
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n'))) {
        for (const QChar c : text) {
            if (!isBlank(c))
                kept.append(c);
        }
        s = QStringView(kept.constData(), kept.size());
    }
    Parsed p;
    if (s.size() >= 2 && s[0] == QLatin1Char('&')) {
        const QChar kind = s[1].toUpper();
        if (kind == QLatin1Char('H'))
            p = parseRadix(s, 16);
        else if (kind == QLatin1Char('O'))
            p = parseRadix(s, 8);
    } else {
        p = parseDecimal(s);
    }
    p.complete = p.any && p.used == s.size();
    return p;
}

// Builds the runtime's text of a value with at most `digits` significant digits.
QString numberText(double value, int digits)
{
    if (std::isnan(value) || value == 0)
        return QStringLiteral("0");
    if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    char buf[64];
    // Rounding happens here, so the exponent is already right for the rounded digits: 9.9999999 at
    // 7 digits becomes 1.000000e+01 and ends as "10".
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    // buf: [-]d.ddddde[+-]xx
    QByteArray all(buf);
    const bool negative = all.startsWith('-');
    if (negative)
        all.remove(0, 1);
    const qsizetype ePos = all.indexOf('e');
    QByteArray mantissa = all.left(ePos);
    mantissa.replace(".", "");
    const int exponent = all.mid(ePos + 1).toInt();
    // At least one digit stays, as the branches below rely on it.
    while (mantissa.size() > 1 && mantissa.endsWith('0'))
        mantissa.chop(1);

    QByteArray out;
    if (negative)
        out += '-';
    // Plain notation covers exponents from -4 to digits - 1.
    if (exponent < -4 || exponent >= digits) {
        out += mantissa[0];
        if (mantissa.size() > 1)
            out += '.' + mantissa.mid(1);
        out += exponent < 0 ? "E-" : "E+";
        const QByteArray e = QByteArray::number(std::abs(exponent));
        if (e.size() < 2)
            out += '0';
        out += e;
    } else if (exponent >= 0) {
        // 50 has mantissa "5" and exponent 1 and is padded with one zero; 12.5 has "125" and is
        // split after two digits.
        if (mantissa.size() <= exponent + 1) {
            out += mantissa;
            out += QByteArray(exponent + 1 - mantissa.size(), '0');
        } else {
            out += mantissa.left(exponent + 1) + '.' + mantissa.mid(exponent + 1);
        }
    } else {
        // 0.0001 has exponent -4: three zeros go before the "1".
        out += "0." + QByteArray(-exponent - 1, '0') + mantissa;
    }
    return QString::fromLatin1(out);
}

}  // namespace

double val(const QString &text)
{
    return parse(text).value;
}

bool isNumeric(const QString &text)
{
    return numericValue(text).has_value();
}

std::optional<double> numericValue(QStringView text)
{
    // trimmed() also takes off blanks such as CR, at which parse() would stop.
    const Parsed p = parse(text.trimmed());
    return p.complete ? std::optional<double>(p.value) : std::nullopt;
}

qint64 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits come first because casting a double outside the 64-bit range is undefined. The
    // constant rounds to 2^63 as a double, hence ">=".
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    // floor() goes downwards for negative values too: -2.5 gives whole -3 and rest 0.5, and as -3
    // is odd the result is -2. For 2.5 whole is 2, which is even and stays.
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return qint64(whole);
}

QString singleText(float value)
{
    return numberText(double(value), 7);
}

QString doubleText(double value)
{
    return numberText(value, 15);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString trimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    // In a text of nothing but spaces from has already reached to, so this loop does not run and
    // the result is empty.
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString ordinalText(int n)
{
    switch (n) {
    case 1:
        return QStringLiteral("1st");
    case 2:
        return QStringLiteral("2nd");
    case 3:
        return QStringLiteral("3rd");
    default:
        return n >= 4 ? QString::number(n) + QStringLiteral("th") : QString();
    }
}

}  // namespace tallix
