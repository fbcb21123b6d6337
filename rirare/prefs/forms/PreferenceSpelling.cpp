#include "rirare/prefs/forms/PreferenceSpelling.h"

#include "platform/spell/SpellChecker.h"
#include "platform/system/Folders.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/SpellCheck.h"
#include "rirare/results/forms/SpellDialog.h"

#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace tallix::rirare {

void spellCheckPreferences(PreferenceTabs &tabs, RirareProcess &process, spell::Corrector *corrector, QWidget *window)
{
    spell::SpellChecker checker;
    const QString install = installFolder();
    // The language as stored: a pick not yet applied does not count.
    const QString stem = spell::findDictionary(
        spellDictionaryFolders(install), spellLanguageName(process.spellCheckLanguage));
    if (!stem.isEmpty())
        checker.openDictionary(stem);
    checker.openUserWords(install + QStringLiteral("dictionaries/rirare.dic"));
    std::unique_ptr<SpellDialog> dialog;
    if (!corrector) {
        dialog = std::make_unique<SpellDialog>(window);
        corrector = dialog.get();
    }
    const TopMostLift lift(window);
    bool cancelled = false;
    // Checks one text; the corrected text, or nullopt when it stays (cancelled or unchecked).
    const auto checkText = [&](const QString &text) -> std::optional<QString> {
        const spell::CheckResult r = checker.check(text, *corrector);
        cancelled = r.cancelled;
        if (r.cancelled || r.result != 0 || r.text == text)
            return std::nullopt;
        return r.text;
    };

    // The vocabularies, list by list to each list's end; a corrected entry changes the process.
    for (bool sublists : {false, true}) {
        VocabularyEditor &v = tabs.vocabularies();
        QListWidget *names = v.names(sublists);
        QListWidget *entries = v.entries(sublists);
        QList<NamedList> &lists = v.lists(sublists);
        for (int i = 0; i < names->count(); ++i) {
            if (const auto text = checkText(names->item(i)->text())) {
                names->item(i)->setText(*text);
                if (i < lists.size())
                    lists[i].name = *text;
            }
        }
        if (cancelled)
            return;
        const int list = names->currentRow();
        for (int i = 0; i < entries->count(); ++i) {
            if (const auto text = checkText(entries->item(i)->text())) {
                entries->item(i)->setText(*text);
                if (list >= 0 && list < lists.size() && i < lists[list].entries.size())
                    lists[list].entries[i] = *text;
            }
        }
        if (cancelled)
            return;
    }
    // Then the window's texts, until one is cancelled; they reach the process when applied.
    QList<QLineEdit *> boxes{tabs.boxCaption[2], tabs.boxCaption[3], tabs.boxCaption[4], tabs.boxCaption[5],
        tabs.sifterTitleText, tabs.sifterOptionText[0], tabs.sifterOptionText[1]};
    for (QLineEdit *box : boxes) {
        if (const auto text = checkText(box->text()))
            box->setText(*text);
        if (cancelled)
            return;
    }
}

}  // namespace tallix::rirare
