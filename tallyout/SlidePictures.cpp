/*
 * Works out how large a chart is drawn and where its pictures go. PlanVotePictures turns a vote's
 * kind, its slot and the insert options into an ordered list of pictures: those of the trigger
 * slide first, then one for each copy. FormTChartDisplay makes the copies the plan counts, then
 * asks ChartPixelsForBox for the drawing size of each box.
 */
#include "tallyout/SlidePictures.h"

#include "charts/ChartState.h"

namespace tallix::tallyout {

QSize ChartPixelsForBox(const QSizeF &boxPoints, double smallestTextPoints)
{
    // Ink of capitals and digits is about 0.7 of a font's size; a chart pixel is 0.75 of a point.
    constexpr double kInkShare = 0.7;
    const double textPixels = qMax(1.0, smallestTextPoints) * 96.0 / 72.0;
    // With 10 point text, 13.33 pixels times 0.7 is 9.33 of ink, and 9.33 / 10.5 gives 0.889
    // pixels a point: a box of 720 by 540 points is drawn at 640 by 480.
    const double pixelsPerPoint = qBound(0.25, textPixels * kInkShare / kSlideTextPoints, 1.0);
    return QSize(qMax(1, qRound(boxPoints.width() * pixelsPerPoint)),
        qMax(1, qRound(boxPoints.height() * pixelsPerPoint)));
}

VotePictures PlanVotePictures(const formats::VoteDefinition &def, const formats::ZazudeChartSlot &slot,
    int whichChart, int chartCount, const QList<QRectF> &chartRects, const QSizeF &slideSize,
    const InsertOptions &options)
{
    VotePictures plan;
    const double sw = slideSize.width();
    const double sh = slideSize.height();
    const QRectF whole(sw * slot.Left, sh * slot.Top, sw * slot.Width, sh * slot.Height);
    const bool rating = def.VoteType == charts::kRankVote;
    const bool sequence = !rating && def.VoteType != charts::kTextVote && def.isSequence();
    const QString number = kChartNamePrefix + QString::number(whichChart + 1);

    // A rating's items start at chart 1, as chart 0 holds its distribution. A sequence shows
    // either chart 0 or 1 alone, or its rounds from chart 2 on.
    int first = rating ? 1 : 0;
    if (sequence)
        first = options.expandSequence ? 2 : qBound(0, int(def.SequenceDisplay), 2);
    QString suffix;
    const int rounds = qMax(1, int(def.SequenceIterations));
    for (int i = first; i < chartCount; ++i) {
        suffix.clear();
        QRectF box = whole;
        if (rating) {
            suffix = QChar(char16_t(u'A' + i));
            const qsizetype a = i - 1;
            QRectF area = i < chartRects.size() ? chartRects.at(i) : QRectF(0, 0, 1, 1);
            // A negative stored width means no area was set; the chart's box on the form serves
            // instead.
            if (a < def.RateBoxes.size() && def.RateBoxes.at(a).Width >= 0) {
                const formats::ChartBox &e = def.RateBoxes.at(a);
                area = QRectF(e.Left, e.Top, e.Width, e.Height);
            }
            box = QRectF(whole.left() + whole.width() * area.left(), whole.top() + whole.height() * area.top(),
                whole.width() * area.width(), whole.height() * area.height());
        } else if (sequence && i >= 2) {
            suffix = QChar(char16_t(u'A' + i));
            const int k = i - 2;
            if (charts::isColumnType(def.VoteType)) {
                // Three rounds in a 600 point box stand 0, 200 and 400 points from its left edge.
                const double w = whole.width() / rounds;
                box = QRectF(whole.left() + k * w, whole.top(), w, whole.height());
            } else if (charts::isBarType(def.VoteType)) {
                const double h = whole.height() / rounds;
                box = QRectF(whole.left(), whole.top() + k * h, whole.width(), h);
            }
        }
        plan.pictures.append({i, 0, number + suffix, box, -1});
        if (sequence && first != 2)
            break;
    }
    // The copies reuse the suffix the loop ended with; each name stands on its own slide, so they
    // do not clash.
    if (rating && options.expandRating) {
        for (int j = 0; j + 1 < chartCount; ++j) {
            ++plan.copies;
            plan.pictures.append({0, plan.copies, number + suffix, whole, j});
        }
    }
    if (sequence && options.expandSequence) {
        for (const int chart : {1, 0}) {
            ++plan.copies;
            plan.pictures.append({chart, plan.copies, number + suffix, whole, -1});
        }
    }
    return plan;
}

}  // namespace tallix::tallyout
