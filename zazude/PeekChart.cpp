/*
 * Builds the text of a quick reshow definition and the file name, label and trigger line that go
 * with it, and reads a vote name back from a trigger's program line. The definition is first made
 * as a list of lines from the entries and options, then joined and written in one go. The line
 * order is fixed: two heading lines, four per entry, three closing ones and, for a single chart, a
 * legend line, so two entries on one chart give 14 lines.
 */
#include "zazude/PeekChart.h"

#include "common/Files.h"
#include "common/Records.h"
#include "formats/ZazudeFile.h"
#include "tallix/Version.h"
#include "zazude/ZazudeCommandLine.h"

namespace tallix::zazude {

namespace {

const QString kNoFilter = QStringLiteral(":");

QString boolWord(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A font name stands unquoted in the legend line: what would end its field goes.
QString unquotedField(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c != QLatin1Char(',') && c != QLatin1Char('"') && !c.isNull() && c.unicode() >= 0x20)
            out += c;
    return out.trimmed();
}

}  // namespace

QString VoteNameOfRun(const QString &programLine)
{
    const qsizetype exe = programLine.lastIndexOf(QLatin1String(".exe "), -1, Qt::CaseInsensitive);
    if (exe < 0)
        return QString();
    // Skips the five characters of ".exe "; a line ending in "vote.exe q1.tlx,Display" gives "q1".
    const qsizetype from = exe + 5;
    const qsizetype tlx = programLine.indexOf(QLatin1String(".tlx"), from, Qt::CaseInsensitive);
    if (tlx < 0)
        return QString();
    const QString name = programLine.mid(from, tlx - from).trimmed();
    if (!isBareFileName(name))
        return QString();
    for (const QChar c : name)
        if (c == QLatin1Char(':') || c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    return name;
}

formats::LegendSettings ChartFontOf(const formats::VoteDefinition &vote)
{
    formats::LegendSettings font;
    font.FontName = vote.GraphFontName;
    font.FontSize = vote.GraphFontSize;
    font.Bold = vote.GraphFontBold;
    font.Italic = vote.GraphFontItalic;
    font.FontColour = vote.GraphFontColour;
    font.Underline = vote.GraphFontUnderline;
    font.Strikethrough = vote.GraphFontStrikethru;
    return font;
}

QStringList PeekchartDefinitionLines(const PeekchartDefinition &def)
{
    QStringList lines;
    lines << QLatin1Char('v') + formats::ReshowFileVersion();
    // The count must match the number of entry blocks that follow, so both come from def.Entries.
    lines << QStringLiteral("%1,%2").arg(def.Entries.size()).arg(def.GroupFilterType);
    for (const PeekchartEntry &e : def.Entries) {
        lines << RecordWriter()
                     .addString(e.VoteName + QStringLiteral(".tlx"))
                     .addString(e.Filter.isEmpty() ? kNoFilter : e.Filter)
                     .line();
        lines << QStringLiteral("\"HISTORIC\",0");
        lines << RecordWriter()
                     .addSingle(e.Slot.Width)
                     .addSingle(e.Slot.Height)
                     .addSingle(e.Slot.Left)
                     .addSingle(e.Slot.Top)
                     .line();
        lines << QStringLiteral("0");
    }
    lines << QStringLiteral("0");
    lines << QStringLiteral("\"autostart=True\"");
    // The legend line is added only when this word is TRUE.
    lines << QLatin1Char('#') + boolWord(def.ShowOnOneChart) + QLatin1Char('#');
    if (def.ShowOnOneChart) {
        QString legend = QStringLiteral("\"LEGEND SETTINGS\",%1").arg(def.OneChartStacking);
        if (def.ChartFont) {
            const formats::LegendSettings &f = *def.ChartFont;
            // The font name is the one free text in this comma-separated line, hence unquotedField
            // before it goes in.
            legend += QStringLiteral(",3,#%1#,%2,#%3#,%4,%5,#%6#,#%7#,#FALSE#")
                          .arg(boolWord(f.Bold))
                          .arg(f.FontColour)
                          .arg(boolWord(f.Italic))
                          .arg(unquotedField(f.FontName).toUpper())
                          .arg(f.FontSize)
                          .arg(boolWord(f.Strikethrough))
                          .arg(boolWord(f.Underline));
        } else {
            // Without a font to copy, the line keeps the same number of fields, with Arial 14 and
            // no styles, so its layout does not change.
            legend += QStringLiteral(",3,#FALSE#,0,#FALSE#,Arial,14,#FALSE#,#FALSE#,#FALSE#");
        }
        lines << legend;
    }
    return lines;
}

FileResult WritePeekchartDefinition(const QString &path, const PeekchartDefinition &def)
{
    QString text;
    for (const QString &line : PeekchartDefinitionLines(def))
        text += line + QStringLiteral("\r\n");
    return writeWholeFile(path, text);
}

QString NextPeekchartPath(const QString &folder)
{
    return joinPath(folder, firstFreeNumberedName(folder, QStringLiteral("PC-%1.rsh")));
}

QString PeekchartLabelText(const QString &voteName, const QString &filter, bool withQuestion)
{
    QString text = withQuestion ? QString() : voteName;
    if (filter != kNoFilter && !filter.isEmpty()) {
        QString groups = filter;
        // For q1 with ":A.grp:B.grp:" this gives ":A,B,"; the chop below drops the last comma and
        // the label reads "q1:A,B", or "A,B" under a question, where the leading colon goes too.
        groups.replace(QLatin1String(".grp:"), QLatin1String(","));
        if (withQuestion)
            groups.remove(0, 1);
        text += groups;
        text.chop(1);
    }
    return text;
}

QString PeekchartTriggerLine(const QString &installFolder, const QString &definitionName)
{
    // installFolder must already end in a separator, since none is added here.
    return installFolder + QStringLiteral("zazude.exe ") + definitionName + QStringLiteral(",Display");
}

}  // namespace tallix::zazude
