/*
 * Draws a text vote as annotations over the slide instead of bars or slices. BuildTextChart
 * tallies the responses, then writes, places and styles one annotation for each set and answer;
 * textVoteText supplies the wording and textPosition the pixel place. In a sample layout both come
 * from random draws, and placeSample looks for a spot clear of the samples with lower tool
 * numbers. Tool numbers are the shared key: set i, answer j is tool i * n + j, and writing,
 * comparing and restoring texts rely on it. BuildTextChartSets repeats the build for each loaded
 * set and puts the collected texts back afterwards.
 */
#include "charts/TextChart.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/CorrectAnswerMarks.h"
#include "common/Val.h"

#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace tallix::charts {

using namespace tallix::chart;

namespace {

constexpr int kPreviewTrimX = 4;
constexpr int kPreviewTrimY = 22;
constexpr int kDefaultSpacing = 50;
constexpr int kDefaultTop = 10;
constexpr int kSampleRange = 50;

int percentOf(int count, int total)
{
    // A count or total below 1 gives 0, so a vote without responses does not divide by zero.
    // Shares are rounded one by one and need not add up to 100: three answers with 1 of 3
    // responses give 33 each.
    if (count < 1 || total < 1)
        return 0;
    return int(roundHalfEven(double(count) / total * 100));
}

QString sampleText(int marksStyle)
{
    // Each call draws anew, so the count and the percentage of a style 2 sample are unrelated
    // numbers.
    auto number = [] {
        return QString::number(int(kSampleRange * sampleFraction()));
    };
    switch (marksStyle) {
    case 1:
        return number();
    case 2: {
        // Held in a variable so that the count is drawn before the percentage; the operands of +
        // have no fixed order of evaluation.
        const QString a = number();
        return a + QStringLiteral(": ") + number() + QLatin1Char('%');
    }
    case 0:
    case 3:
        return number() + QLatin1Char('%');
    default:
        return QString();
    }
}

// The box a sample text takes on the chart: its text at its place, with the shape's margins.
QRect sampleBox(TChart &c, int k)
{
    auto &ann = c.Tools().Items(k).asAnnotation();
    const QFontMetrics metrics(ann.Shape().Font().qfont());
    // The size follows the annotation's present font and text, so both must be set before the box
    // is measured.
    return QRect(QPoint(ann.Shape().Left(), ann.Shape().Top()), metrics.size(Qt::TextSingleLine, ann.TEXT()) + QSize(8, 4));
}

// Looks at tools below k alone, so a text gives way to those before it and tool 0 is clear at
// once.
bool clearOfEarlier(TChart &c, int k, const QRect &place)
{
    for (int other = 0; other < k; ++other) {
        if (sampleBox(c, other).intersects(place))
            return false;
    }
    return true;
}

// A sample text at random over the whole chart, in the wizard as in the editor (the places are
// pixels of the chart); a place where it would cover a sample already placed is drawn again, and
// when chance finds none, the clear place nearest the last draw is taken.
void placeSample(TChart &c, int k)
{
    auto &ann = c.Tools().Items(k).asAnnotation();
    const QSize size = sampleBox(c, k).size();
    const int width = std::max(1, c.Width() - 40);
    const int height = std::max(1, c.Height() - 20);
    QRect place;
    bool clear = false;
    for (int attempt = 0; attempt < 40 && !clear; ++attempt) {
        place = QRect(QPoint(int(sampleFraction() * width), int(sampleFraction() * height)), size);
        clear = clearOfEarlier(c, k, place);
    }
    if (!clear) {
        const QPoint drawn = place.topLeft();
        // At least 1, or the two loops below would not advance.
        const int step = std::max(1, size.height() / 2);
        qint64 nearest = -1;
        for (int y = 0; y <= height; y += step) {
            for (int x = 0; x <= width; x += step) {
                const QRect candidate(QPoint(x, y), size);
                const qint64 dx = x - drawn.x(), dy = y - drawn.y();
                const qint64 distance = dx * dx + dy * dy;
                // The cheap distance test comes first, so overlaps are checked just for candidates
                // that would win. If the grid has no clear place either, the last random draw
                // stands.
                if ((nearest < 0 || distance < nearest) && clearOfEarlier(c, k, candidate)) {
                    nearest = distance;
                    place = candidate;
                }
            }
        }
    }
    ann.Shape().setLeft(place.left());
    ann.Shape().setTop(place.top());
}

}  // namespace

void keepSampleTextsApart(TChart &c, int texts)
{
    // Rising order matters: a text moved here has its final place before later ones are compared
    // with it.
    for (int k = 0; k < std::min(texts, c.Tools().Count()); ++k) {
        if (c.Tools().Items(k).ToolType() == int(ToolType::Annotation) && !clearOfEarlier(c, k, sampleBox(c, k)))
            placeSample(c, k);
    }
}

QString textVoteText(int marksStyle, int count, int total)
{
    // For 3 of 8 responses, style 1 gives "3", style 2 "3: 38%", and styles 0 and 3 "38%".
    const int p = percentOf(count, total);
    switch (marksStyle) {
    case 1:
        return QString::number(count);
    case 2:
        return QString::number(count) + QStringLiteral(": ") + QString::number(p) + QLatin1Char('%');
    case 0:
    case 3:
        return QString::number(p) + QLatin1Char('%');
    default:
        return QString();
    }
}

