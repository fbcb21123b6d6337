/*
 * Carries option lines of tlx.ini into ControllerOptions and back, and checks that old marker
 * files can be deleted. Reader and writer share the kKeys table for the key texts and readLines
 * for the file access. A write starts with a forced read, edits the lines in memory, replaces the
 * whole file and only then copies the new values into the caller's options. The reader takes a key
 * wherever it stands in the file, whereas the writer replaces lines only under the section
 * heading.
 */
#include "controller/ControllerOptionsFile.h"

#include "common/Val.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace tallix::controller {

namespace {

const QString kIniName = QStringLiteral("tlx.ini");
const QString kSection = QStringLiteral("[ORBITKEY OPTIONS]");
const QString kCrLf = QStringLiteral("\r\n");

enum class Key { DetectorStatus, KeypadBeep, ScanMode, AutoOff, ControlKeypad, AdvancedMenu, AutoUpdate };

struct KeyInfo
{
    Key key;
    const char *text;
};

// These texts serve both to recognise a line and to write it, and the match is case-sensitive. A
// new option needs an entry here, a case in valueOf and a branch in readControllerOptions.
constexpr KeyInfo kKeys[] = {
    {Key::DetectorStatus, "DETECTOR STATUS"},
    {Key::KeypadBeep, "KEYPAD BEEP"},
    {Key::ScanMode, "SCAN MODE"},
    {Key::AutoOff, "AUTO OFF"},
    {Key::ControlKeypad, "CONTROL KEYPAD"},
    {Key::AdvancedMenu, "ADVANCED MENU"},
    {Key::AutoUpdate, "AUTO UPDATE"},
};

QString keyText(Key key)
{
    for (const KeyInfo &k : kKeys)
        if (k.key == key)
            return QString::fromLatin1(k.text);
    return {};
}

// Flags are written as 1 or 0, which the reader's range test of 0 to 1 accepts.
qint32 valueOf(const ControllerOptions &o, Key key)
{
    switch (key) {
    case Key::DetectorStatus:
        return o.detectorMode;
    case Key::KeypadBeep:
        return o.keypadBeep;
    case Key::ScanMode:
        return o.scanMode;
    case Key::AutoOff:
        return o.autoOffPeriod;
    case Key::ControlKeypad:
        return o.controlKeypad ? 1 : 0;
    case Key::AdvancedMenu:
        return o.advancedMenu ? 1 : 0;
    case Key::AutoUpdate:
        return o.autoUpdate ? 1 : 0;
    }
    return 0;
}

QString optionsPath(const QString &installFolder)
{
    return findFileNoCase(installFolder, kIniName);
}

// The whole file as lines; nothing when it cannot be read.
std::optional<QStringList> readLines(const QString &path)
{
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return std::nullopt;
    // Only CR LF separates lines, and a file that ends with a break yields a last, empty entry.
    return file.text.split(kCrLf);
}

}  // namespace

// Members are set as their lines are met, so the last of several lines with the same key wins.
// Without force the result is always true: an unreadable file or an unusable value just leaves the
// options alone.
bool readControllerOptions(const QString &installFolder, ControllerOptions &options, bool force)
{
    const QString path = optionsPath(installFolder);
    if (!QFileInfo(path).isFile())
        return true;
    const std::optional<QStringList> lines = readLines(path);
    if (!lines) {
        if (force) {
            options.keypadBeep = 0;
            return false;
        }
        return true;
    }
    for (const QString &line : *lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        const QString key = fields[0].trimmed();
        const double v = val(fields.value(1));
        // Range tests look at the unrounded value, while the rounded one is stored: an AUTO OFF of
        // 4.5 is kept as 4, but an unforced DETECTOR STATUS of 3.4 is refused although it would
        // round to 3.
        const double whole = roundHalfEven(v);
        const bool fits
            = whole >= std::numeric_limits<qint16>::min() && whole <= std::numeric_limits<qint16>::max();
        // Returns false only for a value that qint16 cannot hold. Unforced, an out-of-range value
        // is skipped and counts as success; forced, a SCAN MODE of 20 is stored, while 40000 fails
        // and ends the read.
        auto store = [&](qint16 &member, bool inRange) {
            if (!(force || inRange))
                return true;
            if (!fits)
                return false;  // cannot be held: a conversion error
            member = qint16(whole);
            return true;
        };
        bool ok = true;
        if (key == keyText(Key::DetectorStatus))
            ok = store(options.detectorMode, v >= 0 && v <= 3);
        else if (key == keyText(Key::KeypadBeep))
            ok = store(options.keypadBeep, v >= 0 && v < 3);
        else if (key == keyText(Key::ScanMode))
            ok = store(options.scanMode, v >= 0 && v < 3);
        else if (key == keyText(Key::AutoOff))
            ok = store(options.autoOffPeriod, v >= 0 && v < 15);
        else if (key == keyText(Key::ControlKeypad)) {
            // When forced, any non-zero number switches this on, so 5 or -1 counts as true.
            if (force || (v >= 0 && v <= 1))
                options.controlKeypad = v != 0;
        } else if (key == keyText(Key::AutoUpdate)) {
            // Force has no effect on this option or on ADVANCED MENU: a value of 5 leaves the
            // member as it was.
            if (v >= 0 && v <= 1)
                options.autoUpdate = v != 0;
        } else if (key == keyText(Key::AdvancedMenu)) {
            if (v >= 0 && v <= 1)
                options.advancedMenu = v != 0;
        }
        if (!ok && force) {
            options.keypadBeep = 0;
            return false;
        }
    }
    return true;
}

