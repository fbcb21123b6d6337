// How insertion reads a reshow definition, and which keypads a reshow entry's groups count.
#include "common/Files.h"
#include "formats/GroupFile.h"
#include "formats/VotesRec.h"
#include "tallyout/ReshowEntries.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

// One string is one line of the file. The last line is ended too, as in a results file.
QString lines(const QStringList &records)
{
    return records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// One listed vote with the historic block of `sources` sources.
QStringList vote(const QString &file, const QString &filter, int sources)
{
    // Passing both texts to one arg call fills the markers in a single pass, so a percent sign in
    // a file name is not taken for a marker. The HISTORIC line is written even with 0 sources.
    QStringList r{QStringLiteral("\"%1\",\"%2\"").arg(file, filter), QStringLiteral("\"HISTORIC\",%1").arg(sources)};
    // The three settings lines belong to the block only when it has sources. A reader that
    // expected them after a count of 0 would take the lines of the next vote instead.
    if (sources > 0) {
        r << QStringLiteral("\"STACKING OPTION\",1") << QStringLiteral("\"LIVE VOTES COLOUR\",255")
          << QStringLiteral("\"LEGEND SETTINGS\",3,#FALSE#,\"Arial\",10,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#");
        // The index serves as both label and last field, so source 0 is Year 0 with 0 and source 1
        // is Year 1 with 1.
        for (int k = 0; k < sources; ++k)
            r << QStringLiteral("\"lastyear.rec\",\"q2\",\"05/12/2025\",\"14:10:00\",\"Year %1\",%2").arg(k).arg(k);
    }
    r << QStringLiteral("0.3,0.5,0.1,0.2") << QStringLiteral("1");
    return r;
}

// The lines that follow the last vote in the versioned layouts. The oldest layout in the cases
// ends without the final #FALSE#.
QStringList ending()
{
    return {QStringLiteral("0"), QStringLiteral("\"autostart=False\""), QStringLiteral("#FALSE#")};
}

// A count of 0 with a message is a refusal. A message can also come with a count above 0, when
// damaged fields are reported but the votes are still read. The combination is -7 where the file
// has none to give.
struct ReadCase
{
    const char *name;
    QStringList records;
    int count;  // 0: refused
    int combination;
    QList<int> sources;
    bool message;
};

// gtest finds this through the type of its argument, so it has to stay in the namespace of
// ReadCase. Failures then show the case name instead of raw bytes.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReshowReading : public ::testing::TestWithParam<ReadCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(ReshowReading, ReadsTheLayoutItNamesAndRefusesCountsOutOfRange)
{
    const ReadCase &c = GetParam();
    const QString path = dir.filePath(QStringLiteral("r.rsh"));
    ASSERT_TRUE(writeWholeFile(path, lines(c.records)));
    formats::ZazudeDefinition def;
    // A marker that no case writes to its file. It shows that a refused file changed nothing, and
    // also that the oldest layout leaves the combination alone.
    def.GroupFilterType = -7;
    const formats::ZazudeReadResult read = formats::ReadZazudeFile(path, def, ReshowReadOptions());
    EXPECT_EQ(read.count, c.count);
    EXPECT_EQ(read.message.has_value(), c.message) << (read.message ? read.message->text.toStdString() : "");
    // A refused file ends the test here, since there are no votes to compare.
    if (c.count == 0) {
        // Nothing of a refused file is taken.
        EXPECT_EQ(def.GroupFilterType, -7);
        return;
    }
    EXPECT_EQ(def.GroupFilterType, c.combination);
    EXPECT_EQ(def.HistoricSourceCounts, c.sources);
    // The per-vote lists have to agree with the counts checked above. With {0, 1, 0} only the
    // second vote may hold a source.
    for (int i = 0; i < c.count; ++i)
        EXPECT_EQ(def.ZazudeVoteEntries.at(i).HistoricSources.size(), c.sources.value(i)) << i;
}

// Lets a case put its header, votes and ending side by side; appending a list adds its lines one
// by one, not nested.
QStringList join(std::initializer_list<QStringList> parts)
{
    QStringList all;
    for (const QStringList &p : parts)
        all << p;
    return all;
}

// The counts 0, -1 and 10 are refused, the last although a proper vote follows it. In the row
// named damaged, neither x,y,z,w nor q can be read, yet both votes are kept and one message covers
// them. The lambda turns the row names into test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReshowReading,
    ::testing::Values(
        ReadCase{"versioned", join({{QStringLiteral("\"v2.0.0\""), QStringLiteral("3,1")},
            vote("q1.tlx", ":", 0), vote("q2.tlx", ":car.grp:", 1), vote("q3.tlx", ":", 0), ending()}),
            3, 1, {0, 1, 0}, false},
        // The count and the combination are two items, wherever the line ends.
        ReadCase{"countAndCombinationOnTwoLines", join({{QStringLiteral("\"v3.5.9\""), QStringLiteral("2"),
            QStringLiteral("1")}, vote("q1.tlx", ":", 2), vote("q2.tlx", ":", 0), ending()}),
            2, 1, {2, 0}, false},
        // A version below 2 is the count of the oldest layout.
        ReadCase{"versionBelowTwo", {QStringLiteral("\"v1\""), QStringLiteral("\"q1.tlx\",\":\""),
            QStringLiteral("0.3,0.5,0.1,0.2"), QStringLiteral("1"), QStringLiteral("0"),
            QStringLiteral("\"autostart=False\"")}, 1, -7, {0}, false},
        ReadCase{"noVotes", join({{QStringLiteral("\"v3.5.9\""), QStringLiteral("0,1")}, ending()}), 0, 0, {}, true},
        ReadCase{"belowNone", join({{QStringLiteral("\"v3.5.9\""), QStringLiteral("-1,1")}, ending()}), 0, 0, {},
            true},
        ReadCase{"aboveMost", join({{QStringLiteral("\"v3.5.9\""), QStringLiteral("10,1")}, vote("q1.tlx", ":", 0),
            ending()}), 0, 0, {}, true},
        ReadCase{"empty", {QString()}, 0, 0, {}, true},
        // Several fields that do not read give one message, and the rest is read.
        ReadCase{"damaged", join({{QStringLiteral("\"v3.5.9\""), QStringLiteral("2,0")},
            {QStringLiteral("\"q1.tlx\",\":\""), QStringLiteral("\"HISTORIC\",0"), QStringLiteral("x,y,z,w"),
                QStringLiteral("q")},
            vote("q2.tlx", ":", 0), ending()}), 2, 0, {0, 0}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReshowOneChart, LegendTextsLoseTheirColonsAndGroupEndings)
{
    // The names are joined with nothing between them, so :A.grp:B.grp: becomes AB, and a filter
    // with no name left reads All. Only the lower-case ending is removed: car.GRP keeps its own.
    const std::pair<const char *, const char *> cases[] = {{":", "All"}, {"", "All"}, {":car.grp:", "car"},
        {":A.grp:B.grp:", "AB"}, {":Big Reds.grp:", "Big Reds"}, {":car.GRP:", "car.GRP"}};
    for (const auto &[filter, legend] : cases)
        EXPECT_EQ(OneChartLegendText(QString::fromUtf8(filter)), QString::fromUtf8(legend)) << filter;
}

TEST(ReshowDefinitionName, EndsInRshInAnyCase)
{
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("reshow1.rsh")));
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("two.RSH")));
    // Spaces after the ending do not count, while rsh at the front of a name is not enough.
    EXPECT_TRUE(IsReshowDefinition(QStringLiteral("two.Rsh  ")));
    EXPECT_FALSE(IsReshowDefinition(QStringLiteral("q1.tlx")));
    EXPECT_FALSE(IsReshowDefinition(QStringLiteral("rsh.tlx")));
}

