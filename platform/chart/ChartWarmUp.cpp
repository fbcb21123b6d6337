#include "platform/chart/ChartWarmUp.h"

#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartSeries.h"
#include "platform/chart/PictureBlock.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <iterator>


namespace tallix::chart {

namespace {

// The chart fonts a result chart uses most: the default family, plain and bold, at the usual mark,
// label and title sizes, with digits, percentages and answer letters; every series kind, flat and
// in 3D.
void drawSamples()
{
    QImage picture(480, 360, QImage::Format_ARGB32_Premultiplied);
    const SeriesClass kinds[] = {SeriesClass::Bar, SeriesClass::HorizBar, SeriesClass::Pie, SeriesClass::Donut};
    const int sizes[] = {14, 16, 18, 20, 24};
    int round = 0;
    for (const SeriesClass kind : kinds) {
        for (const bool view3D : {false, true}) {
            const int size = sizes[round % std::size(sizes)];
            ++round;
            ChartModel chart;
            chart.Aspect().setView3D(view3D);
            chart.Legend().setVisible(kind == SeriesClass::Pie);
            const int s = chart.AddSeries(kind);
            ChartSeries &series = chart.Series(s);
            const OleColor colours[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF};
            for (int a = 0; a < 4; ++a)
                series.Add(3 + 2 * a, QStringLiteral("%1: ").arg(a + 1), colours[a]);
            series.Marks().setVisible(true);
            series.Marks().setStyle(int(MarksStyle::LabelPercent));
            series.setPercentFormat(QStringLiteral("0%"));
            chart.Header().Text().Clear();
            chart.Header().Text().Add(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789%:.,"));
            for (const bool bold : {true, false}) {
                for (const int points : {size, sizes[round % std::size(sizes)]}) {
                    series.Marks().Font().setSize(points);
                    series.Marks().Font().setBold(bold);
                    chart.Axis().Bottom().Labels().Font().setSize(points);
                    chart.Axis().Left().Labels().Font().setSize(points);
                    chart.Axis().Bottom().Labels().Font().setBold(bold);
                    picture.fill(Qt::transparent);
                    QPainter p(&picture);
                    ChartRenderer::paint(chart, p, picture.size());
                }
            }
        }
    }
}

// The picture of a chart as large as the largest screen, a projector's full HD at least.
QSize largestChartPicture()
{
    QSize largest(1920, 1080);
    for (const QScreen *screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->size());
    return largest;
}

}  // namespace

void warmUpCharts()
{
    static bool warm = false;
    if (warm)
        return;
    warm = true;
    drawSamples();
    PictureBlock::reserve(largestChartPicture());
}

}  // namespace tallix::chart
