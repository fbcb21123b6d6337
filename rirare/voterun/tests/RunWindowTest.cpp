// A matrix run through the run-time window in the test's own process: keyboard voting on the
// counter window, the lines in votes.rec, the progress log after each vote, the quit options
// (quit all and resume, go back one, restart) and the results table of a run by assessment.
#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/FakeRuntimeHost.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "common/forms/CellGrid.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace tallix::rirare {
namespace {

// One step of the presenter while a vote's counter window waits.
using Step = std::function<void(vcast *)>;

// Runs whole votes without a person. makeWindow builds the window on the fixture's process, vote
// and host; runWith calls startProcess, which keeps running until the run is over, while timers
// play the presenter and take one Step per waiting counter window. What happened is read
// afterwards from votes.rec through lines and voted, from the progress log, and from the fields
// that Host fills. A test sets process, vote and mode before the window is made.
class RunWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Paths are made by plain joining, so folder and install both keep their closing slash.
        folder = dir.path() + QLatin1Char('/');
        // makeWindow names this as the host's install folder, so the settings template and the
        // end-word file stay inside the temporary folder.
        install = folder + QStringLiteral("install/");
        ASSERT_TRUE(QDir().mkpath(install + kRirareFolder));
        ASSERT_TRUE(writeWholeFile(install + kRirareFolder + QStringLiteral("rirare3.mtx"), VoteSettingsTemplateText(3)));
        process = testing::twoAssessmentProcess(folder);
        process.autoSaveOnStart = 0;
        process.showListBeforePolling = 0;
        for (int a = 0; a < 2; ++a) {
            AssessmentScreen &screen = process.screens[size_t(a)];
            screen.showScale = true;
            screen.showTitle = true;
            screen.voteWindowLeft = 0.46f;
            screen.voteWindowTop = 0.9f;
            screen.itemRect = {16000, 2000, 1600, 400};
            screen.itemFont = {QStringLiteral("DejaVu Sans"), 24};
        }
        vote.baseType = QStringLiteral("KBOARD");
        // Four keypads give four answers in each stored line, with "-" for a keypad that did not
        // vote: keys 1 and 2 are stored as "1;2;-;-;".
        vote.keypadCount = 4;
        vote.activeKeypads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        // Comes after the keypad count is set, since the arrays are made to fit the keypads.
        vote.SizeKeypadArrays();
        vote.votesFileFolder = folder;
    }

    // The hooks and counters are declared after the window and would be destroyed before it;
    // ending the window here keeps them alive for anything it still calls while closing.
    void TearDown() override { window.reset(); }

    // The program around the window, told into the fixture's fields.
    class Host : public testing::FakeRuntimeHost
    {
    public:
        explicit Host(RunWindow &test)
            : m_test(test)
        { }
        bool watchShow() override { return m_test.showRuns; }
        bool canEditListItems() const override { return true; }
        void editListItem(qsizetype item, bool insert) override
        {
            m_test.edited << (insert ? -1 - int(item) : int(item));
        }
        // As the program's close does: the run window ends its open vote.
        bool autoClose() override
        {
            ++m_test.autoCloses;
            // While makeWindow is still constructing the window, this pointer is null.
            if (m_test.window)
                m_test.window->closeForEnd();
            return true;
        }
        // The program ends at once: what it leaves is what the files hold now.
        void endProgramNow() override
        {
            ++m_test.programEnds;
            // Both files are read before the window closes, so that nothing written during the
            // closing can pass for what the program left behind.
            m_test.statusAtEnd = readWholeFile(m_test.install + kVoteTerminated).text;
            m_test.linesAtEnd = int(m_test.lines().size());
            m_test.window->close();
        }
        // At 15 twips to the pixel this is 1280 by 800, the size makeWindow gives the window.
        QSize areaTwips() const override { return QSize(19200, 12000); }
        void backToList() override { ++m_test.backToList; }
        std::optional<OptionTally> drawResultChart(QWidget *window, int assessment) override
        {
            // A test that sets no drawChart gets the empty result, which stands for a chart that
            // could not be drawn.
            return m_test.drawChart ? m_test.drawChart(window, assessment) : std::nullopt;
        }
        void applyListOrder() override { ++m_test.listOrdered; }
        bool placeOverShow(QWidget *window, double top, double left, double height, double width) override
        {
            return m_test.placeOverShow && m_test.placeOverShow(window, top, left, height, width);
        }
        void dialogOpened(QDialog *dialog) override
        {
            if (m_test.onDialog)
                m_test.onDialog(dialog);
        }

    private:
        RunWindow &m_test;
    };

    void makeWindow()
    {
        host.install = install;
        host.runMode = mode;
        window = std::make_unique<xyVoteRuntime>(workshop, run, host);
        window->resize(1280, 800);
        window->show();
    }

    // Runs the process; every time a counter window waits, the next step acts on it.
    void runWith(std::deque<Step> script)
    {
        // A test that needs another size or a look at the window first calls makeWindow itself. A
        // second runWith in the same test goes on with the same window and run state.
        if (!window)
            makeWindow();
        QTimer presenter;
        bool busy = false;
        // Fires from the event loops inside startProcess. A step may run an event loop of its own,
        // for a dialog or a wait, and the timer then fires within it; busy keeps the next step
        // from being taken in the middle of the current one.
        QObject::connect(&presenter, &QTimer::timeout, [&] {
            vcast *box = window->votesCast();
            if (busy || !box || !box->isVisible())
                return;
            // While the results table is up, the second timer acts and the script stands still.
            if (window->fra_results()->isVisible())
                return;
            // Without this a run that asks for too many votes would wait for ever: the test is
            // marked as failed, and the run is stopped before the box closes so that no further
            // vote follows.
            if (script.empty()) {
                ADD_FAILURE() << "a vote more than the script holds";
                run.runStopped = true;
                process.run.voteAborted = 1;
                box->close();
                return;
            }
            busy = true;
            // Entry i is the log as it stood before step i, not before vote i: a step that leaves
            // its vote open is followed by another step on the same vote.
            logBeforeVote << readWholeFile(folder + QStringLiteral("risks.log")).text;
            const Step step = script.front();
            script.pop_front();
            step(box);
            busy = false;
        });
        QTimer tables;
        // There is no busy guard here, and tablesSeen counts timer passes that find the table up.
        // It equals the number of tables as long as the action taken closes the table before the
        // next pass.
        QObject::connect(&tables, &QTimer::timeout, [&] {
            if (window->fra_results()->isVisible()) {
                ++tablesSeen;
                if (onTable)
                    onTable();
                else
                    window->cmd_ResultsClose()->click();
            }
        });
        // Both timers have to run before startProcess is called, as it does not come back until
        // the run has ended.
        presenter.start(5);
        tables.start(5);
        window->startProcess();
        // Steps left over mean that the run ended earlier than the test expected.
        EXPECT_TRUE(script.empty()) << script.size() << " steps left";
    }

    // Types the keys on the counter window, then ends the vote with Enter.
    static Step answers(const QString &keys)
    {
        return [keys](vcast *box) {
            for (const QChar c : keys)
                QTest::keyClick(box, c.toLatin1());
            QTest::keyClick(box, Qt::Key_Return);
        };
    }

    // Opens the quit options with Esc and takes the choice.
    Step quitWith(int choice)
    {
        return [this, choice](vcast *box) {
            // The hook is set before Esc because the dialog is answered while the key click is
            // still being handled. It is cleared afterwards, since its cast holds for the quit
            // options alone.
            onDialog = [choice](QDialog *dialog) {
                auto *options = static_cast<xyVoteQuitOptions *>(dialog);
                options->Option1(choice)->setChecked(true);
                options->Command1()->click();
            };
            QTest::keyClick(box, Qt::Key_Escape);
            onDialog = nullptr;
        };
    }

    // Runs with a result chart after each vote (drawn or refused by the chart); every time the
    // chart stands the presenter takes the next of keys, else Return. The number of charts seen.
    int runWithCharts(bool drawn, QStringList keys, std::deque<Step> script)
    {
        // The chart settings and the hook are in place before the window is made, so the first
        // vote already ends in a chart.
        process.showBarGraph = 1;
        for (int a = 0; a < 2; ++a)
            process.screens[size_t(a)].graphType = 2;
        drawChart = [drawn](QWidget *, int) { return drawn ? std::optional<OptionTally>(OptionTally()) : std::nullopt; };
        makeWindow();
        int charts = 0;
        QTimer presenter;
        QObject::connect(&presenter, &QTimer::timeout, [&] {
            if (!window->img_chart()->isVisible())
                return;
            ++charts;
            EXPECT_FALSE(QFile::exists(install + kVoteTerminated)) << "an end word under the chart";
            // Holds only while one key takes the chart down before the timer's next pass. A chart
            // that stayed up would be counted twice and run ahead of the stored lines. A vote
            // taken again adds a line as well as a chart, so the two stay equal.
            EXPECT_EQ(lines().size(), charts);
            if (keys.isEmpty())
                QTest::keyClick(window.get(), Qt::Key_Return);
            else
                QTest::keyClicks(window.get(), keys.takeFirst());
        });
        presenter.start(5);
        runWith(std::move(script));
        // A key still in the list means that fewer charts stood than the test planned for.
        EXPECT_TRUE(keys.isEmpty());
        return charts;
    }

    QStringList lines() const
    {
        // The file is read anew on each call. Each record ends with CR LF, and skipping empty
        // parts drops the piece behind the last one.
        return readWholeFile(folder + QStringLiteral("votes.rec")).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The vote name and answers of each line.
    QStringList voted() const
    {
        QStringList names;
        // Field 0 is the vote's name with its folder and field 3 the answers, which are parted by
        // semicolons and so survive the cut at commas. A record named folder plus "risks.mtx1C1"
        // with the answers "3;X;1;-;" becomes "risks.mtx1C1 3;X;1;-;".
        for (const QString &line : lines())
            names << line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')).remove(folder) + QLatin1Char(' ')
                    + line.section(QLatin1Char(','), 3, 3).remove(QLatin1Char('"'));
        return names;
    }

    tallix::testing::ScopedPrompt prompt;
    QTemporaryDir dir;
    QString folder;
    QString install;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    VoteRun run;
    Host host{*this};
    std::unique_ptr<xyVoteRuntime> window;
    std::function<void(QDialog *)> onDialog;
    std::function<void()> onTable;
    std::function<std::optional<OptionTally>(QWidget *, int)> drawChart;
    std::function<bool(QWidget *, double, double, double, double)> placeOverShow;
    QStringList logBeforeVote;
    // Read by makeWindow, so a test for another run mode sets it before that call.
    QString mode = QStringLiteral("SETUP");
    int programEnds = 0;
    bool showRuns = true;
    QList<int> edited;  // items edited; -1 - item for an insert after it
    int autoCloses = 0;
    QString statusAtEnd;
    // -1 tells a program that was never ended from one that ended with no line stored.
    int linesAtEnd = -1;
    int backToList = 0;
    int listOrdered = 0;
    int tablesSeen = 0;
};

