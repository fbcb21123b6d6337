/*
 * Drives the VoteSetup window through its controls and handlers and checks what ends up in the
 * shared ColumnsState, in the install folder's files and in the calls to the presentation. open()
 * builds the window on the fixture's state and swaps three of its links for recorders, so a test
 * can read sentToSlide, ended and minimised afterwards. Vote files, paths and default files have
 * to be in place before open(), because the window loads them while it is built. A ScopedPrompt
 * must be alive when a message box may come up; it also records what was asked.
 */
#include "columns/forms/VoteSetup.h"
#include "columns/ColumnsState.h"
#include "columns/forms/tests/SettingsFixture.h"
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteBoxFile.h"
#include "platform/system/Folders.h"
#include "testing/ScopedPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::columns;

namespace {

// An editor opened in a presentation folder of its own, with the install folder's default files
// removed before and after.
class VoteSetupTest : public tallix::columns::testing::SettingsFixture
{
protected:
    VoteSetupTest()
    {
        // What the start-up gives a new vote.
        state.VoteDefinition.LayoutTemplate = 1;
    }

    QString writeVote(const QString &name, const formats::VoteDefinition &def)
    {
        // The qualified name is needed: this method hides the base one of the same name, and a
        // plain call would call itself. The path is returned so that a test can hand it to
        // VoteFilePath.
        SettingsFixture::writeVote(name, def);
        return pathOf(name);
    }

    // A stored vote of 4 answers from 1, column chart, layout 1 with a box of its own.
    static formats::VoteDefinition storedVote()
    {
        formats::VoteDefinition def;
        def.AnswerCount = 4;
        def.StartFrom = 1;
        def.VoteType = 2;
        // A box unlike layout 1's preset of 0.47 by 0.59 at 0.48, 0.25, so a test can tell whether
        // the stored box or the preset is in force. PieElevation 280 likewise differs from the 300
        // of a new vote.
        def.ChartLeft = 0.1f;
        def.ChartTop = 0.2f;
        def.ChartWidth = 0.3f;
        def.ChartHeight = 0.4f;
        def.LayoutTemplate = 1;
        def.OnFinish = 0;
        def.PieElevation = 280;
        def.ShowGraphs = true;
        def.AutoStart = true;
        def.TrapMouse = 1;
        def.CorrectAnswers = QStringLiteral("13");
        def.AnswerColours = formats::DefaultPalette();
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 14;
        return def;
    }

    VoteSetup &open()
    {
        // The new window is built before the assignment destroys the previous one, and both work
        // on the same state. A reference from an earlier open() is dead afterwards.
        setup = std::make_unique<VoteSetup>(state);
        setup->links().runAddVoteToSlide = [this](const QString &name) {
            sentToSlide.append(name);
        };
        setup->links().releasePowerPointAndEnd = [this] {
            ++ended;
        };
        setup->links().minimisePowerPoint = [this](bool on) {
            minimised.append(on);
        };
        return *setup;
    }

    QStringList sentToSlide;
    int ended = 0;
    QList<bool> minimised;
};

TEST_F(VoteSetupTest, ANewVoteOpensOnTheVoteTypeTabWithItsDefaults)
{
    VoteSetup &s = open();
    EXPECT_EQ(s.text(QStringLiteral("Text1")), QStringLiteral("untitled.tlx"));
    EXPECT_EQ(s.SSTab1()->currentIndex(), 2);
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 5);
    EXPECT_EQ(state.VoteDefinition.VoteType, 5);
    EXPECT_EQ(state.VoteDefinition.TrapMouse, 1);
    EXPECT_TRUE(s.isChecked(QStringLiteral("onFinish"), 1));
    EXPECT_TRUE(s.isShown(QStringLiteral("doOnFinishWarning")));
    EXPECT_TRUE(s.isChecked(QStringLiteral("templateOptionButton"), 1));
    EXPECT_FALSE(s.isShown(QStringLiteral("trapMouseCheckBox")));
    EXPECT_FALSE(s.FormLoading());
    EXPECT_FALSE(state.EditorLoading);
    EXPECT_TRUE(fileExists(state.InstallFolder + QStringLiteral("StyleSheetActive.txt")));
    EXPECT_EQ(s.fileListFolder(), QDir::currentPath());

