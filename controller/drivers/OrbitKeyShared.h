#pragma once

#include "controller/ControllerState.h"

#include <QString>
#include <QVector>

#include <optional>
#include <utility>

namespace tallix::controller::drivers {

class OrbitKeyV3Driver;
class OrbitKeyV4Driver;

// The controls of a window, reached by objectName the way the ORBITKEY drivers reach into the
// set-up windows. Control arrays take their element index; -1 names a control that is no
// array. A name the window lacks reads as empty / 0 / false and ignores writes.
class FormControls
{
public:
    virtual ~FormControls() = default;

    // Caption of a label, button or frame; text of a text box.
    virtual QString text(const QString &name, int index = -1) const = 0;
    virtual void setText(const QString &name, const QString &text, int index = -1) = 0;
    virtual bool isEnabled(const QString &name, int index = -1) const = 0;
    // Enables a control; for a timer, starts or stops it.
    virtual void setEnabled(const QString &name, bool enabled, int index = -1) = 0;
    virtual void setLeftAligned(const QString &name, int index = -1) = 0;
    // Value of a check box (0, 1) or a progress bar.
    virtual int value(const QString &name, int index = -1) const = 0;
    virtual void setValue(const QString &name, int value, int index = -1) = 0;
    // Max of a progress bar.
    virtual int maximum(const QString &name, int index = -1) const = 0;
    // Presses a button: its click handler runs at once.
    virtual void press(const QString &name, int index = -1) = 0;
};

// The "OrbitKey Advanced Settings" window (frmORBITKEYsetup) as the drivers see it.
class OrbitKeySetupWindow
{
public:
    virtual ~OrbitKeySetupWindow() = default;
    virtual void CommunicationError(qint32 baseIndex, float comPort) = 0;
    virtual void ResponseRecieved(qint16 kpadNum) = 0;
    virtual void ShowFailedOrbitkeys(std::optional<bool> leaveGridColours = std::nullopt) = 0;
    virtual void DisplayBatteryStatus(qint16 alias, qint16 batteryLevel, qint16 major) = 0;
    virtual void ShowMsgBox() = 0;
    virtual void RetrieveAllBatteryLevels(bool start) = 0;
    virtual FormControls &controls() = 0;
};

// The "Programme Keypads" window (frmSetAlias) as the drivers see it.
class OrbitKeyProgrammingWindow
{
public:
    virtual ~OrbitKeyProgrammingWindow() = default;
    virtual void CommunicationError(qint32 baseIndex, qint16 comPort) = 0;
    virtual void FeedBack(qint16 comPortIndex, const QString &feedBack) = 0;
    virtual void KeypadResponse(
        qint16 comPortIndex, qint16 sid, qint32 hid, qint16 majorFw, qint16 minorFw, bool failed)
        = 0;
    virtual void VoteReceived(qint16 comPortIndex, const QString &sid, const QString &theVote) = 0;
};

// The keypad test window (ktest) as the drivers see it.
class OrbitKeyTestWindow
{
public:
    virtual ~OrbitKeyTestWindow() = default;
    virtual void CommunicationError(qint32 baseIndex, qint16 comPort) = 0;
    virtual void ShowBatteryLevel(qint16 keypadIndex, qint32 level, const QString &text, bool firstGeneration)
        = 0;
    virtual void TestBatteries(bool start) = 0;
    // prg_TestBatteries and the window's other controls.
    virtual FormControls &controls() = 0;
};

// One base station of type "ORBITKEY BASE V3" as the v4 control reports it.
struct BaseStationRecord
{
    qint32 baseId = 0;
    QString name;
    bool settingsReceived = false;
    qint32 radioChannel = 0;
    qint32 session = 0;
    // Non-zero when the base shares channel and session with another: one voting group.
    qint32 groupColour = 0;
    bool groupMember = false;
};

struct BaseStationList
{
    QVector<BaseStationRecord> bases{BaseStationRecord{}};
    qint32 count = 0;
    // True while the core waits for the control's list of bases.
    bool BaseScanPending = false;
};

// State of padhost shared by the core, the ORBITKEY drivers and the set-up windows. A window
// sets its pointer when it loads and clears it when it unloads; "loaded" means non-null.
struct OrbitKeyShared
{
    // While true, key presses go to the advanced settings window and never to the store.
    bool AwaitingKeypadResponses = false;
    bool BatteryTestRunning = false;
    // ";" + keypad number + ";" per keypad that answered a battery test.
    QString BatteryAnsweredKeypads;
    // Communication status of the v3 base being opened: -1 while the core waits, 0 open,
    // 1 port in use by another program, 2 other failure.
    qint16 BaseComStatus = 0;
    BaseStationList baseStations;

