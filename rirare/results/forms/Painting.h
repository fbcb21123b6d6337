#pragma once

#include "rirare/store/RirareProcess.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;
class QWidget;

// The backgrounds of the workshop's windows: two gradient painters and the plain colour.
namespace tallix::rirare {

// 256 bands from colour from to colour to across area: direction 0 horizontal bands (from at
// the top), any other vertical bands (from at the left). The last band is the end colour.
void drawGradient(QPainter &painter, const QRect &area, int direction, QColor from, QColor to);

// About 129 bands of a window background, each 1/128 of its height (or width) and each a
// 129th of the change further; the end colour itself is never reached.
void paintFormBackground(QPainter &painter, const QRect &area, int direction, QColor from, QColor to);

// A picture named by a process: read only from a regular file, as a picture (Windows
// metafiles too), within an allocation limit; null otherwise.
QImage readPicture(const QString &path);

// The file a process's background picture names: a full path as it stands, a bare name in the
// folder of the process file (found without regard to case); empty when none is named.
QString backgroundPictureFile(const RirareProcess &process);

// The window background a process asks for: its picture when that names a readable picture
// file, else its two-colour gradient when set, else the plain first colour.
QImage processBackground(const RirareProcess &process, QSize size);

// Paints a window's background picture over its whole area, or the given colour without one.
void paintBackground(QWidget *window, const QImage &background, const QColor &empty = Qt::black);

// The process's first and second gradient colours.
QColor gradientFrom(const RirareProcess &process);
QColor gradientTo(const RirareProcess &process);

}  // namespace tallix::rirare
