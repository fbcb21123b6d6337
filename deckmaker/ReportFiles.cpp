/*
 * Turns the paths and texts behind a report deck into checked values, and writes the manager file
 * back out in the form it is read in. A process path is first judged by its spelling, then tied to
 * the presentation's folder, and the capture folder and its two files are named from it. Manager
 * text becomes entries and options; report text becomes lines, then pages whose length follows
 * from the font size and the block size. The functions share no state: a failure goes back to the
 * caller as a value or a message text.
 */
#include "deckmaker/ReportFiles.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Val.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>

namespace tallix::deckmaker {

QString processPathOfCommandLine(const QString &commandLine)
{
    QString path = commandLine;
    return path.replace(QLatin1Char('^'), QLatin1Char(' '));
}

// Judges the spelling first and asks the disk only in the last test. A bare name passes without a
// lookup, so an empty answer does not yet mean that the file exists; processFileInFolder does that
// lookup.
QString refusedProcessPath(const QString &path)
{
    const QString slashed = slashPath(path);
    const QString name = fileNameOf(slashed);
    // The size test refuses a file called just ".mtx", which has no name before its extension.
    if (!name.endsWith(QLatin1String(".mtx"), Qt::CaseInsensitive) || name.size() <= 4)
        return QStringLiteral("%1 is not a matrix process file.").arg(path);
    if (slashed.split(QLatin1Char('/')).contains(QLatin1String(".."))
        || std::any_of(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("%1 is not a file of the presentation's folder.").arg(path);
    if (!isBareFileName(path) && !QFileInfo(slashed).isFile())
        return QStringLiteral("%1 does not exist.").arg(path);
    return QString();
}

// Sets why only on failure, and why must not be null. A path must sit directly in the
// presentation's folder: one in a subfolder has a different parent and is refused.
QString processFileInFolder(const QString &path, const QString &presentationFolder, QString *why)
{
    const QString slashed = slashPath(path);
    // The canonical path is empty for a folder that does not exist. Without the isEmpty test
    // below, two missing folders would compare equal.
    const QString folder = QFileInfo(presentationFolder).canonicalFilePath();
    QString file;
    if (isBareFileName(path)) {
        file = findFileNoCase(presentationFolder, path);
        if (!QFileInfo(file).isFile()) {
            *why = QStringLiteral("%1 is not in the presentation's folder %2.").arg(path, presentationFolder);
            return QString();
        }
    } else {
        file = slashed;
        if (folder.isEmpty() || QFileInfo(folderOf(slashed)).canonicalFilePath() != folder) {
            *why = QStringLiteral("%1 is not a file of the presentation's folder %2.").arg(path, presentationFolder);
            return QString();
        }
    }
    // The process file itself may be a link: what it leads to must lie in the folder too.
    if (leadsOutOf(presentationFolder, file)) {
        *why = QStringLiteral("%1 leads out of the presentation's folder %2.").arg(path, presentationFolder);
        return QString();
    }
    return file;
}

// Each answer is a clause beginning with "it", to be set into a sentence of the caller's. A link
// whose target is gone counts as not existing.
QString templateProblem(const QString &path)
{
    const QFileInfo info(slashPath(path));
    if (!info.exists())
        return QStringLiteral("it does not exist");
    // A pipe or a device would never end.
    if (!info.isFile())
        return QStringLiteral("it is not a file");
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    if (file.size() == 0)
        return QStringLiteral("it is empty");
    return QString();
}

// For "D:/jobs/Alpha.mtx" the capture folder is "D:/jobs/Alpha_cap/". Its closing "/" matters: the
// file names are looked up in it, and pictureInCaptureFolder cuts such a folder off a path by its
// length.
ReportPaths reportPathsOf(const QString &processPath)
{
    const QString path = slashPath(processPath);
    const QString folder = folderOf(path);
    const QString name = tallyout::BaseNameOf(fileNameOf(path));
    ReportPaths paths;
    paths.captureFolder = folder + name + QStringLiteral("_cap/");
    paths.managerFile = findFileNoCase(paths.captureFolder, name + QStringLiteral(".mgr"));
    paths.listFile = findFileNoCase(paths.captureFolder, name + QStringLiteral(".rsk"));
    return paths;
}

bool writeTerminated(const QString &installFolder)
{
    // The marker's name is appended directly, so installFolder has to end in "/".
    return createMarker(installFolder + kDeckmakerMarker, kTerminatedRecord).ok;
}

QStringList textLines(const QString &text)
{
    // CR LF must come first among the alternatives, or each one would split twice and add an empty
    // line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Empty text splits into one empty string, which is removed below, so it gives no lines at
    // all. Only one trailing empty string goes: "a", CR LF, CR LF still gives "a" and an empty
    // line.
    QStringList lines = text.split(lineEnd);
    // A final line end starts no further line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Splits at the first comma and reads the rest as a number: 8 is the title, 9 the list, anything
// below 8 a picture. A line without a comma, with a non-numeric rest or with another number stays
// Nothing.
ManagerEntry parseEntry(const QString &line)
{
    ManagerEntry entry;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return entry;
    const QString kind = line.mid(comma + 1);
    if (!isNumeric(kind))
        return entry;
    const double value = val(kind);
    if (value == 8)
        entry.kind = EntryKind::Title;
    else if (value == 9)
        entry.kind = EntryKind::List;
    else if (value < 8) {
        entry.kind = EntryKind::Picture;
        entry.picturePath = line.left(comma);
    }
    return entry;
}

// For the line header := "Q1" the key is "header", without the blank before ":=", and the value is
// Q1. A rest shorter than three characters cannot hold the blank and both quotes, so it gives an
// empty value.
std::optional<std::pair<QString, QString>> splitOption(const QString &line)
{
    const qsizetype at = line.lastIndexOf(QLatin1String(":="));
    if (at < 0)
        return std::nullopt;
    const QString key = line.left(at).chopped(at > 0 ? 1 : 0);
    // ":=", a blank and the opening quote; the closing quote is the line's last character.
    const QString rest = line.mid(at + 2);
    const QString value = rest.size() >= 3 ? rest.mid(2, rest.size() - 3) : QString();
    return std::make_pair(key, value);
}

// Has three outcomes: nothing when the first line is wrong, a file with problem set and no options
// when the text part is malformed, or a complete file. Entries read before a problem stay in the
// result.
std::optional<ManagerFile> readManagerFile(const QString &text)
{
    const QStringList lines = textLines(text);
    if (lines.isEmpty() || lines.first() != QLatin1String("Included"))
        return std::nullopt;
    ManagerFile file;
    qsizetype i = 1;
    for (; i < lines.size() && lines.at(i) != QLatin1String("Rejected"); ++i) {
        ++file.entryLines;
        const ManagerEntry entry = parseEntry(lines.at(i));
        if (entry.kind != EntryKind::Nothing)
            file.entries << entry;
    }
    // Steps over "Rejected". If that line is absent, the loop above has already run through "Text
    // Options" to the end, and the file is reported as having no text options line.
    if (i < lines.size())
        ++i;
    for (; i < lines.size() && lines.at(i) != QLatin1String("Text Options"); ++i) {
        const ManagerEntry entry = parseEntry(lines.at(i));
        if (entry.kind != EntryKind::Nothing)
            file.rejected << entry;
    }
    if (i >= lines.size()) {
        file.problem = QStringLiteral("MGR File malformed, no text options line.");
        return file;
    }
    ++i;
    const struct
    {
        const char *key;
        const char *problem;
        QString TextOptions::*field;
    } required[] = {
        {"header", "MGR File malformed, no header line.", &TextOptions::header},
        {"footer", "MGR File malformed, no footer line.", &TextOptions::footer},
        {"maintitle", "MGR File malformed, no main title line.", &TextOptions::mainTitle},
        {"subtitle", "MGR File malformed, no sub title line.", &TextOptions::subTitle},
    };
    // Filled locally and stored only once the four required lines are found in the table's order,
    // so the caller never sees half-read options.
    TextOptions options;
    for (const auto &r : required) {
        const auto option = i < lines.size() ? splitOption(lines.at(i)) : std::nullopt;
        if (!option || option->first != QLatin1String(r.key)) {
            file.problem = QLatin1String(r.problem);
            return file;
        }
        options.*r.field = option->second;
        ++i;
    }
    // The risk title is optional and may stand anywhere after the required lines; if it is
    // repeated, the last one counts.
    for (; i < lines.size(); ++i) {
        const auto option = splitOption(lines.at(i));
        if (option && option->first == QLatin1String("risktitle"))
            options.riskTitle = option->second;
    }
    file.options = options;
    return file;
}

// The options are written in the order readManagerFile demands. Entries of kind Nothing are
// skipped, as they would leave empty lines that count as entry lines when read back.
QString managerFileText(
    const QList<ManagerEntry> &included, const QList<ManagerEntry> &rejected, const TextOptions &options)
{
    static const QString crlf = QStringLiteral("\r\n");
    const auto entryLine = [](const ManagerEntry &e) -> QString {
        switch (e.kind) {
        case EntryKind::Title:
            return QStringLiteral("Title,8");
        case EntryKind::List:
            return QStringLiteral("List,9");
        case EntryKind::Picture:
            return e.picturePath + QStringLiteral(",0");
        case EntryKind::Nothing:
            break;
        }
        return QString();
    };
    const auto option = [](const char *key, QString value) {
        // The pair is replaced before the single characters, so that CR LF becomes one blank and
        // not two. A line end left in a value would break the option over two lines for the
        // reader.
        value.replace(QLatin1String("\r\n"), QLatin1String(" "));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QLatin1String(key) + QStringLiteral(" := \"") + value + QLatin1Char('"');
    };
    QString text = QStringLiteral("Included") + crlf;
    for (const ManagerEntry &e : included)
        if (e.kind != EntryKind::Nothing)
            text += entryLine(e) + crlf;
    text += QStringLiteral("Rejected") + crlf;
    for (const ManagerEntry &e : rejected)
        if (e.kind != EntryKind::Nothing)
            text += entryLine(e) + crlf;
    text += QStringLiteral("Text Options") + crlf;
    text += option("header", options.header) + crlf;
    text += option("footer", options.footer) + crlf;
    text += option("maintitle", options.mainTitle) + crlf;
    text += option("subtitle", options.subTitle) + crlf;
    text += option("risktitle", options.riskTitle) + crlf;
    return text;
}

int linesPerPage(double fontSize)
{
    // Size 18 gives 12 lines (12.5 cut down) and size 14 gives 16.
    return fontSize > 0 ? int(225 / fontSize) : 225 / 18;
}

int firstBlockSize(const QStringList &lines)
{
    int k = 0;
    while (k < lines.size() && !lines.at(k).isEmpty())
        ++k;
    return k;
}

double listFontSize(double ownSize, int blockSize)
{
    double size = ownSize > 0 ? ownSize : 18;
    // A page is full at a block's end when its lines (the empty line after each block counted,
    // except for one-line blocks) pass L - k: two blocks need 2k + 1 lines.
    const int twoBlocks = blockSize <= 1 ? 2 : 2 * blockSize + 1;
    // With an own size of 18 and blocks of 7 lines, 15 lines are needed: 18, 17 and 16 give 12, 13
    // and 14, and 15 gives 15, so the size is 15. Blocks of 8 need 17 lines, but the minimum stops
    // the loop at 14 with 16 lines. An own size below the minimum is left as it is.
    while (size - 1 >= kMinListFontSize && linesPerPage(size) < twoBlocks)
        size -= 1;
    return size;
}

// When blockSize is empty it is measured here and handed back through the reference, so a later
// call with the same variable pages by the same size.
ListPages splitListPages(const QStringList &lines, int linesPerPage, std::optional<int> &blockSize)
{
    static const QString crlf = QStringLiteral("\r\n");
    ListPages pages;
    const bool measuring = !blockSize.has_value();
    bool measured = !measuring;
    int k = blockSize.value_or(0);
    QString page;
    int count = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // One-line blocks are set without the empty lines between them, which are neither added
        // nor counted.
        if (!line.isEmpty() || k != 1) {
            page += line + crlf;
            ++count;
        }
        // Closes the page when another block of k lines would no longer fit. With 12 lines a page
        // and k = 3, each block takes 4 lines: 8 does not pass 12 - 3 = 9, but 12 does, so three
        // blocks make a page. Testing only at empty lines keeps a block from being split.
        if (line.isEmpty() && count > linesPerPage - k) {
            pages.fullPages << page;
            page.clear();
            count = 0;
        }
        // k grows until the first empty line. The page test above also waits for an empty line, so
        // it already sees the finished size.
        if (!measured) {
            if (line.isEmpty())
                measured = true;
            else
                ++k;
        }
    }
    // The last line is kept out of the loop and always lands in the remainder, so it can never
    // close a page.
    if (!lines.isEmpty())
        page += lines.last() + crlf;
    pages.remainder = page;
    // Any text at all gets its page, also items written in capitals.
    pages.remainderHasText = !page.trimmed().isEmpty();
    if (measuring)
        blockSize = k;
    return pages;
}

QString pictureInCaptureFolder(const QString &path, const QString &captureFolder)
{
    const QString wanted = slashPath(path);
    if (wanted.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    QString found = wanted;
    // The exact spelling is tried first; the lookup without regard to case is only for paths that
    // begin with the capture folder.
    if (!QFileInfo::exists(found) && wanted.startsWith(captureFolder, Qt::CaseInsensitive))
        found = findFileNoCase(captureFolder, wanted.mid(captureFolder.size()));
    const QFileInfo info(found);
    if (!info.exists() || !QFileInfo(info.canonicalFilePath()).isFile())
        return QString();
    // An existing path outside the folder gets this far, since only the fallback lookup compares
    // the beginning of the path.
    if (leadsOutOf(captureFolder, found))
        return QString();
    return found;
}

bool holdsPicture(const QString &path)
{
    QImageReader reader(path);
    // Makes the reader ignore the file extension. canRead is a quick test that does not decode the
    // whole picture, so loading can still fail later.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

namespace {

// The end of the path after its second-to-last separator.
QString pathTail(const QString &path)
{
    const QString slashed = slashPath(path);
    const qsizetype last = slashed.lastIndexOf(QLatin1Char('/'));
    // The guard matters for a path such as "/p1.png": a start of -1 means the last character to
    // lastIndexOf, which would find the same separator again. With fewer than two separators the
    // whole path is returned.
    const qsizetype before = last > 0 ? slashed.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
    return slashed.mid(before + 1);
}

}  // namespace

QString missingPictureStatus(const QString &path)
{
    return pathTail(path) + QStringLiteral(" does not exist");
}

QString notAPictureStatus(const QString &path)
{
    return pathTail(path) + QStringLiteral(" is not a picture");
}

}  // namespace tallix::deckmaker
