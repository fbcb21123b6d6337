/*
 * Finds Hunspell dictionary pairs and checks texts against the open one together with the user's
 * own words. A text is cut into words; those with a digit are passed over, and the rest are looked
 * up among the ignored words, the user words and then in Hunspell. A check hands each unknown word
 * to the corrector and rewrites the text as it goes. User words are kept in a list and in
 * Hunspell, and opening either side feeds the list to the dictionary, so the two may be opened in
 * either order.
 */
#include "platform/spell/SpellChecker.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

#include <hunspell/hunspell.hxx>

namespace tallix::spell {

namespace {

bool regularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && info.isReadable();
}

// Marks count, so that a letter followed by a combining accent stays in one word.
bool wordCharacter(QChar c)
{
    return c.isLetter() || c.isMark() || c.isDigit();
}

// Runs of letters and digits, an apostrophe inside a word kept.
struct Span
{
    qsizetype from;
    qsizetype length;
};

// An apostrophe belongs to a word when a word character follows it: "'tis dogs' don't" gives
// "tis", "dogs" and "don't".
QList<Span> wordSpans(const QString &text)
{
    QList<Span> spans;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!wordCharacter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype from = i;
        // The test i + 1 < n comes before the look at the next character, which would otherwise
        // run past the end of the text.
        while (i < n
            && (wordCharacter(text[i])
                || ((text[i] == QLatin1Char('\'') || text[i] == QChar(0x2019)) && i + 1 < n
                    && wordCharacter(text[i + 1]) && i > from)))
            ++i;
        spans.append({from, i - from});
    }
    return spans;
}

bool holdsDigit(QStringView word)
{
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return false;
}

}  // namespace

QStringList systemDictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")};
}

QString findDictionary(const QStringList &folders, const QString &name)
{
    // The name is appended to each folder as it stands, so one that could lead out of the folder
    // is refused.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    for (QString folder : folders) {
        // An empty entry would become "/" below and search the root folder.
        if (folder.isEmpty())
            continue;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString stem = folder + name;
        if (regularFile(stem + QLatin1String(".aff")) && regularFile(stem + QLatin1String(".dic")))
            return stem;
    }
    return {};
}

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::openDictionary(const QString &stem)
{
    // Closing first means that a failed opening leaves no dictionary open, not the former one.
    closeDictionary();
    const QString aff = stem + QLatin1String(".aff");
    const QString dic = stem + QLatin1String(".dic");
    if (!regularFile(aff) || !regularFile(dic))
        return false;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const QString encoding = QString::fromLatin1(m_hunspell->get_dic_encoding()).toUpper();
    // Must be settled before the user words are added, since encode() reads it.
    m_utf8 = encoding.isEmpty() || encoding == QLatin1String("UTF-8");
    // User words outlive a change of dictionary, so each new one has to be given them again.
    for (const QString &word : std::as_const(m_userWords))
        m_hunspell->add(encode(word));
    return true;
}

void SpellChecker::closeDictionary()
{
    // Words added to Hunspell go with it; m_userWords stays, ready for the next dictionary.
    m_hunspell.reset();
    m_ignored.clear();
    m_changeAll.clear();
}

bool SpellChecker::isOpen() const
{
    return m_hunspell != nullptr;
}

bool SpellChecker::openUserWords(const QString &path)
{
    closeUserWords();
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    // Kept even when the file does not exist yet, so that the first added word creates it.
    m_userPath = path;
    if (info.exists()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            // Trimming also removes the "\r" left by the split: "a\r\nb\r\n" gives "a\r", "b\r"
            // and an empty piece, hence two words.
            const QString word = line.trimmed();
            if (!word.isEmpty())
                m_userWords.append(word);
        }
    }
    if (m_hunspell)
        for (const QString &word : std::as_const(m_userWords))
            m_hunspell->add(encode(word));
    return true;
}

void SpellChecker::closeUserWords()
{
    // Done before the list is cleared, as the list tells which words to take out again.
    if (m_hunspell)
        for (const QString &word : std::as_const(m_userWords))
            m_hunspell->remove(encode(word));
    m_userWords.clear();
    m_userPath.clear();
}

