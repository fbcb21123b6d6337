/*
 * Each command takes the label rectangles by value and returns the arranged copy, so the caller's
 * list stays as it was until it stores the result. The horizontal commands measure from a
 * reference label; the vertical ones walk the list in index order and expect it to run from top to
 * bottom. Lists too short to arrange come back unchanged.
 */
#include "rirare/designer/ScaleArrangement.h"

#include "common/Val.h"

namespace tallix::rirare {

namespace {

constexpr double kSpacingStep = 50;

// A reference of -1, or one past the last label, makes the command return its input unchanged.
bool valid(const QList<ScreenRect> &labels, int ref)
{
    return ref >= 0 && ref < labels.size();
}

}  // namespace

QList<ScreenRect> alignScaleLeft(QList<ScreenRect> labels, int ref)
{
    if (!valid(labels, ref))
        return labels;
    const float left = labels[ref].left;
    for (ScreenRect &r : labels)
        r.left = left;
    return labels;
}

QList<ScreenRect> alignScaleRight(QList<ScreenRect> labels, int ref)
{
    if (!valid(labels, ref))
        return labels;
    const double right = double(roundHalfEven(double(labels[ref].left) + labels[ref].width));
    for (ScreenRect &r : labels)
        r.left = float(right - r.width);
    return labels;
}

QList<ScreenRect> sameScaleWidth(QList<ScreenRect> labels, int ref)
{
    if (!valid(labels, ref))
        return labels;
    const float width = labels[ref].width;
    for (ScreenRect &r : labels)
        r.width = width;
    return labels;
}

QList<ScreenRect> decreaseScaleSpacing(QList<ScreenRect> labels)
{
    // The label above has already been moved when its bottom is compared. Labels 200 high at 0,
    // 300 and 600 go to 0, 250 and 500, so both gaps shrink from 100 to 50.
    for (qsizetype i = 1; i < labels.size(); ++i) {
        const ScreenRect &above = labels[i - 1];
        if (above.top + above.height >= labels[i].top)
            continue;
        labels[i].top -= float(kSpacingStep * double(i));
    }
    return labels;
}

QList<ScreenRect> increaseScaleSpacing(QList<ScreenRect> labels, double windowHeight, double allowance)
{
    // All labels are checked before one moves, so the group is spread as a whole or left alone.
    for (qsizetype i = 1; i < labels.size(); ++i)
        if (labels[i].top + kSpacingStep * double(i) + labels[i].height + allowance > windowHeight)
            return labels;
    for (qsizetype i = 1; i < labels.size(); ++i)
        labels[i].top += float(kSpacingStep * double(i));
    return labels;
}

QList<ScreenRect> distributeScaleVertically(QList<ScreenRect> labels)
{
    const qsizetype c = labels.size();
    if (c < 3)
        return labels;
    double heights = 0;
    for (const ScreenRect &r : labels)
        heights += r.height;
    // Tops 0, 300 and 1000 with heights of 200 leave (1200 - 600) / 2 = 300 for each gap, so the
    // middle label goes to 500.
    const double gap = (double(labels.last().top) + labels.last().height - labels.first().top - heights) / double(c - 1);
    for (qsizetype i = 1; i < c - 1; ++i)
        labels[i].top = float(double(labels[i - 1].top) + labels[i - 1].height + gap);
    return labels;
}

QList<ScreenRect> keepScaleApart(QList<ScreenRect> labels)
{
    for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
        const double bottom = double(labels[i].top) + labels[i].height + kSpacingStep;
        if (bottom > labels[i + 1].top)
            labels[i + 1].top = float(bottom);
    }
    return labels;
}

}  // namespace tallix::rirare
