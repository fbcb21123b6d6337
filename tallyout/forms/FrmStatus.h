#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tallix::tallyout {

// What the status line says while results go into slide `done` of `count`, and while charts are
// removed from slide `number` of `count`.
QString InsertingStatusText(int done, int count);
QString DeletingStatusText(int number, int count);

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
