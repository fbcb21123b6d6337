/*
 * Opens, starts, stops and closes the receivers named in the settings, choosing a driver family
 * for each record from its base type text. openBasePorts walks the records and loads drivers on
 * demand; startVote and endVote then work on whatever is loaded, and close drops the drivers
 * again, apart from the black bases' one. A search for the newest bases writes its findings to the
 * controller state, and a vote start reads them back, so a base missing from the last search is
 * not started. The makers' drivers report link status and search results through one shared
 * OrbitKeyShared object, which is why status fields are reset before each attempt. Waits and
 * set-up messages run inside the opening walk, so opening can take several seconds per record.
 */
#include "controller/receivers/DriverBank.h"

#include "controller/ControllerCore.h"
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/OrbitKeyDeskOutput.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV1Driver.h"
#include "controller/drivers/OrbitKeyV3Control.h"
#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Control.h"
#include "controller/drivers/OrbitKeyV4Driver.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/PrsDriver.h"
#include "controller/drivers/QtSerialLine.h"
#include "controller/drivers/ResponseCardDriver.h"
#include "controller/drivers/forms/OrbitFormsContext.h"
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "controller/drivers/forms/frmSetAlias.h"
#include "controller/receivers/CommPortList.h"
#include "controller/receivers/MakerDebugWindow.h"
#include "controller/receivers/SimulatedBases.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

