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
constexpr int kTwipsPerPixel = 15;
}

FrmStatus::FrmStatus(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmStatus"));
    setWindowTitle(QStringLiteral("tallix - Inserting Results"));
    setFixedSize(4605 / kTwipsPerPixel, 1560 / kTwipsPerPixel);
    auto *layout = new QVBoxLayout(this);
    m_lblStatus = new QLabel(QStringLiteral("Initialising..."), this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setFrameShape(QFrame::Box);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    layout->addWidget(m_lblStatus, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &FrmStatus::cmd_Cancel_Click);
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
    if (m_cancelRequested)
        return;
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
