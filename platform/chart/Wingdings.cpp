#include "platform/chart/Wingdings.h"

#include <QHash>

namespace tallix::chart {

namespace {

// Code -> symbol. Only the codes the programs draw or offer are listed.
const QHash<int, char32_t> &symbols()
{
    static const QHash<int, char32_t> map{
        // Hands and faces.
        {0x41, 0x270C},  // victory hand
        {0x43, 0x261B},  // thumb up (nearest: black pointing hand)
        {0x44, 0x261A},  // thumb down
        {0x45, 0x261C},  // pointing left
        {0x46, 0x261E},  // pointing right
        {0x47, 0x261D},  // pointing up
        {0x48, 0x261F},  // pointing down
        {0x4A, 0x263A},  // smiling face
        {0x4B, 0x263B},  // neutral face (nearest: black smiling face)
        {0x4C, 0x2639},  // frowning face
        {0x4D, 0x2604},  // bomb (nearest: comet)
        {0x4E, 0x2620},  // skull and crossbones
        // Shapes.
        {0x6C, 0x25CF},  // black circle
        {0x6E, 0x25A0},  // black square
        {0x6F, 0x25A1},  // white square
        {0x73, 0x2666},  // black diamond suit
        {0x74, 0x29EB},  // black lozenge
        {0x75, 0x25C6},  // black diamond
        {0x76, 0x2756},  // black diamond minus white x
        {0x77, 0x25C8},  // white diamond containing black small diamond
        {0x9F, 0x2022},  // bullet
        {0xA0, 0x25AA},  // black small square
        {0xA1, 0x25CB},  // white circle
        {0xA2, 0x25EF},  // large circle
        {0xA3, 0x274D},  // shadowed white circle
        {0xA4, 0x25C9},  // fisheye
        {0xA5, 0x25CE},  // bullseye
        {0xA6, 0x2299},  // circled dot
        {0xA7, 0x25AA},  // black small square
        {0xA8, 0x25FB},  // white medium square
        {0xA9, 0x2722},  // four teardrop-spoked asterisk
        {0xAA, 0x2726},  // black four pointed star
        {0xAB, 0x2605},  // black star
        {0xAC, 0x2736},  // six pointed black star
        {0xAD, 0x2734},  // eight pointed black star
        {0xAE, 0x2739},  // twelve pointed black star
        {0xAF, 0x2735},  // eight pointed pinwheel star
        {0xB0, 0x229E},  // squared plus (position indicator)
        {0xB1, 0x2295},  // circled plus
        {0xB2, 0x27E1},  // white concave-sided diamond
        {0xB3, 0x2311},  // square lozenge
        {0xB4, 0x2297},  // circled times (uncertainty sign)
        {0xB5, 0x272A},  // circled white star
        {0xB6, 0x2730},  // shadowed white star
        // Arrowheads and arrows.
        {0xD7, 0x25C4},  // left
        {0xD8, 0x25BA},  // right
        {0xD9, 0x25B2},  // up
        {0xDA, 0x25BC},  // down
        {0xDB, 0x25C2},  // small left
        {0xDC, 0x25B8},  // small right
        {0xDD, 0x25B4},  // small up
        {0xDE, 0x25BE},  // small down
        {0xDF, 0x2190},  // left arrow
        {0xE0, 0x2192},  // right arrow
        {0xE1, 0x2191},  // up arrow
        {0xE2, 0x2193},  // down arrow
        {0xE3, 0x2196},  // up left
        {0xE4, 0x2197},  // up right
        {0xE5, 0x2199},  // down left
        {0xE6, 0x2198},  // down right
        {0xE7, 0x2B05},  // heavy left
        {0xE8, 0x27A1},  // heavy right
        {0xE9, 0x2B06},  // heavy up
        {0xEA, 0x2B07},  // heavy down
        {0xEB, 0x2B09},  // heavy up left
        {0xEC, 0x2B08},  // heavy up right
        {0xED, 0x2B0B},  // heavy down left
        {0xEE, 0x2B0A},  // heavy down right
        {0xEF, 0x21E6},  // white left arrow
        {0xF0, 0x21E8},  // white right arrow
        {0xF1, 0x21E7},  // white up arrow
        {0xF2, 0x21E9},  // white down arrow
        {0xF3, 0x2B04},  // white left right arrow
        {0xF4, 0x21F3},  // white up down arrow
        {0xF5, 0x2B00},  // white north east arrow
        {0xF6, 0x2B01},  // white north west arrow
        {0xF7, 0x2B03},  // white south west arrow
        {0xF8, 0x2B02},  // white south east arrow
        // Ticks and crosses.
        {0xFB, 0x2718},  // heavy ballot x
        {0xFC, 0x2714},  // heavy check mark
        {0xFD, 0x2612},  // ballot box with x
        {0xFE, 0x2611},  // ballot box with check
    };
    return map;
}

}  // namespace

QString wingdingsSymbol(int code)
{
    const auto it = symbols().constFind(code);
    if (it == symbols().constEnd())
        return QString(QChar(char16_t(code & 0xFFFF)));
    const char32_t c = it.value();
    return QString::fromUcs4(&c, 1);
}

QString wingdingsText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c.unicode() <= 0xFF ? wingdingsSymbol(c.unicode()) : QString(c);
    return out;
}

bool isWingdings(const QString &fontName)
{
    return fontName.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0;
}

const QList<int> &rateMarkerCodes()
{
    static const QList<int> codes = [] {
        QList<int> out;
        const std::pair<int, int> runs[]
            = {{67, 72}, {74, 78}, {115, 119}, {161, 167}, {169, 182}, {215, 248}};
        for (const auto &[from, to] : runs)
            for (int c = from; c <= to; ++c)
                out << c;
        return out;
    }();
    return codes;
}

}  // namespace tallix::chart
