/*
 * Lets a frameless window show its title and be moved without the desktop's frame.
 * captionWithoutBoxes sets the frameless flag, installs a border painter and puts a CaptionStrip
 * above the layout it returns. The strip reads the title from the window whenever it measures or
 * paints itself, and its event filter refreshes it when the title changes. A drag the strip
 * handles itself runs from press to release through m_dragging and m_grab.
 */
#include "common/forms/CaptionStrip.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace tallix::forms {
namespace {

constexpr int kPadding = 6;

// Paints the border of the window the strip heads.
class BorderFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *window = static_cast<QWidget *>(watched);
            QPainter painter(window);
            painter.setPen(window->palette().color(QPalette::Dark));
            // drawRect reaches one pixel beyond its width and height, so a 200 by 100 window needs
            // 199 by 99 to show all four sides.
            painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
        }
        // The event goes on, so the window still paints itself.
        return false;
    }
};

}  // namespace

CaptionStrip::CaptionStrip(QWidget *window)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("captionStrip"));
    setAccessibleName(window->windowTitle());
    window->installEventFilter(this);
}

bool CaptionStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowTitleChange) {
        setAccessibleName(m_window->windowTitle());
        // The size hint follows the title's width, so the layout has to ask again.
        updateGeometry();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

QSize CaptionStrip::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return {metrics.horizontalAdvance(m_window->windowTitle()) + 2 * kPadding, metrics.height() + kPadding};
}

void CaptionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = m_window->isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    painter.fillRect(rect(), palette().color(group, QPalette::Highlight));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(group, QPalette::HighlightedText));
    painter.drawText(rect().adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
        m_window->windowTitle());
}

void CaptionStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system moves the window where it can; else the strip follows the pointer.
    if (QWindow *handle = m_window->windowHandle(); handle && handle->startSystemMove())
        return;
    m_dragging = true;
    // The pointer's distance from the frame's corner: pressed at (510,305) on a window at
    // (500,300) it is (10,5), and a move to (530,315) puts the window at (520,310).
    m_grab = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
}

void CaptionStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_window->move(event->globalPosition().toPoint() - m_grab);
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

QBoxLayout *captionWithoutBoxes(QWidget *window)
{
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->installEventFilter(new BorderFilter(window));
    auto *outer = new QVBoxLayout(window);
    // One pixel stays free of child widgets on each side, or they would cover the border.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(new CaptionStrip(window));
    auto *content = new QVBoxLayout;
    const int margin = window->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    content->setContentsMargins(margin, margin, margin, margin);
    outer->addLayout(content, 1);
    return content;
}

}  // namespace tallix::forms
