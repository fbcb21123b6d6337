/*
 * Tests the spelling checker against the British Hunspell dictionary installed on the machine,
 * which several of the tests require. A scripted corrector stands in for the dialog: it hands out
 * prepared decisions and records what it was asked, so a test can compare both the corrected text
 * and the questions. Word list files are written to temporary folders.
 */
#include "platform/spell/SpellChecker.h"

#include "testing/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix::spell;

namespace {

// Answers from a list, one decision per unknown word, and keeps the words it was shown.
class ScriptedCorrector : public Corrector
{
public:
    explicit ScriptedCorrector(QList<Decision> decisions) : m_decisions(std::move(decisions)) {}
    Decision decide(const Misspelling &m) override
    {
        shown.append(m.word);
        suggested.append(m.suggestions);
        // Once the script has run out each further word is ignored, so a short script cannot stall
        // a check.
        return m_decisions.isEmpty() ? Decision{Action::Ignore, {}} : m_decisions.takeFirst();
    }
    QStringList shown;
    QList<QStringList> suggested;

private:
    QList<Decision> m_decisions;
};

// Empty when the dictionary is not installed; opening it then fails and the asserting tests stop
// there.
QString britishStem()
{
    return findDictionary(systemDictionaryFolders(), QStringLiteral("en_GB"));
}

}  // namespace

TEST(SpellChecker, FindsInstalledDictionariesAndRefusesPathsAsNames)
{
    ASSERT_FALSE(britishStem().isEmpty()) << "hunspell-en-gb is not installed";
    EXPECT_TRUE(findDictionary(systemDictionaryFolders(), QStringLiteral("no_SUCH")).isEmpty());
    // Joined to the first system folder this would lead back to the real dictionary, so it is the
    // check of the name that refuses it.
    EXPECT_TRUE(findDictionary(systemDictionaryFolders(), QStringLiteral("../hunspell/en_GB")).isEmpty());
    QTemporaryDir dir;
    // The first folder that holds both files wins; one file alone is no dictionary.
    QFile(dir.filePath(QStringLiteral("en_GB.aff"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(findDictionary({dir.path(), QStringLiteral("/usr/share/hunspell")}, QStringLiteral("en_GB")),
        QStringLiteral("/usr/share/hunspell/en_GB"));
}

TEST(SpellChecker, BritishDictionaryKnowsItsSpellings)
{
    SpellChecker checker;
    ASSERT_TRUE(checker.openDictionary(britishStem()));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("colour")));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("organisation")));
    EXPECT_FALSE(checker.isCorrect(QStringLiteral("liklihood")));
    EXPECT_TRUE(checker.suggestions(QStringLiteral("liklihood")).contains(QStringLiteral("likelihood")));
    // Three rules in one text: "2nd" is passed over for its digit, "don't" stays one word, and one
    // unknown word is left.
    const QList<Misspelling> found = checker.misspellings(QStringLiteral("Risk of supplier faliure, 2nd wave; don't"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].word, QStringLiteral("faliure"));
    // "Risk of supplier " is 17 characters long, and positions count from 0.
    EXPECT_EQ(found[0].position, 17);
}

TEST(SpellChecker, CheckWithoutDictionaryGivesResultOne)
{
    SpellChecker checker;
    ScriptedCorrector corrector({});
    const CheckResult r = checker.check(QStringLiteral("teh"), corrector);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, QStringLiteral("teh"));
    // Without a dictionary the corrector is not asked at all.
    EXPECT_TRUE(corrector.shown.isEmpty());
    EXPECT_FALSE(checker.openDictionary(QStringLiteral("/nonexistent/en_GB")));
}

TEST(SpellChecker, DecisionsChangeTheTextAndAllHoldsForTheSession)
{
    SpellChecker checker;
    ASSERT_TRUE(checker.openDictionary(britishStem()));
    // Three decisions serve four unknown words, because the second "teh" is settled by the first
    // answer.
    ScriptedCorrector corrector({{Action::ChangeAll, QStringLiteral("the")}, {Action::Ignore, {}},
        {Action::Change, QStringLiteral("failure")}});
    CheckResult r = checker.check(QStringLiteral("teh plan, teh xqzt and faliure"), corrector);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.text, QStringLiteral("the plan, the xqzt and failure"));
    // The second "teh" was changed without asking.
    EXPECT_EQ(corrector.shown, (QStringList{QStringLiteral("teh"), QStringLiteral("xqzt"), QStringLiteral("faliure")}));

    // The remembered change settles the first "teh" unasked. "xqzt" was ignored just once before,
    // so it comes up again and takes the Cancel, which leaves the last "teh" as it was.
    ScriptedCorrector again({{Action::Cancel, {}}});
    r = checker.check(QStringLiteral("teh xqzt teh"), again);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.text, QStringLiteral("the xqzt teh"));

    // Closing the dictionary forgets the session's choices.
    checker.openDictionary(britishStem());
    ScriptedCorrector fresh({});
    checker.check(QStringLiteral("teh"), fresh);
    EXPECT_EQ(fresh.shown, QStringList{QStringLiteral("teh")});
}

TEST(SpellChecker, UserWordsAreReadAndAddedToTheirFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rirare.dic"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The same line ends that addUserWord() writes, so the comparison below can be exact.
        f.write("Tallix\r\nrirare\r\n");
    }
    SpellChecker checker;
    ASSERT_TRUE(checker.openDictionary(britishStem()));
    ASSERT_TRUE(checker.openUserWords(path));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("rirare")));
    // One decision is enough: "rirare" is known from the file, so "Zorbel" alone is asked about.
    ScriptedCorrector corrector({{Action::Add, {}}});
    EXPECT_EQ(checker.check(QStringLiteral("Zorbel rirare"), corrector).text, QStringLiteral("Zorbel rirare"));
    EXPECT_TRUE(checker.isCorrect(QStringLiteral("Zorbel")));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is written whole again, with the new word last.
    EXPECT_EQ(f.readAll(), QByteArray("Tallix\r\nrirare\r\nZorbel\r\n"));

    // A fresh checker reads the word back; a folder is no word list.
    SpellChecker next;
    next.openDictionary(britishStem());
    next.openUserWords(path);
    EXPECT_TRUE(next.isCorrect(QStringLiteral("Zorbel")));
    EXPECT_FALSE(next.openUserWords(dir.path()));
}
