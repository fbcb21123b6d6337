/*
 * Runs the winner steps of a vote series against a real slide show in another process. The fixture
 * shows slide 2 of a copied sample and puts a PreviousWinners.txt beside it in which q1.tlx was
 * won by answers 2 and 3; the vote under test is q2.tlx. UsePreviousWinners changes the answers on
 * the slide and lowers SequenceIterations, and DecideSeriesWinners records the new winners and
 * asks about ties. The results are read back from the slide, the file and the warning window.
 */
#include "vote/forms/SeriesWinnersRun.h"

#include "common/Files.h"
#include "formats/VoteDefinition.h"
#include "platform/ppt/PptApplication.h"
#include "testing/ScopedPrompt.h"
#include "vote/VoteRunState.h"
#include "vote/forms/frm_Warning.h"
#include "vote/tests/SuiteProcesses.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// The sample's voting slide lists its answers "1. Red" to "4. Yellow" in its body rectangle.
class SeriesWinnersSlideTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(2));
        state.voteFile = m_suite.talk.path() + QStringLiteral("/q2.tlx");
        def.AnswerCount = 4;
        def.StartFrom = 1;
        def.SequenceIterations = 3;
        def.PreviousWinnerFiles = QStringList{QString(), QStringLiteral("q1.tlx")};
        // Red: PowerPoint colour values keep the red part in the lowest byte.
        def.SeriesHighlightColour = 0x0000FF;
        ASSERT_TRUE(tallix::writeWholeFile(
            m_suite.talk.path() + QStringLiteral("/PreviousWinners.txt"), QStringLiteral("q1.tlx,2;3\r\n")));
    }

    tallix::ppt::TextRange answers()
    {
        tallix::ppt::Application app = tallix::ppt::Application::attach();
        return app.ActivePresentation()
            .SlideShowWindow()
            .View()
            .Slide()
            .Shapes()
            .Item(2)
            .TextFrame()
            .TextRange();
    }

    tallix::vote::testing::SuiteProcesses m_suite;
    VoteRunState state;
    formats::VoteDefinition def;
};

TEST_F(SeriesWinnersSlideTest, EarlierWinnersAreColouredAndSelectionsCut)
{
    UsePreviousWinners(state, def, nullptr);
    const tallix::ppt::TextRange text = answers();
    EXPECT_EQ(text.Text(), QStringLiteral("1. Red\r2. Green\r3. Blue\r4. Yellow"));
    // Characters counts from 1, and each paragraph end takes one place: "1. Red" fills 1 to 6 and
    // its end is 7, so the second answer starts at 8 and the third, after the end at 16, at 17.
    EXPECT_EQ(text.Characters(8, 8).Font().Color().RGB(), 0x0000FF);  // "2. Green"
    EXPECT_EQ(text.Characters(17, 7).Font().Color().RGB(), 0x0000FF);  // "3. Blue"
    EXPECT_NE(text.Characters(1, 6).Font().Color().RGB(), 0x0000FF);
    // Keys 1 and 4 are left: three selections become two.
    EXPECT_EQ(def.SequenceIterations, 2);
}

TEST_F(SeriesWinnersSlideTest, EarlierWinnersCanBeRemoved)
{
    def.SeriesHighlightMode = 1;
    def.PreviousWinnersMode = 1;  // only the earlier winners take part
    UsePreviousWinners(state, def, nullptr);
    // The text of answers 2 and 3 goes but their paragraph ends stay, so answer 4 keeps its line
    // on the slide.
    EXPECT_EQ(answers().Text(), QStringLiteral("1. Red\r\r\r4. Yellow"));
    // Here keys 2 and 3 are the ones left, which again makes two selections out of three.
    EXPECT_EQ(def.SequenceIterations, 2);
}

TEST_F(SeriesWinnersSlideTest, DecidedWinnersAreRecordedAndTiesOfferARestart)
{
    int restarts = 0;
    int keepFocusStops = 0;
    SeriesWinnerHooks hooks;
    hooks.externalRestart = [&] {
        ++restarts;
    };
    hooks.stopKeepFocus = [&] {
        ++keepFocusStops;
    };
    def.PreviousWinnerCount = 1;
    // One winner is asked for, but answers 2 and 3 share the top value 9, which is what brings up
    // the warning.
    DecideSeriesWinners(state, def, {0, 5, 9, 9, 2}, hooks);
    // The warning window asks without holding the run; it stands above the other windows.
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(keepFocusStops, 1);
    frm_Warning *warning = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frm_Warning *>(w); found && found->isVisible())
            warning = found;
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(warning->lbl_from()->text(), QStringLiteral("Winner"));
    EXPECT_TRUE(warning->lbl_msg()->text().startsWith(QStringLiteral("You have too many winners!\r\n")));
    EXPECT_EQ(warning->cmd_response(0)->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(warning->cmd_response(1)->text(), QStringLiteral("&No"));
    const QRect screen = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(warning->y(), screen.top() + screen.height() / 2);
    EXPECT_EQ(warning->x(), screen.left() + screen.width() / 3);
    // The click may delete the window, so it is watched through a QPointer; both a deleted and a
    // hidden window pass.
    QPointer<frm_Warning> guard(warning);
    warning->cmd_response(0)->click();
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    const tallix::TextRead read
        = tallix::readWholeFile(m_suite.talk.path() + QStringLiteral("/PreviousWinners.txt"));
    // Both tied winners are recorded although a restart was chosen, and the line of q1.tlx stays
    // in front.
    EXPECT_EQ(read.text, QStringLiteral("q1.tlx,2;3\r\nq2.tlx,2;3\r\n"));
    EXPECT_EQ(state.voteFolder, m_suite.talk.path() + QLatin1Char('/'));
}

}  // namespace
