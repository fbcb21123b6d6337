// The sifter window: the sift over the selected items with scripted answers, the chart answer
// and its revote, "Quit all votes", the step keys, closing mid-sift, the pictures and labels.
#include "common/VoteStatus.h"
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace tallix::rirare {
namespace {

QString sifterPicture(const QString &name)
{
    return tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/sifter-") + name + QStringLiteral(".png");
}

// Plays the voters and the operator for a sifter window; the fixture's name differs from the
// window class only in case. Each vote takes the next entry of answers and, when a chart is
// wanted, the next entry of chartKeys. A test therefore sets up items and scripts first, calls
// sift(), then reads the outcome from process and the order of votes from voted.
class Sifter : public ::testing::Test
{
protected:
    Sifter()
    {
        // The trailing slash matters, because file names are joined to this folder by plain
        // concatenation.
        process.resultsFolder = folder.path() + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("meeting.mtx");
        process.sifterTitle = QStringLiteral("Include this item?");
        process.sifterOptionTexts = {QStringLiteral("Yes"), QStringLiteral("No")};
        for (FontSpec &f : process.sifterFonts)
            f = {QStringLiteral("DejaVu Sans"), 26, true, false, false, false, 0};
        process.listGridFont = {QStringLiteral("DejaVu Sans"), 14, false, false, false, false, 0};
        // Entry 9 is the one that the chart request below names as its assessmentIndex.
        process.screens[9].graphType = 3;
        process.screens[9].chartRect = {9000, 4000, 1500, 6000};
        process.screens[9].optionColours[0] = 0x40b040;
        process.screens[9].optionColours[1] = 0x4040d0;
        host.folder = install.path() + QLatin1Char('/');
        host.onWriteVoteStatus = [this](const QString &word) { writeStatus(word); };
        // The window polls and clears the same flag that a scripted vote raises, so a quit request
        // can arrive in the middle of a vote.
        host.onQuitAllRequested = [this] { return quitAll; };
        host.onClearQuitAll = [this] { quitAll = false; };
        host.onCollectVotes = [this](sifter &window, bool chartWanted) {
            ++votes;
            voted.push_back(window.pointer());
            // A vote beyond the script fails here and returns, before front() is called on an
            // empty deque. The vote has been counted by then, so the totals show it too.
            ASSERT_FALSE(answers.empty());
            vote.liveVotes = answers.front();
            // One extra entry follows the real answers and is left out of the count: {1, 1}
            // becomes {1, 1, 0} with keypadCount 2.
            vote.liveVotes.append(0);
            vote.keypadCount = qint16(vote.liveVotes.size() - 1);
            answers.pop_front();
            // votes is already at least 1 here, so a quitOnVote of 0 never matches.
            if (quitOnVote == votes)
                quitAll = true;
            // Without a chart, the status word is what ends the vote. With one, nothing is written
            // and the window waits for a key on the chart.
            if (!chartWanted) {
                writeStatus(QStringLiteral("Vote finished"));
                return;
            }
            OptionChartRequest r;
            r.window = &window;
            r.img_chart = window.img_chart();
            r.assessmentIndex = 9;
            r.optionsCount = 2;
            DrawOptionChart(workshop, r);
            if (!chartKeys.empty()) {
                const QChar key = chartKeys.front();
                chartKeys.pop_front();
                // The key is queued so that it arrives after this callback has returned and the
                // window is waiting for it. Having the window as context drops the call if the
                // window is destroyed first.
                QTimer::singleShot(0, &window, [&window, key] {
                    if (key == u'<') {
                        QTest::keyClick(&window, Qt::Key_Left, Qt::ControlModifier);
                    } else if (key == u'x') {
                        window.grab().save(sifterPicture(QStringLiteral("chart")));
                        window.close();
                    }
                    else
                        QTest::keyClicks(&window, QString(key));
                });
            }
        };
    }

    void writeStatus(const QString &word)
    {
        // Opening with WriteOnly truncates the file, so it holds just the latest word, in quotes
        // and with a CRLF line end.
        QFile file(host.folder + QStringLiteral("voteTerminated.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"" + word.toUtf8() + "\"\r\n");
    }

    // Appends one item per flag: the first gets index 0, letter A and number 1, the second index
    // 1, letter B and number 2. The flag is copied to every voteOnAssessment entry, so a test can
    // tell a rejected item from an untouched one.
    void items(std::initializer_list<bool> selected)
    {
        qint16 n = 0;
        for (bool s : selected) {
            RiskItem item;
            item.identifierIndex = n;
            item.identifierLetter = QString(QChar(u'A' + n));
            item.itemNumber = qint16(n + 1);
            item.text = QStringLiteral("Supplier risk number %1").arg(n + 1);
            item.selectedForVoting = s;
            item.voteOnAssessment.fill(s);
            process.items.append(item);
            ++n;
        }
    }

    // Shows the window and waits for the sift to end.
    void sift()
    {
        window = std::make_unique<sifter>(workshop, host);
        window->show();
        // The wait keeps events running, which the sift needs for its timer and the queued keys. A
        // failure leaves only this helper, so the checks in the test still run.
        ASSERT_TRUE(waitUntil([this] { return !window->active(); }, 20000));
    }

    QTemporaryDir folder;
    QTemporaryDir install;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    FakeSifterHost host;
    std::deque<QList<qint16>> answers;
    std::deque<QChar> chartKeys;
    std::vector<qsizetype> voted;
    int votes = 0;
    int quitOnVote = 0;
    bool quitAll = false;
    // Declared last so that it is destroyed first, while the workshop and host given to it still
    // exist.
    std::unique_ptr<sifter> window;
};

TEST_F(Sifter, VotesTheSelectedItemsAndDropsTheRejected)
{
    items({true, false, true});
    process.items[1].voteOnAssessment[3] = true;  // B's flags stay as they are
    process.sifterSettings[1] = 0;  // no chart after each vote
    // The first item gets two votes for option 1 and three for option 2, so it is rejected. The
    // second gets one each, since -2 and 3 count for neither option, and that is the tie.
    answers = {{1, 1, 2, 2, 2}, {1, 2, -2, 3}};
    sift();
    EXPECT_EQ(voted, (std::vector<qsizetype>{0, 2}));
    EXPECT_FALSE(process.items[0].selectedForVoting);
    for (bool on : process.items[0].voteOnAssessment)
        EXPECT_FALSE(on);
    EXPECT_TRUE(process.items[2].selectedForVoting);  // a tie keeps it
    EXPECT_TRUE(process.items[2].voteOnAssessment[9]);
    EXPECT_FALSE(process.items[1].selectedForVoting);
    EXPECT_TRUE(process.items[1].voteOnAssessment[3]);
    EXPECT_EQ(process.run.currentAssessment, 10);
    EXPECT_FALSE(QFile::exists(host.folder + QStringLiteral("voteTerminated.txt")));
}

TEST_F(Sifter, ChartAnswerGoesOnOrVotesTheSameItemAgain)
{
    items({true, true, true, true, true});
    // B rejected, then voted again with "r" and kept; D rejected; E rejected.
    answers = {{1, 1}, {2, 2}, {1, 1, 2}, {1}, {2, 2, 1}, {2}};
    // One key per chart, six for five items, because "r" repeats B. B's second vote, two to one
    // for keeping, has to undo the rejection from its first.
    chartKeys = {u' ', u'r', u' ', u' ', u' ', u' '};
    sift();
    EXPECT_EQ(votes, 6);
    EXPECT_EQ(voted, (std::vector<qsizetype>{0, 1, 1, 2, 3, 4}));
    EXPECT_TRUE(process.items[0].selectedForVoting);
    EXPECT_TRUE(process.items[1].selectedForVoting);
    EXPECT_TRUE(process.items[2].selectedForVoting);
    EXPECT_FALSE(process.items[3].selectedForVoting);
    EXPECT_FALSE(process.items[4].selectedForVoting);
    EXPECT_TRUE(window->img_chart()->isHidden());
}

TEST_F(Sifter, QuitAllEndsTheSiftAfterThatVote)
{
    items({true, true, true, true, true});
    process.sifterSettings[1] = 0;
    // The last two answers would reject D and E, so finding them still selected proves that they
    // were never put to the vote.
    answers = {{1}, {1}, {2}, {2}, {2}};
    quitOnVote = 3;
    sift();
    EXPECT_EQ(votes, 3);
    EXPECT_FALSE(process.items[2].selectedForVoting);  // the third vote's outcome is set
    EXPECT_TRUE(process.items[3].selectedForVoting);
    EXPECT_TRUE(process.items[4].selectedForVoting);
}

TEST_F(Sifter, CtrlLeftOnTheChartStepsBack)
{
    items({true, true, true});
    answers = {{1}, {1}, {1}, {1}};
    chartKeys = {u' ', u'<', u' ', u' '};
    // The step back leaves the chart up; a key answers it after that.
    host.onCollectVotes = [this, inner = host.onCollectVotes](sifter &w, bool chart) {
        inner(w, chart);
        if (votes == 2)
            QTimer::singleShot(0, &w, [&w] { QTest::keyClicks(&w, QStringLiteral(" ")); });
    };
    sift();
    // The second vote (B) stepped back to A: the next forward step is B again; the count of
    // votes still ends the sift after three.
    EXPECT_EQ(voted, (std::vector<qsizetype>{0, 1, 1}));
}

TEST_F(Sifter, ClosingTheWindowEndsTheWait)
{
    items({true, true});
    answers = {{1}, {1}};
    chartKeys = {u'x'};  // the window is closed while its chart waits for an answer
    // The second scripted answer stays unused: closing must make active() false without going on
    // to the next item.
    sift();
    EXPECT_EQ(votes, 1);
}

TEST_F(Sifter, PictureSetsAndLabelPlaces)
{
    items({true});
    process.sifterSettings[1] = 0;
    host.onCollectVotes = nullptr;
    // A key letter of 1 labels the first option "A", while 0 leaves the second with its number,
    // "2".
    process.sifterKeyLetters = {1, 0};
    process.sifterOptionTexts = {QStringLiteral("Keep"), QStringLiteral("Drop")};
    // Indexed by the sifterGraphic value; the last set has no picture, which the null pixmap check
    // relies on.
    const char *setNames[] = {"thumbs-a", "thumbs-b", "yes-no", "tick-cross", "none"};
    for (int set = 0; set <= 4; ++set) {
        for (int position = 0; position <= 4; ++position) {
            process.sifterGraphic = qint16(set);
            process.sifterLabelAlign = {qint16(position), qint16(position)};
            sifter s(workshop, host);
            // Stopped before any event can run it, so the window is only laid out and no sift
            // starts.
            s.Timer1()->stop();
            s.resize(1280, 800);
            EXPECT_EQ(s.sifterYesLabel()->text(), QStringLiteral("A: Keep"));
            EXPECT_EQ(s.sifterNoLabel()->text(), QStringLiteral("2: Drop"));
            EXPECT_GE(s.sifterYesLabel()->x(), 0);
            EXPECT_LE(s.sifterNoLabel()->geometry().right(), s.width());
            if (set == 4) {
                EXPECT_TRUE(s.Image1()->pixmap().isNull());
            }
            // Keeps nine of the 25 combinations: position 2 of each set and all positions of set
            // 2, with one in both groups.
            if (position == 2 || set == 2)
                s.grab().save(sifterPicture(QString::fromLatin1(setNames[set]) + QStringLiteral("-position%1").arg(position)));
        }
    }
}

TEST_F(Sifter, StoreAndTheLabelsFontAndColour)
{
    items({true});
    QDir().mkpath(process.resultsFolder + QStringLiteral("meeting_cap/sifter"));
    // Number 2 is taken and number 1 is free, so storing must pick the first gap, sifter1.jpg, and
    // not go on to 3. An empty file is enough to occupy the name.
    QFile(process.resultsFolder + QStringLiteral("meeting_cap/sifter/sifter2.jpg")).open(QIODevice::WriteOnly);
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(30);
    chosen.setItalic(true);
    // The font dialog asks the font, then its colour (kept); the colour dialog; a cancelled font.
    tallix::testing::ScopedPrompt script;
    // The answers are used up in this order, so the menu actions below must be triggered in the
    // same order. An empty colour means that the dialog was cancelled.
    script.answerFont(chosen).answerColour(std::nullopt).answerColour(QColor(0x10, 0x20, 0x30)).answerFont(std::nullopt);
    sifter s(workshop, host);
    s.Timer1()->stop();
    s.show();
    s.Command1_Click();
    EXPECT_EQ(s.lastStored(), process.resultsFolder + QStringLiteral("meeting_cap/sifter/sifter1.jpg"));
    EXPECT_TRUE(QFile::exists(s.lastStored()));

    // The second option's font and colour through its pop-up menu.
    QTest::mouseClick(s.sifterNoLabel(), Qt::RightButton);
    ASSERT_TRUE(s.menuTitle()->isVisible());
    // The menu is hidden and its actions are triggered directly: action 0 asks for the font,
    // action 1 for the colour.
    s.menuTitle()->hide();
    s.menuTitle()->actions().at(0)->trigger();
    s.menuTitle()->actions().at(1)->trigger();
    EXPECT_EQ(process.sifterFonts[2].name, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(process.sifterFonts[2].italic);
    // Red is stored in the lowest byte: red 0x10, green 0x20 and blue 0x30 become 0x302010.
    EXPECT_EQ(process.sifterFonts[2].colour, 0x302010);
    EXPECT_EQ(s.sifterNoLabel()->font().family(), QStringLiteral("DejaVu Serif"));

    // A cancelled dialog gives the target the question's font.
    QTest::mouseClick(s.sifterYesLabel(), Qt::RightButton);
    s.menuTitle()->hide();
    s.menuTitle()->actions().at(0)->trigger();
    EXPECT_EQ(process.sifterFonts[1].name, s.sifterTitleLabel()->font().family());
}

}  // namespace
}  // namespace tallix::rirare
