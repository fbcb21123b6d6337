#pragma once

#include "controller/ReceiverDriver.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV4Control.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace tallix::controller::drivers {

// Where the presenter keypad's keys go: Windows virtual keys pressed and released, texts in
// SendKeys notation, a beep, and the process check. Left empty, a key goes nowhere.
struct PresenterKeyOutput
{
    std::function<void(int virtualKey)> pressKey;
    // wait: return only once the keys have been processed.
    std::function<void(const QString &keys, bool wait)> sendKeys;
    std::function<void()> beep;
    // Check4Process: whether a program of that name runs.
    std::function<bool(const QString &program)> processRunning;
};

// Windows virtual keys the presenter keypad presses.
namespace VirtualKey {
constexpr int Clear = 12;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int B = 66;
constexpr int V = 86;
constexpr int F5 = 116;
constexpr int VolumeMute = 173;
constexpr int VolumeDown = 174;
constexpr int VolumeUp = 175;
}  // namespace VirtualKey

// Every base station of type "ORBITKEY BASE V3" through the one v4 base-station control (the
// hidden window kpdriver_ORBITKEY_BLACK_3, caption "ORBITKEYv4 Control"). Bases are known by
// the identifier the control reports, which is the port number of their record.
class OrbitKeyV4Driver : public ReceiverDriver
{
public:
    OrbitKeyV4Driver(DriverContext context, OrbitKeyShared &shared, OrbitKeyV4Simulator &simulator,
        PresenterKeyOutput presenter = {});
    ~OrbitKeyV4Driver() override;
    OrbitKeyV4Driver(const OrbitKeyV4Driver &) = delete;
    OrbitKeyV4Driver &operator=(const OrbitKeyV4Driver &) = delete;

    QString baseType() const override { return QStringLiteral("ORBITKEY BASE V3"); }
    // StartVote for every record of this type: one group vote per group of bases, one base
    // vote per base outside a group.
    void startVote(const VoteRunOptions &options) override;
    // EndBaseVote on every base of this type.
    void endVote() override;
    // The close sequence at once (presenter sessions off, every vote ended).
    void close() override;

    // Starts a vote on one base (lMultiBaseIndex of one element) or on a group of bases.
    void StartVote(qint32 lSerialNum, qint16 lBaseIndex, const QVector<qint32> &lMultiBaseIndex);
    // Asks the control for its bases; BaseScanPending stays true until they are reported.
    void scanBases();
    // scanBases, then lets events run until the list came or waitMs passed; false on time-out.
    bool scanBasesAndWait(int waitMs = 5000);

    // tmr_CloseForm: ticks every 100 ms once enabled; ReadyToClose after the third.
    void beginClose();
    void tmr_CloseForm_Timer();
    QTimer &tmr_CloseForm() { return m_closeTimer; }
    bool ReadyToClose = false;
    // When the advanced settings window last asked a keypad for its details (the driver's
    // monotonic ms, see markKeypadRequest); -1 = no request outstanding.
    qint64 sTime = -1;
    // sTime = now.
    void markKeypadRequest() { sTime = m_ctx.nowMs(); }

    OrbitKeyV4Control &vpanel() { return m_vpanel; }
    const QString &caption() const { return m_caption; }
    // txt_Key(i): the presenter keypad's key map.
    static const std::array<QString, 12> &txt_Key();
    bool gotoMode() const { return m_gotoMode; }

    // The record whose port number is the base identifier (0 when none is).
    int portOf(qint32 baseId) const;

private:
    void presenterKeys(const QString &entries);
    void presenterKey(int key);
    void baseStatus(qint32 baseId, qint32 status);
    void baseFeedback(qint32 baseId, const QString &text);
    void keypadInfo(qint32 baseId, qint32 hard, qint32 soft, qint32 session, qint32 group, qint32 battery,
        qint32 majorFw, qint32 minorFw, bool noResponse);
    void baseList(qint32 count, const QString &ids);
    void baseSettings(qint32 baseId, qint32 session, qint32 channel, qint32 dataRate, qint32 groupSize,
        qint32 errorBeep, qint32 majorFw, qint32 minorFw);
    void keypadResponses(qint32 baseId, const QString &entries);
    void closeTick0();
    bool runs(const QString &program) const;
    void press(int virtualKey, int times = 1);

    DriverContext m_ctx;
    OrbitKeyShared &m_shared;
    PresenterKeyOutput m_presenter;
    OrbitKeyV4Control m_vpanel;
    QString m_caption = QStringLiteral("ORBITKEYv4 Control");
    QTimer m_closeTimer;
    int m_closeTicks = 0;
    bool m_gotoMode = false;
    QString m_gotoDigits;
    qint16 m_comErrorCount = 0;
    bool m_sessionCheckDeclined = false;
};

}  // namespace tallix::controller::drivers
