#pragma once

#include "platform/chart/TChart.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace tallix::charts {

// A window that holds a control array of charts (element 0 always) for the chart builder. The
// platform steps the builder asks for (fading, the slide picture behind the charts, top-most
// placement, holding the cursor) are virtual so that each program's window supplies its own.
class ChartWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ChartWindow(QWidget *parent = nullptr);
    ~ChartWindow() override;

    int chartCount() const { return int(m_charts.size()); }
    bool hasChart(int index) const { return index >= 0 && index < chartCount(); }
    // Element index; it must exist (hasChart).
    chart::TChart &TChart(int index) { return *m_charts.at(size_t(index)); }
    // Loads element index (and any missing before it) unless it exists.
    chart::TChart &loadChart(int index);
    // Unloads the last element (never element 0).
    void unloadChart();

    // Growing charts: set by the builder around a series animation.
    bool animating = false;
    int animatingCounter = 0;
    int animatingStepSize = 0;

    // Pause between animation steps for every chart of the window (tests use 0).
    void setAnimationInterval(int ms);

    virtual void FadeWindow(int fromAlpha, int toAlpha, bool show);

    // The picture of the slide show behind the window's charts, and the show's screen rectangle
    // the picture was taken of (pixels); a null picture or an empty rectangle lays nothing.
    void setSlideShowPicture(const QImage &picture, const QRect &showRect);
    const QImage &slideShowPicture() const { return m_slidePicture; }
    QRect slideShowRect() const { return m_showRect; }
    // The part of the slide picture under the whole window, as the last refresh clipped it.
    const QImage &formPicture() const { return m_formPicture; }
    // Lays the part of the slide picture under each chart (only chartNumber when oneChartOnly)
    // as that chart's back image, and the part under the window as the form picture. Each clip
    // keeps to the picture; what lies outside it stays see-through. Nothing when skip is set.
    // The bordered flag is kept for the callers: the client area's real place on the screen
    // already allows for a window border.
    virtual void RefreshChartBackground(bool bordered, bool oneChartOnly, int chartNumber, bool skip);

    // How a cut that reaches past the slide picture is made.
    enum class BackgroundClip {
        // The part on the picture at its place; the rest see-through.
        InPlace,
        // Each chart's cut starts at the picture's edge and is shortened at the far edges; the
        // window's own cut keeps its width and moves left at the right edge. A chart wholly off
        // the picture gets no back image.
        FromEdge,
        // As FromEdge, but a chart's cut that reaches past the right edge keeps its width and
        // moves left, as the window's does; one that cannot (wider than the picture) is refused
        // and the chart keeps the back image it had.
        FromEdgeKeepWidth,
    };
    void setBackgroundClip(BackgroundClip rule) { m_clipRule = rule; }
    BackgroundClip backgroundClip() const { return m_clipRule; }
    virtual void MakeTopMost() { }
    // Keeps the window in front of the others (or lets it go), shown again if it was, and with
    // on raises it.
    void stayOnTop(bool on);
    virtual void GrabCursor() { }

protected:
    // A chart element has just been loaded (its events can be connected here).
    virtual void chartLoaded(int index, chart::TChart &chart)
    {
        Q_UNUSED(index);
        Q_UNUSED(chart);
    }

private:
    QImage clipSlidePicture(const QRect &screenRect) const;
    // The FromEdge cuts, in screen pixels.
    QImage clipChartFromEdge(const QRect &screenRect, bool keepWidth) const;
    QImage clipWindowFromEdge(const QRect &screenRect) const;

    std::vector<chart::TChart *> m_charts;
    int m_animationInterval = 15;
    QImage m_slidePicture;
    QRect m_showRect;
    QImage m_formPicture;
    BackgroundClip m_clipRule = BackgroundClip::InPlace;
};

// Hands a chart element's mouse presses and moves, its drawing done and its legend texts to the
// window's TChart_ handlers, with the element's index.
template<class Window> void ConnectChartHandlers(Window *window, int index, chart::TChart &c)
{
    QObject::connect(&c, &chart::TChart::OnMouseDown, window, [window, index](int button, int shift, int x, int y) {
        window->TChart_MouseDown(index, button, shift, x, y);
    });
    QObject::connect(&c, &chart::TChart::OnMouseMove, window, [window, index](int shift, int x, int y) {
        window->TChart_MouseMove(index, shift, x, y);
    });
    QObject::connect(&c, &chart::TChart::OnAfterDraw, window, [window, index] { window->TChart_AfterDraw(index); });
    QObject::connect(
        &c,
        &chart::TChart::OnGetLegendText,
        window,
        [window, index](int style, int valueIndex, QString *text) {
            window->TChart_GetLegendText(index, style, valueIndex, text);
        },
        Qt::DirectConnection);
}

// True when a top-level window of the program carries one of these names (exact case).
bool IsFormLoaded(const QString &name1, const QString &name2, const QString &name3, const QString &name4);

}  // namespace tallix::charts
