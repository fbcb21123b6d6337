/*
 * Turns a process's items, categories and look-ups into captions and numbers, and checks file
 * names. The category tests build on each other: isItemCategoryShown asks isItemInCategory for the
 * shown categories, and firstItemToVote asks isItemCategoryShown for each item. askProcessFileName
 * drives a save: the typed name goes through checkFileName before it becomes a path, and the
 * process path is set once the file is written. Items are addressed by list position, whereas
 * category members are identifier indexes.
 */
#include "rirare/results/ItemTexts.h"

#include "common/Prompt.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/MtxCodec.h"
#include "platform/system/Paths.h"

namespace tallix::rirare {

QString replaceAll(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        // Goes on behind the match in the source text, so inserted text is not searched again:
        // replacing a with aa in aba gives aabaa and ends.
        from = at + search.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString expandLookUps(const RirareProcess &process, const QString &text)
{
    QString out = text;
    // Each look-up works on the result of the one before, so text put in by an earlier look-up can
    // itself be expanded by a later one, and a different list order can change the outcome.
    for (const LookUp &lookUp : process.lookUps)
        out = replaceAll(out, lookUp.name, lookUp.text);
    // Comes after the loop so that quotes brought in by the look-up texts are turned as well.
    out.replace(QLatin1Char('"'), QLatin1Char('\''));
    return out;
}

QString voteKindSuffix(const RirareProcess &process, qsizetype index)
{
    switch (process.screens[size_t(index)].voteKind) {
    case VoteKind::Sifter:
        return QStringLiteral(" - Sifter");
    case VoteKind::Balance:
        return QStringLiteral(" - Balance");
    default:
        return {};
    }
}

QString getItemIdentifier(RirareProcess &process, qsizetype index)
{
    if (index < 0 || index >= process.items.size())
        return QStringLiteral(": ");
    RiskItem &item = process.items[index];
    item.identifierLetter = identifierLetters(item.identifierIndex);
    return item.identifierLetter + QStringLiteral(": ") + item.text;
}

qint16 getNextItemNumber(const RirareProcess &process)
{
    // Starting from -1, the numbers 0, 3 and 7 give 8; gaps are not filled.
    qint16 highest = -1;
    for (const RiskItem &item : process.items)
        highest = qMax(highest, item.itemNumber);
    return highest < 0 ? 0 : qint16(highest + 1);
}

bool isItemInCategory(const RirareProcess &process, qsizetype index, qsizetype category)
{
    // Without categories the answer is true before either index is looked at, so an index out of
    // range passes here but fails below once a category exists.
    if (process.categories.isEmpty())
        return true;
    if (index < 0 || index >= process.items.size() || category < 0 || category >= process.categories.size())
        return false;
    return process.categories[category].members.contains(process.items[index].identifierIndex);
}

bool isItemCategoryShown(const RirareProcess &process, qsizetype index)
{
    if (process.categories.isEmpty())
        return true;
    for (qsizetype c = 0; c < process.categories.size(); ++c)
        if (process.categories[c].shown && isItemInCategory(process, index, c))
            return true;
    return false;
}

qint16 firstItemToVote(const RirareProcess &process)
{
    // -1 means nothing found yet. Identifier indexes 4 and 2 give 3; the added one keeps a found
    // index 0 apart from the result 0 for none.
    int smallest = -1;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        const RiskItem &item = process.items[i];
        if (isItemCategoryShown(process, i) && item.isNew && item.selectedForVoting
            && (smallest < 0 || item.identifierIndex < smallest))
            smallest = item.identifierIndex;
    }
    return smallest < 0 ? 0 : qint16(smallest + 1);
}

void clearItemAssignments(RirareProcess &process)
{
    process.assignedOwnerType = -1;
    process.assignedRootCauseType = -1;
    for (RiskItem &item : process.items) {
        item.owners.clear();
        item.rootCauses.clear();
    }
}

void sortNamesByKeypad(QList<ParticipantName> &names)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (qsizetype j = i; j < names.size(); ++j) {
            if (names.at(j).Keypad < names.at(i).Keypad)
                names.swapItemsAt(i, j);
        }
    }
}

