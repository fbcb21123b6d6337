/*
 * Shows a small movable box over the slide show and turns the place where the user leaves it into
 * the vote's stored box position. Form_Load places the box from the stored fractions, the user
 * drags it, and closing writes new fractions, ends the show edit and brings the caller back. The
 * two boxes differ in look and in how they are moved, while placing and closing are shared through
 * VoteBoxBase. A picture for the borderless box has to be set before its Form_Load, which takes
 * the window's size from it.
 */
#include "columns/forms/layout/VoteBoxForms.h"

#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/forms/layout/ShowLink.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::columns {

namespace {

// Divides the sizes given in twips down to pixels, for example 1920 / 15 = 128.
constexpr int kTwips = 15;

// Draws a 128 by 76 picture: the title in a strip 20 pixels high, the value centred in the 48
// pixels below it.
QPixmap boxPicture(const QString &title, const QString &value)
{
    QPixmap pm(1920 / kTwips, 1140 / kTwips);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    // A pen two pixels wide straddles its line, so the frame is drawn inset to stay whole within
    // the picture.
    p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRect(0, 4, pm.width(), 20), Qt::AlignCenter, title);
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 24, pm.width(), pm.height() - 28), Qt::AlignCenter, value);
    return pm;
}

}  // namespace

picForm::picForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picForm"));
    m_countDown = boxPicture(QStringLiteral("Time left"), QStringLiteral("0:30"));
    m_votesCast = boxPicture(QStringLiteral("Votes cast"), QStringLiteral("0"));
    m_picture1Box = new QLabel(this);
    m_picture1Box->setObjectName(QStringLiteral("Picture1"));
    m_picture1Box->move(0, 0);
}

void picForm::setPicture1(const QImage &picture)
{
    // The image is kept beside the label's pixmap so that picture1() returns it without a
    // conversion back.
    m_picture1 = picture;
    m_picture1Box->setPixmap(QPixmap::fromImage(picture));
    m_picture1Box->adjustSize();
}

// ---- shared ---------------------------------------------------------------------------------

VoteBoxBase::VoteBoxBase(ColumnsState &state, QWidget *caller, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_caller(caller)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void VoteBoxBase::placeFromVoteBoxPosition()
{
    auto &def = m_state.VoteDefinition;
    // A left of exactly -1 means that no position is stored yet. Other negative values are real
    // places, left of the show's edge.
    if (def.VoteBoxLeft == -1)
        ReadVoteBoxPosition(m_state);
    ShowLink::PlaceWindowOnSlideShow(this, def.VoteBoxTop, def.VoteBoxLeft, 0, 0);
}

bool VoteBoxBase::isTopMost() const
{
    return isWindowTopMost(this);
}

void VoteBoxBase::setTopMost(bool on)
{
    setWindowTopMost(this, on);
}

void VoteBoxBase::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A second close event ends here, so the position is not stored again and EndShowEdit is not
    // run twice.
    if (m_done)
        return;
    m_done = true;
    const QRect box = frameGeometry();
    hide();
    // The position is taken against the show; with the show gone the stored one stays.
    ShowLink::FindPowerPointWindows();
    // The lists were refilled just above because the default showRect() would otherwise reuse
    // handles from an earlier look.
    const QRect show = ShowLink::showRect();
    if (show.width() > 0 && show.height() > 0) {
        auto &def = m_state.VoteDefinition;
        // With the show's left edge at 100 and a width of 1000, a box at 350 is stored as 0.25.
        // The value falls below 0 or above 1 when the box is left outside the show.
        def.VoteBoxLeft = float(double(box.left() - show.left()) / show.width());
        def.VoteBoxTop = float(double(box.top() - show.top()) / show.height());
    }
    // The result is not looked at: the caller has to come back even when the macro could not run.
    ShowLink::runMacro(QStringLiteral("EndShowEdit"));
    // The set-up window that opened the box comes back (the mode text may name a file by now).
    showCallerAgain(m_caller.data());
    // Sent last, so receivers find the position stored and the caller already shown.
    emit closed();
}

// ---- vcast ----------------------------------------------------------------------------------

