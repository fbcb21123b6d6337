/*
 * Runs the controller link with a slide show under way: one test links to a controller that was
 * not running, the other takes away a file it needs and expects Columns to end with code 1. SetUp
 * puts a recorder in place of the process end, so an ending adds its code to a list and the test
 * goes on to check it.
 */
#include "columns/forms/ControllerLink.h"
#include "columns/forms/ColumnsWindows.h"
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tallix::columns {
namespace {

class ControllerLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setProcessEnd([this](int code) { m_endCodes << code; });
        ASSERT_TRUE(m_suite.startSlideShow(1));
    }
    void TearDown() override { setProcessEnd(nullptr); }

    tallix::testing::ScopedPrompt m_prompt;
    vote::testing::SuiteProcesses m_suite;
    QList<int> m_endCodes;
};

TEST_F(ControllerLinkTest, StartsAMissingControllerAndLinks)
{
    ASSERT_FALSE(ControllerWindowExists());
    EXPECT_EQ(CheckControllerLink(), ControllerLinkResult::Linked);
    EXPECT_TRUE(ControllerWindowExists());
    // A second load finds it running.
    EXPECT_TRUE(EnsureControllerLink());
    EXPECT_TRUE(m_endCodes.isEmpty());
}

TEST_F(ControllerLinkTest, ControllerThatCannotStartEndsColumnsCleanly)
{
    // With this file gone the start has to fail; the marker made next must be deleted on the way
    // out.
    ASSERT_TRUE(QFile::remove(installFolder() + QStringLiteral("padhost")));
    ASSERT_TRUE(createMarker(StyleSheetMarkerPath(), QStringLiteral("open")).ok);
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The voting control utility could not be started."));
    EXPECT_FALSE(EnsureControllerLink());
    EXPECT_EQ(m_endCodes, QList<int>{1});
    EXPECT_FALSE(QFile::exists(StyleSheetMarkerPath()));
}

}  // namespace
}  // namespace tallix::columns
