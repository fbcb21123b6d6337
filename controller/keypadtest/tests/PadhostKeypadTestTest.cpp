#include "common/Files.h"
#include "controller/ParticipantNames.h"
#include "controller/tests/PadhostFleetwood.h"

#include <QElapsedTimer>
#include <QImage>

namespace {

using tallix::controller::testing::PadhostWithFleetwood;
using tallix::ppt::testing::waitFor;
namespace desk = tallix::desk;

const QString kSetup = QStringLiteral("Keypad Setup");
const QString kTest = QStringLiteral("tallix Keypad Test");
const QString kChoice = QStringLiteral(" Inventory Function");
const QString kInventory = QStringLiteral("tallix Keypad Inventory");

using tallix::controller::testing::fleetwoodKey;
using tallix::controller::testing::windowReady;

// Keypad Setup's Test button in the real padhost, with a Fleetwood base on a pseudo-terminal:
// the test window runs a test vote, shows the presses and gives the dialog back on Exit.
TEST_F(PadhostWithFleetwood, TestFromKeypadSetupShowsPressesAndExitEndsTheVote)
{
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 60000)) << "Keypad Setup did not load";
    // "T" is the letter of more than one control: the first press takes the focus to Test, the
    // space bar presses it.
    desk::sendKeys(desk::findWindowExact(kSetup)->handle, QStringLiteral("%t"));
    desk::sendKeys(desk::findWindowExact(kSetup)->handle, QStringLiteral(" "));
    ASSERT_TRUE(waitFor([] { return windowReady(kTest); }, 30000)) << "the test window did not open";
    EXPECT_TRUE(waitFor(
        [] { return !(desk::findWindowExact(kSetup) && desk::findWindowExact(kSetup)->visible); }, 10000));

    // The window started a test vote: the base got its set-up with all twelve keys.
    ASSERT_TRUE(waitFor([&] { return m_pty.received().contains("RSA"); }, 20000))
        << m_pty.received().toStdString();
    const qint64 window = desk::findWindowExact(kTest)->handle;
    const QImage before = desk::grabWindow(window);
    // The base may be set up more than once as the vote starts; the keypad presses until heard.
    QElapsedTimer sinceSent;
    ASSERT_TRUE(waitFor(
        [&] {
            if (!sinceSent.isValid() || sinceSent.elapsed() > 1000) {
                m_pty.send(fleetwoodKey(1, '3'));
                sinceSent.start();
            }
            return dataHeld(QStringLiteral("[1;3]"));
        },
        20000))
        << m_texts.join('|').toStdString() << " / " << m_pty.received().toStdString();
    // The window acknowledged the batch, which empties the data item again.
    ASSERT_TRUE(waitFor([&] { return !m_texts.isEmpty() && m_texts.last().isEmpty(); }, 20000))
        << m_texts.join('|').toStdString();
    QImage after;
    ASSERT_TRUE(waitFor(
        [&] {
            after = desk::grabWindow(window);
            return !after.isNull() && after != before;
        },
        10000))
        << "the grid did not change";

    desk::sendKeys(window, QStringLiteral("%x"));
    ASSERT_TRUE(waitFor([] { return !desk::findWindowExact(kTest).has_value(); }, 20000));
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 20000)) << "Keypad Setup did not come back";
    // The test vote has ended: a later press reaches no one.
    m_texts.clear();
    m_pty.send(fleetwoodKey(2, '1'));
    QTest::qWait(1500);
    EXPECT_FALSE(dataHeld(QStringLiteral("[2;1]"))) << m_texts.join('|').toStdString();
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