    // Activation turns tab 6 off under the launch mode the fixture starts with. Once the mode
    // holds a file path it leaves the tab alone, which is why the tab is enabled by hand before
    // the second activation.
    s.Form_Activate();
    EXPECT_FALSE(s.SSTab1()->isTabEnabled(6));
    state.LaunchMode = QStringLiteral("C:/talks/q1.tlx");
    s.SSTab1()->setTabEnabled(6, true);
    s.Form_Activate();
    EXPECT_TRUE(s.SSTab1()->isTabEnabled(6));
}

TEST_F(VoteSetupTest, ANewVoteTakesTheSettingsOfAnUntitledFileInThePresentationFolder)
{
    formats::VoteDefinition stored = storedVote();
    // Seven differs from the five of a new vote, so the count shows that the file was read.
    stored.AnswerCount = 7;
    writeVote(QStringLiteral("untitled.tlx"), stored);
    VoteSetup &s = open();
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 7);
    EXPECT_TRUE(s.isChecked(QStringLiteral("onFinish"), 0));
    // Destroying the window is enough to remove the marker file that an open editor keeps in the
    // install folder.
    setup.reset();
    EXPECT_FALSE(fileExists(state.InstallFolder + QStringLiteral("StyleSheetActive.txt")));
}

TEST_F(VoteSetupTest, TheWindowFitsTheScreenWithItsTabsInTwoRowsAndEveryOutsideControl)
{
    VoteSetup &s = open();
    // The geometry checks below rely on the layout being settled, which takes a shown window and
    // its pending events handled.
    s.show();
    QCoreApplication::processEvents();
    // Sized to its content within the screen's free area.
    const QRect free = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(s.width(), free.width());
    EXPECT_LE(s.height(), free.height());
    EXPECT_GE(s.width(), s.minimumSizeHint().width());
    // Eight tab buttons in two rows of four; a click opens the page, a disabled tab's button is
    // disabled with it.
    QList<QAbstractButton *> buttons;
    for (int tab = 0; tab < 8; ++tab) {
        auto *b = s.findChild<QAbstractButton *>(QStringLiteral("SSTab1Button(%1)").arg(tab));
        ASSERT_NE(b, nullptr) << tab;
        EXPECT_EQ(b->text(), s.SSTab1()->tabText(tab));
        buttons << b;
    }
    for (int tab = 0; tab < 8; ++tab) {
        // tab / 4 * 4 is the first button of the row: for tab 6, integer division gives 1, and
        // times 4 that is button 4. tab % 4 is the column, so the next line holds button 2 against
        // button 6.
        EXPECT_EQ(buttons[tab]->y(), buttons[tab / 4 * 4]->y()) << tab;
        EXPECT_LT(buttons[tab % 4]->y(), buttons[4 + tab % 4]->y()) << tab;
        if (tab % 4) {
            EXPECT_GT(buttons[tab]->x(), buttons[tab - 1]->x()) << tab;
        }
    }
    // A disabled button ignores the mouse, so tab 6 is enabled before the click. The link is then
    // checked both ways, from button to page and from page to button.
    s.SSTab1()->setTabEnabled(6, true);
    QTest::mouseClick(buttons[6], Qt::LeftButton);
    EXPECT_EQ(s.SSTab1()->currentIndex(), 6);
    EXPECT_TRUE(buttons[6]->isChecked());
    s.SSTab1()->setCurrentIndex(1);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[6]->isChecked());
    s.SSTab1()->setTabEnabled(6, false);
    EXPECT_FALSE(buttons[6]->isEnabled());
    s.SSTab1()->setTabEnabled(6, true);
    EXPECT_TRUE(buttons[6]->isEnabled());
    // A name with a number in brackets is one element of a control array, and tmr_MakeMeTop is a
    // timer, not a widget. EXPECT lets the loop go on, so one run lists each missing name.
    for (const char *name : {"Label1",
             "Text1",
             "Label2",
             "File1",
             "Dir1",
             "Drive1",
             "Frame5",
             "cmdAnimate",
             "VScroll1",
             "fra_PPTColourScheme",
             "resultsDisplayButton",
             "Command1",
             "Command3",
             "tmr_MakeMeTop",
             "GraphFontMenu",
             "Frame7",
             "onFinish(0)",
             "onFinish(1)",
             "doOnFinishWarning",
             "chk_ShowGraphs",
             "trapMouseCheckBox",
             "Frame9(0)",
             "Frame9(1)",
             "Frame10",
             "templateOptionButton(0)",
             "templateOptionButton(2)",
             "cmd_template_default",
             "Frame8",
             "Command2",
             "Command4",
             "Frame19",
             "CheckAutoStart"})
        EXPECT_NE(s.control(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(s.isEnabled(QStringLiteral("cmdAnimate")));
    EXPECT_FALSE(s.isShown(QStringLiteral("Dir1")));
    EXPECT_EQ(s.text(QStringLiteral("Command1")), QStringLiteral("&Save and Quit"));
    EXPECT_EQ(s.value(QStringLiteral("VScroll1")), 300);
}

TEST_F(VoteSetupTest, AStoredFileLoadsIntoTheWindowAndTheDefaultLayoutFileSelectsWithoutMovingTheChart)
{
    state.VoteFilePath = writeVote(QStringLiteral("q1.tlx"), storedVote());
    state.VoteFileFolder = folder();
    // The stored vote asks for layout 1 and this file for 2, so the selected button tells which of
    // them won.
    ASSERT_TRUE(writeWholeFile(state.InstallFolder + QStringLiteral("ssheett"), QStringLiteral("2\r\n")).ok);
    VoteSetup &s = open();
    const formats::VoteDefinition &def = state.VoteDefinition;
    EXPECT_EQ(def.AnswerCount, 4);
    EXPECT_TRUE(s.isChecked(QStringLiteral("onFinish"), 0));
    EXPECT_FALSE(s.isShown(QStringLiteral("doOnFinishWarning")));
    EXPECT_TRUE(s.isChecked(QStringLiteral("templateOptionButton"), 2));
    EXPECT_EQ(def.LayoutTemplate, 2);
    // Selecting layout 2 during the load leaves the stored box alone; its preset would give width
    // 0.86 and top 0.61.
    EXPECT_FLOAT_EQ(def.ChartWidth, 0.3f);
    EXPECT_FLOAT_EQ(def.ChartTop, 0.2f);
    EXPECT_EQ(s.value(QStringLiteral("CheckAutoStart")), 1);
    EXPECT_EQ(s.value(QStringLiteral("VScroll1")), 280);
    EXPECT_EQ(s.text(QStringLiteral("Text1")), state.VoteFilePath);
    auto *files = s.find<QListWidget>(QStringLiteral("File1"));
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("q1.tlx"));
}

