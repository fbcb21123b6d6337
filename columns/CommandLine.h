#pragma once

#include <QString>

namespace tallix::columns {

struct ColumnsState;

// The five comma-separated fields of Columns' command line.
struct CommandLine
{
    QString LaunchMode;  // a mode word or the path of a vote definition file
    QString LaunchOption;
    QString LaunchArgument;
    QString Fourth;  // not used
    QString Rest;  // everything after the fourth comma; not used
};

// The window a start opens.
enum class LaunchForm { Flashpoll, Wizard, ConvertSlide, Import, NewVote, VoteFile };

// Splits a command line into its five fields, each trimmed; missing fields are empty.
CommandLine ParseCommandLine(const QString &commandLine);
// The same, stored into the state's LaunchMode, LaunchOption and LaunchArgument.
CommandLine ParseCommandLine(const QString &commandLine, ColumnsState &state);

// The answer to the debug prompt ("MAKE") upper-cased when it is one of its four words
// (Setup, Display, Wizard, ConvertSlide), else empty.
QString DebugPromptAnswer(const QString &answer);

// An option of "WIZARD", "CONVERTSLIDE" or "IMPORT" (any case) overrides the mode.
void ApplyLaunchOptionOverride(ColumnsState &state);

// The window that a mode opens: the mode words compared upper-cased, except "NULL", which
// (exactly, or an empty mode) is a new vote; any other mode names a vote file.
LaunchForm LaunchFormOf(const QString &launchMode);

// What became of a vote file named on the command line.
struct VoteFileArgument
{
    bool accepted = false;  // false: refused, end Columns after the message
    QString message;  // shown when not empty
    QString title;
};

// Resolves the vote file of the mode: it must end in "tlx" (any case); only its bare name
// after the last "/" or "\" is taken, in the presentation folder, never "." or "..". Sets
// VoteFilePath (empty when the file is missing, the user is then told) and VoteFileFolder (the
// presentation folder, whatever folder the argument names).
VoteFileArgument ResolveVoteFileArgument(ColumnsState &state);

}  // namespace tallix::columns
