#pragma once

#include "rirare/dataio/PrintReport.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct Workshop;

// Opens the print manager modally over the window: the presenter picks the items, texts and
// averages of the written report; Continue writes it beside the captured graphs and starts the
// print extension. With no items it says so and opens nothing.
void showPrintManager(Workshop &workshop, QWidget *over = nullptr);

// The print manager ("tallix matrix"). Controls are named as the original form's.
class pagewright : public QDialog
{
    Q_OBJECT
public:
    explicit pagewright(Workshop &workshop, QWidget *parent = nullptr);

    // The longest start of text whose width in the dialog's font is at most the caption room of
    // a box (its width less 300 twips).
    QString CheckTextLength(const QString &text, int boxWidth) const;

    void chk_averages_Click();
    void cmd_select_Click(int index);
    void Text1_Change();
    void cmd_continue_Click();
    void cmd_cancel_Click();

    // What the controls choose now.
    PrintChoices choices() const;

    QCheckBox *CheckNotes() const { return m_checkNotes; }
    QCheckBox *CheckBox(int box) const { return m_checkBoxes[size_t(box - 3)]; }
    QCheckBox *CheckCategory() const { return m_checkCategory; }
    QCheckBox *CheckOwners() const { return m_checkOwners; }
    QCheckBox *CheckSublist() const { return m_checkSublist; }
    QRadioButton *Option1(int index) const { return m_option[size_t(index)]; }
    QLineEdit *Text1() const { return m_text1; }
    QCheckBox *chk_averages() const { return m_chkAverages; }
    QGroupBox *Frame_Averages() const { return m_frameAverages; }
    QCheckBox *chk_averagetosave(int index) const { return m_chkAverage[size_t(index)]; }
    QCheckBox *chk_averagetosavecumulative() const { return m_chkCumulative; }
    QPushButton *cmd_select(int index) const { return m_select[size_t(index)]; }
    QPushButton *cmd_continue() const { return m_continue; }
    QPushButton *cmd_cancel() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    Workshop &m_workshop;
    QCheckBox *m_checkNotes;
    std::array<QCheckBox *, 4> m_checkBoxes{};
    QCheckBox *m_checkCategory;
    QCheckBox *m_checkOwners;
    QCheckBox *m_checkSublist;
    std::array<QRadioButton *, 3> m_option{};
    QLineEdit *m_text1;
    QCheckBox *m_chkAverages;
    QGroupBox *m_frameAverages;
    std::array<QCheckBox *, 10> m_chkAverage{};
    QCheckBox *m_chkCumulative;
    std::array<QPushButton *, 2> m_select{};
    QPushButton *m_continue;
    QPushButton *m_cancel;
    bool m_settingText = false;
};

}  // namespace tallix::rirare