QPointF textPosition(const std::array<double, 2> &stored, int answer, const QSize &window)
{
    const double left = stored[0];
    const double top = stored[1];
    // A left of exactly 0 means the default place, whatever top holds: answer 2 then stands at
    // (100, 10).
    if (left == 0)
        return QPointF(answer * kDefaultSpacing, kDefaultTop);
    if (left >= 1 && top >= 1)
        return QPointF(left, top);
    // Ratios of the window's outer size in twips, as the layout editor stores them.
    return QPointF(left * window.width() * kTwipsPerPixel, top * window.height() * kTwipsPerPixel);
}

void BuildTextChart(ChartData data, ChartWindow &window, const TextChartFlags &f)
{
    auto &def = data.def;
    auto &run = data.run;
    const int trimX = f.preview ? kPreviewTrimX : 0;
    const int trimY = f.preview ? kPreviewTrimY : 0;

    if (!f.sampleLayout)
        window.FadeWindow(0, 0, false);
    // The texts below read run.Counts and run.TotalCounted, so the tally has to come first.
    TallyVoteResults(data, f.keepKeypadSelection, f.preview, false);
    auto &c = window.TChart(0);
    if (!f.sampleLayout) {
        window.hide();
        yieldEvents();
        c.setGeometry(0, 0, window.width() - trimX, window.height() - trimY);
        if (!f.forPicture)
            window.RefreshChartBackground(f.preview, false, 0, false);
    }

    if (def.VoteType == kTextVote) {
        // Only the texts stand over the slide: no axes or walls around them.
        c.Axis().setVisible(false);
        c.Walls().setVisible(false);
        const int n = qMax<int>(0, def.AnswerCount);
        const int r = qMax<int>(0, def.TextSetCount);
        for (int i = 0; i < r; ++i) {
            for (int j = 0; j < n; ++j) {
                // With 4 answers, the third answer of the second set is tool 1 * 4 + 2 = 6.
                const int k = i * n + j;
                // A second build writes the texts of the first again rather than piling up more.
                if (c.Tools().Count() <= k)
                    c.Tools().Add(ToolType::Annotation);
                auto &ann = c.Tools().Items(k).asAnnotation();
                // The count depends on the answer j and not on the set i, and an answer missing
                // from the tally reads as 0.
                const int count = j < run.Counts.size() ? run.Counts[j] : 0;
                // The letter stands for the answer and the number for the set: i = 1, j = 2 gives
                // "c2".
                if (f.preview)
                    ann.setTEXT(QChar(char16_t(u'a' + j)) + QString::number(i + 1));
                else
                    ann.setTEXT(textVoteText(def.MarksStyle, count, run.TotalCounted));

                if (f.sampleLayout) {
                    // Placed once its font is known, below.
                    const QString sample = sampleText(def.MarksStyle);
                    // An unknown marks style has no sample text; the text set above then stays.
                    if (!sample.isEmpty())
                        ann.setTEXT(sample);
                } else {
                    // Missing rows and entries are filled with zeros, which textPosition reads as
                    // the default place.
                    while (def.TextPositions.size() <= i)
                        def.TextPositions.append(QList<std::array<double, 2>>());
                    auto &row = def.TextPositions[i];
                    while (row.size() <= j)
                        row.append(std::array<double, 2>{0.0, 0.0});
                    // A left of 0 is not written back, so an answer at its default place stays
                    // there in later builds.
                    const QPointF at = textPosition(row[j], j, window.size());
                    // Ratios become pixels, so a second build uses them as they are.
                    if (row[j][0] != 0)
                        row[j] = {at.x(), at.y()};
                    ann.Shape().setLeft(int(at.x()));
                    ann.Shape().setTop(int(at.y()));
                }

                ann.Shape().setTransparent(true);
                ann.Shape().Shadow().setTransparency(100);
                ann.Shape().setTransparency(100);
                auto &font = ann.Shape().Font();
                applyChartFont(def, font);
                // Cleared before applyTextShadow, which has the last word on the font's shadow.
                font.Shadow().setTransparency(100);
                applyTextShadow(def, font);
                if (f.sampleLayout)
                    placeSample(c, k);
            }
        }
    }

    if ((!f.preview && !f.sampleLayout && !f.keepKeypadSelection && def.TickDisplay == 2)
        || (f.forPicture && def.TickDisplay > 0))
        AddCorrectAnswerMarks(data, window);
    c.show();
    if (!f.sampleLayout && !f.forPicture)
        window.FadeWindow(0, 255, true);
}

bool BuildTextChartSets(ChartData data, ChartWindow &window, const TextChartFlags &flags, int sets,
    const std::function<bool(int set)> &loadSet)
{
    const int n = qMax(0, int(data.def.AnswerCount));
    bool loaded = true;
    QStringList texts;
    for (int s = 0; s < sets; ++s) {
        // Without a loadSet function each round draws the run as it stands.
        if (loadSet && !loadSet(s)) {
            loaded = false;
            break;
        }
        BuildTextChart(data, window, flags);
        auto &tools = window.TChart(0).Tools();
        for (int j = 0; j < n; ++j) {
            const int k = s * n + j;
            // A missing tool still adds an empty entry, so that position k in texts keeps matching
            // tool k.
            texts << (k < tools.Count() ? tools.Items(k).asAnnotation().TEXT() : QString());
        }
    }
    auto &tools = window.TChart(0).Tools();
    for (int k = 0; k < texts.size() && k < tools.Count(); ++k)
        tools.Items(k).asAnnotation().setTEXT(texts[k]);
    return loaded;
}

}  // namespace tallix::charts
