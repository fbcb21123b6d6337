// The special votes of the program: the sifter, the revote a graph window asks for and the vote
// of new items, with the controller's simulated keypads.
#include "platform/chart/TChart.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

template<typename W>
W *shownWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return static_cast<W *>(w);
    return nullptr;
}

xyVoteRevote *revoteWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("xyVoteRevote") && w->isVisible())
            return static_cast<xyVoteRevote *>(w);
    return nullptr;
}

// The program in set-up over slidehost, with the controller's three simulated keypads.
class RirareSpecialVote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::prepareShowRun());
        rirare.exitProgram = [](int) {};
    }
    // Presses sent from a timer's tick: sent once the tick is over, by a timer of their own. A
    // command sent in the tick waits for its answer, and a vote that starts in that wait (a
    // revote after a key on a chart) would wait in vain for the votes of the very tick under it.
    void press(const QString &command)
    {
        QTimer::singleShot(0, &link.link, [this, command] { link.link.linkExecute(command); });
    }
    // The process saved as risks.mtx, the link to the controller opened and the program started.
    void start(RirareProcess process)
    {
        ASSERT_TRUE(saveProcessFile(process, process.processPath, ReferenceSize()).ok);
        ASSERT_TRUE(link.open());
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
    }

    testing::RirareSuite r;
    vote::testing::ControllerLink link;
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
};

// Item B revoted on the second assessment: its chart shows after the vote, "r" on it votes once
// more, another key ends the revote. Each vote appends its line; no settings file stays.
TEST_F(RirareSpecialVote, AnItemIsVotedAgainOnAnAssessmentAndOnceMoreOnR)
{
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
    p.screens[1].graphType = 3;
    p.showBarGraph = 1;
    start(p);
    ASSERT_TRUE(rirare.listWindow());

    // The presenter answers each chart with the next key; the keypads answer 2 while a vote runs.
    QStringList keys{QStringLiteral("r"), QStringLiteral("n")};
    int charts = 0;
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        xyVoteRevote *window = revoteWindow();
        if (window && window->img_chart()->isVisible()) {
            ++charts;
            if (!keys.isEmpty())
                QTest::keyClicks(window, keys.takeFirst());
            return;
        }
        press(QStringLiteral("fakevotes=1,3,2"));
    });
    presenter.start(100);
    rirare.revoteListItem(QStringLiteral("B: Fire in store"), 2, 2);
    presenter.stop();

    EXPECT_EQ(charts, 2);
    EXPECT_TRUE(keys.isEmpty());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    EXPECT_EQ(testing::voteNames(votes), (QStringList{"2C2", "2C2"}));
    for (const QString &line : readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_EQ(line.section(QLatin1Char(','), 3, 3), QStringLiteral("\"2;2;2;\"")) << line.toStdString();
    EXPECT_EQ(QDir(r.file(QString())).entryList({QStringLiteral("*2C2*")}, QDir::Files), QStringList());
    EXPECT_FALSE(revoteWindow());

    // An entry that names no item revotes nothing.
    rirare.revoteListItem(QStringLiteral("Q: Gone"), 1, 9);
    EXPECT_EQ(testing::voteNames(votes).size(), 2);
    rirare.CloseRirare(false, false, false);
}

