/*
 * Tests the keys that the preferences window handles itself: F7 for the spelling check and the
 * double quote typed into a text box. The fixture writes a tiny dictionary and plants misspelt
 * words in the process before the window opens, and open() then plants more in the window's text
 * boxes. A scripted corrector takes the place of the user and records the words it is asked about,
 * so a test can compare both the corrections and the order of the check. Corrected vocabularies go
 * into the process at once, corrected texts into the boxes.
 */
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"

#include "platform/spell/SpellChecker.h"
#include "platform/system/Folders.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Corrects the words it knows, cancels at "Cancelme", ignores the rest; remembers what it saw.
class ScriptedCorrector : public spell::Corrector
{
public:
    spell::Decision decide(const spell::Misspelling &m) override
    {
        shown.append(m.word);
        if (m.word == QLatin1String("Cancelme"))
            return {spell::Action::Cancel, {}};
        if (m.word == QLatin1String("Projekt"))
            return {spell::Action::Change, QStringLiteral("Project")};
        if (m.word == QLatin1String("Humna"))
            return {spell::Action::Change, QStringLiteral("Human")};
        return {spell::Action::Ignore, {}};
    }
    // Keeps order and repeats, so the same word found in two places appears twice.
    QStringList shown;
};

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only, not the
// calling test. The file is closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class PreferencesKeys : public testing::PreferencesWindowFixture
{
protected:
    void SetUp() override
    {
        PreferencesWindowFixture::SetUp();
        // A small British dictionary of the install folder, found before the system's.
        const QString dictionaries = installFolder() + QStringLiteral("dictionaries");
        QDir().mkpath(dictionaries);
        writeFile(dictionaries + QStringLiteral("/en_GB.aff"), "SET UTF-8\n");
        // The first line of a .dic file is its word count, so it should follow the list when a
        // word is added. "Projekt", "Humna" and "Sifta" are absent and therefore count as
        // misspelt.
        writeFile(dictionaries + QStringLiteral("/en_GB.dic"), "6\nRisk\nProject\nAnn\nCause\nHuman\nbox\n");
        // The stored language has to be the British one, or the dictionary written above would not
        // be used.
        process.spellCheckLanguage = 3;
        process.ownerTypes = {{QStringLiteral("Risk"), {QStringLiteral("Ann")}}, {QStringLiteral("Projekt"), {}}};
        process.rootCauseTypes = {{QStringLiteral("Cause"), {QStringLiteral("Humna")}}};
        process.selectedSublist = 0;
    }

    runningOrderFrm &open()
    {
        PreferencesWindowFixture::open();
        window->setCorrector(&corrector);
        // The captions of boxes 2 to 5 are set to a known word, so that whatever they held before
        // cannot add to the list of words shown.
        for (int b = 2; b < 6; ++b)
            window->tabs().boxCaption[size_t(b)]->setText(QStringLiteral("box"));
        window->tabs().sifterTitleText->setText(QStringLiteral("Risk"));
        window->tabs().sifterOptionText[0]->setText(QStringLiteral("Ann"));
        // The one misspelt text in the boxes. The corrector ignores it, so its appearance in the
        // list proves that the check got as far as the window's texts.
        window->tabs().sifterOptionText[1]->setText(QStringLiteral("Sifta"));
        return *window;
    }

    ScriptedCorrector corrector;
};

TEST_F(PreferencesKeys, F7CorrectsTheVocabulariesAtOnceAndTheTextsInTheWindow)
{
    runningOrderFrm &w = open();
    w.tabs().sifterOptionText[1]->setText(QStringLiteral("Humna"));
    // The key goes to a list inside the window, so F7 has to work while a child widget has the
    // focus.
    QTest::keyClick(w.tabs().List2, Qt::Key_F7);
    EXPECT_EQ(process.ownerTypes[1].name, QStringLiteral("Project"));
    EXPECT_EQ(w.tabs().List2->item(1)->text(), QStringLiteral("Project"));
    EXPECT_EQ(process.rootCauseTypes[0].entries, QStringList{QStringLiteral("Human")});
    EXPECT_EQ(w.tabs().sifterOptionText[1]->text(), QStringLiteral("Human"));
    // The owner type comes first, then the root cause entry, then the sifter text. "Humna" is
    // asked about twice, as a change in one place is not carried over to the other.
    EXPECT_EQ(corrector.shown, (QStringList{QStringLiteral("Projekt"), QStringLiteral("Humna"), QStringLiteral("Humna")}));
    // Cancel of the window keeps the vocabularies' corrections.
    w.Command1()->click();
    EXPECT_EQ(process.rootCauseTypes[0].entries, QStringList{QStringLiteral("Human")});
}

TEST_F(PreferencesKeys, ACancelledCheckEndsOnlyAfterTheListItIsIn)
{
    struct Case
    {
        QStringList types;
        QStringList shown;
        // What the root cause entry should read afterwards: "Human" if the check went on to it,
        // "Humna" if it had stopped.
        QString member;
    };
    const Case cases[] = {
        // Cancelled on a type that is not the last: the next types and the rest are checked.
        {{QStringLiteral("Cancelme"), QStringLiteral("Projekt")},
            {QStringLiteral("Cancelme"), QStringLiteral("Projekt"), QStringLiteral("Humna"), QStringLiteral("Sifta")},
            QStringLiteral("Human")},
        // Cancelled on the last type: the owners, sublists, members and texts are skipped.
        {{QStringLiteral("Projekt"), QStringLiteral("Cancelme")},
            {QStringLiteral("Projekt"), QStringLiteral("Cancelme")}, QStringLiteral("Humna")},
    };
    for (const Case &c : cases) {
        // Both vocabularies are set again on each pass, because the pass before may have corrected
        // them in the process.
        process.ownerTypes = {{c.types[0], {QStringLiteral("Ann")}}, {c.types[1], {}}};
        process.rootCauseTypes = {{QStringLiteral("Cause"), {QStringLiteral("Humna")}}};
        corrector.shown.clear();
        runningOrderFrm &w = open();
        w.spellCheck();
        EXPECT_EQ(corrector.shown, c.shown);
        EXPECT_EQ(process.rootCauseTypes[0].entries[0], c.member);
        // Cancelling leaves the word itself unchanged, whichever place it has in the list.
        EXPECT_EQ(process.ownerTypes[c.types.indexOf(QStringLiteral("Cancelme"))].name, QStringLiteral("Cancelme"));
    }
}

TEST_F(PreferencesKeys, TheLanguageAsStoredCounts)
{
    // A language picked but not applied is not used: Danish has no dictionary here, British has.
    process.spellCheckLanguage = 3;
    runningOrderFrm &w = open();
    w.tabs().comboSpellCheckLang->setCurrentIndex(1);
    w.spellCheck();
    // Had the picked language been used, "Projekt" would still be there.
    EXPECT_EQ(process.ownerTypes[1].name, QStringLiteral("Project"));
}

TEST_F(PreferencesKeys, ADoubleQuoteArrivesAsAnApostropheAfterTheMessage)
{
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"));
    runningOrderFrm &w = open();
    QLineEdit *box = w.tabs().boxCaption[2];
    // open() has already put "box" in here, which would otherwise stand before the typed text.
    box->clear();
    // The quote brings up the message in the middle of the typing; the b that follows must still
    // land after the apostrophe.
    QTest::keyClicks(box, QStringLiteral("a\"b"));
    EXPECT_EQ(box->text(), QStringLiteral("a'b"));
}

}  // namespace
}  // namespace tallix::rirare
