#pragma once

#include <QString>

namespace tallix::tallyout {

// The command line: mode word, comma, argument. Text up to and including one character after a
// program name "revote.exe" or "tallyout.exe" (any case) does not count; the rest is split at its
// last comma (no comma: all of it is the mode).
struct TallyoutCommand
{
    QString mode;
    QString argument;
};
TallyoutCommand ParseTallyoutCommandLine(const QString &commandLine);

// The text with the first exact occurrence of find replaced.
QString ReplaceFirst(const QString &text, const QString &find, const QString &replacement);

// A trigger shape's Run text: program, blank, definition file, comma, argument.
struct ShapeRunCommand
{
    QString file;
    QString argument;
};
ShapeRunCommand ParseShapeRunCommand(const QString &runText);

// The definition a trigger names, when it is a plain file name: no folder separators, no "..",
// no drive and no root. Empty otherwise. Trailing blanks are dropped.
QString PlainDefinitionName(const QString &file);

// How a run of tallyout ends, as its starter reads it in tallyoutTerminated.txt.
enum class TallyoutEnd {
    Finished,
    Cancelled,
    DefinitionNotFound,
    ResultsNotFound,
    NoPresentationProgram,
    NoAddIn,
    NotSaved,
    UnknownMode,
    Failed,
    GroupResultsMissing,  // a keypad group's vote has no stored run
};
QString EndPhrase(TallyoutEnd end);

// Writes the phrase as one quoted record into tallyoutTerminated.txt of the install folder.
bool WriteTallyoutTerminated(const QString &installFolder, TallyoutEnd end);

}  // namespace tallix::tallyout
