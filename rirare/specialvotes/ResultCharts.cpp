/*
 * Works out the numbers, labels, sizes and styles of result charts, with text measuring and random
 * numbers passed in as functions. One path turns answers or ready counts into slots, from which
 * settle derives the statistics. A second path turns item values or percent scores into bars and
 * their mean. The remaining functions are independent helpers for fitting text, choosing styles
 * and placing boxes, and nothing is kept between calls.
 */
#include "rirare/specialvotes/ResultCharts.h"

#include "common/Val.h"
#include "rirare/results/ItemTexts.h"

#include <algorithm>
#include <cmath>

namespace tallix::rirare {

namespace {

double round2(double v)
{
    // Halves go away from zero, so 0.125 becomes 0.13; the counts and scores below use
    // roundHalfEven instead.
    return std::round(v * 100.0) / 100.0;
}

void countInto(OptionTally &tally, int slot)
{
    // A slot outside the array is dropped silently, so a vote with more options than slots cannot
    // write past the end.
    if (slot >= 0 && slot < kTallySlots)
        ++tally.counts[size_t(slot)];
}

// The statistics of the slots: answers, average and the abstentions added to the answers.
void settle(OptionTally &tally, int optionsCount, int startFrom)
{
    // Each slot is weighted by its option's value. Counts of 1 and 2 on a scale from 1 give 1 * 1
    // + 2 * 2 = 5 over 3 answers, an average of 1.67. Abstentions join the participant count only
    // after the average is set, so they never pull it down.
    int weighted = 0;
    int participants = 0;
    for (int i = 1; i <= std::min(optionsCount, kTallySlots); ++i) {
        const int n = tally.counts[size_t(i - 1)];
        weighted += (i - 1 + startFrom) * n;
        participants += n;
    }
    tally.voteAverage = participants > 0 ? float(weighted) / float(participants) : 0.0f;
    tally.participantCount = int(roundHalfEven(double(participants) + double(tally.abstainCount)));
}

}  // namespace

QString optionChartLimitMessage(int optionsCount, bool screenColours)
{
    const int limit = screenColours ? kScreenColourOptions : kTallySlots;
    if (optionsCount <= limit)
        return {};
    return QStringLiteral("A result chart shows at most %1 options; this vote has %2.").arg(limit).arg(optionsCount);
}

OptionTally tallyOptions(const TallyInput &input)
{
    OptionTally tally;
    const int n = input.optionsCount;
    if (input.liveVotes && (input.voteSource == 0 || input.voteSource == 2)) {
        const QList<qint16> &live = *input.liveVotes;
        // The keypad count may be larger than the answer list, so the smaller of the two bounds
        // the loop.
        const qsizetype last = std::min<qsizetype>(input.liveKeypads, live.size());
        for (qsizetype k = 0; k < last; ++k) {
            const int v = live[k];
            // On a scale from 1, answer 3 goes to slot 2. On a scale from 0 it goes to slot 3 and
            // must be below n, because the values there run from 0 to n - 1.
            if (input.startFrom == 1) {
                if (v >= 1 && v <= n)
                    countInto(tally, v - 1);
            } else if (v == 10 && n > 0) {
                countInto(tally, 0);  // the key "0"
            } else if (v >= 1 && v < n && v != 10) {
                countInto(tally, v);
            }
            // An abstention is negative and so has matched no slot above; without
            // useZeroForAbstain it is not counted at all.
            if (v == -2 && input.useZeroForAbstain)
                tally.abstainCount += 1;
        }
    }
    if (input.postalVotes && (input.voteSource == 1 || input.voteSource == 2)) {
        const QList<qint16> &postal = *input.postalVotes;
        for (qsizetype k = 0; k + 1 < postal.size(); ++k) {
            const int v = postal[k];
            if (input.startFrom == 0) {
                if (v >= 0 && v <= n)
                    countInto(tally, v);
            } else if (v >= 1 && v <= n) {
                countInto(tally, v - 1);
            }
        }
    }
    settle(tally, n, input.startFrom);
    return tally;
}

OptionTally tallyFromCounts(const std::array<int, kTallySlots> &counts, int optionsCount, int startFrom)
{
    OptionTally tally;
    tally.counts = counts;
    // The abstain count is still 0 here, so participantCount is simply the sum of the first
    // optionsCount slots.
    settle(tally, optionsCount, startFrom);
    return tally;
}

void fillPreviewCounts(std::array<int, kTallySlots> &preview, int optionsCount, const std::function<double()> &random)
{
    for (int s = 0; s < std::min(optionsCount, kTallySlots); ++s) {
        // Slots that already hold a number keep it over repeated calls, while a slot that drew 0
        // is drawn again next time. With 5 options, a fraction of 0.99 gives 4, and the clamp
        // keeps a fraction of exactly 1 at 4 too.
        if (preview[size_t(s)] == 0)
            preview[size_t(s)] = std::clamp(int(random() * optionsCount), 0, std::max(0, optionsCount - 1));
    }
}

double averageValue(const RiskItem &item, int a, int mode)
{
    // Modes 19 to 24 read one figure per item and ignore a. Modes 25 and 26 scale the diversity of
    // assessment a to percent, so 0.25 becomes 25. In other modes a selects the saved average, or
    // the computed value for 10; an a out of range gives 0.
    switch (mode) {
    case 19:
    case 20:
        return item.cumulativeScore;
    case 21:
    case 22:
        return item.weightedScore;
    case 23:
    case 24:
        return item.computedValue;
    case 25:
    case 26:
        return a >= 1 && a <= 10 ? double(item.diversity[size_t(a - 1)]) * 100.0 : 0.0;
    default:
        if (a == 10)
            return item.computedValue;
        return a >= 1 && a <= 9 ? double(item.savedAverage[size_t(a - 1)]) : 0.0;
    }
}

AverageBars averageBars(RirareProcess &process, const AverageRequest &request)
{
    AverageBars out;
    const int a = request.shownAssessment;
    double sum = 0;
    int count = 0;
    for (qsizetype p = 0; p < process.items.size(); ++p) {
        RiskItem &item = process.items[p];
        const bool shown = request.categoryShown ? request.categoryShown(p) : true;
        const bool voted = a == 10 || (a >= 1 && a <= 10 && item.votedOnAssessment[size_t(a - 1)]);
        if (!shown || !voted || !item.selectedForVoting)
            continue;
        const double v = averageValue(item, a, request.averageGraphMode);
        qint32 colour = process.averageGraphBarColour;
        if (process.overrideRagging != 1 && a >= 1 && a <= 9) {
            const AssessmentDef &def = process.assessments[size_t(a - 1)];
            // The banding setting plus 2 is the last band index tried, capped by the bands there
            // are: setting 0 tries bands 0 to 2.
            const int lastBand = std::min<int>(int(def.bands.size()) - 1, process.colourBanding[size_t(a - 1)] + 2);
            bool hidden = false;
            for (int b = 0; b <= lastBand; ++b) {
                // The first band whose high reaches v wins, so the bands must be in ascending
                // order. A value above all tried bands keeps the general bar colour and is not
                // hidden.
                if (v <= def.bands[size_t(b)].high) {
                    colour = def.bands[size_t(b)].colour;
                    hidden = request.bandHidden[size_t(b)];
                    break;
                }
            }
            if (hidden)
                continue;
        }
        AverageBar bar;
        bar.item = p;
        bar.value = round2(v);
        bar.benchmark = a >= 1 && a <= 9 ? round2(item.benchmarkValues[size_t(a - 1)]) : 0.0;
        bar.label = item.identifierLetter;
        bar.colour = colour;
        out.bars.push_back(bar);
        // The sum uses the rounded values, while the divisor counts only items above 0. Bars of 4,
        // 0 and 2 therefore have a mean of 3, although the zero bar is still drawn.
        sum += bar.value;
        if (v > 0)
            ++count;
    }
    out.mean = count > 0 ? sum / count : 0.0;
    return out;
}

AverageBars balanceBars(RirareProcess &process, const QList<float> &percentScores,
    const std::function<bool(qsizetype)> &categoryShown, int &optionsCount)
{
    AverageBars out;
    optionsCount = 1;
    double sum = 0;
    // Scores and items are matched by position, so the walk ends with the shorter list.
    const qsizetype last = std::min(percentScores.size(), process.items.size());
    for (qsizetype p = 0; p < last; ++p) {
        const bool shown = categoryShown ? categoryShown(p) : true;
        if (!shown || !process.items[p].selectedForVoting)
            continue;
        const double v = percentScores[p];
        if (v > optionsCount)
            optionsCount = int(roundHalfEven(v));
        AverageBar bar;
        bar.item = p;
        bar.value = round2(v);
        bar.label = process.items[p].identifierLetter;
        bar.colour = process.averageGraphBarColour;
        out.bars.push_back(bar);
        sum += bar.value;
    }
    // Unlike in averageBars, bars of 0 count in this mean: 4, 0 and 2 give 2.
    out.mean = out.bars.empty() ? 0.0 : sum / double(out.bars.size());
    return out;
}

int roundUpTop(double m)
{
    // Written as a negated test so that a NaN also gives 0. Above 0, 3.2 gives 4 and 3.0 stays 3.
    if (!(m > 0))
        return 0;
    const double whole = std::floor(m);
    return int(whole == m ? whole : whole + 1);
}

QString itemChartLabel(RirareProcess &process, qsizetype index)
{
    QString text = getItemIdentifier(process, index);
    if (index >= 0 && index < process.items.size() && !process.items[index].notes.isEmpty())
        text += QLatin1Char('*');
    // Line breaks are replaced after the expansion, so those brought in by a look-up go as well.
    return expandLookUps(process, text).replace(QStringLiteral("\r\n"), QStringLiteral("  "));
}

int countPlottableAssessments(const RirareProcess &process)
{
    int count = 0;
    for (int i = 0; i < 10; ++i) {
        if (process.assessments[size_t(i)].active && i != process.cofIAssessment[0] && i != process.cofIAssessment[1])
            ++count;
    }
    return count;
}

QString wrapAxisLabel(const QString &text, double limit, const MeasureText &measure)
{
    const QStringList words = text.split(QLatin1Char(' '));
    QString label = words.value(0);
    for (qsizetype w = 1; w < words.size(); ++w) {
        const QString before = label;
        label = before + QLatin1Char(' ') + words[w];
        // The whole label is measured, not just its last line. Once one word alone is wider than
        // limit, each word after it starts a new line.
        if (measure(label) > limit)
            label = before + QLatin1Char('\r') + words[w];
    }
    return label;
}

double axisLabelLimit(double areaWidthTwips)
{
    // The limit scales with the area: a width of 9600 twips gives 87.5.
    return 175.0 / 19200.0 * areaWidthTwips;
}

QStringList wrapHeaderLines(const QString &text, double width, const MeasureText &measure)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines{QString()};
    for (const QString &word : words) {
        QString &line = lines.last();
        const QString before = line;
        line += word + QLatin1Char(' ');
        // A word alone on its line stays there, however wide.
        if (!before.isEmpty() && measure(line) > width) {
            // line refers to an element of lines, so it must be restored and trimmed before the
            // append below, which may move the elements.
            line = before;
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines.append(word + QLatin1Char(' '));
        }
    }
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        while (lines[i].endsWith(QLatin1Char(' ')))
            lines[i].chop(1);
    }
    return lines;
}

