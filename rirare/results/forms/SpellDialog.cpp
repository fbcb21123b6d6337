/*
 * Asks the user about one unknown word at a time and hands back a decision. The constructor builds
 * the fields and wires the buttons and the list to choose, which stores the decision and ends the
 * modal loop. decide fills the fields through present, runs that loop and returns what choose left
 * in m_decision. present can also be called alone to fill the dialog without waiting.
 */
#include "rirare/results/forms/SpellDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

SpellDialog::SpellDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Spelling"));
    setObjectName(QStringLiteral("spellDialog"));
    m_context = new QLabel(this);
    m_context->setObjectName(QStringLiteral("lbl_Context"));
    m_context->setWordWrap(true);
    m_context->setTextFormat(Qt::RichText);
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("txt_ChangeTo"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("lst_Suggestions"));
    connect(m_suggestions, &QListWidget::currentTextChanged, m_word, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { choose(spell::Action::Change); });

    auto *buttons = new QVBoxLayout;
    const auto button = [&](const QString &name, const QString &caption, spell::Action action) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Buttons in a QDialog take Enter when focused unless this is off; with it off, Enter
        // stays with Change, the default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { choose(action); });
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("cmd_Ignore"), QStringLiteral("&Ignore"), spell::Action::Ignore);
    button(QStringLiteral("cmd_IgnoreAll"), QStringLiteral("I&gnore All"), spell::Action::IgnoreAll);
    button(QStringLiteral("cmd_Change"), QStringLiteral("&Change"), spell::Action::Change)->setDefault(true);
    button(QStringLiteral("cmd_ChangeAll"), QStringLiteral("Change A&ll"), spell::Action::ChangeAll);
    button(QStringLiteral("cmd_Add"), QStringLiteral("&Add"), spell::Action::Add);
    button(QStringLiteral("cmd_Cancel"), QStringLiteral("Cancel"), spell::Action::Cancel);
    buttons->addStretch();

    auto *fields = new QVBoxLayout;
    auto *notFound = new QLabel(QStringLiteral("Not in dictionary:"), this);
    fields->addWidget(notFound);
    fields->addWidget(m_context);
    auto *changeTo = new QLabel(QStringLiteral("Change &to:"), this);
    changeTo->setBuddy(m_word);
    fields->addWidget(changeTo);
    fields->addWidget(m_word);
    auto *suggestions = new QLabel(QStringLiteral("&Suggestions:"), this);
    suggestions->setBuddy(m_suggestions);
    fields->addWidget(suggestions);
    fields->addWidget(m_suggestions, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

void SpellDialog::choose(spell::Action action)
{
    // The text is stored for every action, Ignore and Cancel included, so the action decides
    // whether it matters.
    m_decision = {action, m_word->text()};
    if (action == spell::Action::Cancel)
        reject();
    else
        accept();
}

void SpellDialog::present(const spell::Misspelling &m)
{
    // The label shows rich text, so each part is escaped on its own and only the red markup acts
    // as markup. For "teh" at position 13 of "teh plan and teh aim", before ends at 13 and after
    // starts at 16, with " aim".
    const QString before = m.text.left(m.position).toHtmlEscaped();
    const QString after = m.text.mid(m.position + m.word.size()).toHtmlEscaped();
    m_context->setText(before + QStringLiteral("<b><font color=\"#c00000\">") + m.word.toHtmlEscaped()
        + QStringLiteral("</font></b>") + after);
    m_suggestions->clear();
    m_suggestions->addItems(m.suggestions);
    // With no suggestions the unknown word itself is offered for editing.
    m_word->setText(m.suggestions.value(0, m.word));
    if (!m.suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    m_word->setFocus();
}

spell::Decision SpellDialog::decide(const spell::Misspelling &m)
{
    present(m);
    // Set before the loop because Escape and the window's close button end it without passing
    // through choose; an earlier word's decision would otherwise be returned.
    m_decision = {spell::Action::Cancel, {}};
    exec();
    return m_decision;
}

}  // namespace tallix::rirare
