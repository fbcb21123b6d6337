/*
 * Puts the chart model on screen as a Qt widget, turns Qt's input events into the chart's own
 * signals, and exports pictures to files and the clipboard. Painting and export both go through
 * ChartRenderer::picture(), so a file shows what the window would at that size. Model changes come
 * in through chartChanged(), which schedules a repaint, and each paint ends by raising
 * OnAfterDraw. A series animation runs its own loop here, drawing steps and processing events
 * until it ends.
 */
#include "platform/chart/TChart.h"

#include "platform/chart/ChartRenderer.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

namespace tallix::chart {

// Buttons other than these three, such as back and forward, are reported as 0.
int chartButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return int(MouseButton::Left);
    case Qt::RightButton:
        return int(MouseButton::Right);
    case Qt::MiddleButton:
        return int(MouseButton::Middle);
    default:
        return 0;
    }
}

int chartShift(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftShift;
    if (modifiers & Qt::AltModifier)
        shift |= kShiftAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= kShiftCtrl;
    return shift;
}

QImage ChartExport::Picture(int width, int height) const
{
    // Both sides must be positive; if either is not, the chart's own size is used for both.
    const QSize size = (width > 0 && height > 0) ? QSize(width, height) : m_chart.size();
    return ChartRenderer::picture(m_chart, size);
}

// The common path of the file exports. QSaveFile writes to a temporary file and replaces the
// target only in commit(), so a failed export leaves an existing file as it was. A negative
// quality keeps the writer's default.
bool ChartExport::save(
    const QString &path, const QByteArray &format, int quality, int width, int height) const
{
    QImage image = Picture(width, height);
    if (format != "png") {
        // Formats without transparency: see-through parts become white, as on a slide.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        // Painting has to end before the image is shared by the assignment below.
        p.end();
        image = flat;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ChartExport::SaveToPNGFile(const QString &path, int width, int height) const
{
    return save(path, "png", -1, width, height);
}

bool ChartExport::SaveToJPEGFile(const QString &path, int quality, int width, int height) const
{
    return save(path, "jpeg", qBound(0, quality, 100), width, height);
}

bool ChartExport::SaveToBitmapFile(const QString &path, int width, int height) const
{
    return save(path, "bmp", -1, width, height);
}

bool ChartExport::SaveToFile(const QString &path, int width, int height) const
{
    // Lower-casing makes "Chart.JPG" a JPEG; an unknown or missing extension gives PNG data under
    // the name as it stands.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"jpg" || ext == u"jpeg")
        return SaveToJPEGFile(path, 75, width, height);
    if (ext == u"bmp")
        return SaveToBitmapFile(path, width, height);
    return SaveToPNGFile(path, width, height);
}

void ChartExport::CopyToClipboardBitmap() const
{
    CopyToClipboardMetafile(false);
}

// The argument is ignored: both clipboard calls deliver the same bitmap, once as image data and
// once as PNG bytes.
void ChartExport::CopyToClipboardMetafile(bool) const
{
    const QImage image = Picture();
    auto *mime = new QMimeData;
    // A copy of its own: the clipboard may keep it long after, and the chart's picture memory is
    // then free for the next chart.
    mime->setImageData(image.copy());
    // PNG as well, so that receivers keep the see-through background.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    mime->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of the data; without a clipboard it must be deleted here.
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->setMimeData(mime);
    else
        delete mime;
}

TChart::TChart(QWidget *parent)
    : QWidget(parent)
{
    // Key events reach the widget only when it can take the focus, and mouse tracking makes moves
    // arrive with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground, false);
    followPanel();
}

TChart::~TChart() = default;

// A hidden chart is only laid out, and unlike drawStep() this does not raise OnAfterDraw for it.
void TChart::Repaint()
{
    if (isVisible())
        repaint();
    else
        ensureLayout();
}

void TChart::paintEvent(QPaintEvent *)
{
    // Drawn on a picture first, so that each text can see what it stands on.
    const QImage picture = ChartRenderer::picture(*this, size());
    QPainter p(this);
    p.drawImage(0, 0, picture);
    // The painter is closed first so that handlers do not run while it is active on the widget.
    // They still run inside the paint event, so they must not call Repaint().
    p.end();
    emit OnAfterDraw();
}

void TChart::resizeEvent(QResizeEvent *event)
{
    setChartSize(size());
    QWidget::resizeEvent(event);
}

// Raises OnMouseDown, then exactly one of the series, legend or background clicks. These come on
// the press, while OnClick waits for the release.
void TChart::mousePressEvent(QMouseEvent *event)
{
    const int button = chartButton(event->button());
    const int shift = chartShift(event->modifiers());
    const QPoint pos = event->position().toPoint();
    emit OnMouseDown(button, shift, pos.x(), pos.y());
    // Going from the last series down, the one added later wins where two lie under the pointer.
    for (int s = SeriesCount() - 1; s >= 0; --s) {
        ChartSeries &series = Series(s);
        if (!series.Active())
            continue;
        const int point = series.Clicked(pos.x(), pos.y());
        if (point >= 0) {
            emit OnClickSeries(s, point, button, shift, pos.x(), pos.y());
            return;
        }
    }
    if (Legend().Visible() && Legend().Clicked(pos.x(), pos.y()) >= 0) {
        emit OnClickLegend(button, shift, pos.x(), pos.y());
        return;
    }
    emit OnClickBackground(button, shift, pos.x(), pos.y());
}

void TChart::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseUp(chartButton(event->button()), chartShift(event->modifiers()), pos.x(), pos.y());
    // Qt sends the release to the widget that was pressed even when the pointer has left it; such
    // a release is no click.
    if (rect().contains(pos))
        emit OnClick();
}

void TChart::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(chartShift(event->modifiers()), pos.x(), pos.y());
}

