#include "vote/forms/frm_Warning.h"

#include "vote/forms/WindowCursor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace tallix::vote {

namespace {
constexpr int kTwips = 15;
constexpr int kPinnedTicks = 10;
const QString kWinner = QStringLiteral("Winner");
}  // namespace

frm_Warning::frm_Warning(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Warning"));
    setWindowTitle(QStringLiteral("Warning!"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(4680 / kTwips, 1680 / kTwips);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lbl_msg"));
    m_lblMsg->setGeometry(120 / kTwips, 120 / kTwips, 4335 / kTwips, 1095 / kTwips);
    m_lblMsg->setWordWrap(true);
    m_lblMsg->setAttribute(Qt::WA_TranslucentBackground);
    m_lblFrom = new QLabel(this);
    m_lblFrom->setObjectName(QStringLiteral("lbl_from"));
    m_lblFrom->setGeometry(120 / kTwips, 840 / kTwips, 4455 / kTwips, 255 / kTwips);
    m_lblFrom->hide();
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmd_response"));
        b->setProperty("Index", i);
        b->setGeometry((i == 0 ? 960 : 2400) / kTwips, 1200 / kTwips, 1335 / kTwips, 375 / kTwips);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_response_Click(i); });
        m_cmdResponse[i] = b;
    }
    m_tmrOntop = new QTimer(this);
    m_tmrOntop->setObjectName(QStringLiteral("tmr_ontop"));
    m_tmrOntop->setInterval(500);
    connect(m_tmrOntop, &QTimer::timeout, this, &frm_Warning::tmr_ontop_Timer);
    m_tmrOntop->start();
}

void frm_Warning::cmd_response_Click(int index)
{
    if (index == 0 && m_lblFrom->text() == kWinner && externalRestart)
        externalRestart();
    close();
}

void frm_Warning::tmr_ontop_Timer()
{
    raise();
    if (m_ticks <= kPinnedTicks && isVisible()) {
        ++m_ticks;
        GrabCursorOn(this, false, false);
        ShowMouseCursor();
    }
}

}  // namespace tallix::vote