// The list's "Sifter/Sorter" without charts: each selected item is put to the yes/no vote in
// turn, the rejected one is dropped on every assessment, and the list comes back at the end.
TEST_F(RirareSpecialVote, TheListsSifterVotesEachSelectedItemAndDropsTheRejectedOne)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3}));
    ASSERT_TRUE(r.startEditing());
    RirareProcess sifted = testing::twoAssessmentProcess(r.file(QString()));
    sifted.sifterSettings = {1, 0, 0};
    start(sifted);
    ASSERT_TRUE(rirare.listWindow());
    auto *button = rirare.listWindow()->findChild<QPushButton *>(QStringLiteral("cmd_Sifter"));
    ASSERT_TRUE(button);

    // The keypads answer Yes, No, Yes: each item's answer while the sifter stands on it (a vote
    // counted by the lines written could still take the answer of the vote before).
    const QString votes = r.file(QStringLiteral("votes.rec"));
    const int answers[] = {1, 2, 1};
    QTimer keypads;
    QObject::connect(&keypads, &QTimer::timeout, [&] {
        const sifter *on = rirare.sifterWindow();
        if (on && on->sifting() && on->pointer() >= 0 && on->pointer() < 3)
            press(QStringLiteral("fakevotes=1,3,%1").arg(answers[on->pointer()]));
    });
    keypads.start(100);
    button->click();
    keypads.stop();

    EXPECT_EQ(testing::voteNames(votes), (QStringList{"1C10", "2C10", "3C10"}));
    const QList<RiskItem> &items = rirare.process().items;
    ASSERT_EQ(items.size(), 3);
    for (const RiskItem &item : items) {
        SCOPED_TRACE(item.itemNumber);
        const bool kept = item.itemNumber != 2;
        EXPECT_EQ(item.selectedForVoting, kept);
        EXPECT_EQ(item.voteOnAssessment[0], kept);
        EXPECT_EQ(item.voteOnAssessment[9], kept);
    }
    ASSERT_TRUE(rirare.sifterWindow());
    EXPECT_FALSE(rirare.sifterWindow()->isVisible());
    EXPECT_TRUE(rirare.listWindow()->isVisible());
    EXPECT_EQ(QDir(r.file(QString())).entryList({QStringLiteral("*C10*")}, QDir::Files), QStringList());
    rirare.CloseRirare(false, false, false);
}

// A vote of new items from a graph window while the workshop stood at item B of the second
// assessment: item D is voted on both assessments, and the next start of the run continues at B
// there, whatever the progress log the new-item run wrote says.
TEST_F(RirareSpecialVote, TheRunAfterAVoteOfNewItemsContinuesWhereTheWorkshopStood)
{
    ASSERT_TRUE(r.startEditing());
    RirareProcess added = testing::twoAssessmentProcess(r.file(QString()));
    testing::addNewItem(added, 3, QStringLiteral("Supplier insolvency"));
    start(added);
    ASSERT_TRUE(rirare.listWindow());
    RirareProcess &p = rirare.process();
    ASSERT_EQ(p.items.size(), 4);
    p.items[0].votedOnAssessment.fill(true);
    p.items[1].votedOnAssessment[0] = true;
    p.items[2].votedOnAssessment[0] = true;
    p.run.currentItem = 1;
    p.run.currentAssessment = 2;

    // The presenter confirms the first assessment and closes the average graph at the run's end;
    // the keypads answer 1 while a vote runs.
    int confirmed = 0;
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("xyVoteAverageGraph") && w->isVisible()) {
                w->close();
                return;
            }
            if (w->objectName() == QLatin1String("newItemsForm") && w->isVisible()) {
                ++confirmed;
                // Clicked once this tick is over: the run it starts waits for this timer's votes.
                QTimer::singleShot(0, w->findChild<QPushButton *>(QStringLiteral("cmd_VoteNew_0")), &QPushButton::click);
                return;
            }
        }
        press(QStringLiteral("fakevotes=1,3,1"));
    });
    presenter.start(100);
    rirare.voteNewItems(false, nullptr);
    const QString votes = r.file(QStringLiteral("votes.rec"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(testing::voteNames(votes), (QStringList{"4C1", "4C2"}));

    // AutoStart: the run goes on at B on the second assessment.
    rirare.listWindow()->findChild<QPushButton *>(QStringLiteral("cmd_AutoStart"))->click();
    EXPECT_TRUE(waitUntil([&] { return testing::voteNames(votes).size() >= 4; }, 60000, 20));
    presenter.stop();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(testing::voteNames(votes), (QStringList{"4C1", "4C2", "2C2", "3C2"}));
    rirare.CloseRirare(false, false, false);
}

// A run over an ordinary and a balance assessment: after the three items' votes the three pairs
// are voted through the run window's counter with the balance keys, each pair's line appended,
// and every selected item is marked voted on the balance assessment. By item list and by
// assessment alike.
class RirareBalanceRun : public RirareSpecialVote, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RirareBalanceRun, TheRunVotesEveryPairOfABalanceAssessment)
{
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
    p.runByAssessment = GetParam() ? 1 : 0;
    p.screens[1].voteKind = VoteKind::Balance;
    p.screens[1].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    p.showAveragesAfter.fill(0);
    p.showRirareAfter.fill(0);
    start(p);
    ASSERT_TRUE(rirare.listWindow());

