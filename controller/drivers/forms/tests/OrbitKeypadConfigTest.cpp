/*
 * Drives the Keypad Config tab of the setup window over simulated bases: retrieving and
 * programming a keypad, battery tests, channel scans and battery counter writes. The fixture fills
 * the simulators before it loads the drivers; a test then opens the window on one list entry,
 * calls click handlers directly, and checks the controls and the calls recorded by the driver's
 * panel. Simulator answers are posted events, so they arrive only while events are pumped, either
 * by settle and waitUntil or by a handler that waits. Prompt answers have to be queued before the
 * action that raises the box.
 */
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "controller/drivers/forms/tests/OrbitFormsBench.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::controller::drivers;
using tallix::controller::drivers::testing::OrbitFormsBench;
using tallix::testing::ScopedPrompt;

namespace {

constexpr qint32 kBaseId = 7;

// The Keypad Config tab against one v4 base (identifier 7, keypads 1..32) and one v3 base on
// COM 2 (keypads 1..20).
class KeypadConfigTest : public ::testing::Test
{
protected:
    // loadDrivers comes last because it reads the port records and waits for a v3 base to go live
    // only if the simulator already holds that base. Loaded earlier, a test could start on a base
    // that is not open yet.
    void SetUp() override
    {
        f.bench.addRecord(QStringLiteral("ORBITKEY BASE V3"), kBaseId, 1, 32, 0);
        f.bench.addRecord(QStringLiteral("ORBITKEY"), 2, 1, 20, 0);
        SimBase &b = f.v4sim.addBase(kBaseId);
        b.radioChannel = 40;
        // The arguments are serial number, keypad number and firmware. Keypads 1 and 2 share level
        // 130 but differ in firmware, so the battery test has to colour them differently; level
        // 221 gives the third colour.
        b.addKeypad(5001, 1, 3).battery = 130;
        b.addKeypad(5002, 2, 2).battery = 130;
        b.addKeypad(5003, 3, 2).battery = 221;
        SimBase &old = f.v3sim.addBase(2);
        old.addKeypad(6001, 4, 2).battery = 150;
        f.loadDrivers();
    }

    // The entry is typed in by hand, so the text alone decides whether the v4 or the v3 base is
    // selected. The row must be current before the click handler runs, as the handler takes no
    // argument, and settling lets the base's first replies reach the window.
    void open(const QString &entry)
    {
        form = std::make_unique<frmORBITKEYsetup>(f.context());
        auto *list = qobject_cast<QListWidget *>(form->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
        list->addItem(entry);
        list->setCurrentRow(0);
        form->lst_ORBITKEYComPorts_Click();
        OrbitFormsBench::settle();
    }

    QString text(const QString &name, int index = -1) { return form->named().text(name, index); }
    void setText(const QString &name, const QString &value, int index = -1)
    {
        form->named().setText(name, value, index);
    }
    bool enabled(const QString &name, int index = -1) { return form->named().isEnabled(name, index); }
    // Returns a copy of the list, so it has to be called again after each action to see newer
    // calls.
    QStringList v4Calls() const { return f.v4->vpanel().calls; }

    // Declared before the window because members are destroyed in reverse order: the window holds
    // pointers into the bench and has to go first.
    OrbitFormsBench f;
    std::unique_ptr<frmORBITKEYsetup> form;
};

TEST_F(KeypadConfigTest, RetrieveFillsTheKeypadLabels)
{
    open(QStringLiteral("Base 7"));
    // The request made by index 0 carries zero for both keypad number and serial, so it names no
    // keypad. The report from 5002 is what singles out one of the three keypads on this base.
    f.v4sim.report(kBaseId, 5002);
    form->cmd_RetrieveKpadConfig_Click(0);
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("RequestKeypadInfo(7,0,0)")));
    // No settling is needed here, because the click handler itself waits for the answer before it
    // returns.
    EXPECT_EQ(text(QStringLiteral("lbl_KpadHID")), QStringLiteral("5002"));
    EXPECT_EQ(text(QStringLiteral("lbl_KpadSID")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("lbl_KpadVersion"), 0), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("lbl_KpadRadioChannel")), QStringLiteral("40"));
    // The serial is also copied into the entry box, which the test never filled.
    EXPECT_EQ(text(QStringLiteral("txt_HID")), QStringLiteral("5002"));
}

TEST_F(KeypadConfigTest, ProgrammeAsksTheKeypadBySerialAndAgainWhenItsFirmwareIsNew)
{
    open(QStringLiteral("Base 7"));
    setText(QStringLiteral("txt_HID"), QStringLiteral("5001"));
    setText(QStringLiteral("txt_SID"), QStringLiteral("1"));
    // Index 1 programmes and index 0 retrieves. Here the request carries both the new number 1 and
    // the serial 5001.
    form->cmd_RetrieveKpadConfig_Click(1);
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("RequestKeypadInfo(7,1,5001)")));
    EXPECT_EQ(text(QStringLiteral("lbl_KpadHID")), QStringLiteral("5001"));
    // Firmware 3: the keypad is asked once more by its serial number alone.
    EXPECT_EQ(v4Calls().last(), QStringLiteral("RequestKeypadInfo(7,0,5001)"));
}

