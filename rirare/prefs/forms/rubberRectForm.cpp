/*
 * Lets the user arrange two rectangles, a text area and a graph area, on a scaled model screen.
 * The canvas turns widget positions into twips and hands them to the dialog, which holds the
 * layout and the selection; the canvas reads both back when it paints. A press picks up an area or
 * a corner, pointer moves then carry it without a held button, and another press lets it go. Edits
 * stay in m_layout until store() writes them to the process, and closing runs through done(),
 * which first asks about saving.
 */
#include "rirare/prefs/forms/rubberRectForm.h"

#include "common/Prompt.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// Side of a drawn corner square in twips. cornerAt() accepts presses up to this far from the
// corner on each axis, so the target is twice as wide as the square.
constexpr double kHandle = 105;
constexpr double kKeyStep = 100;
const QColor kTextColour(255, 255, 0);
const QColor kGraphColour(0, 0x80, 0);
const QColor kGraphCaptionColour(0, 0xC0, 0);
const QColor kScreenColour(24, 24, 40);

QPointF cornerOf(const QRectF &r, int c)
{
    switch (c) {
    case 0:
        return r.topLeft();
    case 1:
        return r.topRight();
    case 2:
        return r.bottomRight();
    default:
        return r.bottomLeft();
    }
}

}  // namespace

LayoutCanvas::LayoutCanvas(rubberRectForm &window)
    : TwipsCanvas(rubberRectForm::frame(), &window)
    , m_window(window)
{
    // Without tracking, Qt sends move events only while a button is down, and a picked-up area
    // could not follow the pointer between two presses.
    setMouseTracking(true);
    // The areas' own colours (yellow, green) read on a dark model screen, not on a light one.
    QPalette dark = palette();
    // paintEvent() takes the background, the frame and the unlit handles from these roles, so a
    // change here recolours the drawing.
    dark.setColor(QPalette::Window, kScreenColour);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(128, 128, 128));
    setPalette(dark);
    setAccessibleName(QStringLiteral("Voting screen layout"));
    setToolTip(QStringLiteral(
        "Click within the rectangle to select/deselect. Click on a corner point to select/deselect."));
}

void LayoutCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // From here on coordinates and pen widths are in twips; the background is filled before this
    // because rect() is in widget pixels.
    painter.scale(scale(), scale());
    painter.setPen(QPen(palette().mid().color(), 15));
    painter.drawRect(QRectF(QPointF(0, 0), rubberRectForm::frame()));
    painter.setFont(twipsFont(true));
    for (int which = 1; which <= 2; ++which) {
        const QRectF r = which == 1 ? m_window.m_layout.text : m_window.m_layout.graph;
        painter.setPen(QPen(which == 1 ? kTextColour : kGraphColour, 30));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.setPen(which == 1 ? kTextColour : kGraphCaptionColour);
        painter.drawText(
            r, Qt::AlignCenter, which == 1 ? QStringLiteral("Text area") : QStringLiteral("Graph area"));
        const bool selected = m_window.m_selectedRect == which;
        for (int c = 0; c < 4; ++c) {
            // With no corner held all four handles of the selected area light up; with one held,
            // only that one does.
            const bool lit = selected && (m_window.m_selectedCorner < 0 || m_window.m_selectedCorner == c);
            const QPointF p = cornerOf(r, c);
            painter.fillRect(QRectF(p.x() - kHandle / 2, p.y() - kHandle / 2, kHandle, kHandle),
                lit ? QColor(255, 255, 0) : palette().windowText().color());
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 15, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(30, 30), rubberRectForm::frame() - QSizeF(60, 60)));
    }
}

void LayoutCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    // Corners are tried before areas, because part of each handle lies inside its area and would
    // otherwise count as a press on the area. Where handles overlap, the text area's corner wins.
    for (int which = 1; which <= 2; ++which) {
        const int corner = m_window.cornerAt(which, at);
        if (corner >= 0) {
            m_window.cornerPressed(which, corner);
            update();
            return;
        }
    }
    m_window.pressAt(at);
    update();
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent *event)
{
    m_window.moveTo(toTwips(event->position()));
    update();
}

void LayoutCanvas::keyPressEvent(QKeyEvent *event)
{
    // Space selects the text area, then the graph area, then neither; arrows move the selected
    // area, or with Shift its bottom-right corner.
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Space:
        m_window.m_selectedCorner = -1;
        m_window.m_selectedRect = m_window.m_selectedRect == 1 ? 2 : m_window.m_selectedRect == 2 ? -1 : 1;
        update();
        return;
    case Qt::Key_Left:
        step = QPointF(-kKeyStep, 0);
        break;
    case Qt::Key_Right:
        step = QPointF(kKeyStep, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -kKeyStep);
        break;
    case Qt::Key_Down:
        step = QPointF(0, kKeyStep);
        break;
    default:
        // The base class ignores the key, which lets it travel on to the dialog, so Esc still
        // closes the window.
        QWidget::keyPressEvent(event);
        return;
    }
    // area() gives the graph for any number but 1, so without this check the arrows would move the
    // graph area while nothing is selected.
    if (m_window.m_selectedRect != 1 && m_window.m_selectedRect != 2)
        return;
    QRectF &r = m_window.area(m_window.m_selectedRect);
    if (event->modifiers() & Qt::ShiftModifier)
        r = moveCorner(r, 2, r.bottomRight() + step, rubberRectForm::frame());
    else
        r = keepInside(r.translated(step), rubberRectForm::frame());
    update();
}

