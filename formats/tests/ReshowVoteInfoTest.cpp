// The reshow's read of a vote definition: the one reader with the reshow's rules, filling a
// chart slot of the reshow definition.
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/ZazudeFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tallix::formats {
namespace {

// A sample vote whose box, finish, autostart and historic settings all differ from what an empty
// ZazudeDefinition starts with, so a value that was not copied shows up in the checks.
VoteDefinition columnVote(qint16 answers)
{
    VoteDefinition d;
    d.AnswerCount = answers;
    d.VoteType = 2;
    d.ChartLeft = 0.125f;
    d.ChartTop = 0.25f;
    d.ChartWidth = 0.5f;
    d.ChartHeight = 0.375f;
    d.OnFinish = 1;
    d.AutoStart = true;
    // The sound file, the graphs flag and the vote box are set only so that a test can see the
    // reshow's read leave them out.
    d.SoundFile = QStringLiteral("drum.wav");
    d.ShowGraphs = true;
    d.VoteBoxLeft = 0.5f;
    // The count and the source list are separate fields, so a test that wants no sources has to
    // change both.
    d.HistoricCount = 1;
    d.Historic.Sources = {HistoricSource{QStringLiteral("/old/votes.rec"),
        QStringLiteral("q1"),
        QStringLiteral("01/03/2026"),
        QStringLiteral("09:00:00"),
        QStringLiteral("Spring"),
        255}};
    d.Historic.StackingOption = 1;
    d.Historic.LiveVotesColour = 65280;
    d.Historic.Legend = LegendSettings{2, true, QStringLiteral("Tahoma"), 11, true, false, 255, true, false};
    return d;
}

class ReshowVoteInfo : public ::testing::Test
{
protected:
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    QString put(const QString &text, const QString &name = QStringLiteral("q1.tlx"))
    {
        EXPECT_TRUE(writeWholeFile(dir.filePath(name), text));
        return dir.filePath(name);
    }
    // Goes through the suite's own writer, so the tests follow its layout; the text overload then
    // serves tests that damage the text first.
    QString put(const VoteDefinition &d, const QString &name = QStringLiteral("q1.tlx"))
    {
        const TlxText t = VoteDefinitionText(d);
        EXPECT_TRUE(t.ok);
        return put(t.text, name);
    }
    // vote, def and messages live as long as the test, so a second load starts from what the first
    // one left, and messages add up unless cleared.
    bool load(const QString &name, int slot = 0, bool keep = false)
    {
        return LoadVoteInfo(
            name, slot, keep, dir.path(), vote, def, [this](const QString &m) { messages << m; }, &damaged);
    }

    QTemporaryDir dir;
    VoteDefinition vote;
    ZazudeDefinition def;
    QStringList messages;
    bool damaged = false;
};

TEST_F(ReshowVoteInfo, BareNameInThePresentationFolderAnyCaseFillsTheSlot)
{
    // Stored in capitals and asked for in small letters, so the name must be matched without
    // regard to case even where the file system tells them apart.
    put(columnVote(4), QStringLiteral("Q1.TLX"));
    SizeReshowArrays(def, 1);
    ASSERT_TRUE(load(QStringLiteral("q1.tlx")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(damaged);
    const ZazudeChartSlot &s = def.ZazudeChartSlots.at(0);
    EXPECT_FLOAT_EQ(s.Left, 0.125f);
    EXPECT_FLOAT_EQ(s.Top, 0.25f);
    EXPECT_FLOAT_EQ(s.Width, 0.5f);
    EXPECT_FLOAT_EQ(s.Height, 0.375f);
    EXPECT_EQ(def.ZazudeOnFinish, 1);
    EXPECT_TRUE(def.ZazudeAutoStart);
    ASSERT_EQ(def.HistoricSourceCounts.at(0), 1);
    const ZazudeVoteEntry &e = def.ZazudeVoteEntries.at(0);
    ASSERT_EQ(e.HistoricSources.size(), 1);
    EXPECT_EQ(e.HistoricSources.at(0).Label, QStringLiteral("Spring"));
    EXPECT_EQ(e.HistoricStacking, 1);
    EXPECT_EQ(e.LiveVotesColour, 65280);
    EXPECT_EQ(e.Legend.FontName, QStringLiteral("Tahoma"));
    // Read and dropped.
    EXPECT_TRUE(vote.SoundFile.isEmpty());
    EXPECT_FALSE(vote.ShowGraphs);
    EXPECT_EQ(vote.VoteBoxLeft, -1);
}

TEST_F(ReshowVoteInfo, MissingFileIsNamedAndChangesNoSlot)
{
    SizeReshowArrays(def, 1);
    // Neither 0 nor 1, so both a cleared slot and the rule that turns an empty width into 1 would
    // be noticed.
    def.ZazudeChartSlots[0].Width = 0.25f;
    EXPECT_FALSE(load(QStringLiteral("none.tlx")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(
        messages.at(0), QStringLiteral("Could not find ") + dir.filePath(QStringLiteral("none.tlx")) + '.');
    EXPECT_FLOAT_EQ(def.ZazudeChartSlots.at(0).Width, 0.25f);
}

TEST_F(ReshowVoteInfo, KeptPositionAndEmptyBoxesBecomeTheWholeWindow)
{
    VoteDefinition d = columnVote(3);
    d.ChartWidth = 0;
    d.ChartHeight = -1;
    put(d);
    // def is still empty here, so loading into slot 2 has to make the lists three entries long.
    ASSERT_TRUE(load(QStringLiteral("q1.tlx"), 2));
    // The arrays grow to the slot.
    ASSERT_EQ(def.ZazudeChartSlots.size(), 3);
    ASSERT_EQ(def.HistoricSourceCounts.size(), 3);
    EXPECT_FLOAT_EQ(def.ZazudeChartSlots.at(2).Width, 1.0f);
    EXPECT_FLOAT_EQ(def.ZazudeChartSlots.at(2).Height, 1.0f);
    EXPECT_FLOAT_EQ(def.ZazudeChartSlots.at(2).Left, 0.125f);

    // The members stand in the order width, height, left, top: this box is 0.3 wide and 0 high, at
    // 0.6 and 0.7.
    def.ZazudeChartSlots[2] = {QStringLiteral("q1.tlx"), 0.3f, 0, 0.6f, 0.7f};
    ASSERT_TRUE(load(QStringLiteral("q1.tlx"), 2, true));
    const ZazudeChartSlot &s = def.ZazudeChartSlots.at(2);
    EXPECT_FLOAT_EQ(s.Width, 0.3f);
    // Keeping the position shuts out the file's box but not the rule for empty sizes: the slot's
    // own height of 0 still becomes 1.
    EXPECT_FLOAT_EQ(s.Height, 1.0f);
    EXPECT_FLOAT_EQ(s.Left, 0.6f);
    EXPECT_FLOAT_EQ(s.Top, 0.7f);
    EXPECT_EQ(s.VoteFile, QStringLiteral("q1.tlx"));
}

TEST_F(ReshowVoteInfo, NoSourcesKeepTheEntrysSourcesAndTakeItsSettings)
{
    VoteDefinition d = columnVote(4);
    d.HistoricCount = 0;
    d.Historic.Sources.clear();
    d.Historic.StackingOption = 0;
    put(d);
    SizeReshowArrays(def, 1);
    // The slot starts with one source, a count of 1 and stacking on, while the file has no sources
    // and stacking off.
    def.ZazudeVoteEntries[0].HistoricSources = {HistoricSource{}};
    def.ZazudeVoteEntries[0].HistoricStacking = 1;
    def.HistoricSourceCounts[0] = 1;
    ASSERT_TRUE(load(QStringLiteral("q1.tlx")));
    // The count drops to 0 although the old source is still in the list, so it is the count, not
    // the list's length, that says how many runs the entry has.
    EXPECT_EQ(def.HistoricSourceCounts.at(0), 0);
    EXPECT_EQ(def.ZazudeVoteEntries.at(0).HistoricSources.size(), 1);
    EXPECT_EQ(def.ZazudeVoteEntries.at(0).HistoricStacking, 0);
}

// A reshow definition's historic runs of a vote stay; the vote definition's fill only an entry
// without any.
TEST_F(ReshowVoteInfo, TheReshowDefinitionsHistoricRunsStay)
{
    VoteDefinition d = columnVote(4);
    d.HistoricCount = 0;
    d.Historic.Sources.clear();
    put(d);
    SizeReshowArrays(def, 2);
    // The count has to be set along with the list, because the rule that keeps an entry's runs
    // goes by the count.
    def.HistoricSourceCounts[1] = 1;
    def.ZazudeVoteEntries[1].HistoricSources = {HistoricSource{QStringLiteral("/t/last.rec"),
        QStringLiteral("q1"),
        QStringLiteral("05/12/2025"),
        QStringLiteral("14:10:00"),
        QStringLiteral("Last year"),
        -1}};
    def.ZazudeVoteEntries[1].HistoricStacking = 1;
    // With the position kept and one source counted, the file's empty historic part must not
    // replace the entry's; without that rule the count would fall to 0.
    ASSERT_TRUE(load(QStringLiteral("q1.tlx"), 1, true));
    EXPECT_EQ(def.HistoricSourceCounts.at(1), 1);
    ASSERT_EQ(def.ZazudeVoteEntries.at(1).HistoricSources.size(), 1);
    EXPECT_EQ(def.ZazudeVoteEntries.at(1).HistoricSources.at(0).Label, QStringLiteral("Last year"));
    EXPECT_EQ(def.ZazudeVoteEntries.at(1).HistoricStacking, 1);

    // A single vote (its place from the vote definition) takes the vote definition's.
    put(columnVote(4));
    // The same slot again, but with the position not kept: the count of 1 no longer protects the
    // entry, and "Spring" replaces "Last year".
    ASSERT_TRUE(load(QStringLiteral("q1.tlx"), 1, false));
    EXPECT_EQ(def.ZazudeVoteEntries.at(1).HistoricSources.at(0).Label, QStringLiteral("Spring"));
    // So does a definition's vote without historic runs of its own.
    ASSERT_TRUE(load(QStringLiteral("q1.tlx"), 0, true));
    // Slot 0 counted no sources, so the file's run and colour go in even though the position is
    // kept.
    EXPECT_EQ(def.HistoricSourceCounts.at(0), 1);
    EXPECT_EQ(def.ZazudeVoteEntries.at(0).LiveVotesColour, 65280);
}

TEST_F(ReshowVoteInfo, APipeIsReadAsAnEmptyFile)
{
    // Opening a pipe that has no writer normally waits for one, so a plain read would hang the
    // test. The load must come back, report the file as found but damaged, and show one message.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("q1.tlx"))).constData(), 0600), 0);
    ASSERT_TRUE(load(QStringLiteral("q1.tlx")));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(messages.size(), 1);
}

struct StopCase
{
    const char *name;
    // Gets the good text by value and returns it with one fault put in.
    QString (*damage)(QString text);
    const char *message;  // what the message says
};

// gtest finds this by its name and argument type and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const StopCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReshowVoteStops
    : public ReshowVoteInfo
    , public ::testing::WithParamInterface<StopCase>
{
};

// A value past the tables of the format stops the read with one message, never a crash.
TEST_P(ReshowVoteStops, OneMessageAndTheReadStops)
{
    // A sequence vote with three iterations and series weightings, so that the text has the
    // records the damage functions look for. Its four answers matter too: two of them search for
    // the 4 in the first record.
    VoteDefinition d = columnVote(4);
    d.VoteKind = vote_kind::Sequence;
    d.SequenceIterations = 3;
    d.UseSeriesWeightings = true;
    const TlxText t = VoteDefinitionText(d);
    ASSERT_TRUE(t.ok);
    put(GetParam().damage(t.text));
    SizeReshowArrays(def, 1);
    // Damage still gives true, since false is kept for a missing file; only the damaged flag tells
    // the two outcomes of a found file apart.
    ASSERT_TRUE(load(QStringLiteral("q1.tlx")));
    EXPECT_TRUE(damaged);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).contains(dir.filePath(QStringLiteral("q1.tlx"))))
        << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains(QString::fromUtf8(GetParam().message)))
        << messages.at(0).toStdString();
    // The historic settings after the damage are not reached.
    EXPECT_EQ(def.HistoricSourceCounts.at(0), 0);
}

QString twelveAnswers(QString text)
{
    // Answers 12: the twelfth colour row has no place.
    text.replace(QStringLiteral("\"3.5.9\",4,2,"), QStringLiteral("\"3.5.9\",12,2,"));
    // The four rows of 0, one for each answer, become twelve to agree with the new count. The read
    // is then stopped by the limit of 11 and not by running out of rows.
    return text.replace(QStringLiteral("\r\n0\r\n0\r\n0\r\n0\r\n"),
        QStringLiteral("\r\n") + QStringLiteral("0\r\n").repeated(12));
}

QString fourteenWeightings(QString text)
{
    // The line's end is searched for from the key word on, so only this record is replaced and the
    // lines after it keep their places.
    const qsizetype at = text.indexOf(QStringLiteral("\"QUESTION WEIGHTINGS\""));
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), at);
    // Fourteen weights, one more than the 13 that fit.
    return text.replace(
        at, end - at, QStringLiteral("\"QUESTION WEIGHTINGS\",\"1,1,1,1,1,1,1,1,1,1,1,1,1,1,\""));
}

QString elevenIterations(QString text)
{
    // The iteration count stands before the autostart record.
    const qsizetype at = text.indexOf(QStringLiteral("\r\n\"autostart="));
    // Searching from at - 1 finds the break in front of the count; from at it would find the one
    // in front of the autostart record again. The piece replaced is thus a line break and "3", and
    // the break after the count stays.
    const qsizetype start = text.lastIndexOf(QStringLiteral("\r\n"), at - 1);
    return text.replace(start, at - start, QStringLiteral("\r\n11"));
}

QString textForACount(QString text)
{
    return text.replace(QStringLiteral("\"3.5.9\",4,"), QStringLiteral("\"3.5.9\",four,"));
}

// The texts are parts of the message, so a change to its wording or to one of the limits (11
// answers, 13 weightings, 10 iterations) has to be made here as well.
const StopCase kStops[] = {
    {"TwelveAnswers", twelveAnswers, "more answers than a chart can take (at most 11)"},
    {"FourteenWeightings", fourteenWeightings, "more weightings than a chart can take (at most 13)"},
    {"ElevenIterationWeights", elevenIterations, "the count 11 is out of range (0 to 10)"},
    {"TextForTheAnswerCount", textForACount, "the value \"four\" cannot be read"},
};

// These names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damage, ReshowVoteStops, ::testing::ValuesIn(kStops),
    [](const ::testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

TEST_F(ReshowVoteInfo, FailedKeyedLinesShowOneMessageAndOptionalRecordsNone)
{
    const TlxText t = VoteDefinitionText(columnVote(4));
    QString text = t.text;
    // A flag that is neither true nor false makes this keyed line fail. That costs one message,
    // but the read goes on and the file does not count as damaged.
    text.replace(QStringLiteral("\"ABSTAIN\",#FALSE#"), QStringLiteral("\"ABSTAIN\",maybe"));
    // Bad values in these optional records bring no message. The last line repeats the first key
    // in small letters, without quotes and with a single value, and its 3 is what BarsPerPage must
    // hold afterwards.
    text += QStringLiteral("\"MDBits\",many,1\r\n\"Gradient\",yes,1,2\r\nmdbits,3\r\n");
    put(text);
    ASSERT_TRUE(load(QStringLiteral("q1.tlx")));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(messages, QStringList{QStringLiteral("LOADVOTEINFO ERROR")});
    // The fields before and after the failed ones are kept.
    EXPECT_EQ(vote.Options.SortOrder, 1);
    EXPECT_EQ(vote.Options.BarsPerPage, 3);
    // Stands after the unreadable "yes" in the same record, so one bad item does not cost the
    // items behind it.
    EXPECT_EQ(vote.Options.GradientColour, 1);

    // The runner passes over them silently.
    messages.clear();
    // The overload without a slot takes the full path and no reshow definition. It reads the same
    // file, so the missing message comes from its own rules and not from other data.
    VoteDefinition runner;
    ASSERT_TRUE(formats::LoadVoteInfo(
        dir.filePath(QStringLiteral("q1.tlx")), runner, [this](const QString &m) { messages << m; }));
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace tallix::formats
