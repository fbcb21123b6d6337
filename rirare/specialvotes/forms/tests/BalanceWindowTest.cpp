// The balance window: the pair run with scripted answers and the options dialog's choices, the
// stored lines, the results with their order, list, cutter, distribution, Store, Print and the
// revote, and the pictures of each view.
#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "platform/chart/TChart.h"
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteBalanceRevote.h"
#include "rirare/store/MtxCodec.h"
#include "testing/Pictures.h"

#include <QFile>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace tallix::rirare {
namespace {

// The name goes between "balance-" and ".png", so "voting" becomes balance-voting.png. The tests
// save these pictures for people to look at and compare none of them.
QString balancePicture(const QString &name)
{
    return tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/balance-") + name
        + QStringLiteral(".png");
}

// One pair's scripted vote: the keypads' keys (as pressed, first item shown first) or a choice.
struct ScriptedPair
{
    // One entry per keypad; -1 stands for a keypad that gave no answer and is stored as a dash, so
    // 7, -1, 3 becomes "7;-;3;".
    QList<qint16> keys;
    // The default outcome is a completed vote. A script that interrupts sets interrupted, and
    // goBack or goTo with it when the run should move to another pair.
    PairVoteOutcome outcome;
    bool quitAll = false;
};

// The controller link as the window steps through it: an unset step does nothing, starts no
// vote, and finds the vote ended.
struct FakePairLink : BalanceVoteLink
{
    void showCounter(QWidget *over, QPointF at, bool keyboard) override
    {
        if (onShowCounter)
            onShowCounter(over, at, keyboard);
    }
    void hideCounter() override { step(onHideCounter); }
    void clearKeypadVotes() override { step(onClearKeypadVotes); }
    bool startVote() override { return onStartVote && onStartVote(); }
    void endVote() override { step(onEndVote); }
    bool keyboardVoting() override { return false; }
    void checkNotVoted() override { }
    // Without a hook the vote counts as ended, so a run that waits for its end does not hang.
    bool voteEnded() override { return !onVoteEnded || onVoteEnded(); }
    // The outcome is the default one, so votes taken through this link count as completed; going
    // back, jumping and quitting are scripted through the host's onTakePairVote instead.
    PairVoteOutcome takeOutcome() override { return {}; }
    static void step(const std::function<void()> &f)
    {
        if (f)
            f();
    }

