// What both kinds of OrbitKey driver do alike: the set-up windows get key presses and
// communication errors first, a keypad request is repeated until it times out, a battery run
// collects answers, and through the core a broken link keeps the answers not yet acknowledged.

#include "controller/drivers/tests/OrbitKeyDriverFixture.h"
#include "controller/drivers/tests/OrbitKeyFakeWindows.h"

#include <QCoreApplication>

namespace tallix::controller::drivers::testing {
namespace {

using OrbitKeyKinds = ::testing::Types<OrbitKeyV3Kind, OrbitKeyV4Kind>;

template<typename Kind>
using OrbitKeyBothTest = OrbitKeyDriverTest<Kind>;
TYPED_TEST_SUITE(OrbitKeyBothTest, OrbitKeyKinds);

TYPED_TEST(OrbitKeyBothTest, KeyPressesGoToTheSetUpWindowsWhileTheyWaitForThem)
{
    this->openBases();
    FakeProgrammingWindow programming;
    FakeSetupWindow setup;
    this->shared.frmSetAlias = &programming;
    TypeParam::press(this->simulator, "3", "2");
    TypeParam::press(this->simulator, "4", "A");
    EXPECT_EQ(programming.calls,
        (QStringList{QStringLiteral("VoteReceived(1,3,2)"), QStringLiteral("VoteReceived(1,4,20)")}));
    // While a keypad's answer is awaited, presses go to no window but the set-up window.
    this->shared.AwaitingKeypadResponses = true;
    TypeParam::press(this->simulator, "5", "1");
    EXPECT_EQ(programming.calls.size(), 2);
    this->shared.frmORBITKEYsetup = &setup;
    TypeParam::press(this->simulator, "6", "1");
    EXPECT_EQ(setup.calls, QStringList{QStringLiteral("ResponseRecieved(6)")});
    EXPECT_EQ(programming.calls.size(), 2);
    EXPECT_TRUE(this->bench.presses.isEmpty());
    EXPECT_EQ(this->bench.storeCalls, 0);
}

TYPED_TEST(OrbitKeyBothTest, CommunicationErrorsGoToTheOpenSetUpWindowFirst)
{
    this->openBases();
    FakeTestWindow test;
    FakeProgrammingWindow programming;
    FakeSetupWindow setup;
    this->shared.ktest = &test;
    this->shared.frmSetAlias = &programming;
    this->shared.frmORBITKEYsetup = &setup;
    TypeParam::communicationError(this->simulator, 0);
    this->shared.ktest = nullptr;
    TypeParam::communicationError(this->simulator, 1);
    this->shared.frmSetAlias = nullptr;
    TypeParam::communicationError(this->simulator, 2);
    this->shared.frmORBITKEYsetup = nullptr;
    this->shared.frmInitLoaded = true;
    TypeParam::communicationError(this->simulator, 3);
    EXPECT_EQ(test.calls, QStringList{TypeParam::communicationErrorCall(0)});
    EXPECT_EQ(programming.calls, QStringList{TypeParam::communicationErrorCall(1)});
    EXPECT_EQ(setup.calls, QStringList{TypeParam::communicationErrorCall(2)});
    EXPECT_EQ(this->coreCalls.restarts, 0);
    EXPECT_TRUE(this->coreCalls.messages.isEmpty());
}

TYPED_TEST(OrbitKeyBothTest, AFailedKeypadRequestIsRepeatedForThreeSeconds)
{
    this->simulator.setImmediate(false);
    TypeParam::beginOpening(*this->driver);
    ASSERT_TRUE(waitUntil([this] { return TypeParam::firstBaseOpen(*this->driver); }, 5000));
    FakeSetupWindow setup;
    setup.c.setText(QStringLiteral("txt_SID"), QStringLiteral("12"));
    setup.c.setText(QStringLiteral("txt_HID"), QStringLiteral("777"));
    this->shared.frmORBITKEYsetup = &setup;
    const QString request = TypeParam::requestKeypad(*this->driver);
    const auto repeats = [&] {
        return this->calls(request).size();
    };
    ASSERT_TRUE(waitUntil([&] { return repeats() >= 4; }, 5000));
    EXPECT_TRUE(setup.c.text(QStringLiteral("lbl_KpadHID")).isEmpty());
    this->bench.nowMs += 3001;
    ASSERT_TRUE(waitUntil(
        [&] { return setup.c.text(QStringLiteral("lbl_KpadHID")) == QLatin1String("No Response"); }, 5000));
    EXPECT_FALSE(TypeParam::keypadRequestOpen(*this->driver));
    const qsizetype settled = repeats();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(repeats(), settled);
    EXPECT_FALSE(TypeParam::keypadRequestOpen(*this->driver));
}

// Errors during a vote restart it a few times, then the presenter is told once; the count
// starts again after telling.
TYPED_TEST(OrbitKeyBothTest, CommunicationErrorsDuringAVoteRestartThenTellOnce)
{
    this->openBases();
    this->driver->startVote(this->bench.state.vote);
    const int restarts = TypeParam::kRestartsBeforeTelling;
    for (int i = 0; i < restarts; ++i)
        TypeParam::voteError(this->simulator);
    EXPECT_EQ(this->coreCalls.restarts, restarts);
    EXPECT_TRUE(this->coreCalls.messages.isEmpty());
    TypeParam::voteError(this->simulator);
    EXPECT_EQ(this->coreCalls.restarts, restarts);
    EXPECT_EQ(this->coreCalls.messages,
        QStringList{QStringLiteral("tallix: Communication Error - ") + TypeParam::errorPlace()
            + QStringLiteral("\r\n\r\n") + kCommAdvice});
    TypeParam::voteError(this->simulator);
    EXPECT_EQ(this->coreCalls.restarts, restarts + 1);
    EXPECT_EQ(this->coreCalls.messages.size(), 1);
}

// A battery run of the keypad test collects each keypad's answer by its number with the
// offset, and moves on after each request.
TYPED_TEST(OrbitKeyBothTest, KeypadTestBatteryRunCollectsAnswersWithTheOffset)
{
    this->openBases();
    TypeParam::addKeypadNine(this->simulator).battery = 130;
    FakeTestWindow test;
    test.c.maxima.insert(QStringLiteral("prg_TestBatteries"), 10);
    this->shared.ktest = &test;
    this->shared.BatteryTestRunning = true;
    TypeParam::requestKeypadDetails(*this->driver, 9);
    TypeParam::requestKeypadDetails(*this->driver, 8);
    EXPECT_EQ(test.calls,
        (QStringList{QStringLiteral("ShowBatteryLevel(108,130,,0)"),
            QStringLiteral("TestBatteries(0)"),
            QStringLiteral("TestBatteries(0)")}));
    EXPECT_EQ(this->shared.BatteryAnsweredKeypads, QStringLiteral(";109;"));
    EXPECT_EQ(test.c.value(QStringLiteral("prg_TestBatteries")), 4);
}

template<typename Kind>
using OrbitKeyBothCoreTest = OrbitKeyCoreTest<Kind>;
TYPED_TEST_SUITE(OrbitKeyBothCoreTest, OrbitKeyKinds);

// A key press becomes a pending response and a data line; a broken link that restarts the vote
// keeps what was not yet acknowledged.
TYPED_TEST(OrbitKeyBothCoreTest, KeyPressesBecomeVoteDataAndSurviveABrokenLink)
{
    this->startVote(4, 1);
    ASSERT_TRUE(TypeParam::coreBaseVoting(this->simulator));
    TypeParam::pressOnCoreBase(this->simulator, 7, "3");
    EXPECT_EQ(this->pending(7), 3);
    this->sendTicks();
    const QString sent = this->core.data();
    ASSERT_TRUE(sent.startsWith(QStringLiteral("[7;3]\r\n"))) << sent.toStdString();
    TypeParam::pressOnCoreBase(this->simulator, 8, "2");

    const qsizetype starts = TypeParam::breakCoreLink(this->simulator);
    EXPECT_EQ(this->driver->vpanel().calls.filter(TypeParam::voteStartCall()).size(), starts);
    EXPECT_EQ(this->core.data(), sent);
    EXPECT_EQ(this->pending(7), 3);
    EXPECT_EQ(this->pending(8), 2);
    this->send(QStringLiteral("Clear//[7;3]"));
    this->sendTicks();
    EXPECT_TRUE(this->core.data().startsWith(QStringLiteral("[8;2]\r\n"))) << this->core.data().toStdString();
}

}  // namespace
}  // namespace tallix::controller::drivers::testing
