#pragma once

#include <QString>

namespace tallix::ppt {

// Error numbers the suite's programs tell apart when they drive the presentation program.
// Negative values are the signed 32-bit form of the HRESULTs, as callers compare them.
enum PptErrorCode : qint32 {
    kOk = 0,
    // No running instance to attach to ("ActiveX component can't create object").
    kErrNotRunning = 429,
    // The object offers no event interface.
    kErrNoEvents = 430,
    // The instance went away while attached.
    kErrServerGone = 462,
    // A name is already taken, e.g. a shape name on its slide ("Permission denied").
    kErrPermissionDenied = 70,
    // The program refuses the request: no such item, no slide show, a macro it cannot run.
    kErrRefused = qint32(0x80048240),
    // Busy in an input-synchronous call; try again later.
    kErrBusy = qint32(0x8001010D),
};

struct PptError
{
    qint32 code = kOk;
    QString description;

    bool ok() const { return code == kOk; }
    explicit operator bool() const { return code != kOk; }
};

// The standard description of a code, for messages.
QString describeError(qint32 code);

}  // namespace tallix::ppt