TEST_F(VoteSetupTest, ADefaultLayoutFileThatHoldsNoLayoutIsReportedAndChangesNothing)
{
    ASSERT_TRUE(
        writeWholeFile(state.InstallFolder + QStringLiteral("ssheett"), QStringLiteral("seven\r\n")).ok);
    tallix::testing::ScopedPrompt script;
    // Scripted before open(), as the file is read while the window is built. "seven" is no number,
    // so layout 1 from the fixture's constructor stays.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*ssheett does not hold a layout number*"));
    VoteSetup &s = open();
    EXPECT_TRUE(s.isChecked(QStringLiteral("templateOptionButton"), 1));
    EXPECT_EQ(state.VoteDefinition.LayoutTemplate, 1);
}

TEST_F(VoteSetupTest, LayoutButtonsSetTheirChartBoxAndTheDefaultIsStored)
{
    struct Case
    {
        int button;
        float width, height, left, top;
        const char *stored;
    };
    // The editor opens on layout 1, so starting with 2 makes each step a real change of selection.
    // Layout 0 comes after 1 and therefore expects the box that layout 1 left.
    const Case cases[] = {{2, 0.86f, 0.35f, 0.08f, 0.61f, "2\r\n"},
        {1, 0.47f, 0.59f, 0.48f, 0.25f, "1\r\n"},
        {0, 0.47f, 0.59f, 0.48f, 0.25f, "0\r\n"}};  // no layout: the box stays
    VoteSetup &s = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        s.setChecked(QStringLiteral("templateOptionButton"), c.button, true);
        const formats::VoteDefinition &def = state.VoteDefinition;
        EXPECT_EQ(def.LayoutTemplate, c.button);
        EXPECT_FLOAT_EQ(def.ChartWidth, c.width);
        EXPECT_FLOAT_EQ(def.ChartHeight, c.height);
        EXPECT_FLOAT_EQ(def.ChartLeft, c.left);
        EXPECT_FLOAT_EQ(def.ChartTop, c.top);
        s.press(QStringLiteral("cmd_template_default"));
        EXPECT_EQ(readWholeFile(state.InstallFolder + QStringLiteral("ssheett")).text,
            QString::fromLatin1(c.stored));
    }
}

