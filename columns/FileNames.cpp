/*
 * Works out the names and paths under which votes are saved, from a typed name, a question's text
 * or an existing path. SaveTargetPath changes nothing in a typed name but the extension, so
 * TargetNameHasSeparator and NeedsOverwriteQuestion have to look at the target before
 * WriteVoteFile gets it. Removing and reporting forbidden characters share one list, so the two
 * agree. Nothing is kept between calls.
 */
#include "columns/FileNames.h"

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QDir>

namespace tallix::columns {

namespace {

const QString kTlx = QStringLiteral(".tlx");

QString withoutTlx(const QString &name)
{
    return name.endsWith(kTlx, Qt::CaseInsensitive) ? name.chopped(kTlx.size()) : name;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

}  // namespace

QString ForbiddenFileNameCharacters()
{
    return QStringLiteral("\\/:*?\"<>|,");
}

QString SanitiseFileName(QString &text)
{
    for (const QChar c : ForbiddenFileNameCharacters())
        text.remove(c);
    return text;
}

QString UniqueVoteFileName(QString &name, const QString &folder)
{
    name.remove(kTlx);
    SanitiseFileName(name);
    const auto taken = [&folder](const QString &candidate) {
        return tallix::fileExists(tallix::findFileNoCase(folder, candidate + kTlx));
    };
    if (!taken(name))
        return name;
    // With "Vote.tlx" and "Vote 1.tlx" present, "Vote" gives "Vote 2". The number is only in the
    // result; the caller's variable keeps the cleaned name without it.
    for (qint64 n = 1;; ++n) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
}

QList<QChar> FileNameProblems(const QString &name)
{
    QList<QChar> found;
    for (const QChar c : ForbiddenFileNameCharacters()) {
        if (name.contains(c))
            found << c;
    }
    return found;
}

bool CheckFileName(const QString &name, const std::function<void(const QString &)> &showMessage)
{
    const QList<QChar> found = FileNameProblems(name);
    if (showMessage) {
        for (const QChar c : found)
            showMessage(QStringLiteral("Filename may not contain ") + c);
    }
    // True means the name has a problem, and this is returned even when no showMessage is given.
    return !found.isEmpty();
}

QString DefaultSaveName(const QString &voteFilePath)
{
    const QString name = tallix::fileNameOf(voteFilePath);
    if (name == QLatin1String("untitled.tlx"))
        return QString();
    return withoutTlx(name);
}

QString SaveTargetPath(const QString &presentationFolder, const QString &typedName)
{
    QString name = typedName;
    if (!name.toLower().endsWith(kTlx))
        name += kTlx;
    return tallix::joinPath(presentationFolder, name);
}

bool TargetNameHasSeparator(const QString &startFolder, const QString &target)
{
    QString folder = tallix::slashPath(startFolder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = tallix::slashPath(target);
    if (!folder.isEmpty()) {
        // The added slash keeps "/votes2/a.tlx" from passing as inside "/votes". The root already
        // ends in a slash, so it needs its own test.
        if (!path.startsWith(folder + QLatin1Char('/'))
            && !(folder == QLatin1String("/") && path.startsWith(folder)))
            return true;
    }
    const QString name = folder.isEmpty() ? path
        : folder == QLatin1String("/")    ? path.mid(1)
                                          : path.mid(folder.size() + 1);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return true;
    // For the folder "/votes", the target "/votes/sub/a.tlx" leaves "sub/a.tlx" and gives true.
    for (const QChar c : name) {
        if (isSeparator(c))
            return true;
    }
    return false;
}

QString SeparatorMessage()
{
    return QStringLiteral("Filename may not contain \\ ");
}

bool NeedsOverwriteQuestion(const QString &target, const QString &ownFileName, bool importing)
{
    if (importing || !tallix::fileExists(target))
        return false;
    // Only the names are compared, so saving to "Poll.TLX" when the vote's own file is "poll.tlx"
    // asks nothing.
    return withoutTlx(tallix::fileNameOf(target))
               .compare(withoutTlx(tallix::fileNameOf(ownFileName)), Qt::CaseInsensitive)
        != 0;
}

QString OverwriteQuestion(const QString &target)
{
    return QDir::toNativeSeparators(target)
        + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?");
}

FileResult WriteVoteFile(
    const QString &target, const formats::VoteDefinition &def, qint16 answerCount, bool quickQuestion)
{
    // The count is changed in a copy: the caller's definition keeps its own AnswerCount.
    formats::VoteDefinition written = def;
    written.AnswerCount = answerCount;
    formats::TlxWriteOptions options;
    options.quickQuestion = quickQuestion;
    return formats::WriteVoteDefinition(target, written, options);
}

QString QuestionFileName(const QString &question)
{
    QString name;
    bool blank = false;
    for (const QChar c : question) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            blank = true;
            continue;
        }
        // The blank is written only once a further character follows, so a run such as CR LF gives
        // one blank, and line breaks at either end give none.
        if (blank && !name.isEmpty())
            name += QLatin1Char(' ');
        blank = false;
        name += c;
    }
    name.remove(QStringLiteral(".tlx"));
    SanitiseFileName(name);
    name = name.trimmed();
    // Room for " 9999" and ".tlx" within the 255 bytes of a file name.
    constexpr int kMaxBytes = 255 - 5 - 4;
    // The limit of 246 counts UTF-8 bytes: 100 characters of three bytes each are cut to 82. A
    // surrogate pair goes as a whole, since half of one is no valid character.
    while (name.toUtf8().size() > kMaxBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    // The cut can leave a blank at the end. A question of forbidden characters alone gives an
    // empty name.
    return name.trimmed();
}

bool IsCleanRunName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char(',')))
        return false;
    return std::none_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

}  // namespace tallix::columns