// ---- groups ----

class GroupFilter : public ::testing::Test
{
protected:
    // Builds the folder the group tests share: votes, their runs, then the groups. A group stands
    // for the keypads that gave one answer in the latest run of one vote, so the expected lists
    // below all follow from these lines.
    void SetUp() override
    {
        // Comes first, because rec() and group() build their paths from it.
        folder = dir.path();
        // Only the presence of these files matters here, so a single x will do. q7.tlx is left out
        // for the group that names an absent vote.
        for (const char *v : {"q1.tlx", "q2.tlx", "q9.tlx"})
            ASSERT_TRUE(writeWholeFile(folder + QLatin1Char('/') + QLatin1String(v), QStringLiteral("x\r\n")));
        rec({QStringLiteral("\"q2.tlx\",5,6,\"3;3;3;3;3;3;\",\"09:00:00\",\"01/12/2026\""),
            // Lines of other votes whose names hold q2.tlx are not its runs.
            QStringLiteral("\"aq2.tlx\",5,6,\"2;2;2;2;2;2;\",\"09:10:00\",\"01/12/2026\""),
            QStringLiteral("\"C:\\talks\\q1.tlx\",12,6,\"1;12;2;-;X;1;\",\"09:20:00\",\"01/12/2026\""),
            // The later run of q2 decides; it holds more keypads than the chart.
            QStringLiteral("\"q2.tlx\",5,9,\"1;2;1;2;-;X;1;2;1;\",\"09:30:00\",\"01/12/2026\""),
            QStringLiteral("\"OldQ9.tlx\",5,6,\"1;1;1;1;1;1;\",\"09:40:00\",\"01/12/2026\"")});
        // The later run of q2 is 1;2;1;2;-;X;1;2;1, so car.grp holds keypads 1, 3, 7 and 9, and
        // train.grp holds 2, 4 and 8.
        group(QStringLiteral("car.grp"), QStringLiteral("q2.tlx"), 1);
        group(QStringLiteral("train.grp"), QStringLiteral("q2.tlx"), 2);
        group(QStringLiteral("first.grp"), QStringLiteral("Q1.TLX"), 1);
        // Only keypad 2 of q1 answered 12. A comparison by the first digit would wrongly take in
        // keypads 1 and 6.
        group(QStringLiteral("twelve.grp"), QStringLiteral("q1.tlx"), 12);
        group(QStringLiteral("nine.grp"), QStringLiteral("q9.tlx"), 1);
        // The next two groups can be read but lead nowhere: one names a vote that is not there,
        // the other a vote reached by leaving the folder.
        group(QStringLiteral("gone.grp"), QStringLiteral("q7.tlx"), 1);
        group(QStringLiteral("away.grp"), QStringLiteral("../q1.tlx"), 1);
    }
    void rec(const QStringList &records)
    {
        ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/votes.rec"), lines(records)));
    }
    void group(const QString &name, const QString &vote, qint16 value)
    {
        ASSERT_TRUE(formats::WriteGroupFile(folder + QLatin1Char('/') + name, {vote, value}).ok);
    }
    QTemporaryDir dir;
    QString folder;
};

