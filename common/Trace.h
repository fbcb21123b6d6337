#pragma once

#include <QList>
#include <QString>

namespace tallix::trace {

// Stage stamps for timing the road from a key press to the chart across processes. Off unless
// TALLIX_TRACE is set in the environment; then each stamp appends one line, "<stage> <pid>
// <nanoseconds>", to trace.log in the runtime folder. The clock is the system's monotonic clock,
// the same in every process of the machine.

bool enabled();
qint64 nowNs();
// Records that `stage` was reached now (nothing when tracing is off).
void stamp(const char *stage);
// The same with what the stage was reached for (a command's text, say): the line's first field
// reads "<stage>:<detail>", the detail percent-encoded so that it holds no blank, "%" or line
// end, and cut to fit the line.
void stamp(const char *stage, const QString &detail);

struct Stamp
{
    QString stage;
    QString detail;
    qint64 pid = 0;
    qint64 ns = 0;
};

// The trace file of this user's runtime folder, and the stamps it holds (oldest first).
QString tracePath();
QList<Stamp> readStamps(const QString &path);

}  // namespace tallix::trace
