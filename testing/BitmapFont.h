#pragma once

// A small bitmap font (BDF, family "TallixBitmap"): a font that cannot be scaled, for the tests
// of what the font dialogs list. Every printable ASCII character is one block.
#include <QFile>
#include <QString>
#include <QStringList>

namespace tallix::testing {

inline const QString kBitmapFamily = QStringLiteral("TallixBitmap");

inline bool writeBitmapFont(const QString &path)
{
    QStringList lines{QStringLiteral("STARTFONT 2.1"),
        QStringLiteral("FONT -misc-tallixbitmap-medium-r-normal--13-120-75-75-c-80-iso10646-1"),
        QStringLiteral("SIZE 12 75 75"), QStringLiteral("FONTBOUNDINGBOX 8 13 0 -2"), QStringLiteral("STARTPROPERTIES 5"),
        QStringLiteral("FAMILY_NAME \"TallixBitmap\""), QStringLiteral("FOUNDRY \"misc\""), QStringLiteral("FONT_ASCENT 11"),
        QStringLiteral("FONT_DESCENT 2"), QStringLiteral("DEFAULT_CHAR 32"), QStringLiteral("ENDPROPERTIES"),
        QStringLiteral("CHARS 95")};
    for (int c = 32; c < 127; ++c) {
        lines << QStringLiteral("STARTCHAR U+%1").arg(c, 4, 16, QLatin1Char('0')) << QStringLiteral("ENCODING %1").arg(c)
              << QStringLiteral("SWIDTH 615 0") << QStringLiteral("DWIDTH 8 0") << QStringLiteral("BBX 8 13 0 -2")
              << QStringLiteral("BITMAP");
        for (int row = 0; row < 13; ++row)
            lines << (c == 32 || row == 0 || row == 12 ? QStringLiteral("00") : QStringLiteral("7E"));
        lines << QStringLiteral("ENDCHAR");
    }
    lines << QStringLiteral("ENDFONT");
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write((lines.join(u'\n') + u'\n').toLatin1()) > 0;
}

// A fontconfig file that adds the folder of such a font to the system's fonts and lets its
// bitmap font in (the system may refuse bitmap fonts).
inline bool writeFontConfig(const QString &path, const QString &fontFolder, const QString &cacheFolder)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
        "  <selectfont><acceptfont><pattern><patelt name=\"family\"><string>%3</string></patelt></pattern>"
        "</acceptfont></selectfont>\n</fontconfig>\n")
                             .arg(fontFolder, cacheFolder, kBitmapFamily);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) > 0;
}

}  // namespace tallix::testing