int shrinkHeaderSize(int size, double maxHeight, const std::function<double(int)> &heightAt)
{
    // A starting size below 1 skips the measuring and comes back as 1.
    while (size > 1 && heightAt(size) > maxHeight)
        --size;
    return std::max(size, 1);
}

int drawingFontSize(int size, const std::function<double(int)> &usedSize)
{
    constexpr int kMostSteps = 16;
    // Tries size to size + 15; if none of them reaches the wanted size, the original size is
    // returned.
    for (int j = 0; j < kMostSteps; ++j) {
        if (usedSize(size + j) >= size)
            return size + j;
    }
    return size;
}

FittedTitle fitAxisTitle(const QString &text, int size, double limit,
    const std::function<double(const QString &, int)> &widthAt)
{
    // Shrinking comes before cutting: a size of 40 starts at 28 and drops towards 16, and
    // characters go only if the text is still too wide there. A size already at 16 or below is not
    // shrunk.
    FittedTitle out{std::min(size, 28), text};
    while (widthAt(out.caption, out.size) > limit && out.size > 16)
        --out.size;
    if (widthAt(out.caption, out.size) > limit) {
        while (!out.caption.isEmpty() && widthAt(out.caption, out.size) > limit)
            out.caption.chop(1);
        out.caption += QStringLiteral("...");
    }
    return out;
}

