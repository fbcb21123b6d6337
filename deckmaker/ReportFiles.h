#pragma once

#include "tallyout/Handoffs.h"
#include "tallyout/SlidePictures.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The files a report deck is built from: the matrix process's path on the command line, the
// report manager file (.mgr) and the report text (.rsk) in its capture folder, and the marker
// that tells tallyout the deck maker has ended.
namespace tallix::deckmaker {

// The marker tallyout waits for, and the tag by which it finds the slides added.
using tallyout::kDeckmakerMarker;
using tallyout::kExtraSlideTag;
inline const QString kTerminatedRecord = QStringLiteral("\"Closed Rirare Insert\"");
// The install folder's folder of slide templates for report decks.
inline const QString kTemplateFolder = QStringLiteral("rirare.d/templates/reports");

// The whole command line, every "^" standing for a blank.
QString processPathOfCommandLine(const QString &commandLine);
// Why the path cannot be built from: empty when it names a ".mtx" file (the extension in any
// case) that exists, or a bare file name (looked for in the presentation's folder once that is
// known). A path with a ".." step or a control character is refused.
QString refusedProcessPath(const QString &path);
// The process file of a path in the presentation's folder: a bare name is looked for there (in
// any letter case); a path must lie in it. Empty, with why set, otherwise.
QString processFileInFolder(const QString &path, const QString &presentationFolder, QString *why);

// The most entry lines a report manager file may hold: a deck of that many slides takes as many
// seconds to build. A file holding more is not read.
inline constexpr int kMaxReportEntries = 500;
// The largest report manager file and report text read.
inline constexpr qint64 kMaxManagerFileBytes = qint64(4) * 1024 * 1024;
inline constexpr qint64 kMaxListFileBytes = qint64(16) * 1024 * 1024;

// Why a chosen slide template cannot be handed to the presentation program, or empty: it must
// be a regular file that can be read and is not empty.
QString templateProblem(const QString &path);

// The files beside a process path (folder, name, ".mtx").
struct ReportPaths
{
    QString captureFolder;  // <folder>/<name>_cap/
    QString managerFile;  // <captureFolder><name>.mgr
    QString listFile;  // <captureFolder><name>.rsk
};
ReportPaths reportPathsOf(const QString &processPath);

// Writes the marker into the install folder; false when it could not be written.
bool writeTerminated(const QString &installFolder);

// The lines of a text file read line by line: split at CR LF (or a lone CR or LF); a final line
// end starts no further line.
QStringList textLines(const QString &text);

// One entry of the report manager file.
enum class EntryKind { Nothing, Title, List, Picture };
struct ManagerEntry
{
    EntryKind kind = EntryKind::Nothing;
    QString picturePath;  // for a picture: the field before the first comma
};
ManagerEntry parseEntry(const QString &line);

// The texts of the report manager file after its "Text Options" line.
struct TextOptions
{
    QString header, footer, mainTitle, subTitle, riskTitle;
};

// The report manager file read whole. A file whose first line is not "Included" is not read.
struct ManagerFile
{
    QList<ManagerEntry> entries;  // the entry lines up to "Rejected" (or the end)
    QList<ManagerEntry> rejected;  // the entry lines after "Rejected", up to "Text Options"
    int entryLines = 0;  // every line counted, also those that add nothing
    std::optional<TextOptions> options;  // none: malformed (problem says how)
    QString problem;  // a status text, "MGR File malformed, ..."
};
std::optional<ManagerFile> readManagerFile(const QString &text);

// The report manager file as the print extension writes it: "Included", the entry lines (a title
// "Title,8", the list pages "List,9", a picture "<path>,0"), "Rejected" and the entries left out,
// then "Text Options" with the five texts; CR LF lines. Line ends inside a text become blanks.
QString managerFileText(
    const QList<ManagerEntry> &included, const QList<ManagerEntry> &rejected, const TextOptions &options);

// A line "key := "value"" split at its last ":=": the key less its last character, the value
// less the opening blank and quote and the line's last character. None without ":=".
std::optional<std::pair<QString, QString>> splitOption(const QString &line);

// The list pages of a report text: lines as read, L lines a page, k the block size (measured
// from the first block when it is not known yet).
struct ListPages
{
    QStringList fullPages;  // the texts of the pages that filled up, in order
    QString remainder;  // the text after the last full page
    bool remainderHasText = false;  // the remainder gets a page of its own
};
ListPages splitListPages(const QStringList &lines, int linesPerPage, std::optional<int> &blockSize);
// Lines a page holds at a body font size: 225 over the size, the fraction dropped; a size that
// cannot be read (0 or less) counts as 18.
int linesPerPage(double fontSize);
// The lines of the report text's first item block (up to its first empty line).
int firstBlockSize(const QStringList &lines);
// The smallest body size the list pages are set in.
inline constexpr double kMinListFontSize = 14;
// The body size of the list pages: the layout's own (18 when it cannot be read), made smaller a
// point at a time, not below kMinListFontSize, until a page holds two item blocks of the size;
// never larger than the layout's own.
double listFontSize(double ownSize, int blockSize);

// A picture path of the manager file as a file of this system: "\" read as "/", matched
// without regard to case. Empty when it does not lie inside the capture folder or a folder of
// it (links followed), holds a ".." part, or is no regular file.
QString pictureInCaptureFolder(const QString &path, const QString &captureFolder);
// Whether a file holds a picture that can be read (judged by its content, not its name).
bool holdsPicture(const QString &path);
// "<capture folder name>/<file> does not exist": the end of the path after its second-to-last
// separator.
QString missingPictureStatus(const QString &path);
// "<capture folder name>/<file> is not a picture": an entry naming another file of the folder.
QString notAPictureStatus(const QString &path);

}  // namespace tallix::deckmaker
