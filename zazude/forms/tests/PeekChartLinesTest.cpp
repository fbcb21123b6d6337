/*
 * Checks the text side of the quick reshow: reading a vote name from a program line, turning a
 * PeekchartDefinition into the lines of an .rsh file, writing that file, choosing its number, and
 * building the slide's labels and trigger line. The table tests compare complete results, so a
 * moved quote or separator fails and prints its case. Definitions are built in memory through
 * entry(), then go either straight to PeekchartDefinitionLines or through WritePeekchartDefinition
 * into a temporary folder. No slide show and no other program has to run.
 */
#include "common/Files.h"
#include "tallix/Version.h"
#include "zazude/PeekChart.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

struct NameCase
{
    const char *line;
    const char *name;
};

TEST(PeekChartVoteName, ProgramLinesGiveBareNamesOnly)
{
    // The name is what stands between the program and ".tlx". Upper case is accepted and kept, so
    // "VOTE.EXE Q2.TLX" gives "Q2", while a ".tlx" inside the folder part, as in
    // "c:\q1.tlx\zazude.exe", does not count. A line without a usable name gives an empty string.
    const NameCase cases[] = {
        {"c:\\tallix\\vote.exe q1.tlx,Display", "q1"},
        {"c:\\tallix\\vote.exe q1.tlx", "q1"},
        {"C:\\Program Files\\tallix\\VOTE.EXE Q2.TLX,Display", "Q2"},
        // An install path with blanks and an earlier ".exe " still gives the plain name.
        {"c:\\my progs.exe dir\\tallix\\vote.exe results 3.tlx,Display", "results 3"},
        {"/opt/tallix x/vote.exe  q1.tlx,Display", "q1"},
        // No ".tlx" after the program: no vote.
        {"c:\\tallix\\zazude.exe PC-1.rsh,Display", ""},
        {"c:\\tallix\\rirare.exe m.mtx,Display", ""},
        {"c:\\q1.tlx\\zazude.exe PC-1.rsh,Display", ""},
        {"q1.tlx", ""},
        {"", ""},
        // Names that would lead outside the presentation folder are skipped.
        {"c:\\tallix\\vote.exe ..\\secret.tlx,Display", ""},
        {"c:\\tallix\\vote.exe sub/q1.tlx,Display", ""},
        {"c:\\tallix\\vote.exe C:\\other\\q1.tlx,Display", ""},
        {"c:\\tallix\\vote.exe /etc/q1.tlx,Display", ""},
        {"c:\\tallix\\vote.exe a..b.tlx,Display", ""},
        {"c:\\tallix\\vote.exe .tlx,Display", ""},
        {"c:\\tallix\\vote.exe q\"1.tlx,Display", ""},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(VoteNameOfRun(QString::fromUtf8(c.line)), QString::fromUtf8(c.name)) << c.line;
}

QString version()
{
    // Built from the library's own version, so a new file version does not break the expected
    // lines.
    return QLatin1Char('v') + formats::ReshowFileVersion();
}

// The numbers come in the order of the file's position line: width, height, left, top. A filter of
// ":" holds no groups; otherwise colons stand before, between and after the group files.
PeekchartEntry entry(const char *name, const char *filter, float w, float h, float l, float t)
{
    PeekchartEntry e;
    e.VoteName = QString::fromUtf8(name);
    e.Filter = QString::fromUtf8(filter);
    e.Slot.Width = w;
    e.Slot.Height = h;
    e.Slot.Left = l;
    e.Slot.Top = t;
    return e;
}

struct LinesCase
{
    const char *what;
    PeekchartDefinition def;
    QStringList lines;
};

TEST(PeekChartDefinition, LinesAsTheQuickReshowWritesThem)
{
    // Bold and Underline are the two flags set, so two of the five flags in the expected legend
    // line read #TRUE#.
    formats::LegendSettings font;
    font.FontName = QStringLiteral("Arial Narrow");
    font.FontSize = 18;
    font.Bold = true;
    font.FontColour = 255;
    font.Italic = false;
    font.Underline = true;
    font.Strikethrough = false;

    PeekchartDefinition two;
    // Becomes the second number of the "2,1" line; the first is the count of entries.
    two.GroupFilterType = 1;
    two.Entries = {entry("q1", ":male.grp:female.grp:", 0.38f, 0.8f, 0.1f, 0.1f),
        entry("q2", ":", 0.38f, 0.8f, 0.52f, 0.1f)};

    PeekchartDefinition oneChart;
    oneChart.ShowOnOneChart = true;
    oneChart.OneChartStacking = 1;
    oneChart.ChartFont = font;
    oneChart.Entries
        = {entry("q1", ":a.grp:", 0.8f, 0.6f, 0.1f, 0.2f), entry("q1", ":b.grp:", 0.8f, 0.6f, 0.1f, 0.2f)};

    // Starts as a copy of oneChart. Without a font the legend line falls back to Arial, 14, colour
    // 0 and flags that are off, and the fallback name is not put in capitals.
    PeekchartDefinition unreadFont = oneChart;
    unreadFont.ChartFont.reset();
    unreadFont.OneChartStacking = 0;
    unreadFont.Entries.removeLast();

    // An entry takes four lines, between two lines at the head and three at the end: two entries
    // make 2 + 8 + 3 = 13. The legend line follows as a fourteenth when the votes share one chart.
    const LinesCase cases[] = {
        {"two votes",
            two,
            {version(),
                "2,1",
                "\"q1.tlx\",\":male.grp:female.grp:\"",
                "\"HISTORIC\",0",
                "0.38,0.8,0.1,0.1",
                "0",
                "\"q2.tlx\",\":\"",
                "\"HISTORIC\",0",
                "0.38,0.8,0.52,0.1",
                "0",
                "0",
                "\"autostart=True\"",
                "#FALSE#"}},
        {"one chart, font in capitals",
            oneChart,
            {version(),
                "2,0",
                "\"q1.tlx\",\":a.grp:\"",
                "\"HISTORIC\",0",
                "0.8,0.6,0.1,0.2",
                "0",
                "\"q1.tlx\",\":b.grp:\"",
                "\"HISTORIC\",0",
                "0.8,0.6,0.1,0.2",
                "0",
                "0",
                "\"autostart=True\"",
                "#TRUE#",
                "\"LEGEND SETTINGS\",1,3,#TRUE#,255,#FALSE#,ARIAL NARROW,18,#FALSE#,#TRUE#,#FALSE#"}},
        {"one chart, definition unread",
            unreadFont,
            {version(),
                "1,0",
                "\"q1.tlx\",\":a.grp:\"",
                "\"HISTORIC\",0",
                "0.8,0.6,0.1,0.2",
                "0",
                "0",
                "\"autostart=True\"",
                "#TRUE#",
                "\"LEGEND SETTINGS\",0,3,#FALSE#,0,#FALSE#,Arial,14,#FALSE#,#FALSE#,#FALSE#"}},
    };
    for (const LinesCase &c : cases)
        EXPECT_EQ(PeekchartDefinitionLines(c.def), c.lines) << c.what;
}

TEST(PeekChartDefinition, PositionsUsePointsUnderADecimalComma)
{
    // A default QLocale is the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PeekchartDefinition def;
    def.Entries = {entry("q1", ":", 0.2533333f, 0.38f, 0.6466667f, 0.52f)};
    const QStringList lines = PeekchartDefinitionLines(def);
    // Restored before the assertions: a failed ASSERT leaves the test at once and would hand the
    // German locale on to later tests.
    QLocale::setDefault(before);
    ASSERT_GE(lines.size(), 5);
    // Index 4 is the first entry's position, after version, counts, vote and source. A decimal
    // comma would turn its four fields into eight.
    EXPECT_EQ(lines.at(4), QStringLiteral("0.2533333,0.38,0.6466667,0.52"));
}

TEST(PeekChartDefinition, WrittenWithLineEndsAndFontNameThatCannotSplit)
{
    QTemporaryDir dir;
    PeekchartDefinition def;
    def.ShowOnOneChart = true;
    formats::LegendSettings font;
    // A comma or quote in the name would shift the fields after it. Both are dropped and the blank
    // stays, giving ODD FONT.
    font.FontName = QStringLiteral("Odd, \"Font\"");
    font.FontSize = 12;
    def.ChartFont = font;
    def.Entries = {entry("q1", ":", 0.8f, 0.8f, 0.1f, 0.1f)};
    const QString path = dir.filePath(QStringLiteral("PC-1.rsh"));
    ASSERT_TRUE(WritePeekchartDefinition(path, def).ok);
    const QString text = readWholeFile(path).text;
    EXPECT_TRUE(text.endsWith(QStringLiteral(",ODD FONT,12,#FALSE#,#FALSE#,#FALSE#\r\n")))
        << qPrintable(text);
    // Two head lines, four for the entry, three closing ones and the legend make 10, the last one
    // ended as well.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 10);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(PeekChartDefinition, AFolderThatCannotBeWrittenFails)
{
    PeekchartDefinition def;
    def.Entries = {entry("q1", ":", 0.8f, 0.8f, 0.1f, 0.1f)};
    // The failure has to come back in the result's ok.
    EXPECT_FALSE(WritePeekchartDefinition(QStringLiteral("/nonexistent-folder/PC-1.rsh"), def).ok);
}

TEST(PeekChartDefinition, FirstFreeNumber)
{
    QTemporaryDir dir;
    EXPECT_EQ(fileNameOf(NextPeekchartPath(dir.path())), QStringLiteral("PC-1.rsh"));
    for (const char *name : {"PC-1.rsh", "pc-2.RSH", "PC-4.rsh"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first gap is taken, not the highest number plus one. 1 and 2 are in use, the latter
    // although its name differs in case, so 3 comes before the existing 4.
    EXPECT_EQ(NextPeekchartPath(dir.path()), dir.path() + QStringLiteral("/PC-3.rsh"));
}

struct LabelCase
{
    const char *vote;
    const char *filter;
    // True leaves the vote name out of the label, so an unfiltered vote then has an empty one.
    bool withQuestion;
    const char *label;
};

TEST(PeekChartLabels, VoteNameAndGroups)
{
    const LabelCase cases[] = {
        {"Q1", ":male.grp:female.grp:", false, "Q1:male,female"},
        {"Q1", ":male.grp:female.grp:", true, "male,female"},
        {"Q1", ":", false, "Q1"},
        {"Q1", ":", true, ""},
        {"Q2", ":young.grp:", false, "Q2:young"},
    };
    for (const LabelCase &c : cases)
        EXPECT_EQ(PeekchartLabelText(QString::fromUtf8(c.vote), QString::fromUtf8(c.filter), c.withQuestion),
            QString::fromUtf8(c.label))
            << c.vote << c.filter << c.withQuestion;
}

TEST(PeekChartTrigger, NamesZazudeOfTheInstallFolderAndTheBareName)
{
    const QString line
        = PeekchartTriggerLine(QStringLiteral("/opt/my tallix,x/"), QStringLiteral("PC-3.rsh"));
    EXPECT_EQ(line, QStringLiteral("/opt/my tallix,x/zazude.exe PC-3.rsh,Display"));
    // The controller takes the part after the last separator: the program and its arguments.
    EXPECT_EQ(fileNameOf(line), QStringLiteral("zazude.exe PC-3.rsh,Display"));
    // The trigger must not read as a vote, or a reshow slide would pass for a voting slide.
    EXPECT_TRUE(VoteNameOfRun(line).isEmpty());
}

}  // namespace
}  // namespace tallix::zazude
