#pragma once

#include "common/Files.h"
#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::zazude {

// The vote name of a trigger shape's program line: the text after the last ".exe " up to the
// ".tlx" that follows it, trimmed. Empty when the line carries no ".tlx" there, and when the
// name is not a bare file name (a line of the presentation never leads outside its folder) or
// holds a drive colon, a double quote or a control character.
QString VoteNameOfRun(const QString &programLine);

// One chosen vote of the quick reshow: its name (no ".tlx"), its subgroup filter (":" for none)
// and its chart slot.
struct PeekchartEntry
{
    QString VoteName;
    QString Filter = QStringLiteral(":");
    formats::ZazudeChartSlot Slot;
};

// What the quick reshow definition holds besides its entries.
struct PeekchartDefinition
{
    QList<PeekchartEntry> Entries;
    int GroupFilterType = 0;
    bool ShowOnOneChart = false;
    int OneChartStacking = 0;
    // The chart text font of the first entry's vote (bold, colour, italic, name, size,
    // strikethrough, underline), when its definition could be read.
    std::optional<formats::LegendSettings> ChartFont;
};

// The chart text font of a loaded vote, in the members the one-chart legend line writes.
formats::LegendSettings ChartFontOf(const formats::VoteDefinition &vote);

// The lines of a quick reshow definition, without line ends.
QStringList PeekchartDefinitionLines(const PeekchartDefinition &def);

// Writes the lines, each ended by CR LF, to a temporary file beside path and renames it over
// path.
FileResult WritePeekchartDefinition(const QString &path, const PeekchartDefinition &def);

// The first free "PC-<n>.rsh" of the folder (n from 1; a name in any letter case counts as
// taken). Its full path.
QString NextPeekchartPath(const QString &folder);

// The label of a chart on the quick reshow slide: the vote name (nothing under a question),
// followed by the subgroup names separated by commas when the entry is filtered.
QString PeekchartLabelText(const QString &voteName, const QString &filter, bool withQuestion);

// The trigger's program line: zazude.exe of the install folder on a bare definition name.
QString PeekchartTriggerLine(const QString &installFolder, const QString &definitionName);

}  // namespace tallix::zazude
