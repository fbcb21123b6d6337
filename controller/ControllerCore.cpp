/*
 * Holds the controller's state and ties the receiver drivers, the responses, the command server
 * and the host together. Two timers drive the work: one runs queued commands, the other sends
 * responses. Text for clients goes through setData or appendData, which log it and emit
 * dataChanged. Starting or ending a vote is passed to each driver, and presses come back through
 * keypressSink into the responses.
 */
#include "controller/ControllerCore.h"

#include "formats/ActiveKeypadsFile.h"

#include <QElapsedTimer>
#include <QFile>

namespace tallix::controller {

namespace {
constexpr int kTickMs = 50;
// Counted in characters. New text goes in front, so cutting at the limit drops the oldest.
constexpr int kLogLimit = 500;
}  // namespace

qint64 ControllerClock::monotonicMs() const
{
    // Counts from the first call and is shared by all clock objects, so only differences between
    // two readings mean anything.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

QDateTime ControllerClock::now() const
{
    return QDateTime::currentDateTime();
}

ControllerCore::ControllerCore(ControllerHost &host, const ControllerClock &clock, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_clock(clock)
    , m_responses(*this)
    , m_server(*this)
{
    m_executeTimer.setInterval(kTickMs);
    m_sendTimer.setInterval(kTickMs);
    connect(&m_executeTimer, &QTimer::timeout, this, [this] { m_server.executeTick(); });
    connect(&m_sendTimer, &QTimer::timeout, this, [this] { m_responses.sendTick(); });
}

ControllerCore::~ControllerCore() = default;

void ControllerCore::startTimers()
{
    // The constructor sets the intervals but starts nothing. Other code switches the timers
    // through these handles in the state, so they must be attached before commands are expected to
    // run.
    m_state.executeTimer.attach(&m_executeTimer);
    m_state.sendTimer.attach(&m_sendTimer);
}

void ControllerCore::setData(const QString &text)
{
    if (text == m_data)
        return;
    m_data = text;
    dataChangedInternally();
}

void ControllerCore::appendData(const QString &text)
{
    if (text.isEmpty())
        return;
    m_data += text;
    dataChangedInternally();
}

// The log gets the whole item at each change: "a" followed by appending "b" leaves "aba", newest
// first.
void ControllerCore::dataChangedInternally()
{
    // The data log mirrors the item until vote data (which begins "[") sits at its front.
    if (!m_state.log.startsWith(QLatin1Char('[')))
        prependLog(m_data);
    emit dataChanged(m_data);
    if (!m_data.isEmpty() && m_state.keypadTestActive)
        m_host.showTestResponse();
}

// Unlike addEvent, this also moves the selection to the new entry.
void ControllerCore::logEvent(const QString &text)
{
    m_state.events.append(text);
    m_state.selectedEvent = int(m_state.events.size()) - 1;
}

void ControllerCore::addEvent(const QString &text)
{
    m_state.events.append(text);
}

void ControllerCore::prependLog(const QString &text)
{
    m_state.log.prepend(text);
    if (m_state.log.size() > kLogLimit)
        m_state.log.truncate(kLogLimit);
}

void ControllerCore::addDriver(std::unique_ptr<ReceiverDriver> driver)
{
    m_drivers.push_back(std::move(driver));
}

KeypressSink ControllerCore::keypressSink()
{
    // The sink captures this, so whoever holds it must not call it after the core is gone.
    return [this](QVector<float> &keypads, QVector<float> &values, int port) {
        m_responses.storeResponses(keypads, values, port);
    };
}

void ControllerCore::readActiveKeypads()
{
    const QString list = formats::ReadActiveKeypadsLine(m_state.installFolder).value_or(QString());
    // The outer commas let one keypad be searched for whole: "3,17" becomes ",3,17,", in which
    // ",7," is not found. A missing or empty list gives an empty string.
    m_state.vote.keypadsActive = list.isEmpty() ? QString() : QLatin1Char(',') + list + QLatin1Char(',');
}

void ControllerCore::startVoteAllBases()
{
    ControllerState &s = m_state;
    s.baseTypeList.clear();
    for (const QString &type : std::as_const(s.ports.baseType)) {
        if (!type.isEmpty() && !s.baseTypeList.contains(type))
            s.baseTypeList += type + QLatin1Char(',');
    }
    readActiveKeypads();
    setData(QString());
    s.vote.voteRunning = true;
    logEvent(s.baseTypeList + QStringLiteral(" - StartVote"));
    m_host.setVoteAnimation(true);
    // Comes last because each driver is given s.vote, which must already hold the active keypads
    // and the running flag.
    for (const auto &driver : m_drivers)
        driver->startVote(s.vote);
}

void ControllerCore::endVoteAllBases()
{
    m_state.vote.voteRunning = false;
    m_host.setVoteAnimation(false);
    for (const auto &driver : m_drivers)
        driver->endVote();
    // Uses the type list built when the vote started, so both events name the same bases.
    logEvent(m_state.baseTypeList + QStringLiteral(" - EndVote"));
}

void ControllerCore::closeAllDrivers()
{
    m_host.setVoteAnimation(false);
    for (const auto &driver : m_drivers)
        driver->close();
}

void ControllerCore::simulateVotes(int flag, int a, int b)
{
    for (const auto &driver : m_drivers)
        driver->simulateVotes(flag, a, b);
}

}  // namespace tallix::controller
