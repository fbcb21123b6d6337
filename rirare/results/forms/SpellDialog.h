#pragma once

#include "platform/spell/SpellChecker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

// The spelling dialog: the unknown word in its text, suggestions, and what to do with it.
class SpellDialog : public QDialog, public spell::Corrector
{
    Q_OBJECT
public:
    explicit SpellDialog(QWidget *parent = nullptr);

    // Shows the word and waits for the user's choice; closing the dialog cancels.
    spell::Decision decide(const spell::Misspelling &misspelling) override;
    // Fills the dialog with the word, its text and suggestions, without waiting.
    void present(const spell::Misspelling &misspelling);

private:
    void choose(spell::Action action);

    QLabel *m_context;
    QLineEdit *m_word;
    QListWidget *m_suggestions;
    spell::Decision m_decision;
};

}  // namespace tallix::rirare
