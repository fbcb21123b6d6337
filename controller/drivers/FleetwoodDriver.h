#pragma once

#include "controller/drivers/SerialReceiverDriver.h"

#include <QStringList>

namespace tallix::controller::drivers {

// Fleetwood "Reply" bases (base types FW, FWSR, FWUS, FWEURO): the vote set-up commands and the
// 56-character block lines ("A".."M", 50 keypad characters, "YZZ", CR LF) they send back.
class FleetwoodDriver : public SerialReceiverDriver
{
public:
    static constexpr int kLineLength = 54;  // without CR LF
    static constexpr int kKeypadsPerBlock = 50;
    static constexpr int kWriteTimeoutMs = 2000;

    explicit FleetwoodDriver(DriverContext context, SerialLineFactory factory = {});

    QString baseType() const override { return QStringLiteral("FWSR"); }
    // Opens the port of every Fleetwood record and sends all of them the vote's set-up.
    void startVote(const VoteRunOptions &options) override;

    // Sends every open Fleetwood base reset, keypad range, key count and locked keys.
    void setUpFleetwoodBases();
    // Writes the command to the port of element portNumber - 1 and waits until it has gone out;
    // false when that port is not open or the write did not finish in time.
    bool sendFleetwoodCommand(const QString &command, int portNumber);

    // The percentage of keypads the null-vote debug aid presses in an empty block (0 = off).
    void setNullVoteDebugPercent(int percent) { m_nullVotePercent = percent; }

    static bool isFleetwoodType(const QString &upperBaseType);

protected:
    void dataReady(int index) override;
    void decode(int index, QByteArray &buffer) override;

private:
    void decodeLine(int index, QByteArray line, QVector<float> &keypads, QVector<float> &values);
    int fleetwoodRecordCount() const;

    int m_nullVotePercent = 0;
};

}  // namespace tallix::controller::drivers