// One rejected input: the button index, the texts of the two boxes and the message expected.
struct KeypadRefusal
{
    int index;
    const char *hid;
    const char *sid;
    const char *message;
};

// GoogleTest finds this overload by argument lookup and prints the message for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const KeypadRefusal &c, std::ostream *os)
{
    *os << c.message;
}

// WithParamInterface is used rather than TestWithParam because the fixture already derives from
// Test, and a second Test base would be ambiguous.
class KeypadRefusalTest
    : public KeypadConfigTest
    , public ::testing::WithParamInterface<KeypadRefusal>
{
};

TEST_P(KeypadRefusalTest, NothingIsAsked)
{
    open(QStringLiteral("Base 7"));
    setText(QStringLiteral("txt_HID"), QString::fromLatin1(GetParam().hid));
    setText(QStringLiteral("txt_SID"), QString::fromLatin1(GetParam().sid));
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(GetParam().message));
    // Opening the window has already recorded calls, so the check compares counts instead of
    // expecting an empty list.
    const qsizetype before = v4Calls().size();
    form->cmd_RetrieveKpadConfig_Click(GetParam().index);
    EXPECT_EQ(v4Calls().size(), before);
    // value(0) yields a default entry when no box was shown, so that case fails on the title
    // instead of reading past the end.
    EXPECT_EQ(prompt.asked().value(0).title, QStringLiteral("Keypad Config"));
}

// Each row breaks one rule and keeps the other number legal, so the message shows which check
// fired. 4096 and 0 lie one step outside their limits.
const KeypadRefusal kKeypadRefusals[] = {
    {0, "300000000", "1", "HID (Serial Number) cannot be greater than 255255255"},
    {0, "1", "4096", "SID (Alias) cannot be greater than 4095"},
    {1, "0", "5", "HID (Serial Number) cannot be less than 1"},
    {1, "5001", "0", "SID (Alias) cannot be less than 1"},
};
INSTANTIATE_TEST_SUITE_P(Checks, KeypadRefusalTest, ::testing::ValuesIn(kKeypadRefusals));

TEST_F(KeypadConfigTest, SilentKeypadEndsInNoResponse)
{
    open(QStringLiteral("Base 7"));
    for (SimKeypad &k : f.v4sim.base(kBaseId)->keypads)
        k.answers = false;
    // The closing bracket in the text searched for below keeps battery requests, which end in
    // ",True)", out of the count.
    form->cmd_RetrieveKpadConfig_Click(0);
    // After the window's wait the request goes out once more; the driver gives up after 3 s.
    EXPECT_EQ(v4Calls().filter(QStringLiteral("RequestKeypadInfo(7,0,0)")).size() >= 2, true);
    // The driver runs on a real clock here, so the limit has to be longer than its own 3 s.
    EXPECT_TRUE(waitUntil(
        [&] { return text(QStringLiteral("lbl_KpadHID")) == QStringLiteral("No Response"); }, 5000));
}

TEST_F(KeypadConfigTest, BatteryTestColoursByFirmwareAndStops)
{
    open(QStringLiteral("Base 7"));
    form->cmd_RetrieveAllBatteryLevels_Click();
    EXPECT_TRUE(f.shared.BatteryTestRunning);
    // A battery test is tracked by its own flag; the flag used while applying a configuration
    // stays clear.
    EXPECT_FALSE(f.shared.AwaitingKeypadResponses);
    EXPECT_EQ(text(QStringLiteral("cmd_RetrieveAllBatteryLevels")), QStringLiteral("STOP"));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("RequestKeypadInfo(7,0,0,True)")));
    OrbitFormsBench::settle();
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::Orange);  // firmware 3, level 130
    EXPECT_EQ(form->keypadCellColour(2), OrbitColour::Green);  // firmware 2, level 130
    EXPECT_EQ(form->keypadCellColour(3), OrbitColour::Red);  // firmware 2, level 221
    // The same handler starts and stops the test, so this second click is STOP.
    form->cmd_RetrieveAllBatteryLevels_Click();
    EXPECT_FALSE(f.shared.BatteryTestRunning);
    EXPECT_EQ(text(QStringLiteral("cmd_RetrieveAllBatteryLevels")), QStringLiteral("Test Batteries"));
    EXPECT_EQ(v4Calls().last(), QStringLiteral("EndBaseVote(7)"));

    // Reset Grid greys the cells; a new test of the same kind starts grey.
    form->cmd_ResetGrid_Click();
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::ButtonFace);
}

