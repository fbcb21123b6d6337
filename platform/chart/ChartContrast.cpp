/*
 * Turns colours into relative luminance, judges from it whether a text stands out from its ground,
 * and paints a backing plate where it does not. The ratio of contrastRatio decides between black
 * and white, both for a readable text colour and for the plate, and tells whether a plate is
 * needed at all. An invalid colour means that no ground is known, and then no plate is painted.
 * Nothing is kept between calls.
 */
#include "platform/chart/ChartContrast.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tallix::chart {

namespace {

double luminance(const QColor &c)
{
    // Undoes the sRGB curve, because the weights below hold for linear light and not for the
    // stored channel values.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The plate lets a little of what is under it through, and still reads at 7:1 or more.
constexpr int kPlateAlpha = 225;

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white and black give 1.05 / 0.05 = 21,
    // whichever comes first.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double neededContrast(double pixelHeight)
{
    return pixelHeight >= 24 ? 3.0 : 4.5;
}

QColor meanColour(const QImage &image, const QRect &rect)
{
    const QRect r = rect.intersected(image.rect());
    if (r.isEmpty())
        return {};
    // RGB32 stores each pixel as one QRgb, which the cast of the scan lines below relies on.
    const QImage part = image.copy(r).convertToFormat(QImage::Format_RGB32);
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < part.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
        }
    }
    const double n = double(part.width()) * part.height();
    return QColor(qRound(red / n), qRound(green / n), qRound(blue / n));
}

double contrastOverMost(const QColor &text, const std::vector<QRgb> &ground, const QColor &shadow)
{
    if (ground.empty())
        return 21;
    const double lt = luminance(text);
    // Without a shadow its luminance equals the text's, so the larger of the two ratios is the
    // text's own.
    const double ls = shadow.isValid() ? luminance(shadow) : lt;
    std::unordered_map<QRgb, double> known;
    std::vector<double> ratios;
    ratios.reserve(ground.size());
    for (const QRgb px : ground) {
        // Equal pixels share one computed ratio, yet each still counts once in the ranking.
        auto it = known.find(px);
        if (it == known.end()) {
            const double lp = luminance(QColor(px));
            const double ratio = std::max((std::max(lt, lp) + 0.05) / (std::min(lt, lp) + 0.05),
                (std::max(ls, lp) + 0.05) / (std::min(ls, lp) + 0.05));
            it = known.emplace(px, ratio).first;
        }
        ratios.push_back(it->second);
    }
    // Of 10 pixels this is index 2, the third lowest ratio, so 8 reach it; below 5 pixels it is
    // the lowest.
    const auto at = ratios.begin() + std::ptrdiff_t(ratios.size() / 5);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

int readablePointSize(int screenHeight)
{
    // A height of 1080 gives 21.6 pixels, at 96 to the inch 16.2 points, rounded up to 17.
    return int(std::ceil(screenHeight * 0.02 * 72.0 / 96.0));
}

QColor readableOn(const QColor &background)
{
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                       : QColor(Qt::white);
}

void paintPlate(QPainter &painter, const QRectF &rect, const QColor &text, double pixelScale)
{
    QColor plate = contrastRatio(text, Qt::black) >= contrastRatio(text, Qt::white) ? QColor(Qt::black)
                                                                                   : QColor(Qt::white);
    plate.setAlpha(kPlateAlpha);
    const double margin = 3 * pixelScale;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate);
    painter.drawRoundedRect(rect.adjusted(-margin, -margin / 2, margin, margin / 2), 2 * margin, 2 * margin);
    painter.restore();
}

bool paintPlateIfUnreadable(QPainter &painter, const QRectF &rect, const QColor &text, const QColor &under,
    double pixelHeight, double pixelScale)
{
    if (!under.isValid() || contrastRatio(text, under) >= neededContrast(pixelHeight))
        return false;
    paintPlate(painter, rect, text, pixelScale);
    return true;
}

}  // namespace tallix::chart
