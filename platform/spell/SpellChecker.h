#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace tallix::spell {

// The folders searched for language dictionaries after a program's own: the system's Hunspell
// folders.
QStringList systemDictionaryFolders();

// The path without extension of the dictionary name (a Hunspell pair name.aff and name.dic) in
// the first folder that holds both files; empty when none does.
QString findDictionary(const QStringList &folders, const QString &name);

// A word of a text that the dictionary does not know.
struct Misspelling
{
    QString word;
    qsizetype position = 0;  // in the text as corrected so far
    QStringList suggestions;
    QString text;  // the whole text as corrected so far
};

enum class Action { Ignore, IgnoreAll, Change, ChangeAll, Add, Cancel };

struct Decision
{
    Action action = Action::Ignore;
    QString replacement;  // for Change and ChangeAll
};

// Decides what becomes of each unknown word: the spelling dialog, or a script in tests.
class Corrector
{
public:
    virtual ~Corrector() = default;
    virtual Decision decide(const Misspelling &misspelling) = 0;
};

// What a check of one text gave.
struct CheckResult
{
    int result = 0;  // 0 checked, 1 no dictionary open
    QString text;  // as corrected
    bool cancelled = false;
};

// A language dictionary with a user word list: open and close them, check a text with a
// corrector. Words ignored or changed "all" hold until the dictionary is closed.
class SpellChecker
{
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // Opens the pair stem.aff and stem.dic; false when either is missing or cannot be read.
    bool openDictionary(const QString &stem);
    void closeDictionary();
    bool isOpen() const;

    // The user word list: one word a line (UTF-8). A missing file is an empty list, created when
    // a word is added; a file that is not a regular file is refused.
    bool openUserWords(const QString &path);
    void closeUserWords();
    // Adds the word to the user list (its file too, when one is open) and to the dictionary.
    bool addUserWord(const QString &word);

    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const;

    // The words of a text that are not known, first to last: runs of letters (with inner
    // apostrophes); words holding a digit are passed over.
    QList<Misspelling> misspellings(const QString &text) const;

    // Checks one text: every unknown word goes to the corrector, whose decisions change the
    // text. Result 1 and the text unchanged when no dictionary is open.
    CheckResult check(const QString &text, Corrector &corrector);

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &bytes) const;
    bool knownAs(const QString &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_userPath;
    QStringList m_userWords;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
};

}  // namespace tallix::spell
