#include "common/Files.h"
#include "platform/system/Folders.h"
#include "testing/TestEnv.h"
#include "demo/DemoPicture.h"
#include "demo/DemoSession.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using tallix::demo::DemoOptions;
using tallix::demo::DemoSession;
using tallix::demo::VoteOutcome;

QString unquoted(const QString &field)
{
    return field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'))
        ? field.mid(1, field.size() - 2)
        : field;
}

DemoOptions headlessOptions(int keypads)
{
    DemoOptions o;
    o.keypads = keypads;
    // The sanitized pass hands its own build of the demo's programs.
    const QString sanitized = tallix::testing::overrideProgramFolder();
    o.programFolder = sanitized.isEmpty() ? tallix::testing::programFolder() : sanitized;
    o.sampleFolder = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo");
    o.installFolder = tallix::installFolder();  // the test's private one
    o.showGeometry = QRect(0, 0, 1024, 768);
    return o;
}

// The whole path offscreen, as `demo --headless` runs it: V on the voting slide, keypads through
// a Fleetwood receiver on a pseudo-terminal, the automatic close, the chart over the show.
class DemoEndToEnd : public ::testing::TestWithParam<int>
{
};

TEST_P(DemoEndToEnd, KeypadsThroughTheReceiverEndInTheResultsLineAndAChartOverTheSlide)
{
    const int keypads = GetParam();
    DemoSession session(headlessOptions(keypads));
    ASSERT_TRUE(session.start()) << session.error().toStdString();
    const VoteOutcome vote = session.runVote();
    ASSERT_TRUE(vote.ok()) << vote.error.toStdString();
    EXPECT_GE(vote.vToVotesCastMs, 0);
    EXPECT_GE(vote.lastKeyToChartMs, 0);

    // The picture: the chart window's box differs from the bare slide and holds the bars in the
    // sample definition's colours (red, green, blue, yellow), and the slide shows around it.
    const QList<QColor> bars{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};
    const auto found = tallix::demo::inspectChartOverSlide(vote.picture, vote.slide, vote.chartBox, bars);
    // Kept beside the test program for a person to look at.
    vote.picture.save(
        QCoreApplication::applicationDirPath() + QStringLiteral("/demo-e2e-%1.png").arg(keypads));
    EXPECT_FALSE(vote.chartBox.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), vote.picture.size()).contains(vote.chartBox.center()));
    EXPECT_GT(found.changedInBox, 0.1);
    EXPECT_LT(found.changedOutside, 0.05);
    const QVector<int> counts = session.plan().countPerAnswer();
    for (qsizetype a = 0; a < counts.size(); ++a) {
        if (counts.at(a) > 0) {
            EXPECT_TRUE(found.coloursFound.at(a)) << "no bar for answer " << a + 1;
        }
    }

    // votes.rec: the definition, answer count, keypad count, one entry per keypad, time, date.
    const QString line = session.resultsLine();
    const QStringList fields = line.split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << line.toStdString();
    EXPECT_EQ(
        unquoted(fields[0]), QDir(session.presentationFolder()).canonicalPath() + QStringLiteral("/q1.tlx"));
    EXPECT_EQ(fields[1], QStringLiteral("4"));
    EXPECT_EQ(fields[2], QString::number(keypads));
    QStringList entries = unquoted(fields[3]).split(QLatin1Char(';'));
    ASSERT_EQ(entries.takeLast(), QString());  // every entry ends in ";"
    ASSERT_EQ(entries.size(), keypads);
    for (int k = 1; k <= keypads; ++k)
        EXPECT_EQ(entries[k - 1], QString::number(session.plan().answerOf(k))) << "keypad " << k;
    EXPECT_FALSE(unquoted(fields[4]).isEmpty());
    EXPECT_TRUE(unquoted(fields[5]).contains(QString::number(QDate::currentDate().year())))
        << fields[5].toStdString();

    ASSERT_TRUE(session.endVote());
    EXPECT_EQ(session.resultWord(), QStringLiteral("Vote finished"));
}

// Votes in a row, as the benchmark runs them: each starts from the sample again (no earlier run
// of the vote to offer) and reaches its chart, with every stage of its road to the chart stamped.
TEST(DemoVotesInARow, EachStartsFromTheSampleAndEveryStageIsTimed)
{
    DemoSession session(headlessOptions(20));
    ASSERT_TRUE(session.start()) << session.error().toStdString();
    for (int v = 1; v <= 2; ++v) {
        const VoteOutcome vote = session.runVote();
        ASSERT_TRUE(vote.ok()) << "vote " << v << ": " << vote.error.toStdString();
        ASSERT_EQ(vote.stages.size(), tallix::demo::voteStages().size());
        for (const tallix::demo::StageTime &t : vote.stages)
            EXPECT_TRUE(t.found) << "vote " << v << " has no stamp of " << t.stage.toStdString();
        ASSERT_TRUE(session.endVote());
    }
    // The results file holds the second vote's line alone.
    const QString rec = tallix::readWholeFile(session.presentationFolder() + QStringLiteral("/votes.rec")).text;
    EXPECT_EQ(rec.count(QStringLiteral("\r\n")), 1) << rec.toStdString();
}

// One base block, and thirteen blocks (every Fleetwood block letter) on one port.
INSTANTIATE_TEST_SUITE_P(Audiences, DemoEndToEnd, ::testing::Values(50, 650),
    [](const auto &info) { return std::to_string(info.param) + "Keypads"; });

}  // namespace
