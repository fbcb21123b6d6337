#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <algorithm>

namespace tallix::rirare {

// A widget drawn in twips of a fixed design, scaled to the widget's size (15 twips a pixel at
// its preferred size).
class TwipsCanvas : public QWidget
{
public:
    TwipsCanvas(QSizeF design, QWidget *parent)
        : QWidget(parent)
        , m_design(design)
    {
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return (m_design / 15).toSize(); }
    double scale() const { return std::min(width() / m_design.width(), height() / m_design.height()); }
    QPointF toTwips(QPointF pixels) const { return pixels / scale(); }
    QPointF toPixels(QPointF twips) const { return twips * scale(); }
    // The widget's font at its own pixel size, for a painter scaled to twips.
    QFont twipsFont(bool bold = false) const
    {
        QFont f = font();
        f.setBold(bold);
        f.setPixelSize(std::max(1, int(QFontInfo(font()).pixelSize() / scale())));
        return f;
    }

private:
    QSizeF m_design;
};

}  // namespace tallix::rirare
