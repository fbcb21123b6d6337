/*
 * Manages a growing row of charts in one window and cuts the backgrounds that make them blend into
 * a slide show. setSlideShowPicture only stores the picture and its screen rectangle;
 * RefreshChartBackground then converts screen positions to picture pixels and hands out the cuts
 * according to the clip rule. The cuts are not renewed here when a chart or the window moves, so a
 * refresh has to follow. The charts are kept as plain pointers, in index order.
 */
#include "charts/ChartWindow.h"

#include <QApplication>
#include <QPainter>

namespace tallix::charts {

namespace {

// A part of the picture; the whole of it is shared, not copied.
QImage pictureArea(const QImage &picture, const QRect &area)
{
    return area == picture.rect() ? picture : picture.copy(area);
}

}  // namespace

ChartWindow::ChartWindow(QWidget *parent)
    : QWidget(parent)
{
    // During construction the virtual chartLoaded resolves to this class's own version, so a
    // derived window's override is not called for element 0.
    loadChart(0);
}

ChartWindow::~ChartWindow() = default;

chart::TChart &ChartWindow::loadChart(int index)
{
    // Gaps are filled in order: asking for 3 when only element 0 exists creates 1, 2 and 3. An
    // existing index creates nothing.
    while (chartCount() <= index) {
        auto *c = new chart::TChart(this);
        c->setObjectName(QStringLiteral("TChart"));
        c->setProperty("Index", chartCount());
        c->setAnimationInterval(m_animationInterval);
        c->resize(size());
        // As the chart windows are designed: no legend and no axes until a chart asks for them
        // (the builders show the answer axis; the marks give the values).
        c->Legend().setVisible(false);
        c->Axis().Left().setVisible(false);
        c->Axis().Bottom().setVisible(false);
        if (chartCount() > 0)
            c->hide();
        m_charts.push_back(c);
        // The hook runs once the chart is in the list, so an override can already reach it through
        // TChart(index).
        chartLoaded(chartCount() - 1, *c);
    }
    return TChart(index);
}

void ChartWindow::unloadChart()
{
    if (m_charts.size() <= 1)
        return;
    chart::TChart *c = m_charts.back();
    // The pointer leaves the list before the chart is deleted, so nothing run by the deletion can
    // find it there.
    m_charts.pop_back();
    delete c;
}

void ChartWindow::setAnimationInterval(int ms)
{
    // Remembered as well as applied, because loadChart gives the value to charts created later.
    m_animationInterval = ms;
    for (auto *c : m_charts)
        c->setAnimationInterval(ms);
}

void ChartWindow::FadeWindow(int, int toAlpha, bool show)
{
    // This base version goes straight to the end value without steps and ignores the starting
    // alpha; 255 is opaque and 0 invisible.
    setWindowOpacity(toAlpha / 255.0);
    if (show)
        this->show();
}

void ChartWindow::setSlideShowPicture(const QImage &picture, const QRect &showRect)
{
    m_slidePicture = picture;
    m_showRect = showRect;
}

QImage ChartWindow::clipSlidePicture(const QRect &screenRect) const
{
    // The scale turns screen pixels into picture pixels. A picture 1920 wide taken of a 960 wide
    // rectangle gives 2, so a chart 100 pixels in and 300 wide is cut at 200 with width 600. The
    // rectangle must not be empty, which RefreshChartBackground checks first.
    const double sx = double(m_slidePicture.width()) / m_showRect.width();
    const double sy = double(m_slidePicture.height()) / m_showRect.height();
    const QPoint at = screenRect.topLeft() - m_showRect.topLeft();
    const QRect source(qRound(at.x() * sx),
        qRound(at.y() * sy),
        qMax(1, qRound(screenRect.width() * sx)),
        qMax(1, qRound(screenRect.height() * sy)));
    const QRect inside = source.intersected(m_slidePicture.rect());
    if (inside == source)
        return pictureArea(m_slidePicture, source);
    // Partly off the picture: the part on it at its place, the rest see-through.
    QImage clip(source.size(), QImage::Format_ARGB32_Premultiplied);
    clip.fill(Qt::transparent);
    if (!inside.isEmpty()) {
        QPainter p(&clip);
        // The offset keeps the part in its place: for a source starting at -50 the picture is
        // drawn from column 50 of the clip.
        p.drawImage(inside.topLeft() - source.topLeft(), m_slidePicture, inside);
    }
    return clip;
}

QImage ChartWindow::clipChartFromEdge(const QRect &screenRect, bool keepWidth) const
{
    const double sx = double(m_slidePicture.width()) / m_showRect.width();
    const double sy = double(m_slidePicture.height()) / m_showRect.height();
    const int W = m_slidePicture.width();
    const int H = m_slidePicture.height();
    const QPoint at = screenRect.topLeft() - m_showRect.topLeft();
    // Only the start is clamped; a chart reaching past the left edge still takes its full width,
    // counted from column 0.
    int x = qBound(0, qRound(at.x() * sx), W);
    const int y = qBound(0, qRound(at.y() * sy), H);
    int w = qMax(1, qRound(screenRect.width() * sx));
    int h = qMax(1, qRound(screenRect.height() * sy));
    // With a picture 1000 wide, a cut of 300 at 800 either moves left to 700 or, without
    // keepWidth, shrinks to 200. The height is shortened in both cases.
    if (x + w > W && keepWidth) {
        if (W - w < 0)
            return QImage();
        x = W - w;
    } else if (x + w > W) {
        w = W - x;
    }
    if (y + h > H)
        h = H - y;
    if (w <= 0 || h <= 0)
        return QImage();
    return pictureArea(m_slidePicture, QRect(x, y, w, h));
}

QImage ChartWindow::clipWindowFromEdge(const QRect &screenRect) const
{
    const double sx = double(m_slidePicture.width()) / m_showRect.width();
    const double sy = double(m_slidePicture.height()) / m_showRect.height();
    const int W = m_slidePicture.width();
    const int H = m_slidePicture.height();
    const QPoint at = screenRect.topLeft() - m_showRect.topLeft();
    // Limiting the width to the picture first means that the later move to W - w cannot go below
    // 0.
    const int w = qMin(W, qMax(1, qRound(screenRect.width() * sx)));
    int h = qMax(1, qRound(screenRect.height() * sy));
    int x = qMax(0, qRound(at.x() * sx));
    const int y = qBound(0, qRound(at.y() * sy), H);
    if (y + h > H)
        h = H - y;
    // At the right edge the cut keeps its width and moves left.
    if (x + w > W)
        x = W - w;
    if (h <= 0)
        return QImage();
    return pictureArea(m_slidePicture, QRect(x, y, w, h));
}

void ChartWindow::RefreshChartBackground(bool, bool oneChartOnly, int chartNumber, bool skip)
{
    // Without a picture or a rectangle the scales cannot be computed, so the images from an
    // earlier refresh stay as they are.
    if (m_slidePicture.isNull() || m_showRect.isEmpty())
        return;
    const bool keepWidth = m_clipRule == BackgroundClip::FromEdgeKeepWidth;
    const bool fromEdge = m_clipRule == BackgroundClip::FromEdge || keepWidth;
    const QPoint windowAt = mapToGlobal(QPoint(0, 0));
    if (!skip) {
        for (int k = 0; k < chartCount(); ++k) {
            if (oneChartOnly && k != chartNumber)
                continue;
            auto &c = TChart(k);
            if (c.width() <= 0 || c.height() <= 0)
                continue;
            if (fromEdge) {
                // A chart above or left of the window takes its cut from the window's edge.
                const QPoint onScreen(windowAt.x() + qMax(0, c.x()), windowAt.y() + qMax(0, c.y()));
                const QImage cut = clipChartFromEdge(QRect(onScreen, c.size()), keepWidth);
                if (!cut.isNull() || !keepWidth)
                    c.Panel().setBackImage(cut);
                continue;
            }
            const QRect onScreen(c.mapToGlobal(QPoint(0, 0)), c.size());
            c.Panel().setBackImage(clipSlidePicture(onScreen));
        }
    }
    // The form picture is renewed whatever skip and oneChartOnly say; those two limit only the
    // charts' back images.
    if (width() > 0 && height() > 0) {
        const QRect onScreen(windowAt, size());
        m_formPicture = fromEdge ? clipWindowFromEdge(onScreen) : clipSlidePicture(onScreen);
    }
}

void ChartWindow::stayOnTop(bool on)
{
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != on) {
        // Qt hides a window when its flags change, so visibility is read beforehand and restored
        // after. The flags are touched only when the state differs, which avoids that hiding on
        // repeated calls.
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            show();
    }
    if (on)
        raise();
}

bool IsFormLoaded(const QString &name1, const QString &name2, const QString &name3, const QString &name4)
{
    const auto forms = QApplication::topLevelWidgets();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        const QString name = (*it)->objectName();
        // Callers may pass empty names for unused places; without this test those would match any
        // unnamed window.
        if (name.isEmpty())
            continue;
        if (name == name1 || name == name2 || name == name3 || name == name4)
            return true;
    }
    return false;
}

}  // namespace tallix::charts
