#include "controller/drivers/forms/OrbitFormHelpers.h"

#include "platform/chart/ChartTypes.h"

namespace tallix::controller::drivers::formhelp {

QColor colourOf(qint32 colour)
{
    // System colours are negative as 32-bit values; the chart layer reads them unsigned.
    return chart::toQColor(chart::OleColor(colour < 0 ? chart::OleColor(quint32(colour)) : colour));
}

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 18);
    return label;
}

}  // namespace tallix::controller::drivers::formhelp