TEST_F(RunWindow, ByItemListEveryVoteIsStoredAndLogged)
{
    process.scaleTexts[0] = {QStringLiteral("Very unlikely"), QStringLiteral("Possible"), QStringLiteral("Almost certain")};
    // After the first key of the pictured vote three of the four keypads are still to answer,
    // which is just this threshold.
    vote.notVotedPopupThreshold = 3;
    const Step pictured = [this](vcast *box) {
        QTest::keyClick(box, '3');
        // The voting screen with its counter and the list of keypads still to vote.
        QImage shot = window->grab().toImage();
        // The counter and the waiting list are windows of their own and missing from the run
        // window's picture, so each is painted in at its offset from the window's corner.
        QPainter painter(&shot);
        painter.drawImage(box->geometry().topLeft() - window->geometry().topLeft(), box->grab().toImage());
        if (QWidget *waiting = window->notVoted())
            painter.drawImage(waiting->geometry().topLeft() - window->geometry().topLeft(), waiting->grab().toImage());
        painter.end();
        shot.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/voting-screen.png"));
        EXPECT_EQ(box->counter(), QStringLiteral("1"));
        // The 3 is already typed; with 1, 2 and Enter the vote is stored as "3;1;2;-;".
        answers("12")(box);
    };
    makeWindow();
    window->resize(1920, 1080);
    // The z in the third vote takes no keypad's place, so "2z3" is stored as "2;3;-;-;". With
    // useZeroForAbstain on, the same key counts as an abstention, as the results table test shows.
    runWith({pictured, answers("1"), answers("2z3"), answers("33"), answers("123"), answers("321")});
    // The names carry the item's number, a C and the assessment's number, both from 1. By item
    // list, all three items are voted on assessment 1 before assessment 2 begins.
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 3;1;2;-;", "risks.mtx2C1 1;-;-;-;", "risks.mtx3C1 2;3;-;-;", "risks.mtx1C2 3;-;-;-;",
            "risks.mtx2C2 1;2;3;-;", "risks.mtx3C2 3;2;1;-;"}));
    ASSERT_EQ(lines().size(), 6);
    EXPECT_TRUE(lines()[0].endsWith(QStringLiteral(",\"\",\"\"")));
    // The log before each vote names the item of the vote before.
    ASSERT_EQ(logBeforeVote.size(), 6);
    // The log counts items from 0 where the vote names count from 1: "risk = 0" belongs to vote
    // 1C1.
    EXPECT_TRUE(logBeforeVote[1].contains(QStringLiteral("risk = 0")));
    EXPECT_TRUE(logBeforeVote[2].contains(QStringLiteral("risk = 1")));
    const QString log = readWholeFile(folder + QStringLiteral("risks.log")).text;
    EXPECT_TRUE(log.contains(QStringLiteral("process finished = True")));
    EXPECT_EQ(backToList, 1);
    EXPECT_FALSE(window->isVisible());
    // The per-vote copies are gone after their votes; the copy of the lines has every vote.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks1C1.mtx")));
    EXPECT_EQ(vote.voteLinesCopy.count(QStringLiteral("\r\n")), 6);
    for (const RiskItem &item : process.items)
        EXPECT_TRUE(item.votedOnAssessment[0] && item.votedOnAssessment[1]);
}