// newValues must be a different object from options, because the forced read overwrites options
// before the new values are written. A missing file passes that read, so the file is then created.
FileResult writeControllerOptions(
    const QString &installFolder, ControllerOptions &options, const ControllerOptions &newValues)
{
    // The values as the file holds them now are what the replacements below look for.
    if (!readControllerOptions(installFolder, options, true)) {
        return FileResult::failure(QStringLiteral("tlx.ini could not be read"));
    }
    const QString path = optionsPath(installFolder);
    // AUTO UPDATE is left out, so its line is never replaced or added. The order here is also the
    // order in which missing lines are inserted.
    const Key written[] = {
        Key::DetectorStatus, Key::KeypadBeep, Key::ScanMode, Key::AutoOff, Key::ControlKeypad, Key::AdvancedMenu};
    auto line = [&](Key key) { return keyText(key) + QLatin1Char(',') + QString::number(valueOf(newValues, key)); };
    QStringList lines;
    if (QFileInfo(path).isFile()) {
        const std::optional<QStringList> read = readLines(path);
        if (!read)
            return FileResult::failure(QStringLiteral("tlx.ini could not be read"));
        // Dropping empty lines keeps the breaks written at the end of the file from piling up with
        // each save.
        for (const QString &l : *read)
            if (!l.isEmpty())
                lines << l;
    }
    // Each option line of the section is replaced by its key, whatever its spacing and value;
    // the options it lacks follow its heading, and a file without the section gets it whole.
    QList<Key> missing(std::begin(written), std::end(written));
    // Remembers the first matching heading only, as the place for missing options; lines under a
    // repeated heading of the same name are still replaced.
    qsizetype heading = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            inSection = trimmed.compare(kSection, Qt::CaseInsensitive) == 0;
            if (inSection && heading < 0)
                heading = i;
            continue;
        }
        if (!inSection || !trimmed.contains(QLatin1Char(',')))
            continue;
        const QString key = trimmed.section(QLatin1Char(','), 0, 0).trimmed();
        for (Key k : written) {
            if (key == keyText(k)) {
                // The whole line is rebuilt, so a duplicate gets the same value and anything after
                // a second comma is lost.
                lines[i] = line(k);
                missing.removeAll(k);
            }
        }
    }
    QStringList added;
    for (Key k : std::as_const(missing))
        added << line(k);
    // A heading appended last puts the insert position at the end of the list, so the same loop
    // serves both cases.
    if (heading < 0) {
        lines << kSection;
        heading = lines.size() - 1;
    }
    // Adding i keeps the order: with the heading at 4, two missing options land at 5 and 6.
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(heading + 1 + i, added[i]);
    const QString text = lines.join(kCrLf) + kCrLf;
    // Replaced through a temporary file: the other programs' sections are never at risk.
    const FileResult result = writeWholeFile(path, text + kCrLf);
    if (!result.ok)
        return result;
    // Reached only after a successful write, so the options never take on dialog values that the
    // file lacks. autoUpdate is not copied because it was not written.
    options.detectorMode = newValues.detectorMode;
    options.keypadBeep = newValues.keypadBeep;
    options.autoOffPeriod = newValues.autoOffPeriod;
    options.controlKeypad = newValues.controlKeypad;
    options.advancedMenu = newValues.advancedMenu;
    return result;
}

void readKeepAppsOpen(const QString &installFolder, ControllerOptions &options)
{
    const QString path = optionsPath(installFolder);
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QStringList> lines = readLines(path);
    if (!lines)
        return;
    for (const QString &line : *lines) {
        // The key is 18 characters long and must start the line, in any letter case; leading
        // spaces prevent a match. The first match decides, whatever section it is in.
        if (line.left(18).toUpper() != QLatin1String("KEEP TLX APPS OPEN"))
            continue;
        // A line without a value field counts as 0.
        options.keepAppsOpen = val(line.section(QLatin1Char(','), 1, 1)) != 0;
        return;
    }
}

bool checkFolderAccess(const QString &installFolder)
{
    for (const char *name : {"pptclosed", "DetectorStatus.ini"}) {
        const QString path = findFileNoCase(installFolder, QString::fromLatin1(name));
        // Deleting is itself the access test, so a marker that does not exist passes, and the
        // first one that cannot be removed ends the check.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return false;
    }
    return true;
}

QString folderAccessMessage(const QString &installFolder)
{
    return QStringLiteral(
               "You do not have the necessary read/write access to the following directory\r\n\r\n\t")
        + installFolder
        + QStringLiteral("\r\n\r\nYou must have full access to this directory and all its subdirectories for "
                         "tallix to function.\r\n\r\nPlease contact your IT department for assistance.");
}

}  // namespace tallix::controller
