// The chain of sequence votes across Columns processes: the hand-over a saved sequence vote
// leaves outlives the Columns that wrote it, and a new `Columns WIZARD` process, whose clipboard
// is its own and empty, goes on with the chain.

#include "columns/wizard/SequenceHandOver.h"
#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/Repeat.h"

#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::wizard::testing::WizardProcess;

namespace {

TEST_F(WizardProcess, TheNextWizardProcessGoesOnWithTheSequenceChain)
{
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(1));
    formats::VoteDefinition earlier;
    earlier.AnswerCount = 3;
    earlier.StartFrom = 1;
    earlier.VoteType = 3;
    earlier.VoteKind = formats::vote_kind::Sequence;
    earlier.SequenceIterations = 4;
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("Chain 1.tlx")), earlier).ok);
    // What the Columns that saved "Chain 1" left behind when it ended.
    ASSERT_TRUE(columns::wizard::WriteSequenceHandOverFile(installFolder(),
        columns::wizard::SequenceHandOverLine(QStringLiteral("Chain 1.tlx"),
            QStringLiteral("Red, green or blue?"),
            {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")})));

    const std::optional<desk::WindowInfo> window = startWizard();
    ASSERT_TRUE(window.has_value()) << "the wizard did not come up";
    // The question and answers came with the hand-over: "&Save && Go" saves at once.
    const std::optional<desk::WindowInfo> saveForm = saveAndGo(*window);
    ASSERT_TRUE(saveForm.has_value()) << "the save form did not come up: the hand-over was not taken";
    ASSERT_TRUE(desk::sendKeys(saveForm->handle, QStringLiteral("Chain 2{ENTER}")));

    const QString voteFile = path(QStringLiteral("Chain 2.tlx"));
    ASSERT_TRUE(waitUntil([&] { return fileExists(voteFile); }, 20000, 50)) << "no vote file";
    formats::VoteDefinition next;
    ASSERT_TRUE(formats::ReadVoteDefinition(voteFile, next));
    EXPECT_EQ(next.VoteKind, formats::vote_kind::Sequence);
    EXPECT_EQ(next.AnswerCount, 3);
    EXPECT_EQ(next.SequenceIterations, 4);
    ASSERT_TRUE(desk::waitForExit(m_columnsPid, 30000).has_value()) << "Columns did not end after the save";
    // The controller took "ENDWIZARD": the presentation program asks about another slide and
    // takes no requests until the answer. No.
    std::optional<desk::WindowInfo> question;
    ASSERT_TRUE(waitUntil(
        [&] { return (question = slidehostWindow(QStringLiteral("tallix"))).has_value(); }, 60000, 50))
        << "no question about another slide";
    ASSERT_TRUE(tallix::testing::repeatUntil([&] { desk::sendKeys(question->handle, QStringLiteral("%n")); },
        [&] { return !slidehostWindow(QStringLiteral("tallix")).has_value(); },
        60000,
        2000));
    // The presentation program may take the slide's text after Columns has gone.
    const auto title = [&] { return m_app.ActivePresentation().Slides().Item(2).Shapes().Title().TextFrame().TextRange().Text(); };
    waitUntil([&] { return title() == QLatin1String("Red, green or blue?"); }, 30000, 50);
    EXPECT_EQ(title(), QStringLiteral("Red, green or blue?"));
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
