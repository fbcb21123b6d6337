// The special votes of a show run through slidehost, padhost and rirare: the sifter that starts
// a fresh run, the vote of an item added after the run had finished, and the balance.
#include "rirare/results/BalancePairs.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/DeskTwin.h"
#include "vote/tests/SuiteProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>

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
// the vote before (a key while no chart shows does nothing). A key the vote does not allow may
// be pressed before each answer. Key and presses go again only while no batch holding the answer
// has come and taken() (the vote's line written) does not hold: once the vote has its answers,
// the key would answer its own chart and the presses fall into the next vote.
bool answerVote(vote::testing::ControllerLink &link, qint64 window, const QString &chartKey, int answer,
    const std::function<bool()> &taken, int refused = 0)
{
    // The batch of the vote before may still be on its way to this link, and would read as this
    // vote's: it comes before the answer to a request and is let in before the texts are cleared.
    link.link.linkRequest();
    QCoreApplication::processEvents();
    link.texts.clear();
    const QString fragment = QStringLiteral("[3;%1]").arg(answer);
    const auto sent = [&] { return link.batchSent(fragment) || taken(); };
    // Presses go again only when the controller took none for a while: one sent again just as
    // the vote ends falls into the next vote (a balance run starts the next pair at once).
    return waitUntil(
               [&] {
                   if (sent())
                       return true;
                   if (!chartKey.isEmpty())
                       desk::sendKeys(window, chartKey);
                   if (refused != 0)
                       link.link.linkExecute(QStringLiteral("fakevotes=1,3,%1").arg(refused));
                   link.link.linkExecute(QStringLiteral("fakevotes=1,3,%1").arg(answer));
                   return waitUntil(sent, chartKey.isEmpty() ? 5000 : 500, 20);
               },
               60000,
               10)
        && waitUntil([&] { return link.batchApplied(fragment) || taken(); }, 60000, 20);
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
        ASSERT_TRUE(answerVote(link, sifter->handle, key, sift[v].answer, [&] { return voteNames(votes).size() > v; }))
            << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > v; }, 30000, 50)) << "vote " << v;
        key = QLatin1String(sift[v].keyAfter);
    }
    // The last chart answered, the sift ends and the list comes back before any polling.
    ASSERT_TRUE(tallix::testing::repeatUntil([&] { desk::sendKeys(sifter->handle, key); },
        [] {
            const std::optional<desk::WindowInfo> still = desk::findWindowExact(kSifterTitle);
            return !still || !still->visible;
        },
        60000,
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
        ASSERT_TRUE(answerVote(link, 0, QString(), 3, [&] { return voteNames(votes).size() > 6 + v; })) << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > 6 + v; }, 30000, 50)) << "vote " << v;
    }
    // The show run ends the program once the run has finished and its average graph, shown at
    // the end of the run the dialog started, is closed.
    ASSERT_TRUE(testing::finishShowRun(r.rirare));
    EXPECT_EQ(voteNames(votes).mid(6), (QStringList{"6C1", "6C2"}));
}

// The vote options of the pair under way, opened by the presenter's key on the counter: the
// choice made with the keys in a copy of the dialog that takes the same keys. Row -1 goes back
// one pair, else "Go to..." that row of the list of the pairs voted so far. Empty when done, else
// what failed.
QString choosePair(qint64 program, int votedPairs, int current, int row)
{
    std::optional<desk::WindowInfo> counter;
    if (!waitUntil([&] { return (counter = desk::findWindowExact(QStringLiteral("Voting..."))) && counter->visible; },
            30000, 20))
        return QStringLiteral("no counter");
    const auto dialog = [&]() -> std::optional<desk::WindowInfo> {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.title == QLatin1String("tallix matrix") && w.owned && w.visible && w.pid == program)
                return w;
        return std::nullopt;
    };
    std::optional<desk::WindowInfo> options;
    if (!waitUntil(
            [&] {
                if ((options = dialog()))
                    return true;
                desk::sendKeys(counter->handle, QStringLiteral("p"));
                return waitUntil([&] { return (options = dialog()).has_value(); }, 500, 20);
            },
            30000, 10))
        return QStringLiteral("no options dialog");

    RirareProcess process = testing::twoAssessmentProcess(QStringLiteral("/tmp/"));
    VoteRun run;
    xyVoteQuitOptions twin(process, run);
    twin.setBalancePairs(QStringList(votedPairs, QStringLiteral("A v B")), current);
    twin.show();
    twin.activateWindow();
    QCoreApplication::processEvents();
    const auto press = [&](const QString &keys) { return tallix::testing::pressBoth(&twin, options->handle, keys); };
    const int choice = row < 0 ? xyVoteQuitOptions::GoBackOne : xyVoteQuitOptions::GoTo;
    // Tab reaches the choices, the arrows move between them and Space takes one.
    QRadioButton *target = twin.Option1(choice);
    for (int n = 0; n < 20 && !qobject_cast<QRadioButton *>(twin.focusWidget()); ++n)
        press(QStringLiteral("{TAB}"));
    if (!qobject_cast<QRadioButton *>(twin.focusWidget()))
        return QStringLiteral("the choices not reached");
    for (const QString &arrow : {QStringLiteral("{UP}"), QStringLiteral("{DOWN}")})
        for (int n = 0; n < 7 && twin.focusWidget() != target; ++n)
            press(arrow);
    if (twin.focusWidget() == target && !target->isChecked())
        press(QStringLiteral(" "));
    if (!twin.Option1(choice)->isChecked())
        return QStringLiteral("the choice not taken");
    if (row >= 0) {
        if (!tallix::testing::tabToBoth(&twin, options->handle, twin.List1()) || !press(QStringLiteral("{HOME}")))
            return QStringLiteral("the pair list not reached");
        for (int n = 0; n < row; ++n)
            press(QStringLiteral("{DOWN}"));
        if (twin.List1()->currentRow() != row)
            return QStringLiteral("the pair not chosen");
    }
    if (!press(QStringLiteral("{ENTER}")) || !waitUntil([&] { return !dialog(); }, 30000, 20))
        return QStringLiteral("the options dialog stayed");
    return QString();
}

