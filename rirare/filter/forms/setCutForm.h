#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct RirareProcess;

// "Select next assessment voting items": the list reduction from the average graph. The item
// chosen in the graph's item list splits the list; OK keeps one side of it, the item included,
// for the vote of the next assessment.
class setCutForm : public QDialog
{
    Q_OBJECT
public:
    // list: the average graph's item list (entries "identifier: text").
    setCutForm(RirareProcess &process, QListWidget *list, QWidget *parent = nullptr);

    // False when the graph's list is empty: the dialog has said so and is not to be shown.
    bool hasItems() const { return !m_identifier.isEmpty(); }
    const QString &identifier() const { return m_identifier; }
    QRadioButton *Option1(int i) const { return i == 0 ? m_left : m_right; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

    void Command3_Click();

private:
    RirareProcess &m_process;
    QString m_identifier;
    QRadioButton *m_left;
    QRadioButton *m_right;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
