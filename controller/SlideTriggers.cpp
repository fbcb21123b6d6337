/*
 * Decides what a trigger on a slide leads to and keeps the files that go with it. planShownTrigger
 * reads the slide and the marker files, then planTrigger picks one step and builds its command
 * line without starting anything. Each command line it builds must pass namesProgramOf to become
 * Start; otherwise the plan says Refuse. splitProgramArguments serves both the plan and the list
 * of voting slides.
 */
#include "controller/SlideTriggers.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Markers.h"
#include "platform/system/Like.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::controller {

namespace {

const QString kOldInstallFolder = QStringLiteral("c:\\tallix");

// An empty folder stays empty instead of becoming "/", which lets namesProgramOf turn down an
// unknown folder.
QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

// The program text with the old fixed install folder replaced by folder.
QString inFolder(const QString &program, const QString &folder)
{
    QString text = program;
    // "c:\tallix\x.exe" names the program x of the folder; keep one separator.
    text.replace(kOldInstallFolder + QLatin1Char('\\'), withSeparator(folder));
    // This has to run second. Replacing the bare folder first with "D:/x/" would turn
    // "c:\tallix\vote.exe" into "D:/x/\vote.exe", whose extra backslash namesProgramOf refuses.
    text.replace(kOldInstallFolder, folder);
    return text;
}

// True when the command line's program is a plain program name inside folder.
bool namesProgramOf(const QString &commandLine, const QString &folder)
{
    const QString prefix = withSeparator(folder);
    if (prefix.isEmpty() || !commandLine.startsWith(prefix))
        return false;
    // The program ends at the first space, so separators in the arguments do not count.
    // "D:/x/vote.exe a/b.tlx" passes, while "D:/x/sub/vote.exe" and "D:/x/../vote.exe" fail.
    const QString rest = commandLine.mid(prefix.size());
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const QString program = space < 0 ? rest : rest.left(space);
    return !program.isEmpty() && !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'))
        && program != QLatin1String(".") && program != QLatin1String("..");
}

}  // namespace

