#pragma once

#include "controller/ReceiverDriver.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV3Control.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tallix::controller::drivers {

// Every base of type "ORBITKEY" through the one v3 base-station control (the hidden window
// kpdriver_ORBITKEY_BLACK, caption "ORBITKEYv3 Control"). Bases are numbered by their position
// among the "ORBITKEY" records; SetCom opens them one after another.
class OrbitKeyV3Driver : public ReceiverDriver
{
public:
    OrbitKeyV3Driver(DriverContext context, OrbitKeyShared &shared, OrbitKeyV3Simulator &simulator);
    ~OrbitKeyV3Driver() override;
    OrbitKeyV3Driver(const OrbitKeyV3Driver &) = delete;
    OrbitKeyV3Driver &operator=(const OrbitKeyV3Driver &) = delete;

    QString baseType() const override { return QStringLiteral("ORBITKEY"); }
    // StartVoting(-1): every live base.
    void startVote(const VoteRunOptions &options) override;
    // StopOperation on every live base; txt_starts back to "0".
    void endVote() override;
    // Stops every live base and closes the control's ports.
    void close() override;

    // Opens base lBaseIndex on COM lComNum (a new index grows the per-base lists).
    void SetCom(qint16 lBaseIndex, float lComNum);
    void WhichPortCumulative(qint16 lBaseIndex, qint16 cumulativePort);
    // How the core opens one base: BaseComStatus -1, SetCom, the record index and COM number
    // written, then a wait of up to waitMs for the port to open or a status to come. Returns
    // BaseComStatus (0 open, 1 in use by another program, 2 other failure, -1 no answer).
    qint16 openBase(qint16 lBaseIndex, int record, qint32 comNumber, int waitMs = 5000);
    // -1 starts every live base.
    void StartVoting(qint16 lBaseIndex);
    void InitialiseBase(qint16 lBaseIndex, float lo, float hi, qint16 groupSize, qint16 channel,
        qint16 session, qint16 dataSpeed, bool beepError, bool applyToBase);
    void CharacterSetUserDefined(
        qint16 lBaseIndex, const QStringList &charArray, qint16 kpadLo, qint16 kpadHi);
    void cmd_About_Click() { m_vpanel.ShowAbout(); }
    void cmd_ShowBaseInfo_Click() { m_vpanel.ShowBaseInfo(); }

    // Highest base index created so far.
    qint16 NoOfBases() const { return m_noOfBases; }
    OrbitKeyV3Control &vpanel() { return m_vpanel; }
    // Per base index: lbl_ComLive ("True" / "False"), lblCom (record index), lblComPortNum.
    QString lbl_ComLive(int base) const;
    bool comLive(int base) const { return lbl_ComLive(base) == QLatin1String("True"); }
    void setLblCom(int base, const QString &text);
    QString lblCom(int base) const;
    void setLblComPortNum(int base, const QString &text);
    QString lblComPortNum(int base) const;
    // The port index a base runs on (lblCom).
    int portOf(qint16 base) const;
    // txt_VoteCounter, txtBaseInfo (newest first, at most 500 characters), txt_starts.
    const QString &txt_VoteCounter() const { return m_voteCounter; }
    const QString &txtBaseInfo() const { return m_baseInfo; }
    QString txt_starts = QStringLiteral("0");
    const QString &caption() const { return m_caption; }
    // When a failed keypad request began to be repeated (monotonic ms); -1 = none.
    qint64 retryStart() const { return m_retryStart; }

private:
    void keypadVote(qint16 base, const QString &sid, QString &theVote);
    void comStatus(qint16 base, qint16 status);
    void keypadInfo(qint16 base, const QString &hid, const QString &sid, const QString &session,
        const QString &group, const QString &battery, qint16 majorFw, qint16 minorFw, qint16 failed);
    void baseConfigReport(const QString &session, const QString &channel, const QString &dataRate,
        const QString &groupSize, const QString &errorBeep);
    void portOpenChange(qint16 base, qint16 open);
    void baseFeedback(qint16 base, const QString &text);
    void prependBaseInfo(const QString &text);
    bool validBase(qint16 base) const { return base >= 0 && base <= m_noOfBases; }
    void stopLiveBases();

    DriverContext m_ctx;
    OrbitKeyShared &m_shared;
    OrbitKeyV3Control m_vpanel;
    qint16 m_noOfBases = 0;
    QVector<qint16> m_portOfBase{0};
    QStringList m_comLive{QStringLiteral("False")};
    QStringList m_lblCom{QString()};
    QStringList m_lblComPortNum{QString()};
    QString m_voteCounter = QStringLiteral("0");
    QString m_baseInfo;
    QString m_caption = QStringLiteral("ORBITKEYv3 Control");
    qint64 m_retryStart = -1;
    qint16 m_comErrorCount = 0;
};

}  // namespace tallix::controller::drivers
