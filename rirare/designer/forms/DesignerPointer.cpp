/*
 * Turns mouse events on the designer's texts, scale labels, chart, votes-cast picture and tool bar
 * into moves and resizes. An event filter sorts the watched widget into a kind and hands the event
 * to press, move or release. Press records the grab point, a move without a button picks the
 * cursor, and a move with the left button held reads that cursor to tell moving from resizing.
 * Positions are worked out in twips and turned into pixels only for the widgets. Release writes
 * the resulting places into the design, and nudge moves the current element by steps without the
 * mouse.
 */
#include "rirare/designer/forms/DesignerPointer.h"

#include "common/Val.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace tallix::rirare {
namespace {

// Compares the whole set of held buttons, as a move event carries no single button of its own.
// Left and right held together give 4, just like the middle button, and so count as no drag.
int buttonOf(const QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton)
        return 1;
    if (event->buttons() == Qt::RightButton)
        return 2;
    return event->buttons() == Qt::NoButton ? 0 : 4;
}

// The bits add up, so Shift with Ctrl gives 3. A test for shift == 1 therefore means Shift alone.
int shiftOf(const QMouseEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

DesignerPointer::DesignerPointer(DesignerScreen &screen, DesignerPointerHost &window, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_state(screen.state)
    , m_window(window)
{
}

void DesignerPointer::watch(QWidget *element)
{
    if (!element)
        return;
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not be
    // chosen before the press.
    element->setMouseTracking(true);
    element->installEventFilter(this);
}

void DesignerPointer::setCursor(Qt::CursorShape shape)
{
    // The shape is more than decoration: later moves read m_cursor as the current mode, so it
    // should change only through here, where the window's cursor changes with it.
    m_cursor = shape;
    m_screen.canvas->window()->setCursor(shape);
}

// Compares with the elements the screen holds at this moment, so a scale label that has since been
// replaced gives None and its events pass through untouched.
DesignerPointer::Kind DesignerPointer::kindOf(QObject *object) const
{
    const DesignerScreen &s = m_screen;
    if (object == s.img_chart)
        return Kind::Chart;
    if (object == s.Img_VC)
        return Kind::VotesCast;
    if (object == s.labelAverageScore)
        return Kind::Indicator;
    if (object == m_window.toolBarWidget())
        return Kind::ToolBar;
    for (QLabel *label : s.voting.lbl_Criteria)
        if (object == label)
            return Kind::Scale;
    if (object == s.voting.lbl_Risk || object == s.voting.lbl_Assessment || object == s.lbl_PCAPrompt
        || object == s.lbl_PCAItem[0] || object == s.lbl_PCAItem[1])
        return Kind::Text;
    return Kind::None;
}

// Returning true ends the event here, so neither the widget nor its parent handles it again. Other
// event types, such as painting, go on as usual.
bool DesignerPointer::eventFilter(QObject *watched, QEvent *event)
{
    const Kind kind = kindOf(watched);
    if (kind == Kind::None)
        return false;
    auto *element = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(element, kind, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        move(element, kind, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        release(element, kind);
        return true;
    // Qt sends this in place of the second press, so press does not run again and the current
    // scale point is set here before editing starts. The lbl_Risk and lbl_PCAItem labels take the
    // double click without opening an editor.
    case QEvent::MouseButtonDblClick:
        if (kind == Kind::Text || kind == Kind::Scale) {
            auto *label = static_cast<QLabel *>(element);
            if (kind == Kind::Scale)
                m_state.currentScalePoint = int(m_screen.voting.lbl_Criteria.indexOf(label));
            if (kind == Kind::Scale || label == m_screen.voting.lbl_Assessment || label == m_screen.lbl_PCAPrompt)
                m_window.editText(label);
        }
        return true;
    default:
        return false;
    }
}

void DesignerPointer::press(QWidget *element, Kind kind, QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool right = event->button() == Qt::RightButton;
    const QPoint global = event->globalPosition().toPoint();
    switch (kind) {
    case Kind::Text:
    case Kind::Scale: {
        auto *label = static_cast<QLabel *>(element);
        if (kind == Kind::Scale) {
            // The scale comes to the front as a whole, so no label of it stays hidden behind
            // another element.
            for (QLabel *each : m_screen.voting.lbl_Criteria)
                each->raise();
            const int index = int(m_screen.voting.lbl_Criteria.indexOf(label));
            m_state.currentScalePoint = index;
            m_state.selectedScalePoint = index;
        } else {
            label->raise();
        }
        m_screen.currentLabel = label;
        break;
    }
    case Kind::Chart:
    case Kind::VotesCast:
        element->raise();
        break;
    case Kind::Indicator:
        // The indicator cannot be dragged, so it returns before a grab point is recorded.
        if (right)
            m_window.indicatorMenu(global);
        return;
    case Kind::ToolBar:
        // The tool bar can be taken hold of only in Normal View.
        if (!m_window.normalView())
            return;
        m_screen.movingElement = element;
        m_window.takeFocus();
        break;
    case Kind::None:
        return;
    }
    // The grab point is the pointer's place inside the element, in whole twips. It is stored
    // before a menu opens, because the chart menu finds the bar under the pointer from it.
    m_state.grabX = double(roundHalfEven(m_screen.tw(at.x())));
    m_state.grabY = double(roundHalfEven(m_screen.tw(at.y(), true)));
    if (!right)
        return;
    // The arrow stands for neither moving nor resizing, so a text, scale label or chart cannot be
    // dragged after the menu until a move without the left button picks a new shape.
    setCursor(Qt::ArrowCursor);
    if (kind == Kind::Scale)
        m_window.scaleMenu(global);
    else if (kind == Kind::Text)
        m_window.textMenu(global);
    else if (kind == Kind::Chart)
        m_window.chartMenu(global);
}

void DesignerPointer::move(QWidget *element, Kind kind, QMouseEvent *event)
{
    const QPointF at = event->position();
    const double x = m_screen.tw(qRound(at.x()));
    const double y = m_screen.tw(qRound(at.y()), true);
    const int button = buttonOf(event);
    const int shift = shiftOf(event);
    switch (kind) {
    case Kind::Text:
    case Kind::Scale:
        moveText(static_cast<QLabel *>(element), x, y, button, shift);
        break;
    case Kind::Chart:
        moveChart(x, y, button, shift);
        break;
    case Kind::VotesCast:
        moveVotesCast(x, y, button);
        break;
    case Kind::Indicator:
        setCursor(Qt::ArrowCursor);
        break;
    case Kind::ToolBar:
        moveToolBar(x, y, button);
        break;
    case Kind::None:
        break;
    }
}

void DesignerPointer::moveText(QLabel *label, double x, double y, int button, int shift)
{
    // Turns away a nested call while a step is still changing widgets. The flag is set only after
    // the early returns, so each path that sets it also clears it.
    if (m_state.labelMoveBusy)
        return;
    const double w = m_screen.tw(m_screen.canvas->width());
    // Stops the step once the pointer is within 250 twips of the canvas's right edge: on a canvas
    // 15000 wide, a label at 12000 accepts x up to 2750.
    if (m_screen.tw(label->x()) + x > w - 250)
        return;
    m_state.labelMoveBusy = true;
    const bool normal = m_window.normalView();
    if (!normal && m_window.toolBarWidget() && m_window.toolBarWidget()->isVisible())
        m_window.popToolBar();
    const double width = m_screen.tw(label->width());
    if (button != 1) {
        // The right tenth of the label widens it and the rest moves it: with a width of 3000, x
        // above 2700 gives the widening cursor. The shape stays fixed while the left button is
        // held, so a drag cannot change from one to the other.
        setCursor(x > 0.9 * width ? Qt::SizeHorCursor : Qt::SizeAllCursor);
    } else if (m_cursor == Qt::SizeHorCursor && x > 100) {
        const double left = m_screen.tw(label->x());
        const double newWidth = labelResizeWidth(left, x, width, m_state.snapToGrid, m_state.gridStep);
        const int pixels = std::max(1, m_screen.px(newWidth));
        // The height follows the text as it wraps at the new width, and neither side drops below
        // one pixel.
        label->resize(pixels, std::max(1, label->heightForWidth(pixels)));
        m_screen.initBorderPositions(false, familyOf(label));
    } else if (m_cursor == Qt::SizeAllCursor) {
        m_screen.movingElement = label;
        DoBoxPosition(x, y, button, shift);
    }
    m_state.labelMoveBusy = false;
}

void DesignerPointer::moveChart(double x, double y, int button, int shift)
{
    if (m_state.labelMoveBusy)
        return;
    QLabel *chart = m_screen.img_chart;
    const double w = m_screen.tw(m_screen.canvas->width());
    if (m_screen.tw(chart->x()) + x > w - 250)
        return;
    m_state.labelMoveBusy = true;
    const double width = m_screen.tw(chart->width());
    const double height = m_screen.tw(chart->height(), true);
    if (button != 1) {
        // The last tenth on each side resizes, and where both meet the corner does: on a chart of
        // 5000 by 3000, x 4600 with y 2800 lies past 4500 and 2700 and gives the diagonal cursor.
        const bool right = x > 0.9 * width;
        const bool bottom = y > 0.9 * height;
        setCursor(right && bottom ? Qt::SizeFDiagCursor
                : bottom          ? Qt::SizeVerCursor
                : right           ? Qt::SizeHorCursor
                                  : Qt::SizeAllCursor);
    }
    if (button == 1 && m_cursor != Qt::SizeAllCursor) {
        AssessmentScreen &d = m_screen.design();
        const bool across = m_cursor == Qt::SizeHorCursor || m_cursor == Qt::SizeFDiagCursor;
        const bool down = m_cursor == Qt::SizeVerCursor || m_cursor == Qt::SizeFDiagCursor;
        // Either extent may come back empty, and that side then keeps its size. At the corner, one
        // empty extent holds back both sides, so width and height change together or not at all.
        const std::optional<double> newWidth = chartResizeExtent(x, 2500, m_state.snapToGrid, m_state.gridStep);
        const std::optional<double> newHeight = chartResizeExtent(y, 1600, m_state.snapToGrid, m_state.gridStep);
        const bool both = m_cursor == Qt::SizeFDiagCursor;
        if (across && newWidth && (!both || newHeight)) {
            chart->resize(std::max(1, m_screen.px(*newWidth)), chart->height());
            d.chartRect.width = float(*newWidth);
        }
        if (down && newHeight && (!both || newWidth)) {
            chart->resize(chart->width(), std::max(1, m_screen.px(*newHeight, true)));
            d.chartRect.height = float(*newHeight);
        }
        // Positions the graph on every twelfth resize step rather than on each one: the count
        // climbs from 0 to 11, the next step redraws, and -1 plus the increment below brings it
        // back to 0.
        if (m_state.resizeRedrawCount > 10) {
            m_screen.positionGraph();
            m_state.resizeRedrawCount = -1;
        }
        ++m_state.resizeRedrawCount;
    } else {
        m_state.resizeRedrawCount = 0;
    }
    if (button == 1 && m_cursor == Qt::SizeAllCursor) {
        m_screen.movingElement = chart;
        DoBoxPosition(x, y, button, shift);
    }
    m_state.labelMoveBusy = false;
}

void DesignerPointer::moveVotesCast(double x, double y, int button)
{
    setCursor(Qt::SizeAllCursor);
    if (button != 1)
        return;
    QLabel *vc = m_screen.Img_VC;
    // In Normal View the vertical limits sit 600 twips higher: with a canvas height of 9000 and a
    // picture 500 high, the top may lie between -600 and 7900.
    const double allowance = m_window.normalView() ? 600 : 0;
    const double w = m_screen.tw(m_screen.canvas->width());
    const double h = m_screen.tw(m_screen.canvas->height(), true);
    double left = m_screen.tw(vc->x());
    double top = m_screen.tw(vc->y(), true);
    // Adds how far the pointer has left the grab point: left 4000, grabX 300 and x 450 give 4150.
    // Each axis is tested by itself, so a picture stopped at one edge can still slide along it.
    const double newLeft = left + x - m_state.grabX;
    if (newLeft > 0 && newLeft + m_screen.tw(vc->width()) < w)
        left = newLeft;
    const double newTop = top + y - m_state.grabY;
    if (newTop + allowance > 0 && newTop + m_screen.tw(vc->height(), true) + allowance < h)
        top = newTop;
    if (m_state.snapToGrid) {
        top = snapToStep(top, m_state.gridStep);
        left = snapToStep(left, m_state.gridStep);
    }
    vc->move(m_screen.px(left), m_screen.px(top, true));
}

void DesignerPointer::moveToolBar(double x, double y, int button)
{
    QWidget *bar = m_window.toolBarWidget();
    m_screen.movingElement = bar;
    if (!m_window.normalView()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // Only a floating bar, one below its docked place, can be widened, and only from its last 2
    // percent: x above 9800 for a width of 10000. The shape is chosen with no button down, so it
    // holds through a drag.
    if (button == 0)
        setCursor(bar->y() > m_window.barBase() && x > 0.98 * m_screen.tw(bar->width()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
    DoBoxPosition(x, y, button, 0);
}

QString DesignerPointer::familyOf(const QWidget *element) const
{
    if (!element)
        return {};
    return element->objectName();
}

void DesignerPointer::DoBoxPosition(double x, double y, int button, int shift)
{
    QWidget *element = m_screen.movingElement;
    if (!element)
        return;
    const bool normal = m_window.normalView();
    const double allowance = normal ? 600 : 0;
    const double w = m_screen.tw(m_screen.canvas->width());
    const double h = m_screen.tw(m_screen.canvas->height(), true);
    // x and y are measured inside the element, which follows the pointer, so these are the
    // distance still to go in this step and not the whole drag.
    const double dx = x - m_state.grabX;
    const double dy = y - m_state.grabY;
    // Shift alone holds the drag to one axis, which axisLock chooses from the distance. release
    // clears the lock.
    if (shift == 1)
        m_state.axisLock.choose(dx, dy);

    // An element's place after the step: with Shift alone along the locked axis only.
    const auto shifted = [&](const QWidget *w) {
        QPointF to(m_screen.tw(w->x()), m_screen.tw(w->y(), true));
        if (shift != 1 || m_state.axisLock.horizontalOnly)
            to.rx() += dx;
        if (shift != 1 || !m_state.axisLock.horizontalOnly)
            to.ry() += dy;
        return to;
    };
    const QList<QLabel *> &scale = m_screen.voting.lbl_Criteria;
    // The cast only serves the comparison of pointers; the element may be another kind of widget
    // and is not used as a label here.
    const bool scaleLabel = scale.contains(static_cast<QLabel *>(element));
    if (m_state.lockScale && scaleLabel) {
        // A locked scale moves as a block or stays put: if a single label would end at left -10,
        // none of them moves. The labels all get the same shift, without snapping to the grid,
        // which keeps their arrangement.
        bool inside = true;
        for (const QLabel *label : scale) {
            const double left = m_screen.tw(label->x()) + dx;
            const double top = m_screen.tw(label->y(), true) + dy;
            if (left < 0 || top < 0 || top + m_screen.tw(label->height(), true) + allowance > h
                || left + m_screen.tw(label->width()) > w)
                inside = false;
        }
        if (inside) {
            for (QLabel *label : scale) {
                const QPointF to = shifted(label);
                label->move(m_screen.px(to.x()), m_screen.px(to.y(), true));
            }
        }
    } else if (button == 1 && m_cursor == Qt::SizeAllCursor && element != m_window.toolBarWidget()) {
        const QPointF to = shifted(element);
        double left = to.x();
        double top = to.y();
        if (m_state.snapToGrid) {
            top = snapToStep(top, m_state.gridStep);
            left = snapToStep(left, m_state.gridStep);
        }
        element->move(m_screen.px(left), m_screen.px(top, true));
    }

    QWidget *bar = m_window.toolBarWidget();
    if (bar && element == bar && button == 1) {
        if (m_cursor == Qt::SizeHorCursor) {
            // The bar keeps at least a fifth of the canvas width, and otherwise ends 250 twips
            // past the pointer: on a canvas 15000 wide, x 2500 gives 3000 and x 6000 gives 6250.
            const double width = x <= 0.2 * w ? 0.2 * w : x + 250;
            bar->resize(m_screen.px(width), bar->height());
        } else if (m_cursor == Qt::ArrowCursor) {
            const int base = m_window.barBase();
            // Measured from the docked place, so a negative top means the bar was pushed up past
            // it and docks again at the full canvas width.
            const double top = m_screen.tw(bar->y() - base, true) + dy;
            if (top < 0) {
                bar->setGeometry(0, base, m_screen.canvas->width(), bar->height());
            } else {
                // A width equal to the canvas marks a docked bar. Pulling it down narrows it to 98
                // percent, 1000 pixels to 980, and later steps then leave the width alone.
                if (bar->width() == m_screen.canvas->width())
                    bar->resize(qRound(bar->width() * 0.98), bar->height());
                bar->move(m_screen.px(m_screen.tw(bar->x()) + dx), base + m_screen.px(top, true));
            }
        }
    }
    m_screen.initBorderPositions(false, familyOf(element));
    m_window.takeFocus();
}

// Acts on movingElement, which the drags set, and does nothing while there is none. A locked scale
// moves with all its labels, as it does under the mouse.
void DesignerPointer::nudge(int dx, int dy, bool ctrlOrAlt)
{
    QWidget *element = m_screen.movingElement;
    if (!element)
        return;
    const int step = nudgeStep(ctrlOrAlt);
    const auto shifted = [&](QWidget *w) {
        double left = m_screen.tw(w->x()) + dx * step;
        double top = m_screen.tw(w->y(), true) + dy * step;
        // Stops at the left and top edges, but only for a step towards them, so an element already
        // beyond an edge is not pulled back by a step the other way.
        if (dx < 0 && left < 0)
            left = 0;
        if (dy < 0 && top < 0)
            top = 0;
        w->move(m_screen.px(left), m_screen.px(top, true));
    };
    const QList<QLabel *> &scale = m_screen.voting.lbl_Criteria;
    if (m_state.lockScale && scale.contains(static_cast<QLabel *>(element))) {
        for (QLabel *label : scale)
            shifted(label);
        m_screen.initBorderPositions(false, QStringLiteral("lbl_Criteria"));
    } else {
        shifted(element);
        m_screen.initBorderPositions(false, familyOf(element));
    }
}

// In Normal View the elements are shown shifted, so the view offset is added back before storing:
// left 1200 with an offset of 300 is kept as 1500.
ScreenRect DesignerPointer::storedRect(const QWidget *element) const
{
    ScreenRect r = m_screen.rectOf(element);
    if (m_window.normalView()) {
        r.left += float(m_state.viewOffsetX);
        r.top += float(m_state.viewOffsetY);
    }
    return r;
}

void DesignerPointer::release(QWidget *element, Kind kind)
{
    AssessmentScreen &d = m_screen.design();
    // Leaves the stored height as it was, since a text's height results from its width and
    // wrapping.
    const auto text = [&](ScreenRect &target, const QWidget *label) {
        const ScreenRect r = storedRect(label);
        target.width = r.width;
        target.left = r.left;
        target.top = r.top;
    };
    switch (kind) {
    case Kind::Scale: {
        const QList<QLabel *> &scale = m_screen.voting.lbl_Criteria;
        // Stores the places of the whole scale and not just the released label, since a locked
        // scale has moved them all. The design is given ten at most.
        for (int i = 0; i < scale.size() && i < 10; ++i)
            text(d.optionRects[size_t(i)], scale[i]);
        break;
    }
    case Kind::Text:
        if (element == m_screen.voting.lbl_Risk)
            text(d.itemRect, element);
        else if (element == m_screen.voting.lbl_Assessment)
            text(d.titleRect, element);
        else if (element == m_screen.lbl_PCAPrompt)
            text(d.promptRect, element);
        else if (element == m_screen.lbl_PCAItem[0])
            text(d.balanceItemRects[0], element);
        else if (element == m_screen.lbl_PCAItem[1])
            text(d.balanceItemRects[1], element);
        break;
    case Kind::Chart:
        d.chartRect = storedRect(element);
        break;
    case Kind::VotesCast: {
        const ScreenRect r = storedRect(element);
        // This place is kept as fractions worked out against the canvas size, unlike the twips of
        // the other elements.
        const Fractions f = votesCastFractions(r.left, r.top, m_screen.tw(m_screen.canvas->width()),
            m_screen.tw(m_screen.canvas->height(), true));
        d.voteWindowLeft = f.left;
        d.voteWindowTop = f.top;
        break;
    }
    // The tool bar and the indicator have no place in the design. Leaving the axis lock alone is
    // fine here, as the tool bar moves with shift 0 and does not set it.
    default:
        return;
    }
    // Lets the next Shift drag choose its axis anew.
    m_state.axisLock.clear();
}

}  // namespace tallix::rirare
