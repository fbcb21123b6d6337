/*
 * Passes texts through a spell checker with the given corrector and puts the returned text back in
 * place. The zoom editor's single text is one path; the other windows take the path over the item
 * texts, assessment names and scale texts, after which the host may redraw. Both paths close the
 * dictionary and the user's words before the final message.
 */
#include "rirare/results/SpellCheck.h"

#include "common/Prompt.h"
#include "rirare/store/MatrixTitle.h"

#include <array>

namespace tallix::rirare {

QString spellLanguageName(qint16 language)
{
    // The position in this table is the language code, so the order must not change: 3 gives en_GB
    // and 6 gives de_DE.
    static const std::array<const char *, 10> names{
        "cs_CZ", "da_DK", "nl", "en_GB", "en_US", "fr", "de_DE", "it_IT", "es_ES", "sv_SE"};
    return QString::fromLatin1(language >= 0 && language < 10 ? names[size_t(language)] : "en_GB");
}

QStringList spellDictionaryFolders(const QString &installFolder)
{
    return QStringList{installFolder + QStringLiteral("dictionaries")} + spell::systemDictionaryFolders();
}

void spellCheckControl(Workshop &workshop, SpellWindow window, spell::Corrector &corrector,
    SpellCheckHost &host, const QStringList &dictionaryFolders)
{
    RirareProcess &process = workshop.process;
    spell::SpellChecker checker;
    const QString stem = spell::findDictionary(dictionaryFolders, spellLanguageName(process.spellCheckLanguage));
    // With no dictionary found none is opened, and the checks below report it through their result
    // code.
    if (!stem.isEmpty())
        checker.openDictionary(stem);
    checker.openUserWords(workshop.vote.installFolder + QStringLiteral("dictionaries/rirare.dic"));

    if (window == SpellWindow::ZoomTextEditor) {
        if (const std::optional<QString> text = host.editorText()) {
            const spell::CheckResult r = checker.check(*text, corrector);
            // Any other result leaves the editor's text as it was.
            if (r.result == 0)
                host.setEditorText(r.text);
        }
    } else {
        bool failed = false;
        bool cancelled = false;
        // One text checked in place; false when checking stops.
        const auto checkText = [&](QString &text) {
            const spell::CheckResult r = checker.check(text, corrector);
            if (r.result == 1) {
                failed = true;
                return false;
            }
            // Taken over before the cancel is passed on, so corrections made up to then are kept.
            text = r.text;
            cancelled = r.cancelled;
            return !cancelled;
        };
        // Carries a stop from one text to the loops after it, so that one cancel or failure ends
        // the pass.
        bool going = true;
        for (qsizetype i = 0; going && i < process.items.size(); ++i)
            going = checkText(process.items[i].text);
        for (int a = 0; going && a < 9; ++a) {
            const spell::CheckResult name = checker.check(process.assessmentNames[size_t(a)], corrector);
            if (name.result != 1)
                process.assessmentNames[size_t(a)] = name.text;
            // A cancel in a name leaves the loop here; one in a scale text ends it through going.
            if (name.cancelled)
                break;
            QStringList &scale = process.scaleTexts[size_t(a)];
            for (qsizetype k = 0; going && k < scale.size(); ++k)
                going = checkText(scale[k]);
        }
        if (failed) {
            prompt().msgBox(QStringLiteral("Could not open dictionary"), Msg::OkOnly | Msg::Exclamation,
                kMatrixTitle);
        } else if (window == SpellWindow::MatrixGraph) {
            host.redrawItemList();
        } else if (window == SpellWindow::AverageGraph) {
            host.redrawAverageGraph();
        }
        host.itemEditorCheck();
    }
    checker.closeDictionary();
    checker.closeUserWords();
    prompt().msgBox(QStringLiteral("Spell Check Complete"), Msg::OkOnly | Msg::Information, kMatrixTitle);
}

}  // namespace tallix::rirare
