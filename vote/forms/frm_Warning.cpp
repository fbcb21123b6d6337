/*
 * Asks a two-button question in a window that keeps itself on top. The constructor makes
 * unlabelled buttons and an empty message; tooManyWinners fills them in for one ready-made
 * question. A button press goes to cmd_response_Click, which may call externalRestart and then
 * closes, while a half-second timer raises the window and, at first, claims the cursor for it.
 */
#include "vote/forms/frm_Warning.h"

#include "vote/forms/WindowCursor.h"

#include <QApplication>
#include <QBoxLayout>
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

frm_Warning *frm_Warning::tooManyWinners()
{
    // Created without a parent and not shown, so the caller has to show it; closing deletes it,
    // and the pointer must not be used after that.
    auto *warning = new frm_Warning;
    warning->lbl_from()->setText(QStringLiteral("Winner"));
    warning->lbl_msg()->setText(
        QStringLiteral("You have too many winners!\r\nWould you like to restart the vote?\r\n"
                       "If you say no, all winners will be included/excluded from next vote"));
    warning->cmd_response(0)->setText(QStringLiteral("&Yes"));
    warning->cmd_response(1)->setText(QStringLiteral("&No"));
    return warning;
}

frm_Warning::frm_Warning(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Warning"));
    setWindowTitle(QStringLiteral("Warning!"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lbl_msg"));
    m_lblMsg->setWordWrap(true);
    m_lblMsg->setAttribute(Qt::WA_TranslucentBackground);
    // The question wraps at its design width; the window grows to it in the font in use.
    m_lblMsg->setMinimumWidth(4335 / kTwips);
    m_lblFrom = new QLabel(this);
    m_lblFrom->setObjectName(QStringLiteral("lbl_from"));
    // Hidden, because the label serves as a tag that cmd_response_Click compares with kWinner.
    m_lblFrom->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmd_response"));
        b->setProperty("Index", i);
        b->setMinimumWidth(1335 / kTwips);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_response_Click(i); });
        m_cmdResponse[i] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(120 / kTwips, 120 / kTwips, 120 / kTwips, 120 / kTwips);
    layout->addWidget(m_lblMsg);
    layout->addWidget(m_lblFrom);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_tmrOntop = new QTimer(this);
    m_tmrOntop->setObjectName(QStringLiteral("tmr_ontop"));
    m_tmrOntop->setInterval(500);
    connect(m_tmrOntop, &QTimer::timeout, this, &frm_Warning::tmr_ontop_Timer);
    m_tmrOntop->start();
}

void frm_Warning::cmd_response_Click(int index)
{
    // Only the first button of a question tagged "Winner" restarts, and only if a callback is set;
    // either button closes the window.
    if (index == 0 && m_lblFrom->text() == kWinner && externalRestart)
        externalRestart();
    close();
}

void frm_Warning::tmr_ontop_Timer()
{
    raise();
    // Passes while m_ticks is 0 to 10, so the cursor is claimed on 11 visible ticks, about 5.5
    // seconds at 500 ms; raising goes on after that.
    if (m_ticks <= kPinnedTicks && isVisible()) {
        ++m_ticks;
        GrabCursorOn(this, false, false);
        ShowMouseCursor();
    }
}

}  // namespace tallix::vote
