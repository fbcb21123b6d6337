#include "charts/CorrectAnswerMarks.h"

#include "charts/ChartHelpers.h"

#include <QRegularExpression>

namespace tallix::charts {

using namespace tallix::chart;

bool isCorrectAnswer(const QString &correctAnswers, int a, int answerLo, int answerHi)
{
    if (a == 10 && correctAnswers.contains(u'x'))
        return true;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (auto it = digits.globalMatch(correctAnswers); it.hasNext();) {
        const QString run = it.next().captured();
        bool ok = false;
        const int whole = run.toInt(&ok);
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
    ann.Shape().setLeft(-500);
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
    const int toolsBefore = c.Tools().Count();
    int last = -1;
    if (t == kTextVote)
        last = c.Tools().Count() - 1;
    else if (c.SeriesCount() > 0)
        last = c.Series(0).Count() - 1;
    const bool leadingEmpty = isPieType(t) && def.StartFrom == 1;
    const int answerLo = def.StartFrom;
    const int answerHi = def.StartFrom + qMax<int>(def.AnswerCount, last + 1) - 1;
    // Every tick added gets a tool of its own; there is no fixed limit on their number.
    std::vector<bool> used;
    double tickHeight = 0;
    double tickWidth = 0;

    for (int cand = 0; cand <= last; ++cand) {
        if (!isCorrectAnswer(def.CorrectAnswers, cand + def.StartFrom, answerLo, answerHi))
            continue;
        if (style == 1) {
            if (t == kTextVote)
                c.Tools().Items(cand).asAnnotation().Shape().Font().setColor(def.TickColour);
            else if (leadingEmpty && cand + 1 < c.Series(0).Count())
                c.Series(0).setPointColor(cand + 1, def.TickColour);
            else if (!leadingEmpty)
                c.Series(0).setPointColor(cand, def.TickColour);
            continue;
        }
        if (style != 0)
            continue;
        c.Tools().Add(ToolType::Annotation);
        int tool = -1;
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
            // The mark of the candidate's own point (pies from 1 lead with an empty point).
            const int p = t == kRankVote || leadingEmpty ? cand + 1 : cand;
            if (p >= s0.Count())
                anchored = false;  // no mark to stand beside
            else
                figure = s0.Marks().Positions().position(p).rect();
        } else if (isColumnType(t) || isBarType(t)) {
            figure = s0.Marks().Positions().position(cand).rect();
            // The bar with its 3D faces.
            c.chartLayout();
            bar = s0.geometry().boxes.at(size_t(cand));
            const QPointF depth = c.lastLayout().depth * (s0.asBar().DepthPercent() / 100.0);
            bar.adjust(0, -depth.y(), depth.x(), 0);
        } else {
            anchored = false;
        }
        if (!anchored) {
            ann.Shape().setTransparent(true);
            continue;
        }
        if (ann.Shape().Transparent())
            continue;
        styleTick(ann, def.TickColour);
        auto &font = ann.Shape().Font();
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
        ann.Shape().setTransparent(true);
        ann.Shape().setLeft(int(x));
        ann.Shape().setTop(int(top));
        font.setSize(kTickSize);
    }
    data.run.CorrectAnswersShown = true;
}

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
    ann.Shape().setTop(int(h * b.Top + (h * b.Height - 32) / 2));
    ann.Shape().setLeft(int(b.Left));
}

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
            const bool high = def.RateHighlight == 1 && c.Series(0).PointValue(0) == top;
            c.Series(0).setPointColor(0, high ? def.RateHighlightColour : def.RateBarColour);
        }
        return;
    }
    auto &c = window.TChart(0);
    if (c.SeriesCount() == 0 || def.RateHighlight != 1)
        return;
    auto &s = c.Series(0);
    double top = 0;
    for (int p = 0; p < s.Count(); ++p)
        top = qMax(top, s.PointValue(p));
    for (int p = 0; p < s.Count(); ++p)
        if (s.PointValue(p) == top)
            s.setPointColor(p, def.RateHighlightColour);
}

}  // namespace tallix::charts