    // The keypads answer 3: an option of the first assessment and a key of the balance.
    const QString votes = r.file(QStringLiteral("votes.rec"));
    // The average graph of the first assessment and the balance results of the second, at the
    // end of the run, wait for the presenter, who closes the one and leaves the other.
    int averageGraphs = 0;
    int balanceResults = 0;
    // The results shown and answered: a showing counts once, however many presses it takes.
    QPointer<xyVoteBalance> answered;
    QTimer keypads;
    QObject::connect(&keypads, &QTimer::timeout, [&] {
        if (answered && !(answered->isVisible() && answered->chart().isVisible()))
            answered = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("xyVoteAverageGraph") && w->isVisible()) {
                ++averageGraphs;
                w->close();
                return;
            }
            auto *balance = qobject_cast<xyVoteBalance *>(w);
            if (balance && balance->isVisible() && balance->chart().isVisible() && averageGraphs > 0) {
                if (balance != answered) {
                    ++balanceResults;
                    answered = balance;
                }
                QTest::keyClick(balance, Qt::Key_Space);
                return;
            }
        }
        press(QStringLiteral("fakevotes=1,3,3"));
    });
    keypads.start(100);
    rirare.listWindow()->findChild<QPushButton *>(QStringLiteral("cmd_AutoStart"))->click();
    const auto balanced = [&] {
        for (const RiskItem &item : rirare.process().items)
            if (!item.votedOnAssessment[1])
                return false;
        return true;
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            return testing::voteNames(votes).size() >= 6 && balanced() && averageGraphs > 0 && balanceResults > 0
                && !(std::as_const(rirare).runWindow() && std::as_const(rirare).runWindow()->isVisible());
        },
        120000, 20));
    keypads.stop();

    const QStringList lines = readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(testing::voteNames(votes).mid(0, 3), (QStringList{"1C1", "2C1", "3C1"}));
    QStringList pairs;
    for (const QString &line : lines.mid(3)) {
        const QString name = line.section(QLatin1Char(','), 0, 0).toUpper();
        pairs << name.section(QStringLiteral("RISKS.MTX"), 1).remove(QLatin1Char('"'));
        // Every keypad's answer is kept.
        EXPECT_EQ(line.section(QLatin1Char(','), 3, 3).count(QLatin1Char(';')), 3) << line.toStdString();
    }
    EXPECT_EQ(pairs.size(), 3);
    for (const QString &pair : pairs)
        EXPECT_TRUE(pair.startsWith(QStringLiteral("PCA")) && pair.endsWith(QStringLiteral("C1"))) << pair.toStdString();
    EXPECT_EQ(rirare.voteRun().voteMode, 0);
    EXPECT_EQ(averageGraphs, 1);
    EXPECT_EQ(balanceResults, 1);
    rirare.CloseRirare(false, false, false);
}

INSTANTIATE_TEST_SUITE_P(ByItemAndByAssessment, RirareBalanceRun, ::testing::Bool());

// "List Editor" of the balance results puts the run window's item list in their place: what is
// ticked there is what the next balance votes on; Return saves the process and brings the
// results back.
TEST_F(RirareSpecialVote, TheBalanceListEditorEditsTheSelectionAndReturnsToTheResults)
{
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
    p.screens[1].voteKind = VoteKind::Balance;
    start(p);
    ASSERT_TRUE(rirare.listWindow());
    ASSERT_TRUE(formRegistry().open(Form::Balance, rirare.listWindow(), {{QStringLiteral("assessmentIndex"), 1}}));
    auto *balance = shownWindow<xyVoteBalance>("xyVoteBalance");
    ASSERT_TRUE(balance);
    balance->showList();
    ASSERT_TRUE(balance->cmd_ShowFullList()->isVisible());
    balance->cmd_ShowFullList()->click();

    auto *run = shownWindow<xyVoteRuntime>("xyVoteRuntime");
    ASSERT_TRUE(run);
    EXPECT_FALSE(balance->isVisible());
    ASSERT_TRUE(run->List1()->isVisible());
    ASSERT_EQ(run->List1()->count(), 3);
    ASSERT_TRUE(run->Cmd_Return()->isVisible());
    EXPECT_FALSE(run->CommandCancel()->isVisible());
    EXPECT_EQ(run->Cmd_Return()->pos(), run->CommandCancel()->pos());
    run->List1()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(rirare.process().items[2].selectedForVoting);

    ASSERT_TRUE(QFile::remove(p.processPath));
    QTest::keyClick(run, Qt::Key_Escape);  // as Return
    EXPECT_FALSE(run->isVisible());
    EXPECT_FALSE(run->Cmd_Return()->isVisible());
    ASSERT_TRUE(balance->isVisible());
    RirareProcess saved;
    ASSERT_EQ(loadProcessFile(saved, p.processPath, {}), LoadResult::Loaded);
    EXPECT_FALSE(saved.items[2].selectedForVoting);
    EXPECT_TRUE(saved.items[1].selectedForVoting);
    balance->close();
    rirare.CloseRirare(false, false, false);
}