// With a result chart after each vote the run stands on the chart until the presenter's key:
// nothing is written to the end-word file before it, R takes the vote again, Return goes on.
TEST_F(RunWindow, AResultChartHoldsTheRunUntilThePresentersKey)
{
    // The r on the first chart adds a seventh vote to the six of three items on two assessments.
    // The first answer's line stays in the file, and the new one follows it.
    const int charts = runWithCharts(true, {QStringLiteral("r")},
        {answers("1"), answers("2"), answers("3"), answers("1"), answers("2"), answers("3"), answers("1")});
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 1;-;-;-;", "risks.mtx1C1 2;-;-;-;", "risks.mtx2C1 3;-;-;-;", "risks.mtx3C1 1;-;-;-;",
            "risks.mtx1C2 2;-;-;-;", "risks.mtx2C2 3;-;-;-;", "risks.mtx3C2 1;-;-;-;"}));
    EXPECT_EQ(charts, 7);
}

// The statistics under a chart give the average and the participants the chart counted, not a
// count of their own (the chart leaves out what its scale does not hold).
TEST_F(RunWindow, TheStatisticsShowWhatTheChartCounted)
{
    process.statsBoxOn = 1;
    process.showBarGraph = 1;
    process.screens[0].graphType = 2;
    // One item on one active assessment leaves a single vote and a single chart.
    process.items.resize(1);
    process.assessments[1].active = false;
    OptionTally counted;
    // Five participants and an average of 2.50 cannot come from the one answer typed, so these
    // figures in the label prove that it uses the chart's tally.
    counted.participantCount = 5;
    counted.voteAverage = 2.5f;
    drawChart = [counted](QWidget *, int) { return std::optional<OptionTally>(counted); };
    makeWindow();
    QString shown;
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        if (!window->img_chart()->isVisible())
            return;
        shown = window->labelAverageScore()->text();
        QTest::keyClick(window.get(), Qt::Key_Return);
    });
    presenter.start(5);
    runWith({answers("1")});
    const QStringList statistics = shown.split(QLatin1Char('\n'));
    // value() gives an empty text for a line that is missing, so a short label fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(statistics.value(0), QStringLiteral("Average: 2.50"));
    EXPECT_EQ(statistics.value(3), QStringLiteral("Participants: 5"));
}

