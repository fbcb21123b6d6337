/*
 * Records what an OrbitKey driver asks of its surroundings, so that tests can compare it with
 * expected text. CoreRecorder plugs itself into a DriverContext and notes messages and vote
 * restarts. The window classes override the window interfaces and append one line of text per call
 * to their call lists, in the order the calls arrive. The set-up and test windows also hand out a
 * FakeControls, in which a test places control values beforehand and later reads what the driver
 * wrote.
 */
#pragma once

#include "controller/drivers/DriverContext.h"
#include "controller/drivers/OrbitKeyShared.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace tallix::controller::drivers::testing {

// This is the closing advice of the communication messages; the tests append it to the expected
// text, so it must match the drivers' wording exactly.
inline const QString kCommAdvice
    = QStringLiteral("It may be necessary to remove and reconnect the base station before continuing");

// What the ORBITKEY drivers ask of the core beyond the store: set-up messages ("caption: text")
// and vote restarts, recorded; a restart then runs `restart`.
struct CoreRecorder
{
    // The lambdas hold a pointer to this recorder, so it must stay at the same address for as long
    // as the context may call them.
    void wire(DriverContext &ctx)
    {
        ctx.showSetupMessage = [this](const QString &text, const QString &caption, bool withCancel) {
            messages << caption + QStringLiteral(": ") + text
                    + (withCancel ? QStringLiteral(" [Cancel]") : QString());
        };
        ctx.restartVote = [this] {
            // Counted before the callback runs, so a restart function that reads the counter
            // already sees the new number.
            ++restarts;
            if (restart)
                restart();
        };
    }

    QStringList messages;
    int restarts = 0;
    std::function<void()> restart;
};

// A window's controls as a table, keyed "name" or "name(index)".
class FakeControls : public FormControls
{
public:
    static QString key(const QString &name, int index)
    {
        // A negative index means a control without an index: key("txt_SID", -1) is "txt_SID",
        // while key("lbl_KpadVersion", 0) is "lbl_KpadVersion(0)". The two forms are separate
        // entries.
        return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
    }
    QString text(const QString &name, int index = -1) const override { return texts.value(key(name, index)); }
    void setText(const QString &name, const QString &text, int index = -1) override
    {
        texts.insert(key(name, index), text);
    }
    bool isEnabled(const QString &name, int index = -1) const override
    {
        // A control that was never set counts as disabled, so a test must enable a frame or button
        // before the driver can find it enabled.
        return enabled.value(key(name, index), false);
    }
    void setEnabled(const QString &name, bool on, int index = -1) override
    {
        enabled.insert(key(name, index), on);
    }
    void setLeftAligned(const QString &name, int index = -1) override { leftAligned << key(name, index); }
    int value(const QString &name, int index = -1) const override { return values.value(key(name, index)); }
    void setValue(const QString &name, int v, int index = -1) override { values.insert(key(name, index), v); }
    // No setter exists in the interface for this; a test inserts into maxima directly, and an
    // absent entry reads as 0.
    int maximum(const QString &name, int index = -1) const override { return maxima.value(key(name, index)); }
    void press(const QString &name, int index = -1) override
    {
        // The press is noted before onPress runs, so a callback that changes other controls
        // already finds it in the list.
        pressed << key(name, index);
        if (onPress)
            onPress(key(name, index));
    }

    QHash<QString, QString> texts;
    QHash<QString, bool> enabled;
    QHash<QString, int> values;
    QHash<QString, int> maxima;
    QStringList leftAligned;
    QStringList pressed;
    std::function<void(const QString &)> onPress;
};

class FakeSetupWindow : public OrbitKeySetupWindow
{
public:
    void CommunicationError(qint32 baseIndex, float comPort) override
    {
        // The port is a float here, but a whole number prints without decimals: 5.0 gives "5". The
        // expected texts can therefore match those of the windows that take an integer port.
        calls << QStringLiteral("CommunicationError(%1,%2)").arg(baseIndex).arg(comPort);
    }
    void ResponseRecieved(qint16 kpadNum) override
    {
        calls << QStringLiteral("ResponseRecieved(%1)").arg(kpadNum);
    }
    void ShowFailedOrbitkeys(std::optional<bool> leave) override
    {
        // An omitted argument is recorded without parentheses, which keeps it apart from an
        // explicit false, recorded as "ShowFailedOrbitkeys(0)".
        calls << (leave ? QStringLiteral("ShowFailedOrbitkeys(%1)").arg(*leave)
                        : QStringLiteral("ShowFailedOrbitkeys"));
    }
    void DisplayBatteryStatus(qint16 alias, qint16 level, qint16 major) override
    {
        calls << QStringLiteral("DisplayBatteryStatus(%1,%2,%3)").arg(alias).arg(level).arg(major);
    }
    void ShowMsgBox() override { calls << QStringLiteral("ShowMsgBox"); }
    void RetrieveAllBatteryLevels(bool start) override
    {
        calls << QStringLiteral("RetrieveAllBatteryLevels(%1)").arg(start);
    }
    FormControls &controls() override { return c; }

    QStringList calls;
    FakeControls c;
};

class FakeProgrammingWindow : public OrbitKeyProgrammingWindow
{
public:
    void CommunicationError(qint32 baseIndex, qint16 comPort) override
    {
        calls << QStringLiteral("CommunicationError(%1,%2)").arg(baseIndex).arg(comPort);
    }
    void FeedBack(qint16 port, const QString &text) override
    {
        calls << QStringLiteral("FeedBack(%1,%2)").arg(port).arg(text);
    }
    void KeypadResponse(qint16 port, qint16 sid, qint32 hid, qint16 major, qint16 minor, bool failed) override
    {
        calls << QStringLiteral("KeypadResponse(%1,%2,%3,%4,%5,%6)")
                     .arg(port)
                     .arg(sid)
                     .arg(hid)
                     .arg(major)
                     .arg(minor)
                     .arg(failed);
    }
    void VoteReceived(qint16 port, const QString &sid, const QString &vote) override
    {
        // Both strings go into one arg call, so a percent sign followed by a digit in the keypad
        // text is not mistaken for the place of the vote.
        calls << QStringLiteral("VoteReceived(%1,%2,%3)").arg(port).arg(sid, vote);
    }

    QStringList calls;
};

class FakeTestWindow : public OrbitKeyTestWindow
{
public:
    void CommunicationError(qint32 baseIndex, qint16 comPort) override
    {
        calls << QStringLiteral("CommunicationError(%1,%2)").arg(baseIndex).arg(comPort);
    }
    void ShowBatteryLevel(
        qint16 keypadIndex, qint32 level, const QString &text, bool firstGeneration) override
    {
        // Flags print as 0 or 1, and an empty text leaves two commas side by side, as in
        // "ShowBatteryLevel(108,130,,0)".
        calls << QStringLiteral("ShowBatteryLevel(%1,%2,%3,%4)")
                     .arg(keypadIndex)
                     .arg(level)
                     .arg(text)
                     .arg(firstGeneration);
    }
    void TestBatteries(bool start) override { calls << QStringLiteral("TestBatteries(%1)").arg(start); }
    FormControls &controls() override { return c; }

    QStringList calls;
    FakeControls c;
};

}  // namespace tallix::controller::drivers::testing
