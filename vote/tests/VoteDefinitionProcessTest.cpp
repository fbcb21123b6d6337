// V on the voting slide of the show, through slidehost and the controller, on a definition that
// names no answers (0 or below): the vote is refused at once as a damaged definition, leaves the
// word "Unable to load vote info" and records nothing; it never opens its votes-cast window.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tallix::vote {
namespace {

using vote::testing::readAll;

class NoAnswers
    : public vote::testing::SuiteVoteTest
    , public ::testing::WithParamInterface<const char *>
{
};

// The definition's answer count (its second field) is changed.
void setAnswerCount(const QString &path, const QByteArray &count)
{
    std::optional<QByteArray> bytes = readWholeBytes(path);
    ASSERT_TRUE(bytes.has_value());
    const qsizetype first = bytes->indexOf(',');
    const qsizetype second = bytes->indexOf(',', first + 1);
    bytes->replace(first + 1, second - first - 1, count);
    ASSERT_TRUE(writeWholeBytes(path, *bytes).ok);
}

TEST_P(NoAnswers, VOnTheSlideEndsTheVoteAtOnceUnableToLoadIt)
{
    setAnswerCount(m_suite.talk.path() + QStringLiteral("/q1.tlx"), GetParam());
    const QString word = installFolder() + QStringLiteral("voteTerminated.txt");
    QFile::remove(word);
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    bool votesCast = false;
    const auto watch = [&] {
        for (const desk::WindowInfo &w : desk::windows())
            votesCast = votesCast || (w.program == QLatin1String("vote") && w.title == QLatin1String("Voting..."));
    };
    // The controller may not listen to the show's keys yet: V is pressed again until a vote has
    // answered.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil(
                [&] {
                    watch();
                    return QFile::exists(word);
                },
                4000, 50);
        },
        60000, 10))
        << "V on the voting slide brought no vote";
    EXPECT_TRUE(readAll(word).startsWith(QStringLiteral("\"Unable to load vote info\"\r\n"))) << readAll(word).toStdString();
    // The vote has ended by itself, without a votes-cast window and without a results line.
    EXPECT_TRUE(waitUntil(
        [&] {
            watch();
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("vote"))
                    return false;
            return true;
        },
        30000, 50));
    EXPECT_FALSE(votesCast) << "the vote ran";
    EXPECT_FALSE(QFile::exists(m_suite.talk.path() + QStringLiteral("/votes.rec")));
    EXPECT_EQ(m_suite.padhost.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Vote, NoAnswers, ::testing::Values("0", "-5"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return std::string(info.param[0] == '-' ? "Minus5" : "Zero");
    });

}  // namespace
}  // namespace tallix::vote
