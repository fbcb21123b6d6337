#pragma once

#include "platform/chart/ChartModel.h"

#include <QKeyEvent>
#include <QWidget>

namespace tallix::chart {

class TChart;

// Pictures of a chart: files (PNG, JPEG at quality 75, BMP) and the clipboard.
class ChartExport
{
public:
    explicit ChartExport(TChart &chart)
        : m_chart(chart)
    { }
    // The chart drawn at a size (its own size when width or height is 0).
    QImage Picture(int width = 0, int height = 0) const;
    bool SaveToPNGFile(const QString &path, int width = 0, int height = 0) const;
    bool SaveToJPEGFile(const QString &path, int quality = 75, int width = 0, int height = 0) const;
    bool SaveToBitmapFile(const QString &path, int width = 0, int height = 0) const;
    // By the file's extension: ".png", ".jpg"/".jpeg" (quality 75) or ".bmp".
    bool SaveToFile(const QString &path, int width = 0, int height = 0) const;
    // Both put the picture on the clipboard; where the panel has no colour it stays see-through.
    void CopyToClipboardBitmap() const;
    void CopyToClipboardMetafile(bool enhanced = true) const;

private:
    bool save(const QString &path, const QByteArray &format, int quality, int width, int height) const;

    TChart &m_chart;
};

// The chart control: a widget that draws its members with ChartRenderer and raises the
// control's events as signals. Place and size are in pixels.
class TChart
    : public QWidget
    , public ChartModel
{
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int pixels) { move(pixels, y()); }
    void setTop(int pixels) { move(x(), pixels); }
    void setWidth(int pixels) { resize(qMax(0, pixels), height()); }
    void setHeight(int pixels) { resize(width(), qMax(0, pixels)); }
    bool Visible() const { return !isHidden(); }

    // Draws now when shown; lays out (so positions are current) when hidden.
    void Repaint();
    ChartExport &Export() { return m_export; }

    // Pause between the steps of a series animation (milliseconds; tests use 0).
    int animationInterval() const { return m_animationInterval; }
    void setAnimationInterval(int ms) { m_animationInterval = qMax(0, ms); }

    QSize chartSize() const override { return size(); }
    QSize sizeHint() const override { return QSize(640, 480); }

signals:
    void OnAfterDraw();
    // The legend asks for the text of item valueIndex; a handler may replace *legendText.
    void OnGetLegendText(int legendStyle, int valueIndex, QString *legendText);
    void OnKeyDown(int keyCode, int shift);
    void OnKeyUp(int keyCode, int shift);
    void OnMouseDown(int button, int shift, int x, int y);
    void OnMouseUp(int button, int shift, int x, int y);
    void OnMouseMove(int shift, int x, int y);
    void OnClick();
    void OnDblClick();
    void OnClickSeries(int seriesIndex, int valueIndex, int button, int shift, int x, int y);
    void OnClickLegend(int button, int shift, int x, int y);
    void OnClickBackground(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    void chartChanged() override;
    QString legendText(int legendStyle, int index, const QString &proposed) override;
    void runAnimation(SeriesAnimationTool &tool) override;

private:
    void drawStep();
    void followPanel();

    ChartExport m_export{*this};
    int m_animationInterval = 15;
};

// Button and shift codes of the chart events.
int chartButton(Qt::MouseButton button);
int chartShift(Qt::KeyboardModifiers modifiers);
// The Windows virtual-key code of a key press (A = 65, Space = 32, ...).
int chartKeyCode(const QKeyEvent *event);

}  // namespace tallix::chart
