#pragma once

#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"
#include "tallyout/TallyoutState.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace tallix::tallyout {

// The name every inserted picture starts with, and the tag of every added slide.
inline const QString kChartNamePrefix = QStringLiteral("tallix chart ");
inline const QString kExtraSlideTag = QStringLiteral("TALLIX EXTRA SLIDE");

// One picture of a vote slide: which chart, onto which slide (0 the trigger slide, k the k-th
// copy after it), its name and its box on the slide in points. For a rating vote's
// distribution slides, the series of chart 0 shown (and the item marked), else -1.
struct PicturePlace
{
    int chart = 0;
    int slide = 0;
    QString name;
    QRectF box;
    int series = -1;
};

// Where the charts of a drawn vote go. chartCount: charts on the form; chartRects: each chart's
// box on the form as fractions of the form (used for rating items without a stored area).
struct VotePictures
{
    int copies = 0;  // slides added after the trigger slide
    QList<PicturePlace> pictures;  // in pasting order
};
// The size, in pixels of the chart, that a chart is drawn at for a box of the slide in points:
// the box's own shape, at a scale that brings the chart's smallest text (in points, as the
// chart's fonts are sized) to at least kSlideTextPoints of ink on the slide, and never more than
// one pixel a point, however the slide or the screen is shaped.
inline constexpr double kSlideTextPoints = 10.5;
QSize ChartPixelsForBox(const QSizeF &boxPoints, double smallestTextPoints);

VotePictures PlanVotePictures(const formats::VoteDefinition &def, const formats::ZazudeChartSlot &slot,
    int whichChart, int chartCount, const QList<QRectF> &chartRects, const QSizeF &slideSize,
    const InsertOptions &options);

}  // namespace tallix::tallyout
