/*
 * Converts what the bases report and what a vote allows into the forms both drivers use, and
 * passes errors and details on to the set-up windows. The functions keep no state: conversions
 * depend on their arguments alone, and the others act on the windows they are given. A text that
 * is no usable number comes back as an empty optional, which callers must check before they store
 * anything.
 */
#include "controller/drivers/OrbitKeyShared.h"

#include "common/Val.h"

namespace tallix::controller::drivers::orbitkey {

namespace {
constexpr qint32 kHighestKeypad = 32767;
// The scan button's caption must equal this exactly, case included, for a scan to be stopped.
const QString kStop = QStringLiteral("STOP");
}  // namespace

qint32 detectorSeconds(qint16 detectorStatus, qint32 overrideSeconds)
{
    qint32 seconds = 0;
    switch (detectorStatus) {
    case 1:
        seconds = 254;
        break;
    case 2:
        seconds = 30;
        break;
    case 3:
        seconds = 5;
        break;
    default:
        break;
    }
    // An override of 12 turns status 2 from 30 into 12 seconds, but status 0 stays 0 whatever the
    // override.
    if (overrideSeconds > 0 && detectorStatus > 0)
        seconds = overrideSeconds;
    return seconds;
}

QString allowedValuesText(const QString &list)
{
    QString text = list;
    // Done before the cut, so that a closing ";" goes too: "1;2;" becomes "1,2," and then "1,2".
    // Only one separator is cut, so a list that ends in two keeps one.
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

std::pair<qint32, qint32> validKeyRange(const VoteRunOptions &vote, bool allowAbstain)
{
    // Five options give 0 to 5 here, whatever the first value is; without abstaining, a first
    // value of 1 gives 1 to 5 and a first value of 0 gives 0 to 4.
    if (allowAbstain)
        return {0, vote.options};
    return {vote.startFrom, vote.startFrom + vote.options - 1};
}

std::optional<float> keyValue(const QString &key)
{
    // The match is exact, so a lower-case "a" is not taken for the detect signal.
    if (key == QLatin1String("A"))
        return float(KeyValue::Detect);
    if (key == QLatin1String("*"))
        return float(KeyValue::Star);
    if (!isNumeric(key))
        return std::nullopt;
    return float(val(key));
}

std::optional<qint32> keypadNumber(const QString &text)
{
    if (!isNumeric(text))
        return std::nullopt;
    const double n = val(text);
    // The range is tested before rounding, so 0.6 is refused although it is nearer to 1 than to 0.
    if (n < 1 || n > kHighestKeypad)
        return std::nullopt;
    return qint32(roundHalfEven(n));
}

QString communicationErrorText(bool commPort, const QString &number, int lineBreaks)
{
    return (commPort ? QStringLiteral("Communication Error - Comm Port ")
                     : QStringLiteral("Communication Error - Base Station "))
        + number + QStringLiteral("\r\n").repeated(lineBreaks)
        + QStringLiteral("It may be necessary to remove and reconnect the base station before continuing");
}

// Keypad Setup is not handed the error: its flag only decides the result when none of the three
// windows is open.
bool handOverCommunicationError(OrbitKeyShared &shared, qint32 base, qint16 comPort)
{
    if (shared.ktest)
        shared.ktest->CommunicationError(base, comPort);
    else if (shared.frmSetAlias)
        shared.frmSetAlias->CommunicationError(base, comPort);
    else if (shared.frmORBITKEYsetup)
        shared.frmORBITKEYsetup->CommunicationError(base, float(comPort));
    else
        return shared.frmInitLoaded;
    return true;
}

void showBaseConfig(FormControls &c, const QString &session, const QString &channel, const QString &dataRate,
    const QString &groupSize, const QString &errorBeep)
{
    if (!c.isEnabled(QStringLiteral("fra_Config"), 0))
        return;
    c.setText(QStringLiteral("lbl_SessionID"), session);
    c.setLeftAligned(QStringLiteral("lbl_SessionID"));
    c.setText(QStringLiteral("lbl_RadioChannel"), channel);
    c.setLeftAligned(QStringLiteral("lbl_RadioChannel"));
    // The input boxes are filled only while the channel box is empty, so later reports do not
    // overwrite settings being edited there.
    if (c.text(QStringLiteral("txt_RadioChannel")).isEmpty()) {
        c.setText(QStringLiteral("txt_RadioChannel"), channel);
        c.setText(QStringLiteral("txt_SessionID"), session);
        c.setValue(QStringLiteral("chk_ErrorBeep"), int(roundHalfEven(val(errorBeep))));
    }
    // A rate other than 0 or 1 leaves the label as it was; the beep label below follows the same
    // rule.
    const double rate = val(dataRate);
    if (rate == 0)
        c.setText(QStringLiteral("lbl_DataRate"), QStringLiteral("256 kbps"));
    else if (rate == 1)
        c.setText(QStringLiteral("lbl_DataRate"), QStringLiteral("1 Mbps"));
    c.setText(QStringLiteral("lbl_GroupSize"), groupSize);
    const double beep = val(errorBeep);
    if (beep == 0)
        c.setText(QStringLiteral("lbl_ErrorBeep"), QStringLiteral("Off"));
    else if (beep == 1)
        c.setText(QStringLiteral("lbl_ErrorBeep"), QStringLiteral("On"));
    // With 40 as the last channel, a report of 39 lets the scan go on and a report of 40 presses
    // the button. The caption is checked as well, so that the button is pressed only while it
    // offers to stop.
    if (!(val(c.text(QStringLiteral("txt_ScanChannel"), 1)) > val(channel))
        && c.text(QStringLiteral("cmd_MultiChannelScan")) == kStop)
        c.press(QStringLiteral("cmd_MultiChannelScan"));
}

void showKeypadDetails(FormControls &c, qint32 majorFw, qint32 minorFw, const QString &hid,
    const QString &sid, const QString &session, const QString &group, const QString &battery)
{
    c.setText(QStringLiteral("lbl_KpadVersion"), QString::number(majorFw), 0);
    c.setText(QStringLiteral("lbl_KpadVersion"), QString::number(minorFw), 1);
    // Label and text box both take the new value, so each report replaces what the HID and SID
    // boxes held.
    c.setText(QStringLiteral("lbl_KpadHID"), hid);
    c.setText(QStringLiteral("txt_HID"), hid);
    c.setText(QStringLiteral("lbl_KpadSID"), sid);
    c.setText(QStringLiteral("txt_SID"), sid);
    // The channel is not among the reported values; it is copied from the base's label, which
    // showBaseConfig must have filled before.
    c.setText(QStringLiteral("lbl_KpadRadioChannel"), c.text(QStringLiteral("lbl_RadioChannel")));
    c.setText(QStringLiteral("lbl_KpadSessionID"), session);
    c.setText(QStringLiteral("lbl_KpadGroupID"), group);
    c.setText(QStringLiteral("lbl_KpadBatteryLevel"), battery);
}

}  // namespace tallix::controller::drivers::orbitkey
