// The special votes of a show run through slidehost, padhost and rirare: the sifter that starts
// a fresh run, and the vote of an item added after the run had finished.
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::listWindow;
using testing::RirareSuite;
using testing::showRunning;
using testing::voteNames;

const QString kSifterTitle = QStringLiteral("tallix matrix sifter/sorter");

// Five items on two assessments; a fresh run sifts them first, with a chart after each vote.
RirareProcess fiveItemProcess(const QString &folder)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    const char *more[] = {"Flood in basement", "Power cut"};
    for (qint16 i = 3; i < 5; ++i) {
        RiskItem item = p.items.at(0);
        item.text = QLatin1String(more[i - 3]);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        p.items.append(item);
    }
    p.sifterSettings = {1, 1, 1};
    return p;
}

// The keypads all give the answer once the vote runs; until then the key answers the chart of
// the vote before (a key while no chart shows does nothing).
bool answerVote(vote::testing::ControllerLink &link, qint64 window, const QString &chartKey, int answer)
{
    link.texts.clear();
    const QString fragment = QStringLiteral("[3;%1]").arg(answer);
    return waitUntil(
        [&] {
            if (link.batchApplied(fragment))
                return true;
            if (!chartKey.isEmpty())
                desk::sendKeys(window, chartKey);
            link.link.linkExecute(QStringLiteral("fakevotes=1,3,%1").arg(answer));
            return waitUntil([&] { return link.batchApplied(fragment); }, 500, 20);
        },
        60000,
        10);
}

TEST(RirareSpecialVotes, TheSifterDropsRejectedItemsAndANewItemVoteVotesOnlyTheNewItem)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    {
        RirareProcess p = fiveItemProcess(r.file(QString()));
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    }
    ASSERT_TRUE(testing::RirareSuite::startShow());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    std::optional<desk::WindowInfo> sifter;
    ASSERT_TRUE(waitUntil([&] { return (sifter = desk::findWindowExact(kSifterTitle)).has_value(); }, 60000, 50));

    // Items 2 and 4 are rejected; item 3, rejected at first, is voted again with "r" on its chart.
    const struct
    {
        int answer;
        const char *keyAfter;
    } sift[] = {{1, "n"}, {2, "n"}, {2, "r"}, {1, "n"}, {2, "n"}, {1, "n"}};
    QString key;
    for (int v = 0; v < 6; ++v) {
        ASSERT_TRUE(answerVote(link, sifter->handle, key, sift[v].answer)) << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > v; }, 30000, 50)) << "vote " << v;
        key = QLatin1String(sift[v].keyAfter);
    }
    // The last chart answered, the sift ends and the list comes back before any polling.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(sifter->handle, key);
            const std::optional<desk::WindowInfo> still = desk::findWindowExact(kSifterTitle);
            return !still || !still->visible;
        },
        30000,
        200));
    EXPECT_EQ(voteNames(votes), (QStringList{"1C10", "2C10", "3C10", "3C10", "4C10", "5C10"}));
    for (const QString &line : readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_EQ(line.section(QLatin1Char(','), 1, 2), QStringLiteral("2,3")) << line.toStdString();
    // No vote's settings copy is left behind.
    EXPECT_EQ(QDir(r.file(QString())).entryList({QStringLiteral("*C10*")}, QDir::Files), QStringList());

    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 30000, 50));
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));
    RirareProcess sifted;
    ASSERT_EQ(loadProcessFile(sifted, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
    ASSERT_EQ(sifted.items.size(), 5);
    for (const RiskItem &item : sifted.items) {
        SCOPED_TRACE(item.itemNumber);
        const bool kept = item.itemNumber != 2 && item.itemNumber != 4;
        EXPECT_EQ(item.selectedForVoting, kept);
        // The file keeps the nine assessments' marks.
        for (int a = 0; a < 9; ++a)
            EXPECT_EQ(item.voteOnAssessment[size_t(a)], kept) << a;
    }

    // The kept items were voted on both assessments and the run finished; then item 6 was added.
    RirareProcess p = sifted;
    p.resultsFolder = r.file(QString());
    p.processPath = r.file(QStringLiteral("risks.mtx"));
    testing::addNewItem(p, 5, QStringLiteral("Supplier insolvency"));
    for (qsizetype i = 0; i < 5; ++i)
        for (int a = 0; a < 2; ++a)
            p.items[i].votedOnAssessment[size_t(a)] = true;
    p.sifterSettings[2] = 0;
    // The new item's run ends without the end-of-run graphs.
    p.showAveragesAtEnd = 0;
    p.run.progressLogPending = true;
    p.run.processFinished = true;
    LogPosition at;
    at.finished = true;
    ASSERT_TRUE(writeProgressLog(p, logPathOf(p.processPath), at).ok);
    const FileResult saved = saveProcessFile(p, p.processPath, ReferenceSize());
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();

    // The start finds the run finished with a new item and offers it: OK on the first assessment,
    // and the one new item is the start item without a question.
    ASSERT_TRUE(showRunning());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    const QString newItemsTitle = QStringLiteral("Vote new items from...");
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(newItemsTitle).has_value(); }, 60000, 50));
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::findWindowExact(newItemsTitle);
            if (w && w->visible)
                desk::sendKeys(w->handle, QStringLiteral("{ENTER}"));
            return waitUntil([&] {
                const std::optional<desk::WindowInfo> now = desk::findWindowExact(newItemsTitle);
                return !now || !now->visible;
            }, 500, 20);
        },
        30000,
        10));
    for (int v = 0; v < 2; ++v) {
        ASSERT_TRUE(answerVote(link, 0, QString(), 3)) << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > 6 + v; }, 30000, 50)) << "vote " << v;
    }
    // The show run ends the program once the run has finished and its average graph is closed.
    ASSERT_TRUE(testing::finishShowRun(r.rirare));
    EXPECT_EQ(voteNames(votes).mid(6), (QStringList{"6C1", "6C2"}));
}

// A show run whose first assessment is a balance: the three items' pairs are voted with the
// balance keys through the controller, then the second assessment, and the program ends.
TEST(RirareSpecialVotes, AShowRunVotesTheBalancePairsThenTheNextAssessment)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    {
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        p.screens[0].voteKind = 3;
        p.screens[0].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        p.showAveragesAfter.fill(0);
        p.showRirareAfter.fill(0);
        p.showAveragesAtEnd = 0;
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    }
    ASSERT_TRUE(testing::RirareSuite::startShow());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));

    // The keypads answer 3, a key of the balance and an option of the second assessment.
    for (int v = 0; v < 6; ++v) {
        ASSERT_TRUE(answerVote(link, 0, QString(), 3)) << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > v; }, 30000, 50)) << "vote " << v;
    }
    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));
    const QStringList names = voteNames(votes);
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names.mid(0, 3), (QStringList{"PCA000P001C0", "PCA000P002C0", "PCA001P002C0"}));
    EXPECT_EQ(names.mid(3), (QStringList{"1C2", "2C2", "3C2"}));
    for (const QString &line : readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(0, 3))
        EXPECT_EQ(line.section(QLatin1Char(','), 3, 3).count(QLatin1Char(';')), 3) << line.toStdString();
}

}  // namespace
}  // namespace tallix::rirare