QString balanceBandText(int band)
{
    static const char *const texts[kTallySlots]
        = {"<10", "10s", "20s", "30s", "40s", "50s", "60s", "70s", "80s", "90s", "100", "0"};
    return band >= 0 && band < kTallySlots ? QString::fromLatin1(texts[band]) : QString();
}

int balanceBandPosition(int band)
{
    // Bands 0 to 10 move one place right to 1 to 11, which frees position 0 for band 11.
    return band == 11 ? 0 : band + 1;
}

bool balanceLabelVisible(int i, int count)
{
    // Integer division makes the step 0 for a count below 10, and then all labels show. With 45
    // the step is 4: 4, 8 and so on to 40 show, 44 is hidden because it is only 1 from the top,
    // and 45 shows as the last.
    const int step = count / 10;
    if (step < 1 || i + 1 == count)
        return true;
    // The label of a step that lies within half a step of the top one would stand on it.
    if (2 * (count - (i + 1)) < step)
        return false;
    return (i + 1) % step == 0 && i != 0;
}

double diversityAxisMaximum(double v)
{
    if (v > 0)
        return (std::floor(v / 25.0) + 1) * 25.0 + 0.5;
    return 100.5;
}

std::optional<OptionChartStyle> optionChartStyle(int chartType)
{
    if (chartType < 0)
        return std::nullopt;
    OptionChartStyle s;
    s.type = chartType == 0 ? 3 : chartType;
    // Types that share a case differ only in view3D, which is set for 5 and for 21 but not for 4,
    // 12 or 20.
    switch (s.type) {
    case 2:
        s.seriesClass = 1;
        break;
    case 3:
        s.seriesClass = 23;
        s.barStyle = 0;
        s.depth = 30;
        s.view3D = true;
        break;
    case 4:
    case 5:
        s.seriesClass = 2;
        s.depth = 15;
        s.view3D = s.type == 5;
        s.horizontal = true;
        break;
    case 12:
    case 20:
    case 21:
        s.seriesClass = 23;
        s.barStyle = 1;
        s.depth = 30;
        s.view3D = s.type == 21;
        break;
    case 19:
        s.seriesClass = 23;
        s.barStyle = 3;
        s.depth = 30;
        s.view3D = true;
        break;
    default:
        return std::nullopt;
    }
    return s;
}