    std::function<void(QWidget *, QPointF, bool)> onShowCounter;
    std::function<void()> onHideCounter;
    std::function<void()> onClearKeypadVotes;
    std::function<bool()> onStartVote;
    std::function<void()> onEndVote;
    std::function<bool()> onVoteEnded;
};

// One process with four items A to D and a balance vote on assessment index 1, driven by a
// scripted host. A run calls onTakePairVote for each pair, which takes the next entry of script,
// places its keys in the live votes and returns its outcome; the tests then compare voted,
// commands and votes.rec with what they expect. A test that needs the controller link clears that
// hook.
class BalanceWindow : public ::testing::Test
{
protected:
    BalanceWindow()
    {
        folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("WORKSHOP.mtx");
        vote.votesFileFolder = folder;
        vote.votesFileMigrated = true;
        vote.keypadCount = 3;
        // One entry more than there are keypads: four for three.
        vote.keypadFilter = {1, 1, 1, 1};
        process.assessmentNames[1] = QStringLiteral("Priority");
        process.assessments[1].active = true;
        AssessmentScreen &screen = process.screens[1];
        screen.voteKind = VoteKind::Balance;
        // Keys 1, 4 and 7 favour the first item shown and 3, 6 and 9 the second, with weights 1, 2
        // and 3. The scores expected in the tests below follow from these weights.
        screen.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        screen.balanceRows = 3;
        screen.balancePrompt = QStringLiteral("Which of these two matters more?");
        screen.titleFont = {QStringLiteral("DejaVu Sans"), 24, true, false, false, false, 0xffffff};
        screen.scaleFont = {QStringLiteral("DejaVu Sans"), 20, false, false, false, false, 0xffffff};
        process.itemPlotFont = {QStringLiteral("DejaVu Sans"), 12, false, false, false, false, 0};
        process.averageGraphBarColour = 0x40a0ff;
        process.graphLabelColour = 0x202020;
        process.graphFontColour = 0x202020;
        process.graphGridColour = 0x808080;
        for (int i = 0; i < 4; ++i) {
            RiskItem item;
            item.identifierIndex = qint16(i);
            item.itemNumber = qint16(i);
            item.identifierLetter = identifierLetters(qint16(i));
            item.text = QStringLiteral("Supplier risk number %1").arg(i + 1);
            item.selectedForVoting = true;
            process.items.append(item);
        }
        // The status file lives in a folder of its own, apart from the results folder that holds
        // votes.rec.
        host.folder = install.path() + QLatin1Char('/');
        host.link = &link;
        host.onSendCommand = [this](const QString &command) { commands.append(command); };
        host.onWriteVoteStatus = [this](const QString &word) { writeStatus(word); };
        host.onListWindowGeometry = [] { return QRect(0, 0, 1280, 800); };
        host.onTakePairVote = [this](xyVoteBalance &window) {
            voted.push_back(window.currentPairIndex());
            // A run that asks for more votes than the script holds would otherwise go on without
            // end, so the test is failed and the window closed, which ends the run.
            if (script.empty()) {
                ADD_FAILURE() << "more pairs voted than scripted";
                window.close();
                return PairVoteOutcome{};
            }
            const ScriptedPair pair = script.front();
            script.pop_front();
            // The picture and the captions come from the first vote, while the window still shows
            // that pair. Later votes of the same test leave them as they are.
            if (!pictureTaken) {
                pictureTaken = true;
                window.grab().save(balancePicture(QStringLiteral("voting")));
                firstCaptions = {window.lbl_pca(0)->text(), window.lbl_pca(1)->text(), window.lbl_pca(2)->text(),
                    window.lbl_votecount()->text()};
            }
            vote.liveVotes = pair.keys;
            // The live votes hold one value more than there are keypads. The stored lines show the
            // three keypads' answers without this closing 0.
            vote.liveVotes.append(0);
            // The word has to be in the status file before the vote returns, so that the run finds
            // it when it looks at the interrupted vote.
            if (pair.quitAll)
                writeStatus(QStringLiteral("Quit ALL"));
            return pair.outcome;
        };
        setPrompt(&answers);
    }
    // The prompt is set outside the fixture and points at answers, so it is taken away before that
    // member is destroyed.
    ~BalanceWindow() override { setPrompt(nullptr); }