// Keypad Setup's Inventory button: the choice of function, then the inventory window handing
// keypads out as they are pressed. Unattended, the closing question's save dialog is cancelled,
// so the window stays open and nothing is lost.
TEST_F(PadhostWithFleetwood, InventoryFromKeypadSetupAllocatesPressedKeypads)
{
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 60000)) << "Keypad Setup did not load";
    desk::sendKeys(desk::findWindowExact(kSetup)->handle, QStringLiteral("%i"));
    ASSERT_TRUE(waitFor([] { return windowReady(kChoice); }, 30000)) << "the choice did not open";
    // Continue is the default button: distribute.
    desk::sendKeys(desk::findWindowExact(kChoice)->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(
        waitFor([] { return desk::findWindowLike(kInventory + QLatin1Char('*')).has_value(); }, 30000))
        << "the inventory window did not open";
    // The choice and the set-up make way (their windows' news may come a little later).
    EXPECT_TRUE(waitFor([] { return !desk::findWindowExact(kChoice).has_value(); }, 10000));
    EXPECT_TRUE(waitFor(
        [] { return !(desk::findWindowExact(kSetup) && desk::findWindowExact(kSetup)->visible); }, 10000));
    // Distribution starts the test vote itself.
    ASSERT_TRUE(waitFor([&] { return m_pty.received().contains("RSA"); }, 20000))
        << m_pty.received().toStdString();
    const qint64 window = desk::findWindowLike(kInventory + QLatin1Char('*'))->handle;
    const QImage before = desk::grabWindow(window);
    QElapsedTimer sinceSent;
    ASSERT_TRUE(waitFor(
        [&] {
            if (!sinceSent.isValid() || sinceSent.elapsed() > 1000) {
                m_pty.send(fleetwoodKey(1, '2'));
                sinceSent.start();
            }
            return dataHeld(QStringLiteral("[1;2]"));
        },
        20000))
        << m_texts.join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return !m_texts.isEmpty() && m_texts.last().isEmpty(); }, 20000));
    // The pressed keypad is allocated and its name box open: the name goes in beside it.
    desk::sendKeys(window, QStringLiteral("Ann{ENTER}"));
    QImage after;
    ASSERT_TRUE(waitFor(
        [&] {
            after = desk::grabWindow(window);
            return !after.isNull() && after != before;
        },
        10000));

    desk::sendKeys(window, QStringLiteral("%x"));
    QTest::qWait(1000);
    EXPECT_TRUE(desk::findWindowLike(kInventory + QLatin1Char('*')).has_value())
        << "closed although the inventory was not saved";
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

// Collect: the window opens, finds no inventory file (unattended, its dialog is cancelled) and
// starts the test vote all the same; a press of a keypad never handed out is acknowledged.
TEST_F(PadhostWithFleetwood, InventoryCollectStartsTheTestVoteWithoutAFile)
{
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 60000)) << "Keypad Setup did not load";
    desk::sendKeys(desk::findWindowExact(kSetup)->handle, QStringLiteral("%i"));
    ASSERT_TRUE(waitFor([] { return windowReady(kChoice); }, 30000)) << "the choice did not open";
    desk::sendKeys(desk::findWindowExact(kChoice)->handle, QStringLiteral("{DOWN}{ENTER}"));
    ASSERT_TRUE(
        waitFor([] { return desk::findWindowLike(kInventory + QLatin1Char('*')).has_value(); }, 30000));
    ASSERT_TRUE(waitFor([&] { return m_pty.received().contains("RSA"); }, 20000))
        << m_pty.received().toStdString();
    QElapsedTimer sinceSent;
    ASSERT_TRUE(waitFor(
        [&] {
            if (!sinceSent.isValid() || sinceSent.elapsed() > 1000) {
                m_pty.send(fleetwoodKey(4, '1'));
                sinceSent.start();
            }
            return dataHeld(QStringLiteral("[4;1]"));
        },
        20000))
        << m_texts.join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return !m_texts.isEmpty() && m_texts.last().isEmpty(); }, 20000));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

// The keypads of the last distribution saved as the active ones stay active when the controller
// starts and when Keypad Setup closes, though both rewrite ActiveKeypads.dat from the settings.
class PadhostWithAllocation : public PadhostWithFleetwood
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tallix::controller::ParticipantNames::writeAllocatedKeypads(
            tallix::installFolder(), QStringLiteral("2,3,99")));
        PadhostWithFleetwood::SetUp();
    }
    static QString activeKeypads()
    {
        return tallix::readWholeFile(tallix::installFolder() + QStringLiteral("ActiveKeypads.dat")).text;
    }
};

TEST_F(PadhostWithAllocation, AllocatedKeypadsSurviveStartAndSetupClose)
{
    ASSERT_TRUE(waitFor([] { return activeKeypads() == QStringLiteral("2,3"); }, 20000))
        << activeKeypads().toStdString();
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 60000)) << "Keypad Setup did not load";
    desk::sendKeys(desk::findWindowExact(kSetup)->handle, QStringLiteral("{ESC}"));
    ASSERT_TRUE(waitFor([] { return !desk::findWindowExact(kSetup).has_value(); }, 30000));
    EXPECT_EQ(activeKeypads(), QStringLiteral("2,3"));

    // A vote takes keypad 2 and passes keypad 1 over.
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("STARTVOTE")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([&] { return m_pty.received().contains("RSA"); }, 20000));
    QElapsedTimer sinceSent;
    ASSERT_TRUE(waitFor(
        [&] {
            if (!sinceSent.isValid() || sinceSent.elapsed() > 1000) {
                m_pty.send(fleetwoodKey(1, '1'));
                m_pty.send(fleetwoodKey(2, '4'));
                sinceSent.start();
            }
            return dataHeld(QStringLiteral("[2;4]"));
        },
        20000))
        << m_texts.join('|').toStdString();
    EXPECT_FALSE(dataHeld(QStringLiteral("[1;1]"))) << m_texts.join('|').toStdString();
}

}  // namespace