// A show run whose first assessment is a balance: the four items' six pairs are voted with the
// balance keys through the controller, which drops the keys outside the scale; the presenter
// goes back one pair at the third and to the first from the fifth; the results come up with
// the scores of each pair's newest line; then the second assessment, and the program ends.
TEST(RirareSpecialVotes, AShowRunVotesTheBalancePairsThenTheNextAssessment)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    {
        RirareProcess p = testing::balanceFirstProcess(r.file(QString()));
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    }
    ASSERT_TRUE(testing::RirareSuite::startShow());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));

    // The keypads press 2, outside the balance's one row (1, 3), then 3.
    const auto answer = [&](int lines) {
        return answerVote(link, 0, QString(), 3, [&] { return voteNames(votes).size() >= lines; }, 2)
            && waitUntil([&] { return voteNames(votes).size() >= lines; }, 30000, 50);
    };
    ASSERT_TRUE(answer(1) && answer(2));
    ASSERT_EQ(choosePair(r.rirare.processId(), 2, 2, -1), QString());
    for (int n = 3; n <= 5; ++n)
        ASSERT_TRUE(answer(n)) << n;
    ASSERT_EQ(choosePair(r.rirare.processId(), 4, 4, 0), QString());
    for (int n = 6; n <= 8; ++n)
        ASSERT_TRUE(answer(n)) << n;
    const QStringList names = voteNames(votes);
    EXPECT_EQ(names,
        (QStringList{"PCA000P001C0", "PCA000P002C0", "PCA000P002C0", "PCA001P002C0", "PCA000P003C0", "PCA000P001C0",
            "PCA001P003C0", "PCA002P003C0"}));

    // The results wait for the presenter's space key.
    ASSERT_TRUE(testing::leaveBalanceResults());
    for (int v = 0; v < 4; ++v) {
        ASSERT_TRUE(answerVote(link, 0, QString(), 3, [&] { return voteNames(votes).size() > 8 + v; })) << "vote " << v;
        ASSERT_TRUE(waitUntil([&] { return voteNames(votes).size() > 8 + v; }, 30000, 50)) << "vote " << v;
    }
    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));
    EXPECT_EQ(voteNames(votes).mid(8), (QStringList{"1C2", "2C2", "3C2", "4C2"}));

    // Every keypad's 3 is kept (stored as 1 when the higher item was shown first); the scores
    // take the newest line of each pair: 3 points for its chosen item, of at most 3 x 3.
    const QStringList lines = readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QMap<QString, QString> newest;
    for (const QString &line : lines.mid(0, 8)) {
        const QString keys = line.section(QLatin1Char(','), 3, 3).remove(QLatin1Char('"'));
        EXPECT_TRUE(keys == QLatin1String("3;3;3;") || keys == QLatin1String("1;1;1;")) << line.toStdString();
        newest[line.section(QLatin1Char(','), 0, 0).section(QStringLiteral("PCA"), 1)] = keys;
    }
    ASSERT_EQ(newest.size(), 6);
    std::array<double, 4> points{};
    for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
        const int lower = it.key().left(3).toInt();
        const int higher = it.key().mid(4, 3).toInt();
        points[size_t(it.value().startsWith(QLatin1Char('3')) ? higher : lower)] += 3;
    }
    RirareProcess voted;
    ASSERT_EQ(loadProcessFile(voted, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
    ASSERT_EQ(voted.items.size(), 4);
    voted.processPath = r.file(QStringLiteral("risks.mtx"));
    VoteData data;
    data.votesFileFolder = r.file(QString());
    data.keypadCount = 3;
    data.SizeKeypadArrays();
    Workshop workshop{voted, data, {}};
    buildBalancePairs(workshop, false);
    ASSERT_TRUE(LoadPCADATA(workshop, 0));
    for (const RiskItem &item : voted.items) {
        SCOPED_TRACE(item.identifierIndex);
        EXPECT_NEAR(item.savedAverage[0], points[size_t(item.identifierIndex)] / 9 * 100, 0.01);
    }
}

}  // namespace
}  // namespace tallix::rirare
