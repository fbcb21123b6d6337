/*
 * Shows a small fixed-size splash window whose caption gains dots while Loading pumps events by
 * hand. The constructor lays everything out once, and paintEvent draws the large name and the
 * frame behind the translucent labels. Loading holds its caller until the time is up; it also
 * changes the frame colour that paintEvent reads, and that colour stays afterwards.
 */
#include "launchers/frmLoadController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace tallix::launchers {

namespace {
const QString kLoading = QStringLiteral("Loading Controller");
constexpr int kTwipsPerPixel = 15;
}  // namespace

frmLoadController::frmLoadController(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_lblLoading(new QLabel(kLoading, this))
    , m_label1(new QLabel(this))
{
    setObjectName(QStringLiteral("frmLoadController"));
    setWindowTitle(QStringLiteral("tallix"));
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    m_lblLoading->setObjectName(QStringLiteral("lblLoading"));
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    m_lblLoading->setFont(font);
    m_lblLoading->setAttribute(Qt::WA_TranslucentBackground);
    // The design size, wider where the caption with all its dots needs it in the font in use.
    const int captionWidth = QFontMetrics(font).horizontalAdvance(kLoading + QStringLiteral("....."));
    // The design size comes to 4620 / 15 = 308 by 2445 / 15 = 163 pixels; the 24 is the caption's
    // margin of 12 on both sides.
    setFixedSize(qMax(4620 / kTwipsPerPixel, captionWidth + 24), 2445 / kTwipsPerPixel);
    m_lblLoading->move(12, 10);
    m_lblLoading->resize(width() - 24, m_lblLoading->sizeHint().height());

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label1->setAttribute(Qt::WA_TranslucentBackground);
    m_label1->setGeometry(width() / 2, height() - 28, width() / 2 - 10, 20);
}

void frmLoadController::Loading(int durationMs)
{
    m_border = QColor(53, 53, 113);
    update();
    QElapsedTimer since;
    since.start();
    qint64 lastDot = 0;
    while (since.elapsed() <= durationMs) {
        // The first dot comes just after 500 ms and sets lastDot to 1000, so the next follow after
        // 1500 and 2500 ms: three dots in the default 3000 ms.
        if (since.elapsed() - lastDot > 500) {
            QString caption = m_lblLoading->text() + QLatin1Char('.');
            // Five dots are the most shown, the width the constructor measured for; a sixth starts
            // the caption again without dots.
            if (caption.endsWith(QLatin1String("......")))
                caption = kLoading;
            m_lblLoading->setText(caption);
            // Whole seconds, so that a dot comes about once a second.
            lastDot = (since.elapsed() + 500) / 1000 * 1000;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void frmLoadController::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture: the suite's name large and light across the window.
    QFont big(QStringLiteral("Tahoma"), 28);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(200, 200, 225));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("tallix"));
    p.setPen(QPen(m_border, 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 pixel to either side of its line, so the inset of 1 keeps the whole
    // frame inside the window.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void frmLoadController::mouseDoubleClickEvent(QMouseEvent *)
{
    close();
}

}  // namespace tallix::launchers
