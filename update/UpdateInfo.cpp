/*
 * Turns the signed update text in the AutoUpdate folder into file entries and notes in
 * UpdaterState. verifyUpdateInfo() checks size, signature, release number, status line and age in
 * that order, then stores the text and signature as the accepted release. parseVerifiedText()
 * reads lines whose first field holds a dot as files and those with MSG as notes.
 * ParseUpdateInfo() runs both, parsing the very bytes that were verified instead of reading the
 * file again, and deletes the fetched pair either way. File lines with too few fields or a refused
 * name or destination are passed over without a message.
 */
#include "update/UpdateInfo.h"

#include "common/Files.h"
#include "update/UpdateStartup.h"
#include "update/verify/ReleaseSignature.h"

#include <QFile>
#include <QFileInfo>

namespace tallix::update {

namespace {

// The destination of an entry line inside the install folder; nothing for a destination that
// leaves it or names the system folder.
std::optional<QString> targetFolder(const QString &baseFolder, const QString &field)
{
    // Stays empty for a field without a leading slash, which then stands for the install folder
    // itself.
    QString rel;
    if (field.startsWith(QLatin1Char('\\')) || field.startsWith(QLatin1Char('/')))
        rel = field.mid(1);
    else if (field.trimmed().compare(QLatin1String("SYSTEMDIR"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty steps fall away, so "//etc" becomes "etc" below the install folder and not an absolute
    // path.
    const QStringList steps = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        // Whole steps are compared for the dots, so a folder named "a..b" passes.
        if (step == QLatin1String("..") || step == QLatin1String(".") || step.contains(QLatin1Char(':')))
            return std::nullopt;
    }
    // baseFolder must end with a slash, as the steps are joined straight onto it: "/app/" with
    // "\Data\X" gives "/app/Data/X/".
    QString folder = baseFolder + steps.join(QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A name under which a listed file would overwrite the updater's own files in the AutoUpdate
// folder (the update information, the accepted release, the log, the schedule).
bool isUpdaterOwnFile(const QString &name)
{
    for (const char *own : {kUpdateInfoName, kUpdateInfoSignatureName, kAcceptedName, kAcceptedSignatureName,
             kDownloadLogName, kScheduleName}) {
        // Compared after localName(), the mapping also used to build paths on disk. The entry's
        // destination plays no part, so such a name is refused for each folder.
        if (localName(name).compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool endsWithAny(const QString &name, std::initializer_list<const char *> endings)
{
    for (const char *e : endings) {
        if (name.endsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

const QString kNotRequestOk = QStringLiteral("its first line does not say \"Request OK\"");

// The status line (the first that is not empty) says the answer is valid.
bool saysRequestOk(const QByteArray &text)
{
    for (const QString &line : manifestLines(text)) {
        if (!line.isEmpty())
            return line.contains(QLatin1String("Request OK"), Qt::CaseInsensitive);
    }
    return false;
}

void removeInfoFiles(const UpdaterState &state)
{
    QFile::remove(state.AutoUpdateFolder + QLatin1String(kUpdateInfoName));
    QFile::remove(state.AutoUpdateFolder + QLatin1String(kUpdateInfoSignatureName));
}

}  // namespace

double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    bool point = false;
    // Ends at a second point or at the first other character: "4.1b2" gives 4.1. "v3" and an empty
    // text leave nothing to convert and give 0.
    while (end < t.size() && (t.at(end).isDigit() || (!point && t.at(end) == QLatin1Char('.')))) {
        point = point || t.at(end) == QLatin1Char('.');
        ++end;
    }
    return t.left(end).toDouble();
}

VerifiedInfo verifyUpdateInfo(const UpdaterState &state)
{
    VerifiedInfo info;
    const QString textPath = state.AutoUpdateFolder + QLatin1String(kUpdateInfoName);
    const QString sigPath = state.AutoUpdateFolder + QLatin1String(kUpdateInfoSignatureName);
    // Deletes only the fetched pair; the accepted release of an earlier run stays.
    const auto refuse = [&](const QString &why) {
        removeInfoFiles(state);
        info.error = why;
        return info;
    };
    if (!fileExists(textPath))
        return refuse(QStringLiteral("no update information arrived"));
    // Measured on disk first, so an oversized file is not loaded into memory. A size equal to the
    // limit passes.
    if (QFileInfo(textPath).size() > state.settings.maxInfoBytes)
        return refuse(QStringLiteral("the update information is too large"));
    const std::optional<QByteArray> text = readWholeBytes(textPath);
    const std::optional<QByteArray> signature = readWholeBytes(sigPath);
    // Covers the raw bytes and comes before the release number and status line are read, so
    // neither is taken from an unsigned text.
    if (!text || !signature || !verifySignature(*text, *signature, state.publicKey))
        return refuse(QStringLiteral("the update information is not signed by the publisher"));
    const std::optional<qint64> release = releaseNumber(*text);
    if (!release)
        return refuse(QStringLiteral("the update information carries no release number"));
    if (!saysRequestOk(*text))
        return refuse(kNotRequestOk);
    const AcceptedRelease last = readAcceptedRelease(state.AutoUpdateFolder, state.publicKey);
    // The same release may come again: after 41, another 41 passes and 40 is refused. With no
    // accepted release to compare, as on a first run, the number is not limited.
    if (last.ok && *release < last.release)
        return refuse(QStringLiteral("the update information is of an older release (%1, last accepted %2)")
                          .arg(*release)
                          .arg(last.release));
    // Kept for the next run and for the controller, which checks a waiting updater against it.
    if (!writeWholeBytes(state.AutoUpdateFolder + QLatin1String(kAcceptedName), *text)
        || !writeWholeBytes(state.AutoUpdateFolder + QLatin1String(kAcceptedSignatureName), *signature))
        return refuse(QStringLiteral("the accepted update information could not be kept"));
    info.ok = true;
    info.text = *text;
    return info;
}

ParseOutcome parseVerifiedText(UpdaterState &state, const QByteArray &text)
{
    ParseOutcome outcome;
    outcome.verified = true;
    const QStringList lines = manifestLines(text);
    bool first = true;  // element 0 is filled by the first entry line
    bool status = true;
    // Nothing of an answer that does not say it is valid is taken, and the user is told.
    if (!saysRequestOk(text)) {
        outcome.error = kNotRequestOk;
        return outcome;
    }
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // The first line that is not empty is the status saysRequestOk() has looked at, so it is
        // dropped whatever it holds.
        if (status) {
            status = false;
            continue;
        }
        const QStringList f = manifestFields(line);
        const QString kind = f.value(0);
        if (kind.startsWith(QLatin1String("//")))
            continue;
        // Tested before MSG, so a first field such as "MSG.TXT" makes a file line.
        if (kind.contains(QLatin1Char('.'))) {
            // Fields 0 to 5 are required; the digest in field 6 may be missing.
            if (f.size() < 6)
                continue;
            // Counted before the name and destination are checked, so lines that would be refused
            // anyway count as passed over too. Notes further down are still read.
            if (state.UpdateEntries.size() >= kMaxEntries) {
                ++outcome.entriesPassedOver;
                continue;
            }
            const QString name = f[0];
            if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
                || name != name.trimmed() || !isBareFileName(name))
                continue;
            if (isUpdaterOwnFile(name))
                continue;
            const std::optional<QString> target = targetFolder(state.BaseFolder, f[5]);
            if (!target)
                continue;
            // The list must come in with one blank element: the first accepted line fills it and
            // each later one appends its own. With an empty list last() would have nothing to
            // return.
            if (!first)
                state.UpdateEntries.append(UpdateEntry());
            first = false;
            UpdateEntry &e = state.UpdateEntries.last();
            e.FileName = name;
            e.TargetFolder = *target;
            const QString installed = *target + localName(name);
            if (fileExists(installed)) {
                if (endsWithAny(name, {".EXE", ".OCX", ".DLL"}))
                    e.LocalVersion = GetFileVersion(state.BaseFolder, installed);
                else if (endsWithAny(name, {".PPA"})) {
                    const std::optional<QString> ppa = readVersionFile(findFileNoCase(state.BaseFolder, QStringLiteral("ppaVer")));
                    if (ppa) {
                        e.LocalVersion = *ppa;
                        // Against a current "3.06.2" a listed "3.10" compares as 3.1 > 3.06 and
                        // ends the parsing. Entries read so far stay in the state and this one is
                        // only partly filled, so a caller must look at coreUpdate before using
                        // them.
                        if (leadingNumber(f[1]) > leadingNumber(state.CurrentVersion)) {
                            outcome.coreUpdate = true;
                            return outcome;
                        }
                    }
                }
            }
            e.WebVersion = f[1];
            e.RemoteName = f[2];
            e.Process = f[3];
            e.LogVersion = f[4];
            // An entry left without a digest is still listed, but UpdateFiles() refuses to install
            // its file.
            e.Digest = isDigestText(f.value(6)) ? f.value(6).toLower() : QString();
            // A new updater fetched before waits for the controller to put it in place (and
            // record its version): that very file is not fetched again.
            if (name.compare(QLatin1String("Update.exe"), Qt::CaseInsensitive) == 0 && !e.Digest.isEmpty()) {
                const QString waiting = findFileNoCase(state.AutoUpdateFolder, localName(name));
                // An unreadable file yields no digest, and an empty optional never equals a text,
                // so LocalVersion then stays as it was.
                if (fileExists(waiting) && fileSha256(waiting) == e.Digest)
                    e.LocalVersion = e.WebVersion;
            }
        } else if (kind.contains(QLatin1String("MSG"), Qt::CaseInsensitive)) {
            // value() gives an empty text for a missing field, so a short line does not fail here.
            const QString note = f.value(2);
            const QString key = f.value(4);
            bool known = false;
            for (const DownloadLogEntry &d : std::as_const(state.DownloadLog))
                known = known || (d.FileName == note && d.Version == key);
            if (!known) {
                state.UpdateNotes.append(note);
                appendDownloadLog(state, note, key);
            }
        }
    }
    return outcome;
}

ParseOutcome ParseUpdateInfo(UpdaterState &state)
{
    const VerifiedInfo info = verifyUpdateInfo(state);
    ParseOutcome outcome;
    if (info.ok)
        outcome = parseVerifiedText(state, info.text);
    else
        outcome.error = info.error;
    // After a refusal the pair is already gone; after an acceptance this removes it, while the
    // accepted copies stay under their own names.
    removeInfoFiles(state);
    return outcome;
}

}  // namespace tallix::update