vcast::vcast(ColumnsState &state, QWidget *caller, QWidget *parent)
    : VoteBoxBase(state, caller, parent)
{
    setObjectName(QStringLiteral("vcast"));
    // Without a frame there is no title bar to drag or close by; eventFilter() does both from the
    // mouse events of the two labels.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(1920 / kTwips, 1125 / kTwips);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setToolTip(QStringLiteral("Move with mouse to reposition, then close to confirm"));
    m_image1->move(0, 0);
    m_image1->installEventFilter(this);
    // The close mark lies on the picture's top-right corner.
    m_image2 = new QLabel(QStringLiteral("\u00D7"), m_image1);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setAlignment(Qt::AlignCenter);
    m_image2->resize(240 / kTwips, 210 / kTwips);
    m_image2->setStyleSheet(QStringLiteral("background: #c00000; color: white; font-weight: bold;"));
    m_image2->installEventFilter(this);
}

void vcast::setPicture(const QPixmap &picture)
{
    m_image1->setPixmap(picture);
    // Only the label takes the new size here; the window follows in Form_Load.
    m_image1->resize(picture.size());
}

void vcast::Form_Load()
{
    // The window is one pixel wider than the picture, since 15 / 15 = 1.
    resize(m_image1->width() + qMax(1, 15 / kTwips), m_image1->height());
    m_image2->move(m_image1->width() - m_image2->width(), 0);
    // The close mark, 16 by 14 pixels, is hidden when the box is less than twice its size in
    // either direction. A picture 128 wide gives 129 / 16, about 8, and keeps it; one 30 wide
    // gives 31 / 16, about 1.9, and loses it. A right click on the picture still closes the box
    // then.
    const bool small = float(width()) / float(m_image2->width()) < 2.0f
        || float(height()) / float(m_image2->height()) < 2.0f;
    m_image2->setVisible(!small);
    placeFromVoteBoxPosition();
    if (m_image2->isVisible())
        m_image2->raise();
}

bool vcast::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the press from passing on to the picture beneath, where it would begin
    // a drag.
    if (watched == m_image2 && event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    if (watched != m_image1)
        return VoteBoxBase::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::RightButton) {
            close();
            return true;
        }
        if (m->button() == Qt::LeftButton)
            m_press = m->position().toPoint();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->buttons() & Qt::LeftButton) {
            const QPoint at = m->position().toPoint();
            // Positions are relative to the picture, which moves with the window, so the pressed
            // point stays under the pointer. Pressed at (10, 10) and now at (14, 12), the window
            // moves by (4, 2).
            move(x() + at.x() - m_press.x(), y() + at.y() - m_press.y());
        }
        return true;
    }
    return VoteBoxBase::eventFilter(watched, event);
}

// ---- make -----------------------------------------------------------------------------------

make::make(ColumnsState &state, QWidget *caller, QWidget *parent)
    : VoteBoxBase(state, caller, parent)
{
    setObjectName(QStringLiteral("make"));
    // CustomizeWindowHint drops the default title-bar parts, so the title and the close button are
    // asked for by name.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Position this box on the screen and then close it to confirm..."));
    resize(4950 / kTwips, 1095 / kTwips);
    m_label1 = new QLabel(QStringLiteral("Make your selections now"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(18);
    m_label1->setFont(f);
    m_label1->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &make::Timer1_Timer);
}

void make::Form_Load()
{
    placeFromVoteBoxPosition();
    // The full text is taken before the timer starts, because each tick overwrites the window
    // title.
    m_text = windowTitle();
    m_step = 0;
    m_timer1->start();
}

// Shows a window of 50 characters that moves one to the right per tick and refills from the start
// of the text. The title has 63 characters: at step 15 only 49 remain, so a space and the first
// character are added. Step 64 shows a space and the first 50 characters, then the count returns
// to 0.
void make::Timer1_Timer()
{
    ++m_step;
    QString caption = m_text.mid(m_step - 1, 50);
    if (caption.size() < 50)
        caption += QLatin1Char(' ') + m_text.left(50 - caption.size());
    if (m_step > m_text.size())
        m_step = 0;
    setWindowTitle(caption);
}

}  // namespace tallix::columns
