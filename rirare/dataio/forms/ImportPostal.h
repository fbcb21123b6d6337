#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tallix::rirare {

struct Workshop;

// The postal import ("tallix matrix"): the postal votes of one item on every assessment as a row
// of codes, typed or read from a text file, stored for the checked rows. Controls are named as
// the original form's.
class importPostal : public QDialog
{
    Q_OBJECT
public:
    importPostal(Workshop &workshop, int item, QWidget *parent = nullptr);

    void Command11_Click();  // "&Import"
    void Command10_Click();  // "&OK"
    void Command3_Click();  // "&Cancel"
    // A key typed into row i, as it reaches the row (nothing when it is dropped).
    void Text1_KeyPress(int row, QChar key);

    QGroupBox *Frame1() const { return m_frame; }
    QCheckBox *Check1(int row) const { return m_check[size_t(row)]; }
    QLineEdit *Text1(int row) const { return m_text[size_t(row)]; }
    QPushButton *Command11() const { return m_import; }
    QPushButton *Command10() const { return m_ok; }
    QPushButton *Command3() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();

    Workshop &m_workshop;
    int m_item;
    QGroupBox *m_frame;
    std::array<QCheckBox *, 9> m_check{};
    std::array<QLineEdit *, 9> m_text{};
    QPushButton *m_import;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
