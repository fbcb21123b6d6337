#pragma once

#include "controller/ReceiverBank.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/OrbitKeyV4Driver.h"
#include "controller/drivers/SerialLine.h"
#include "controller/receivers/MakerDebugWindow.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tallix::controller::drivers {
class FleetwoodDriver;
class OrbitKeyV1Driver;
class OrbitKeyV1Simulator;
class OrbitKeyV3Driver;
class OrbitKeyV3Simulator;
class OrbitKeyV4Simulator;
struct OrbitKeyShared;
class PdkDriver;
class PrsDriver;
class PrsSimulator;
class ResponseCardDriver;
class SerialReceiverDriver;
}  // namespace tallix::controller::drivers

namespace tallix::controller::drivers {
struct OrbitFormsContext;
}

namespace tallix::controller::receivers {

// What the bank is built on. Left empty, each part is the program's own: the system's serial
// ports, the process-wide stand-ins for the makers' receivers and the system's port list.
struct ReceiverParts
{
    drivers::SerialLineFactory lines;
    drivers::PrsSimulator *prsReceivers = nullptr;
    drivers::OrbitKeyV1Simulator *greyBases = nullptr;
    drivers::OrbitKeyV3Simulator *blackBases = nullptr;
    drivers::OrbitKeyV4Simulator *newestBases = nullptr;
    // What the makers' drivers share with the set-up windows.
    drivers::OrbitKeyShared *orbitKey = nullptr;
    // Where the presenter keypad's keys go (nowhere when left empty).
    drivers::PresenterKeyOutput presenterKeys;
    // PortExists
    std::function<bool(qint32 portNumber)> portExists;
    // Seconds that the waits for a maker's base link last (tests shorten them).
    double linkWaitSeconds = 2.0;
    double linkGiveUpSeconds = 5.0;
    // The newest bases' search is given this long before it counts as finding none.
    double baseSearchSeconds = 10.0;
};

// The receivers of the settings through their drivers: one driver per serial family (one port
// element per record), the PRS receiver, one first-generation base per record.
class DriverBank : public ReceiverBank
{
public:
    DriverBank(ControllerCore &core, ReceiverParts parts = {});
    ~DriverBank() override;

    QString baseType() const override { return QStringLiteral("ALL"); }
    bool openBasePorts() override;
    void getCommInfo() override;
    // The search for the newest bases; its result goes to the state's base search list.
    void searchBases() override;
    void nullVoteDebugChanged(bool on) override;
    // StartVoteAllBases, after the core's common steps: Fleetwood ports opened and set up,
    // first-generation bases started.
    void startVote(const VoteRunOptions &options) override;
    // EndVoteAllBases: the first-generation bases stop; serial ports stay open.
    void endVote() override;
    // UnloadAllDrivers.
    void close() override;
    bool showOrbitKeySettings() override;
    bool showProgrammeKeypads() override;
    void showMakerDebugView(int record, MakerDebugView view, const QString &access) override;
    // The last search for the newest bases was answered within the base-search time.
    bool baseSearchAnswered() const { return m_searchAnswered; }
    // ProbeOrbitkeyBase: whether a base of the maker's serial kind comes up on the COM port;
    // its link is closed again afterwards, so that the port is free.
    bool probeBlackBase(qint32 port);
    // The advanced settings window kept hidden, on the first base it can work on, for the
    // registration of a detector; nullptr when no base can be worked on.
    QWidget *openHiddenOrbitKeySettings();

    // The loaded drivers (nullptr when not loaded).
    drivers::FleetwoodDriver *fleetwood() const { return m_fleetwood.get(); }
    drivers::PdkDriver *pdk() const { return m_pdk.get(); }
    drivers::ResponseCardDriver *responseCard() const { return m_responseCard.get(); }
    drivers::PrsDriver *prs() const { return m_prs.get(); }
    drivers::OrbitKeyV1Driver *greyBase(int record) const;
    drivers::OrbitKeyV3Driver *blackBase() const { return m_blackBase.get(); }
    drivers::OrbitKeyV4Driver *newestBase() const { return m_newestBase.get(); }
    drivers::OrbitKeyShared &orbitKey() const { return *m_parts.orbitKey; }

    // The texts of the set-up messages, for a port number n.
    static QString missingPortMessage(qint32 n);
    static QString portInUseMessage(qint32 n);
    static QString presenterWarning();

private:
    enum class Family { None, OrbitKeyV4, Fleetwood, Hm5000, Pdk, OrbitKeyV3, GreyBase, ResponseCard, Prs };
    static Family familyOf(const QString &upperBaseType);
    // The serial driver of a family, loaded when needed.
    drivers::SerialReceiverDriver *serialDriver(Family family);
    bool openSerial(Family family, int record, qint32 port, bool &errorShown);
    bool openGreyBase(int record, qint32 port);
    bool openBlackBase(int record, int slot, qint32 port, bool &errorShown);
    void openNewestBase(qint32 id, bool &searchDone, bool &errorShown);
    // The entry of the last search with this identifier, among its first BaseSearchCount.
    const BaseSearchEntry *searchedBase(qint32 id) const;
    // The newest bases' vote start, record by record: listed bases only, a group once.
    void startNewestBases();
    void report(const QString &text, bool &errorShown);
    void barStep();
    bool portExists(qint32 port);

    drivers::OrbitFormsContext formsContext();
    // Without Keypad Setup loaded: every receiver closed, the ports listed again, the settings
    // read and the receivers opened again.
    void refreshPorts();
    // Shows the debug view titled `title`, making it when it is not open.
    MakerDebugWindow *debugWindow(const QString &title, std::function<QString()> text, bool &made);

    ControllerCore &m_core;
    ReceiverParts m_parts;
    bool m_searchAnswered = true;
    // While the receivers open: the machine's ports were listed once for all of them.
    bool m_portsListed = false;
    QMap<QString, QPointer<MakerDebugWindow>> m_debugViews;
    drivers::DriverContext m_ctx;
    std::unique_ptr<drivers::FleetwoodDriver> m_fleetwood;
    std::unique_ptr<drivers::PdkDriver> m_pdk;
    std::unique_ptr<drivers::ResponseCardDriver> m_responseCard;
    std::unique_ptr<drivers::PrsDriver> m_prs;
    std::vector<std::unique_ptr<drivers::OrbitKeyV1Driver>> m_greyBases;  // by record index
    std::unique_ptr<drivers::OrbitKeyV3Driver> m_blackBase;  // one for every "ORBITKEY" record
    std::unique_ptr<drivers::OrbitKeyV4Driver> m_newestBase;  // one for every "ORBITKEY BASE V3"
};

// The bank of the padhost program: real serial ports and the makers' stand-ins.
ReceiverBankFactory driverBankFactory();

}  // namespace tallix::controller::receivers
