/*
 * Edits the text boxes of a TextBoxOwner one at a time in a single large field. SetUp() must name
 * the owner and the first box; until it does, nothing is written back. m_currentBox says which box
 * the field's text belongs to, so each switch of box and OK store the field there first. Key
 * presses in the field pass through eventFilter() before the field handles them.
 */
#include "rirare/itemlist/forms/Frm_TextEdit.h"

#include "rirare/itemlist/ItemDraft.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

Frm_TextEdit::Frm_TextEdit(const RirareProcess &process, const QFont &gridFont, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_frame(new QGroupBox(QStringLiteral("Text Box Selection"), this))
    , m_text(new QPlainTextEdit(this))
    , m_hint(new QLabel(QStringLiteral("CTRL+Enter for a new line"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("Frm_TextEdit"));
    setWindowTitle(QStringLiteral("Variable"));
    m_frame->setObjectName(QStringLiteral("Fra_WhichTxtBox"));
    m_text->setObjectName(QStringLiteral("txt_EditText"));
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_ok->setObjectName(QStringLiteral("cmd_saveclose"));
    m_cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    // Options in the design's three columns of two.
    auto *options = new QGridLayout(m_frame);
    for (int box = 1; box <= 6; ++box) {
        auto *option = new QRadioButton(QStringLiteral("Box%1").arg(box), m_frame);
        option->setObjectName(QStringLiteral("opt_WhichTextBox%1").arg(box));
        // Fills column by column: box 2 goes to row 1, column 0, and box 5 to row 0, column 2.
        options->addWidget(option, (box - 1) % 2, (box - 1) / 2);
        connect(option, &QRadioButton::clicked, this, [this, box] { opt_WhichTextBox_Click(box); });
        m_options[size_t(box - 1)] = option;
    }

    QFont font = m_text->font();
    // The field keeps its own family or size where the grid font gives none; a font set in pixels
    // has a point size of -1.
    if (!gridFont.family().isEmpty())
        font.setFamily(gridFont.family());
    if (gridFont.pointSizeF() > 0)
        font.setPointSizeF(gridFont.pointSizeF());
    m_text->setFont(font);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_hint);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 22, 8);
    layout->addWidget(m_frame);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &Frm_TextEdit::cmd_saveclose_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(576, 382);
}

void Frm_TextEdit::SetUp(TextBoxOwner *editForm, int editBox, const QString &editText)
{
    m_editForm = editForm;
    m_currentBox = editBox;
    m_text->setPlainText(editText);
    m_text->moveCursor(QTextCursor::End);
    if (editBox >= 1 && editBox <= 6) {
        // setChecked() does not emit clicked, so the handler is called by hand. As m_currentBox is
        // already editBox, it first stores editText in the owner's box and then reads it back: the
        // passed text wins over what the box held.
        m_options[size_t(editBox - 1)]->setChecked(true);
        opt_WhichTextBox_Click(editBox);
    }
    for (int box = 1; box <= 6; ++box) {
        m_options[size_t(box - 1)]->setText(boxCaption(m_process, box));
        m_options[size_t(box - 1)]->setVisible(boxInUse(m_process, box));
    }
}

void Frm_TextEdit::opt_WhichTextBox_Click(int index)
{
    // The box being left is stored before the field is overwritten, while m_currentBox still names
    // it; in the other order its edits would be lost. Cancel therefore drops only what was typed
    // since the last switch.
    if (m_editForm && m_currentBox >= 1 && m_currentBox <= 6)
        m_editForm->setBoxText(m_currentBox, m_text->toPlainText());
    if (m_editForm && index >= 1 && index <= 6) {
        m_text->setPlainText(m_editForm->boxText(index));
        m_text->moveCursor(QTextCursor::End);
    }
    // Set even for an index outside 1..6: the field then belongs to no box, and the range checks
    // keep its text from being stored.
    m_currentBox = index;
}

void Frm_TextEdit::cmd_saveclose_Click()
{
    if (m_editForm && m_currentBox >= 1 && m_currentBox <= 6)
        m_editForm->setBoxText(m_currentBox, m_text->toPlainText());
    accept();
}

bool Frm_TextEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_F7:
            if (spellCheck)
                spellCheck(*this);
            // F7 is consumed even when no spell check is set.
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Tests the one bit, not equality, because Enter on the keypad also carries the keypad
            // modifier. Without Ctrl the key saves and closes instead of breaking the line.
            if (key->modifiers() & Qt::ControlModifier) {
                m_text->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            cmd_saveclose_Click();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tallix::rirare
