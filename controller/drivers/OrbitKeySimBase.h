#pragma once

#include <QList>
#include <QString>
#include <QVector>

namespace tallix::controller::drivers {

// One keypad as a simulated ORBITKEY base knows it: hard number (serial), soft number
// (alias) and what it reports when asked.
struct SimKeypad
{
    qint32 serial = 0;
    qint32 alias = 0;
    qint32 radioChannel = 6;
    qint32 session = 0;
    qint32 group = 0;
    qint32 battery = 200;
    qint16 majorFw = 3;
    qint16 minorFw = 2;
    QString characterSet;
    // False for a keypad that is switched off or out of range: requests to it fail.
    bool answers = true;
};

// One simulated ORBITKEY base station: its radio settings, its keypads and the operation it
// runs. Shared by the v3 and v4 simulators.
struct SimBase
{
    qint32 radioChannel = 6;
    qint32 session = 0;
    qint32 dataRate = 0;  // 0 = 256 kbps, 1 = 1 Mbps
    qint32 groupSize = 32;
    qint32 errorBeep = 0;
    qint16 majorFw = 3;
    qint16 minorFw = 1;
    QVector<SimKeypad> keypads;

    // The running vote, as the last start passed it.
    bool voting = false;
    float voteLo = 0;
    float voteHi = 0;
    qint32 lowestKey = 0;
    qint32 highestKey = 0;
    QString allowedValues;
    bool presenterSession = false;

    // Keypads (by serial) that pressed their report key: they answer the next request for
    // "any keypad" first; with none waiting the keypads answer in turn.
    QList<qint32> reporting;
    int nextInTurn = 0;

    SimKeypad &addKeypad(qint32 serial, qint32 alias, qint16 majorFw = 3);
    SimKeypad *bySerial(qint32 serial);
    SimKeypad *byAlias(qint32 alias);
    // The keypad that answers a request: by serial when one is given, else by alias when one
    // is given, else the next reporting keypad or the next in turn. Null when none answers.
    SimKeypad *answering(qint32 alias, qint32 serial);
    // The answering keypads whose alias lies in lo..hi, in alias order.
    QList<SimKeypad *> inRange(qint32 lo, qint32 hi);
};

}  // namespace tallix::controller::drivers
