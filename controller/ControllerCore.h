#pragma once

#include "controller/CommandServer.h"
#include "controller/ControllerHost.h"
#include "controller/ControllerState.h"
#include "controller/ReceiverDriver.h"
#include "controller/ResponseStore.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

namespace tallix::controller {

// The keypad controller's logic: its state, the data item that clients link to, the event and
// data logs, the receivers, the command server and the pending responses.
class ControllerCore : public QObject
{
    Q_OBJECT
public:
    ControllerCore(ControllerHost &host, const ControllerClock &clock, QObject *parent = nullptr);
    ~ControllerCore() override;

    ControllerState &state() { return m_state; }
    const ControllerState &state() const { return m_state; }
    ControllerHost &host() { return m_host; }
    const ControllerClock &clock() const { return m_clock; }
    CommandServer &server() { return m_server; }
    ResponseStore &responses() { return m_responses; }

    // The data item (txt_data): replies replace it, vote data is appended.
    const QString &data() const { return m_data; }
    void setData(const QString &text);
    void appendData(const QString &text);

    // A new event that becomes the selected one (LogEvent).
    void logEvent(const QString &text);
    // A new event that leaves the selection alone.
    void addEvent(const QString &text);
    // Puts text in front of the data log, which keeps its newest 500 characters.
    void prependLog(const QString &text);

    void addDriver(std::unique_ptr<ReceiverDriver> driver);
    const std::vector<std::unique_ptr<ReceiverDriver>> &drivers() const { return m_drivers; }
    // What drivers hand their key presses to.
    KeypressSink keypressSink();
    void startVoteAllBases();
    void endVoteAllBases();
    void closeAllDrivers();
    void simulateVotes(int flag, int a, int b);
    // KeypadsActive from the active-keypads file of the install folder.
    void readActiveKeypads();

    // Runs the command and send timers on real QTimers (50 ms each).
    void startTimers();

signals:
    // Every change of the data item, for the clients' hot links.
    void dataChanged(const QString &text);

private:
    void dataChangedInternally();

    ControllerHost &m_host;
    const ControllerClock &m_clock;
    ControllerState m_state;
    QString m_data;
    std::vector<std::unique_ptr<ReceiverDriver>> m_drivers;
    ResponseStore m_responses;
    CommandServer m_server;
    QTimer m_executeTimer;
    QTimer m_sendTimer;
};

}  // namespace tallix::controller