// A combination of 1 joins the groups, and 0 keeps the keypads found in each of them. The included
// list is compared only when the outcome is Applied, so the other rows leave it empty.
struct GroupCase
{
    const char *name;
    const char *filter;
    int combination;
    QList<qint16> included;  // of six keypads
    GroupSelection::Outcome outcome;
    const char *message;  // the start of it
};

void PrintTo(const GroupCase &c, std::ostream *out)
{
    *out << c.name;
}

// Adds the parameters to GroupFilter here, so that the fixture itself can still serve plain TEST_F
// tests.
class GroupCases
    : public GroupFilter
    , public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(GroupCases, SelectsExactlyTheKeypadsOfTheGroups)
{
    const GroupCase &c = GetParam();
    // Starts at 0 throughout, so a filter without groups has to switch the six keypads on itself.
    QList<qint16> included(6, 0);
    const GroupSelection s = SelectEntryGroups(folder, QString::fromUtf8(c.filter), c.combination, included);
    EXPECT_EQ(s.outcome, c.outcome);
    const QString message = QString::fromUtf8(c.message);
    // An empty text in the row demands no message at all. Otherwise only the beginning is
    // compared, and the rest is left open.
    EXPECT_TRUE(message.isEmpty() ? s.message.isEmpty() : s.message.startsWith(message)) << s.message.toStdString();
    if (c.outcome == GroupSelection::Outcome::Applied) {
        EXPECT_EQ(included, c.included);
    }
}

