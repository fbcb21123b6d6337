/*
 * Turns controller requests into calls on m_vpanel, and the control's events back into votes,
 * status changes and window updates. SetCom creates a base and asks for its port; portOpenChange
 * later marks it live, and voting, set-up and stop calls skip bases that are not live. Key presses
 * and keypad details go to whichever set-up window is waiting for them, and presses otherwise go
 * to the vote store. OrbitKeyShared holds the state common to the driver and those windows,
 * including BaseComStatus, which openBase waits on while comStatus and portOpenChange write it.
 */
#include "controller/drivers/OrbitKeyV3Driver.h"

#include "common/Val.h"
#include "platform/system/Wait.h"

#include <QTime>

#include <algorithm>

namespace tallix::controller::drivers {

namespace {
constexpr int kBaseInfoLimit = 500;
// The counter runs from 1 to this value and then starts again at 1: after 9999 comes 10000, and
// the next press gives 10001, which is over the limit and becomes 1.
constexpr int kVoteCounterLimit = 10000;
constexpr qint64 kKeypadRetryMs = 3000;
constexpr float kFirstUnusableCom = 192000;
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kStop = QStringLiteral("STOP");
const QString kUniverseScanned = QStringLiteral("Keypad Universe Scanned");
const QString kKeypadTimeOut
    = QStringLiteral("Timed out waiting for response after attempting to set keypad");
// baseFeedback compares the whole text with these entries, case included, so a change in the
// base's wording would leave the time-out logged but not acted on.
const QStringList kConfigTimeOuts{
    QStringLiteral("Timed out waiting for response after attempting to set user defined character set"),
    QStringLiteral("Character Set Time Out"),
    QStringLiteral("Session Config Time Out"),
    QStringLiteral("Timed out waiting for response after attempting to set session config"),
};

// An index outside the list gives an empty string rather than an error. That is why comLive can be
// asked about a base that was never created and simply answers false.
QString textAt(const QStringList &list, int i)
{
    return i >= 0 && i < list.size() ? list[i] : QString();
}
}  // namespace

OrbitKeyV3Driver::OrbitKeyV3Driver(
    DriverContext context, OrbitKeyShared &shared, OrbitKeyV3Simulator &simulator)
    : m_ctx(std::move(context))
    , m_shared(shared)
    , m_vpanel(simulator)
{
    // Handlers capture this, which is sound because m_vpanel is a member and cannot outlive the
    // driver. They are set before SetCom can be called, so the first port event already finds its
    // handler.
    m_shared.v3Driver = this;
    m_vpanel.KeypadVote = [this](qint16 base, const QString &sid, QString &theVote) {
        keypadVote(base, sid, theVote);
    };
    m_vpanel.ComStatus = [this](qint16 base, qint16 status) {
        comStatus(base, status);
    };
    m_vpanel.KeypadInfo = [this](qint16 base,
                              const QString &hid,
                              const QString &sid,
                              const QString &session,
                              const QString &group,
                              const QString &,
                              const QString &battery,
                              qint16 majorFw,
                              qint16 minorFw,
                              qint16 failed) {
        keypadInfo(base, hid, sid, session, group, battery, majorFw, minorFw, failed);
    };
    m_vpanel.BaseConfigReport = [this](const QString &,
                                    const QString &session,
                                    const QString &channel,
                                    const QString &dataRate,
                                    const QString &groupSize,
                                    const QString &errorBeep) {
        baseConfigReport(session, channel, dataRate, groupSize, errorBeep);
    };
    m_vpanel.PortOpenChange = [this](qint16 base, qint16 open) {
        portOpenChange(base, open);
    };
    m_vpanel.BaseFeedback = [this](qint16 base, const QString &text) {
        baseFeedback(base, text);
    };
    m_vpanel.BaseTrace = [this](const QString &text) {
        prependBaseInfo(text);
    };
}

OrbitKeyV3Driver::~OrbitKeyV3Driver()
{
    // Bases are stopped while m_vpanel still exists; the body of the destructor runs before
    // members are destroyed.
    stopLiveBases();
    // Another driver may have registered itself since, and its pointer must stay in place.
    if (m_shared.v3Driver == this)
        m_shared.v3Driver = nullptr;
}

QString OrbitKeyV3Driver::lbl_ComLive(int base) const
{
    return textAt(m_comLive, base);
}

void OrbitKeyV3Driver::setLblCom(int base, const QString &text)
{
    // An unknown index is ignored, so a base has to be created by SetCom before its labels can be
    // written.
    if (base >= 0 && base < m_lblCom.size())
        m_lblCom[base] = text;
}

QString OrbitKeyV3Driver::lblCom(int base) const
{
    return textAt(m_lblCom, base);
}

void OrbitKeyV3Driver::setLblComPortNum(int base, const QString &text)
{
    if (base >= 0 && base < m_lblComPortNum.size())
        m_lblComPortNum[base] = text;
}

QString OrbitKeyV3Driver::lblComPortNum(int base) const
{
    return textAt(m_lblComPortNum, base);
}

int OrbitKeyV3Driver::portOf(qint16 base) const
{
    // The label holds the record index as text, while base counts only the "ORBITKEY" records.
    // With another type of base at record 0, base 0 can therefore run on port 1, and port settings
    // must be looked up with this result.
    return int(roundHalfEven(val(lblCom(base))));
}

void OrbitKeyV3Driver::SetCom(qint16 lBaseIndex, float lComNum)
{
    if (lComNum >= kFirstUnusableCom || lBaseIndex < 0)
        return;
    const auto com = qint16(roundHalfEven(lComNum));
    // Index 0 counts as known from the start, because m_noOfBases begins at 0 and each list begins
    // with one entry. Only higher indexes take the path that grows the lists.
    if (lBaseIndex <= m_noOfBases) {
        m_vpanel.ConnectBase(lBaseIndex, com);
        return;
    }
    // The core opens bases in order; the lists still grow to cover any index it names.
    m_noOfBases = lBaseIndex;
    // Keeps the rule that every index from 0 to m_noOfBases has an entry in all four lists.
    // Opening index 2 first takes them from one entry to three, with base 1 present but not live.
    while (m_comLive.size() <= m_noOfBases) {
        m_portOfBase.append(0);
        m_comLive.append(kFalse);
        m_lblCom.append(QString());
        m_lblComPortNum.append(QString());
    }
    // Connecting comes last because the control may raise PortOpenChange at once, and
    // portOpenChange drops an index above m_noOfBases and writes straight into m_comLive.
    m_vpanel.ConnectBase(lBaseIndex, com, true);
}

qint16 OrbitKeyV3Driver::openBase(qint16 lBaseIndex, int record, qint32 comNumber, int waitMs)
{
    // Cleared before connecting, since an answer may arrive inside SetCom itself; clearing it
    // afterwards would wipe that answer and leave a stale -1.
    m_shared.BaseComStatus = -1;
    SetCom(lBaseIndex, float(comNumber));
    // These writes need the list entries that SetCom has just made; for a new base they would be
    // dropped if they came first.
    setLblCom(lBaseIndex, QString::number(record));
    setLblComPortNum(lBaseIndex, QString::number(comNumber));
    WhichPortCumulative(lBaseIndex, qint16(record));
    // Either a live port or a status ends the wait early. With no answer within waitMs,
    // BaseComStatus is still -1 and that is what the caller gets.
    waitUntil([this, lBaseIndex] { return comLive(lBaseIndex) || m_shared.BaseComStatus >= 0; }, waitMs);
    return m_shared.BaseComStatus;
}

void OrbitKeyV3Driver::WhichPortCumulative(qint16 lBaseIndex, qint16 cumulativePort)
{
    if (lBaseIndex >= 0 && lBaseIndex < m_portOfBase.size())
        m_portOfBase[lBaseIndex] = cumulativePort;
}

void OrbitKeyV3Driver::startVote(const VoteRunOptions &)
{
    // The argument is not passed on: StartVoting reads the vote from m_ctx.state, so the state
    // must already hold the new vote when this is called.
    StartVoting(-1);
}

void OrbitKeyV3Driver::StartVoting(qint16 lBaseIndex)
{
    const ControllerState &s = *m_ctx.state;
    const VoteRunOptions &vote = s.vote;
    const auto detector
        = qint16(orbitkey::detectorSeconds(s.options.detectorMode, m_shared.detectIntervalOverride));
    const QString allowed = orbitkey::allowedValuesText(vote.pcaOptions);
    const auto [lowestKey, highestKey] = orbitkey::validKeyRange(vote, s.allowAbstain);
    const int first = lBaseIndex >= 0 ? lBaseIndex : 0;
    // An index above m_noOfBases gives an empty loop instead of starting another base: asking for
    // 5 when the highest is 2 gives first 5 and last 2.
    const int last = lBaseIndex >= 0 ? std::min<int>(lBaseIndex, m_noOfBases) : m_noOfBases;
    for (int i = first; i <= last; ++i) {
        if (!comLive(i))
            continue;
        const int p = portOf(qint16(i));
        const PortSettings &ports = s.ports;
        // The keypad range belongs to the port, not the base index, and a port without an entry in
        // the settings is started with 0.
        const float lo = p >= 0 && p < ports.gridLo.size() ? float(ports.gridLo[p]) : 0.0f;
        const float hi = p >= 0 && p < ports.gridHi.size() ? float(ports.gridHi[p]) : 0.0f;
        m_vpanel.StartKeypadVote(qint16(i),
            lo,
            hi,
            qint16(lowestKey),
            qint16(highestKey),
            vote.orbitKeyDisplay,
            allowed,
            0,
            detector,
            s.options.scanMode);
    }
}

void OrbitKeyV3Driver::stopLiveBases()
{
    for (int i = 0; i <= m_noOfBases; ++i) {
        if (comLive(i))
            m_vpanel.StopOperation(qint16(i));
    }
}

void OrbitKeyV3Driver::endVote()
{
    stopLiveBases();
    txt_starts = QStringLiteral("0");
}

void OrbitKeyV3Driver::close()
{
    // Stopping depends on the live flags, so it has to come before they are cleared. They are then
    // cleared here directly, without relying on a PortOpenChange for each base.
    stopLiveBases();
    m_vpanel.CloseAll();
    for (QString &live : m_comLive)
        live = kFalse;
}

void OrbitKeyV3Driver::InitialiseBase(qint16 lBaseIndex, float lo, float hi, qint16 groupSize, qint16 channel,
    qint16 session, qint16 dataSpeed, bool beepError, bool applyToBase)
{
    if (!validBase(lBaseIndex) || !comLive(lBaseIndex))
        return;
    m_vpanel.SetSessionConfig(
        lBaseIndex, lo, hi, groupSize, channel, session, dataSpeed, beepError, applyToBase);
}

void OrbitKeyV3Driver::CharacterSetUserDefined(
    qint16 lBaseIndex, const QStringList &charArray, qint16 kpadLo, qint16 kpadHi)
{
    if (!validBase(lBaseIndex) || !comLive(lBaseIndex))
        return;
    m_vpanel.SetUserCharacterSet(lBaseIndex, charArray, kpadLo, kpadHi);
}

void OrbitKeyV3Driver::keypadVote(qint16 base, const QString &sid, QString &theVote)
{
    // An "N" press is dropped unless null-vote debugging is on, in which case it is treated as key
    // 1. theVote is a reference, so this change and the ones below are visible to whoever raised
    // the event.
    if (theVote == QLatin1String("N")) {
        if (!m_shared.nullVoteDebugOn(*m_ctx.state))
            return;
        theVote = QStringLiteral("1");
    }
    // Counted before the base and keypad are checked, so presses that are discarded further down
    // still move the counter.
    const double counted = val(m_voteCounter) + 1;
    m_voteCounter = counted > kVoteCounterLimit ? QStringLiteral("1") : QString::number(qint64(counted));
    if (!validBase(base))
        return;
    const int p = portOf(base);
    const std::optional<qint32> keypad = orbitkey::keypadNumber(sid);
    if (!keypad)
        return;
    if (theVote == QLatin1String("A"))
        theVote = QString::number(KeyValue::Detect);
    else if (theVote == QLatin1String("*"))
        theVote = QString::number(KeyValue::Star);

    // The order of these checks decides who gets a press. While responses are awaited, none
    // reaches the alias window or the vote, even when the setup window is closed and the press is
    // simply dropped.
    if (m_shared.AwaitingKeypadResponses) {
        if (m_shared.frmORBITKEYsetup)
            m_shared.frmORBITKEYsetup->ResponseRecieved(qint16(*keypad));
        return;
    }
    if (m_shared.frmSetAlias) {
        m_shared.frmSetAlias->VoteReceived(qint16(p), sid, theVote);
        return;
    }
    const std::optional<float> value = orbitkey::keyValue(theVote);
    if (!value)
        return;
    // Keypad numbers start at 1 and the stored position at 0, moved on by the port's offset so
    // that ports do not overlap. Keypad 5 on a port with offset 100 is stored at 5 - 1 + 100 =
    // 104.
    QVector<float> keypads{float(*keypad - 1 + m_ctx.offsetOf(p))};
    QVector<float> values{*value};
    m_ctx.store(keypads, values, p);
}

void OrbitKeyV3Driver::comStatus(qint16 base, qint16 status)
{
    // Stored for every status, before any filtering, because openBase may be waiting for it. Only
    // 1 and 2 are handled as errors below.
    m_shared.BaseComStatus = status;
    if (status != 1 && status != 2)
        return;
    // When the hand-over reports that it took the error, neither a message nor a restart follows.
    if (orbitkey::handOverCommunicationError(m_shared, base, -1))
        return;
    const auto tell = [this](const QString &text) {
        if (m_ctx.showSetupMessage)
            m_ctx.showSetupMessage(text, QStringLiteral("tallix"), false);
    };
    if (!m_ctx.state->vote.voteRunning) {
        tell(orbitkey::communicationErrorText(true, QString::number(base), 1));
        return;
    }
    // The count is shared by all bases and is not cleared by a successful restart or a new vote.
    // Errors during votes therefore alternate: the first restarts, the second shows a message and
    // resets the count, the third restarts again.
    ++m_comErrorCount;
    if (m_comErrorCount == 1) {
        // The first error of a pair restarts every base quietly; responses waiting to be sent
        // stay where they are.
        if (m_ctx.restartVote)
            m_ctx.restartVote();
        return;
    }
    m_comErrorCount = 0;
    tell(orbitkey::communicationErrorText(true, lblComPortNum(base), 2));
}

void OrbitKeyV3Driver::keypadInfo(qint16 base, const QString &hid, const QString &sid, const QString &session,
    const QString &group, const QString &battery, qint16 majorFw, qint16 minorFw, qint16 failed)
{
    const int p = portOf(base);
    const auto sidNumber = qint16(roundHalfEven(val(sid)));
    const auto hidNumber = qint32(roundHalfEven(val(hid)));
    OrbitKeySetupWindow *setup = m_shared.frmORBITKEYsetup;
    OrbitKeyTestWindow *test = m_shared.ktest;

    if (failed != 0) {
        // On a failure the alias window comes first, then a running battery test, and last a
        // single request from the setup window. Only that last case repeats the request; the
        // others clear m_retryStart so that no old retry period carries over.
        if (m_shared.frmSetAlias) {
            m_retryStart = -1;
            m_shared.frmSetAlias->KeypadResponse(qint16(p), sidNumber, hidNumber, majorFw, minorFw, true);
        } else if (test && m_shared.BatteryTestRunning) {
            m_retryStart = -1;
            FormControls &c = test->controls();
            // A keypad without an answer moves the bar one step, against three for one that
            // answers, and the check keeps it from passing its maximum.
            if (c.maximum(QStringLiteral("prg_TestBatteries")) > c.value(QStringLiteral("prg_TestBatteries")))
                c.setValue(
                    QStringLiteral("prg_TestBatteries"), c.value(QStringLiteral("prg_TestBatteries")) + 1);
            test->TestBatteries(false);
        } else if (setup && m_shared.BatteryTestRunning) {
            m_retryStart = -1;
            setup->RetrieveAllBatteryLevels(false);
            FormControls &c = setup->controls();
            if (c.maximum(QStringLiteral("prg_KeypadsResponded"))
                > c.value(QStringLiteral("prg_KeypadsResponded")))
                c.setValue(QStringLiteral("prg_KeypadsResponded"),
                    c.value(QStringLiteral("prg_KeypadsResponded")) + 1);
        } else if (setup) {
            const qint64 now = m_ctx.nowMs();
            // Only the first failure starts the clock. If it comes at 10000 ms, failures up to and
            // including 13000 ms send the request again, and one at 13001 ms shows "No Response"
            // and ends the period.
            if (m_retryStart < 0)
                m_retryStart = now;
            FormControls &c = setup->controls();
            if (now - m_retryStart > kKeypadRetryMs) {
                c.setText(QStringLiteral("lbl_KpadHID"), QStringLiteral("No Response"));
                m_retryStart = -1;
            } else {
                // The numbers are read from the window on each repeat, so an edit made during the
                // retry period is used by the next request.
                m_vpanel.RequestKeypadConfig(base,
                    qint16(roundHalfEven(val(c.text(QStringLiteral("txt_SID"))))),
                    c.text(QStringLiteral("txt_HID")));
            }
        }
        return;
    }

    // Any answer ends the retry period, so a later failure gets the full time again.
    m_retryStart = -1;
    if (m_shared.frmSetAlias) {
        m_shared.frmSetAlias->KeypadResponse(qint16(p), sidNumber, hidNumber, majorFw, minorFw, false);
    } else if (setup) {
        FormControls &c = setup->controls();
        orbitkey::showKeypadDetails(c, majorFw, minorFw, hid, sid, session, group, battery);
        c.setEnabled(QStringLiteral("cmd_SetKpadBatteryCounter"), true);
        if (m_shared.BatteryTestRunning) {
            setup->DisplayBatteryStatus(sidNumber, qint16(roundHalfEven(val(battery))), majorFw);
            // Semicolons on both sides let a number be looked up whole: ";1;" is not found inside
            // ";12;". The entry is added before RetrieveAllBatteryLevels runs, so that call
            // already finds this keypad in the list.
            m_shared.BatteryAnsweredKeypads
                += QLatin1Char(';') + QString::number(val(sid)) + QLatin1Char(';');
            setup->RetrieveAllBatteryLevels(false);
            const QString bar = QStringLiteral("prg_KeypadsResponded");
            const int max = c.maximum(bar);
            // Steps of three that end exactly on the maximum: with a maximum of 100, 96 goes to
            // 99, and 97 or more goes to 100.
            c.setValue(bar, max - 3 > c.value(bar) ? c.value(bar) + 3 : max);
        } else if (c.text(QStringLiteral("cmd_MultiChannelScan")) == kStop) {
            c.press(QStringLiteral("cmd_MultiChannelScan"));
            setup->ShowMsgBox();
        }
    } else if (test && m_shared.BatteryTestRunning) {
        const qint32 offset = m_ctx.offsetOf(p);
        // The position passed here starts at 0 while the list entry below starts at 1. For keypad
        // 12 with offset 100 they are 111 and ";112;".
        test->ShowBatteryLevel(
            qint16(sidNumber - 1 + offset), qint32(roundHalfEven(val(battery))), QString(), false);
        m_shared.BatteryAnsweredKeypads
            += QLatin1Char(';') + QString::number(val(sid) + offset) + QLatin1Char(';');
        FormControls &c = test->controls();
        const QString bar = QStringLiteral("prg_TestBatteries");
        if (c.maximum(bar) - 2 > c.value(bar))
            c.setValue(bar, c.value(bar) + 3);
        test->TestBatteries(false);
    }
}

void OrbitKeyV3Driver::baseConfigReport(const QString &session, const QString &channel,
    const QString &dataRate, const QString &groupSize, const QString &errorBeep)
{
    if (OrbitKeySetupWindow *setup = m_shared.frmORBITKEYsetup)
        orbitkey::showBaseConfig(setup->controls(), session, channel, dataRate, groupSize, errorBeep);
}

void OrbitKeyV3Driver::portOpenChange(qint16 base, qint16 open)
{
    if (!validBase(base))
        return;
    if (open != 0) {
        m_comLive[base] = kTrue;
        // Written after the live flag, and only on opening; a port that closes leaves the last
        // status as it was.
        m_shared.BaseComStatus = 0;
    } else {
        m_comLive[base] = kFalse;
    }
}

void OrbitKeyV3Driver::baseFeedback(qint16 base, const QString &text)
{
    if (text != kUniverseScanned) {
        // The text is filled in last, so a percent sign inside it cannot be taken for a
        // placeholder.
        prependBaseInfo(QStringLiteral("[%1] - Index %2 - %3\r\n")
                            .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
                            .arg(base)
                            .arg(text));
    }
    OrbitKeySetupWindow *setup = m_shared.frmORBITKEYsetup;
    if (kConfigTimeOuts.contains(text)) {
        if (setup) {
            FormControls &c = setup->controls();
            // While the button reads STOP, the timer is enabled to carry on with the
            // configuration; otherwise the keypads that failed are shown straight away.
            if (c.text(QStringLiteral("cmd_ApplyConfig"), 0) == kStop)
                c.setEnabled(QStringLiteral("tmr_ApplyKeypadConfig"), true);
            else
                setup->ShowFailedOrbitkeys();
        }
    } else if (text == kKeypadTimeOut) {
        // A keypad that timed out would otherwise leave the battery test waiting, so the test is
        // called again just as keypadInfo does after an answer.
        if (m_shared.ktest && m_shared.BatteryTestRunning)
            m_shared.ktest->TestBatteries(false);
        else if (setup && m_shared.BatteryTestRunning)
            setup->RetrieveAllBatteryLevels(false);
    }
    // The alias window receives every text for a valid base, including the scan message that is
    // kept out of the log.
    if (m_shared.frmSetAlias && validBase(base))
        m_shared.frmSetAlias->FeedBack(qint16(portOf(base)), text);
}

void OrbitKeyV3Driver::prependBaseInfo(const QString &text)
{
    // New text goes in front, so cutting at the end drops the oldest text, possibly in the middle
    // of an entry.
    m_baseInfo.prepend(text);
    if (m_baseInfo.size() > kBaseInfoLimit)
        m_baseInfo.truncate(kBaseInfoLimit);
}

}  // namespace tallix::controller::drivers
