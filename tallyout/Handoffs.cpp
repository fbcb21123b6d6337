/*
 * Prepares the start of the programs that insert results for quiz, team and matrix slides, and
 * reads what they leave behind. A shape's name gives the kind, and the planner for that kind turns
 * the shape's Run text into a program, one argument string and the marker file to wait for.
 * Nothing is started here: a plan either is complete or carries an error. The marker's text and
 * the time limit are read by separate functions that share no state with the plans.
 */
#include "tallyout/Handoffs.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "tallyout/TallyoutCommands.h"

#include <QDir>

namespace tallix::tallyout {

namespace {

// The word a refusal names the slide by.
QString slideWord(HandoffKind kind)
{
    switch (kind) {
    case HandoffKind::Quiz:
        return QStringLiteral("quiz");
    case HandoffKind::Team:
        return QStringLiteral("team");
    case HandoffKind::Rirare:
        break;
    }
    return QStringLiteral("matrix");
}

// A name the shape may hand on: a plain file name, without the comma that would start a
// further field of the started program's argument string.
QString plainName(const QString &file)
{
    // An empty result means refused. The comma test matters because the argument string is split
    // at commas: "a,b.qz" would push "Insert" and the slide number out of their places.
    const QString name = PlainDefinitionName(file);
    if (name.isEmpty() || !isBareFileName(name) || name.contains(QLatin1Char(',')))
        return QString();
    return name;
}

QString notAFileOfTheFolder(HandoffKind kind, const QString &file)
{
    return QStringLiteral("The %1 slide names \"%2\", which is not a file of the presentation's folder.")
        .arg(slideWord(kind), file.trimmed());
}

}  // namespace

std::optional<HandoffKind> HandoffKindOfShape(const QString &shapeName)
{
    // The comparison is exact and minds case, so "Quiz" or "quiz 2" is an ordinary shape.
    if (shapeName == QLatin1String("quiz"))
        return HandoffKind::Quiz;
    if (shapeName == QLatin1String("team"))
        return HandoffKind::Team;
    if (shapeName == QLatin1String("rirare"))
        return HandoffKind::Rirare;
    return std::nullopt;
}

HandoffPlan PlanQuizHandoff(
    HandoffKind kind, const QString &runText, const QString &presentationFolder, int slidePosition)
{
    HandoffPlan plan;
    // The program follows from the kind alone; whatever program the Run text spells has no
    // influence.
    plan.program = kind == HandoffKind::Team ? QStringLiteral("team") : QStringLiteral("Quiz");
    plan.marker = kQuizInsertMarker;
    const ShapeRunCommand command = ParseShapeRunCommand(runText);
    // Set before the checks, so a refused plan still carries the shape's argument.
    plan.shapeArgument = command.argument;
    const QString name = plainName(command.file);
    if (name.isEmpty()) {
        plan.error = notAFileOfTheFolder(kind, command.file);
        return plan;
    }
    const QString path = findFileNoCase(presentationFolder, name);
    if (!fileExists(path)) {
        plan.error = QStringLiteral("Could not find ") + QDir::toNativeSeparators(path);
        return plan;
    }
    // The spelling found on disk is passed on, not the one in the Run text: "FRUIT.QZ" stored as
    // "Fruit.qz" on slide 4 gives "Fruit.qz,Insert,4".
    plan.argumentString = fileNameOf(path) + QStringLiteral(",Insert,") + QString::number(slidePosition);
    return plan;
}

QString MatrixFileOfRunText(const QString &runText)
{
    // The install folder put in for "c:\tallix" may itself hold "exe ": the program's own name
    // is looked for first.
    qsizetype from = runText.indexOf(QLatin1String("rirare.exe"), 0, Qt::CaseInsensitive);
    if (from >= 0) {
        // 10 is the length of "rirare.exe". From "c:\tallix\rirare.exe Sales.mtx,3" this leaves "
        // Sales.mtx,3", which the comma cut and the trim below reduce to "Sales.mtx".
        from += 10;
    } else {
        from = runText.indexOf(QLatin1String("exe "), 0, Qt::CaseInsensitive);
        // 4 is the length of "exe ". When neither text occurs, the file is taken from the very
        // start.
        from = from < 0 ? 0 : from + 4;
    }
    QString file = runText.mid(from);
    const qsizetype comma = file.indexOf(QLatin1Char(','));
    if (comma >= 0)
        file.truncate(comma);
    return file.trimmed();
}

QString BaseNameOf(const QString &fileName)
{
    // Only the last dot counts: "Sales.v2.mtx" gives "Sales.v2".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString DeckmakerPathArgument(const QString &presentationFolder, const QString &matrixFile)
{
    QString path = joinPath(presentationFolder, matrixFile);
    // Tested before the blanks are replaced, since afterwards a "^" of the path's own could not be
    // told from a blank. "C:/My Decks/a b.mtx" becomes "C:/My^Decks/a^b.mtx".
    if (path.contains(QLatin1Char('^')))
        return QString();
    return path.replace(QLatin1Char(' '), QLatin1Char('^'));
}

RirarePlan PlanRirareHandoff(const QString &runText, const QString &presentationFolder)
{
    RirarePlan plan;
    plan.program = QStringLiteral("deckmaker");
    plan.marker = kDeckmakerMarker;
    const QString spelled = MatrixFileOfRunText(runText);
    const QString name = plainName(spelled);
    if (name.isEmpty()) {
        plan.error = notAFileOfTheFolder(HandoffKind::Rirare, spelled);
        return plan;
    }
    const QString exercise = findFileNoCase(presentationFolder, name);
    // A missing exercise file is no refusal here: the name is kept as spelled, and the report
    // below decides whether the plan stands.
    plan.matrixFile = fileExists(exercise) ? fileNameOf(exercise) : name;
    plan.baseName = BaseNameOf(name);
    const QString report = findFileNoCase(
        presentationFolder, plan.baseName + QStringLiteral("_cap/") + plan.baseName + QStringLiteral(".rsk"));
    if (!fileExists(report)) {
        plan.error = QStringLiteral("You have not run print manager yet\r\n\r\n"
                                    "Please open your matrix exercise and choose File, Print Manager.");
        plan.errorTitle = kRirareTitle;
        return plan;
    }
    plan.reportFile = report;
    plan.argumentString = DeckmakerPathArgument(presentationFolder, plan.matrixFile);
    // An empty argument is the sign of a "^" in the path. The report file has been set by then, so
    // a filled reportFile alone does not mean the plan may be started; ask refused().
    if (plan.argumentString.isEmpty())
        plan.error
            = QStringLiteral("The deck maker cannot be given %1: it reads a \"^\" in a path as a blank.")
                  .arg(QDir::toNativeSeparators(joinPath(presentationFolder, plan.matrixFile)));
    return plan;
}

HandoffMarker ReadHandoffMarker(const QString &text)
{
    HandoffMarker marker;
    // The trim also takes off the CR of a CR LF line end, without which the closing quote would
    // not be the last character.
    QString record = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (record.size() >= 2 && record.startsWith(QLatin1Char('"')) && record.endsWith(QLatin1Char('"')))
        record = record.mid(1, record.size() - 2);
    marker.record = record;
    // Searched anywhere in the record, since other text may stand before it. An empty marker
    // therefore reads as not failed.
    marker.failed = record.contains(QLatin1String("insert failed: "), Qt::CaseInsensitive);
    return marker;
}

int HandoffTimeoutSeconds(const QString &installFolder)
{
    const TlxIni ini(joinPath(installFolder, QStringLiteral("tlx.ini")));
    bool number = false;
    // A missing line becomes an empty text, which toInt rejects, so it takes the same way to the
    // default as a word does. "90" gives 90 seconds; "0" and "90000" are out of range and give
    // 180.
    const int seconds = ini.value(QStringLiteral("HANDOFF TIMEOUT"), QStringLiteral("INSERT RESULTS"))
                            .value_or(QString())
                            .toInt(&number);
    return number && seconds >= 1 && seconds <= 86400 ? seconds : kDefaultHandoffTimeout;
}

}  // namespace tallix::tallyout
