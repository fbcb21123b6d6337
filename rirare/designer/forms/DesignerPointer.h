#pragma once

#include "rirare/designer/forms/DesignerScreen.h"

#include <QObject>
#include <QPoint>

class QFrame;
class QLabel;
class QMouseEvent;

namespace tallix::rirare {

// What the pointer asks of the designer window.
class DesignerPointerHost
{
public:
    virtual bool normalView() const = 0;
    // The tool bar, which docks, floats and widens under the pointer.
    virtual QWidget *toolBarWidget() const = 0;
    // Slides a shown tool bar away in Full Screen.
    virtual void popToolBar() = 0;
    // The menus of the chart, the scale, the texts and the indicator at a screen point.
    virtual void chartMenu(QPoint at) = 0;
    virtual void scaleMenu(QPoint at) = 0;
    virtual void textMenu(QPoint at) = 0;
    virtual void indicatorMenu(QPoint at) = 0;
    virtual void editText(QLabel *label) = 0;
    virtual void takeFocus() = 0;
    // Where the docked tool bar's top lies (pixels).
    virtual int barBase() const = 0;

protected:
    ~DesignerPointerHost() = default;
};

// The mouse on the designed screen: the cursor decides at a press between moving and
// resizing; text labels move and widen, the chart moves and resizes, the votes-cast picture
// moves within the window, the scale moves as one block while locked, and the tool bar docks,
// floats and widens in Normal View. Places reach the design at the release.
class DesignerPointer : public QObject
{
public:
    DesignerPointer(DesignerScreen &screen, DesignerPointerHost &window, QObject *parent = nullptr);

    // Watches an element (made again with each build of the scale).
    void watch(QWidget *element);

    // The move step: the element under the pointer at X, Y (twips inside it) with the left
    // button (button 1) and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
    void DoBoxPosition(double x, double y, int button, int shift);
    // The arrow keys: dx, dy of -1, 0 or 1 steps.
    void nudge(int dx, int dy, bool ctrlOrAlt);

    Qt::CursorShape cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape shape);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { None, Text, Scale, Chart, VotesCast, Indicator, ToolBar };
    Kind kindOf(QObject *object) const;
    void press(QWidget *element, Kind kind, QMouseEvent *event);
    void move(QWidget *element, Kind kind, QMouseEvent *event);
    void release(QWidget *element, Kind kind);
    void moveText(QLabel *label, double x, double y, int button, int shift);
    void moveChart(double x, double y, int button, int shift);
    void moveVotesCast(double x, double y, int button);
    void moveToolBar(double x, double y, int button);
    QString familyOf(const QWidget *element) const;
    ScreenRect storedRect(const QWidget *element) const;

    DesignerScreen &m_screen;
    DesignerState &m_state;
    DesignerPointerHost &m_window;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};

}  // namespace tallix::rirare
