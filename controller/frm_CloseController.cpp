/*
 * Ends the program when its timer fires, either through the given end callback or by leaving the
 * Qt event loops. The constructor only sets the timer up; it runs once started through
 * closeTimer().
 */
#include "controller/frm_CloseController.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace tallix::controller {

namespace {
constexpr int kHardExitMs = 2000;
}

frm_CloseController::frm_CloseController(std::function<void()> end, QWidget *parent)
    : QWidget(parent)
    , m_end(std::move(end))
{
    setObjectName(QStringLiteral("frm_CloseController"));
    setWindowTitle(QStringLiteral("Form1"));
    m_tmrCloseApp.setParent(this);
    m_tmrCloseApp.setObjectName(QStringLiteral("tmr_CloseApp"));
    m_tmrCloseApp.setInterval(100);
    connect(&m_tmrCloseApp, &QTimer::timeout, this, &frm_CloseController::tmr_CloseApp_Timer);
}

void frm_CloseController::tmr_CloseApp_Timer()
{
    // QTimer repeats by default, and a second timeout would end the program twice.
    m_tmrCloseApp.stop();
    if (m_end) {
        m_end();
        return;
    }
    QCoreApplication::exit(0);
    if (!m_leaveForSure)
        return;
    // A nested wait or a form that holds on must not keep the program: it leaves regardless.
    QTimer::singleShot(kHardExitMs, [] {
        // _Exit does not flush stdio buffers, so pending output is written first.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

}  // namespace tallix::controller
