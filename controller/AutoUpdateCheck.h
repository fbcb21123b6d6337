#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace tallix::controller {

enum class UpdateCheckOutcome {
    NotInstalled,  // no updater program in the install folder
    Off,  // the AUTO UPDATE option is off
    ScheduleOff,  // the schedule says "AUTO UPDATE OFF"
    NotDue,  // the next check lies in the future
    BadSchedule,  // the schedule holds no date
    Started,  // the updater was started with "AUTO"
    StartFailed,
};

struct UpdateCheckResult
{
    UpdateCheckOutcome outcome = UpdateCheckOutcome::NotInstalled;
    // A new updater waits in "AutoUpdate": it is copied over the installed one only when the
    // last release the updater accepted verifies with the publisher's key and lists its digest;
    // otherwise it is left where it is, and waitingDetail says why.
    bool newUpdaterLeftInPlace = false;
    bool newUpdaterInstalled = false;
    QString detail;  // why a start failed
    QString waitingDetail;
};

// The once-per-start check: starts the installed updater ("Update" of the install folder) in
// its automatic mode when the option is on and the schedule "AutoUpdate/AutoUpdate.dte" is due
// (or missing), then puts a verified new updater in place. start runs the program with its one
// argument string; it defaults to starting the install folder's program without a shell.
UpdateCheckResult CheckAutoUpdate(const QString &installFolder, bool autoUpdate, const QDate &today,
    const std::function<bool(const QString &program, const QString &argument, QString &error)> &start = {});

// Copies a verified waiting updater over the installed one (see above).
void installWaitingUpdater(const QString &installFolder, UpdateCheckResult &result);

// The due date of a schedule line; invalid when the line holds none. "AUTO UPDATE OFF" is
// handled by the caller.
QDate scheduledCheckDate(const QString &line);

}  // namespace tallix::controller
