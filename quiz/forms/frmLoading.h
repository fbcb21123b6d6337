#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace tallix::quiz {

// The small "Please Wait" window of a long job: a progress bar while a quiz is scored, or an
// animated notice whose bars swing in and out.
class frmLoading : public QWidget
{
    Q_OBJECT
public:
    // showPowerPointWindows: the program's give-back-and-take-again of the presentation's
    // windows, run when the window comes and when it goes.
    explicit frmLoading(std::function<void(bool)> showPowerPointWindows = {});
    ~frmLoading() override;

    // Shows the bar from 0 to maximum (above 0; a maximum below 1 counts as 1), the window
    // centred on the screen and top-most when it was not shown yet.
    void SetUpProgressBar(qint64 maximum);
    // One step, up to the maximum.
    void IncrementProgressBar();

    QProgressBar *prg_Loading() const { return m_bar; }
    QLabel *Label1() const { return m_label; }
    QTimer *tmr_Animate() const { return m_timer; }

    // One step of the notice's animation.
    static QString AnimateCaption(const QString &caption, bool &inwards);

public slots:
    void tmr_Animate_Timer();

private:
    std::function<void(bool)> m_showPowerPointWindows;
    QProgressBar *m_bar;
    QLabel *m_label;
    QTimer *m_timer;
    bool m_inwards = false;
};

}  // namespace tallix::quiz
