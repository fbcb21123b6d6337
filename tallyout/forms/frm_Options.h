#pragma once

#include "tallyout/TallyoutState.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace tallix::tallyout {

// "tallix - Insert Results Options": the three insert options, saved as defaults in tlx.ini on
// request; "&Insert Charts" runs the insertion over every slide. However it closes, the program
// ends with it.
class frm_Options : public QDialog
{
    Q_OBJECT
public:
    // options: the run's options, which the boxes set; iniPath: the settings file.
    frm_Options(InsertOptions &options, const QString &iniPath, QWidget *parent = nullptr);

    QGroupBox *fra_Options() const { return m_frame; }
    QCheckBox *chk_InsertHiddenCharts() const { return m_insertHidden; }
    QCheckBox *chk_ExpandSequence() const { return m_expandSequence; }
    QCheckBox *chk_ExpandRating() const { return m_expandRating; }
    QPushButton *cmd_Default() const { return m_default; }
    QPushButton *cmd_Cancel() const { return m_cancel; }
    QPushButton *cmd_InsertCharts() const { return m_insertCharts; }

    // The insertion over every slide, run by "&Insert Charts" with the window hidden.
    std::function<void()> insertCharts;
    // Called once when the window goes, whatever closed it.
    std::function<void()> unloaded;

    void Form_Load();
    void chk_InsertHiddenCharts_Click();
    void chk_ExpandSequence_Click();
    void chk_ExpandRating_Click();
    void cmd_Default_Click();
    void cmd_InsertCharts_Click();
    void cmd_Cancel_Click();

    // Esc closes the window as Cancel does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    InsertOptions &m_options;
    QString m_iniPath;
    QGroupBox *m_frame;
    QCheckBox *m_insertHidden;
    QCheckBox *m_expandSequence;
    QCheckBox *m_expandRating;
    QPushButton *m_default;
    QPushButton *m_cancel;
    QPushButton *m_insertCharts;
    bool m_unloaded = false;
};

}  // namespace tallix::tallyout
