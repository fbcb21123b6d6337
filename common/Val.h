#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tallix {

// The number at the start of a text, as the original runtime's Val reads it: blanks, tabs and
// line feeds are ignored anywhere ("1 2" gives 12); the decimal point is always "."; an
// exponent ("2E3", also "2D3") and the prefixes "&H" (hexadecimal) and "&O" (octal) are
// understood; reading stops at the first character that cannot belong to the number, and a
// text that does not begin with a number gives 0 ("5x" gives 5, "x" and "." give 0).
// Hexadecimal and octal values up to &HFFFF are 16-bit ("&HFFFF" gives -1), up to
// &HFFFFFFFF 32-bit ("&HFFFFFF" gives 16777215, "&HFFFFFFFF" gives -1); wider ones are taken
// as they stand up to 64 bits. A number too large to hold gives 0.
double val(const QString &text);

// True when the whole text (blanks around it aside) is one number as val reads it, so that
// nothing is left over ("12", " -1.5E3 ", "&H1F"); "", "5x" and "." are not.
bool isNumeric(const QString &text);
// The value of such a text; nothing when it is not one number.
std::optional<double> numericValue(QStringView text);

// A floating-point value rounded to a whole number half to even (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2), as the original runtime's whole-number conversions do. Values beyond the
// 64-bit range saturate; NaN gives 0.
qint64 roundHalfEven(double value);

// The shortest decimal text of a single-precision value with at most 7 significant digits, as
// the original runtime writes it: 50 gives "50", 0.5 "0.5", 1/3 "0.3333333", 1e-5 "1E-05",
// 1e20 "1E+20", 12345678 "1.234568E+07". The decimal separator is always ".".
QString singleText(float value);

// The same for a double-precision value, with at most 15 significant digits.
QString doubleText(double value);

// "True" or "False".
QString boolText(bool value);

// The text without the spaces at its ends, as the original runtime's Trim: tabs, line ends and
// other blanks stay.
QString trimSpaces(const QString &text);

// The English ordinal of a number from 1: "1st", "2nd", "3rd", "4th", ... (the programs' own
// texts say "11th", "12th", "13th"); empty below 1.
QString ordinalText(int n);

}  // namespace tallix
