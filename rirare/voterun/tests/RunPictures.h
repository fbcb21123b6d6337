#pragma once

// What the run's windows show, judged from their pictures: text in a colour, its lines, and the
// digits of the results table on the cells' colours.
#include <QImage>
#include <QList>
#include <QRect>

#include <algorithm>
#include <functional>

namespace tallix::rirare::testing {

inline bool isYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 90;
}

// The navy of the results table's cells in the tests.
inline bool isNavy(QRgb c)
{
    return qBlue(c) > 100 && qBlue(c) < 160 && qRed(c) < 40 && qGreen(c) < 40;
}

// The bounding box of the pixels of area that pass the test (in the picture's coordinates), and
// the rightmost pixel of each run of rows that hold some (a line of text each).
inline QRect boxOf(const QImage &picture, const std::function<bool(QRgb)> &test, QList<int> *lineEnds = nullptr,
    QRect area = QRect())
{
    area = area.isNull() ? picture.rect() : area & picture.rect();
    QRect box;
    int lineEnd = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int right = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(picture.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
                right = x;
            }
        }
        if (right >= 0) {
            lineEnd = std::max(lineEnd, right);
        } else if (lineEnd >= 0) {
            if (lineEnds)
                lineEnds->append(lineEnd);
            lineEnd = -1;
        }
    }
    if (lineEnd >= 0 && lineEnds)
        lineEnds->append(lineEnd);
    return box;
}

// The light and the dark pixels in the columns of cells that are mostly of the colour: digits
// drawn light stand out of a dark cell, digits drawn dark do not.
struct CellInk
{
    int light = 0;
    int dark = 0;
    int lightTop = -1, lightBottom = -1;  // the rows the light ink spans
};
inline CellInk inkInCells(const QImage &picture, const QRect &cells, const std::function<bool(QRgb)> &cellColour)
{
    CellInk ink;
    for (int x = cells.left(); x <= cells.right(); ++x) {
        int inColumn = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            inColumn += cellColour(picture.pixel(x, y));
        // The grid's lines between the cells are left out.
        if (inColumn * 2 < cells.height())
            continue;
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            const QRgb c = picture.pixel(x, y);
            const bool light = std::min({qRed(c), qGreen(c), qBlue(c)}) > 190;
            ink.light += light;
            if (light) {
                ink.lightTop = ink.lightTop < 0 ? y : std::min(ink.lightTop, y);
                ink.lightBottom = std::max(ink.lightBottom, y);
            }
            ink.dark += std::max({qRed(c), qGreen(c), qBlue(c)}) < 60;
        }
    }
    return ink;
}

}  // namespace tallix::rirare::testing
