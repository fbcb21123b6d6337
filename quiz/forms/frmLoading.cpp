/*
 * Draws one small disabled window in two forms: a progress bar stepped by its caller, or a framed
 * notice whose two bars move with each tick. The constructor builds both and lays out the notice,
 * with the bar hidden; SetUpProgressBar then switches to the bar. The notice keeps its animation
 * state in the label's own text plus one direction flag. A caller busy on the GUI thread still
 * sees the bar move, because each step that counts repaints it and lets events run.
 */
#include "quiz/forms/frmLoading.h"

#include "common/forms/PowerPointWindows.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tallix::quiz {

namespace {
// The window's measures in twips.
constexpr int kWidthTwips = 6510;
constexpr int kHeightTwips = 675;
constexpr int kProgressHeightTwips = 690;
constexpr int kBarHeightTwips = 375;
constexpr int kLabelHeightTwips = 495;
constexpr int kLabelTopTwips = 120;
constexpr int kAnimateMs = 100;
// The notice's bars swing within six characters at either end.
constexpr int kEnd = 6;

// A part of a pixel is dropped: at 15 twips to a pixel, 495 gives 33.
int pixels(int twips)
{
    return twips / forms::kTwipsPerPixel;
}
}  // namespace

frmLoading::frmLoading(std::function<void(bool)> showPowerPointWindows)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_showPowerPointWindows(std::move(showPowerPointWindows))
    , m_bar(new QProgressBar(this))
    , m_label(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmLoading"));
    setWindowTitle(QStringLiteral("Please Wait"));
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    m_bar->setObjectName(QStringLiteral("prg_Loading"));
    m_bar->setMinimum(0);
    m_bar->setTextVisible(false);
    m_bar->hide();
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFrameShape(QFrame::Box);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(13.5);
    m_label->setFont(font);
    m_label->setText(QStringLiteral("     |Building Excel Workbook - Please Wait|     "));
    // The notice is as wide and high as its text needs in the font in use, never smaller than
    // its design; the bar then spans the whole window.
    const QFontMetrics metrics(m_label->font());
    const int frame = 2 * m_label->frameWidth();
    const int width = std::max(pixels(kWidthTwips), metrics.horizontalAdvance(m_label->text()) + frame + 8);
    const int labelHeight = std::max(pixels(kLabelHeightTwips), metrics.height() + frame + 4);
    // With the design's figures the label ends at 8 + 33 = 41 pixels, so the window keeps its own
    // 45; a taller font makes it grow.
    const int noticeHeight = std::max(pixels(kHeightTwips), pixels(kLabelTopTwips) + labelHeight);
    setFixedSize(width, noticeHeight);
    m_bar->setGeometry(0, 0, width, pixels(kBarHeightTwips));
    m_label->setGeometry(0, pixels(kLabelTopTwips), width, labelHeight);
    // The label overlaps the bar's area and was created later, so without this it would lie on
    // top.
    m_bar->raise();
    m_timer->setObjectName(QStringLiteral("tmr_Animate"));
    // Only the interval is set here; ticks begin once a caller starts the timer through
    // tmr_Animate().
    m_timer->setInterval(kAnimateMs);
    connect(m_timer, &QTimer::timeout, this, &frmLoading::tmr_Animate_Timer);
    if (m_showPowerPointWindows) {
        m_showPowerPointWindows(true);
        m_showPowerPointWindows(false);
    }
}

frmLoading::~frmLoading()
{
    if (m_showPowerPointWindows) {
        m_showPowerPointWindows(true);
        m_showPowerPointWindows(false);
    }
}

void frmLoading::SetUpProgressBar(qint64 maximum)
{
    // The bar alone: the notice under it would only show its lower edge.
    m_label->hide();
    // The height changes before the move, because the centring below reads height().
    setFixedHeight(pixels(kProgressHeightTwips));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    setWindowTitle(QStringLiteral("Please Wait - Compiling Results"));
    // Clamped before narrowing to int: 0 becomes 1, since Qt shows a busy indicator when minimum
    // and maximum are both 0, and 5000000000 becomes 2147483647.
    m_bar->setMaximum(int(qBound(qint64(1), maximum, qint64(std::numeric_limits<int>::max()))));
    m_bar->setValue(0);
    m_bar->show();
    if (!isVisible()) {
        // Changing a window flag hides a visible window in Qt, so this is done only before the
        // first show.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
        QCoreApplication::processEvents();
    }
}

void frmLoading::IncrementProgressBar()
{
    if (m_bar->value() >= m_bar->maximum())
        return;
    m_bar->setValue(m_bar->value() + 1);
    m_bar->repaint();
    // Other queued events, timers included, can also run inside this call.
    QCoreApplication::processEvents();
}

// The caption's last six characters decide when to turn; between the turns inwards keeps its
// value, so the caller must pass the same flag each time. The left bar goes from index 5 down to 0
// and back while the right one mirrors it. A caption under 12 characters comes back unchanged.
QString frmLoading::AnimateCaption(const QString &caption, bool &inwards)
{
    if (caption.size() < 2 * kEnd)
        return caption;
    const QString bar = QStringLiteral("|");
    if (caption.right(kEnd) == QStringLiteral("     |"))
        inwards = true;
    else if (caption.right(kEnd) == QStringLiteral("|     "))
        inwards = false;
    qsizetype left = caption.indexOf(bar);
    qsizetype right = caption.lastIndexOf(bar);
    left += inwards ? 1 : -1;
    right += inwards ? -1 : 1;
    const qsizetype length = caption.size();
    QString head(kEnd, QLatin1Char(' '));
    QString tail(kEnd, QLatin1Char(' '));
    if (left >= 0 && left < kEnd)
        head[left] = QLatin1Char('|');
    if (right >= length - kEnd && right < length)
        tail[right - (length - kEnd)] = QLatin1Char('|');
    // Both ends are rebuilt from blanks, so the old bars vanish and the length and message stay
    // the same.
    return head + caption.mid(kEnd, length - 2 * kEnd) + tail;
}

void frmLoading::tmr_Animate_Timer()
{
    m_label->setVisible(true);
    m_label->setText(AnimateCaption(m_label->text(), m_inwards));
    m_label->repaint();
}

}  // namespace tallix::quiz