// Items A to D on one balance assessment, the stored pairs each voted for its lower item; the
// program started and the balance results open.
class RirareBalanceResults : public RirareSpecialVote
{
protected:
    void openResults(std::initializer_list<const char *> storedPairs, bool newItemD, bool byAssessment = false)
    {
        ASSERT_TRUE(r.startEditing());
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        p.runByAssessment = byAssessment ? 1 : 0;
        p.assessments[1].active = false;
        p.screens[0].voteKind = VoteKind::Balance;
        p.showAveragesAfter.fill(0);
        p.showRirareAfter.fill(0);
        p.showAveragesAtEnd = 0;
        testing::addNewItem(p, 3, QStringLiteral("Supplier insolvency"));
        p.items.last().isNew = newItemD;
        QString before;
        for (const char *pair : storedPairs)
            before += QStringLiteral("\"%1%2\",2,3,\"1;1;1;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                          .arg(p.processPath, QLatin1String(pair));
        ASSERT_TRUE(writeWholeFile(votes, before).ok);
        start(p);
        ASSERT_TRUE(rirare.listWindow());
        ASSERT_TRUE(formRegistry().open(Form::Balance, rirare.listWindow(), {{QStringLiteral("assessmentIndex"), 0}}));
        balance = shownWindow<xyVoteBalance>("xyVoteBalance");
        ASSERT_TRUE(balance);
        balance->showList();
        ASSERT_EQ(balance->List1()->count(), 4);
    }
    float points(int identifier) const { return balance->scores().records.value(identifier).points; }

    const QString votes = r.file(QStringLiteral("votes.rec"));
    xyVoteBalance *balance = nullptr;
};

// "Vote New" of the balance results: item D, added after the first three items' pairs were
// voted, is paired with every earlier item, each pair voted through the controller, and the
// results show the new scores. Whether the process runs by item list or by assessment.
class RirareBalanceVoteNew : public RirareBalanceResults, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RirareBalanceVoteNew, PairsTheNewItemWithEveryEarlierOne)
{
    ASSERT_NO_FATAL_FAILURE(openResults({"PCA000P001C0", "PCA000P002C0", "PCA001P002C0"}, true, GetParam()));

    // The presenter votes the new items from the first; the keypads answer 3 while a pair runs.
    int confirmed = 0;
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        if (auto *form = shownWindow<QWidget>("newItemsForm")) {
            ++confirmed;
            QTimer::singleShot(0, form->findChild<QPushButton *>(QStringLiteral("cmd_VoteNew_0")), &QPushButton::click);
            return;
        }
        press(QStringLiteral("fakevotes=1,3,3"));
    });
    presenter.start(100);
    balance->cmd_VoteNew()->click();
    presenter.stop();

    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(testing::voteNames(votes).mid(3), (QStringList{"PCA000P003C0", "PCA001P003C0", "PCA002P003C0"}));
    ASSERT_TRUE(balance->isVisible());
    float all = 0;
    for (const BalanceScore &record : balance->scores().records)
        all += record.points;
    EXPECT_EQ(all, 18) << "three keypads in each of six pairs";
    for (const RiskItem &item : rirare.process().items)
        EXPECT_TRUE(item.votedOnAssessment[0]) << item.itemNumber;
    balance->close();
    rirare.CloseRirare(false, false, false);
}

INSTANTIATE_TEST_SUITE_P(ByItemAndByAssessment, RirareBalanceVoteNew, ::testing::Bool());

