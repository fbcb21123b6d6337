#include "vote/forms/vcast.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tallix::vote {

namespace {
// Design size 8730 x 2655 twips at 15 twips per pixel.
constexpr int kWidth = 582;
constexpr int kHeight = 177;
constexpr int kCounterPoints = 24;
constexpr int kTwipsPerPixel = 15;
constexpr int kBarFullTwips = 1800;
const QString kCompleting = QStringLiteral("Completing\r\nkeypad scan");
const QString kPleaseWait = QStringLiteral("Please Wait");
}  // namespace

vcast::vcast(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , m_label1(new QLabel(QStringLiteral("0"), this))
    , m_lblVcastText(new QLabel(QStringLiteral("Votes Cast"), this))
    , m_lblChainpollPrompt(new QLabel(QStringLiteral("Please make your 1st selection now"), this))
    , m_votesRemainingBar(new QFrame(this))
    , m_tmrAppOpen(new QTimer(this))
    , m_tmrCDownTimer(new QTimer(this))
    , m_tmrKeypadsNotVoted(new QTimer(this))
{
    setObjectName(QStringLiteral("vcast"));
    setWindowTitle(QStringLiteral("Voting..."));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_label1->setFont(QFont(QStringLiteral("Arial"), kCounterPoints, QFont::Bold));
    m_lblVcastText->setObjectName(QStringLiteral("lbl_VcastText"));
    m_lblVcastText->setAlignment(Qt::AlignCenter);
    m_lblVcastText->setStyleSheet(QStringLiteral("color: #d8e4f0; background: transparent;"));
    m_lblVcastText->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
    m_tmrAppOpen->setObjectName(QStringLiteral("Tmr_AppOpen"));
    m_tmrAppOpen->setInterval(500);
    m_tmrCDownTimer->setObjectName(QStringLiteral("tmr_cDownTimer"));
    m_tmrCDownTimer->setInterval(10);
    m_tmrKeypadsNotVoted->setObjectName(QStringLiteral("tmr_KeypadsNotVoted"));
    m_tmrKeypadsNotVoted->setInterval(250);

    m_lblChainpollPrompt->setObjectName(QStringLiteral("lbl_ChainpollPrompt"));
    m_lblChainpollPrompt->setAlignment(Qt::AlignCenter);
    m_lblChainpollPrompt->setWordWrap(true);
    m_lblChainpollPrompt->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_lblChainpollPrompt->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    m_lblChainpollPrompt->setGeometry(
        4320 / kTwipsPerPixel, 240 / kTwipsPerPixel, 2220 / kTwipsPerPixel, 570 / kTwipsPerPixel);
    m_lblChainpollPrompt->hide();
    m_votesRemainingBar->setObjectName(QStringLiteral("votesRemainingBar"));
    m_votesRemainingBar->setStyleSheet(QStringLiteral("background: #0000ff; border: none;"));
    m_votesRemainingBar->setGeometry(
        75 / kTwipsPerPixel, 960 / kTwipsPerPixel, kBarFullTwips / kTwipsPerPixel, 135 / kTwipsPerPixel);
    m_votesRemainingBar->hide();
    for (QLabel *label : {m_label1, m_lblVcastText, m_lblChainpollPrompt})
        label->installEventFilter(this);
    Label1_Change();
}

void vcast::setCounter(const QString &caption)
{
    if (m_label1->text() == caption)
        return;
    m_label1->setText(caption);
    Label1_Change();
}

void vcast::setVotesRemainingBarTwips(int twips)
{
    const int clamped = qBound(0, twips, kBarFullTwips);
    m_votesRemainingBar->resize(
        qMax(clamped / kTwipsPerPixel, clamped > 0 ? 1 : 0), m_votesRemainingBar->height());
    m_votesRemainingBar->setProperty("widthTwips", clamped);
    m_votesRemainingBar->raise();
}

QString vcast::counter() const
{
    return m_label1->text();
}

void vcast::Label1_Change()
{
    m_label1->hide();
    QFont font = m_label1->font();
    const QString caption = m_label1->text();
    if (caption == kCompleting)
        font.setPointSize(8);
    else if (caption == kPleaseWait)
        font.setPointSize(12);
    else
        font.setPointSize(kCounterPoints);
    m_label1->setFont(font);
    m_label1->adjustSize();
    // Shrink point by point until the caption fits in 90 % of the window.
    while (m_label1->width() > 0.9 * width() && font.pointSize() > 1) {
        font.setPointSize(font.pointSize() - 1);
        m_label1->setFont(font);
        m_label1->adjustSize();
    }
    const int centre = sequenceLayout ? int(width() / 1.25) : width() / 2;
    m_label1->move(centre - m_label1->width() / 2, height() / 2 - m_label1->height() / 2 - 14);
    m_lblVcastText->adjustSize();
    m_lblVcastText->setFixedWidth(width() - 40);
    m_lblVcastText->move(20, height() - m_lblVcastText->height() - 22);
    m_label1->show();
    m_label1->repaint();
    if (counterChanged)
        counterChanged(caption);
}

void vcast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath path;
    path.addRoundedRect(box, 22, 22);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(0x2b, 0x4f, 0x86, 235));
    fill.setColorAt(1, QColor(0x12, 0x24, 0x45, 235));
    p.fillPath(path, fill);
    p.setPen(QPen(QColor(255, 255, 255, 150), 2));
    p.drawPath(path);
    // A thin highlight under the counter.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(
        QPointF(box.left() + 40, box.center().y() + 30), QPointF(box.right() - 40, box.center().y() + 30));
}

void vcast::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (clicked)
        clicked();
}

void vcast::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (keyEvent)
        keyEvent(event->key(), event->modifiers(), event->text());
    else if (keyInput)
        keyInput(event->key(), event->text());
}

void vcast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Label1_Change();
}

void vcast::closeEvent(QCloseEvent *event)
{
    m_tmrAppOpen->stop();
    m_tmrCDownTimer->stop();
    m_tmrKeypadsNotVoted->stop();
    if (unloaded)
        unloaded();
    event->accept();
}

bool vcast::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_label1 || watched == m_lblVcastText || watched == m_lblChainpollPrompt)) {
        if (clicked)
            clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::vote
