/*
 * Turns Columns' command line into a decision about what to open. The parsed fields go into
 * ColumnsState, the option may then replace the mode, and LaunchFormOf picks the window from a
 * mode. The override therefore has to run before the mode is read. When the mode is taken for a
 * vote file, ResolveVoteFileArgument reads the same LaunchMode and fills in the state's file path
 * and folder.
 */
#include "columns/CommandLine.h"

#include "columns/ColumnsState.h"
#include "common/Csv.h"
#include "common/Files.h"

#include <QDir>

namespace tallix::columns {

CommandLine ParseCommandLine(const QString &commandLine)
{
    const QStringList items = splitCommandLine(commandLine, 5);
    CommandLine fields;
    QString *parts[] = {&fields.LaunchMode, &fields.LaunchOption, &fields.LaunchArgument, &fields.Fourth, &fields.Rest};
    // The parts array has five slots, so this relies on splitCommandLine giving no more than the
    // five items it is asked for. Fields without an item stay empty.
    for (qsizetype i = 0; i < items.size(); ++i)
        *parts[i] = items.at(i);
    return fields;
}

CommandLine ParseCommandLine(const QString &commandLine, ColumnsState &state)
{
    const CommandLine fields = ParseCommandLine(commandLine);
    state.LaunchMode = fields.LaunchMode;
    state.LaunchOption = fields.LaunchOption;
    state.LaunchArgument = fields.LaunchArgument;
    return fields;
}

QString DebugPromptAnswer(const QString &answer)
{
    const QString word = answer.trimmed().toUpper();
    for (const char *allowed : {"SETUP", "DISPLAY", "WIZARD", "CONVERTSLIDE"}) {
        if (word == QLatin1String(allowed))
            return word;
    }
    return QString();
}

void ApplyLaunchOptionOverride(ColumnsState &state)
{
    const QString option = state.LaunchOption.toUpper();
    // The option is copied as typed, since LaunchFormOf upper-cases the mode itself.
    if (option == QLatin1String("WIZARD") || option == QLatin1String("CONVERTSLIDE")
        || option == QLatin1String("IMPORT"))
        state.LaunchMode = state.LaunchOption;
}

LaunchForm LaunchFormOf(const QString &launchMode)
{
    // Tested before upper-casing: a mode of "null" falls through to VoteFile.
    if (launchMode.isEmpty() || launchMode == QLatin1String("NULL"))
        return LaunchForm::NewVote;
    const QString mode = launchMode.toUpper();
    if (mode == QLatin1String("FLASHPOLL"))
        return LaunchForm::Flashpoll;
    if (mode == QLatin1String("WIZARD"))
        return LaunchForm::Wizard;
    if (mode == QLatin1String("CONVERTSLIDE"))
        return LaunchForm::ConvertSlide;
    if (mode == QLatin1String("IMPORT"))
        return LaunchForm::Import;
    return LaunchForm::VoteFile;
}

VoteFileArgument ResolveVoteFileArgument(ColumnsState &state)
{
    const QString argument = state.LaunchMode;
    // Only the last three letters are tested, not the dot.
    if (!argument.toUpper().endsWith(QLatin1String("TLX")))
        return {false,
            QStringLiteral("Cannot opent the file ") + argument,
            QStringLiteral("Invalid file format")};
    // Only the bare name counts: the file is always the one in the presentation folder.
    const QString name = tallix::fileNameOf(argument);
    // A folder climbing out through ".." is refused, as the other programs refuse it.
    const bool climbs = tallix::slashPath(tallix::folderOf(argument)).split(QLatin1Char('/')).contains(QLatin1String(".."));
    if (climbs || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {false,
            QStringLiteral("Cannot opent the file ") + argument,
            QStringLiteral("Invalid file format")};
    // The editor's file list shows the folder the file is taken from.
    state.VoteFileFolder = state.PresentationFolder;
    const QString path = tallix::findFileNoCase(state.PresentationFolder, name);
    // A missing file still counts as accepted: the message is set and VoteFilePath is emptied,
    // while VoteFileFolder has already changed. The refusals above return before the state is
    // touched.
    if (!tallix::fileExists(path)) {
        state.VoteFilePath.clear();
        return {true,
            QStringLiteral("Could not find ") + QDir::toNativeSeparators(path),
            QStringLiteral("StyleSheet")};
    }
    state.VoteFilePath = path;
    return {true, QString(), QString()};
}

}  // namespace tallix::columns
