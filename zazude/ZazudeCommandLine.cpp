/*
 * Turns the command line Zazude is started with into named fields and decides from them what to
 * open. ParseZazudeCommandLine fills the fields by position, and LaunchOf then judges the mode
 * field before the first one. The remaining functions are small independent tests and lookups on
 * modes, file names and tlx.ini; they keep no state between calls.
 */
#include "zazude/ZazudeCommandLine.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/TlxIni.h"
#include "common/Val.h"

#include <QRegularExpression>
#include <QStringList>

namespace tallix::zazude {

namespace {
const QString kDisplay = QStringLiteral("DISPLAY");
}  // namespace

ZazudeCommandLine ParseZazudeCommandLine(const QString &commandLine)
{
    // Nine digits at most keep the number within an int. The pattern is case-sensitive and
    // anchored, so "SLIDE12" gives 12 and "SLIDE" alone gives nothing.
    static const QRegularExpression slideField(QStringLiteral("^SLIDE([0-9]{1,9})$"));
    ZazudeCommandLine parsed;
    // Stands only when the split returns no fields; otherwise case 0 below replaces it.
    parsed.CommandFileName = commandLine.trimmed();
    const QStringList fields = splitCommandLine(commandLine);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (i > 0) {
            const QRegularExpressionMatch m = slideField.match(field);
            // Each later match replaces the earlier one, so the last slide field wins. The field
            // is still stored under its position below.
            if (m.hasMatch())
                parsed.slide = m.captured(1).toInt();
        }
        switch (i) {
        case 0:
            parsed.CommandFileName = field;
            break;
        case 1:
            parsed.ZazudeMode = field;
            break;
        case 2:
            parsed.ZazudeOrigin = field;
            break;
        case 3:
            parsed.ZazudeExtra = field;
            break;
        default:
            // Reads index 4 whatever i is, so a sixth or later field does not change Spare.
            parsed.Spare = fields.value(4);
            break;
        }
    }
    return parsed;
}

ZazudeLaunch LaunchOf(const ZazudeCommandLine &fields)
{
    // Tested first, so display mode wins even when the first field is WIZARD or PEEKCHART.
    if (IsDisplayMode(fields.ZazudeMode))
        return ZazudeLaunch::Display;
    const QString first = fields.CommandFileName.toUpper();
    if (first == QLatin1String("WIZARD"))
        return ZazudeLaunch::Wizard;
    if (first == QLatin1String("PEEKCHART"))
        return ZazudeLaunch::Peekchart;
    // Everything else lands here, an empty command line included.
    return ZazudeLaunch::Setup;
}

bool IsDisplayMode(const QString &mode)
{
    return mode.trimmed().toUpper() == kDisplay;
}

bool IsReshowDefinition(const QString &name)
{
    return name.trimmed().endsWith(QLatin1String(".rsh"), Qt::CaseInsensitive);
}

std::optional<QString> PresentationFile(const QString &presentationFolder, const QString &name)
{
    if (!isBareFileName(name) || presentationFolder.isEmpty())
        return std::nullopt;
    return findFileNoCase(presentationFolder, name.trimmed());
}

bool ReadChartFade(const QString &installFolder, bool current)
{
    const QString path = findFileNoCase(installFolder, QStringLiteral("tlx.ini"));
    if (!fileExists(path))
        return current;
    const std::optional<QString> value = TlxIni(path).itemAfter(QStringLiteral("CHART FADE"));
    if (!value)
        return current;
    return val(*value) != 0;
}

bool AcknowledgesVoteData(const QString &mode, bool reshowShown, bool chooserVisible)
{
    // Only the end of the mode is compared, so text before "Display" is accepted here, while
    // IsDisplayMode wants the whole field to match.
    return reshowShown && !chooserVisible && mode.endsWith(QLatin1String("Display"), Qt::CaseInsensitive);
}

}  // namespace tallix::zazude
