/*
 * Runs votes on the base stations listed in the port settings and turns the control's events into
 * stored votes, presenter actions and window updates. Requests go out through m_vpanel and return
 * at once; outcomes come back through the handlers set in the constructor. Settings, keypad
 * offsets and the vote store are reached through the context, while the shared object holds the
 * list of found bases and the setup, alias and test windows. An open window changes where an event
 * goes, so the event methods test for windows before doing their default work. Closing is a short
 * timed sequence that ends by setting ReadyToClose.
 */
#include "controller/drivers/OrbitKeyV4Driver.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <optional>

namespace tallix::controller::drivers {

namespace {
// Unanswered keypad requests from the setup window are repeated for this long before "No Response"
// is shown.
constexpr qint64 kKeypadRetryMs = 3000;
constexpr int kCloseTickMs = 100;
// The close sequence needs three ticks of kCloseTickMs, about 300 ms, so this limit is reached
// only when the timer is held up.
constexpr int kCloseWaitMs = 2000;
constexpr qint32 kStatusCommError = 1;
constexpr qint32 kStatusScanDone = 20;
constexpr qint32 kPresenterSession = 255;
// Communication errors during a vote that lead to a restart without a message; the one after them
// is shown to the user.
constexpr int kSilentRestarts = 3;
// Compared with the upper-cased type from the settings, so this text must stay in upper case.
const QString kBaseType = QStringLiteral("ORBITKEY BASE V3");
const QString kBaseName = QStringLiteral("OrbitKey Base v3");
const QString kStop = QStringLiteral("STOP");
const QString kGoto = QStringLiteral("GOTO");
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

OrbitKeyV4Driver::OrbitKeyV4Driver(DriverContext context, OrbitKeyShared &shared,
    OrbitKeyV4Simulator &simulator, PresenterKeyOutput presenter)
    : m_ctx(std::move(context))
    , m_shared(shared)
    , m_presenter(std::move(presenter))
    , m_vpanel(simulator)
{
    m_shared.v4Driver = this;
    m_closeTimer.setInterval(kCloseTickMs);
    // The timer is also the context object of the connection, so the lambda cannot be called once
    // the timer is destroyed.
    QObject::connect(&m_closeTimer, &QTimer::timeout, &m_closeTimer, [this] { tmr_CloseForm_Timer(); });
    m_vpanel.PresenterKeys = [this](qint32, const QString &entries) {
        presenterKeys(entries);
    };
    m_vpanel.BaseStatus = [this](qint32 baseId, qint32 status, const QString &) {
        baseStatus(baseId, status);
    };
    m_vpanel.BaseFeedback = [this](qint32 baseId, const QString &text) {
        baseFeedback(baseId, text);
    };
    // The event gives the hard number before the soft number, while RequestKeypadInfo takes the
    // soft number first; keep the two orders apart.
    m_vpanel.KeypadInfo = [this](qint32 baseId,
                              qint32 hard,
                              qint32 soft,
                              qint32 session,
                              qint32 group,
                              const QString &,
                              qint32 battery,
                              qint32 majorFw,
                              qint32 minorFw,
                              bool noResponse) {
        keypadInfo(baseId, hard, soft, session, group, battery, majorFw, minorFw, noResponse);
    };
    m_vpanel.BaseList = [this](qint32 count, const QString &ids) {
        baseList(count, ids);
    };
    m_vpanel.BaseSettings = [this](qint32 baseId,
                                qint32 session,
                                qint32 channel,
                                qint32 dataRate,
                                qint32 groupSize,
                                qint32 errorBeep,
                                qint32 majorFw,
                                qint32 minorFw) {
        baseSettings(baseId, session, channel, dataRate, groupSize, errorBeep, majorFw, minorFw);
    };
    m_vpanel.KeypadResponses = [this](qint32 baseId, const QString &entries) {
        keypadResponses(baseId, entries);
    };
}

OrbitKeyV4Driver::~OrbitKeyV4Driver()
{
    // Another driver may have registered itself since, and its pointer must not be cleared here.
    if (m_shared.v4Driver == this)
        m_shared.v4Driver = nullptr;
}

// Maps a presenter key number to its action by position: key 1 is "PageUp", key 10 is GOTO, key 11
// is "Escape". Reordering the entries changes what the keypad does.
const std::array<QString, 12> &OrbitKeyV4Driver::txt_Key()
{
    static const std::array<QString, 12> keys{QStringLiteral("B"),
        QStringLiteral("PageUp"),
        QStringLiteral("V"),
        QStringLiteral("PageDown"),
        QStringLiteral("Home"),
        QStringLiteral("F5"),
        QStringLiteral("End"),
        QStringLiteral("VOL-"),
        QStringLiteral("MUTE"),
        QStringLiteral("VOL+"),
        kGoto,
        QStringLiteral("Escape")};
    return keys;
}

// Finds the index of the port whose number equals the base identifier. An identifier missing from
// the settings gives 0, which callers cannot tell from the first port.
int OrbitKeyV4Driver::portOf(qint32 baseId) const
{
    const PortSettings &p = m_ctx.state->ports;
    for (int i = 0; i < p.portNumber.size() && i < p.baseType.size(); ++i) {
        if (p.portNumber[i] == baseId)
            return i;
    }
    return 0;
}

void OrbitKeyV4Driver::scanBases()
{
    // Set before the request because the simulator can raise the outcome at once; set afterwards,
    // the flag would stay true with no event left to clear it.
    m_shared.baseStations.BaseScanPending = true;
    m_vpanel.ScanBases();
}

// The flag is cleared by baseList or by the scan-done status in baseStatus, whichever comes first.
bool OrbitKeyV4Driver::scanBasesAndWait(int waitMs)
{
    scanBases();
    return waitUntil([this] { return !m_shared.baseStations.BaseScanPending; }, waitMs);
}

// Starts each matching port alone or as part of a colour group. With bases 5 and 7 sharing a
// colour and 7 marked as group member, port 5 starts the group {5, 7} and port 7 is skipped. The
// options are read from the controller state in StartVote, not from the argument.
void OrbitKeyV4Driver::startVote(const VoteRunOptions &)
{
    const PortSettings &p = m_ctx.state->ports;
    const BaseStationList &list = m_shared.baseStations;
    for (int i = 0; i < p.baseType.size() && i < p.portNumber.size(); ++i) {
        if (p.baseType[i].toUpper() != kBaseType)
            continue;
        const qint32 id = p.portNumber[i];
        const BaseStationRecord *record = nullptr;
        for (const BaseStationRecord &r : list.bases) {
            // Identifiers of 0 or below match no record, because unfilled records in the list are
            // not real bases. Such a port is started on its own.
            if (r.baseId == id && id > 0)
                record = &r;
        }
        if (record && record->groupMember)
            continue;  // started with the first base of its group
        QVector<qint32> group{id};
        // Colour 0 means the base belongs to no group, so the group stays at the port's own
        // identifier.
        if (record && record->groupColour != 0) {
            group.clear();
            for (const BaseStationRecord &r : list.bases) {
                if (r.groupColour == record->groupColour && r.baseId > 0)
                    group.append(r.baseId);
            }
        }
        // The index selects the keypad range in StartVote, so a whole group runs with the range of
        // the port that started it.
        StartVote(id, qint16(i), group);
    }
}

void OrbitKeyV4Driver::StartVote(qint32 lSerialNum, qint16 lBaseIndex, const QVector<qint32> &lMultiBaseIndex)
{
    const ControllerState &s = *m_ctx.state;
    const VoteRunOptions &vote = s.vote;
    // The control takes the beep setting and the start digit through one parameter; a start digit
    // of 0 or more replaces the beep setting.
    const qint32 beep = m_shared.startCommandDigit >= 0 ? m_shared.startCommandDigit : s.options.keypadBeep;
    const qint32 detector
        = orbitkey::detectorSeconds(s.options.detectorMode, m_shared.detectIntervalOverride);
    const QString allowed = orbitkey::allowedValuesText(vote.pcaOptions);
    const auto [lowestKey, highestKey] = orbitkey::validKeyRange(vote, s.allowAbstain);
    // The control gets one more than the setting, so a setting of 0 is sent as 1.
    const qint32 autoOff = s.options.autoOffPeriod + 1;
    // A port index the settings lack starts nothing (the start ends silently).
    if (lBaseIndex < 0 || lBaseIndex >= s.ports.gridLo.size() || lBaseIndex >= s.ports.gridHi.size())
        return;
    const float lo = float(s.ports.gridLo[lBaseIndex]);
    const float hi = float(s.ports.gridHi[lBaseIndex]);
    // A group that came down to one base uses the single-base call with lSerialNum; the
    // identifiers in the list are then not read.
    if (lMultiBaseIndex.size() < 2) {
        m_vpanel.StartBaseVote(lSerialNum,
            lo,
            hi,
            lowestKey,
            highestKey,
            vote.orbitKeyDisplay,
            allowed,
            beep,
            detector,
            autoOff);
        return;
    }
    QStringList ids;
    for (qint32 id : lMultiBaseIndex) {
        if (id > 0)
            ids << QString::number(id);
    }
    // The control expects the identifiers as one text, such as "5,7".
    m_vpanel.StartGroupVote(ids.join(QLatin1Char(',')),
        lo,
        hi,
        lowestKey,
        highestKey,
        vote.orbitKeyDisplay,
        allowed,
        beep,
        detector,
        autoOff);
}

// Ends the vote on each matching port by its own identifier, unlike closeTick0, which uses -1 to
// reach every base.
void OrbitKeyV4Driver::endVote()
{
    const PortSettings &p = m_ctx.state->ports;
    for (int i = 0; i < p.baseType.size() && i < p.portNumber.size(); ++i) {
        if (p.baseType[i].toUpper() == kBaseType)
            m_vpanel.EndBaseVote(p.portNumber[i]);
    }
}

// Blocks until the close sequence has finished. A call after that returns at once, so the end
// commands are not sent a second time.
void OrbitKeyV4Driver::close()
{
    if (ReadyToClose)
        return;
    beginClose();
    waitUntil([this] { return ReadyToClose; }, kCloseWaitMs);
    // m_closeTicks keeps its place, so only the steps the timer has not yet run are done here. The
    // loop takes at most three passes, as the third step sets ReadyToClose.
    if (!ReadyToClose) {
        // The event loop did not run the timer: finish the sequence here.
        while (!ReadyToClose)
            tmr_CloseForm_Timer();
    }
}

void OrbitKeyV4Driver::beginClose()
{
    // The sequence starts from its first step again, even if an earlier one was under way.
    m_closeTicks = 0;
    m_closeTimer.start();
}

void OrbitKeyV4Driver::closeTick0()
{
    const ControllerState &s = *m_ctx.state;
    // Presenter sessions are switched off only when the keypad control option is on, and before
    // the vote is ended on every base.
    if (s.options.controlKeypad) {
        for (int i = 0; i < s.ports.baseType.size() && i < s.ports.portNumber.size(); ++i) {
            if (s.ports.baseType[i].toUpper() == kBaseType)
                m_vpanel.SetPresenterSession(s.ports.portNumber[i], 0, kPresenterSession);
        }
    }
    m_vpanel.EndBaseVote(-1);
}

void OrbitKeyV4Driver::tmr_CloseForm_Timer()
{
    // Tick 0 sends the end commands, tick 1 leaves an interval without work, and tick 2 stops the
    // timer and reports ready.
    switch (m_closeTicks++) {
    case 0:
        closeTick0();
        break;
    case 1:
        break;
    default:
        m_closeTimer.stop();
        ReadyToClose = true;
        break;
    }
}

// Translates entries such as "3,1;4,A" and stores them in one call. With an offset of 10, the
// entry "3,1" becomes keypad index 12 (3 - 1 + 10) with value 1. Malformed entries are skipped
// without losing the rest.
void OrbitKeyV4Driver::keypadResponses(qint32 baseId, const QString &entries)
{
    const int p = portOf(baseId);
    const ControllerState &s = *m_ctx.state;
    const qint32 offset = m_ctx.offsetOf(p);
    QVector<float> keypads;
    QVector<float> values;
    for (const QString &entry : entries.split(QLatin1Char(';'))) {
        // Splitting an empty text or one with a trailing ";" yields an empty piece.
        if (entry.isEmpty())
            continue;
        const QStringList fields = entry.split(QLatin1Char(','));
        if (fields.size() < 2)
            continue;
        const QString &keypadText = fields[0];
        QString value = fields[1];
        if (value == QLatin1String("A")) {
            value = QString::number(KeyValue::Detect);
        } else if (value == QLatin1String("*")) {
            value = QString::number(KeyValue::Star);
        } else if (value == QLatin1String("N")) {
            if (m_shared.nullVoteDebugOn(s)) {
                // Replaces the null vote with a random valid option. The random number is at least
                // 0 and below 1, so with 4 options starting from 1, 0.6 gives 2 + 1 = 3 and the
                // result stays within 1 to 4.
                const double r = QRandomGenerator::global()->generateDouble();
                value = QString::number(qint64(r * s.vote.options) + s.vote.startFrom);
            } else {
                value = QString::number(KeyValue::None);
            }
        }
        const std::optional<qint32> keypad = orbitkey::keypadNumber(keypadText);
        if (!keypad)
            continue;
        // While the setup flow waits for responses, they only show that a keypad answered and are
        // not stored, whether or not the window is still open.
        if (m_shared.AwaitingKeypadResponses) {
            if (m_shared.frmORBITKEYsetup)
                m_shared.frmORBITKEYsetup->ResponseRecieved(qint16(*keypad));
            continue;
        }
        // The alias window takes the keypad as received and the translated value, before the
        // numeric check, so it also sees values that could not be stored.
        if (m_shared.frmSetAlias) {
            m_shared.frmSetAlias->VoteReceived(qint16(p), keypadText, value);
            continue;
        }
        const std::optional<float> number = orbitkey::keyValue(value);
        if (!number)
            continue;
        // The store counts keypads from 0 over all ports, while a base numbers its keypads from 1.
        keypads.append(float(*keypad - 1 + offset));
        values.append(*number);
    }
    // Both lists grow together, so equal positions belong to the same keypad.
    if (!keypads.isEmpty())
        m_ctx.store(keypads, values, p);
}

// Without a processRunning callback every program counts as not running, and the keys keep their
// ordinary meaning.
bool OrbitKeyV4Driver::runs(const QString &program) const
{
    return m_presenter.processRunning && m_presenter.processRunning(program);
}

void OrbitKeyV4Driver::press(int virtualKey, int times)
{
    for (int i = 0; i < times && m_presenter.pressKey; ++i)
        m_presenter.pressKey(virtualKey);
}

// Only the last well-formed entry takes effect: "1,3;2,5" carries out key 5 alone.
void OrbitKeyV4Driver::presenterKeys(const QString &entries)
{
    std::optional<int> key;
    for (const QString &entry : entries.split(QLatin1Char(';'))) {
        const QStringList fields = entry.split(QLatin1Char(','));
        if (fields.size() != 2)
            continue;
        key = fields[1] == QLatin1String("*") ? KeyValue::Star : int(roundHalfEven(val(fields[1])));
    }
    if (key)
        presenterKey(*key);
}

void OrbitKeyV4Driver::presenterKey(int key)
{
    // A key without a name in the map does nothing.
    if (key < 0 || key >= int(txt_Key().size()))
        return;
    const QString &name = txt_Key()[size_t(key)];
    // Between two GOTO keys, keys 0 to 9 are digits and lose their actions: GOTO, 1, 2, GOTO sends
    // "12{ENTER}". Other keys are ignored until the second GOTO.
    if (m_gotoMode) {
        if (name != kGoto) {
            if (key <= 9)
                m_gotoDigits += QString::number(key);
            return;
        }
        // The mode ends even when no digit was entered; in that case nothing is sent.
        m_gotoMode = false;
        if (!m_gotoDigits.isEmpty() && m_presenter.sendKeys)
            m_presenter.sendKeys(m_gotoDigits + QStringLiteral("{ENTER}"), false);
        m_gotoDigits.clear();
        return;
    }
    const auto beep = [this] {
        if (m_presenter.beep)
            m_presenter.beep();
    };
    if (name == kGoto) {
        m_gotoMode = true;
        m_gotoDigits.clear();
    } else if (name == QLatin1String("VOL-")) {
        // One press of the keypad moves the volume by three key strokes.
        press(VirtualKey::VolumeDown, 3);
        beep();
    } else if (name == QLatin1String("VOL+")) {
        press(VirtualKey::VolumeUp, 3);
        beep();
    } else if (name == QLatin1String("MUTE")) {
        press(VirtualKey::VolumeMute);
        beep();
    } else if (name == QLatin1String("V")) {
        press(runs(QStringLiteral("rirare")) ? VirtualKey::Clear : VirtualKey::V);
    } else if (name == QLatin1String("PageUp")) {
        press(VirtualKey::PageUp);
    } else if (name == QLatin1String("PageDown")) {
        // The first running program decides: "rirare" gets Enter even when "vote" runs too, and
        // PageDown is sent only when neither does.
        if (runs(QStringLiteral("rirare")))
            press(VirtualKey::Enter);
        else if (runs(QStringLiteral("vote")))
            press(VirtualKey::Space);
        else
            press(VirtualKey::PageDown);
    } else if (name == QLatin1String("End")) {
        press(VirtualKey::End);
    } else if (name == QLatin1String("Home")) {
        press(VirtualKey::Home);
    } else if (name == QLatin1String("F5")) {
        press(VirtualKey::F5);
    } else if (name == QLatin1String("B")) {
        press(VirtualKey::B);
    } else if (name == QLatin1String("Escape")) {
        press(VirtualKey::Escape);
    } else if (m_presenter.sendKeys) {
        m_presenter.sendKeys(name, true);
        QCoreApplication::processEvents();
    }
}

// Handles two codes and ignores the others: scan done releases a waiting scan, and a communication
// error goes through the steps below.
void OrbitKeyV4Driver::baseStatus(qint32 baseId, qint32 status)
{
    if (status == kStatusScanDone) {
        m_shared.baseStations.BaseScanPending = false;
        return;
    }
    if (status != kStatusCommError)
        return;
    // Once the error has been taken over there, neither the restart nor the message may follow.
    if (orbitkey::handOverCommunicationError(m_shared, baseId, 0))
        return;
    const auto tell = [this](const QString &text) {
        if (m_ctx.showSetupMessage)
            m_ctx.showSetupMessage(text, QStringLiteral("tallix"), false);
    };
    if (!m_ctx.state->vote.voteRunning) {
        tell(orbitkey::communicationErrorText(false, QString::number(baseId), 1));
        return;
    }
    ++m_comErrorCount;
    // One count serves all bases. Errors 1 to 3 restart the vote; the fourth shows the message
    // without a restart and sets the count back, so the next three are quiet again.
    if (m_comErrorCount <= kSilentRestarts) {
        // Restart every base quietly; responses waiting to be sent stay where they are.
        if (m_ctx.restartVote)
            m_ctx.restartVote();
        return;
    }
    m_comErrorCount = 0;
    tell(orbitkey::communicationErrorText(false, QString::number(baseId), 2));
}

void OrbitKeyV4Driver::baseFeedback(qint32 baseId, const QString &text)
{
    // Feedback has a receiver only while the alias window is open; otherwise it is dropped.
    if (m_shared.frmSetAlias)
        m_shared.frmSetAlias->FeedBack(qint16(portOf(baseId)), text);
}

void OrbitKeyV4Driver::baseList(qint32 count, const QString &ids)
{
    BaseStationList &list = m_shared.baseStations;
    if (count <= 0) {
        list.count = count;
        // One blank record is kept, so the list is not empty even when no base was found; count
        // tells the two cases apart.
        list.bases = {BaseStationRecord{}};
    } else {
        const QStringList parts = ids.split(QLatin1Char(','));
        list.bases = QVector<BaseStationRecord>(count);
        list.count = count;
        // The records are sized by count, not by the text: a count of 3 with "5,7" leaves the
        // third record blank, and surplus identifiers are ignored.
        for (int i = 0; i < parts.size() && i < count; ++i) {
            const double id = val(parts[i]);
            if (id <= 0)
                continue;
            list.bases[i].name = kBaseName;
            list.bases[i].baseId = qint32(roundHalfEven(id));
            // The identifier must already be in the record, because baseSettings looks it up by
            // that, possibly before this call returns.
            m_vpanel.RequestBaseSettings(list.bases[i].baseId);
        }
    }
    // Cleared last, so that scanBasesAndWait sees the filled list. The settings of the bases may
    // still arrive later; settingsReceived marks those that have.
    list.BaseScanPending = false;
}

// Records the settings of a base and then either shows them in the setup window or checks them.
// The checks, with their messages and corrections, run only while that window is closed.
void OrbitKeyV4Driver::baseSettings(qint32 baseId, qint32 session, qint32 channel, qint32 dataRate,
    qint32 groupSize, qint32 errorBeep, qint32 majorFw, qint32 minorFw)
{
    for (BaseStationRecord &r : m_shared.baseStations.bases) {
        if (r.baseId == baseId) {
            r.settingsReceived = true;
            r.radioChannel = channel;
            r.session = session;
            break;
        }
    }
    if (OrbitKeySetupWindow *setup = m_shared.frmORBITKEYsetup) {
        FormControls &c = setup->controls();
        // The firmware version is written only while the configuration frame is enabled; the other
        // settings are shown in either case.
        if (c.isEnabled(QStringLiteral("fra_Config"), 0)) {
            c.setText(QStringLiteral("lbl_MajorVersion"), QString::number(majorFw));
            c.setText(QStringLiteral("lbl_MinorVersion"), QString::number(minorFw));
        }
        orbitkey::showBaseConfig(c,
            QString::number(session),
            QString::number(channel),
            QString::number(dataRate),
            QString::number(groupSize),
            QString::number(errorBeep));
        return;
    }
    // Session 255 is the one closeTick0 uses for presenter keypads. A single "No" stops the
    // question for every base for as long as this driver lives.
    if (session == kPresenterSession && !m_sessionCheckDeclined) {
        const MsgResult answer = prompt().msgBox(
            QStringLiteral(
                "Base station %1 is set to Session 255, this session is reserved for Presenter Keypads.")
                    .arg(baseId)
                + kCrLf + kCrLf
                + QStringLiteral("Do you wish to set it back to the default session number (0)?"),
            Msg::YesNo | Msg::Question,
            QStringLiteral("OrbitKey Base Station Session Check"));
        // Only the session changes; the base keeps the channel it reported.
        if (answer == MsgResult::Yes)
            m_vpanel.ConfigureBase(baseId, 1.0f, 32.0f, 0, 0, channel, 0, 0, false, true);
        else
            m_sessionCheckDeclined = true;
    }
    // Tests the reported values, also after a "Yes" above. Session 255 on channel 40 passes with
    // group size 32 and data rate 0, while channel 80 fails.
    const bool inRange
        = session >= 0 && session <= 255 && channel >= 6 && channel <= 77 && groupSize == 32 && dataRate == 0;
    if (inRange)
        return;
    prompt().msgBox(
        QStringLiteral("Base station %1 has recovered from a critical error and been reset to the "
                       "following factory defaults")
                .arg(baseId)
            + kCrLf + kCrLf + QStringLiteral("\tRadio Channel = 6") + kCrLf
            + QStringLiteral("\tSession ID = 0") + kCrLf + kCrLf
            + QStringLiteral(
                "Please ensure these settings match your keypad system before attempting to vote"),
        Msg::OkOnly | Msg::Critical,
        QStringLiteral("OrbitKey Base Station Error Recovery"));
    // Sends the channel and session named in the message. It comes after any session correction
    // above, so its channel 6 replaces the reported one.
    m_vpanel.ConfigureBase(baseId, 1.0f, 32.0f, 0, 0, 6, 0, 0, false, true);
}

// Passes a keypad's answer, or its silence, to the window that is waiting for it. The alias window
// has precedence in both cases.
void OrbitKeyV4Driver::keypadInfo(qint32 baseId, qint32 hard, qint32 soft, qint32 session, qint32 group,
    qint32 battery, qint32 majorFw, qint32 minorFw, bool noResponse)
{
    const int p = portOf(baseId);
    OrbitKeySetupWindow *setup = m_shared.frmORBITKEYsetup;
    OrbitKeyTestWindow *test = m_shared.ktest;
    const bool batteryTest = m_shared.BatteryTestRunning;

    if (!noResponse) {
        // -1 means that no retry period is running; an answer ends the current one.
        sTime = -1;
        if (m_shared.frmSetAlias) {
            m_shared.frmSetAlias->KeypadResponse(
                qint16(p), qint16(soft), hard, qint16(majorFw), qint16(minorFw), false);
        } else if (setup) {
            FormControls &c = setup->controls();
            orbitkey::showKeypadDetails(c,
                majorFw,
                minorFw,
                QString::number(hard),
                QString::number(soft),
                QString::number(session),
                QString::number(group),
                QString::number(battery));
            if (batteryTest) {
                setup->DisplayBatteryStatus(qint16(soft), qint16(battery), qint16(majorFw));
            } else if (c.text(QStringLiteral("cmd_MultiChannelScan")) == kStop) {
                // A keypad has answered while the button reads STOP, so the button is pressed for
                // the user before the message is shown.
                c.press(QStringLiteral("cmd_MultiChannelScan"));
                setup->ShowMsgBox();
            }
        } else if (test && batteryTest) {
            const qint32 offset = m_ctx.offsetOf(p);
            // The window takes an index counted from 0, while the list below holds numbers counted
            // from 1: soft number 5 with offset 10 gives index 14 and the entry ";15;".
            test->ShowBatteryLevel(qint16(soft - 1 + offset), battery, QString(), false);
            // With a semicolon on both sides, a search for ";5;" does not match keypad 15.
            m_shared.BatteryAnsweredKeypads
                += QLatin1Char(';') + QString::number(soft + offset) + QLatin1Char(';');
            FormControls &c = test->controls();
            const QString bar = QStringLiteral("prg_TestBatteries");
            // Steps by 3 only when that stays within the maximum: with a maximum of 30, 27 moves
            // to 30 and 28 stays. A silent keypad steps by 1.
            if (c.maximum(bar) - 2 > c.value(bar))
                c.setValue(bar, c.value(bar) + 3);
            test->TestBatteries(false);
        }
        return;
    }

    if (m_shared.frmSetAlias) {
        sTime = -1;
        m_shared.frmSetAlias->KeypadResponse(
            qint16(p), qint16(soft), hard, qint16(majorFw), qint16(minorFw), true);
    } else if (test && batteryTest) {
        sTime = -1;
        FormControls &c = test->controls();
        const QString bar = QStringLiteral("prg_TestBatteries");
        if (c.maximum(bar) > c.value(bar))
            c.setValue(bar, c.value(bar) + 1);
        test->TestBatteries(false);
    } else if (!setup) {
        // With no window waiting, the silence is dropped and no request is repeated.
        return;
    } else if (!batteryTest) {
        const qint64 now = m_ctx.nowMs();
        // The first silence starts the clock and the later ones measure against it, so the limit
        // covers the whole series of requests.
        if (sTime == -1)
            sTime = now;
        FormControls &c = setup->controls();
        if (now - sTime > kKeypadRetryMs) {
            c.setText(QStringLiteral("lbl_KpadHID"), QStringLiteral("No Response"));
            // The next request from the window gets a full retry period again.
            sTime = -1;
        } else {
            // The numbers are read from the window for every repeat, so an edit made meanwhile
            // changes which keypad is asked. If this request also goes unanswered, its event leads
            // back here.
            m_vpanel.RequestKeypadInfo(baseId,
                qint32(roundHalfEven(val(c.text(QStringLiteral("txt_SID"))))),
                qint32(roundHalfEven(val(c.text(QStringLiteral("txt_HID"))))));
        }
    } else {
        // During a battery test the setup window does not repeat the request.
        sTime = -1;
    }
}

}  // namespace tallix::controller::drivers
