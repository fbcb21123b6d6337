// The legend of a drawn vote beside its earlier runs: the live series and each run by its
// meeting name, on the one drawing path of vote and reshow slides.
#include "formats/TlxFile.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "testing/TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::tallyout {
namespace {

// Keeps the entries in the order the chart gives them. The tests compare whole lists, so a changed
// order fails as surely as a changed text.
QStringList legendTexts(chart::TChart &c)
{
    QStringList texts;
    for (const auto &item : c.legendItems())
        texts << item.text;
    return texts;
}

TEST(ChartLegend, AVoteBesideItsEarlierRunNamesLiveVotesAndTheMeeting)
{
    // The samples are copied into a folder of the test's own, which goes when dir leaves scope.
    // The definition, the stored runs and the drawing all use this one folder.
    QTemporaryDir dir;
    const QString folder = dir.path();
    QDirIterator it(tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow"), QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        ASSERT_TRUE(QFile::copy(f, folder + QLatin1Char('/') + QFileInfo(f).fileName()));
    }
    SlideWork work;
    formats::TlxReadOptions read;
    read.readHistoric = true;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder + QStringLiteral("/q2.tlx"), work.Vote, read));
    // The count is set by hand beside the list, so the two must be kept in step: one here, one
    // source below. Of that source's texts, the legend is expected to show "Last year".
    work.Vote.HistoricCount = 1;
    work.Vote.Historic.Sources = {{QStringLiteral("lastyear.rec"), QStringLiteral("q2"), QStringLiteral("05/12/2025"),
        QStringLiteral("14:10:00"), QStringLiteral("Last year"), 12632256}};
    // The earlier meeting is not counted here: one stored run, yet two series once it is drawn
    // beside that run.
    const StoredRuns runs = ListStoredRuns(folder, work.Vote, QStringLiteral("q2.tlx"));
    ASSERT_EQ(runs.count(), 1);

    FormTChartDisplay window;
    window.resize(640, 480);
    window.setAnimationInterval(0);
    QStringList missing;
    ASSERT_TRUE(window.DrawResults(work, runs, 1, folder, &missing));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    chart::TChart &c = window.TChart(0);
    ASSERT_EQ(c.SeriesCount(), 2);
    EXPECT_TRUE(c.Legend().Visible());
    EXPECT_EQ(legendTexts(c), QStringList({QStringLiteral("Live Votes"), QStringLiteral("Last year")}));
    // A legend with more entries than it has names for is hidden.
    window.HideOverfullLegend(2);
    EXPECT_TRUE(c.Legend().Visible());
    // The limit itself is allowed: two entries against two names stayed visible above, two against
    // one are hidden.
    window.HideOverfullLegend(1);
    EXPECT_FALSE(c.Legend().Visible());
}

// The by-option view of a sequence vote names its iterations in its legend.
TEST(ChartLegend, TheByOptionViewNamesTheIterations)
{
    QTemporaryDir dir;
    SlideWork work;
    formats::TlxReadOptions read;
    ASSERT_TRUE(formats::ReadVoteDefinition(
        tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow/q1.tlx"), work.Vote, read));
    // The sample becomes a sequence vote in memory only. Its three iterations must match the three
    // records written below, and with the iteration texts cleared the legend is expected to number
    // them.
    work.Vote.VoteKind = formats::vote_kind::Sequence;
    work.Vote.VoteType = 2;
    work.Vote.SequenceIterations = 3;
    work.Vote.SequenceDisplay = 1;
    work.Vote.SequenceText.clear();
    QFile rec(dir.filePath(QStringLiteral("votes.rec")));
    ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
    // arg() fills both places of %1, so k = 2 writes "s.tlx;2of3" with the votes "1;2;2;".
    for (int k = 1; k <= 3; ++k)
        rec.write(QStringLiteral("\"s.tlx;%1of3\",4,3,\"1;2;%1;\",\"10:00:00\",\"04/03/2026\"\r\n").arg(k).toUtf8());
    // Closing flushes the buffered records, which must be on disk before the folder is listed.
    rec.close();
    const StoredRuns runs = ListStoredRuns(dir.path(), work.Vote, QStringLiteral("s.tlx"));
    // The three records, 1of3 to 3of3, count as one run.
    ASSERT_EQ(runs.count(), 1);
    FormTChartDisplay window;
    window.resize(640, 480);
    window.setAnimationInterval(0);
    QStringList messages;
    ASSERT_TRUE(window.DrawResults(work, runs, 1, dir.path(), &messages));
    // The by-option view is chart 1, so its presence is asserted before it is fetched.
    ASSERT_TRUE(window.hasChart(1));
    chart::TChart &byOption = window.TChart(1);
    EXPECT_TRUE(byOption.Legend().Visible());
    EXPECT_EQ(legendTexts(byOption),
        QStringList({QStringLiteral("Iteration 1"), QStringLiteral("Iteration 2"), QStringLiteral("Iteration 3")}));
}

}  // namespace
}  // namespace tallix::tallyout
