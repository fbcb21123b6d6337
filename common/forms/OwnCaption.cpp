/*
 * Replaces a dialog's window-manager frame with a drawn line and a title strip that can be
 * dragged. useOwnCaption puts the parts together: it changes the flags, installs the line's event
 * filter and stacks the strip over the caller's layout. The strip then follows the window's title
 * by signal and moves the window from its mouse handlers.
 */
#include "common/forms/OwnCaption.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace tallix::forms {

namespace {

// Draws the line round a window that has no frame of its own.
class FrameLine : public QObject
{
public:
    using QObject::QObject;

protected:
    // Runs before the window's own paintEvent; returning false lets that event go on. The cast
    // relies on the filter being installed on widgets only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *window = static_cast<QWidget *>(watched);
            QPainter painter(window);
            painter.setPen(window->palette().color(QPalette::Dark));
            // A one-pixel outline covers one pixel more than its rectangle, so a window 100 wide
            // needs a rectangle 99 wide to keep the right edge visible.
            painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
        }
        return false;
    }
};

}  // namespace

CaptionStrip::CaptionStrip(QWidget *window)
    : QLabel(window->windowTitle(), window)
    , m_window(window)
{
    setObjectName(QStringLiteral("caption"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(6, 3, 6, 3);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Setting a role without a group sets it for all groups, so the strip looks the same when the
    // window is inactive.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // The caption is never cut: the window is at least as wide as its title.
    setMinimumWidth(sizeHint().width());
    connect(window, &QWidget::windowTitleChanged, this, [this](const QString &title) {
        setText(title);
        setMinimumWidth(sizeHint().width());
    });
}

void CaptionStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The window manager moves it where there is one; else the strip follows the pointer.
    QWindow *handle = m_window->windowHandle();
    m_dragging = !(handle && handle->startSystemMove());
    // With the corner at (500, 300) and the pointer at (510, 310) the grab is (10, 10); a pointer
    // at (600, 400) then puts the corner at (590, 390).
    m_grab = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
    event->accept();
}

void CaptionStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        m_window->move(event->globalPosition().toPoint() - m_grab);
    QLabel::mouseMoveEvent(event);
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QLabel::mouseReleaseEvent(event);
}

CaptionStrip *useOwnCaption(QDialog *dialog, QLayout *content)
{
    const bool onTop = dialog->windowFlags() & Qt::WindowStaysOnTopHint;
    // This replaces all the flags, so the stay-on-top flag is read beforehand. It also hides a
    // visible dialog, which then has to be shown again.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | (onTop ? Qt::WindowStaysOnTopHint : Qt::Widget));
    dialog->installEventFilter(new FrameLine(dialog));
    // The dialog must not have a layout yet, since a widget takes only one; content must likewise
    // not be installed on a widget.
    auto *outer = new QVBoxLayout(dialog);
    // The one-pixel margin keeps the strip and the content off the line that FrameLine draws.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto *strip = new CaptionStrip(dialog);
    outer->addWidget(strip);
    // A nested layout has no margins of its own: the content keeps the style's.
    if (content->contentsMargins().isNull()) {
        const QStyle *style = dialog->style();
        content->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin),
            style->pixelMetric(QStyle::PM_LayoutTopMargin), style->pixelMetric(QStyle::PM_LayoutRightMargin),
            style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    }
    outer->addLayout(content);
    return strip;
}

}  // namespace tallix::forms