// From the balance results: item A revoted against B and D through the controller appends two
// lines, whose keys now decide those pairs; then the cutter's RIGHT entry on the third bar
// leaves exactly the first two items out of the next balance.
TEST_F(RirareBalanceResults, RevoteOfTwoItemsAndTheCutter)
{
    ASSERT_NO_FATAL_FAILURE(openResults(
        {"PCA000P001C0", "PCA000P002C0", "PCA001P002C0", "PCA000P003C0", "PCA001P003C0", "PCA002P003C0"}, false));
    EXPECT_EQ(points(0), 9);
    EXPECT_EQ(points(1), 6);

    balance->List1()->setCurrentRow(0);
    ASSERT_EQ(balance->revoteItem(), 0);
    // The keypads press 3: the item shown second, B and D (a pair voted before shows its lower
    // item first).
    QTimer keypads;
    QObject::connect(&keypads, &QTimer::timeout, [&] { press(QStringLiteral("fakevotes=1,3,3")); });
    keypads.start(100);
    balance->RevotePCAItems(false, {1, 3});
    keypads.stop();
    const QStringList lines = readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(testing::voteNames(votes).mid(6), (QStringList{"PCA000P001C0", "PCA000P003C0"}));
    for (const QString &line : lines.mid(6))
        EXPECT_EQ(line.section(QLatin1Char(','), 3, 3), QStringLiteral("\"3;3;3;\"")) << line.toStdString();
    EXPECT_EQ(points(0), 3) << "A keeps only its win over C";
    EXPECT_EQ(points(1), 9);
    EXPECT_EQ(points(3), 3);
    ASSERT_TRUE(balance->isVisible());
    EXPECT_TRUE(balance->List1()->isVisible()) << "the list comes back";

    balance->barClicked(2);
    balance->prepareCutterMenu();
    balance->menuCutterItem_Click(1);
    QStringList selected;
    for (const RiskItem &item : rirare.process().items)
        if (item.selectedForVoting)
            selected << item.identifierLetter;
    EXPECT_EQ(selected, (QStringList{"C", "D"}));
    balance->close();
    rirare.CloseRirare(false, false, false);
}

// The vote options of a balance pair offer its pairs: "Go to..." names the pair and leaves the
// run's position alone; "Go back one" is there from the second pair on.
TEST(RirareBalanceOptions, GoToAndGoBackChooseAPairOfTheBalance)
{
    RirareProcess process = testing::twoAssessmentProcess(QStringLiteral("/tmp/"));
    process.run.currentItem = 1;
    process.run.currentAssessment = 2;
    VoteRun run;
    run.voteContext = 1;
    const QStringList pairs{QStringLiteral("A v B"), QStringLiteral("A v C"), QStringLiteral("B v C")};
    {
        xyVoteQuitOptions options(process, run);
        options.setBalancePairs(pairs, 0);
        EXPECT_FALSE(options.Option1(xyVoteQuitOptions::GoBackOne)->isEnabled());
        EXPECT_TRUE(options.Option1(xyVoteQuitOptions::GoTo)->isEnabled());
        EXPECT_FALSE(options.List2()->isVisibleTo(&options));
        options.Option1(xyVoteQuitOptions::GoTo)->setChecked(true);
        options.List1()->setCurrentRow(2);
        options.Command1_Click();
        EXPECT_EQ(options.choice(), xyVoteQuitOptions::GoTo);
        EXPECT_EQ(options.chosenPair(), 2);
    }
    EXPECT_EQ(process.run.voteAborted, 1);
    EXPECT_FALSE(run.goToRequested);
    EXPECT_EQ(process.run.currentItem, 1);
    EXPECT_EQ(process.run.currentAssessment, 2);

    xyVoteQuitOptions back(process, run);
    back.setBalancePairs(pairs, 1);
    EXPECT_EQ(back.List1()->currentRow(), 1);
    ASSERT_TRUE(back.Option1(xyVoteQuitOptions::GoBackOne)->isEnabled());
    back.Option1(xyVoteQuitOptions::GoBackOne)->setChecked(true);
    back.Command1_Click();
    EXPECT_EQ(back.choice(), xyVoteQuitOptions::GoBackOne);
    EXPECT_EQ(back.chosenPair(), -1);
    EXPECT_FALSE(run.goToRequested);
}

}  // namespace
}  // namespace tallix::rirare
