/*
 * Takes reshow definitions from memory to .rsh text and back, and feeds the reader older layouts,
 * damaged bytes and paths it has to refuse. Most tests start from definition() or a literal list
 * of records, put the text in a temporary folder that belongs to the test, read it with
 * ReadZazudeFile and compare through expectSame. The writer is given the vote names apart from the
 * definition, which is why voteList() derives them from the slots. Where a read is refused, the
 * definition passed in must come out unchanged, so those tests fill it first and compare it
 * afterwards.
 */
#include "formats/ZazudeFile.h"
#include "common/Files.h"
#include "common/Val.h"
#include "tallix/Version.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tallix::formats {
namespace {

// Ends each record with CR LF, the last one included, so the result can be compared with a whole
// file or with its tail.
QString lines(std::initializer_list<const char *> records)
{
    QString text;
    for (const char *r : records)
        text += QString::fromUtf8(r) + QStringLiteral("\r\n");
    return text;
}

HistoricSource source(const char *label, qint32 colour = -1)
{
    return {QStringLiteral("/talks/2025/votes.rec"),
        QStringLiteral("q2"),
        QStringLiteral("05/12/2025"),
        QStringLiteral("14:10:00"),
        QString::fromUtf8(label),
        colour};
}

// A definition of count votes with every stored field set apart from its default.
ZazudeDefinition definition(int count, bool historic, bool oneChart)
{
    ZazudeDefinition d;
    // The arrays have to be sized before the loop indexes them. They hold one element more than
    // there are votes, so a definition of 2 votes has 3 slots.
    SizeReshowArrays(d, count);
    for (int i = 0; i < count; ++i) {
        // The numbers differ from slot to slot so that swapped slots show up. For i = 2 the width
        // is 0.25 + 0.125 = 0.375 and the left edge 0.06, which a float holds only approximately.
        d.ZazudeChartSlots[i]
            = {QStringLiteral("q%1.tlx").arg(i + 1), 0.25f + 0.0625f * i, 0.5f, 0.03f * i, 0.1f};
        d.ZazudeGroupFilters[i] = i % 2 ? QStringLiteral(":car.grp:train.grp:") : QStringLiteral(":");
        if (historic) {
            ZazudeVoteEntry &e = d.ZazudeVoteEntries[i];
            // The second label contains quotes and a comma, so even the plain round trip depends
            // on correct quoting. It also leaves the colour at -1, next to a source with a real
            // colour.
            e.HistoricSources = {source("Last year", 255), source("Board \"A\", east")};
            e.HistoricStacking = 1;
            e.LiveVotesColour = 65280;
            e.Legend = {2, true, QStringLiteral("Tahoma"), 11, true, false, 255, true, false};
            // The count is kept beside the list and has to agree with it: expectSame compares it
            // with what the reader stored.
            d.HistoricSourceCounts[i] = 2;
        }
    }
    d.GroupFilterType = 1;
    d.ZazudeOnFinish = 1;
    d.ZazudeAutoStart = true;
    d.ShowOnOneChart = oneChart;
    // These settings reach the file only when the one-chart flag is true. Set without it, they
    // would be lost in writing and the comparison after reading would fail.
    if (oneChart) {
        d.OneChartStacking = 1;
        d.OneChartLegend = {1, false, QStringLiteral("Arial"), 12, false, true, 16711680, false, true};
    }
    return d;
}

// Gives the base names the writer expects, q1 for q1.tlx, and leaves the extension for the writer
// to append. The loop stops one short of the end because the last slot is the spare one and
// belongs to no vote.
QStringList voteList(const ZazudeDefinition &d)
{
    QStringList list;
    for (qsizetype i = 0; i + 1 < d.ZazudeChartSlots.size(); ++i)
        list << QFileInfo(d.ZazudeChartSlots.at(i).VoteFile).completeBaseName();
    return list;
}

void expectSameLegend(const LegendSettings &a, const LegendSettings &b)
{
    EXPECT_TRUE(a.Alignment == b.Alignment && a.Outline == b.Outline && a.FontName == b.FontName
        && a.FontSize == b.FontSize && a.Bold == b.Bold && a.Italic == b.Italic
        && a.FontColour == b.FontColour && a.Underline == b.Underline && a.Strikethrough == b.Strikethrough);
}

// Leaves ShowSummed out on purpose, since the writer puts zero for it whatever it holds. A failed
// ASSERT returns from this function only; the calling test goes on.
void expectSame(const ZazudeDefinition &a, const ZazudeDefinition &b)
{
    // The sizes must match before the loop, because at() on the shorter list would run past its
    // end.
    ASSERT_EQ(a.ZazudeChartSlots.size(), b.ZazudeChartSlots.size());
    for (qsizetype i = 0; i < a.ZazudeChartSlots.size(); ++i) {
        const ZazudeChartSlot &x = a.ZazudeChartSlots.at(i);
        const ZazudeChartSlot &y = b.ZazudeChartSlots.at(i);
        EXPECT_EQ(x.VoteFile, y.VoteFile);
        // Seven significant digits, as the file holds them.
        EXPECT_NEAR(x.Width, y.Width, 1e-6) << i;
        EXPECT_NEAR(x.Height, y.Height, 1e-6) << i;
        EXPECT_NEAR(x.Left, y.Left, 1e-6) << i;
        EXPECT_NEAR(x.Top, y.Top, 1e-6) << i;
    }
    EXPECT_EQ(a.ZazudeGroupFilters, b.ZazudeGroupFilters);
    EXPECT_EQ(a.HistoricSourceCounts, b.HistoricSourceCounts);
    ASSERT_EQ(a.ZazudeVoteEntries.size(), b.ZazudeVoteEntries.size());
    for (qsizetype i = 0; i < a.ZazudeVoteEntries.size(); ++i) {
        const ZazudeVoteEntry &x = a.ZazudeVoteEntries.at(i);
        const ZazudeVoteEntry &y = b.ZazudeVoteEntries.at(i);
        ASSERT_EQ(x.HistoricSources.size(), y.HistoricSources.size());
        for (qsizetype k = 0; k < x.HistoricSources.size(); ++k) {
            const HistoricSource &s = x.HistoricSources.at(k);
            const HistoricSource &t = y.HistoricSources.at(k);
            // The label is printed on failure because this one check covers six fields and would
            // not otherwise tell which source differs.
            EXPECT_TRUE(s.SourceFile == t.SourceFile && s.VoteName == t.VoteName && s.Date == t.Date
                && s.Time == t.Time && s.Label == t.Label && s.Colour == t.Colour)
                << s.Label.toStdString();
        }
        EXPECT_EQ(x.HistoricStacking, y.HistoricStacking);
        EXPECT_EQ(x.LiveVotesColour, y.LiveVotesColour);
        expectSameLegend(x.Legend, y.Legend);
    }
    EXPECT_EQ(a.GroupFilterType, b.GroupFilterType);
    EXPECT_EQ(a.ZazudeOnFinish, b.ZazudeOnFinish);
    EXPECT_EQ(a.ZazudeAutoStart, b.ZazudeAutoStart);
    EXPECT_EQ(a.ShowOnOneChart, b.ShowOnOneChart);
    EXPECT_EQ(a.OneChartStacking, b.OneChartStacking);
    expectSameLegend(a.OneChartLegend, b.OneChartLegend);
}

class ZazudeFile : public ::testing::Test
{
protected:
    // Writes the text into the test's folder and returns its path. A second call with the same
    // name replaces the first file. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString put(const QString &text, const QString &name = QStringLiteral("r.rsh"))
    {
        EXPECT_TRUE(writeWholeFile(dir.filePath(name), text));
        return dir.filePath(name);
    }
    // GoogleTest builds a new fixture for each test, so each gets an empty folder, which is
    // removed with its contents when the test ends.
    QTemporaryDir dir;
};

struct RoundTripCase
{
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char *name;
    int votes;
    bool historic;
    bool oneChart;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would add that base a second time.
class ZazudeRoundTrip
    : public ZazudeFile
    , public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(ZazudeRoundTrip, ReadBackTheSameAndWrittenAgainTheSame)
{
    const RoundTripCase c = GetParam();
    const ZazudeDefinition original = definition(c.votes, c.historic, c.oneChart);
    const QString path = dir.filePath(QStringLiteral("r.rsh"));
    // An empty optional means success here, so the check is for false.
    ASSERT_FALSE(WriteZazudeText(path, original, voteList(original)));
    const TextRead written = readWholeFile(path);
    ASSERT_TRUE(written.ok);

    ZazudeDefinition read;
    const ZazudeReadResult r = ReadZazudeFile(path, read);
    EXPECT_EQ(r.count, c.votes);
    // The message is dereferenced only when the check fails, which is when it exists.
    EXPECT_FALSE(r.message) << r.message->text.toStdString();
    expectSame(read, original);
    // Comparing the text a second time is stricter than the tolerance in expectSame: a number that
    // changed its last written digit on the way through would show here.
    EXPECT_EQ(ZazudeFileText(read, voteList(read)), written.text);
}

// Nine votes is the largest count the reader takes; the damage cases below show ten refused.
const RoundTripCase kRoundTrips[] = {
    {"OneVote", 1, false, false},
    {"NineVotes", 9, false, false},
    {"HistoricSources", 2, true, false},
    {"NineVotesHistoricOnOneChart", 9, true, true},
    {"OneChartWithoutHistoric", 3, false, true},
};

INSTANTIATE_TEST_SUITE_P(Definitions, ZazudeRoundTrip, ::testing::ValuesIn(kRoundTrips),
    [](const ::testing::TestParamInfo<RoundTripCase> &info) { return std::string(info.param.name); });

TEST_F(ZazudeFile, SmallDefinitionByteForByte)
{
    // Each vote gives its name and filter, the number of historic sources with their settings if
    // there are some, the place as width, height, left and top, and then the finish value. Summed,
    // autostart and the one-chart flag follow once, after the last vote.
    ZazudeDefinition d;
    SizeReshowArrays(d, 2);
    d.ZazudeChartSlots[0] = {QStringLiteral("q1.tlx"), 0.45f, 0.6f, 0.03f, 0.25f};
    d.ZazudeChartSlots[1] = {QStringLiteral("q2.tlx"), 0.5f, 1, 0, 0.125f};
    // Three filters for two votes: the last is the spare element and does not appear in the text.
    d.ZazudeGroupFilters = {QStringLiteral(":car.grp:"), QStringLiteral(":"), QString()};
    // HistoricSourceCounts is not set here, so the 1 expected after HISTORIC has to come from the
    // length of this list.
    d.ZazudeVoteEntries[1].HistoricSources = {source("Last year", 12632256)};
    d.ZazudeVoteEntries[1].Legend = {3, false, QStringLiteral("Arial"), 10, false, false, 0, false, false};
    d.ZazudeOnFinish = 1;
    d.ShowSummed = 1;  // never written
    const QString expected = lines({
        "\"v3.5.9\"",
        "2,0",
        "\"q1.tlx\",\":car.grp:\"",
        "\"HISTORIC\",0",
        "0.45,0.6,0.03,0.25",
        "1",
        "\"q2.tlx\",\":\"",
        "\"HISTORIC\",1",
        "\"STACKING OPTION\",0",
        "\"LIVE VOTES COLOUR\",-1",
        "\"LEGEND SETTINGS\",3,#FALSE#,\"Arial\",10,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#",
        "\"/talks/2025/votes.rec\",\"q2\",\"05/12/2025\",\"14:10:00\",\"Last year\",12632256",
        "0.5,1,0,0.125",
        "1",
        "0",
        "\"autostart=False\"",
        "#FALSE#",
    });
    // One name comes without the extension and one with it; both must end up with a single .tlx.
    // The version is passed in so that the expected text does not change with the suite's own.
    EXPECT_EQ(ZazudeFileText(d, {QStringLiteral("q1"), QStringLiteral("q2.tlx")}, QStringLiteral("3.5.9")),
        expected);
    // Without a version, the suite's own, never below the current layout's first.
    EXPECT_TRUE(ZazudeFileText(d, {QStringLiteral("q1")})
                    .startsWith(QStringLiteral("\"v%1\"\r\n").arg(ReshowFileVersion())));
    EXPECT_GE(val(ReshowFileVersion()), 2.0);
    // A reader that checks the version takes what the suite writes for the current layout.
    QTemporaryDir written;
    const QString path = written.path() + QStringLiteral("/mine.rsh");
    ASSERT_TRUE(writeWholeFile(path, ZazudeFileText(d, {QStringLiteral("q1"), QStringLiteral("q2")})).ok);
    ZazudeDefinition back;
    ZazudeReadOptions strict;
    strict.strictVersion = true;
    EXPECT_EQ(ReadZazudeFile(path, back, strict).count, 2);

    d.ShowOnOneChart = true;
    d.ZazudeAutoStart = true;
    d.OneChartStacking = 1;
    d.OneChartLegend = {3, true, QStringLiteral("Arial"), 10, true, false, 255, false, true};
    // The one-chart legend has a field order of its own. Stacking comes first, then alignment and
    // outline, and the colour 255 stands before the font name, whereas a vote's legend record puts
    // the colour after the font size and two flags.
    const QString text = ZazudeFileText(d, {QStringLiteral("q1"), QStringLiteral("q2")});
    EXPECT_TRUE(text.endsWith(lines({"\"autostart=True\"",
        "#TRUE#",
        "\"LEGEND SETTINGS\",1,3,#TRUE#,255,#FALSE#,\"Arial\",10,#TRUE#,#FALSE#,#TRUE#"})))
        << text.toStdString();
}

// The sample's definition is what the writer writes for what it holds.
TEST_F(ZazudeFile, SampleIsTheWritersText)
{
    const QString path = testing::sourceFolder() + QStringLiteral("/samples/reshow/reshow1.rsh");
    const TextRead sample = readWholeFile(path);
    ASSERT_TRUE(sample.ok);
    ZazudeDefinition d;
    const ZazudeReadResult r = ReadZazudeFile(path, d);
    ASSERT_EQ(r.count, 2);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(d.ZazudeGroupFilters.at(0), QStringLiteral(":car.grp:"));
    ASSERT_EQ(d.ZazudeVoteEntries.at(1).HistoricSources.size(), 1);
    EXPECT_EQ(d.ZazudeVoteEntries.at(1).HistoricSources.at(0).Label, QStringLiteral("Last year"));
    EXPECT_EQ(d.ZazudeOnFinish, 1);
    // The version of the program that wrote it, as its first record holds it.
    const QString version = sample.text.section(QStringLiteral("\r\n"), 0, 0).mid(2).chopped(1);
    EXPECT_EQ(ZazudeFileText(d, {QStringLiteral("q1"), QStringLiteral("q2")}, version), sample.text);

    // Its votes read by the reshow's rules without a message, each keeping its place.
    QStringList messages;
    for (int i = 0; i < 2; ++i) {
        VoteDefinition vote;
        // Starts as true so that the check after the call proves LoadVoteInfo set it to false.
        bool damaged = true;
        ASSERT_TRUE(LoadVoteInfo(
            d.ZazudeChartSlots.at(i).VoteFile,
            i,
            true,
            QFileInfo(path).path(),
            vote,
            d,
            [&](const QString &m) { messages << m; },
            &damaged));
        EXPECT_FALSE(damaged);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // LoadVoteInfo was handed d itself, so these checks make sure that loading the votes did not
    // disturb the place or the historic source read from the reshow file.
    EXPECT_FLOAT_EQ(d.ZazudeChartSlots.at(1).Left, 0.52f);
    EXPECT_EQ(d.HistoricSourceCounts.at(1), 1);
    EXPECT_EQ(d.ZazudeVoteEntries.at(1).HistoricSources.at(0).Label, QStringLiteral("Last year"));
}

TEST_F(ZazudeFile, ExtensionAppendedUnlessTheEntryEndsInLowerCaseTlx)
{
    EXPECT_EQ(ReshowVoteFileName(QStringLiteral("q1")), QStringLiteral("q1.tlx"));
    EXPECT_EQ(ReshowVoteFileName(QStringLiteral("q1.tlx")), QStringLiteral("q1.tlx"));
    // The comparison is case-sensitive, so a capital extension counts as part of the name and gets
    // a second one.
    EXPECT_EQ(ReshowVoteFileName(QStringLiteral("q1.TLX")), QStringLiteral("q1.TLX.tlx"));
    // The three letters are enough without a dot in front, so this name stays as it is.
    EXPECT_EQ(ReshowVoteFileName(QStringLiteral("atlx")), QStringLiteral("atlx"));
}

TEST_F(ZazudeFile, OnlySourceWithoutMeetingNameIsNoSourceAndAVoteWithoutSourcesKeepsNoLegend)
{
    // Asking for historic data fills in the stacking and the legend too. Their absence from the
    // text below is therefore the writer's doing, not a matter of unset fields.
    ZazudeDefinition d = definition(1, true, false);
    d.ZazudeVoteEntries[0].HistoricSources = {source("")};
    const QString text = ZazudeFileText(d, {QStringLiteral("q1")});
    // The place of vote 0 follows the zero count directly, which shows that no source or settings
    // record stands between them.
    EXPECT_TRUE(text.contains(QStringLiteral("\"HISTORIC\",0\r\n0.25,0.5,0,0.1\r\n1\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("LEGEND")));
    EXPECT_FALSE(text.contains(QStringLiteral("STACKING")));
    // Two sources, one of them without a name, are both written.
    d.ZazudeVoteEntries[0].HistoricSources << source("Later");
    EXPECT_TRUE(ZazudeFileText(d, {QStringLiteral("q1")}).contains(QStringLiteral("\"HISTORIC\",2\r\n")));
}

// Any string field, a meeting name above all, reads back as it was written.
TEST_F(ZazudeFile, QuotesCommasAndLineBreaksInNamesReadBackTheSame)
{
    ZazudeDefinition d = definition(2, true, false);
    // The names cover quotes at the edge, a lone quote, a comma, and a line break between quotes,
    // which a reader that splits the text into lines first would take for the end of the record.
    // The last one needs characters outside ASCII to survive.
    const QStringList names = {QStringLiteral("Board \"A\""),
        QStringLiteral("\""),
        QStringLiteral("a,b"),
        QStringLiteral("\"\",\r\n\",x"),
        QStringLiteral("Zürich, ½")};
    d.ZazudeVoteEntries[0].HistoricSources.clear();
    for (const QString &n : names) {
        HistoricSource s = source("x");
        s.Label = n;
        s.VoteName = n;
        d.ZazudeVoteEntries[0].HistoricSources << s;
    }
    // definition() left 2 here and the list now holds 5. The reader stores 5, so without this line
    // expectSame would fail although the file is right.
    d.HistoricSourceCounts[0] = int(names.size());
    d.ZazudeGroupFilters[1] = QStringLiteral(":odd \"group\".grp:");
    const QString path = dir.filePath(QStringLiteral("q.rsh"));
    ASSERT_FALSE(WriteZazudeText(path, d, voteList(d)));
    ZazudeDefinition read;
    const ZazudeReadResult r = ReadZazudeFile(path, read);
    EXPECT_EQ(r.count, 2);
    EXPECT_FALSE(r.message);
    expectSame(read, d);
}

TEST_F(ZazudeFile, SummedIsWrittenZeroAndReadAsItStands)
{
    ZazudeDefinition d = definition(1, false, false);
    d.ShowSummed = 1;
    QString text = ZazudeFileText(d, {QStringLiteral("q1")});
    // The 1 is the finish value of the only vote and the 0 is summed, written as zero although
    // ShowSummed is 1.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1\r\n0\r\n\"autostart=True\"")));
    // Turns the summed record into 1 by hand, since the writer cannot produce it. The finish value
    // before it and autostart after it pin the replacement to that one record.
    text.replace(QStringLiteral("\r\n1\r\n0\r\n\"autostart"), QStringLiteral("\r\n1\r\n1\r\n\"autostart"));
    ZazudeDefinition read;
    ReadZazudeFile(put(text), read);
    EXPECT_EQ(read.ShowSummed, 1);
}

struct LayoutCase
{
    const char *name;
    QString text;
    int count;
    int groupFilterType;  // 1 when the layout leaves it as it was
    bool oneChartKept;  // the one-chart fields are not in the layout
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// LayoutCase. Without it a failure would print the raw bytes of the object.
void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZazudeLayouts
    : public ZazudeFile
    , public ::testing::WithParamInterface<LayoutCase>
{
};

// Every layout gives the same slots, filters and finish; the older ones keep the fields they lack.
TEST_P(ZazudeLayouts, SlotsFiltersAndFinish)
{
    const LayoutCase c = GetParam();
    ZazudeDefinition d;
    // These values are chosen so that a field the layout does not hold can be told from one it
    // does. A record of "2,0" turns GroupFilterType to 0, a count alone leaves the 1; likewise
    // #FALSE# clears ShowOnOneChart and a file without that record leaves it true.
    d.GroupFilterType = 1;
    d.ShowOnOneChart = true;
    d.OneChartStacking = 1;
    d.ZazudeAutoStart = true;
    const ZazudeReadResult r = ReadZazudeFile(put(c.text), d);
    EXPECT_EQ(r.count, c.count);
    EXPECT_FALSE(r.message) << r.message->text.toStdString();
    ASSERT_EQ(d.ZazudeChartSlots.size(), c.count + 1);
    ASSERT_GE(d.ZazudeGroupFilters.size(), c.count);
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(d.ZazudeChartSlots.at(i).VoteFile, QStringLiteral("q%1.tlx").arg(i + 1));
        EXPECT_EQ(d.ZazudeGroupFilters.at(i), i ? QStringLiteral(":a.grp:") : QStringLiteral(":"));
        EXPECT_FLOAT_EQ(d.ZazudeChartSlots.at(i).Width, 0.5f);
        EXPECT_FLOAT_EQ(d.ZazudeChartSlots.at(i).Left, 0.5f * i);
    }
    EXPECT_EQ(d.GroupFilterType, c.groupFilterType);
    EXPECT_EQ(d.ShowOnOneChart, c.oneChartKept);
    // Stays 1 in each layout: the older ones have no such field, and after #FALSE# the versioned
    // ones have no one-chart settings record.
    EXPECT_EQ(d.OneChartStacking, 1);
}

// A small v anywhere in the first field marks the versioned layout; otherwise that field is the
// vote count. The shorter count-first cases drop autostart, then summed and the finish values as
// well, down to a bare name and place for each vote. The word before the historic count is not
// checked, as OTHER WORD shows.
const LayoutCase kLayouts[] = {
    {"Versioned",
        lines({"\"v3.5.3\"",
            "2,0",
            "\"q1.tlx\",\":\"",
            "\"HISTORIC\",0",
            "0.5,0.4,0,0",
            "1",
            "\"q2.tlx\",\":a.grp:\"",
            "\"HISTORIC\",0",
            "0.5,0.4,0.5,0",
            "1",
            "0",
            "\"autostart=False\"",
            "#FALSE#"}),
        2,
        0,
        false},
    {"VersionAnywhereInTheFirstField",
        lines({"\"3.5v\"",
            "1,0",
            "\"q1.tlx\",\":\"",
            "\"OTHER WORD\",0",
            "0.5,0.4,0,0",
            "1",
            "0",
            "\"autostart=False\"",
            "#FALSE#"}),
        1,
        0,
        false},
    {"VersionedWithoutFilterType",
        lines({"\"v3.5.3\"",
            "1",
            "\"q1.tlx\",\":\"",
            "\"HISTORIC\",0",
            "0.5,0.4,0,0",
            "1",
            "0",
            "\"autostart=False\"",
            "#FALSE#"}),
        1,
        1,
        false},
    {"CountFirstWithSummedAndAutostart",
        lines({"2",
            "\"q1.tlx\",\":\"",
            "0.5,0.4,0,0",
            "1",
            "\"q2.tlx\",\":a.grp:\"",
            "0.5,0.4,0.5,0",
            "1",
            "0",
            "\"autostart=True\""}),
        2,
        1,
        true},
    {"CountFirstWithSummedOnly",
        lines({"2",
            "\"q1.tlx\",\":\"",
            "0.5,0.4,0,0",
            "1",
            "\"q2.tlx\",\":a.grp:\"",
            "0.5,0.4,0.5,0",
            "1",
            "0"}),
        2,
        1,
        true},
    {"CountFirstPlacesOnlyOneVote", lines({"1", "\"q1.tlx\",\":\"", "0.5,0.4,0,0"}), 1, 1, true},
    {"CountFirstPlacesOnlyTwoVotes",
        lines({"2", "\"q1.tlx\",\":\"", "0.5,0.4,0,0", "\"q2.tlx\",\":a.grp:\"", "0.5,0.4,0.5,0"}),
        2,
        1,
        true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ZazudeLayouts, ::testing::ValuesIn(kLayouts),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST_F(ZazudeFile, OlderLayoutsKeepOnFinishAndAutostartWhereTheyStand)
{
    ZazudeDefinition d;
    ReadZazudeFile(put(lines({"1", "\"q1.tlx\",\":\"", "0.5,0.4,0,0", "1", "0", "\"autostart=True\""})), d);
    EXPECT_EQ(d.ZazudeOnFinish, 1);
    EXPECT_TRUE(d.ZazudeAutoStart);
    // Only the exact text starts by itself.
    ReadZazudeFile(put(lines({"1", "\"q1.tlx\",\":\"", "0.5,0.4,0,0", "1", "0", "\"autostart=true\""})), d);
    // The first read left this true in the same definition, so the second one must have cleared it
    // and not merely skipped it.
    EXPECT_FALSE(d.ZazudeAutoStart);
}

// With a capital V the first field is taken as a vote count, which it is not. The read gives no
// votes and a message quoting the field, although the rest is a valid versioned file.
TEST_F(ZazudeFile, CapitalVIsNoVersion)
{
    ZazudeDefinition d;
    const ZazudeReadResult r = ReadZazudeFile(put(lines({"\"V3.5\"",
                                                  "1,0",
                                                  "\"q1.tlx\",\":\"",
                                                  "\"HISTORIC\",0",
                                                  "0.5,0.4,0,0",
                                                  "1",
                                                  "0",
                                                  "\"autostart=False\"",
                                                  "#FALSE#"})),
        d);
    EXPECT_EQ(r.count, 0);
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->text.contains(QStringLiteral("V3.5"))) << r.message->text.toStdString();
}

TEST_F(ZazudeFile, MissingFileChangesNothing)
{
    ZazudeDefinition d = definition(2, true, true);
    const ZazudeReadResult r = ReadZazudeFile(dir.filePath(QStringLiteral("none.rsh")), d);
    EXPECT_EQ(r.count, 0);
    // A file that does not exist is passed over silently, unlike the pipe and the link further
    // down, which bring a message.
    EXPECT_FALSE(r.message);
    expectSame(d, definition(2, true, true));
}

struct DamageCase
{
    const char *name;
    // Bytes and not text, because one case holds a zero byte and sequences that are not valid
    // UTF-8.
    QByteArray bytes;
    bool refused;  // nothing read, the definition as it was
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZazudeDamage
    : public ZazudeFile
    , public ::testing::WithParamInterface<DamageCase>
{
};

// One message, no table sized by a damaged count, and a refused file changes nothing.
TEST_P(ZazudeDamage, OneMessageAndASaneState)
{
    const DamageCase c = GetParam();
    const QString path = dir.filePath(QStringLiteral("d.rsh"));
    ASSERT_TRUE(writeWholeBytes(path, c.bytes));
    // A filled definition, so that a refused read which cleared or resized something would be
    // noticed.
    const ZazudeDefinition before = definition(2, true, true);
    ZazudeDefinition d = before;
    const ZazudeReadResult r = ReadZazudeFile(path, d);
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->text.contains(path));
    EXPECT_LE(d.ZazudeChartSlots.size(), kMaxReshowVotes + 1);
    for (const ZazudeVoteEntry &e : d.ZazudeVoteEntries)
        EXPECT_LE(e.HistoricSources.size(), kMaxReshowHistoricSources);
    if (c.refused) {
        EXPECT_EQ(r.count, 0);
        expectSame(d, before);
    }
    // Both arrays are indexed by the same vote number, so they must keep equal sizes even when
    // reading stopped halfway.
    EXPECT_EQ(d.ZazudeChartSlots.size(), d.ZazudeVoteEntries.size());
}

// The refused cases have counts out of range; the others have a sound count or none, and may leave
// part of the file read. Binary gives its length, 12, because a zero byte is its third and a plain
// literal would end there.
const DamageCase kDamage[] = {
    {"HugeVoteCount", "\"v3.5.9\"\r\n99999,0\r\n", true},
    {"TenVotes", "\"v3.5.9\"\r\n10,0\r\n", true},
    {"NegativeVoteCount", "-3\r\n\"q1.tlx\",\":\"\r\n", true},
    {"HugeHistoricCount", "\"v3.5.9\"\r\n1,0\r\n\"q1.tlx\",\":\"\r\n\"HISTORIC\",2000000000\r\n", true},
    {"NegativeHistoricCount",
        "\"v3.5.9\"\r\n1,0\r\n\"q1.tlx\",\":\"\r\n\"HISTORIC\",-1\r\n0.5,1,0,0\r\n",
        true},
    {"TextWhereAPlaceStands",
        "\"v3.5.9\"\r\n1,0\r\n\"q1.tlx\",\":\"\r\n\"HISTORIC\",0\r\nwide,1,0,0\r\n1\r\n0\r\n\"autostart="
        "False\"\r\n#"
        "FALSE#\r\n",
        false},
    {"UnendedQuote", "\"v3.5.9\"\r\n1,0\r\n\"q1.tlx,\":\"\r\n\"HISTORIC\",0\r\n", false},
    {"Binary", QByteArray("\x01\xff\x00\"v\r\n\x7f,\xfe\r\n", 12), false},
};

INSTANTIATE_TEST_SUITE_P(Files, ZazudeDamage, ::testing::ValuesIn(kDamage),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

TEST_F(ZazudeFile, OversizedFileIsNotRead)
{
    const QString path = dir.filePath(QStringLiteral("big.rsh"));
    // One byte past the limit, which is the smallest file that has to be turned away for its size.
    ASSERT_TRUE(writeWholeBytes(path, QByteArray(kMaxReshowFileBytes + 1, '1')));
    ZazudeDefinition d = definition(1, false, false);
    const ZazudeReadResult r = ReadZazudeFile(path, d);
    EXPECT_EQ(r.count, 0);
    ASSERT_TRUE(r.message);
    expectSame(d, definition(1, false, false));
}

TEST_F(ZazudeFile, APipeOrALinkOutOfTheFolderIsRefusedAsAFileNotThere)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("outside.rsh"));
    // The file outside is a valid definition, so the refusal through the link can only come from
    // where it lies.
    ASSERT_TRUE(WriteZazudeText(outside, definition(1, false, false), {QStringLiteral("q1")}) == std::nullopt);
    const QString pipe = dir.filePath(QStringLiteral("pipe.rsh"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
    // that did not check the kind of file first would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.rsh"));
    ASSERT_TRUE(QFile::link(outside, link));
    for (const QString &path : {pipe, link}) {
        SCOPED_TRACE(path.toStdString());
        ZazudeDefinition d = definition(2, false, false);
        const ZazudeReadResult r = ReadZazudeFile(path, d);
        EXPECT_EQ(r.count, 0);
        ASSERT_TRUE(r.message);
        EXPECT_EQ(r.message->text, QStringLiteral("File Not Found - ") + path);
        EXPECT_EQ(r.message->title, QStringLiteral("tallix"));
        expectSame(d, definition(2, false, false));
    }
}

TEST_F(ZazudeFile, FailedWriteIsReportedAndLeavesTheOldFile)
{
    const ZazudeDefinition d = definition(1, false, false);
    // A folder that is a file: nothing can be created in it.
    const QString blocker = put(QStringLiteral("x"), QStringLiteral("blocker"));
    const std::optional<FileMessage> failed
        = WriteZazudeText(blocker + QStringLiteral("/r.rsh"), d, {QStringLiteral("q1")});
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->text.contains(QStringLiteral("could not be saved")));
    // A target that is a folder is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("f.rsh")));
    EXPECT_TRUE(WriteZazudeText(dir.filePath(QStringLiteral("f.rsh")), d, {QStringLiteral("q1")}));
    // The folder is empty, so a writer that removed the target before putting its file there could
    // succeed. It must still be a folder.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("f.rsh"))).isDir());
}

TEST_F(ZazudeFile, ReplacingAsksOnlyForAnotherExistingFile)
{
    const QString opened = put(QStringLiteral("x"), QStringLiteral("Show.rsh"));
    const QString other = put(QStringLiteral("x"), QStringLiteral("other.rsh"));
    EXPECT_FALSE(AsksBeforeReplacing(opened, opened));
    // The same name in other letters counts as the opened file. On a case-sensitive file system no
    // such file exists either, so the answer is no in both cases.
    EXPECT_FALSE(AsksBeforeReplacing(dir.filePath(QStringLiteral("SHOW.RSH")), opened));
    EXPECT_TRUE(AsksBeforeReplacing(other, opened));
    // With no file opened, an existing target always belongs to something else and needs the
    // question.
    EXPECT_TRUE(AsksBeforeReplacing(other, QString()));
    EXPECT_FALSE(AsksBeforeReplacing(dir.filePath(QStringLiteral("new.rsh")), opened));
    const FileMessage q = ReplaceQuestion(other);
    EXPECT_EQ(q.text,
        QStringLiteral("The file ") + other
            + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?"));
    EXPECT_EQ(q.title, QStringLiteral("Confirm File Replace"));
    EXPECT_EQ(q.style, Msg::YesNo | Msg::Question);
}

TEST_F(ZazudeFile, FileNameCharactersInTheirOrder)
{
    // With several forbidden characters, the one reported depends on a fixed order of checks and
    // not on its position. In a*b/c the star comes first but the slash is reported, and in a\b/c
    // the backslash goes before the slash.
    const struct
    {
        const char *name;
        const char *reported;
    } cases[] = {
        {"a:b", ":"},
        {"a*b/c", "/"},
        {"a\\b/c", "\\"},
        {"w?\"<>|,", "?"},
        {"x\"y,z", "\""},
        {"a|b,c", "|"},
        {"a,b", ","},
    };
    for (const auto &c : cases) {
        const std::optional<FileMessage> m = CheckFileNameChars(QString::fromUtf8(c.name));
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->text, QStringLiteral("Filename may not contain ") + QString::fromUtf8(c.reported))
            << c.name;
        EXPECT_EQ(m->title, QStringLiteral("tallix matrix"));
        EXPECT_EQ(m->style, Msg::Information);
    }
    EXPECT_FALSE(CheckFileNameChars(QStringLiteral("IW-1")));
    EXPECT_FALSE(CheckFileNameChars(QStringLiteral("Reshow of q1 (car)")));
    // Control characters are refused too; only the presence of a message is checked for them.
    EXPECT_TRUE(CheckFileNameChars(QStringLiteral("a\tb")));
    EXPECT_TRUE(CheckFileNameChars(QStringLiteral("a\nb")));
}

}  // namespace
}  // namespace tallix::formats