// A chart that cannot be drawn (a kind the chart does not know) leaves no wait behind.
TEST_F(RunWindow, AChartThatCannotBeDrawnLetsTheRunGoOn)
{
    const int charts = runWithCharts(
        false, {}, {answers("1"), answers("2"), answers("3"), answers("1"), answers("2"), answers("3")});
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 1;-;-;-;", "risks.mtx2C1 2;-;-;-;", "risks.mtx3C1 3;-;-;-;", "risks.mtx1C2 1;-;-;-;",
            "risks.mtx2C2 2;-;-;-;", "risks.mtx3C2 3;-;-;-;"}));
    // The presenter's timer still polls for a chart here; zero means that it never found one
    // standing.
    EXPECT_EQ(charts, 0);
}

TEST_F(RunWindow, ByAssessmentShowsTheResultsTableAfterEachItem)
{
    process.runByAssessment = 1;
    process.resultsTableAfterItem = true;
    runWith({answers("1"), answers("2"), answers("3"), answers("1"), answers("2"), answers("3")});
    // By assessment, an item is voted on both assessments before the next item begins, which gives
    // three tables for three items.
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 1;-;-;-;", "risks.mtx1C2 2;-;-;-;", "risks.mtx2C1 3;-;-;-;", "risks.mtx2C2 1;-;-;-;",
            "risks.mtx3C1 2;-;-;-;", "risks.mtx3C2 3;-;-;-;"}));
    EXPECT_EQ(tablesSeen, 3);
}

TEST_F(RunWindow, EndingWithoutAnswersAsksAndRestartClearsTheAnswers)
{
    // The two replies are used in this order. After No the vote goes on, and the first step ends
    // with the box still open, so the second step acts on the same vote: seven steps for six
    // lines.
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("There are no votes recorded*"));
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("There are no votes recorded*"));
    runWith({[](vcast *box) {
                 QTest::keyClick(box, Qt::Key_Return);  // No: the vote goes on
                 QTest::keyClick(box, '2');
                 QTest::keyClick(box, 'r');  // restart: the answer is gone
             },
        [](vcast *box) { QTest::keyClick(box, Qt::Key_Return); },  // Yes: ended without answers
        answers("1"), answers("1"), answers("1"), answers("1"), answers("1")});
    // The 2 typed before the restart is not in the line, and the vote that was ended empty is
    // stored all the same, with four "-".
    EXPECT_EQ(voted().value(0), QStringLiteral("risks.mtx1C1 -;-;-;-;"));
    EXPECT_EQ(lines().size(), 6);
}

TEST_F(RunWindow, QuitAllVotesThenANewStartResumesAtTheItemAfterAReorder)
{
    runWith({answers("1"), answers("2"), answers("3"), answers("1"), quitWith(xyVoteQuitOptions::QuitAllVotes)});
    // The quit comes on the fifth vote, which leaves no line; only the four finished ones are
    // stored.
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(listOrdered, 1);
    EXPECT_FALSE(readWholeFile(folder + QStringLiteral("risks.log")).text.contains(QStringLiteral("process finished = True")));

    // The list is reordered; the next start reads the log and continues with item 2 on
    // assessment 2, then whatever is left.
    std::reverse(process.items.begin(), process.items.end());
    // Turned round, the list is 3, 2, 1. Item 1 behind item 2 already has its vote on assessment
    // 2, so item 3 is what remains after the resumed vote.
    ASSERT_EQ(readProgressLog(process, logPathOf(process.processPath)), LogRead::Read);
    EXPECT_EQ(process.items[process.run.startItem].itemNumber, 2);
    // The test does what a new start needs: the item is handed over by the identifier read from
    // the log, as its place in the list may have changed since the quit.
    process.run.jumpPending = true;
    run.jumpItem = process.run.resumeItemIdentifier;
    runWith({answers("2"), answers("3")});
    const QStringList names = voted();
    // The second run adds its two lines to the same file, behind the four of the first.
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names[4], QStringLiteral("risks.mtx2C2 2;-;-;-;"));
    EXPECT_EQ(names[5], QStringLiteral("risks.mtx3C2 3;-;-;-;"));
    EXPECT_TRUE(readWholeFile(folder + QStringLiteral("risks.log")).text.contains(QStringLiteral("process finished = True")));
}

// Placing the quit options may take a while (the desk is asked where the show stands) while the
// vote's timers run: Continue still gives the vote back, and an answer after it counts.
TEST_F(RunWindow, ContinueVotingAfterASlowPlacementKeepsTheVote)
{
    placeOverShow = [](QWidget *window, double, double, double, double) {
        if (qobject_cast<xyVoteQuitOptions *>(window)) {
            // Longer than a pass of the vote's loop, whose timer falls due first.
            NestedWait slow(700);
            slow.run();
        }
        return true;
    };
    // This step leaves the vote open, so the 3 of the next one lands in the same vote and gives
    // "2;3;-;-;". That is why seven steps make six votes.
    const Step continueAfterTwo = [this](vcast *box) {
        QTest::keyClick(box, '2');
        quitWith(xyVoteQuitOptions::ContinueVoting)(box);
    };
    runWith({continueAfterTwo, answers("3"), answers("1"), answers("2"), answers("3"), answers("1"), answers("2")});
    const QStringList names = voted();
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names[0], QStringLiteral("risks.mtx1C1 2;3;-;-;"));
}