TEST_F(KeypadConfigTest, V3BatteryTestWalksTheKeypads)
{
    open(QStringLiteral("Com Port 2"));
    form->cmd_RetrieveAllBatteryLevels_Click();
    // Keypad 4 is the only one on this base and the numbers before it stay silent, so its cell
    // turns green only after some waiting.
    EXPECT_TRUE(waitUntil([&] { return form->keypadCellColour(4) == OrbitColour::Green; }, 3000));
    // Numbers are stored between semicolons, so a search for keypad 4 cannot match 14 or 40.
    EXPECT_TRUE(f.shared.BatteryAnsweredKeypads.contains(QStringLiteral(";4;")));
    form->cmd_RetrieveAllBatteryLevels_Click();
    EXPECT_EQ(text(QStringLiteral("lbl_prgKeypadsResponded")), QStringLiteral("User Cancelled Battery Test"));
    EXPECT_FALSE(f.shared.BatteryTestRunning);
}

TEST_F(KeypadConfigTest, ScanDisablesTheWindowUntilAKeypadIsFound)
{
    open(QStringLiteral("Base 7"));
    f.v4sim.base(kBaseId)->keypads[1].radioChannel = 30;
    // Only 5002 sits on a channel inside the scanned range 20 to 60; the others are on 70, so
    // finding any other keypad would be wrong.
    for (SimKeypad &k : f.v4sim.base(kBaseId)->keypads)
        k.radioChannel = k.serial == 5002 ? 30 : 70;
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("20"), 0);
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("60"), 1);
    ScopedPrompt prompt;
    // The asterisks match any text around the serial. The answer is queued now because the driver
    // raises the box while events are being settled.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Serial Number:*5002*"));
    form->cmd_MultiChannelScan_Click();
    EXPECT_EQ(text(QStringLiteral("cmd_MultiChannelScan")), QStringLiteral("STOP"));
    EXPECT_FALSE(enabled(QStringLiteral("cmd_Exit")));
    EXPECT_FALSE(enabled(QStringLiteral("lst_ORBITKEYComPorts")));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("ScanChannels(7,20,60,1)")));
    OrbitFormsBench::settle();
    // The driver pressed STOP when the keypad answered and showed "Keypad Found".
    EXPECT_EQ(text(QStringLiteral("cmd_MultiChannelScan")), QStringLiteral("Scan"));
    EXPECT_TRUE(enabled(QStringLiteral("cmd_Exit")));
    EXPECT_EQ(prompt.asked().value(0).title, QStringLiteral("Keypad Found"));
}

TEST_F(KeypadConfigTest, ScanRangeIsChecked)
{
    open(QStringLiteral("Base 7"));
    ScopedPrompt prompt;
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Low channel out of range, allowed channels are from 6 to 77"));
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("High channel out of range, allowed channels are from 6 to 77"));
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("5"), 0);
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("20"), 1);
    form->cmd_MultiChannelScan_Click();
    // The second case has a legal low channel, and 9 also lies within 6 to 77, but it is below the
    // low value 10 and is refused with the high channel message.
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("10"), 0);
    setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("9"), 1);
    form->cmd_MultiChannelScan_Click();
    EXPECT_TRUE(v4Calls().filter(QStringLiteral("ScanChannels")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("cmd_MultiChannelScan")), QStringLiteral("Scan"));
}

TEST_F(KeypadConfigTest, SetBatteryCounterTakesZeroTo254)
{
    open(QStringLiteral("Com Port 2"));
    // The counter is written to the keypad last retrieved, so its serial 6001 and number 4 must be
    // known first.
    form->cmd_RetrieveKpadConfig_Click(0);
    ASSERT_EQ(text(QStringLiteral("lbl_KpadSID")), QStringLiteral("4"));
    EXPECT_TRUE(enabled(QStringLiteral("cmd_SetKpadBatteryCounter")));
    ScopedPrompt prompt;
    // Three clicks use these answers in order: 252 is sent, 255 is refused with a box, and the
    // empty optional stands for Cancel.
    prompt.answerInput(QStringLiteral("252"));
    prompt.answerInput(QStringLiteral("255"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Battery counter cannot be greater than 254"));
    prompt.answerInput(std::nullopt);
    form->cmd_SetKpadBatteryCounter_Click();
    form->cmd_SetKpadBatteryCounter_Click();
    form->cmd_SetKpadBatteryCounter_Click();
    // Comparing the whole filtered list also proves that the refused and cancelled clicks sent
    // nothing.
    EXPECT_EQ(f.v3->vpanel().calls.filter(QStringLiteral("SetBatteryCounter")),
        QStringList{QStringLiteral("SetBatteryCounter(0,6001,4,252)")});
}

}  // namespace
