#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace tallix::vote {

// An always-on-top question with two answers. A "Winner" question restarts the vote through
// the result chart window when its first button is pressed.
class frm_Warning : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Warning(QWidget *parent = nullptr);
    // The "Winner" question of a series vote with more winners than it may keep, not yet shown.
    static frm_Warning *tooManyWinners();

    QLabel *lbl_msg() const { return m_lblMsg; }
    QLabel *lbl_from() const { return m_lblFrom; }
    QPushButton *cmd_response(int index) const { return m_cmdResponse[index == 0 ? 0 : 1]; }
    QTimer *tmr_ontop() const { return m_tmrOntop; }
    int ticks() const { return m_ticks; }

    // The result chart window's restart (500 ms later).
    std::function<void()> externalRestart;

public slots:
    void cmd_response_Click(int index);
    void tmr_ontop_Timer();

private:
    QLabel *m_lblMsg;
    QLabel *m_lblFrom;
    QPushButton *m_cmdResponse[2];
    QTimer *m_tmrOntop;
    int m_ticks = 0;
};

}  // namespace tallix::vote
