#pragma once

#include <QString>

namespace tallix::rirare {

// The five fields of rirare's one comma-separated argument string.
struct RirareCommandLine
{
    QString cmdFile;  // the process file (a bare name), or "WIZARD"
    QString cmdMode;  // "SETUP", "DISPLAY", "WIZARD", "SERIES VOTE", "MAKE", "TEST" or other
    QString cmdRemaining;  // a series' votes still to run; after the start of a show run that
                           // kept its old data without voting: kVotesNotCleared
    QString cmdTotal;
    QString cmdSpare;
};

// What the remaining field holds once a show start kept the data without continuing.
inline const QString kVotesNotCleared = QStringLiteral("VotesNotCleared");

// Splits at every comma, each item trimmed: items 0 to 3 are file, mode, remaining and total,
// any further item puts item 4 in spare. An empty line leaves every field but the file as it
// was and the file empty.
void SplitCommandLine(const QString &commandLine, RirareCommandLine &fields);

// The file name of a path: one double quote dropped at each end, then the part after the last
// "\" or "/".
QString GetFileName(const QString &path);

// Upper-cases and trims every field; the wizard's file is "WIZARD"; the file field becomes the
// file-name part of what was given, and "." or ".." none.
void NormaliseCommandLine(RirareCommandLine &fields);

// What start-up does first in a mode.
enum class RirareMode { Setup, Display, Wizard, SeriesVote, Make, Other };
RirareMode ModeOf(const QString &cmdMode);

}  // namespace tallix::rirare
