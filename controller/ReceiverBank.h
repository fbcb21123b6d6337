#pragma once

#include "controller/ReceiverDriver.h"

#include <functional>
#include <memory>

namespace tallix::controller {

class ControllerCore;

// Every receiver of the settings at once: opened from the records, started, ended and closed
// together. The core treats it as one more driver; close() unloads every driver.
class ReceiverBank : public ReceiverDriver
{
public:
    // OpenBasePorts: opens each record's receiver; false when one of them failed.
    virtual bool openBasePorts() = 0;
    // GetCommInfo: rebuilds the list of serial ports present.
    virtual void getCommInfo() { }
    // The debug panel switched the null-vote simulation (its percentage is in the state).
    virtual void nullVoteDebugChanged(bool /*on*/) { }
};

// Makes the bank of a controller; the program hands the real drivers' bank in, so the core
// stays free of the drivers library.
using ReceiverBankFactory = std::function<std::unique_ptr<ReceiverBank>(ControllerCore &)>;

}  // namespace tallix::controller