TEST_F(RunWindow, GoBackOneTakesTheLastVoteAgain)
{
    // The quit is taken during vote 3C1. Item 2 is then voted again, its earlier line stays, and
    // 3C1 follows: seven answers and one quit make seven lines.
    runWith({answers("1"), answers("2"), quitWith(xyVoteQuitOptions::GoBackOne), answers("3"), answers("1"),
        answers("1"), answers("1"), answers("1")});
    const QStringList names = voted();
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names[0], QStringLiteral("risks.mtx1C1 1;-;-;-;"));
    EXPECT_EQ(names[1], QStringLiteral("risks.mtx2C1 2;-;-;-;"));
    EXPECT_EQ(names[2], QStringLiteral("risks.mtx2C1 3;-;-;-;"));
    EXPECT_EQ(names[3], QStringLiteral("risks.mtx3C1 1;-;-;-;"));
    EXPECT_EQ(names.size(), 7);
}

TEST_F(RunWindow, ResultsTableShowsAveragesAnswersNamesAndColoursAndRevotesOnRequest)
{
    process.runByAssessment = 1;
    process.resultsTableAfterItem = true;
    process.resultsTableAverage = true;
    process.resultsTableIndividual = true;
    process.resultsTableColourCells = true;
    process.useZeroForAbstain = true;
    // The red part is in the low byte, and the index counts from 0, so entry 2 colours the answer
    // 3.
    process.screens[0].optionColours[2] = 0x0000ff;  // option 3 red
    vote.keypadNames = {ParticipantName{QStringLiteral("1"), 1, 1},
        ParticipantName{QStringLiteral("Alexandra Featherstonehaugh"), 2, 1}};
    QStringList header;
    QStringList firstRow;
    QList<QColor> colours;
    int tables = 0;
    // Called on each timer pass that finds the table up. The first call reads it and asks for a
    // revote; later ones just close it.
    onTable = [&] {
        forms::CellGrid *grid = window->grd_ResultsTable();
        if (tables++ == 0) {
            for (int c = 0; c < grid->cols(); ++c) {
                header << grid->textMatrix(0, c);
                firstRow << grid->textMatrix(1, c);
            }
            // Columns 2 and 3 are the first two keypads, behind the assessment's name and the
            // average.
            colours << forms::CellGrid::colourOf(grid->cellBackColour(1, 2))
                    << forms::CellGrid::colourOf(grid->cellBackColour(1, 3));
            window->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/results-table.png"));
            // Revote On the first assessment: the item is voted on it again.
            host.onMenu = [](QMenu *menu) { menu->actions().at(0)->trigger(); menu->close(); };
            window->cmd_Revote(0)->click();
            host.onMenu = nullptr;
            return;
        }
        window->cmd_ResultsClose()->click();
    };
    // The first two votes belong to item 1 and lead to the first table; the 2 after them is the
    // revote of 1C1, and the other four answers serve items 2 and 3.
    runWith({answers("3z1"), answers("1"), answers("2"), answers("1"), answers("1"), answers("1"), answers("1")});
    // Keypads 3 and 4 have no name in the list, so their numbers stand as headings.
    EXPECT_EQ(header, (QStringList{"", "Average", "1", "Alexandra Featherstonehaugh", "3", "4"}));
    ASSERT_EQ(firstRow.size(), 6);
    EXPECT_EQ(firstRow[0], QStringLiteral("Likelihood"));
    // The abstention is left out of the average: (3 + 1) / 2 is 2, while counting it as a zero
    // answer would give 4 / 3.
    EXPECT_EQ(firstRow[1], QStringLiteral("2"));
    EXPECT_EQ(firstRow.mid(2), (QStringList{"3", "A", "1", ""}));
    EXPECT_EQ(colours[0], QColor(Qt::red));
    // An abstention has no option colour, so its cell keeps none.
    EXPECT_FALSE(colours[1].isValid());
    const QStringList names = voted();
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names[2], QStringLiteral("risks.mtx1C1 2;-;-;-;"));
    EXPECT_EQ(names.size(), 7);
}

// The results table over the show at both screen sizes: its text is at least 2% of the window's
// height, every heading and answer fits its column, and the table stands inside the window.
class ResultsTableOnScreen : public RunWindow, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(ResultsTableOnScreen, TextGrowsWithTheWindowAndNothingIsCut)
{
    process.resultsTableAverage = process.resultsTableIndividual = process.resultsTableColourCells = true;
    process.items[0].savedAverage[0] = 2.3333333f;
    process.items[0].savedAverage[1] = 1.5f;
    vote.keypadNames = {ParticipantName{QStringLiteral("1"), 1, 1},
        ParticipantName{QStringLiteral("Alexandra Featherstonehaugh"), 1, 1}, ParticipantName{QStringLiteral("Bo"), 2, 1}};
    // No vote is run here. The table takes the answers for item 1 from these two prepared records,
    // whose names carry the folder like those of a real run.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("votes.rec"),
        QStringLiteral("\"%1risks.mtx1C1\",3,4,\"3;X;1;-;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n"
                       "\"%1risks.mtx1C2\",3,4,\"2;2;A;1;\",\"10:00:01\",\"18/12/2026\",\"\",\"\"\r\n")
            .arg(folder)));
    makeWindow();
    window->resize(GetParam());
    // The item the table is shown for; it has to match the 1 in the prepared vote names, counted
    // from 0.
    process.run.currentItem = 0;
    window->ShowResultsTable();
    forms::CellGrid *grid = window->grd_ResultsTable();
    const QFontMetrics metrics = grid->fontMetrics();
    // The limit is 16 pixels in the lower window and 21.6 in the higher one, so a fixed small font
    // fails.
    EXPECT_GE(metrics.height(), 0.02 * GetParam().height());
    ASSERT_GE(grid->cols(), 5);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("2.333333"));  // the single's own form
    for (int c = 0; c < grid->cols(); ++c) {
        for (int r = 0; r < grid->rows(); ++r) {
            const QString text = grid->textMatrix(r, c);
            // The heading row is left to the check below, because its texts may wrap and need not
            // fit on one line.
            if (text.isEmpty() || r == 0)
                continue;
            EXPECT_LE(metrics.horizontalAdvance(text), grid->colWidth(c)) << text.toStdString();
            EXPECT_GE(grid->rowHeight(r), metrics.height()) << "row " << r;
        }
        const QString heading = grid->textMatrix(0, c);
        // A long name wraps onto the heading's lines; a short one fits on one.
        if (!heading.isEmpty() && heading.size() < 12) {
            EXPECT_LE(metrics.horizontalAdvance(heading), grid->colWidth(c)) << heading.toStdString();
        }
    }
    EXPECT_GE(grid->rowHeight(0), metrics.height());
    EXPECT_TRUE(window->rect().contains(window->fra_results()->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultsTableOnScreen, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        // GoogleTest allows only letters, digits and underscores in these names, hence the x
        // between the numbers, as in 1280x800.
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });

