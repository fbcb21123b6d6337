/*
 * Turns the single argument string into fields and a start-up mode. SplitCommandLine fills the
 * fields, NormaliseCommandLine then brings them to upper case and reduces the file to a bare name,
 * and ModeOf maps the mode word to an enum value. ModeOf folds case and trims blanks itself, so it
 * gives the same answer before or after the normalising.
 */
#include "rirare/voterun/RirareCommandLine.h"

#include "common/Csv.h"

#include <QStringList>

#include <algorithm>

namespace tallix::rirare {

void SplitCommandLine(const QString &commandLine, RirareCommandLine &fields)
{
    fields.cmdFile = commandLine;
    if (commandLine.isEmpty())
        return;
    const QStringList items = splitCommandLine(commandLine);
    QString *targets[] = {&fields.cmdFile, &fields.cmdMode, &fields.cmdRemaining, &fields.cmdTotal};
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), 4); ++i)
        *targets[i] = items.at(i);
    if (items.size() > 4)
        fields.cmdSpare = items.at(4);
}

QString GetFileName(const QString &path)
{
    QString name = path;
    // The end is tested first, so a lone quote is removed once and the start test then sees an
    // empty text.
    if (name.endsWith(QLatin1Char('"')))
        name.chop(1);
    if (name.startsWith(QLatin1Char('"')))
        name.remove(0, 1);
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? name : name.mid(cut + 1);
}

void NormaliseCommandLine(RirareCommandLine &fields)
{
    if (fields.cmdMode.trimmed().toUpper() == QLatin1String("WIZARD"))
        fields.cmdFile = QStringLiteral("WIZARD");
    for (QString *f : {&fields.cmdFile, &fields.cmdMode, &fields.cmdRemaining, &fields.cmdTotal, &fields.cmdSpare})
        *f = f->trimmed().toUpper();
    // The second trim takes blanks that stood inside the quotes, as in " a.mtx ", which the first
    // could not reach.
    fields.cmdFile = GetFileName(fields.cmdFile).trimmed();
    if (fields.cmdFile == QLatin1String(".") || fields.cmdFile == QLatin1String(".."))
        fields.cmdFile.clear();
}

RirareMode ModeOf(const QString &cmdMode)
{
    const QString m = cmdMode.trimmed().toUpper();
    if (m == QLatin1String("SETUP"))
        return RirareMode::Setup;
    if (m == QLatin1String("DISPLAY"))
        return RirareMode::Display;
    if (m == QLatin1String("WIZARD"))
        return RirareMode::Wizard;
    if (m == QLatin1String("SERIES VOTE"))
        return RirareMode::SeriesVote;
    if (m == QLatin1String("MAKE"))
        return RirareMode::Make;
    return RirareMode::Other;
}

}  // namespace tallix::rirare
