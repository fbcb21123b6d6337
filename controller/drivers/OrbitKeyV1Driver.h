#pragma once

#include "controller/ReceiverDriver.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/OrbitKeyV1Interface.h"

namespace tallix::controller::drivers {

// What the first-generation driver asks of the windows around it.
struct OrbitKeyV1Hooks
{
    // A critical message box with the title "OrbitKey Error".
    std::function<void(const QString &text, const QString &title)> message;
    // Whether the keypad test runs a test that is not an inventory, and its battery display.
    std::function<bool()> batteryTestRunning;
    std::function<void(qint32 keypadIndex, qint32 level)> showBatteryLevel;
};

// One first-generation ("grey") base, base type "ORBITKEY V1 (GREY)", through the maker's
// voting interface. One instance per receiver record.
class OrbitKeyV1Driver : public ReceiverDriver
{
public:
    OrbitKeyV1Driver(DriverContext context, OrbitKeyV1Simulator &simulator, OrbitKeyV1Hooks hooks = {});
    ~OrbitKeyV1Driver() override;

    QString baseType() const override { return QStringLiteral("ORBITKEY V1 (GREY)"); }
    // Starts the vote on this base with its record's grid range and the vote's options.
    void startVote(const VoteRunOptions &options) override;
    void endVote() override { vpanel().EndVoting(); }
    void close() override { vpanel().EndVoting(); }

    void SetCom(qint16 comNumber);
    void WhichPortCumulative(qint16 record) { m_port = record; }
    void StartVoting(float lo, float hi, qint16 startFrom, qint16 range, qint16 display);
    void standBy(qint16 io);
    void StartSeek();
    // The "set com" button.
    void cmd_setcom_Click();

    bool ComLive() const { return m_comLive; }
    void setComLive(bool live) { m_comLive = live; }
    OrbitKeyV1Interface &vpanel() { return m_vpanel; }
    const QString &caption() const { return m_caption; }
    // txtBaseInfo: the feedback log, newest first.
    const QString &baseInfo() const { return m_baseInfo; }
    int port() const { return m_port; }

    // The allowed-values list as the interface takes it: ";" between entries, none at the end.
    static QString allowedValuesText(const QString &list);

private:
    void voteReceived(const QString &serial, const QString &key, const QString &battery);
    qint16 comNumber() const;

    DriverContext m_ctx;
    OrbitKeyV1Hooks m_hooks;
    OrbitKeyV1Interface m_vpanel;
    bool m_comLive = false;
    int m_port = 0;
    QString m_caption = QStringLiteral("ORBITKEY Driver");
    QString m_baseInfo;
};

}  // namespace tallix::controller::drivers