TEST_F(VoteSetupTest, SmallHandlersStoreTheirSettings)
{
    VoteSetup &s = open();
    formats::VoteDefinition &def = state.VoteDefinition;
    // Index -1 addresses a control that isn't part of an array. The values are check states: 0
    // clear, 1 ticked, 2 grey.
    s.setValue(QStringLiteral("chk_ShowGraphs"), -1, 0);
    EXPECT_FALSE(def.ShowGraphs);
    s.setValue(QStringLiteral("chk_ShowGraphs"), -1, 2);
    EXPECT_TRUE(def.ShowGraphs);  // grey is not clear
    s.setValue(QStringLiteral("CheckAutoStart"), -1, 1);
    EXPECT_TRUE(def.AutoStart);
    s.setValue(QStringLiteral("trapMouseCheckBox"), -1, 0);
    EXPECT_EQ(def.TrapMouse, 0);
    s.setChecked(QStringLiteral("onFinish"), 0, true);
    EXPECT_EQ(def.OnFinish, 0);
    EXPECT_FALSE(s.isShown(QStringLiteral("doOnFinishWarning")));
}

TEST_F(VoteSetupTest, SetAsDefaultWritesWhenNeitherCoordinateIsZero)
{
    struct Case
    {
        float left, top;
        bool written;
    };
    // Zero in either coordinate stops the write, while negative numbers count like others: -1, -1
    // is stored, 0, 0.5 isn't.
    const Case cases[] = {
        {-1, -1, true},  // the default place is a default of its own
        {0.25f, 0.75f, true},
        {-2, -2, true},
        {0, 0.5f, false},
        {0.5f, 0, false},
        {0, 0, false},
    };
    VoteSetup &s = open();
    const QString vbox = state.InstallFolder + QStringLiteral("vbox.txt");
    for (const Case &c : cases) {
        // Removed for each case, or a file from the case before would pass for this one's.
        QFile::remove(vbox);
        state.VoteDefinition.VoteBoxLeft = c.left;
        state.VoteDefinition.VoteBoxTop = c.top;
        tallix::testing::ScopedPrompt script;  // no box either way
        s.press(QStringLiteral("Command4"));
        const auto stored = formats::ReadVoteBoxFile(state.InstallFolder);
        ASSERT_EQ(stored.has_value(), c.written) << c.left << "," << c.top;
        if (c.written) {
            EXPECT_FLOAT_EQ(stored->first, c.left);
            EXPECT_FLOAT_EQ(stored->second, c.top);
        }
        EXPECT_TRUE(script.asked().isEmpty());
    }
}