struct SeriesCase
{
    const char *name;
    int choice;
    int listRow;  // -1 none chosen
    const char *word;  // the word left for the series runner; empty: the vote went on
};

class SeriesPopup : public RunWindow, public ::testing::WithParamInterface<SeriesCase>
{
};

TEST_P(SeriesPopup, EachChoiceLeavesItsWordAndEndsAtOnceOrTheVoteGoesOn)
{
    const SeriesCase &c = GetParam();
    mode = QStringLiteral("SERIES VOTE");
    // One quoted name to a line; the pop-up's list has to show them without the quotes.
    ASSERT_TRUE(writeWholeFile(install + QStringLiteral("chainpollList.txt"),
        QStringLiteral("\"First vote\"\r\n\"risks.mtx\"\r\n\"Last vote\"\r\n")));
    makeWindow();
    QString popupSeen;
    QStringList listed;
    bool stayed = false;
    const Step interrupt = [&](vcast *box) {
        QTest::keyClick(box, '2');
        QTest::keyClick(box, Qt::Key_Escape);
        chainpollPopup *popup = window->seriesPopup();
        // A failed ASSERT leaves this lambda and not the test; the checks after the run then
        // report what was not filled in.
        ASSERT_TRUE(popup && popup->isVisible());
        popupSeen = popup->windowTitle();
        popup->Option1(c.choice)->setChecked(true);
        for (int i = 0; i < popup->List1()->count(); ++i)
            listed << popup->List1()->item(i)->text();
        // With -1 no row is chosen, the one case here in which a jump cannot be confirmed and the
        // pop-up has to stay.
        if (c.listRow >= 0)
            popup->List1()->setCurrentRow(c.listRow);
        popup->Command1()->click();
        stayed = popup->isVisible();
        if (stayed) {
            // Nothing chosen: the pop-up waits; the presenter goes on voting instead.
            popup->Option1(chainpollPopup::ContinueVoting)->setChecked(true);
            popup->Command1()->click();
        }
        // A choice that ends the program has already closed the window, so Enter is sent only when
        // the vote goes on.
        if (programEnds == 0)
            QTest::keyClick(box, Qt::Key_Return);
    };
    std::deque<Step> script{interrupt};
    // With an empty word the interrupted vote is finished and five more follow, making six.
    // Otherwise the first step has to end the run, and a further vote would find the script empty
    // and fail.
    if (QByteArray(c.word).isEmpty()) {
        for (int i = 0; i < 5; ++i)
            script.push_back(answers("1"));
    }
    runWith(script);
    EXPECT_EQ(popupSeen, QStringLiteral("Series vote"));
    if (QByteArray(c.word).isEmpty()) {
        EXPECT_EQ(programEnds, 0);
        EXPECT_EQ(voted().value(0), QStringLiteral("risks.mtx1C1 2;-;-;-;"));
        return;
    }
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(statusAtEnd, QStringLiteral("\"%1\"\r\n").arg(QLatin1String(c.word)));
    // The 2 typed before the pop-up came up is not stored when the choice ends the program.
    EXPECT_EQ(linesAtEnd, 0);
    if (c.choice == chainpollPopup::JumpToVote) {
        EXPECT_EQ(listed, (QStringList{"First vote", "risks.mtx", "Last vote"}));
    }
}

// The jump writes the place in the list counted from 1: row 2 gives the word "3".
INSTANTIATE_TEST_SUITE_P(Words, SeriesPopup,
    ::testing::Values(SeriesCase{"QuitThisVote", chainpollPopup::QuitThisVote, -1, "Vote finished"},
        SeriesCase{"QuitAllVotes", chainpollPopup::QuitAllVotes, -1, "exit"},
        SeriesCase{"GoToLast", chainpollPopup::GoToLast, -1, "jump last"},
        SeriesCase{"PreviousVote", chainpollPopup::PreviousVote, -1, "revote"},
        SeriesCase{"JumpToThird", chainpollPopup::JumpToVote, 2, "3"},
        SeriesCase{"JumpWithoutChoice", chainpollPopup::JumpToVote, -1, ""},
        SeriesCase{"ContinueVoting", chainpollPopup::ContinueVoting, -1, ""}),
    [](const ::testing::TestParamInfo<SeriesCase> &info) { return std::string(info.param.name); });

