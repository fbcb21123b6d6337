#pragma once

#include "controller/ControllerState.h"
#include "controller/ReceiverDriver.h"

#include <QVector>

#include <utility>

namespace tallix::controller {

class ControllerCore;

// A receiver without hardware: it serves one receiver record and delivers key presses that
// tests, benchmarks and the "fakevotes" debug aid give it, exactly as a real driver would.
class SimulatedReceiver : public ReceiverDriver
{
public:
    SimulatedReceiver(ControllerCore &core, int record);

    QString baseType() const override;
    void startVote(const VoteRunOptions &options) override;
    void endVote() override;
    void close() override;
    // "fakevotes=1,a,b": while a vote runs, keypads gridLo .. gridLo + a - 1 (every keypad of
    // the record when a is -1) each press b, or a random valid key when b is -1.
    // "fakevotes=0" does nothing.
    void simulateVotes(int flag, int a, int b) override;

    // Presses of receiver keypad ids (1 = the first keypad of this receiver) in one batch.
    void press(const QVector<std::pair<int, int>> &idAndValue);
    void press(int keypadId, int value) { press({{keypadId, value}}); }

    bool voting() const { return m_voting; }
    int startCount() const { return m_starts; }

private:
    ControllerCore &m_core;
    int m_record;
    bool m_voting = false;
    int m_starts = 0;
    VoteRunOptions m_options;
};

}  // namespace tallix::controller
