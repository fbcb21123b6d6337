/*
 * Tests the external data tab, where a benchmark value is typed for one item and one assessment.
 * Choosing a row in both lists selects the cell, and typing then writes straight to the process
 * without waiting for OK. Message boxes are answered from a script, so each test queues its
 * answers before the step that raises the message. Process and host are likewise prepared before
 * the window is opened.
 */
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"

#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

const QString kMaximum = QStringLiteral("Maximum value for this data is 5");

class ExternalData : public testing::PreferencesWindowFixture
{
protected:
    // Chooses item row and assessment row, as clicks do.
    void choose(int item, int assessment)
    {
        // Uses the fixture's window, so open() must have been called first.
        window->tabs().List5->setCurrentRow(item);
        window->tabs().List6->setCurrentRow(assessment);
    }
};

TEST_F(ExternalData, TypedValuesAreStoredAtOnceUpToTheScaleLimit)
{
    struct Case
    {
        const char *typed;
        float stored;
        bool tooLarge;
    };
    // A comma serves as the decimal sign, text that is no number counts as 0, and negative values
    // are kept as typed. Only 7 exceeds the limit of 5 and is cut to it with a message; 5 itself
    // passes silently.
    const Case cases[] = {{"2,5", 2.5f, false}, {"7", 5.0f, true}, {"0", 0.0f, false}, {"-3", -3.0f, false},
        {"x", 0.0f, false}, {"5", 5.0f, false}};
    ScopedPrompt script;
    runningOrderFrm &w = open();
    choose(1, 2);
    for (const Case &c : cases) {
        if (c.tooLarge)
            script.answerMsgBox(MsgResult::Ok, kMaximum);
        w.tabs().Text5->setText(QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(process.items[1].benchmarkValues[2], c.stored) << c.typed;
    }
    EXPECT_EQ(w.tabs().Text5->text(), QStringLiteral("5"));
    w.Command1()->click();
    EXPECT_FLOAT_EQ(process.items[1].benchmarkValues[2], 5.0f);  // Cancel keeps it
}

TEST_F(ExternalData, NothingIsStoredWithoutACell)
{
    ScopedPrompt script;
    runningOrderFrm &w = open();
    // Only an item is selected here. Without an assessment there is no cell, so the typed 3 must
    // not land in any item.
    w.tabs().List5->setCurrentRow(0);
    QTest::keyClicks(w.tabs().Text5, QStringLiteral("3"));
    for (const RiskItem &item : process.items)
        for (float v : item.benchmarkValues)
            EXPECT_EQ(v, 0.0f);
}

TEST_F(ExternalData, AStoredValueAboveTheLimitIsBroughtDownWhenShown)
{
    // Set before opening, as if it had been saved earlier. Merely showing the cell raises the
    // message and lowers the stored 8 to 5, with nothing typed.
    process.items[0].benchmarkValues[0] = 8.0f;
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, kMaximum);
    open();
    choose(0, 0);
    EXPECT_FLOAT_EQ(process.items[0].benchmarkValues[0], 5.0f);
    EXPECT_EQ(window->tabs().Text5->text(), QStringLiteral("5"));
}

TEST_F(ExternalData, TheDataCaptionNamesTheRangeOfAFoundVote)
{
    // The vote's name ends in item and assessment counted from 1: 2C3 is item row 1 with
    // assessment row 2, the cell chosen second below. Its 4 options give the range 1-4.
    host.voteOptions = {{QStringLiteral("risks.mtx2C3"), 4}};
    // A reference, so it also shows the votes loaded after this line.
    const QStringList &asked = host.loadedVotes;
    ScopedPrompt script;
    runningOrderFrm &w = open();
    choose(0, 0);
    EXPECT_EQ(w.tabs().Frame44->title(), QStringLiteral("Data"));
    choose(1, 2);
    EXPECT_EQ(w.tabs().Frame44->title(), QStringLiteral("Data: range 1-4"));
    EXPECT_EQ(asked.last(), QStringLiteral("risks.mtx2C3"));
    // The assessment's own scale sets the limit after the vote was loaded.
    EXPECT_EQ(process.optionCount, 5);
    // No vote is listed for this cell, so the caption keeps the last range found. At the first
    // visit there was none yet, and it read just "Data".
    choose(0, 0);
    EXPECT_EQ(w.tabs().Frame44->title(), QStringLiteral("Data: range 1-4"));
}

TEST_F(ExternalData, ABalanceAssessmentTakesNoData)
{
    process.screens[3].voteKind = VoteKind::Balance;
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("External data cannot be added for a PCA exercise"));
    runningOrderFrm &w = open();
    choose(0, 3);
    // The refused assessment is deselected again, which leaves no cell, so the text typed next is
    // not stored.
    EXPECT_EQ(w.tabs().List6->currentRow(), -1);
    w.tabs().Text5->setText(QStringLiteral("2"));
    EXPECT_EQ(process.items[0].benchmarkValues[3], 0.0f);
}

TEST_F(ExternalData, ResetAsksThenClearsEveryBenchmark)
{
    for (RiskItem &item : process.items)
        item.benchmarkValues.fill(2.0f);
    const QString question = QStringLiteral("This will reset all benchmarks to 0. Do you want to proceed?");
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::No, question).answerMsgBox(MsgResult::Yes, question);
    runningOrderFrm &w = open();
    w.tabs().Command31->click();
    // After the answer No the values must be untouched; one cell stands for the rest. Only the
    // second click, answered Yes, clears them.
    EXPECT_EQ(process.items[3].benchmarkValues[8], 2.0f);
    w.tabs().Command31->click();
    for (const RiskItem &item : process.items)
        for (float v : item.benchmarkValues)
            EXPECT_EQ(v, 0.0f);
}

TEST_F(ExternalData, Picture)
{
    process.items[0].benchmarkValues[1] = 3.5f;
    ScopedPrompt script;
    runningOrderFrm &w = open();
    w.resize(1000, 700);
    w.show();
    w.tabs().SSTab1->setCurrentIndex(9);
    choose(0, 1);
    // Lets pending layout and paint events run after the tab change, so that the grabbed picture
    // shows the finished page.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-prefs")) + QStringLiteral("/external-data.png")));
}

}  // namespace
}  // namespace tallix::rirare