void showAllCategories(RirareProcess &process)
{
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
}

QString describeFilter(const QString &filterText, bool joinWithOr)
{
    QString text = filterText;
    text.replace(QLatin1Char(':'), QLatin1Char(','));
    // At most one separator goes from each end: :3:5: becomes ,3,5, then 3,5 and, with joinWithOr,
    // 3 OR 5.
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    text.replace(QLatin1Char(','), joinWithOr ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    return text;
}

QString textAfterFirstSpace(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

QString forceExtension(const QString &name, const QString &extension)
{
    const QString ending = QLatin1Char('.') + extension;
    if (name.endsWith(ending))
        return name;
    QString candidate;
    // The scan runs from the right and overwrites candidate, so the leftmost fitting dot wins:
    // a.b.txt with csv becomes a.csv, not a.b.csv.
    for (qsizetype i = name.size() - 1; i >= 0; --i)
        if (name[i] == QLatin1Char('.') && QStringView(name).mid(i, ending.size()) != ending)
            candidate = name.left(i) + ending;
    return candidate.isEmpty() ? name + ending : candidate;
}

bool checkFileNameChars(const QString &name)
{
    for (QChar c : name) {
        if (kBadFileNameChars.contains(c)) {
            QStringList listed;
            for (QChar bad : kBadFileNameChars)
                listed.append(QString(bad));
            prompt().msgBox(QStringLiteral("A filename may not contain any of the following\r\n\r\n     ")
                    + listed.join(QLatin1Char(' ')),
                Msg::OkOnly | Msg::Critical, QStringLiteral("Bad Characters"));
            return false;
        }
    }
    return true;
}

QString checkFileName(const QString &name)
{
    for (QChar c : name) {
        if (kBadFileNameChars.contains(c) || c == QLatin1Char(',')) {
            prompt().msgBox(QStringLiteral("Filename may not contain ") + c, Msg::OkOnly, kMatrixTitle);
            return QString(c);
        }
    }
    return {};
}

bool isOnePathPart(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString askProcessFileName(RirareProcess &process, const QString &currentPath, const ReferenceSize &size,
    const std::function<void(const QString &)> &setListCaption)
{
    QString answer;
    while (true) {
        const std::optional<QString> typed = prompt().inputBox(
            QStringLiteral("Please enter a filename for this process"), kMatrixTitle, fileNameOf(currentPath));
        // A cancelled prompt becomes an empty answer, which passes checkFileName and so leaves the
        // loop; the test behind the loop then returns without saving.
        answer = typed.value_or(QString());
        if (checkFileName(answer).isEmpty())
            break;
    }
    if (answer.isEmpty())
        return {};
    const QString typedPath = joinPath(process.resultsFolder, answer);
    QString path = typedPath;
    if (!path.toUpper().endsWith(QLatin1String(".MTX")))
        path += QStringLiteral(".mtx");
    // Saving under the current path, typed in full, needs no question. Any answer but Yes returns
    // before the file is written.
    if (typedPath != currentPath && fileExists(path)
        && prompt().msgBox(path + QStringLiteral(" already exists. Do you want to overwrite it?"),
               Msg::YesNo | Msg::Exclamation, kMatrixTitle)
            != MsgResult::Yes)
        return {};
    const FileResult saved = saveProcessFile(process, path, size);
    if (!saved) {
        prompt().msgBox(saved.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return {};
    }
    // Set only after a successful save; the failure branch above returns before the path is
    // changed.
    process.processPath = path;
    if (setListCaption) {
        const QString name = fileNameOf(path);
        // The path ends in .mtx by now, in whatever case it was typed, so exactly four characters
        // can go.
        setListCaption(QStringLiteral("tallix matrix: ") + name.chopped(4));
    }
    return path;
}

}  // namespace tallix::rirare
