#pragma once

#include <QImage>

namespace tallix::chart {
class TChart;
}

namespace tallix::charts {

// How many picture pixels make one chart pixel in a picture for a slide.
inline constexpr int kSlidePictureDensity = 2;

// A chart as a picture for a slide: its panel's back image cleared and its colour set to none,
// so that only the chart's own parts show; drawn at twice its size with its own layout (a scaled
// painter), so that texts stay sharp in print. The device pixel ratio says so.
QImage ChartSlidePicture(chart::TChart &chart);

}  // namespace tallix::charts
