/*
 * Tests how past runs of a vote are found in a results file, chosen for comparison, named, removed
 * and drawn in the preview. The fixture writes a small results file, opens a stored vote and lists
 * its runs; the tests then move runs from the list of available ones to the list of chosen ones
 * and check the definition, where HistoricCount and Historic.Sources record the choice. The later
 * tests start from a stored choice or write the sources directly, to check opening the tab and
 * drawing apart from the lists.
 */
#include "columns/forms/HistoricSettings.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/tests/SettingsFixture.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace tallix;
using namespace tallix::columns;

namespace {

// Runs of q1.tlx at 10:00:00 and 11:30:00, with lines the list passes over between them.
const char *const kResults = "\"C:\\talks\\q1.tlx\",4,3,1;2;-;,10:00:00,12/05/2026\r\n"
                             "\"C:\\talks\\q2.tlx\",4,3,1;2;3;,10:05:00,12/05/2026\r\n"
                             "\r\n"
                             "\"C:\\talks\\q1\",4,3,1;2;3;,10:06:00,12/05/2026\r\n"
                             "\"C:\\talks\\q1.tlx;2\",4,3,1;1;1;,10:07:00,12/05/2026\r\n"
                             "\"C:\\talks\\q1.tlx\",4,3,3;3;1;,11:30:00,12/05/2026\r\n";

// Starts each test with two runs available and none chosen. Row 0 is the run at 11:30:00 and row 1
// the one at 10:00:00, which is what the row numbers in the tests refer to.
class HistoricSettingsTest : public tallix::columns::testing::SettingsFixture
{
protected:
    HistoricSettingsTest()
    {
        formats::VoteDefinition vote = columnVote();
        vote.GraphFontName = QStringLiteral("Arial");
        vote.GraphFontSize = 14;
        writeText(QStringLiteral("votes.rec"), QString::fromLatin1(kResults));
        openStored(QStringLiteral("q1.tlx"), vote);
        // The source file has to be in the label before the listing, which reads the runs from the
        // file named there.
        type("lblSourceFile", pathOf(QStringLiteral("votes.rec")));
        section().ListHistoricMeetings(QStringLiteral("q1.tlx"));
    }
    HistoricSettings &section() { return setup->historicSettings(); }
    QListWidget *available() { return setup->find<QListWidget>(QStringLiteral("lstHistoricAvailable")); }
    QListWidget *meetings() { return setup->find<QListWidget>(QStringLiteral("lstHistoricMeetingNames")); }
    QStringList rows(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The double click acts on the current row, so the row is set first.
    void addRun(int row)
    {
        available()->setCurrentRow(row);
        section().lstHistoricAvailable_DblClick();
    }
};

TEST_F(HistoricSettingsTest, TheRunsOfTheVoteAreListedNewestFirst)
{
    const QStringList expected{
        QStringLiteral("12/05/2026 at 11:30:00"), QStringLiteral("12/05/2026 at 10:00:00")};
    EXPECT_EQ(rows(available()), expected);
    // The name asked for may lack its extension or differ in case and still finds the same two
    // runs. The lines in the file are held to more: "q1" without extension and "q1.tlx;2" are
    // passed over.
    for (const char *name : {"q1", "Q1.TLX"}) {
        SCOPED_TRACE(name);
        section().ListHistoricMeetings(QString::fromLatin1(name));
        EXPECT_EQ(rows(available()), expected);
    }
    section().ListHistoricMeetings(QStringLiteral("q3.tlx"));
    EXPECT_TRUE(rows(available()).isEmpty());
    // A source that is no results file lists nothing.
    type("lblSourceFile", pathOf(QStringLiteral("q1.tlx")));
    section().ListHistoricMeetings(QStringLiteral("q1.tlx"));
    EXPECT_TRUE(rows(available()).isEmpty());
}

TEST_F(HistoricSettingsTest, AChosenRunIsNamedRemovedAndChosenAgain)
{
    // A font the graph does not use, so that the check below proves the legend took over the
    // graph's font when the first run was chosen.
    def().Historic.Legend.FontName = QStringLiteral("Old");
    addRun(1);
    EXPECT_EQ(rows(meetings()), QStringList{QStringLiteral("votes.rec; 12/05/2026 at 10:00:00")});
    ASSERT_EQ(def().HistoricCount, 1);
    ASSERT_EQ(def().Historic.Sources.size(), 1);
    // Refers into the list itself, so it is not used after the run is removed; later checks index
    // the list again.
    const formats::HistoricSource &source = def().Historic.Sources[0];
    EXPECT_EQ(source.SourceFile, pathOf(QStringLiteral("votes.rec")));
    EXPECT_EQ(source.Date, QStringLiteral("12/05/2026"));
    EXPECT_EQ(source.Time, QStringLiteral("10:00:00"));
    EXPECT_EQ(source.VoteName, QStringLiteral("q1.tlx"));
    EXPECT_EQ(source.Label, QStringLiteral("12/05/2026 at 10:00:00"));
    EXPECT_EQ(source.Colour, -1);
    EXPECT_EQ(def().Historic.LiveVotesColour, -1);
    EXPECT_EQ(def().Historic.Legend.Alignment, 3);
    EXPECT_EQ(def().Historic.Legend.FontName, def().GraphFontName);
    EXPECT_FALSE(available()->item(1)->isSelected());

    tallix::testing::ScopedPrompt prompt;
    meetings()->setCurrentRow(0);
    prompt.answerInput(QStringLiteral("Spring"), QStringLiteral("Please enter a name for this meeting"));
    QTest::keyClick(meetings(), Qt::Key_F2);
    EXPECT_EQ(rows(meetings()), QStringList{QStringLiteral("votes.rec; 12/05/2026 at 10:00:00; Spring")});
    EXPECT_EQ(def().Historic.Sources[0].Label, QStringLiteral("Spring"));
    // Answered without a name, the prompt leaves "Spring" in place. Its text also shows that it
    // quotes the present label once the run has a name.
    prompt.answerInput(QString(), QStringLiteral("Please enter a new name for the meeting: \"Spring\""));
    QTest::keyClick(meetings(), Qt::Key_F2);
    EXPECT_EQ(def().Historic.Sources[0].Label, QStringLiteral("Spring"));

    QTest::keyClick(meetings(), Qt::Key_Delete);
    EXPECT_EQ(def().HistoricCount, 0);
    EXPECT_EQ(meetings()->count(), 0);
    // Removing the last run leaves one blank source in the list, so HistoricCount, not the size of
    // Sources, tells how many runs are chosen.
    ASSERT_EQ(def().Historic.Sources.size(), 1);
    EXPECT_TRUE(def().Historic.Sources[0].SourceFile.isEmpty());

    // Choosing a first run again sets the defaults again: the legend takes the graph's new font
    // and the live votes' colour goes from 255 back to -1.
    def().GraphFontName = QStringLiteral("Verdana");
    def().Historic.LiveVotesColour = 255;
    addRun(0);
    EXPECT_EQ(def().HistoricCount, 1);
    EXPECT_EQ(def().Historic.LiveVotesColour, -1);
    EXPECT_EQ(def().Historic.Legend.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(def().Historic.Sources[0].Time, QStringLiteral("11:30:00"));
}

TEST_F(HistoricSettingsTest, TheMoveButtonsAddAndRemoveRuns)
{
    form().press(QStringLiteral("cmd_History"), 2);  // ">>": the oldest first
    // The available list is newest first, so its rows arrive in reverse and the chosen runs read
    // forward in time.
    EXPECT_EQ(rows(meetings()),
        (QStringList{QStringLiteral("votes.rec; 12/05/2026 at 10:00:00"),
            QStringLiteral("votes.rec; 12/05/2026 at 11:30:00")}));
    EXPECT_EQ(def().HistoricCount, 2);

    meetings()->setCurrentRow(0);
    form().press(QStringLiteral("cmd_History"), 1);  // "<" on the first row
    EXPECT_EQ(rows(meetings()), QStringList{QStringLiteral("votes.rec; 12/05/2026 at 11:30:00")});
    // The row below moves up and becomes current, so pressing the button again would remove the
    // next run. The sources must move up with the rows, or a row would stand for the wrong run.
    EXPECT_EQ(meetings()->currentRow(), 0);
    EXPECT_EQ(def().Historic.Sources[0].Time, QStringLiteral("11:30:00"));

    // Clearing the selection does not change the current row in Qt, so this shows that the button
    // goes by the selection and not by the current row.
    meetings()->clearSelection();
    const int before = section().previewRefreshCount();
    form().press(QStringLiteral("cmd_History"), 1);  // nothing selected: nothing removed, still redrawn
    EXPECT_EQ(meetings()->count(), 1);
    EXPECT_EQ(section().previewRefreshCount(), before + 1);

    // Row 0 is the 11:30:00 run, which is already chosen. It is added a second time and the count
    // rises from 1 to 2: duplicates are not filtered out.
    available()->item(0)->setSelected(true);
    form().press(QStringLiteral("cmd_History"), 0);  // ">": the selected ones
    EXPECT_EQ(def().HistoricCount, 2);
    form().press(QStringLiteral("cmd_History"), 3);  // "<<"
    EXPECT_EQ(def().HistoricCount, 0);
    EXPECT_EQ(meetings()->count(), 0);
}

TEST_F(HistoricSettingsTest, StackingSetsInstantPlottingAndLeavesItDisabled)
{
    // Starts from 1 so that the 0 expected below is a change made by stacking. Turning stacking
    // off again does not enable the frame.
    def().GraphPlotting = 1;
    form().setChecked(QStringLiteral("optHistStack"), 1, true);
    EXPECT_EQ(def().Historic.StackingOption, 1);
    EXPECT_EQ(def().GraphPlotting, 0);
    EXPECT_FALSE(enabled("graphPlottingFrame"));
    form().setChecked(QStringLiteral("optHistStack"), 0, true);
    EXPECT_EQ(def().Historic.StackingOption, 0);
    EXPECT_FALSE(enabled("graphPlottingFrame"));
}

TEST_F(HistoricSettingsTest, AMissingResultsFileIsReportedOnceForItsRun)
{
    addRun(0);
    // The run is chosen while its file exists and pointed elsewhere afterwards, since a run cannot
    // be listed from a file that is missing.
    def().Historic.Sources[0].SourceFile = pathOf(QStringLiteral("gone.rec"));
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *gone.rec"));
    // Redraws three times, the first with false and the others with true; the message may appear
    // for the first one only.
    for (int i = 0; i < 3; ++i)
        setup->preview().RefreshSetupPreviewChart(i > 0);
    EXPECT_EQ(prompt.asked().size(), 1);
}

TEST_F(HistoricSettingsTest, BrowseTakesOnlyAResultsFile)
{
    // Keeps just the first line of the results, the run at 10:00:00, so the list shows whether the
    // new file was read.
    writeText(QStringLiteral("other.rec"),
        QString::fromLatin1(kResults).section(QStringLiteral("\r\n"), 0, 0) + "\r\n");
    tallix::testing::ScopedPrompt prompt;
    // A file of the wrong type brings the message and then the file dialog again, which is
    // cancelled here. The old source and its two runs must remain.
    prompt.answerOpenFile(pathOf(QStringLiteral("notes.txt")))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Invalid file type"))
        .answerOpenFile(std::nullopt);
    form().press(QStringLiteral("cmdBrowseSourceFile"));
    EXPECT_EQ(text("lblSourceFile"), pathOf(QStringLiteral("votes.rec")));
    EXPECT_EQ(available()->count(), 2);

    prompt.answerOpenFile(pathOf(QStringLiteral("other.rec")));
    form().press(QStringLiteral("cmdBrowseSourceFile"));
    EXPECT_EQ(text("lblSourceFile"), pathOf(QStringLiteral("other.rec")));
    EXPECT_EQ(rows(available()), QStringList{QStringLiteral("12/05/2026 at 10:00:00")});
}

}  // namespace

namespace {

using StoredHistoricVoteTest = tallix::columns::testing::SettingsFixture;

TEST_F(StoredHistoricVoteTest, OpeningTheTabListsTheRunsOfThePresentationAndTheChosenOnes)
{
    writeText(QStringLiteral("votes.rec"), QString::fromLatin1(kResults));
    formats::VoteDefinition vote = columnVote();
    vote.HistoricCount = 1;
    formats::HistoricSource source;
    source.SourceFile = pathOf(QStringLiteral("votes.rec"));
    source.VoteName = QStringLiteral("q1.tlx");
    source.Date = QStringLiteral("12/05/2026");
    source.Time = QStringLiteral("11:30:00");
    source.Label = QStringLiteral("Autumn");
    vote.Historic.Sources = {source};
    vote.Historic.StackingOption = 1;
    // Set before the vote is opened. The source file is not typed in this test, so the label has
    // to be filled when the form or its tab opens.
    state.LaunchMode = pathOf(QStringLiteral("q1.tlx"));
    openStored(QStringLiteral("q1.tlx"), vote);
    setup->SSTab1()->setTabEnabled(6, true);
    setup->SSTab1()->setCurrentIndex(6);

    EXPECT_EQ(text("lblSourceFile"), pathOf(QStringLiteral("votes.rec")));
    auto *available = setup->find<QListWidget>(QStringLiteral("lstHistoricAvailable"));
    auto *meetings = setup->find<QListWidget>(QStringLiteral("lstHistoricMeetingNames"));
    ASSERT_TRUE(available && meetings);
    EXPECT_EQ(available->count(), 2);
    ASSERT_EQ(meetings->count(), 1);
    // A stored label that differs from the date and time is shown as a third part, as after naming
    // a run by hand.
    EXPECT_EQ(meetings->item(0)->text(), QStringLiteral("votes.rec; 12/05/2026 at 11:30:00; Autumn"));
    EXPECT_TRUE(form().isChecked(QStringLiteral("optHistStack"), 1));
    // The stored stacking option brings instant plotting with it on opening, without a click on
    // the option.
    EXPECT_EQ(def().GraphPlotting, 0);
}

}  // namespace

namespace {

using HistoricPreviewTest = tallix::columns::testing::SettingsFixture;

TEST_F(HistoricPreviewTest, ThePreviewDrawsTheChosenRunAndNeverAnotherRunOfTheVote)
{
    writeText(QStringLiteral("votes.rec"), QString::fromLatin1(kResults));
    openStored(QStringLiteral("q1.tlx"), columnVote());

    struct Case
    {
        const char *time;
        bool found;
    };
    // The preview draws sample counts for a run it found; no run has 09:15:00, and the vote's
    // last run is not drawn in its place: its series stays empty.
    const Case cases[] = {{"10:00:00", true}, {"11:30:00", true}, {"09:15:00", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        def().HistoricCount = 1;
        formats::HistoricSource source;
        source.SourceFile = pathOf(QStringLiteral("votes.rec"));
        source.VoteName = QStringLiteral("q1.tlx");
        source.Date = QStringLiteral("12/05/2026");
        source.Time = QString::fromLatin1(c.time);
        source.Label = source.Date + QStringLiteral(" at ") + source.Time;
        // Replaces the whole list, so a case has exactly one source and nothing is left from the
        // one before.
        def().Historic.Sources = {source};
        setup->preview().RefreshSetupPreviewChart(false);
        auto &chart = setup->preview().TChart(0);
        // A run that was not found still has its series: two are expected in all three cases, and
        // Series(1) below relies on it.
        ASSERT_EQ(chart.SeriesCount(), 2);
        double votes = 0;
        for (int p = 0; p < chart.Series(1).Count(); ++p)
            votes += chart.Series(1).PointValue(p);
        // Adds up the points because the sample counts themselves do not matter: a sum above 0
        // means the run was found, and 0 means its series is empty.
        EXPECT_EQ(votes > 0, c.found) << votes;
    }
}

}  // namespace
