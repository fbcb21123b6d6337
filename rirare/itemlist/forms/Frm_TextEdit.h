#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct RirareProcess;

// The six text boxes of an item editor, by box number 1..6.
class TextBoxOwner
{
public:
    virtual ~TextBoxOwner() = default;
    virtual QString boxText(int box) const = 0;
    virtual void setBoxText(int box, const QString &text) = 0;
};

// The zoom editor: one box of an item editor at a time in a large field. Switching boxes and OK
// write the text back into the editor's box; the item itself is never touched here.
class Frm_TextEdit : public QDialog
{
    Q_OBJECT
public:
    Frm_TextEdit(const RirareProcess &process, const QFont &gridFont, QWidget *parent = nullptr);

    void SetUp(TextBoxOwner *editForm, int editBox, const QString &editText);

    int currentBox() const { return m_currentBox; }
    QPlainTextEdit *txt_EditText() const { return m_text; }
    QRadioButton *opt_WhichTextBox(int box) const { return m_options[size_t(box - 1)]; }
    QPushButton *cmd_saveclose() const { return m_ok; }
    QPushButton *Cmd_Cancel() const { return m_cancel; }

    void opt_WhichTextBox_Click(int index);
    void cmd_saveclose_Click();

    // F7: checks the field's text and puts the corrected text back.
    std::function<void(Frm_TextEdit &)> spellCheck;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const RirareProcess &m_process;
    TextBoxOwner *m_editForm = nullptr;
    int m_currentBox = 0;
    QGroupBox *m_frame;
    std::array<QRadioButton *, 6> m_options{};
    QPlainTextEdit *m_text;
    QLabel *m_hint;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
