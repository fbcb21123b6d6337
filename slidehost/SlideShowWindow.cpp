/*
 * Puts the running slide show on screen and turns the presenter's keys and clicks into calls on
 * the host. The host owns the show's state; the slide window itself keeps only the digits typed so
 * far and looks up presentation and slide again for each paint or click. The host's showChanged
 * signal leads to sync(), which shows, hides or repaints both windows, while contentChanged also
 * fits them to a new slide size. The slide window and the backdrop around it are separate
 * top-level windows, so each step of placing, showing and hiding has to cover both.
 */
#include "slidehost/SlideShowWindow.h"

#include "slidehost/SlideRenderer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tallix::slidehost {

// The screen around the slide: black (white on a white screen); a click there acts as a click on
// the show beside the slide's shapes.
class ShowBackdrop : public QWidget
{
public:
    // Having no parent, the backdrop does not hide along with the slide window; sync() hides both.
    // It refuses focus and shows without activating, so the keys stay with the slide window.
    ShowBackdrop(Host &host, QWidget &show)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
        , m_host(host)
        , m_show(show)
    {
        setObjectName(QStringLiteral("screenBackdrop"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_host.show().state == ShowStateValue::White ? Qt::white : Qt::black);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // A disabled show (a vote holds it) takes no clicks, around the slide either.
        if (!m_show.isEnabled() || !m_host.show().running)
            return;
        if (event->button() == Qt::RightButton)
            m_host.previous();
        else if (event->button() == Qt::LeftButton)
            m_host.next();
        m_show.activateWindow();
    }

    // A running show refuses to close from here and simply goes on, whereas closing the slide
    // window ends it.
    void closeEvent(QCloseEvent *event) override
    {
        if (m_host.show().running)
            event->ignore();
        else
            event->accept();
    }

private:
    Host &m_host;
    QWidget &m_show;
};

// The backdrop receives this window while it is still being constructed, so its constructor may
// only store the reference.
SlideShowWindow::SlideShowWindow(Host &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_host(host)
    , m_backdrop(std::make_unique<ShowBackdrop>(host, *this))
{
    setObjectName(QStringLiteral("screenClass"));
    // Qt erases nothing beforehand with this attribute, so paintEvent must fill the whole window
    // on every path.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_host, &Host::showChanged, this, &SlideShowWindow::sync);
    connect(&m_host, &Host::contentChanged, this, [this] {
        // The slide size may have changed.
        if (isVisible())
            placeOnArea();
        update();
    });
}

// Defined here because unique_ptr needs the complete ShowBackdrop to delete it, and the header
// only declares that class.
SlideShowWindow::~SlideShowWindow() = default;

QRect SlideShowWindow::fitSlide(const QRect &area, const QSizeF &slideSize)
{
    if (area.isEmpty() || slideSize.width() <= 0 || slideSize.height() <= 0)
        return area;
    // The tighter side sets the scale: 720 by 540 in 1920 by 1080 gives 2, so 1440 by 1080 placed
    // 240 from the left. The clamps keep a very thin slide at least one pixel wide and rounding
    // within the area.
    const double scale = std::min(area.width() / slideSize.width(), area.height() / slideSize.height());
    const int w = std::clamp(int(std::lround(slideSize.width() * scale)), 1, area.width());
    const int h = std::clamp(int(std::lround(slideSize.height() * scale)), 1, area.height());
    return QRect(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

QRect SlideShowWindow::showArea() const
{
    if (const auto g = m_host.showGeometry())
        return *g;
    return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                            : QRect(0, 0, 1024, 768);
}

// Without a presentation the window takes the whole area. Geometry is set only when it differs, so
// a content change that leaves the size alone moves nothing.
void SlideShowWindow::placeOnArea()
{
    const QRect area = showArea();
    Presentation *p = m_host.presentation(m_host.show().presUid);
    const QRect slide = p ? fitSlide(area, QSizeF(p->slideWidth, p->slideHeight)) : area;
    if (m_backdrop->geometry() != area)
        m_backdrop->setGeometry(area);
    if (geometry() != slide)
        setGeometry(slide);
}

void SlideShowWindow::sync()
{
    const ShowState &state = m_host.show();
    if (!state.running) {
        // A half-typed slide number must not carry over into the next show.
        m_digits.clear();
        hide();
        m_backdrop->hide();
        return;
    }
    Presentation *p = m_host.presentation(state.presUid);
    setWindowTitle(QStringLiteral("PowerPoint Slide Show - ") + (p ? p->name() : QString()));
    // Placing and raising happen only when the show appears; later changes just repaint. The
    // backdrop is shown first so that the slide window comes up above it.
    if (!isVisible()) {
        placeOnArea();
        m_backdrop->show();
        show();
        raise();
        activateWindow();
    }
    m_backdrop->update();
    update();
}

// Painting and hit testing share this rectangle, so a click lands on the shape drawn there. It
// fits the slide again inside the window, since whole-pixel geometry can be slightly off the exact
// proportions.
QRectF SlideShowWindow::slideRect() const
{
    Presentation *p = m_host.presentation(m_host.show().presUid);
    if (!p)
        return rect();
    const double scale = std::min(width() / p->slideWidth, height() / p->slideHeight);
    const QSizeF size(p->slideWidth * scale, p->slideHeight * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void SlideShowWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ShowState &show = m_host.show();
    Presentation *p = m_host.presentation(show.presUid);
    const Slide *slide = p ? p->slideById(show.slideId) : nullptr;
    if (show.state == ShowStateValue::White) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    if (show.state == ShowStateValue::Black || !slide)
        return;
    if (show.state == ShowStateValue::Done) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(8, 8, -8, -8),
            Qt::AlignTop | Qt::AlignHCenter,
            QStringLiteral("End of slide show, click to exit."));
        return;
    }
    paintSlide(painter, *p, *slide, slideRect());
}

// Looks only at the slide's own shapes, not the master's, and tests their bounding rectangles, so
// the empty corner of an oval counts as a hit. The pointer leads into the presentation's data and
// must not be kept across changes to it.
const Shape *SlideShowWindow::shapeAt(const QPoint &pos)
{
    Presentation *p = m_host.presentation(m_host.show().presUid);
    const Slide *slide = p ? p->slideById(m_host.show().slideId) : nullptr;
    if (!slide)
        return nullptr;
    const QRectF r = slideRect();
    // Undoes the painting scale: in a window 1440 wide showing a slide 720 wide, x 300 becomes 150
    // points.
    const QPointF at(
        (pos.x() - r.x()) * p->slideWidth / r.width(), (pos.y() - r.y()) * p->slideHeight / r.height());
    // Later shapes are painted over earlier ones, so searching from the end finds the topmost.
    for (int i = int(slide->shapes.size()) - 1; i >= 0; --i) {
        const Shape &s = slide->shapes.at(i);
        if (s.visible && QRectF(s.left, s.top, s.width, s.height).contains(at))
            return &s;
    }
    return nullptr;
}

void SlideShowWindow::keyPressEvent(QKeyEvent *event)
{
    // Published before any handling, so the listener also hears digits and keys that do nothing
    // here.
    if (keyPublished)
        keyPublished(event->key(), event->modifiers(), event->text());
    const int key = event->key();
    // Digits only collect until Enter: 1, 2, Enter goes to slide 12. With Ctrl or Alt held they
    // fall through to the default case.
    if (key >= Qt::Key_0 && key <= Qt::Key_9
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_digits += QChar(u'0' + (key - Qt::Key_0));
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_digits.isEmpty()) {
            // The number is passed on without a range check; toInt() gives 0 when it is too large
            // for an int.
            m_host.gotoSlide(m_digits.toInt());
            m_digits.clear();
            return;
        }
        m_host.next();
        break;
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_N:
        m_host.next();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Backspace:
    case Qt::Key_P:
        m_host.previous();
        break;
    case Qt::Key_B:
    case Qt::Key_Period:
        m_host.setShowState(
            m_host.show().state == ShowStateValue::Black ? ShowStateValue::Running : ShowStateValue::Black);
        break;
    case Qt::Key_W:
    case Qt::Key_Comma:
        m_host.setShowState(
            m_host.show().state == ShowStateValue::White ? ShowStateValue::Running : ShowStateValue::White);
        break;
    case Qt::Key_Escape:
        m_host.endShow();
        break;
    case Qt::Key_Home:
        m_host.gotoSlide(1);
        break;
    default:
        // Returning here skips the clearing below, so an unhandled key such as Shift leaves the
        // typed digits in place, while any handled command drops them.
        QWidget::keyPressEvent(event);
        return;
    }
    m_digits.clear();
}

void SlideShowWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_host.previous();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Shapes react only while the slide is on view; on a black, white or finished screen a left
    // click goes straight to next().
    if (m_host.show().state == ShowStateValue::Running) {
        if (const Shape *s = shapeAt(event->position().toPoint())) {
            const ActionSetting a = s->actions[0];
            if (a.action == ActionKind::RunProgram) {
                // The click is used up even when no handler is set, so the show does not advance.
                // Other kinds of action, apart from going back, fall through to next().
                if (startProgram)
                    startProgram(a.run);
                return;
            }
            if (a.action == ActionKind::PreviousSlide) {
                m_host.previous();
                return;
            }
        }
    }
    m_host.next();
}

void SlideShowWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the show; the host hides it again.
    if (m_host.show().running) {
        event->ignore();
        m_host.endShow();
        return;
    }
    event->accept();
}

}  // namespace tallix::slidehost
