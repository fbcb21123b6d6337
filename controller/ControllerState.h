#pragma once

#include "controller/TimerSwitch.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace tallix::controller {

// Key values with a fixed meaning in the pending responses.
namespace KeyValue {
constexpr int None = -1;
constexpr int Abstain = -2;
constexpr int Excluded = -5;
constexpr int Commit = 0;
constexpr int KeyZero = 10;
constexpr int Star = 11;
constexpr int Detect = 20;
}  // namespace KeyValue

// Per keypad index (keypad number - 1): the value waiting to be sent and its response time.
struct PendingResponses
{
    QVector<float> value;
    QVector<float> responseTime;  // seconds from the vote start; -1 = none
    // Seconds since midnight at the vote start; -1 once the vote's record has been saved.
    qint32 voteStartTime = -1;
    // Monotonic clock at the vote start: response times are measured from here so that they
    // neither go negative nor jump at midnight.
    qint64 voteStartMonotonicMs = 0;
};

// The options of the running or coming vote.
struct VoteRunOptions
{
    qint16 options = 10;
    qint16 startFrom = 0;
    qint16 orbitKeyDisplay = 0;
    QString keypadsActive;  // ",3,4," or "" for every keypad
    QString voteName;
    QString pcaOptions;  // "1,3,5," or "" for no list
    qint16 group = -1;
    bool voteRunning = false;
};

// The receivers as read from the settings: one record per port, numbered from 0.
// PortNumber, Duplicate, GridLo, GridHi and Offset end with one spare element.
struct PortSettings
{
    qint16 portCount = 0;
    QVector<qint32> portNumber;
    QStringList baseType;
    QVector<qint32> gridLo;
    QVector<qint32> gridHi;
    QVector<bool> duplicate;
    QVector<qint32> offset;
    QVector<qint16> blockCount;
    bool useOffsets = false;
    double highestKeypad = 0;
    double lowestKeypad = 0;
    qint32 keypadLo = 0;
    qint32 keypadHi = 0;
    qint16 keypadCount = 0;
    bool popUpOn = false;
    qint16 popUpWhenDownTo = 0;
    qint16 popUpHowMany = 0;
    qint32 closeVotingMode = 0;
    float closePercent = 0;
    bool scrollingDisplay = false;

    // The single keyboard-voting record used when no settings file exists.
    static PortSettings defaultRecord(qint32 firstSerialPort);

    // Works out useOffsets and offset from the ranges, duplicate flags, base types and blocks of
    // the first portCount records; the set-up's save and the settings reader share it, so keypad
    // numbers stay the same after a restart. linkGroup: per record, the link group of a newest
    // kind of base (0 for none); a duplicate of a linked base takes the offset of its group.
    void assignOffsets(const QVector<qint64> &linkGroup = {});
};

// Keypad-hardware options of tlx.ini.
struct ControllerOptions
{
    qint16 detectorMode = 0;
    qint16 keypadBeep = 0;
    qint16 scanMode = 0;
    qint16 autoOffPeriod = 0;
    bool controlKeypad = false;
    bool advancedMenu = false;
    bool autoUpdate = false;
    bool keepAppsOpen = false;
};

struct ParticipantName
{
    QString name;
    qint32 keypad = 0;
    qint32 weighting = 0;
};

// One serial port present on the computer (CommPortList).
struct CommPort
{
    float number = 0;  // 3 for COM3
    QString name;  // "COM3"
};

// One base of the maker's newest kind as the last base search listed it.
struct BaseSearchEntry
{
    qint32 identifier = 0;  // 0 for a position the search left without a valid identifier
    qint32 group = 0;  // multi-base group; 0 = not grouped
};

struct TaskEntry
{
    QString caption;
    QString windowTitle;
};

constexpr int kTaskSlots = 11;

// The controller's module-level state, including what the hidden main form's controls hold.
struct ControllerState
{
    QString installFolder;  // ends in "/"

    PendingResponses pending;
    VoteRunOptions vote;
    PortSettings ports;
    ControllerOptions options;
    QVector<ParticipantName> names;  // empty, or one blank record, when nobody is listed
    std::array<TaskEntry, kTaskSlots> tasks;

    // Controls of the main form.
    QString commandQueue;  // txt_command
    bool okToSendData = false;  // Chk_OK4Data
    QString voteCounter = QStringLiteral("0");  // txt_VoteCounter
    bool allowAbstain = false;  // Opt_Abstain
    QString abstainKey = QStringLiteral("0");  // key_Abstain
    QStringList events;  // lstEvents
    int selectedEvent = -1;
    QString log;  // txt_log, newest first
    TimerSwitch executeTimer;  // tmr_executeCommand
    TimerSwitch sendTimer;  // tmr_SendData

    bool dispatchSettled = false;
    bool dispatchBusy = false;
    bool sendSettled = false;
    bool sendBusy = false;

    QString savedBaseType;
    bool quitWithoutAsking = false;
    bool keypadTestActive = false;
    // The last search for bases of the maker's newest kind: its count (0 or less: none) and
    // its list, read by the keypad numbering and the vote start.
    int baseSearchCount = 0;
    QVector<BaseSearchEntry> baseSearchList;
    // The presenter-keypad warning is considered on the first opening of the receivers only.
    bool presenterWarningDone = false;
    QVector<CommPort> commPorts{CommPort{}};  // one empty entry when no port is known
    QString baseTypeList;
    // Percentage of simulated null votes of the debug panel; 0 = off.
    qint16 nullVoteDebugPercent = 0;
    // The keypad maker's debug access string.
    QString debugAccessString = QStringLiteral("MORVA");
};

}  // namespace tallix::controller
