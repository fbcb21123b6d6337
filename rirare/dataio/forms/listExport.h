#pragma once

#include "rirare/dataio/ListExport.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct Workshop;

// A check box captioned with the first 15 characters of a name, the whole name as its tooltip;
// an empty name keeps the box's own caption.
void captionWithTooltip(QCheckBox *box, const QString &name);

// The export choice of text box 3..6: captioned with the process's name for the box (a new
// process's name for it when the process gives none) and shown only when the process uses it.
void offerBoxChoice(QCheckBox *check, const RirareProcess &process, int box);

// Keeps a "first n items" number box within 1 to the list length: above it the presenter is told
// the length ("Number of items in list = ") and the box takes it; 0, less or no number gives 1.
void keepTopNumberInList(QLineEdit *box, qsizetype count);

// The item list export ("tallix matrix"): the list as a new process file, or as a text file.
// Controls are named as the original form's.
class listExport : public QDialog
{
    Q_OBJECT
public:
    // size: the reference size the process file is written for.
    listExport(Workshop &workshop, std::function<ReferenceSize()> size, QWidget *parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Opt_LIText_Click(int index);
    void Text1_Change();

    ListExportChoices choices() const;

    QCheckBox *CheckId() const { return m_checkId; }
    QCheckBox *CheckNotes() const { return m_checkNotes; }
    QCheckBox *CheckOwners() const { return m_checkOwners; }
    QCheckBox *CheckSublist() const { return m_checkSublist; }
    QCheckBox *CheckBox(int box) const { return m_checkBoxes[size_t(box - 3)]; }
    QRadioButton *Option1(int index) const { return m_option[size_t(index)]; }
    QLineEdit *Text1() const { return m_text1; }
    QRadioButton *Opt_LIText(int index) const { return m_listForm[size_t(index)]; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QPushButton *Command6() const { return m_command6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Workshop &m_workshop;
    std::function<ReferenceSize()> m_size;
    QCheckBox *m_checkId;
    QCheckBox *m_checkNotes;
    QCheckBox *m_checkOwners;
    QCheckBox *m_checkSublist;
    std::array<QCheckBox *, 4> m_checkBoxes{};
    std::array<QRadioButton *, 3> m_option{};
    QLineEdit *m_text1;
    std::array<QRadioButton *, 2> m_listForm{};
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command6;
    bool m_settingText = false;
};

}  // namespace tallix::rirare
