#pragma once

#include "controller/ControllerCore.h"
#include "controller/ControllerHost.h"
#include "controller/SimulatedReceiver.h"
#include "formats/VoteDefinition.h"
#include "platform/dde/DdeServer.h"
#include "platform/system/Folders.h"
#include "vote/VoteRunState.h"

#include <QString>

#include <memory>
#include <utility>

namespace tallix::bench {

// The controller as padhost sets it up, with one simulated receiver (of the given base type)
// serving keypads 1 to n; returns the receiver, owned by the core.
inline controller::SimulatedReceiver *setUpController(
    controller::ControllerCore &core, int keypads, const QString &baseType)
{
    controller::ControllerState &s = core.state();
    s.installFolder = tallix::installFolder();
    s.ports = controller::PortSettings::defaultRecord(1);
    s.ports.baseType[0] = baseType;
    s.ports.gridHi[0] = keypads;
    s.ports.highestKeypad = keypads;
    s.ports.keypadHi = keypads;
    auto receiver = std::make_unique<controller::SimulatedReceiver>(core, 0);
    controller::SimulatedReceiver *simulated = receiver.get();
    core.addDriver(std::move(receiver));
    core.responses().resetResponseArrays();
    return simulated;
}

// The vote runner's state for the same keypads: a four-answer vote from 1.
inline void setUpVoteRunner(
    vote::VoteRunState &vote, formats::VoteDefinition &def, int keypads, const QString &baseType)
{
    vote.installFolder = tallix::installFolder();
    vote.baseType = baseType;
    vote.keypadsLo = 1;
    vote.keypadsHi = keypads;
    vote::SizeKeypadArrays(vote, false, 0);
    def.AnswerCount = 4;
    def.StartFrom = 1;
}

// padhost's side of the conversation in this process: the controller with its simulated
// receiver for keypads 1 to n, serving its data item over a real local socket.
struct ServedController
{
    explicit ServedController(int keypads)
        : core(host, clock)
        , server(QStringLiteral("tallix_controller"), QStringLiteral("VoteControl"))
    {
        const QString item = QStringLiteral("txt_data");
        simulated = setUpController(core, keypads, QStringLiteral("SIMULATED"));
        core.startTimers();
        server.setItemText(item, core.data());
        server.setExecuteHandler([this](const QString &command, int) {
            core.server().execute(command);
            return true;
        });
        QObject::connect(&core, &controller::ControllerCore::dataChanged, &server, [this, item](const QString &text) {
            server.setItemText(item, text);
        });
        listening = server.listen();
    }

    controller::ControllerHost host;
    controller::ControllerClock clock;
    controller::ControllerCore core;
    controller::SimulatedReceiver *simulated = nullptr;
    dde::DdeServer server;
    bool listening = false;
};

}  // namespace tallix::bench
