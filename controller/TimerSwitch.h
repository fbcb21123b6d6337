#pragma once

#include <QPointer>
#include <QTimer>

namespace tallix::controller {

// The enabled state of one of the controller's timers. The logic switches it; a host may
// attach a QTimer that then runs exactly while the switch is on. Without a timer, tests call
// the tick functions themselves.
class TimerSwitch
{
public:
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on)
    {
        m_enabled = on;
        if (m_timer) {
            if (on && !m_timer->isActive())
                m_timer->start();
            else if (!on)
                m_timer->stop();
        }
    }
    void attach(QTimer *timer)
    {
        m_timer = timer;
        setEnabled(m_enabled);
    }

private:
    bool m_enabled = false;
    QPointer<QTimer> m_timer;
};

}  // namespace tallix::controller
