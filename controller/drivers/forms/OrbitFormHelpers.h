#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace tallix::controller::drivers::formhelp {

// Designed sizes are in twips: 15 to a pixel at 96 DPI.
inline int px(int twips)
{
    return twips / 15;
}

// A Windows colour value (&H00BBGGRR, or a system colour &H800000nn) as a Qt colour.
QColor colourOf(qint32 colour);

// A caption label of the designed layout, placed at x, y.
QLabel *caption(QWidget *parent, const QString &text, int x, int y, int width = 90);

}  // namespace tallix::controller::drivers::formhelp
