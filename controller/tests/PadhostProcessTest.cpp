/*
 * Talks to a running padhost through its data item and compares the exact texts that come back.
 * The fixture's ask sends a command and waits for the next non-empty text, while commands without
 * an answer go straight through linkExecute. Votes stay in the item until the client sends them
 * back after "Clear//".
 */
#include "controller/tests/PadhostProcess.h"
#include "testing/TestEnv.h"

using namespace tallix::dde;

namespace {

// A client of a padhost process that runs beside a slidehost.
using PadhostProcessTest = tallix::controller::testing::PadhostWithSlideHost;

TEST_F(PadhostProcessTest, AnswersLinkCheckAndBaseInfo)
{
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));
    EXPECT_EQ(ask(QStringLiteral("BaseInfo")),
        QStringLiteral("offset=0,0,1,50,False\r\n"
                       "baseType=KBOARD\r\n"
                       "keypadsNotVotedLo=1\r\n"
                       "keypadsNotVotedHi=50\r\n"
                       "keypadsNotVotedPopupOn=0\r\n"
                       "keypadsNotVotedHowManyToShow=10\r\n"
                       "keypadsNotVotedClose=0\r\n"
                       "keypadsNotVotedClosePercent=100\r\n"
                       "numKeypads=50\r\n"
                       "scrollingDisplay=False\r\n"
                       "useOffsets=False\r\n"));
}

TEST_F(PadhostProcessTest, StreamsSimulatedVotesUntilAcknowledgedAndQuitsWhenPowerPointCloses)
{
    for (const char *command : {"options=4", "StartFrom=1", "Clear", "StartVote"})
        ASSERT_EQ(m_client.linkExecute(QString::fromLatin1(command)), DdeError::None);
    // The numbers are first keypad, last keypad and answer: 1,3,2 gives keypads 1 to 3 the answer
    // 2, one line each, with an empty line closing the batch.
    const QString batch = ask(QStringLiteral("fakevotes=1,3,2"));
    EXPECT_EQ(batch, QStringLiteral("[1;2]\r\n[2;2]\r\n[3;2]\r\n\r\n"));

    // Acknowledged: the item empties and nothing more is pending.
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("Clear//") + batch), DdeError::None);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_client.text().isEmpty(); }, 10000));
    // Only the new vote comes back, so the three acknowledged ones are not sent twice.
    EXPECT_EQ(ask(QStringLiteral("fakevotes=1,1,4")), QStringLiteral("[1;4]\r\n\r\n"));

    // One execute can carry several commands, separated by a line break.
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("EndVote\r\nPowerPointClosed")), DdeError::None);
    EXPECT_TRUE(tallix::testing::hasEnded(m_padhost, 10000));
    EXPECT_EQ(m_padhost.exitCode(), 0);
}

TEST_F(PadhostProcessTest, ASecondControllerEnds)
{
    QProcess second;
    second.start(tallix::installFolder() + QStringLiteral("padhost"), QStringList());
    ASSERT_TRUE(tallix::testing::hasEnded(second, 10000));
    EXPECT_EQ(second.exitCode(), 1);
    // The first padhost must still answer after the second has given up with code 1.
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));
}

}  // namespace