rubberRectForm::rubberRectForm(RirareProcess &process, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
{
    setWindowTitle(QStringLiteral("Vote layout"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *menus = new QMenuBar(this);
    QMenu *file = menus->addMenu(QStringLiteral("&File"));
    m_save = file->addAction(QStringLiteral("&Save && Close"));
    m_cancel = file->addAction(QStringLiteral("&Cancel"));
    QMenu *templates = menus->addMenu(QStringLiteral("&Templates"));
    m_leftToRight = templates->addAction(QStringLiteral("&Left - > right"));
    m_topToBottom = templates->addAction(QStringLiteral("&Top -> bottom"));
    layout->setMenuBar(menus);
    m_canvas = new LayoutCanvas(*this);
    layout->addWidget(m_canvas, 1);

    connect(m_save, &QAction::triggered, this, [this] {
        store();
        close();
    });
    connect(m_cancel, &QAction::triggered, this, &QWidget::close);
    connect(m_leftToRight, &QAction::triggered, this, [this] { applyTemplate(LayoutTemplate::LeftToRight); });
    connect(m_topToBottom, &QAction::triggered, this, [this] { applyTemplate(LayoutTemplate::TopToBottom); });

    // A graph area kept in twips is put back to fractions at once.
    repairTwipsGraphArea(m_process, frame());
    // Read only after the repair, so that the window starts from the repaired graph area.
    m_layout = storedLayout(m_process, frame());
}

rubberRectForm::~rubberRectForm() = default;

// Changes state as well as answering: m_lastHitRect keeps the area taken last. Three presses in a
// row inside the text area give 1, -1 and 1.
int rubberRectForm::hitTest(QPointF p)
{
    // The text area wins where they overlap; a second press on the area taken last lets it go.
    for (int which = 1; which <= 2; ++which) {
        if (area(which).contains(p)) {
            m_lastHitRect = m_lastHitRect == which ? -1 : which;
            return m_lastHitRect;
        }
    }
    return -1;
}

void rubberRectForm::pressAt(QPointF twips)
{
    m_selectedRect = hitTest(twips);
    if (m_selectedRect != -1) {
        m_selectedCorner = -1;
        // The grip point: moveTo() measures the area's next shift from here.
        m_lastMouse = twips;
    } else {
        // A press outside both areas leaves hitTest()'s memory as it was. Clearing it makes the
        // next press on the same area select it instead of letting it go.
        m_lastHitRect = 0;
    }
    m_canvas->update();
}

void rubberRectForm::moveTo(QPointF twips)
{
    if (m_selectedRect != 1 && m_selectedRect != 2)
        return;
    QRectF &r = area(m_selectedRect);
    if (m_selectedCorner >= 0) {
        r = moveCorner(r, m_selectedCorner, twips, frame());
    } else {
        const QRectF moved = keepInside(r.translated(twips - m_lastMouse), frame());
        // The grip advances by the shift the area really made, not by the pointer's. If the
        // pointer goes 80 left but only 50 fit, the grip moves 50, and the pointer must come back
        // the other 30 before the area leaves the edge.
        m_lastMouse += moved.topLeft() - r.topLeft();
        r = moved;
    }
    m_canvas->update();
}

int rubberRectForm::cornerAt(int which, QPointF twips) const
{
    const QRectF r = which == 1 ? m_layout.text : m_layout.graph;
    for (int c = 0; c < 4; ++c) {
        const QPointF p = cornerOf(r, c);
        // For a corner at (1000, 1000) this accepts 895 to 1105 on both axes, while the drawn
        // square covers only 947.5 to 1052.5.
        if (QRectF(p.x() - kHandle, p.y() - kHandle, 2 * kHandle, 2 * kHandle).contains(twips))
            return c;
    }
    return -1;
}

// Works as a switch: with no corner held it takes the pressed one; otherwise a press on any
// corner, even one of the other area, releases the selection.
void rubberRectForm::cornerPressed(int which, int corner)
{
    if (m_selectedCorner == -1) {
        m_selectedRect = which;
        m_selectedCorner = corner;
    } else {
        m_selectedRect = -1;
        m_selectedCorner = -1;
    }
    m_canvas->update();
}

void rubberRectForm::applyTemplate(LayoutTemplate which)
{
    m_selectedCorner = -1;
    m_layout = layoutTemplate(which, frame());
    m_canvas->update();
}

void rubberRectForm::store()
{
    storeLayout(m_process, m_layout, frame());
}

// Closing the window or pressing Esc arrives here through QDialog's reject(). Yes stores and
// closes, No closes without storing, and Cancel returns before QDialog::done(), which keeps the
// window open.
void rubberRectForm::done(int result)
{
    // A further close request while the question is showing is dropped, or a second question would
    // open on top of the first.
    if (m_asking)
        return;
    m_asking = true;
    const MsgResult answer = prompt().msgBox(QStringLiteral("Save layout before closing?"),
        Msg::YesNoCancel | Msg::Exclamation,
        QStringLiteral("Vote layout"));
    m_asking = false;
    if (answer == MsgResult::Cancel)
        return;
    if (answer == MsgResult::Yes)
        store();
    QDialog::done(result);
}

}  // namespace tallix::rirare