TEST_F(RunWindow, VotingItemDialogSelectsAnItemForEveryAssessmentOrNone)
{
    // Counts from 1 while voteOnAssessment counts from 0. The graphs show entry 0, so item 1, set
    // for entry 1 alone, comes up unticked.
    process.graphAssessment = 1;
    process.items[1].voteOnAssessment.fill(false);
    process.items[1].voteOnAssessment[1] = true;  // not on the assessment the graphs show
    process.items[2].text = QStringLiteral("Late\r\ndelivery");
    {
        xyVoteListCheck dialog(process);
        ASSERT_EQ(dialog.List1()->count(), 3);
        EXPECT_EQ(dialog.List1()->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(dialog.List1()->item(1)->checkState(), Qt::Unchecked);
        // CR and LF each become a blank, which gives the two blanks between the words.
        EXPECT_EQ(dialog.List1()->item(2)->text(), QStringLiteral("C: Late  delivery"));
        EXPECT_FALSE(dialog.Command5()->isVisibleTo(&dialog));
        dialog.Command2()->click();  // deselect all
        dialog.List1()->item(1)->setCheckState(Qt::Checked);
        // The ticks live in the dialog's list until Command4 writes them back, so the changes made
        // above are dropped.
        dialog.Command3()->click();  // Cancel changes nothing
    }
    EXPECT_TRUE(process.items[0].selectedForVoting);
    EXPECT_FALSE(process.items[1].voteOnAssessment[0]);
    {
        xyVoteListCheck dialog(process);
        dialog.Command2()->click();
        dialog.List1()->item(1)->setCheckState(Qt::Checked);
        dialog.Command4()->click();
    }
    EXPECT_FALSE(process.items[0].selectedForVoting);
    // The tick covers all ten assessments of the item at once, although only two of them are
    // active in this process.
    EXPECT_EQ(std::count(process.items[0].voteOnAssessment.begin(), process.items[0].voteOnAssessment.end(), true), 0);
    EXPECT_TRUE(process.items[1].selectedForVoting);
    EXPECT_EQ(std::count(process.items[1].voteOnAssessment.begin(), process.items[1].voteOnAssessment.end(), true), 10);

    // The run window's item list offers the editors and the dialog from its menu.
    process.showListBeforePolling = 1;
    makeWindow();
    ASSERT_TRUE(window->List1()->isVisible());
    window->List1()->setCurrentRow(1);
    const auto choose = [](const QString &caption) {
        return [caption](QMenu *menu) {
            QList<QAction *> actions = menu->actions();
            for (qsizetype i = 0; i < actions.size(); ++i) {
                QAction *action = actions[i];
                if (action->menu())
                    actions += action->menu()->actions();
                // Captions are compared with their "&" and the entry has to be enabled; the first
                // match is triggered and ends the search.
                if (action->text() == caption && action->isEnabled()) {
                    action->trigger();
                    menu->close();
                    return;
                }
            }
            // The menu is closed on a miss too, so a missing entry fails the test and does not
            // leave a menu open.
            ADD_FAILURE() << "no entry " << caption.toStdString();
            menu->close();
        };
    };
    for (const QString &caption : {QStringLiteral("&Edit list Item"), QStringLiteral("&Insert item")}) {
        host.onMenu = choose(caption);
        emit window->List1()->customContextMenuRequested(QPoint(5, 5));
    }
    // Row 1 is current for both entries: the edit is noted as 1 and the insertion after it as -1 -
    // 1 = -2.
    EXPECT_EQ(edited, (QList<int>{1, -2}));
    QString opened;
    host.onMenu = choose(QStringLiteral("&Choose items..."));
    onDialog = [&](QDialog *dialog) {
        opened = dialog->windowTitle();
        static_cast<xyVoteListCheck *>(dialog)->Command1()->click();  // select all
        static_cast<xyVoteListCheck *>(dialog)->Command4()->click();
    };
    emit window->List1()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(opened, QStringLiteral("Select voting items"));
    EXPECT_TRUE(process.items[0].selectedForVoting);
    // The window's own list has to take over the new ticks, not just the process behind the
    // dialog.
    EXPECT_EQ(window->List1()->item(0)->checkState(), Qt::Checked);
}

TEST_F(RunWindow, AVoteWhoseSettingsCannotBeCopiedSaysItFindsNoneAndGoesOn)
{
    // A folder in the way of the first vote's per-vote copy: there is no settings file to read.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("risks1C1.mtx")));
    // The message names the copy's full path and is answered with OK; the vote is then taken and
    // stored like the others.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find ") + folder + QStringLiteral("risks1C1.mtx."));
    runWith({answers("1"), answers("2"), answers("3"), answers("1"), answers("2"), answers("3")});
    const QStringList names = voted();
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names[0], QStringLiteral("risks.mtx1C1 1;-;-;-;"));
    EXPECT_TRUE(process.items[0].votedOnAssessment[0]);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("risks1C1.mtx")).isDir()) << "the folder in the way was touched";
}

TEST_F(RunWindow, AShowRunEndsWhenItsSlideShowIsGone)
{
    mode = QStringLiteral("DISPLAY");
    makeWindow();
    auto *watch = window->findChild<QTimer *>(QStringLiteral("Tmr_AppOpen"));
    ASSERT_TRUE(watch && watch->isActive());
    // A short interval lets the watch notice the end of the show at once instead of after its
    // usual pause.
    watch->setInterval(1);
    // The first vote waits; meanwhile the show ends.
    runWith({[this](vcast *) {
        showRuns = false;
        // waitUntil lets events run, so the watch's timer can fire while this step is still at
        // work. The host's autoClose then ends the open vote, which leaves the end word but no
        // vote line.
        EXPECT_TRUE(waitUntil([this] { return autoCloses > 0; }, 10000, 1));
    }});
    EXPECT_EQ(autoCloses, 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(readWholeFile(install + kVoteTerminated).text, QStringLiteral("\"Vote finished\"\r\n"));
}

TEST(VotesCast, TheVotesPictureGivesTheWindowItsSizeAndAMissingOneThePlainBox)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.png"));
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path));
    vcast box;
    // Taken before a picture is set, as the size both failing pictures have to lead back to.
    const QSize plain = box.size();
    box.SetVoteWindowImage(path);
    EXPECT_EQ(box.size(), QSize(300, 120));
    box.setCounter(QStringLiteral("12"));
    EXPECT_TRUE(QRect(QPoint(), box.size()).contains(box.Label1()->geometry()));
    box.SetVoteWindowImage(dir.filePath(QStringLiteral("gone.png")));
    EXPECT_EQ(box.size(), plain);
    // The same path now holds text, so the file is there but cannot be read as a picture; this has
    // to end like the missing one.
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("not a picture")));
    box.SetVoteWindowImage(path);
    EXPECT_EQ(box.size(), plain);
}

