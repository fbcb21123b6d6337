/*
 * Drives a small top-most notice window from a one-second timer. setCaption and showInfoMessage
 * set the text, size the window and start the timer; each tick then looks at the background and
 * the result windows and decides whether the notice goes and whether the host brings the item list
 * back. The tick reads windows, background, cmdLineFile and cmdLineMode as they stand at that
 * moment, so the owner may change them between ticks. Form_Load runs from the first showEvent.
 */
#include "rirare/specialvotes/forms/infoForm.h"

#include "common/forms/PowerPointWindows.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;
constexpr int kTickMs = 1000;
constexpr int kDesignWidth = 5115;
constexpr int kDesignHeight = 915;
constexpr int kMarginPx = 120 / kTwipsPerPixel;
}  // namespace

bool IsFormLoaded(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() == name)
            return true;
    return false;
}

infoForm::infoForm(InfoNoticeHost &host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_host(host)
    , m_label(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("infoForm"));
    setWindowTitle(kMatrixTitle);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    setFont(f);
    f.setBold(true);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(f);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(120 / kTwipsPerPixel, 240 / kTwipsPerPixel, 120 / kTwipsPerPixel, 240 / kTwipsPerPixel);
    layout->addWidget(m_label);
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &infoForm::Timer1_Timer);
}

bool infoForm::wizardMode() const
{
    return cmdLineFile.toUpper() == QLatin1String("WIZARD");
}

void infoForm::Form_Load()
{
    if (!wizardMode())
        m_host.centreOverShow(this);
    // Centring over a show that reaches left of or above the origin can give negative coordinates:
    // x -40 becomes 0, x 25 stays.
    move(qMax(0, x()), qMax(0, y()));
}

void infoForm::showEvent(QShowEvent *event)
{
    // Loaded at its first showing.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void infoForm::setCaption(const QString &text)
{
    m_label->setText(text);
    if (text.isEmpty()) {
        m_timer->stop();
        if (isVisible())
            hide();
        return;
    }
    // The notice keeps its width, wider for a longer line (up to the screen's), and as high as
    // its wrapped text needs.
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() : 1920;
    // A text 300 pixels wide with a margin of 8 wants 300 + 16 + 4 = 320. At a present width of
    // 341 the window stays at 341, so a shorter text does not narrow it.
    const int wanted = m_label->fontMetrics().horizontalAdvance(text) + 2 * kMarginPx + 4;
    const int w = qMax(width(), qMin(wanted, widest));
    const int h = hasHeightForWidth() ? heightForWidth(w) : sizeHint().height();
    resize(w, qMax(height(), h));
    // Starting a running timer begins a new full second, so each new text puts the next check off.
    m_timer->start();
}

void infoForm::showInfoMessage(const QString &text)
{
    setCaption(text);
    if (text.isEmpty())
        return;
    show();
    raise();
    // Lets the notice be painted while the caller is busy. Other pending handlers run here too, so
    // state the caller relies on may change during this call.
    QCoreApplication::processEvents();
}

void infoForm::Timer1_Timer()
{
    if (wizardMode()) {
        m_timer->stop();
        return;
    }
    // Without a background window given, the notice stays until its caller empties it.
    if (background && !background->isVisible()) {
        m_timer->stop();
        m_label->clear();
        hide();
    }
    if (!windows || cmdLineMode == QLatin1String("Display"))
        return;
    const bool resultsClosed = windows->rirareGraphClosed && windows->averageGraphClosed
        && windows->distributionGraphClosed && windows->balanceWindowClosed;
    if (!resultsClosed || IsFormLoaded(QStringLiteral("xyVoteRuntime")) || IsFormLoaded(QStringLiteral("Wizard")))
        return;
    if (m_host.quitting())
        return;
    // Hiding the background after this makes the next tick find it hidden, and that tick then
    // clears the notice and stops the timer.
    m_host.showItemList();
    if (background)
        background->hide();
}

}  // namespace tallix::rirare
