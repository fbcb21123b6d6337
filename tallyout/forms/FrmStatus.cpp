/*
 * Shows a small window that stays on top, with a status label, a progress bar and a Cancel button,
 * and builds the two-line texts for the label. The button and Esc both lead to cmd_Cancel_Click,
 * which sets a flag once and emits cancelAsked. Nothing here stops any work: the job has to poll
 * cancelRequested or listen for the signal.
 */
#include "tallyout/forms/FrmStatus.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tallix::tallyout {

namespace {
// Sizes given in twips are divided by this, so 4605 by 1560 becomes 307 by 104 pixels.
constexpr int kTwipsPerPixel = 15;
}

QString InsertingStatusText(int done, int count)
{
    return QStringLiteral("Inserting results for slide\r\n%1 of %2").arg(done).arg(count);
}

QString DeletingStatusText(int number, int count)
{
    return QStringLiteral("Deleting charts from slide\r\n%1 of %2").arg(number).arg(count);
}

FrmStatus::FrmStatus(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmStatus"));
    setWindowTitle(QStringLiteral("tallix - Inserting Results"));
    auto *layout = new QVBoxLayout(this);
    m_lblStatus = new QLabel(QStringLiteral("Initialising..."), this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setFrameShape(QFrame::Box);
    // The jobs write two lines ("... from slide", then "12 of 40"): room for both.
    m_lblStatus->setMinimumHeight(2 * m_lblStatus->fontMetrics().lineSpacing() + 2 * m_lblStatus->frameWidth() + 4);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    layout->addWidget(m_lblStatus, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &FrmStatus::cmd_Cancel_Click);
    // The design size, taller where the fonts need it.
    setFixedSize(QSize(4605 / kTwipsPerPixel, 1560 / kTwipsPerPixel).expandedTo(layout->sizeHint()));
    // Comes after setFixedSize, because the centring reads width() and height().
    Form_Load();
}

void FrmStatus::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void FrmStatus::cmd_Cancel_Click()
{
    // The flag is never cleared in this class, so one window reports at most one cancel, however
    // often the button or Esc is pressed.
    if (m_cancelRequested)
        return;
    // Set before the signal goes out, so a slot that asks cancelRequested already gets true.
    m_cancelRequested = true;
    m_lblStatus->setText(QStringLiteral("Cancelling"));
    emit cancelAsked();
}

void FrmStatus::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cmd_Cancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tallix::tallyout