TEST_F(VoteSetupTest, QuitAsksAndOnlyYesLeavesTheSlideAlone)
{
    VoteSetup &s = open();
    s.show();
    const QString marker = state.InstallFolder + QStringLiteral("StyleSheetActive.txt");
    {
        // Each prompt lives in its own block, so the No script is gone before the Yes script takes
        // over.
        tallix::testing::ScopedPrompt script;
        script.answerMsgBox(MsgResult::No, QStringLiteral("Are you sure you want to quit without saving?"));
        s.press(QStringLiteral("Command3"));
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_EQ(script.asked().at(0).title, QStringLiteral("Vote Preferences"));
        EXPECT_EQ(script.asked().at(0).style, Msg::YesNo | Msg::Question);
    }
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(fileExists(marker));
    EXPECT_TRUE(sentToSlide.isEmpty());
    EXPECT_EQ(ended, 0);
    {
        tallix::testing::ScopedPrompt script;
        script.answerMsgBox(MsgResult::Yes, QStringLiteral("Are you sure you want to quit without saving?"));
        s.close();  // the close box asks the same
    }
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(fileExists(marker));
    // Leaving without saving sends the literal name NULL to the slide in place of a file name, and
    // runs the ending link once.
    EXPECT_EQ(sentToSlide, QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(ended, 1);
}

TEST_F(VoteSetupTest, MinimisingTheEditorMinimisesThePresentationAndRestoringBringsItBack)
{
    VoteSetup &s = open();
    s.show();
    // Qt delivers the state change within setWindowState, so the flag and the recorder can be
    // checked without running the event loop.
    s.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(s.PowerPointMinimised());
    s.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(s.PowerPointMinimised());
    EXPECT_EQ(minimised, (QList<bool>{true, false}));
}

// The correct-answer boxes and score boxes of the correct-answers tab.
void ensureCorrectAnswerBoxes(VoteSetup &s)
{
    // Box 1 stands for the whole set. If the window already has it, adding more would give two
    // controls of the same name, and a lookup could find either.
    if (s.control(QStringLiteral("chkCorrectAnswer"), 1))
        return;
    for (int i = 0; i <= 10; ++i) {
        auto *box = new QCheckBox(s.tabPage(3));
        box->setObjectName(controlName(QStringLiteral("chkCorrectAnswer"), i));
        auto *score = new QLineEdit(s.tabPage(3));
        score->setObjectName(controlName(QStringLiteral("txtWeightedScore"), i));
    }
}

TEST_F(VoteSetupTest, OpeningTheCorrectAnswersTabEnablesTheAnswersInRange)
{
    VoteSetup &s = open();
    ensureCorrectAnswerBoxes(s);
    // Three answers from 1 cover boxes 1 to 3, so 4 to 10 must be off. Just box 2 is ticked, which
    // opens score field 2 alone. This is set up first because the switch to page 3 does the
    // enabling.
    state.VoteDefinition.AnswerCount = 3;
    state.VoteDefinition.StartFrom = 1;
    s.setValue(QStringLiteral("chkCorrectAnswer"), 2, 1);
    s.SSTab1()->setCurrentIndex(3);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.isEnabled(QStringLiteral("chkCorrectAnswer"), i), i <= 3);
        EXPECT_EQ(s.isEnabled(QStringLiteral("txtWeightedScore"), i), i == 2);
    }
}

