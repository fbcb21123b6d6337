#pragma once

#include "controller/ReceiverBank.h"
#include "platform/desk/Processes.h"

#include <memory>
#include <optional>

namespace tallix::controller {

class tallix_controller;

// The controller's start-up (Main): refuses to run without a presentation program, keeps one
// instance per user, checks the install folder, loads the hidden main form and serves the
// command conversation. A failure offers a restart.
class ControllerProgram
{
public:
    // `receivers` makes the bank of receiver drivers; without it only the simulated receiver serves.
    explicit ControllerProgram(ReceiverBankFactory receivers = {});
    ~ControllerProgram();

    // nothing when the controller now runs (the caller enters the event loop), else the exit
    // code of a controller that ends at once.
    std::optional<int> start();
    tallix_controller *form() const { return m_form.get(); }

    // The message of the failure handler.
    static QString failureMessage(int code, const QString &description, const QString &source);

private:
    enum class Outcome { Running, End, Failed };
    Outcome startOnce(int &exitCode);

    ReceiverBankFactory m_receivers;
    desk::SingleInstance m_instance;
    std::unique_ptr<tallix_controller> m_form;
    int m_failureCode = 0;
    QString m_failureText;
};

}  // namespace tallix::controller