// The base class is not called, since it would treat the second press as a plain one and raise
// OnMouseDown and a click signal again.
void TChart::mouseDoubleClickEvent(QMouseEvent *)
{
    emit OnDblClick();
}

int chartKeyCode(const QKeyEvent *event)
{
    int code = windowsKeyCode(event->key());
    // Keys missing from the table are reported by their first typed character, upper-cased and
    // only within ASCII; anything else stays 0.
    if (code == 0 && !event->text().isEmpty()) {
        const QChar c = event->text().at(0).toUpper();
        if (c.unicode() < 128)
            code = c.unicode();
    }
    return code;
}

// The event stays accepted, so the key does not travel on to the parent widget. Auto-repeat raises
// the signal again each time.
void TChart::keyPressEvent(QKeyEvent *event)
{
    emit OnKeyDown(chartKeyCode(event), chartShift(event->modifiers()));
}

void TChart::keyReleaseEvent(QKeyEvent *event)
{
    emit OnKeyUp(chartKeyCode(event), chartShift(event->modifiers()));
}

void TChart::followPanel()
{
    // A chart on an opaque panel paints every pixel of itself: the window under it need not
    // fill that part of its background first.
    const bool opaque = Panel().opaque();
    // The attribute must also be cleared when the panel turns see-through, or Qt would no longer
    // fill the background behind it.
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TChart::chartChanged()
{
    // update() merges requests, so a run of property changes costs one paint.
    followPanel();
    update();
}

QString TChart::legendText(int legendStyle, int index, const QString &proposed)
{
    QString text = proposed;
    // The handler writes into a local variable, so it must be connected directly; a queued one
    // would run after the variable is gone.
    emit OnGetLegendText(legendStyle, index, &text);
    return text;
}

void TChart::drawStep()
{
    if (isVisible()) {
        repaint();  // raises after-draw
    } else {
        ensureLayout();
        emit OnAfterDraw();
    }
}

// Blocks its caller until the animation is over, while user input and its signals are still
// handled between steps. The tool is read only before the loop, so later changes to its settings
// do not affect this run.
void TChart::runAnimation(SeriesAnimationTool &tool)
{
    ChartSeries *series = tool.Series();
    const int steps = qMax(1, qRound(tool.Steps()));
    const int every = qMax(1, tool.DrawEvery());
    QElapsedTimer clock;
    for (int k = 0; k <= steps; ++k) {
        // The chart may be closed while the series grows.
        if (indexOf(series) < 0)
            break;
        setAnimation(series, double(k) / steps);
        // With 10 steps and DrawEvery 3, steps 0, 3, 6, 9 and 10 are drawn; the last is always
        // included so that the series ends at full size.
        if (k % every != 0 && k != steps)
            continue;
        // Started before drawing, so the time spent drawing counts towards the pause. The loop
        // below handles events at least once, even with an interval of 0.
        clock.start();
        drawStep();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        } while (clock.elapsed() < m_animationInterval);
    }
    // Reached after an early break too: the animation state is cleared and the chart drawn once
    // more without it.
    setAnimation(nullptr, 1.0);
    drawStep();
}

}  // namespace tallix::chart
