#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

namespace tallix::chart {

class ChartModel;

// A text as a chart (or a graph widget that notes its texts) painted it, in its own pixels.
struct PaintedText
{
    enum class Kind { Title, AxisLabel, AxisTitle, Legend, Mark, Annotation };
    Kind kind = Kind::Mark;
    QString text;
    QRectF rect;  // the drawn text's bounds
    QColor color;  // its ink
    QColor outline;  // the colour of its outline or shadow; invalid when it has none
    int pixelSize = 0;  // the font's height in pixels
    const void *source = nullptr;  // the chart (its ChartModel) or the widget that painted it
    // Axis labels: along a horizontal axis, at this axis value.
    bool horizontal = false;
    double value = 0;
};

// While alive, every text a chart paints on this thread is noted; with leaveOut the texts are not
// drawn, so that a picture shows what lies under them.
class PaintedTextLog
{
public:
    explicit PaintedTextLog(bool leaveOut = false);
    ~PaintedTextLog();
    PaintedTextLog(const PaintedTextLog &) = delete;
    PaintedTextLog &operator=(const PaintedTextLog &) = delete;

    const std::vector<PaintedText> &texts() const { return m_texts; }

    // For the painting: the log of this thread, or nullptr.
    static PaintedTextLog *current();
    bool leavesOut() const { return m_leaveOut; }
    void note(PaintedText text) { m_texts.push_back(std::move(text)); }

private:
    PaintedTextLog *m_outer;
    bool m_leaveOut;
    std::vector<PaintedText> m_texts;
};

// The painting of a widget that draws its texts itself (a graph drawn by hand): while alive, the
// texts noted with notePaintedText() are this widget's. base: the painter's transform when the
// widget's painting began.
class PaintedTextSource
{
public:
    PaintedTextSource(const void *source, const QTransform &base);
    ~PaintedTextSource();
    PaintedTextSource(const PaintedTextSource &) = delete;
    PaintedTextSource &operator=(const PaintedTextSource &) = delete;
};

// Notes a text drawn with the painter's transform now, when a log is open; returns whether the
// text is to be drawn (the log may ask for the texts to be left out).
bool notePaintedText(PaintedText text, const QTransform &now);

namespace detail {

// What the painting draws now: the chart and the kind of the next texts, noted with each.
struct TextRole
{
    TextRole(PaintedText::Kind kind, bool horizontal = false, double value = 0);
    // base: the painter's transform when the chart's painting began.
    TextRole(const ChartModel &chart, const QTransform &base);
    ~TextRole();
    TextRole(const TextRole &) = delete;
    TextRole &operator=(const TextRole &) = delete;
};

// Notes a text drawn with the painter's transform now (when a log is open).
void noteText(PaintedText text, const QTransform &now);

}  // namespace detail

}  // namespace tallix::chart