TEST_F(VoteSetupTest, AFileClickedCopiesItsSettingsButNotItsCorrectAnswersAndReturnsToTheTab)
{
    formats::VoteDefinition other = storedVote();
    other.OnFinish = 0;
    other.AnswerCount = 7;
    writeVote(QStringLiteral("other.tlx"), other);
    struct Case
    {
        int openTab, endTab;
    };
    // From tab 6 the click ends on tab 2; from tab 3 it comes back to 3.
    for (const Case c : {Case{6, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.openTab);
        // The state outlives the window and the first pass has changed it, so each pass starts
        // afresh. OnFinish 1 and key 2 differ from the file's 0 and 13, which shows what was
        // copied and what was cleared.
        state.VoteDefinition = formats::VoteDefinition{};
        state.VoteDefinition.OnFinish = 1;
        state.VoteDefinition.CorrectAnswers = QStringLiteral("2");
        VoteSetup &s = open();
        s.SSTab1()->setTabEnabled(6, true);
        s.SSTab1()->setCurrentIndex(c.openTab);
        s.File1_Click(QStringLiteral("other.tlx"));
        EXPECT_EQ(s.SSTab1()->currentIndex(), c.endTab);
        EXPECT_EQ(state.VoteDefinition.AnswerCount, 7);
        EXPECT_EQ(state.VoteDefinition.OnFinish, 0);
        EXPECT_TRUE(s.isChecked(QStringLiteral("onFinish"), 0));
        EXPECT_EQ(state.VoteDefinition.CorrectAnswers, QString());
        EXPECT_EQ(state.VoteDefinition.HistoricCount, 0);
        // Copying settings doesn't make the clicked file the vote being edited: the path and the
        // text box stay at untitled.tlx.
        EXPECT_EQ(state.VoteFilePath, QStringLiteral("untitled.tlx"));
        EXPECT_EQ(s.text(QStringLiteral("Text1")), QStringLiteral("untitled.tlx"));
        EXPECT_TRUE(s.isEnabled());
    }
}

TEST_F(VoteSetupTest, AppliedFromTheListTheLayoutButtonSetsItsPreset)
{
    formats::VoteDefinition other = storedVote();
    other.LayoutTemplate = 2;
    writeVote(QStringLiteral("other.tlx"), other);
    VoteSetup &s = open();  // layout 1 selected
    s.File1_Click(QStringLiteral("other.tlx"));
    EXPECT_TRUE(s.isChecked(QStringLiteral("templateOptionButton"), 2));
    // The opposite of the load at opening: the file's own width 0.3 and top 0.2 give way to the
    // preset of layout 2.
    EXPECT_FLOAT_EQ(state.VoteDefinition.ChartWidth, 0.86f);
    EXPECT_FLOAT_EQ(state.VoteDefinition.ChartTop, 0.61f);
}

TEST_F(VoteSetupTest, TheHistoricTabNamesTheVotesFileAndShowsSideBySideForAVoteWithoutRuns)
{
    VoteSetup &s = open();
    s.SSTab1()->setTabEnabled(6, true);
    s.SSTab1()->setCurrentIndex(6);
    EXPECT_EQ(
        s.text(QStringLiteral("lblSourceFile")), state.PresentationFolder + QStringLiteral("/votes.rec"));
    EXPECT_TRUE(s.isChecked(QStringLiteral("optHistStack"), 0));
    EXPECT_EQ(state.VoteDefinition.HistoricCount, 0);
}

TEST_F(VoteSetupTest, ResultsDisplayAndRepositionOpenTheirEditorsOverTheShow)
{
    VoteSetup &s = open();
    // The window has to bring both links itself, which is checked before they are replaced.
    ASSERT_TRUE(bool(s.links().openResultsLayout));
    ASSERT_TRUE(bool(s.links().openVoteBoxLayout));
    QStringList opened;
    // The recorders hold opened by reference, so they may run only while this test body does.
    s.links().openResultsLayout = [&] {
        opened.append(QStringLiteral("results"));
    };
    s.links().openVoteBoxLayout = [&] {
        opened.append(QStringLiteral("vote box"));
    };
    s.press(QStringLiteral("resultsDisplayButton"));
    s.press(QStringLiteral("Command2"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("results"), QStringLiteral("vote box")}));
}

TEST_F(VoteSetupTest, TheMakeMeTopTimerFiresOnce)
{
    VoteSetup &s = open();
    auto *timer = s.findChild<QTimer *>(QStringLiteral("tmr_MakeMeTop"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    // Started by hand and the handler called directly, so the test needn't wait out the 200 ms.
    // The handler itself has to stop the timer, as a repeating one would fire again.
    timer->start();
    s.tmr_MakeMeTop_Timer();
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
