#pragma once

#include "slidehost/Presentation.h"

#include <QImage>
#include <QPainter>

namespace tallix::slidehost {

// Draws a slide (background, master shapes, shapes in z-order) into target, scaled from points.
void paintSlide(QPainter &painter, const Presentation &p, const Slide &slide, const QRectF &target);
QImage renderSlide(const Presentation &p, const Slide &slide, const QSize &size);

// Height and width in points of a shape's laid-out text, its frame's margins included.
double textBoundHeight(const Shape &shape);
double textBoundWidth(const Shape &shape);

}  // namespace tallix::slidehost
