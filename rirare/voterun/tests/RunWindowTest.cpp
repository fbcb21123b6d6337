// A matrix run through the run-time window in the test's own process: keyboard voting on the
// counter window, the lines in votes.rec, the progress log after each vote, the quit options
// (quit all and resume, go back one, restart) and the results table of a run by assessment.
#include "common/Files.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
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

class RunWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        install = folder + QStringLiteral("install/");
        ASSERT_TRUE(QDir().mkpath(install + kRirareFolder));
        ASSERT_TRUE(writeWholeFile(install + kRirareFolder + QStringLiteral("rirare3.mtx"), VoteSettingsTemplateText(3)));
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("risks.mtx");
        process.autoSaveOnStart = 0;
        process.showListBeforePolling = 0;
        process.cofIAssessment = {9, 9};
        for (int a = 0; a < 2; ++a) {
            process.assessments[size_t(a)].active = true;
            process.assessments[size_t(a)].votingPosition = qint16(a);
            process.assessmentNames[size_t(a)] = a == 0 ? QStringLiteral("Likelihood") : QStringLiteral("Impact");
            process.scaleTexts[size_t(a)] = {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
            process.screens[size_t(a)].voteKind = 1;
            process.screens[size_t(a)].showScale = true;
            process.screens[size_t(a)].voteWindowLeft = 0.46f;
            process.screens[size_t(a)].voteWindowTop = 0.9f;
        }
        const char *texts[] = {"Pump failure", "Fire in store", "Late delivery"};
        for (qint16 i = 0; i < 3; ++i) {
            RiskItem item;
            item.text = QLatin1String(texts[i]);
            item.identifierIndex = i;
            item.itemNumber = qint16(i + 1);
            item.selectedForVoting = true;
            item.voteOnAssessment.fill(true);
            process.items.append(item);
        }
        vote.baseType = QStringLiteral("KBOARD");
        vote.keypadCount = 4;
        vote.activeKeypads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        vote.SizeKeypadArrays();
        vote.votesFileFolder = folder;
    }

    void TearDown() override { window.reset(); }

    void makeWindow()
    {
        RunContext context;
        context.installFolder = install;
        context.mode = QStringLiteral("SETUP");
        context.areaTwips = [] { return QSize(19200, 12000); };
        context.backToList = [this] { ++backToList; };
        context.applyListOrder = [this] { ++listOrdered; };
        window = std::make_unique<xyVoteRuntime>(workshop, run, context);
        window->resize(1280, 800);
        window->show();
        window->openedDialog = [this](QDialog *dialog) {
            if (onDialog)
                onDialog(dialog);
        };
    }

    // Runs the process; every time a counter window waits, the next step acts on it.
    void runWith(std::deque<Step> script)
    {
        if (!window)
            makeWindow();
        QTimer presenter;
        bool busy = false;
        QObject::connect(&presenter, &QTimer::timeout, [&] {
            vcast *box = window->votesCast();
            if (busy || !box || !box->isVisible())
                return;
            if (window->fra_results()->isVisible()) {
                ++tablesSeen;
                window->cmd_ResultsClose()->click();
                return;
            }
            if (script.empty()) {
                ADD_FAILURE() << "a vote more than the script holds";
                run.runStopped = true;
                process.run.voteAborted = 1;
                box->close();
                return;
            }
            busy = true;
            logBeforeVote << readWholeFile(folder + QStringLiteral("risks.log")).text;
            const Step step = script.front();
            script.pop_front();
            step(box);
            busy = false;
        });
        QTimer tables;
        QObject::connect(&tables, &QTimer::timeout, [&] {
            if (window->fra_results()->isVisible()) {
                ++tablesSeen;
                window->cmd_ResultsClose()->click();
            }
        });
        presenter.start(5);
        tables.start(5);
        window->startProcess();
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
            onDialog = [choice](QDialog *dialog) {
                auto *options = static_cast<xyVoteQuitOptions *>(dialog);
                options->Option1(choice)->setChecked(true);
                options->Command1()->click();
            };
            QTest::keyClick(box, Qt::Key_Escape);
            onDialog = nullptr;
        };
    }

    QStringList lines() const
    {
        return readWholeFile(folder + QStringLiteral("votes.rec")).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The vote name and answers of each line.
    QStringList voted() const
    {
        QStringList names;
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
    std::unique_ptr<xyVoteRuntime> window;
    std::function<void(QDialog *)> onDialog;
    QStringList logBeforeVote;
    int backToList = 0;
    int listOrdered = 0;
    int tablesSeen = 0;
};

TEST_F(RunWindow, ByItemListEveryVoteIsStoredAndLogged)
{
    runWith({answers("312"), answers("1"), answers("2z3"), answers("33"), answers("123"), answers("321")});
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 3;1;2;-;", "risks.mtx2C1 1;-;-;-;", "risks.mtx3C1 2;3;-;-;", "risks.mtx1C2 3;-;-;-;",
            "risks.mtx2C2 1;2;3;-;", "risks.mtx3C2 3;2;1;-;"}));
    ASSERT_EQ(lines().size(), 6);
    EXPECT_TRUE(lines()[0].endsWith(QStringLiteral(",\"\",\"\"")));
    // The log before each vote names the item of the vote before.
    ASSERT_EQ(logBeforeVote.size(), 6);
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

