#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace tallix::controller {

struct VoteRunOptions;

// Where a driver hands its decoded key presses: keypad indexes (receiver keypad id - 1 + the
// record's offset) and key values of equal length, and the record index of the receiver.
using KeypressSink = std::function<void(QVector<float> &keypads, QVector<float> &values, int port)>;

// One receiver family's driver as the controller core sees it.
class ReceiverDriver
{
public:
    virtual ~ReceiverDriver() = default;

    // The upper-cased base type of the records this driver serves.
    virtual QString baseType() const = 0;
    virtual void startVote(const VoteRunOptions &options) = 0;
    virtual void endVote() = 0;
    virtual void close() = 0;
    // The debug aid of the "fakevotes" line; a driver without simulated votes ignores it.
    virtual void simulateVotes(int /*flag*/, int /*a*/, int /*b*/) { }
};

}  // namespace tallix::controller
