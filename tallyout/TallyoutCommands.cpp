/*
 * Takes apart the texts tallyout is started with and words the text it ends with. The command line
 * and a shape's Run text go the same way: the part up to the program name and one character after
 * it is dropped, and the rest is split at its last comma. How the run ended goes out as a phrase
 * written to a file.
 */
#include "tallyout/TallyoutCommands.h"

#include "common/Csv.h"
#include "common/Files.h"

#include <QStringList>

namespace tallix::tallyout {

TallyoutCommand ParseTallyoutCommandLine(const QString &commandLine)
{
    QString counted = commandLine;
    for (const QString &program : {QStringLiteral("revote.exe"), QStringLiteral("tallyout.exe")}) {
        const qsizetype at = commandLine.indexOf(program, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            // A program name at the very end puts mid() past the text, which gives an empty mode.
            // For "tallyout.exe all,3" the mode is "all" and the argument "3".
            counted = commandLine.mid(at + program.size() + 1);
            break;
        }
    }
    TallyoutCommand command;
    const qsizetype comma = counted.lastIndexOf(QLatin1Char(','));
    if (comma < 0) {
        command.mode = counted;
    } else {
        command.mode = counted.left(comma);
        command.argument = counted.mid(comma + 1);
    }
    return command;
}

QString ReplaceFirst(const QString &text, const QString &find, const QString &replacement)
{
    // An empty find would match at 0 and put the replacement in front of the text, so it counts as
    // not found.
    const qsizetype at = find.isEmpty() ? -1 : text.indexOf(find);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, find.size(), replacement);
}

ShapeRunCommand ParseShapeRunCommand(const QString &runText)
{
    const QString upper = runText.toUpper();
    qsizetype from = 0;
    // The 5 is the length of ".EXE" and one character more, the 11 below that of a ten-character
    // program name and one more. "vote.exe north.tlx,2" gives "north.tlx" and "2". With none of
    // these programs the whole text counts.
    if (upper.contains(QLatin1String("QUIZ.EXE")) || upper.contains(QLatin1String("TEAM.EXE"))
        || upper.contains(QLatin1String("VOTE.EXE")))
        from = upper.indexOf(QLatin1String(".EXE")) + 5;
    else if (upper.contains(QLatin1String("RIRARE.EXE")))
        from = upper.indexOf(QLatin1String("RIRARE.EXE")) + 11;
    else if (upper.contains(QLatin1String("ZAZUDE.EXE")))
        from = upper.indexOf(QLatin1String("ZAZUDE.EXE")) + 11;
    const QString counted = runText.mid(from);
    ShapeRunCommand command;
    const qsizetype comma = counted.lastIndexOf(QLatin1Char(','));
    command.file = comma < 0 ? counted : counted.left(comma);
    if (comma >= 0)
        command.argument = counted.mid(comma + 1);
    return command;
}

QString PlainDefinitionName(const QString &file)
{
    QString name = file;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.trimmed();
    // The test for ".." looks anywhere in the name, so "a..b.tlx" gives an empty result too.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")) || name.contains(QChar(0)))
        return QString();
    return name;
}

QString EndPhrase(TallyoutEnd end)
{
    switch (end) {
    case TallyoutEnd::Finished:
        return QStringLiteral("Finished whatever I was doing");
    case TallyoutEnd::Cancelled:
        return QStringLiteral("Cancel button pressed");
    case TallyoutEnd::DefinitionNotFound:
        return QStringLiteral("tlx file not found");
    case TallyoutEnd::ResultsNotFound:
        return QStringLiteral("could not find results");
    case TallyoutEnd::NoPresentationProgram:
        return QStringLiteral("failed - PowerPoint not running");
    case TallyoutEnd::NoAddIn:
        return QStringLiteral("failed - tallix add-in not found");
    case TallyoutEnd::NotSaved:
        return QStringLiteral("failed - presentation not saved");
    case TallyoutEnd::UnknownMode:
        return QStringLiteral("failed - unknown mode");
    case TallyoutEnd::GroupResultsMissing:
        return QStringLiteral("cancel - make filter");
    // Failed leaves the switch for the phrase below it, which a value outside the enum would reach
    // as well.
    case TallyoutEnd::Failed:
        break;
    }
    return QStringLiteral("failed - results not inserted");
}

bool WriteTallyoutTerminated(const QString &installFolder, TallyoutEnd end)
{
    return bool(
        tallix::createMarker(tallix::joinPath(installFolder, QStringLiteral("tallyoutTerminated.txt")),
            quoteCsvVerbatim(EndPhrase(end))));
}

}  // namespace tallix::tallyout
