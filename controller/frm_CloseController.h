#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace tallix::controller {

// The never-shown form whose timer ends the program 100 ms after the quit path has run: the
// event loops end, and in the program itself the process leaves two seconds later at the latest.
class frm_CloseController : public QWidget
{
    Q_OBJECT
public:
    // end ends the program; by default the process leaves at once.
    explicit frm_CloseController(std::function<void()> end = {}, QWidget *parent = nullptr);

    QTimer &closeTimer() { return m_tmrCloseApp; }
    // The program (not a test that hosts the form) also leaves when a nested wait holds on.
    void setLeaveForSure(bool on) { m_leaveForSure = on; }

public slots:
    void tmr_CloseApp_Timer();

private:
    QTimer m_tmrCloseApp;
    std::function<void()> m_end;
    bool m_leaveForSure = false;
};

}  // namespace tallix::controller
