#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

// The matrix graph's elements: families of like labels, lines and shapes that share a name and
// are told apart by an index. Element 0 of a family is a template laid out with the window;
// the drawing loads elements 1, 2, ... as copies of it and unloads them before the next drawing.
// Positions are twips, 15 to a pixel.
namespace tallix::rirare {

inline constexpr double kTwipsPerPixel = 15;

enum class ElementKind { Label, Line, Shape, Picture };

// Fill styles of shapes: 0 solid, 1 transparent, 2 horizontal, 3 vertical, 4 upward diagonal,
// 5 downward diagonal, 6 cross, 7 diagonal cross.
Qt::BrushStyle fillPattern(int style);
// A colour value of the process files (red in the low byte).
QColor processColour(qint32 colour);

struct GraphElement
{
    ElementKind kind = ElementKind::Label;
    QString family;
    int index = 0;

    // Labels, shapes and pictures.
    double left = 0, top = 0, width = 0, height = 0;
    // Lines: from (x1, y1) to (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    QString caption;
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 8.25;
    bool bold = false, italic = false, strikethrough = false, underline = false;
    qint32 foreColour = 0;
    qint32 backColour = 0xFFFFFF;
    bool opaque = false;  // a label's or shape's background is painted
    bool bordered = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false;
    bool wordWrap = false;

    bool circle = false;  // a shape: circle, else rectangle
    qint32 fillColour = 0;
    int fillStyle = 1;
    qint32 borderColour = 0;
    double borderWidth = 1;  // pixels

    QImage picture;

    QString tag;
    QString tooltip;
    bool visible = false;
    qint64 z = 0;

    QRectF rect() const { return {left, top, width, height}; }
    QPointF centre() const { return rect().center(); }
};

class GraphScene
{
public:
    // A family with its template.
    GraphElement &addFamily(const QString &family, ElementKind kind);
    bool hasFamily(const QString &family) const { return m_families.contains(family); }

    // Element i of the family; element 0 of a missing family is an empty label.
    GraphElement &at(const QString &family, int i = 0);
    const GraphElement &at(const QString &family, int i = 0) const;
    // Elements 0 .. count-1.
    int count(const QString &family) const;
    QList<GraphElement> &elements(const QString &family) { return m_families[family]; }
    const QList<GraphElement> elements(const QString &family) const { return m_families.value(family); }
    // Element count() loaded as a hidden copy of element 0.
    GraphElement &load(const QString &family);
    // Elements 1 up unloaded.
    void unloadRunTime(const QString &family);

    void bringToFront(GraphElement &element) { element.z = ++m_top; }
    void sendToBack(GraphElement &element) { element.z = --m_bottom; }

    // The label's font at its size in twips: one point is 20 twips.
    static QFont font(const GraphElement &element);
    static QFont font(const QString &name, double size, bool bold, bool italic);
    // The width and height of a text in twips.
    static double textWidth(const QFont &font, const QString &text);
    static double textHeight(const QFont &font);
    // A font size in points raised, where it is smaller, to the 2% of the graph's height (twips)
    // that a text needs to read from the back of a room.
    static double readableSize(double points, double heightTwips);
    // An auto-sized label: its size follows its caption (wrapped at its width when it wraps).
    static void autoSize(GraphElement &element);

    // Lines painted on the window surface, turned to read upwards (the vertical axis title).
    struct SurfaceText
    {
        QString text;
        QFont font;
        qint32 colour = 0;
        double x = 0, y = 0;  // start of the baseline's left end, twips
        double width = 0, height = 0;  // the line as measured
    };
    QList<SurfaceText> surface;

    // Every visible element in painting order (lowest first).
    QList<const GraphElement *> paintingOrder() const;
    // backdrop: the window's background in pixels. The scales, titles and captions that would not
    // read on it stand on a plate.
    void paint(QPainter &painter, const QImage &backdrop = {}) const;

    QStringList families() const { return m_families.keys(); }

    // How many runs of elements the last paint took from kept pictures and drew anew.
    struct RunCounts
    {
        int reused = 0;
        int drawn = 0;
    };
    RunCounts lastRunCounts() const { return m_runs.last; }

private:
    void paintElement(QPainter &painter, const GraphElement &e, const QImage &backdrop) const;
    // A long run of elements of one family (labels with their shadows) paints from a picture,
    // drawn once while the run stays as it was: its content's key and its device pixels.
    struct RunPlan
    {
        size_t key = 0;
        QRect rect;
        qsizetype from = 0, to = 0;
    };
    std::optional<RunPlan> planRun(QPainter &painter, const QList<const GraphElement *> &order, qsizetype from,
        qsizetype to, const QImage &backdrop) const;
    // Paints runs that follow one another from their pictures, as one picture while they stay.
    void paintPictures(QPainter &painter, const QList<const GraphElement *> &order, const QList<RunPlan> &runs,
        const QImage &backdrop) const;

    // The pictures painted lately, each at device pixels with its content's key.
    struct RunPicture
    {
        size_t key = 0;
        QRect rect;
        QImage image;
        quint64 usedAt = 0;
    };
    struct RunPictures
    {
        QList<RunPicture> pictures;
        quint64 paints = 0;
        RunCounts last;
    };
    RunPicture *keptPicture(size_t key, const QRect &rect) const;
    // A new picture of the rectangle, painted in device pixels, kept in place of the oldest.
    RunPicture &keepPicture(
        size_t key, const QRect &rect, qreal ratio, const std::function<void(QPainter &)> &paint) const;
    mutable RunPictures m_runs;

    QHash<QString, QList<GraphElement>> m_families;
    qint64 m_top = 0;
    qint64 m_bottom = 0;
};

}  // namespace tallix::rirare