TEST_F(RunWindow, TheCancelButtonComesUpAtTheBottomUnlessItAlwaysShows)
{
    process.showListBeforePolling = 1;
    makeWindow();
    const auto moveTo = [this](QPoint at) {
        // The move is built and sent by hand, so the result does not hang on where the real
        // pointer stands.
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &move);
    };
    moveTo(QPoint(20, 20));
    EXPECT_FALSE(window->CommandCancel()->isVisible());
    moveTo(QPoint(30, window->height() - 2));
    EXPECT_TRUE(window->CommandCancel()->isVisible());
    EXPECT_TRUE(window->rect().contains(window->CommandCancel()->geometry()));
    // Changed while the window is up: the next move has to follow the new value, even far from the
    // bottom edge.
    process.buttonsDisplay = 1;
    moveTo(QPoint(40, 40));
    EXPECT_TRUE(window->CommandCancel()->isVisible());
}

TEST(QuitOptions, ChoicesFollowTheVoteAndTheListsShowVotingItemsAndActiveAssessmentsInOrder)
{
    RirareProcess process = testing::twoAssessmentProcess(QStringLiteral("/tmp/"));
    process.items[1].selectedForVoting = false;
    process.assessments[2].active = true;
    process.assessmentNames[2] = QStringLiteral("Cost");
    // Voting order: Cost, Likelihood, Impact.
    process.assessments[2].votingPosition = 0;
    process.assessments[0].votingPosition = 1;
    process.assessments[1].votingPosition = 2;
    process.run.currentItem = 2;
    // Not a plain 0-based index: 2 would then be Cost, but the list below selects Impact.
    // currentItem is one, and 2 selects the third item.
    process.run.currentAssessment = 2;
    struct Case
    {
        qint16 context;
        qint16 lastAssessment;
        bool quitAll, backOne, goTo;
    };
    // Context 0 closes all three choices and context 3 leaves only quitting all votes. In context
    // 1 going back also needs a last voted assessment, and 0 stands for none.
    for (const Case c : {Case{0, 1, false, false, false}, Case{3, 1, true, false, false}, Case{1, 0, true, false, true},
             Case{1, 1, true, true, true}}) {
        VoteRun run;
        run.voteContext = c.context;
        run.lastVotedAssessment = c.lastAssessment;
        xyVoteQuitOptions options(process, run);
        EXPECT_EQ(options.Option1(xyVoteQuitOptions::QuitAllVotes)->isEnabled(), c.quitAll) << c.context;
        EXPECT_EQ(options.Option1(xyVoteQuitOptions::GoBackOne)->isEnabled(), c.backOne) << c.context;
        EXPECT_EQ(options.Option1(xyVoteQuitOptions::GoTo)->isEnabled(), c.goTo) << c.context;
        EXPECT_TRUE(options.Option1(xyVoteQuitOptions::ContinueVoting)->isChecked());
        EXPECT_FALSE(options.Option1(xyVoteQuitOptions::GoToGraph)->isVisibleTo(&options));
    }
    VoteRun run;
    run.voteContext = 1;
    xyVoteQuitOptions options(process, run);
    QStringList items;
    for (int i = 0; i < options.List1()->count(); ++i)
        items << options.List1()->item(i)->text();
    // The item that is not selected for voting is left out, yet the others keep their letters, so
    // the third item is still C.
    EXPECT_EQ(items, (QStringList{"A: Pump failure", "C: Late delivery"}));
    EXPECT_EQ(options.List1()->currentItem()->text(), QStringLiteral("C: Late delivery"));
    QStringList assessments;
    for (int i = 0; i < options.List2()->count(); ++i)
        assessments << options.List2()->item(i)->text();
    EXPECT_EQ(assessments, (QStringList{"Cost", "Likelihood", "Impact"}));
    EXPECT_EQ(options.List2()->currentItem()->text(), QStringLiteral("Impact"));

    // Go to the first item on Cost: the target is the item's identifier and the 0-based index.
    options.Option1(xyVoteQuitOptions::GoTo)->setChecked(true);
    EXPECT_TRUE(options.Frame1()->isVisibleTo(&options));
    options.List1()->setCurrentRow(0);
    options.List2()->setCurrentRow(0);
    options.Command1()->click();
    EXPECT_TRUE(run.goToRequested);
    EXPECT_EQ(process.run.voteAborted, 1);
    EXPECT_EQ(run.jumpItem, 0);
    // Row 0 of the assessments is Cost, first in voting order, whose index is 2: the row chosen
    // has to be turned back into the index.
    EXPECT_EQ(process.run.jumpAssessment, 2);
    // With 0 here, going back one is not offered, as the cases above show.
    EXPECT_EQ(run.lastVotedAssessment, 0);
}

}  // namespace
}  // namespace tallix::rirare
