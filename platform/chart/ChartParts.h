#pragma once

#include "platform/chart/ChartTypes.h"

#include <QFont>
#include <QRect>
#include <QString>

namespace tallix::chart {

// Every object of the chart's member tree is a node that reports changes (so the chart redraws)
// and failures (so the caller can see them) to its owner, up to the chart itself.
class ChartNode
{
public:
    explicit ChartNode(ChartNode *parent)
        : m_parent(parent)
    { }
    ChartNode(const ChartNode &) = delete;
    ChartNode &operator=(const ChartNode &) = delete;
    virtual ~ChartNode() = default;

protected:
    virtual void changed()
    {
        if (m_parent)
            m_parent->changed();
    }
    virtual void fail(ChartError error)
    {
        if (m_parent)
            m_parent->fail(error);
    }
    // Brings pixel positions up to date with the members (a layout pass when needed).
    virtual void ensureLayout()
    {
        if (m_parent)
            m_parent->ensureLayout();
    }

    ChartNode *m_parent;
};

// A member with a getter named as the control names it and a setter set<Name>.
#define TALLIX_CHART_PROPERTY(Type, Name, init)                                                              \
public:                                                                                                      \
    Type Name() const                                                                                        \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void set##Name(Type value)                                                                               \
    {                                                                                                        \
        if (m_##Name == value)                                                                               \
            return;                                                                                          \
        m_##Name = value;                                                                                    \
        changed();                                                                                           \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##Name = init;

class ChartShadow : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(64, 64, 64))
    TALLIX_CHART_PROPERTY(int, HorizSize, 0)
    TALLIX_CHART_PROPERTY(int, VertSize, 0)
    TALLIX_CHART_PROPERTY(int, Transparency, 100)  // percent; 100 draws nothing

public:
    OleColor color() const { return m_Color; }
    void setcolor(OleColor value) { setColor(value); }
    bool drawn() const { return m_Visible && m_Transparency < 100 && (m_HorizSize || m_VertSize); }
};

class ChartPen : public ChartNode
{
public:
    explicit ChartPen(ChartNode *parent, bool visible = true, OleColor color = 0, int width = 1)
        : ChartNode(parent)
        , m_Visible(visible)
        , m_Color(color)
        , m_Width(width)
    { }
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(OleColor, Color, 0)
    TALLIX_CHART_PROPERTY(int, Width, 1)
    TALLIX_CHART_PROPERTY(int, Style, 0)  // PenStyle

public:
    // Lowercase spelling used by some callers (`BarPen.color`).
    OleColor color() const { return m_Color; }
    void setcolor(OleColor value) { setColor(value); }
    bool drawn() const
    {
        return m_Visible && m_Width > 0 && m_Style != int(PenStyle::Clear) && m_Color != kNoColor;
    }
};

class ChartBrush : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(OleColor, Color, kNoColor)  // kNoColor: the owner's colour
    TALLIX_CHART_PROPERTY(int, Style, 0)  // BrushStyle
};

class ChartFont : public ChartNode
{
public:
    explicit ChartFont(ChartNode *parent, int size = 10, OleColor color = 0, bool bold = false)
        : ChartNode(parent)
        , m_Size(size)
        , m_Color(color)
        , m_Bold(bold)
    { }
    TALLIX_CHART_PROPERTY(QString, Name, QStringLiteral("Arial"))
    TALLIX_CHART_PROPERTY(int, Size, 10)  // points
    TALLIX_CHART_PROPERTY(OleColor, Color, 0)
    TALLIX_CHART_PROPERTY(bool, Bold, false)
    TALLIX_CHART_PROPERTY(bool, Italic, false)
    TALLIX_CHART_PROPERTY(bool, Underline, false)
    TALLIX_CHART_PROPERTY(bool, StrikeThrough, false)

public:
    OleColor color() const { return m_Color; }
    void setcolor(OleColor value) { setColor(value); }
    // Height in pixels (negative font sizes are the control's way of naming pixel heights).
    int Height() const { return -qRound(m_Size * 96.0 / 72.0); }
    void setHeight(int pixels) { setSize(qMax(1, qRound(qAbs(pixels) * 72.0 / 96.0))); }

    ChartShadow &Shadow() { return m_shadow; }
    const ChartShadow &Shadow() const { return m_shadow; }
    ChartPen &Outline() { return m_outline; }
    const ChartPen &Outline() const { return m_outline; }

    // The font as drawn: sizes are points at 96 pixels per inch, whatever the screen.
    QFont qfont(double scale = 1.0) const;

private:
    ChartShadow m_shadow{this};
    ChartPen m_outline{this, false, 0, 1};
};

class ChartGradient : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, false)
    TALLIX_CHART_PROPERTY(OleColor, StartColor, oleRgb(255, 255, 255))
    TALLIX_CHART_PROPERTY(OleColor, MidColor, kNoColor)
    TALLIX_CHART_PROPERTY(OleColor, EndColor, kNoColor)  // kNoColor: the owner's colour
    TALLIX_CHART_PROPERTY(int, Direction, 0)  // GradientDirection
};

// A rectangle in pixels, as drawn (ShapeBounds).
class ChartBounds
{
public:
    int Left() const { return m_rect.left(); }
    int Top() const { return m_rect.top(); }
    int Right() const { return m_rect.left() + m_rect.width(); }
    int Bottom() const { return m_rect.top() + m_rect.height(); }
    QRect rect() const { return m_rect; }
    void setRect(const QRect &r) { m_rect = r; }

private:
    QRect m_rect;
};

}  // namespace tallix::chart