bool isTriggerName(const QString &name)
{
    for (const char *n : {"vote", "quiz", "team", "rirare", "chainpoll", "revote"})
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool isSlideShowTitle(const QString &title)
{
    if (title.isEmpty())
        return false;
    // The patterns are in capitals, so the title is raised to match them.
    const QString t = title.left(127).toUpper();
    return (like(t, QStringLiteral("POWERPOINT*")) && !like(t, QStringLiteral("*MICROSFOFT*")))
        || like(t, QStringLiteral("*POWERPOINT SLIDE SHOW -*"))
        || like(t, QStringLiteral("MICROSOFT POWERPOINT - *POWERPOINT*-*"));
}

// The split is at the last comma, because each further comma found overwrites both parts.
// "D:/x/vote.exe a,b,c" gives first "a,b" and rest "c". Without a comma, rest keeps the caller's
// value.
ProgramArguments splitProgramArguments(
    const QString &commandLine, const QString &ownCommandLine, const QString &rest)
{
    ProgramArguments a{ownCommandLine, rest};
    const QString upper = commandLine.toUpper();
    qsizetype start = -1;
    // The offsets 9 and 11 are the lengths of the program names plus the one separator after them.
    if (const qsizetype at = upper.indexOf(QLatin1String("VOTE.EXE")); at >= 0)
        start = at + 9;
    else if (const qsizetype at2 = upper.indexOf(QLatin1String("RIRARE.EXE")); at2 >= 0)
        start = at2 + 11;
    if (start >= 0) {
        a.first = commandLine.mid(start);
        for (qsizetype c = commandLine.indexOf(QLatin1Char(','), start); c >= 0;
             c = commandLine.indexOf(QLatin1Char(','), c + 1)) {
            a.first = commandLine.mid(start, c - start);
            a.rest = commandLine.mid(c + 1);
        }
        return a;
    }
    // With neither program named, the text before the last comma is the first part; without a
    // comma both defaults stand.
    for (qsizetype c = commandLine.indexOf(QLatin1Char(',')); c >= 0;
         c = commandLine.indexOf(QLatin1Char(','), c + 1)) {
        a.first = commandLine.left(c);
        a.rest = commandLine.mid(c + 1);
    }
    return a;
}

TriggerPlan planTrigger(const QList<TriggerShape> &shapes, const TriggerContext &context)
{
    TriggerPlan plan;
    // The order of the checks is the priority: a running series wins over a running revote, and
    // either one wins over the shapes on the slide.
    if (context.chainpollRunning) {
        plan.step = TriggerStep::RefreshSlideOnly;
        return plan;
    }
    if (context.revoteActive) {
        plan.step = TriggerStep::ShowRevoteResults;
        return plan;
    }
    // A pass of its own over all shapes lets a "chainpoll" shape win even when a "vote" shape
    // comes before it.
    for (const TriggerShape &shape : shapes) {
        if (shape.name != QLatin1String("chainpoll"))
            continue;
        plan.commandLine = inFolder(shape.program, context.installFolder);
        // Only the series program of the install folder is ever started from here.
        plan.step = namesProgramOf(plan.commandLine, context.installFolder) ? TriggerStep::Start
                                                                            : TriggerStep::Refuse;
        return plan;
    }
    for (const TriggerShape &shape : shapes) {
        const QString &name = shape.name;
        if (name != QLatin1String("vote") && name != QLatin1String("quiz") && name != QLatin1String("team")
            && name != QLatin1String("rirare"))
            continue;
        plan.writeVotingSlideList = name == QLatin1String("quiz") || name == QLatin1String("team");
        // The folder comes from addInPath and not from the shape, and the check below uses the
        // same folder. An empty addInPath therefore ends in Refuse.
        plan.commandLine = withSeparator(context.addInPath) + fileNameOf(shape.program);
        if (name == QLatin1String("vote")) {
            // "D:/x/vote.exe a.tlx" becomes "D:/x/vote.exe a.tlx,vKey", while a first argument
            // ending in "rsh", in either case, leaves the line as it is.
            const ProgramArguments a = splitProgramArguments(plan.commandLine, context.ownCommandLine);
            if (a.first.right(3).toUpper() != QLatin1String("RSH"))
                plan.commandLine += QStringLiteral(",vKey");
        }
        plan.step
            = namesProgramOf(plan.commandLine, context.addInPath) ? TriggerStep::Start : TriggerStep::Refuse;
        return plan;
    }
    // A slide whose only trigger shape is "revote" also ends here, since a revote is recognised by
    // its marker alone.
    plan.step = TriggerStep::None;
    return plan;
}

TriggerPlan planShownTrigger(const std::function<QList<TriggerShape>()> &shownShapes, TriggerContext context)
{
    const QList<TriggerShape> shapes = shownShapes();
    // Both flags are overwritten in this function's own copy of the context, so values set by the
    // caller have no effect.
    context.chainpollRunning
        = activeMarkerHeld(context.installFolder, QStringLiteral("chainpollRunning.txt"));
    context.revoteActive = activeMarkerHeld(context.installFolder, QStringLiteral("reVoteActive.txt"));
    return planTrigger(shapes, context);
}

bool writeCurrentSlide(const QString &installFolder, std::optional<int> slideNumber)
{
    // The name is appended directly, so installFolder must already end in a separator.
    const QString path = installFolder + QStringLiteral("currentSlide.txt");
    if (!slideNumber) {
        // Removing the file keeps an earlier slide's number from being read as the current one.
        // The result is false because nothing was written.
        QFile::remove(path);
        return false;
    }
    return writeWholeFile(path, QString::number(*slideNumber) + QStringLiteral("\r\n")).ok;
}

SlideListResult writeVotingSlideList(const QString &folder, const QList<QList<TriggerShape>> &slides,
    const QString &addInPath, const QString &presentationFolder)
{
    const QString path = joinPath(folder, QStringLiteral("quizslds.txt"));
    if (QFileInfo::exists(path) && isReadOnly(path))
        return SlideListResult::ReadOnly;
    QString text;
    for (const QList<TriggerShape> &shapes : slides) {
        for (const TriggerShape &shape : shapes) {
            if (shape.name != QLatin1String("vote"))
                continue;
            const QString line = inFolder(shape.program, addInPath);
            const QString first = splitProgramArguments(line, QString()).first;
            // Entries are left out when the argument lacks "tlx" or no such file exists in the
            // presentation's folder, so the list names only vote files that were found.
            if (first.contains(QLatin1String("tlx")) && !first.isEmpty()
                && QFileInfo(findFileNoCase(presentationFolder, first)).isFile())
                text += quoteCsvVerbatim(first) + QStringLiteral("\r\n");
        }
    }
    // The file is written even when no vote was found, which replaces an older list. Empty thus
    // means a successful write of an empty file.
    if (!writeWholeFile(path, text).ok)
        return SlideListResult::Failed;
    return text.isEmpty() ? SlideListResult::Empty : SlideListResult::Written;
}

QString votingSlideListReadOnlyMessage(const QString &folder)
{
    return QDir::toNativeSeparators(folder)
        + QStringLiteral("/quizslds.txt is read only - cannot save list of voting slides");
}

QString refusedProgramMessage(const QString &commandLine)
{
    return QStringLiteral(
               "The action of this slide names a program that is not part of tallix, so it was not "
               "started:\r\n\r\n")
        + commandLine;
}

}  // namespace tallix::controller
