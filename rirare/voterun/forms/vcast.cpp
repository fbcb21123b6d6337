/*
 * Draws a small frameless window that stays on top, showing a picture with a counter label laid
 * over it. The picture sets the window's size, so each new picture, caption or resize centres the
 * counter again. Keys, clicks, focus and caption changes are passed to the host when one is set;
 * the window keeps no voting logic of its own.
 */
#include "rirare/voterun/forms/vcast.h"

#include "rirare/specialvotes/forms/VotesCastPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>

namespace tallix::rirare {
namespace {
// Handed to QImageReader, which counts its allocation limit in megabytes; an image needing more
// fails to load and leaves the plain box.
constexpr int kPictureLimitMb = 64;
}

vcast::vcast(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_image(new QLabel(this))
    , m_label(new QLabel(QStringLiteral("0"), m_image))
{
    setObjectName(QStringLiteral("vcast"));
    setWindowTitle(QStringLiteral("Voting..."));
    setFocusPolicy(Qt::StrongFocus);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(votesCastCounterFont());
    // The counter sits on the picture in a panel of its own, so it reads on any picture.
    m_label->setAlignment(Qt::AlignCenter);
    // A label leaves its background unpainted by default, so without this the panel colour would
    // not show.
    m_label->setAutoFillBackground(true);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Window, votesCastPanelColour());
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    m_label->setContentsMargins(8, 0, 8, 0);
    setPicture(QPixmap());
}

void vcast::setPicture(const QPixmap &picture)
{
    const QPixmap shown = picture.isNull() ? votesCastPicture() : picture;
    m_image->setPixmap(shown);
    m_image->setGeometry(0, 0, shown.width(), shown.height());
    setFixedSize(shown.size());
    // Needed even after the resize: a picture of the same size brings no resize event.
    centreCounter();
}

void vcast::SetVoteWindowImage(const QString &path)
{
    QPixmap picture;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        reader.setAllocationLimit(kPictureLimitMb);
        // A picture larger than the screen is no counter box.
        if (reader.size().isValid() && reader.size().width() <= 4096 && reader.size().height() <= 4096)
            picture = QPixmap::fromImage(reader.read());
    }
    setPicture(picture);
}

void vcast::setCounter(const QString &caption)
{
    // An unchanged caption stops here, so the host hears of real changes only.
    if (m_label->text() == caption)
        return;
    m_label->setText(caption);
    centreCounter();
    // Painted at once, so the new count is on screen before the host acts on it.
    m_label->repaint();
    if (m_host)
        m_host->captionChanged(caption);
}

QString vcast::counter() const
{
    return m_label->text();
}

void vcast::centreCounter()
{
    m_label->adjustSize();
    m_label->move((width() - m_label->width()) / 2, (height() - m_label->height()) / 2 + kVotesCastCounterDrop);
    m_label->raise();
}

void vcast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_image->move(0, 0);
    centreCounter();
}

void vcast::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_host)
        m_host->focused();
}

void vcast::keyPressEvent(QKeyEvent *event)
{
    if (m_host && m_host->keyDown(event))
        return;
    const QString text = event->text();
    // Keys that give no single character, such as the arrows, go on to Qt's own handling.
    if (text.size() == 1 && m_host) {
        m_host->keyPress(text.at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}

void vcast::mousePressEvent(QMouseEvent *event)
{
    // The label's geometry is relative to the picture, which sits at 0,0, so it can be compared
    // with window coordinates directly.
    if (m_host)
        m_host->clicked(m_label->geometry().contains(event->position().toPoint()));
}

}  // namespace tallix::rirare