    void writeStatus(const QString &word)
    {
        // The word is written in quotes with a CRLF after it, and a new word replaces the previous
        // one.
        QFile file(host.folder + QStringLiteral("voteTerminated.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"" + word.toUtf8() + "\"\r\n");
    }
    QStringList storedLines() const
    {
        const TextRead text = readWholeFile(folder + QStringLiteral("votes.rec"));
        // Each line ends in CRLF, so splitting leaves an empty last part; skipping it makes the
        // size of the list the number of stored votes.
        QStringList lines = text.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
    // The pairs in a fixed order: A-B, A-C, B-C, A-D, B-D, C-D.
    void fixPairs()
    {
        // The position in this list is the pair index that voted records, so index 3 is A-D. The
        // count is kept apart from the list and has to be set with it.
        vote.balancePairs = {{0, 1, false}, {0, 2, false}, {1, 2, false}, {0, 3, false}, {1, 3, false}, {2, 3, false}};
        vote.balancePairCount = 6;
    }
    std::unique_ptr<xyVoteBalance> prepared()
    {
        auto window = std::make_unique<xyVoteBalance>(workshop, host);
        window->setWhichCriteria(QStringLiteral("1"));
        // The pairs are set last, after the assessment has been chosen, so that this order is the
        // one in place when startBalance is called.
        fixPairs();
        return window;
    }
    // The results view of assessment 2 opened as the item list opens it.
    xyVoteBalance *openResults()
    {
        // The registry lives only for this call, while the window it opens goes on being used by
        // the test.
        FormRegistry registry;
        installBalanceForms(registry, workshop, host);
        EXPECT_TRUE(registry.open(Form::Balance, nullptr, {{QStringLiteral("assessmentIndex"), 1}}));
        auto *window = qobject_cast<xyVoteBalance *>(QApplication::activeWindow());
        // There may be no active window, or it may be of another class, and the cast gives null in
        // both cases. The visible top-level windows are searched then. Null is still possible at
        // the end, so the callers assert the result before using it.
        if (!window)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<xyVoteBalance *>(w); b && b->isVisible())
                    window = b;
        return window;
    }
    // Votes in which C is preferred over everything, then B, A, D.
    void writeVotes()
    {
        // Begins with the quote that closes the answers, so the line helper must not add one after
        // them.
        const QString tail = QStringLiteral("\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n");
        QString text;
        const auto line = [&](const char *pair, const char *answers) {
            text += QLatin1Char('"') + folder + QStringLiteral("WORKSHOP.mtx") + QLatin1String(pair)
                + QStringLiteral("C1\",6,3,\"") + QLatin1String(answers) + tail;
        };
        // Keys 9, 6 and 3 give B 3 + 2 + 1 = 6 points. Over the six lines C gets 9 + 8 + 4 = 21, B
        // 6 + 9 = 15, A 6 and D 0. An item can reach 27 (three pairs, three keypads, weight 3), so
        // A scores 6 / 27 = 22.22 percent.
        line("PCA000P001", "9;6;3;");  // B
        line("PCA000P002", "9;9;9;");  // C
        line("PCA001P002", "9;6;9;");  // C
        line("PCA000P003", "7;4;1;");  // A
        line("PCA001P003", "7;7;7;");  // B
        line("PCA002P003", "1;1;4;");  // C
        QFile file(folder + QStringLiteral("votes.rec"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The identifier letters under the bars from left to right, which is how the tests read the
    // displayed order.
    QStringList barLabels(xyVoteBalance &window)
    {
        QStringList labels;
        for (int b = 0; b < window.chart().Series(0).Count(); ++b)
            labels.append(window.chart().Series(0).PointLabel(b));
        return labels;
    }

    QTemporaryDir dir;
    QTemporaryDir install;
    QString folder;
    RirareProcess process;
    VoteData vote;
    // Declared after process and vote because it is built from them and refers to them. The tests
    // change those two directly and the windows see the change.
    Workshop workshop{process, vote, {}};
    FakePairLink link;
    FakeBalanceHost host;
    ScriptedPrompt answers;
    QStringList commands;
    std::deque<ScriptedPair> script;
    // The pair index at each vote in the order asked, interrupted votes included, so a pair that
    // is revisited appears again.
    std::vector<int> voted;
    bool pictureTaken = false;
    QStringList firstCaptions;
};

// The plain run: six pairs, each completed at the first attempt. startBalance returns when the run
// is over, so the checks can follow it directly.
TEST_F(BalanceWindow, APairRunStoresSixLinesMarksTheItemsAndClearsTheKeys)
{
    auto window = prepared();
    for (int i = 0; i < 6; ++i)
        script.push_back({{7, -1, 3}, {}});
    window->show();
    window->startBalance();
    EXPECT_EQ(voted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(firstCaptions, QStringList({QStringLiteral("Which of these two matters more?"),
                                 QStringLiteral("Supplier risk number 1"), QStringLiteral("Supplier risk number 2"),
                                 QStringLiteral("1 of 6")}));
    // The keys are the first two numbers of each balanceTable row; the weights are left out.
    EXPECT_EQ(commands.first(), QStringLiteral("PCAOptions=1,3,4,6,7,9,"));
    EXPECT_EQ(commands.last(), QStringLiteral("PCAOptions=")) << "closing clears the keys";
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QLatin1Char('"') + folder + QStringLiteral("WORKSHOP.mtxPCA000P001C1\",6,3,\"7;-;3;\"")))
        << qPrintable(lines[0]);
    for (const RiskItem &item : std::as_const(process.items))
        EXPECT_TRUE(item.votedOnAssessment[1]);
    EXPECT_FALSE(window->isVisible());
}

// With the host's hook cleared, the window itself steps the link through counter, clear, start,
// end and hide for each pair.
TEST_F(BalanceWindow, WithoutAPairHookTheWindowVotesThroughTheControllerLink)
{
    // 0.5 and 0.25 are exact in binary, so the position can be compared as text below.
    process.screens[1].voteWindowLeft = 0.5f;
    process.screens[1].voteWindowTop = 0.25f;
    host.onTakePairVote = nullptr;
    QStringList steps;
    bool ended = false;
    link.onShowCounter = [&](QWidget *over, QPointF at, bool keyboard) {
        steps.append(QStringLiteral("counter %1,%2 %3").arg(at.x()).arg(at.y()).arg(keyboard));
        EXPECT_TRUE(over);
    };
    link.onClearKeypadVotes = [&] { steps.append(QStringLiteral("clear")); };
    link.onStartVote = [&] {
        steps.append(QStringLiteral("start"));
        // Reset at each start; otherwise the second pair would find the first one's vote still
        // ended and would not wait for its own answers.
        ended = false;
        // The keypads answer a moment later.
        QTimer::singleShot(0, [&] {
            vote.liveVotes = {9, 9, 9, 0};
            ended = true;
        });
        return true;
    };
    link.onVoteEnded = [&] { return ended; };
    link.onEndVote = [&] { steps.append(QStringLiteral("end")); };
    link.onHideCounter = [&] { steps.append(QStringLiteral("hide")); };
    auto window = prepared();
    window->startBalance();
    // Six pairs of five steps each.
    ASSERT_EQ(steps.size(), 30);
    EXPECT_EQ(steps.mid(0, 5), QStringList({"counter 0.5,0.25 0", "clear", "start", "end", "hide"}));
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[5].contains(QStringLiteral("\",6,3,\"9;9;9;\"")));
}

// The vote started here never reports its end, so closing the window is what gets startBalance to
// return. The unfinished pair is not stored and the items stay unmarked, but the keypad keys are
// still cleared.
TEST_F(BalanceWindow, ClosingTheWindowEndsTheRunsWaits)
{
    host.onTakePairVote = nullptr;
    link.onStartVote = [] { return true; };
    link.onVoteEnded = [] { return false; };
    auto window = prepared();
    window->show();
    // Queued before the run starts and delivered from inside its wait.
    QTimer::singleShot(0, window.get(), [&window] { window->close(); });
    window->startBalance();
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_FALSE(process.items[0].votedOnAssessment[1]);
    EXPECT_EQ(commands.last(), QStringLiteral("PCAOptions="));
}

TEST_F(BalanceWindow, GoBackGoToAndQuitThisVoteRevisitPairs)
{
    auto window = prepared();
    const auto done = ScriptedPair{{1, 1, 1}, {}};
    PairVoteOutcome back;
    back.interrupted = true;
    back.goBack = true;
    PairVoteOutcome jump;
    jump.interrupted = true;
    jump.goTo = true;
    jump.jumpTargetPair = 1;
    PairVoteOutcome quitThis;
    quitThis.interrupted = true;
    // Pairs 0-2 voted; back at 3 to 2; 2, 3 voted; at 4 jump to 1; 1 then 4; at 5 quit once.
    script = {done, done, done, {{}, back}, done, done, {{}, jump}, done, done, {{}, quitThis}, done};
    window->startBalance();
    EXPECT_EQ(voted, (std::vector<int>{0, 1, 2, 3, 2, 3, 4, 1, 4, 5, 5}));
    EXPECT_EQ(storedLines().size(), 8) << "interrupted votes store nothing";
}

// The second vote is interrupted with neither goBack nor goTo, and the status word ends the whole
// run, so pairs 2 to 5 are not asked and no item counts as voted.
TEST_F(BalanceWindow, QuitAllEndsTheRunWithoutMarkingItems)
{
    auto window = prepared();
    PairVoteOutcome stop;
    stop.interrupted = true;
    script = {{{1, 1, 1}, {}}, {{}, stop, true}};
    window->startBalance();
    EXPECT_TRUE(window->quitAllRequested());
    EXPECT_EQ(voted.size(), 2u);
    EXPECT_FALSE(process.items[0].votedOnAssessment[1]);
    EXPECT_FALSE(window->isVisible());
}

// A vote that cannot be stored does not stop the run: each of the six pairs shows the message
// once, and the items are marked as voted all the same.
TEST_F(BalanceWindow, AReadOnlyResultsFileLosesEachPairWithItsMessageAndTheRunEnds)
{
    QFile file(folder + QStringLiteral("votes.rec"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has to exist before it can be made read-only, so it is created empty.
    file.close();
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner);
    auto window = prepared();
    for (int i = 0; i < 6; ++i) {
        script.push_back({{1, 1, 1}, {}});
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("* is read only - not saving"));
    }
    window->startBalance();
    EXPECT_EQ(voted.size(), 6u);
    EXPECT_EQ(answers.pendingAnswers(), 0);
    EXPECT_TRUE(answers.unexpected().isEmpty());
    EXPECT_TRUE(process.items[3].votedOnAssessment[1]);
    // Write permission is given back so that the temporary folder can be removed on platforms that
    // refuse to delete read-only files.
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BalanceWindow, FewerThanTwoItemsShowTheMessageMarkTheItemsAndTheResults)
{
    // Starts at 1, which leaves A as the one selected item.
    for (qsizetype i = 1; i < process.items.size(); ++i)
        process.items[i].selectedForVoting = false;
    auto window = prepared();
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot perform comparison with less than two items*"));
    // Space once the results show.
    QTimer space;
    // startBalance does not return while the results are showing, so the key has to come from a
    // timer. It waits for the chart to be visible, since a Space sent earlier would not reach the
    // results.
    QObject::connect(&space, &QTimer::timeout, window.get(), [&window] {
        if (window->isVisible() && window->chart().isVisible())
            QTest::keyClick(window.get(), Qt::Key_Space);
    });
    space.start(10);
    window->startBalance();
    EXPECT_TRUE(voted.empty());
    EXPECT_TRUE(answers.unexpected().isEmpty());
    EXPECT_TRUE(window->runFailed());
    EXPECT_TRUE(process.items[0].votedOnAssessment[1]);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BalanceWindow, ResultsShowSortedScoresWithTheCategoryLineAndFilterNotice)
{
    writeVotes();
    fixPairs();
    // Of the three categories, the two whose first flag is true are named in the header line;
    // Legal is left out.
    process.categories = {Category{QStringLiteral("unallocated"), {0, 1, 2, 3}, true, false},
        Category{QStringLiteral("Finance"), {}, true, false}, Category{QStringLiteral("Legal"), {}, false, false}};
    process.demographicFilterOn = true;
    vote.demographicFilterText = QStringLiteral(":Managers:");
    QPointer<xyVoteBalance> window = openResults();
    ASSERT_TRUE(window);
    // Order 0 sorts by score from high to low: C 21, B 15, A 6, D 0. Order 2 further down sorts by
    // identifier.
    window->menuDisplayOrder_Click(0);
    EXPECT_EQ(barLabels(*window), QStringList({"C", "B", "A", "D"}));
    EXPECT_EQ(process.items[0].identifierLetter, QStringLiteral("C")) << "the list takes the displayed order";
    // The window takes the presenter's keys itself, not a button of its row (Space on "Graphs"
    // would open its menu).
    EXPECT_EQ(window->focusWidget(), window.data());
    const chart::ChartTitle &header = window->chart().Header();
    EXPECT_EQ(header.Text().Item(header.Text().Count() - 1), QStringLiteral("Categories: unallocated, Finance"));
    EXPECT_TRUE(window->chart().Tools().Items(3).Active());
    window->grab().save(balancePicture(QStringLiteral("results")));
    window->menuDisplayOrder_Click(2);
    EXPECT_EQ(barLabels(*window), QStringList({"A", "B", "C", "D"}));

    // The list pop-up at the bottom, then at the top.
    window->showList();
    EXPECT_TRUE(window->Frame1()->isVisible());
    EXPECT_EQ(window->List1()->count(), 4);
    EXPECT_GT(window->Frame1()->y(), 400);
    window->grab().save(balancePicture(QStringLiteral("list-bottom")));
    // Dragged by its title towards the top; sized by its bottom edge, never below its floor.
    QFrame *frame = window->Frame1();
    // Five pixels below the top edge, where the frame is taken by its title and moved instead of
    // resized.
    const QPoint title(frame->width() / 2, 5);
    QTest::mousePress(frame, Qt::LeftButton, {}, title);
    // Positions are relative to the frame. With the frame at y = 500 the mouse goes up 480, which
    // puts its top at 20.
    QTest::mouseMove(frame, title - QPoint(0, frame->y() - 20));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, title - QPoint(0, frame->y() - 20));
    EXPECT_EQ(frame->y(), 20);
    // Two pixels above the bottom edge. That distance is kept while sizing, so a mouse at 220
    // gives a height of 222.
    const QPoint edge(40, frame->height() - 2);
    QTest::mousePress(frame, Qt::LeftButton, {}, edge);
    QTest::mouseMove(frame, QPoint(40, 220));
    EXPECT_EQ(frame->height(), 222);
    // This would give a height of 62. The move is ignored and the height stays at 222; it does not
    // shrink to a minimum.
    QTest::mouseMove(frame, QPoint(40, 60));
    EXPECT_EQ(frame->height(), 222) << "too small: kept";
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(40, 60));
    EXPECT_EQ(window->List1()->height(), 222 - 26);
    // With the list at the top of the window, the chart's upper margin becomes 20.
    EXPECT_EQ(window->chart().Panel().MarginTop(), 20);
    window->grab().save(balancePicture(QStringLiteral("list-top")));
    window->hideList();
    window->close();
}

TEST_F(BalanceWindow, CutterKeepsTheItemsOnItsSide)
{
    writeVotes();
    fixPairs();
    QPointer<xyVoteBalance> window = openResults();
    ASSERT_TRUE(window);
    window->menuDisplayOrder_Click(0);  // C, B, A, D
    // Bar 1 is B in the displayed order, and the click also makes B the current row of the list.
    window->barClicked(1);
    window->prepareCutterMenu();
    window->grab().save(balancePicture(QStringLiteral("cutter")));
    EXPECT_EQ(window->List1()->currentItem()->text().left(2), QStringLiteral("B:"));
    window->menuCutterItem_Click(1);  // RIGHT: C, left of B, goes
    QString selected;
    for (const RiskItem &item : std::as_const(process.items))
        if (item.selectedForVoting)
            selected += item.identifierLetter;
    // The letters come out in the displayed order because process.items was sorted with the bars.
    EXPECT_EQ(selected, QStringLiteral("BAD"));
    window->barClicked(0);
    window->prepareCutterMenu();
    EXPECT_FALSE(window->menuAverage()->findChildren<QAction *>().isEmpty());
    window->close();
}

TEST_F(BalanceWindow, LetterKeysOpenAnItemsDistributionAndSpaceEndsIt)
{
    writeVotes();
    fixPairs();
    QPointer<xyVoteBalance> window = openResults();
    ASSERT_TRUE(window);
    window->showList();
    // The view opens once the key has been handled and stays until Space.
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, window, [&] {
        if (!window->distributionShowing())
            return;
        watch.stop();
        seen = true;
        window->grab().save(balancePicture(QStringLiteral("distribution")));
        QTest::keyClick(window, Qt::Key_Space);
    });
    watch.start(10);
    QTest::keyClick(window, Qt::Key_C);
    EXPECT_TRUE(waitUntil([&] { return seen && !window->distributionShowing(); }, 30000, 10));
    EXPECT_FALSE(window->distributionShowing());
    EXPECT_EQ(process.items[window->revoteItem()].identifierLetter, QStringLiteral("C"));
    EXPECT_TRUE(window->Frame1()->isVisible()) << "the list comes back";
    // Shift+2 looks for identifiers A2 to Z2, Shift+1 for A to Z again.
    QTest::keyClick(window, Qt::Key_2, Qt::ShiftModifier);
    EXPECT_EQ(window->identifierSuffix(), QStringLiteral("2"));
    QTest::keyClick(window, Qt::Key_B);
    // The view opens after the key has been handled, so the events are run before checking that it
    // stayed closed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->distributionShowing()) << "no item B2";
    // On layouts where Shift+2 types "@", the key arrives as Key_At instead of Key_2. The suffix
    // must still be "2" after it.
    QKeyEvent at(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, QStringLiteral("@"));
    QApplication::sendEvent(window, &at);
    EXPECT_EQ(window->identifierSuffix(), QStringLiteral("2"));
    QTest::keyClick(window, Qt::Key_1, Qt::ShiftModifier);
    EXPECT_EQ(window->identifierSuffix(), QString());
    window->close();
}