namespace tallix::controller::receivers {

using namespace drivers;

namespace {

const QString kCaption = QStringLiteral("tallix Controller");
const QString kCrLf = QStringLiteral("\r\n");
const QString kInstalled
    = QStringLiteral("Please ensure that the base station is plugged in and the drivers are installed");
const QString kReplug = QStringLiteral(
    "It may be necessary to remove and plug\r\nthe base station back into the USB port before continuing");
const QString kCheckSetup = QStringLiteral("Please check the settings in Keypad Setup");

// The makers' receivers of the program and their shared state: nothing answers on them unless
// a demo script adds it.
template<typename T> T &programWide()
{
    // One instance per type T, built on first use and kept until the program ends, so banks built
    // without their own parts share the same bases.
    static T instance;
    return instance;
}

// Lets queued events run `passes` times.
void processEvents(int passes)
{
    // The count is of passes, not of time: with an empty queue all passes end almost at once.
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

DriverBank::DriverBank(ControllerCore &core, ReceiverParts parts)
    : m_core(core)
    , m_parts(std::move(parts))
    , m_ctx(DriverContext::forCore(core))
{
    // Only parts left empty are filled in. The pointers are not owned, so whatever a caller passes
    // has to outlive the bank and its drivers.
    if (!m_parts.lines)
        m_parts.lines = QtSerialLine::factory();
    if (!m_parts.prsReceivers)
        m_parts.prsReceivers = &programWide<PrsSimulator>();
    if (!m_parts.greyBases)
        m_parts.greyBases = &programWide<OrbitKeyV1Simulator>();
    if (!m_parts.blackBases)
        m_parts.blackBases = &programWide<OrbitKeyV3Simulator>();
    if (!m_parts.newestBases)
        m_parts.newestBases = &programWide<OrbitKeyV4Simulator>();
    if (!m_parts.orbitKey)
        m_parts.orbitKey = &programWide<OrbitKeyShared>();
    // The program's own receivers take the simulated bases its environment asks for, once.
    static bool simulatedAdded = false;
    // All three sets of bases must be the program-wide ones. A bank given even one set of its own
    // adds nothing and leaves the flag unset, so a later bank on the defaults still gets the
    // simulated bases.
    if (!simulatedAdded && m_parts.greyBases == &programWide<OrbitKeyV1Simulator>()
        && m_parts.blackBases == &programWide<OrbitKeyV3Simulator>()
        && m_parts.newestBases == &programWide<OrbitKeyV4Simulator>()) {
        simulatedAdded = true;
        addSimulatedBases(simulatedBases(QProcessEnvironment::systemEnvironment()), *m_parts.greyBases,
            *m_parts.blackBases, *m_parts.newestBases);
    }
}

// Defined here because the header only forward-declares most driver classes, and unique_ptr needs
// the complete types to delete them.
DriverBank::~DriverBank() = default;

QString DriverBank::missingPortMessage(qint32 n)
{
    return QStringLiteral("Warning: Com Port %1 does not exist").arg(n) + kCrLf + kCrLf + kCheckSetup;
}

QString DriverBank::portInUseMessage(qint32 n)
{
    return QStringLiteral("Warning: Com Port %1 is in use by another application").arg(n) + kCrLf + kCrLf
        + QStringLiteral("Please try again after the other program completes");
}

QString DriverBank::presenterWarning()
{
    return QStringLiteral("Presenter Keypad Enabled") + kCrLf
        + QStringLiteral("With the presenter keypad enabled it is very important to close"
                         " all instances of PowerPoint before unplugging the OrbitKey Base Station");
}

// Compares exactly, so callers upper-case the type first. The texts and the enum names do not run
// in parallel: "ORBITKEY BASE V3" gives OrbitKeyV4, while plain "ORBITKEY" gives OrbitKeyV3. An
// unknown text gives None, whose record opens nothing.
DriverBank::Family DriverBank::familyOf(const QString &type)
{
    if (type == QLatin1String("ORBITKEY BASE V3"))
        return Family::OrbitKeyV4;
    if (type == QLatin1String("FWEURO") || type == QLatin1String("FWUS") || type == QLatin1String("FW")
        || type == QLatin1String("FWSR"))
        return Family::Fleetwood;
    if (type == QLatin1String("HM5000"))
        return Family::Hm5000;
    if (type == QLatin1String("PDK"))
        return Family::Pdk;
    if (type == QLatin1String("ORBITKEY"))
        return Family::OrbitKeyV3;
    if (type == QLatin1String("ORBITKEY V1 (GREY)"))
        return Family::GreyBase;
    if (type == QLatin1String("RESPONSECARD"))
        return Family::ResponseCard;
    if (type == QLatin1String("PRS"))
        return Family::Prs;
    return Family::None;
}

// A record out of range and a record with no first-generation driver both give nullptr, so callers
// may ask for any index.
OrbitKeyV1Driver *DriverBank::greyBase(int record) const
{
    return record >= 0 && record < int(m_greyBases.size()) ? m_greyBases[record].get() : nullptr;
}

// Makes the family's driver on the first request and returns the same one until close() drops it.
// The other families get nullptr, so openSerial, which uses the result unchecked, may be called
// only for the three handled here.
SerialReceiverDriver *DriverBank::serialDriver(Family family)
{
    switch (family) {
    case Family::Fleetwood:
        if (!m_fleetwood) {
            m_fleetwood = std::make_unique<FleetwoodDriver>(m_ctx, m_parts.lines);
            // The percentage is handed over at creation because nullVoteDebugChanged reaches only
            // a driver that is already loaded.
            m_fleetwood->setNullVoteDebugPercent(m_core.state().nullVoteDebugPercent);
        }
        return m_fleetwood.get();
    case Family::Pdk:
        if (!m_pdk)
            m_pdk = std::make_unique<PdkDriver>(m_ctx, m_parts.lines);
        return m_pdk.get();
    case Family::ResponseCard:
        if (!m_responseCard)
            m_responseCard = std::make_unique<ResponseCardDriver>(m_ctx, m_parts.lines);
        return m_responseCard.get();
    default:
        return nullptr;
    }
}

// A check supplied with the parts wins. Otherwise the list made at the start of the opening walk
// answers while the walk runs, and at other times CommPortList is asked.
bool DriverBank::portExists(qint32 port)
{
    if (m_parts.portExists)
        return m_parts.portExists(port);
    if (m_portsListed)
        return CommPortList::contains(m_core.state().commPorts, port);
    return CommPortList::portExists(m_core.state(), port);
}

// The flag is only ever set here, never cleared: one message during the walk is enough to hold
// back the presenter warning at its end.
void DriverBank::report(const QString &text, bool &errorShown)
{
    m_core.host().showSetupMessage(text, kCaption, false);
    errorShown = true;
}

// The second of a record's two bar steps; openBasePorts makes the first. Each opening path has to
// call this exactly once, since the bar is set up for twice the number of records.
void DriverBank::barStep()
{
    if (KeypadSetupView *setup = m_core.host().keypadSetup())
        setup->incrementOpeningBar(0.1);
}

// Returns false when the port could not be opened, which is reported as a port in use. The
// Fleetwood steps still run after a failure, so the bar moves and the record's port ends up closed
// either way.
bool DriverBank::openSerial(Family family, int record, qint32 port, bool &errorShown)
{
    SerialReceiverDriver *driver = serialDriver(family);
    bool ok = true;
    // openPort closes an open element first and makes the element when it is missing.
    if (!driver->openPort(record, port)) {
        report(portInUseMessage(port), errorShown);
        ok = false;
    }
    if (family == Family::Fleetwood) {
        // The set-up writes to the open ports only; the ports open again at each vote start.
        m_fleetwood->setUpFleetwoodBases();
        barStep();
        driver->closePort(record);
    }
    return ok;
}

// Returns false only when the link stays down and Keypad Setup is loaded; without that window the
// opening goes on without a message.
bool DriverBank::openGreyBase(int record, qint32 port)
{
    // The vector is indexed by settings record, so records of other families leave empty entries.
    // With only record 2 a grey base, it grows to three entries and 0 and 1 stay null, which is
    // why the loops over it test each entry.
    if (int(m_greyBases.size()) <= record)
        m_greyBases.resize(size_t(record) + 1);
    auto &base = m_greyBases[size_t(record)];
    if (!base) {
        OrbitKeyV1Hooks hooks;
        hooks.message = [this](const QString &text, const QString &title) {
            m_core.host().errorMessage(text, title);
        };
        // These keypads send their battery level with every key: the keypad test shows it.
        hooks.batteryTestRunning = [this] {
            // True only during a keypad test with its window open and not in inventory mode. The
            // window pointer is read afresh at each call because the driver can outlive the
            // window.
            return m_core.state().keypadTestActive && m_parts.orbitKey->ktest && !m_parts.orbitKey->ktestInventory;
        };
        hooks.showBatteryLevel = [this](qint32 keypadIndex, qint32 level) {
            if (OrbitKeyTestWindow *test = m_parts.orbitKey->ktest)
                test->ShowBatteryLevel(qint16(keypadIndex), level, QString(), true);
        };
        base = std::make_unique<OrbitKeyV1Driver>(m_ctx, *m_parts.greyBases, std::move(hooks));
    }
    OrbitKeyV1Driver *driver = base.get();
    // Cleared before the port is set, or a live flag left from an earlier opening would end the
    // waits below at once.
    driver->setComLive(false);
    driver->SetCom(qint16(port));
    const auto live = [driver] {
        return driver->ComLive();
    };
    // Seconds to milliseconds: the default 2.0 gives 2000. A base that does not answer gets this
    // wait twice, with a bar step between, so about four seconds in all.
    const int waitMs = int(m_parts.linkWaitSeconds * 1000);
    waitUntil(live, waitMs);
    barStep();
    if (!driver->ComLive())
        waitUntil(live, waitMs);
    bool ok = true;
    if (!driver->ComLive() && m_core.host().keypadSetup()) {
        m_core.host().errorMessage(
            QStringLiteral("Unable to initialise OrbitKey base on Com Port %1").arg(port) + kCrLf + kCrLf
                + kInstalled,
            kCaption);
        ok = false;
    }
    // The record index is handed over whether or not the link came up.
    driver->WhichPortCumulative(qint16(record));
    return ok;
}

// For these records the settings' port number is the base's identifier, not a COM port. A base
// that was not found is reported, but the method has no result, so it does not make openBasePorts
// return false.
void DriverBank::openNewestBase(qint32 id, bool &searchDone, bool &errorShown)
{
    if (!m_newestBase)
        m_newestBase = std::make_unique<OrbitKeyV4Driver>(
            m_ctx, *m_parts.orbitKey, *m_parts.newestBases, m_parts.presenterKeys);
    if (!searchDone) {
        // One search serves every record of the walk.
        searchDone = true;
        searchBases();
    }
    if (searchedBase(id)) {
        // Only a base that the search listed gets a presenter session, and only with the control
        // keypad option on.
        if (m_core.state().options.controlKeypad)
            m_newestBase->vpanel().SetPresenterSession(id, 1, 255);
    } else {
        report(QStringLiteral("Unable to initialise OrbitKey Base %1").arg(id) + kCrLf + kCrLf + kInstalled
                + kCrLf + kCrLf + kReplug,
            errorShown);
    }
    barStep();
}

// Loads the driver itself, so a search can be asked for before any port is opened. The results of
// the previous search are replaced, even when this one finds nothing.
void DriverBank::searchBases()
{
    if (!m_newestBase)
        m_newestBase = std::make_unique<OrbitKeyV4Driver>(
            m_ctx, *m_parts.orbitKey, *m_parts.newestBases, m_parts.presenterKeys);
    BaseStationList &list = m_parts.orbitKey->baseStations;
    m_newestBase->scanBases();
    // A search that never answers counts as one that found nothing.
    m_searchAnswered
        = waitUntil([&list] { return !list.BaseScanPending; }, int(m_parts.baseSearchSeconds * 1000));
    if (!m_searchAnswered) {
        // The flag is cleared by hand so that the search no longer counts as running. Setting the
        // count to 0 also hides entries still in the list, because the copy below goes by the
        // count.
        list.BaseScanPending = false;
        list.count = 0;
    }
    ControllerState &s = m_core.state();
    s.baseSearchCount = list.count;
    s.baseSearchList.clear();
    // The count and the list length are separate values, so this loop and the later readers of the
    // copied list stop at the smaller of the two.
    for (int b = 0; b < list.count && b < list.bases.size(); ++b)
        s.baseSearchList.append(BaseSearchEntry{list.bases[b].baseId, list.bases[b].groupColour});
}

// The pointer leads into the state's search list, so it must not be kept across another search,
// which clears that list.
const BaseSearchEntry *DriverBank::searchedBase(qint32 id) const
{
    const ControllerState &s = m_core.state();
    for (int b = 0; b < s.baseSearchCount && b < s.baseSearchList.size(); ++b) {
        if (s.baseSearchList[b].identifier == id)
            return &s.baseSearchList[b];
    }
    return nullptr;
}

// Example: records for bases 5, 6 and 7, all listed, with groups 2, 2 and 0. Base 5 starts with
// members 5 and 6, base 6 is skipped because group 2 has started, and base 7 starts alone with the
// list {0}.
void DriverBank::startNewestBases()
{
    const ControllerState &s = m_core.state();
    const PortSettings &p = s.ports;
    // The two settings lists can differ in length; a record lacking either value is left out.
    const int records = int(std::min(p.baseType.size(), p.portNumber.size()));
    QString startedGroups = QStringLiteral(":");
    for (int i = 0; i < records; ++i) {
        if (p.baseType[i].toUpper() != QLatin1String("ORBITKEY BASE V3"))
            continue;
        // A base the last search did not list is not started.
        const BaseSearchEntry *base = searchedBase(p.portNumber[i]);
        if (!base)
            continue;
        const qint32 g = base->group;
        if (p.baseType.size() > 1 && g != 0) {
            // The colons on both sides keep group numbers apart. After groups 12 and 3 the text is
            // ":12:3:", where ":3:" is found but ":2:" is not.
            const QString tag = QLatin1Char(':') + QString::number(g) + QLatin1Char(':');
            if (startedGroups.contains(tag))
                continue;
            // Members come from the search, not from the settings, so a base of the group without
            // a record of its own is included too.
            QVector<qint32> members;
            for (int b = 0; b < s.baseSearchCount && b < s.baseSearchList.size(); ++b) {
                if (s.baseSearchList[b].group == g)
                    members.append(s.baseSearchList[b].identifier);
            }
            m_newestBase->StartVote(p.portNumber[i], qint16(i), members);
            startedGroups += QString::number(g) + QLatin1Char(':');
        } else {
            m_newestBase->StartVote(p.portNumber[i], qint16(i), QVector<qint32>{0});
        }
    }
}

// `record` is the position in the settings, while `slot` counts the black bases only, since one
// driver serves them all. Without Keypad Setup loaded, a base that merely stays silent is reported
// but the result is still true.
bool DriverBank::openBlackBase(int record, int slot, qint32 port, bool &errorShown)
{
    if (!m_blackBase)
        m_blackBase = std::make_unique<OrbitKeyV3Driver>(m_ctx, *m_parts.orbitKey, *m_parts.blackBases);
    OrbitKeyV3Driver *driver = m_blackBase.get();
    qint16 &status = m_parts.orbitKey->BaseComStatus;
    const auto live = [driver, slot] {
        return driver->comLive(slot);
    };
    const int waitMs = int(m_parts.linkWaitSeconds * 1000);
    // -1 means that no outcome has been reported yet. The field is shared by all black bases, so
    // it is reset before SetCom, or the last port's outcome would be taken for this one's.
    status = -1;
    // The second attempt is made only when the first wait ended without a live link.
    for (int attempt = 0; attempt < 2 && (attempt == 0 || !live()); ++attempt) {
        driver->SetCom(qint16(slot), float(port));
        // The record and port are kept as labels on the driver, where the debug view reads them
        // back.
        driver->setLblCom(slot, QString::number(record));
        driver->setLblComPortNum(slot, QString::number(port));
        waitUntil(live, waitMs);
    }
    processEvents(500);
    barStep();
    if (live())
        return true;
    processEvents(500);
    // With no outcome in time the status becomes 0, which leads past the port-in-use message to
    // the general ones.
    if (!waitUntil([&status] { return status >= 0; }, int(m_parts.linkGiveUpSeconds * 1000)))
        status = 0;
    const QString unable = QStringLiteral("Unable to initialise OrbitKey base on Com Port %1").arg(port)
        + kCrLf + kCrLf + kInstalled + kCrLf + kCrLf;
    // The most specific cause is looked for first: a missing port, then a port in use, then a base
    // that does not answer.
    if (!portExists(port)) {
        report(
            QStringLiteral("Com Port %1 does not exist").arg(port) + kCrLf + kCrLf + kCheckSetup, errorShown);
        return false;
    }
    if (status == 1) {
        report(portInUseMessage(port), errorShown);
        return false;
    }
    if (live())
        return true;  // the link came up during the last wait
    if (m_core.host().keypadSetup()) {
        report(unable + kReplug, errorShown);
        return false;
    }
    report(unable + kCheckSetup, errorShown);
    return true;
}

// Tries the port on slot 0 of the driver that also serves the opened black bases. The closing call
// is for the whole driver, so a probe ends their links as well.
bool DriverBank::probeBlackBase(qint32 port)
{
    if (!m_blackBase)
        m_blackBase = std::make_unique<OrbitKeyV3Driver>(m_ctx, *m_parts.orbitKey, *m_parts.blackBases);
    OrbitKeyV3Driver *driver = m_blackBase.get();
    qint16 &status = m_parts.orbitKey->BaseComStatus;
    const auto live = [driver] {
        return driver->comLive(0);
    };
    status = -1;
    driver->SetCom(0, float(port));
    // A port the control reports as failed brings no base up.
    waitUntil([&] { return live() || status > 0; }, int(m_parts.linkGiveUpSeconds * 1000));
    barStep();
    if (!live()) {
        processEvents(501);
        // Gives a slow base one more chance: with the default 2.0 seconds this is up to 3000 ms,
        // and it ends as soon as the driver reports an outcome.
        waitUntil([&status] { return status >= 0; }, int(m_parts.linkWaitSeconds * 1500));
    }
    // Read before close(), which takes the link down.
    const bool found = live();
    driver->close();
    return found;
}

// A record that fails makes the result false but does not stop the walk, so the remaining
// receivers are still opened.
bool DriverBank::openBasePorts()
{
    ControllerState &s = m_core.state();
    PortSettings &p = s.ports;
    ControllerHost &host = m_core.host();
    bool result = true;
    bool errorShown = false;
    bool searchDone = false;
    int blackSlot = 0;
    const int records = int(p.baseType.size());

    // Two steps per record: one when its turn comes and one when it is done.
    if (KeypadSetupView *setup = host.keypadSetup())
        setup->beginOpening(records * 2);
    // One listing of the machine's ports serves every record.
    if (!m_parts.portExists) {
        // Skipped when the parts bring their own port check, since portExists then never looks at
        // the list.
        CommPortList::getCommInfo(s);
        m_portsListed = true;
    }

    for (int i = 0; i < records; ++i) {
        const QString type = p.baseType[i].toUpper();
        const Family family = familyOf(type);
        // A record without a port number gets 0, which is neither opened nor reported as missing.
        const qint32 port = i < p.portNumber.size() ? p.portNumber[i] : 0;
        if (KeypadSetupView *setup = host.keypadSetup()) {
            setup->setStatusText((family == Family::OrbitKeyV4 ? QStringLiteral("Connecting to Base ")
                                                               : QStringLiteral("Opening Port "))
                + QString::number(port));
            setup->incrementOpeningBar(0.1);
        }
        // Only the serial families and the makers' serial bases are checked against the port list.
        const bool checked = port > 0 && (family == Family::OrbitKeyV4 || portExists(port));
        // Set by the families whose opening method moves the bar itself; for the others the step
        // is made at the end of the loop.
        bool ownStep = false;
        if (checked) {
            switch (family) {
            case Family::Fleetwood:
                // Shares the call below; only the bar step differs, because openSerial makes it
                // for Fleetwood alone.
                ownStep = true;
                [[fallthrough]];
            case Family::Pdk:
            case Family::ResponseCard:
                if (!openSerial(family, i, port, errorShown))
                    result = false;
                break;
            case Family::Hm5000:
                // No port is opened for this family; the record only sets the keypad count from
                // the highest keypad number.
                p.keypadCount = qint16(p.keypadHi);
                break;
            case Family::Prs:
                // One driver serves every PRS record, so later records find it loaded.
                if (!m_prs) {
                    m_prs = std::make_unique<PrsDriver>(m_ctx,
                        *m_parts.prsReceivers,
                        [this](const QString &text) { m_core.host().message(text); });
                }
                break;
            case Family::GreyBase:
                ownStep = true;
                if (!openGreyBase(i, port))
                    result = false;
                break;
            case Family::OrbitKeyV4:
                ownStep = true;
                openNewestBase(port, searchDone, errorShown);
                break;
            case Family::OrbitKeyV3:
                ownStep = true;
                if (!openBlackBase(i, blackSlot, port, errorShown))
                    result = false;
                // Moves on after a failure too, so a later black base never takes over the slot of
                // one that did not come up.
                ++blackSlot;
                break;
            case Family::None:
                break;
            }
        } else if (port > 0) {
            report(missingPortMessage(port), errorShown);
            result = false;
        }
        if (!ownStep || !checked)
            barStep();
    }

    // Outside the walk the list may be out of date, so later checks ask CommPortList again.
    m_portsListed = false;
    if (KeypadSetupView *setup = host.keypadSetup())
        setup->endOpening();

    if (!s.presenterWarningDone) {
        // Marked as done even when the warning is held back by an error or by the option, so only
        // the first opening can show it.
        s.presenterWarningDone = true;
        if (!errorShown && s.options.controlKeypad)
            host.showSetupMessage(presenterWarning(), QStringLiteral("Presenter Keypad"), false);
    }
    return result;
}

void DriverBank::getCommInfo()
{
    CommPortList::getCommInfo(m_core.state());
}

// The Fleetwood driver gets the percentage from the state, whatever `on` is, so the state has to
// be up to date before this call.
void DriverBank::nullVoteDebugChanged(bool on)
{
    m_parts.orbitKey->nullVoteDebug = on;
    if (m_fleetwood)
        m_fleetwood->setNullVoteDebugPercent(m_core.state().nullVoteDebugPercent);
}

// Grey bases start one by one during the walk, and only if loaded. Fleetwood records are just
// noted, because a single call covers all their ports. PDK, ResponseCard and PRS records get no
// start call here.
void DriverBank::startVote(const VoteRunOptions &options)
{
    const PortSettings &p = m_core.state().ports;
    bool fleetwood = false;
    for (int i = 0; i < p.baseType.size(); ++i) {
        const Family family = familyOf(p.baseType[i].toUpper());
        if (family == Family::Fleetwood)
            fleetwood = true;
        else if (family == Family::GreyBase && greyBase(i))
            greyBase(i)->startVote(options);
    }
    // Opens every Fleetwood record's port, then sends the vote's set-up once.
    if (fleetwood)
        serialDriver(Family::Fleetwood)->startVote(options);
    // The makers' bases of each kind start together: grouped bases as one vote.
    if (m_newestBase)
        startNewestBases();
    if (m_blackBase)
        m_blackBase->startVote(options);
}

void DriverBank::endVote()
{
    if (m_newestBase)
        m_newestBase->endVote();
    if (m_blackBase)
        m_blackBase->endVote();
    for (const auto &base : m_greyBases) {
        if (base)
            base->endVote();
    }
}

// Can be called repeatedly, since each driver is tested first. Pointers taken earlier from the
// accessors are dead afterwards, except the black bases' driver.
void DriverBank::close()
{
    m_core.host().setVoteAnimation(false);
    if (m_newestBase) {
        m_newestBase->close();
        m_newestBase.reset();
    }
    if (m_fleetwood) {
        m_fleetwood->closeAllPorts();
        m_fleetwood.reset();
    }
    if (m_pdk) {
        m_pdk->closeAllPorts();
        m_pdk.reset();
    }
    m_prs.reset();
    // The black bases' driver stays loaded; its bases end their votes and links.
    if (m_blackBase)
        m_blackBase->close();
    // The bases close from the last record to the first; empty entries belong to records of other
    // families.
    for (auto it = m_greyBases.rbegin(); it != m_greyBases.rend(); ++it) {
        if (*it)
            (*it)->close();
    }
    m_greyBases.clear();
    if (m_responseCard) {
        m_responseCard->closeAllPorts();
        m_responseCard.reset();
    }
}

// The callbacks hold `this`, so a window built on the context may use them only while the bank
// exists.
OrbitFormsContext DriverBank::formsContext()
{
    OrbitFormsContext context;
    context.state = &m_core.state();
    context.shared = m_parts.orbitKey;
    // The set-up view is an interface, so the cast gives nullptr both when none is loaded and when
    // it is not a widget.
    context.keypadSetup = dynamic_cast<QWidget *>(m_core.host().keypadSetup());
    context.refreshPorts = [this] {
        // A loaded Keypad Setup runs its own Refresh Ports.
        auto *setup = dynamic_cast<QWidget *>(m_core.host().keypadSetup());
        if (QPushButton *button
            = setup ? setup->findChild<QPushButton *>(QStringLiteral("cmd_RefreshPorts")) : nullptr) {
            button->click();
            return;
        }
        refreshPorts();
    };
    context.unloadAllDrivers = [this] {
        close();
    };
    return context;
}

// The order matters: the drivers let go of their ports before the list is read again and the host
// reloads the receivers.
void DriverBank::refreshPorts()
{
    close();
    getCommInfo();
    m_core.host().reloadReceivers();
}

bool DriverBank::showOrbitKeySettings()
{
    // The namespace is needed: the member of the same name would otherwise hide the free function.
    // A null window counts as not shown.
    return drivers::showOrbitKeySettings(formsContext()) != nullptr;
}

// The window has no parent and deletes itself on closing, so the caller must close it in the end.
QWidget *DriverBank::openHiddenOrbitKeySettings()
{
    const OrbitFormsContext context = formsContext();
    const QStringList entries = orbitBaseEntries(context);
    // Tested before the window is made, so nothing is left behind when there is no base to work
    // on.
    if (entries.isEmpty())
        return nullptr;
    auto *window = new frmORBITKEYsetup(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Ticked before the window's display timer runs, it stays hidden.
    window->controls().setValue(QStringLiteral("chk_invisible"), 1);
    window->controls().setText(QStringLiteral("txt_SID"), QStringLiteral("4095"));
    if (auto *list
        = qobject_cast<QListWidget *>(window->named().find(QStringLiteral("lst_ORBITKEYComPorts")))) {
        list->addItems(entries);
        list->setCurrentRow(0);
    }
    // Called directly because choosing a row from code does not send the list's click signal.
    window->lst_ORBITKEYComPorts_Click();
    return window;
}

bool DriverBank::showProgrammeKeypads()
{
    return drivers::showProgrammeKeypads(formsContext()) != nullptr;
}

// The title identifies a view. For one that is already open the new `text` function is dropped and
// the old one stays in use; `made` tells the caller which case it was.
MakerDebugWindow *DriverBank::debugWindow(const QString &title, std::function<QString()> text, bool &made)
{
    // The QPointer turns null when a closed window deletes itself, so the next request makes a new
    // one.
    QPointer<MakerDebugWindow> &window = m_debugViews[title];
    made = !window;
    if (made) {
        window = new MakerDebugWindow(title, std::move(text));
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    return window;
}

void DriverBank::showMakerDebugView(int record, MakerDebugView view, const QString &access)
{
    const PortSettings &p = m_core.state().ports;
    // A record beyond the list gives port 0. `record` itself must not be negative, because the
    // grey base case uses it as a vector index.
    const qint32 port = p.portNumber.value(record);
    bool made = false;
    switch (view) {
    case MakerDebugView::GreyBase: {
        // The record's first-generation base, loaded when it does not exist yet.
        if (int(m_greyBases.size()) <= record)
            m_greyBases.resize(size_t(record) + 1);
        auto &base = m_greyBases[size_t(record)];
        if (!base) {
            OrbitKeyV1Hooks hooks;
            hooks.message = [this](const QString &text, const QString &title) {
                m_core.host().errorMessage(text, title);
            };
            base = std::make_unique<OrbitKeyV1Driver>(m_ctx, *m_parts.greyBases, std::move(hooks));
        }
        OrbitKeyV1Driver *driver = base.get();
        driver->vpanel().ShowDebugView(access);
        debugWindow(
            QStringLiteral("OrbitKey v1 Debug - Com Port %1").arg(port),
            [this, record, port] {
                // Looked up at each call instead of captured, because close() can delete the
                // driver while the window stays open; the link then reads False.
                const OrbitKeyV1Driver *d = greyBase(record);
                return QStringLiteral("Record: %1\nCom Port: %2\nLink: %3\n")
                    .arg(record)
                    .arg(port)
                    .arg(d && d->ComLive() ? QStringLiteral("True") : QStringLiteral("False"));
            },
            made);
        break;
    }
    case MakerDebugView::BlackBaseV4: {
        if (!m_newestBase)
            m_newestBase = std::make_unique<OrbitKeyV4Driver>(
                m_ctx, *m_parts.orbitKey, *m_parts.newestBases, m_parts.presenterKeys);
        debugWindow(
            QStringLiteral("OrbitKey Base Debug - Base %1").arg(port),
            [this, record, port] {
                QString text = QStringLiteral("Record: %1\nBase: %2\n").arg(record).arg(port);
                const BaseSearchEntry *entry = searchedBase(port);
                text += entry ? QStringLiteral("Listed by the last search, group %1\n").arg(entry->group)
                              : QStringLiteral("Not listed by the last search\n");
                // Channel and session appear only for this base and only once its settings have
                // arrived.
                for (const BaseStationRecord &r : m_parts.orbitKey->baseStations.bases) {
                    if (r.baseId == port && r.settingsReceived)
                        text += QStringLiteral("Radio Channel: %1\nSession ID: %2\n")
                                    .arg(r.radioChannel)
                                    .arg(r.session);
                }
                return text;
            },
            made);
        break;
    }
    case MakerDebugView::BlackBaseV3Form: {
        if (!m_blackBase)
            m_blackBase = std::make_unique<OrbitKeyV3Driver>(m_ctx, *m_parts.orbitKey, *m_parts.blackBases);
        OrbitKeyV3Driver *driver = m_blackBase.get();
        // One window for the driver of every black base.
        MakerDebugWindow *window = debugWindow(
            driver->caption(),
            [this] {
                const OrbitKeyV3Driver *d = m_blackBase.get();
                if (!d)
                    return QStringLiteral("Not loaded\n");
                QString text;
                // NoOfBases is used as the highest index, not as a count: a value of 2 gives three
                // lines, for bases 0 to 2.
                for (int b = 0; b <= d->NoOfBases(); ++b)
                    text += QStringLiteral("Base %1: record %2, Com Port %3, live %4\n")
                                .arg(b)
                                .arg(d->lblCom(b), d->lblComPortNum(b), d->lbl_ComLive(b));
                text += QStringLiteral("Votes: %1\nStarts: %2\n").arg(d->txt_VoteCounter(), d->txt_starts);
                return text + d->txtBaseInfo();
            },
            made);
        // Buttons go on a new window only, or every further request would add a second pair.
        if (made) {
            window->addButton(QStringLiteral("&About"), "cmd_About", [this] {
                if (m_blackBase)
                    m_blackBase->cmd_About_Click();
            });
            window->addButton(QStringLiteral("Base &Info"), "cmd_ShowBaseInfo", [this] {
                if (m_blackBase)
                    m_blackBase->cmd_ShowBaseInfo_Click();
            });
        }
        break;
    }
    }
}

// Only the presenter key output is set here; the constructor fills the other parts with the
// program's own.
ReceiverBankFactory driverBankFactory()
{
    return [](ControllerCore &core) -> std::unique_ptr<ReceiverBank> {
        ReceiverParts parts;
        parts.presenterKeys = presenterKeysToDesk();
        return std::make_unique<DriverBank>(core, std::move(parts));
    };
}

}  // namespace tallix::controller::receivers