int optionMarksStyle(int resultLabelMode, bool anyAboveZero)
{
    const int mode = anyAboveZero ? resultLabelMode : 1;
    // Modes 0 and 1 cross over to styles 1 and 0, so the mode cannot be passed on as the style.
    if (mode == 0)
        return 1;
    if (mode == 1)
        return 0;
    return 3;
}

std::optional<AverageBarStyle> averageBarStyle(int style, bool gradient)
{
    AverageBarStyle s;
    // The gradient changes only styles 2 and 3 (and 0, which counts as 2); the others have a fixed
    // bar style.
    switch (style == 0 ? 2 : style) {
    case 2:
        s.seriesClass = 1;
        s.barStyle = gradient ? 6 : -1;
        break;
    case 20:
        s.seriesClass = 1;
        s.barStyle = 1;
        break;
    case 3:
        s.seriesClass = 23;
        s.barStyle = gradient ? 6 : -1;
        s.view3D = true;
        break;
    case 21:
        s.seriesClass = 23;
        s.barStyle = 1;
        s.view3D = true;
        break;
    case 19:
        s.seriesClass = 23;
        s.barStyle = 3;
        s.view3D = true;
        break;
    default:
        return std::nullopt;
    }
    return s;
}

AverageTexts averageTexts(int mode, double mean, bool balanceWindow)
{
    AverageTexts t;
    const QString average = QStringLiteral("Average: ") + QString::number(mean, 'f', 2);
    t.valueFormat = QStringLiteral("0.00");
    // The mode pairs are the same as in averageValue, so a change to one switch has to be matched
    // in the other. Modes with no header here leave it empty, and the diversity modes do not show
    // the mean.
    switch (mode) {
    case 19:
    case 20:
        t.header = QStringLiteral("Cumulative averages");
        t.annotation = QStringLiteral("Cumulative ") + average;
        break;
    case 21:
    case 22:
        t.header = QStringLiteral("Weighted cumulative averages");
        t.annotation = QStringLiteral("Weighted Cumulative ") + average;
        break;
    case 23:
    case 24:
        t.header = QStringLiteral("Multiplot Text");
        t.annotation = average;
        break;
    case 25:
    case 26:
        t.annotation = QStringLiteral("Diversity");
        t.diversity = true;
        if (!balanceWindow)
            t.valueFormat = QStringLiteral("0.00%");
        break;
    default:
        t.annotation = average;
        break;
    }
    return t;
}

ScreenRect placeChartBox(const ScreenRect &box, double windowWidth, double windowHeight)
{
    ScreenRect r = box;
    if (r.top < 0)
        r.top = 0;
    if (r.left < 0)
        r.left = 0;
    // A box that starts beyond the window moves to a fifth of its size: a top of 12000 in a height
    // of 10000 becomes 2000. Only the corner is moved; width and height stay as given.
    if (r.top > windowHeight)
        r.top = float(0.2 * windowHeight);
    if (r.left > windowWidth)
        r.left = float(0.2 * windowWidth);
    return r;
}

}  // namespace tallix::rirare
