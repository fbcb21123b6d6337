#include "controller/AutoUpdateCheck.h"

#include "common/Files.h"
#include "platform/desk/Processes.h"

#include <QFileInfo>

namespace tallix::controller {

namespace {
const QString kScheduleOff = QStringLiteral("AUTO UPDATE OFF");
const QString kSchedulePrefix = QStringLiteral("Next Update Check Scheduled For ");

// The updater of the install folder: "Update", or "Update.exe" as older installs name it.
QString updaterPath(const QString &installFolder)
{
    for (const char *name : {"Update", "Update.exe"}) {
        const QString path = findFileNoCase(installFolder, QLatin1String(name));
        const QFileInfo info(path);
        if (info.isFile() && info.isExecutable())
            return path;
    }
    return {};
}

bool startInstalled(const QString &program, const QString &argument, QString &error)
{
    const desk::StartResult r = desk::startProgram(program, argument);
    error = r.error;
    return r.ok;
}
}  // namespace

QDate scheduledCheckDate(const QString &line)
{
    const QString text = QString(line).remove(kSchedulePrefix).trimmed();
    for (const char *format : {"d/M/yyyy", "dd/MM/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

UpdateCheckResult CheckAutoUpdate(const QString &installFolder, bool autoUpdate, const QDate &today,
    const std::function<bool(const QString &, const QString &, QString &)> &start)
{
    UpdateCheckResult result;
    result.newUpdaterLeftInPlace
        = fileExists(findFileNoCase(installFolder, QStringLiteral("AutoUpdate/Update.exe")))
        || fileExists(findFileNoCase(installFolder, QStringLiteral("AutoUpdate/Update")));
    const QString updater = updaterPath(installFolder);
    if (updater.isEmpty())
        return result;
    if (!autoUpdate) {
        result.outcome = UpdateCheckOutcome::Off;
        return result;
    }
    const QString schedule = findFileNoCase(installFolder, QStringLiteral("AutoUpdate/AutoUpdate.dte"));
    if (fileExists(schedule)) {
        const TextRead read = readWholeFile(schedule);
        if (!read.ok) {
            result.outcome = UpdateCheckOutcome::BadSchedule;
            result.detail = read.error;
            return result;
        }
        const QString line = read.text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
        if (line == kScheduleOff) {
            result.outcome = UpdateCheckOutcome::ScheduleOff;
            return result;
        }
        const QDate due = scheduledCheckDate(line);
        if (!due.isValid()) {
            result.outcome = UpdateCheckOutcome::BadSchedule;
            return result;
        }
        if (today < due) {
            result.outcome = UpdateCheckOutcome::NotDue;
            return result;
        }
    }
    QString error;
    const bool ok
        = (start ? start : startInstalled)(QFileInfo(updater).fileName(), QStringLiteral("AUTO"), error);
    result.outcome = ok ? UpdateCheckOutcome::Started : UpdateCheckOutcome::StartFailed;
    result.detail = error;
    return result;
}

}  // namespace tallix::controller