    // Switches the drivers read: the controller window's null-vote debug button ("Debug is
    // ON"; a debug percentage above 0 counts as on too) and the Keypad Setup detect-interval
    // override (0 = none).
    bool nullVoteDebug = false;
    qint32 detectIntervalOverride = 0;
    // The vote's start-command digit; below 0 the option KEYPAD BEEP is sent instead.
    qint32 startCommandDigit = -1;

    OrbitKeySetupWindow *frmORBITKEYsetup = nullptr;
    OrbitKeyProgrammingWindow *frmSetAlias = nullptr;
    OrbitKeyTestWindow *ktest = nullptr;
    // Keypad Setup (frmInit) open; a keypad test window that runs an inventory.
    bool frmInitLoaded = false;
    bool ktestInventory = false;

    // kpdriver_ORBITKEY_BLACK and kpdriver_ORBITKEY_BLACK_3 while they are loaded.
    OrbitKeyV3Driver *v3Driver = nullptr;
    OrbitKeyV4Driver *v4Driver = nullptr;

    bool nullVoteDebugOn(const ControllerState &state) const
    {
        return nullVoteDebug || state.nullVoteDebugPercent > 0;
    }
};

// Rules both ORBITKEY drivers follow.
namespace orbitkey {

// The detector period in seconds for DETECTOR STATUS 1, 2, 3 (254, 30, 5; else 0); a
// Keypad Setup override above 0 replaces it while a detector mode is chosen.
qint32 detectorSeconds(qint16 detectorStatus, qint32 overrideSeconds);
// The allowed-values list as the bases take it: "," between entries, no "," at the end (a
// leading one stays).
QString allowedValuesText(const QString &list);
// The valid keys of a vote: 0 to the number of options with "Allow Abstain", else the first
// valid value onwards.
std::pair<qint32, qint32> validKeyRange(const VoteRunOptions &vote, bool allowAbstain);
// A key as the bases report it, as a value: "A" the detect signal 20, "*" the star key 11,
// else the number; nothing for a text that is no number.
std::optional<float> keyValue(const QString &key);
// The keypad number of a report when it is one a base can have (1 to 32767); keypad 0 would
// land on the keypad before the base's range.
std::optional<qint32> keypadNumber(const QString &text);
// "Communication Error - Comm Port 3" / "- Base Station 3", the line breaks, and the advice.
QString communicationErrorText(bool commPort, const QString &number, int lineBreaks);
// Hands a base's communication error to the first open window of keypad test, Programme
// Keypads and advanced settings; true when one took it or Keypad Setup is open, so that
// nothing more is to be done.
bool handOverCommunicationError(OrbitKeyShared &shared, qint32 base, qint16 comPort);
// A base's reported circuit configuration into the advanced settings window, when its frame
// fra_Config(0) is enabled; a channel scan that reached its "To" channel is stopped.
void showBaseConfig(FormControls &c, const QString &session, const QString &channel, const QString &dataRate,
    const QString &groupSize, const QString &errorBeep);
// A keypad's reported details into the advanced settings window.
void showKeypadDetails(FormControls &c, qint32 majorFw, qint32 minorFw, const QString &hid,
    const QString &sid, const QString &session, const QString &group, const QString &battery);

}  // namespace orbitkey

}  // namespace tallix::controller::drivers
