/*
 * Gives controller tests a real core with nothing real around it: a host that records calls, a
 * clock that stands still and one simulated receiver. Commands enter through send(), which queues
 * them and runs the dispatch ticks by hand; results are then read from the core's state, from the
 * host's calls or from updates, which collects the text of each dataChanged signal. No event loop
 * is needed, so a test decides when each step happens.
 */
#pragma once

#include "controller/ControllerCore.h"
#include "controller/SimulatedReceiver.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller::testing {

// Records what the command logic asks of the program around it.
class RecordingHost : public ControllerHost
{
public:
    void quit() override { calls << QStringLiteral("quit"); }
    void stopPowerPointWatch() override { calls << QStringLiteral("stopWatch"); }
    bool runMacro(const QString &name) override
    {
        calls << QStringLiteral("macro:") + name;
        return true;
    }
    // Both answers stay empty until a test sets them; the fixture sets the folder but not the
    // slide.
    std::optional<int> slideShowSlideNumber() override { return slide; }
    std::optional<QString> presentationFolder() override { return presentation; }
    void runNextSlideMacro() override { calls << QStringLiteral("next"); }
    void runPreviousSlideMacro() override { calls << QStringLiteral("previous"); }
    void loadKeypadSetup() override { calls << QStringLiteral("setup"); }
    void loadParticipantNames(ControllerState &state) override
    {
        calls << QStringLiteral("names");
        // Hands over the names a test has put in this host, replacing those in the state.
        state.names = names;
    }
    void setHotKeys(bool on) override { calls << (on ? QStringLiteral("hook") : QStringLiteral("unhook")); }
    void showMakerDebugView(int record, MakerDebugView view, const QString &access) override
    {
        calls << QStringLiteral("debug:%1:%2:%3").arg(record).arg(int(view)).arg(access);
    }
    void showBalloon(int icon, const QString &title, const QString &message) override
    {
        // Title and message go in with one arg call, so a "%3" inside the title is not taken for
        // the place of the message.
        calls << QStringLiteral("balloon:%1:%2:%3").arg(icon).arg(title, message);
    }
    void releaseCursorClip() override { calls << QStringLiteral("unclip"); }
    void message(const QString &text) override { calls << QStringLiteral("message:") + text; }

    QStringList calls;
    std::optional<int> slide;
    std::optional<QString> presentation;
    QVector<ParticipantName> names;
};

// Time moves only when a test changes these fields. The two are independent: advancing mono leaves
// the wall time where it was.
class FakeClock : public ControllerClock
{
public:
    qint64 monotonicMs() const override { return mono; }
    QDateTime now() const override { return wall; }

    qint64 mono = 1'000'000;
    QDateTime wall = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
};

// A controller core with one simulated receiver on record 0 (keypads 1 to 50) and a
// private install folder.
class ControllerFixture : public ::testing::Test
{
protected:
    ControllerFixture()
        : core(host, clock)
    {
        ControllerState &s = core.state();
        s.installFolder = home.path() + QLatin1Char('/');
        host.presentation = home.path();
        s.ports = PortSettings::defaultRecord(3);
        s.ports.baseType[0] = QStringLiteral("FWSR");
        s.ports.portNumber.append(0);  // the spare element after the last record
        s.ports.gridLo.append(0);
        s.ports.gridHi.append(0);
        s.ports.duplicate.append(false);
        s.ports.offset.append(0);
        s.ports.portCount = 1;
        auto receiver = std::make_unique<SimulatedReceiver>(core, 0);
        // The core takes ownership in the next line, so the plain pointer is kept here for the
        // tests.
        simulated = receiver.get();
        core.addDriver(std::move(receiver));
        core.responses().resetResponseArrays();
        QObject::connect(
            &core, &ControllerCore::dataChanged, [this](const QString &text) { updates << text; });
    }

    // Sends one execute string and runs the dispatch ticks until the queue is drained.
    void send(const QString &command)
    {
        core.server().execute(command);
        drain();
    }
    void drain()
    {
        ControllerState &s = core.state();
        // Stops when the core switches its execute timer off, or after 20 ticks, so a command that
        // keeps the queue busy cannot hang the test.
        for (int tick = 0; tick < 20 && s.executeTimer.isEnabled(); ++tick)
            core.server().executeTick();
    }
    // Runs send ticks until a batch was appended or nothing more can go.
    void sendTicks(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            core.responses().sendTick();
    }
    // Starts a vote the way the vote runner does.
    void startVote(int options, int startFrom)
    {
        // The settings are sent and drained one by one before the vote starts, so StartVote
        // already finds them in the state.
        send(QStringLiteral("options=%1").arg(options));
        send(QStringLiteral("StartFrom=%1").arg(startFrom));
        send(QStringLiteral("StartVote"));
    }
    // Keypads count from 1 and the array from 0: keypad 1 reads element 0. A keypad outside the
    // array gives -99.
    float pending(int keypad) const { return core.state().pending.value.value(keypad - 1, -99); }

    // The order matters: host and clock are built before the core that is constructed on them, and
    // are destroyed after it.
    QTemporaryDir home;
    RecordingHost host;
    FakeClock clock;
    ControllerCore core;
    SimulatedReceiver *simulated = nullptr;
    QStringList updates;
};

}  // namespace tallix::controller::testing