TEST_F(RunWindow, ByAssessmentShowsTheResultsTableAfterEachItem)
{
    process.runByAssessment = 1;
    process.resultsTableAfterItem = true;
    runWith({answers("1"), answers("2"), answers("3"), answers("1"), answers("2"), answers("3")});
    EXPECT_EQ(voted(),
        (QStringList{"risks.mtx1C1 1;-;-;-;", "risks.mtx1C2 2;-;-;-;", "risks.mtx2C1 3;-;-;-;", "risks.mtx2C2 1;-;-;-;",
            "risks.mtx3C1 2;-;-;-;", "risks.mtx3C2 3;-;-;-;"}));
    EXPECT_EQ(tablesSeen, 3);
}

TEST_F(RunWindow, EndingWithoutAnswersAsksAndRestartClearsTheAnswers)
{
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("There are no votes recorded*"));
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("There are no votes recorded*"));
    runWith({[](vcast *box) {
                 QTest::keyClick(box, Qt::Key_Return);  // No: the vote goes on
                 QTest::keyClick(box, '2');
                 QTest::keyClick(box, 'r');  // restart: the answer is gone
             },
        [](vcast *box) { QTest::keyClick(box, Qt::Key_Return); },  // Yes: ended without answers
        answers("1"), answers("1"), answers("1"), answers("1"), answers("1")});
    EXPECT_EQ(voted().value(0), QStringLiteral("risks.mtx1C1 -;-;-;-;"));
    EXPECT_EQ(lines().size(), 6);
}

TEST_F(RunWindow, QuitAllVotesThenANewStartResumesAtTheItemAfterAReorder)
{
    runWith({answers("1"), answers("2"), answers("3"), answers("1"), quitWith(xyVoteQuitOptions::QuitAllVotes)});
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(listOrdered, 1);
    EXPECT_FALSE(readWholeFile(folder + QStringLiteral("risks.log")).text.contains(QStringLiteral("process finished = True")));

    // The list is reordered; the next start reads the log and continues with item 2 on
    // assessment 2, then whatever is left.
    std::reverse(process.items.begin(), process.items.end());
    ASSERT_EQ(readProgressLog(process, logPathOf(process.processPath)), LogRead::Read);
    EXPECT_EQ(process.items[process.run.startItem].itemNumber, 2);
    process.run.jumpPending = true;
    run.jumpItem = process.run.resumeItemIdentifier;
    runWith({answers("2"), answers("3")});
    const QStringList names = voted();
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names[4], QStringLiteral("risks.mtx2C2 2;-;-;-;"));
    EXPECT_EQ(names[5], QStringLiteral("risks.mtx3C2 3;-;-;-;"));
    EXPECT_TRUE(readWholeFile(folder + QStringLiteral("risks.log")).text.contains(QStringLiteral("process finished = True")));
}

TEST_F(RunWindow, GoBackOneTakesTheLastVoteAgain)
{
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

}  // namespace
}  // namespace tallix::rirare
