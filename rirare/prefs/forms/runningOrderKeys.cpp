// The Preferences window's keys: F7 checks the spelling of its vocabularies and texts, a double
// quote becomes an apostrophe.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Prompt.h"
#include "platform/spell/SpellChecker.h"
#include "platform/system/Folders.h"
#include "rirare/results/SpellCheck.h"
#include "rirare/results/forms/SpellDialog.h"
#include "rirare/store/MtxCodec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace tallix::rirare {

void runningOrderFrm::watchKeys()
{
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool runningOrderFrm::windowKey(QObject *watched, QKeyEvent *key)
{
    if (key->key() == Qt::Key_F7) {
        spellCheck();
        return true;
    }
    if (key->text() != QStringLiteral("\""))
        return false;
    {
        // A modal window that hid would end: it gives up the top instead while the box shows.
        const TopMostLift lift(this);
        prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"),
            Msg::OkOnly, kMatrixTitle);
    }
    QKeyEvent apostrophe(QEvent::KeyPress, Qt::Key_Apostrophe, key->modifiers() & ~Qt::ShiftModifier,
        QStringLiteral("'"));
    QApplication::sendEvent(watched, &apostrophe);
    return true;
}

void runningOrderFrm::spellCheck()
{
    spell::SpellChecker checker;
    const QString install = installFolder();
    // The language as stored: a pick not yet applied does not count.
    const QString stem = spell::findDictionary(
        spellDictionaryFolders(install), spellLanguageName(m_process.spellCheckLanguage));
    if (!stem.isEmpty())
        checker.openDictionary(stem);
    checker.openUserWords(install + QStringLiteral("dictionaries/rirare.dic"));
    std::unique_ptr<SpellDialog> dialog;
    spell::Corrector *corrector = m_corrector;
    if (!corrector) {
        dialog = std::make_unique<SpellDialog>(this);
        corrector = dialog.get();
    }
    const TopMostLift lift(this);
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
        Vocabulary &v = vocabulary(sublists);
        for (int i = 0; i < v.names->count(); ++i) {
            if (const auto text = checkText(v.names->item(i)->text())) {
                v.names->item(i)->setText(*text);
                if (i < (m_process.*v.lists).size())
                    (m_process.*v.lists)[i].name = *text;
            }
        }
        if (cancelled)
            return;
        const int list = v.names->currentRow();
        for (int i = 0; i < v.entries->count(); ++i) {
            if (const auto text = checkText(v.entries->item(i)->text())) {
                v.entries->item(i)->setText(*text);
                if (list >= 0 && list < (m_process.*v.lists).size() && i < (m_process.*v.lists)[list].entries.size())
                    (m_process.*v.lists)[list].entries[i] = *text;
            }
        }
        if (cancelled)
            return;
    }
    // Then the window's texts, until one is cancelled; they reach the process when applied.
    QList<QLineEdit *> boxes{m_tabs.boxCaption[2], m_tabs.boxCaption[3], m_tabs.boxCaption[4], m_tabs.boxCaption[5],
        m_tabs.sifterTitleText, m_tabs.sifterOptionText[0], m_tabs.sifterOptionText[1]};
    for (QLineEdit *box : boxes) {
        if (const auto text = checkText(box->text()))
            box->setText(*text);
        if (cancelled)
            return;
    }
}

}  // namespace tallix::rirare
