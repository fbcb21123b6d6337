/*
 * Holds the keypads of one simulated base and decides which of them a request reaches. bySerial
 * and byAlias find a keypad whether or not it answers, while answering and inRange leave the
 * silent ones out. The pointers and references handed out point into keypads, so adding a keypad
 * can invalidate them.
 */
#include "controller/drivers/OrbitKeySimBase.h"

#include <algorithm>

namespace tallix::controller::drivers {

SimKeypad &SimBase::addKeypad(qint32 serial, qint32 alias, qint16 majorFw)
{
    SimKeypad k;
    k.serial = serial;
    k.alias = alias;
    k.majorFw = majorFw;
    k.radioChannel = radioChannel;
    k.session = session;
    keypads.append(k);
    return keypads.last();
}

SimKeypad *SimBase::bySerial(qint32 serial)
{
    for (SimKeypad &k : keypads) {
        if (k.serial == serial)
            return &k;
    }
    return nullptr;
}

SimKeypad *SimBase::byAlias(qint32 alias)
{
    for (SimKeypad &k : keypads) {
        if (k.alias == alias)
            return &k;
    }
    return nullptr;
}

SimKeypad *SimBase::answering(qint32 alias, qint32 serial)
{
    SimKeypad *k = nullptr;
    if (serial > 0) {
        k = bySerial(serial);
    } else if (alias > 0) {
        k = byAlias(alias);
    } else {
        // Serials that match no keypad are used up and passed over.
        while (!reporting.isEmpty() && !k)
            k = bySerial(reporting.takeFirst());
        // Tries each keypad at most once, so the loop ends even when none answers. With three
        // keypads and nextInTurn at 2, the order is 2, 0, 1.
        for (int tried = 0; !k && tried < keypads.size(); ++tried) {
            SimKeypad &next = keypads[nextInTurn % keypads.size()];
            nextInTurn = (nextInTurn + 1) % int(keypads.size());
            if (next.answers)
                k = &next;
        }
    }
    return k && k->answers ? k : nullptr;
}

QList<SimKeypad *> SimBase::inRange(qint32 lo, qint32 hi)
{
    QList<SimKeypad *> found;
    for (SimKeypad &k : keypads) {
        if (k.answers && k.alias >= lo && k.alias <= hi)
            found.append(&k);
    }
    std::sort(found.begin(), found.end(), [](const SimKeypad *a, const SimKeypad *b) {
        return a->alias < b->alias;
    });
    return found;
}

}  // namespace tallix::controller::drivers
