/*
 * Works out where the matrix graph puts its values and how its axes are labelled, without drawing
 * anything. An item's value and its maximum come from itemAxisValue, propVal turns them into a
 * fraction of the axis, and plotPoint sets two fractions into the box of axisBox. The small pair
 * helpers decide which pair gives the grid and the scales. Nothing is kept between calls, but
 * buildScale both reads and rewrites its caller's scaleMaximum, so the value left there matters to
 * whatever uses it next.
 */
#include "rirare/graph/PlotGeometry.h"

#include "rirare/results/ItemTexts.h"

#include <cmath>

namespace tallix::rirare {

namespace {

QString wholeOrDecimal(double v)
{
    return v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v);
}

}  // namespace

int pointsOf(const RirareProcess &process, int a)
{
    return a >= 1 && a <= 9 ? int(process.scaleTexts[size_t(a - 1)].size()) : 0;
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

float roundOneDecimal(double value)
{
    return float(std::round(value * 10.0) / 10.0);
}

int countSetValues(const PlotPairs &pairs)
{
    int n = 0;
    for (int v : pairs)
        n += v != kNoAssessment ? 1 : 0;
    return n;
}

bool pairGiven(const PlotPairs &pairs, int p)
{
    return pairs[size_t(2 * p)] != kNoAssessment && pairs[size_t(2 * p + 1)] != kNoAssessment;
}

int firstCompletePair(const PlotPairs &pairs)
{
    for (int p = 0; p < 4; ++p)
        if (pairGiven(pairs, p))
            return p;
    return -1;
}

float propVal(float value, float maximum)
{
    // The maximum itself is on the axis and gives 1. With a maximum of 0 only the value 0 gets
    // past this test, and the guard below spares it a division by zero.
    if (value > maximum || value < 0)
        return kOffAxis;
    return maximum > 0 ? value / maximum : 0.0f;
}

AxisBox axisBox(double width, double height, double twipsPerPixelY)
{
    AxisBox box;
    // The box keeps the proportions of an 800 by 600 layout: a width of 8000 puts x1 at 1280 and
    // x2 at 7600.
    box.x1 = 128.0 / 800.0 * width;
    box.y1 = 64.0 / 600.0 * height;
    box.y2 = 472.0 / 600.0 * height + 4 * twipsPerPixelY;
    box.x2 = 760.0 / 800.0 * width;
    return box;
}

QPointF plotPoint(const AxisBox &box, double xStep, double yStep, double fx, double fy)
{
    // With a box 600 wide and steps of 100, fraction 0 lands 50 from the left edge and fraction 1
    // lands 550 from it.
    const double x = box.x1 + xStep / 2 + fx * (box.width() - xStep);
    const double y = box.y2 - yStep / 2 - fy * (box.height() - yStep);
    return {x, double(roundHalfEven(y))};
}

void selectBoundsRegular(const RirareProcess &process, const PlotPairs &pairs, int &loBound, int &hiBound)
{
    const int p = firstCompletePair(pairs);
    if (p < 0)
        return;
    const int a = pairs[size_t(2 * p)];
    const int b = pairs[size_t(2 * p + 1)];
    if (a >= 1 && a <= 9)
        loBound = pointsOf(process, a) - 1;
    if (b >= 1 && b <= 9)
        hiBound = pointsOf(process, b) - 1;
}

void selectBoundsSkew(const RirareProcess &process, const PlotPairs &pairs, float scaleMaximum, int &loBound,
    int &hiBound)
{
    const int p = firstCompletePair(pairs);
    if (p < 0)
        return;
    const int a = pairs[size_t(2 * p)];
    const int b = pairs[size_t(2 * p + 1)];
    const int s = roundHalfEven(scaleMaximum);
    // The computed tenth's rows and columns by the pair it stands in.
    static constexpr int kFive = -1;
    // kFive only marks where s goes in. A computed vertical assessment in pair 1 gets 5 rows, and
    // a computed horizontal one there gets s columns; pair 2 has it the other way round.
    static constexpr std::array<std::array<int, 2>, 4> kComputed{{{5, kFive}, {kFive, 5}, {5, 5}, {kFive, kFive}}};
    const auto computed = [&](int side) {
        const int v = kComputed[size_t(p)][size_t(side)];
        return v == kFive ? s : v;
    };
    if (a >= 1 && a <= 9)
        loBound = pointsOf(process, a);
    else if (a == kComputedAssessment)
        loBound = computed(0);
    if (b >= 1 && b <= 9)
        hiBound = pointsOf(process, b);
    else if (b == kComputedAssessment)
        hiBound = computed(1);
}

int horizontalScaleAssessment(const PlotPairs &pairs)
{
    // The vertical number is not asked for here. Pairs 1, 2, -1, 4 and the rest -1 give 4, while
    // verticalScaleAssessment gives 1, so the two scales may come from different pairs.
    int h = kNoAssessment;
    for (int p = 0; p < 4; ++p)
        if (pairs[size_t(2 * p + 1)] != kNoAssessment)
            h = pairs[size_t(2 * p + 1)];
    return h;
}

int verticalScaleAssessment(const PlotPairs &pairs)
{
    int v = pairs[0];
    for (int p = 1; p < 4; ++p)
        if (pairGiven(pairs, p))
            v = pairs[size_t(2 * p)];
    return v;
}

AxisValue itemAxisValue(const RirareProcess &process, const RiskItem &item, int assessment,
    qsizetype distributionUpper, bool diversityMode, float multiplotMax)
{
    AxisValue v;
    const size_t e = size_t(qBound(1, assessment, 10) - 1);
    if (diversityMode) {
        v = {item.diversity[e] * 100, 100};
    } else if (distributionUpper == 0) {
        v = {item.computedValue, multiplotMax};
    } else if (isBalance(process, assessment - 1)) {
        v = {item.savedAverage[e], 100};
    } else {
        // Answers start at 1 and the axis at 0: with 5 points an average of 3 becomes 2 of 4, the
        // middle.
        v = {item.savedAverage[e] - 1, float(distributionUpper - 1)};
    }
    v.value = roundOneDecimal(v.value);
    return v;
}

float multiplotMaximum(const RirareProcess &process)
{
    const MultiplotSettings &m = process.multiplotSettings;
    float maximum = 0;
    int included = 0;
    for (int j = 0; j < 9; ++j) {
        if (!m.included[size_t(j)])
            continue;
        const float p = float(pointsOf(process, j + 1));
        switch (m.kind) {
        case 0:
            maximum += p;
            break;
        case 1:
        case 2:
            if (p > maximum)
                maximum = p;
            break;
        case 3:
            if (maximum == 0)
                maximum = 1;
            maximum *= p;
            break;
        case 4:
            // Summed here and divided after the loop: 5 and 4 points give 4.5, which rounds to 4.
            maximum += p;
            ++included;
            break;
        default:
            break;
        }
    }
    // An average over nothing stays 0.
    if (m.kind == 4)
        maximum = included > 0 ? float(roundHalfEven(double(maximum) / included)) : 0.0f;
    return maximum;
}

int niceScaleStep(int span)
{
    for (qint64 decade = 1;; decade *= 10) {
        for (int f : {1, 2, 5}) {
            const qint64 s = f * decade;
            // Division rounded up. A span of 2500 needs 2500 steps of 1 or 1250 of 2, both too
            // many, but 500 of 5, so 5 is returned.
            if ((span + s - 1) / s <= kMaxScaleSteps)
                return int(s);
        }
    }
}

AxisScale buildScale(const RirareProcess &process, int assessment, bool horizontal, bool isSkew, bool diversityMode,
    double length, float &scaleMaximum)
{
    AxisScale scale;
    scale.assessment = assessment;
    const int startFrom = process.scaleStartValue;
    const qint16 kind = process.multiplotSettings.kind;
    const bool computed = assessment == kComputedAssessment;
    const bool percent = diversityMode || isBalance(process, assessment - 1);
    int n = 0;
    QString first;
    if (assessment >= 1 && assessment <= 9) {
        const QStringList &texts = process.scaleTexts[size_t(assessment - 1)];
        first = expandLookUps(process, spareOr(texts, 0));
        // The texts stand on the grid lines, so 5 texts make 4 steps; an empty scale gives -1 and
        // leaves early below.
        n = int(texts.size()) - 1;
    } else if (computed) {
        // Taken from the scaleMaximum passed in, before it is rewritten below, so the order of the
        // two matters.
        n = roundHalfEven(scaleMaximum);
        first = QString::number(startFrom);
        if (kind == 1 || kind == 2) {
            // These kinds start at startFrom instead of 0: from 1 to 9 there are 8 steps.
            n = roundHalfEven(double(scaleMaximum) - startFrom);
        } else {
            float largest = 0;
            for (const RiskItem &item : process.items)
                if (item.computedValue > largest)
                    largest = item.computedValue;
            // Only the horizontal axis rounds first. A largest value of 19.6 becomes 20 and ends
            // at 30, since a full ten goes on to the next one; vertically it stays 19.6 and ends
            // at 20.
            const double top = horizontal ? double(roundHalfEven(double(largest) + 0.49)) : double(largest);
            if (top > 10)
                scaleMaximum = float((qint64(top / 10) + 1) * 10);
            else if (top > 5)
                scaleMaximum = 10;
            else
                scaleMaximum = 5;
        }
    }
    if (percent) {
        n = 5;
        first = QStringLiteral("0");
        scaleMaximum = 100;
    }
    // A computed axis of very many points gets fewer, rounder steps.
    int every = 1;
    if (computed && !percent && n > kMaxScaleSteps) {
        every = niceScaleStep(n);
        // Rounded up so the labels reach the end: 2501 steps go in fives, giving 501 steps up to
        // 2505.
        n = (n + every - 1) / every;
    }
    scale.labelEvery = every;
    const int mode = process.scatterScaleMode;
    const int letters = process.scatterScaleLetters;
    if (mode == 2)
        first = QString::number(startFrom);
    else if (mode == 1)
        first = first.left(letters);
    scale.steps = n;
    if (n <= 0) {
        scale.texts = {first};
        return scale;
    }
    // Skew plotting gives each point a cell of its own rather than a line, so 5 points need 5
    // steps, not 4.
    if (isSkew)
        ++n;
    scale.steps = n;
    scale.step = roundHalfEven(length / n);
    scale.texts.append(first);
    for (int k = 1; k <= n; ++k) {
        QString text;
        if (percent)
            text = wholeOrDecimal(double(k) / 5 * double(scaleMaximum));
        else if (computed)
            text = QString::number(qint64(k) * every + ((kind == 1 || kind == 2) ? startFrom : 0));
        else
            text = spareOr(process.scaleTexts[size_t(assessment - 1)], k);
        if (mode == 2) {
            text = QString::number(qint64(k) * every + startFrom);
            if (!horizontal && isSkew && k == n)
                text.clear();
        } else if (mode == 1) {
            text = text.left(letters);
        }
        scale.texts.append(text);
    }
    return scale;
}

}  // namespace tallix::rirare