bool SpellChecker::addUserWord(const QString &word)
{
    const QString w = word.trimmed();
    // The file holds one word a line, so a word with a break inside would be read back as two.
    if (w.isEmpty() || w.contains(QLatin1Char('\n')) || w.contains(QLatin1Char('\r')))
        return false;
    if (!m_userWords.contains(w)) {
        if (!m_userPath.isEmpty()) {
            // A copy is extended and written first; if saving fails, the list in memory still
            // matches the file.
            QStringList words = m_userWords;
            words.append(w);
            // The new content replaces the old file at commit(), which also reports an earlier
            // write error, so a failure keeps the former list.
            QSaveFile file(m_userPath);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write((words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
            if (!file.commit())
                return false;
        }
        m_userWords.append(w);
    }
    if (m_hunspell)
        m_hunspell->add(encode(w));
    return true;
}

std::string SpellChecker::encode(const QString &word) const
{
    // decode() has to mirror this choice, or suggestions come back garbled.
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::decode(const std::string &bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool SpellChecker::knownAs(const QString &word) const
{
    return m_hunspell && m_hunspell->spell(encode(word));
}

bool SpellChecker::isCorrect(const QString &word) const
{
    // Both lookups are exact in case: ignoring "Teh" does not cover "teh".
    if (m_ignored.contains(word) || m_userWords.contains(word))
        return true;
    if (knownAs(word))
        return true;
    // A typographic apostrophe reads as the plain one.
    QString plain = word;
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    return plain != word && knownAs(plain);
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList list;
    if (!m_hunspell)
        return list;
    for (const std::string &s : m_hunspell->suggest(encode(word)))
        list.append(decode(s));
    return list;
}

QList<Misspelling> SpellChecker::misspellings(const QString &text) const
{
    // Repeated words are reported once per place, and their suggestions stay empty; suggestions()
    // gives them on request.
    QList<Misspelling> found;
    if (!m_hunspell)
        return found;
    for (const Span &span : wordSpans(text)) {
        const QString word = text.mid(span.from, span.length);
        if (holdsDigit(word) || isCorrect(word))
            continue;
        found.append({word, span.from, {}, text});
    }
    return found;
}

CheckResult SpellChecker::check(const QString &text, Corrector &corrector)
{
    CheckResult out{0, text, false};
    if (!m_hunspell) {
        out.result = 1;
        return out;
    }
    // Everything before this position is settled and is not looked at again.
    qsizetype from = 0;
    while (true) {
        // The next unknown word at or after from, in the text as corrected so far.
        std::optional<Misspelling> next;
        // The spans are cut anew each round, because a replacement shifts what follows and a
        // decision may make later words known.
        for (const Span &span : wordSpans(out.text)) {
            // This also passes over a replacement just put in, so an unknown one is not asked
            // about again and the loop moves forward.
            if (span.from < from)
                continue;
            const QString word = out.text.mid(span.from, span.length);
            if (holdsDigit(word) || isCorrect(word))
                continue;
            next = Misspelling{word, span.from, {}, out.text};
            break;
        }
        if (!next)
            return out;
        Decision decision;
        // A remembered change is applied without asking, and without the work of finding
        // suggestions.
        if (const auto all = m_changeAll.constFind(next->word); all != m_changeAll.cend()) {
            decision = {Action::Change, *all};
        } else {
            next->suggestions = suggestions(next->word);
            decision = corrector.decide(*next);
        }
        switch (decision.action) {
        case Action::Cancel:
            // Changes made before the cancel stay in the returned text.
            out.cancelled = true;
            return out;
        case Action::IgnoreAll:
            m_ignored.insert(next->word);
            [[fallthrough]];
        case Action::Ignore:
            from = next->position + next->word.size();
            break;
        case Action::Add:
            addUserWord(next->word);
            from = next->position + next->word.size();
            break;
        case Action::ChangeAll:
            m_changeAll.insert(next->word, decision.replacement);
            [[fallthrough]];
        case Action::Change:
            out.text.replace(next->position, next->word.size(), decision.replacement);
            // Counts the replacement's length, not the old word's: in "teh xqzt", changing "teh"
            // to "their" sets from to 5, and "xqzt" is then found at 6 instead of 4.
            from = next->position + decision.replacement.size();
            break;
        }
    }
}

}  // namespace tallix::spell