TEST_F(BalanceWindow, StoreTakesTheNextFreeNumberAndPrintWritesAPdf)
{
    writeVotes();
    fixPairs();
    QPointer<xyVoteBalance> window = openResults();
    ASSERT_TRUE(window);
    const QString average = folder + QStringLiteral("WORKSHOP_cap/average/");
    ASSERT_TRUE(QDir().mkpath(average));
    // Empty files are enough: the names taken decide the next number, not the contents. With 1 and
    // 2 present the picture becomes balance3.jpg.
    for (const char *name : {"balance1.jpg", "balance2.jpg"}) {
        QFile f(average + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->Store();
    EXPECT_EQ(window->lastStored(), average + QStringLiteral("balance3.jpg"));
    EXPECT_TRUE(QFileInfo(average + QStringLiteral("balance3.jpg")).size() > 0);
    const QString pdf = folder + QStringLiteral("balance.pdf");
    answers.answerPrint(pdf);
    window->Print();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    window->close();
}

TEST_F(BalanceWindow, RevoteOfChosenItemsAppendsTheirPairsWhoseNewestLinesDecide)
{
    writeVotes();
    // Every keypad now prefers A, whichever side it is shown on.
    std::vector<BalancePair> shown;
    host.onTakePairVote = [&](xyVoteBalance &w) {
        const BalancePair pair = vote.balancePairs[w.currentPairIndex()];
        shown.push_back(pair);
        // Key 7 votes for the first item and 9 for the second, both with weight 3, so A gets 9
        // points from the three keypads on either side.
        const qint16 key = pair.itemA == 0 ? 7 : 9;
        vote.liveVotes = {key, key, key, 0};
        return PairVoteOutcome{};
    };
    QPointer<xyVoteBalance> window = openResults();
    ASSERT_TRUE(window);
    const float before = process.items[0].savedAverage[1];
    window->showList();
    // The row is looked up by its letter because the list follows the displayed order.
    for (int i = 0; i < window->List1()->count(); ++i)
        if (window->List1()->item(i)->text().startsWith(QStringLiteral("A:")))
            window->List1()->setCurrentRow(i);
    bool revoteShown = false;
    // The runner stands in for the dialog's modal loop: it receives the dialog, works its controls
    // and returns the result, 1 after the button was clicked and 0 when it is not the revote
    // dialog.
    setModalRunner([&](QDialog &dialog) {
        auto *revote = qobject_cast<xyVoteBalanceRevote *>(&dialog);
        EXPECT_TRUE(revote);
        if (!revote)
            return 0;
        revoteShown = true;
        EXPECT_FALSE(revote->cmd_RevoteSelected()->isEnabled());
        EXPECT_EQ(revote->lst_Revote()->count(), 3) << "the chosen item is not offered";
        revote->show();
        revote->grab().save(balancePicture(QStringLiteral("revote")));
        revote->lst_Revote()->item(0)->setSelected(true);  // B
        revote->lst_Revote()->item(2)->setSelected(true);  // D
        EXPECT_TRUE(revote->cmd_RevoteSelected()->isEnabled());
        revote->cmd_RevoteSelected()->click();
        return 1;
    });
    window->menuListRevote_Click();
    // Cleared at once because the runner captures locals of this test by reference.
    setModalRunner({});
    EXPECT_TRUE(revoteShown);
    // A was chosen with B and D, which makes two pairs; A-C is not voted again.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (BalancePair{0, 1, false})) << "voted before: lower identifier first";
    EXPECT_EQ(storedLines().size(), 8);
    EXPECT_NEAR(before, 22.22, 0.01);
    // The two new lines replace the older answers for A-B and A-D and give A 9 points each, while
    // A-C stays at 0: 18 / 27 = 66.67 percent. The old lines remain in votes.rec, hence eight in
    // all.
    EXPECT_NEAR(process.items[0].savedAverage[1], 66.67, 0.01);
    EXPECT_EQ(vote.balancePairs.size(), 6) << "the pair list from before is back";
    EXPECT_TRUE(window->isVisible()) << "the results stay open";
    window->close();
}

}  // namespace
}  // namespace tallix::rirare
