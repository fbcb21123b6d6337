#pragma once

#include "quiz/leaderboard/BoardLayout.h"
#include "quiz/leaderboard/BoardWindow.h"

class QPushButton;
class QTimer;

namespace tallix::leaderboard {

// The leader board over the running slide show: a borderless window whose chart the builder
// fills. It claims the keyboard for a moment after the build; the presenter's keys and clicks
// leave it through the program's hooks. Every key and click acts once, however many of the
// window's widgets saw it.
class FrmTChartDisplay : public BoardWindow
{
    Q_OBJECT
public:
    // displayMode: the board is shown over the show (DISPLAY); its charts then take the focus
    // whenever they draw. Otherwise it is only drawn for a slide (INSERT).
    explicit FrmTChartDisplay(BoardHooks hooks, bool displayMode, QWidget *parent = nullptr);
    ~FrmTChartDisplay() override;

    static inline const QString kTitle = QStringLiteral("tallix - Quiz Results");

    // The key table (Windows key codes; shift state 1 Shift, 2 Ctrl, 4 Alt).
    void Form_KeyDown(int keyCode, int shift);
    void cmdFocus_Click();
    void TChart_Click();
    void tmr_SetFocus_Timer();

    QPushButton *cmdFocus() const { return m_cmdFocus; }
    QTimer *tmr_SetFocus() const { return m_tmrSetFocus; }
    int focusTicks() const { return m_focusTicks; }
    // The presenter has left the board (a hook was called).
    bool ended() const { return m_ended; }

    void MakeTopMost() override;

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void leave(bool fade, const std::function<void()> &action);

    BoardHooks m_hooks;
    bool m_displayMode = false;
    bool m_ended = false;
    int m_focusTicks = 0;
    QPushButton *m_cmdFocus = nullptr;
    QTimer *m_tmrSetFocus = nullptr;
};

}  // namespace tallix::leaderboard
