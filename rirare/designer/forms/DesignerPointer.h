#pragma once

#include "rirare/designer/forms/DesignerScreen.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QFrame;
class QLabel;
class QMouseEvent;

namespace tallix::rirare {

// The mouse on the designed screen: the cursor decides at a press between moving and
// resizing; text labels move and widen, the chart moves and resizes, the votes-cast picture
// moves within the window, the scale moves as one block while locked, and the tool bar docks,
// floats and widens in Normal View. Places reach the design at the release.
class DesignerPointer : public QObject
{
public:
    struct Window
    {
        std::function<bool()> normalView;
        QWidget *toolBar = nullptr;
        std::function<void()> popToolBar;  // slides a shown tool bar away in Full Screen
        std::function<void(QPoint)> chartMenu;
        std::function<void(QPoint)> scaleMenu;
        std::function<void(QPoint)> textMenu;
        std::function<void(QPoint)> indicatorMenu;
        std::function<void(QLabel *)> editText;
        std::function<void()> takeFocus;
        std::function<int()> barBase;  // where the docked tool bar's top lies (pixels)
    };

    DesignerPointer(DesignerScreen &screen, Window window, QObject *parent = nullptr);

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
    Window m_window;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};

}  // namespace tallix::rirare
