#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

namespace tallix::controller::drivers {
class OrbitKeyV1Simulator;
class OrbitKeyV3Simulator;
class OrbitKeyV4Simulator;
}  // namespace tallix::controller::drivers

namespace tallix::controller::receivers {

// Simulated bases of the keypad maker, for a room without them (the demo, process tests, a
// trial of the set-up): TALLIX_ORBITKEY_<n> set to "grey" or "black" puts a base of that kind
// on COM n (the port itself must exist, for example mapped with TALLIX_COMPORT_<n>), and "v3"
// a base of the newest kind with the identifier n.
struct SimulatedBase
{
    enum class Kind { Grey, Black, Newest };
    Kind kind = Kind::Grey;
    qint32 number = 0;
};

QString simulatedBaseKey(qint32 number);
// The bases the environment asks for, in ascending number; unknown kinds and numbers out of
// range are left out.
QList<SimulatedBase> simulatedBases(const QProcessEnvironment &environment);
void addSimulatedBases(const QList<SimulatedBase> &bases, drivers::OrbitKeyV1Simulator &grey,
    drivers::OrbitKeyV3Simulator &black, drivers::OrbitKeyV4Simulator &newest);

}  // namespace tallix::controller::receivers
