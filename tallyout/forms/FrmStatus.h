#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tallix::tallyout {

// "tallix - Inserting Results": what is being done, progress, and Cancel (or Esc). Cancel is
// asked for here and acted on by the job between pictures and slides, so that nothing is left
// half done.
class FrmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit FrmStatus(QWidget *parent = nullptr);

    QLabel *lblStatus() const { return m_lblStatus; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    QPushButton *Cmd_Cancel() const { return m_cancel; }
    bool cancelRequested() const { return m_cancelRequested; }

    void cmd_Cancel_Click();

signals:
    void cancelAsked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();

    QLabel *m_lblStatus;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    bool m_cancelRequested = false;
};

}  // namespace tallix::tallyout
