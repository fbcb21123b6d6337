#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tallix::rirare {

struct RirareProcess;

// "Information": the items not yet voted on, assessment by assessment. Shown modally.
class notesForm : public QDialog
{
    Q_OBJECT
public:
    explicit notesForm(const RirareProcess &process, QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_text; }
    QPushButton *Command1() const { return m_ok; }

private:
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
};

}  // namespace tallix::rirare