using O = GroupSelection::Outcome;
// Within six keypads car holds 1 and 3, train 2 and 4, first 1 and 6. Joining train and first
// therefore gives 1, 2, 4 and 6, while car and first share only keypad 1. In endsAtEmptyItem the
// double colon closes the list, so train is never reached and the result is that of car alone.
INSTANTIATE_TEST_SUITE_P(Cases, GroupCases,
    ::testing::Values(
        GroupCase{"none", "", 1, {1, 1, 1, 1, 1, 1}, O::Applied, ""},
        GroupCase{"noItems", ":", 0, {1, 1, 1, 1, 1, 1}, O::Applied, ""},
        // q2's later run: 1;2;1;2;-;X
        GroupCase{"one", ":car.grp:", 0, {1, 0, 1, 0, 0, 0}, O::Applied, ""},
        GroupCase{"union", ":car.grp:train.grp:", 1, {1, 1, 1, 1, 0, 0}, O::Applied, ""},
        GroupCase{"intersection", ":car.grp:train.grp:", 0, {0, 0, 0, 0, 0, 0}, O::Applied, ""},
        // q1: 1;12;2;-;X;1 (by the path's file name, any case)
        GroupCase{"intersectionOfVotes", ":car.grp:first.grp:", 0, {1, 0, 0, 0, 0, 0}, O::Applied, ""},
        GroupCase{"unionOfVotes", ":train.grp:first.grp:", 1, {1, 1, 0, 1, 0, 1}, O::Applied, ""},
        // 1 is not 12.
        GroupCase{"exactValue", ":twelve.grp:", 1, {0, 1, 0, 0, 0, 0}, O::Applied, ""},
        // The list ends at its first empty item.
        GroupCase{"endsAtEmptyItem", ":car.grp::train.grp:", 1, {1, 0, 1, 0, 0, 0}, O::Applied, ""},
        GroupCase{"missingGroup", ":car.grp:bus.grp:", 1, {}, O::Missing, "Could not find group filter "},
        GroupCase{"missingFirstGroup", ":bus.grp:car.grp:", 0, {}, O::Missing, "Could not find group filter "},
        GroupCase{"groupOutsideFolder", ":../car.grp:", 0, {}, O::Missing, "Could not find group filter "},
        GroupCase{"missingVote", ":gone.grp:", 0, {}, O::Missing, "Could not find "},
        GroupCase{"voteOutsideFolder", ":away.grp:", 0, {}, O::Missing, "Could not find "},
        // Only OldQ9.tlx ran: no run of q9.tlx.
        GroupCase{"noRun", ":car.grp:nine.grp:", 1, {}, O::NoResults, "Could not find results for q9.tlx"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GroupFilter, KeypadsBeyondTheGroupsRunAreInNoGroup)
{
    // Starts at 1 throughout, the reverse of the test above, so keypads outside the group have to
    // be switched off. The run of q1 has six keypads, and 7 to 12 must end at 0.
    QList<qint16> included(12, 1);
    ASSERT_EQ(SelectEntryGroups(folder, QStringLiteral(":first.grp:"), 1, included).outcome, O::Applied);
    EXPECT_EQ(included, (QList<qint16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    // For the chart's reading: every position a results line can hold.
    const EntryKeypads all = SelectEntryKeypads(folder, QStringLiteral(":car.grp:"), 1);
    // The list has a fixed length and does not follow the run, which has nine keypads here.
    EXPECT_EQ(all.included.size(), formats::kMaxStrictKeypads + 1);
    EXPECT_EQ(all.included.mid(0, 10), (QList<qint16>{1, 0, 1, 0, 0, 0, 1, 0, 1, 0}));
    // Counts over the whole list: keypads 1, 3, 7 and 9 give the 4, so no position after the first
    // ten is set.
    EXPECT_EQ(all.included.count(qint16(1)), 4);
}

}  // namespace
