#pragma once

#include <QString>
#include <QVector>

namespace tallix::controller::drivers {

// The keypad programming log: a CSV text of "soft,hard" lines (CR LF) that the operator
// appends the grid to, views, edits and deletes. It is shown and saved as text, never parsed.
namespace ProgrammingLog {

struct Row
{
    QString soft;
    QString hard;
};

// The lines of every row whose soft and hard numbers are both above 0, in row order.
QString gridLines(const QVector<Row> &rows);

// Outcome of a file step: the file's text on a read; the platform's description on a failure.
struct Result
{
    bool ok = false;
    QString text;
    QString error;
};

// Appends the text in one write (the file is created when missing).
Result append(const QString &path, const QString &text);
Result read(const QString &path);
// Writes the text over the file (temporary file and rename), CR LF added when it lacks one.
Result save(const QString &path, const QString &text);
Result remove(const QString &path);

// Whether "Save Changes" is to be enabled for the box's text: never for an empty box, always
// when the file is missing or empty, otherwise when the box differs from the file. A read
// error other than a missing file is given in error.
struct ChangeState
{
    bool enable = false;
    QString error;
};
ChangeState changeState(const QString &path, const QString &boxText);

// The default log path: "LogFile.csv" in the install folder.
QString defaultPath();

}  // namespace ProgrammingLog

}  // namespace tallix::controller::drivers
