/*
 * Shows on a finished chart which answers are correct and which items rank highest, by recolouring
 * points or by placing annotation tools. For ticks, each correct answer gets a tool, the rectangle
 * of its mark or text is looked up, and a free place beside it is searched. Every placed tick is
 * remembered so that later ones keep clear of it. Series, points and text tools must exist before
 * these functions run, since they are addressed by answer position.
 */
#include "charts/CorrectAnswerMarks.h"

#include "charts/ChartHelpers.h"

#include <QRegularExpression>

#include <algorithm>

namespace tallix::charts {

using namespace tallix::chart;

// Takes the text apart into runs of digits. A run that is a valid answer number counts as that
// number alone; otherwise each of its digits is an answer. With answers 1 to 5, "135" means 1, 3
// and 5; with answers 1 to 12, "12" means 12 and not 1 and 2.
bool isCorrectAnswer(const QString &correctAnswers, int a, int answerLo, int answerHi)
{
    // A lower-case x anywhere in the text stands for answer 10, which single digits cannot
    // express.
    if (a == 10 && correctAnswers.contains(u'x'))
        return true;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (auto it = digits.globalMatch(correctAnswers); it.hasNext();) {
        const QString run = it.next().captured();
        bool ok = false;
        const int whole = run.toInt(&ok);
        // A leading zero forces reading by digits, so "012" gives 0, 1 and 2, while a lone "0" may
        // still be a whole number. A run too long for an int fails the conversion and is also read
        // by digits.
        if (ok && whole >= answerLo && whole <= answerHi && (run.size() == 1 || run[0] != u'0')) {
            if (whole == a)
                return true;
            continue;
        }
        for (QChar ch : run)
            if (ch.digitValue() == a)
                return true;
    }
    return false;
}

namespace {

QRect tickBox(double left, double top, double width, double height)
{
    // Rounds outwards to whole pixels, so 10.4 with width 5 covers 10 up to 16 and the overlap
    // tests never see a box smaller than the tick.
    return QRectF(left, top, width, height).toAlignedRect();
}

void styleTick(AnnotationTool &ann, OleColor colour)
{
    auto &font = ann.Shape().Font();
    font.setSize(1);
    font.Shadow().setHorizSize(4);
    font.Shadow().setVertSize(4);
    font.Shadow().setTransparency(0);
    font.Outline().setVisible(true);
    font.Outline().setWidth(2);
    ann.setText(QString(QChar(kTickChar)));
    font.setColor(colour);
    font.setName(QStringLiteral("Wingdings"));
    // Together with font size 1 this parks the tick off the chart until AddCorrectAnswerMarks has
    // worked out its place and real size.
    ann.Shape().setLeft(-500);
}

// The point of a pie's answer position, -1 for none: pies numbered from 1 lead with an empty
// point, and a 2D donut keeps the points of the answers that have votes only.
int piePoint(const ChartData &data, int pointCount, int cand)
{
    const auto &counts = data.run.Counts;
    int point = cand;
    if (data.def.VoteType == 13) {
        if (counts.value(cand) <= 0)
            return -1;
        // The point is the number of earlier answers with votes. For counts 3, 0, 5 answer
        // position 2 is point 1, and position 1 has no point.
        point = int(std::count_if(counts.begin(), counts.begin() + std::min<qsizetype>(cand, counts.size()),
            [](int n) { return n > 0; }));
    } else if (data.def.StartFrom == 1) {
        point = cand + 1;
    }
    return point < pointCount ? point : -1;
}

}  // namespace

void AddCorrectAnswerMarks(ChartData data, ChartWindow &window)
{
    const auto &def = data.def;
    const int t = def.VoteType;
    const int style = def.Options.CorrectAnswerStyle;
    auto &c = window.TChart(0);
    yieldEvents();
    c.Repaint();
    // Tools from this index on are ticks; those before it, such as the texts of a text vote, must
    // not be reused for them.
    const int toolsBefore = c.Tools().Count();
    int last = -1;
    // A text vote has one annotation per answer, so the tools are counted before any tick is
    // added.
    if (t == kTextVote)
        last = c.Tools().Count() - 1;
    else if (t == 13)
        last = int(data.run.Counts.size()) - 1;  // a 2D donut drops the answers without votes
    else if (c.SeriesCount() > 0)
        last = c.Series(0).Count() - 1;
    const int answerLo = def.StartFrom;
    // The larger of the defined and the drawn number of answers sets the top. From 1 with 4
    // answers and last at 3 the range is 1 to 4, which decides how isCorrectAnswer reads longer
    // runs.
    const int answerHi = def.StartFrom + qMax<int>(def.AnswerCount, last + 1) - 1;
    // Every tick added gets a tool of its own; there is no fixed limit on their number.
    std::vector<bool> used;
    std::vector<QRect> ticks;  // the ticks placed so far
    double tickHeight = 0;
    double tickWidth = 0;

    for (int cand = 0; cand <= last; ++cand) {
        if (!isCorrectAnswer(def.CorrectAnswers, cand + def.StartFrom, answerLo, answerHi))
            continue;
        // Style 1 recolours the answer and adds no tool, style 0 adds a tick, and other styles
        // change nothing on the chart.
        if (style == 1) {
            if (t == kTextVote) {
                c.Tools().Items(cand).asAnnotation().Shape().Font().setColor(def.TickColour);
            } else if (isPieType(t)) {
                const int p = piePoint(data, c.Series(0).Count(), cand);
                if (p >= 0)
                    c.Series(0).setPointColor(p, def.TickColour);
            } else {
                c.Series(0).setPointColor(cand, def.TickColour);
            }
            continue;
        }
        if (style != 0)
            continue;
        c.Tools().Add(ToolType::Annotation);
        int tool = -1;
        // The flags must grow to the new tool count before the search below indexes them.
        used.resize(size_t(c.Tools().Count()), false);
        for (int k = toolsBefore; k < c.Tools().Count(); ++k) {
            if (c.Tools().Items(k).ToolType() == int(ToolType::Annotation) && !used[size_t(k)]) {
                tool = k;
                break;
            }
        }
        if (tool < 0)
            continue;
        c.Tools().Items(tool).setActive(true);
        used[size_t(tool)] = true;
        auto &ann = c.Tools().Items(tool).asAnnotation();

        // The answer's figure: its mark, or a text vote's text.
        QRect figure;
        QRectF bar;
        bool anchored = true;
        auto &s0 = c.Series(0);
        if (t == kTextVote) {
            figure = c.Tools().Items(cand).asAnnotation().Shape().ShapeBounds().rect();
        } else if (t == kRankVote || isPieType(t)) {
            // The mark of the candidate's own point.
            const int p = t == kRankVote ? cand + 1 : piePoint(data, s0.Count(), cand);
            if (p < 0 || p >= s0.Count()) {
                anchored = false;  // no mark to stand beside
            } else {
                // The mark is set to be kept before the layout is asked for, and its position is
                // read only after that, so that a mark otherwise dropped has a rectangle here.
                s0.Marks().setKept(p, true);
                c.chartLayout();
                figure = s0.Marks().Positions().position(p).rect();
            }
        } else if (isColumnType(t) || isBarType(t)) {
            // The correct answer's figure is never left out for want of room.
            s0.Marks().setKept(cand, true);
            c.chartLayout();
            figure = s0.Marks().Positions().position(cand).rect();
            // The bar with its 3D faces.
            bar = s0.geometry().boxes.at(size_t(cand));
            // The box grows upwards and to the right by the scaled depth: a depth of 20 by 10 at
            // 50 percent adds 10 on the right and 5 on top.
            const QPointF depth = c.lastLayout().depth * (s0.asBar().DepthPercent() / 100.0);
            bar.adjust(0, -depth.y(), depth.x(), 0);
        } else {
            anchored = false;
        }
        // With no figure to stand beside, the tool stays in the list without a tick text and is
        // only made transparent.
        if (!anchored) {
            ann.Shape().setTransparent(true);
            continue;
        }
        if (ann.Shape().Transparent())
            continue;
        styleTick(ann, def.TickColour);
        auto &font = ann.Shape().Font();
        // All ticks share one character and font, so the full size is measured for the first and
        // reused. The font goes back to 1 until the tick has its place.
        if (tickHeight == 0) {
            font.setSize(kTickSize);
            yieldEvents();
            const auto &b = ann.Shape().ShapeBounds();
            tickHeight = b.Bottom() - b.Top();
            tickWidth = b.Right() - b.Left();
            font.setSize(1);
            yieldEvents();
        }
        // Right of the figure and level with its middle, on the chart's background rather than
        // over a bar, a slice or the figure itself; left of it where the chart ends.
        double x = 40;
        double middle = 40 + tickHeight / 2;
        constexpr double kGap = 4;
        if (!figure.isEmpty()) {
            // QRect's right is the last column inside, hence the extra 1. A figure at 100 with
            // width 50 ends at 149 and the tick starts at 154.
            x = figure.right() + 1 + kGap;
            middle = figure.center().y();
            if (x + tickWidth > c.Width())
                x = figure.left() - kGap - tickWidth;
        } else if (isColumnType(t)) {
            // No mark: above the bar.
            x = bar.center().x() - tickWidth / 2;
            middle = bar.top() - kGap - tickHeight / 2;
        } else if (isBarType(t)) {
            x = bar.right() + kGap;
            middle = bar.center().y();
        }
        double top = middle - tickHeight / 2;
        if (isColumnType(t)) {
            // Never down on the column: above its top, or beside it where the chart ends above.
            top = std::min(top, bar.top() - kGap - tickHeight);
            if (top < 0) {
                top = 0;
                x = std::max(x, bar.right() + kGap);
                if (x + tickWidth > c.Width())
                    x = bar.left() - kGap - tickWidth;
            }
        }
        // That place, or the nearest still level with the figure and off every drawn mark,
        // bar and earlier tick: the neighbour's figure must stay readable. Where a full-size
        // tick finds no such place, a smaller one, never smaller than the chart's text.
        int size = kTickSize;
        double w = tickWidth, h = tickHeight;
        // Without a figure there is no level to keep to, so the place found above is taken
        // unchecked.
        if (!figure.isEmpty()) {
            const QRect whole(0, 0, c.Width(), c.Height());
            std::vector<QRect> taken = ticks;
            for (const auto &m : c.chartLayout().marks)
                taken.push_back(m.rect);
            if (isColumnType(t) || isBarType(t)) {
                const QPointF d = c.lastLayout().depth * (s0.asBar().DepthPercent() / 100.0);
                for (int i = 0; i < s0.Count(); ++i) {
                    const QRectF b = s0.geometry().boxes.at(size_t(i));
                    taken.push_back(b.adjusted(0, -d.y(), d.x(), 0).toAlignedRect());
                }
            }
            auto free = [&](const QRect &r) {
                return whole.contains(r) && std::none_of(taken.begin(), taken.end(), [&](const QRect &o) {
                    // The box is widened by a pixel on each side, so a tick may not even touch its
                    // neighbour.
                    return o.intersects(r.adjusted(-1, -1, 1, 1));
                });
            };
            const double cy = figure.center().y();
            const int smallest = std::max(10, int(def.GraphFontSize));
            bool found = free(tickBox(x, top, w, h));
            // Each round takes three quarters of the size, and the smallest is tried once before 0
            // ends the loop. From 40 down to 10 that is 40, 30, 22, 16, 12, 10. If nothing is
            // free, the first place stands at full size.
            for (int tried = kTickSize; !found && tried >= smallest;
                 tried = tried > smallest ? std::max(smallest, tried * 3 / 4) : 0) {
                const double f = double(tried) / kTickSize;
                const double tw = tickWidth * f, th = tickHeight * f;
                // A pie's figure keeps its tick on its own side, off the pie.
                const bool rightSide = x >= figure.center().x();
                std::vector<double> lefts{figure.right() + 1 + kGap, figure.left() - kGap - tw};
                if (isPieType(t))
                    lefts = {rightSide ? lefts[0] : lefts[1]};
                for (const double left : lefts) {
                    // The shares say how much of the tick lies above the figure's middle. For a
                    // middle of 100 and a height of 40 the tops are 80, 66 and 94, so the centred
                    // place is tried first.
                    for (const double share : {0.5, 0.85, 0.15}) {
                        const QRect r = tickBox(left, cy - th * share, tw, th);
                        // The loops run on after a hit, so the test of found keeps the first and
                        // therefore largest and best-placed one.
                        if (!found && free(r)) {
                            found = true;
                            x = left;
                            top = cy - th * share;
                            size = tried;
                            w = tw;
                            h = th;
                        }
                    }
                }
            }
        }
        // Recorded even when no free place was found, so that later ticks still avoid this one.
        ticks.push_back(tickBox(x, top, w, h));
        ann.Shape().setTransparent(true);
        ann.Shape().setLeft(int(x));
        ann.Shape().setTop(int(top));
        font.setSize(size);
    }
    // Set at the end whether or not an answer matched or the style drew anything.
    data.run.CorrectAnswersShown = true;
}

// Uses tool 0 of the chart as its one marker: the first call creates it and later calls restyle
// and move it. An item without a box changes the marker's look but leaves its position.
void MarkRankItem(ChartData data, ChartWindow &window, int chartNumber, int item)
{
    const auto &def = data.def;
    auto &c = window.TChart(chartNumber);
    c.show();
    if (c.Tools().Count() == 0) {
        c.Tools().Add(ToolType::Annotation);
        window.RefreshChartBackground(false, true, 0, false);
    }
    auto &ann = c.Tools().Items(0).asAnnotation();
    ann.setText(QString(QChar(char16_t(def.RateMarkerChar & 0xFF))));
    ann.Shape().Font().setColor(def.RateMarkerColour);
    ann.Shape().Font().setName(QStringLiteral("Wingdings"));
    ann.Shape().Font().setSize(28);
    ann.Shape().setTransparent(true);
    ann.Shape().setCustomPosition(true);
    if (item < 0 || item >= def.RateBoxes.size())
        return;
    const auto &b = def.RateBoxes[item];
    const double h = window.height();
    // Top and Height are shares of the window's height, while Left is used as pixels. In a window
    // 400 high, Top 0.5 and Height 0.25 give 200 + (100 - 32) / 2 = 234.
    ann.Shape().setTop(int(h * b.Top + (h * b.Height - 32) / 2));
    ann.Shape().setLeft(int(b.Left));
}

// Handles two layouts. Outside the window named "Wizard" each chart from 1 on holds one item in
// its first point, so the highest value is sought across charts; in the wizard all items are
// points of chart 0.
void ApplyPointColours(ChartData data, ChartWindow &window)
{
    const auto &def = data.def;
    if (window.objectName() != QStringLiteral("Wizard")) {
        double top = 0;
        for (int k = 1; k < window.chartCount(); ++k) {
            auto &c = window.TChart(k);
            if (c.SeriesCount() > 0 && c.Series(0).Count() > 0)
                top = qMax(top, c.Series(0).PointValue(0));
        }
        for (int k = 1; k < window.chartCount(); ++k) {
            auto &c = window.TChart(k);
            if (c.SeriesCount() == 0 || c.Series(0).Count() == 0)
                continue;
            // The exact comparison works because top was copied from one of these values. Ties are
            // all highlighted, and so are all items when every value is 0. The rest go back to the
            // bar colour.
            const bool high = def.RateHighlight == 1 && c.Series(0).PointValue(0) == top;
            c.Series(0).setPointColor(0, high ? def.RateHighlightColour : def.RateBarColour);
        }
        return;
    }
    auto &c = window.TChart(0);
    if (c.SeriesCount() == 0 || def.RateHighlight != 1)
        return;
    auto &s = c.Series(0);
    // Starting at 0 means that a series with only negative values highlights nothing. Points below
    // the top keep the colour they have.
    double top = 0;
    for (int p = 0; p < s.Count(); ++p)
        top = qMax(top, s.PointValue(p));
    for (int p = 0; p < s.Count(); ++p)
        if (s.PointValue(p) == top)
            s.setPointColor(p, def.RateHighlightColour);
}

}  // namespace tallix::charts
