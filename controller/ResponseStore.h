#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace tallix::controller {

class ControllerCore;

// The pending responses: key presses checked against the running vote and stored per keypad,
// the send tick that streams them as "[keypad;value]" lines, the acknowledgement that clears
// what a client received, and the response-time record of a finished vote.
class ResponseStore
{
public:
    explicit ResponseStore(ControllerCore &core);

    // One batch of presses from the receiver of record `port`. Both arrays are rounded in place.
    void storeResponses(QVector<float> &keypads, QVector<float> &values, int port);
    // Sizes both arrays to the highest keypad, every element -1.
    void resetResponseArrays();
    // The vote-start part of STARTVOTE: start time and fresh arrays.
    void beginVote();
    // tmr_SendData_Timer.
    void sendTick();
    // The "Clear//" line at `index` of a batch: clears what was acknowledged from there on
    // and re-arms sending. The line loses its "Clear//".
    void acknowledge(QStringList &lines, int index);
    // Appends the finished vote's response times to response.rec beside the vote file.
    void saveResponseRecord();

    // The batch text the next working send tick would append (without its extra CR LF).
    QString batchText() const;

private:
    ControllerCore &m_core;
};

}  // namespace tallix::controller
